/*
 * Tests the automatic team selection. AutoScore turns a position and level into a score, and
 * ScoreEnv copies a squad into a SelectionBoard and presses the auto-select button. The last test
 * uses a MatchBoard read from the team file instead: a match with no saved team takes the previous
 * match's team, or falls back to scoring when that match saved none. The same button then clears
 * the team and picks again.
 */
#include "match/MatchBoard.h"
#include "match/MatchTestEnv.h"
#include "support/ScriptedModal.h"

#include <gtest/gtest.h>

using namespace match;

namespace {

// Combined positions score above a single one: MF/A at level 6 scores 12 against plain MF's 6, and
// MF/A/D at 4 also scores 12. GK, CF and an empty position score -1.
TEST(AutoSelect, ScoreTable)
{
    const struct {
        const char* position;
        int level;
        int score;
    } cases[] = {
        {"MF/A", 6, 12}, {"MF/D", 6, 12}, {"MF/G", 6, 12}, {"MF", 6, 6}, {"MF/A/D", 4, 12},
        {"WG", 5, 6},    // 5.5 to the even neighbour
        {"WG", 7, 8},    {"FWS", 15, 16},  // 16.5 to the even neighbour
        {"DF/A", 10, 11}, {"FWT", 3, 3},  {"SW", 7, 7}, {"UT", 7, 7}, {"FW", 9, 9},
        {"GK", 10, -1},  {"CF", 10, -1},  {"", 0, -1},
    };
    // Each failure names its position and level, so the failing row can be found.
    for (const auto& c : cases)
        EXPECT_EQ(AutoScore(c.position, c.level), c.score) << c.position << " " << c.level;
}

// Select copies the squad into the board before clicking, so players must be added with
// MatchEnv::Add before Select is called.
struct ScoreEnv : MatchEnv {
    SelectionBoard board;
    void Select()
    {
        CopySquad(board);
        board.cmdAutoSelect_Click();
    }
};

TEST(AutoSelect, CombinedPositionsTiesAndAFullForwardLine)
{
    ScoreEnv env;
    // Two keepers: the higher level (9) plays and the other ends as substitute.
    MatchEnv::Add(1, "KEEPERA", "GK", 8, "---");
    MatchEnv::Add(2, "KEEPERB", "GK", 9, "---");
    MatchEnv::Add(3, "SWEEPA", "SW", 7);
    MatchEnv::Add(4, "SWEEPB", "SW", 7);
    MatchEnv::Add(5, "BACKA", "DF", 6);
    MatchEnv::Add(6, "BACKB", "DF", 6);
    MatchEnv::Add(7, "ATTMID", "MF/A", 4);  // scores 8
    MatchEnv::Add(8, "PLAINMID", "MF", 7);
    // Five forwards of level 9 fill the forward line before the winger is reached.
    for (int no = 9; no <= 13; ++no)
        MatchEnv::Add(no, QString("STRIKER%1").arg(no), "FW", 9);
    MatchEnv::Add(14, "WINGER", "WG", 8);  // scores 9, after the forwards of 9 in squad order
    env.Select();

    // Keeper by level; the second sweeper joins the defence; the winger finds the forwards full
    // and goes to midfield; the substitute is the best level left, a keeper.
    EXPECT_EQ(env.board.GetTeamString(), TeamString({{2, kGK}, {3, kSW}, {4, kDF}, {14, kMF}, {7, kMF}, {8, kMF},
                                                     {9, kFW}, {10, kFW}, {11, kFW}, {12, kFW}, {13, kFW},
                                                     {1, kSub}}));
    // PickedCount counts the eleven on the field; the substitute in the team string is not among
    // them.
    EXPECT_EQ(env.board.PickedCount, 11);
    // After picking, the button offers to unpick, and the AutoSelecting flag is clear again once
    // the click returns.
    EXPECT_EQ(env.board.cmdAutoSelectCaption, "&Unpick-all");
    EXPECT_FALSE(env.board.AutoSelecting);
}

TEST(AutoSelect, FullDefenceSendsTheSixthToTheBenchAndPassesOverTheSeventh)
{
    ScoreEnv env;
    MatchEnv::Add(1, "KEEPER", "GK", 5, "---");
    for (int i = 0; i < 7; ++i)
        MatchEnv::Add(2 + i, QString("BACK%1").arg(i), "DF", 9 - i);
    for (int i = 0; i < 5; ++i)
        MatchEnv::Add(10 + i, QString("STRIKER%1").arg(i), "FW", 2);
    env.Select();
    EXPECT_EQ(env.board.GetTeamString(), TeamString({{1, kGK}, {2, kDF}, {3, kDF}, {4, kDF}, {5, kDF}, {6, kDF},
                                                     {10, kFW}, {11, kFW}, {12, kFW}, {13, kFW}, {14, kFW},
                                                     {7, kSub}}));
    EXPECT_FALSE(env.board.GetSquadPlayer(8).Picked);
}

TEST(AutoSelect, ShortSquadWithoutKeeperAndAnUnknownPosition)
{
    ScoreEnv env;
    MatchEnv::Add(1, "NOLEVELGK", "GK", 0, "---");  // a keeper must have a level
    MatchEnv::Add(3, "BACKA", "DF", 6);
    MatchEnv::Add(4, "BACKB", "DF", 6);
    MatchEnv::Add(5, "SWEEPER", "SW", 5);
    MatchEnv::Add(6, "MIDDLE", "MF", 4);
    // No line of his own; right after the sweeper he would take the sweeper's slot.
    MatchEnv::Add(7, "ODDONE", "XX", 5);
    MatchEnv::Add(8, "STRIKER", "FW", 3);
    env.Select();
    // Only five are picked: no keeper, no substitute and no place for the XX player.
    EXPECT_EQ(env.board.GetTeamString(), TeamString({{5, kSW}, {3, kDF}, {4, kDF}, {6, kMF}, {8, kFW}}));
    EXPECT_EQ(env.board.PickedCount, 5);
    EXPECT_TRUE(env.board.labSub.Caption.isEmpty());
    // The unpicked player stays in the squad list under his long text.
    EXPECT_TRUE(env.board.lstSquad.contains(MatchEnv::LongText(7)));
}

TEST(AutoSelect, MatchTabTakesOverThePreviousMatchAndTheButtonToggles)
{
    MatchEnv env;
    MatchEnv::StandardSquad();
    const QString first = TeamString({{18, kGK}, {3, kDF}, {4, kDF}, {5, kDF}, {6, kDF}, {8, kMF}, {9, kMF},
                                      {10, kMF}, {11, kMF}, {15, kFW}, {16, kFW}, {1, kSub}});
    // Match 1 has a saved team, while match 2 has a Team key with an empty value.
    env.WriteFile("team.Vyd", QString(MatchEnv::kTeam) + "[Match1]\nTeam=" + first + "\n[Match2]\nTeam=\n");
    ScriptedModal none;

    // gMatchNo selects which [MatchN] section Load reads.
    gMatchNo = 2;
    MatchBoard second;
    second.Load();
    ASSERT_EQ(second.PickedCount, 0);
    second.cmdAutoSelect_Click();
    EXPECT_EQ(second.GetTeamString(), first);
    EXPECT_EQ(second.cmdAutoSelectCaption, "&Unpick-all");
    EXPECT_EQ(second.labMessage.Text, "Captain not playing. Penalty taker not playing. ");

    // The button now clears the team, and then picks again.
    second.cmdAutoSelect_Click();
    EXPECT_EQ(second.GetTeamString(), "");
    EXPECT_EQ(second.PickedCount, 0);
    // The squad list holds every squad entry but slot 0 once the team is cleared.
    EXPECT_EQ(second.lstSquad.size(), static_cast<int>(second.Squad.size()) - 1);
    // Unpicking clears player 18's usage for the match to blanks.
    EXPECT_EQ(MatchEnv::Usage(18), "   ");
    second.cmdAutoSelect_Click();
    EXPECT_EQ(second.GetTeamString(), first);

    // Match 3: match 2 has no team saved, so the scoring picks.
    gMatchNo = 3;
    MatchBoard third;
    third.Load();
    third.cmdAutoSelect_Click();
    EXPECT_EQ(third.GetTeamString(), TeamString({{1, kGK}, {2, kSW}, {3, kDF}, {4, kDF}, {8, kMF}, {9, kMF},
                                                 {10, kMF}, {13, kFW}, {14, kFW}, {15, kFW}, {16, kFW}, {5, kSub}}));
}

} // namespace
