/*
 * Turns the add-player dialog's texts into decisions and a squad record. The kind list's text
 * selects a PlayerKind, and DiscoveryRefusals applies the league's discovery limits for that kind.
 * ValidatePlayerEntry runs the entry checks in a fixed order and stops at the first failure, and
 * NewPlayerRecord builds the record from entries that passed. Numbers are read with WholeValue, so
 * a text's leading number is rounded half to even before it is stored or compared. The squad
 * vector is only read, and its entry 0 is never examined by the scans.
 */
#include "shell/PlayerEntry.h"

#include "core/NewTeamFile.h"
#include "core/SquadStore.h"
#include "core/VbConv.h"
#include "platform/Cp1252.h"

namespace {

// These are the kind list's texts. Both discovery entries begin with "Discover", which
// NewPlayerRecord tests by prefix.
const QString kSchoolboy = QStringLiteral("Discover New Schoolboy");
const QString kApprentice = QStringLiteral("Discover New Apprentice");
const QString kPurchase = QStringLiteral("Purchase Existing Player");

// Unqualified means the given type with a base level of 0, whatever the current level is.
bool Unqualified(const PlayerRec& p, const char* type) { return p.PlayerType == QLatin1String(type) && p.BaseLevel == 0; }

// A whole number of 0, which includes text with no leading number such as "--", shows as dashes.
// Any other number is zero-padded to two digits, so "7" gives "07".
QString TwoDigitsOrDashes(const QString& text)
{
    const int n = WholeValue(text);
    return n == 0 ? QStringLiteral("--") : QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

// For example, "2.5" gives 2 and "3.5" gives 4.
int WholeValue(const QString& text) { return vb::ClampToInt(vb::RoundHalfEven(vb::Val(text))); }

// Any text other than the purchase and schoolboy entries, including the empty selection, counts as
// an apprentice.
PlayerKind PlayerKindOf(const QString& choice)
{
    if (choice == kPurchase)
        return PlayerKind::Purchase;
    return choice == kSchoolboy ? PlayerKind::Schoolboy : PlayerKind::Apprentice;
}

QString PlayerKindText(PlayerKind kind)
{
    switch (kind) {
    case PlayerKind::Schoolboy: return kSchoolboy;
    case PlayerKind::Apprentice: return kApprentice;
    case PlayerKind::Purchase: break;
    }
    return kPurchase;
}

std::vector<QString> DiscoveryRefusals(PlayerKind kind, const std::vector<PlayerRec>& squad,
                                       const QString& discoveredBefore, int maxUnqualApp, int maxApp)
{
    std::vector<QString> boxes;
    if (kind == PlayerKind::Schoolboy) {
        // There is one box per unqualified schoolboy found, so two of them give two boxes.
        for (std::size_t i = 1; i < squad.size(); ++i) {
            if (Unqualified(squad[i], "SBY"))
                boxes.push_back(QStringLiteral("YOU ALREADY A SCHOOLBOY\r\rYou already have an unqualified schoolboy (") +
                                squad[i].Name +
                                QStringLiteral(") in your team...\r\rYou are only allowed one unqualified schoolboy..."));
        }
    } else if (kind == PlayerKind::Apprentice) {
        // thisSession counts only the unqualified apprentices who have not yet played.
        int unqualified = 0, thisSession = 0;
        for (std::size_t i = 1; i < squad.size(); ++i) {
            if (Unqualified(squad[i], "APP")) {
                ++unqualified;
                if (squad[i].Played == 0)
                    ++thisSession;
            }
        }
        // The two apprentice limits are checked independently, so both boxes can be shown.
        if (unqualified >= maxUnqualApp)
            boxes.push_back(QStringLiteral("TOO MANY UNQUALIFIED APPRENTICES\r\rYou already have ") +
                            QString::number(unqualified) +
                            QStringLiteral(" unqualified apprentices in your team...\r\rYou are allowed a maximum of ") +
                            QString::number(maxUnqualApp) + QStringLiteral(" unqualified apprentices..."));
        const double before = vb::Val(discoveredBefore);
        // For example, maxApp 5, discoveredBefore "4" and one unplayed unqualified apprentice give
        // 4 + 1 = 5, which is refused.
        if (before + thisSession >= maxApp)
            boxes.push_back(QStringLiteral("TOO MANY APPRENTICES DISCOVERED\r\rYou had discovered ") + vb::Str(before) +
                            QStringLiteral(" apprentices before this session and you have ") +
                            QString::number(thisSession) +
                            QStringLiteral(" in your squad.\r\rYou are allowed a maximum of ") + QString::number(maxApp) +
                            QStringLiteral(" discoveries per season..."));
    }
    // A purchase is never refused here.
    return boxes;
}

std::optional<EntryFailure> ValidatePlayerEntry(const PlayerEntry& e, const std::vector<PlayerRec>& squad, int noPlayers)
{
    using F = PlayerField;
    const double number = vb::Val(e.squadNumber);
    if (e.squadNumber.isEmpty())
        return EntryFailure{QStringLiteral("You must enter a squad number"), F::SquadNumber};
    // The range check uses the unrounded value, so "0.6" is refused even though it would round to
    // 1.
    if (number < 1 || number > noPlayers)
        return EntryFailure{QStringLiteral("You have entered an invalid squad number"), F::SquadNumber};
    // This compares the unrounded value, so it only catches exact whole numbers. The later loop
    // catches entries that round onto an existing number: "2.5" rounds to 2.
    for (std::size_t i = 1; i < squad.size(); ++i)
        if (squad[i].PlayerNo == number)
            return EntryFailure{QStringLiteral("A player already exists with squad number ") + e.squadNumber +
                                    QStringLiteral("..."),
                                F::SquadNumber};
    // The name is checked and stored after stripping and trimming, so "  SMITH " clashes with an
    // existing "SMITH". The comparison is case-sensitive.
    const QString name = StripUnstorable(e.name).trimmed();
    if (name.isEmpty())
        return EntryFailure{QStringLiteral("You have not told me the player's name"), F::Name};
    if (e.position.isEmpty())
        return EntryFailure{QStringLiteral("You must select a player position"), F::Position};
    if (e.type.isEmpty())
        return EntryFailure{QStringLiteral("You must select a player type"), F::Type};
    if (e.age.isEmpty())
        return EntryFailure{QStringLiteral("You haven't told me how old the player is"), F::Age};
    // Ages below 17 are refused on the raw value. The type rules below use the rounded age, so for
    // FUT or APP "18.4" passes as 18.
    if (vb::Val(e.age) < 17)
        return EntryFailure{QStringLiteral("You have entered an invalid age"), F::Age};
    if (e.level.isEmpty())
        return EntryFailure{QStringLiteral("You haven't told me the player's level"), F::Level};
    if (vb::Val(e.level) < 0)
        return EntryFailure{QStringLiteral("You have entered an invalid player level"), F::Level};
    if (e.category.isEmpty())
        return EntryFailure{QStringLiteral("You must tell me the player's category"), F::Category};
    const int whole = WholeValue(e.squadNumber);
    for (std::size_t i = 1; i < squad.size(); ++i) {
        if (squad[i].PlayerNo == whole)
            return EntryFailure{QStringLiteral("You already have a player with squad number ") +
                                    QString::number(squad[i].PlayerNo) + QStringLiteral("..."),
                                F::SquadNumber};
        if (squad[i].Name == name)
            return EntryFailure{QStringLiteral("You already have a player called '") + name +
                                    QStringLiteral("' in your squad..."),
                                F::Name};
    }
    const int age = WholeValue(e.age);
    const int level = WholeValue(e.level);
    if ((e.type == QLatin1String("FUT") || e.type == QLatin1String("APP")) && age != 18)
        return EntryFailure{QStringLiteral("Apprentices must be aged eighteen..."), F::Age};
    // Together with the check above, only 17 or 18 pass here; "18.5" rounds to 18 and passes.
    if (e.type == QLatin1String("SBY") && age > 18)
        return EntryFailure{QStringLiteral("Apprentices must be aged seventeen or eighteen..."), F::Age};
    // The level is rounded first, so a non-star at "12.5" becomes 12 and passes.
    if (e.type != QLatin1String("STAR") && level > 12)
        return EntryFailure{QStringLiteral("A player must be a star to be have over twelve levels..."), F::Level};
    return std::nullopt;
}

std::optional<QString> NormaliseBwcr(const QString& text)
{
    // Only the first "/" splits the text. Each side goes through TwoDigitsOrDashes, so "--/--"
    // stays and "12/0" gives "12/--".
    const qsizetype slash = text.indexOf(QLatin1Char('/'));
    if (slash < 0)
        return std::nullopt;
    return TwoDigitsOrDashes(text.left(slash)) + QLatin1Char('/') + TwoDigitsOrDashes(text.mid(slash + 1));
}

PlayerRec NewPlayerRecord(const PlayerEntry& e, int noMatches, int noSessions)
{
    PlayerRec p;
    p.PlayerNo = WholeValue(e.squadNumber);
    p.Age = WholeValue(e.age);
    p.Name = StripUnstorable(e.name).trimmed();
    p.BaseLevel = p.Level = WholeValue(e.level);
    p.Category = e.category;
    p.Position = e.position;
    p.PlayerType = e.type;
    const QString bwcr = StripUnstorable(e.bwcr);
    // Without a "/", the stripped text is stored as typed.
    p.BWCR = NormaliseBwcr(bwcr).value_or(bwcr);
    p.Nation = platform::ToUpperCp1252(StripUnstorable(e.nation));
    // There is one space per match, and a negative count gives an empty string.
    p.MatchUsage = QString(std::max(0, noMatches), QLatin1Char(' '));
    // Only a purchase takes wage, contract, marker and rise/fade from the entries, and the riser
    // text keeps just its first character.
    if (PlayerKindOf(e.choice) == PlayerKind::Purchase) {
        p.Wage = WholeValue(e.wage);
        p.ContractLength = WholeValue(e.wageLength);
        p.XMarker = e.marker;
        p.RiseFade = e.riser.left(1);
    } else {
        p.XMarker = QStringLiteral("No");
        p.RiseFade = QStringLiteral("N");
    }
    // This is tested by text rather than by PlayerKindOf, so an unknown choice gets the
    // non-purchase defaults but is not marked discovered. A discovery's contract is two per
    // session, so 8 sessions give 16.
    if (e.choice.left(8) == QLatin1String("Discover")) {
        p.ContractLength = 2 * noSessions;
        p.Discovered = QStringLiteral("Yes");
    } else {
        p.Discovered = QStringLiteral("No");
    }
    // The display texts are rebuilt last, after every field is set.
    DataPlayerText(p);
    return p;
}
