// What the manager sees and changes on the Contracts, Auctions & Transfers tab and in the
// non-league calculator.
#include "ClubTestEnv.h"

#include "club/Tab1Orders.h"
#include "club/ui/ClubWidgets.h"
#include "club/ui/frmNonLeague.h"
#include "club/ui/frmTab2.h"
#include "core/ui/GenericControls.h"
#include "support/Squads.h"
#include "support/WidgetDump.h"
#include "support/TabKeys.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Builds one squad-file line for a test player. The category is always "P". An offer and offer
// length of 0 mean nothing has been offered, and the tests expect no chance indicator for such a
// row.
QString Member(int no, const char* name, int level, const char* pos, int contract, int offer = 0, int offerLength = 0)
{
    return TestPlayer::SquadMember(no, name).Levels(level).Category("P").Position(pos).Contract(contract, offer, offerLength)
        .SquadLine();
}

// KEEPER and WOOD are not due; BAKER has one session left, PRICE four (the window's last).
QString Squad()
{
    // LOWE's contract of 0 gives him no wage row: the contracts test expects row 3 to be empty
    // after BAKER and PRICE.
    return Member(1, "KEEPER", 12, "GK", 10) + Member(2, "BAKER", 12, "DF", 1, 14, 2) + Member(3, "PRICE", 10, "MF", 4) +
           Member(4, "WOOD", 11, "MF", 5) + Member(5, "LOWE", 8, "MF", 0);
}

struct Tab2Env : ClubEnv {
    // These globals set the row counts the tab builds: 9 wage, 8 auction and 6 transfer rows. With
    // a deadline of 13, session 13 is the last one before it and session 14 is past it, as
    // TheDeadline shows.
    Tab2Env()
    {
        gWageSlots = 9;
        gAuctionSlots = 8;
        gTransferSlots = 6;
        gWagesDue = 4;
        gTransferDeadline = 13;
    }
    ~Tab2Env() { form.reset(); }
    // The orders text becomes the team's orders file. Session 4 is before the deadline and is also
    // the last session of the four-session wage window, so PRICE is due.
    void OpenTeam(const QString& orders = "SessionNo=4\n", const QString& squad = Squad()) { Open(orders, squad); }
    // Each call builds a new form and runs Load and then Activate, the order the tab sees when it
    // is opened. Resetting the pointer destroys any earlier form, so a pointer returned earlier
    // must not be used afterwards.
    frmTab2* Load()
    {
        form = std::make_unique<frmTab2>();
        form->Form_Load();
        form->Form_Activate();
        return form.get();
    }
    // Unload writes the rows into the orders before DataSaveTeam runs. The contracts test relies
    // on this order to find the offers in the reopened squad. The form is then dropped, so the
    // next Load starts from the files alone.
    void LeaveTab()
    {
        form->Form_Unload(TabFormKeyForTests());
        DataSaveTeam();
        form.reset();
    }
    std::unique_ptr<frmTab2> form;
};

QStringList Items(QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// Stands in for the manager leaving a box: the text is set first and then the row's validate
// handler runs, as it would on losing focus.
void Leave(frmTab2* tab, QLineEdit* box, const QString& text, void (frmTab2::*validate)(int), int row)
{
    box->setText(text);
    (tab->*validate)(row);
}

// Matches on the first two characters of an entry. For example, "3  PRICE" gives "3 ", which trims
// to "3" and parses to 3. The function returns -1 when no entry matches.
int PlayerEntry(QComboBox* combo, int no)
{
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i).left(2).trimmed().toInt() == no)
            return i;
    return -1;
}

} // namespace

