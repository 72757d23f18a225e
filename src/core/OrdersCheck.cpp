/*
 * Collects the warnings an orders check shows before a save or send. Each check reads the open
 * team file (gTeamFile) key by key, along with gSquad, the loaded fixtures and the league globals,
 * and appends sentences to one list whose element 0 stays blank. DataCollectProblems runs either
 * the international-squad checks or the club checks. The club checks run in a fixed order, so the
 * list reads: cash, contracts, matches, captain and penalty taker, scouting, seats, sales, derby
 * physio, then squad size. DataCheckAFewThings shows the list only when it holds at least one
 * warning.
 */
#include "core/OrdersCheck.h"

#include "core/Generic.h"
#include "core/Globals.h"
#include "core/LineFactors.h"
#include "core/LoadSaveIni.h"
#include "core/PlayerValues.h"
#include "core/Qualification.h"
#include "core/SquadStore.h"
#include "core/VbConv.h"
#include "fixtures/FixtureFile.h"
#include "platform/Cp1252.h"
#include "platform/Modal.h"
#include "platform/System.h"
#include "platform/WindowServices.h"

#include <cmath>

namespace {

// Logs only in debug mode.
void Log(const char* function, const char* action)
{
    if (gDebugMode)
        DebugLog(QString::fromLatin1(function), QString::fromLatin1(action));
}

// Every check reads gTeamFile afresh through IniRead; nothing is kept between keys.
QString Key(const QString& section, const QString& key, const QString& defaultValue = QString())
{
    return IniRead(gTeamFile, section, key, defaultValue);
}

// A missing key reads as "0".
int WholeKey(const QString& section, const QString& key) { return vb::ToWholeNumber(Key(section, key, "0"), 0); }

// Money and points are single-precision values: within 1e-4 of a whole number is that number.
float SingleKey(const QString& section, const QString& key)
{
    return static_cast<float>(vb::SnapToWhole(static_cast<float>(vb::Val(Key(section, key, "0")))));
}

QString MatchSection(int m) { return QStringLiteral("Match") + QString::number(m); }
QString Num(int n) { return QString::number(n); }
// The match number as the program's number-to-text conversion writes it: a blank, then digits.
QString SpacedNum(int n) { return QLatin1Char(' ') + QString::number(n); }

// Text that does not convert to an integer counts as 0, which is also how an empty entry reads.
int TextNumber(const QString& text) { return vb::ToInteger(vb::Val(text)).value_or(0); }

// Entry e (from 0) of a team string: squad number and line code; beyond the end it is empty.
struct Entry {
    int number = 0;
    int line = 0;
};
Entry TeamEntry(const QString& team, int e)
{
    Entry entry;
    if (3 * e < team.size()) {
        entry.number = TextNumber(team.mid(3 * e, 2));
        entry.line = TextNumber(team.mid(3 * e + 2, 1));
    }
    return entry;
}


struct TeamCount {
    int counted = 0;
    bool substitute = false;
    int unqualified = 0;
};

// The eleven players and the substitute of a match against the players available for it.
TeamCount CheckTeamEntries(int m, const QString& team, const std::vector<PlayerRec>& selected,
                           std::vector<QString>& list)
{
    TeamCount count;
    // Entries 0 to 11 cover eleven players and one substitute; a zero number, or a player missing
    // from selected, is skipped without a message.
    for (int e = 0; e <= 11; ++e) {
        const Entry entry = TeamEntry(team, e);
        if (entry.number == 0)
            continue;
        const PlayerRec* player = nullptr;
        // The search starts at index 1, past the caller's blank element 0.
        for (std::size_t j = 1; j < selected.size() && !player; ++j)
            if (selected[j].PlayerNo == entry.number)
                player = &selected[j];
        if (!player)
            continue;
        if (PositionLineFactor(entry.line, *player) != 0) {
            if (entry.line < 5)
                ++count.counted;
            else
                count.substitute = true;
        }
        // Level 0 players count as unqualified only until a suited substitute has been met, this
        // entry included, so the substitute and any later entry never add to the count.
        if (player->Level == 0 && !count.substitute)
            ++count.unqualified;
        // The fader warning is given for any found player below level 12, whether suited to his
        // line or not.
        if (player->RiseFade == QLatin1String("F") && player->Level < 12)
            ArrayAddString(list, QStringLiteral("You are playing ") + player->Name + QStringLiteral(" in match #") +
                                     Num(m) + QStringLiteral(". ") + QStringLiteral("He is a fader and is only level ") +
                                     Num(player->Level));
    }
    return count;
}

void TeamMessages(int m, const TeamCount& count, std::vector<QString>& list)
{
    // Only the first shortfall is reported, checked in this order: no players, fewer than eleven,
    // no substitute.
    if (count.counted == 0)
        ArrayAddString(list, QStringLiteral("You haven't selected a team for match #") + Num(m));
    else if (count.counted < 11)
        ArrayAddString(list, QStringLiteral("You haven't selected a full team for match #") + Num(m));
    else if (!count.substitute)
        ArrayAddString(list, QStringLiteral("You haven't selected a substitute for match #") + Num(m));
}

void AggressionAndMPs(int m, std::vector<QString>& list)
{
    const QString section = MatchSection(m);
    int aggression = 0;
    int mps = 0;
    // The keys of all five lines, 0 to 4, are summed; a missing key adds 0.
    for (int line = 0; line <= 4; ++line) {
        aggression += WholeKey(section, QStringLiteral("Aggression") + Num(line));
        mps += WholeKey(section, QStringLiteral("MPs") + Num(line));
    }
    // A total above the league maximum gets the limit message; otherwise any total above 4 gets a
    // lighter warning.
    if (aggression > gMaxAggression)
        ArrayAddString(list, QStringLiteral("You are playing ") + Num(aggression) + QStringLiteral(" aggression in match #") +
                                 Num(m) + QStringLiteral(". Maximum allowed = ") + Num(gMaxAggression));
    else if (aggression > 4)
        ArrayAddString(list, QStringLiteral("You are playing ") + Num(aggression) + QStringLiteral(" aggression in match #") +
                                 Num(m) + QStringLiteral(". Are you Quenrik in disguise?"));
    // MPs are checked only against gMaxMP.
    if (mps > gMaxMP)
        ArrayAddString(list, QStringLiteral("You are playing ") + Num(mps) + QStringLiteral(" MPs in match #") + Num(m) +
                                 QStringLiteral(". Maximum allowed = ") + Num(gMaxMP));
}

bool IsSoldInTransfers(int playerNo)
{
    // The action defaults to None, so an empty slot never counts as a sale; PlayerReferenceNo
    // turns the stored reference into the number compared.
    for (int k = 1; k <= gTransferSlots; ++k)
        if (Key(QStringLiteral("Transfers"), QStringLiteral("TransferAction") + Num(k), QStringLiteral("None")) ==
                QLatin1String("Sell") &&
            PlayerReferenceNo(Key(QStringLiteral("Transfers"), QStringLiteral("TransferPlayer") + Num(k))) == playerNo)
            return true;
    return false;
}

void CashChecks(std::vector<QString>& list)
{
    const float balance = SingleKey(QStringLiteral("LastSession"), QStringLiteral("AccountBal"));
    const float cashSent = SingleKey(QStringLiteral("Team"), QStringLiteral("CashSent"));
    // A balance of exactly 0 gives no warning; any other balance up to 4 does, unless some cash is
    // sent.
    if (balance != 0.0f && balance <= 4.0f && cashSent <= 0.0f)
        ArrayAddString(list, QStringLiteral("You have an account balance of £") + vb::FormatFixed(balance, 2) +
                                 QStringLiteral(". If you don't send cash you could be sacked!"));

    if (platform::ToUpperCp1252(Key(QStringLiteral("Team"), QStringLiteral("UserName")))
            .contains(QLatin1String("KESTRA"))) {
        const int r = static_cast<int>(std::floor(platform::Rnd() * 20 + 1));
        if (r == 1)
            ArrayAddString(list, QStringLiteral("KESTRA IS A MUG!!!"));
    }
}

void ContractChecks(std::vector<QString>& list)
{
    for (std::size_t i = 1; i < gSquad.size(); ++i) {
        const PlayerRec& p = gSquad[i];
        // For a contract that falls due, a nonzero offer below the minimum wage for his value is
        // flagged; no offer at all is flagged unless a transfer slot sells him.
        if (ContractDue(p)) {
            const int minimumWage = MinimumWage(p.Value);
            if (p.WageOffer != 0 && p.WageOffer < minimumWage)
                ArrayAddString(list, p.Name.trimmed() + QStringLiteral(" - the contract offered is less than minimum wage"));
            else if (p.WageOffer == 0 && !IsSoldInTransfers(p.PlayerNo))
                ArrayAddString(list, QStringLiteral("We haven't offered a contract to ") + p.Name);
        }
        // Any positive offer with no contract length is flagged, whether the contract is due or
        // not.
        if (p.WageOffer > 0 && p.OfferLength == 0)
            ArrayAddString(list, p.Name.trimmed() + QStringLiteral(" - you have offered ") + Num(p.WageOffer) +
                                     QStringLiteral("k contract with zero contract length"));
    }
}

// Whether match m has an opponent; adds the lines about a missing one.
bool MatchHasOpponent(int m, std::vector<QString>& list)
{
    const QString section = MatchSection(m);
    bool hasOpponent = false;
    // The fixture list decides only when it is loaded and both the session and match m lie inside
    // it; otherwise the match section's own keys decide.
    const bool fromFixtures = gFixturesLoaded && gSessionNo >= 1 &&
                              static_cast<std::size_t>(gSessionNo) < gFixtures.size() &&
                              static_cast<std::size_t>(m) < gFixtures[static_cast<std::size_t>(gSessionNo)].Fixtures.size();
    if (fromFixtures) {
        const FixtureRec& fixture = gFixtures[static_cast<std::size_t>(gSessionNo)].Fixtures[static_cast<std::size_t>(m)];
        // A friendly fixture neither warns nor counts as having an opponent here; only the
        // friendly check below can make it count.
        if (fixture.Competition != QLatin1String("FRIENDLY")) {
            if (fixture.Opponent.trimmed().isEmpty())
                ArrayAddString(list, QStringLiteral("You haven't specified an opponent for match #") + Num(m));
            else
                hasOpponent = true;
        }
    } else {
        // In the file, either a competition or an opponent is enough.
        if (Key(section, QStringLiteral("Competition")).isEmpty() && Key(section, QStringLiteral("Opponent")).isEmpty())
            ArrayAddString(list, QStringLiteral("You haven't specified an opponent for match #") + Num(m));
        else
            hasOpponent = true;
    }

    // A friendly with a picked team is played whoever the opponent is, in any match of the session.
    if (Key(section, QStringLiteral("Competition")) == QLatin1String("FRIENDLY") &&
        !Key(section, QStringLiteral("Team")).trimmed().isEmpty()) {
        hasOpponent = true;
        if (Key(section, QStringLiteral("Opponent")).trimmed().isEmpty())
            ArrayAddString(list, QStringLiteral("You haven't specified a friendly opponent but you have selected a team"));
    }
    return hasOpponent;
}

void MatchChecks(int m, bool& derby, std::vector<QString>& list)
{
    // A match without an opponent gets none of the checks below, including those of its team.
    if (!MatchHasOpponent(m, list))
        return;
    const QString section = MatchSection(m);

    const QString opponent = platform::ToUpperCp1252(Key(section, QStringLiteral("Opponent")));
    // SpacedNum gives " 3", so the text reads "match # 3?".
    if (opponent.isEmpty())
        ArrayAddString(list, QStringLiteral("Who are we playing in match #") + SpacedNum(m) + QLatin1Char('?'));

    // Derby names are compared in upper case, and an empty derby key never matches. The flag
    // belongs to the caller and stays set once any match is a derby.
    for (const char* key : {"Derby1", "Derby2"}) {
        const QString rival = Key(QStringLiteral("Team"), QString::fromLatin1(key));
        if (!rival.isEmpty() && platform::ToUpperCp1252(rival) == opponent) {
            derby = true;
            break;
        }
    }

    const QString competition = Key(section, QStringLiteral("Competition"));
    if (competition.isEmpty())
        ArrayAddString(list, QStringLiteral("You haven't specified a competition for match #") + SpacedNum(m) +
                                 QLatin1Char('?'));
    if (Key(section, QStringLiteral("Venue")).isEmpty())
        ArrayAddString(list, QStringLiteral("Where are we playing match #") + SpacedNum(m) + QLatin1Char('?'));
    const bool friendly = competition == QLatin1String("FRIENDLY");

    const QString team = Key(section, QStringLiteral("Team"));
    // selected gets a blank element 0 before DataCheckTeam fills it for match m, because
    // CheckTeamEntries searches from index 1.
    std::vector<PlayerRec> selected(1);
    DataCheckTeam(m, selected);
    const TeamCount count = CheckTeamEntries(m, team, selected, list);
    TeamMessages(m, count, list);

    DataCheckFormation(QStringLiteral("Match #") + Num(m), team, list);

    // Friendlies are exempt; three or more unqualified players in any other competition trigger
    // the warning.
    if (!friendly && count.unqualified >= 3)
        ArrayAddString(list, QStringLiteral("You have ") + Num(count.unqualified) + QStringLiteral(" unqualified players ") +
                                 QStringLiteral("in match #") + Num(m) + QStringLiteral(". ") +
                                 QStringLiteral("This is a competitive game and you are risking a crowd walk-out"));

    for (int k = 1; k <= 2; ++k) {
        const QString marker = Key(section, QStringLiteral("Marker") + Num(k));
        // A marker set to anything other than NONE, in any case, needs a Marking key; the message
        // quotes the marker's player number.
        if (!marker.isEmpty() && platform::ToUpperCp1252(marker) != QLatin1String("NONE") &&
            Key(section, QStringLiteral("Marking") + Num(k)).isEmpty())
            ArrayAddString(list, QStringLiteral("In Match #") + Num(m) + QStringLiteral(" you have told player #") +
                                     PlayerReferenceNoText(marker).trimmed() +
                                     QStringLiteral(" to do marking but haven't told him who to mark"));
    }

    AggressionAndMPs(m, list);
}

// "None" in a scouting key means no choice.
QString ScoutKey(const QString& key)
{
    const QString value = Key(QStringLiteral("Scouting"), key).trimmed();
    // Only the exact text None, after trimming, means no choice.
    return value == QLatin1String("None") ? QString() : value;
}

void ScoutingChecks(std::vector<QString>& list)
{
    // Element 0 is blank so that both arrays index by trip number, 1 and 2.
    const QString name[] = {QString(), ScoutKey(QStringLiteral("ScoutName1")), ScoutKey(QStringLiteral("ScoutName2"))};
    const QString opp[] = {QString(), ScoutKey(QStringLiteral("ScoutOppName1")), ScoutKey(QStringLiteral("ScoutOppName2"))};

    // With the super-scout hired, two empty trips and one empty trip get different messages.
    if (platform::ToUpperCp1252(Key(QStringLiteral("ThisSession"), QStringLiteral("SuperScout"),
                                    QStringLiteral("No"))) == QLatin1String("YES")) {
        if (name[1].isEmpty() && name[2].isEmpty())
            ArrayAddString(list, QStringLiteral("You haven't given our super-scout anything to do"));
        else if (name[1].isEmpty() || name[2].isEmpty())
            ArrayAddString(list, QStringLiteral("You are under-utilising the talents of our superscout"));
    }

    for (int k = 1; k <= 2; ++k) {
        // A trip with neither a team nor an opponent set is not checked.
        if (name[k].isEmpty() && opp[k].isEmpty())
            continue;
        const QString trip = k == 1 ? QStringLiteral(" first scout trip?") : QStringLiteral(" second scout trip?");
        // The type defaults to Team, so a missing key asks for an opponent and a venue rather than
        // for a player.
        const QString type = Key(QStringLiteral("Scouting"), QStringLiteral("ScoutType") + Num(k), QStringLiteral("Team"));
        const QString venue = Key(QStringLiteral("Scouting"), QStringLiteral("ScoutVenue") + Num(k));
        // Only the first missing item of each trip is reported.
        if (name[k].isEmpty())
            ArrayAddString(list, QStringLiteral("What team is your scout supposed to be scouting in") + trip);
        else if (type == QLatin1String("Player")) {
            if (opp[k].isEmpty())
                ArrayAddString(list, QStringLiteral("What player is your scout supposed to be scouting in") + trip);
        } else if (opp[k].isEmpty())
            ArrayAddString(list, QStringLiteral("What opponent is your scout supposed to be scouting in") + trip);
        else if (venue.isEmpty())
            ArrayAddString(list, QStringLiteral("Where is your scout going on") + trip);
    }
}

void SalesChecks(std::vector<QString>& list)
{
    for (int k = 1; k <= gTransferSlots; ++k) {
        if (Key(QStringLiteral("Transfers"), QStringLiteral("TransferAction") + Num(k), QStringLiteral("None")) !=
            QLatin1String("Sell"))
            continue;
        const QString reference = Key(QStringLiteral("Transfers"), QStringLiteral("TransferPlayer") + Num(k));
        PlayerRec player;
        QString name;
        // A player found by DataGetPlayer gives his own name. A star being sold always gets the
        // note reminder, plus the sell-if-star warning when that option is still No.
        if (DataGetPlayer(PlayerReferenceNo(reference), player)) {
            name = player.Name;
            if (player.PlayerType == QLatin1String("STAR")) {
                if (Key(QStringLiteral("Transfers"), QStringLiteral("SellIfStar") + Num(k), QStringLiteral("No")) ==
                    QLatin1String("No"))
                    ArrayAddString(list, QStringLiteral("Player '") + name + QStringLiteral("' is a star. ") +
                                             QStringLiteral("You are selling a star but you have not selected the "
                                                            "option 'Sell if he becomes star'."));
                ArrayAddString(list, QStringLiteral("You are selling a star (") + name +
                                         QStringLiteral("). Have you put a note in the 'NOTES FOR GM' section ") +
                                         QStringLiteral("to say you are selling a star?"));
            }
        } else {
            // Not in the squad: the order's own reference names him (its text after the number).
            name = reference.mid(2).trimmed();
            // Reference "12 Smith" gives "Smith"; a reference of two characters or fewer falls
            // back to the whole reference, trimmed.
            if (name.isEmpty())
                name = reference.trimmed();
        }
        if (Key(QStringLiteral("Transfers"), QStringLiteral("Transferteam") + Num(k)).trimmed().isEmpty())
            ArrayAddString(list, QStringLiteral("You are selling player ") + name +
                                     QStringLiteral(" but you haven't said which team you are selling too."));
    }
}

void SquadSizeCheck(std::vector<QString>& list)
{
    // Element 0 of gSquad holds no player, so the squad has one player fewer than the vector's
    // size.
    const int squadSize = static_cast<int>(gSquad.size()) - 1;
    int balance = 0;
    // Buys and sells are applied in slot order, and only the first slot that takes the squad over
    // gNoPlayers is named. For example, 24 players, a limit of 25 and two buys warn at deal #2; a
    // squad already over the limit is reported at deal #1.
    for (int k = 1; k <= gTransferSlots; ++k) {
        const QString action =
            Key(QStringLiteral("Transfers"), QStringLiteral("TransferAction") + Num(k), QStringLiteral("None"));
        if (action == QLatin1String("Buy"))
            ++balance;
        else if (action == QLatin1String("Sell"))
            --balance;
        if (squadSize + balance > gNoPlayers) {
            ArrayAddString(list, QStringLiteral("Careful Tobin. At player transfer deal #") + Num(k) +
                                     QStringLiteral(" you have exceeded the maximum squad size of ") + Num(gNoPlayers));
            break;
        }
    }
}

void ClubChecks(std::vector<QString>& list)
{
    CashChecks(list);
    ContractChecks(list);

    bool derby = false;
    // Each match of the session, from 1 to GetSessionMatchCount, is checked, and the derby flag
    // collects across all of them.
    const int matches = GetSessionMatchCount(gSessionNo);
    for (int m = 1; m <= matches; ++m)
        MatchChecks(m, derby, list);

    if (Key(QStringLiteral("Team"), QStringLiteral("CaptainPlayerNo")).trimmed().isEmpty())
        ArrayAddString(list, QStringLiteral("You haven't selected a captain"));
    if (Key(QStringLiteral("Team"), QStringLiteral("PenaltyPlayerNo")).trimmed().isEmpty())
        ArrayAddString(list, QStringLiteral("You haven't selected a penalty taker"));

    ScoutingChecks(list);

    // Negative seats and more than 1000 seats get different messages; a missing key reads as 0.
    const int newSeats = WholeKey(QStringLiteral("Financial"), QStringLiteral("NewSeats"));
    if (newSeats < 0)
        ArrayAddString(list, QStringLiteral("You cannot destroy seats - we are not Millwall fans"));
    else if (newSeats > 1000)
        ArrayAddString(list, QStringLiteral("We are limited to adding 1000 new seats in a session. ") +
                                 QStringLiteral("You have entered ") + Num(newSeats) + QLatin1Char('!'));

    SalesChecks(list);

    // The derby warning needs a derby in some match, physio points (PPS) above 0, and UsePhysio
    // reading NO in any case; a missing UsePhysio counts as NO.
    if (derby && SingleKey(QStringLiteral("Team"), QStringLiteral("PPS")) > 0.0f &&
        platform::ToUpperCp1252(Key(QStringLiteral("Physio"), QStringLiteral("UsePhysio"), QStringLiteral("No"))) ==
            QLatin1String("NO"))
        ArrayAddString(list, QStringLiteral("You have a derby game and you aren't using your physio point. "
                                            "It's going to be carnage out there!"));

    SquadSizeCheck(list);
}

void SquadChecks(std::vector<QString>& list)
{
    // A missing LeagueName reads as Unknown and warns just as that literal text does.
    if (platform::ToUpperCp1252(Key(QStringLiteral("International"), QStringLiteral("LeagueName"),
                                    QStringLiteral("Unknown"))) == QLatin1String("UNKNOWN"))
        ArrayAddString(list, QStringLiteral("You have not stated which league is this International/Rep squad being "
                                            "created for"));

    // An international squad has one match only, Match1.
    const QString section = MatchSection(1);
    // The orders tab stores its no-opponent entry " None" as shown.
    const QString opponent = Key(section, QStringLiteral("Opponent")).trimmed();
    // The comparison with None ignores case and is made after trimming.
    if (opponent.isEmpty() || opponent.compare(QLatin1String("None"), Qt::CaseInsensitive) == 0)
        ArrayAddString(list, QStringLiteral("Who are we playing in this match?"));
    if (Key(section, QStringLiteral("Venue")).isEmpty())
        ArrayAddString(list, QStringLiteral("Where are we playing this match?"));
    if (Key(section, QStringLiteral("LeaguePos")).isEmpty())
        ArrayAddString(list, QStringLiteral("What is the league position of our opponent?"));

    const QString team = Key(section, QStringLiteral("Team"));
    std::vector<PlayerRec> selected(1);
    DataCheckTeam(1, selected);
    // Only the shortfall messages follow here; international games get no walk-out warning.
    TeamMessages(1, CheckTeamEntries(1, team, selected, list), list);

    if (Key(QStringLiteral("Team"), QStringLiteral("CaptainPlayerNo")).trimmed().isEmpty())
        ArrayAddString(list, QStringLiteral("You have not selected a captain"));
    if (Key(QStringLiteral("Team"), QStringLiteral("PenaltyPlayerNo")).trimmed().isEmpty())
        ArrayAddString(list, QStringLiteral("You have not selected a penalty taker"));

    AggressionAndMPs(1, list);
    DataCheckFormation(QStringLiteral("International game"), team, list);
}

} // namespace

