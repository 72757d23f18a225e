/*
 * Runs the program's start-up path with GoogleTest: the entry procedure Main, settings loading
 * through InitSettings, folder set-up through InitDirectories, command-line parsing, window
 * placement and the splash form. Each test builds a TestEnv for its program folder and user
 * settings, and a ScriptedModal that answers modal boxes in the order they are scripted and
 * records each one shown in seen, so its text and style can be checked. Any test that runs Main
 * must dispose of the global main and splash windows afterwards, through RunMain or
 * DisposeWindows, so the next start finds both globals null.
 */
#include "core/Gafferly.h"
#include "core/Generic.h"
#include "core/ui/Main.h"
#include "core/Globals.h"
#include "core/ui/frmSplash.h"
#include "platform/Settings.h"
#include "platform/System.h"
#include "shell/ui/frmMain.h"
#include "support/ScriptedModal.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Unloads the main window before deleting it so its unload handling runs on a whole object. Both
// globals are then set to null so a later Main or DisposeWindows never reaches a freed window;
// deleting a null splash does nothing.
void DisposeWindows()
{
    if (gFrmMain) {
        gFrmMain->MDIForm_Unload();
        delete gFrmMain;
        gFrmMain = nullptr;
    }
    delete gFrmSplash;
    gFrmSplash = nullptr;
}

// Runs the entry procedure and disposes of the windows it made.
bool RunMain(const QStringList& args)
{
    // The result is kept before disposal so the windows are removed whether start-up succeeded or
    // failed.
    const bool ok = Main(args);
    DisposeWindows();
    return ok;
}

