// The two scouting trips on the Coaching & Scouting tab and in the scouting department, the
// department's two ways of opening, and its event log.
#include "ClubTestEnv.h"
#include "club/ui/ClubWidgets.h"
#include "club/ui/frmScout.h"
#include "club/ui/frmScoutingDept.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>
#include "platform/Shell.h"
#include "core/TeamFile.h"

namespace {

// Flushes the ini cache first, so the section is read from the file as last written and not from a
// cached copy.
QString AuxBody()
{
    IniFlushCache();
    QString body;
    DataTextRetrieve("[ScoutingEvents]", body, false, gAuxFile);
    return body;
}

// The department shows the session's fixtures: a team opened with its fixture list.
void WriteFixtures(ClubEnv& env)
{
    // Points gFixtureFile at a two-line list, CITY at home and UNITED away, which the department's
    // fixture tree and event lists read.
    gNoSessions = 16;
    gFixtureFile = env.Path("Files/ROVERS.Fxt");
    env.WriteFile("Files/ROVERS.Fxt", "[Fixtures]\n1,1,CITY,LEAGUE,1,HOME,False,False,1\n"
                                      "2,1,UNITED,LEAGUE,1,AWAY,False,False,2\n");
}

// Fills the event dialog as the manager would and confirms it.
std::function<int(QDialog*)> EnterEvent(const QString& team, const QString& session, const QString& spend,
                                        bool numbers, const QString& notes)
{
    // Runs as the scripted body of the event dialog; returning Accepted tells the scripted modal
    // the dialog was confirmed.
    return [=](QDialog* d) {
        auto* s = static_cast<frmScout*>(d);
        // Before a team is picked, OK must not be enabled while the team list has no selection;
        // once team and session are set, it must be.
        EXPECT_FALSE(s->cmdOK->isEnabled() && s->cboTeam->currentIndex() < 0);
        s->cboTeam->setCurrentText(team);
        s->cboSession->setCurrentText(session);
        EXPECT_TRUE(s->cmdOK->isEnabled());
        s->txtSpend->setText(spend);
        s->chkNumbers->setChecked(numbers);
        s->txtNotes->setPlainText(notes);
        s->cmdOK->click();
        return QDialog::Accepted;
    };
}

// The trip slot behaves the same on both windows: the type cycle, its layout and what it clears.
TEST(ScoutingTrips, TypeCycleAndLayoutOnTheTabAndInTheDepartment)
{
    ClubEnv env;
    env.Open();
    frmTab1* tab = env.Load();
    frmScoutingDept dept;
    // The department board is seeded from the tab's board, so both windows start with the same
    // trip; the loop then drives each window's own controls by object name.
    dept.Board().InitScoutingDept(&tab->Board());
    dept.ShowBoard();

    for (QWidget* w : {static_cast<QWidget*>(tab), static_cast<QWidget*>(&dept)}) {
        SCOPED_TRACE(w->objectName().toStdString());
        auto* button = w->findChild<QPushButton*>("cmdScout1");
        auto* team = w->findChild<QComboBox*>("cboScoutTeam1");
        auto* opp = w->findChild<QComboBox*>("cboScoutOpp1");
        auto* venue = w->findChild<QComboBox*>("cboScoutVenue1");
        auto* name = w->findChild<QLineEdit*>("txtScout1");
        auto* at = w->findChild<QLineEdit*>("txtScoutAt1");
        auto* extra = w->findChild<QLineEdit*>("txtExtraInfo1");
        auto* desc = w->findChild<QLabel*>("labScoutDesc1");
        ASSERT_TRUE(button && team && opp && venue && name && at && extra && desc);
        // Slot 1 starts as a team trip on UNITED, as the orders file opened by ClubEnv gives it.
        EXPECT_EQ(button->text(), "#1 - Scout a team");
        EXPECT_EQ(team->currentText(), "UNITED");

        button->click();  // Europe: both lists " None", names empty, extra "0", venue kept
        EXPECT_EQ(button->text(), "#1 - European scouting");
        EXPECT_TRUE(team->isHidden());
        EXPECT_FALSE(name->isHidden());
        EXPECT_FALSE(at->isHidden());
        EXPECT_EQ(team->currentText(), " None");
        EXPECT_EQ(opp->currentText(), " None");
        EXPECT_EQ(extra->text(), "0");
        EXPECT_EQ(venue->currentText(), "Away");
        EXPECT_EQ(desc->text(), "Opponent's name :");

        button->click();  // Player: team list back, venue empty and off
        EXPECT_EQ(button->text(), "#1 - Scout a player");
        EXPECT_FALSE(team->isHidden());
        EXPECT_TRUE(opp->isHidden());
        EXPECT_FALSE(at->isHidden());
        EXPECT_EQ(venue->currentIndex(), -1);
        EXPECT_FALSE(venue->isEnabled());
        EXPECT_EQ(desc->text(), "Player's name :");
        // CITY is picked during the player step, so the next click can show that a team chosen
        // under Player survives the switch back to Team.
        team->setCurrentText("CITY");

        button->click();  // Team: the chosen team stays, venue on again
        EXPECT_EQ(button->text(), "#1 - Scout a team");
        EXPECT_EQ(team->currentText(), "CITY");
        EXPECT_EQ(opp->currentText(), " None");
        EXPECT_TRUE(venue->isEnabled());
        EXPECT_TRUE(at->isHidden());
        EXPECT_TRUE(name->isHidden());
    }
}

// Escape and the close box do what its Ok does: the department works as it goes.
TEST(ScoutingDept, FromTheTabTripsGoInAndComeBackAndTheLogIsSaved)
{
    // A value of 0 means leaving with the OK button; the other two leave with Escape and with the
    // close box, and every run must give the same result.
    for (const int leave : {0, ScriptedModal::kEscape, ScriptedModal::kCloseBox}) {
        SCOPED_TRACE(leave);
        ClubEnv env;
        env.Open();
        env.WriteFile("Files/ROVERS.Aux", "[ScoutingEvents]\r\nUNITED|2|5|FALSE|old note\r\n");
        WriteFixtures(env);
        gNoSessions = 16;
        frmTab1* tab = env.Load();
        // A value typed on the tab before opening must show in the department, which proves the
        // tactical ploys are copied in.
        tab->txtTactical->setText("35");
        const auto work = [](QDialog* d) {
            auto* dept = static_cast<frmScoutingDept*>(d);
            EXPECT_EQ(dept->txtTactical->text(), "35");
            EXPECT_EQ(dept->cmdScout[2]->text(), "#2 - European scouting");
            EXPECT_EQ(dept->txtScout[2]->text(), "AJAX");
            EXPECT_EQ(dept->findChild<QComboBox*>("cboScoutOpp1")->currentText(), "CITY");
            EXPECT_EQ(dept->labASC->text(), "ASC file - not located");
            EXPECT_FALSE(dept->cmdViewAsc->isEnabled());
            EXPECT_FALSE(dept->cmdViewTruncated->isEnabled());
            EXPECT_TRUE(dept->labSuperScout->isHidden());
            EXPECT_EQ(dept->labTeam[1]->text(), "UNITED");
            // slot 2 becomes a player trip watching ATHLETIC's keeper
            dept->cmdScout[2]->click();
            dept->findChild<QComboBox*>("cboScoutTeam2")->setCurrentText("ATHLETIC");
            dept->txtScoutAt[2]->setText("GRANT");
            dept->txtTactical->setText("40");
            // cmdNew opens the event dialog queued second below; the new CITY event lands in row
            // 1, ahead of the old UNITED one.
            dept->cmdNew->click();
            EXPECT_EQ(dept->labTeam[1]->text(), "CITY");
        };
        // For Escape and the close box, the same work runs without an OK click, and the scripted
        // modal performs the leave.
        if (leave)
            env.modal.Dialog(leave, work);
        else
            env.modal.Dialog([&](QDialog* d) {
                work(d);
                static_cast<frmScoutingDept*>(d)->cmdOK->click();
                return QDialog::Accepted;
            });
        // Scripted modals are used in the order they open: first the department, then the event
        // dialog it opens.
        env.modal.Dialog(EnterEvent("CITY", "4", "25", true, "plays 4-4-2"));
        tab->cmdScoutingDept->click();
        EXPECT_TRUE(env.modal.Done());

        // The new event is written ahead of the old one, with fields joined by "|", lines by CR
        // LF, and the numbers box stored as TRUE.
        EXPECT_EQ(AuxBody(), "CITY|4|25|TRUE|plays 4-4-2\r\nUNITED|2|5|FALSE|old note");
        EXPECT_EQ(tab->txtTactical->text(), "40");
        EXPECT_EQ(tab->cmdScout[2]->text(), "#2 - Scout a player");
        EXPECT_EQ(tab->cboScoutTeam[2]->currentText(), "ATHLETIC");
        EXPECT_EQ(tab->txtScoutAt[2]->text(), "GRANT");
        EXPECT_FALSE(tab->cboScoutVenue[2]->isEnabled());
        env.Leave();
        // ScoutNo2 carries the number that goes with ATHLETIC in the team list; as a player trip,
        // slot 2 writes an empty venue and opponent number 0.
        for (const auto& [key, value] : std::vector<std::pair<QString, QString>>{
                 {"ScoutType2", "Player"}, {"ScoutNo2", "8"}, {"ScoutName2", "ATHLETIC"}, {"ScoutOppNo2", "0"},
                 {"ScoutOppName2", "GRANT"}, {"ScoutVenue2", ""}, {"ScoutInfo2", "0"}, {"ScoutName1", "UNITED"}})
            EXPECT_EQ(ClubEnv::Key("Scouting", key), value) << key.toStdString();
        EXPECT_EQ(ClubEnv::Key("Financial", "TacticalPloys"), "40");
    }
}

// Teams go back by name: a tab list sorted apart from the department's keeps its team.
TEST(ScoutingDept, TripsCopyByTeamNameNotListPosition)
{
    ClubEnv env;
    env.Open();
    frmTab1* tab = env.Load();
    club::CoachingBoard& board = tab->Board();
    // Moving both Items and Data keeps each name with its own number while changing the positions,
    // so a copy made by list index would pick the wrong team.
    board.cboScoutOpp[1].Items.move(1, 3);  // the tab's list in another order
    board.cboScoutOpp[1].Data.move(1, 3);
    board.cboScoutOpp[1].SelectExact("CITY");
    club::ScoutingDeptBoard dept;
    dept.InitScoutingDept(&board);
    EXPECT_EQ(dept.cboScoutOpp[1].Text(), "CITY");
    dept.cboScoutOpp[1].SelectExact("UNITED");
    dept.CopyScoutingToTab1(board);
    EXPECT_EQ(board.cboScoutOpp[1].Text(), "UNITED");
    // After the copy, the tab's list holds UNITED with the number that travels with it in the
    // tab's own list, not the department's position.
    EXPECT_EQ(board.cboScoutOpp[1].CurrentData().toInt(), 3);
}

TEST(ScoutingDept, FreeTextTripsStayFreeTextOnBothWindows)
{
    ClubEnv env;
    // A league list holding only an empty name leaves no teams to choose, which puts both windows
    // into free-text mode.
    gLeagueTeamNames = {QString()};
    gLeagueTeamNos = {0};
    env.Open();
    // Opening without league teams shows a message box; scripting it lets the load go on.
    env.modal.MsgBox("Please note");
    WriteFixtures(env);
    frmTab1* tab = env.Load();
    env.modal.Dialog([&](QDialog* d) {
        auto* dept = static_cast<frmScoutingDept*>(d);
        // In free-text mode the type button is off, and the typed name box replaces the team list.
        EXPECT_FALSE(dept->cmdScout[1]->isEnabled());
        EXPECT_FALSE(dept->txtScout[1]->isHidden());
        EXPECT_TRUE(dept->findChild<QComboBox*>("cboScoutTeam1")->isHidden());
        EXPECT_EQ(dept->txtScout[1]->text(), "UNITED");
        dept->txtScoutAt[1]->setText("ROVERS RES");
        dept->cmdOK->click();
        return QDialog::Accepted;
    });
    tab->cmdScoutingDept->click();
    EXPECT_FALSE(tab->txtScout[1]->isHidden());
    EXPECT_TRUE(tab->cboScoutTeam[1]->isHidden());
    EXPECT_FALSE(tab->cmdScout[1]->isEnabled());
    EXPECT_EQ(tab->labScoutDesc[1]->text(), "Versus ( or Player Name ) :");
    env.Leave();
    // The trip is saved as a team trip with the typed names, as in the free-text branch of
    // ScoutingTripKeys.
    EXPECT_EQ(ClubEnv::Key("Scouting", "ScoutName1"), "UNITED");
    EXPECT_EQ(ClubEnv::Key("Scouting", "ScoutOppName1"), "ROVERS RES");
    EXPECT_EQ(ClubEnv::Key("Scouting", "ScoutType1"), "Team");
}

// The Match-tab way: the department reads and writes the team file itself; the ".asc" state is
// checked on this way too.
TEST(ScoutingDept, FromAMatchTabTheTeamFileIsReadAndWritten)
{
    ClubEnv env;
    QString orders = QString::fromLatin1(kClubOrders);
    // Slot 2 becomes a player trip on CITY and a SuperScout flag is added, so the department's own
    // reading of the team file can be checked.
    orders.replace("ScoutType2=Europe", "ScoutType2=Player");
    orders.replace("ScoutName2=AJAX", "ScoutName2=CITY");
    orders += "\n[ThisSession]\nSuperScout=yes\n";
    env.Open(orders);
    env.WriteFile("Files/ROVERS.asc", "x");
    gAscFile = env.Path("Files/ROVERS.asc");
    club::ScoutingDeptBoard dept;
    // With nullptr there is no tab board, so the department reads and writes the team file through
    // LoadScoutingOrders and SaveScoutingOrders.
    dept.InitScoutingDept(nullptr);
    dept.LoadScoutingOrders();
    EXPECT_EQ(dept.labASC.Text, "ASC file located and available");
    EXPECT_TRUE(dept.cmdViewAscEnabled);
    EXPECT_TRUE(dept.labSuperScout.Visible);
    EXPECT_EQ(dept.txtTactical.Text, "20");
    EXPECT_EQ(dept.cboScoutTeam[2].Text(), "CITY");
    EXPECT_EQ(dept.cboScoutVenue[2].Text(), "Home");
    EXPECT_FALSE(dept.cboScoutVenue[2].Enabled);
    // Removing the file and building a fresh board shows that the ASC label is set when
    // InitScoutingDept runs.
    QFile::remove(gAscFile);
    club::ScoutingDeptBoard again;
    again.InitScoutingDept(nullptr);
    EXPECT_EQ(again.labASC.Text, "ASC file - not located");

    dept.cmdScout_Click(1);  // to Europe
    dept.txtScout[1].Text = "AJAX";
    dept.txtTactical.Text = "7";
    // Saving writes the team file directly; the flush makes the reads below see it. Slot 1, now
    // European, keeps the venue "Away" and writes 49 for both numbers.
    dept.SaveScoutingOrders();
    IniFlushCache();
    for (const auto& [key, value] : std::vector<std::pair<QString, QString>>{
             {"ScoutType1", "Europe"}, {"ScoutNo1", "49"}, {"ScoutName1", "AJAX"}, {"ScoutOppNo1", "49"},
             {"ScoutVenue1", "Away"}, {"ScoutType2", "Player"}, {"ScoutVenue2", "Home"}, {"ScoutOppNo2", "0"}})
        EXPECT_EQ(ClubEnv::Key("Scouting", key), value) << key.toStdString();
    EXPECT_EQ(ClubEnv::Key("Financial", "TacticalPloys"), "7");
}

TEST(ScoutingDept, EventsAreAddedEditedDeletedAndClearedWithTheirQuestions)
{
    ClubEnv env;
    env.Open();
    // The file holds UNITED first and CITY second, yet CITY shows in row 1. labTeam has one more
    // entry than there are events, so the rows run from 1.
    env.WriteFile("Files/ROVERS.Aux", "[ScoutingEvents]\r\nUNITED|2|5|FALSE|a\r\nCITY|9|0|TRUE|b\r\n");
    gNoSessions = 16;
    frmScoutingDept dept;
    dept.Form_Load();
    dept.Board().InitScoutingDept(nullptr);
    ASSERT_EQ(dept.labTeam.size(), 3u);
    EXPECT_EQ(dept.labTeam[1]->text(), "CITY");
    EXPECT_FALSE(dept.cmdEdit->isEnabled());

    // select, a second click clears, a further one selects
    QTest::mouseClick(dept.labSpend[2], Qt::LeftButton);
    EXPECT_TRUE(dept.cmdEdit->isEnabled());
    // The selected row is painted light yellow and goes back to white once the selection clears.
    EXPECT_EQ(club::PaintOf(dept.labNotes[2]), club::LightYellow());
    QTest::mouseClick(dept.labTeam[1], Qt::LeftButton);
    EXPECT_FALSE(dept.cmdDelete->isEnabled());
    EXPECT_EQ(club::PaintOf(dept.labNotes[2]), QColor(Qt::white));
    QTest::mouseClick(dept.labNotes[2], Qt::LeftButton);

    // editing the session moves the event; the dialog shows the event first
    env.modal.Dialog([](QDialog* d) {
        auto* s = static_cast<frmScout*>(d);
        EXPECT_EQ(s->windowTitle(), "Edit a scout event");
        EXPECT_EQ(s->cboTeam->currentText(), "UNITED");
        EXPECT_EQ(s->txtSpend->text(), "5");
        s->cboTeam->setCurrentText("ATHLETIC");
        s->cmdOK->click();
        return QDialog::Accepted;
    });
    dept.cmdEdit->click();
    // The renamed event moves to row 1 and keeps its spend of 5; Changed marks the log to be
    // written.
    EXPECT_EQ(dept.labTeam[1]->text(), "ATHLETIC");
    EXPECT_EQ(dept.labSpend[1]->text(), "5");
    EXPECT_TRUE(dept.Board().Log.Changed);

    // a cancelled dialog and a No change nothing
    env.modal.Dialog([](QDialog* d) {
        static_cast<frmScout*>(d)->cmdCancel->click();
        return QDialog::Rejected;
    });
    // The queued dialog is cancelled, so no event is added.
    dept.cmdNew->click();
    // This selects CITY, now in row 2, which the delete question names with its session.
    QTest::mouseClick(dept.labTeam[2], Qt::LeftButton);
    // The answer No keeps the event; the answer Yes below removes it, leaving two rows.
    env.modal.MsgBox("Are you sure you want to remove details of the scout of CITY on session #9?", platform::vbNo);
    dept.cmdDelete->click();
    EXPECT_EQ(dept.labTeam.size(), 3u);
    env.modal.MsgBox("Are you sure you want to remove details of the scout of CITY on session #9?", platform::vbYes);
    dept.cmdDelete->click();
    EXPECT_EQ(dept.labTeam.size(), 2u);
    EXPECT_EQ(env.modal.seen.back().title, "Delete a scouting event");

    // The question's two CRs are part of the text the scripted box must match.
    env.modal.MsgBox("Are you sure you want to delete all scouting events?\r\rThey will be gone forever!!",
                     platform::vbYes);
    dept.cmdZap->click();
    EXPECT_EQ(dept.labTeam.size(), 1u);
    // A fresh ScoutingLog reading the saved file finds no events, so clearing the log reached the
    // file.
    dept.ScoutSaveSettings();
    IniFlushCache();
    club::ScoutingLog again;
    again.Load(gAuxFile);
    EXPECT_EQ(again.Count(), 0);
}

// Escape and the close box on the event form, or on a question to delete, change nothing of
// the log, even with the form filled in: the file is as it was when the department closes.
TEST(ScoutingDept, LeavingAnEventFormOrQuestionKeepsTheLog)
{
    // Changes every field of the form, so any leak into the log would show in the rows or the
    // file.
    const auto fill = [](QDialog* d) {
        auto* s = static_cast<frmScout*>(d);
        s->cboTeam->setCurrentText("ATHLETIC");
        s->cboSession->setCurrentText("3");
        s->txtSpend->setText("40");
        s->txtNotes->setPlainText("changed");
    };
    struct Case {
        const char* button;
        const char* question;  // else the event form
    } cases[] = {
        {"cmdNew", nullptr},
        {"cmdEdit", nullptr},
        {"cmdDelete", "Are you sure you want to remove details of the scout of CITY on session #9?"},
        {"cmdZap", "Are you sure you want to delete all scouting events?"},
    };
    for (const Case& c : cases) {
        for (const int leave : {ScriptedModal::kEscape, ScriptedModal::kCloseBox}) {
            SCOPED_TRACE(std::string(c.button) + (leave == ScriptedModal::kEscape ? " Escape" : " close box"));
            ClubEnv env;
            env.Open();
            env.WriteFile("Files/ROVERS.Aux", "[ScoutingEvents]\r\nUNITED|2|5|FALSE|a\r\nCITY|9|0|TRUE|b\r\n");
            // The file's bytes are kept so they can be compared after the department saves.
            const QByteArray aux = env.ReadFile("Files/ROVERS.Aux");
            gNoSessions = 16;
            frmScoutingDept dept;
            dept.Form_Load();
            dept.Board().InitScoutingDept(nullptr);
            // Selects row 1, CITY, so Edit and Delete have a target; the delete question names
            // CITY on session 9.
            QTest::mouseClick(dept.labTeam[1], Qt::LeftButton);
            ASSERT_TRUE(dept.cmdEdit->isEnabled());
            // Questions are scripted as message boxes that are left; event forms as dialogs that
            // are filled and then left.
            if (c.question)
                env.modal.MsgBox(c.question, leave);
            else
                env.modal.Dialog(leave, fill);
            dept.findChild<QPushButton*>(c.button)->click();
            EXPECT_TRUE(env.modal.Done());
            // Both rows keep their order and text, Changed stays false, and saving leaves the file
            // byte for byte as before.
            ASSERT_EQ(dept.labTeam.size(), 3u);
            EXPECT_EQ(dept.labTeam[1]->text(), "CITY");
            EXPECT_EQ(dept.labTeam[2]->text(), "UNITED");
            EXPECT_EQ(dept.labNotes[1]->text(), "b");
            EXPECT_FALSE(dept.Board().Log.Changed);
            dept.ScoutSaveSettings();
            EXPECT_EQ(env.ReadFile("Files/ROVERS.Aux"), aux);
        }
    }
}

TEST(ScoutingDept, TheLogScrollsToANewEventAndTheWheelStopsAtTheEnd)
{
    ClubEnv env;
    env.Open();
    QString lines = "[ScoutingEvents]\r\n";
    // Sixteen long notes make the list taller than the window, so the scroll bar gets a range.
    for (int s = 1; s <= 16; ++s)
        lines += QStringLiteral("UNITED|%1|0|FALSE|a note long enough to need a second line on a narrow list\r\n").arg(s);
    env.WriteFile("Files/ROVERS.Aux", lines);
    gNoSessions = 16;
    frmScoutingDept dept;
    dept.Form_Load();
    // The dialog is shown and exposed so the layout gives the scroll bar a real maximum before it
    // is checked.
    dept.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dept));
    ASSERT_GT(dept.vScroll->maximum(), 0);
    env.modal.Dialog(EnterEvent("ATHLETIC", "1", "0", false, "first"));
    // From the bottom, adding the ATHLETIC event on session 1 brings the view back to 0.
    dept.vScroll->setValue(dept.vScroll->maximum());
    dept.cmdNew->click();
    EXPECT_EQ(dept.vScroll->value(), 0);
    // Fifty downward wheel steps go past the end, and the value stops at the maximum.
    for (int i = 0; i < 50; ++i)
        dept.MouseWheel(0, -120, 0, 0);
    EXPECT_EQ(dept.vScroll->value(), dept.vScroll->maximum());
}

} // namespace

