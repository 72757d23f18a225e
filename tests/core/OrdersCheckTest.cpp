/*
 * Tests the orders check for a club or a representative squad. DataCollectProblems returns problem
 * lines for the loaded team file, and DataCheckAFewThings shows them on the coaching form and
 * reports whether the orders may go. Each case builds an OrdersEnv, which loads the shipped league
 * settings, writes a team file whose orders are complete and opens it. The case then edits INI
 * keys or squad records so that only the expected lines appear, in the checks' own order. The
 * dialog test scripts the form's buttons as well as the real Escape and close-box paths.
 */
#include "core/Gafferly.h"
#include "core/Globals.h"
#include "core/LeagueTables.h"
#include "core/LoadSaveIni.h"
#include "core/OrdersCheck.h"
#include "core/SquadStore.h"
#include "core/ui/frmCoaching.h"
#include "platform/System.h"
#include "support/ScriptedModal.h"
#include "support/Squads.h"
#include "support/TestEnv.h"

#include <QLabel>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Builds one squad line through the TestPlayer builder; type "----" and category "P" are the
// values most players use.
QString Player(int no, const char* name, int level, const char* pos, const char* type = "----",
               const char* cat = "P")
{
    return TestPlayer::SquadMember(no, name).Levels(level).Category(cat).Position(pos).Type(type).SquadLine();
}

// Sixteen players: a keeper with category "---", the level-10 P/S defender BACKD used by the wage
// checks, ten more level-12 outfield players counting SUBBY, three level-0 apprentices and a star
// used by the transfer checks.
QString Squad()
{
    return Player(1, "KEEPER", 12, "GK", "----", "---") + Player(2, "BACKA", 12, "DF") + Player(3, "BACKB", 12, "DF") +
           Player(4, "BACKC", 12, "DF") + Player(5, "BACKD", 10, "DF", "----", "P/S") + Player(6, "MIDA", 12, "MF") +
           Player(7, "MIDB", 12, "MF") + Player(8, "MIDC", 12, "MF") + Player(9, "MIDD", 12, "MF") +
           Player(10, "FORA", 12, "FW") + Player(11, "FORB", 12, "FW") + Player(12, "SUBBY", 12, "MF") +
           Player(13, "YOUNGA", 0, "MF", "APP") + Player(14, "YOUNGB", 0, "DF", "APP") +
           Player(15, "YOUNGC", 0, "FW", "APP") + Player(16, "STARMAN", 16, "FW", "STAR");
}

// The team every generated match starts with; cases replace it to test formations, team size and
// unqualified players.
const char* kTeam = kFourFourTwo;

// Aggression over slots 0 to 4 totals 3 and MPs total 5, so cases reach the limits by raising slot
// 4: Aggression4=2 makes 5, Aggression4=8 makes 11, and MPs4=6 makes 11.
QString Match(int m, const char* opponent)
{
    return QString("[Match%1]\nOpponent=%2\nCompetition=LEAGUE\nVenue=HOME\nLeaguePos=3\nOffside=No\n"
                   "ZonalMarking=No\nAggression0=0\nMPs0=0\nAggression1=0\nMPs1=0\nHAD/PD2=0\nCaptain2=0\n"
                   "Aggression2=1\nMPs2=3\nHAD/PD3=0\nCaptain3=0\nAggression3=2\nMPs3=2\nHAD/PD4=0\n"
                   "Captain4=0\nAggression4=0\nMPs4=0\nTeam=%3\nPlayingStyle=\nMarker1=None\nMarking1=\n"
                   "Marker2=\nMarking2=\n\n")
        .arg(m)
        .arg(opponent, kTeam);
}

