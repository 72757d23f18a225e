// The Press tab: free texts and the jotter kept exactly, and the roller.
#include "ClubTestEnv.h"

#include "club/PressOrders.h"
#include "club/Tab1Orders.h"
#include "club/ui/frmTab4.h"
#include "support/Squads.h"
#include "support/WidgetDump.h"
#include "support/TabKeys.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace {

QString Squad()
{
    return TestPlayer::SquadMember(1, "KEEPER").Levels(12).Category("---").Position("GK").SquadLine() +
           TestPlayer::SquadMember(3, "PRICE").Levels(10).Category("P").Position("MF").SquadLine();
}

struct Tab4Env : ClubEnv {
    ~Tab4Env() { form.reset(); }
    frmTab4* Load()
    {
        form = std::make_unique<frmTab4>();
        form->Form_Load();
        form->Form_Activate();
        return form.get();
    }
    void LeaveTab()
    {
        form->Form_Unload(TabFormKeyForTests());
        form.reset();
    }
    // The body of a free-text section as the file holds it, lines joined by "|".
    QString Section(const QString& file, const QString& header) const
    {
        QStringList lines = QString::fromLatin1(ReadFile(file)).split("\r\n");
        if (!lines.isEmpty() && lines.back().isEmpty())
            lines.removeLast();  // after the file's last line end
        const int at = lines.indexOf(header);
        if (at < 0)
            return "<absent>";
        QStringList body;
        for (int i = at + 1; i < lines.size() && !lines[i].startsWith('['); ++i)
            body << lines[i];
        return body.join('|');
    }
    std::unique_ptr<frmTab4> form;
};

} // namespace

TEST(PressTab, TextsComeBackAsTypedWithWrapMarksAndBracketLines)
{
    Tab4Env env;
    env.Open("SessionNo=4\n", Squad());
    // The statement as another session wrapped it on screen: the marks go, the box wraps itself.
    env.WriteFile("Files/ROVERS.Vyd", QString::fromLatin1(env.ReadFile("Files/ROVERS.Vyd")).replace("\r\n", "\n") +
                                          "[Managerial Statement]\nWe go \x01" "again.\nNo excuses.\n\n");
    frmTab4* tab = env.Load();
    EXPECT_EQ(tab->txtMessage[1]->toPlainText(), "We go again.\nNo excuses.");
    EXPECT_EQ(tab->txtMessage[2]->toPlainText(), "");  // no section yet

    tab->txtMessage[2]->setPlainText("[B] one\n[Jotter]\n [C] kept\nlast");
    // A narrow box wraps the long paragraph over several screen lines.
    tab->resize(600, 400);
    tab->show();
    tab->txtMessage[3]->setFixedWidth(120);
    const QString longLine = QString("word ").repeated(30).trimmed();
    tab->txtMessage[3]->setPlainText(longLine + "\nshort");
    env.LeaveTab();

    const QString file = "Files/ROVERS.Vyd";
    // Each bracket line is stored behind the mark, so no line of the text ends its section.
    // So is one typed with a blank before "[", which an earlier build's blank would lose.
    EXPECT_EQ(env.Section(file, "[Press Messages]"), QString("\x01[B] one|\x01[Jotter]|\x01 [C] kept|last|"));
    const QString gm = env.Section(file, "[Message to GM]");
    EXPECT_GE(gm.count(QChar(1)), 2);
    EXPECT_EQ(gm.split('|').size(), 3);  // two lines and the blank one
    EXPECT_EQ(env.Section(file, "[Jotter]"), QString("|"));
    // No notes where there were none: the copy has nothing to keep.
    EXPECT_EQ(env.Section("Files/ROVERS.Aux", "[Jotter]"), QString("<absent>"));

    tab = env.Load();
    EXPECT_EQ(tab->txtMessage[1]->toPlainText(), "We go again.\nNo excuses.");
    EXPECT_EQ(tab->txtMessage[2]->toPlainText(), "[B] one\n[Jotter]\n [C] kept\nlast");
    EXPECT_EQ(tab->txtMessage[3]->toPlainText(), longLine + "\nshort");
    // An empty box is stored as an empty line and comes back empty, not as a line to type after.
    EXPECT_EQ(tab->txtMessage[4]->toPlainText(), "");
}

