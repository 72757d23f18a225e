#include "club/PressOrders.h"

#include "club/Tab1Orders.h"
#include "core/Generic.h"
#include "core/LoadSaveIni.h"
#include "core/SquadStore.h"
#include "core/TeamFile.h"
#include "platform/ProfileFile.h"

#include <QFileInfo>

namespace club {

QString PressSection(int box)
{
    static const char* const headers[kPressBoxes] = {"[Managerial Statement]", "[Press Messages]", "[Message to GM]",
                                                     "[Jotter]"};
    return QString::fromLatin1(headers[box - 1]);
}

std::optional<QString> ReadPressText(int box, const QString& teamFile, const QString& auxFile)
{
    const QString header = PressSection(box);
    QString text;
    bool found = DataTextRetrieve(header, text, true, teamFile);
    if (!found && box == kPressBoxes && !auxFile.isEmpty() && QFileInfo::exists(auxFile))
        found = DataTextRetrieve(header, text, true, auxFile);
    if (!found)
        return std::nullopt;
    // An empty box is saved as an empty line, which reads back as one line break: shown, it
    // would put a blank line before whatever the manager types next.
    if (text == QLatin1String("\r\n"))
        return QString();
    return text;
}

void SavePressText(int box, const QString& typed, const QString& teamFile, const QString& auxFile)
{
    // Every line break the manager typed ends a file line, Shift+Return's included. The boxes join
    // the changes held for the file, so that the tab's texts and orders and the squad reach it in
    // one write: a stop between writes of their own left some boxes new and others old.
    const QString text = CrLfLineBreaks(typed);
    const QString header = PressSection(box);
    DataTextStage(header, text, teamFile);
    if (box != kPressBoxes || auxFile.isEmpty())
        return;
    // The jotter's copy is what the next session's open puts back, whether or not the notes
    // changed in this one; no notes where the copy has none need no file.
    bool held = !text.isEmpty();
    if (!held)
        platform::ProfileReadTextSection(auxFile, header, &held);
    if (held)
        KeepBackup(auxFile, [&] { DataTextStage(header, text, auxFile); });
}

std::vector<std::pair<QString, QString>> RollerKeys(const QString& chosen, const QString& reserve)
{
    const bool none = chosen.isEmpty() || chosen == QLatin1String("None");
    const QString reference = none ? QString() : PlayerReference(chosen);
    PlayerRec player;
    const int no = PlayerReferenceNo(reference);
    const bool found = !none && no > 0 && DataGetPlayer(no, player);

    std::vector<std::pair<QString, QString>> keys{{QStringLiteral("RollerPlayerNo"), reference}};
    const QStringList details{QStringLiteral("RollerLevel"), QStringLiteral("RollerCat"), QStringLiteral("RollerType"),
                              QStringLiteral("RollerAge"),   QStringLiteral("RollerPos"), QStringLiteral("RollerBWCR")};
    if (found) {
        const QStringList values{QString::number(player.Level), player.Category, player.PlayerType,
                                 QString::number(player.Age), player.Position, player.BWCR};
        for (int i = 0; i < details.size(); ++i)
            keys.emplace_back(details[i], values[i]);
    }
    keys.emplace_back(QStringLiteral("RollerReserve"), reserve);
    if (!found)
        for (const QString& key : details)
            keys.emplace_back(key, QString());
    return keys;
}

void SaveRoller(const QString& teamFile, const QString& chosen, const QString& reserve)
{
    const IniSection roller(teamFile, QStringLiteral("Roller"));
    for (const auto& [key, value] : RollerKeys(chosen, reserve))
        roller.Write(key, value);
}

float RollerValue(const AgeRec& age, const PositionRec& position, const PlayerRec& player)
{
    return static_cast<float>(static_cast<double>(age.ValueFactor) * static_cast<double>(position.TransferFactor) *
                              static_cast<double>(player.Level));
}

} // namespace club