// A club whose orders are complete, in a three-match league session.
QString ClubFile()
{
    // Three LEAGUE matches, two derby rivals, a balance of 25 with no cash sent, a captain and
    // penalty taker, idle scouts, all six transfer slots unused and the super-scout off, so no
    // check raises a line.
    QString t = "[League]\nLeagueName=NORTHERN\n\n"
                "[Team]\nTeamName=ROVERS\nUserName=Alan Smith\nDivision=1\nSessionNo=1\nPPS=4\n"
                "Derby1=UNITED\nDerby2=CITY\nCashSent=0.00\nCaptainPlayerNo=10 FORA\nPenaltyPlayerNo=11 FORB\n\n"
                "[Financial]\nNewSeats=0\n\n[Physio]\nUsePhysio=No\nPhysioPlayerNo=\n\n"
                "[Scouting]\nScoutType1=Team\nScoutName1=None\nScoutOppName1=None\nScoutVenue1=\n"
                "ScoutType2=Team\nScoutName2=None\nScoutOppName2=None\nScoutVenue2=\n\n[Transfers]\n";
    for (int k = 1; k <= 6; ++k)
        t += QString("TransferAction%1=None\nTransferPlayer%1=\nSellIfStar%1=N/A\nTransferTeam%1=\n").arg(k);
    t += "\n[Squad Details]\n" + Squad() + "\n";
    t += Match(1, "TOWN") + Match(2, "ATHLETIC") + Match(3, "WANDERERS");
    t += "[ThisSession]\nSuperScout=No\n[LastSession]\nLastSessionInfo=No\nAccountBal=25.00\n";
    return t;
}

// A representative squad whose orders are complete.
QString RepresentativeFile()
{
    // One match and an International section naming the league the squad is built for; checks on
    // this file use their own wording.
    return "[League]\nLeagueName=REPRESENTATIVE\n\n[International]\nLeagueName=NORTHERN\n\n"
           "[Team]\nTeamName=NORTH XI\nCaptainPlayerNo=10 FORA\nPenaltyPlayerNo=11 FORB\n\n"
           "[Squad Details]\n" + Squad() + "\n" + Match(1, "SOUTH XI");
}

// Each construction rebuilds the state the checks read: the shipped league tables, the user
// settings, session 1 of the NORTHERN league and an opened team file.
struct OrdersEnv : TestEnv {
    explicit OrdersEnv(bool representative = false)
    {
        CopyDataFile("Gafferly.Ini");
        SetUserSetting("Settings", "UserName", "Alan Smith");
        // Settings and tables load before the team file is opened; a failure is recorded, but
        // construction goes on.
        EXPECT_TRUE(InitSettings());
        EXPECT_TRUE(DataOpenTables());
        gSessionNo = 1;
        gLeagueName = "NORTHERN";
        WriteFile("team.Vyd", representative ? RepresentativeFile() : ClubFile());
        gTeamFile = Path("team.Vyd");
        EXPECT_TRUE(DataOpenTeam());
    }
    // Selects the team file and section before every write, because IniSetFile changes the target
    // of every later INI call.
    static void Set(const char* section, const char* key, const QString& value)
    {
        IniSetFile(gTeamFile, section);
        IniWriteKey(key, value);
    }
    // Finds the player's index by number; the returned reference edits the loaded squad, not the
    // file.
    static PlayerRec& No(int playerNo) { return gSquad[DataGetPlayerDim(playerNo)]; }
    static void Contract(int playerNo, int length, int offer, int offerLength)
    {
        No(playerNo).ContractLength = length;
        No(playerNo).WageOffer = offer;
        No(playerNo).OfferLength = offerLength;
    }
    // Fills all four keys of transfer slot k, so the sale is complete unless the team or star
    // option makes a check complain.
    static void Sell(int k, const QString& player, const QString& team, const char* ifStar = "N/A")
    {
        Set("Transfers", qPrintable(QString("TransferAction%1").arg(k)), "Sell");
        Set("Transfers", qPrintable(QString("TransferPlayer%1").arg(k)), player);
        Set("Transfers", qPrintable(QString("TransferTeam%1").arg(k)), team);
        Set("Transfers", qPrintable(QString("SellIfStar%1").arg(k)), ifStar);
    }
};

// Returns the problem lines without the leading entry, which the test expects to be present and
// blank.
QStringList Problems()
{
    const std::vector<QString> list = DataCollectProblems();
    EXPECT_FALSE(list.empty());
    EXPECT_TRUE(list.empty() || list[0].isEmpty());
    return QStringList(list.begin() + (list.empty() ? 0 : 1), list.end());
}

