// The rules of contracts, transfers and the non-league calculator, apart from the tab.
#include "club/PressOrders.h"
#include "club/TransferRules.h"
#include "core/Globals.h"
#include "core/LoadSaveIni.h"
#include "support/Squads.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

namespace {

// Builds squad member 5, PRICE, with the given age and contract length through the test builder.
// Value and wage are set on the record directly.
PlayerRec Player(int age, float value, int wage, int contractLength)
{
    PlayerRec p = TestPlayer::SquadMember(5, "PRICE").Age(age).Contract(contractLength);
    p.Value = value;
    p.Wage = wage;
    return p;
}

} // namespace

// Each case feeds one player and an offer and length, both given as text, to CheckWageOffer. It
// checks the percent chance, its colour, whether it shows, whether the below-minimum mark is set
// and the tooltip.
TEST(WageOffer, ChanceMinimumAndMarks)
{
    struct Case {
        int age;
        float value;
        int wage, contract;
        const char *offer, *length;
        int percent;
        QColor chance;
        bool visible, below;
        const char* tooltip;
    } cases[] = {
        // Nine sessions: the length counts for nothing, the offer against value and wage decides.
        {25, 10, 10, 2, "10", "9", 90, QColor(0, 255, 0), true, false, "Wage that you are offering... (Minimum:  4k)"},
        {25, 7.5f, 0, 2, "1", "9", 14, QColor(255, 79, 0), true, true, "Wage that you are offering... (Minimum:  3k)"},
        {25, 7.5f, 0, 2, "3", "9", 43, QColor(255, 243, 0), true, false, "Wage that you are offering... (Minimum:  3k)"},
        {25, 9, 0, 2, "2", "9", 24, QColor(255, 136, 0), true, true, "Wage that you are offering... (Minimum:  3k)"},
        // Ten sessions at 22: e = 10, the offer is worth 1/1.03^10 of itself.
        {22, 20, 20, 3, "20", "10", 74, QColor(90, 255, 0), true, false, "Wage that you are offering... (Minimum:  7k)"},
        // Nothing offered: the lowest chance, hidden, never marked.
        {25, 10, 10, 2, "0", "0", 2, QColor(255, 11, 0), false, false, "Wage that you are offering... (Minimum:  4k)"},
        {25, 10, 10, 2, "", "", 2, QColor(255, 11, 0), false, false, "Wage that you are offering... (Minimum:  4k)"},
        // The last session: what he accepts at once; 23.7 rounds to 24, and 1 more as it is not whole.
        {25, 7.9f, 5, 1, "5", "9", 63, QColor(153, 255, 0), true, false,
         "Wage that you are offering... (Minimum:  3k) (Will accept:  25k)"},
    };
    for (const Case& c : cases) {
        // Offer and length go in as the boxes' text, so an empty pair is a case of its own beside
        // "0".
        const club::WageVerdict v = club::CheckWageOffer(Player(c.age, c.value, c.wage, c.contract), c.offer, c.length);
        SCOPED_TRACE(std::string(c.offer) + "/" + c.length);
        EXPECT_FALSE(v.noValue);
        EXPECT_EQ(v.percent, c.percent);
        EXPECT_EQ(v.chance, c.chance);
        EXPECT_EQ(v.chanceVisible, c.visible);
        EXPECT_EQ(v.belowMinimum, c.below);
        EXPECT_EQ(v.tooltip, c.tooltip);
    }
}

// A zero age, a zero value, or an age of 1 over 999 sessions gives the no-value verdict. That
// means plain yellow and an empty tooltip, with no chance worked out.
TEST(WageOffer, NoAgeOrValueShowsTheNoValueColourWithoutDividing)
{
    for (const PlayerRec& p : {Player(0, 10, 10, 2), Player(25, 0, 10, 2), Player(1, 10, 10, 2)}) {
        // An age of 1 over 999 sessions overflows the power.
        const club::WageVerdict v = club::CheckWageOffer(p, "12", p.Age == 1 ? "999" : "4");
        EXPECT_TRUE(v.noValue);
        EXPECT_EQ(v.chance, QColor(255, 255, 0));
        EXPECT_EQ(v.tooltip, "");
    }
}