TEST(Contracts, DuePlayersOffersAndTheirMarks)
{
    Tab2Env env;
    env.OpenTeam();
    frmTab2* tab = env.Load();
    // The due players fill the rows in squad order from row 1: BAKER, then PRICE.
    EXPECT_EQ(tab->labWagePlayer[1]->text(), ClubEnv::No(2).DisplayText);
    EXPECT_EQ(tab->labWagePlayer[2]->text(), ClubEnv::No(3).DisplayText);
    EXPECT_EQ(tab->labWagePlayer[3]->text(), "");
    EXPECT_FALSE(tab->txtWageOffer[3]->isEnabled());
    EXPECT_EQ(tab->labCurrentWage[1]->text(), "10/1");
    // The one-session-left contract and the four-session contract are painted in different
    // colours.
    EXPECT_EQ(club::PaintOf(tab->labCurrentWage[1]), club::Orange());
    EXPECT_EQ(club::PaintOf(tab->labCurrentWage[2]), club::LightYellow());
    // The base column shows the player's Value to one decimal place.
    EXPECT_EQ(tab->labWageBase[2]->text(), QString::number(ClubEnv::No(3).Value, 'f', 1));
    // The saved offer is shown again; nothing offered hides the indicator.
    EXPECT_EQ(tab->txtWageOffer[1]->text(), "14");
    EXPECT_EQ(tab->txtWageSession[1]->text(), "2");
    EXPECT_FALSE(tab->labChance[1]->isHidden());
    EXPECT_TRUE(tab->labChance[2]->isHidden());
    EXPECT_TRUE(tab->txtWageOffer[1]->toolTip().contains("(Will accept: "));
    EXPECT_FALSE(tab->txtWageOffer[2]->toolTip().contains("(Will accept: "));

    // An offer below the minimum is marked; an empty box becomes 0.
    Leave(tab, tab->txtWageOffer[2], "1", &frmTab2::txtWageOffer_Validate, 2);
    // Validating an offer below the minimum marks the box and shows the chance indicator even
    // though the offer is small.
    EXPECT_EQ(club::PaintOf(tab->txtWageOffer[2]), club::Orange());
    EXPECT_FALSE(tab->labChance[2]->isHidden());
    // Emptying the box resets it completely: the text becomes 0, the window colour returns and the
    // indicator hides, the same as a row with nothing offered.
    Leave(tab, tab->txtWageOffer[2], "", &frmTab2::txtWageOffer_Validate, 2);
    EXPECT_EQ(tab->txtWageOffer[2]->text(), "0");
    EXPECT_EQ(club::PaintOf(tab->txtWageOffer[2]), club::WindowColour());
    EXPECT_TRUE(tab->labChance[2]->isHidden());

    Leave(tab, tab->txtWageOffer[2], "25", &frmTab2::txtWageOffer_Validate, 2);
    Leave(tab, tab->txtWageSession[2], "3", &frmTab2::txtWageSession_Validate, 2);
    env.LeaveTab();
    // Wage rows are stored by player reference, and rows with no player leave their keys empty.
    EXPECT_EQ(ClubEnv::Key("Wages", "WagePlayer1"), club::PlayerReference(ClubEnv::No(2).DisplayText));
    EXPECT_EQ(ClubEnv::Key("Wages", "WagePlayer2"), club::PlayerReference(ClubEnv::No(3).DisplayText));
    EXPECT_EQ(ClubEnv::Key("Wages", "WageOffer2"), "25");
    EXPECT_EQ(ClubEnv::Key("Wages", "WageSession2"), "3");
    EXPECT_EQ(ClubEnv::Key("Wages", "WagePlayer9"), "");
    EXPECT_EQ(ClubEnv::Key("Wages", "WageOffer9"), "");
    // The offers are in the saved squad.
    ASSERT_TRUE(DataOpenTeam());
    EXPECT_EQ(ClubEnv::No(3).WageOffer, 25);
    EXPECT_EQ(ClubEnv::No(3).OfferLength, 3);
    EXPECT_EQ(env.Load()->txtWageOffer[2]->text(), "25");
}