// A section header the file spells in another case, or with more on its line, is the section
// the tab reads and writes as its reader finds it: what is typed comes back, and the lines
// around stay.
TEST(PressTab, TextsGoWhereTheyAreReadBack)
{
    Tab4Env env;
    env.Open("SessionNo=4\n", Squad());
    const QString file = "Files/ROVERS.Vyd";
    const QByteArray bytes = env.ReadFile(file);
    env.WriteFile(file, QString::fromLatin1(bytes) + "[managerial statement]\r\nOld words.\r\n\r\n"
                                                    "[Jotter]=x\r\nkept=1\r\n\r\n");
    env.WriteFile("Files/ROVERS.Aux", "");
    frmTab4* tab = env.Load();
    EXPECT_EQ(tab->txtMessage[1]->toPlainText(), "Old words.");
    EXPECT_EQ(tab->txtMessage[4]->toPlainText(), "");
    tab->txtMessage[1]->setPlainText("[drei]\nNew words.");
    tab->txtMessage[4]->setPlainText("[drei]");
    env.LeaveTab();

    EXPECT_EQ(env.Section(file, "[managerial statement]"), QString("\x01[drei]|New words.|"));
    EXPECT_EQ(env.Section(file, "[Managerial Statement]"), QString("<absent>"));
    EXPECT_EQ(env.Section(file, "[Jotter]=x"), QString("kept=1|"));
    EXPECT_EQ(env.Section(file, "[Jotter]"), QString("\x01[drei]|"));
    tab = env.Load();
    EXPECT_EQ(tab->txtMessage[1]->toPlainText(), "[drei]\nNew words.");
    EXPECT_EQ(tab->txtMessage[4]->toPlainText(), "[drei]");
}

