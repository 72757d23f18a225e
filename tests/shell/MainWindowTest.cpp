#include "StartedProgram.h"
#include "club/ui/frmTab1.h"
#include "club/ui/frmTab4.h"
#include "core/Gafferly.h"
#include "core/ui/Main.h"
#include "core/Globals.h"
#include "core/LeagueTables.h"
#include "core/LoadSaveIni.h"
#include "core/SquadStore.h"
#include "core/TeamFile.h"
#include "fixtures/FixtureFile.h"
#include "fixtures/FixtureListSave.h"
#include "fixtures/FixtureRules.h"
#include "core/ui/TabForm.h"
#include "core/ui/TabManagement.h"
#include "core/ui/frmSplash.h"
#include "match/ui/frmTab5.h"
#include "platform/AtomicFile.h"
#include "platform/ProfileFile.h"
#include "platform/Settings.h"
#include "platform/System.h"
#include "platform/WindowServices.h"
#include "shell/ui/TabStripBar.h"
#include "shell/ui/frmMain.h"
#include "club/ui/frmScoutingDept.h"
#include "shell/ui/frmDeletePlayer.h"
#include "shell/ui/frmTab3.h"
#include "shell/ui/frmNewTeam.h"
#include "shell/Options.h"
#include "shell/ui/frmSettings.h"
#include "export/ExportFiles.h"
#include "export/StartUp.h"
#include "print/ui/frmPrint.h"
#include "fixtures/ui/frmFixtures.h"
#include <QListWidget>
#include "support/ScreenFrames.h"
#include "support/ScriptedModal.h"
#include "support/Squads.h"
#include "support/Unreadable.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QMap>
#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QTreeWidget>
#include <QTest>
#include <QWindow>
#include <array>
#include <functional>
#include <vector>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct MainEnv : StartedProgram {
    // A copy of a test team file in the data folder (or elsewhere).
    QString Team(const QString& testFile, const QString& as = "Files/ROVERS.Vyd") const
    {
        const QString target = Path(as);
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::remove(target);
        EXPECT_TRUE(QFile::copy(TestDataDir() + "/" + testFile, target));
        QFile(target).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return target;
    }
    // Opens a team through File > Open; the missing fixture file is not created.
    static void Open(const QString& path, ScriptedModal& modal, bool fixtureQuestion = true)
    {
        if (fixtureQuestion)
            modal.MsgBox("UNABLE TO LOCATE FIXTURE FILE", platform::vbNo);
        gOpenFileRequest = path;
        gFrmMain->mnuFileOpen_Click();
    }
    static QStringList TabKeys()
    {
        QStringList keys;
        for (int i = 0; i < gFrmMain->TabStrip->count(); ++i)
            keys << gFrmMain->TabStrip->tabData(i).toStringList().value(0);
        return keys;
    }
    static QStringList WindowMenu()
    {
        QStringList captions;
        for (std::size_t i = 1; i < gFrmMain->mnuWindowSelect.size(); ++i)
            captions << gFrmMain->mnuWindowSelect[i]->text();
        return captions;
    }
};

TEST(TabStrip, TabsForEachKindOfTeam)
{
    MainEnv env;
    gTeamFile = env.Path("x.Vyd");
    gSessionNo = 2;
    struct Case { bool international, representative; int matches; QStringList keys; };
    const Case cases[] = {
        {false, false, 0, {"TurnSheet", "Tab1", "Tab2", "Tab3", "Tab4", "View"}},
        {false, false, 3, {"TurnSheet", "Tab1", "Tab2", "Tab3", "Tab4", "Match1", "Match2", "Match3", "View"}},
        {true, false, 3, {"TurnSheet", "IntOrders", "IntMatch", "Tab3", "View"}},
        {true, true, 3, {"TurnSheet", "IntOrders", "IntMatch", "Tab3", "View"}},
    };
    for (const Case& c : cases) {
        gIsInternational = c.international;
        gIsRepresentative = c.representative;
        gNoMatches = c.matches;
        BuildTabStrip(false);
        EXPECT_EQ(MainEnv::TabKeys(), c.keys);
        QStringList captions;
        for (int i = 0; i < gFrmMain->TabStrip->count(); ++i)
            captions << gFrmMain->TabStrip->tabText(i);
        EXPECT_EQ(MainEnv::WindowMenu(), captions);
    }
    EXPECT_EQ(MainEnv::WindowMenu()[1], "&Rep Squad Orders");
    EXPECT_EQ(MainEnv::WindowMenu()[3], "Rep &Squad Details");

    gIsInternational = gIsRepresentative = false;
    gNoMatches = 3;
    BuildTabStrip(false);
    EXPECT_EQ(MainEnv::WindowMenu()[1], "&Coaching && Scouting");
    EXPECT_EQ(MainEnv::WindowMenu()[7], "Match &3");
    gNoMatches = 2;
    BuildTabStrip(true);
    EXPECT_EQ(MainEnv::TabKeys(),
              (QStringList{"TurnSheet", "Tab1", "Tab2", "Tab3", "Tab4", "Match1", "Match2", "View"}));
}

TEST(TabStrip, MenusFollowTheTeamAndTheSession)
{
    MainEnv env;
    struct Case { bool open; int session; bool startUp; };
    for (const Case& c : {Case{false, 1, false}, Case{true, 1, true}, Case{true, 2, false}}) {
        gTeamFile = c.open ? env.Path("x.Vyd") : QString();
        gSessionNo = c.session;
        BuildTabStrip(false);
        EXPECT_EQ(gFrmMain->mnuFilePrint->isEnabled(), c.open);
        EXPECT_EQ(gFrmMain->mnuFileCreate->isEnabled(), c.open);
        EXPECT_EQ(gFrmMain->mnuTools->menuAction()->isEnabled(), c.open);
        EXPECT_EQ(gFrmMain->mnuWindow->menuAction()->isEnabled(), c.open);
        EXPECT_EQ(gFrmMain->mnuStartUp->isEnabled(), c.startUp);
    }
}

TEST(TabStrip, SwitchingTabsLoadsTheFormAndSetsTheMatch)
{
    MainEnv env;
    gNoMatches = 3;
    BuildTabStrip(false);
    gFrmMain->SelectTab(6);  // Match 2
    EXPECT_EQ(gCurrentTab, "Match2");
    EXPECT_EQ(gMatchNo, 2);
    frmTab5* first = gFrmMatch;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Tag, "Loaded");
    gFrmMain->SelectTab(5);
    EXPECT_EQ(gMatchNo, 1);
    EXPECT_EQ(CurrentTabForm(), gFrmMatch);
    EXPECT_EQ(gFrmMatch->Tag, "Loaded");
    gFrmMain->SelectTab(3);
    EXPECT_EQ(gMatchNo, 0);
    EXPECT_EQ(CurrentTabForm(), gFrmTab3);
    EXPECT_EQ(gFrmMain->StatusText(), "");  // the page clears the loading line once it is shown
    ASSERT_TRUE(TabChangeSavedForAction(TabLeave::Unload, [](const TabSaved&) {}));
    EXPECT_EQ(gCurrentTab, "Unloaded");
    EXPECT_EQ(CurrentTabForm(), nullptr);
}

// Tab management reaches the window only while it lives: asked after it went, nothing is loaded.
TEST(TabStrip, AWindowThatGoesLeavesNoLoadedForm)
{
    MainEnv env;
    gNoMatches = 3;
    BuildTabStrip(false);
    gFrmMain->SelectTab(3);
    ASSERT_EQ(CurrentTabForm(), gFrmTab3);
    delete gFrmMain;
    gFrmMain = nullptr;
    EXPECT_EQ(CurrentTabForm(), nullptr);
}

// Only the loaded form is on screen. Forms stay in the page holder between visits: taking a page
// out and putting it back makes the window lay itself out again at every switch. With nothing
// loaded the title page shows.
TEST(TabStrip, OnlyTheLoadedFormIsShown)
{
    MainEnv env;
    gNoMatches = 2;
    BuildTabStrip(false);
    gFrmMain->show();
    auto* holder = gFrmMain->findChild<QStackedWidget*>("picHolder");
    ASSERT_NE(holder, nullptr);
    for (int tab : {1, 5, 3, 6, 1}) {
        gFrmMain->SelectTab(tab);
        TabForm* loaded = CurrentTabForm();
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(holder->currentWidget(), loaded) << tab;
        for (int i = 0; i < holder->count(); ++i)
            EXPECT_EQ(holder->widget(i)->isVisible(), holder->widget(i) == loaded) << tab << " page " << i;
    }
    EXPECT_EQ(holder->count(), 4);  // the title, Coaching & Scouting, the match form, Squad Details
    ASSERT_TRUE(TabChangeSavedForAction(TabLeave::Unload, [](const TabSaved&) {}));
    EXPECT_EQ(holder->currentWidget()->objectName(), "labTitle");
    EXPECT_FALSE(gFrmTab1->isVisible());
    gFrmMain->SelectTab(1);
    EXPECT_EQ(holder->currentWidget(), static_cast<QWidget*>(gFrmTab1));
    EXPECT_TRUE(gFrmTab1->isVisible());
}

// Match 2 after Match 1 is the same form loaded again; the focus goes where it goes on a page
// shown anew: to the form's first control, not to the control that had it for match 1.
TEST(TabStrip, TheFocusMovesToTheFirstControlOfTheNextMatch)
{
    MainEnv env;
    gNoMatches = 3;
    BuildTabStrip(false);
    gFrmMain->show();
    QApplication::setActiveWindow(gFrmMain);
    ASSERT_TRUE(QTest::qWaitForWindowActive(gFrmMain));
    gFrmMain->SelectTab(5);
    auto* zonal = gFrmMatch->findChild<QWidget*>("chkZonal");
    zonal->setFocus();
    ASSERT_TRUE(zonal->hasFocus());
    gFrmMain->SelectTab(6);
    EXPECT_EQ(gMatchNo, 2);
    EXPECT_EQ(QApplication::focusWidget(), gFrmMatch->txtOpponent);
}

TEST(RecentFiles, ListMovesAndDropsEntries)
{
    MainEnv env;
    gMRUCount = 4;
    gFrmMain->LoadMRUList();
    auto entries = [] {
        QStringList l;
        for (std::size_t i = 1; i < gFrmMain->mnuFileMRU.size(); ++i)
            l << (gFrmMain->mnuFileMRU[i]->isVisible() ? gFrmMain->mnuFileMRU[i]->text() : QString("-"));
        return l;
    };
    for (const char* name : {"A", "B", "C", "D"}) {
        gTeamFile = gDataDir + "/" + name + ".Vyd";
        gFrmMain->AddToMRU();
    }
    EXPECT_EQ(entries(), (QStringList{"&1 D.Vyd", "&2 C.Vyd", "&3 B.Vyd", "&4 A.Vyd"}));
    gTeamFile = gDataDir + "/b.vyd";  // already listed, another letter case
    gFrmMain->AddToMRU();
    EXPECT_EQ(entries(), (QStringList{"&1 b.vyd", "&2 D.Vyd", "&3 C.Vyd", "&4 A.Vyd"}));
    gTeamFile = "/elsewhere/E.Vyd";
    gFrmMain->AddToMRU();
    EXPECT_EQ(entries(), (QStringList{"&1 /elsewhere/E.Vyd", "&2 b.vyd", "&3 D.Vyd", "&4 C.Vyd"}));
    gTeamFile = platform::TempPath() + "attachment.Vyd";
    gFrmMain->AddToMRU();
    EXPECT_EQ(entries()[0], "&1 /elsewhere/E.Vyd");
    EXPECT_EQ(TestEnv::UserSetting("Settings", "MRU4"), gDataDir + "/C.Vyd");

    // Twelve entries keep their numbers after shifting; a lower count hides the rest.
    gMRUCount = 12;
    gFrmMain->LoadMRUList();
    for (int i = 0; i < 12; ++i) {
        gTeamFile = gDataDir + QString("/T%1.Vyd").arg(i);
        gFrmMain->AddToMRU();
    }
    EXPECT_EQ(entries()[9], "&10 T2.Vyd");
    EXPECT_EQ(entries()[11], "&12 T0.Vyd");
    gMRUCount = 4;
    gFrmMain->LoadMRUList();
    EXPECT_EQ(entries().size(), 4);
    EXPECT_EQ(TestEnv::UserSetting("Settings", "MRU12"), gDataDir + "/T0.Vyd");
}

TEST(RecentFiles, CountIsKeptInRange)
{
    for (auto [stored, used] : {std::pair{"2", 4}, std::pair{"9", 9}, std::pair{"100000", 20}, std::pair{"x", 4}}) {
        MainEnv env;
        TestEnv::SetUserSetting("Settings", "MRU Count", stored);
        ASSERT_TRUE(InitSettings());
        EXPECT_EQ(gMRUCount, used) << stored;
    }
}

TEST(OpenTeam, OpensWithItsValuesAndBackups)
{
    MainEnv env;
    const QString team = env.Team("operator.Vyd");
    // The team file loses its penalty taker and youth player; the auxiliary file has them.
    IniSetFile(team, "Team");
    IniWriteKey("PenaltyPlayerNo", "00");
    IniSetFile(team, "League");
    IniWriteKey("NoSessions", 3);  // session 4 is clamped to 3
    IniSetFile(team, "TeamList");
    IniWriteKey("TeamName1", "UNITED");
    IniWriteKey("TeamNo1", "3");
    IniWriteKey("TeamName2", "CITY");
    IniWriteKey("TeamName4", "TOWN");
    env.WriteFile("Files/ROVERS.Aux", "[Backup Settings]\nPenaltyPlayerNo=07 SMITH\nYouthPlayerName=KIDD\n"
                                      "YouthPlayerPos=MF\nYouthPlayerNat=ENG\n\n[Jotter]\nRemember the cup.\n\n");
    ScriptedModal modal;
    MainEnv::Open(team, modal);
    EXPECT_EQ(gTeamFile, team);
    EXPECT_EQ(gFrmMain->windowTitle(), "Gafferly - ROVERS - Session 3");
    EXPECT_EQ(gSessionNo, 3);
    EXPECT_EQ(gNoSessions, 3);
    EXPECT_EQ(gPenaltyTakerNo, 7);
    EXPECT_EQ(gCaptainNo, 7);
    ASSERT_EQ(gLeagueTeamNames.size(), 3u);
    EXPECT_EQ(gLeagueTeamNos[1], 3);
    EXPECT_EQ(gAscFile, gDataDir + "/ASCFiles/NORTHERN.asc");
    EXPECT_EQ(gCurrentTab, "TurnSheet");
    EXPECT_FALSE(gFrmMain->TabStrip->isHidden());
    IniSetFile(team, "Team");
    EXPECT_EQ(IniReadKey("PenaltyPlayerNo"), "7");
    IniSetFile(team, "YouthPlayer");
    EXPECT_EQ(IniReadKey("YouthPlayerNat"), "ENG");
    EXPECT_TRUE(env.ReadFile("Files/ROVERS.Vyd").contains("[Jotter]\r\nRemember the cup.\r\n"));
    EXPECT_EQ(TestEnv::UserSetting("Settings", "MRU1"), team);
}

// The auxiliary file's jotter is the one the Press tab saved last, so it wins; an auxiliary file
// that holds no jotter (the Coaching & Scouting tab makes one with its backups only) leaves the
// team file's as it is.
TEST(OpenTeam, JotterComesFromTheAuxiliaryFileOnlyWhenItHoldsOne)
{
    struct Case {
        const char* aux;    // nullptr: no auxiliary file
        const char* saved;  // the jotter the Press tab saved there; nullptr: none
    };
    const Case cases[] = {
        {nullptr, nullptr},
        {"[Backup Settings]\r\nPenaltyPlayerNo=7\r\n", nullptr},
        {"[Backup Settings]\r\nPenaltyPlayerNo=7\r\n", "Sell SMITH."},
        {"", ""},  // a jotter the manager emptied
    };
    for (const Case& c : cases) {
        MainEnv env;
        const QString team = env.Team("operator.Vyd");
        ASSERT_TRUE(DataTextSave("[Jotter]", "Remember the cup.", team));
        if (c.aux)
            env.WriteFile("Files/ROVERS.Aux", c.aux);
        if (c.saved)
            ASSERT_TRUE(DataTextSave("[Jotter]", c.saved, env.Path("Files/ROVERS.Aux")));
        ScriptedModal modal;
        MainEnv::Open(team, modal);
        QString jotter;
        DataTextRetrieve("[Jotter]", jotter, true, team);
        EXPECT_EQ(jotter.trimmed(), c.saved ? c.saved : "Remember the cup.") << (c.aux ? c.aux : "no auxiliary file");
    }
}

TEST(OpenTeam, JotterSurvivesAVisitToCoachingAndScouting)
{
    MainEnv env;
    const QString team = env.Team("operator.Vyd");
    ASSERT_TRUE(DataTextSave("[Jotter]", "Remember the cup.", team));
    ScriptedModal modal;
    MainEnv::Open(team, modal);
    modal.MsgBox("Please note that this mode");  // the file has no league team list
    gFrmMain->SelectTab(1);  // Coaching & Scouting writes its backups to a new auxiliary file
    gFrmMain->SelectTab(0);
    ASSERT_TRUE(QFileInfo::exists(gAuxFile));
    MainEnv::Open(team, modal);
    QString jotter;
    DataTextRetrieve("[Jotter]", jotter, true, team);
    EXPECT_EQ(jotter, "Remember the cup.");
}

// Opening a team while another is open goes from the one's page straight to the other's: the
// title page never shows in between and the tabs are painted once, when they are all there.
// Each of those in-between states painted the whole window.
TEST(OpenTeam, AnotherTeamReplacesThePageWithoutAnythingShownBetween)
{
    MainEnv env;
    const QString first = env.Team("operator.Vyd");
    const QString second = env.Team("operator.Vyd", "Files/CITY.Vyd");
    ScriptedModal modal;
    gFrmMain->resize(1000, 700);
    gFrmMain->show();
    MainEnv::Open(first, modal);
    for (int tab : {0, 3}) {  // from the page the open shows itself, and from another
        gFrmMain->SelectTab(tab);
        QApplication::processEvents();
        auto* holder = gFrmMain->findChild<QStackedWidget*>("picHolder");
        QStringList shown;
        const auto watch = QObject::connect(holder, &QStackedWidget::currentChanged, [&](int i) {
            shown << holder->widget(i)->objectName();
        });
        struct PaintCount : QObject {
            int paints = 0;
            bool eventFilter(QObject*, QEvent* e) override
            {
                paints += e->type() == QEvent::Paint;
                return false;
            }
        } strip;
        gFrmMain->TabStrip->installEventFilter(&strip);
        MainEnv::Open(tab == 0 ? second : first, modal);
        QApplication::processEvents();
        gFrmMain->TabStrip->removeEventFilter(&strip);
        QObject::disconnect(watch);
        EXPECT_EQ(gTeamFile, tab == 0 ? second : first);
        EXPECT_EQ(gCurrentTab, "TurnSheet");
        EXPECT_FALSE(shown.contains("labTitle")) << shown.join(' ').toStdString();
        EXPECT_EQ(holder->currentWidget(), static_cast<QWidget*>(CurrentTabForm()));
        EXPECT_TRUE(CurrentTabForm()->isVisible());
        EXPECT_EQ(strip.paints, 1) << "from tab " << tab;
        EXPECT_TRUE(gFrmMain->TabStrip->updatesEnabled());
    }
}

// What the window shows reaches the screen once per switch and once per open, with the new page
// whole and its tab marked. Each step in between (the loading text over the old page, the page
// emptied, the page loaded but not yet laid out, its own status text) was a frame of its own.
TEST(TabStrip, ASwitchOrAnOpenReachesTheScreenOnceWithTheNewPage)
{
    MainEnv env;
    env.WriteFile("Files/ROVERS.Fxt", "[Fixtures]\n4,1,UNITED,LEAGUE,4,HOME,False,False,1\n"
                                      "4,2,CITY,CUP,R3,AWAY,True,True,2\n");
    const QString team = env.Team("operator.Vyd");
    ScriptedModal modal;
    gFrmMain->resize(1400, 900);  // wide enough for every page: the window does not grow
    gFrmMain->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(gFrmMain));
    MainEnv::Open(team, modal, false);
    QApplication::processEvents();
    ASSERT_EQ(MainEnv::TabKeys(), (QStringList{"TurnSheet", "Tab1", "Tab2", "Tab3", "Tab4", "Match1", "Match2", "View"}));

    struct Frame {
        QString page, status;
        int tab;
    };
    std::vector<Frame> frames;
    const auto* holder = gFrmMain->findChild<QStackedWidget*>("picHolder");
    const QWindow* window = gFrmMain->windowHandle();
    WatchFrames([&](const QWindow* w) {
        if (w == window)
            frames.push_back({holder->currentWidget()->objectName(), gFrmMain->StatusText(), gFrmMain->TabStrip->currentIndex()});
    });
    const auto stop = qScopeGuard([] { WatchFrames({}); });
    auto expectOneFrameOf = [&](int tab, const char* what) {
        ASSERT_EQ(frames.size(), 1u) << what;
        EXPECT_EQ(frames[0].page, CurrentTabForm()->objectName()) << what;
        EXPECT_EQ(frames[0].status, "") << what;
        EXPECT_EQ(frames[0].tab, tab) << what;
    };
    // Coaching & Scouting, Match 1 (the two largest pages), Match 2 (the same form loaded again),
    // Squad Details, the turn sheet. The small squad of the test team sets off the pages' own
    // boxes on the way.
    struct Case {
        int tab;
        QStringList boxes;
    };
    for (const Case& c : {Case{1, {"Please note that this mode"}},
                          Case{5, {"WE HAVEN'T GOT ENOUGH PLAYERS", "PLAYER UNAVAILABLE"}},
                          Case{6, {"PLAYER UNAVAILABLE"}}, Case{3, {}}, Case{0, {}}}) {
        const int tab = c.tab;
        for (const QString& box : c.boxes)
            modal.MsgBox(box);
        frames.clear();
        gFrmMain->SelectTab(tab);
        QApplication::processEvents();
        expectOneFrameOf(tab, qPrintable(QString("switch to tab %1").arg(tab)));
    }
    gFrmMain->SelectTab(5);
    frames.clear();
    MainEnv::Open(team, modal, false);
    QApplication::processEvents();
    expectOneFrameOf(0, "open");
}

// The first visit of each form reaches the screen in one frame too, however long the event loop
// runs on: its links were laid out at their first paint and asked for a second frame of their own.
TEST(TabStrip, TheFirstVisitOfEachFormReachesTheScreenOnce)
{
    MainEnv env;
    env.WriteFile("Files/ROVERS.Fxt", "[Fixtures]\n4,1,UNITED,LEAGUE,4,HOME,False,False,1\n");
    const QString team = env.Team("operator.Vyd");
    ScriptedModal modal;
    gFrmMain->resize(1400, 900);
    gFrmMain->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(gFrmMain));
    MainEnv::Open(team, modal, false);
    const auto settle = [] {
        for (int round = 0; round < 5; ++round) {
            QCoreApplication::sendPostedEvents();
            QApplication::processEvents();
        }
    };
    settle();
    ASSERT_EQ(MainEnv::TabKeys(), (QStringList{"TurnSheet", "Tab1", "Tab2", "Tab3", "Tab4", "Match1", "View"}));
    const QWindow* window = gFrmMain->windowHandle();
    for (int tab = 1; tab <= 5; ++tab) {
        // The small squad of the test team sets off the pages' own boxes.
        if (tab == 1)
            modal.MsgBox("Please note that this mode");
        if (tab == 5)
            modal.MsgBox("WE HAVEN'T GOT ENOUGH PLAYERS").MsgBox("PLAYER UNAVAILABLE");
        const int before = FramesOf(window);
        gFrmMain->SelectTab(tab);
        settle();
        EXPECT_EQ(FramesOf(window) - before, 1) << "first visit of tab " << tab;
    }
}

// Every tab form sizes itself to the page area as it loads; a form loaded again where it stands
// (the next match) is not laid out anew, so that size must be the area's as it is now, after
// the tab strip appeared and the window was resized.
TEST(TabStrip, AFormLoadedAgainInPlaceFillsThePageArea)
{
    MainEnv env;
    gNoMatches = 3;
    BuildTabStrip(false);
    gFrmMain->resize(900, 600);
    gFrmMain->show();
    gFrmMain->SelectTab(5);
    QApplication::processEvents();
    gFrmMain->resize(1100, 760);
    QApplication::processEvents();
    gFrmMain->SelectTab(6);
    QApplication::processEvents();
    auto* holder = gFrmMain->findChild<QStackedWidget*>("picHolder");
    EXPECT_EQ(gFrmMatch->size(), holder->size());
    EXPECT_EQ(QSize(gClientWidth, gClientHeight), holder->size());
}

TEST(OpenTeam, MissingLimitsComeFromTheLeagueSettings)
{
    MainEnv env;
    const QString first = env.Team("operator.Vyd");
    IniSetFile(first, "League");
    IniWriteKey("MaxApp", 2);
    ScriptedModal modal;
    MainEnv::Open(first, modal);
    EXPECT_EQ(gMaxApp, 2);
    env.WriteFile("Files/OTHER.Vyd", "[League]\nLeagueName=NORTHERN\n[Team]\nTeamName=OTHER\n[Squad Details]\n\n");
    MainEnv::Open(env.Path("Files/OTHER.Vyd"), modal);
    EXPECT_EQ(gTeamName, "OTHER");
    EXPECT_EQ(gMaxApp, 8);
}

TEST(OpenTeam, RefusedOpenLeavesTheOpenTeamAsItWas)
{
    MainEnv env;
    const QString team = env.Team("operator.Vyd");
    ScriptedModal modal;
    MainEnv::Open(team, modal);
    gFrmMain->SelectTab(3);  // Squad Details
    const auto squad = gSquad;
    const QByteArray teamBytes = env.ReadFile("Files/ROVERS.Vyd");

    const QString readOnly = env.Team("operator.Vyd", "other/RO.Vyd");
    QFile(readOnly).setPermissions(QFileDevice::ReadOwner);
    const QByteArray refusedBytes = env.ReadFile("other/RO.Vyd");
    const QString refusedText = "FILE OPEN ERROR\r\rThis file is a read-only file.";
    for (const QString& path : {readOnly, env.Path("missing.Vyd"), QString()}) {
        if (path == readOnly)
            modal.MsgBox(refusedText);
        else if (!path.isEmpty())
            modal.MsgBox("FILE OPEN ERROR");
        else
            modal.File(QString());  // the file dialog is cancelled
        if (!path.isEmpty())
            gOpenFileRequest = path;
        gFrmMain->mnuFileOpen_Click();
        EXPECT_EQ(gTeamFile, team);
        EXPECT_EQ(gAuxFile, gDataDir + "/ROVERS.Aux");
        EXPECT_EQ(gTeamName, "ROVERS");
        EXPECT_EQ(gSquad.size(), squad.size());
        EXPECT_EQ(gFrmMain->windowTitle(), "Gafferly - ROVERS - Session 4");
        EXPECT_EQ(gCurrentTab, "TurnSheet");
    }
    EXPECT_EQ(env.ReadFile("other/RO.Vyd"), refusedBytes);
    EXPECT_EQ(env.ReadFile("Files/ROVERS.Vyd"), teamBytes);
}

