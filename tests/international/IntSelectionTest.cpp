// Picking the squad's team: the drop rules with a bench of five, the selection commands, the
// entry checks and the match message, and the best captain of the orders tab.
#include "international/IntEnv.h"
#include "international/IntOrders.h"
#include "match/MatchRules.h"

using namespace match;
using intl::IntSquadBoard;

namespace {

void PickElevenFromSample(IntSquadBoard& b)
{
    IntEnv::Drop(b, 1, kGK);
    int s = 0;
    for (int no : {2, 3, 5, 6})
        IntEnv::Drop(b, no, kDF, s++);
    s = 0;
    for (int no : {7, 8, 9, 12})
        IntEnv::Drop(b, no, kMF, s++);
    IntEnv::Drop(b, 10, kFW, 0);
    IntEnv::Drop(b, 11, kFW, 1);
}

} // namespace

TEST(IntSquadSheet, BenchOfFiveAndTheDropRules)
{
    IntEnv env;
    const QString usage = gSquad[DataGetPlayerDim(17)].MatchUsage;
    IntSquadBoard b = IntEnv::Loaded();
    PickElevenFromSample(b);
    ASSERT_EQ(b.PickedCount, 11);
    EXPECT_EQ(b.labPicked.Text, "11 Picked");

    // With eleven picked the bench still takes players, in any of its five places.
    IntEnv::Drop(b, 14, kSub, 3);
    EXPECT_EQ(b.SlotAt({kSub, 3}).Tag, 14);
    EXPECT_FALSE(b.lstSquad.contains(IntEnv::LongText(b, 14)));
    // A list player onto an empty field place, and a substitute onto one, are refused.
    IntEnv::Drop(b, 17, kDF, 4);
    EXPECT_TRUE(b.SlotAt({kDF, 4}).Caption.isEmpty());
    EXPECT_EQ(b.Status(), "But you already have a full team...");
    b.StartDrag({kSub, 3}, b.SlotAt({kSub, 3}).Caption);
    b.DropPlayer({kSub, 3}, {kFW, 2});
    EXPECT_EQ(b.SlotAt({kSub, 3}).Tag, 14);
    EXPECT_TRUE(b.SlotAt({kFW, 2}).Caption.isEmpty());
    // A list player onto an occupied place replaces him; the one replaced goes back to the list.
    IntEnv::Drop(b, 17, kDF, 0);
    EXPECT_EQ(b.SlotAt({kDF, 0}).Tag, 17);
    EXPECT_TRUE(b.lstSquad.contains(IntEnv::LongText(b, 2)));
    // Substitutes count nowhere: the bench is in the team string, not in the lines.
    EXPECT_EQ(b.PickedCount, 11);
    EXPECT_TRUE(b.GetTeamString().endsWith("145"));
    // Picks of this squad leave the club's usage codes alone.
    EXPECT_EQ(gSquad[DataGetPlayerDim(17)].MatchUsage, usage);
}

TEST(IntSquadSheet, CaptainAndPenaltyTakerOnTheBench)
{
    IntEnv env;
    ASSERT_EQ(gCaptainNo, 7);
    ASSERT_EQ(gPenaltyTakerNo, 10);
    IntSquadBoard b = IntEnv::Loaded();
    EXPECT_EQ(b.labMessage.Text, "Captain not playing. Penalty taker not playing. ");
    IntEnv::Drop(b, 7, kSub, 0);
    IntEnv::Drop(b, 10, kSub, 1);
    EXPECT_EQ(b.labCaptainAvail.Text, "0");
    EXPECT_EQ(b.labMessage.Text, "Captain not playing. Penalty taker not playing. ");
    b.cmdUnpick_Click();
    IntEnv::Drop(b, 7, kMF, 0);
    EXPECT_EQ(b.labCaptainAvail.Text, QString::number(DataCaptBonus(7)));
    EXPECT_EQ(b.labMessage.Text, "Penalty taker not playing. ");
}

