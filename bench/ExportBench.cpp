// File > Create File for a realistic club team (40 players, every order filled) with a session of
// 7 and of 20 matches, each paired in the same loop with its I/O floor: one plain read of the team
// file plus one atomic write of each output file of the same size. The floor is mostly a disk
// sync that varies from run to run, so export and floor alternate iteration by iteration and the
// median of the pair ratios is reported (counter "ratio"; "vs7" compares the 20-match ratio with
// the 7-match ratio of the same run).
#include "BenchMain.h"

#include "core/Gafferly.h"
#include "core/Globals.h"
#include "core/LeagueTables.h"
#include "core/ui/TabManagement.h"
#include "export/ExportFiles.h"
#include "platform/AtomicFile.h"
#include "platform/ProfileFile.h"
#include "platform/Settings.h"
#include "platform/Shell.h"
#include "platform/System.h"
#include "shell/ui/frmMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <vector>

namespace {

QByteArray N(int n)
{
    return QByteArray::number(n);
}

// No, name, age, level, base, category, position, type, out, status, played, goals, DPs, qual,
// OOP, wage, contract, offer, offer length, career x4, nation, caps x2, captain games, BWCR,
// discovered, column 30, rise/fade, marker.
QByteArray SquadLine(int no)
{
    static const char* positions[] = {"GK", "DF", "DF", "SW", "DF", "MF", "MF", "MF/A", "MF", "FW", "FW", "WG"};
    static const char* categories[] = {"P", "S", "P/S", "P"};
    const bool youngster = no == 38 || no == 39;
    const QByteArray position = no == 1 || no == 20 ? "GK" : positions[no % 12];
    const int contract = no % 5 == 0 ? 2 : no % 7 == 0 ? 1 : 6;
    return N(no) + ",PLAYER" + N(no) + (no % 3 ? "" : "-LONGNAME") + ",24," + N(8 + no % 7) + "," + N(8 + no % 7) + "," +
           (youngster ? "---" : categories[no % 4]) + "," + position + "," + (youngster ? "FUT" : "----") +
           ",0,,12,1,4,0,0,20," + N(contract) + "," + N(contract < 3 ? 15 + no : 0) + "," + N(contract < 3 ? 3 : 0) +
           ",88,3,0,0," + (youngster ? "IRL" : "ENG") + ",1,0,7,12/07," + (youngster ? "Yes" : "No") + ",No,N,No\r\n";
}

QByteArray TeamFile(int matches)
{
    QByteArray t = "[League]\r\nLeagueName=NORTHERN\r\nNoSessions=16\r\nNoMatches=" + N(matches) +
                   "\r\nNoDivisions=4\r\nNoTeams=12\r\nNoPlayers=60\r\nMaxAggression=10\r\nMinAggression=4\r\n"
                   "MaxMP=10\r\nMaxApp=8\r\nMaxUnqualApp=5\r\nTransferDeadLine=13\r\n\r\n"
                   "[Team]\r\nTeamName=ROVERS\r\nTeamNo=7\r\nUserName=Alan Smith\r\nDivision=2\r\nSessionNo=4\r\n"
                   "CashSent=12.50\r\nCaptainPlayerNo=7 PLAYER7\r\nPenaltyPlayerNo=10 PLAYER10\r\nCaptainChanged=Yes\r\n\r\n"
                   "[Coaching]\r\n";
    for (int i = 1; i <= 6; ++i)
        t += "CoachPlayerNo" + N(i) + "=" + N(i + 1) + " PLAYER" + N(i + 1) + "\r\nCoachPlayerSP" + N(i) +
             "=1.50\r\nCoachPlayerPS" + N(i) + "=" + (i % 2 ? "P/S" : "No") + "\r\n";
    t += "ConvertToCash=Yes\r\nSPS2Cash=2.5\r\n\r\n"
         "[Financial]\r\nTacticalPloys=20\r\nSupportersClub=5\r\nYouthInvest=10\r\nNewSeats=300\r\n"
         "PitchModifications=Yes\r\n\r\n[Physio]\r\nUsePhysio=Yes\r\nPhysioPlayerNo=4 PLAYER4\r\n\r\n"
         "[YouthPlayer]\r\nYouthPlayerName=KEANE\r\nYouthPlayerPos=MF\r\nYouthPlayerNat=IRL\r\n\r\n"
         "[Scouting]\r\nScoutType1=Team\r\nScoutNo1=3\r\nScoutName1=UNITED\r\nScoutOppNo1=5\r\nScoutOppName1=CITY\r\n"
         "ScoutVenue1=Away\r\nScoutInfo1=15\r\nScoutType2=Player\r\nScoutNo2=8\r\nScoutName2=ATHLETIC\r\n"
         "ScoutOppNo2=4\r\nScoutOppName2=PELE\r\nScoutVenue2=\r\nScoutInfo2=5\r\n\r\n[Auction]\r\n";
    for (int i = 1; i <= 8; ++i)
        t += "AuctionNo" + N(i) + "=" + N(10 + i) + "\r\nAuctionBid" + N(i) + "=" + N(100 + i) + "\r\nAuctionName" + N(i) +
             "=BIDDER" + N(i) + "\r\nAuctionUnconditional" + N(i) + "=Yes\r\n";
    t += "\r\n[Transfers]\r\n";
    for (int i = 1; i <= 6; ++i)
        t += "TransferAction" + N(i) + "=" + (i % 2 ? "Buy" : "Sell") + "\r\nTransferPlayer" + N(i) + "=" +
             (i % 2 ? QByteArray("TAYLOR") : N(20 + i) + " PLAYER" + N(20 + i)) + "\r\nTransferTeam" + N(i) +
             "=CITY\r\nTransferCash" + N(i) + "=250\r\nSellIfStar" + N(i) + "=No\r\n";
    t += "\r\n[Roller]\r\nRollerPlayerNo=12 PLAYER12\r\nRollerReserve=80\r\nRollerLevel=10\r\nRollerCat=P\r\n"
         "RollerType=----\r\nRollerAge=25\r\nRollerPos=MF\r\nRollerBWCR=10/10\r\n\r\n[Squad Details]\r\n";
    for (int p = 1; p <= 40; ++p)
        t += SquadLine(p);
    t += "\r\n[Managerial Statement]\r\nWe go again.\r\nNo excuses, no {braces} and no \\ slashes.\r\n\r\n"
         "[Press Messages]\r\nA word for the press, \xa3" "5 a line.\r\n\r\n"
         "[Message to GM]\r\nPlease check the fixture list.\r\n\r\n";
    for (int m = 1; m <= matches; ++m) {
        t += "[Match" + N(m) + "]\r\nOpponent=OPPONENT" + N(m) + "\r\nCompetition=LEAGUE\r\nVenue=" +
             (m % 2 ? "HOME" : "AWAY") + "\r\nLeaguePos=3\r\nOffside=No\r\nZonalMarking=Yes\r\n";
        for (int k = 0; k <= 4; ++k)
            t += "Aggression" + N(k) + "=" + N(k + 1) + "\r\nMPs" + N(k) + "=" + N(k % 3) + "\r\n";
        for (int k = 2; k <= 4; ++k)
            t += "HAD/PD" + N(k) + "=1\r\nCaptain" + N(k) + "=" + N(k - 2) + "\r\n";
        // Every other match the youngster plays up front.
        t += QByteArray("Team=010031022042132053063073083094") + (m % 2 ? "104" : "384") +
             "115\r\nPlayingStyle=Positive\r\nMarker1=02 PLAYER2\r\nMarking1=9\r\nMarker2=None\r\nMarking2=\r\n\r\n";
    }
    t += "[ThisSession]\r\nSuperScout=No\r\n[LastSession]\r\nLastSessionInfo=No\r\n";
    return t;
}

QByteArray FixtureFile(int matches)
{
    QByteArray fxt = "[Default List]\r\nDefaultList=Fixtures.Csv\r\n\r\n[Comp Status]\r\n\r\n[Fixtures]\r\n";
    for (int m = 1; m <= matches; ++m)
        fxt += "4," + N(m) + ",OPPONENT" + N(m) + ",LEAGUE,," + (m % 2 ? "HOME" : "AWAY") + ",False,False,1\r\n";
    return fxt;
}

// A program folder with its league settings and page definitions, and one team per session size.
struct ExportProgram {
    QTemporaryDir dir;
    std::map<int, QString> teams;
    ExportProgram()
    {
        platform::SetProgramDir(dir.path());
        for (const char* name : {"Gafferly.Ini", "Gafferly.Dat"})
            QFile::copy(QStringLiteral(GAFFERLY_BENCH_DATA "/") + QLatin1String(name), dir.filePath(QLatin1String(name)));
        platform::SaveSetting(QStringLiteral("Gafferly"), QStringLiteral("Settings"), QStringLiteral("UserName"),
                              QStringLiteral("Bench"));
        InitSettings();
        InitDirectories();
        DataOpenTables();
        if (!gFrmMain) {
            gFrmMain = new frmMain();
            gFrmMain->MDIForm_Load();
        }
        for (int matches : {7, 20}) {
            const QString stem = gDataDir + QStringLiteral("/ROVERS%1").arg(matches);
            platform::WriteFileAtomic(stem + QStringLiteral(".Vyd"), TeamFile(matches));
            platform::WriteFileAtomic(stem + QStringLiteral(".Fxt"), FixtureFile(matches));
            teams[matches] = stem + QStringLiteral(".Vyd");
        }
    }
    // Opens the team of that session size (again, when another benchmark opened its own).
    void Open(int matches)
    {
        platform::SetProgramDir(dir.path());
        InitSettings();
        InitDirectories();
        if (gTeamFile != teams[matches]) {
            gOpenFileRequest = teams[matches];
            gFrmMain->mnuFileOpen_Click();
        }
        // Mail off, and the offer to show the folder answered without opening anything.
        gSendMail = false;
        gRelayMail = false;
        platform::SetShellOpenHandler([](const QString&) { return true; });
    }
};

ExportProgram& TheExportProgram()
{
    static ExportProgram program;
    return program;
}

std::map<int, double>& RatioOf()
{
    static std::map<int, double> ratios;
    return ratios;
}

void ExportFrom(const TabSaved& saved, benchmark::State& state, int matches);

void Export(benchmark::State& state, int matches)
{
    ExportProgram& p = TheExportProgram();
    p.Open(matches);
    if (gTeamFile != p.teams[matches] || gSquad.size() != 41) {
        state.SkipWithError("the team did not open");
        return;
    }
    // As File > Create File from the View tab: the page is left as it stands.
    if (!TabChangeSavedForAction(TabLeave::SaveInPlace,
                                 [&](const TabSaved& saved) { ExportFrom(saved, state, matches); }))
        state.SkipWithError("the tab could not be saved");
}

void ExportFrom(const TabSaved& saved, benchmark::State& state, int matches)
{
    CreateExportFiles(saved, false);
    const QString rtfPath = gExportDir + QStringLiteral("/ROVERS.Rtf");
    const QString vyiPath = gExportDir + QStringLiteral("/NOR7.Vyi");
    QByteArray rtf, vyi;
    if (!platform::ReadWholeFile(rtfPath, rtf) || !platform::ReadWholeFile(vyiPath, vyi)) {
        state.SkipWithError("the export wrote no files");
        return;
    }
    // The floor writes files of the same sizes beside the export's.
    const QByteArray rtfBytes(rtf.size(), 'r');
    const QByteArray vyiBytes(vyi.size(), 'v');
    const QString floorRtf = gExportDir + QStringLiteral("/floor.Rtf");
    const QString floorVyi = gExportDir + QStringLiteral("/floor.Vyi");

    using Clock = std::chrono::steady_clock;
    std::vector<double> exportTimes, floorTimes;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        CreateExportFiles(saved, false);
        const auto t1 = Clock::now();
        QByteArray team;
        if (!platform::ReadWholeFile(gTeamFile, team) || !platform::WriteFileAtomic(floorRtf, rtfBytes) ||
            !platform::WriteFileAtomic(floorVyi, vyiBytes))
            state.SkipWithError("floor read or write failed");
        const auto t2 = Clock::now();
        exportTimes.push_back(std::chrono::duration<double>(t1 - t0).count());
        floorTimes.push_back(std::chrono::duration<double>(t2 - t1).count());
        state.SetIterationTime(std::chrono::duration<double>(t2 - t0).count());
    }
    const std::vector<double> ratios = PairRatios(exportTimes, floorTimes);
    const double ratio = Median(ratios);
    RatioOf()[matches] = ratio;
    state.counters["export_us"] = Median(exportTimes) * 1e6;
    state.counters["floor_us"] = Median(floorTimes) * 1e6;
    state.counters["ratio"] = ratio;
    ReportPairedRatios("export of " + std::to_string(matches) + " matches / its I/O floor", ratios, 5.0);
    if (matches != 7 && RatioOf().count(7) && RatioOf()[7] > 0) {
        state.counters["vs7"] = ratio / RatioOf()[7];
        ReportFigure("export ratio of " + std::to_string(matches) + " matches / of 7", ratio / RatioOf()[7], 1.2);
    }
}

void BM_ExportSession7(benchmark::State& state) { Export(state, 7); }
void BM_ExportSession20(benchmark::State& state) { Export(state, 20); }

} // namespace

BENCHMARK(BM_ExportSession7)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
BENCHMARK(BM_ExportSession20)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