// Renames after the first (the journal's) refused: a save of several files left half done.
int RefuseAllButTheFirstRename(const char* from, const char* to)
{
    static int calls = 0;
    if (from == nullptr)
        return calls = 0;
    if (calls++ == 0)
        return ::rename(from, to);
    errno = EIO;
    return -1;
}

// A save of the team file and its fixture list stopped half way is finished by the next open,
// before anything is read; what stopped saves left beside the team's own files goes, and nothing
// else does. A journal that cannot be followed stops the open with a box.
TEST(OpenTeam, FinishesAStoppedSaveAndClearsTheTeamsLeftovers)
{
    MainEnv env;
    const QString team = env.Team("operator.Vyd", "elsewhere/ROVERS.Vyd");
    const QByteArray newTeam = env.ReadFile("elsewhere/ROVERS.Vyd") + "\r\n[Marker]\r\nNew=Yes\r\n";
    const QByteArray newFixtures = "[Fixtures]\r\n4,1,UNITED,LEAGUE,4,HOME,False,False,1\r\n";
    env.WriteFile("Files/ROVERS.Fxt", "[Fixtures]\n4,1,CITY,LEAGUE,4,HOME,False,False,1\n");
    gTeamFile = team;
    RefuseAllButTheFirstRename(nullptr, nullptr);
    const auto old = platform::SetRenameFunction(&RefuseAllButTheFirstRename);
    const platform::SetWrite result =
        SaveTeamFilesTogether({{team, newTeam}, {env.Path("Files/ROVERS.Fxt"), newFixtures}});
    platform::SetRenameFunction(old);
    gTeamFile.clear();
    ASSERT_EQ(result, platform::SetWrite::Unfinished);
    ASSERT_TRUE(QFile::exists(TeamJournalPath(team)));

    struct Leftover {
        const char* name;
        bool removed;
    };
    // Ours carry the mark: what a killed save, session reset or journal left. The manager's own
    // copies beside the team look much the same and stay.
    const Leftover leftovers[] = {
        {"elsewhere/ROVERS.Vyd.~a1B2c3~", true}, {"Files/ROVERS.Fxt.~Qw12er~", true},
        {"Files/ROVERS.Aux.~zz11AA~", true}, {"elsewhere/ROVERS.Vyd.journal.~Xy98zW~", true},
        {"elsewhere/ROVERS.Vyd.~a1B2c3~.~Qw12er~", true}, {"elsewhere/ROVERS.Vyd.bak.~Bk12bk~", true},
        {"elsewhere/ROVERS.Vyd.backup", false}, {"elsewhere/ROVERS.Vyd.Backup", false},
        {"elsewhere/ROVERS.Vyd.Old001", false}, {"elsewhere/ROVERS.Vyd.2026v1", false},
        {"elsewhere/ROVERS.Vyd.a1B2c3", false}, {"Files/ROVERS.Fxt.Week12", false}, {"Files/ROVERS.Aux.Copy01", false},
        {"elsewhere/OTHER.Vyd.~a1B2c3~", false}, {"Files/OTHER.Fxt.~Qw12er~", false},
    };
    for (const Leftover& l : leftovers)
        env.WriteFile(l.name, "left");

    ScriptedModal modal;
    MainEnv::Open(team, modal, false);
    EXPECT_EQ(gTeamFile, team);
    EXPECT_TRUE(env.ReadFile("elsewhere/ROVERS.Vyd").contains("[Marker]\r\nNew=Yes\r\n"));
    EXPECT_EQ(env.ReadFile("Files/ROVERS.Fxt"), newFixtures);
    EXPECT_EQ(gFixtures[4].Fixtures.at(1).Opponent.trimmed(), "UNITED");
    EXPECT_FALSE(QFile::exists(TeamJournalPath(team)));
    for (const Leftover& l : leftovers)
        EXPECT_EQ(QFile::exists(env.Path(l.name)), !l.removed) << l.name;

    // A journal cut short: the open is refused and the files stay as they are.
    const QString other = env.Team("operator.Vyd", "other/CITY.Vyd");
    env.WriteFile("other/CITY.Vyd.journal", "Gafferly file set\n");
    modal.MsgBox("FILE OPEN ERROR\r\rThe last save of '" + other + "' was interrupted and could not be finished");
    gOpenFileRequest = other;
    gFrmMain->mnuFileOpen_Click();
    EXPECT_EQ(gTeamFile, team);
    EXPECT_TRUE(QFile::exists(env.Path("other/CITY.Vyd.journal")));

    // A whole journal whose list lies in another data folder (the program folder copied since):
    // the team would open with this folder's list beside the other's new team file, so the open
    // is refused the same way and nothing is renamed.
    auto put = [&](const QString& relative, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(env.Path(relative)).path());
        QFile f(env.Path(relative));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    };
    const QByteArray staged = "[Fixtures]\r\n";
    put("Copy/CITY.Fxt.~Qw12er~", staged);
    const QByteArray journal = "Gafferly file set\n~Qw12er~ " + QFile::encodeName(env.Path("Copy/CITY.Fxt")).toPercentEncoding("/") +
                               " " + QByteArray::number(staged.size()) + " " +
                               QCryptographicHash::hash(staged, QCryptographicHash::Sha1).toHex() + "\nend\n";
    put("other/CITY.Vyd.journal", journal);
    modal.MsgBox("FILE OPEN ERROR\r\rThe last save of '" + other + "' was interrupted and could not be finished");
    gOpenFileRequest = other;
    gFrmMain->mnuFileOpen_Click();
    EXPECT_EQ(gTeamFile, team);
    EXPECT_EQ(env.ReadFile("Copy/CITY.Fxt.~Qw12er~"), staged);
    EXPECT_EQ(env.ReadFile("other/CITY.Vyd.journal"), journal);
}

