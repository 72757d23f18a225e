#include "match/LineTotals.h"

#include <gtest/gtest.h>

using namespace match;

// One line's entries through the three rules: the Match tab's ST2, the orders document's
// running total and the orders file's total of what it sends.
TEST(LineTotals, TacticalEntriesByTheThreeRules)
{
    struct Case {
        const char* what;
        int line, base;
        LineEntries entries;  // HAD/PD, captain, aggression, MPs
        int tab, document, file;
        int aggressionSent, mpsSent;
    };
    const Case cases[] = {
        // Whole numbers: all three agree.
        {"defence, whole", 2, 10, {"1", "2", "4", "3"}, 20, 20, 20, 4, 3},
        {"keeper, even", 0, 12, {"", "", "4", "2"}, 15, 15, 15, 4, 2},
        {"keeper, odd: the file sends even", 0, 12, {"", "", "5", "3"}, 15, 15, 15, 4, 2},
        {"sweeper, MPs 7", 1, 10, {"", "", "0", "7"}, 13, 13, 13, 0, 6},
        {"sweeper, negative odd", 1, 10, {"", "", "-3", ""}, 8, 8, 8, -4, 0},
        {"empty and text values", 3, 10, {"", "4x", "", "x"}, 14, 14, 14, 0, 0},
        {"HAD/PD and captain never count for the keeper", 0, 10, {"9", "9", "", ""}, 10, 10, 10, 0, 0},
        // Fractions: the file rounds each entry first, the document each running total, the tab the sum.
        {"keeper, 3.5: the file rounds up before halving", 0, 12, {"", "", "3.5", "0"}, 13, 13, 14, 4, 0},
        {"sweeper, -2.5: the file rounds to -2 first", 1, 10, {"", "", "-2.5", ""}, 8, 8, 9, -2, 0},
        {"defence, two halves: the tab rounds their sum", 2, 10, {"2.5", "0.5", "", ""}, 13, 12, 12, 0, 0},
        {"defence, 1.5 twice: the tab rounds once", 2, 10, {"1.5", "1.5", "", ""}, 13, 14, 14, 0, 0},
        {"midfield, 0.5 then 2.5", 3, 10, {"", "", "0.5", "2.5"}, 13, 12, 12, 0, 2},
        {"forwards, -1.5 then 3.49", 4, 10, {"", "-1.5", "3.49", ""}, 12, 11, 11, 3, 0},
        {"odd total, a half: the file drops it", 3, 11, {"0.5", "", "", ""}, 12, 12, 11, 0, 0},
    };
    for (const Case& c : cases) {
        const LineEntries& e = c.entries;
        EXPECT_EQ(LineStrengthAfterEntries(c.line, c.base, e.aggression, e.mps, e.had, e.captain), c.tab) << c.what;
        EXPECT_EQ(LineTotalAddingEachEntry(c.line, c.base, e), c.document) << c.what;
        EXPECT_EQ(LineTotalAddingEntriesSent(c.line, c.base, e), c.file) << c.what;
        EXPECT_EQ(EntrySent(c.line, e.aggression), c.aggressionSent) << c.what;
        EXPECT_EQ(EntrySent(c.line, e.mps), c.mpsSent) << c.what;
    }
}