void ArrayAddString(std::vector<QString>& list, const QString& text)
{
    // The first line added also brings the blank element 0, so callers may start from an empty
    // list.
    if (list.empty())
        list.emplace_back();  // element 0 is never a problem
    list.push_back(text);
}

void DataCheckFormation(const QString& matchLabel, const QString& teamString, std::vector<QString>& list)
{
    QString prefix;
    int defenders = 0, midfielders = 0, forwards = 0;
    // Entries are read only while they start inside the string.
    for (int e = 0; e <= 11 && teamString.size() > 3 * e; ++e) {
        switch (TeamEntry(teamString, e).line) {
        case 1: prefix = QStringLiteral("SW-"); break;
        case 2: ++defenders; break;
        case 3: ++midfielders; break;
        case 4: ++forwards; break;
        default: break;
        }
    }
    const QString formation =
        prefix + Num(defenders) + QLatin1Char('-') + Num(midfielders) + QLatin1Char('-') + Num(forwards);

    const QString league = platform::ToUpperCp1252(gLeagueName);
    // The PREMIER and VETERANS leagues, compared in upper case, use the extended list.
    const std::vector<QString>& valid =
        (league == QLatin1String("PREMIER") || league == QLatin1String("VETERANS")) ? gFormationsExtended : gFormations;
    // Index 0 of either list is skipped.
    for (std::size_t i = 1; i < valid.size(); ++i)
        if (valid[i] == formation)
            return;
    ArrayAddString(list, QStringLiteral("You are playing a ") + formation + QStringLiteral(" formation in ") + matchLabel +
                             QStringLiteral(". This is not a valid formation in the ") + gLeagueName +
                             QStringLiteral(" league."));
}

std::vector<QString> DataCollectProblems()
{
    // Element 0 is the blank placeholder, so the list holds problems only from size 2 up.
    std::vector<QString> list(1);
    if (gIsInternational)
        SquadChecks(list);
    else
        ClubChecks(list);
    return list;
}

bool DataCheckAFewThings(bool send)
{
    Log("DataCheckAFewThings", "Started");
    const std::vector<QString> problems = DataCollectProblems();
    bool result = true;
    // With no problems, no dialog is shown and the result is true; otherwise the assistant manager
    // dialog's answer becomes the result.
    if (problems.size() >= 2)
        result = platform::AskAssistantManager(problems, send, platform::vbKeepCancel);
    Log("DataCheckA FewThings", "Closed");
    return result;
}
