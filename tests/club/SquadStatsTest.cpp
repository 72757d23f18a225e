/*
 * Checks the eight text figures that club::SquadStatTexts builds for a squad, using a helper that
 * turns compact P entries into PlayerRec records.
 */
#include "club/SquadStats.h"

#include <gtest/gtest.h>

namespace {

struct P {
    int age, level, wage;
    float value;
};

std::array<QString, 8> Stats(std::initializer_list<P> players)
{
    // The squad starts with one default record ahead of the players; the expected count of 3 for
    // three players shows that record is not counted.
    std::vector<PlayerRec> squad(1);
    for (const P& p : players) {
        PlayerRec r;
        r.Age = p.age;
        r.Level = p.level;
        r.Wage = p.wage;
        r.Value = p.value;
        squad.push_back(r);
    }
    return club::SquadStatTexts(squad);
}

using Texts = std::array<QString, 8>;

TEST(SquadStats, EightFiguresOfTheSquad)
{
    EXPECT_EQ(Stats({}), (Texts{"N/A", "N/A", "N/A", "N/A", "N/A", "N/A", "N/A", "N/A"}));
    // Traced: levels sum to 33 with a mean of 11.0, mean age is 58/3 = 19.3, wages total 16k, and
    // values of 12.5 round to a 12k base, giving 16/12 = 133%.
    EXPECT_EQ(Stats({{18, 10, 5, 4.0f}, {19, 11, 5, 4.0f}, {21, 12, 6, 4.5f}}),
              (Texts{"3", "33", "11.0", "19.3", "16k", "12k", "133%", "Poor"}));
    // A wage bill equal to the base wage is good.
    EXPECT_EQ(Stats({{20, 5, 12, 12.0f}})[6], "100%");
    EXPECT_EQ(Stats({{20, 5, 12, 12.0f}})[7], "Good");
}

TEST(SquadStats, BaseWageRoundsHalvesToEven)
{
    struct Case {
        float values;
        int wage;
        const char *base, *ratio, *structure;
    };
    // Halves go to the even integer, so 12.5 gives 12 and 13.5 gives 14, and a 10k bill reads 83%
    // and 71%.
    const Case cases[] = {
        {12.5f, 10, "12k", "83%", "Good"},
        {13.5f, 10, "14k", "71%", "Good"},
        {0.4f, 3, "0k", "0%", "Poor"},   // a base wage of 0 gives 0% and, with wages, Poor
        {0.5f, 0, "0k", "0%", "Good"},
    };
    for (const Case& c : cases) {
        const Texts t = Stats({{25, 8, c.wage, c.values}});
        EXPECT_EQ(t[5], c.base) << c.values;
        EXPECT_EQ(t[6], c.ratio) << c.values;
        EXPECT_EQ(t[7], c.structure) << c.values;
    }
}

} // namespace