QStringList FolderListing(const QString& dir)
{
    // Hidden entries are listed and the dot entries dropped, so an empty list means nothing at all
    // was written, hidden files included.
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

TEST(Startup, MissingSettingsFileEndsWithTheFailureBoxAndWritesNothing)
{
    TestEnv env;
    ScriptedModal modal;
    modal.MsgBox("INITIALISATION FAILURE");
    // Start-up fails after exactly one critical box, leaves the program folder empty and stores no
    // user name.
    EXPECT_FALSE(RunMain({}));
    ASSERT_EQ(modal.seen.size(), 1u);
    EXPECT_EQ(modal.seen[0].text, "INITIALISATION FAILURE\r\rUnable to locate initialisation file '" +
                                      env.ProgramDir() + "/Gafferly.Ini '...\r\rPlease contact Brackenfold for a new file...");
    EXPECT_EQ(modal.seen[0].style, platform::vbCritical);
    EXPECT_TRUE(FolderListing(env.ProgramDir()).isEmpty());
    EXPECT_EQ(TestEnv::UserSetting("Settings", "UserName"), "<absent>");
}

TEST(Startup, DamagedTableEndsWithItsLineOnly)
{
    TestEnv env;
    TestEnv::SetUserSetting("Settings", "UserName", "Alan Smith");
    // Only the Cat1 entry is malformed, so the parse failure box is the only box and no backup of
    // the settings file is made.
    env.WriteFile("Gafferly.Ini", "[Defaults]\nMatches=3\n[Categories]\nCat1=P/S,1.2,3\n");
    ScriptedModal modal;
    modal.MsgBox("INITIALISATION FAILURE\r\rError parsing categories in initialisation file...");
    EXPECT_FALSE(RunMain({}));
    EXPECT_EQ(modal.seen.size(), 1u);
    EXPECT_FALSE(QFile::exists(env.Path("Gafferly.Ini.bak")));
}

TEST(Startup, NameIsAskedUntilOneIsGiven)
{
    TestEnv env;
    env.CopyDataFile("Gafferly.Ini");
    {
        ScriptedModal modal;
        modal.Input("Please enter your full name...", QString(), false);
        // Returns true even though no name was given, and the name stays empty.
        ASSERT_TRUE(InitSettings());
        EXPECT_EQ(modal.seen[0].title, "Welcome to Gafferly");
        EXPECT_EQ(gUserName, "");
    }
    {
        ScriptedModal modal;
        modal.Input("Please enter your full name...", "Alan Smith");
        ASSERT_TRUE(InitSettings());
        EXPECT_EQ(gUserName, "Alan Smith");
    }
    ScriptedModal none;
    // With no box scripted, the name stored by the previous call is read back without asking.
    ASSERT_TRUE(InitSettings());
    EXPECT_EQ(gUserName, "Alan Smith");
    EXPECT_EQ(TestEnv::UserSetting("Settings", "UserName"), "Alan Smith");
}

TEST(Startup, OptionsAndLeagueDefaults)
{
    TestEnv env;
    TestEnv::SetUserSetting("Settings", "UserName", "A");
    TestEnv::SetUserSetting("Settings", "AutoSave", "false");
    TestEnv::SetUserSetting("Settings", "RelayMail", "1");
    TestEnv::SetUserSetting("Settings", "MRU Count", "lots");
    // Lower-case section and key names are still found, so these lookups ignore case.
    env.WriteFile("Gafferly.Ini", "[defaults]\nmatches=2.5\nPlayers=many\nSessions=20\n");
    ASSERT_TRUE(InitSettings());
    EXPECT_FALSE(gAutoSave);
    EXPECT_TRUE(gRelayMail);
    EXPECT_TRUE(gSendMail);
    EXPECT_FALSE(gPrintSimple);
    // The unreadable MRU Count gives 4.
    EXPECT_EQ(gMRUCount, 4);
    EXPECT_EQ(gNoMatches, 2);      // a half goes to the even neighbour
    EXPECT_EQ(gNoPlayers, 12);     // not a number: the default
    EXPECT_EQ(gNoSessions, 20);
    EXPECT_EQ(gMaxUnqualApp, 5);
    EXPECT_EQ(gTransferDeadline, 13);
    EXPECT_EQ(gWageSlots, 9);
    EXPECT_EQ(gCoachingSlots, 6);
    ASSERT_EQ(gFormations.size(), 23u);
    ASSERT_EQ(gFormationsExtended.size(), 38u);
    EXPECT_EQ(gFormations[22], "SW-2-2-5");
    EXPECT_EQ(gFormationsExtended[37], "SW-1-5-3");
    EXPECT_EQ(gAppDir, env.ProgramDir() + "/");
    EXPECT_EQ(gIniFile, env.Path("Gafferly.Ini"));
}

// Limits the program cannot work with (32767 matches would open 32767 tabs) are taken at the
// nearer end of their range, whether from the settings file or a team file, and logged in debug
// mode.
TEST(Startup, LeagueLimitsAreKeptWithinRange)
{
    TestEnv env;
    TestEnv::SetUserSetting("Settings", "UserName", "A");
    env.WriteFile("Gafferly.Ini", "[Defaults]\nMatches=32767\nPlayers=150\nSessions=-4\nMaxMP=1e10\n");
    ASSERT_TRUE(InitSettings());
    // 32767 is above the range and becomes kMostMatches; Players 150 becomes 99, Sessions -4
    // becomes 0.
    EXPECT_EQ(gNoMatches, kMostMatches);
    EXPECT_EQ(gNoPlayers, 99);
    EXPECT_EQ(gNoSessions, 0);
    EXPECT_EQ(gMaxMP, 10) << "not a 16-bit number: the default";

    env.WriteFile("team.Vyd", "[League]\nNoMatches=21\nNoPlayers=99\nNoTeams=100\nMinAggression=-1\n");
    // Debug mode is on only around SetLeagueLimits so its clamping is logged, and it is turned off
    // again so later tests write no log.
    gDebugMode = true;
    LeagueLimits limits = CurrentLeagueLimits();
    ReadTeamLeagueLimits(env.Path("team.Vyd"), limits);
    SetLeagueLimits(limits);
    gDebugMode = false;
    EXPECT_EQ(gNoMatches, kMostMatches);
    EXPECT_EQ(gNoPlayers, 99);
    EXPECT_EQ(gNoTeams, 99);
    EXPECT_EQ(gMinAggression, 0);
    // The log lives in the program folder under a name built from the current time.
    QFile log(gAppDir + DebugLogFileName(platform::Now()));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << log.fileName().toStdString();
    const QString text = QString::fromLatin1(log.readAll());
    EXPECT_TRUE(text.contains("NoMatches 21 is outside 0 to 20, 20 used")) << text.toStdString();
    EXPECT_TRUE(text.contains("NoTeams 100 is outside 0 to 99, 99 used"));
    // NoPlayers 99 is inside its range, so no line is logged for it.
    EXPECT_FALSE(text.contains("NoPlayers"));
}

TEST(Startup, FoldersAreCreatedBelowTheProgramFolder)
{
    TestEnv env;
    gAppDir = env.ProgramDir() + "/";
    // The stored folder ends in a slash, but gDataDir comes back without it.
    TestEnv::SetUserSetting("User", "DefaultDir", env.Path("Mine") + "/");
    ScriptedModal none;
    InitDirectories();
    EXPECT_EQ(gDataDir, env.Path("Mine"));
    EXPECT_EQ(gExportDir, env.Path("To Brackenfold"));
    // Creation includes the ASCFiles folder inside the user's data folder, not the program folder.
    for (const char* dir : {"Files", "To Brackenfold", "Mine", "Mine/ASCFiles"})
        EXPECT_TRUE(QFileInfo(env.Path(dir)).isDir()) << dir;
}

TEST(Startup, UncreatableUserFolderFallsBackAndKeepsTheSetting)
{
    TestEnv env;
    gAppDir = env.ProgramDir() + "/";
    // A plain file named blocker makes the folder blocker/Data impossible to create.
    env.WriteFile("blocker", "a file, not a folder");
    const QString wanted = env.Path("blocker/Data");
    TestEnv::SetUserSetting("User", "DefaultDir", wanted);
    ScriptedModal modal;
    modal.MsgBox("CREATION ERROR").MsgBox("FIXED IT!");
    InitDirectories();
    ASSERT_EQ(modal.seen.size(), 2u);
    EXPECT_EQ(modal.seen[0].text, "CREATION ERROR\r\rI am unable to create the user-defined data location '" + wanted + "'...");
    EXPECT_EQ(modal.seen[1].text, "FIXED IT!\r\rThe default data location has reverted to " + env.Path("Files") + "'...");
    EXPECT_EQ(modal.seen[1].style, platform::vbInformation);
    EXPECT_EQ(gDataDir, env.Path("Files"));
    // The fallback changes only gDataDir; the stored setting is not overwritten.
    EXPECT_EQ(TestEnv::UserSetting("User", "DefaultDir"), wanted);
}

TEST(Startup, OldBackupsAreRemovedOnlyWhenTheManagerAgrees)
{
    // Escape and the close box are pressed on the real box: they must keep the files as No does.
    for (int answer : {int(platform::vbNo), ScriptedModal::kEscape, ScriptedModal::kCloseBox, int(platform::vbYes)}) {
        SCOPED_TRACE(answer);
        TestEnv env;
        gAppDir = env.ProgramDir() + "/";
        // The upper-case .BK2 is counted with .bk1, giving the 2 in the message; .bak does not
        // match .bk? and is never touched.
        for (const char* name : {"Files/a.bk1", "Files/B.BK2", "Files/keep.bak"})
            env.WriteFile(name, "x");
        ScriptedModal modal;
        modal.MsgBox("SPRING CLEAN!!", answer);
        InitDirectories();
        ASSERT_EQ(modal.seen.size(), 1u);
        EXPECT_EQ(modal.seen[0].text,
                  "SPRING CLEAN!!\r\rI have located 2 old backup files (.bk?) in your default directory. This feature "
                  "is no-longer supported by the Gafferly programme.\r\rWould you like me to remove these files ?");
        // The second button, No, is the default, so pressing Enter keeps the files.
        EXPECT_EQ(modal.seen[0].style, platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2);
        const bool kept = answer != platform::vbYes;
        EXPECT_EQ(QFile::exists(env.Path("Files/a.bk1")), kept);
        EXPECT_EQ(QFile::exists(env.Path("Files/B.BK2")), kept);
        EXPECT_EQ(env.ReadFile("Files/keep.bak"), "x");
    }
}

// The mail library and the many it brings are loaded by the first mail sent, not by every start.
TEST(Startup, LoadsNoMailLibrary)
{
    TestEnv env;
    env.CopyDataFile("Gafferly.Ini");
    TestEnv::SetUserSetting("Settings", "UserName", "Alan Smith");
    ASSERT_TRUE(RunMain({}));
    // On Linux this file lists every file mapped into the process, shared libraries included.
    QFile maps(QStringLiteral("/proc/self/maps"));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly | QIODevice::Text));
    // A full start must not map the curl library.
    EXPECT_FALSE(maps.readAll().contains("libcurl"));
}