TEST(Contracts, BaseAndMinimumFollowLevelCategoryAndType)
{
    // Division 2 counts 1.1; a star, future or standby player 1.5, a P/S player 1.2 more; a
    // keeper 1.5 for his position.
    const struct {
        int level;
        const char *cat, *pos, *type;
        int contract;
        const char *base, *tooltip;
    } rows[] = {
        {10, "P", "MF", "----", 4, "11.0", "Wage that you are offering... (Minimum:  4k)"},
        {12, "P/S", "DF", "STAR", 2, "23.8", "Wage that you are offering... (Minimum:  8k)"},
        {8, "S", "GK", "FUT", 3, "19.8", "Wage that you are offering... (Minimum:  7k)"},
        // His last session: three times 9.9 is 29.7, to the nearest 30, and 1 more.
        {9, "P", "MF", "----", 1, "9.9", "Wage that you are offering... (Minimum:  4k) (Will accept:  31k)"},
    };
    QString squad;
    int no = 0;
    // Every player has an offer of 5 over 3 sessions. Only the one in his last session (contract
    // 1) gets the "Will accept" part in the tooltip.
    for (const auto& r : rows) {
        ++no;
        squad += TestPlayer::SquadMember(no, qPrintable(QString("P%1").arg(no))).Levels(r.level).Category(r.cat)
                     .Position(r.pos).Type(r.type).Contract(r.contract, 5, 3).SquadLine();
    }
    Tab2Env env;
    env.OpenTeam("SessionNo=4\n", squad);
    frmTab2* tab = env.Load();
    // The tab's rows count from 1 while the table counts from 0.
    for (int i = 1; i <= no; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(tab->labWageBase[i]->text(), rows[i - 1].base);
        EXPECT_EQ(tab->txtWageOffer[i]->toolTip(), rows[i - 1].tooltip);
    }
}

TEST(Contracts, OnlyNineRowsAndTheAccountantSaysSo)
{
    Tab2Env env;
    QString squad;
    for (int no = 1; no <= 10; ++no)
        squad += Member(no, qPrintable(QString("P%1").arg(no)), 8, "MF", 2);
    env.OpenTeam("SessionNo=4\n", squad);
    // The accountant's message is queued before Load because loading the tab is what raises it
    // when more players are due than there are wage rows. Here 10 players are due and the form
    // holds 9 rows.
    env.modal.MsgBox("CLUB ACCOUNTANT\r\rExcuse me Mr Manager I know you think I am a boring nerd but I think I "
                     "should point out that we have a problem here...\r\r10 of your players are currently needing "
                     "new contracts. You can only negotiate the first 9!\r\rWe need to reach some accord before "
                     "players start going out of contract!!");
    frmTab2* tab = env.Load();
    EXPECT_EQ(tab->labWagePlayer[9]->text(), ClubEnv::No(9).DisplayText);
    EXPECT_EQ(env.modal.seen.at(0).style, platform::vbInformation);
}

