#include "core/Globals.h"
#include "core/LeagueTables.h"
#include "core/LineFactors.h"
#include "core/LoadSaveIni.h"
#include "core/PlayerValues.h"
#include "core/SquadStore.h"
#include "support/Squads.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

namespace {

// Positions: GK keeps goal only; DF natural in defence, half elsewhere; SW natural in the
// sweeper and defence lines; MF/A plays midfield and adds weight to attack; X4 defends at a
// quarter of his level (a league may give such fits).
const char* kLeague =
    "[Positions]\n"
    "Pos1=GK,1.5,1,1,TRUE,1,0,0,0,0,0,0,0,0,0\n"
    "Pos2=DF,1,1,1,TRUE,0,2,1,2,2,0,0,0,0,0\n"
    "Pos3=SW,1.5,1,1,TRUE,0,1,1,2,2,0,0,0,0,0\n"
    "Pos4=MF/A,2,2,2,FALSE,0,0,0,1,0,0,0,0,1,0.6\n"
    "Pos5=X4,1,1,1,FALSE,0,0,4,0,0,0,0,0,0,0\n";

struct ValuesEnv : TestEnv {
    ValuesEnv()
    {
        WriteFile("Gafferly.Ini", kLeague);
        gIniFile = Path("Gafferly.Ini");
        EXPECT_TRUE(DataOpenTables());
        gNoMatches = 3;
        gNoSessions = 16;
        gSessionNo = 1;
    }
    static PlayerRec Player(int no, const char* pos, int level, int line = 0, bool picked = true)
    {
        TestPlayer p = TestPlayer(no).Position(pos).Level(level);
        return picked ? p.PickedIn(line) : p.Line(line);
    }
};

TEST(LineFactors, FactorPerLine)
{
    ValuesEnv env;
    struct Case { const char* pos; int level; int line; int factor; };
    const Case cases[] = {
        {"DF", 9, 2, 1}, {"DF", 9, 3, 2}, {"DF", 0, 3, 0},  // out of position at level 0: nothing
        {"SW", 5, 2, 1}, {"SW", 0, 2, 0}, {"SW", 0, 1, 1},  // a level-0 sweeper never counts in defence
        {"GK", 3, 5, 1}, {"GK", 3, 2, 0}, {"XX", 9, 2, 0}, {"XX", 9, 5, 0}, {"DF", 9, 6, 0},
        {"sw", 0, 2, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PositionLineFactor(c.line, ValuesEnv::Player(1, c.pos, c.level)), c.factor)
            << c.pos << " level " << c.level << " line " << c.line;
}

TEST(LineFactors, LineTotals)
{
    ValuesEnv env;
    std::vector<PlayerRec> squad(1);
    squad.push_back(ValuesEnv::Player(2, "DF", 9, 3));   // out of position in midfield: 5
    squad.push_back(ValuesEnv::Player(3, "DF", 8, 3));   // 4
    squad.push_back(ValuesEnv::Player(4, "MF/A", 7, 3)); // 7
    squad.push_back(ValuesEnv::Player(5, "MF/A", 5, 5)); // substitute: never fills another line
    squad.push_back(ValuesEnv::Player(6, "DF", 6, 2));
    squad.push_back(ValuesEnv::Player(7, "MF/A", 9, 3, false));
    EXPECT_EQ(MatchLineUpLayout(3, 3, squad), 16);
    EXPECT_EQ(MatchLineUpLayout(3, 2, squad), 9);   // players beyond the places do not count
    EXPECT_EQ(MatchLineUpLayout(3, 0, squad), 16);
    // Forwards: no one picked there; the weighted midfielder fills one place with 7 x 0.6.
    EXPECT_EQ(MatchLineUpLayout(4, 2, squad), 4);
    EXPECT_EQ(MatchLineUpLayout(2, 1, squad), 6);

    // A weighted level that single precision leaves just under a whole number still counts it.
    gPositions[4].LineWeight[4] = 0.3f;
    squad[3].Level = 10;  // 10 x 0.3f = 2.9999998
    EXPECT_EQ(MatchLineUpLayout(4, 2, squad), 3);
}

// One player's level at a fit is rounded on its own; a line rounds its running total after each
// player, so at a fit of 4 a half goes to the even total: 1 + 1.5 gives 2, not 1 + 2.
TEST(LineFactors, LevelAtAFitAloneAndInALine)
{
    ValuesEnv env;
    struct Shown {
        int level, fit, shown;
    } shown[] = {{9, 4, 2}, {8, 4, 2}, {10, 4, 3}, {7, 3, 3}, {5, 2, 3}, {7, 2, 4}, {12, 1, 12}, {12, 0, 0}, {0, 2, 0}};
    for (const Shown& c : shown)
        EXPECT_EQ(ShownLevel(c.level, c.fit), c.shown) << c.level << "/" << c.fit;

    struct Line {
        const char* what;
        std::vector<int> x4Levels;  // picked in defence, in squad order
        int places, total, found;
    } lines[] = {
        {"5 at fit 4 from 0", {5}, 1, 2, 1},
        {"5 at fit 4 from 1", {4, 5}, 2, 2, 2},
        {"5 at fit 4 from 2", {8, 5}, 2, 4, 2},
        {"places reached", {8, 8, 8}, 2, 4, 2},
        {"places 0: all of them", {8, 8, 8}, 0, 6, 3},
    };
    for (const Line& c : lines) {
        std::vector<PlayerRec> squad(1);
        for (int level : c.x4Levels)
            squad.push_back(ValuesEnv::Player(int(squad.size()), "X4", level, 2));
        const PickedLineTotal first = PickedPlayersOfLine(2, c.places, squad);
        EXPECT_EQ(first.total, c.total) << c.what;
        EXPECT_EQ(first.found, c.found) << c.what;
        EXPECT_EQ(MatchLineUpLayout(2, c.places, squad), c.total) << c.what;
    }
}

TEST(PlayerValues, ValueFactors)
{
    ValuesEnv env;
    env.WriteFile("team.Vyd", "[Team]\nDivision=1\n");
    gTeamFile = env.Path("team.Vyd");
    PlayerRec p = ValuesEnv::Player(1, "DF", 10);
    p.PlayerType = "FUT";
    p.Category = "P/S";
    DataCalcPlayerValue(p);
    EXPECT_FLOAT_EQ(p.Value, 22.5f);

    env.WriteFile("team.Vyd", "[Team]\nDivision=3\n");
    PlayerRec q = ValuesEnv::Player(1, "ZZ", 8);
    q.PlayerType = "APP";
    DataCalcPlayerValue(q);
    EXPECT_FLOAT_EQ(q.Value, 8.0f);
}

TEST(PlayerValues, MatchHistoryAndStatus)
{
    ValuesEnv env;
    gTeamFile = env.Path("team.Vyd");
    for (int no : {1, 2, 3}) {
        PlayerRec p = ValuesEnv::Player(no, "DF", 6);
        p.MatchUsage = "   ";
        gSquad.push_back(p);
    }
    // Player 2 substitute in match 2 (twelfth entry), player 3 out of position in match 1.
    env.WriteFile("team.Vyd", "[Match1]\nTeam=012022033\n"
                              "[Match2]\nTeam=012012012012012012012012012012012022\n"
                              "[Match3]\nTeam=022\n");
    DataBuildMatchHistory();
    EXPECT_EQ(gSquad[2].MatchUsage, "PSP");
    EXPECT_EQ(gSquad[3].MatchUsage, "O  ");
    EXPECT_EQ(DataMatchStatus(gSquad[2], 1), "D");
    EXPECT_EQ(DataMatchStatus(gSquad[2], 2), "X");
    EXPECT_EQ(DataMatchStatus(gSquad[2], 3), "X");
    PlayerRec subOnly = gSquad[1];
    subOnly.MatchUsage = " S ";
    EXPECT_EQ(DataMatchStatus(subOnly, 2), "D");
    EXPECT_EQ(DataMatchStatus(subOnly, 1), "");
    EXPECT_EQ(DataMatchStatus(subOnly, 3), "");
}

TEST(PlayerValues, HistoryCoversEveryMatchOfTheSession)
{
    ValuesEnv env;
    // Four fixtures in this session: one more than the league's matches per session.
    gFixtures.assign(gNoSessions + 1, SessionFixturesRec{});
    for (int m = 1; m <= 4; ++m) {
        FixtureRec f;
        f.Competition = "LEAGUE";
        gFixtures[1].Fixtures.push_back(f);
    }
    gFixturesLoaded = true;
    env.WriteFile("team.Vyd", "[Squad Details]\n2,BAKER,24,6,6,P,DF,----,0,,0,0,0,0,0,1,1,0,0,0,0,0,0,ENG,0,0,0,01/01,No,No,N,No\n\n"
                              "[Match4]\nTeam=022\n");
    gTeamFile = env.Path("team.Vyd");
    ASSERT_TRUE(DataOpenTeam());
    EXPECT_EQ(gSquad[1].MatchUsage, "   P");
    EXPECT_EQ(DataMatchStatus(gSquad[1], 4), "D");
}

TEST(PlayerValues, SameTeamAsThePreviousMatch)
{
    ValuesEnv env;
    struct Case { const char* prev; const char* cur; bool same; };
    const Case cases[] = {
        {"010112022032043053", "010112032022043053", true},   // defenders in another order
        {"010112022032043053", "010112022032043063", false},  // another substitute
        {"010112022032043053", "010112022033042053", false},  // a player moved line
        {"010112022", "010112022032", false},
        {"010112122", "011112022", false},                    // keepers swapped with the sweeper
        {"01x022032", "010032022", true},                     // a line that is no digit counts as 0
        {"010022032", "010022022", true},                     // each defender is found, not counted
        {"010022022", "010022032", false},
        {"", "", false},
    };
    for (const Case& c : cases) {
        env.WriteFile("team.Vyd", QString("[Match1]\nTeam=%1\n[Match2]\nTeam=%2\n").arg(c.prev, c.cur));
        gTeamFile = env.Path("team.Vyd");
        EXPECT_EQ(DataCheckPreviousTeam(2), c.same) << c.cur;
    }
    EXPECT_FALSE(DataCheckPreviousTeam(1));
}

} // namespace
