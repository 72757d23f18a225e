// A tab switch (the tab's orders written, the squad saved, the next tab loaded, shown and painted)
// and opening a team (checks, squad, fixtures, tabs), in the main window shown at 1920 by 1080
// with a realistic team: 40 players, 7 matches, every order filled. Each operation alternates in
// one loop with its I/O floor, one plain read plus one atomic rewrite of the team file, and each
// switch with a paint-only control, the same two pages shown in turn with nothing loaded or
// saved. The floor is mostly a disk sync that varies from run to run: ratios are taken pair by
// pair and their median is held to the limits.
#include "BenchMain.h"
#include "core/Gafferly.h"
#include "core/Globals.h"
#include "core/LeagueTables.h"
#include "core/LoadSaveIni.h"
#include "core/ui/TabManagement.h"
#include "platform/AtomicFile.h"
#include "platform/Modal.h"
#include "platform/ProfileFile.h"
#include "platform/Settings.h"
#include "platform/System.h"
#include "shell/ui/frmMain.h"
#include "support/ScreenFrames.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QStatusBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Surnames for the second team, so that every name on its pages differs from the first's.
const char* const kSurnames[] = {"ASHWORTH", "BRADSHAW", "CLEGG",    "DUCKWORTH", "ENTWISTLE", "FAIRCLOUGH",
                                 "GREENHALGH", "HALLIWELL", "IBBOTSON", "JAGGER",    "KENYON",    "LIVESEY"};

// The team of the measurements (variant 0), or another club of the same league (variant 1) whose
// names and values all differ, as a manager running two clubs has them.
QByteArray RealisticTeam(int variant = 0)
{
    const QByteArray teamName = variant ? "ATHLETIC" : "ROVERS";
    const auto name = [&](int p) -> QByteArray {
        if (!variant)
            return "PLAYER" + QByteArray::number(p);
        return QByteArray(1, char('A' + p % 26)) + "." + kSurnames[p % 12] + (p > 12 ? QByteArray::number(p / 12) : "");
    };
    const auto value = [&](int base, int p, int spread) {
        return QByteArray::number(variant ? base - spread / 2 + (p * 7) % spread : base);
    };
    QByteArray t = "[League]\r\nLeagueName=NORTHERN\r\nNoSessions=16\r\nNoMatches=7\r\nNoDivisions=4\r\nNoTeams=12\r\n"
                   "NoPlayers=60\r\nMaxAggression=10\r\nMinAggression=4\r\nMaxMP=10\r\nMaxApp=8\r\nMaxUnqualApp=5\r\n"
                   "TransferDeadLine=13\r\n\r\n[Team]\r\nTeamName=" + teamName + "\r\nTeamNo=" + (variant ? "9" : "7") +
                   "\r\nDivision=2\r\nSessionNo=4\r\nCaptainPlayerNo=7 " + (variant ? name(7) : "SMITH") +
                   "\r\nPenaltyPlayerNo=9 " + (variant ? name(9) : "JONES") + "\r\n\r\n[Coaching]\r\n";
    for (int i = 1; i <= 6; ++i)
        t += "CoachPlayerNo" + QByteArray::number(i) + "=" + QByteArray::number(i) + " " +
             (variant ? name(i) : "PLAYER") + "\r\nCoachPlayerSP" + QByteArray::number(i) + "=1.5\r\nCoachPlayerPS" +
             QByteArray::number(i) + "=P\r\n";
    t += "\r\n[Transfers]\r\n";
    for (int i = 1; i <= 6; ++i)
        t += "TransferAction" + QByteArray::number(i) + "=Buy\r\nTransferPlayer" + QByteArray::number(i) +
             "=SOMEONE\r\nTransferTeam" + QByteArray::number(i) + "=CITY\r\nTransferCash" + QByteArray::number(i) +
             "=12.50\r\n";
    t += "\r\n[Wages]\r\n";
    for (int i = 1; i <= 9; ++i)
        t += "WagePlayer" + QByteArray::number(i) + "=" + QByteArray::number(i) + " " +
             (variant ? name(i) : "PLAYER") + "\r\nWageOffer" + QByteArray::number(i) + "=12\r\nWageSession" +
             QByteArray::number(i) + "=4\r\n";
    t += "\r\n[Squad Details]\r\n";
    for (int p = 1; p <= 40; ++p) {
        if (!variant) {
            t += QByteArray::number(p) + ",PLAYER" + QByteArray::number(p) +
                 ",24,12,11,P/S,MF,----,0,,12,1,4,0,1.5,20,6,0,0,88,3,0,0,ENG,1,0,7,12/07,No,No,N,No\r\n";
            continue;
        }
        const char* const positions[] = {"GK", "DF", "MF", "FW"};
        const char* const nations[] = {"SCO", "WAL", "IRL", "ENG"};
        t += QByteArray::number(p) + "," + name(p) + "," + value(25, p, 14) + "," + value(10, p, 9) + "," +
             value(9, p, 7) + ",P/S," + positions[p % 4] + ",----,0,," + value(10, p, 17) + "," + value(3, p, 5) +
             "," + value(5, p, 9) + ",0," + QByteArray::number(p % 5) + ".5," + value(25, p, 31) + "," +
             value(5, p, 9) + ",0,0," + value(90, p, 61) + "," + value(10, p, 19) + ",0,0," + nations[p % 4] +
             ",2,1," + value(5, p, 9) + ",03/11,No,No,N,No\r\n";
    }
    t += "\r\n[Managerial Statement]\r\nWe go again.\r\n\r\n[Press Messages]\r\nNone.\r\n\r\n";
    for (int m = 1; m <= 7; ++m) {
        t += "[Match" + QByteArray::number(m) + "]\r\nOpponent=UNITED\r\nCompetition=LEAGUE\r\nVenue=HOME\r\n"
             "LeaguePos=3\r\nOffside=No\r\nZonalMarking=No\r\n";
        for (int k = 0; k <= 4; ++k)
            t += "Aggression" + QByteArray::number(k) + "=2\r\nMPs" + QByteArray::number(k) + "=1\r\n";
        t += "Team=010022032042052063073083093104114125\r\nPlayingStyle=Normal\r\nMarker1=2 " +
             (variant ? name(2) : "PLAYER2") + "\r\nMarking1=9\r\n\r\n";
    }
    t += "[ThisSession]\r\nWages=120\r\n[LastSession]\r\nLastSessionInfo=No\r\n";
    return t;
}