TEST(Startup, CommandLine)
{
    struct Case { QStringList args; QString file; bool debug; };
    // The debug switch is matched in any case but only as a whole argument, so a path containing
    // "debugging" stays a path. The remaining arguments are joined with single spaces, so
    // "/home/a/My" and "Team.Vyd" give "/home/a/My Team.Vyd".
    const Case cases[] = {
        {{}, "", false},
        {{"DEBUG"}, "", true},
        {{"debug", "/home/a/team.Vyd"}, "/home/a/team.Vyd", true},
        {{"/home/a/debugging/team.Vyd"}, "/home/a/debugging/team.Vyd", false},
        {{"/home/a/My", "Team.Vyd", "Debug"}, "/home/a/My Team.Vyd", true},
    };
    for (const Case& c : cases) {
        const CommandLine cl = ParseCommandLine(c.args);
        EXPECT_EQ(cl.file, c.file) << c.args.join(' ').toStdString();
        EXPECT_EQ(cl.debug, c.debug) << c.args.join(' ').toStdString();
    }
}

TEST(Startup, DebugSwitchAnnouncesTheLogAndOpensNoFile)
{
    TestEnv env;
    env.CopyDataFile("Gafferly.Ini");
    TestEnv::SetUserSetting("Settings", "UserName", "A");
    // The clock is fixed so the log file name in the box is predictable.
    platform::SetClock([] { return QDateTime(QDate(2026, 12, 5), QTime(9, 30)); });
    ScriptedModal modal;
    modal.MsgBox("You have started Gafferly in debug mode.");
    ASSERT_TRUE(Main({"Debug"}));
    EXPECT_TRUE(gDebugMode);
    EXPECT_EQ(gOpenFileRequest, "");
    // An OK-only box names the log file, no file is requested for opening, and start-up ends with
    // the main window shown and the splash hidden.
    EXPECT_EQ(modal.seen[0].text, "You have started Gafferly in debug mode.\r\rCreating file 'Log051226.txt'");
    EXPECT_EQ(modal.seen[0].style, platform::vbOKOnly);
    EXPECT_FALSE(gFrmMain->isHidden());
    EXPECT_TRUE(gFrmSplash->isHidden());
    RunMain({});  // disposes of the windows (second start, no debug)
}

