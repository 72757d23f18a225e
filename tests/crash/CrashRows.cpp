// The rows of the crash table: each save path of the program as a manager starts it.
#include "crash/CrashTable.h"

#include "club/ui/frmTab1.h"
#include "core/Gafferly.h"
#include "core/Globals.h"
#include "core/LeagueTables.h"
#include "core/TeamFile.h"
#include "shell/Options.h"
#include "shell/ui/frmMain.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTabBar>

namespace {

using platform::vbNo;
using platform::vbYes;

const QString kTeam = QStringLiteral("Files/ROVERS.Vyd");
const QString kFixtures = QStringLiteral("Files/ROVERS.Fxt");
const QString kAux = QStringLiteral("Files/ROVERS.Aux");
const QString kSettings = QStringLiteral(".config/Gafferly/Gafferly.ini");

// The program started as a manager starts it: the shipped league settings, the user's name
// known, the main window loaded.
void StartProgram(CrashRun& run)
{
    run.env.CopyDataFile(QStringLiteral("Gafferly.Ini"));
    run.env.CopyDataFile(QStringLiteral("Gafferly.Dat"));
    run.env.CopyDataFile(QStringLiteral("Fixtures.Csv"));
    TestEnv::SetUserSetting(QStringLiteral("Settings"), QStringLiteral("UserName"), QStringLiteral("Alan Smith"));
    InitSettings();
    InitDirectories();
    DataOpenTables();
    gFrmMain = new frmMain();
    gFrmMain->MDIForm_Load();
    gFrmMain->MDIForm_Activate();
}

// Session 4 of the operator's team file, with its fixture list, opened through File > Open.
void OpenTeam(CrashRun& run)
{
    StartProgram(run);
    QDir().mkpath(run.Path(QStringLiteral("Files")));
    QFile::copy(TestDataDir() + QStringLiteral("/operator.Vyd"), run.Path(kTeam));
    QFile(run.Path(kTeam)).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    run.env.WriteFile(kFixtures, QStringLiteral("[Default List]\nDefaultList=Fixtures.Csv\n\n[Comp Status]\n"
                                                "CUP=True\nBOWL=True\nTROPHY=False\nLEAGUE CUP=False\n"
                                                "CHAMPIONS CUP=False\nCUP WINNERS CUP=False\nSUPER CUP=False\n\n"
                                                "[Fixtures]\n"
                                                "4,1,UNITED,LEAGUE,4,HOME,False,False,1\n"
                                                "4,2,CITY,CUP,R3,AWAY,True,True,2\n"
                                                "4,3,,BOWL,R1,,True,False,3\n"
                                                "5,1,ATHLETIC,LEAGUE,5,AWAY,False,False,1\n"
                                                "5,2,,CUP,R4,,True,False,2\n"));
    gOpenFileRequest = run.Path(kTeam);
    gFrmMain->mnuFileOpen_Click();
}

void Reopen(CrashRun& run) { ReopenTeam(run, run.Path(kTeam)); }

// The settings file is read again as at a new start; nothing else to open.
void ReopenSettings(CrashRun&) { platform::ResetReadCache(); }

int TabIndex(const QString& key)
{
    for (int i = 0; i < gFrmMain->TabStrip->count(); ++i)
        if (gFrmMain->TabStrip->tabData(i).toStringList().value(0) == key)
            return i;
    return -1;
}

std::vector<CrashRow> BuildRows()
{
    std::vector<CrashRow> rows;

    rows.push_back(CrashRow{
        "tab switch from Coaching & Scouting",
        {"src/platform/ProfileFile.cpp:WriteToDisk"},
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

    rows.push_back(CrashRow{
        "options: program settings",
        {"src/core/UserSettings.cpp:SettingsWriter::Save", "src/platform/Settings.cpp:SaveSettings",
         "src/platform/Settings.cpp:SaveSetting"},
        {{kSettings}},
        [](CrashRun& run) { OpenTeam(run); },
        [](CrashRun&) {
            options::ProgramPage page = options::LoadProgramSettings();
            page.printSimple = !page.printSimple;
            page.autoSave = !page.autoSave;
            page.mru = QStringLiteral("6");
            options::SaveProgramSettings(page);
            return true;
        },
        ReopenSettings});

    return rows;
}

} // namespace

const std::vector<CrashRow>& CrashRows()
{
    static const std::vector<CrashRow> rows = BuildRows();
    return rows;
}