TEST(Transfers, OrdersRoundTripWithThreeDigitNumbers)
{
    Tab2Env env;
    env.OpenTeam();
    frmTab2* tab = env.Load();
    // At session 4 the deadline label exists but stays hidden.
    EXPECT_FALSE(tab->labDeadLine->isVisibleTo(tab));
    EXPECT_EQ(Items(tab->cboTransAction[1]), QStringList({"None", "Buy", "Sell"}));
    // A row left at None.
    EXPECT_EQ(tab->txtTransCash[6]->text(), "N/A");
    EXPECT_FALSE(tab->txtTransCash[6]->isEnabled());

    const struct {
        const char *no, *name, *team;
    } buys[] = {{"7", "SMITH", "CITY"}, {"12", "JONES", "NON-LEAGUE"}, {"123", "BROWN", "UNITED"}};
    // Choosing Buy leaves the number box empty. The three buys cover one-, two- and three-digit
    // numbers to test the stored padding.
    for (int r = 1; r <= 3; ++r) {
        tab->cboTransAction[r]->setCurrentIndex(1);
        EXPECT_EQ(tab->txtTransNo[r]->text(), "");
        tab->txtTransNo[r]->setText(buys[r - 1].no);
        tab->txtTransName[r]->setText(buys[r - 1].name);
        ComboSelectByText(buys[r - 1].team, tab->cboTransTeam[r]);
        tab->txtTransCash[r]->setText("50");
    }
    // A sale proposes his value less the wage still owed: 30 x 1.0 x 10 - 10 x 4.
    tab->cboTransAction[4]->setCurrentIndex(2);
    // A sale swaps the typed number box for a combo of squad players.
    EXPECT_TRUE(tab->cboTransPlayer[4]->isVisibleTo(tab));
    EXPECT_FALSE(tab->txtTransNo[4]->isVisibleTo(tab));
    tab->cboTransPlayer[4]->setCurrentIndex(PlayerEntry(tab->cboTransPlayer[4], 3));
    EXPECT_EQ(tab->labTransValue[4]->text(), "260");
    EXPECT_EQ(tab->txtTransCash[4]->text(), "260");
    // PRICE, at level 10, cannot turn star, so the star choice is fixed at N/A and disabled.
    EXPECT_EQ(tab->cboStar[4]->currentText(), "N/A");
    EXPECT_FALSE(tab->cboStar[4]->isEnabled());
    // A player of level 12 may turn star.
    tab->cboTransAction[5]->setCurrentIndex(2);
    tab->cboTransPlayer[5]->setCurrentIndex(PlayerEntry(tab->cboTransPlayer[5], 1));
    EXPECT_EQ(tab->cboStar[5]->currentText(), "No");
    EXPECT_TRUE(tab->cboStar[5]->isEnabled());
    // Index 1 is "Yes", which is stored for row 5 as SellIfStar.
    tab->cboStar[5]->setCurrentIndex(1);
    ComboSelectByText("NON-LEAGUE", tab->cboTransTeam[5]);

    tab->txtAuctionNo[1]->setText("12");
    tab->txtAuctionBid[1]->setText("150");
    tab->txtAuctionName[1]->setText("LOT OF BALLS");
    // Index 0 is stored as "Yes". Auction row 2, left untouched, is stored as "No" with no number.
    tab->cboUnconditional[1]->setCurrentIndex(0);
    env.LeaveTab();

    const QString price = club::PlayerReference(ClubEnv::No(3).DisplayText);
    const QString keeper = club::PlayerReference(ClubEnv::No(1).DisplayText);
    // A purchase is stored as its number padded to three characters followed by the name, so "7"
    // becomes "7  SMITH" and "123" becomes "123BROWN". SellIfStar is written only for Sell rows,
    // and the other rows read as absent.
    const QString stored[][5] = {{"Buy", "7  SMITH", "CITY", "50", "<absent>"},
                                 {"Buy", "12 JONES", "NON-LEAGUE", "50", "<absent>"},
                                 {"Buy", "123BROWN", "UNITED", "50", "<absent>"},
                                 {"Sell", price, "", "260", "N/A"},
                                 {"Sell", keeper, "NON-LEAGUE", "", "Yes"},
                                 {"None", "", "", "N/A", "<absent>"}};
    for (int r = 1; r <= 6; ++r) {
        SCOPED_TRACE(r);
        const QString n = QString::number(r);
        const QString* s = stored[r - 1];
        EXPECT_EQ(ClubEnv::Key("Transfers", "TransferAction" + n), s[0]);
        EXPECT_EQ(ClubEnv::Key("Transfers", "TransferPlayer" + n), s[1]);
        EXPECT_EQ(ClubEnv::Key("Transfers", "TransferTeam" + n), s[2]);
        // Row 5's cash is not compared, because no price was typed for the keeper.
        if (r != 5)
            EXPECT_EQ(ClubEnv::Key("Transfers", "TransferCash" + n), s[3]);
        EXPECT_EQ(ClubEnv::Key("Transfers", "SellIfStar" + n), s[4]);
    }
    EXPECT_EQ(ClubEnv::Key("Auction", "AuctionName1"), "LOT OF BALLS");
    EXPECT_EQ(ClubEnv::Key("Auction", "AuctionUnconditional1"), "Yes");
    EXPECT_EQ(ClubEnv::Key("Auction", "AuctionUnconditional2"), "No");
    EXPECT_EQ(ClubEnv::Key("Auction", "AuctionNo2"), "");

    // A fresh load rebuilds every row from the stored keys, including the chosen sale player and
    // the star choice.
    tab = env.Load();
    EXPECT_EQ(tab->txtTransNo[1]->text(), "7");
    EXPECT_EQ(tab->txtTransName[1]->text(), "SMITH");
    EXPECT_EQ(tab->txtTransNo[2]->text(), "12");
    EXPECT_EQ(tab->txtTransNo[3]->text(), "123");
    EXPECT_EQ(tab->txtTransName[3]->text(), "BROWN");
    EXPECT_EQ(tab->cboTransTeam[3]->currentText(), "UNITED");
    EXPECT_EQ(tab->cboTransPlayer[4]->currentIndex(), PlayerEntry(tab->cboTransPlayer[4], 3));
    EXPECT_EQ(tab->txtTransCash[4]->text(), "260");
    EXPECT_EQ(tab->cboStar[5]->currentText(), "Yes");
    EXPECT_EQ(tab->cboTransAction[6]->currentText(), "None");
    EXPECT_EQ(tab->txtAuctionBid[1]->text(), "150");
    EXPECT_EQ(tab->cboUnconditional[1]->currentText(), "Yes");
}