// Building the main window is a good part of start-up: the splash is up before it exists.
TEST(Startup, SplashIsUpBeforeTheMainWindowIsBuilt)
{
    TestEnv env;
    env.CopyDataFile("Gafferly.Ini");
    TestEnv::SetUserSetting("Settings", "UserName", "A");
    auto mainWindows = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            n += qobject_cast<frmMain*>(w) != nullptr;
        return n;
    };
    // Counts the main windows at the first Show of the object named frmSplash; atSplash stays -1
    // if no splash appears, which fails the final check.
    struct Watch : QObject {
        std::function<int()> count;
        int before = 0;
        int atSplash = -1;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Show && watched->objectName() == "frmSplash" && atSplash < 0)
                atSplash = count();
            // Returning false lets every event reach its target unchanged.
            return false;
        }
    } watch;
    watch.count = mainWindows;
    watch.before = mainWindows();
    qApp->installEventFilter(&watch);
    ScriptedModal none;
    const bool started = RunMain({});
    // The filter is removed before the checks so it never outlives the local Watch.
    qApp->removeEventFilter(&watch);
    EXPECT_TRUE(started);
    // Equal counts mean no main window existed yet when the splash was shown.
    EXPECT_EQ(watch.atSplash, watch.before);
}

TEST(Startup, WindowPlacementIsRestoredAndStored)
{
    TestEnv env;
    env.CopyDataFile("Gafferly.Ini");
    TestEnv::SetUserSetting("Settings", "UserName", "A");
    TestEnv::SetUserSetting("Settings", "WindowState", "Normal");
    TestEnv::SetUserSetting("Settings", "WindowTop", "1500");
    TestEnv::SetUserSetting("Settings", "WindowLeft", "750");
    // Stored values are 15 times pixels: top 1500 gives y 100, left 750 gives x 50, height 6000
    // gives 400 and width 9000 gives 600.
    TestEnv::SetUserSetting("Settings", "WindowHeight", "6000");
    TestEnv::SetUserSetting("Settings", "WindowWidth", "9000");
    ScriptedModal none;
    // A window manager frames a window only once it is mapped: one placed after it was shown is
    // placed by its client area, and the stored position crept by the frame at every start.
    struct Watch : QObject {
        QRect shown;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            // A default QRect is null, so only the first Show of the main window is recorded.
            if (event->type() == QEvent::Show && watched == gFrmMain && shown.isNull())
                shown = QRect(gFrmMain->pos(), gFrmMain->size());
            return false;
        }
    };
    // Two starts in a row check that the restored placement does not drift from start to start.
    for (int start = 1; start <= 2; ++start) {
        Watch watch;
        qApp->installEventFilter(&watch);
        ASSERT_TRUE(Main({}));
        qApp->removeEventFilter(&watch);
        EXPECT_FALSE(gFrmMain->isMaximized());
        EXPECT_EQ(watch.shown, QRect(50, 100, 600, 400)) << "start " << start;
        EXPECT_EQ(gFrmMain->frameGeometry().topLeft(), QPoint(50, 100)) << "start " << start;
        EXPECT_EQ(gFrmMain->size(), QSize(600, 400));
        gFrmMain->close();  // not moved: the same values again
        EXPECT_EQ(TestEnv::UserSetting("Settings", "WindowTop"), "1500") << "start " << start;
        EXPECT_EQ(TestEnv::UserSetting("Settings", "WindowLeft"), "750") << "start " << start;
        EXPECT_EQ(TestEnv::UserSetting("Settings", "WindowHeight"), "6000") << "start " << start;
        EXPECT_EQ(TestEnv::UserSetting("Settings", "WindowWidth"), "9000") << "start " << start;
        DisposeWindows();
    }
    ASSERT_TRUE(Main({}));
    // A move to (60, 120) is stored as top 1800 and left 900, the same factor of 15, while the
    // unchanged width stays 9000.
    gFrmMain->move(60, 120);
    gFrmMain->close();
    EXPECT_EQ(TestEnv::UserSetting("Settings", "WindowState"), "Normal");
    EXPECT_EQ(TestEnv::UserSetting("Settings", "WindowTop"), "1800");
    EXPECT_EQ(TestEnv::UserSetting("Settings", "WindowLeft"), "900");
    EXPECT_EQ(TestEnv::UserSetting("Settings", "WindowWidth"), "9000");
    RunMain({});
}