// A journal beside the team replaces only files a save of the team writes, each by the team's own
// name: the orders file, the document and the new-season report in the export folder, the
// companions in the data folder, the league's print-out. One that names a manager's own file,
// another team's, or one through a link out of the data folder is refused with the box, and
// nothing is renamed.
TEST(OpenTeam, AJournalReplacesOnlyFilesTheTeamsSavesWrite)
{
    MainEnv env;
    const QString team = env.Team("operator.Vyd");
    env.WriteFile("Files/ROVERS.Fxt", "[Fixtures]\n");
    const QString exportDir = QFileInfo(gExportDir).absoluteFilePath();
    const QString out = QDir(env.Path(".")).relativeFilePath(exportDir) + '/';
    auto put = [&](const QString& relative, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(env.Path(relative)).path());
        QFile f(env.Path(relative));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    };
    // The journal's line for a file, its new bytes staged beside it with the mark.
    auto line = [&](const QString& relative, const QByteArray& bytes) {
        put(relative + ".~Ab12Cd~", bytes);
        const QString path = env.Path(relative);
        // Named as written, never cleaned: a ".." stays in the journal.
        const QByteArray named = QFileInfo(path).path() == QFileInfo(team).path()
                                     ? QFile::encodeName(QFileInfo(path).fileName())
                                     : QFile::encodeName(path).toPercentEncoding("/");
        return "~Ab12Cd~ " + named + " " + QByteArray::number(bytes.size()) + " " +
               QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex() + "\n";
    };
    struct Case {
        const char* what;
        QStringList files;
        bool finished;
    };
    // A link out of the data folder: stepping back from it lands outside every folder of the team.
    ASSERT_TRUE(QDir().mkpath(env.Path("outside/inner")));
    ASSERT_TRUE(QFile::link(env.Path("outside/inner"), env.Path("Files/lnk")));
    const Case cases[] = {
        {"a manager's notes beside the orders", {out + "Notes.txt"}, false},
        {"the orders with the notes", {out + "NOR7.Vyi", out + "Notes.txt"}, false},
        {"a manager's file beside the team", {"Files/Letters.doc"}, false},
        {"a file through a link out of the data folder", {"Files/lnk/../victim.Aux"}, false},
        {"another team's auxiliary file", {"Files/CITY.Aux"}, false},
        {"another team's fixture list", {"Files/CITY.Fxt"}, false},
        {"another team's orders file and document", {out + "NOR5.Vyi", out + "CITY.Rtf"}, false},
        {"another team's new-season report and orders file", {out + "NORTHERN - CITY.txt", out + "NOR5.Vyi"}, false},
        {"a new-season report of another league", {out + "SOUTHERN - ROVERS.txt", out + "NOR7.Vyi"}, false},
        {"a new-season report without the team's orders file", {out + "NORTHERN - ROVERS.txt"}, false},
        {"another league's print-out", {"Files/ASCFiles/SOUTHERN.asc"}, false},
        {"the orders file and document", {out + "NOR7.Vyi", out + "ROVERS.Rtf"}, true},
        {"the new-season report", {out + "NORTHERN - ROVERS.txt", out + "NOR7.Vyi"}, true},
        {"the new-season report under a name typed on the form", {out + "NORTHERN - THE ROVERS FC.txt", out + "NOR7.Vyi"}, true},
        {"the team file, its backup and fixture list", {"Files/ROVERS.Vyd", "Files/ROVERS.Vyd.bak", "Files/ROVERS.Fxt"}, true},
        {"the league's print-out and the auxiliary file", {"Files/ASCFiles/NORTHERN.asc", "Files/ROVERS.Aux"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gTeamFile.clear();
        QByteArray journal = "Gafferly file set\n";
        QMap<QString, QByteArray> before;
        for (const QString& file : c.files) {
            if (!file.endsWith(".Vyd"))
                put(file, "the manager's own\r\n");
            before[file] = env.ReadFile(file);
            const QByteArray bytes = file.endsWith(".Vyd") ? env.ReadFile(file) + "[Marker]\r\n" : QByteArray("new\r\n");
            journal += line(file, bytes);
        }
        put("Files/ROVERS.Vyd.journal", journal + "end\n");
        ScriptedModal modal;
        if (!c.finished)
            modal.MsgBox("FILE OPEN ERROR\r\rThe last save of '" + team + "' was interrupted and could not be finished");
        MainEnv::Open(team, modal, false);
        EXPECT_EQ(gTeamFile.isEmpty(), !c.finished);
        EXPECT_EQ(QFile::exists(env.Path("Files/ROVERS.Vyd.journal")), !c.finished);
        for (const QString& file : c.files) {
            EXPECT_EQ(env.ReadFile(file) == before[file], !c.finished) << file.toStdString();
            EXPECT_EQ(QFile::exists(env.Path(file + ".~Ab12Cd~")), !c.finished) << file.toStdString();
            QFile::remove(env.Path(file + ".~Ab12Cd~"));
        }
        QFile::remove(env.Path("Files/ROVERS.Vyd.journal"));
    }
}

// A journal that a save finds (Create File's set writer before it writes, or the orders file's
// save beside it) is held to the same rule: one planted in the export folder, or beside a copy of
// the team there, never puts its staged file over the manager's notes; the save is refused with
// its box and nothing changes. The team's own journal naming its orders is finished.
TEST(CreateFile, AJournalFoundByTheSaveReplacesOnlyFilesTheTeamsSavesWrite)
{
    MainEnv env;
    env.CopyDataFile("Gafferly.Dat");
    const QString team = env.Team("operator.Vyd");
    const QString out = QDir(env.Path(".")).relativeFilePath(QFileInfo(gExportDir).absoluteFilePath()) + '/';
    auto put = [&](const QString& relative, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(env.Path(relative)).path());
        QFile f(env.Path(relative));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    };
    struct Case {
        const char* what;
        QString journal;
        QStringList files;
        bool finished;
    };
    const Case cases[] = {
        {"planted beside the orders", out + "Orders.journal", {out + "NOR7.Vyi", out + "Notes.txt"}, false},
        {"beside a copy of the team there", out + "ROVERS.Vyd.journal", {out + "NOR7.Vyi", out + "Notes.txt"}, false},
        {"named after the notes", out + "Notes.txt.journal", {out + "NOR7.Vyi", out + "Notes.txt"}, false},
        {"the team's own, naming the notes", "Files/ROVERS.Vyd.journal", {out + "NOR7.Vyi", out + "Notes.txt"}, false},
        {"the team's own, naming the orders", "Files/ROVERS.Vyd.journal", {out + "NOR7.Vyi", out + "ROVERS.Rtf"}, true},
    };
    ScriptedModal modal;
    MainEnv::Open(team, modal);
    put(out + "ROVERS.Vyd", env.ReadFile("Files/ROVERS.Vyd"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray journal = "Gafferly file set\n";
        QMap<QString, QByteArray> before;
        for (const QString& file : c.files) {
            put(file, "the manager's own\r\n");
            before[file] = env.ReadFile(file);
            put(file + ".~Ab12Cd~", "planted\r\n");
            const QString path = QFileInfo(env.Path(file)).absoluteFilePath();
            const QByteArray named = QFileInfo(path).path() == QFileInfo(env.Path(c.journal)).absolutePath()
                                         ? QFile::encodeName(QFileInfo(path).fileName())
                                         : QFile::encodeName(path).toPercentEncoding("/");
            journal += "~Ab12Cd~ " + named + " 9 " + QCryptographicHash::hash("planted\r\n", QCryptographicHash::Sha1).toHex() + "\n";
        }
        put(c.journal, journal + "end\n");
        modal.Dialog([](QDialog* d) {  // the orders' check: send
            d->findChild<QPushButton*>("cmdOK")->click();
            return QDialog::Accepted;
        });
        // Refused by the set's writer (the team's journal) or by the orders file's save (one beside it).
        if (c.finished)
            modal.MsgBox("SEND FAILURE");  // no operator's address here: the files are made all the same
        else if (c.journal.startsWith("Files/"))
            modal.MsgBox("ERROR SAVING FILE\r\rThere was an error saving the file '" + team, platform::vbCancel);
        else
            modal.MsgBox("ERROR\r\rAn error occurred whilst trying to create the .Vyi export file");
        gFrmMain->mnuFileCreate_Click();
        EXPECT_TRUE(modal.Done());
        EXPECT_EQ(QFile::exists(env.Path(c.journal)), !c.finished);
        for (const QString& file : c.files) {
            EXPECT_EQ(env.ReadFile(file) == before[file], !c.finished) << file.toStdString();
            EXPECT_EQ(QFile::exists(env.Path(file + ".~Ab12Cd~")), !c.finished) << file.toStdString();
            QFile::remove(env.Path(file + ".~Ab12Cd~"));
        }
        QFile::remove(env.Path(c.journal));
    }
    EXPECT_EQ(env.ReadFile(out + "Notes.txt"), "the manager's own\r\n");
}

TEST(OpenTeam, RecentEntryWhoseFileIsGone)
{
    MainEnv env;
    TestEnv::SetUserSetting("Settings", "MRU1", env.Path("gone.Vyd"));
    gFrmMain->LoadMRUList();
    ScriptedModal modal;
    modal.MsgBox("'" + env.Path("gone.Vyd") + "' could not be found. Check the spelling of the file name");
    gFrmMain->mnuFileMRU_Click(1);
    EXPECT_TRUE(gTeamFile.isEmpty());
    EXPECT_TRUE(gFrmMain->mnuFileMRU[1]->isVisible());
}

// Answers the new-team dialog with a team and league name.
int FillNewTeam(QDialog* d, const QString& team)
{
    auto* dialog = static_cast<frmNewTeam*>(d);
    EXPECT_EQ(dialog->windowTitle(), "Create New Gafferly File");
    dialog->txtTeamName->setText(team);
    dialog->txtLeagueName->setText("NORTHERN");
    dialog->cmdOK_Click();
    return QDialog::Accepted;
}

TEST(NewTeam, CreatesTheFileAndOpensItOnTheSquadTab)
{
    MainEnv env;
    ScriptedModal modal;
    modal.Dialog([](QDialog* d) { return FillNewTeam(d, "ROVERS"); })
        .MsgBox("UNABLE TO LOCATE FIXTURE FILE", platform::vbNo)
        .MsgBox("FILE CREATED");
    gFrmMain->mnuFileNew_Click();
    EXPECT_EQ(gTeamFile, gDataDir + "/ROVERS.Vyd");
    EXPECT_TRUE(QFile::exists(gTeamFile));
    EXPECT_EQ(gFrmMain->windowTitle(), "Gafferly - ROVERS");
    EXPECT_EQ(gCurrentTab, "Tab3");
    EXPECT_EQ(gAuxFile, gDataDir + "/ROVERS.Aux");
    EXPECT_EQ(gLeagueName, "NORTHERN");
    EXPECT_EQ(TestEnv::UserSetting("Settings", "MRU1"), gTeamFile);
}

// A league settings file that cannot be read makes no new team from its defaults: the box of
// the start names it and no dialog follows.
TEST(NewTeam, NoneIsMadeWhenTheLeagueFileCannotBeRead)
{
    MainEnv env;
    MakeUnreadable(gIniFile, kUnreadableWays[0]);
    ScriptedModal modal;
    modal.MsgBox("INITIALISATION FAILURE\r\rUnable to read initialisation file '" + gIniFile + "' (not a regular file)...");
    gFrmMain->mnuFileNew_Click();
    EXPECT_TRUE(gTeamFile.isEmpty());
    EXPECT_EQ(QDir(gDataDir).entryList(QDir::Files), QStringList());
}

// A file of the name is replaced only on the manager's word. The backup its team left in the
// auxiliary file goes with it, in the same set: the next open puts no youth player or penalty
// taker of the old team into the new one. The rest of that file stays.
TEST(NewTeam, ExistingFileAsksBeforeReplacing)
{
    MainEnv env;
    env.WriteFile("Files/ROVERS.Vyd", "old");
    env.WriteFile("Files/ROVERS.Aux", "[Backup Settings]\r\nPenaltyPlayerNo=2 R*BAKER\r\nYouthPlayerName=K.OKAFOR\r\n"
                                      "YouthPlayerPos=MF\r\nYouthPlayerNat=NGA\r\n\r\n[Jotter]\r\nBuy a keeper.\r\n");
    ScriptedModal modal;
    QString typedAgain;
    modal.Dialog([](QDialog* d) { return FillNewTeam(d, "ROVERS"); })
        .MsgBox("FILE ALREADY EXISTS\r\rThe file 'ROVERS' already exists.", platform::vbNo)
        .Dialog([&](QDialog* d) {
            typedAgain = static_cast<frmNewTeam*>(d)->txtTeamName->text();
            static_cast<frmNewTeam*>(d)->cmdOK_Click();
            return QDialog::Accepted;
        })
        .MsgBox("FILE ALREADY EXISTS", platform::vbYes)
        .MsgBox("UNABLE TO LOCATE FIXTURE FILE", platform::vbNo)
        .MsgBox("FILE CREATED");
    gFrmMain->mnuFileNew_Click();
    EXPECT_EQ(typedAgain, "ROVERS");
    EXPECT_TRUE(env.ReadFile("Files/ROVERS.Vyd").startsWith("[League]"));
    EXPECT_EQ(env.ReadFile("Files/ROVERS.Aux"), "[Backup Settings]\r\nPenaltyPlayerNo=\r\nYouthPlayerName=\r\n"
                                                "YouthPlayerPos=\r\nYouthPlayerNat=\r\n\r\n[Jotter]\r\nBuy a keeper.\r\n");
    EXPECT_EQ(QDir(gDataDir).entryList(QDir::Files | QDir::Hidden), (QStringList{"ROVERS.Aux", "ROVERS.Vyd"}));
}

// Over a team of its name, a file of the set that refuses the write is named with why: the
// auxiliary file that team left, the old team file, or either in a read-only data folder. No
// file changes and no team opens.
TEST(NewTeam, TheFileThatRefusedIsNamedWithWhy)
{
    enum Way { ReadOnlyFile, ReadOnlyFolder };
    struct Case {
        const char* name;
        const char* file;
        Way way;
        const char* says;  // after the new file's name; %1: the refusing file's path
    } cases[] = {
        {"the auxiliary file read-only", "Files/ROVERS.Aux", ReadOnlyFile,
         ": '%1' could not be written (it is a read-only file)"},
        {"the old team file read-only", "Files/ROVERS.Vyd", ReadOnlyFile, " (it is a read-only file)"},
        {"the data folder read-only", "Files/ROVERS.Vyd", ReadOnlyFolder, " (its folder is read-only)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainEnv env;
        env.WriteFile("Files/ROVERS.Vyd", "old");
        env.WriteFile("Files/ROVERS.Aux", "[Backup Settings]\r\nYouthPlayerName=K.OKAFOR\r\n");
        const QByteArray aux = env.ReadFile("Files/ROVERS.Aux");
        const QString team = env.Path("Files/ROVERS.Vyd");
        // Root writes into a folder whatever its mode bits say: here it is held to them.
        std::optional<HeldToModeBits> held;
        if (c.way == ReadOnlyFile) {
            ASSERT_TRUE(QFile::setPermissions(env.Path(c.file), QFileDevice::ReadOwner));
        } else {
            held.emplace();
            ASSERT_TRUE(QFile::setPermissions(gDataDir, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        }
        ScriptedModal modal;
        modal.Dialog([](QDialog* d) { return FillNewTeam(d, "ROVERS"); })
            .MsgBox("FILE ALREADY EXISTS", platform::vbYes)
            .MsgBox("FILE CREATION ERROR\r\rI am unable to create the file '" + team + "'" +
                    QString(c.says).replace("%1", env.Path(c.file)) + "...\r\rYour new team has not been created.");
        gFrmMain->mnuFileNew_Click();
        EXPECT_TRUE(modal.Done());
        held.reset();
        ASSERT_TRUE(
            QFile::setPermissions(gDataDir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        EXPECT_TRUE(gTeamFile.isEmpty());
        EXPECT_EQ(env.ReadFile("Files/ROVERS.Vyd"), "old");
        EXPECT_EQ(env.ReadFile("Files/ROVERS.Aux"), aux);
        EXPECT_EQ(QDir(gDataDir).entryList(QDir::Files | QDir::Hidden), (QStringList{"ROVERS.Aux", "ROVERS.Vyd"}));
    }
}

// Over a team of its name the new file is written with the emptied backup as one set: when the
// set waits for the next open to put it in place, the manager is not told the team was not made.
TEST(NewTeam, ANewTeamWaitingToBePutInPlaceIsNotSaidToBeUnmade)
{
    MainEnv env;
    env.WriteFile("Files/ROVERS.Vyd", "old");
    env.WriteFile("Files/ROVERS.Aux", "[Backup Settings]\r\nYouthPlayerName=K.OKAFOR\r\n");
    ScriptedModal modal;
    modal.Dialog([](QDialog* d) { return FillNewTeam(d, "ROVERS"); })
        .MsgBox("FILE ALREADY EXISTS", platform::vbYes)
        .MsgBox("FILE CREATION INCOMPLETE\r\rThe file for your new team is written but could not be put in place in '" +
                gDataDir + "'. It will be put in place when the team is opened again.");
    const auto old = platform::SetRenameFunction([](const char* from, const char* to) {
        if (QByteArray(to).endsWith("/Files/ROVERS.Vyd")) {
            errno = EIO;
            return -1;
        }
        return ::rename(from, to);
    });
    gFrmMain->mnuFileNew_Click();
    platform::SetRenameFunction(old);
    EXPECT_TRUE(gTeamFile.isEmpty());
    EXPECT_EQ(env.ReadFile("Files/ROVERS.Vyd"), "old");
    EXPECT_TRUE(QFile::exists(env.Path("Files/ROVERS.Vyd.journal")));
}

// Cancel, and Escape or the close box on the real form, keep the open team, its limits and file.
TEST(NewTeam, CancelKeepsTheOpenTeamAndItsLimits)
{
    for (const int leave : {0, ScriptedModal::kEscape, ScriptedModal::kCloseBox}) {
        SCOPED_TRACE(leave);
        MainEnv env;
        const QString team = env.Team("operator.Vyd");
        IniSetFile(team, "League");
        IniWriteKey("MaxApp", 2);
        IniWriteKey("MinAggression", 1);
        ScriptedModal modal;
        MainEnv::Open(team, modal);
        gFrmMain->SelectTab(2);
        // Leaving the tab writes its orders: once they are in the file, doing so again changes nothing.
        ASSERT_TRUE(TabChangeSavedForAction(TabLeave::ToSelectedTab, [](const TabSaved&) {}));
        const QByteArray before = env.ReadFile("Files/ROVERS.Vyd");
        if (leave)
            modal.Dialog(leave, [](QDialog* d) { static_cast<frmNewTeam*>(d)->txtTeamName->setText("UNITED"); });
        else
            modal.Dialog([](QDialog* d) {
                static_cast<frmNewTeam*>(d)->cmdCancel_Click();
                return QDialog::Rejected;
            });
        gFrmMain->mnuFileNew_Click();
        EXPECT_EQ(gTeamFile, team);
        EXPECT_EQ(gMaxApp, 2);
        EXPECT_EQ(gMinAggression, 1);
        EXPECT_EQ(gCurrentTab, "Tab2");
        EXPECT_EQ(QDir(gDataDir).entryList(QStringList{"*.Vyd"}), QStringList{"ROVERS.Vyd"});
        EXPECT_EQ(env.ReadFile("Files/ROVERS.Vyd"), before);
    }
}

// Escape on "replace this file ?" keeps the file and shows the form again; Escape on the form
// then makes no team, though OK had been pressed on it before and another name typed since.
TEST(NewTeam, EscapeOnTheReplaceQuestionAndThenOnTheFormMakesNoTeam)
{
    for (const int leave : {ScriptedModal::kEscape, ScriptedModal::kCloseBox}) {
        SCOPED_TRACE(leave);
        MainEnv env;
        env.WriteFile("Files/ROVERS.Vyd", "old");
        ScriptedModal modal;
        modal.Dialog([](QDialog* d) { return FillNewTeam(d, "ROVERS"); })
            .MsgBox("FILE ALREADY EXISTS\r\rThe file 'ROVERS' already exists.", leave)
            .Dialog(leave, [](QDialog* d) { static_cast<frmNewTeam*>(d)->txtTeamName->setText("UNITED"); });
        gFrmMain->mnuFileNew_Click();
        EXPECT_EQ(modal.seen.at(1).keep, platform::vbNo);
        EXPECT_TRUE(gTeamFile.isEmpty());
        EXPECT_EQ(env.ReadFile("Files/ROVERS.Vyd"), "old");
        EXPECT_EQ(QDir(gDataDir).entryList(QDir::Files), QStringList{"ROVERS.Vyd"});
        EXPECT_EQ(TestEnv::UserSetting("Settings", "MRU1"), "<absent>");
    }
}

TEST(NewTeam, TeamNameBecomesASafeFileName)
{
    MainEnv env;
    ScriptedModal modal;
    modal.Dialog([](QDialog* d) { return FillNewTeam(d, "../UP"); })
        .MsgBox("UNABLE TO LOCATE FIXTURE FILE", platform::vbNo)
        .MsgBox("FILE CREATED");
    gFrmMain->mnuFileNew_Click();
    EXPECT_EQ(gTeamFile, gDataDir + "/UP.Vyd");
    EXPECT_FALSE(QFile::exists(env.Path("UP.Vyd")));
}

// Every file named after the team takes the name the team file does, whatever the team name
// holds: File > New's team file, the companions found by the team's name, the orders document
// of Create File and Options' proposal of it, the start-up report, and the PDF that File > Print
// proposes.
TEST(FilesNamedAfterTheTeam, EveryKindTakesTheTeamFilesName)
{
    struct Kind {
        const char* prefix;
        const char* suffix;
        std::function<QString(MainEnv&, ScriptedModal&)> made;  // the file name the program makes
    };
    auto proposed = [](ScriptedModal& modal, const QString& folder) {
        EXPECT_EQ(modal.seen.back().kind, "File");
        EXPECT_EQ(modal.seen.back().text, folder);
        return modal.seen.back().proposed;
    };
    const Kind kinds[] = {
        {"", ".Vyd", [](MainEnv&, ScriptedModal&) { return QFileInfo(gTeamFile).fileName(); }},
        {"", ".Aux", [](MainEnv& env, ScriptedModal&) {
             // A team file saved under another name still finds its companions by the team.
             const QString renamed = env.Path("Files/renamed.Vyd");
             EXPECT_TRUE(QFile::copy(gTeamFile, renamed));
             const QString aux = QFileInfo(gTeamFile).completeBaseName() + ".Aux";
             env.WriteFile("Files/" + aux, "");
             EXPECT_TRUE(DataTestFile(renamed));
             return QFileInfo(gAuxFile).fileName();
         }},
        {"", ".Rtf", [](MainEnv&, ScriptedModal&) { return RtfFileName(gLeagueName, gIsInternational, gTeamName); }},
        {"", ".Rtf", [&](MainEnv&, ScriptedModal& modal) {
             modal.File(QString());
             frmSettings dialog;
             dialog.cmdExport_Click();
             return proposed(modal, gExportDir);
         }},
        {"NORTHERN - ", ".txt", [](MainEnv&, ScriptedModal&) { return StartUpReportFileName(gLeagueName, gTeamName); }},
        {"", ".pdf", [&](MainEnv&, ScriptedModal& modal) {
             modal.Dialog([](QDialog* d) {
                 auto* dialog = static_cast<frmPrint*>(d);
                 dialog->cboPrinter->setCurrentIndex(dialog->cboPrinter->findText(PdfPrinterName()));
                 dialog->cboPrinter_Click();
                 dialog->chkReport[2]->click();
                 dialog->cmdOk->click();
                 return QDialog::Accepted;
             }).File(QString());
             RunPrintCommand();
             return proposed(modal, gExportDir);
         }},
    };
    const std::pair<const char*, const char*> names[] = {
        {"HARBOUR/SIDE", "HARBOURSIDE"}, {"HARBOUR\\SIDE", "HARBOURSIDE"}, {"../HARBOUR SIDE", "HARBOUR SIDE"},
        {"ST. JOHN'S", "ST. JOHN'S"}, {"..\\..\\X", "X"}};
    for (auto [name, stem] : names) {
        const char* typed = name;
        MainEnv env;
        ScriptedModal modal;
        modal.Dialog([typed](QDialog* d) { return FillNewTeam(d, typed); })
            .MsgBox("UNABLE TO LOCATE FIXTURE FILE", platform::vbNo)
            .MsgBox("FILE CREATED");
        gFrmMain->mnuFileNew_Click();
        ASSERT_EQ(gTeamName, typed);
        for (const Kind& kind : kinds)
            EXPECT_EQ(kind.made(env, modal), kind.prefix + QString(stem) + kind.suffix) << typed << kind.suffix;
        EXPECT_TRUE(modal.Done()) << typed;
    }
}

TEST(AutoSave, CopiesOnlyFilesFromOutsideTheDataFolder)
{
    MainEnv env;
    gAutoSave = true;
    const QString outside = env.Team("operator.Vyd", "away/ROVERS.Vyd");
    env.WriteFile("Files/ROVERS.Vyd", "stale copy");
    ScriptedModal modal;
    MainEnv::Open(outside, modal);
    gFrmMain->close();  // closing with a team open
    EXPECT_EQ(env.ReadFile("Files/ROVERS.Vyd"), env.ReadFile("away/ROVERS.Vyd"));

    MainEnv inside;
    gAutoSave = true;
    const QString own = inside.Team("operator.Vyd");
    ScriptedModal modal2;
    MainEnv::Open(gDataDir + "/../Files/ROVERS.Vyd", modal2);
    gFrmMain->close();
    EXPECT_EQ(QDir(gDataDir).entryList(QStringList{"*.Vyd"}), QStringList{"ROVERS.Vyd"});
}

TEST(MainWindow, ClosingSavesTheSquadFromAnyTabAndStoresThePlacement)
{
    MainEnv env;
    const QString team = env.Team("operator.Vyd");
    ScriptedModal modal;
    MainEnv::Open(team, modal);
    // Five players, one injured: the match tab finds loan players, and player 4 of the stored
    // team is unavailable.
    modal.MsgBox("WE HAVEN'T GOT ENOUGH PLAYERS").MsgBox("PLAYER UNAVAILABLE");
    gFrmMain->SelectTab(5);  // Match 1
    gSquad[1].Name = "NEWNAME";
    gFrmMain->showNormal();
    gFrmMain->close();
    EXPECT_TRUE(env.ReadFile("Files/ROVERS.Vyd").contains("1,NEWNAME,"));
    EXPECT_EQ(TestEnv::UserSetting("Settings", "WindowState"), "Normal");
    EXPECT_NE(TestEnv::UserSetting("Settings", "WindowWidth"), "<absent>");
}

// Every way out of the current tab with a change on it that the team file cannot take stops
// there: a click on another tab, the Window menu, File > Open of another team, File > New,
// closing, and every action that works on the saved team (Create File, Print, Options, the
// fixture list, also from the scouting department over the Coaching & Scouting tab). The tab
// stays on screen, selected on the strip, with its change; the action's files are not made and
// its dialog not shown, and the box names the tab, not one key. Closing asks first; No, Escape or
// the close box keep the window. Once the file can be written, the next leave stores the change.
TEST(MainWindow, ATabChangeThatCannotBeSavedKeepsTheTeamOpen)
{
    struct Tab {
        int index;
        const char* key;
        const char* name;
        // Makes the manager's change on the loaded tab; then whether the form still shows it, and
        // whether the team file holds it.
        std::function<void()> change;
        std::function<bool()> shown;
        std::function<bool(const QString& team)> stored;
    };
    const Tab match1{5, "Match1", "Match 1",
                     [] { gFrmMain->findChild<QCheckBox*>("chkZonal")->click(); },
                     [] { return gFrmMain->findChild<QCheckBox*>("chkZonal")->isChecked(); },
                     [](const QString& team) { return IniRead(team, "Match1", "ZonalMarking") == "Yes"; }};
    const Tab coaching{1, "Tab1", "Coaching & Scouting", [] { gFrmTab1->chkPitch->click(); },
                       [] { return gFrmTab1->chkPitch->isChecked(); },
                       [](const QString& team) { return IniRead(team, "Financial", "PitchModifications") == "Yes"; }};
    const Tab press{4, "Tab4", "Press",
                    [] {
                        gFrmTab4->txtMessage[2]->setFocus();
                        QTest::keyClicks(gFrmTab4->txtMessage[2], "WINDY");
                    },
                    [] { return gFrmTab4->txtMessage[2]->toPlainText().contains("WINDY"); },
                    [](const QString& team) {
                        QFile f(team);
                        return f.open(QIODevice::ReadOnly) && f.readAll().contains("WINDY");
                    }};
    auto clickTurnSheet = [](const QString&) { gFrmMain->TabStrip->setCurrentIndex(0); };
    auto windowTurnSheet = [](const QString&) { gFrmMain->mnuWindowSelect[1]->trigger(); };
    struct Case {
        const char* name;
        int answer;  // of the question on closing; 0: no question
        std::function<void(const QString& other)> leave;
        bool withFixtureList = false;
        const Tab* tab = nullptr;  // Match 1 when none
        // The forms the action shows before it meets the stop, in order.
        std::function<void(ScriptedModal&)> opens = nullptr;
        bool writesAux = false;    // the action's own dialog writes the auxiliary file as it closes
        bool toTurnSheet = false;  // the way out leads to the Turn Sheet tab, and is taken again
    } cases[] = {
        {"a click on the Turn Sheet tab from Match 1", 0, clickTurnSheet, false, &match1, nullptr, false, true},
        {"a click on the Turn Sheet tab from Coaching & Scouting", 0, clickTurnSheet, false, &coaching, nullptr,
         false, true},
        {"a click on the Turn Sheet tab from Press", 0, clickTurnSheet, false, &press, nullptr, false, true},
        {"Window > Turn Sheet from Match 1", 0, windowTurnSheet, false, &match1, nullptr, false, true},
        {"Window > Turn Sheet from Coaching & Scouting", 0, windowTurnSheet, false, &coaching, nullptr, false, true},
        {"Window > Turn Sheet from Press", 0, windowTurnSheet, false, &press, nullptr, false, true},
        {"File > Open", 0,
         [](const QString& other) {
             gOpenFileRequest = other;
             gFrmMain->mnuFileOpen_Click();
         }},
        {"File > New", 0, [](const QString&) { gFrmMain->mnuFileNew_Click(); }},
        {"close, No", platform::vbNo, [](const QString&) { EXPECT_FALSE(gFrmMain->close()); }},
        {"close, Escape", ScriptedModal::kEscape, [](const QString&) { EXPECT_FALSE(gFrmMain->close()); }},
        {"File > Create File", 0, [](const QString&) { gFrmMain->mnuFileCreate_Click(); }},
        {"File > Create File from Press", 0, [](const QString&) { gFrmMain->mnuFileCreate_Click(); }, false, &press},
        {"File > Print", 0, [](const QString&) { gFrmMain->mnuFilePrint_Click(); }},
        {"Tools > Options", 0, [](const QString&) { gFrmMain->mnuToolsOptions_Click(); }},
        {"Tools > Fixture List", 0, [](const QString&) { gFrmMain->mnuToolsFixture_Click(); }, true},
        {"the scouting department's fixture list", 0, [](const QString&) { gFrmTab1->cmdScoutingDept->click(); },
         true, &coaching,
         [](ScriptedModal& modal) {
             modal.Dialog([](QDialog* d) {
                 d->findChild<QPushButton*>("cmdFixtures")->click();
                 d->findChild<QPushButton*>("cmdOK")->click();
                 return d->result();
             });
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Tab& tab = c.tab ? *c.tab : match1;
        MainEnv env;
        const QString team = env.Team("operator.Vyd");
        const QString other = env.Team("operator.Vyd", "Files/OTHER.Vyd");
        if (c.withFixtureList)
            env.WriteFile("Files/ROVERS.Fxt", "[Fixtures]\n4,1,UNITED,LEAGUE,4,HOME,False,False,1\n");
        ScriptedModal modal;
        MainEnv::Open(team, modal, !c.withFixtureList);
        if (&tab == &match1)
            modal.MsgBox("WE HAVEN'T GOT ENOUGH PLAYERS").MsgBox("PLAYER UNAVAILABLE");
        else if (&tab == &coaching)
            modal.MsgBox("Please note that this mode");  // the file has no league team list
        gFrmMain->SelectTab(tab.index);
        ASSERT_EQ(gCurrentTab, tab.key);
        ASSERT_FALSE(tab.shown());
        tab.change();
        ASSERT_TRUE(tab.shown());
        QWidget* const form = CurrentTabForm();
        QFile(team).setPermissions(QFileDevice::ReadOwner);
        const QByteArray before = env.ReadFile("Files/ROVERS.Vyd");
        const QStringList filesBefore = QDir(env.Path("Files")).entryList(QDir::Files);

        if (c.opens)
            c.opens(modal);
        modal.MsgBox("CHANGES NOT SAVED\r\rI was unable to save your changes to the '" + QString(tab.name) +
                         "' tab: the file '" + team + "' cannot be written.",
                     c.answer ? c.answer : platform::vbOK);
        c.leave(other);
        EXPECT_TRUE(modal.Done());
        EXPECT_EQ(platform::ButtonsOf(modal.seen.back().style), c.answer ? int(platform::vbYesNo) : int(platform::vbOKOnly));
        for (const SeenBox& seen : modal.seen)
            EXPECT_FALSE(seen.text.startsWith("ERROR WRITING TO INI FILE")) << seen.text.toStdString();
        EXPECT_EQ(gTeamFile, team);
        EXPECT_EQ(gCurrentTab, tab.key);
        EXPECT_EQ(gFrmMain->TabStrip->currentIndex(), tab.index);
        EXPECT_EQ(CurrentTabForm(), form);
        ASSERT_NE(CurrentTabForm(), nullptr);
        EXPECT_TRUE(CurrentTabForm()->isVisibleTo(gFrmMain));
        EXPECT_TRUE(tab.shown());
        EXPECT_EQ(env.ReadFile("Files/ROVERS.Vyd"), before);
        QStringList filesAfter = QDir(env.Path("Files")).entryList(QDir::Files);
        // Coaching & Scouting and Press keep copies of their own in the auxiliary file.
        if (c.writesAux || &tab != &match1)
            filesAfter.removeOne("ROVERS.Aux");
        EXPECT_EQ(filesAfter, filesBefore);
        EXPECT_EQ(QDir(gExportDir).entryList(QDir::Files), QStringList());

        QFile(team).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        if (c.toTurnSheet) {
            c.leave(other);
            EXPECT_EQ(gCurrentTab, "TurnSheet");
        } else {
            EXPECT_TRUE(gFrmMain->close());
        }
        EXPECT_TRUE(tab.stored(team));
    }
}

// A team file that can no longer be read after the open (replaced by another program) refuses a
// tab's change as an unwritable one does, and the box says it cannot be read, with why, at a tab
// left and at the session reset, before any question of the reset's own.
TEST(MainWindow, ATeamFileUnreadableAfterTheOpenIsToldAsUnread)
{
    for (const UnreadableWay& way : kUnreadableWays) {
        SCOPED_TRACE(way.name);
        MainEnv env;
        const QString team = env.Team("operator.Vyd");
        ScriptedModal modal;
        MainEnv::Open(team, modal);
        modal.MsgBox("Please note that this mode");  // the file has no league team list
        gFrmMain->SelectTab(1);
        const QByteArray bytes = env.ReadFile("Files/ROVERS.Vyd");
        MakeUnreadable(team, way);
        const QString unread = "CHANGES NOT SAVED\r\rI was unable to save your changes to the 'Coaching & Scouting' tab: "
                               "the file '" + team + "' cannot be read (" + QString::fromLatin1(way.why) +
                               ").\r\rYour team stays open with your changes, and I have not gone on. Please see that "
                               "the file can be read, then try again.";

        // The reset writes the tab first (its visit writes what the open made of its values):
        // the box says the file cannot be read, and nothing is asked after it.
        modal.MsgBox("ARE YOU SURE ?", platform::vbYes).MsgBox(unread);
        gFrmTab1->cmdSession->click();
        EXPECT_TRUE(modal.Done());

        gFrmTab1->txtSupporters->setText("25");
        modal.MsgBox(unread);
        gFrmMain->SelectTab(0);
        EXPECT_TRUE(modal.Done());
        EXPECT_EQ(gCurrentTab, "Tab1");
        EXPECT_FALSE(QFile::exists(team + ".bak"));

        // Put back, the change is written at the next leave.
        if (QFileInfo(team).isDir() && !QFileInfo(team).isSymLink())
            QDir(team).removeRecursively();
        else
            QFile::remove(team);
        QFile put(team);
        ASSERT_TRUE(put.open(QIODevice::WriteOnly));
        put.write(bytes);
        put.close();
        platform::ProfileForget(team);
        platform::ForgetCachedRead(team);
        gFrmMain->SelectTab(0);
        EXPECT_EQ(IniRead(team, "Financial", "SupportersClub"), "25");
    }
}

// A team file whose rights were taken away after the open (its size and times as they were), under
// a Coaching & Scouting tab whose leave has nothing to write: the reset says the file cannot be
// read right after "ARE YOU SURE ?", asks nothing more, and every file stays as it was.
TEST(MainWindow, ASessionResetOverATeamFileMadeUnreadableSinceTheOpenAsksNothingMore)
{
    MainEnv env;
    const QString team = env.Team("operator.Vyd");
    env.WriteFile("Files/ROVERS.Fxt", "[Fixtures]\n4,1,UNITED,LEAGUE,4,HOME,False,False,1\n");
    ScriptedModal modal;
    MainEnv::Open(team, modal, false);
    // The file has no league team list: each load of the tab says so.
    modal.MsgBox("Please note that this mode").MsgBox("Please note that this mode");
    // The tab's orders as the tab writes them: its leave at the reset writes nothing.
    gFrmMain->SelectTab(1);
    gFrmMain->SelectTab(3);
    gFrmMain->SelectTab(1);
    ASSERT_TRUE(modal.Done());
    ASSERT_TRUE(platform::ProfileFlushAll());
    const auto lying = [&] {
        QMap<QString, QByteArray> files;
        for (const QString& name : QDir(env.Path("Files")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            files[name] = env.ReadFile("Files/" + name);
        return files;
    };
    const QMap<QString, QByteArray> before = lying();
    {
        const HeldToModeBits held;
        ASSERT_TRUE(QFile(team).setPermissions({}));
        modal.MsgBox("ARE YOU SURE ?", platform::vbYes)
            .MsgBox("CHANGES NOT SAVED\r\rI was unable to save your changes to the 'Coaching & Scouting' tab: the file '" +
                    team + "' cannot be read (no permission to read it).");
        gFrmTab1->cmdSession->click();
        EXPECT_TRUE(modal.Done());
    }
    ASSERT_TRUE(QFile(team).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    EXPECT_EQ(lying(), before);
    EXPECT_EQ(gSessionNo, 4);
}

// The session reset writes the Coaching & Scouting tab's change before it asks anything more: a
// change the team file cannot take stops the reset there, with the change on screen and no file
// of the new session made.
TEST(MainWindow, ASessionResetStopsAtATabChangeThatCannotBeSaved)
{
    MainEnv env;
    const QString team = env.Team("operator.Vyd");
    ScriptedModal modal;
    MainEnv::Open(team, modal);
    modal.MsgBox("Please note that this mode");  // the file has no league team list
    gFrmMain->SelectTab(1);
    gFrmTab1->txtSupporters->setText("25");
    QFile(team).setPermissions(QFileDevice::ReadOwner);
    const QByteArray before = env.ReadFile("Files/ROVERS.Vyd");
    modal.MsgBox("ARE YOU SURE ?", platform::vbYes)
        .MsgBox("CHANGES NOT SAVED\r\rI was unable to save your changes to the 'Coaching & Scouting' tab: the file '" +
                team + "' cannot be written.");
    gFrmTab1->cmdSession->click();
    EXPECT_TRUE(modal.Done());
    EXPECT_EQ(env.ReadFile("Files/ROVERS.Vyd"), before);
    EXPECT_FALSE(QFile::exists(team + ".bak"));
    EXPECT_EQ(gFrmTab1->txtSupporters->text(), "25");
    EXPECT_EQ(gFrmTab1->Tag, "Loaded");  // the change is written at the next leave

    QFile(team).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    gFrmMain->SelectTab(0);
    EXPECT_EQ(IniRead(team, "Financial", "SupportersClub"), "25");
}

// Every action leaves the current tab through the one stop: no source unloads the tab form
// another way, so an action added later cannot go on past a change it could not write. The
// switch itself, LoadTabForm, is tab management's own, reached only through the stop; that
// nothing else can call it is the compiler's to hold, and this sees that nothing names it again.
TEST(MainWindow, EveryActionLeavesTheTabThroughTheStop)
{
    const QString src = RepoDataDir() + "/../src";
    static const QRegularExpression unload(R"(\bLoadTabForm\b)");
    static const QRegularExpression leave(R"(\bUnloadTabFormToLeaveTeam\()");
    // The fixture list is made in one place, ShowFixtureList, which stops at the tab first:
    // a caller that made it itself would keep the tab past the stop.
    static const QRegularExpression fixtureList(R"(\bfrmFixtures\s*>\s*\(|\bnew\s+frmFixtures\b|\bfrmFixtures\s+\w+\s*[({;])");
    QStringList stops;
    QDirIterator it(src, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString file = QDir(src).relativeFilePath(path);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
        for (int i = 0; i < lines.size(); ++i) {
            const QString code = lines[i].section("//", 0, 0);
            const QString where = file + ":" + QString::number(i + 1);
            if (unload.match(code).hasMatch() && file != "core/ui/TabManagement.cpp")
                ADD_FAILURE() << "the tab unloaded past the stop: " << where.toStdString();
            // The stop itself, and closing, which asks instead of stopping.
            if (leave.match(code).hasMatch() && !file.startsWith("core/ui/TabManagement.") &&
                file != "shell/ui/frmMain.cpp")
                ADD_FAILURE() << "the tab left past the stop: " << where.toStdString();
            if (fixtureList.match(code).hasMatch() &&
                !(file == "fixtures/ui/frmFixtures.cpp" && code.contains("std::make_unique<frmFixtures>(gFrmMain)")))
                ADD_FAILURE() << "the fixture list opened past the stop: " << where.toStdString();
            if (code.contains("TabChangeSavedForAction(") && !file.startsWith("core/ui/TabManagement"))
                stops << file;
        }
    }
    stops.removeDuplicates();
    stops.sort();
    // The actions that leave a tab: the menus of the window, Print, the fixture list, the reset,
    // a Match tab's scouting department (which may make the list), a squad number's change.
    EXPECT_EQ(stops, QStringList({"club/ui/frmTab1.cpp", "fixtures/ui/frmFixtures.cpp", "match/ui/frmTab5.cpp",
                                  "print/ui/frmPrint.cpp", "shell/ui/frmMain.cpp", "shell/ui/frmTab3.cpp"}));
}

// Help > About decides nothing: Escape or its close box closes it, and no file of the program
// folder or the settings changes.
TEST(MainWindow, AboutClosesOnEscapeOrItsCloseBoxAndWritesNothing)
{
    for (const int leave : {ScriptedModal::kEscape, ScriptedModal::kCloseBox}) {
        SCOPED_TRACE(leave);
        MainEnv env;
        ScriptedModal modal;
        MainEnv::Open(env.Team("operator.Vyd"), modal);
        ASSERT_TRUE(TabChangeSavedForAction(TabLeave::ToSelectedTab, [](const TabSaved&) {}));
        IniFlushCache();
        auto files = [&] {
            QMap<QString, QByteArray> all;
            QDirIterator it(env.ProgramDir(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                all.insert(path, env.ReadFile(QDir(env.ProgramDir()).relativeFilePath(path)));
            }
            QFile settings(platform::SettingsFilePath(gAppTitle));
            all.insert("settings", settings.open(QIODevice::ReadOnly) ? settings.readAll() : QByteArray());
            return all;
        };
        const QMap<QString, QByteArray> before = files();
        const QString tab = gCurrentTab;
        modal.Dialog(leave);
        gFrmMain->mnuHelpAbout_Click();
        ASSERT_EQ(modal.seen.size(), 2u);
        EXPECT_EQ(modal.seen[1].formKeep, platform::vbDecidesNothing);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        IniFlushCache();
        EXPECT_EQ(files(), before);
        EXPECT_EQ(gCurrentTab, tab);
        EXPECT_EQ(gTeamFile, env.Path("Files/ROVERS.Vyd"));
    }
}

// Coming back to the window clears a status text left from before, but not one that what the
// manager did in another window (a dialog closing) set meanwhile.
TEST(MainWindow, ActivationKeepsAStatusTextSetWhileTheWindowWasLeft)
{
    MainEnv env;
    gFrmMain->show();
    gFrmMain->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(gFrmMain));
    QWidget other;
    auto leaveAndComeBack = [&](const QString& setMeanwhile) {
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        if (!setMeanwhile.isNull())
            platform::SetStatusText(setMeanwhile);
        other.hide();
        gFrmMain->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(gFrmMain));
    };
    leaveAndComeBack("5 Saved...");
    EXPECT_EQ(platform::StatusText(), "5 Saved...");
    platform::SetStatusText("left before");
    leaveAndComeBack(QString());
    EXPECT_EQ(platform::StatusText(), "");
}

TEST(MainWindow, MaximisedStoresOnlyTheState)
{
    MainEnv env;
    gFrmMain->showMaximized();
    gFrmMain->close();
    EXPECT_EQ(TestEnv::UserSetting("Settings", "WindowState"), "Maximized");
    EXPECT_EQ(TestEnv::UserSetting("Settings", "WindowTop"), "<absent>");
}

} // namespace

namespace {

TEST(MainWindow, TeamNamedOnTheCommandLineOpensAtStart)
{
    TestEnv env;
    env.CopyDataFile("Gafferly.Ini");
    TestEnv::SetUserSetting("Settings", "UserName", "Alan Smith");
    QDir().mkpath(env.Path("away"));
    ASSERT_TRUE(QFile::copy(TestDataDir() + "/operator.Vyd", env.Path("away/ROVERS.Vyd")));
    ScriptedModal modal;
    modal.MsgBox("You have started Gafferly in debug mode.").MsgBox("UNABLE TO LOCATE FIXTURE FILE", platform::vbNo);
    ASSERT_TRUE(Main({env.Path("away/ROVERS.Vyd"), "debug"}));
    EXPECT_EQ(gTeamFile, env.Path("away/ROVERS.Vyd"));
    EXPECT_EQ(gCurrentTab, "TurnSheet");
    EXPECT_TRUE(gOpenFileRequest.isEmpty());
    gFrmMain->close();
    delete gFrmMain;
    delete gFrmSplash;
    gFrmMain = nullptr;
    gFrmSplash = nullptr;
}

TEST(NewTeam, AFileThatCannotBeWrittenIsReportedAndNothingOpens)
{
    MainEnv env;
    env.WriteFile("blocker", "a file, not a folder");
    gDataDir = env.Path("blocker");
    ScriptedModal modal;
    modal.Dialog([](QDialog* d) { return FillNewTeam(d, "ROVERS"); }).MsgBox("FILE CREATION ERROR");
    gFrmMain->mnuFileNew_Click();
    EXPECT_TRUE(gTeamFile.isEmpty());
    EXPECT_EQ(gFrmMain->windowTitle(), "Gafferly");
}

} // namespace

namespace {

TEST(MainWindow, CreateChecksTheOrdersExceptFromTheViewTab)
{
    MainEnv env;
    const QString team = env.Team("operator.Vyd");
    ScriptedModal modal;
    MainEnv::Open(team, modal);
    gFrmMain->SelectTab(3);
    QString problems;
    modal.Dialog([&](QDialog* d) {
        EXPECT_EQ(d->objectName(), "frmCoaching");
        for (QLabel* l : d->findChildren<QLabel*>())
            problems += l->text() + "\n";
        return QDialog::Rejected;
    });
    gFrmMain->mnuFileCreate_Click();
    EXPECT_FALSE(problems.isEmpty());
    EXPECT_EQ(gCurrentTab, "Tab3");  // the tab is loaded again afterwards
    // The View tab lists the problems once, after drawing its preview.
    modal.Dialog([](QDialog* d) {
        EXPECT_EQ(d->objectName(), "frmCoaching");
        return QDialog::Accepted;
    });
    gFrmMain->SelectTab(gFrmMain->TabStrip->count() - 1);
    // No check: no dialog; the export itself stops at once, this program folder having no
    // page definitions.
    modal.MsgBox("UNABLE TO LOCATE FILE");
    gFrmMain->mnuFileCreate_Click();
    EXPECT_TRUE(modal.Done());
}

} // namespace

namespace {

TEST(OpenTeam, ActivationDuringAnOpenDoesNotOpenTwice)
{
    MainEnv env;
    const QString team = env.Team("operator.Vyd");
    ScriptedModal modal;
    modal.MsgBox("UNABLE TO LOCATE FIXTURE FILE", platform::vbNo);
    gOpenFileRequest = team;
    // The window is activated again (a box closed) before the open takes the request.
    gFrmMain->MDIForm_Activate();
    EXPECT_EQ(gOpenFileRequest, team);
    gFrmMain->mnuFileOpen_Click();
    EXPECT_EQ(gTeamFile, team);
    EXPECT_TRUE(modal.Done());
}

} // namespace

namespace {
TEST(Options, ToolsOptionsSavesAndRebuildsTheTabsForANewMatchCount)
{
    MainEnv env;
    ScriptedModal modal;
    MainEnv::Open(env.Team("operator.Vyd"), modal);
    modal.Dialog([](QDialog* d) {
        auto* settings = static_cast<frmSettings*>(d);
        settings->Form_Activate();
        settings->txtTeam->setText("WANDERERS");
        settings->TabStrip->setCurrentIndex(1);
        settings->txtLimit[1]->setText("2");  // matches in a session
        settings->cmdOK->click();
        return settings->result();
    });
    gFrmMain->mnuToolsOptions_Click();
    EXPECT_EQ(gNoMatches, 2);
    EXPECT_EQ(IniRead(gTeamFile, "League", "NoMatches"), "2");
    EXPECT_EQ(MainEnv::TabKeys(),
              (QStringList{"TurnSheet", "Tab1", "Tab2", "Tab3", "Tab4", "Match1", "Match2", "View"}));
    EXPECT_EQ(gFrmMain->windowTitle(), "Gafferly - WANDERERS");
}
// Options' window is made at the size the form is shown at: a window manager under load hands
// back the size a window was made at, and the form then took only its least width.
TEST(Options, ItsWindowIsMadeAtTheSizeItIsShownAt)
{
    MainEnv env;
    ScriptedModal modal;
    MainEnv::Open(env.Team("operator.Vyd"), modal);
    modal.Dialog([](QDialog* d) {
        d->winId();  // the window that showing it would make
        const QSize made = d->windowHandle()->size();
        d->show();
        EXPECT_EQ(made, d->size()) << "made " << made.width() << 'x' << made.height();
        d->reject();
        return d->result();
    });
    gFrmMain->mnuToolsOptions_Click();
    EXPECT_TRUE(modal.Done());
}
// Escape or the close box on the real Options form drop the page shown, as its Cancel does: the
// team file, the match tabs and the caption stay as they were, whichever box had the focus.
TEST(Options, EscapeOrTheCloseBoxDropsThePageShown)
{
    struct Case {
        const char* name;
        std::function<void(frmSettings*)> change;
    } cases[] = {
        {"team name", [](frmSettings* d) { d->txtTeam->setText("WANDERERS"); }},
        {"matches taken as their box was left",
         [](frmSettings* d) {
             d->TabStrip->setCurrentIndex(1);
             d->txtLimit[1]->setText("2");
             options::SetLeagueLimit(1, 2);
             d->txtLimit[2]->setFocus();
         }},
        {"matches in the box that has the focus",
         [](frmSettings* d) {
             d->TabStrip->setCurrentIndex(1);
             d->txtLimit[1]->setFocus();
             d->txtLimit[1]->setText("2");
         }},
    };
    for (const Case& c : cases) {
        for (const int leave : {ScriptedModal::kEscape, ScriptedModal::kCloseBox}) {
            SCOPED_TRACE(std::string(c.name) + (leave == ScriptedModal::kEscape ? ", Escape" : ", close box"));
            MainEnv env;
            ScriptedModal modal;
            MainEnv::Open(env.Team("operator.Vyd"), modal);
            ASSERT_TRUE(TabChangeSavedForAction(TabLeave::ToSelectedTab, [](const TabSaved&) {}));
            IniFlushCache();
            const QByteArray before = env.ReadFile("Files/ROVERS.Vyd");
            const QStringList tabs = MainEnv::TabKeys();
            modal.Dialog(leave, [&](QDialog* d) {
                auto* settings = static_cast<frmSettings*>(d);
                settings->Form_Activate();
                c.change(settings);
            });
            gFrmMain->mnuToolsOptions_Click();
            IniFlushCache();
            EXPECT_EQ(env.ReadFile("Files/ROVERS.Vyd"), before);
            EXPECT_EQ(gNoMatches, 3);
            EXPECT_EQ(MainEnv::TabKeys(), tabs);
            EXPECT_EQ(gFrmMain->windowTitle(), "Gafferly - ROVERS");
        }
    }
}

TEST(FixtureListEntry, ClosingSavesRebuildsTheMatchTabsAndClearsOnlyLostMatches)
{
    MainEnv env;
    env.WriteFile("Files/ROVERS.Fxt", "[Fixtures]\n4,1,UNITED,LEAGUE,4,HOME,False,False,1\n"
                                      "4,2,CITY,CUP,R3,AWAY,True,True,2\n4,3,,FRIENDLY,,,False,False,9\n");
    ScriptedModal modal;
    MainEnv::Open(env.Team("operator.Vyd"), modal, false);
    ASSERT_TRUE(gFixturesLoaded);
    IniWrite(gTeamFile, "Match3", "Team", "010022");
    const QStringList tabs{"TurnSheet", "Tab1", "Tab2", "Tab3", "Tab4", "Match1", "Match2", "Match3", "View"};
    ASSERT_EQ(MainEnv::TabKeys(), tabs);

    // Unchanged, the friendly whose opponent is not known yet keeps its orders.
    modal.Dialog([](QDialog* d) {
        EXPECT_EQ(d->objectName(), "frmFixtures");
        d->findChild<QPushButton*>("cmdOK")->click();
        return d->result();
    });
    gFrmMain->mnuToolsFixture_Click();
    EXPECT_EQ(MainEnv::TabKeys(), tabs);
    EXPECT_EQ(IniRead(gTeamFile, "Match3", "Team"), "010022");
    EXPECT_EQ(IniRead(gTeamFile, "Match2", "Team"), "010022045");

    // The cup tie goes: the friendly moves up with no opponent, and the tabs lose a match.
    modal
        .Dialog([](QDialog* d) {
            auto* list = static_cast<frmFixtures*>(d);
            list->lstFixture->setCurrentRow(1);
            list->lstFixture_Click();
            list->cmdDelete->click();
            list->close();  // the close box saves as OK does
            return list->result();
        })
        .MsgBox("ARE YOU SURE ?", platform::vbYes)
        .MsgBox("DELETE FIXTURE", platform::vbYes)
        .MsgBox("MATCH ORDERS WILL BE CLEARED\r\rThe fixture list has no fixture for the matches these orders were "
                "made for:\r\rSession 4: CUP v CITY (away): line-up and orders\r\r",
                platform::vbYes);
    gFrmMain->mnuToolsFixture_Click();
    EXPECT_EQ(MainEnv::TabKeys(),
              (QStringList{"TurnSheet", "Tab1", "Tab2", "Tab3", "Tab4", "Match1", "Match2", "View"}));
    EXPECT_EQ(IniRead(gTeamFile, "Match1", "Team"), "010022042073094024");
    // The friendly's orders moved up with it; the cup tie's went with the tie.
    EXPECT_EQ(IniRead(gTeamFile, "Match2", "Team"), "010022");
    EXPECT_EQ(IniRead(gTeamFile, "Match3", "Team"), "");
    EXPECT_EQ(IniRead(gTeamFile, "Match3", "Opponent"), "");
    EXPECT_EQ(IniRead(gTeamFile, "Match3", "Offside"), "No");
    EXPECT_EQ(IniRead(gTeamFile, "Match3", "MPs4"), "0");
    EXPECT_TRUE(env.ReadFile("Files/ROVERS.Fxt").endsWith("[Fixtures]\r\n4,1,UNITED,LEAGUE,4,HOME,False,False,1\r\n"
                                                          "4,2,,FRIENDLY,,,False,False,9\r\n"));
}

// The text of one section of a file as it stands on disk, header to the next header.
QByteArray SectionBytes(const QByteArray& file, const QByteArray& section)
{
    const qsizetype start = file.indexOf("[" + section + "]\r\n");
    if (start < 0)
        return {};
    const qsizetype body = file.indexOf("\r\n", start) + 2;
    const qsizetype next = file.indexOf("\r\n[", body - 2);
    return file.mid(body, next < 0 ? -1 : next + 2 - body);
}

// Session 4 of the operator's team: a cup tie, a league cup tie and the league match, each with
// orders of its own.
struct ThreeMatches {
    // Later: fixture lines of later sessions.
    explicit ThreeMatches(MainEnv& env, ScriptedModal& modal, const QString& later = QString())
    {
        env.WriteFile("Files/ROVERS.Fxt", "[Comp Status]\nLEAGUE CUP=True\n\n[Fixtures]\n"
                                          "4,1,CITY,CUP,R3,AWAY,True,True,2\n"
                                          "4,2,UNITED,LEAGUE CUP,R2,HOME,True,False,5\n"
                                          "4,3,FOREST,LEAGUE,4,HOME,False,False,1\n" + later);
        MainEnv::Open(env.Team("operator.Vyd"), modal, false);
        EXPECT_TRUE(gFixturesLoaded);
        gFrmMain->TabStrip->setCurrentIndex(0);  // away from the match tabs, which write their fixture
        for (const auto& [section, key, value] :
             std::vector<std::array<const char*, 3>>{{"Match2", "Team", "010022045"},
                                                     {"Match2", "Marker1", "045"},
                                                     {"Match2", "Marking1", "7"},
                                                     {"Match2", "HAD/PD2", "1"},
                                                     {"Match3", "Team", "010094073024"},
                                                     {"Match3", "Marker1", "073"},
                                                     {"Match3", "Marking1", "9"},
                                                     {"Match3", "Captain3", "2"},
                                                     {"Match3", "Sw225Positive", "YES"}})
            IniWrite(gTeamFile, section, key, value);
        IniFlushCache();
        before = env.ReadFile("Files/ROVERS.Vyd");
    }
    static int CupEntry(frmFixtures* list, const QString& name)
    {
        for (int i = 0; i < list->lstComps->count(); ++i)
            if (list->lstComps->item(i)->text() == name)
                return i;
        return -1;
    }
    QByteArray before;
};

TEST(FixtureListEntry, OrdersFollowTheirFixtureWhenAFixtureBeforeThemGoes)
{
    MainEnv env;
    ScriptedModal modal;
    ThreeMatches team(env, modal);
    modal
        .Dialog([](QDialog* d) {
            auto* list = static_cast<frmFixtures*>(d);
            list->lstComps->item(ThreeMatches::CupEntry(list, "LEAGUE CUP"))->setCheckState(Qt::Unchecked);
            list->cmdOK->click();
            return list->result();
        })
        .MsgBox("DELETE COMPETITION FROM FIXTURE LIST ?", platform::vbYes)
        .MsgBox("MATCH ORDERS WILL BE CLEARED\r\rThe fixture list has no fixture for the matches these orders were "
                "made for:\r\rSession 4: LEAGUE CUP v UNITED (home): line-up and orders\r\r",
                platform::vbYes);
    gFrmMain->mnuToolsFixture_Click();
    ASSERT_EQ(MainEnv::TabKeys().filter("Match"), (QStringList{"Match1", "Match2"}));
    IniFlushCache();
    const QByteArray after = env.ReadFile("Files/ROVERS.Vyd");
    EXPECT_EQ(SectionBytes(after, "Match1"), SectionBytes(team.before, "Match1"));
    // The league match's orders, byte for byte, now on its new place; nothing of the cup tie's.
    EXPECT_EQ(SectionBytes(after, "Match2"), SectionBytes(team.before, "Match3"));
    EXPECT_EQ(IniRead(gTeamFile, "Match3", "Team"), "");
    EXPECT_EQ(IniRead(gTeamFile, "Match3", "Marker1"), "");
    EXPECT_EQ(IniRead(gTeamFile, "Match3", "Captain3"), "0");
    EXPECT_EQ(after.indexOf("010022045"), -1);
    // Everything outside the match sections as it was.
    EXPECT_EQ(after.left(after.indexOf("[Match1]")), team.before.left(team.before.indexOf("[Match1]")));
    EXPECT_EQ(after.mid(after.indexOf("[ThisSession]")), team.before.mid(team.before.indexOf("[ThisSession]")));
}

// A list that cannot be saved changes nothing: the file keeps the old list, so the orders and
// the tabs stay those of the old list too.
TEST(FixtureListEntry, AListThatCannotBeSavedLeavesTheOrdersAlone)
{
    MainEnv env;
    env.CopyDataFile("Fixtures.Csv");
    ScriptedModal modal;
    ThreeMatches team(env, modal);
    const QString fixtureFile = env.Path("Files/ROVERS.Fxt");
    const QByteArray list = env.ReadFile("Files/ROVERS.Fxt");
    QFile(fixtureFile).setPermissions(QFileDevice::ReadOwner);
    modal
        .Dialog([](QDialog* d) {
            auto* list = static_cast<frmFixtures*>(d);
            list->cmdConstruct->click();
            list->lstComps->item(ThreeMatches::CupEntry(list, "LEAGUE CUP"))->setCheckState(Qt::Unchecked);
            list->cmdOK->click();
            return list->result();
        })
        .MsgBox("WARNING", platform::vbYes)
        .MsgBox("FIXTURE TEMPLATE LOCATED", platform::vbYes)
        .MsgBox("MATCH ORDERS WILL BE CLEARED", platform::vbYes)
        .MsgBox("FILE SAVE ERROR");
    gFrmMain->mnuToolsFixture_Click();
    IniFlushCache();
    EXPECT_EQ(env.ReadFile("Files/ROVERS.Vyd"), team.before);
    EXPECT_EQ(env.ReadFile("Files/ROVERS.Fxt"), list);
    EXPECT_EQ(MainEnv::TabKeys().filter("Match"), (QStringList{"Match1", "Match2", "Match3"}));
    EXPECT_EQ(gFixtures[4].Fixtures[2].Competition, "LEAGUE CUP");
}

// A list that cannot be saved at the close leaves the files as they were: the orders byte for
// byte after a rebuilt list; after Change Session the old session too, with its orders, and the
// box says the session was not changed.
TEST(FixtureListEntry, AFailedCloseAfterChangeSessionOrConstructKeepsWhatWasSavedBeforeIt)
{
    struct Case {
        const char* name;
        bool changeSession;
        const char* sessionAfter;
    } cases[] = {
        {"another session", true, "4"},
        {"a rebuilt list", false, "4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainEnv env;
        env.CopyDataFile("Fixtures.Csv");
        ScriptedModal modal;
        ThreeMatches team(env, modal);
        const QString fixtureFile = env.Path("Files/ROVERS.Fxt");
        QByteArray list;
        QByteArray orders;
        modal.Dialog([&](QDialog* d) {
            auto* fixtures = static_cast<frmFixtures*>(d);
            if (c.changeSession)
                fixtures->cmdChangeSession_Click();
            else
                fixtures->cmdConstruct->click();
            // The list could still be written until now.
            list = env.ReadFile("Files/ROVERS.Fxt");
            orders = env.ReadFile("Files/ROVERS.Vyd");
            QFile(fixtureFile).setPermissions(QFileDevice::ReadOwner);
            fixtures->lstComps->item(ThreeMatches::CupEntry(fixtures, "LEAGUE CUP"))->setCheckState(Qt::Unchecked);
            fixtures->cmdOK->click();
            return fixtures->result();
        });
        // Unticking asks about the ties it takes: session 4's, which the list was opened on, after
        // Change Session; none in a rebuilt list.
        if (c.changeSession)
            modal
                .Dialog([](QDialog* d) {
                    d->findChild<QLineEdit*>("txtNewSession")->setText("6");
                    d->findChild<QPushButton*>("cmdOK")->click();
                    return d->result();
                })
                .MsgBox("DELETE COMPETITION FROM FIXTURE LIST ?\r\rYou currently have 1 matches arranged for the "
                        "competition 'LEAGUE CUP' \r\rSession 4: LEAGUE CUP v UNITED (home)",
                        platform::vbYes);
        else
            modal.MsgBox("WARNING", platform::vbYes).MsgBox("FIXTURE TEMPLATE LOCATED", platform::vbYes);
        modal.MsgBox(c.changeSession ? "CHANGE SESSION" : "MATCH ORDERS WILL BE CLEARED", platform::vbYes)
            .MsgBox("FILE SAVE ERROR");
        gFrmMain->mnuToolsFixture_Click();
        IniFlushCache();
        const QByteArray after = env.ReadFile("Files/ROVERS.Vyd");
        EXPECT_EQ(after, orders);
        for (const char* match : {"Match1", "Match2", "Match3"})
            EXPECT_EQ(SectionBytes(after, match), SectionBytes(team.before, match)) << match;
        EXPECT_EQ(IniRead(gTeamFile, "Team", "SessionNo"), c.sessionAfter);
        EXPECT_EQ(QString::number(gSessionNo), c.sessionAfter);
        EXPECT_EQ(env.ReadFile("Files/ROVERS.Fxt"), list);
        const QString box = modal.seen.back().text;
        EXPECT_TRUE(box.contains("I was unable to save your fixture file")) << box.toStdString();
        EXPECT_TRUE(box.contains("Your changes to the fixture list have not been kept and your match orders are as "
                                 "they were.")) << box.toStdString();
        EXPECT_EQ(box.contains("The session has not been changed: it stays at 4."), c.changeSession)
            << box.toStdString();
    }
}

// A Match tab showing HARBOUR's orders on a team without a list, its change not yet written;
// its Scouting Dept... offers to make the list. The tab's change reaches the file first, the
// question names every match whose orders the list clears, and afterwards the tab shows what
// the files hold: Yes leaves no line-up under the fixture with no opponent, even after the tab
// is left; No makes no list and keeps every order, the tab's change included.
TEST(FixtureListEntry, AMatchTabsScoutingDeptWritesNoOrdersTheListHasLeft)
{
    for (const int answer : {int(platform::vbYes), int(platform::vbNo)}) {
        SCOPED_TRACE(answer);
        MainEnv env;
        env.CopyDataFile("Fixtures.Csv");
        ScriptedModal modal;
        const QString team = env.Team("previous_layout.Vyd");
        for (const auto& [section, opponent, competition, venue, picked] :
             std::vector<std::array<const char*, 5>>{{"Match1", "HARBOUR", "CUP", "HOME", "010061022032052043083"},
                                                     {"Match2", "UNITED", "LEAGUE CUP", "AWAY", "010022045"},
                                                     {"Match3", "FOREST", "LEAGUE", "HOME", "010061022"}}) {
            IniWrite(team, section, "Opponent", opponent);
            IniWrite(team, section, "Competition", competition);
            IniWrite(team, section, "Venue", venue);
            IniWrite(team, section, "Team", picked);
        }
        IniFlushCache();
        MainEnv::Open(team, modal);
        ASSERT_FALSE(gFixturesLoaded);
        gFrmMain->SelectTab(static_cast<int>(MainEnv::TabKeys().indexOf("Match1")));
        ASSERT_EQ(gFrmMatch->txtOpponent->text(), "HARBOUR");
        gFrmMatch->findChild<QCheckBox*>("chkZonal")->click();
        modal.MsgBox("UNABLE TO LOCATE FIXTURE FILE", platform::vbYes)
            .MsgBox("FIXTURE TEMPLATE LOCATED", platform::vbYes)
            .MsgBox("MATCH ORDERS WILL BE CLEARED\r\rThe fixture list has no fixture for the matches these orders "
                    "were made for:\r\rSession 4: CUP v HARBOUR (home): line-up and orders\rSession 4: LEAGUE CUP v "
                    "UNITED (away): line-up and orders\rSession 4: LEAGUE v FOREST (home): line-up and orders\r\r",
                    answer);
        modal.MsgBox("Please note that this mode")  // the file has no league team list
            .Dialog([](QDialog* d) { return d->result(); });
        gFrmMatch->cmdScoutingDept->click();
        EXPECT_TRUE(modal.Done());
        // The tab shows what the files hold now.
        EXPECT_EQ(gFrmMatch->txtOpponent->text(), answer == platform::vbYes ? "" : "HARBOUR");
        EXPECT_EQ(gFrmMatch->findChild<QCheckBox*>("chkZonal")->isChecked(), answer == platform::vbNo);
        ASSERT_TRUE(platform::ProfileFlushAll());
        const QByteArray shown = env.ReadFile("Files/ROVERS.Vyd");
        gFrmMain->SelectTab(0);
        IniFlushCache();
        // The tab shown again and left untouched writes nothing.
        EXPECT_EQ(env.ReadFile("Files/ROVERS.Vyd"), shown);
        if (answer == platform::vbYes) {
            ASSERT_TRUE(gFixturesLoaded);
            EXPECT_TRUE(QFile::exists(env.Path("Files/ROVERS.Fxt")));
            for (const char* match : {"Match1", "Match2", "Match3"}) {
                SCOPED_TRACE(match);
                EXPECT_EQ(IniRead(team, match, "Team"), "");
                EXPECT_EQ(IniRead(team, match, "ZonalMarking"), "No");
            }
        } else {
            EXPECT_FALSE(gFixturesLoaded);
            EXPECT_FALSE(QFile::exists(env.Path("Files/ROVERS.Fxt")));
            EXPECT_EQ(IniRead(team, "Match1", "ZonalMarking"), "Yes");
            EXPECT_EQ(IniRead(team, "Match1", "Team"), "010061022032052043083");
            EXPECT_EQ(IniRead(team, "Match3", "Opponent"), "FOREST");
        }
    }
}

// The list and the orders it moves are written together: a team file that cannot be written
// at the close keeps the old list on disk too, and memory follows the files.
TEST(FixtureListEntry, ATeamFileThatCannotBeWrittenKeepsTheOldListToo)
{
    MainEnv env;
    ScriptedModal modal;
    ThreeMatches team(env, modal);
    const QByteArray list = env.ReadFile("Files/ROVERS.Fxt");
    const QString teamFile = gTeamFile;
    modal
        .Dialog([&](QDialog* d) {
            auto* fixtures = static_cast<frmFixtures*>(d);
            fixtures->lstComps->item(ThreeMatches::CupEntry(fixtures, "LEAGUE CUP"))->setCheckState(Qt::Unchecked);
            QFile(teamFile).setPermissions(QFileDevice::ReadOwner);
            fixtures->cmdOK->click();
            return fixtures->result();
        })
        .MsgBox("DELETE COMPETITION FROM FIXTURE LIST ?", platform::vbYes)
        .MsgBox("MATCH ORDERS WILL BE CLEARED", platform::vbYes)
        .MsgBox("FILE SAVE ERROR");
    gFrmMain->mnuToolsFixture_Click();
    EXPECT_TRUE(modal.Done());
    ASSERT_FALSE(modal.seen.empty());
    EXPECT_TRUE(modal.seen.back().text.contains("I was unable to save your team file")) << modal.seen.back().text.toStdString();
    EXPECT_EQ(modal.seen.back().style, platform::vbCritical);
    for (const SeenBox& box : modal.seen)
        EXPECT_FALSE(box.text.startsWith("ERROR WRITING TO INI FILE")) << box.text.toStdString();
    EXPECT_EQ(env.ReadFile("Files/ROVERS.Vyd"), team.before);
    EXPECT_EQ(env.ReadFile("Files/ROVERS.Fxt"), list);
    EXPECT_EQ(MainEnv::TabKeys().filter("Match"), (QStringList{"Match1", "Match2", "Match3"}));
    EXPECT_EQ(gFixtures[4].Fixtures[2].Competition, "LEAGUE CUP");
    QFile(teamFile).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// The opponent of each match in an orders file, in order.
QStringList SentOpponents(const QByteArray& vyi)
{
    const QList<QByteArray> lines = vyi.split('\n');
    QStringList out;
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        if (lines[i].trimmed() == "MATCHOPPONENT")
            out << QString::fromLatin1(lines[i + 1]).trimmed();
    return out;
}

// Another program changes the fixture file while the team is open: the CUP tie at CITY, match 2
// of session 4, renamed HARBOUR or deleted, or deleted by a second window that moved the orders
// with it. The next Match tab shows the file's list, the orders gone with their fixtures once the
// manager agreed to what the question names; No or Escape keeps every file and the list the
// orders were made for, and Create File asks again before anything is sent, and says so when
// nothing is. No match's orders go under another club, and the Match tab writes no old opponent
// back.
TEST(FixtureFileChanged, TheMatchTabAndCreateFileSendNoOrdersUnderAnotherClub)
{
    const QByteArray list = "[Comp Status]\r\nCUP=True\r\n\r\n[Fixtures]\r\n"
                            "4,1,UNITED,LEAGUE,7,HOME,False,False,1\r\n4,2,CITY,CUP,8,AWAY,False,False,1\r\n"
                            "4,3,FOREST,LEAGUE,8,AWAY,False,False,1\r\n";
    const QByteArray tieGone = "4,2,CITY,CUP,8,AWAY,False,False,1\r\n4,3,FOREST,";
    const QString cityCleared = "Session 4: CUP v CITY (away): line-up and orders are cleared";
    struct Case {
        const char* name;
        QByteArray from, to;  // the other program's change to the fixture file
        bool ordersMoved;     // it moved FOREST's orders up as it went
        QString named;        // the question's lines; none: nothing is asked
        QStringList sent;     // the opponents sent, after Yes
        QString match2;       // the opponent match 2's orders are for, after Yes
    } cases[] = {
        {"renamed", "4,2,CITY,", "4,2,HARBOUR,", false, cityCleared, {"UNITED", "HARBOUR", "FOREST"}, ""},
        {"deleted", tieGone, "4,2,FOREST,", false,
         cityCleared + "\rSession 4: LEAGUE v FOREST (away): line-up and orders go to match 2", {"UNITED", "FOREST"},
         "FOREST"},
        {"deleted by a second window", tieGone, "4,2,FOREST,", true, {}, {"UNITED", "FOREST"}, "FOREST"},
    };
    for (const Case& c : cases) {
        for (const int answer : {int(platform::vbYes), int(platform::vbNo), ScriptedModal::kEscape}) {
            if (c.named.isEmpty() && answer != platform::vbYes)
                continue;
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(answer));
            MainEnv env;
            env.CopyDataFile("Gafferly.Dat");
            env.WriteFile("Files/ROVERS.Fxt", QString::fromLatin1(list));
            const QString team = env.Team("previous_layout.Vyd");
            IniWrite(team, "Match3", "Team", "010061022");
            IniFlushCache();
            ScriptedModal modal;
            MainEnv::Open(team, modal, false);
            ASSERT_TRUE(gFixturesLoaded);

            QByteArray theirs = list;
            ASSERT_TRUE(theirs.contains(c.from));
            theirs.replace(c.from, c.to);
            env.WriteFile("Files/ROVERS.Fxt", QString::fromLatin1(theirs));
            theirs = env.ReadFile("Files/ROVERS.Fxt");
            if (c.ordersMoved) {
                QByteArray moved = env.ReadFile("Files/ROVERS.Vyd");
                const QByteArray forest = SectionBytes(moved, "Match3");
                moved.replace("[Match2]\r\n" + SectionBytes(moved, "Match2"), "[Match2]\r\n" + forest);
                moved.replace("[Match3]\r\n" + forest, "[Match3]\r\nOpponent=\r\nTeam=\r\n\r\n");
                env.WriteFile("Files/ROVERS.Vyd", QString::fromLatin1(moved));
            }
            const QByteArray before = env.ReadFile("Files/ROVERS.Vyd");
            const bool kept = answer != platform::vbYes;
            const QString question =
                "FIXTURE FILE CHANGED\r\rAnother program has changed your fixture file '" + gFixtureFile +
                "' since your orders were made: its list does not have their matches where they were made:\r\r" +
                c.named + "\r\r";
            if (!c.named.isEmpty())
                modal.MsgBox(question, answer);
            gFrmMain->SelectTab(static_cast<int>(MainEnv::TabKeys().indexOf("Match2")));
            ASSERT_EQ(gCurrentTab, "Match2");
            EXPECT_EQ(gFrmMatch->txtOpponent->text(), kept ? "CITY" : c.sent[1]);
            EXPECT_EQ(MainEnv::TabKeys().filter("Match").size(), kept ? 3 : c.sent.size());
            // Left untouched, the Match tab writes nothing: the file keeps what the question
            // agreed to, or what it was.
            IniFlushCache();
            const QByteArray shown = env.ReadFile("Files/ROVERS.Vyd");
            gFrmMain->SelectTab(static_cast<int>(MainEnv::TabKeys().indexOf("Tab3")));
            IniFlushCache();
            EXPECT_EQ(env.ReadFile("Files/ROVERS.Vyd"), shown);
            EXPECT_EQ(env.ReadFile("Files/ROVERS.Fxt"), theirs);
            if (kept) {
                EXPECT_EQ(shown, before);
                // Nothing is sent from the list the orders were made for until asked again; kept
                // again, from a tab with orders or from the turn sheet, the manager is told that
                // nothing was made, and printing that nothing was printed.
                for (const char* tab : {"Tab3", "TurnSheet"}) {
                    gFrmMain->SelectTab(static_cast<int>(MainEnv::TabKeys().indexOf(tab)));
                    ASSERT_EQ(gCurrentTab, tab);
                    for (const int again : {int(platform::vbNo), ScriptedModal::kEscape, ScriptedModal::kReturn}) {
                        SCOPED_TRACE(std::string(tab) + " " + std::to_string(again));
                        modal.MsgBox(question, again)
                            .MsgBox("NO ORDERS FILE MADE\r\rYour orders file has not been made and nothing has been "
                                    "sent to Brackenfold: your orders are kept for the fixture list they were made "
                                    "for.");
                        gFrmMain->mnuFileCreate_Click();
                        EXPECT_TRUE(modal.Done());
                    }
                }
                modal.MsgBox(question, platform::vbNo)
                    .MsgBox("NOTHING PRINTED\r\rNothing has been printed: your orders are kept for the fixture list "
                            "they were made for.");
                gFrmMain->mnuFilePrint_Click();
                EXPECT_TRUE(modal.Done());
                EXPECT_FALSE(QFile::exists(QDir(gExportDir).filePath("NOR7.Vyi")));
                EXPECT_EQ(env.ReadFile("Files/ROVERS.Vyd"), before);
                continue;
            }
            EXPECT_FALSE(shown.contains("Opponent=CITY"));
            EXPECT_EQ(IniRead(gTeamFile, "Match2", "Team"), c.match2.isEmpty() ? "" : "010061022");
            EXPECT_EQ(IniRead(gTeamFile, "Match2", "Opponent"), c.match2);
            modal.Dialog([](QDialog* d) {  // the orders' check: send
                d->findChild<QPushButton*>("cmdOK")->click();
                return QDialog::Accepted;
            });
            modal.MsgBox("SEND FAILURE");  // no operator's address here: the files are made all the same
            gFrmMain->mnuFileCreate_Click();
            EXPECT_TRUE(modal.Done());
            const QString vyi = QDir(env.Path(".")).relativeFilePath(QDir(gExportDir).filePath("NOR7.Vyi"));
            EXPECT_EQ(SentOpponents(env.ReadFile(vyi)), c.sent);
        }
    }
}

// A fixture with orders that becomes another match, by an edit or an import, asks once whether
// its orders are kept for the new match: Yes keeps them under the new fixture's keys, No resets
// them, and Escape or the close box keep them as Yes does. The other matches keep theirs byte for
// byte.
TEST(FixtureListEntry, AFixtureReplacedUnderItsOrdersAsksWhetherTheyAreKept)
{
    struct Case {
        const char* name;
        bool import;
        int answer;
        const char* opponent, *venue;
    } cases[] = {
        {"edit, kept", false, platform::vbYes, "NON-LEAGUE TEAM", "HOME"},
        {"edit, reset", false, platform::vbNo, "", ""},
        {"import, kept", true, platform::vbYes, "UNITED", "AWAY"},
        {"import, reset", true, platform::vbNo, "", ""},
        {"edit, Escape", false, ScriptedModal::kEscape, "NON-LEAGUE TEAM", "HOME"},
        {"import, Escape", true, ScriptedModal::kEscape, "UNITED", "AWAY"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainEnv env;
        ScriptedModal modal;
        ThreeMatches team(env, modal);
        // The print-out's third match of session 4 is away at UNITED.
        env.WriteFile("Files/print.asc", "  SESSION 4\r\n  MATCH 1\r\n  MATCH 2\r\n  MATCH 3\r\n"
                                         "UNITED          Vs  ROVERS\r\n");
        modal.Dialog([&](QDialog* d) {
            auto* fixtures = static_cast<frmFixtures*>(d);
            if (c.import) {
                fixtures->cmdImport->click();
            } else {
                fixtures->lstFixture->setCurrentRow(2);
                fixtures->lstFixture_Click();
                fixtures->cmdEdit->click();
            }
            fixtures->cmdOK->click();
            return fixtures->result();
        });
        if (c.import)
            modal.MsgBox("Caution!!", platform::vbYes)
                .File(env.Path("Files/print.asc"))
                .MsgBox("I have successfully located 1 fixtures")
                .MsgBox("I have updated your fixture file.");
        else
            modal.Dialog([](QDialog* d) {
                auto* combo = d->findChild<QComboBox*>("cboOpponent");
                combo->setCurrentIndex(combo->findText("NON-LEAGUE TEAM"));
                d->findChild<QPushButton*>("cmdOK")->click();
                return d->result();
            });
        modal.MsgBox("FIXTURE CHANGED", c.answer);
        gFrmMain->mnuToolsFixture_Click();
        EXPECT_TRUE(modal.Done());
        const QString question = modal.seen.back().text;
        EXPECT_TRUE(question.contains("its orders were made for LEAGUE v FOREST (home). Keep them for the new match?"))
            << question.toStdString();
        const QString now = gFixtures[4].Fixtures[3].Competition + (c.import ? " v UNITED (away)" : " v NON-LEAGUE TEAM (home)");
        EXPECT_TRUE(question.contains("Match 3 is now " + now + ";")) << question.toStdString();
        IniFlushCache();
        const QByteArray after = env.ReadFile("Files/ROVERS.Vyd");
        EXPECT_EQ(SectionBytes(after, "Match1"), SectionBytes(team.before, "Match1"));
        EXPECT_EQ(SectionBytes(after, "Match2"), SectionBytes(team.before, "Match2"));
        const bool kept = c.answer != platform::vbNo;
        EXPECT_EQ(IniRead(gTeamFile, "Match3", "Team"), kept ? "010094073024" : "");
        EXPECT_EQ(IniRead(gTeamFile, "Match3", "Marker1"), kept ? "073" : "");
        EXPECT_EQ(IniRead(gTeamFile, "Match3", "Captain3"), kept ? "2" : "0");
        EXPECT_EQ(IniRead(gTeamFile, "Match3", "Opponent"), c.opponent);
        EXPECT_EQ(IniRead(gTeamFile, "Match3", "Venue"), c.venue);
        EXPECT_EQ(IniRead(gTeamFile, "Match3", "Competition"), kept ? gFixtures[4].Fixtures[3].Competition : "");
    }
}

// A season typed shorter than the current session is refused, at Ok or when its page is left;
// one that would drop fixtures of later sessions is asked about, and No keeps the count, the
// list and the team file. Neither moves the session or the orders.
TEST(Options, AShorterSeasonIsRefusedOrAskedAboutFirst)
{
    struct Case {
        const char* name;
        const char* typed;
        bool leavePage;      // the League page is left for the Team page instead of Ok
        const char* box;     // the box the count gives
        int answer;
        int sessionsAfter;
    } cases[] = {
        {"below the current session, Ok", "3", false, "SESSIONS IN A SEASON", platform::vbOK, 16},
        {"below the current session, page left", "3", true, "SESSIONS IN A SEASON", platform::vbOK, 16},
        {"fixtures of later sessions, No", "12", false, "SHORTER SEASON", platform::vbNo, 16},
        {"fixtures of later sessions, Yes", "12", false, "SHORTER SEASON", platform::vbYes, 12},
        // Escape and the close box on the real question keep as No does.
        {"fixtures of later sessions, Escape", "12", false, "SHORTER SEASON", ScriptedModal::kEscape, 16},
        {"fixtures of later sessions, page left, close box", "12", true, "SHORTER SEASON", ScriptedModal::kCloseBox, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainEnv env;
        ScriptedModal modal;
        ThreeMatches team(env, modal);
        QFile fxt(env.Path("Files/ROVERS.Fxt"));
        ASSERT_TRUE(fxt.open(QIODevice::Append));
        fxt.write("10,1,CITY,LEAGUE,10,HOME,False,False,1\r\n14,1,,CUP,R5,,True,True,2\r\n"
                  "14,2,TOWN,LEAGUE,14,AWAY,False,False,1\r\n");
        fxt.close();
        ASSERT_TRUE(LoadFixtureFile(false));
        const QByteArray list = env.ReadFile("Files/ROVERS.Fxt");
        const bool kept = c.answer == platform::vbYes;
        modal.Dialog([&](QDialog* d) {
            auto* settings = static_cast<frmSettings*>(d);
            settings->Form_Activate();
            settings->TabStrip->setCurrentIndex(1);
            settings->txtLimit[0]->setText(c.typed);
            options::SetLeagueLimit(0, QString(c.typed).toDouble());  // as leaving the box does
            if (c.leavePage)
                settings->TabStrip->setCurrentIndex(0);
            else
                settings->cmdOK->click();
            if (!kept) {
                EXPECT_EQ(settings->CurrentSettingsTab, "League");
                EXPECT_EQ(settings->TabStrip->currentIndex(), 1);
                EXPECT_EQ(settings->txtLimit[0]->text(), "16");
                EXPECT_EQ(gNoSessions, 16);
                settings->cmdOK->click();
            }
            return settings->result();
        });
        modal.MsgBox(c.box, c.answer);
        const QByteArray snapshot = env.ReadFile("Files/ROVERS.Vyd");
        gFrmMain->mnuToolsOptions_Click();
        EXPECT_TRUE(modal.Done());
        if (c.answer == platform::vbOK)
            EXPECT_TRUE(modal.seen.back().text.contains("The current session is 4, so the season cannot end with "
                                                        "session 3."));
        else
            EXPECT_TRUE(modal.seen.back().text.contains("A season of 12 sessions removes 2 fixtures of the sessions after session 12"));
        IniFlushCache();
        EXPECT_EQ(gNoSessions, c.sessionsAfter);
        EXPECT_EQ(gSessionNo, 4);
        EXPECT_EQ(gFixtures.size(), static_cast<std::size_t>(c.sessionsAfter) + 1);
        EXPECT_EQ(MainEnv::TabKeys().filter("Match"), (QStringList{"Match1", "Match2", "Match3"}));
        EXPECT_EQ(env.ReadFile("Files/ROVERS.Fxt"), list);
        const QByteArray after = env.ReadFile("Files/ROVERS.Vyd");
        if (kept) {
            EXPECT_EQ(IniRead(gTeamFile, "League", "NoSessions"), "12");
            EXPECT_EQ(IniRead(gTeamFile, "Team", "SessionNo"), "4");
            EXPECT_EQ(after.mid(after.indexOf("[Match1]")), team.before.mid(team.before.indexOf("[Match1]")));
        } else {
            EXPECT_EQ(after, snapshot);
        }
    }
}

// A fixture added for a cup that was unticked ticks it again, so the next open keeps it and
// every match's orders stay on the fixture they went with at the close.
TEST(FixtureListEntry, ACupFixtureAddedAfterUntickingSurvivesTheNextOpen)
{
    MainEnv env;
    ScriptedModal modal;
    ThreeMatches team(env, modal);
    modal
        .Dialog([](QDialog* d) {
            auto* fixtures = static_cast<frmFixtures*>(d);
            fixtures->lstComps->item(ThreeMatches::CupEntry(fixtures, "CUP"))->setCheckState(Qt::Unchecked);
            fixtures->cmdAdd->click();
            fixtures->cmdOK->click();
            return fixtures->result();
        })
        .MsgBox("DELETE COMPETITION FROM FIXTURE LIST ?", platform::vbYes)
        .Dialog([](QDialog* d) {
            auto* comp = d->findChild<QComboBox*>("cboComp");
            comp->setCurrentIndex(comp->findText("CUP"));
            auto* opponent = d->findChild<QComboBox*>("cboOpponent");
            opponent->setCurrentIndex(opponent->findText("NON-LEAGUE TEAM"));
            auto* venue = d->findChild<QComboBox*>("cboVenue");
            venue->setCurrentIndex(venue->findText("HOME"));
            d->findChild<QPushButton*>("cmdOK")->click();
            return d->result();
        })
        .MsgBox("MATCH ORDERS WILL BE CLEARED", platform::vbYes);
    gFrmMain->mnuToolsFixture_Click();
    auto opponents = [] {
        QStringList out;
        for (std::size_t i = 1; i < gFixtures[4].Fixtures.size(); ++i)
            out << gFixtures[4].Fixtures[i].Competition + " v " + gFixtures[4].Fixtures[i].Opponent.trimmed();
        return out;
    };
    const QStringList list{"CUP v NON-LEAGUE TEAM", "LEAGUE CUP v UNITED", "LEAGUE v FOREST"};
    ASSERT_EQ(opponents(), list);
    EXPECT_EQ(IniRead(gTeamFile, "Match2", "Team"), "010022045");
    EXPECT_EQ(IniRead(gTeamFile, "Match3", "Team"), "010094073024");

    MainEnv::Open(gTeamFile, modal, false);
    EXPECT_TRUE(modal.Done());
    EXPECT_EQ(opponents(), list);
    EXPECT_EQ(IniRead(gTeamFile, "Match2", "Team"), "010022045");
    EXPECT_EQ(IniRead(gTeamFile, "Match3", "Team"), "010094073024");
    EXPECT_EQ(MainEnv::TabKeys().filter("Match"), (QStringList{"Match1", "Match2", "Match3"}));
}

// Answers every box with OK and counts them: what a tab shows about a team file that went is
// not what this test is about.
struct AnyBoxOk : platform::ModalHandler {
    AnyBoxOk() { platform::SetModalHandler(this); }
    ~AnyBoxOk() override { platform::SetModalHandler(nullptr); }
    int msgBox(const QString&, int, const QString&) override { return platform::vbOK; }
    QString inputBox(const QString&, const QString&, const QString&, bool* ok) override
    {
        if (ok)
            *ok = false;
        return {};
    }
    QString fileDialog(const platform::FileDialogRequest&) override { return {}; }
    int showModal(QDialog*, platform::FormKeep) override { return 0; }
};

// A tab loaded while the team file could not be read (a folder in its place for a moment, as a
// drive that goes away gives) shows defaults; leaving it once the file is back writes nothing of
// them over the file. Every tab of a club and of a squad.
TEST(TabStrip, ATabThatCouldNotReadTheTeamFileWritesNothingBack)
{
    for (const char* sample : {"operator.Vyd", "representative.Vyd", "international.Vyd"}) {
        MainEnv env;
        const QString team = env.Team(sample);
        env.WriteFile("Files/ROVERS.Fxt", "[Fixtures]\n4,1,CITY,LEAGUE,7,HOME,False,False,1\n"
                                          "4,2,FOREST,LEAGUE,8,AWAY,False,False,1\n");
        {
            ScriptedModal modal;
            MainEnv::Open(team, modal, false);
        }
        AnyBoxOk boxes;
        if (QString(sample) == "operator.Vyd")
            ASSERT_TRUE(MainEnv::TabKeys().contains("Match2"));
        const QString away = env.Path("Files/away.Vyd");
        for (int tab = 1; tab < gFrmMain->TabStrip->count(); ++tab) {
            const QString key = MainEnv::TabKeys()[tab];
            SCOPED_TRACE(std::string(sample) + " " + key.toStdString());
            // A visit while the file is there settles what a first visit writes.
            gFrmMain->SelectTab(0);
            gFrmMain->SelectTab(tab);
            gFrmMain->SelectTab(0);
            ASSERT_TRUE(platform::ProfileFlushAll());
            const QByteArray before = env.ReadFile("Files/ROVERS.Vyd");

            ASSERT_TRUE(QFile::rename(team, away));
            ASSERT_TRUE(QDir().mkdir(team));
            gFrmMain->SelectTab(tab);
            EXPECT_NE(CurrentTabForm()->Tag, "Loaded");
            ASSERT_TRUE(QDir().rmdir(team));
            ASSERT_TRUE(QFile::rename(away, team));
            gFrmMain->SelectTab(0);
            platform::ProfileFlushAll();
            EXPECT_EQ(env.ReadFile("Files/ROVERS.Vyd"), before);
        }
    }
}

// The files a tab leave put in place, by the renames of the checked writers.
QStringList gRenamedTo;
int RecordRename(const char* from, const char* to)
{
    gRenamedTo << QString::fromLocal8Bit(to);
    return ::rename(from, to);
}

// Leaving a tab writes the team file only when it changes: a round of every tab with nothing
// changed puts no file in place; a player changed is written at the next leave in one write, and
// a squad the file was given behind the program's back afterwards stays.
TEST(TabStrip, LeavingATabWritesTheTeamFileOnlyWhenItChanges)
{
    MainEnv env;
    const QString team = env.Team("operator.Vyd");
    {
        ScriptedModal modal;
        MainEnv::Open(team, modal);
    }
    AnyBoxOk boxes;
    const int tabs = gFrmMain->TabStrip->count();
    ASSERT_GT(tabs, 5);
    // A first visit settles what a form writes of its own.
    for (int tab = 0; tab <= tabs; ++tab)
        gFrmMain->SelectTab(tab % tabs);
    ASSERT_TRUE(platform::ProfileFlushAll());
    const QByteArray before = env.ReadFile("Files/ROVERS.Vyd");
    ASSERT_TRUE(before.contains("\r\n1,JONES,"));

    gRenamedTo.clear();
    const platform::RenameFunction realRename = platform::SetRenameFunction(&RecordRename);
    const auto restore = qScopeGuard([&] { platform::SetRenameFunction(realRename); });
    const auto leave = [](int tab) {
        gFrmMain->SelectTab(tab);
        EXPECT_TRUE(platform::ProfileFlushAll());
    };
    for (int round = 0; round < 2; ++round)
        for (int tab = 1; tab <= tabs; ++tab)
            leave(tab % tabs);
    EXPECT_EQ(gRenamedTo, QStringList());
    EXPECT_EQ(env.ReadFile("Files/ROVERS.Vyd"), before);

    gSquad[1].Name = "NEWNAME";
    leave(1);
    EXPECT_EQ(gRenamedTo, QStringList{team});
    const QByteArray changed = env.ReadFile("Files/ROVERS.Vyd");
    EXPECT_EQ(QByteArray(changed).replace("\r\n1,NEWNAME,", "\r\n1,JONES,"), before);

    // Another program puts the old squad back: with nothing changed since, its squad stays.
    {
        QFile file(team);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(before), before.size());
    }
    gRenamedTo.clear();
    leave(0);
    EXPECT_EQ(gRenamedTo, QStringList());
    EXPECT_EQ(env.ReadFile("Files/ROVERS.Vyd"), before);
}

// A team file as the previous program laid its keys out: nothing after "=" where a value is
// empty, a marker's reference without the padding of the list's entry, a wrap mark inside a
// line of the managerial statement, a line of the press messages behind an earlier build's blank.
// Its fixture list, in the list's own layout.
const char* const kPreviousLayoutFixtures =
    "[Default List]\r\nDefaultList=\r\n\r\n[Comp Status]\r\nCUP=True\r\n\r\n[Fixtures]\r\n"
    "4,1,UNITED,LEAGUE,7,HOME,False,False,1\r\n4,2,CITY,CUP,8,AWAY,False,False,1\r\n"
    "4,3,FOREST,LEAGUE,8,AWAY,False,False,1\r\n";

// Every tab of such a file visited twice and left with nothing changed: the team file stays byte
// for byte and no file is put in its place; the press boxes show the texts as the previous
// program showed them. The fixture list, whose status section names only the cup the club plays
// in, is not written out either. The auxiliary file is made once, with the backup a next
// session needs, and the second round leaves it as it is.
TEST(TabStrip, VisitingEveryTabOfAPreviousProgramsFileWritesNothing)
{
    MainEnv env;
    const QString team = env.Team("previous_layout.Vyd");
    env.WriteFile("Files/ROVERS.Fxt", kPreviousLayoutFixtures);
    const QByteArray before = env.ReadFile("Files/ROVERS.Vyd");
    {
        ScriptedModal modal;
        MainEnv::Open(team, modal, false);
    }
    AnyBoxOk boxes;
    gRenamedTo.clear();
    const platform::RenameFunction realRename = platform::SetRenameFunction(&RecordRename);
    const auto restore = qScopeGuard([&] { platform::SetRenameFunction(realRename); });
    const int tabs = gFrmMain->TabStrip->count();
    ASSERT_TRUE(MainEnv::TabKeys().contains("Match3"));
    QStringList visited;
    QByteArray backup;
    for (int round = 0; round < 2; ++round) {
        if (round == 1) {
            backup = env.ReadFile("Files/ROVERS.Aux");
            gRenamedTo.clear();
        }
        for (int tab = 1; tab <= tabs; ++tab) {
            gFrmMain->SelectTab(tab % tabs);
            EXPECT_TRUE(platform::ProfileFlushAll());
            if (MainEnv::TabKeys()[tab % tabs] == "Tab4") {
                const TabForm* press = CurrentTabForm();
                ASSERT_TRUE(press);
                EXPECT_EQ(press->findChild<QPlainTextEdit*>("txtMessage1")->toPlainText(),
                          "We go again, and again andagain, whatever they say.");
                EXPECT_EQ(press->findChild<QPlainTextEdit*>("txtMessage2")->toPlainText(), "The board said:\n[drei]");
            }
            visited << MainEnv::TabKeys()[tab % tabs];
        }
    }
    EXPECT_EQ(env.ReadFile("Files/ROVERS.Vyd"), before) << visited.join(' ').toStdString();
    EXPECT_EQ(env.ReadFile("Files/ROVERS.Fxt"), QByteArray(kPreviousLayoutFixtures));
    EXPECT_EQ(gRenamedTo, QStringList()) << "second round";
    EXPECT_TRUE(backup.contains("[Backup Settings]\r\nPenaltyPlayerNo=2 R*BAKER\r\n")) << backup.toStdString();
    EXPECT_EQ(env.ReadFile("Files/ROVERS.Aux"), backup);
}

// The backup's purpose, over two sessions: the team kept for a session with its penalty taker,
// youth player and notes only looked at; the operator's file of the next session lacks them, and
// opening it gives them back.
TEST(OpenTeam, ASessionThatOnlyLookedGivesTheNextSessionItsTakerYouthAndNotes)
{
    MainEnv env;
    const QString team = env.Team("operator.Vyd");
    const QByteArray operatorFile = env.ReadFile("Files/ROVERS.Vyd");
    QByteArray withTaker = operatorFile;
    withTaker.replace("\r\n9,DAVIES,", "\r\n10,OKAFOR,");
    QByteArray kept = withTaker;
    kept.replace("PenaltyPlayerNo=2 BAKER\r\n", "PenaltyPlayerNo=10 OKAFOR\r\n");
    kept.replace("[LastSession]\r\n", "[YouthPlayer]\r\nYouthPlayerName=K.OKAFOR\r\nYouthPlayerPos=MF\r\n"
                                       "YouthPlayerNat=NGA\r\n\r\n[Jotter]\r\nRemember the cup.\r\n\r\n[LastSession]\r\n");
    ASSERT_NE(kept, operatorFile);
    env.WriteFile("Files/ROVERS.Vyd", kept);
    {
        ScriptedModal modal;
        MainEnv::Open(team, modal);
    }
    {
        AnyBoxOk boxes;
        const int tabs = gFrmMain->TabStrip->count();
        for (int tab = 1; tab <= tabs; ++tab)
            gFrmMain->SelectTab(tab % tabs);
        ASSERT_TRUE(platform::ProfileFlushAll());
    }
    IniSetFile(team, "YouthPlayer");
    ASSERT_EQ(IniReadKey("YouthPlayerName"), "K.OKAFOR");

    // The next session's file, as the operator sends it: no penalty taker, youth player or notes.
    QByteArray next = withTaker;
    next.replace("PenaltyPlayerNo=2 BAKER\r\n", "");
    ASSERT_FALSE(next.contains("YouthPlayer") || next.contains("Jotter") || next.contains("PenaltyPlayerNo"));
    env.WriteFile("Files/ROVERS.Vyd", next);
    ScriptedModal modal;
    MainEnv::Open(team, modal);
    EXPECT_TRUE(modal.Done());
    EXPECT_EQ(gPenaltyTakerNo, 10);
    IniSetFile(team, "Team");
    EXPECT_EQ(IniReadKey("PenaltyPlayerNo"), "10");
    IniSetFile(team, "YouthPlayer");
    EXPECT_EQ(IniReadKey("YouthPlayerName"), "K.OKAFOR");
    EXPECT_EQ(IniReadKey("YouthPlayerNat"), "NGA");
    QString jotter;
    EXPECT_TRUE(DataTextRetrieve("[Jotter]", jotter, true, team));
    EXPECT_EQ(jotter.trimmed(), "Remember the cup.");
}

// The same file on read-only media: Match 1 and Coaching & Scouting only visited, Create File
// makes the orders file and the team file stays as it was. An auxiliary file that already holds
// the backup is left as it is; one that does not, and cannot take it, is named in a box, and the
// export goes on.
TEST(CreateFile, AReadOnlyTeamFileOnlyLookedAtExports)
{
    const QByteArray held = "[Backup Settings]\r\nPenaltyPlayerNo=2 R*BAKER\r\nYouthPlayerName=\r\n";
    const QByteArray older = "[Backup Settings]\r\nPenaltyPlayerNo=9 GONE\r\n";
    for (const QByteArray& aux : {held, older}) {
        MainEnv env;
        env.CopyDataFile("Gafferly.Dat");
        const QString team = env.Team("previous_layout.Vyd");
        env.WriteFile("Files/ROVERS.Fxt", kPreviousLayoutFixtures);
        env.WriteFile("Files/ROVERS.Aux", aux);
        const QByteArray before = env.ReadFile("Files/ROVERS.Vyd");
        ScriptedModal modal;
        MainEnv::Open(team, modal, false);
        for (const char* file : {"Files/ROVERS.Vyd", "Files/ROVERS.Aux"})
            ASSERT_TRUE(QFile(env.Path(file)).setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        const QStringList keys = MainEnv::TabKeys();
        gFrmMain->SelectTab(static_cast<int>(keys.indexOf("Match1")));
        modal.MsgBox("Please note that this mode");  // the file has no league team list
        gFrmMain->SelectTab(static_cast<int>(keys.indexOf("Tab1")));
        if (aux == older)
            modal.MsgBox("ERROR WRITING TO INI FILE");
        modal.Dialog([](QDialog* d) {  // the orders' check: send
            d->findChild<QPushButton*>("cmdOK")->click();
            return QDialog::Accepted;
        });
        modal.MsgBox("SEND FAILURE");  // no operator's address here: the files are made all the same
        modal.MsgBox("Please note that this mode");  // the tab is loaded again
        gFrmMain->mnuFileCreate_Click();
        EXPECT_TRUE(modal.Done());
        if (aux == older)
            EXPECT_TRUE(modal.seen.size() > 1 && modal.seen[1].text.contains(env.Path("Files/ROVERS.Aux")));
        EXPECT_TRUE(QFile::exists(QDir(gExportDir).filePath("NOR7.Vyi")));
        EXPECT_EQ(env.ReadFile("Files/ROVERS.Vyd"), before);
        EXPECT_EQ(env.ReadFile("Files/ROVERS.Aux"), aux);
    }
}

TEST(FixtureListEntry, ChangingTheSessionRefreshesTabsMenusAndCaption)
{
    MainEnv env;
    env.WriteFile("Files/ROVERS.Fxt", "[Fixtures]\n4,1,UNITED,LEAGUE,4,HOME,False,False,1\n"
                                      "1,1,CITY,LEAGUE,5,AWAY,False,False,1\n");
    ScriptedModal modal;
    MainEnv::Open(env.Team("operator.Vyd"), modal, false);
    ASSERT_EQ(MainEnv::TabKeys().filter("Match").size(), 1);
    ASSERT_FALSE(gFrmMain->mnuStartUp->isEnabled());
    modal.Dialog([](QDialog* d) {
             static_cast<frmFixtures*>(d)->cmdChangeSession_Click();
             return static_cast<frmFixtures*>(d)->result();
         })
        .Dialog([](QDialog* d) {
            d->findChild<QLineEdit*>("txtNewSession")->setText("1");
            d->findChild<QPushButton*>("cmdOK")->click();
            return d->result();
        })
        .MsgBox("CHANGE SESSION", platform::vbYes);
    gFrmMain->mnuToolsFixture_Click();
    EXPECT_EQ(gSessionNo, 1);
    EXPECT_EQ(gFrmMain->windowTitle(), "Gafferly - ROVERS - Session 1");
    // The same count of matches, yet the menus follow the new session.
    EXPECT_EQ(MainEnv::TabKeys().filter("Match").size(), 1);
    EXPECT_TRUE(gFrmMain->mnuStartUp->isEnabled());
}

// The fixture list opened from the scouting department leaves the Coaching & Scouting tab loaded;
// a session changed there is the tab's session when it is left, and the reset's next.
TEST(FixtureListEntry, ASessionChangedFromTheScoutingDepartmentStaysAfterATabChange)
{
    MainEnv env;
    env.WriteFile("Files/ROVERS.Fxt", "[Fixtures]\n4,1,UNITED,LEAGUE,4,HOME,False,False,1\n"
                                      "7,1,CITY,LEAGUE,7,AWAY,False,False,1\n");
    ScriptedModal modal;
    MainEnv::Open(env.Team("operator.Vyd"), modal, false);
    modal.MsgBox("Please note that this mode");  // the file has no league team list
    gFrmMain->SelectTab(1);
    ASSERT_EQ(gFrmTab1->cmdSession->text(), "4...");
    modal.Dialog([](QDialog* d) {
             d->findChild<QPushButton*>("cmdFixtures")->click();
             d->findChild<QPushButton*>("cmdOK")->click();
             return d->result();
         })
        .Dialog([](QDialog* d) {
            static_cast<frmFixtures*>(d)->cmdChangeSession_Click();
            static_cast<frmFixtures*>(d)->cmdOK_Click();
            return d->result();
        })
        .Dialog([](QDialog* d) {
            d->findChild<QLineEdit*>("txtNewSession")->setText("7");
            d->findChild<QPushButton*>("cmdOK")->click();
            return d->result();
        })
        .MsgBox("CHANGE SESSION", platform::vbYes);
    gFrmTab1->cmdScoutingDept->click();
    EXPECT_TRUE(modal.Done());
    EXPECT_EQ(gFrmTab1->cmdSession->text(), "7...");
    gFrmMain->SelectTab(0);
    EXPECT_EQ(IniRead(gTeamFile, "Team", "SessionNo"), "7");
    EXPECT_EQ(gSessionNo, 7);
    EXPECT_EQ(gFrmMain->windowTitle(), "Gafferly - ROVERS - Session 7");
}

// The scouting department of the Coaching & Scouting tab, on a team without a list: after the
// manager's No to making one, to its template or to the orders it would clear, the department
// opens with an empty tree and no word that the file could not be located or loaded; its
// Fixtures... button, answered No again, asks nothing a second time. No file is made, no order
// changes.
TEST(FixtureListEntry, TheScoutingDepartmentSaysNothingUntrueAfterTheManagersNo)
{
    const std::pair<const char*, std::function<void(ScriptedModal&)>> cases[] = {
        {"No to making the list", [](ScriptedModal& m) { m.MsgBox("UNABLE TO LOCATE FIXTURE FILE", platform::vbNo); }},
        {"No to the template",
         [](ScriptedModal& m) {
             m.MsgBox("UNABLE TO LOCATE FIXTURE FILE", platform::vbYes).MsgBox("FIXTURE TEMPLATE LOCATED", platform::vbNo);
         }},
        {"No to clearing the orders",
         [](ScriptedModal& m) {
             m.MsgBox("UNABLE TO LOCATE FIXTURE FILE", platform::vbYes)
                 .MsgBox("FIXTURE TEMPLATE LOCATED", platform::vbYes)
                 .MsgBox("MATCH ORDERS WILL BE CLEARED", platform::vbNo);
         }},
    };
    for (const auto& [name, answers] : cases) {
        SCOPED_TRACE(name);
        MainEnv env;
        env.CopyDataFile("Fixtures.Csv");
        ScriptedModal modal;
        const QString team = env.Team("previous_layout.Vyd");
        IniWrite(team, "Match1", "Opponent", "HARBOUR");
        IniWrite(team, "Match1", "Competition", "CUP");
        IniWrite(team, "Match1", "Team", "010061022");
        IniFlushCache();
        MainEnv::Open(team, modal);
        modal.MsgBox("Please note that this mode");  // the file has no league team list
        gFrmMain->SelectTab(1);
        ASSERT_TRUE(modal.Done());
        const QByteArray before = env.ReadFile("Files/ROVERS.Vyd");
        answers(modal);
        int nodes = -1;
        modal.Dialog([&](QDialog* d) {
            nodes = d->findChild<QTreeWidget*>("treeFixture")->topLevelItemCount();
            d->findChild<QPushButton*>("cmdFixtures")->click();
            nodes += d->findChild<QTreeWidget*>("treeFixture")->topLevelItemCount();
            d->findChild<QPushButton*>("cmdOK")->click();
            return d->result();
        });
        modal.MsgBox("UNABLE TO LOCATE FIXTURE FILE", platform::vbNo);  // the Fixtures... button's own
        gFrmTab1->cmdScoutingDept->click();
        EXPECT_TRUE(modal.Done());
        EXPECT_EQ(nodes, 0);
        EXPECT_FALSE(gFixturesLoaded);
        EXPECT_FALSE(QFile::exists(env.Path("Files/ROVERS.Fxt")));
        ASSERT_TRUE(platform::ProfileFlushAll());
        EXPECT_EQ(env.ReadFile("Files/ROVERS.Vyd"), before);
    }
}

// Session 5 of the ThreeMatches team: two league matches.
const QString kSessionFive = QStringLiteral("5,1,TOWN,LEAGUE,5,AWAY,False,False,1\n5,2,ALBION,LEAGUE,6,HOME,False,False,1\n");

// The team file with every match section's body taken out, to compare what lies around them.
QByteArray WithoutMatchSections(QByteArray file)
{
    for (const char* match : {"Match1", "Match2", "Match3"})
        file.replace("[" + QByteArray(match) + "]\r\n" + SectionBytes(file, match), "[" + QByteArray(match) + "]\r\n");
    return file;
}

// What a team file of ThreeMatches holds after a change to session 5: the session number, the
// old session's orders reset, everything else as it was.
void ExpectSessionFive(const QByteArray& file, const QByteArray& before)
{
    QByteArray expected = WithoutMatchSections(before);
    expected.replace("SessionNo=4\r\n", "SessionNo=5\r\n");
    EXPECT_EQ(WithoutMatchSections(file), expected);
    for (const char* orders : {"010022045", "010094073024", "Marker1=045", "Captain3=2"})
        EXPECT_FALSE(file.contains(orders)) << orders;
}

// Scripts the fixture list of ThreeMatches: LEAGUE CUP unticked (Yes to its question), Before,
// Change Session to 5, After, and Ok, with Yes to the question naming the orders the change
// clears. Boxes scripted next come after these.
void UntickThenChangeToFive(ScriptedModal& modal, std::function<void(frmFixtures*)> before,
                            std::function<void(frmFixtures*)> after)
{
    modal
        .Dialog([before, after](QDialog* d) {
            auto* fixtures = static_cast<frmFixtures*>(d);
            fixtures->lstComps->item(ThreeMatches::CupEntry(fixtures, "LEAGUE CUP"))->setCheckState(Qt::Unchecked);
            before(fixtures);
            fixtures->cmdChangeSession_Click();
            after(fixtures);
            fixtures->cmdOK->click();
            return fixtures->result();
        })
        .MsgBox("DELETE COMPETITION FROM FIXTURE LIST ?", platform::vbYes)
        .Dialog([](QDialog* d) {
            d->findChild<QLineEdit*>("txtNewSession")->setText("5");
            d->findChild<QPushButton*>("cmdOK")->click();
            return d->result();
        })
        .MsgBox("CHANGE SESSION\r\rThe orders of session 4 were made for its own matches: changing to session 5 "
                "clears them:\r\rSession 4: CUP v CITY (away): line-up and orders\rSession 4: LEAGUE CUP v UNITED "
                "(home): line-up and orders\rSession 4: LEAGUE v FOREST (home): line-up and orders\r\r",
                platform::vbYes);
}

// Change Session shows the new session in the list; the list's close on it writes the session
// number, the fixture list as it stands (a cup unticked just before) and the old session's
// orders reset, as one set, and the team opens in the new session.
TEST(ChangeSession, TheNewSessionIsWrittenWholeWhenTheListClosesOnIt)
{
    MainEnv env;
    ScriptedModal modal;
    ThreeMatches team(env, modal, kSessionFive);
    QByteArray teamAtChange, listAtChange;
    UntickThenChangeToFive(modal, [](frmFixtures*) {}, [&](frmFixtures* fixtures) {
        teamAtChange = env.ReadFile("Files/ROVERS.Vyd");
        listAtChange = env.ReadFile("Files/ROVERS.Fxt");
        EXPECT_EQ(fixtures->cboSession->currentText(), "Session 5");
    });
    const QByteArray listBefore = env.ReadFile("Files/ROVERS.Fxt");
    gFrmMain->mnuToolsFixture_Click();
    EXPECT_TRUE(modal.Done());
    EXPECT_EQ(teamAtChange, team.before);
    EXPECT_EQ(listAtChange, listBefore);
    const QByteArray list = env.ReadFile("Files/ROVERS.Fxt");
    ExpectSessionFive(env.ReadFile("Files/ROVERS.Vyd"), team.before);
    EXPECT_TRUE(list.contains("\r\nLEAGUE CUP=False\r\n"));
    EXPECT_FALSE(list.contains(",LEAGUE CUP,"));
    EXPECT_TRUE(list.contains("\r\n5,2,ALBION,LEAGUE,6,HOME,False,False,1"));
    EXPECT_EQ(gFrmMain->windowTitle(), "Gafferly - ROVERS - Session 5");

    MainEnv::Open(gTeamFile, modal, false);
    EXPECT_EQ(gSessionNo, 5);
    EXPECT_EQ(MainEnv::TabKeys().filter("Match"), (QStringList{"Match1", "Match2"}));
    EXPECT_EQ(IniRead(gTeamFile, "Match1", "Team"), "");
    EXPECT_EQ(IniRead(gTeamFile, "Match3", "Marker1"), "");
}

// A look at another session and back within one visit of the list drops no orders: the list
// closes on the session it opened on, and every match keeps its orders byte for byte.
TEST(ChangeSession, ThereAndBackInOneVisitKeepsEveryMatchsOrders)
{
    MainEnv env;
    ScriptedModal modal;
    ThreeMatches team(env, modal, kSessionFive);
    auto typeSession = [](const char* session) {
        return [session](QDialog* d) {
            d->findChild<QLineEdit*>("txtNewSession")->setText(session);
            d->findChild<QPushButton*>("cmdOK")->click();
            return d->result();
        };
    };
    modal
        .Dialog([](QDialog* d) {
            auto* fixtures = static_cast<frmFixtures*>(d);
            fixtures->cmdChangeSession_Click();
            EXPECT_EQ(fixtures->cboSession->currentText(), "Session 5");
            fixtures->cmdChangeSession_Click();
            fixtures->cmdOK->click();
            return fixtures->result();
        })
        .Dialog(typeSession("5"))
        .Dialog(typeSession("4"));
    gFrmMain->mnuToolsFixture_Click();
    EXPECT_TRUE(modal.Done());
    const QByteArray after = env.ReadFile("Files/ROVERS.Vyd");
    for (const char* match : {"Match1", "Match2", "Match3"})
        EXPECT_EQ(SectionBytes(after, match), SectionBytes(team.before, match)) << match;
    EXPECT_EQ(IniRead(gTeamFile, "Team", "SessionNo"), "4");
    EXPECT_EQ(gSessionNo, 4);
    EXPECT_EQ(gFrmMain->windowTitle(), "Gafferly - ROVERS - Session 4");
    EXPECT_EQ(MainEnv::TabKeys().filter("Match"), (QStringList{"Match1", "Match2", "Match3"}));
}

// A team file or a fixture list that cannot be written when the list closes on another session
// stops the change: the session stays in memory and on disk, one box says so, and no key is said
// to have failed on its own.
TEST(ChangeSession, AFileThatCannotBeWrittenLeavesTheSessionWhereItWas)
{
    struct Case {
        const char* name;
        const char* file;
        const char* said;
    } cases[] = {
        {"team file", "Files/ROVERS.Vyd", "I was unable to save your team file"},
        {"fixture list", "Files/ROVERS.Fxt", "I was unable to save your fixture file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainEnv env;
        ScriptedModal modal;
        ThreeMatches team(env, modal, kSessionFive);
        const QByteArray list = env.ReadFile("Files/ROVERS.Fxt");
        const QString unwritable = env.Path(c.file);
        // The unticked cup makes the list one of the files to write.
        UntickThenChangeToFive(
            modal, [&](frmFixtures*) { QFile(unwritable).setPermissions(QFileDevice::ReadOwner); },
            [&](frmFixtures* fixtures) {
                EXPECT_EQ(fixtures->cboSession->currentText(), "Session 5");
                EXPECT_EQ(env.ReadFile("Files/ROVERS.Vyd"), team.before);
                EXPECT_EQ(env.ReadFile("Files/ROVERS.Fxt"), list);
            });
        modal.MsgBox("FILE SAVE ERROR");
        gFrmMain->mnuToolsFixture_Click();
        EXPECT_TRUE(modal.Done());
        const SeenBox& told = modal.seen.back();
        EXPECT_TRUE(told.text.contains(c.said)) << told.text.toStdString();
        EXPECT_TRUE(told.text.contains(unwritable + "' (it is a read-only file)...")) << told.text.toStdString();
        EXPECT_TRUE(told.text.contains("The session has not been changed: it stays at 4. Your changes to the fixture "
                                       "list have not been kept and your match orders are as they were."))
            << told.text.toStdString();
        EXPECT_EQ(told.style, platform::vbCritical);
        for (const SeenBox& box : modal.seen)
            EXPECT_FALSE(box.text.startsWith("ERROR WRITING TO INI FILE")) << box.text.toStdString();
        EXPECT_EQ(gSessionNo, 4);
        EXPECT_EQ(gFrmMain->windowTitle(), "Gafferly - ROVERS - Session 4");
        EXPECT_EQ(MainEnv::TabKeys().filter("Match"), (QStringList{"Match1", "Match2", "Match3"}));
        EXPECT_EQ(env.ReadFile("Files/ROVERS.Vyd"), team.before);
        EXPECT_EQ(env.ReadFile("Files/ROVERS.Fxt"), list);
        QFile(unwritable).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
}

// The calls of the file system under a Change Session, and the one that fails or ends the process.
enum class CallKind { Write, Sync, Rename };
int gFileCalls = 0;
int gFailAt = -1;
bool gKillAtFail = false;
std::vector<CallKind> gCallKinds;

template <typename Call>
auto AtFileCall(CallKind kind, Call call) -> decltype(call())
{
    gCallKinds.push_back(kind);
    if (gFileCalls++ != gFailAt)
        return call();
    if (gKillAtFail)
        _exit(0);
    errno = kind == CallKind::Write ? ENOSPC : EIO;
    return -1;
}
ssize_t CountedWrite(int fd, const void* data, size_t size)
{
    return AtFileCall(CallKind::Write, [&] { return ::write(fd, data, size); });
}
int CountedSync(int fd)
{
    return AtFileCall(CallKind::Sync, [&] { return ::fdatasync(fd); });
}
int CountedRename(const char* from, const char* to)
{
    return AtFileCall(CallKind::Rename, [&] { return ::rename(from, to); });
}

// ThreeMatches with its list marked and LEAGUE CUP then unticked in memory, as the fixture list
// leaves them before Change Session to 5; the model's commit is then called as the dialog calls it.
struct SessionChangeRun {
    SessionChangeRun() : team(env, modal, kSessionFive)
    {
        MarkMatchFixtures(4);
        marked = SessionFixtures(4);
        for (std::size_t c = 1; c < gCompetitions.size(); ++c)
            if (gCompetitions[c].Name == "LEAGUE CUP")
                gCompetitions[c].Running = false;
        RemoveCompetitionFixtures("LEAGUE CUP");
        list = env.ReadFile("Files/ROVERS.Fxt");
    }
    platform::SetWrite Change(int failAt, bool kill = false)
    {
        gFileCalls = 0;
        gFailAt = failAt;
        gKillAtFail = kill;
        gCallKinds.clear();
        const auto write = platform::SetWriteFunction(&CountedWrite);
        const auto sync = platform::SetSyncFunction(&CountedSync);
        const auto rename = platform::SetRenameFunction(&CountedRename);
        QString refused;
        modal.MsgBox("CHANGE SESSION", platform::vbYes);
        const platform::SetWrite written = ChangeSessionWithOrders(5, marked, &refused);
        platform::SetWriteFunction(write);
        platform::SetSyncFunction(sync);
        platform::SetRenameFunction(rename);
        return written;
    }
    MainEnv env;
    ScriptedModal modal;
    ThreeMatches team;
    std::vector<FixtureRec> marked;
    QByteArray list;
};

// A fault at any file call of Change Session's save, or the process ended there, leaves the old
// session whole or the new one whole once the team is opened again: never the new session number
// or list with the old orders, nor the reverse. The program's memory follows what was written.
TEST(ChangeSession, AFaultOrAKillAtAnyFileCallLeavesOneSessionWhole)
{
    QByteArray newTeam, newList;
    std::vector<CallKind> calls;
    {
        SessionChangeRun run;
        ASSERT_EQ(run.Change(-1), platform::SetWrite::Saved);
        newTeam = run.env.ReadFile("Files/ROVERS.Vyd");
        newList = run.env.ReadFile("Files/ROVERS.Fxt");
        calls = gCallKinds;
        ExpectSessionFive(newTeam, run.team.before);
        ASSERT_NE(newList, run.list);
    }
    ASSERT_GE(calls.size(), 6u);  // each file's write, sync and rename at least
    const char* const names[] = {"write", "sync", "rename"};
    for (bool kill : {false, true}) {
        int oldSeen = 0, newSeen = 0;
        for (int at = 0; at < int(calls.size()); ++at) {
            SCOPED_TRACE(std::string(kill ? "killed at " : "failed at ") + names[int(calls[size_t(at)])] + " (call " +
                         std::to_string(at) + ")");
            SessionChangeRun run;
            const QByteArray oldTeam = run.team.before;
            platform::SetWrite written = platform::SetWrite::NotSaved;
            if (kill) {
                fflush(nullptr);
                const pid_t child = fork();
                ASSERT_GE(child, 0);
                if (child == 0) {
                    run.Change(at, true);
                    _exit(1);  // the kill never came
                }
                int status = 0;
                ASSERT_EQ(waitpid(child, &status, 0), child);
                ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            } else {
                written = run.Change(at);
                EXPECT_EQ(gSessionNo, written == platform::SetWrite::NotSaved ? 4 : 5);
            }
            // Opened again, as at the next start: a waiting journal is finished first.
            MainEnv::Open(gTeamFile, run.modal, false);
            const QByteArray teamNow = run.env.ReadFile("Files/ROVERS.Vyd");
            const QByteArray listNow = run.env.ReadFile("Files/ROVERS.Fxt");
            const bool oldWhole = teamNow == oldTeam && listNow == run.list;
            const bool newWhole = teamNow == newTeam && listNow == newList;
            EXPECT_TRUE(oldWhole || newWhole) << "team " << (teamNow == oldTeam ? "old" : teamNow == newTeam ? "new" : "torn")
                                              << ", list " << (listNow == run.list ? "old" : listNow == newList ? "new" : "torn");
            if (!kill)
                EXPECT_EQ(newWhole, written != platform::SetWrite::NotSaved);
            EXPECT_EQ(gSessionNo, newWhole ? 5 : 4);
            (newWhole ? newSeen : oldSeen) += 1;
        }
        // Before the journal the old session stays, after it the new one comes.
        EXPECT_GT(oldSeen, 0);
        EXPECT_GT(newSeen, 0);
    }
}

} // namespace

// The strip shows a look it kept only while nothing it draws from has changed: it always looks
// as a plain tab bar in its place would.
TEST(MainWindow, TheTabStripLooksAsAPlainTabBarWouldThroughEveryChange)
{
    QTabBar plain;
    TabStripBar strip;
    std::array<QTabBar*, 2> bars{&plain, &strip};
    for (QTabBar* bar : bars) {
        bar->setExpanding(false);
        bar->setUsesScrollButtons(true);
        for (const char* text : {"Turn Sheet", "Squad Details", "Match 1", "Match 2"})
            bar->addTab(QString::fromLatin1(text));
        bar->resize(420, bar->sizeHint().height());
        bar->show();
    }
    const std::vector<std::pair<const char*, std::function<void(QTabBar*)>>> steps = {
        {"shown", [](QTabBar*) {}},
        {"another tab", [](QTabBar* b) { b->setCurrentIndex(2); }},
        {"back again", [](QTabBar* b) { b->setCurrentIndex(0); }},
        {"renamed", [](QTabBar* b) { b->setTabText(1, QStringLiteral("Squad")); }},
        {"disabled tab", [](QTabBar* b) { b->setTabEnabled(3, false); }},
        {"tab removed", [](QTabBar* b) { b->removeTab(2); }},
        {"narrower", [](QTabBar* b) { b->resize(150, b->height()); }},
        {"scrolled", [](QTabBar* b) { b->setCurrentIndex(2); }},
        {"tabs again", [](QTabBar* b) {
             while (b->count() > 1)
                 b->removeTab(1);
             b->addTab(QStringLiteral("Squad Details"));
             b->resize(420, b->height());
             b->setCurrentIndex(0);
         }},
    };
    for (const auto& [what, step] : steps) {
        for (QTabBar* bar : bars)
            step(bar);
        EXPECT_EQ(strip.grab().toImage(), plain.grab().toImage()) << what;
    }
}

namespace {

// A team file whose first lines end in a line feed alone asks its repair question at the first
// open only: answered No, the file still opens, and the tab saves leave it in the line ends the
// question looks for, so opening it again asks nothing.
TEST(FreeText, LineFeedRepairIsAskedOnce)
{
    MainEnv env;
    const QString team = env.Team("operator.Vyd");
    QByteArray bytes = env.ReadFile("Files/ROVERS.Vyd");
    for (int i = 0; i < 3; ++i)
        bytes.replace(bytes.indexOf("\r\n"), 2, "\n");
    {
        QFile f(team);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    ScriptedModal modal;
    for (int i = 0; i < 3; ++i)
        modal.MsgBox("I have detected a problem with the supplied file.", platform::vbNo);
    MainEnv::Open(team, modal);
    ASSERT_EQ(gTeamFile, team);
    gFrmMain->SelectTab(4);  // Press
    auto* press = gFrmMain->findChild<frmTab4*>();
    ASSERT_TRUE(press);
    press->txtMessage[4]->setPlainText("[drei]");
    modal.MsgBox("Please note that this mode");  // Coaching & Scouting: scouting by hand
    gFrmMain->SelectTab(1);
    const QByteArray saved = env.ReadFile("Files/ROVERS.Vyd");
    EXPECT_FALSE(QByteArray(saved).replace("\r\n", "").contains('\n'));
    EXPECT_TRUE(saved.startsWith("[League]\r\nLeagueName=NORTHERN\r\nNoSessions=16\r\n"));
    EXPECT_TRUE(saved.contains("\r\n[Jotter]\r\n\x01[drei]\r\n\r\n"));

    MainEnv::Open(team, modal);  // the same file again: no question but the fixture list's
    EXPECT_TRUE(modal.Done());
    EXPECT_EQ(modal.seen.size(), 6u);
    gFrmMain->SelectTab(4);
    EXPECT_EQ(gFrmMain->findChild<frmTab4*>()->txtMessage[4]->toPlainText(), "[drei]");
}

// Free-text lines that begin like a section header, typed or stored behind a mark, stay the
// manager's text through the tab saves, Create File, Options Ok and the session reset: the team
// file and the reset's backup hold them byte for byte, the new session carries the jotter whole,
// and no such line is taken for a section by the keys' reader.
TEST(FreeText, LinesThatLookLikeSectionsSurviveEverySaveAndTheReset)
{
    MainEnv env;
    env.CopyDataFile("Gafferly.Dat");
    const QString team = env.Team("operator.Vyd");
    const QByteArray statement = "[Managerial Statement]\r\nWe go for the double, 1.250,50 in the bank.\r\n"
                                 "\x01[Squad Details] is not a section\r\n\r\n";
    const QByteArray jotter = "[Jotter]\r\nfirst\r\n\x01[Contacts] list\r\n [Team] too\r\nlast\r\n";
    QByteArray bytes = env.ReadFile("Files/ROVERS.Vyd");
    bytes.replace("[Managerial Statement]\r\nWe go again.\r\n\r\n", statement);
    bytes.replace("[Message to GM]\r\n\r\n", "[Message to GM]\r\n\r\n" + jotter + "\r\n");
    env.WriteFile("Files/ROVERS.Vyd", QString::fromLatin1(bytes).replace("\r\n", "\n"));
    ScriptedModal modal;
    MainEnv::Open(team, modal);

    gFrmMain->SelectTab(4);  // Press
    auto* press = gFrmMain->findChild<frmTab4*>();
    ASSERT_TRUE(press);
    // An earlier build's blank before "[" is not shown.
    EXPECT_EQ(press->txtMessage[4]->toPlainText(), "first\n[Contacts] list\n[Team] too\nlast");
    // Typed: a line behind a blank names a section this file lacks; the blank is kept behind the mark.
    press->txtMessage[2]->setPlainText(" [Roller] ours");
    press->txtMessage[3]->setPlainText("[Squad Details]\n[Message to GM] twice");
    const QByteArray message = "[Press Messages]\r\n\x01 [Roller] ours\r\n\r\n"
                               "[Message to GM]\r\n\x01[Squad Details]\r\n\x01[Message to GM] twice\r\n\r\n";
    auto holdsTheTexts = [&](const QByteArray& file, const char* when) {
        EXPECT_TRUE(file.contains(statement)) << when;
        EXPECT_TRUE(file.contains(jotter)) << when;
        EXPECT_EQ(file.count("[Managerial Statement]"), 1) << when;
    };
    for (int i = 0; i < 2; ++i) {
        modal.Dialog([](QDialog*) { return QDialog::Accepted; });  // the orders' check: send
        gFrmMain->mnuFileCreate_Click();
        holdsTheTexts(env.ReadFile("Files/ROVERS.Vyd"), "Create File");
        EXPECT_TRUE(env.ReadFile("Files/ROVERS.Vyd").contains(message));
    }
    for (int i = 0; i < 2; ++i) {
        modal.Dialog([](QDialog* d) {
            auto* settings = static_cast<frmSettings*>(d);
            settings->Form_Activate();
            settings->txtSP->setText(QString::number(5 + settings->txtSP->text().toInt()));
            settings->cmdOK->click();
            return settings->result();
        });
        gFrmMain->mnuToolsOptions_Click();
        holdsTheTexts(env.ReadFile("Files/ROVERS.Vyd"), "Options Ok");
    }
    // The keys' reader sees no section in the texts.
    EXPECT_EQ(IniRead(gTeamFile, "Team", "TeamName"), "ROVERS");
    EXPECT_EQ(IniRead(gTeamFile, "Contacts", "list", "none"), "none");
    EXPECT_EQ(IniRead(gTeamFile, "Roller", "RollerReserve", "none"), "0");
    EXPECT_TRUE(env.ReadFile("Files/ROVERS.Vyd").contains("\r\n[Roller]\r\n"));

    modal.MsgBox("Please note that this mode");  // scouting by hand
    gFrmMain->SelectTab(1);
    holdsTheTexts(env.ReadFile("Files/ROVERS.Vyd"), "Coaching & Scouting");
    auto* coaching = gFrmMain->findChild<frmTab1*>();
    ASSERT_TRUE(coaching);
    modal.MsgBox("ARE YOU SURE ?", platform::vbYes)
        .Dialog([](QDialog* d) {
            static_cast<frmNewTeam*>(d)->cmdOK_Click();
            return QDialog::Accepted;
        })
        .MsgBox("COACHING ?", platform::vbYes)
        .MsgBox("WAGE NEGOTIATION ?", platform::vbYes)
        .MsgBox("CHECKING QUALIFICATION", platform::vbYes)
        .MsgBox("CHECKING QUALIFICATION", platform::vbYes)
        .MsgBox("Please note that this mode");
    coaching->cmdSession->click();
    EXPECT_TRUE(modal.Done());
    const QByteArray bak = env.ReadFile("Files/ROVERS.Vyd.bak");
    holdsTheTexts(bak, "the reset's backup");
    EXPECT_TRUE(bak.contains(message));
    const QByteArray next = env.ReadFile("Files/ROVERS.Vyd");
    EXPECT_TRUE(next.contains(jotter)) << next.right(200).toStdString();
    EXPECT_FALSE(next.contains("\r\n[Contacts]"));  // no section made of a line of text
}

} // namespace

namespace {

// Answers the question about a file another program changed as told and a first visit's note
// with Ok; any other box fails the test.
struct ChangedFileBoxes : platform::ModalHandler {
    explicit ChangedFileBoxes(int answer) : answer(answer) { platform::SetModalHandler(this); }
    ~ChangedFileBoxes() override { platform::SetModalHandler(nullptr); }
    int msgBox(const QString& prompt, int style, const QString&) override
    {
        if (prompt.startsWith("TEAM FILE CHANGED")) {
            asked << prompt;
            return answer == ScriptedModal::kEscape ? platform::EscapeAnswer(style) : answer;
        }
        if (!prompt.startsWith("Please note that this mode"))
            ADD_FAILURE() << "unexpected box: " << prompt.toStdString();
        return platform::vbOK;
    }
    QString inputBox(const QString& prompt, const QString&, const QString&, bool* ok) override
    {
        ADD_FAILURE() << "unexpected input box: " << prompt.toStdString();
        if (ok)
            *ok = false;
        return {};
    }
    QString fileDialog(const platform::FileDialogRequest&) override { return {}; }
    int showModal(QDialog* d, platform::FormKeep) override
    {
        ADD_FAILURE() << "unexpected dialog: " << d->objectName().toStdString();
        return 0;
    }
    int answer;
    QStringList asked;
};

// The team of a previous program's layout opened with its fixture list.
QString OpenPreviousLayout(MainEnv& env)
{
    const QString team = env.Team("previous_layout.Vyd");
    env.WriteFile("Files/ROVERS.Fxt", kPreviousLayoutFixtures);
    ScriptedModal modal;
    MainEnv::Open(team, modal, false);
    return team;
}

// Another program's save: a new file put in place of the old one, as an editor or sed -i does.
void ReplacedByAnotherProgram(const QString& path, const QByteArray& bytes)
{
    QFile f(path + ".other");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    ASSERT_EQ(::rename(QFile::encodeName(path + ".other").constData(), QFile::encodeName(path).constData()), 0);
}

} // namespace

// A tab loaded, then the team file changed by another program (a key the tab shows, or the key
// the manager then changes), then the tab left for the turn sheet. With nothing typed the file
// stays as the other program left it, without a word. With a change of the manager's, a box asks:
// No or Escape keeps the other program's file byte for byte and shows the tab again from it; Yes
// writes his change and keeps the other program's where he changed nothing.
TEST(TabStrip, AFileChangedByAnotherProgramIsNotWrittenOverFromMemory)
{
    struct Tab {
        const char* key;
        std::function<void()> change;  // the manager's change on the tab
        // Text of the file (its first match): the key he changes as loaded, as he leaves it and as
        // the other program leaves it; the other key as loaded and as the other program leaves it.
        QByteArray loaded, mine, sameKey, otherWas, otherKey;
        std::function<QString()> shown;  // what the tab shows of the key he changes
        QString shownLoaded, shownOther;
    };
    const Tab tabs[] = {
        {"Match1",
         [] {
             QComboBox* box = gFrmMatch->cboPos;
             box->setCurrentIndex(box->findText("POSITION 7"));
             emit box->activated(box->currentIndex());
         },
         "LeaguePos=\r\n", "LeaguePos=POSITION 7\r\n", "LeaguePos=POSITION 6\r\n", "ZonalMarking=No\r\n",
         "ZonalMarking=Yes\r\n", [] { return gFrmMatch->cboPos->currentText(); }, "", "POSITION 6"},
        {"Tab1", [] { gFrmTab1->txtSupporters->setText("25"); },
         "SupportersClub=0\r\n", "SupportersClub=25\r\n", "SupportersClub=40\r\n", "TacticalPloys=1\r\n",
         "TacticalPloys=2\r\n", [] { return gFrmTab1->txtSupporters->text(); }, "0", "40"},
        {"Tab4", [] { gFrmMain->findChild<frmTab4*>()->txtMessage[1]->setPlainText("We go for the title."); },
         "We go again, and again and\x01" "again, whatever they say.\r\n", "\r\nWe go for the title.\r\n",
         "We stay up.\r\n", "The board said:\r\n", "Signed a striker.\r\n",
         [] { return gFrmMain->findChild<frmTab4*>()->txtMessage[1]->toPlainText(); },
         "We go again, and again andagain, whatever they say.", "We stay up."},
    };
    struct Case {
        bool typed;
        bool sameKey;
        int answer;  // to the question, when he typed
    };
    const Case cases[] = {
        {false, false, 0},
        {false, true, 0},
        {true, false, platform::vbNo},
        {true, true, ScriptedModal::kEscape},
        {true, false, platform::vbYes},
        {true, true, platform::vbYes},
    };
    for (const Tab& tab : tabs) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(tab.key) + (c.typed ? " typed " : " nothing typed ") +
                         (c.sameKey ? "same key " : "another key ") + std::to_string(c.answer));
            MainEnv env;
            const QString team = OpenPreviousLayout(env);
            ChangedFileBoxes boxes(c.answer);
            gFrmMain->SelectTab(static_cast<int>(MainEnv::TabKeys().indexOf(tab.key)));
            ASSERT_TRUE(platform::ProfileFlushAll());
            QByteArray other = env.ReadFile("Files/ROVERS.Vyd");
            const QByteArray& from = c.sameKey ? tab.loaded : tab.otherWas;
            const qsizetype at = other.indexOf(from);
            ASSERT_GE(at, 0) << other.toStdString();
            other.replace(at, from.size(), c.sameKey ? tab.sameKey : tab.otherKey);
            ReplacedByAnotherProgram(team, other);
            if (c.typed)
                tab.change();
            gFrmMain->SelectTab(0);
            ASSERT_TRUE(platform::ProfileFlushAll());
            const QByteArray onDisk = env.ReadFile("Files/ROVERS.Vyd");
            EXPECT_EQ(boxes.asked.size(), c.typed ? 1 : 0);
            if (!c.typed || c.answer != platform::vbYes) {
                EXPECT_EQ(onDisk, other);
                if (c.typed) {
                    EXPECT_TRUE(boxes.asked.value(0).contains(team)) << boxes.asked.value(0).toStdString();
                    EXPECT_EQ(gCurrentTab, tab.key);
                    EXPECT_EQ(tab.shown(), c.sameKey ? tab.shownOther : tab.shownLoaded);
                }
                continue;
            }
            EXPECT_EQ(gCurrentTab, "TurnSheet");
            EXPECT_TRUE(onDisk.contains(tab.mine)) << onDisk.toStdString();
            if (!c.sameKey)
                EXPECT_TRUE(onDisk.contains(tab.otherKey)) << onDisk.toStdString();
        }
    }
}

// The team file changed by another program before a tab is shown: the tab shows that program's
// value, and the manager's change from it, even back to what the file held at the open, is his
// change and is written, without a question (nothing changed since the tab read the file).
TEST(TabStrip, AChangeFromWhatTheTabShowedIsWrittenWhateverTheFileHeldBefore)
{
    struct Row {
        const char* key;
        QByteArray atOpen, other;
        std::function<QString()> shown;
        std::function<void()> setBack;  // the manager sets the value the file held at the open
        QString shownOther;
    };
    const Row rows[] = {
        {"Tab1", "SupportersClub=0\r\n", "SupportersClub=40\r\n", [] { return gFrmTab1->txtSupporters->text(); },
         [] { gFrmTab1->txtSupporters->setText("0"); }, "40"},
        {"Match1", "ZonalMarking=No\r\n", "ZonalMarking=Yes\r\n",
         [] { return QString::number(gFrmMatch->chkZonal->isChecked()); }, [] { gFrmMatch->chkZonal->click(); }, "1"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        MainEnv env;
        const QString team = env.Team("previous_layout.Vyd");
        env.WriteFile("Files/ROVERS.Fxt", kPreviousLayoutFixtures);
        {
            ScriptedModal modal;
            MainEnv::Open(team, modal, false);
        }
        ChangedFileBoxes boxes(platform::vbNo);
        QByteArray other = env.ReadFile("Files/ROVERS.Vyd");
        const qsizetype at = other.indexOf(row.atOpen);
        ASSERT_GE(at, 0);
        other.replace(at, row.atOpen.size(), row.other);
        ReplacedByAnotherProgram(team, other);
        gFrmMain->SelectTab(static_cast<int>(MainEnv::TabKeys().indexOf(row.key)));
        ASSERT_EQ(row.shown(), row.shownOther);
        row.setBack();
        gFrmMain->SelectTab(0);
        ASSERT_TRUE(platform::ProfileFlushAll());
        const QByteArray onDisk = env.ReadFile("Files/ROVERS.Vyd");
        EXPECT_TRUE(boxes.asked.isEmpty());
        EXPECT_TRUE(onDisk.contains(row.atOpen)) << onDisk.toStdString();
        EXPECT_FALSE(onDisk.contains(row.other));
    }
}

// The auxiliary file changed by another program while Coaching & Scouting is shown: a visit
// leaves its backup as that program left it; a youth player the manager types reaches the backup
// beside the other program's penalty taker, without a question (the team file was not changed).
TEST(TabStrip, ABackupChangedByAnotherProgramIsKeptUnlessTheManagerChangesIt)
{
    for (const char* typed : {"", "K.OKAFOR"}) {
        SCOPED_TRACE(typed);
        MainEnv env;
        const QString team = OpenPreviousLayout(env);
        ChangedFileBoxes boxes(platform::vbNo);
        const int coaching = static_cast<int>(MainEnv::TabKeys().indexOf("Tab1"));
        gFrmMain->SelectTab(coaching);
        gFrmMain->SelectTab(0);
        gFrmMain->SelectTab(coaching);
        ASSERT_TRUE(platform::ProfileFlushAll());
        QByteArray other = env.ReadFile("Files/ROVERS.Aux");
        ASSERT_TRUE(other.contains("PenaltyPlayerNo=2 R*BAKER\r\n")) << other.toStdString();
        other.replace("PenaltyPlayerNo=2 R*BAKER\r\n", "PenaltyPlayerNo=9 DAVIES\r\n");
        ReplacedByAnotherProgram(env.Path("Files/ROVERS.Aux"), other);
        gFrmTab1->txtYouthName->setText(typed);
        gFrmMain->SelectTab(0);
        ASSERT_TRUE(platform::ProfileFlushAll());
        EXPECT_TRUE(boxes.asked.isEmpty());
        const QByteArray aux = env.ReadFile("Files/ROVERS.Aux");
        if (*typed == '\0') {
            EXPECT_EQ(aux, other);
            continue;
        }
        EXPECT_TRUE(aux.contains("PenaltyPlayerNo=9 DAVIES\r\n") && aux.contains("YouthPlayerName=K.OKAFOR\r\n"))
            << aux.toStdString();
        EXPECT_EQ(IniRead(team, "YouthPlayer", "YouthPlayerName"), "K.OKAFOR");
    }
}

// The squad follows the rule of the tab's keys: over a team file another program changed, a
// squad the manager did not change leaves that program's squad lines; a player he changed asks,
// and No or Escape keeps that program's file and reads the squad again from it.
TEST(TabStrip, ASquadChangedByAnotherProgramIsNotWrittenOverFromMemory)
{
    struct Case {
        const char* name;
        bool otherSquad;  // the other program changed a squad line (else a key of the tab)
        bool mySquad;     // the manager changed a player
        bool myKey;       // the manager changed a value of the tab
        int answer;
    };
    const Case cases[] = {
        {"visit", true, false, false, 0},
        {"a key of his, yes", true, false, true, platform::vbYes},
        {"a player of his, no", false, true, false, platform::vbNo},
        {"a player of his over their squad, escape", true, true, false, ScriptedModal::kEscape},
        {"a player of his, yes", false, true, false, platform::vbYes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainEnv env;
        const QString team = OpenPreviousLayout(env);
        ChangedFileBoxes boxes(c.answer);
        gFrmMain->SelectTab(static_cast<int>(MainEnv::TabKeys().indexOf("Tab1")));
        ASSERT_TRUE(platform::ProfileFlushAll());
        QByteArray other = env.ReadFile("Files/ROVERS.Vyd");
        const QByteArray from = c.otherSquad ? "\r\n3,HILL,25," : "\r\nYouthInvest=0\r\n";
        ASSERT_TRUE(other.contains(from)) << other.toStdString();
        other.replace(from, c.otherSquad ? "\r\n3,HILL,26," : "\r\nYouthInvest=5\r\n");
        ReplacedByAnotherProgram(team, other);
        if (c.mySquad)
            gSquad[1].Name = "NEWNAME";
        if (c.myKey)
            gFrmTab1->txtSupporters->setText("25");
        gFrmMain->SelectTab(0);
        ASSERT_TRUE(platform::ProfileFlushAll());
        const QByteArray onDisk = env.ReadFile("Files/ROVERS.Vyd");
        EXPECT_EQ(boxes.asked.size(), c.mySquad || c.myKey ? 1 : 0);
        if (c.answer != platform::vbYes) {
            EXPECT_EQ(onDisk, other);
            if (c.mySquad) {
                EXPECT_EQ(gSquad[1].Name, "JONES");
                EXPECT_EQ(gSquad[3].Age, c.otherSquad ? 26 : 25);
            }
            continue;
        }
        EXPECT_TRUE(onDisk.contains(c.mySquad ? "\r\n1,NEWNAME," : "\r\n1,JONES,")) << onDisk.toStdString();
        EXPECT_TRUE(onDisk.contains(c.otherSquad ? "\r\n3,HILL,26," : "\r\nYouthInvest=5\r\n")) << onDisk.toStdString();
        if (c.myKey)
            EXPECT_TRUE(onDisk.contains("\r\nSupportersClub=25\r\n")) << onDisk.toStdString();
    }
}

// The session reset takes the tab's change where it stands first: over a team file another
// program changed, the question comes before anything of the reset, and No stops the reset with
// that program's file kept byte for byte and the tab shown again from it.
TEST(MainWindow, ASessionResetOverAFileAnotherProgramChangedAsksFirst)
{
    MainEnv env;
    const QString team = env.Team("operator.Vyd");
    ScriptedModal modal;
    MainEnv::Open(team, modal);
    modal.MsgBox("Please note that this mode");  // the file has no league team list
    gFrmMain->SelectTab(1);
    ASSERT_TRUE(platform::ProfileFlushAll());
    QByteArray other = env.ReadFile("Files/ROVERS.Vyd");
    ASSERT_TRUE(other.contains("\r\nYouthInvest=0\r\n"));
    other.replace("\r\nYouthInvest=0\r\n", "\r\nYouthInvest=5\r\n");
    ReplacedByAnotherProgram(team, other);
    gFrmTab1->txtSupporters->setText("25");
    modal.MsgBox("ARE YOU SURE ?", platform::vbYes)
        .MsgBox("TEAM FILE CHANGED\r\rThe file '" + team + "' has been changed by another program", platform::vbNo)
        .MsgBox("Please note that this mode");  // the tab loaded again
    gFrmTab1->cmdSession->click();
    EXPECT_TRUE(modal.Done());
    EXPECT_EQ(env.ReadFile("Files/ROVERS.Vyd"), other);
    EXPECT_FALSE(QFile::exists(team + ".bak"));
    EXPECT_EQ(gFrmTab1->txtSupporters->text(), "0");
    EXPECT_EQ(gFrmTab1->txtYouthInvest->text(), "5");
}

namespace {

// Every file of the program folder (the data folder and the program's own files) with its bytes.
QMap<QString, QByteArray> EveryFile(const MainEnv& env)
{
    IniFlushCache();
    EXPECT_TRUE(platform::ProfileFlushAll());
    QMap<QString, QByteArray> files;
    QDirIterator it(env.ProgramDir(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        files.insert(QDir(env.ProgramDir()).relativeFilePath(path), f.readAll());
    }
    return files;
}

// The fixture list of the table below: a cup tie, a league cup tie and the league match of the
// session, a league match postponed and a friendly.
const char* const kReturnFixtures = "[Comp Status]\nLEAGUE CUP=True\n\n[Fixtures]\n"
                                    "4,1,CITY,CUP,R3,AWAY,True,True,2\n"
                                    "4,2,UNITED,LEAGUE CUP,R2,HOME,True,False,5\n"
                                    "4,3,FOREST,LEAGUE,4,HOME,False,False,1\n"
                                    "4,4,TOWN,LEAGUE,POSTPONED GAME,HOME,False,False,1\n"
                                    "4,5,HARBOUR,FRIENDLY,,NEUT,False,False,9\n"
                                    "10,1,CITY,LEAGUE,10,HOME,False,False,1\n";

using AskIt = std::function<void(MainEnv&, ScriptedModal&)>;

// The menu command's form, worked by work, which asks the boxes (Return on the question), and
// closed by its Ok.
template <class Form>
AskIt InTheForm(void (frmMain::*menu)(), std::function<void(Form*)> work,
                std::vector<std::pair<QString, int>> boxes)
{
    return [=](MainEnv&, ScriptedModal& modal) {
        modal.Dialog([work](QDialog* d) {
            auto* form = static_cast<Form*>(d);
            work(form);
            form->cmdOK->click();
            return form->result();
        });
        for (const auto& [text, answer] : boxes)
            modal.MsgBox(text, answer);
        (gFrmMain->*menu)();
    };
}

AskIt InTheFixtureList(std::function<void(frmFixtures*)> work, std::vector<std::pair<QString, int>> boxes)
{
    return InTheForm(&frmMain::mnuToolsFixture_Click, std::move(work), std::move(boxes));
}

// The League page of Tools > Options.
AskIt OnTheLeagueOptions(std::function<void(frmSettings*)> work, const QString& question)
{
    return InTheForm<frmSettings>(
        &frmMain::mnuToolsOptions_Click,
        [work](frmSettings* settings) {
            settings->Form_Activate();
            settings->TabStrip->setCurrentIndex(1);
            work(settings);
        },
        {{question, ScriptedModal::kReturn}});
}

// The fixture file as another program leaves it: the friendly renamed.
QByteArray OtherProgramsFixtures(QByteArray list)
{
    return list.replace("HARBOUR", "HARBOUR ATH");
}

void DeleteListed(frmFixtures* list, int row)
{
    list->lstFixture->setCurrentRow(row);
    list->lstFixture_Click();
    list->cmdDelete->click();
}

} // namespace

// Return on a question whose Yes replaces or removes a file of the manager's, or drops his data
// with no copy kept, gives the keeping answer as Escape does: the program folder keeps every file
// byte for byte. Each row opens the team, prepares what the question needs and then asks it.
TEST(Questions, ReturnOnAQuestionThatWouldReplaceOrRemoveKeepsEveryFile)
{
    const int enter = ScriptedModal::kReturn;
    struct Row {
        const char* question;
        std::function<void(MainEnv&, ScriptedModal&)> prepare;  // with the team open
        std::function<void(MainEnv&, ScriptedModal&)> ask;      // the boxes and the action
        // The files as the action must leave them, where another program changes one meanwhile.
        std::function<void(QMap<QString, QByteArray>&)> changedMeanwhile = {};
    };
    const auto none = [](MainEnv&, ScriptedModal&) {};
    const Row rows[] = {
        {"FILE ALREADY EXISTS", none,
         [enter](MainEnv&, ScriptedModal& modal) {
             // Return at every box, until Escape ends the form.
             const auto typed = [](QDialog* d) {
                 static_cast<frmNewTeam*>(d)->txtTeamName->setText("ROVERS");
                 static_cast<frmNewTeam*>(d)->txtLeagueName->setText("NORTHERN");
             };
             modal.Dialog(enter, typed)
                 .MsgBox("FILE ALREADY EXISTS\r\rThe file 'ROVERS' already exists.", enter)
                 .Dialog(enter)
                 .MsgBox("FILE ALREADY EXISTS", enter)
                 .Dialog(ScriptedModal::kEscape);
             gFrmMain->mnuFileNew_Click();
             EXPECT_EQ(gTeamFile, gDataDir + "/ROVERS.Vyd");
         }},
        {"DELETE PLAYER FROM SQUAD ?", [](MainEnv&, ScriptedModal&) { gFrmMain->SelectTab(3); },
         [enter](MainEnv&, ScriptedModal& modal) {
             modal
                 .Dialog([](QDialog* d) {
                     static_cast<frmDeletePlayer*>(d)->cboDelete->setCurrentIndex(0);
                     static_cast<frmDeletePlayer*>(d)->cmdOK_Click();
                     return int(QDialog::Accepted);
                 })
                 .MsgBox("DELETE PLAYER FROM SQUAD ?", enter);
             gFrmMain->findChild<frmTab3*>()->cmdDelete->click();
             gFrmMain->SelectTab(0);
         }},
        {"Are you sure you want to remove details of the scout",
         [](MainEnv& env, ScriptedModal& modal) {
             env.WriteFile("Files/ROVERS.Aux", "[ScoutingEvents]\nUNITED|2|5|FALSE|a\nCITY|9|0|TRUE|b\n");
             modal.MsgBox("Please note that this mode");  // the file has no league team list
             gFrmMain->SelectTab(1);
         },
         [enter](MainEnv&, ScriptedModal& modal) {
             modal
                 .Dialog([](QDialog* d) {
                     auto* dept = static_cast<frmScoutingDept*>(d);
                     QTest::mouseClick(dept->labTeam[1], Qt::LeftButton);
                     dept->cmdDelete->click();
                     dept->cmdZap->click();
                     dept->cmdOK->click();
                     return dept->result();
                 })
                 .MsgBox("Are you sure you want to remove details of the scout of CITY on session #9?", enter)
                 .MsgBox("Are you sure you want to delete all scouting events?", enter);
             gFrmTab1->cmdScoutingDept->click();
         }},
        {"WARNING\r\rYou are about to over-write your existing fixture list", none,
         InTheFixtureList([](frmFixtures* list) { list->cmdConstruct->click(); },
                          {{"WARNING\r\rYou are about to over-write your existing fixture list", enter}})},
        {"ARE YOU SURE ? (a cup tie)", none,
         InTheFixtureList([](frmFixtures* list) { DeleteListed(list, 0); },
                          {{"ARE YOU SURE ?\r\rThe match against 'CITY' is part of a competition", enter}})},
        {"DELETE FIXTURE", none,
         InTheFixtureList([](frmFixtures* list) { DeleteListed(list, 3); },
                          {{"DELETE FIXTURE\r\rDo you want to delete the fixture against 'TOWN' ?", enter}})},
        {"CANCEL FRIENDLY?", none,
         InTheFixtureList([](frmFixtures* list) { DeleteListed(list, 4); }, {{"CANCEL FRIENDLY?", enter}})},
        {"DELETE COMPETITION FROM FIXTURE LIST ?", none,
         InTheFixtureList(
             [](frmFixtures* list) {
                 list->lstComps->item(ThreeMatches::CupEntry(list, "LEAGUE CUP"))->setCheckState(Qt::Unchecked);
             },
             {{"DELETE COMPETITION FROM FIXTURE LIST ?", enter}})},
        // No file is asked for.
        {"Caution!! (import of a print-out)", none,
         InTheFixtureList([](frmFixtures* list) { list->cmdImport->click(); }, {{"Caution!!", enter}})},
        {"SHORTER SEASON", none,
         OnTheLeagueOptions(
             [](frmSettings* settings) {
                 settings->txtLimit[0]->setText("8");
                 options::SetLeagueLimit(0, 8);  // as leaving the box does
                 settings->cmdOK->click();        // refused: the page stays
             },
             "SHORTER SEASON")},
        {"RESET WITH DEFAULT SETTINGS ?",
         [](MainEnv&, ScriptedModal&) { IniWrite(gTeamFile, "League", "MaxMP", "9"); },
         OnTheLeagueOptions([](frmSettings* settings) { settings->cmdDefault->click(); },
                            "RESET WITH DEFAULT SETTINGS ?")},
        {"FILE EXISTS (moving the team)",
         [](MainEnv& env, ScriptedModal&) { env.Team("operator.Vyd", "Moved/ROVERS.Vyd"); },
         [enter](MainEnv& env, ScriptedModal& modal) {
             modal
                 .Dialog([](QDialog* d) {
                     auto* settings = static_cast<frmSettings*>(d);
                     settings->Form_Activate();
                     settings->cmdDirectory_Click();
                     settings->cmdOK->click();
                     return settings->result();
                 })
                 .File(env.Path("Moved/ROVERS.Vyd"))
                 .MsgBox("FILE EXISTS", enter);
             gFrmMain->mnuToolsOptions_Click();
         }},
        {"TEAM FILE CHANGED",
         [](MainEnv& env, ScriptedModal& modal) {
             // A first visit leaves the tab's backups in the auxiliary file.
             modal.MsgBox("Please note that this mode").MsgBox("Please note that this mode");
             gFrmMain->SelectTab(1);
             gFrmMain->SelectTab(0);
             gFrmMain->SelectTab(1);
             ASSERT_TRUE(platform::ProfileFlushAll());
             QByteArray other = env.ReadFile("Files/ROVERS.Vyd");
             other.replace("\r\nYouthInvest=0\r\n", "\r\nYouthInvest=5\r\n");
             ReplacedByAnotherProgram(gTeamFile, other);
             gFrmTab1->txtSupporters->setText("25");
         },
         [enter](MainEnv&, ScriptedModal& modal) {
             modal.MsgBox("TEAM FILE CHANGED", enter).MsgBox("Please note that this mode");  // shown again
             gFrmMain->SelectTab(0);
             EXPECT_EQ(gFrmTab1->txtYouthInvest->text(), "5");
         }},
        // Another program changes the list while the manager's is open: one changed before is
        // taken as the list is entered.
        {"FIXTURE FILE CHANGED", none,
         InTheFixtureList(
             [](frmFixtures* list) {
                 QFile file(gFixtureFile);
                 EXPECT_TRUE(file.open(QIODevice::ReadOnly));
                 ReplacedByAnotherProgram(gFixtureFile, OtherProgramsFixtures(file.readAll()));
                 DeleteListed(list, 4);
             },
             {{"CANCEL FRIENDLY?", platform::vbYes}, {"FIXTURE FILE CHANGED", enter}}),
         [](QMap<QString, QByteArray>& files) {
             files["Files/ROVERS.Fxt"] = OtherProgramsFixtures(files["Files/ROVERS.Fxt"]);
         }},
        {"I have detected a problem with the supplied file.",
         [](MainEnv& env, ScriptedModal&) {
             QByteArray lf = env.ReadFile("Files/ROVERS.Vyd");
             for (int i = 0; i < 2; ++i)
                 lf.replace(lf.indexOf("\r\n"), 2, "\n");
             ReplacedByAnotherProgram(gTeamFile, lf);
         },
         [enter](MainEnv&, ScriptedModal& modal) {
             modal.MsgBox("I have detected a problem", enter).MsgBox("I have detected a problem", enter);
             DataTestWebMail(gTeamFile);  // as an open does first
         }},
        {"TEMPLATE ALREADY EXISTS",
         [](MainEnv& env, ScriptedModal& modal) {
             env.WriteFile("Template.Ini", "[ROVERS]\nOLD=010022042073094024\n");
             for (const auto& [no, position] : std::vector<std::pair<int, const char*>>{
                      {20, "DF"}, {21, "DF"}, {22, "DF"}, {23, "MF"}, {24, "MF"}, {25, "MF"}, {26, "FW"}, {27, "FW"}}) {
                 PlayerRec p = TestPlayer::SquadMember(no, QString("PLAYER%1").arg(no))
                                   .Position(position)
                                   .Levels(10)
                                   .Category("P")
                                   .RiseFade("N")
                                   .XMarker("No")
                                   .Usage(QString(gNoMatches, QLatin1Char(' ')));
                 DataPlayerText(p);
                 DataPlayerAdd(p);
             }
             modal.MsgBox("PLAYER UNAVAILABLE");
             gFrmMain->SelectTab(5);
             gFrmMatch->Board().PickTeamFromString(
                 TeamString({{1, 0}, {2, 2}, {20, 2}, {21, 2}, {22, 2}, {23, 3}, {24, 3}, {25, 3}, {26, 4}, {27, 4},
                             {7, 4}}));
             ASSERT_EQ(gFrmMatch->Board().PickedCount, 11);
         },
         [enter](MainEnv&, ScriptedModal& modal) {
             modal.Input("Please enter a name for this template", "OLD").MsgBox("TEMPLATE ALREADY EXISTS", enter);
             gFrmMatch->cmdSaveTemplate->click();
         }},
        {"ARE YOU SURE ? (the session reset)",
         [](MainEnv&, ScriptedModal& modal) {
             modal.MsgBox("Please note that this mode");
             gFrmMain->SelectTab(1);
         },
         [enter](MainEnv&, ScriptedModal& modal) {
             modal.MsgBox("ARE YOU SURE ?\r\rYou are about to reset session", enter);
             gFrmTab1->cmdSession->click();
             EXPECT_EQ(gSessionNo, 4);
         }},
        {"SPRING CLEAN!!", [](MainEnv& env, ScriptedModal&) { env.WriteFile("Files/OLD.bk1", "kept"); },
         [enter](MainEnv&, ScriptedModal& modal) {
             modal.MsgBox("SPRING CLEAN!!", enter);
             InitDirectories();
         }},
        {"Do you want to close Gafferly anyway and lose these changes ?",
         [](MainEnv&, ScriptedModal& modal) {
             modal.MsgBox("WE HAVEN'T GOT ENOUGH PLAYERS").MsgBox("PLAYER UNAVAILABLE");
             gFrmMain->SelectTab(5);
             gFrmMain->findChild<QCheckBox*>("chkZonal")->click();
             QFile(gTeamFile).setPermissions(QFileDevice::ReadOwner);
         },
         [enter](MainEnv&, ScriptedModal& modal) {
             modal.MsgBox("CHANGES NOT SAVED", enter);
             EXPECT_FALSE(gFrmMain->close());
             EXPECT_TRUE(gFrmMain->findChild<QCheckBox*>("chkZonal")->isChecked());  // his change, to be saved
             QFile(gTeamFile).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.question);
        MainEnv env;
        env.WriteFile("Files/ROVERS.Fxt", kReturnFixtures);
        ScriptedModal modal;
        MainEnv::Open(env.Team("operator.Vyd"), modal, false);
        ASSERT_TRUE(gFixturesLoaded);
        row.prepare(env, modal);
        QMap<QString, QByteArray> before = EveryFile(env);
        if (row.changedMeanwhile)
            row.changedMeanwhile(before);
        row.ask(env, modal);
        EXPECT_TRUE(modal.Done());
        const QMap<QString, QByteArray> after = EveryFile(env);
        EXPECT_EQ(after.keys(), before.keys());
        for (auto it = before.begin(); it != before.end(); ++it)
            EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();
    }
}

// Another program renames a player (HILL to HILLS) while the team is open; then an action that
// sends or writes the squad runs from the tab shown: Create File from a tab it unloads and from
// the View tab, the session reset and a squad number's change. With nothing of the manager's
// changed, the action works from that program's squad without a word: the orders file and the
// new team file name HILLS. With a player of his changed, the tab leave's question comes first:
// No or Escape makes nothing, leaves the file as the other program left it and shows its squad.
// A value of his on the tab and Yes: his value is written, and the action still works from the
// other program's squad.
TEST(TabStrip, AnActionAfterAnotherProgramChangedTheSquadWorksFromTheFile)
{
    using Boxes = std::function<void(ScriptedModal&)>;
    const Boxes none = [](ScriptedModal&) {};
    const Boxes note = [](ScriptedModal& modal) { modal.MsgBox("Please note that this mode"); };  // Tab1's load
    struct Action {
        const char* name;
        const char* tab;
        Boxes shown;                    // as the tab is shown
        Boxes asks;                     // the action's own, before the tab is left
        std::function<void()> myValue;  // a value of his on the tab; none: the tab holds none
        Boxes goesOn;                   // after the tab is left
        Boxes keptShown;                // the tab shown again after No
        std::function<void()> run;
        // What it made for the operator or the next session; nothing when it made nothing.
        std::function<std::optional<QByteArray>(MainEnv&)> made;
    };
    const auto orders = [](MainEnv&) -> std::optional<QByteArray> {
        QFile vyi(QDir(gExportDir).filePath("NOR7.Vyi"));
        if (!vyi.open(QIODevice::ReadOnly))
            return std::nullopt;
        return vyi.readAll();
    };
    const auto create = [] { gFrmMain->mnuFileCreate_Click(); };
    const Boxes sent = [](ScriptedModal& modal) { modal.MsgBox("SEND FAILURE"); };  // no address here
    const Action actions[] = {
        {"Create File from Match 1", "Match1", none, none,
         [] {
             QComboBox* box = gFrmMatch->cboPos;
             box->setCurrentIndex(box->findText("POSITION 7"));
             emit box->activated(box->currentIndex());
         },
         [&](ScriptedModal& modal) {
             modal.Dialog([](QDialog* d) {  // the orders' check: send
                 d->findChild<QPushButton*>("cmdOK")->click();
                 return QDialog::Accepted;
             });
             sent(modal);
         },
         none, create, orders},
        {"Create File from View", "View",
         [](ScriptedModal& modal) { modal.Dialog([](QDialog*) { return QDialog::Accepted; }); },  // its problems
         none, nullptr, sent, none, create, orders},
        {"session reset", "Tab1", note, [](ScriptedModal& modal) { modal.MsgBox("ARE YOU SURE ?", platform::vbYes); },
         [] { gFrmTab1->txtSupporters->setText("25"); },
         [](ScriptedModal& modal) {
             modal.MsgBox("Please note that this mode")  // the tab shown again from the file
                 .Dialog([](QDialog* d) {
                     static_cast<frmNewTeam*>(d)->cmdOK_Click();
                     return QDialog::Accepted;
                 })
                 .MsgBox("CHECKING QUALIFICATION", platform::vbYes)
                 .MsgBox("CHECKING QUALIFICATION", platform::vbYes)
                 .MsgBox("Please note that this mode");
         },
         note, [] { gFrmTab1->cmdSession->click(); },
         [](MainEnv& env) -> std::optional<QByteArray> {
             if (!QFile::exists(env.Path("Files/ROVERS.Vyd.bak")))
                 return std::nullopt;
             return env.ReadFile("Files/ROVERS.Vyd");
         }},
        {"squad number", "Tab3", none, none, nullptr,
         [](ScriptedModal& modal) { modal.Input("Please enter new squad number for PRICE", "20"); }, none,
         [] {
             gFrmMain->findChild<frmTab3*>()->grid->setCurrentCell(4, 0);  // PRICE's number
             QTest::qWait(1);
         },
         [](MainEnv& env) -> std::optional<QByteArray> {
             const QByteArray file = env.ReadFile("Files/ROVERS.Vyd");
             return file.contains("\r\n20,PRICE,") ? std::optional(file) : std::nullopt;
         }},
    };
    // His change: none, another player than the one the other program changed, a value of the tab,
    // or the very player the other program changed.
    enum Mine { Nothing, APlayer, AValue, HisPlayer };
    struct Case {
        Mine mine;
        int answer;        // to the question, when there is one
        bool unreadable;   // the other program left a value beyond its column: the squad no longer reads
    };
    const Case cases[] = {{Nothing, 0, false},
                          {APlayer, platform::vbNo, false},
                          {APlayer, ScriptedModal::kEscape, false},
                          {AValue, platform::vbYes, false},
                          {APlayer, platform::vbYes, false},
                          {HisPlayer, platform::vbYes, false},
                          {Nothing, 0, true},
                          {APlayer, 0, true}};
    for (const Action& action : actions) {
        for (const Case& c : cases) {
            if (c.mine == AValue && !action.myValue)
                continue;
            SCOPED_TRACE(std::string(action.name) + ", his change " + std::to_string(c.mine) + ", answer " +
                         std::to_string(c.answer) + (c.unreadable ? ", unreadable" : ""));
            MainEnv env;
            env.CopyDataFile("Gafferly.Dat");
            const QString team = OpenPreviousLayout(env);
            ScriptedModal modal;
            action.shown(modal);
            gFrmMain->SelectTab(static_cast<int>(MainEnv::TabKeys().indexOf(action.tab)));
            ASSERT_TRUE(platform::ProfileFlushAll());
            QByteArray other = env.ReadFile("Files/ROVERS.Vyd");
            ASSERT_TRUE(other.contains("\r\n3,HILL,25,"));
            other.replace("\r\n3,HILL,25,", c.unreadable ? "\r\n3,HILL,99999," : "\r\n3,HILLS,25,");
            ReplacedByAnotherProgram(team, other);
            if (c.mine == APlayer)
                gSquad[1].Name = "NEWNAME";
            if (c.mine == HisPlayer)
                gSquad[3].Name = "HILLY";
            if (c.mine == AValue)
                action.myValue();
            action.asks(modal);
            if (c.unreadable) {
                // Nothing is written over the file, nothing made, and the box says where and why.
                modal.MsgBox("FILE OPEN ERROR\r\rError (6) Overflow\r\rFile : " + team +
                             "\rPlayer : 3 HILL\rColumn : 3\rValue : 99999\r\rYour squad has not been read again, "
                             "and I have not gone on: nothing has been written to the team file, and nothing made or "
                             "sent.");
                action.run();
                EXPECT_TRUE(modal.Done());
                EXPECT_FALSE(action.made(env));
                ASSERT_TRUE(platform::ProfileFlushAll());
                EXPECT_EQ(env.ReadFile("Files/ROVERS.Vyd"), other);
                // What was held stays whole, his change with it.
                ASSERT_GE(gSquad.size(), 6u);
                EXPECT_EQ(gSquad[3].Name, "HILL");
                EXPECT_EQ(gSquad[3].Age, 25);
                EXPECT_EQ(gSquad[1].Name, c.mine == APlayer ? "NEWNAME" : "JONES");
                continue;
            }
            if (c.mine != Nothing)
                modal.MsgBox("TEAM FILE CHANGED\r\rThe file '" + team + "' has been changed by another program", c.answer);
            const bool kept = c.mine == APlayer && c.answer != platform::vbYes;
            (kept ? action.keptShown : action.goesOn)(modal);
            action.run();
            EXPECT_TRUE(modal.Done());
            const std::optional<QByteArray> made = action.made(env);
            if (kept) {
                EXPECT_FALSE(made);
                EXPECT_EQ(env.ReadFile("Files/ROVERS.Vyd"), other);
                EXPECT_EQ(gSquad[1].Name, "JONES");
                EXPECT_EQ(gSquad[3].Name, "HILLS");
                continue;
            }
            if (!made) {
                ADD_FAILURE() << "nothing made";
                continue;
            }
            // Yes keeps what the other program changed of the players he did not change, and his
            // own; of a player both changed, the box named him and Yes keeps his values.
            const char* const third = c.mine == HisPlayer ? "HILLY" : "HILLS";
            EXPECT_TRUE(made->contains(third)) << made->toStdString();
            EXPECT_FALSE(made->contains("HILL ") || made->contains(",HILL,")) << made->toStdString();
            EXPECT_EQ(made->contains("NEWNAME"), c.mine == APlayer) << made->toStdString();
            if (c.mine != Nothing) {
                const auto asked = std::find_if(modal.seen.begin(), modal.seen.end(),
                                                [](const SeenBox& box) { return box.text.startsWith("TEAM FILE CHANGED"); });
                ASSERT_NE(asked, modal.seen.end());
                EXPECT_EQ(asked->text.contains("You and the other program have both changed 3 HILLY: Yes keeps your "
                                               "values of him."),
                          c.mine == HisPlayer)
                    << asked->text.toStdString();
            }
            if (c.mine == AValue && QLatin1String(action.tab) == QLatin1String("Match1"))
                EXPECT_TRUE(env.ReadFile("Files/ROVERS.Vyd").contains("LeaguePos=POSITION 7\r\n"));
        }
    }
}

// Another program leaves a squad value beyond its column (an age of 99999) while the team is open.
// The next tab's load says so, once, and shows the squad as read before; nothing of it is written
// over the file: not at the exit, not from an action, and not a player the manager then changed,
// whose leave says the squad in the file cannot be read and keeps the tab with his change, until
// that program puts the file right.
TEST(TabStrip, ASquadThatNoLongerReadsIsNeverWrittenOverFromMemory)
{
    struct Row {
        const char* name;
        bool changesAPlayer;
        std::function<void(MainEnv&, ScriptedModal&, const QString& team, QByteArray& other)> then;
    };
    const auto tab = [](const char* key) { gFrmMain->SelectTab(static_cast<int>(MainEnv::TabKeys().indexOf(key))); };
    const auto unread = [](const QString& team) {
        return "CHANGES NOT SAVED\r\rI was unable to save your changes to the 'Squad Details' tab: the squad in the "
               "file '" +
               team + "' cannot be read, and nothing has been written over it.\r\rError (6) Overflow\r\rFile : " +
               team + "\rPlayer : 3 HILL";
    };
    const Row rows[] = {
        {"visited, then the exit", false,
         [](MainEnv&, ScriptedModal&, const QString&, QByteArray&) { EXPECT_TRUE(gFrmMain->close()); }},
        {"visited, another tab, then Create File", false,
         [&](MainEnv&, ScriptedModal& modal, const QString& team, QByteArray&) {
             tab("Match1");  // read once: no box again
             modal.MsgBox("FILE OPEN ERROR\r\rError (6) Overflow\r\rFile : " + team +
                          "\rPlayer : 3 HILL\rColumn : 3\rValue : 99999\r\rYour squad has not been read again, and I "
                          "have not gone on");
             gFrmMain->mnuFileCreate_Click();
             EXPECT_FALSE(QFile::exists(QDir(gExportDir).filePath("NOR7.Vyi")));
         }},
        {"visited, then another team opened", false,
         [](MainEnv& env, ScriptedModal& modal, const QString&, QByteArray&) {
             // Leaving the team needs nothing of its squad.
             MainEnv::Open(env.Team("operator.Vyd", "Elsewhere/OTHER.Vyd"), modal, false);
             EXPECT_EQ(gTeamFile, env.Path("Elsewhere/OTHER.Vyd"));
         }},
        {"visited, then a squad number's change", false,
         [&](MainEnv&, ScriptedModal& modal, const QString& team, QByteArray&) {
             modal.MsgBox("FILE OPEN ERROR\r\rError (6) Overflow\r\rFile : " + team +
                          "\rPlayer : 3 HILL\rColumn : 3\rValue : 99999\r\rYour squad has not been read again, and I "
                          "have not gone on");
             gFrmMain->findChild<frmTab3*>()->grid->setCurrentCell(4, 0);  // PRICE's number
             QTest::qWait(1);
         }},
        {"a player changed, then another tab", true,
         [&](MainEnv&, ScriptedModal& modal, const QString& team, QByteArray&) {
             modal.MsgBox(unread(team));
             tab("Tab4");
             EXPECT_TRUE(modal.seen.back().text.endsWith("Please see that the file can be read, then try again."));
             EXPECT_EQ(gCurrentTab, "Tab3");
             EXPECT_EQ(gSquad[1].Name, "NEWNAME");
         }},
        {"a player changed, then the exit", true,
         [&](MainEnv&, ScriptedModal& modal, const QString& team, QByteArray&) {
             modal.MsgBox(unread(team), platform::vbYes);
             EXPECT_TRUE(gFrmMain->close());
             EXPECT_TRUE(modal.seen.back().text.endsWith("Do you want to close Gafferly anyway and lose these changes ?"));
         }},
        {"a player changed, the file put right, then another tab", true,
         [&](MainEnv& env, ScriptedModal& modal, const QString& team, QByteArray& other) {
             modal.MsgBox(unread(team));
             tab("Tab4");
             other.replace("\r\n3,HILL,99999,", "\r\n3,HILL,26,").replace("\r\n5,PRICE,", "\r\n5,PRYCE,");
             ReplacedByAnotherProgram(team, other);
             modal.MsgBox("TEAM FILE CHANGED", platform::vbYes);
             tab("Tab4");
             EXPECT_EQ(gCurrentTab, "Tab4");
             EXPECT_FALSE(modal.seen.back().text.contains("both changed")) << modal.seen.back().text.toStdString();
             // His player and that program's, each as its maker left it.
             other.replace("\r\n1,JONES,", "\r\n1,NEWNAME,");
             ASSERT_TRUE(platform::ProfileFlushAll());
             EXPECT_EQ(env.ReadFile("Files/ROVERS.Vyd"), other);
             EXPECT_EQ(gSquad[3].Age, 26);
             EXPECT_EQ(gSquad[5].Name, "PRYCE");
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MainEnv env;
        env.CopyDataFile("Gafferly.Dat");
        const QString team = OpenPreviousLayout(env);
        ASSERT_TRUE(platform::ProfileFlushAll());
        QByteArray other = env.ReadFile("Files/ROVERS.Vyd");
        ASSERT_TRUE(other.contains("\r\n3,HILL,25,") && other.contains("\r\n1,JONES,") && other.contains("\r\n5,PRICE,"));
        other.replace("\r\n3,HILL,25,", "\r\n3,HILL,99999,");
        ReplacedByAnotherProgram(team, other);
        const std::size_t held = gSquad.size();
        ScriptedModal modal;
        modal.MsgBox("FILE OPEN ERROR\r\rError (6) Overflow\r\rFile : " + team +
                     "\rPlayer : 3 HILL\rColumn : 3\rValue : 99999\r\rThe tab shows your squad as it was read before. "
                     "Nothing of it is written to the team file, and nothing made or sent from it, until the file can "
                     "be read again.");
        tab("Tab3");
        EXPECT_EQ(gSquad.size(), held);
        if (row.changesAPlayer)
            gSquad[1].Name = "NEWNAME";
        row.then(env, modal, team, other);
        EXPECT_TRUE(modal.Done());
        ASSERT_TRUE(platform::ProfileFlushAll());
        EXPECT_EQ(env.ReadFile("Files/ROVERS.Vyd"), other);
    }
}

// Players that cannot be told apart by squad number (the other program gave a second player
// number 3) cannot go over that program's squad one by one: the question names each of its players
// that the manager's whole squad, on Yes, writes over.
TEST(TabStrip, ASquadThatCannotBeSavedPlayerByPlayerNamesWhatYesWritesOver)
{
    MainEnv env;
    env.CopyDataFile("Gafferly.Dat");
    const QString team = OpenPreviousLayout(env);
    ScriptedModal modal;
    gFrmMain->SelectTab(static_cast<int>(MainEnv::TabKeys().indexOf("Tab3")));
    ASSERT_TRUE(platform::ProfileFlushAll());
    QByteArray other = env.ReadFile("Files/ROVERS.Vyd");
    const QByteArray hill = "\r\n3,HILL,25,10,10,P,DF,----,0,,10,0,0,0,0,12,6,0,0,80,0,0,0,ENG,0,0,0,08/08,No,No,N,No";
    ASSERT_TRUE(other.contains(hill));
    other.replace(hill, QByteArray(hill).replace("HILL", "HILLS") + QByteArray(hill).replace("HILL", "EXTRA"));
    ReplacedByAnotherProgram(team, other);
    gSquad[1].Name = "NEWNAME";
    modal.MsgBox("TEAM FILE CHANGED", platform::vbYes);
    gFrmMain->SelectTab(static_cast<int>(MainEnv::TabKeys().indexOf("Tab4")));
    EXPECT_TRUE(modal.Done());
    ASSERT_FALSE(modal.seen.empty());
    EXPECT_TRUE(modal.seen.front().text.contains("Yes writes your whole squad, over the other program's changes to "
                                                 "3 HILLS, 3 EXTRA."))
        << modal.seen.front().text.toStdString();
    const QByteArray written = env.ReadFile("Files/ROVERS.Vyd");
    EXPECT_TRUE(written.contains("NEWNAME") && written.contains(hill));
    EXPECT_FALSE(written.contains("HILLS") || written.contains("EXTRA"));
}

// The team file removed or moved away by another program while the team is open is not made
// again from what the manager changes: leaving the tab says the file is not there and keeps the
// tab with his change, whether it was a value of the tab or a player; Create File says so too and
// makes nothing.
TEST(TabStrip, ATeamFileGoneIsNotMadeAgainFromAChange)
{
    struct Row {
        const char* name;
        const char* tab;
        bool moved;  // else removed
        std::function<void()> change;
        std::function<void(ScriptedModal&, const QString& team)> run;
    };
    const auto leave = [](ScriptedModal& modal, const QString& team) {
        modal.MsgBox("CHANGES NOT SAVED\r\rI was unable to save your changes to the 'Coaching & Scouting' tab: the "
                     "file '" +
                     team + "' is not there any more");
        gFrmMain->SelectTab(0);
        EXPECT_TRUE(modal.seen.back().text.endsWith("Please see that the file is back in its place, then try again."));
        EXPECT_EQ(gCurrentTab, "Tab1");
    };
    const Row rows[] = {
        {"a value, removed", "Tab1", false, [] { gFrmTab1->txtSupporters->setText("25"); }, leave},
        {"a player, moved", "Tab1", true, [] { gSquad[1].Name = "NEWNAME"; }, leave},
        {"Create File", "Match1", false, [] {},
         [](ScriptedModal& modal, const QString& team) {
             modal.MsgBox("FILE READ ERROR\r\rI am unable to read the file '" + team + "' (not found)")
                 .MsgBox("FILE OPEN ERROR");  // the tab loaded again
             gFrmMain->mnuFileCreate_Click();
             EXPECT_FALSE(QFile::exists(QDir(gExportDir).filePath("NOR7.Vyi")));
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MainEnv env;
        env.CopyDataFile("Gafferly.Dat");
        const QString team = OpenPreviousLayout(env);
        ScriptedModal modal;
        if (QLatin1String(row.tab) == QLatin1String("Tab1"))
            modal.MsgBox("Please note that this mode");
        gFrmMain->SelectTab(static_cast<int>(MainEnv::TabKeys().indexOf(row.tab)));
        ASSERT_TRUE(platform::ProfileFlushAll());
        const QByteArray before = env.ReadFile("Files/ROVERS.Vyd");
        ASSERT_TRUE(row.moved ? QFile::rename(team, team + ".moved") : QFile::remove(team));
        row.change();
        row.run(modal, team);
        EXPECT_TRUE(modal.Done());
        ASSERT_TRUE(platform::ProfileFlushAll());
        EXPECT_FALSE(QFile::exists(team));
        if (row.moved)
            EXPECT_EQ(env.ReadFile("Files/ROVERS.Vyd.moved"), before);
    }
}