TEST(Transfers, SwitchingActionsEmptiesTheRowReselectingKeepsIt)
{
    Tab2Env env;
    env.OpenTeam("SessionNo=4\n\n[Transfers]\nTransferAction1=Buy\nTransferPlayer1=\nTransferTeam1=CITY\n"
                 "TransferCash1=40\nTransferAction2=Sell\nTransferPlayer2=44 GONE\nTransferTeam2=UNITED\n"
                 "TransferCash2=70\nTransferAction3=Sell\nTransferPlayer3=3\nTransferCash3=500\n");
    frmTab2* tab = env.Load();
    // A purchase stored without a number shows 0.
    EXPECT_EQ(tab->txtTransNo[1]->text(), "0");
    EXPECT_EQ(tab->txtTransCash[1]->text(), "40");
    // A player no longer in the squad: no one chosen, the rest kept.
    EXPECT_EQ(tab->cboTransPlayer[2]->currentIndex(), -1);
    EXPECT_EQ(tab->cboTransTeam[2]->currentText(), "UNITED");
    EXPECT_EQ(tab->txtTransCash[2]->text(), "70");
    // Before the deadline a typed price stays.
    EXPECT_EQ(tab->labTransValue[3]->text(), "260");
    EXPECT_EQ(tab->txtTransCash[3]->text(), "500");

    // Qt emits no index change when the current index is set again, so this checks that the row is
    // left as it was.
    tab->cboTransAction[1]->setCurrentIndex(1);  // Buy again
    EXPECT_EQ(tab->txtTransCash[1]->text(), "40");
    tab->cboTransAction[1]->setCurrentIndex(2);  // Sell
    // Moving to Sell empties both the cash and the number. Going back to Buy then leaves the value
    // at N/A.
    EXPECT_EQ(tab->txtTransCash[1]->text(), "");
    EXPECT_EQ(tab->txtTransNo[1]->text(), "");
    tab->cboTransAction[1]->setCurrentIndex(1);
    EXPECT_EQ(tab->labTransValue[1]->text(), "N/A");
}