TEST(Startup, UnusablePlacementFallsBackToTheDefaults)
{
    TestEnv env;
    struct Case { const char* top; const char* left; const char* height; const char* width; Placement expected; };
    const Case cases[] = {
        {"x", "750", "6000", "9000", {0, 750, 6000, 9000}},
        {"0", "0", "150", "150", {0, 0, 1200, 1600}},
        {"-900000", "-900000", "6000", "9000", {0, 0, 6000, 9000}},
    };
    for (const Case& c : cases) {
        TestEnv::SetUserSetting("Settings", "WindowTop", c.top);
        TestEnv::SetUserSetting("Settings", "WindowLeft", c.left);
        TestEnv::SetUserSetting("Settings", "WindowHeight", c.height);
        TestEnv::SetUserSetting("Settings", "WindowWidth", c.width);
        const Placement p = ReadStoredPlacement();
        // Each case is labelled by its top value, the one field that differs in every case.
        EXPECT_EQ(p.top, c.expected.top) << c.top;
        EXPECT_EQ(p.left, c.expected.left) << c.top;
        EXPECT_EQ(p.height, c.expected.height) << c.top;
        EXPECT_EQ(p.width, c.expected.width) << c.top;
    }
}

TEST(Startup, SplashAndAboutTexts)
{
    TestEnv env;
    gAppDir = env.ProgramDir() + "/";
    env.WriteFile("Gafferly.Ini", "[Defaults]\nMatches=3\n");
    // Set by hand because InitSettings is not run here and the splash reads the settings file
    // through this global.
    gIniFile = env.Path("Gafferly.Ini");
    frmSplash splash;
    splash.Form_Load();
    splash.Form_Activate();
    EXPECT_TRUE(splash.cmdOK->isHidden());
    const QStringList lines = splash.labCopy->text().split('\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[2], "In association with Brackenfold Games");

    // With the About tag, a second activation shows the OK button and adds the engine lines; a
    // missing version reads vUnknown and a missing Dat file reads Not Found.
    splash.Tag = "About";
    splash.Form_Activate();
    EXPECT_FALSE(splash.cmdOK->isHidden());
    EXPECT_TRUE(splash.labCopy->text().contains("\nIni Engine : vUnknown\nDat Engine : Not Found\n"));

    env.WriteFile("Gafferly.Ini", "[Version]\nVersion=2026.1\n");
    env.WriteFile("Gafferly.Dat", "[V3.2] page definitions\n");
    // Activation reads both files again: Version=2026.1 gives v2026.1, and the bracketed tag at
    // the start of the Dat file gives V3.2.
    splash.Form_Activate();
    EXPECT_TRUE(splash.labCopy->text().contains("\nIni Engine : v2026.1\nDat Engine : V3.2\n"));
}

} // namespace