// The expected colours all fit one ramp. Up to 45, green is 255·p/45 truncated: 2 gives 11, and 45
// gives full yellow. Above 45, red is 255·(90−p)/45 truncated: 46 gives 249, and 90 gives 0.
TEST(WageOffer, ChanceColourAndWillAcceptRounding)
{
    EXPECT_EQ(club::ChanceColour(45), QColor(255, 255, 0));
    EXPECT_EQ(club::ChanceColour(46), QColor(249, 255, 0));
    EXPECT_EQ(club::ChanceColour(90), QColor(0, 255, 0));
    EXPECT_EQ(club::ChanceColour(2), QColor(255, 11, 0));
    EXPECT_EQ(club::WillAcceptWage(7.9f), 25);  // 23.7
    // The rule these cases follow is value × 3, rounded half to even, plus 1 when the product is
    // not whole. So 3.0 gives exactly 9 with nothing added.
    EXPECT_EQ(club::WillAcceptWage(7.5f), 23);  // 22.5 to the even 22, then 1 more
    EXPECT_EQ(club::WillAcceptWage(3.0f), 9);
}

TEST(TransferRules, DeadlineAndNonLeagueValue)
{
    // DeadlineRule takes the session and the deadline session: before is Open, equal is
    // LastSession, after is InForce.
    EXPECT_EQ(club::DeadlineRule(12, 13), club::Deadline::Open);
    EXPECT_EQ(club::DeadlineRule(13, 13), club::Deadline::LastSession);
    EXPECT_EQ(club::DeadlineRule(14, 13), club::Deadline::InForce);
    EXPECT_EQ(club::DeadlineText(club::Deadline::Open), "");
    EXPECT_EQ(club::DeadlineText(club::Deadline::LastSession), "Last session before deadline !!!");
    EXPECT_EQ(club::DeadlineText(club::Deadline::InForce), "Transfer deadline - now in force !!");

    // The non-league value is the two numbers multiplied, doubled when the flag is set: 30 × 5 =
    // 150, or 300. A zero gives 0.
    EXPECT_EQ(club::NonLeagueValue(30, 5, false), 150);
    EXPECT_EQ(club::NonLeagueValue(30, 5, true), 300);
    EXPECT_EQ(club::NonLeagueValue(0, 20, true), 0);
    // SaleCash rounds halves away from zero: 122.5 gives 123 and -12.5 gives -13.
    EXPECT_EQ(club::SaleCash(122.5f), "123");
    EXPECT_EQ(club::SaleCash(-12.5f), "-13");
}