// A team missing from the league list is shown as stored, so the manager sees what goes to the
// operator: a visit writes it back as it was, and the empty entry beside it clears it.
TEST(Transfers, ATeamTheListLacksIsShownAndCanBeCleared)
{
    Tab2Env env;
    env.OpenTeam("SessionNo=4\n\n[Transfers]\nTransferAction1=Buy\nTransferPlayer1=8  TAYLOR\nTransferTeam1=WANDERERS\n"
                 "TransferCash1=250\nTransferAction2=Sell\nTransferPlayer2=3  PRICE\nTransferTeam2=WANDERERS\n"
                 "TransferCash2=300\nTransferAction3=Buy\nTransferPlayer3=9  JONES\nTransferTeam3=WANDERERS\n"
                 "TransferCash3=10\nTransferAction4=Buy\nTransferPlayer4=5  BROWN\nTransferTeam4=CITY\n");
    frmTab2* tab = env.Load();
    // WANDERERS is in none of the team lists, yet the rows that stored it show it, for both buys
    // and sales.
    for (int row : {1, 2, 3})
        EXPECT_EQ(tab->cboTransTeam[row]->currentText(), "WANDERERS") << row;
    // Only a row that needs it has the extra entries.
    EXPECT_EQ(tab->cboTransTeam[4]->findText("WANDERERS"), -1);
    EXPECT_EQ(tab->cboTransTeam[4]->currentText(), "CITY");
    // The empty entry added next to the missing team is how the manager clears the choice.
    tab->cboTransTeam[2]->setCurrentIndex(tab->cboTransTeam[2]->findText(""));
    ComboSelectByText("CITY", tab->cboTransTeam[3]);
    env.LeaveTab();
    EXPECT_EQ(ClubEnv::Key("Transfers", "TransferTeam1"), "WANDERERS");
    EXPECT_EQ(ClubEnv::Key("Transfers", "TransferTeam2"), "");
    EXPECT_EQ(ClubEnv::Key("Transfers", "TransferTeam3"), "CITY");
    EXPECT_EQ(ClubEnv::Key("Transfers", "TransferTeam4"), "CITY");

    // Once row 2 has been cleared, the next load has no reason to add WANDERERS to that row's
    // list.
    frmTab2* again = env.Load();
    EXPECT_EQ(again->cboTransTeam[1]->currentText(), "WANDERERS");
    EXPECT_EQ(again->cboTransTeam[2]->findText("WANDERERS"), -1);
}

// A purchase stored without a number at its start comes back whole in the name box and is written
// back as it was; once the manager gives it a number it is written in the usual form.
TEST(Transfers, AVisitKeepsAPurchaseStoredWithoutANumber)
{
    Tab2Env env;
    env.OpenTeam("SessionNo=4\n\n[Transfers]\nTransferAction1=Buy\nTransferPlayer1=TAYLOR\nTransferTeam1=CITY\n"
                 "TransferAction2=Buy\nTransferPlayer2=J.TAYLOR\nTransferTeam2=CITY\n");
    frmTab2* tab = env.Load();
    EXPECT_EQ(tab->txtTransNo[1]->text(), "");
    EXPECT_EQ(tab->txtTransName[1]->text(), "TAYLOR");
    // Only the row that is given a number changes form: "J.TAYLOR" becomes "9  J.TAYLOR", while
    // row 1 is written back unchanged as "TAYLOR".
    tab->txtTransNo[2]->setText("9");
    env.LeaveTab();
    EXPECT_EQ(ClubEnv::Key("Transfers", "TransferPlayer1"), "TAYLOR");
    EXPECT_EQ(ClubEnv::Key("Transfers", "TransferPlayer2"), "9  J.TAYLOR");
}