namespace {

TEST(ScoutingDept, FixtureTreeAndTheStoredPrintOut)
{
    ClubEnv env;
    env.Open();
    WriteFixtures(env);
    // Five sessions give five top-level items; with gSessionNo at 2, the second item is expanded.
    gNoSessions = 5;
    gSessionNo = 2;
    gLeagueName = "NORTHERN";
    // The league print-out has SESSION 2 and SESSION 3 headers, so the stored extract can start at
    // the session after gSessionNo.
    env.WriteFile("league.asc", "NORTHERN LEAGUE\r\nSESSION 2\r\nold\r\n SESSION 3 \r\nROVERS v CITY\r\n");
    frmScoutingDept dept;
    dept.Form_Load();
    dept.FillFixtures(false);
    dept.Board().InitScoutingDept(nullptr);
    dept.ShowBoard();
    ASSERT_EQ(dept.treeFixture->topLevelItemCount(), 5);
    EXPECT_TRUE(dept.treeFixture->topLevelItem(1)->isExpanded());
    EXPECT_EQ(dept.treeFixture->topLevelItem(1)->child(0)->text(0), "#1 AWAY vs. UNITED           (LEAGUE)");
    EXPECT_EQ(dept.labASC->text(), "ASC file - not located");

    // a cancelled choice changes nothing; a chosen print-out is stored and can be viewed
    env.modal.File("");
    // An empty file choice leaves the ASC state as it was.
    dept.cmdUpdateAsc->click();
    EXPECT_FALSE(dept.cmdViewAsc->isEnabled());
    env.modal.File(env.Path("league.asc"));
    dept.cmdUpdateAsc->click();
    EXPECT_EQ(env.modal.seen.back().title, "Open Ascii File");
    EXPECT_EQ(dept.labASC->text(), "ASC file located and available");
    EXPECT_TRUE(dept.cmdViewTruncated->isEnabled());
    // With 3, the text is kept from the line that trims to "SESSION 3" to the end, joined by CR LF
    // with an empty line added; "SESSION 30" is not taken for session 3, so that case is empty.
    EXPECT_EQ(club::TruncatedAscText(QStringList{"a", "SESSION 2", "x", " SESSION 3 ", "y"}, 3), " SESSION 3 \r\ny\r\n\r\n");
    EXPECT_EQ(club::TruncatedAscText(QStringList{"a", "SESSION 30"}, 3), "");

    QStringList opened;
    // The handler records the target instead of opening it; it is reset right after the click so
    // later tests open nothing.
    platform::SetShellOpenHandler([&](const QString& target) {
        opened << target;
        return true;
    });
    dept.cmdViewTruncated->click();
    platform::SetShellOpenHandler({});
    ASSERT_EQ(opened.size(), 1);
    // The view writes its extract to ~fixture.txt in gDataDir, starting at SESSION 3 when
    // gSessionNo is 2.
    QFile extract(gDataDir + "/~fixture.txt");
    ASSERT_TRUE(extract.open(QIODevice::ReadOnly));
    EXPECT_EQ(extract.readAll(), " SESSION 3 \r\nROVERS v CITY\r\n\r\n");
}

} // namespace