TEST(TransferRules, OrdersRoundTripThroughTheTeamFile)
{
    TestEnv env;
    // Four transfer rows and two wage rows. Entry 0 of each order list is left empty and unused,
    // so reading back gives five entries.
    gTransferSlots = 4;
    gWageSlots = 2;
    const QString file = env.Path("T.Vyd");
    // The file already holds sell-if-star choices for rows 2 and 3, made by earlier sales.
    env.WriteFile("T.Vyd", "[Transfers]\nSellIfStar2=Yes\nSellIfStar3=Yes\n");
    club::SaveTransferOrders(file, {{},
                                    {"Buy", club::BuyPlayerText("7", "SMITH"), "CITY", "100", "N/A"},
                                    {"Buy", club::BuyPlayerText("123", "JONES"), "NON-LEAGUE", "5", "N/A"},
                                    {"Sell", "12 R BAKER", "UNITED", "300", "No"},
                                    {"None", "", "", "N/A", "N/A"}});
    const std::vector<club::TransferOrder> read = club::ReadTransferOrders(file);
    ASSERT_EQ(read.size(), 5u);
    // BuyPlayerText pads the number to three characters before the name: "7  SMITH", and
    // "123JONES" with no space.
    EXPECT_EQ(read[1].player, "7  SMITH");
    EXPECT_EQ(read[2].player, "123JONES");
    EXPECT_EQ(read[2].sellIfStar, "Yes");  // a purchase leaves an earlier sale's choice alone
    EXPECT_EQ(read[3].sellIfStar, "No");
    EXPECT_EQ(read[4].cash, "N/A");
    // SoldPlayerNo reads the number from a sale row's player; a purchase row gives 0.
    EXPECT_EQ(club::SoldPlayerNo(read[3]), 12);
    EXPECT_EQ(club::SoldPlayerNo(read[1]), 0);

    struct Buy {
        const char *number, *name;
        int read;
    } buys[] = {{"7", "SMITH", 7}, {"12", "JONES", 12}, {"123", "BROWN", 123}, {"", "GREEN", 0}};
    for (const Buy& b : buys) {
        const club::BoughtPlayer p = club::ReadBuyPlayer(club::BuyPlayerText(b.number, b.name));
        EXPECT_EQ(p.number, b.read) << b.number;
        EXPECT_EQ(p.name, b.name) << b.number;
    }

    // The team is written as the row holds it: one cleared on a purchase or sale is cleared.
    env.WriteFile("T.Vyd", "[Transfers]\nTransferTeam1=WANDERERS\nTransferTeam2=WANDERERS\nTransferTeam3=WANDERERS\n");
    club::SaveTransferOrders(file, {{}, {"Buy", "7  SMITH", "", "1", ""}, {"Sell", "1  KEEPER", "WANDERERS", "1", "No"},
                                    {"None", "", "", "N/A", ""}, {"Buy", "8  WOOD", "", "1", ""}});
    const std::vector<club::TransferOrder> written = club::ReadTransferOrders(file);
    EXPECT_EQ(written[1].team, "");
    EXPECT_EQ(written[2].team, "WANDERERS");
    EXPECT_EQ(written[3].team, "");
    EXPECT_EQ(written[4].team, "");

    // Wage row 2 is left empty and reads back with an empty length.
    club::SaveWageOrders(file, {{}, {"4  CLARKE", "12", "3"}, {}});
    const std::vector<club::WageOrder> wages = club::ReadWageOrders(file);
    EXPECT_EQ(wages[1].player, "4  CLARKE");
    EXPECT_EQ(wages[1].offer, "12");
    EXPECT_EQ(wages[2].length, "");
    PlayerRec p;
    // An empty length is stored as 0 on the record, next to the numeric offer.
    club::SetWageOffer(p, "12", "");
    EXPECT_EQ(p.WageOffer, 12);
    EXPECT_EQ(p.OfferLength, 0);
}

// Only the program's own form is split: a number of up to three characters padded with spaces,
// then the name. Any other text is kept whole as the name, with number 0 and the whole flag set.
TEST(TransferRules, ReadingAStoredPurchase)
{
    const struct {
        const char* stored;
        int number;
        const char* name;
        bool whole;
    } cases[] = {
        {"7  SMITH", 7, "SMITH", false},  {"12 JONES", 12, "JONES", false}, {"123BROWN", 123, "BROWN", false},
        {"   GREEN", 0, "GREEN", false},  {"", 0, "", false},               {"45", 45, "", false},
        // Not the program's own form: nothing is read as a number or cut from the name.
        {"TAYLOR", 0, "TAYLOR", true},    {"J.TAYLOR", 0, "J.TAYLOR", true}, {"7 SMITH", 0, "7 SMITH", true},
        {" 7 SMITH", 0, " 7 SMITH", true},
    };
    for (const auto& c : cases) {
        const club::BoughtPlayer p = club::ReadBuyPlayer(c.stored);
        EXPECT_EQ(p.number, c.number) << c.stored;
        EXPECT_EQ(p.name, c.name) << c.stored;
        EXPECT_EQ(p.whole, c.whole) << c.stored;
    }
}