// The purchase keeps the number in three characters before the name: a fourth digit typed would
// come back as the name's first letter.
TEST(Transfers, APurchaseNumberTakesNoMoreThanItsStoredWidth)
{
    Tab2Env env;
    env.OpenTeam();
    frmTab2* tab = env.Load();
    tab->cboTransAction[1]->setCurrentIndex(1);
    // Real key clicks are used here rather than setText, so that the box's own length limit
    // applies and the fourth digit is dropped.
    tab->txtTransNo[1]->setFocus();
    QTest::keyClicks(tab->txtTransNo[1], "1234");
    EXPECT_EQ(tab->txtTransNo[1]->text(), "123");
    tab->txtTransName[1]->setText("SMITH");
    env.LeaveTab();
    // A three-digit number fills the width, so no padding separates it from the name.
    EXPECT_EQ(ClubEnv::Key("Transfers", "TransferPlayer1"), "123SMITH");
    tab = env.Load();
    EXPECT_EQ(tab->txtTransNo[1]->text(), "123");
    EXPECT_EQ(tab->txtTransName[1]->text(), "SMITH");
}

TEST(Transfers, TheDeadline)
{
    Tab2Env env;
    const QString transfers = "\n[Transfers]\nTransferAction1=Buy\nTransferPlayer1=9  ADAMS\nTransferTeam1=CITY\n";
    env.OpenTeam("SessionNo=13\n" + transfers);
    frmTab2* tab = env.Load();
    // At session 13 the warning is shown but nothing is locked yet, and the stored Buy survives.
    EXPECT_EQ(tab->labDeadLine->text(), "Last session before deadline !!!");
    EXPECT_TRUE(tab->labDeadLine->isVisibleTo(tab));
    EXPECT_FALSE(tab->DeadlinePassed);
    EXPECT_EQ(tab->cboTransAction[1]->currentText(), "Buy");
    // The form is dropped before the team is reopened, so the next load reads session 14 from
    // scratch.
    env.form.reset();

    env.OpenTeam("SessionNo=14\n" + transfers);
    tab = env.Load();
    EXPECT_EQ(tab->labDeadLine->text(), "Transfer deadline - now in force !!");
    // Past the deadline Buy is no longer offered, so the stored Buy shows as None and is saved
    // back as None.
    EXPECT_EQ(Items(tab->cboTransAction[1]), QStringList({"None", "Sell"}));
    EXPECT_EQ(tab->cboTransAction[1]->currentText(), "None");
    // After the deadline a sale goes at half the level-based value less the wage owed.
    tab->cboTransAction[2]->setCurrentIndex(1);
    // The price is typed before the player is chosen so that the test can see the typed price
    // replaced.
    tab->txtTransCash[2]->setText("999");
    tab->cboTransPlayer[2]->setCurrentIndex(PlayerEntry(tab->cboTransPlayer[2], 3));
    // Worked value: 30 × 1.0 × 10 = 300, halved to 150, less the 40 still owed, gives 110. The box
    // becomes read-only so the manager cannot change it.
    EXPECT_EQ(tab->labTransValue[2]->text(), "110");
    EXPECT_EQ(tab->txtTransCash[2]->text(), "110");
    EXPECT_TRUE(tab->txtTransCash[2]->isReadOnly());
    env.LeaveTab();
    EXPECT_EQ(ClubEnv::Key("Transfers", "TransferAction1"), "None");
    EXPECT_EQ(ClubEnv::Key("Transfers", "TransferCash2"), "110");
}

