/*
 * Checks the match rules with table-driven cases. Each test builds rows of inputs and expected
 * outputs, runs one rules function per row and prints the row's label when an expectation fails.
 * The rules covered are line strength, entry points and the three-time rule; formation names and
 * styles; style, type, temperature, pitch and wind bonuses; marking costs; the had allowance; and
 * the team-string format with loan numbering. Some tests construct MatchEnv first, and two of them
 * append their own rows to gPositions or gTemperatureTable while it is in scope. Squads passed to
 * the rules carry an empty record at index 0, so players start at index 1.
 */
#include "match/MatchRules.h"
#include "match/MatchTestEnv.h"
#include "support/Squads.h"

#include <gtest/gtest.h>

using namespace match;

namespace {

PlayerRec Picked(int no, const QString& position, int level, int line)
{
    return TestPlayer(no).Position(position).Level(level).PickedIn(line);
}

TEST(LineTotals, LineStrength)
{
    MatchEnv env;
    // Fits a league may give: 4 in defence; and a weighted midfielder who may also defend.
    PositionRec four;
    four.Code = "X4";
    // LineFit has one entry per line index 0 to 4; only the defence entry is set here, and the
    // cases expect a level-5 player to contribute 2 in defence.
    four.LineFit = {0, 0, 4, 0, 0};
    gPositions.push_back(four);
    PositionRec wide;
    wide.Code = "MF/W";
    wide.LineFit = {0, 0, 2, 1, 0};
    // The weights are full in midfield and 0.5 in the forward line, and WeightTotal is their sum,
    // 1.5.
    wide.LineWeight = {0, 0, 0, 1.0f, 0.5f};
    wide.WeightTotal = 1.5f;
    gPositions.push_back(wide);

    // Each case gives a label, the players picked, the line evaluated, a count passed as
    // LineStrength's third argument, and the expected strength.
    struct Case {
        const char* what;
        std::vector<PlayerRec> players;
        int line, contributors, st1;
    };
    // In the half-weight case a level-9 MF/W in midfield is expected to add 4 to the forward line,
    // 9 × 0.5 = 4.5 with the fraction dropped. The last case has six level-4 MF/A players but
    // expects 20, five contributions of 4.
    const Case cases[] = {
        {"natural level 9", {Picked(1, "DF", 9, 2)}, 2, 1, 9},
        {"out of position level 9", {Picked(1, "MF", 9, 2)}, 2, 1, 5},
        {"out of position level 8", {Picked(1, "MF", 8, 2)}, 2, 1, 4},
        {"unsuited adds nothing, takes a place", {Picked(1, "GK", 9, 2), Picked(2, "DF", 7, 2)}, 2, 1, 0},
        {"fit 4, level 5, from 0", {Picked(1, "X4", 5, 2)}, 2, 1, 2},
        {"fit 4, level 5, from 1", {Picked(1, "X4", 4, 2), Picked(2, "X4", 5, 2)}, 2, 2, 2},
        {"weighted midfielder fills the forward line", {Picked(1, "MF/A", 7, 3)}, 4, 1, 7},
        {"weighted, but forwards already counted", {Picked(1, "FW", 6, 4), Picked(2, "MF/A", 7, 3)}, 4, 1, 6},
        {"weighted, picked out of position", {Picked(1, "MF/W", 9, 2)}, 4, 1, 0},
        {"weighted in his line, half weight", {Picked(1, "MF/W", 9, 3)}, 4, 1, 4},
        {"substitute never contributes", {Picked(1, "MF/A", 7, 5)}, 4, 1, 0},
        {"only five contributions are kept",
         {Picked(1, "MF/A", 4, 3), Picked(2, "MF/A", 4, 3), Picked(3, "MF/A", 4, 3), Picked(4, "MF/A", 4, 3),
          Picked(5, "MF/A", 4, 3), Picked(6, "MF/A", 4, 3)},
         4, 8, 20},
    };
    for (const Case& c : cases) {
        // Index 0 holds an empty record, so the case's players occupy index 1 onward.
        std::vector<PlayerRec> squad(1);
        squad.insert(squad.end(), c.players.begin(), c.players.end());
        EXPECT_EQ(LineStrength(c.line, squad, c.contributors), c.st1) << c.what;
    }
}

TEST(LineTotals, EntriesAndTheThreeTimeRule)
{
    // A keeper or sweeper gains a level for every two points, each box on its own.
    EXPECT_EQ(LineStrengthAfterEntries(kGK, 10, "3", "3", "", ""), 12);
    // For the keeper above, each box's 3 gives one level, so 10 + 1 + 1 = 12 and not the 13 a
    // combined 6 would give; here 5 gives 2 and the odd point is lost.
    EXPECT_EQ(LineStrengthAfterEntries(kSW, 10, "5", "", "", ""), 12);
    // Other lines gain a level per point with the boxes summed: 3 + 4 + 2 + 1 = 10, giving 20.
    EXPECT_EQ(LineStrengthAfterEntries(kDF, 10, "3", "4", "2", "1"), 20);
    EXPECT_EQ(LineStrengthAfterEntries(kFW, 10, "", "", "", ""), 10);

    struct Case { int d, m, f; bool holds; };
    // The rule fails once any line is more than three times another. 10/30/31 fails because 31 > 3
    // × 10, and 13/4/12 fails because 13 > 3 × 4. 0/0/0 holds, while 0/5/5 does not.
    for (const Case& c : {Case{10, 30, 30, true}, Case{10, 30, 31, false}, Case{0, 5, 5, false},
                          Case{0, 0, 0, true}, Case{12, 4, 12, true}, Case{13, 4, 12, false}})
        EXPECT_EQ(ThreeTimeRuleHolds(c.d, c.m, c.f), c.holds) << c.d << "/" << c.m << "/" << c.f;

    // Positive numbers get a leading plus sign; zero and negative numbers are shown as they are.
    EXPECT_EQ(SignedText(5), "+5");
    EXPECT_EQ(SignedText(0), "0");
    EXPECT_EQ(SignedText(-2), "-2");
}

TEST(FormationAndStyle, FormationTable)
{
    MatchEnv env;
    struct Case {
        // Counts are per line in the order GK, SW, DF, MF, FW. A sweeper count of 1 puts "SW-" in
        // front of the name, and the keeper count does not appear in it.
        std::array<int, 5> counts;
        bool offside, positive;
        const char* formation;
        const char* style;
    };
    // The offside flag clears the Diamond style of 3-5-2, and the positive flag gives SW-2-2-5 a
    // Positive style it otherwise lacks; shapes with no style, such as 5-2-3, give an empty
    // string.
    const Case cases[] = {
        {{1, 0, 4, 4, 2}, false, false, "4-4-2", "Negative"},
        {{1, 1, 3, 4, 2}, false, false, "SW-3-4-2", "Negative"},
        {{1, 0, 5, 3, 2}, false, false, "5-3-2", "Negative"},
        {{1, 1, 3, 3, 3}, false, false, "SW-3-3-3", "Neutral"},
        {{1, 0, 3, 3, 4}, false, false, "3-3-4", "Neutral"},
        {{1, 0, 2, 3, 5}, false, false, "2-3-5", "Positive"},
        {{1, 0, 4, 2, 4}, false, false, "4-2-4", "Adaptive"},
        {{1, 0, 3, 5, 2}, false, false, "3-5-2", "Diamond"},
        {{1, 0, 3, 5, 2}, true, false, "3-5-2", ""},
        {{1, 1, 2, 2, 5}, false, false, "SW-2-2-5", ""},
        {{1, 1, 2, 2, 5}, false, true, "SW-2-2-5", "Positive"},
        {{1, 0, 5, 2, 3}, false, false, "5-2-3", ""},
        {{0, 0, 0, 0, 0}, false, false, "0-0-0", ""},
    };
    for (const Case& c : cases) {
        const QString f = FormationText(c.counts);
        EXPECT_EQ(f, c.formation);
        EXPECT_EQ(FormationStyle(f, c.offside, c.positive), c.style) << c.formation;
    }

    // SW-1-5-3 is legal for the league names marked true and refused for the others, while 4-4-2
    // stays legal in NORTHERN and 0-0-0 is refused even in PREMIER.
    for (auto [league, legal] : {std::pair{"Premier", true}, std::pair{"veterans", true},
                                 std::pair{"NORTHERN", false}, std::pair{"", false}})
        EXPECT_EQ(FormationLegal("SW-1-5-3", league), legal) << league;
    EXPECT_TRUE(FormationLegal("4-4-2", "NORTHERN"));
    EXPECT_FALSE(FormationLegal("0-0-0", "PREMIER"));
}

TEST(FormationAndStyle, StyleBonusTable)
{
    struct Case {
        const char* style;
        int df, mf, fw;
        const char* text;
        int dfAdj, mfAdj, fwAdj;
    };
    // Neutral gives +5 to the weakest line, with ties going to defence before midfield and to
    // midfield before forwards: 38/38/40 goes to DF, and both 40/38/38 and 41/40/40 go to MF.
    // Adaptive gives text but no points, and an empty style gives neither.
    const Case cases[] = {
        {"Negative", 30, 30, 30, "+5 DF, Negative Style", 5, 0, 0},
        {"Positive", 30, 30, 30, "+5 FW, Positive Style", 0, 0, 5},
        {"Diamond", 30, 30, 30, "+5 FW, Diamond Style", 0, 0, 5},
        {"Neutral", 40, 38, 38, "+5 MF, Neutral Style", 0, 5, 0},
        {"Neutral", 38, 38, 40, "+5 DF, Neutral Style", 5, 0, 0},
        {"Neutral", 40, 40, 38, "+5 FW, Neutral Style", 0, 0, 5},
        {"Neutral", 41, 40, 40, "+5 MF, Neutral Style", 0, 5, 0},
        {"Adaptive", 30, 30, 30, "Adaptive Style", 0, 0, 0},
        {"", 30, 30, 30, "", 0, 0, 0},
    };
    for (const Case& c : cases) {
        const LineBonus b = StyleBonus(c.style, c.df, c.mf, c.fw);
        EXPECT_EQ(b.Text, c.text);
        EXPECT_EQ(b.Adjust[kDF], c.dfAdj) << c.text;
        EXPECT_EQ(b.Adjust[kMF], c.mfAdj) << c.text;
        EXPECT_EQ(b.Adjust[kFW], c.fwAdj) << c.text;
    }
}

TEST(WeatherPitchAndType, TypeBonusTable)
{
    struct Case {
        int s, p, ps;
        const char* text;
        int dfAdj, mfAdj, fwAdj;
        const char* type;
    };
    // A squad type can be set while its bonus is zero, as 3/3/4 for P/S and skill 11 show. Skill 6
    // is Skill with a P/S value of 2 but None with 0.
    const Case cases[] = {
        {0, 0, 5, "+1, ALL, P/S Bonus", 1, 1, 1, "P/S"},
        {3, 3, 4, "+0, ALL, P/S Bonus", 0, 0, 0, "P/S"},
        {6, 0, 2, "+2 MF, Skill Bonus", 0, 2, 0, "Skill"},
        {7, 0, 0, "+1 MF, Skill Bonus", 0, 1, 0, "Skill"},
        {9, 0, 0, "+4 MF, Skill Bonus", 0, 4, 0, "Skill"},
        {10, 0, 0, "+6 MF, Skill Bonus", 0, 6, 0, "Skill"},
        {11, 0, 0, "+0 MF, Skill Bonus", 0, 0, 0, "Skill"},
        {6, 0, 0, "", 0, 0, 0, "None"},
        {0, 8, 0, "+2 DF, Power Bonus", 2, 0, 0, "Power"},
        {4, 4, 3, "+1 MF, Skill Bonus", 0, 1, 0, "Skill"},  // skill is tested first
    };
    for (const Case& c : cases) {
        const TypeBonusResult r = TypeBonus(c.s, c.p, c.ps);
        EXPECT_EQ(r.Bonus.Text, c.text) << c.s << "/" << c.p << "/" << c.ps;
        EXPECT_EQ(r.Bonus.Adjust[kDF], c.dfAdj) << c.text;
        EXPECT_EQ(r.Bonus.Adjust[kMF], c.mfAdj) << c.text;
        EXPECT_EQ(r.Bonus.Adjust[kFW], c.fwAdj) << c.text;
        EXPECT_EQ(r.SquadType, c.type) << c.text;
    }
}

TEST(WeatherPitchAndType, TemperaturePitchAndWindTables)
{
    MatchEnv env;  // Freezing 2,-2,0,-1; Cold 1,-1,0,0; Warm -1,1,0,0; pitches Frozen -2 .. Firm +1
    struct TempCase { const char* temp; const char* type; bool found; int points; const char* text; };
    // The environment's four figures per temperature line up with the types Power, Skill, P/S and
    // None: Freezing gives Power +2 and None -1, and Warm gives Skill +1. A zero result is written
    // as 0 without a sign.
    const TempCase temps[] = {
        {"Cold", "Skill", true, -1, "-1 ALL, Temperature=Cold"},
        {"Cold", "None", true, 0, "0 ALL, Temperature=Cold"},
        {"Freezing", "None", true, -1, "-1 ALL, Temperature=Freezing"},
        {"Freezing", "Power", true, 2, "+2 ALL, Temperature=Freezing"},
        {"Warm", "Skill", true, 1, "+1 ALL, Temperature=Warm"},
        {"Warm", "P/S", true, 0, "0 ALL, Temperature=Warm"},
        {"cold", "Skill", false, 0, ""},  // names match exactly
    };
    for (const TempCase& c : temps) {
        const TemperatureResult r = TemperatureEffect(c.temp, c.type);
        EXPECT_EQ(r.Found, c.found) << c.temp;
        EXPECT_EQ(r.Points, c.points) << c.temp << " " << c.type;
        EXPECT_EQ(r.Text, c.text);
    }

    struct PitchCase {
        int mf, fw;
        const char* temp;
        const char* wind;
        const char* venue;
        bool mods;
        const char* text;
        int mfAdj, fwAdj;
    };
    // With midfield stronger the cases expect a pitch effect on MF taken from the temperature, and
    // with forwards stronger a wind effect on FW. Equal lines, an unlisted wind or an unlisted
    // temperature give nothing. Pitch modifications cancel the pitch points at HOME but are
    // ignored AWAY.
    const PitchCase pitches[] = {
        {30, 35, "Mild", "Windy", "HOME", false, "-2 FW Wind=Windy", 0, -2},
        {30, 35, "Mild", "Calm", "HOME", false, "0 FW Wind=Calm", 0, 0},
        {35, 30, "Freezing", "Windy", "AWAY", false, "-2 MF Pitch=Frozen", -2, 0},
        {35, 30, "Warm", "Windy", "AWAY", false, "+1 MF Pitch=Firm", 1, 0},
        {35, 30, "Freezing", "Windy", "HOME", true, "Pitch Modifications", 0, 0},
        {35, 30, "Freezing", "Windy", "AWAY", true, "-2 MF Pitch=Frozen", -2, 0},
        {33, 33, "Freezing", "Windy", "AWAY", false, "", 0, 0},
        {30, 35, "Mild", "Storm", "HOME", false, "", 0, 0},
        {35, 30, "Sunny", "Calm", "AWAY", false, "", 0, 0},
    };
    for (const PitchCase& c : pitches) {
        // The final true asks for the line's name in the text; the checks at the end of the test
        // pass false.
        const LineBonus b = PitchOrWindEffect(c.mf, c.fw, c.temp, c.wind, c.venue, c.mods, true);
        EXPECT_EQ(b.Text, c.text) << c.mf << "/" << c.fw << " " << c.temp << " " << c.venue;
        EXPECT_EQ(b.Adjust[kMF], c.mfAdj) << c.text;
        EXPECT_EQ(b.Adjust[kFW], c.fwAdj) << c.text;
    }

    // A temperature row without a pitch row gives no pitch points.
    gTemperatureTable.push_back(TemperatureRec{"Scorching", -3, 3, 0, -2});
    EXPECT_EQ(PitchOrWindEffect(35, 30, "Scorching", "Calm", "AWAY", false, true).Text, "");

    // Without the line's name, as the representative squad shows them.
    EXPECT_EQ(PitchOrWindEffect(35, 30, "Warm", "Windy", "AWAY", false, false).Text, "+1 Pitch=Firm");
    EXPECT_EQ(PitchOrWindEffect(30, 35, "Mild", "Calm", "HOME", false, false).Text, "0 Wind=Calm");
}

TEST(Marking, CostsAndText)
{
    struct Case { int level, line, type, cost; };
    // Defence costs 2 at level 8 and 3 at level 9 whatever the type. Midfield at level 10 costs 3
    // for types -1 and 0, 5 for type 1 and 8 for type 2. Forwards, keepers, substitutes and level
    // 0 cost nothing.
    const Case cases[] = {
        {8, kDF, -1, 2}, {9, kDF, 0, 3}, {9, kDF, 2, 3},   // defence ignores the type
        {10, kMF, 0, 3}, {10, kMF, -1, 3}, {10, kMF, 1, 5}, {10, kMF, 2, 8},
        {10, kFW, 2, 0}, {10, kGK, 0, 0}, {10, kSub, 0, 0}, {0, kDF, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MarkingCost(c.level, c.line, c.type), c.cost) << c.level << " line " << c.line << " type " << c.type;

    // Each nonzero effect is listed, defence first, joined by a comma without a space; with both
    // effects zero the text is empty.
    EXPECT_EQ(MarkingText(-3, -5), "-3 DF,-5 MF estimated marking effects");
    EXPECT_EQ(MarkingText(0, -5), "-5 MF estimated marking effects");
    EXPECT_EQ(MarkingText(-2, 0), "-2 DF estimated marking effects");
    EXPECT_EQ(MarkingText(0, 0), "");
}

TEST(LineEntries, HadAllowanceTable)
{
    struct Case { const char* standing; const char* ownPos; const char* ownDiv; const char* session; int allowance; };
    // Own position 7 and own division 2 hold in most rows. The allowance follows the distance
    // between the standing and the own position, or the standing's kind, and the session: session
    // "0" gives 0, and an empty session gives 3 where session 3 gives 8.
    const Case cases[] = {
        {"POSITION 10", "7", "2", "3", 5},
        {"POSITION 17", "7", "2", "3", 8},
        {"POSITION 1", "7", "2", "3", 6},     // 6 apart: 1
        {"POSITION 14", "7", "2", "3", 7},    // 7 apart: 2
        {"POSITION 7", "7", "2", "3", 8},     // the same position counts as far apart
        {"NON-LEAGUE", "7", "2", "14", 12},
        {"OTHER LEAGUE", "7", "2", "5", 10},
        {"DIVISION 4", "7", "2", "9", 10},
        {"DIVISION 1", "7", "DIVISION 2", "12", 9},
        {"", "7", "2", "3", 5},
        {"POSITION 10", "7", "2", "0", 0},
        {"POSITION 17", "7", "2", "", 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HadAllowance(c.standing, c.ownPos, c.ownDiv, c.session), c.allowance)
            << c.standing << " session " << c.session;
}

TEST(TeamString, GroupsAndLoanNumbers)
{
    struct Case { const char* text; std::vector<std::pair<int, int>> groups; };
    const Case cases[] = {
        {"", {}},
        {"075", {{7, 5}}},
        {"010081042", {{1, 0}, {8, 1}, {4, 2}}},
        {"01012", {{1, 0}, {12, 0}}},  // a last group of two is a keeper
        {"0107", {{1, 0}, {7, 0}}},    // ... of one, a one-digit number
        {"07X 8-", {{7, 0}, {8, 0}}},  // a line code that is no digit reads as 0
    };
    for (const Case& c : cases) {
        std::vector<std::pair<int, int>> got;
        for (const TeamGroup& g : ParseTeamString(c.text))
            got.emplace_back(g.PlayerNo, g.Line);
        EXPECT_EQ(got, c.groups) << c.text;
    }
    EXPECT_EQ(TeamGroupText(7, 5), "075");
    EXPECT_EQ(TeamGroupText(12, 0), "120");

    auto squad = [](std::initializer_list<int> numbers) {
        // Index 0 stays an empty record, as in the squads above, so only the listed numbers count
        // as taken.
        std::vector<PlayerRec> s(1);
        for (int n : numbers) {
            PlayerRec p;
            p.PlayerNo = n;
            s.push_back(p);
        }
        return s;
    };
    // Loan numbers start at 80 and go one past the highest number taken from 80 upward, as 85
    // giving 86 shows.
    EXPECT_EQ(LoanPlayerNumber(squad({1, 2, 25})), 80);
    EXPECT_EQ(LoanPlayerNumber(squad({1, 80})), 81);
    EXPECT_EQ(LoanPlayerNumber(squad({1, 85})), 86);
    // Never three digits: a free number below 100 instead.
    EXPECT_EQ(LoanPlayerNumber(squad({1, 80, 99})), 81);
    // With every number from 80 to 99 taken, the cases expect the number to come from below 80,
    // giving 79.
    std::vector<PlayerRec> full = squad({1});
    for (int n = 80; n <= 99; ++n) {
        PlayerRec p;
        p.PlayerNo = n;
        full.push_back(p);
    }
    EXPECT_EQ(LoanPlayerNumber(full), 79);
}

} // namespace