TEST(IntSquadSelection, ScoresAndLines)
{
    struct Score {
        const char* position;
        int level, score;
    } scores[] = {{"MF/A", 6, 12}, {"MF/A/D", 4, 12}, {"WG", 5, 6}, {"WG", 7, 8}, {"WG", 15, 17},
                  {"FWS", 25, 28}, {"DF", 7, 7},     {"GK", 14, -1}, {"XX", 9, -1}};
    for (const Score& c : scores)
        EXPECT_EQ(AutoScore(c.position, c.level, true), c.score) << c.position << " " << c.level;
    EXPECT_EQ(AutoScore("WG", 15), 16) << "the club's Match tab rounds halves to even";

    struct Line {
        const char* position;
        std::array<int, 5> count;
        int line;
    } lines[] = {
        {"SW", {1, 0, 0, 0, 0}, kSW},  {"SW", {1, 1, 0, 0, 0}, kDF},  {"WG", {1, 0, 0, 0, 5}, kMF},
        {"WG", {1, 0, 0, 5, 5}, kSquadList}, {"UT", {1, 0, 5, 5, 2}, kFW}, {"DF/A", {1, 0, 5, 0, 0}, kSquadList},
        {"XX", {0, 0, 0, 0, 0}, kSquadList},
    };
    for (const Line& c : lines)
        EXPECT_EQ(AutoSelectLine(c.position, c.count, false), c.line) << c.position;
    EXPECT_EQ(AutoSelectLine("DF", {1, 0, 5, 0, 0}, true), kSub) << "the club's Match tab benches him";
}

TEST(IntSquadSelection, AutoSelectPicksElevenAndTheBench)
{
    IntEnv env;
    gSquad[DataGetPlayerDim(18)].Position = "XX";  // a code the selection has no line for
    gSquad[DataGetPlayerDim(15)].Level = 13;        // a reserve keeper good enough for the bench
    IntSquadBoard b = IntEnv::Loaded();
    b.SelectFilter(3);  // "All Defenders": auto-select shows everybody again
    b.cmdAutoSelect_Click();
    EXPECT_EQ(b.PickedCount, 11);
    EXPECT_EQ(b.cboTypes.Index, 0);
    EXPECT_EQ(b.SlotAt({kGK, 0}).Tag, 1);
    EXPECT_EQ(b.SlotAt({kSW, 0}).Tag, 4);
    // Scores: 8 GREENHALGH MF/A 24, 7 FAIRCLOUGH 14, 10 BRIERLEY 15, 11 DUCKWORTH 13 ...
    EXPECT_EQ(b.SlotAt({kMF, 0}).Tag, 8);
    EXPECT_FALSE(b.GetSquadPlayer(18).Picked && b.GetSquadPlayer(18).Line != kSub) << "set aside, not in a line";
    // The bench: the best of the rest by level, the reserve keeper included.
    std::vector<int> bench;
    for (int s = 0; s < 5; ++s)
        bench.push_back(b.SlotAt({kSub, s}).Tag);
    int filled = 0;
    for (int no : bench)
        filled += no != 0;
    EXPECT_EQ(filled, 5);
    EXPECT_NE(std::find(bench.begin(), bench.end(), 15), bench.end()) << "the reserve keeper";
    EXPECT_EQ(b.labMessage.Text, "");
    // Unpick-all with a filter returns only the players it shows.
    b.SelectFilter(1);
    b.cmdUnpick_Click();
    EXPECT_TRUE(b.SheetEmpty());
    EXPECT_EQ(b.lstSquad.size(), 2);
}

TEST(IntSquadSelection, AutoSelectWithTooFewPlayers)
{
    IntEnv env;
    for (std::size_t i = 1; i < gSquad.size(); ++i)
        if (gSquad[i].PlayerNo > 9)
            gSquad[i].Level = 0;
    ScriptedModal modal;  // level-0 players still count as fit
    IntSquadBoard b = IntEnv::Loaded();
    b.cmdAutoSelect_Click();
    EXPECT_EQ(b.PickedCount, 9);
    EXPECT_TRUE(b.SlotAt({kSub, 0}).Caption.isEmpty()) << "no substitutes when the players run out";
    EXPECT_FALSE(b.AutoSelecting);
}