TEST(OrdersCheck, CompleteOrdersGoWithoutADialog)
{
    // Both kinds of file must give no lines, and DataCheckAFewThings must return true both when
    // sending and when only checking.
    for (bool representative : {false, true}) {
        OrdersEnv env(representative);
        ScriptedModal modal;  // any dialog fails the test
        EXPECT_EQ(Problems(), QStringList()) << (representative ? "representative" : "club");
        EXPECT_TRUE(DataCheckAFewThings(true));
        EXPECT_TRUE(DataCheckAFewThings(false));
        EXPECT_TRUE(modal.seen.empty());
    }
}

TEST(OrdersCheck, ProblemLines)
{
    using E = OrdersEnv;
    // Shared ending of the unqualified-player line.
    const QString walkOut = "This is a competitive game and you are risking a crowd walk-out";
    // The three unqualified apprentices in place of a defender, a midfielder and a forward.
    const QString youngTeam = "010022032042142063073133093104154125";
    struct Case {
        const char* name;
        bool representative;
        std::function<void()> setup;
        QStringList expected;
    };
    // Every case starts from a complete file, so the only lines expected are those its setup
    // causes, in the order the checks run; an empty list means the change is accepted.
    const std::vector<Case> cases = {
        {"balance 3.5", false, [] { E::Set("LastSession", "AccountBal", "3.5"); },
         {"You have an account balance of £3.50. If you don't send cash you could be sacked!"}},
        {"balance -2", false, [] { E::Set("LastSession", "AccountBal", "-2"); },
         {"You have an account balance of £-2.00. If you don't send cash you could be sacked!"}},
        {"balance 0", false, [] { E::Set("LastSession", "AccountBal", "0.00"); }, {}},
        {"balance 4.01", false, [] { E::Set("LastSession", "AccountBal", "4.01"); }, {}},
        {"balance 3.5, cash sent", false,
         [] {
             // 3.50 alone is flagged as in the first case, but any cash sent removes the warning;
             // nearby cases show that 0 and 4.01 pass while 3.5 and -2 do not.
             E::Set("LastSession", "AccountBal", "3.50");
             E::Set("Team", "CashSent", "5.00");
         },
         {}},
        {"level-10 P/S player offered 5", false, [] { E::Contract(5, 2, 5, 2); }, {}},
        {"level-10 P/S player offered 4", false, [] { E::Contract(5, 2, 4, 2); },
         {"BACKD - the contract offered is less than minimum wage"}},
        {"value 10 offered 3", false,
         [] {
             // With value 10 an offer of 3 is below the minimum, while the next case, value 9 with
             // a one-season contract, accepts 3.
             E::Contract(6, 4, 3, 2);
             E::No(6).Value = 10;
         },
         {"MIDA - the contract offered is less than minimum wage"}},
        {"value 9 offered 3", false,
         [] {
             E::Contract(6, 1, 3, 2);
             E::No(6).Value = 9;
         },
         {}},
        {"contract up, nothing offered", false, [] { E::Contract(6, 2, 0, 0); },
         {"We haven't offered a contract to MIDA"}},
        {"contract up, player sold", false,
         [] {
             // Length 2 with no offer is flagged in the case above, but selling the player in slot
             // 3 removes the need for an offer.
             E::Contract(6, 2, 0, 0);
             E::Sell(3, "06 MIDA", "CITY");
         },
         {}},
        {"contract not up yet", false, [] { E::Contract(6, 5, 0, 0); }, {}},
        {"offer without a length", false, [] { E::Contract(7, 10, 6, 0); },
         {"MIDB - you have offered 6k contract with zero contract length"}},
        {"aggression 5", false, [] { E::Set("Match2", "Aggression4", "2"); },
         {"You are playing 5 aggression in match #2. Are you Quenrik in disguise?"}},
        {"aggression 11", false, [] { E::Set("Match2", "Aggression4", "8"); },
         {"You are playing 11 aggression in match #2. Maximum allowed = 10"}},
        {"MPs 11", false, [] { E::Set("Match3", "MPs4", "6"); },
         {"You are playing 11 MPs in match #3. Maximum allowed = 10"}},
        {"two buys into a full squad", false,
         [] {
             // With 16 players the first buy already passes the limit of 16; only deal #1 is
             // named, even though a second buy follows.
             gNoPlayers = 16;
             E::Set("Transfers", "TransferAction1", "Buy");
             E::Set("Transfers", "TransferAction2", "Buy");
         },
         {"Careful Tobin. At player transfer deal #1 you have exceeded the maximum squad size of 16"}},
        {"a sale makes room for a buy", false,
         [] {
             // The sale in slot 1 frees a place, so the buy in slot 2 keeps the squad at 16.
             gNoPlayers = 16;
             E::Sell(1, "06 MIDA", "CITY");
             E::Set("Transfers", "TransferAction2", "Buy");
         },
         {}},
        {"new seats -1", false, [] { E::Set("Financial", "NewSeats", "-1"); },
         {"You cannot destroy seats - we are not Millwall fans"}},
        {"new seats 1000", false, [] { E::Set("Financial", "NewSeats", "1000"); }, {}},
        {"new seats 1001", false, [] { E::Set("Financial", "NewSeats", "1001"); },
         {"We are limited to adding 1000 new seats in a session. You have entered 1001!"}},
        {"5-4-1 in the league", false, [] { E::Set("Match1", "Team", "010022032042052062073083093123104115"); },
         {"You are playing a 5-4-1 formation in Match #1. This is not a valid formation in the NORTHERN league."}},
        {"5-4-1 for veterans", false,
         [] {
             // The same 5-4-1 team is accepted under this league name, so the valid formations
             // depend on the league.
             gLeagueName = "Veterans";
             E::Set("Match1", "Team", "010022032042052062073083093123104115");
         },
         {}},
        {"no opponent, no competition", false,
         [] {
             // A match whose opponent, competition and team are all blank yields one line; its
             // aggression total of 15 goes unreported.
             E::Set("Match3", "Opponent", "");
             E::Set("Match3", "Competition", "");
             E::Set("Match3", "Team", "");
             E::Set("Match3", "Aggression4", "12");
         },
         {"You haven't specified an opponent for match #3"}},
        {"no competition, no venue", false,
         [] {
             // Each blank key gets its own line, with the "# 1" spacing these two checks use.
             E::Set("Match1", "Competition", "");
             E::Set("Match1", "Venue", "");
         },
         {"You haven't specified a competition for match # 1?", "Where are we playing match # 1?"}},
        {"no opponent named", false, [] { E::Set("Match1", "Opponent", ""); }, {"Who are we playing in match # 1?"}},
        {"friendly with a team and no opponent", false,
         [youngTeam] {
             // A friendly with a team but no opponent gives both the friendly line and the general
             // opponent line; the apprentices raise no walk-out line here.
             E::Set("Match2", "Competition", "FRIENDLY");
             E::Set("Match2", "Opponent", "");
             E::Set("Match2", "Team", youngTeam);
         },
         {"You haven't specified a friendly opponent but you have selected a team", "Who are we playing in match # 2?"}},
        {"three unqualified in a league match", false, [youngTeam] { E::Set("Match2", "Team", youngTeam); },
         {"You have 3 unqualified players in match #2. " + walkOut}},
        {"friendly in match 4", false,
         [] {
             // Raising gNoMatches makes the check read a Match4 section that the file never had,
             // filled here by Set.
             gNoMatches = 4;
             E::Set("Match4", "Competition", "FRIENDLY");
             E::Set("Match4", "Venue", "HOME");
             E::Set("Match4", "Team", kTeam);
         },
         {"You haven't specified a friendly opponent but you have selected a team", "Who are we playing in match # 4?"}},
        {"fourth fixture of the session without an opponent", false,
         [] {
             // Session 1's fixtures get a fourth entry whose blank opponent is padded to 15
             // characters like the others; with the fixtures marked loaded, match 4 is reported as
             // lacking an opponent.
             gFixtures.assign(17, SessionFixturesRec{});
             for (const char* opponent : {"TOWN", "ATHLETIC", "WANDERERS", ""})
                 gFixtures[1].Fixtures.push_back(
                     FixtureRec{QString(opponent).leftJustified(15), "HOME", "LEAGUE", "", false, false, 0});
             gFixturesLoaded = true;
         },
         {"You haven't specified an opponent for match #4"}},
        {"no substitute", false, [] { E::Set("Match1", "Team", "010022032042052063073083093104114"); },
         {"You haven't selected a substitute for match #1"}},
        {"ten players", false, [] { E::Set("Match1", "Team", "010022032042052063073083093104125"); },
         {"You haven't selected a full team for match #1",
          "You are playing a 4-4-1 formation in Match #1. This is not a valid formation in the NORTHERN league."}},
        {"keeper up front", false, [] { E::Set("Match1", "Team", "014022032042052063073083093104114125"); },
         {"You haven't selected a full team for match #1",
          "You are playing a 4-4-3 formation in Match #1. This is not a valid formation in the NORTHERN league."}},
        {"no team", false, [] { E::Set("Match1", "Team", ""); },
         {"You haven't selected a team for match #1",
          "You are playing a 0-0-0 formation in Match #1. This is not a valid formation in the NORTHERN league."}},
        {"a fader at level 11", false,
         [] {
             // MIDD plays in matches 1 and 2, so he is reported twice; emptying match 3's team
             // keeps him out of it and adds that match's own two lines.
             E::No(9).RiseFade = "F";
             E::No(9).Level = 11;
             E::Set("Match3", "Team", "");
         },
         {"You are playing MIDD in match #1. He is a fader and is only level 11",
          "You are playing MIDD in match #2. He is a fader and is only level 11",
          "You haven't selected a team for match #3",
          "You are playing a 0-0-0 formation in Match #3. This is not a valid formation in the NORTHERN league."}},
        {"marker without a man to mark", false,
         [youngTeam] {
             E::Set("Match2", "Competition", "FRIENDLY");  // the apprentices make the rules read other sections
             E::Set("Match2", "Team", youngTeam);
             // Marker2 names player 04 with no Marking2 entry, so match 2 is flagged with the
             // number as written.
             E::Set("Match2", "Marker2", "04 BACKC");
             // Match 1's marker is given both a player and a mark, so it raises nothing.
             E::Set("Match1", "Marker1", "07 MIDB");
             E::Set("Match1", "Marking1", "THEIR 9");
         },
         {"In Match #2 you have told player #04 to do marking but haven't told him who to mark"}},
        {"the captain marking without a man to mark", false,
         [] { E::Set("Match1", "Marker2", "4C  BACKC"); },  // his mark follows a one-digit number
         {"In Match #1 you have told player #4 to do marking but haven't told him who to mark"}},
        {"no captain, no penalty taker", false,
         [] {
             // A blank and a single space both count as no selection.
             E::Set("Team", "CaptainPlayerNo", "");
             E::Set("Team", "PenaltyPlayerNo", " ");
         },
         {"You haven't selected a captain", "You haven't selected a penalty taker"}},
        {"idle super-scout", false, [] { E::Set("ThisSession", "SuperScout", "yes"); },
         {"You haven't given our super-scout anything to do"}},
        {"half-used super-scout, trip without opponent", false,
         [] {
             // The earlier case shows the switch is read regardless of case; here only trip 1 gets
             // a team, its opponent still None, so the super-scout counts as under-used and trip 1
             // lacks an opponent.
             E::Set("ThisSession", "SuperScout", "Yes");
             E::Set("Scouting", "ScoutName1", "UNITED");
         },
         {"You are under-utilising the talents of our superscout",
          "What opponent is your scout supposed to be scouting in first scout trip?"}},
        {"scouting trips", false,
         [] {
             // Trip 1 has a team and an opponent but no venue, and trip 2 becomes a player trip
             // that names a player but still has the team None.
             E::Set("Scouting", "ScoutName1", "UNITED");
             E::Set("Scouting", "ScoutOppName1", "CITY");
             E::Set("Scouting", "ScoutType2", "Player");
             E::Set("Scouting", "ScoutOppName2", "J BLOGGS");
         },
         {"Where is your scout going on first scout trip?",
          "What team is your scout supposed to be scouting in second scout trip?"}},
        {"player scout without a player", false,
         [] {
             // On a player trip the team goes in ScoutName and the player in ScoutOppName, which
             // stays None here.
             E::Set("Scouting", "ScoutType2", "Player");
             E::Set("Scouting", "ScoutName2", "CITY");
         },
         {"What player is your scout supposed to be scouting in second scout trip?"}},
        {"selling a star", false, [] { E::Sell(1, "16 STARMAN", "", "No"); },
         {"Player 'STARMAN' is a star. You are selling a star but you have not selected the option 'Sell if he "
          "becomes star'.",
          "You are selling a star (STARMAN). Have you put a note in the 'NOTES FOR GM' section to say you are "
          "selling a star?",
          "You are selling player STARMAN but you haven't said which team you are selling too."}},
        {"selling a star on purpose", false, [] { E::Sell(1, "16 STARMAN", "CITY", "Yes"); },
         {"You are selling a star (STARMAN). Have you put a note in the 'NOTES FOR GM' section to say you are "
          "selling a star?"}},
        {"selling a player who has left", false,
         [] {
             // Slot 1 is a complete sale; slot 2 names a player missing from the squad and no
             // team, and only the missing team is reported, with the name taken from the entry.
             E::Sell(1, "06 MIDA", "CITY");
             E::Sell(2, "33 GHOST", "");
         },
         {"You are selling player GHOST but you haven't said which team you are selling too."}},
        {"derby without the physio", false, [] { E::Set("Match3", "Opponent", "united"); },
         {"You have a derby game and you aren't using your physio point. It's going to be carnage out there!"}},
        {"derby with the physio", false,
         [] {
             // A derby opponent matches regardless of case ("united" above), and using the physio
             // point removes the warning.
             E::Set("Match3", "Opponent", "CITY");
             E::Set("Physio", "UsePhysio", "Yes");
         },
         {}},
        {"kestra, unlucky", false,
         [] {
             E::Set("Team", "UserName", "Kestra Fan");
             // Whether this line appears rests on the random draw: 0.01 brings it, while 0.05 in
             // the next case does not, with the same user name.
             platform::SetRandom([] { return 0.01; });
         },
         {"KESTRA IS A MUG!!!"}},
        {"kestra, lucky", false,
         [] {
             E::Set("Team", "UserName", "Kestra Fan");
             platform::SetRandom([] { return 0.05; });
         },
         {}},
        {"lines come in check order", false,
         [] {
             // The keys are set in the reverse of the expected order, so the lines follow the
             // order of the checks, not of the edits.
             E::Set("Financial", "NewSeats", "-5");
             E::Set("Team", "CaptainPlayerNo", "");
             E::Set("LastSession", "AccountBal", "1");
         },
         {"You have an account balance of £1.00. If you don't send cash you could be sacked!",
          "You haven't selected a captain", "You cannot destroy seats - we are not Millwall fans"}},
        // A representative squad.
        {"squad without captain and penalty taker", true,
         [] {
             // Representative squads report the same missing selections with "have not" wording.
             E::Set("Team", "CaptainPlayerNo", "");
             E::Set("Team", "PenaltyPlayerNo", "");
         },
         {"You have not selected a captain", "You have not selected a penalty taker"}},
        {"squad without its league or opponent", true,
         [] {
             // A league name that the tables do not know is reported, and each blank match key
             // gets its own line.
             E::Set("International", "LeagueName", "unknown");
             E::Set("Match1", "Opponent", "");
             E::Set("Match1", "Venue", "");
             E::Set("Match1", "LeaguePos", "");
         },
         {"You have not stated which league is this International/Rep squad being created for",
          "Who are we playing in this match?", "Where are we playing this match?",
          "What is the league position of our opponent?"}},
        // The orders tab's no-opponent entry is stored as shown, with its blank.
        {"squad whose opponent is the none entry", true, [] { E::Set("Match1", "Opponent", " None"); },
         {"Who are we playing in this match?"}},
        {"squad with young players and a short team", true,
         [youngTeam] {
             E::No(9).RiseFade = "F";  // a fader at level 12 is good enough
             // The first 33 characters of the apprentice team leave out the substitute; in a squad
             // the apprentices raise no walk-out line and the level-12 fader is accepted.
             E::Set("Match1", "Team", QString(youngTeam).left(33));
             E::Set("Match1", "Aggression4", "2");
         },
         {"You haven't selected a substitute for match #1",
          "You are playing 5 aggression in match #1. Are you Quenrik in disguise?"}},
        {"squad in a formation the league lacks", true,
         [] { E::Set("Match1", "Team", "010022032042052062073083093123104115"); },
         {"You are playing a 5-4-1 formation in International game. This is not a valid formation in the NORTHERN "
          "league."}},
    };
    // A fresh environment per case reloads the settings, tables and team file, so one case's edits
    // to files and squad records do not reach the next.
    for (const Case& c : cases) {
        OrdersEnv env(c.representative);
        c.setup();
        EXPECT_EQ(Problems(), c.expected) << c.name;
    }
}

