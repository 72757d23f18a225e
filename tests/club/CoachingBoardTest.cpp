// The Coaching & Scouting board driven without a window: its whole numbers, the texts it keeps
// in the boxes' lengths, and what its handlers ask of the form.
#include "ClubTestEnv.h"

#include "club/CoachingBoard.h"
#include "club/ui/ClubWidgets.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

using club::CoachingBoard;

QString Orders(std::initializer_list<std::pair<const char*, const char*>> replacements)
{
    QString orders = QString::fromLatin1(kClubOrders);
    for (const auto& [from, to] : replacements) {
        EXPECT_TRUE(orders.contains(from)) << from;
        orders.replace(from, to);
    }
    return orders;
}

TEST(CoachingBoard, SpTotalsAreExactHundredths)
{
    struct Case {
        const char *available, *row1, *row2;  // row 1 coaches CLARKE, row 2 BAKER (P/S)
        const char *used, *leftOver;
        bool over, convertible;
        const char* written;  // SPS2Cash, unconverted
    };
    const Case cases[] = {
        {"3.5", "2.00", "1.00", "3.00", "0.5", false, true, "0"},
        {"3.5", "1.00", "1.00", "2.00", "1.5", false, true, "1.5"},
        // Refused orders count too; a tenth and two tenths are three tenths, not a hair more.
        {"0.3", "0.10", "0.20", "0.30", "0", false, false, "0"},
        {"2", "2.00", "1.00", "3.00", "0", true, false, "0"},
        {"abc", "", "", "0.00", "0", false, false, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.available + std::string(" ") + c.row1 + " " + c.row2);
        ClubEnv env;
        env.Open(Orders({{"SPS=3.5", (std::string("SPS=") + c.available).c_str()},
                         {"CoachPlayerSP1=2.00", (std::string("CoachPlayerSP1=") + c.row1).c_str()},
                         {"CoachPlayerSP2=1.00", (std::string("CoachPlayerSP2=") + c.row2).c_str()},
                         {"ConvertToCash=Yes", "ConvertToCash=No"}}));
        CoachingBoard board;
        board.Load();
        EXPECT_EQ(board.labSpAvail.Text, c.available);
        EXPECT_EQ(board.labSpUsed.Text, c.used);
        EXPECT_EQ(board.labSpUsed.Paint, c.over ? club::Orange() : club::LightYellow());
        EXPECT_EQ(board.labSP2Cash.Text, c.leftOver);
        EXPECT_EQ(board.chkConvertToCash.Enabled, c.convertible);
        board.Tab1SaveOrders();
        EXPECT_EQ(ClubEnv::Key("Coaching", "SPS2Cash"), c.written);
    }
}

TEST(CoachingBoard, SessionNumberIsAWholeNumber)
{
    struct Case {
        const char *inFile, *caption, *written;
    };
    const Case cases[] = {
        {"4", "4...", "4"},     {"4.5", "4.5...", "4"}, {"5.5", "5.5...", "6"},
        {"x", "x...", "0"},     {"", "...", "0"},       {"99999999999", "99999999999...", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inFile);
        ClubEnv env;
        env.Open(Orders({{"SessionNo=4", (std::string("SessionNo=") + c.inFile).c_str()}}));
        CoachingBoard board;
        board.Load();
        EXPECT_EQ(board.cmdSession.Caption, c.caption);
        board.Tab1SaveOrders();
        EXPECT_EQ(ClubEnv::Key("Team", "SessionNo"), c.written);
    }
}

// A box holds no more than its length, whether its text comes from the file or from a check:
// what goes back into the file is what the box shows.
// A stored value wider than its box is shown whole and saved back as it was read: only what the
// manager types is held to the field.
TEST(CoachingBoard, StoredValuesWiderThanTheirBoxesAreSavedBackWhole)
{
    struct Case {
        const char *from, *to, *section, *key, *written;
    };
    const Case cases[] = {
        {"CashSent=12.50", "CashSent=123456789.5", "Team", "CashSent", "123456789.5"},
        {"CoachPlayerSP1=2.00", "CoachPlayerSP1=1234", "Coaching", "CoachPlayerSP1", "1234.00"},  // shown as SPs are
        {"TacticalPloys=20", "TacticalPloys=12345", "Financial", "TacticalPloys", "12345"},
        {"YouthPlayerNat=IRL", "YouthPlayerNat=IRLX", "YouthPlayer", "YouthPlayerNat", "IRLX"},
        {"ScoutInfo1=15", "ScoutInfo1=12345", "Scouting", "ScoutInfo1", "12345"},
        {"ScoutName2=AJAX", "ScoutName2=ABCDEFGHIJKLMNOPQRST", "Scouting", "ScoutName2", "ABCDEFGHIJKLMNOPQRST"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        ClubEnv env;
        env.Open(Orders({{c.from, c.to}}));
        CoachingBoard board;
        board.Load();
        board.Tab1SaveOrders();
        EXPECT_EQ(ClubEnv::Key(c.section, c.key), c.written);
    }

    ClubEnv env;
    env.Open();
    CoachingBoard board;
    board.Load();
    board.txtCash.Text = "99999999";
    board.txtCash_Validate();
    EXPECT_EQ(board.txtCash.Text, "99999999.00");
}

TEST(CoachingBoard, AChosenPlayerTakesTheFocusToHisSps)
{
    ClubEnv env;
    env.Open();
    CoachingBoard board;
    board.Load();
    QStringList moved;
    board.MoveFocus = [&moved](const QString& control) { moved << control; };
    auto choose = [&board](int row, int playerNo) {
        board.cboCoach[row].Index = -1;
        for (int i = 0; i < board.cboCoach[row].Items.size(); ++i)
            if (board.cboCoach[row].Items[i].left(2).toInt() == playerNo)
                board.cboCoach[row].Index = i;
        board.cboCoach_Click(row);
    };
    choose(3, 5);
    EXPECT_EQ(moved, QStringList{"txtCoachSP3"});
    EXPECT_EQ(board.CoachRowPlayer(3), DataGetPlayerDim(5));
    // A refused player keeps the focus where it was.
    choose(4, 9);
    EXPECT_EQ(moved.size(), 1);
    // A player coached in another row: the row goes back to nobody, which is a change too.
    choose(5, 4);
    EXPECT_EQ(board.cboCoach[5].Index, 0);
    EXPECT_EQ(moved.last(), "txtCoachSP5");
    EXPECT_EQ(ClubEnv::Status(), "You are already coaching this player...");
}

// The form makes a rule's changes of a box as the rule made them: a row emptied by choosing
// nobody can have its SPs back with undo.
TEST(CoachingBoard, TheFormMakesEachChangeOfABox)
{
    ClubEnv env;
    env.Open();
    frmTab1* tab = env.Load();
    QLineEdit* box = tab->txtCoachSP[1];
    ASSERT_EQ(box->text(), "2.00");
    tab->cboCoach[1]->setCurrentIndex(0);
    EXPECT_EQ(box->text(), "");
    box->undo();
    EXPECT_EQ(box->text(), "2.00");

    // A box whose text a check sets keeps no way back to what was typed, even when the check
    // leaves the text as it was.
    tab->txtCash->selectAll();
    QTest::keyClicks(tab->txtCash, "7.00");
    ASSERT_TRUE(tab->txtCash->isUndoAvailable());
    tab->txtCash_Validate();
    EXPECT_EQ(tab->txtCash->text(), "7.00");
    EXPECT_FALSE(tab->txtCash->isUndoAvailable());
}

} // namespace
