// The squad's match tab as a model: preparing the squad, storing the orders, the selection
// commands and the entry checks.
#include "international/IntEnv.h"
#include "international/IntOrders.h"
#include "match/MatchRules.h"

using namespace match;
using intl::IntSquadBoard;

namespace {

// Shorthand for the squad list text of player no on board b.
QString LongText(const IntSquadBoard& b, int no) { return IntEnv::LongText(b, no); }

} // namespace

// RepHadAllowance takes the own league position, the opponent's standing text and the session, and
// gives the HAD allowance. For example, own 2 against POSITION 9 in session 6 is seven places
// apart and gives 8.
TEST(IntSquadPreparation, HadAllowanceBands)
{
    struct Case {
        int own;
        const char* standing;
        int session, allowance;
    } cases[] = {
        {5, "POSITION 5", 13, 11},  // no distance: the top base
        {1, "POSITION 12", 4, 8},   // eleven apart: the top base too
        {2, "POSITION 9", 6, 8},    // seven apart
        {2, "POSITION 6", 9, 8},    // four apart
        {2, "POSITION 4", 0, 0},    // no session band before the first
        {8, "NON-LEAGUE", 1, 7},    // not a position: counts as position 1
    };
    // On failure, each case is reported with its standing and session.
    for (const Case& c : cases)
        EXPECT_EQ(intl::RepHadAllowance(c.own, c.standing, c.session), c.allowance) << c.standing << " " << c.session;
}

// The sample team's MPS is 10 but gMaxMP is 5, so the label shows 5. HAD comes out as 8 from own
// position 2, opponent 9 and session 6, as in the allowance bands above.
TEST(IntSquadPreparation, AllowancesOfTheSampleSquad)
{
    IntEnv env;
    IntEnv::Set("Team", "MPS", "10");
    gMaxMP = 5;
    IntSquadBoard b = IntEnv::Loaded();
    EXPECT_EQ(b.labAggAvail.Text, QString::number(gMaxAggression));
    EXPECT_EQ(b.labMpAvail.Text, "5");
    EXPECT_EQ(b.labHadAvail.Text, "8");  // own 2, opponent 9, session 6
    EXPECT_EQ(b.Squad.size(), gSquad.size());
    // The list shows one fewer than gSquad, because entry 0 of gSquad is not a player; the tests'
    // loops start at 1.
    EXPECT_EQ(b.lstSquad.size(), static_cast<int>(gSquad.size()) - 1);
    EXPECT_EQ(b.labOpponent.Text, "SOUTHERN XI  (HOME)");
    EXPECT_EQ(b.labWeather.Text, "Mild and Calm");
}

