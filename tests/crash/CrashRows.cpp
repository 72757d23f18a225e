// The rows of the crash table: each save path of the program as a manager starts it.
#include "crash/CrashTable.h"

#include "club/ui/frmTab1.h"
#include "club/ui/frmTab2.h"
#include "club/ui/frmScout.h"
#include "club/ui/frmScoutingDept.h"
#include "club/ui/frmTab4.h"
#include "fixtures/ui/frmChangeSession.h"
#include "fixtures/ui/frmFixtureEdit.h"
#include "fixtures/ui/frmFixtures.h"
#include "match/ui/frmTab5.h"
#include "print/ui/frmPrint.h"
#include "shell/SquadNumbers.h"
#include "shell/ui/frmNewTeam.h"
#include "shell/ui/frmSettings.h"
#include "shell/ui/frmTab3.h"
#include "core/Gafferly.h"
#include "core/Globals.h"
#include "core/LeagueTables.h"
#include "core/TeamFile.h"
#include "export/StartUp.h"
#include "export/ui/frmStartUp.h"
#include "platform/Process.h"
#include "platform/ProfileFile.h"
#include "platform/System.h"
#include "platform/Shell.h"
#include "shell/Associate.h"
#include "shell/Options.h"
#include "shell/ui/frmMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>

namespace {

using platform::vbNo;
using platform::vbYes;

// Paths here are relative to a run's folder: rows resolve them with run.Path or hand them to
// run.env. The team file, its fixture list and its auxiliary file share one folder and one stem,
// so a row that writes several of them can name them in one set.
const QString kTeam = QStringLiteral("Files/ROVERS.Vyd");
const QString kFixtures = QStringLiteral("Files/ROVERS.Fxt");
const QString kAux = QStringLiteral("Files/ROVERS.Aux");
// The per-user settings file, the one path here outside the team's folder; rows that change
// program settings, the assistant or the start-up contact details give it a set of its own.
const QString kSettings = QStringLiteral(".config/Gafferly/Gafferly.ini");

// The program started as a manager starts it: the shipped league settings, the user's name
// known, the main window loaded.
void StartProgram(CrashRun& run)
{
    // The shipped data files are copied into the run before InitSettings and DataOpenTables are
    // called, so those calls start from the league settings, data and fixture list every row
    // shares.
    run.env.CopyDataFile(QStringLiteral("Gafferly.Ini"));
    run.env.CopyDataFile(QStringLiteral("Gafferly.Dat"));
    run.env.CopyDataFile(QStringLiteral("Fixtures.Csv"));
    // The user name is stored before InitSettings, so the first start finds the name already
    // known.
    TestEnv::SetUserSetting(QStringLiteral("Settings"), QStringLiteral("UserName"), QStringLiteral("Alan Smith"));
    InitSettings();
    InitDirectories();
    DataOpenTables();
    // The main window is kept in the global gFrmMain, which every setup and act below reaches;
    // Load is called before Activate, the order the form itself would run them in.
    gFrmMain = new frmMain();
    gFrmMain->MDIForm_Load();
    gFrmMain->MDIForm_Activate();
}

// The operator's team file at session Session (4 as the operator wrote it), with its fixture
// list, opened through File > Open.
void OpenTeam(CrashRun& run, int session = 4, const QString& teamFile = kTeam,
              const QString& operatorFile = QStringLiteral("operator.Vyd"))
{
    // Opening needs a started program, since the File > Open below goes through gFrmMain.
    StartProgram(run);
    QDir().mkpath(run.Path(QStringLiteral("Files")));
    // Both folders are made: Files for the fixture list, and the team file's own folder, which
    // differs from Files when a row keeps the team elsewhere, as kElsewhere does.
    QDir().mkpath(QFileInfo(run.Path(teamFile)).absolutePath());
    QFile given(TestDataDir() + QLatin1Char('/') + operatorFile);
    given.open(QIODevice::ReadOnly);
    QFile team(run.Path(teamFile));
    team.open(QIODevice::WriteOnly);
    // Only the exact text SessionNo=4 with its CRLF ending is replaced, so the operator file must
    // keep that form; session 16, for example, writes SessionNo=16, and the default 4 leaves the
    // file as given.
    team.write(given.readAll().replace("SessionNo=4\r\n", "SessionNo=" + QByteArray::number(session) + "\r\n"));
    team.close();
    const QString s = QString::number(session);
    // The list holds two sessions: the team's, and the one after it counted from 1 to 16, so
    // session 4 gives sessions 4 and 5, and session 16 gives 16 and 1. Match 2 of the first
    // session is the CITY cup tie that the deletion rows take out.
    run.env.WriteFile(kFixtures, QStringLiteral("[Default List]\nDefaultList=Fixtures.Csv\n\n[Comp Status]\n"
                                                "CUP=True\nBOWL=True\nTROPHY=False\nLEAGUE CUP=False\n"
                                                "CHAMPIONS CUP=False\nCUP WINNERS CUP=False\nSUPER CUP=False\n\n"
                                                "[Fixtures]\n"
                                                "%1,1,UNITED,LEAGUE,4,HOME,False,False,1\n"
                                                "%1,2,CITY,CUP,R3,AWAY,True,True,2\n"
                                                "%1,3,,BOWL,R1,,True,False,3\n"
                                                "%2,1,ATHLETIC,LEAGUE,5,AWAY,False,False,1\n"
                                                "%2,2,,CUP,R4,,True,False,2\n")
                                     .arg(s, QString::number(session % 16 + 1)));
    // File > Open takes its path from this global, so it is set before the menu's handler is
    // called.
    gOpenFileRequest = run.Path(teamFile);
    gFrmMain->mnuFileOpen_Click();
}

// The default reopen step: the team file at kTeam read back through ReopenTeam.
void Reopen(CrashRun& run) { ReopenTeam(run, run.Path(kTeam)); }

// The settings file is read again as at a new start; nothing else to open.
void ReopenSettings(CrashRun&) { platform::ResetReadCache(); }

// Returns the index of the tab whose data's first string is the key, or -1 when no tab carries it;
// callers pass the result straight to SelectTab.
int TabIndex(const QString& key)
{
    for (int i = 0; i < gFrmMain->TabStrip->count(); ++i)
        if (gFrmMain->TabStrip->tabData(i).toStringList().value(0) == key)
            return i;
    return -1;
}

// Tools > Fixture List, Do working the list as the manager does, then OK: the list is saved with
// the match orders it moves when it closes.
std::function<bool(CrashRun&)> InFixtureList(std::function<void(frmFixtures*)> work)
{
    // The dialog is modal, so its handler is queued before the menu click that shows it; the
    // handler does the given work, presses OK and reports Accepted, and the act itself always
    // returns true.
    return [work](CrashRun& run) {
        run.modal.Dialog(QStringLiteral("frmFixtures"), [work](QDialog* d) {
            auto* list = static_cast<frmFixtures*>(d);
            work(list);
            list->cmdOK->click();
            return int(QDialog::Accepted);
        });
        gFrmMain->mnuToolsFixture_Click();
        return true;
    };
}

// The team file and its fixture list as one set, for rows that write both in the same save.
const QStringList kTeamAndList{kTeam, kFixtures};

// Coaching & Scouting's session button, every question of the reset answered as given (the rest
// as a box's keeping answer), the new session's details as the dialog proposes them.
void ResetFrom(CrashRun& run, int session)
{
    // The session given goes to OpenTeam, so the team file and its fixture list start at that
    // session; 16 makes the list's next session 1.
    OpenTeam(run, session);
    // The tab's orders as the tab writes them, so that the reset's own save of them is no change.
    gFrmMain->SelectTab(TabIndex(QStringLiteral("Tab1")));
    gFrmMain->SelectTab(TabIndex(QStringLiteral("Tab3")));
    gFrmMain->SelectTab(TabIndex(QStringLiteral("Tab1")));
    // Answers are queued in the order the reset asks for them: three Yes boxes, the new team
    // dialog accepted through its OK handler, then the cup result form.
    run.modal.MsgBox(QStringLiteral("ARE YOU SURE ?"), vbYes)
        .MsgBox(QStringLiteral("COACHING ?"), vbYes)
        .MsgBox(QStringLiteral("NEW SEASON"), vbYes)
        .Dialog(QStringLiteral("frmNewTeam"), [](QDialog* d) {
            static_cast<frmNewTeam*>(d)->cmdOK_Click();
            return int(QDialog::Accepted);
        })
        // Closing the cup result form unanswered would stop the reset.
        .Dialog(QStringLiteral("frmFixtureDecision"), [](QDialog* d) {
            d->findChild<QPushButton*>(QStringLiteral("cmdWon"))->click();
            // The dialog's own result after the click is returned, so the form decides what it
            // reports.
            return d->result();
        });
}

// The act both reset rows share: the Coaching & Scouting tab's session button, pressed in code; it
// always reports true.
bool PressSessionButton(CrashRun&)
{
    gFrmTab1->cmdSession_Click();
    return true;
}

// The backup the session reset leaves beside the team file.
const QString kBackup = QStringLiteral("Files/ROVERS.Vyd.bak");
// A team folder outside Files, for the exit row.
const QString kElsewhere = QStringLiteral("Elsewhere/ROVERS.Vyd");
// Outputs in the export folder: the PDF the print row writes over, and the orders file Create File
// writes.
const QString kPdf = QStringLiteral("To Brackenfold/ROVERS.pdf");
const QString kExportRtf = QStringLiteral("To Brackenfold/ROVERS.Rtf");

// Each row gives a name, the save functions it claims as file:function keys, its file sets, then
// setup, act and reopen steps. The coverage test collects every claimed key and reports any that
// is not a save function of the sources, so a renamed or moved function must be renamed here too.
std::vector<CrashRow> BuildRows()
{
    std::vector<CrashRow> rows;

    // Leaving Coaching & Scouting for the Squad tab is what saves it: two fields are changed
    // first, so the tab's save has something new to write.
    rows.push_back(CrashRow{
        "tab switch from Coaching & Scouting",
        {"src/platform/ProfileFile.cpp:WriteToDisk", "src/core/ui/TabManagement.cpp:LoadTabForm",
         "src/shell/ui/frmMain.cpp:frmMain::TabStrip_Click", "src/club/ui/frmTab1.cpp:frmTab1::Tab1SaveOrders",
         "src/club/CoachingBoardOrders.cpp:CoachingBoard::Tab1SaveOrders",
         "src/core/LoadSaveIni.cpp:KeepBackup",
         "src/club/ScoutSlot.cpp:SaveScoutingTrips",
         "src/core/SquadStore.cpp:DataSaveTeam"},
        {{kTeam}},
        [](CrashRun& run) {
            OpenTeam(run);
            gFrmMain->SelectTab(TabIndex(QStringLiteral("Tab1")));
        },
        [](CrashRun&) {
            gFrmTab1->txtSupporters->setText(QStringLiteral("25"));
            gFrmTab1->txtTactical->setText(QStringLiteral("3"));
            gFrmMain->SelectTab(TabIndex(QStringLiteral("Tab3")));
            return true;
        },
        Reopen});

    // Calls the options' load and save directly, without the dialog; both booleans are flipped
    // whatever their loaded values, and the act returns what Save returns, so a false from the
    // write is the act's false.
    rows.push_back(CrashRow{
        "options: program settings",
        {"src/shell/Options.cpp:SaveProgramSettings", "src/core/UserSettings.cpp:SettingsWriter::Save",
         "src/platform/Settings.cpp:SaveSettings"},
        {{kSettings}},
        [](CrashRun& run) { OpenTeam(run); },
        [](CrashRun&) {
            options::ProgramPage page = options::LoadProgramSettings();
            page.printSimple = !page.printSimple;
            page.autoSave = !page.autoSave;
            page.mru = QStringLiteral("6");
            SettingsWriter settings;
            options::SaveProgramSettings(page, settings);
            return settings.Save(QStringLiteral("your program settings"));
        },
        ReopenSettings});

    // The dialog's queued handler does all the work inside the menu click; the row has no file
    // sets of its own.
    rows.push_back(CrashRow{
        "Tools > Options: each page left, then OK",
        {"src/shell/ui/frmMain.cpp:frmMain::mnuToolsOptions_Click", "src/shell/ui/frmMain.cpp:frmMain::ShowOptions",
         "src/shell/ui/frmSettings.cpp:frmSettings::cmdOK_Click",
         "src/shell/ui/frmSettings.cpp:frmSettings::SaveTeamSettings",
         "src/shell/ui/frmSettings.cpp:frmSettings::SaveLeagueSettings",
         "src/shell/ui/frmSettings.cpp:frmSettings::SaveProgramSettings",
         "src/shell/Options.cpp:SaveTeamSettings",
         "src/shell/Options.cpp:SaveLeagueSettings",
         "src/shell/ui/frmSettings.cpp:frmSettings::SaveUserSettings"},
        {},
        [](CrashRun& run) {
            OpenTeam(run);
            run.modal.Dialog(QStringLiteral("frmSettings"), [](QDialog* d) {
                auto* options = static_cast<frmSettings*>(d);
                options->Form_Activate();  // as it is shown
                options->txtDerby1->setText(QStringLiteral("TOWN"));
                // Each page is saved as it is left, the last one by OK; the program and e-mail
                // pages both change the settings file.
                for (int page = 1; page < options->TabStrip->count(); ++page) {
                    // The loop starts at 1, so each pass leaves the page before it; a page is
                    // changed only once it is current, and is saved by the next pass or, for the
                    // last page, by OK.
                    options->TabStrip->setCurrentIndex(page);
                    if (options->CurrentSettingsTab == QLatin1String("Program"))
                        options->chkAutoSave->setChecked(!options->chkAutoSave->isChecked());
                    if (options->CurrentSettingsTab == QLatin1String("Email"))
                        options->optEmail[options::kByHand]->click();
                }
                // OK saves the last page and closes the dialog; its result goes back as the modal
                // answer.
                options->cmdOK_Click();
                return options->result();
            });
        },
        [](CrashRun&) {
            // The menu click returns once the queued handler has closed the dialog.
            gFrmMain->mnuToolsOptions_Click();
            // Back in the event loop, the team file's changes reach the disk.
            platform::DoEvents();
            return true;
        },
        Reopen});

    // The same dialog closed with reject instead of OK; the Team page is the only page left before
    // it closes.
    rows.push_back(CrashRow{
        "Tools > Options: a page left, then the close box",
        {"src/shell/ui/frmMain.cpp:frmMain::mnuToolsOptions_Click", "src/shell/ui/frmMain.cpp:frmMain::ShowOptions",
         "src/shell/ui/frmSettings.cpp:frmSettings::SaveTeamSettings", "src/shell/Options.cpp:SaveTeamSettings",
         "src/shell/ui/frmSettings.cpp:frmSettings::reject",
         "src/shell/ui/frmSettings.cpp:frmSettings::SaveUserSettings"},
        {},
        [](CrashRun& run) {
            OpenTeam(run);
            run.modal.Dialog(QStringLiteral("frmSettings"), [](QDialog* d) {
                auto* options = static_cast<frmSettings*>(d);
                options->Form_Activate();  // as it is shown
                options->txtDerby1->setText(QStringLiteral("TOWN"));
                // A per-user setting of the page left, written as the dialog closes.
                options->txtUser->setText(QStringLiteral("JO BLOGGS"));
                options->TabStrip->setCurrentIndex(1);  // the Team page is saved as it is left
                // This text is typed on page 1 after the switch, and that page is never left
                // before reject closes the dialog.
                options->txtLeagueName->setText(QStringLiteral("DROPPED"));
                options->reject();
                return options->result();
            });
        },
        [](CrashRun&) {
            gFrmMain->mnuToolsOptions_Click();
            platform::DoEvents();
            return true;
        },
        Reopen});

    // Leaving one match tab for the next unloads the match form and saves its orders; the zonal
    // box is flipped, so the saved orders differ from those loaded whatever the box held.
    rows.push_back(CrashRow{
        "tab switch from a match",
        {"src/platform/ProfileFile.cpp:WriteToDisk", "src/core/ui/TabManagement.cpp:LoadTabForm",
         "src/shell/ui/frmMain.cpp:frmMain::TabStrip_Click", "src/match/ui/frmTab5.cpp:frmTab5::Form_Unload",
         "src/match/ui/frmTab5.cpp:frmTab5::SaveOrders", "src/match/MatchBoard.cpp:MatchBoard::SaveMatchOrders",
         "src/match/MatchSquad.cpp:SelectionBoard::SaveMarkingEntriesAndTeam", "src/core/SquadStore.cpp:DataSaveTeam"},
        {{kTeam}},
        [](CrashRun& run) {
            OpenTeam(run);
            gFrmMain->SelectTab(TabIndex(QStringLiteral("Match1")));
        },
        [](CrashRun&) {
            gFrmMatch->chkZonal->setChecked(!gFrmMatch->chkZonal->isChecked());
            gFrmMain->SelectTab(TabIndex(QStringLiteral("Match2")));
            return true;
        },
        Reopen});

    // Two press messages and the reserve figure are changed, then Coaching & Scouting is selected,
    // so leaving Press runs the press saves the row claims.
    rows.push_back(CrashRow{
        "tab switch from Press",
        {"src/platform/ProfileFile.cpp:WriteToDisk", "src/core/ui/TabManagement.cpp:LoadTabForm", "src/shell/ui/frmMain.cpp:frmMain::TabStrip_Click",
         "src/club/ui/frmTab4.cpp:frmTab4::SavePressTab", "src/club/PressOrders.cpp:SavePressText",
         "src/club/PressOrders.cpp:SaveRoller", "src/core/TeamFile.cpp:DataTextStageBody"},
        {{kTeam}},
        [](CrashRun& run) {
            OpenTeam(run);
            gFrmMain->SelectTab(TabIndex(QStringLiteral("Tab4")));
        },
        [](CrashRun&) {
            gFrmTab4->txtMessage[1]->setPlainText(QStringLiteral("We go for the double."));
            gFrmTab4->txtMessage[2]->setPlainText(QStringLiteral("ROVERS sign a keeper."));
            gFrmTab4->txtRollerReserve->setText(QStringLiteral("80"));
            gFrmMain->SelectTab(TabIndex(QStringLiteral("Tab1")));
            return true;
        },
        Reopen});

    // One auction bid is filled in slot 1, then the tab is left; leaving it runs the wage, auction
    // and transfer saves the row claims.
    rows.push_back(CrashRow{
        "tab switch from Contracts, Auctions & Transfers",
        {"src/platform/ProfileFile.cpp:WriteToDisk", "src/core/ui/TabManagement.cpp:LoadTabForm",
         "src/shell/ui/frmMain.cpp:frmMain::TabStrip_Click",
         "src/club/ui/frmTab2.cpp:frmTab2::SaveContractsAuctionsTransfers",
         "src/club/TransferRules.cpp:SaveWageOrders",
         "src/club/TransferRules.cpp:SaveAuctionBids",
         "src/club/TransferRules.cpp:SaveTransferOrders"},
        {{kTeam}},
        [](CrashRun& run) {
            OpenTeam(run);
            gFrmMain->SelectTab(TabIndex(QStringLiteral("Tab2")));
        },
        [](CrashRun&) {
            gFrmTab2->txtAuctionNo[1]->setText(QStringLiteral("12"));
            gFrmTab2->txtAuctionName[1]->setText(QStringLiteral("GREEN"));
            gFrmTab2->txtAuctionBid[1]->setText(QStringLiteral("5"));
            gFrmMain->SelectTab(TabIndex(QStringLiteral("Tab1")));
            return true;
        },
        Reopen});

    // The three boxes a deletion asks are queued in order and all answered Yes, so the deletion
    // and the move of orders both go ahead.
    rows.push_back(CrashRow{
        "fixture list closed after a fixture is deleted",
        {"src/fixtures/FixtureListSave.cpp:SaveListWithTeamFile", "src/core/TeamFile.cpp:SaveTeamFilesTogether",
         "src/shell/ui/frmMain.cpp:frmMain::mnuToolsFixture_Click", "src/fixtures/ui/frmFixtures.cpp:ShowFixtureList",
         "src/fixtures/ui/frmFixtures.cpp:frmFixtures::Form_Unload",
         "src/fixtures/FixtureListSave.cpp:TeamFileAfterPlan", "src/fixtures/FixtureRules.cpp:ApplyMatchOrdersPlan"},
        {kTeamAndList},
        [](CrashRun& run) {
            OpenTeam(run);
            run.modal.MsgBox(QStringLiteral("ARE YOU SURE ?"), vbYes)
                .MsgBox(QStringLiteral("DELETE FIXTURE"), vbYes)
                .MsgBox(QStringLiteral("MATCH ORDERS WILL BE CLEARED"), vbYes);
        },
        InFixtureList([](frmFixtures* list) {
            // The cup tie of match 2 goes: the orders of match 3 move up with their fixture.
            list->lstFixture->setCurrentRow(1);
            // The list's click handler is called directly after the row is set in code, so the
            // form takes row 1, the second fixture, as the chosen one before Delete.
            list->lstFixture_Click();
            list->cmdDelete_Click();
        }),
        Reopen});

    // The fixture file is changed under the open team, then a tab is shown; the FIXTURE FILE
    // CHANGED box is answered Yes, and the list is saved with the team file.
    rows.push_back(CrashRow{
        "a tab shown after another program deleted a cup tie from the fixture file",
        {"src/fixtures/FixtureListSave.cpp:FollowFixtureFile", "src/core/ui/TabManagement.cpp:FixtureListFollowsFile",
         "src/core/ui/TabManagement.cpp:LoadTabForm",
         "src/fixtures/FixtureListSave.cpp:SaveListWithTeamFile", "src/core/TeamFile.cpp:SaveTeamFilesTogether"},
        {{kTeam}},
        [](CrashRun& run) {
            OpenTeam(run);
            // CITY's tie goes: the orders made for it are cleared, on the manager's word.
            QFile list(run.Path(kFixtures));
            list.open(QIODevice::ReadOnly);
            QByteArray bytes = list.readAll();
            list.close();
            // CITY's line goes and the bowl tie behind it is renumbered from match 3 to 2; the
            // pattern needs the file on disk to have CRLF endings and session 4 in its first
            // fields.
            bytes.replace("4,2,CITY,CUP,R3,AWAY,True,True,2\r\n4,3,,BOWL,", "4,2,,BOWL,");
            run.env.WriteFile(kFixtures, QString::fromLatin1(bytes));
            run.modal.MsgBox(QStringLiteral("FIXTURE FILE CHANGED"), vbYes);
        },
        [](CrashRun&) {
            gFrmMain->SelectTab(TabIndex(QStringLiteral("Tab3")));
            return true;
        },
        Reopen});

    // Change Session inside the fixture list: the session dialog is answered 5 and the confirm box
    // Yes, and the row's one set is the team file.
    rows.push_back(CrashRow{
        "fixture list: Change Session",
        {"src/fixtures/FixtureListSave.cpp:SaveListWithTeamFile", "src/core/TeamFile.cpp:SaveTeamFilesTogether",
         "src/shell/ui/frmMain.cpp:frmMain::mnuToolsFixture_Click", "src/fixtures/ui/frmFixtures.cpp:ShowFixtureList",
         "src/fixtures/ui/frmFixtures.cpp:frmFixtures::Form_Unload"},
        {{kTeam}},
        [](CrashRun& run) {
            OpenTeam(run);
            run.modal.Dialog(QStringLiteral("frmChangeSession"), [](QDialog* d) {
                auto* c = static_cast<frmChangeSession*>(d);
                c->txtNewSession->setText(QStringLiteral("5"));
                c->cmdOK->click();
                return c->result();
            });
            run.modal.MsgBox(QStringLiteral("CHANGE SESSION"), vbYes);
        },
        InFixtureList([](frmFixtures* list) { list->cmdChangeSession_Click(); }),
        Reopen});

    // The row's one set is the fixture list, written by WriteFixtureList alone.
    rows.push_back(CrashRow{
        "fixture list closed after a fixture of the next session is given its opponent",
        {"src/fixtures/FixtureFile.cpp:WriteFixtureList"},
        {{kFixtures}},
        [](CrashRun& run) { OpenTeam(run); },
        [](CrashRun& run) {
            // No orders were made for the next session's cup tie: the list alone is written.
            run.modal.Dialog(QStringLiteral("frmFixtures"), [&run](QDialog* d) {
                auto* list = static_cast<frmFixtures*>(d);
                // The edit dialog's handler is queued inside the list's handler, before
                // cmdEdit_Click opens it; run is captured by reference, and this handler runs
                // while the act's menu click is still under way.
                run.modal.Dialog(QStringLiteral("frmFixtureEdit"), [](QDialog* e) {
                    auto* edit = static_cast<frmFixtureEdit*>(e);
                    edit->cboOpponent->setCurrentIndex(0);
                    edit->cboVenue->setCurrentIndex(0);
                    edit->cmdOK->click();
                    return edit->result();
                });
                // Index 4 of the session box and row 1 of the list pick the fixture to edit; the
                // opponent and venue boxes then take their first entries.
                list->cboSession->setCurrentIndex(4);
                list->lstFixture->setCurrentRow(1);
                list->lstFixture_Click();
                list->cmdEdit_Click();
                list->cmdOK->click();
                return int(QDialog::Accepted);
            });
            gFrmMain->mnuToolsFixture_Click();
            return true;
        },
        Reopen});

    // Construct List is answered Yes at its warning, at the template found and at the clearing of
    // match orders, so the list is rebuilt and saved with the team file.
    rows.push_back(CrashRow{
        "fixture list: Construct List",
        {"src/fixtures/FixtureListSave.cpp:SaveListWithTeamFile", "src/core/TeamFile.cpp:SaveTeamFilesTogether",
         "src/shell/ui/frmMain.cpp:frmMain::mnuToolsFixture_Click", "src/fixtures/ui/frmFixtures.cpp:ShowFixtureList",
         "src/fixtures/ui/frmFixtures.cpp:frmFixtures::Form_Unload"},
        {kTeamAndList},
        [](CrashRun& run) {
            OpenTeam(run);
            run.modal.MsgBox(QStringLiteral("WARNING"), vbYes)
                .MsgBox(QStringLiteral("FIXTURE TEMPLATE LOCATED"), vbYes)
                .MsgBox(QStringLiteral("MATCH ORDERS WILL BE CLEARED"), vbYes);
        },
        InFixtureList([](frmFixtures* list) { list->cmdConstruct_Click(); }),
        Reopen});

    rows.push_back(CrashRow{
        "fixture list: import of a print-out",
        {"src/fixtures/AscPrintout.cpp:StoreAscFile", "src/fixtures/FixtureListSave.cpp:SaveListWithTeamFile",
         "src/core/TeamFile.cpp:SaveTeamFilesTogether", "src/shell/ui/frmMain.cpp:frmMain::mnuToolsFixture_Click",
         "src/fixtures/ui/frmFixtures.cpp:ShowFixtureList", "src/fixtures/ui/frmFixtures.cpp:frmFixtures::Form_Unload",
         "src/fixtures/ui/frmFixtures.cpp:frmFixtures::cmdImport_Click"},
        {kTeamAndList},
        [](CrashRun& run) {
            OpenTeam(run);
            // The import reads a print-out written into the run's folder: a short file with two
            // matches of session 4.
            run.env.WriteFile(QStringLiteral("northern.asc"),
                              QStringLiteral("  SESSION 4\n  MATCH 1\nROVERS          Vs  TOWN\n"
                                             "  MATCH 2\nWANDERERS       Vs  ROVERS\n"));
            // After the caution box, the queued File answer names the print-out the import is to
            // read.
            run.modal.MsgBox(QStringLiteral("Caution!!"), vbYes).File(run.Path(QStringLiteral("northern.asc")));
        },
        InFixtureList([](frmFixtures* list) { list->cmdImport_Click(); }),
        Reopen});

    // A reset from session 4 writes the team file together with its backup.
    rows.push_back(CrashRow{
        "session reset",
        {"src/club/SessionReset.cpp:ReplaceFiles", "src/club/SessionReset.cpp:BuildNewTeamFile",
         "src/core/TeamFile.cpp:SaveTeamFilesTogether", "src/club/ui/frmTab1.cpp:frmTab1::cmdSession_Click"},
        {{kTeam, kBackup}},
        [](CrashRun& run) { ResetFrom(run, 4); },
        PressSessionButton,
        Reopen});

    // From session 16 the list's next session is 1, so this reset writes the fixture list and the
    // auxiliary file as well as the team file and backup.
    rows.push_back(CrashRow{
        "session reset into a new season",
        {"src/club/SessionReset.cpp:ReplaceFiles", "src/club/SessionReset.cpp:BuildNewTeamFile",
         "src/club/SessionReset.cpp:SessionReset", "src/core/TeamFile.cpp:SaveTeamFilesTogether",
         "src/club/ui/frmTab1.cpp:frmTab1::cmdSession_Click"},
        {{kTeam, kFixtures, kBackup, kAux}},
        [](CrashRun& run) {
            ResetFrom(run, 16);
            // A penalty taker the ageing renumbers, saved with his backup before the reset: the
            // backup of his new number goes with the new team file.
            QComboBox* taker = gFrmTab1->cboPenalties;
            // The taker is chosen after ResetFrom's own tab switches, so a further Squad tab and
            // back is needed to save him with his backup before the act.
            taker->setCurrentIndex(taker->findText(QStringLiteral("SMITH"), Qt::MatchContains));
            gFrmMain->SelectTab(TabIndex(QStringLiteral("Tab3")));
            gFrmMain->SelectTab(TabIndex(QStringLiteral("Tab1")));
        },
        PressSessionButton,
        Reopen});

    // The Squad tab's number change of player From to the free or held number To, then the tab left.
    const auto renumber = [](int from, int to) {
        // The act returns ChangePlayerNumber's result, so a false from the change is the act's
        // false; Coaching & Scouting is selected after it to leave the Squad tab.
        return [from, to](CrashRun&) {
            const bool changed = ChangePlayerNumber(from, to);
            gFrmMain->SelectTab(TabIndex(QStringLiteral("Tab1")));
            return changed;
        };
    };
    // The Squad tab is made current in setup, so the act's tab switch leaves it.
    rows.push_back(CrashRow{
        "renumbering a player",
        {"src/platform/ProfileFile.cpp:WriteToDisk", "src/shell/SquadNumbers.cpp:RenumberPlayerInFile",
         "src/core/SquadStore.cpp:DataStageSquad"},
        {{kTeam}},
        [](CrashRun& run) {
            OpenTeam(run);
            gFrmMain->SelectTab(TabIndex(QStringLiteral("Tab3")));
        },
        // The captain takes the number of the player who had 3: every reference follows.
        renumber(7, 3),
        Reopen});

    // Renumbering the penalty taker also moves his backup in the auxiliary file, so the team and
    // auxiliary files form one set.
    rows.push_back(CrashRow{
        "renumbering the penalty taker",
        {"src/shell/SquadNumbers.cpp:WrittenWithPenaltyBackup", "src/shell/SquadNumbers.cpp:RenumberPlayerInFile",
         "src/core/TeamFile.cpp:SaveTeamFilesTogether"},
        {{kTeam, kAux}},
        [](CrashRun& run) {
            OpenTeam(run);
            // The Coaching & Scouting tab, left, keeps his backup in the auxiliary file.
            gFrmMain->SelectTab(TabIndex(QStringLiteral("Tab1")));
            gFrmMain->SelectTab(TabIndex(QStringLiteral("Tab3")));
        },
        // The penalty taker takes the free number 3: his backup follows with the team file.
        renumber(2, 3),
        Reopen});

    // Another program replaces the team file while the Squad tab shows it; on Yes the tab writes
    // its player into the squad on disk before the number box runs.
    rows.push_back(CrashRow{
        "the Squad tab's number box over a team file another program changed: his player written into its squad on Yes",
        {"src/platform/ProfileFile.cpp:WriteToDisk", "src/core/ui/TabManagement.cpp:SaveTabFormInPlace",
         "src/core/SquadStore.cpp:DataSaveTeam", "src/core/SquadStore.cpp:StageSquadOverOthers",
         "src/shell/ui/frmTab3.cpp:frmTab3::ChangeSquadNumber"},
        {{kTeam}},
        [](CrashRun& run) {
            OpenTeam(run);
            gFrmMain->SelectTab(TabIndex(QStringLiteral("Tab3")));
            // Everything cached is flushed first, so the other program's copy starts from the file
            // as this program would leave it.
            platform::ProfileFlushAll();
            // Another program's save: a new file put in place of the one read.
            QFile other(run.Path(kTeam + QStringLiteral(".other")));
            other.open(QIODevice::WriteOnly);
            // One player's name differs in the copy, so the file put in place no longer matches
            // what was read.
            other.write(run.env.ReadFile(kTeam).replace("\r\n9,DAVIES,", "\r\n9,DAVIS,"));
            other.close();
            QFile::remove(run.Path(kTeam));
            QFile::rename(other.fileName(), run.Path(kTeam));
            // The in-memory squad is changed too, so writing it over the other program's squad has
            // a change to carry.
            gSquad[1].Name = QStringLiteral("NEWNAME");
            run.modal.MsgBox(QStringLiteral("TEAM FILE CHANGED"), vbYes);
        },
        [](CrashRun&) {
            // The number's box itself is left with Cancel: the squad was written before it.
            gFrmMain->findChild<frmTab3*>()->ChangeSquadNumber(QStringLiteral("4"));
            return true;
        },
        Reopen});

    // File > New as the manager fills it in: CITY of the NORTHERN league.
    const auto newTeam = [](CrashRun& run) {
        // File > New starts from a program with no team open.
        StartProgram(run);
        run.modal.Dialog(QStringLiteral("frmNewTeam"), [](QDialog* d) {
            auto* dialog = static_cast<frmNewTeam*>(d);
            dialog->txtTeamName->setText(QStringLiteral("CITY"));
            dialog->txtLeagueName->setText(QStringLiteral("NORTHERN"));
            // The dialog is accepted through its OK handler, with only the team and league names
            // filled in.
            dialog->cmdOK_Click();
            return int(QDialog::Accepted);
        });
    };
    // The act each File > New row shares; it always reports true.
    const auto pressFileNew = [](CrashRun&) {
        gFrmMain->mnuFileNew_Click();
        return true;
    };
    // Reopens the new team's file, named after the team typed in the dialog.
    const auto reopenNewTeam = [](CrashRun& run) { ReopenTeam(run, run.Path(QStringLiteral("Files/CITY.Vyd"))); };

    // One set, the CITY team file, written in the two steps inSteps names.
    rows.push_back(CrashRow{
        .name = "File > New",
        .covers = {"src/core/NewTeamFile.cpp:DataNewFile", "src/shell/ui/frmMain.cpp:frmMain::NewTeam",
                   "src/shell/ui/frmMain.cpp:frmMain::LeaveTeamFor",
                   "src/shell/ui/frmMain.cpp:frmMain::AddToMRU",
                   "src/core/ui/TabManagement.cpp:LoadTabForm", "src/core/SquadStore.cpp:DataSaveTeam"},
        .sets = {{QStringLiteral("Files/CITY.Vyd")}},
        .setup = newTeam,
        .act = pressFileNew,
        .reopen = reopenNewTeam,
        .inSteps = "the new file is written as created, then the Squad tab it opens on saves the empty squad"});

    // A CITY team and its auxiliary file are written after newTeam has queued the dialog's
    // answers, before the act; the FILE ALREADY EXISTS box is answered Yes, so the new team goes
    // over them.
    rows.push_back(CrashRow{
        .name = "File > New over a team of its name",
        .covers = {"src/core/NewTeamFile.cpp:DataNewFile", "src/shell/ui/frmMain.cpp:frmMain::NewTeam"},
        .sets = {{QStringLiteral("Files/CITY.Vyd"), QStringLiteral("Files/CITY.Aux")}},
        .setup =
            [newTeam](CrashRun& run) {
                newTeam(run);
                // The team it replaces, with the backup it left: the backup goes with it.
                QFile given(TestDataDir() + QStringLiteral("/operator.Vyd"));
                given.open(QIODevice::ReadOnly);
                run.env.WriteFile(QStringLiteral("Files/CITY.Vyd"), QString::fromLatin1(given.readAll()));
                run.env.WriteFile(QStringLiteral("Files/CITY.Aux"),
                                  QStringLiteral("[Backup Settings]\r\nPenaltyPlayerNo=2 R*BAKER\r\n"
                                                 "YouthPlayerName=K.OKAFOR\r\nYouthPlayerPos=MF\r\nYouthPlayerNat=NGA\r\n"));
                run.modal.MsgBox(QStringLiteral("FILE ALREADY EXISTS"), vbYes);
            },
        .act = pressFileNew,
        .reopen = reopenNewTeam,
        .inSteps = "the new file is written as created, then the Squad tab it opens on saves the empty squad"});

    // The new team file and its fixture list are separate sets, one for each write, where the
    // fixture list rows put both in one set.
    rows.push_back(CrashRow{
        .name = "File > New with its fixture list built from the template",
        .covers = {"src/shell/OpenTeam.cpp:DataAdoptNewTeamFile", "src/shell/ui/frmMain.cpp:frmMain::NewTeam"},
        .sets = {{QStringLiteral("Files/CITY.Vyd")}, {QStringLiteral("Files/CITY.Fxt")}},
        .setup =
            [newTeam](CrashRun& run) {
                newTeam(run);
                run.modal.MsgBox(QStringLiteral("UNABLE TO LOCATE FIXTURE FILE"), vbYes)
                    .MsgBox(QStringLiteral("FIXTURE TEMPLATE LOCATED"), vbYes)
                    .MsgBox(QStringLiteral("MATCH ORDERS WILL BE CLEARED"), vbYes);
            },
        .act = pressFileNew,
        .reopen = reopenNewTeam,
        .inSteps = "the new file is written as created, its fixture list as it is taken on, then the Squad tab "
                   "it opens on saves the empty squad"});

    rows.push_back(CrashRow{
        .name = "print to a PDF file",
        .covers = {"src/print/PageCanvas.cpp:PdfFileDestination::OpenFile", "src/print/ui/frmPrint.cpp:PrintTicked",
                   "src/print/ui/frmPrint.cpp:RunPrintCommand", "src/shell/ui/frmMain.cpp:frmMain::mnuFilePrint_Click"},
        .sets = {{kPdf}},
        .setup =
            [](CrashRun& run) {
                // A file already stands at the PDF path, so the print writes over it; the File
                // answer gives the path, and the dialog picks the PDF printer, clicks the third
                // report box and asks for one copy.
                OpenTeam(run);
                run.env.WriteFile(kPdf, QStringLiteral("the last print"));
                run.modal.File(run.Path(kPdf)).Dialog(QStringLiteral("frmPrint"), [](QDialog* d) {
                    auto* dialog = static_cast<frmPrint*>(d);
                    dialog->cboPrinter->setCurrentIndex(dialog->cboPrinter->findText(PdfPrinterName()));
                    dialog->cboPrinter_Click();
                    dialog->chkReport[2]->click();
                    dialog->txtCopy->setText(QStringLiteral("1"));
                    dialog->txtCopy_Validate();
                    dialog->cmdOk->click();
                    return int(QDialog::Accepted);
                });
            },
        .act =
            [](CrashRun&) {
                gFrmMain->mnuFilePrint_Click();
                return true;
            },
        .reopen = Reopen,
        // The PDF writer stamps the file with the time it was made.
        .sameToTheManager = [](const QString&, const QByteArray& bytes) {
            // Matches the /CreationDate entry of D: followed by digits and Z; removing it lets two
            // prints that differ only in their time compare the same.
            static const QRegularExpression stamp(QStringLiteral("/CreationDate \\(D:\\d+Z\\)"));
            return QString::fromLatin1(bytes).replace(stamp, QString()).toLatin1();
        }});

    rows.push_back(CrashRow{
        "Create File",
        {"src/export/ExportFiles.cpp:WriteOrderFiles", "src/core/TeamFile.cpp:SaveTeamFilesTogether",
         "src/shell/ui/frmMain.cpp:frmMain::mnuFileCreate_Click"},
        {{kExportRtf, QStringLiteral("To Brackenfold/NOR7.Vyi")}},
        [](CrashRun& run) {
            OpenTeam(run);
            // The coaching dialog's handler is queued before the first create in setup and accepts
            // it with OK.
            run.modal.Dialog(QStringLiteral("frmCoaching"), [](QDialog* d) {
                d->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
                return int(QDialog::Accepted);
            });
            // The orders created once already; the manager changed one and creates them again.
            gFrmMain->mnuFileCreate_Click();
            gFrmMain->SelectTab(TabIndex(QStringLiteral("Tab1")));
            gFrmTab1->txtSupporters->setText(QStringLiteral("25"));
            // The turn sheet tab is selected last, so leaving Coaching & Scouting saves the change
            // before the act's create.
            gFrmMain->SelectTab(TabIndex(QStringLiteral("TurnSheet")));
        },
        [](CrashRun&) {
            gFrmMain->mnuFileCreate_Click();
            return true;
        },
        Reopen});

    // The settings file and the orders files are separate sets, written in the order inSteps
    // gives.
    rows.push_back(CrashRow{
        "File > Create with an assistant employed on the way",
        {"src/core/ui/frmCoaching.cpp:frmCoaching::chkGrubbsy_Click"},
        {{kSettings}, {kExportRtf, QStringLiteral("To Brackenfold/NOR7.Vyi")}},
        [](CrashRun& run) {
            OpenTeam(run);
            run.modal.MsgBox(QStringLiteral("Warning!!!"), vbYes).Dialog(QStringLiteral("frmCoaching"), [](QDialog* d) {
                // After the warning box is answered Yes, the assistant box is ticked and the
                // coaching dialog accepted.
                d->findChild<QCheckBox*>(QStringLiteral("chkGrubbsy"))->click();
                d->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
                return int(QDialog::Accepted);
            });
        },
        [](CrashRun&) {
            gFrmMain->mnuFileCreate_Click();
            return true;
        },
        Reopen,
        "the choice of assistant is written as it is ticked, then the orders files"});

    rows.push_back(CrashRow{
        "a fixture list built at the open of a team with orders and none",
        {"src/fixtures/FixtureListSave.cpp:SaveNewFixtureListWithOrders", "src/fixtures/FixtureFile.cpp:LoadFixtureFile",
         "src/fixtures/FixtureTemplates.cpp:BuildFixtureFile", "src/fixtures/FixtureListSave.cpp:SaveListWithTeamFile",
         "src/core/TeamFile.cpp:SaveTeamFilesTogether", "src/fixtures/FixtureListSave.cpp:TeamFileAfterPlan",
         "src/fixtures/FixtureRules.cpp:ApplyMatchOrdersPlan"},
        {kTeamAndList},
        [](CrashRun& run) {
            // Opened once with its list, so that the open's own save of the squad changes nothing
            // more; then the list is lost.
            OpenTeam(run);
            // The list is removed after one open, and the act opens the team again; the three
            // boxes queued here are answered then, so the template list is built and saved with
            // the team file.
            QFile::remove(run.Path(kFixtures));
            // The template's fixtures have no opponents: the orders of matches 1 and 2 are reset
            // with the list's write, on the manager's word, never left under them.
            run.modal.MsgBox(QStringLiteral("UNABLE TO LOCATE FIXTURE FILE"), vbYes)
                .MsgBox(QStringLiteral("FIXTURE TEMPLATE LOCATED"), vbYes)
                .MsgBox(QStringLiteral("MATCH ORDERS WILL BE CLEARED"), vbYes);
        },
        [](CrashRun& run) {
            gOpenFileRequest = run.Path(kTeam);
            gFrmMain->mnuFileOpen_Click();
            return true;
        },
        Reopen});

    rows.push_back(CrashRow{
        "opening a team file that a web mail client broke",
        {"src/core/TeamFile.cpp:DataTestWebMail", "src/shell/ui/frmMain.cpp:frmMain::FileOpen",
         "src/shell/OpenTeam.cpp:DataLoadTeamFile",
         "src/shell/ui/frmMain.cpp:frmMain::AddToMRU"},
        {{kTeam}},
        [](CrashRun& run) {
            // The broken file is opened from a started program with no team open before.
            StartProgram(run);
            QDir().mkpath(run.Path(QStringLiteral("Files")));
            QFile::copy(TestDataDir() + QStringLiteral("/operator_lf.Vyd"), run.Path(kTeam));
            // The copy is given owner read and write, so the repair can write it whatever the test
            // data file allowed.
            QFile(run.Path(kTeam)).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            // The problem box is queued with Yes before the open is requested.
            run.modal.MsgBox(QStringLiteral("I have detected a problem with the supplied file."), vbYes);
        },
        [](CrashRun& run) {
            gOpenFileRequest = run.Path(kTeam);
            gFrmMain->mnuFileOpen_Click();
            return true;
        },
        Reopen,
        "the repaired file is written, then the open saves the squad in its own form"});

    rows.push_back(CrashRow{
        "exit with a team kept outside the data folder",
        {"src/core/AutoSave.cpp:AutoSaveCopy", "src/platform/ProfileFile.cpp:WriteToDisk",
         "src/shell/ui/frmMain.cpp:frmMain::TeamMayBeClosed", "src/shell/ui/frmMain.cpp:frmMain::KeepAutoSaveCopy",
         "src/shell/ui/frmMain.cpp:frmMain::StorePlacement"},
        {},
        [](CrashRun& run) {
            // The team is opened from kElsewhere with a change typed on Coaching & Scouting, then
            // the act unloads the main form.
            OpenTeam(run, 4, kElsewhere);
            gFrmMain->SelectTab(TabIndex(QStringLiteral("Tab1")));
            gFrmTab1->txtSupporters->setText(QStringLiteral("25"));
        },
        [](CrashRun&) {
            gFrmMain->MDIForm_Unload();
            return true;
        },
        [](CrashRun& run) { ReopenTeam(run, run.Path(kElsewhere)); },
        nullptr,
        {{kTeam, kElsewhere}}});

    rows.push_back(CrashRow{
        "Options: the team moved to another folder",
        {"src/shell/Options.cpp:MoveTeamToFolder"},
        {{QStringLiteral("Moved/ROVERS.Vyd"), QStringLiteral("Moved/ROVERS.Fxt"), QStringLiteral("Moved/ROVERS.Aux")}},
        [](CrashRun& run) {
            // The Coaching & Scouting and Squad tab switch saves the tab first; the act returns
            // what the move returns, and reopen reads the team at its old place and then at its
            // new one.
            OpenTeam(run);
            gFrmMain->SelectTab(TabIndex(QStringLiteral("Tab1")));
            gFrmMain->SelectTab(TabIndex(QStringLiteral("Tab3")));
        },
        [](CrashRun& run) { return options::MoveTeamToFolder(run.Path(QStringLiteral("Moved/ROVERS.Vyd"))); },
        [](CrashRun& run) {
            Reopen(run);
            ReopenTeam(run, run.Path(QStringLiteral("Moved/ROVERS.Vyd")));
        }});

    rows.push_back(CrashRow{
        "the file association",
        {"src/shell/Associate.cpp:WriteIfChanged"},
        {},
        [](CrashRun& run) {
            StartProgram(run);
            // The program runner is replaced by one that returns 0, so no outside program runs;
            // the act returns what RegisterFileAssociation returns, and reopen only clears the
            // read cache.
            platform::SetProgramRunner([](const QString&, const QStringList&, QString*, int) { return 0; });
        },
        [](CrashRun&) { return RegisterFileAssociation(); },
        ReopenSettings});

    rows.push_back(CrashRow{
        "new season start-up files",
        {"src/export/StartUp.cpp:CreateStartUpFiles"},
        {{QStringLiteral("To Brackenfold/NOR7.Vyi"), QStringLiteral("To Brackenfold/NORTHERN - ROVERS.txt")}},
        [](CrashRun& run) {
            // Opened at session 1, with a start-up file already at the path, so the act writes
            // over it.
            OpenTeam(run, 1);
            run.env.WriteFile(QStringLiteral("To Brackenfold/NOR7.Vyi"), QStringLiteral("NEWSEASONVYI\nlast year's\n"));
        },
        [](CrashRun&) {
            // The answers are filled in code and handed to the writer, without the form.
            StartUpAnswers answers;
            answers.name = QStringLiteral("Alan Smith");
            answers.email = QStringLiteral("alan@example.org");
            answers.team = QStringLiteral("ROVERS");
            answers.nickname = QStringLiteral("THE ROVERS");
            answers.payment = QStringLiteral("12.50");
            CreateStartUpFiles(answers, 10.0);
            return true;
        },
        Reopen});

    rows.push_back(CrashRow{
        "Start-Up form closed with new answers",
        {"src/export/ui/frmStartUp.cpp:frmStartUp::cmdClose_Click", "src/export/StartUp.cpp:SaveStartUpAnswers"},
        {{kSettings}, {kAux}},
        [](CrashRun& run) {
            OpenTeam(run, 1);
            // The Start-Up form is closed through its Close button after the e-mail and motto are
            // typed; the settings file and the auxiliary file are separate sets.
            run.modal.Dialog(QStringLiteral("frmStartUp"), [](QDialog* d) {
                auto* form = static_cast<frmStartUp*>(d);
                form->txtEmail->setText(QStringLiteral("alan@example.org"));
                form->txtMotto->setText(QStringLiteral("ONWARDS"));
                form->cmdClose->click();
                return d->result();
            });
        },
        [](CrashRun&) {
            gFrmMain->mnuStartUp_Click();
            return true;
        },
        Reopen,
        "the manager's contact details are written to the settings file, then the team's answers to its "
        "auxiliary file"});

    rows.push_back(CrashRow{
        "Scouting Dept: the print-out cut to the next session",
        {"src/club/ui/frmScoutingDept.cpp:frmScoutingDept::cmdViewTruncated_Click",
         "src/club/ui/frmTab1.cpp:frmTab1::cmdScoutingDept_Click"},
        {},
        [](CrashRun& run) {
            OpenTeam(run);
            run.env.WriteFile(QStringLiteral("Files/ASCFiles/NORTHERN.asc"),
                              QStringLiteral("  SESSION 4\n  MATCH 1\nROVERS          Vs  TOWN\n"
                                             "  SESSION 5\n  MATCH 1\nWANDERERS       Vs  ROVERS\n"));
            // gAscFile names the print-out the department reads: sessions 4 and 5, one match each.
            gAscFile = run.Path(QStringLiteral("Files/ASCFiles/NORTHERN.asc"));
            gFrmMain->SelectTab(TabIndex(QStringLiteral("Tab1")));
            // The shell open handler is replaced by one that returns true, so viewing the cut
            // print-out opens nothing.
            platform::SetShellOpenHandler([](const QString&) { return true; });
            run.modal.Dialog(QStringLiteral("frmScoutingDept"), [](QDialog* d) {
                d->findChild<QPushButton*>(QStringLiteral("cmdViewTruncated"))->click();
                return int(QDialog::Accepted);
            });
        },
        [](CrashRun&) {
            gFrmTab1->cmdScoutingDept_Click();
            return true;
        },
        Reopen});

    rows.push_back(CrashRow{
        "Scouting Dept over a team without its fixture list: the list built, an event logged",
        {"src/club/ui/frmScoutingDept.cpp:frmScoutingDept::FillFixtures",
         "src/fixtures/ui/FixtureTreeView.cpp:FillFixtureTree",
         "src/club/ui/frmScoutingDept.cpp:frmScoutingDept::ScoutSaveSettings",
         "src/club/ScoutingDept.cpp:ScoutingDeptBoard::ScoutSaveSettings",
         "src/club/ScoutingEvents.cpp:ScoutingLog::SaveWhenChanged", "src/core/TeamFile.cpp:DataTextSave",
         "src/club/ui/frmTab1.cpp:frmTab1::cmdScoutingDept_Click"},
        {kTeamAndList, {kAux}},
        [](CrashRun& run) {
            // Opened again after its list was lost, the list not made then; the league's teams
            // known, to be scouted.
            OpenTeam(run);
            // The fixture list is removed, a team list appended to the team file in CRLF form, and
            // the team opened again; no box answers are queued for that open, so it leaves the
            // list unmade.
            QFile::remove(run.Path(kFixtures));
            QFile team(run.Path(kTeam));
            team.open(QIODevice::Append);
            team.write("[TeamList]\r\nTeamName1=CITY\r\nTeamNo1=3\r\n");
            team.close();
            gOpenFileRequest = run.Path(kTeam);
            gFrmMain->mnuFileOpen_Click();
            gFrmMain->SelectTab(TabIndex(QStringLiteral("Tab1")));
        },
        [](CrashRun& run) {
            // The three boxes are queued in the act, so the list is built as the department opens;
            // the department's New opens the scout form, answered with the first team and session,
            // a spend and a note.
            run.modal.MsgBox(QStringLiteral("UNABLE TO LOCATE FIXTURE FILE"), vbYes)
                .MsgBox(QStringLiteral("FIXTURE TEMPLATE LOCATED"), vbYes)
                .MsgBox(QStringLiteral("MATCH ORDERS WILL BE CLEARED"), vbYes)
                .Dialog(QStringLiteral("frmScoutingDept"), [](QDialog* d) {
                    static_cast<frmScoutingDept*>(d)->cmdNew->click();
                    return int(QDialog::Accepted);
                })
                .Dialog(QStringLiteral("frmScout"), [](QDialog* d) {
                    auto* scout = static_cast<frmScout*>(d);
                    scout->cboTeam->setCurrentIndex(0);
                    scout->cboSession->setCurrentIndex(0);
                    scout->txtSpend->setText(QStringLiteral("25"));
                    scout->txtNotes->setPlainText(QStringLiteral("plays 4-4-2"));
                    scout->cmdOK->click();
                    return int(QDialog::Accepted);
                });
            gFrmTab1->cmdScoutingDept_Click();
            return true;
        },
        Reopen,
        "the list built as the department opens is written, then the scouting log as it closes"});

    return rows;
}

} // namespace

// Builds the rows once, on the first call, and hands the same vector to every later caller; the
// coverage test reads each row's covers from it.
const std::vector<CrashRow>& CrashRows()
{
    // A function-local static, so C++ runs BuildRows once even when first calls come from several
    // threads.
    static const std::vector<CrashRow> rows = BuildRows();
    return rows;
}