TEST(OrdersCheck, DialogDecidesWhetherTheOrdersGo)
{
    // "escape" is the form's own reject; kEscape and kCloseBox are pressed on the real form, and
    // must not let the orders go.
    struct Case { bool send; const char* button; bool result; int leave = 0; };
    // In send mode only OK lets the orders go, while in check mode every way out returns true.
    const Case cases[] = {
        {true, "cmdOK", true},  {true, "cmdCancel", false}, {false, "cmdOK", true},
        {false, "escape", true}, {true, "real Escape", false, ScriptedModal::kEscape},
        {true, "real close box", false, ScriptedModal::kCloseBox}, {false, "real Escape", true, ScriptedModal::kEscape},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.send ? "send, " : "check, ") + c.button);
        OrdersEnv env;
        // This makes two problems, no captain and 2000 new seats, which the form shows in that
        // order on labError0 and labError1.
        OrdersEnv::Set("Team", "CaptainPlayerNo", "");
        OrdersEnv::Set("Financial", "NewSeats", "2000");
        ScriptedModal modal;
        auto shown = [&](QDialog* d) {
            auto* ok = d->findChild<QPushButton*>("cmdOK");
            auto* cancel = d->findChild<QPushButton*>("cmdCancel");
            EXPECT_EQ(d->findChild<QLabel*>("labError0")->text(), "You haven't selected a captain");
            EXPECT_EQ(d->findChild<QLabel*>("labError1")->text(),
                      "We are limited to adding 1000 new seats in a session. You have entered 2000!");
            // When sending, both buttons carry send wording and Cancel is shown; when only
            // checking, OK reads Ok and Cancel is hidden.
            if (c.send) {
                EXPECT_EQ(ok->text(), "Send files to Brackenfold");
                EXPECT_EQ(cancel->text(), "Hmmm - this needs more work");
                EXPECT_TRUE(cancel->isVisibleTo(d));
            } else {
                EXPECT_EQ(ok->text(), "Ok");
                EXPECT_FALSE(cancel->isVisibleTo(d));
            }
        };
        if (c.leave) {
            // The scripted modal performs the real Escape or close box on the form, with shown
            // also run on it.
            modal.Dialog(c.leave, shown);
        } else {
            modal.Dialog([&](QDialog* d) {
                shown(d);
                if (QString(c.button) == "escape")
                    d->reject();
                else
                    d->findChild<QPushButton*>(c.button)->click();
                // Returning the dialog's result after the press lets the modal end with what the
                // form itself decided.
                return d->result();
            });
        }
        // The return value decides whether the orders go.
        EXPECT_EQ(DataCheckAFewThings(c.send), c.result);
        ASSERT_EQ(modal.seen.size(), 1u);
        // Exactly one dialog is recorded per call, and its text is the form's name.
        EXPECT_EQ(modal.seen[0].text, "frmCoaching");
    }
}

} // namespace