// Each case marks players out with OutLeft = 1. The board's load then shows the listed messages in
// order and appends loan players with the given positions.
TEST(IntSquadPreparation, ShortSquadsGetLoanPlayers)
{
    struct Case {
        const char* name;
        std::function<void()> change;
        std::vector<const char*> messages;
        std::vector<QString> loans;  // positions of the loan players, in order
    } cases[] = {
        {"nine outfield and two keepers", [] { for (int no : {11, 12, 14, 16, 17, 18}) gSquad[DataGetPlayerDim(no)].OutLeft = 1; },
         {"WE HAVEN'T GOT ENOUGH PLAYERS"}, {"UT"}},
        {"no keeper but eleven outfield", [] { for (int no : {1, 15}) gSquad[DataGetPlayerDim(no)].OutLeft = 1; },
         {"WE HAVEN'T GOT A GOALKEEPER"}, {"GK"}},
        {"no keeper, no sweeper and nine outfield",
         [] { for (int no : {1, 15, 4, 12, 14, 16, 17, 18}) gSquad[DataGetPlayerDim(no)].OutLeft = 1; },
         {"WE HAVEN'T GOT A GOALKEEPER", "WE HAVEN'T GOT ENOUGH PLAYERS"}, {"GK", "UT", "SW"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh IntEnv for each case reopens the team, so one case's absences and loans do not
        // carry into the next.
        IntEnv env;
        c.change();
        const std::size_t before = gSquad.size();
        // The messages are queued before the load, because the shortage is found while the board
        // loads.
        ScriptedModal modal;
        for (const char* m : c.messages)
            modal.MsgBox(m);
        IntSquadBoard b = IntEnv::Loaded();
        ASSERT_EQ(gSquad.size(), before + c.loans.size());
        for (std::size_t k = 0; k < c.loans.size(); ++k) {
            const PlayerRec& loan = gSquad[before + k];
            // Loan players are numbered 80, 81, 82 in the order they are appended; in the third
            // case that is GK, then UT, then SW.
            EXPECT_EQ(loan.PlayerNo, 80 + static_cast<int>(k));
            EXPECT_EQ(loan.Position, c.loans[k]);
            // Loan players stay in the squad and the list shows them at once.
            EXPECT_TRUE(b.lstSquad.contains(loan.LongText)) << loan.LongText.toStdString();
        }
        // A player marked out resolves to PlayerNo 0 on the board.
        for (int no : {11, 1})
            if (gSquad[DataGetPlayerDim(no)].OutLeft == 1)
                EXPECT_EQ(b.GetSquadPlayer(no).PlayerNo, 0) << "out for the match";
        // Only the single message about too few players has its text checked, against the start of
        // the last box shown.
        if (c.messages.size() == 1 && QString(c.messages[0]).contains("PLAYERS"))
            EXPECT_TRUE(modal.seen.back().text.contains("We only have 10 fit players available and can't discover "
                                                          "any players. \r\rAs I could"))
                << modal.seen.back().text.toStdString();
    }
}

TEST(IntSquadOrders, SaveAndLoadRoundTrip)
{
    IntEnv env;
    IntSquadBoard b = IntEnv::Loaded();
    // Keeper, sweeper, four defenders, three midfielders, two forwards and the bench of five.
    const QString team = TeamString({{1, 0}, {4, 1}, {2, 2}, {3, 2}, {5, 2}, {6, 2}, {7, 3}, {8, 3}, {9, 3},
                                     {10, 4}, {11, 4}, {12, 5}, {14, 5}, {15, 5}, {16, 5}, {17, 5}});
    b.PickTeamFromString(team);
    EXPECT_EQ(b.GetTeamString(), team);
    EXPECT_EQ(b.PickedCount, 11);
    // The marker combo is chosen by the first 20 characters of player 2's list text. Index 0 is
    // "None", as Marker2 shows after the save.
    b.cboMarker[1].Index = b.cboMarker[1].Items.indexOf(LongText(b, 2).left(20));
    ASSERT_GT(b.cboMarker[1].Index, 0);
    b.cboMarker_Click(1);
    b.txtMarked[1].Text = "9";
    b.cboMarker[2].Index = 0;
    b.txtAgg[2].Text = "3";
    b.txtMP[0].Text = "2";
    b.txtHAD[3].Text = "4";
    b.SaveMatchOrders();
    EXPECT_EQ(IntEnv::Get("Match1", "Team"), team);
    EXPECT_EQ(IntEnv::Get("Match1", "Marker1"), LongText(b, 2).left(20).trimmed());
    EXPECT_EQ(IntEnv::Get("Match1", "Marker2"), "None");
    // A sweeper with four defenders, three midfielders and two forwards is saved as the Negative
    // style.
    EXPECT_EQ(IntEnv::Get("Match1", "PlayingStyle"), "Negative");  // SW-4-3-2
    EXPECT_EQ(IntEnv::Get("Match1", "Opponent"), "SOUTHERN XI");  // the orders tab's key is left alone

    // A new board reads the saved orders back. The marker type, which was never set, comes back as
    // index 0, and the defence figure matches because the same team is rebuilt.
    IntSquadBoard again = IntEnv::Loaded();
    EXPECT_EQ(again.GetTeamString(), team);
    EXPECT_EQ(again.cboMarker[1].Text(), b.cboMarker[1].Text());
    EXPECT_EQ(again.txtMarked[1].Text, "9");
    EXPECT_EQ(again.cboMarkType[1].Index, 0);
    EXPECT_EQ(again.cboMarker[2].Index, 0);
    EXPECT_EQ(again.txtAgg[2].Text, "3");
    EXPECT_EQ(again.txtMP[0].Text, "2");
    EXPECT_EQ(again.txtHAD[3].Text, "4");
    EXPECT_EQ(again.labST1[kDF].Text, b.labST1[kDF].Text);
}

TEST(IntSquadOrders, TeamStringReading)
{
    IntEnv env;
    // A sixth defender is skipped without a word; a player not in the squad is reported.
    IntEnv::Set("Match1", "Team", TeamString({{1, 0}, {2, 2}, {3, 2}, {5, 2}, {6, 2}, {17, 2}, {4, 2}, {13, 3}}));
    ScriptedModal modal;
    modal.MsgBox("PLAYER UNAVAILABLE\r\rPlayer #13 is unavailable for this match...");
    IntSquadBoard b = IntEnv::Loaded();
    EXPECT_EQ(b.GetTeamString(), TeamString({{1, 0}, {2, 2}, {3, 2}, {5, 2}, {6, 2}, {17, 2}}));
    EXPECT_TRUE(b.lstSquad.contains(LongText(b, 4)));

    // Eleven and a bench of five: what follows is not read.
    const QString full = TeamString({{1, 0}, {2, 2}, {3, 2}, {5, 2}, {6, 2}, {7, 3}, {8, 3}, {9, 3}, {12, 3},
                                     {10, 4}, {11, 4}, {14, 5}, {15, 5}, {16, 5}, {17, 5}, {18, 5}});
    // Each player takes three characters, so eleven plus five substitutes is 16 × 3 = 48, and the
    // trailing "045" is ignored.
    IntEnv::Set("Match1", "Team", full + "045");
    IntSquadBoard c = IntEnv::Loaded();
    EXPECT_EQ(c.GetTeamString(), full);

    // Eleven and one substitute: 36 characters.
    IntEnv::Set("Match1", "Team", full.left(36));
    EXPECT_EQ(IntEnv::Loaded().GetTeamString().size(), 36);
}

TEST(IntSquadOrders, AVisitKeepsThePositiveStyleOfSweeperTwoTwoFive)
{
    IntEnv env;
    const QString team = TeamString({{1, 0}, {4, 1}, {2, 2}, {3, 2}, {7, 3}, {8, 3},
                                     {10, 4}, {11, 4}, {14, 4}, {9, 4}, {12, 4}});
    IntEnv::Set("Match1", "Team", team);
    IntSquadBoard b = IntEnv::Loaded();
    // SW-2-2-5 is the sheet whose Positive choice is kept; it starts unticked here.
    ASSERT_EQ(b.labFormation.Text, "SW-2-2-5");
    EXPECT_FALSE(b.chkPositive.Checked);
    b.chkPositive.Checked = true;
    b.chkPositive_Click();
    b.SaveMatchOrders();
    ASSERT_EQ(IntEnv::Get("Match1", "PlayingStyle"), "Positive");

    // Opened and left again without a touch: the manager's choice stays.
    IntSquadBoard again = IntEnv::Loaded();
    EXPECT_TRUE(again.chkPositive.Checked);
    EXPECT_EQ(again.PlayingStyle, "Positive");
    // The forward total after the reload equals the one before, so the stored Positive style gives
    // the same figures.
    EXPECT_EQ(again.labTotal[kFW].Text, b.labTotal[kFW].Text);
    again.SaveMatchOrders();
    EXPECT_EQ(IntEnv::Get("Match1", "PlayingStyle"), "Positive");

    // Any other sheet still takes its formation's style, whatever was stored.
    IntEnv::Set("Match1", "Team", TeamString({{1, 0}, {2, 2}, {3, 2}, {5, 2}, {6, 2}, {7, 3}, {8, 3},
                                              {9, 3}, {12, 3}, {10, 4}, {11, 4}}));
    // A 4-4-2 without a sweeper is forced to Negative and hides the check box.
    IntSquadBoard other = IntEnv::Loaded();
    EXPECT_EQ(other.PlayingStyle, "Negative");
    EXPECT_FALSE(other.chkPositive.Visible);
}

TEST(IntSquadOrders, MarkersZonalAndWeather)
{
    IntEnv env;
    IntEnv::Set("Match1", "Team", TeamString({{1, 0}, {2, 2}, {7, 3}}));
    IntEnv::Set("Match1", "Marker1", "None");
    IntEnv::Set("Match1", "Marking1", "7");
    // Marker2 is stored as the trimmed first 20 characters of the list text, and the load matches
    // it back to player 7's entry.
    IntEnv::Set("Match1", "Marker2", "7C  FAIRCLOUGH");  // as saved: trimmed, the captain's mark kept
    IntEnv::Set("Match1", "MarkType2", "5");
    // An empty wind value leaves only "Mild" on the weather label, shown on orange.
    IntEnv::Set("Team", "WeatherWind", "");
    IntSquadBoard b = IntEnv::Loaded();
    EXPECT_EQ(b.cboMarker[1].Index, 0);
    EXPECT_EQ(b.txtMarked[1].Text, "");
    EXPECT_EQ(b.cboMarker[2].Text(), LongText(b, 7).left(20));
    EXPECT_EQ(b.cboMarkType[2].Index, 0) << "out of range: the first type";
    EXPECT_EQ(b.labWeather.Text, "Mild");
    EXPECT_EQ(b.labWeather.Back, Orange());

    // With zonal marking on, the marker combos have no selection (-1) and the marked fields read
    // N/A.
    IntEnv::Set("Match1", "ZonalMarking", "Yes");
    IntSquadBoard z = IntEnv::Loaded();
    EXPECT_TRUE(z.chkZonal.Checked);
    EXPECT_EQ(z.cboMarker[2].Index, -1);
    EXPECT_EQ(z.txtMarked[2].Text, "N/A");

    // No [Match1] keys at all.
    env.WriteFile("team.Vyd", QString::fromLatin1(env.ReadFile("team.Vyd")).replace("[Match1]", "[Other]"));
    // The file was rewritten directly, so the cache is flushed before the board reads it again.
    IniFlushCache();
    // With no [Match1] section, both the opponent and the venue read as Unknown.
    EXPECT_EQ(IntEnv::Loaded().labOpponent.Text, "Unknown  (Unknown)");
}
