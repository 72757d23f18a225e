// The scouting department opened from a Match tab: it reads the scouting orders from the team
// file, writes them back when it closes, and keeps the event log it was given.
#include "MatchTestEnv.h"
#include "club/ui/frmScout.h"
#include "club/ui/frmScoutingDept.h"
#include "core/LoadSaveIni.h"
#include "core/TeamFile.h"
#include "match/ui/frmTab5.h"
#include "support/ScriptedModal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// Escape and the close box do what its Ok does: the department works as it goes.
TEST(ScoutingFromMatchTab, OrdersGoBackToTheTeamFileAndTheLogIsSaved)
{
    // Each way of leaving the department gets a fresh environment; SCOPED_TRACE labels any failure
    // with the leave code.
    for (const int leave : {0, ScriptedModal::kEscape, ScriptedModal::kCloseBox}) {
        SCOPED_TRACE(leave);
        MatchEnv env;
        MatchEnv::StandardSquad();
        gNoSessions = 16;
        // League names and numbers are parallel lists, with index 0 left empty.
        gLeagueTeamNames = {QString(), "UNITED", "CITY", "ATHLETIC"};
        gLeagueTeamNos = {0, 3, 5, 8};
        gAuxFile = env.Path("team.Aux");
        // The team file gets a Financial section and two scouting orders: order 1 scouts CITY away
        // against UNITED, and order 2 has only its type.
        env.WriteFile("team.Vyd", QString(MatchEnv::kTeam) +
                                      "[Financial]\nTacticalPloys=12\n[Scouting]\nScoutType1=Team\nScoutName1=CITY\n"
                                      "ScoutOppName1=UNITED\nScoutVenue1=Away\nScoutInfo1=5\nScoutType2=Team\n");
        gFixtureFile = env.Path("team.Fxt");
        // A single fixture, so the department's fixture tree has rows to show.
        env.WriteFile("team.Fxt", "[Fixtures]\n4,1,CITY,LEAGUE,1,HOME,False,False,1\n");

        ScriptedModal modal;
        frmTab5 form;
        form.Form_Load();
        // The department is checked as it loads, then order 1 becomes a European trip named AJAX,
        // and cmdNew opens the event form queued next.
        const auto work = [](QDialog* d) {
            auto* dept = static_cast<frmScoutingDept*>(d);
            EXPECT_FALSE(dept->cmdFixtures->isEnabled());
            EXPECT_GT(dept->treeFixture->topLevelItemCount(), 0);
            EXPECT_EQ(dept->txtTactical->text(), "12");
            EXPECT_EQ(dept->findChild<QComboBox*>("cboScoutTeam1")->currentText(), "CITY");
            EXPECT_EQ(dept->labASC->text(), "ASC file - not located");
            dept->cmdScout[1]->click();  // a European trip
            dept->txtScout[1]->setText("AJAX");
            dept->cmdNew->click();
        };
        FillAndLeave(modal, leave, work, "cmdOK");
        // The notes hold a pipe, which the event log stores escaped as %7C.
        modal.Dialog([](QDialog* d) {
            auto* s = static_cast<frmScout*>(d);
            s->cboTeam->setCurrentText("UNITED");
            s->cboSession->setCurrentText("4");
            s->txtNotes->setPlainText("a|b");
            s->cmdOK->click();
            return QDialog::Accepted;
        });
        form.findChild<QPushButton*>("cmdScoutingDept")->click();
        EXPECT_TRUE(modal.Done());
        // Flushed, so the reads below see what the department wrote when it closed.
        IniFlushCache();
        // Order 1 now holds the European trip, and order 2 is left as it was.
        for (const auto& [key, value] : std::vector<std::pair<QString, QString>>{
                 {"ScoutType1", "Europe"}, {"ScoutNo1", "49"}, {"ScoutName1", "AJAX"}, {"ScoutOppNo1", "49"},
                 {"ScoutOppName1", ""}, {"ScoutVenue1", "Away"}, {"ScoutInfo1", "0"}, {"ScoutType2", "Team"}})
            EXPECT_EQ(IniRead(gTeamFile, "Scouting", key, "<absent>"), value) << key.toStdString();
        QString body;
        ASSERT_TRUE(DataTextRetrieve("[ScoutingEvents]", body, false, gAuxFile));
        EXPECT_EQ(body, "UNITED|4|0|FALSE|a%7Cb|%");
    }
}

} // namespace