struct Program {
    QTemporaryDir dir;
    QString team;
    QString other;  // another club of the league
    QString copy;
    Program()
    {
        platform::SetProgramDir(dir.path());
        QFile::copy(QStringLiteral(GAFFERLY_BENCH_DATA "/Gafferly.Ini"), dir.filePath("Gafferly.Ini"));
        platform::SaveSetting(QStringLiteral("Gafferly"), QStringLiteral("Settings"), QStringLiteral("UserName"),
                              QStringLiteral("Bench"));
        InitSettings();
        InitDirectories();
        DataOpenTables();
        team = gDataDir + QStringLiteral("/ROVERS.Vyd");
        other = gDataDir + QStringLiteral("/ATHLETIC.Vyd");
        copy = gDataDir + QStringLiteral("/COPY.Vyd");
        platform::WriteFileAtomic(team, RealisticTeam());
        platform::WriteFileAtomic(other, RealisticTeam(1));
        platform::WriteFileAtomic(copy, RealisticTeam());
        // Seven matches in this session's fixture file: every match tab is built.
        QByteArray fxt = "[Default List]\r\nDefaultList=Fixtures.Csv\r\n\r\n[Comp Status]\r\n\r\n[Fixtures]\r\n";
        for (int m = 1; m <= 7; ++m)
            fxt += "4," + QByteArray::number(m) + ",UNITED,LEAGUE,,HOME,False,False,1\r\n";
        platform::WriteFileAtomic(gDataDir + QStringLiteral("/ROVERS.Fxt"), fxt);
        platform::WriteFileAtomic(gDataDir + QStringLiteral("/ATHLETIC.Fxt"), fxt);
        if (!gFrmMain) {
            gFrmMain = new frmMain();
            gFrmMain->MDIForm_Load();
        }
        gFrmMain->resize(1920, 1080);
        gFrmMain->show();
        // On a display the window manager maps and activates the window in its own time: the
        // measuring waits for it, so that no expose or activation falls into an operation.
        QElapsedTimer waited;
        waited.start();
        while ((!gFrmMain->windowHandle()->isExposed() || !gFrmMain->isActiveWindow()) && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        RunEventLoopWork();
        gFrmMain->MDIForm_Activate();
        // The first open and the first visit of every other form, each as a manager sees it.
        const QWindow* window = gFrmMain->windowHandle();
        int frames = FramesOf(window);
        gOpenFileRequest = team;
        gFrmMain->mnuFileOpen_Click();
        RunEventLoopWork();
        Settle();
        firstVisitFrames.push_back(FramesOf(window) - frames);
        for (int tab : {1, 2, 3, 4, 5}) {
            frames = FramesOf(window);
            gFrmMain->SelectTab(tab);
            RunEventLoopWork();
            Settle();
            firstVisitFrames.push_back(FramesOf(window) - frames);
        }
        gFrmMain->SelectTab(0);
        RunEventLoopWork();
        Settle();
        ReportFigure("first visit of a form: most window flushes of one visit",
                     *std::max_element(firstVisitFrames.begin(), firstVisitFrames.end()), 1.0);
    }
    // What the event loop does in the time a manager takes to look: a timer started by a page
    // that paints again shows here.
    static void Settle(int ms = 150)
    {
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    }
    std::vector<int> firstVisitFrames;  // the first open (the turn sheet), then tabs 1 to 5
    // The floor: the least any operation that saves the team must do.
    bool ReadAndRewrite() const
    {
        QByteArray bytes;
        return platform::ReadWholeFile(copy, bytes) && platform::WriteFileAtomic(copy, bytes);
    }
};

Program& TheProgram()
{
    static Program program;
    return program;
}

// Wall and CPU times of one kind of step, one entry per iteration.
struct Times {
    std::vector<double> wall, cpu;
    void Add(Instant t)
    {
        wall.push_back(t.wall);
        cpu.push_back(t.cpu);
    }
    void Count(benchmark::State& state, const std::string& name) const
    {
        state.counters[name + "_us"] = Median(wall) * 1e6;
        state.counters[name + "_cpu_us"] = Median(cpu) * 1e6;
    }
};

QString TagOf(int tab) { return gFrmMain->TabStrip->tabData(tab).toStringList().value(1); }

// What a switch shows, without loading or saving anything: the tab marked, the status text, the
// page brought to the front.
void ShowPage(int tab, TabForm* page)
{
    QTabBar* bar = gFrmMain->TabStrip;
    const bool blocked = bar->blockSignals(true);
    bar->setCurrentIndex(tab);
    bar->blockSignals(blocked);
    gFrmMain->SetStatusText(QStringLiteral("Loading ") + TagOf(tab));
    gFrmMain->ShowTabForm(page);
    RunEventLoopWork();
}

// Switches between two tabs, each time after the manager changed `changes` orders: the forms
// write their own orders on top as they are left.
void Switch(benchmark::State& state, const std::string& name, int first, int second, int changes, double controlLimit)
{
    Program& p = TheProgram();
    TabForm* pages[2] = {};
    gFrmMain->SelectTab(first);
    RunEventLoopWork();
    pages[0] = CurrentTabForm();
    gFrmMain->SelectTab(second);
    RunEventLoopWork();
    pages[1] = CurrentTabForm();
    // The one match form serves every match: there is no other page to show.
    const bool control = pages[0] != pages[1];
    const QObject* strip = gFrmMain->TabStrip;
    const QObject* statusBar = gFrmMain->statusBar();
    const QObject* statusText = gFrmMain->findChild<QWidget*>(QStringLiteral("labStatus"));
    const QWindow* window = gFrmMain->windowHandle();

    Times shown, floor, controls;
    std::vector<double> paint, work;  // wall-clock only
    int stripPaints = 0, statusPaints = 0, textPaints = 0, flushes = 0, controlFlushes = 0, round = 0;
    const int writesBefore = platform::ProfileDiskWriteCount();
    for (auto _ : state) {
        ++round;
        const int to = round % 2 ? first : second;
        const int from = round % 2 ? second : first;
        const int strip0 = PaintsOf(strip), status0 = PaintsOf(statusBar), text0 = PaintsOf(statusText);
        const int flushes0 = FramesOf(window);
        const double paint0 = PaintSecondsSoFar();
        const Instant t0 = Now();
        for (int i = 0; i < changes; ++i) {
            IniSetFile(p.team, QStringLiteral("Match%1").arg(i % 7 + 1));
            IniWriteKey(QStringLiteral("Key%1").arg(i), round);
        }
        gFrmMain->SelectTab(to);
        platform::ProfileFlushAll();
        // What the event loop does next belongs to the switch too.
        RunEventLoopWork();
        const Instant t1 = Now();
        const double painted = PaintSecondsSoFar() - paint0;
        stripPaints += PaintsOf(strip) - strip0;
        statusPaints += PaintsOf(statusBar) - status0;
        textPaints += PaintsOf(statusText) - text0;
        flushes += FramesOf(window) - flushes0;
        shown.Add(t1 - t0);
        paint.push_back(painted);
        work.push_back((t1 - t0).wall - painted);
        // A sync shortly after another one costs less. The floor is not taken straight after the
        // switch's write, nor the next switch's straight after the floor's: two pages are painted
        // between each write and the next.
        const auto paintAgain = [&] {
            if (control) {
                ShowPage(from, pages[from == first ? 0 : 1]);
                ShowPage(to, pages[to == first ? 0 : 1]);
            } else {
                // One form serves both matches: the window painted again instead, as often.
                gFrmMain->repaint();
                gFrmMain->repaint();
            }
        };
        if (control) {
            // Away and back: the way back shows the page the switch showed.
            ShowPage(from, pages[from == first ? 0 : 1]);
            const int controlFlushes0 = FramesOf(window);
            const Instant c0 = Now();
            ShowPage(to, pages[to == first ? 0 : 1]);
            controls.Add(Now() - c0);
            controlFlushes += FramesOf(window) - controlFlushes0;
        } else {
            paintAgain();
        }
        const Instant f0 = Now();
        if (!p.ReadAndRewrite())
            state.SkipWithError("floor read or write failed");
        floor.Add(Now() - f0);
        paintAgain();
        state.SetIterationTime((t1 - t0).wall);
    }
    if (CurrentTabForm() != pages[round % 2 ? 0 : 1] || gFrmMain->TabStrip->count() != 13) {
        state.SkipWithError("the switch did not load the tab's form");
        return;
    }
    shown.Count(state, "switch");
    floor.Count(state, "floor");
    state.counters["paint_us"] = Median(paint) * 1e6;
    state.counters["work_us"] = Median(work) * 1e6;
    ReportPairedRatios(name + ": work other than painting / I/O floor", PairRatios(work, floor.wall), 3.0);
    if (control) {
        controls.Count(state, "control");
        // The switch saves and the control does not: held against both together, the save's
        // wait for the disk does not pass for painting.
        std::vector<double> controlAndFloor;
        for (size_t i = 0; i < controls.wall.size() && i < floor.wall.size(); ++i)
            controlAndFloor.push_back(controls.wall[i] + floor.wall[i]);
        ReportPairedRatios(name + ": shown switch / (paint-only control + I/O floor)",
                           PairRatios(shown.wall, controlAndFloor), controlLimit);
        ReportPairedRatios(name + ": shown switch / paint-only control", PairRatios(shown.wall, controls.wall), 0);
        // The same in CPU time, which other work on a shared machine hardly changes: printed, not held.
        ReportPairedRatios(name + ": shown switch / paint-only control, CPU time", PairRatios(shown.cpu, controls.cpu),
                           0);
    }
    const double rounds = std::max(round, 1);
    ReportFigure(name + ": tab strip paints per switch", stripPaints / rounds, 1.0);
    ReportFigure(name + ": status bar paints per switch", statusPaints / rounds, 1.0);
    ReportFigure(name + ": window flushes per switch", flushes / rounds, 1.0);
    if (control)
        state.counters["control_flushes"] = controlFlushes / rounds;
    // The text itself is painted once, with the text the switch ends on.
    state.counters["status_text_paints"] = textPaints / rounds;
    state.counters["files_written"] = (platform::ProfileDiskWriteCount() - writesBefore) / rounds;
}

// Squad Details and Press, after the manager changed 150 orders.
void BM_TabSwitch(benchmark::State& state) { Switch(state, "light switch", 3, 4, 150, 1.1); }

// Coaching & Scouting and Match 1, the two largest forms, with one order changed.
void BM_TabSwitchOrderForms(benchmark::State& state) { Switch(state, "large switch", 1, 5, 1, 1.1); }

// Match 1 and Match 2: the one match form loaded again for the other match.
void BM_TabSwitchMatches(benchmark::State& state) { Switch(state, "match to match", 5, 6, 1, 0); }

// File > Open of a team, timed until its first page is on the screen; the frames it takes are
// counted until the event loop has nothing left to show. Another team (Other set) changes every
// name and value on the page, as a manager with two clubs sees it; the same team again shows the
// page it showed.
void OpenTeam(benchmark::State& state, const std::string& name, bool other, double limit)
{
    Program& p = TheProgram();
    Times open, floor;
    const int writesBefore = platform::ProfileDiskWriteCount();
    const QObject* strip = gFrmMain->TabStrip;
    const QWindow* window = gFrmMain->windowHandle();
    int stripPaints = 0, flushes = 0;
    for (auto _ : state) {
        const QString& next = other && gTeamFile == p.team ? p.other : p.team;
        const int strip0 = PaintsOf(strip), flushes0 = FramesOf(window);
        const Instant t0 = Now();
        gOpenFileRequest = next;
        gFrmMain->mnuFileOpen_Click();
        platform::ProfileFlushAll();
        RunEventLoopWork();
        WaitUntilOnScreen();
        const Instant t1 = Now();
        if (!p.ReadAndRewrite())
            state.SkipWithError("floor read or write failed");
        open.Add(t1 - t0);
        floor.Add(Now() - t1);
        state.SetIterationTime((t1 - t0).wall);
        // A frame the open leaves for later is still one of the open's.
        Program::Settle(20);
        stripPaints += PaintsOf(strip) - strip0;
        flushes += FramesOf(window) - flushes0;
        if (gTeamFile != next || gFrmMain->TabStrip->count() != 13 || gSquad.size() != 41) {
            std::fprintf(stderr, "tabs %d team %s\n", gFrmMain->TabStrip->count(), qPrintable(gTeamFile));
            state.SkipWithError("the team did not open with its seven match tabs");
            return;
        }
    }
    // The switches measure the first team.
    if (gTeamFile != p.team) {
        gOpenFileRequest = p.team;
        gFrmMain->mnuFileOpen_Click();
        RunEventLoopWork();
    }
    open.Count(state, "open");
    state.counters["files_written"] = (platform::ProfileDiskWriteCount() - writesBefore) / double(state.iterations());
    floor.Count(state, "floor");
    const double opens = std::max<double>(state.iterations(), 1);
    ReportPairedRatios(name + ", shown / I/O floor", PairRatios(open.wall, floor.wall), limit);
    ReportPairedRatios(name + ", shown / I/O floor, CPU time", PairRatios(open.cpu, floor.cpu), 0);
    ReportFigure(name + ": tab strip paints per open", stripPaints / opens, limit > 0 ? 1.0 : 0);
    ReportFigure(name + ": window flushes per open", flushes / opens, limit > 0 ? 1.0 : 0);
}

// Two clubs of the league in turn: every open shows a page it has not shown last.
void BM_OpenTeam(benchmark::State& state) { OpenTeam(state, "opening another team", true, 3.0); }

// The team on screen opened again: printed, not held.
void BM_ReopenTeam(benchmark::State& state) { OpenTeam(state, "reopening the same team", false, 0); }

} // namespace

// Opening first: the switches add keys to the team file.
BENCHMARK(BM_OpenTeam)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(41);
BENCHMARK(BM_ReopenTeam)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(41);
BENCHMARK(BM_TabSwitch)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(61);
BENCHMARK(BM_TabSwitchOrderForms)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(61);
BENCHMARK(BM_TabSwitchMatches)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(61);
