// Counts the instructions of one operation of the model under callgrind, apart from setting it up,
// so that two builds can be compared on the same inputs:
//
//   QT_HASH_SEED=0 valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file=out.%p ./count_gafferly CASE
//
// (Qt seeds its hashes at random in each process otherwise, and the count with it.)
//
// Cases: open40, open4000 (players), openlist60 (a fixture list of 60 sessions), openfolder300
// (300 other files beside the team), change40, change400, change4000 (Change Session on the
// fixture list's close), keys150 (150 keys of the team file changed, then flushed), reset40,
// reset4000 (the session reset, confirmed, every tenth player coached), create40, create4000
// (File > Create File: the orders document and orders file of the session, checked first).
// bench/count/compare.sh counts them side by side with an earlier build; count_gafferly_tabs
// counts a tab switch and File > Open in the main window. Without callgrind it runs the case and
// says what it did.
#include "CountSetup.h"

#include "club/SessionReset.h"
#include "export/ExportFiles.h"
#include "fixtures/FixtureListSave.h"
#include "fixtures/FixtureRules.h"
#include "platform/ProfileFile.h"
#include "platform/Shell.h"
#include "platform/WindowServices.h"
#include "shell/OpenTeam.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QThread>

#include <cstdio>
#include <string>

namespace {

// The new session's form, Ok pressed on what it shows: the defaults the reset gives it, the
// start points and no weather chosen, as the form fills itself.
std::optional<NewTeamValues> NewSessionOk(const club::NewSessionDefaults& d)
{
    NewTeamValues v;
    v.leagueName = d.leagueName;
    v.teamName = d.teamName;
    v.teamNo = d.teamNo;
    v.division = QString::number(d.division);
    v.leaguePos = QString::number(d.leaguePos);
    v.sessionNo = QString::number(d.session);
    v.sps = QStringLiteral("2");
    v.mps = QString::number(d.mps);
    v.pps = QString::number(d.pps);
    v.discovered = QString::number(d.discovered);
    v.derby1 = d.derby1;
    v.derby2 = d.derby2;
    return v;
}

} // namespace

// The count opens a team with no window and no tab to leave; it links none of the tests' support,
// where the door's token is made for an action run on its own.
TabSaved TabSavedForTests() { return TabSaved(); }

int main(int argc, char** argv)
{
    const std::string which = argc > 1 ? argv[1] : "";
    QTemporaryDir home;
    count::UseScratchHome(home);
    // The rules set the busy pointer, which takes a graphical application, as the program's is:
    // on the offscreen platform, which needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    count::Answer answer;
    platform::SetModalHandler(&answer);

    int players = 40, sessions = 16, listTo = 5, others = 0, coachedEvery = 1;
    if (which == "open4000" || which == "change4000" || which == "reset4000" || which == "create4000")
        players = 4000;
    else if (which == "change400")
        players = 400;
    else if (which == "openlist60")
        sessions = listTo = 60;
    else if (which == "openfolder300")
        others = 300;
    const bool open = which.rfind("open", 0) == 0;
    const bool reset = which.rfind("reset", 0) == 0;
    const bool create = which.rfind("create", 0) == 0;
    if (reset)
        coachedEvery = 10;
    if (!open && !reset && !create && which.rfind("change", 0) != 0 && which != "keys150") {
        std::fprintf(stderr, "which case? open40 open4000 openlist60 openfolder300 change40 change400 change4000 "
                             "keys150 reset40 reset4000 create40 create4000\n");
        return 2;
    }

    QTemporaryDir dir;
    const QString team =
        count::SetUpProgram(dir, count::Team(players, sessions, coachedEvery), count::FixtureList(listTo));
    // The other files are the manager's, put there by other programs: written through the
    // program's own writer they would fill its cache of recent reads, which no open finds so.
    for (int i = 1; i <= others; ++i) {
        QFile other(gDataDir + QStringLiteral("/OTHER%1.txt").arg(i, 3, 10, QLatin1Char('0')));
        if (!other.open(QIODevice::WriteOnly) || other.write("x\r\n") != 3)
            return 2;
    }

    // A folder is rarely changed the moment before a team in it is opened: the files set up here
    // are left to settle as a manager's would be.
    QThread::sleep(3);

    bool done = false;
    QString outcome;
    if (open) {
        CALLGRIND_START_INSTRUMENTATION;
        done = DataLoadTeamFile(TabSavedForTests(), team);
        CALLGRIND_STOP_INSTRUMENTATION;
    } else if (which == "keys150") {
        done = DataLoadTeamFile(TabSavedForTests(), team);
        CALLGRIND_START_INSTRUMENTATION;
        for (int k = 1; k <= 150; ++k)
            platform::WritePrivateProfileString(QStringLiteral("Notes"), QStringLiteral("Note%1").arg(k),
                                                QStringLiteral("after %1").arg(k), team);
        done = done && platform::ProfileFlush(team);
        CALLGRIND_STOP_INSTRUMENTATION;
    } else if (reset) {
        // The session button's reset with no tab form to save, as the model runs it.
        done = DataLoadTeamFile(TabSavedForTests(), team);
        club::SessionResetServices services;
        services.saveTabOrders = [] { return true; };
        services.askNewSession = NewSessionOk;
        CALLGRIND_START_INSTRUMENTATION;
        done = done && club::SessionReset(QStringLiteral("Session 4"), services) == club::ResetOutcome::Done;
        CALLGRIND_STOP_INSTRUMENTATION;
    } else if (create) {
        done = DataLoadTeamFile(TabSavedForTests(), team);
        // Mail off, and the offer to show the folder answered without opening anything.
        gSendMail = false;
        gRelayMail = false;
        platform::SetShellOpenHandler([](const QString&) { return true; });
        // The assistant manager's list of problems, if any, answered "send anyway".
        platform::FormServices services;
        services.assistantManager = [&outcome](const std::vector<QString>& problems, bool) {
            outcome += QStringLiteral(", %1 problems sent anyway").arg(problems.size() - 1);
            return true;
        };
        platform::SetFormServices(services);
        const QString vyi = gExportDir + QStringLiteral("/NOR7.Vyi");
        CALLGRIND_START_INSTRUMENTATION;
        CreateExportFiles(TabSavedForTests(), true);
        CALLGRIND_STOP_INSTRUMENTATION;
        done = done && QFileInfo(vyi).size() > 0;
    } else {
        done = DataLoadTeamFile(TabSavedForTests(), team);
        MarkMatchFixtures(4);
        const std::vector<FixtureRec> marked = SessionFixtures(4);
        QString refused;
        CALLGRIND_START_INSTRUMENTATION;
        done = done && ChangeSessionWithOrders(5, marked, &refused) == platform::SetWrite::Saved;
        CALLGRIND_STOP_INSTRUMENTATION;
    }
    answer.Print();
    std::fprintf(stderr, "%s: %s, %d players, %d sessions listed, session %d%s\n", which.c_str(),
                 done ? "done" : "FAILED", static_cast<int>(gSquad.size()) - 1, listTo, gSessionNo,
                 qPrintable(outcome));
    platform::SetModalHandler(nullptr);
    return done ? 0 : 1;
}
