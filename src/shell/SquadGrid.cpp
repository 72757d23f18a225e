/*
 * Maps a player record to the squad grid's 16 cells and maps edits in those cells back onto the
 * record. A list column is committed through CommitSquadChoice. A text column's box takes its
 * width and range from the squad line field that SquadColumnFileField names, and its text goes
 * through CommitSquadText. The squad number column is edited by neither path. Both commit paths
 * rebuild the player's display texts after changing him.
 */
#include "shell/SquadGrid.h"

#include "core/FileFields.h"
#include "core/NewTeamFile.h"
#include "core/SquadStore.h"
#include "core/VbConv.h"
#include "platform/Cp1252.h"
#include "shell/PlayerEntry.h"

QStringList SquadGridHeaders()
{
    return {QStringLiteral("No "),  QStringLiteral("Name "), QStringLiteral("Age "), QStringLiteral("Lev"),
            QStringLiteral("Cat"),  QStringLiteral("Pos"),   QStringLiteral("Type"), QStringLiteral("Out"),
            QStringLiteral("Qual"), QStringLiteral("OOP"),   QStringLiteral("Wag"),  QStringLiteral("Len"),
            QStringLiteral("BWCR"), QStringLiteral("Nat"),   QStringLiteral("XMarker"), QStringLiteral("Rise/Fade")};
}

QStringList PlayerGridCells(const PlayerRec& p)
{
    // Any rise/fade value other than R or F shows as five spaces.
    QString riseFade = QStringLiteral("     ");
    if (p.RiseFade == QLatin1String("R"))
        riseFade = QStringLiteral("Riser");
    else if (p.RiseFade == QLatin1String("F"))
        riseFade = QStringLiteral("Fader");
    // The cell order matches SquadGridHeaders, and Lev shows the base level, not the current
    // level.
    QStringList cells{QString::number(p.PlayerNo), p.Name, QString::number(p.Age), QString::number(p.BaseLevel),
                      p.Category, p.Position, p.PlayerType, QString::number(p.OutLeft),
                      vb::SingleText(p.QualPoints), vb::SingleText(p.OopPoints), QString::number(p.Wage),
                      QString::number(p.ContractLength), p.BWCR, p.Nation, p.XMarker, riseFade};
    // A tab within a field starts the next cell, as it does in the row.
    for (const QString& cell : cells)
        if (cell.contains(QLatin1Char('\t')))
            return cells.join(QLatin1Char('\t')).split(QLatin1Char('\t'));
    return cells;
}

QString PlayerGridRow(const PlayerRec& p) { return PlayerGridCells(p).join(QLatin1Char('\t')); }

// The column units sum to 66, so below 19 players the columns fill the width exactly, and from 19
// players on one unit is left over. For example, a width of 670 gives units of 10 when the divisor
// is 67.
int SquadGridDivisor(int players) { return players < 19 ? 66 : 67; }

SquadEditor SquadColumnEditor(int column)
{
    switch (column) {
    case 0: return SquadEditor::Number;
    case 4: return SquadEditor::Category;
    case 5: return SquadEditor::Position;
    case 6: return SquadEditor::Type;
    case 14: return SquadEditor::XMarker;
    case 15: return SquadEditor::RiseFade;
    default: return SquadEditor::Text;
    }
}

const FileField& SquadColumnFileField(int column)
{
    // Grid columns to squad line columns; a level edited is the base level, which the level follows.
    static constexpr std::array<int, kSquadGridColumns> kLineColumn{1, 2, 3, 5, 6, 7, 8, 9, 14, 15, 16, 17, 28, 24, 32, 31};
    // The column must be 0 to 15 because it indexes the table unchecked. For example, grid column
    // 12 (BWCR) feeds squad line column 28.
    return SquadColumnField(kLineColumn[static_cast<size_t>(column)]);
}

SquadCellCommit CommitSquadText(PlayerRec& player, int column, const QString& typed)
{
    auto refuse = [](const char* message) { return SquadCellCommit{false, QString::fromLatin1(message), {}}; };
    QString text = StripUnstorable(typed);
    // Edits go to a copy, so every refusal returns with the player untouched.
    PlayerRec p = player;
    switch (column) {
    case 1:
        if (text.isEmpty())
            return refuse("Player must have a name...");
        text = platform::ToUpperCp1252(text);
        p.Name = text;
        break;
    case 2:
        if (text.isEmpty())
            return refuse("Player must have an age...");
        if (vb::Val(text) < 17)
            return refuse("Invalid age...");
        p.Age = WholeValue(text);
        break;
    case 3: {
        if (text.isEmpty())
            return refuse("Player must have a level...");
        const double level = vb::Val(text);
        const bool star = p.PlayerType == QLatin1String("STAR");
        // A non-star may not exceed twelve and a star may not go below twelve, so exactly 12 suits
        // both.
        if (level > 12 && !star)
            return refuse("Player must be a star player to be more than twelve levels...");
        if (level < 12 && star)
            return refuse("A star player must have at least twelve levels...");
        const int base = WholeValue(text);
        // The current level moves by the same amount as the base level and is then held to column
        // 4's field. Base 8 and level 10, with 9 typed, give level 11.
        p.Level = KeptInField(SquadColumnField(4), static_cast<long long>(p.Level) + base - p.BaseLevel);
        p.BaseLevel = base;
        break;
    }
    case 7:
        // An emptied numeric cell means zero rather than a refusal.
        if (text.isEmpty())
            text = QStringLiteral("0");
        // Out and OutLeft both take the value.
        p.OutLeft = p.Out = WholeValue(text);
        break;
    case 8:
    case 9:
        if (text.isEmpty())
            text = QStringLiteral("0.0");
        (column == 8 ? p.QualPoints : p.OopPoints) = static_cast<float>(vb::Val(text));
        break;
    case 10:
    case 11:
        if (text.isEmpty())
            text = QStringLiteral("0");
        (column == 10 ? p.Wage : p.ContractLength) = WholeValue(text);
        break;
    case 12: {
        // An empty BW/CR becomes "--/--", which normalises to itself. Text without a "/" is
        // refused.
        if (text.isEmpty())
            text = QStringLiteral("--/--");
        const std::optional<QString> bwcr = NormaliseBwcr(text);
        if (!bwcr)
            return refuse("Invalid BW/CR format...");
        text = *bwcr;
        p.BWCR = text;
        break;
    }
    case 13:
        if (text.isEmpty())
            text = QStringLiteral("---");
        text = platform::ToUpperCp1252(text);
        p.Nation = text;
        break;
    default:
        // List columns, the squad number and out-of-range columns are refused with an empty
        // message.
        return refuse("");
    }
    DataPlayerText(p);
    player = p;
    // The cell shows the processed text, such as the upper-cased name, rather than a text rebuilt
    // from the record.
    return {true, {}, text};
}

void CommitSquadChoice(PlayerRec& player, int column, const QString& choice)
{
    switch (SquadColumnEditor(column)) {
    case SquadEditor::Category: player.Category = choice; break;
    case SquadEditor::Position: player.Position = choice; break;
    case SquadEditor::Type: player.PlayerType = choice; break;
    case SquadEditor::XMarker: player.XMarker = choice; break;
    // An empty choice stores one space; otherwise only its first character is kept.
    case SquadEditor::RiseFade: player.RiseFade = choice.isEmpty() ? QStringLiteral(" ") : choice.left(1); break;
    // The text and number columns change nothing and skip the rebuild.
    default: return;
    }
    DataPlayerText(player);
}