// Shift+Return, and a line or paragraph separator pasted from elsewhere, break the line as Return
// does: one file line each, no "?" for a character the file cannot hold.
TEST(PressTab, ShiftReturnAndPastedSeparatorsEndFileLines)
{
    Tab4Env env;
    env.Open("SessionNo=4\n", Squad());
    frmTab4* tab = env.Load();
    tab->resize(600, 400);
    tab->show();
    QTest::keyClicks(tab->txtMessage[3], "Fourth");
    QTest::keyClick(tab->txtMessage[3], Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(tab->txtMessage[3], "Fifth");
    QGuiApplication::clipboard()->setText(QString("One") + QChar(0x2028) + "Two" + QChar(0x2029) + "Three");
    QTest::keyClick(tab->txtMessage[2], Qt::Key_V, Qt::ControlModifier);
    env.LeaveTab();

    const QString file = "Files/ROVERS.Vyd";
    EXPECT_EQ(env.Section(file, "[Message to GM]"), QString("Fourth|Fifth|"));
    EXPECT_EQ(env.Section(file, "[Press Messages]"), QString("One|Two|Three|"));
    EXPECT_FALSE(env.ReadFile(file).contains('?'));
    tab = env.Load();
    EXPECT_EQ(tab->txtMessage[3]->toPlainText(), "Fourth\nFifth");
    EXPECT_EQ(tab->txtMessage[2]->toPlainText(), "One\nTwo\nThree");
}

// The reserve price holds digits only, however the text comes into the box.
TEST(PressTab, PastedTextInTheReserveReachesTheFileOnlyAsDigits)
{
    for (const QString& pasted : {QString("Reme"), QString("3\n4\n5"), QString("1,5"), QString("250")}) {
        Tab4Env env;
        env.Open("SessionNo=4\n\n[Roller]\nRollerReserve=80\n", Squad());
        frmTab4* tab = env.Load();
        QGuiApplication::clipboard()->setText(pasted);
        tab->txtRollerReserve->selectAll();
        QTest::keyClick(tab->txtRollerReserve, Qt::Key_V, Qt::ControlModifier);
        const QString kept = pasted == "250" ? "250" : "80";
        EXPECT_EQ(tab->txtRollerReserve->text(), kept) << pasted.toStdString();
        env.LeaveTab();
        EXPECT_EQ(ClubEnv::Key("Roller", "RollerReserve"), kept) << pasted.toStdString();
    }
}

TEST(PressTab, TheJotterComesFromTheAuxiliaryFileWhenTheTeamFileHasNone)
{
    Tab4Env env;
    env.Open("SessionNo=4\n", Squad());
    env.WriteFile("Files/ROVERS.Aux", "[Backup Settings]\nPenaltyPlayerNo=3\n\n[Jotter]\nCall the bank.\nSell PRICE?\n\n");
    frmTab4* tab = env.Load();
    EXPECT_EQ(tab->txtMessage[4]->toPlainText(), "Call the bank.\nSell PRICE?");
    tab->txtMessage[4]->appendPlainText("Scout CITY.");
    env.LeaveTab();
    EXPECT_EQ(env.Section("Files/ROVERS.Vyd", "[Jotter]"), QString("Call the bank.|Sell PRICE?|Scout CITY.|"));
    EXPECT_EQ(env.Section("Files/ROVERS.Aux", "[Jotter]"), QString("Call the bank.|Sell PRICE?|Scout CITY.|"));
    EXPECT_EQ(ClubEnv::Key("Backup Settings", "PenaltyPlayerNo", gAuxFile), "3");

    // The team file's own jotter wins.
    env.WriteFile("Files/ROVERS.Aux", "[Jotter]\nOld notes\n\n");
    EXPECT_EQ(env.Load()->txtMessage[4]->toPlainText(), "Call the bank.\nSell PRICE?\nScout CITY.");
}

// The jotter's copy in the auxiliary file is what a next session's open puts back: a leave keeps
// it as the team file's, changed or not; a copy in place is not written again, and no notes
// where the copy has none need no file.
TEST(PressTab, TheJottersCopyIsKeptChangedOrNot)
{
    struct Case {
        const char* what;
        const char* jotter;  // the team file's; nullptr: none
        const char* aux;     // nullptr: none
        const char* after;   // the auxiliary file after a leave; nullptr: none
    } const cases[] = {
        {"no auxiliary file yet", "Call the bank.\n\n", nullptr, "[Jotter]\r\nCall the bank.\r\n\r\n"},
        {"the copy in place", "Call the bank.\n\n", "[Backup Settings]\r\nPenaltyPlayerNo=3\r\n\r\n[Jotter]\r\nCall the bank.\r\n",
         "[Backup Settings]\r\nPenaltyPlayerNo=3\r\n\r\n[Jotter]\r\nCall the bank.\r\n"},
        {"an older copy", "Call the bank.\n\n", "[Jotter]\r\nOld notes\r\n\r\n",
         "[Jotter]\r\nCall the bank.\r\n\r\n"},
        {"no notes", nullptr, nullptr, nullptr},
        {"notes emptied", "\n", "[Jotter]\r\nOld notes\r\n\r\n", "[Jotter]\r\n\r\n\r\n"},  // an empty line, as the team file's
    };
    for (const Case& c : cases) {
        Tab4Env env;
        env.Open(QString("SessionNo=4\n") + (c.jotter ? QString("\n[Jotter]\n") + c.jotter : QString()), Squad());
        if (c.aux)
            env.WriteFile("Files/ROVERS.Aux", c.aux);
        env.Load();
        env.LeaveTab();
        ASSERT_TRUE(platform::ProfileFlushAll());
        EXPECT_EQ(QFile::exists(gAuxFile), c.after != nullptr) << c.what;
        if (c.after)
            EXPECT_EQ(env.ReadFile("Files/ROVERS.Aux"), QByteArray(c.after)) << c.what;
    }
}

TEST(PressTab, TheRoller)
{
    Tab4Env env;
    env.Open("SessionNo=4\n", Squad());
    frmTab4* tab = env.Load();
    EXPECT_EQ(tab->cboRoller->currentText(), "None");
    EXPECT_EQ(tab->labRollerValue->text(), "N/A");
    EXPECT_EQ(tab->txtRollerReserve->text(), "0");
    tab->cboRoller->setCurrentIndex(2);  // PRICE: age factor 30 x 1.0 x level 10
    EXPECT_EQ(tab->labRollerValue->text(), "300");
    tab->txtRollerReserve->setText("80");
    env.LeaveTab();
    const QString keys[] = {"RollerPlayerNo", "RollerLevel", "RollerCat", "RollerType",
                            "RollerAge",      "RollerPos",   "RollerBWCR", "RollerReserve"};
    const QString price = club::PlayerReference(ClubEnv::No(3).DisplayText);
    const QString values[] = {price, "10", "P", "----", "25", "MF", "10/10", "80"};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(ClubEnv::Key("Roller", keys[i]), values[i]) << keys[i].toStdString();
    EXPECT_EQ(env.Load()->labRollerValue->text(), "300");

    // "None" and an empty reserve: the details emptied after the reserve.
    env.form->cboRoller->setCurrentIndex(0);
    env.form->txtRollerReserve->clear();
    env.LeaveTab();
    EXPECT_EQ(ClubEnv::Key("Roller", "RollerPlayerNo"), "");
    EXPECT_EQ(ClubEnv::Key("Roller", "RollerLevel"), "");
    EXPECT_EQ(ClubEnv::Key("Roller", "RollerReserve"), "");
    EXPECT_EQ(env.Load()->txtRollerReserve->text(), "");

    const auto order = club::RollerKeys("None", "5");
    ASSERT_EQ(order.size(), 8u);
    EXPECT_EQ(order[1].first, "RollerReserve");
    EXPECT_EQ(order[7], std::make_pair(QString("RollerBWCR"), QString()));
}

TEST(PressTab, ARollerWhoseLookupFailsKeepsTheValueShown)
{
    Tab4Env env;
    env.Open("SessionNo=4\n", Squad() + TestPlayer::SquadMember(6, "ODDPOS").Levels(9).Position("ZZ").SquadLine());
    frmTab4* tab = env.Load();
    tab->cboRoller->setCurrentIndex(2);
    EXPECT_EQ(tab->labRollerValue->text(), "300");
    tab->cboRoller->setCurrentIndex(3);
    EXPECT_EQ(ClubEnv::Status(), "Internal lookup failure on player position...");
    EXPECT_EQ(tab->labRollerValue->text(), "300");
    // A league without an age table.
    gAges.resize(1);
    tab->cboRoller->setCurrentIndex(1);
    EXPECT_EQ(ClubEnv::Status(), "Internal lookup failure on player age...");
    EXPECT_EQ(tab->labRollerValue->text(), "300");
}

TEST(PressTab, AReusedFormIsANewForm)
{
    Tab4Env env;
    env.Open("SessionNo=4\n", Squad());
    frmTab4 reused;
    reused.Form_Load();
    reused.txtMessage[3]->setPlainText("Left behind");
    reused.cboRoller->setCurrentIndex(1);
    reused.Form_Unload(TabFormKeyForTests());
    env.WriteFile("Files/ROVERS.Vyd", QString::fromLatin1(env.ReadFile("Files/ROVERS.Vyd")).replace("\r\n", "\n")
                                          .replace("[Message to GM]\n", "[Old]\n"));
    reused.Form_Load();
    frmTab4 fresh;
    fresh.Form_Load();
    EXPECT_EQ(reused.txtMessage[3]->toPlainText(), "");
    EXPECT_EQ(WidgetDifferences(&fresh, &reused), QStringList());
}

// The roller list kept from the last visit must never show a squad or entries that have changed.
TEST(PressTab, TheRollerListIsTheSquadOfEachLoad)
{
    Tab4Env env;
    env.Open("SessionNo=4\n", Squad());
    frmTab4 tab;
    const auto entries = [&] {
        QStringList shown;
        for (int i = 0; i < tab.cboRoller->count(); ++i)
            shown << tab.cboRoller->itemText(i);
        return shown;
    };
    const auto squad = [] {
        QStringList names{"None"};
        for (std::size_t i = 1; i < gSquad.size(); ++i)
            names << gSquad[i].DisplayText;
        return names;
    };
    tab.Form_Load();
    ASSERT_GT(tab.cboRoller->count(), 2);
    tab.cboRoller->setCurrentIndex(2);
    tab.Form_Unload(TabFormKeyForTests());
    gSquad[1].DisplayText = "RENAMED";
    tab.Form_Load();
    EXPECT_EQ(entries(), squad());
    tab.Form_Unload(TabFormKeyForTests());
    tab.cboRoller->setItemText(2, "STRAY");
    tab.Form_Load();
    EXPECT_EQ(entries(), squad());
    tab.Form_Unload(TabFormKeyForTests());
    gSquad.pop_back();
    tab.Form_Load();
    EXPECT_EQ(entries(), squad());
}

TEST(PressTab, AListOpenedOnAnEarlierVisitStaysClosed)
{
    Tab4Env env;
    env.Open("SessionNo=4\n", Squad());
    frmTab4 tab;
    tab.show();
    tab.Form_Load();
    tab.cboRoller->showPopup();
    tab.cboRoller->hidePopup();
    tab.Form_Unload(TabFormKeyForTests());
    tab.Form_Load();
    EXPECT_FALSE(tab.cboRoller->view()->window()->isVisible());
}
