// A tab switch (the tab's orders written, the squad saved, the next tab loaded) and opening a
// team (checks, squad, fixtures, tabs), each against one plain read plus one atomic rewrite of
// a realistic team file: 40 players, 7 matches, every order filled.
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

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <cstdio>
#include <QFile>
#include <QTabBar>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QByteArray RealisticTeam()
{
    QByteArray t = "[League]\r\nLeagueName=NORTHERN\r\nNoSessions=16\r\nNoMatches=7\r\nNoDivisions=4\r\nNoTeams=12\r\n"
                   "NoPlayers=60\r\nMaxAggression=10\r\nMinAggression=4\r\nMaxMP=10\r\nMaxApp=8\r\nMaxUnqualApp=5\r\n"
                   "TransferDeadLine=13\r\n\r\n[Team]\r\nTeamName=ROVERS\r\nTeamNo=7\r\nDivision=2\r\nSessionNo=4\r\n"
                   "CaptainPlayerNo=7 SMITH\r\nPenaltyPlayerNo=9 JONES\r\n\r\n[Coaching]\r\n";
    for (int i = 1; i <= 6; ++i)
        t += "CoachPlayerNo" + QByteArray::number(i) + "=" + QByteArray::number(i) + " PLAYER\r\nCoachPlayerSP" +
             QByteArray::number(i) + "=1.5\r\nCoachPlayerPS" + QByteArray::number(i) + "=P\r\n";
    t += "\r\n[Transfers]\r\n";
    for (int i = 1; i <= 6; ++i)
        t += "TransferAction" + QByteArray::number(i) + "=Buy\r\nTransferPlayer" + QByteArray::number(i) +
             "=SOMEONE\r\nTransferTeam" + QByteArray::number(i) + "=CITY\r\nTransferCash" + QByteArray::number(i) +
             "=12.50\r\n";
    t += "\r\n[Wages]\r\n";
    for (int i = 1; i <= 9; ++i)
        t += "WagePlayer" + QByteArray::number(i) + "=" + QByteArray::number(i) + " PLAYER\r\nWageOffer" +
             QByteArray::number(i) + "=12\r\nWageSession" + QByteArray::number(i) + "=4\r\n";
    t += "\r\n[Squad Details]\r\n";
    for (int p = 1; p <= 40; ++p)
        t += QByteArray::number(p) + ",PLAYER" + QByteArray::number(p) +
             ",24,12,11,P/S,MF,----,0,,12,1,4,0,1.5,20,6,0,0,88,3,0,0,ENG,1,0,7,12/07,No,No,N,No\r\n";
    t += "\r\n[Managerial Statement]\r\nWe go again.\r\n\r\n[Press Messages]\r\nNone.\r\n\r\n";
    for (int m = 1; m <= 7; ++m) {
        t += "[Match" + QByteArray::number(m) + "]\r\nOpponent=UNITED\r\nCompetition=LEAGUE\r\nVenue=HOME\r\n"
             "LeaguePos=3\r\nOffside=No\r\nZonalMarking=No\r\n";
        for (int k = 0; k <= 4; ++k)
            t += "Aggression" + QByteArray::number(k) + "=2\r\nMPs" + QByteArray::number(k) + "=1\r\n";
        t += "Team=010022032042052063073083093104114125\r\nPlayingStyle=Normal\r\nMarker1=2 PLAYER2\r\n"
             "Marking1=9\r\n\r\n";
    }
    t += "[ThisSession]\r\nWages=120\r\n[LastSession]\r\nLastSessionInfo=No\r\n";
    return t;
}

struct Program {
    QTemporaryDir dir;
    QString team;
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
        copy = gDataDir + QStringLiteral("/COPY.Vyd");
        platform::WriteFileAtomic(team, RealisticTeam());
        platform::WriteFileAtomic(copy, RealisticTeam());
        // Seven matches in this session's fixture file: every match tab is built.
        QByteArray fxt = "[Default List]\r\nDefaultList=Fixtures.Csv\r\n\r\n[Comp Status]\r\n\r\n[Fixtures]\r\n";
        for (int m = 1; m <= 7; ++m)
            fxt += "4," + QByteArray::number(m) + ",UNITED,LEAGUE,,HOME,False,False,1\r\n";
        platform::WriteFileAtomic(gDataDir + QStringLiteral("/ROVERS.Fxt"), fxt);
        gFrmMain = new frmMain();
        gFrmMain->MDIForm_Load();
        gOpenFileRequest = team;
        gFrmMain->mnuFileOpen_Click();
    }
};

Program& TheProgram()
{
    static Program program;
    return program;
}

void BM_TeamFileReadAndRewrite(benchmark::State& state)
{
    const QString path = TheProgram().copy;
    for (auto _ : state) {
        QByteArray bytes;
        if (!platform::ReadWholeFile(path, bytes) || !platform::WriteFileAtomic(path, bytes))
            state.SkipWithError("read or write failed");
    }
}

// Switches between two tabs, each time after the manager changed `changes` orders: the forms
// write their own orders on top as they are left.
void Switch(benchmark::State& state, int first, int second, int changes)
{
    Program& p = TheProgram();
    int tab = first;
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (int i = 0; i < changes; ++i) {
            IniSetFile(p.team, QStringLiteral("Match%1").arg(i % 7 + 1));
            IniWriteKey(QStringLiteral("Key%1").arg(i), round);
        }
        tab = tab == first ? second : first;
        gFrmMain->SelectTab(tab);
        platform::ProfileFlushAll();
        // What the event loop does next belongs to the switch too.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Squad Details and Press, whose forms write nothing yet: 150 orders stand for theirs.
void BM_TabSwitch(benchmark::State& state) { Switch(state, 3, 4, 150); }

// Coaching & Scouting and Match 1, the two largest forms, with one order changed.
void BM_TabSwitchOrderForms(benchmark::State& state) { Switch(state, 1, 5, 1); }

// Match 1 and Match 2: the one match form loaded again for the other match.
void BM_TabSwitchMatches(benchmark::State& state) { Switch(state, 5, 6, 1); }

void BM_OpenTeam(benchmark::State& state)
{
    Program& p = TheProgram();
    for (auto _ : state) {
        gOpenFileRequest = p.team;
        gFrmMain->mnuFileOpen_Click();
        platform::ProfileFlushAll();
    }
    if (gFrmMain->TabStrip->count() != 13 || gTeamFile != p.team || gSquad.size() != 41) {
        std::fprintf(stderr, "tabs %d team %s\n", gFrmMain->TabStrip->count(), qPrintable(gTeamFile));
        state.SkipWithError("the team did not open with its seven match tabs");
    }
}

} // namespace

// Opening first: the switches add keys to the team file.
BENCHMARK(BM_TeamFileReadAndRewrite)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_OpenTeam)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_TabSwitch)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_TabSwitchOrderForms)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_TabSwitchMatches)->Unit(benchmark::kMicrosecond)->UseRealTime();

static const bool kTabSwitchRatio = RegisterRatio("BM_TabSwitch", "BM_TeamFileReadAndRewrite", 3.0);
static const bool kOrderFormsRatio = RegisterRatio("BM_TabSwitchOrderForms", "BM_TeamFileReadAndRewrite", 3.0);
static const bool kMatchesRatio = RegisterRatio("BM_TabSwitchMatches", "BM_TeamFileReadAndRewrite", 3.0);
static const bool kOpenRatio = RegisterRatio("BM_OpenTeam", "BM_TeamFileReadAndRewrite", 5.0);