TEST(TransfersTab, ComingBackFromTheCalculatorKeepsEverything)
{
    Tab2Env env;
    env.OpenTeam();
    frmTab2* tab = env.Load();
    tab->txtWageOffer[2]->setText("33");
    tab->cboTransAction[1]->setCurrentIndex(1);
    tab->txtTransNo[1]->setText("45");

    QStringList shown;
    // Records the value the calculator shows. It returns 1 as the dialog's result when it is used
    // as a whole script.
    auto read = [&shown](QDialog* d) {
        shown << d->findChild<QLabel*>("labValue")->text();
        return 1;
    };
    env.modal.Dialog([&](QDialog* d) {
        auto* calc = static_cast<frmNonLeague*>(d);
        EXPECT_EQ(d->windowTitle(), "Non-League Calculator");
        // First shown: the table's second age (17, factor 40) at level 2, standard.
        EXPECT_EQ(calc->cboAge->currentText(), "17");
        read(d);
        calc->optType[1]->setChecked(true);
        read(d);
        calc->cboAge->setCurrentIndex(calc->cboAge->findText("25"));
        calc->cboLevel->setCurrentIndex(calc->cboLevel->findText("5"));
        read(d);
        calc->optType[0]->setChecked(true);
        read(d);
        calc->cmdOK->click();
        return 1;
    });
    // The second opening shows 150 k, the value the first left behind, so the calculator reopens
    // on its last choices.
    env.modal.Dialog(read);
    // Escape and the close box close it as its Ok does; it decides nothing, so no file changes.
    for (const int leave : {ScriptedModal::kEscape, ScriptedModal::kCloseBox})
        env.modal.Dialog(leave, [&](QDialog* d) {
            static_cast<frmNonLeague*>(d)->cboLevel->setCurrentIndex(9);
            read(d);
        });
    // The team file is captured before any click so that the test can show the calculator wrote
    // nothing to it.
    const QByteArray team = env.ReadFile("Files/ROVERS.Vyd");
    // One click, then an Activate as on returning to the tab, then three more clicks: four
    // openings in all, one for each queued script, which Done confirms were all used.
    tab->cmdNonLeague->click();
    tab->Form_Activate();
    for (int i = 0; i < 3; ++i)
        tab->cmdNonLeague->click();
    EXPECT_TRUE(env.modal.Done());
    EXPECT_EQ(shown, QStringList({"80 k", "160 k", "300 k", "150 k", "150 k", "300 k", "300 k"}));
    EXPECT_EQ(env.ReadFile("Files/ROVERS.Vyd"), team);

    // After the calculator has been used and Activate has run again, the action list, the typed
    // number and the wage offer are unchanged.
    EXPECT_EQ(Items(tab->cboTransAction[1]), QStringList({"None", "Buy", "Sell"}));
    EXPECT_EQ(tab->txtTransNo[1]->text(), "45");
    EXPECT_EQ(tab->txtWageOffer[2]->text(), "33");
}

TEST(TransfersTab, ACalculatorWithoutTwoAgesComputesNothing)
{
    Tab2Env env;
    // The age table is cut down before the calculator loads, and the queued message expects the
    // calculator to report it.
    gAges.resize(2);
    env.modal.MsgBox("The league's age table holds fewer than two ages");
    frmNonLeague calc;
    calc.Form_Load();
    // The value stays at 0 k both on load and after the level changes, so no calculation runs on
    // the cut-down table.
    EXPECT_EQ(calc.labValue->text(), "0 k");
    calc.cboLevel->setCurrentIndex(4);
    EXPECT_EQ(calc.labValue->text(), "0 k");
}

TEST(TransfersTab, AReusedFormIsANewForm)
{
    Tab2Env env;
    env.OpenTeam("SessionNo=14\n");
    // The form is first used at session 14, where Buy is missing from the action list, and is then
    // unloaded. Loading it again at session 4 must leave no trace of that use: the widget dump
    // must match a form built new.
    frmTab2 reused;
    reused.Form_Load();
    reused.cboTransAction[1]->setCurrentIndex(1);
    reused.cboTransPlayer[1]->setCurrentIndex(0);
    reused.Form_Unload(TabFormKeyForTests());

    env.OpenTeam("SessionNo=4\n\n[Transfers]\nTransferAction2=Buy\nTransferPlayer2=123BROWN\n");
    reused.Form_Load();
    frmTab2 fresh;
    fresh.Form_Load();
    EXPECT_EQ(WidgetDifferences(&fresh, &reused), QStringList());
}