TEST(IntSquadChecks, AggressionAndMPs)
{
    IntEnv env;
    IntSquadBoard b = IntEnv::Loaded();
    b.labAggAvail.Text = "10";
    auto agg = [&b](std::array<const char*, 5> v) {
        for (int i = 0; i < 5; ++i)
            b.txtAgg[i].Text = v[i];
        b.ValidateAggression(4, true);
    };
    agg({"2", "2", "2", "2", "3"});
    EXPECT_EQ(b.Status(), "Invalid aggression entered...");
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(b.txtAgg[i].Back, Orange()) << i;
    agg({"0", "2", "2", "3", "4"});
    EXPECT_EQ(b.txtAgg[0].Back, SystemWindow());
    agg({"3", "2", "0", "0", "0"});
    EXPECT_EQ(b.Status(), "") << "the sweeper's check comes last";
    EXPECT_EQ(b.txtAgg[0].Back, Orange());
    EXPECT_EQ(b.txtAgg[1].Back, SystemWindow());
    agg({"2", "3", "0", "0", "0"});
    EXPECT_EQ(b.Status(), "GK and SW require two points to raise one level...");

    // MPs for lines nobody plays in, the keeper's included, turn orange without a message.
    b.labMpAvail.Text = "10";
    b.txtMP[4].Text = "2";
    b.txtMP[0].Text = "2";
    b.ValidateMPs(4, true);
    EXPECT_EQ(b.Status(), "");
    EXPECT_EQ(b.txtMP[4].Back, Orange());
    EXPECT_EQ(b.txtMP[0].Back, Orange());
    IntEnv::Drop(b, 1, kGK);
    IntEnv::Drop(b, 10, kFW);
    b.ValidateMPs(0, true);
    EXPECT_EQ(b.txtMP[0].Back, SystemWindow());
}

TEST(IntSquadChecks, HadAndCaptainSplits)
{
    IntEnv env;
    IntSquadBoard b = IntEnv::Loaded();
    IntEnv::Drop(b, 7, kMF);  // the captain plays
    b.labCaptainAvail.Text = "3";
    struct Case {
        const char *d, *m, *f;
        const char* status;
        bool orange;
    } cases[] = {{"1", "1", "0", "", true}, {"1", "1", "1", "", false},
                 {"2", "2", "0", "Invalid captain's bonus entered...", true}};
    for (const Case& c : cases) {
        b.txtCapt[2].Text = c.d;
        b.txtCapt[3].Text = c.m;
        b.txtCapt[4].Text = c.f;
        b.txtCapt_Validate(3);
        EXPECT_EQ(b.Status(), c.status);
        EXPECT_EQ(b.txtCapt[2].Back, c.orange ? Orange() : SystemWindow()) << c.d << c.m << c.f;
    }
    // HAD/PD points left over are marked only at home.
    IntEnv::Set("Match1", "Venue", "AWAY");
    IntSquadBoard away = IntEnv::Loaded();
    away.txtHAD[2].Text = "1";
    away.txtHAD_Validate(2);
    EXPECT_EQ(away.Status(), "");
    EXPECT_EQ(away.txtHAD[2].Back, SystemWindow());
    away.Venue = "HOME";
    away.txtHAD_Validate(2);
    EXPECT_EQ(away.txtHAD[2].Back, Orange());
}

TEST(IntOrdersRules, BestCaptain)
{
    IntEnv env;
    auto squad = [](std::initializer_list<std::tuple<int, int, int>> players) {  // number, level, games
        std::vector<PlayerRec> s(1);
        for (auto [no, level, games] : players) {
            PlayerRec p = TestPlayer::SquadMember(no, "P" + QString::number(no)).Levels(level);
            p.CaptainGames = games;
            p.Age = 28;
            s.push_back(p);
        }
        gSquad = s;
        return s;
    };
    // Equal bonus: the higher level; equal level too: the earlier entry.
    EXPECT_EQ(intl::BestCaptain(squad({{5, 10, 0}, {2, 12, 0}, {9, 12, 0}})).Index, 2);
    // A higher bonus later in the squad wins whatever the levels.
    const auto s = squad({{5, 15, 0}, {2, 8, 0}, {9, 3, 40}});
    const intl::CaptainSuggestion best = intl::BestCaptain(s);
    EXPECT_EQ(s[best.Index].PlayerNo, 9);
    EXPECT_EQ(best.Bonus, DataCaptBonus(9));
    EXPECT_GT(best.Bonus, DataCaptBonus(5));
    EXPECT_EQ(intl::BestCaptain(squad({})).Index, 0);

    EXPECT_EQ(intl::LeaguePositionItems(12, 3).size(), 11);
    EXPECT_EQ(intl::LeaguePositionItems(12, 3).at(2), "POSITION 4");
}
