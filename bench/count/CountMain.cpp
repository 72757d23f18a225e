// Counts the instructions of one operation of the model under callgrind, apart from setting it up,
// so that two builds can be compared on the same inputs:
//
//   valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file=out.%p ./count_gafferly CASE
//
// Cases: open40, open4000 (players), openlist60 (a fixture list of 60 sessions), openfolder300
// (300 other files beside the team), change40, change400, change4000 (Change Session on the
// fixture list's close), keys150 (150 keys of the team file changed, then flushed). Without
// callgrind it runs the case and says what it did.
#include "core/Gafferly.h"
#include "core/Globals.h"
#include "core/LeagueTables.h"
#include "fixtures/FixtureListSave.h"
#include "fixtures/FixtureRules.h"
#include "platform/AtomicFile.h"
#include "platform/Modal.h"
#include "platform/ProfileFile.h"
#include "platform/Settings.h"
#include "platform/System.h"
#include "shell/OpenTeam.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <string>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

namespace {

// Every box but the change of session's is answered with its keeping answer (or Ok) and
// printed: a case that asks is no measure of the plain operation.
class Answer : public platform::ModalHandler {
    int msgBox(const QString& prompt, int style, const QString&) override
    {
        std::fprintf(stderr, "box: %s\n", qPrintable(prompt));
        // The change of session is the operation counted: the manager agrees to what it clears.
        if (prompt.startsWith(QLatin1String("CHANGE SESSION")))
            return platform::vbYes;
        const int keep = platform::KeepingAnswerOf(style);
        return keep ? keep : platform::vbOK;
    }
    QString inputBox(const QString&, const QString&, const QString& text, bool* ok) override
    {
        if (ok)
            *ok = true;
        return text;
    }
    QString fileDialog(const platform::FileDialogRequest&) override { return {}; }
    int showModal(QDialog*, platform::FormKeep) override { return 0; }
};

// A team of the league with Players players, the session's seven matches filled, and 150 keys
// of a section the keys case changes.
QByteArray Team(int players, int sessions)
{
    QByteArray t = "[League]\r\nLeagueName=NORTHERN\r\nNoSessions=" + QByteArray::number(sessions) +
                   "\r\nNoMatches=7\r\nNoDivisions=4\r\nNoTeams=12\r\nNoPlayers=" + QByteArray::number(players) +
                   "\r\nMaxAggression=10\r\nMinAggression=4\r\nMaxMP=10\r\nMaxApp=8\r\nMaxUnqualApp=5\r\n"
                   "TransferDeadLine=13\r\n\r\n[Team]\r\nTeamName=ROVERS\r\nTeamNo=7\r\nDivision=2\r\nSessionNo=4\r\n"
                   "CaptainPlayerNo=7 PLAYER7\r\nPenaltyPlayerNo=9 PLAYER9\r\n\r\n[Squad Details]\r\n";
    for (int p = 1; p <= players; ++p)
        t += QByteArray::number(p) + ",PLAYER" + QByteArray::number(p) +
             ",24,12,11,P/S,MF,----,0,,12,1,4,0,1.5,20,6,0,0,88,3,0,0,ENG,1,0,7,12/07,No,No,N,No\r\n";
    t += "\r\n[Managerial Statement]\r\nWe go again.\r\n\r\n[Press Messages]\r\nNone.\r\n\r\n";
    for (int m = 1; m <= 7; ++m) {
        t += "[Match" + QByteArray::number(m) + "]\r\nOpponent=UNITED" + QByteArray::number(m) +
             "\r\nCompetition=LEAGUE\r\nVenue=HOME\r\nLeaguePos=3\r\nOffside=No\r\nZonalMarking=No\r\n";
        for (int k = 0; k <= 4; ++k)
            t += "Aggression" + QByteArray::number(k) + "=2\r\nMPs" + QByteArray::number(k) + "=1\r\n";
        t += "Team=010022032042052063073083093104114125\r\nPlayingStyle=Normal\r\nMarker1=2 PLAYER2\r\nMarking1=9\r\n\r\n";
    }
    t += "[Notes]\r\n";
    for (int k = 1; k <= 150; ++k)
        t += "Note" + QByteArray::number(k) + "=before\r\n";
    t += "\r\n[ThisSession]\r\nWages=120\r\n[LastSession]\r\nLastSessionInfo=No\r\n";
    return t;
}

// Seven league matches in each session from the team's session on, up to Last.
QByteArray FixtureList(int last)
{
    QByteArray fxt = "[Default List]\r\nDefaultList=Fixtures.Csv\r\n\r\n[Comp Status]\r\n\r\n[Fixtures]\r\n";
    for (int s = 1; s <= last; ++s)
        for (int m = 1; m <= 7; ++m)
            fxt += QByteArray::number(s) + "," + QByteArray::number(m) + ",UNITED" + QByteArray::number(m) +
                   ",LEAGUE,,HOME,False,False," + QByteArray::number(m) + "\r\n";
    return fxt;
}

} // namespace

// The count opens a team with no window and no tab to leave; it links none of the tests' support,
// where the door's token is made for an action run on its own.
TabSaved TabSavedForTests() { return TabSaved(); }

int main(int argc, char** argv)
{
    const std::string which = argc > 1 ? argv[1] : "";
    // A scratch home: the per-user settings of whoever runs it are not touched.
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toLocal8Bit());
    QCoreApplication app(argc, argv);
    Answer answer;
    platform::SetModalHandler(&answer);

    QTemporaryDir dir;
    platform::SetProgramDir(dir.path());
    QFile::copy(QStringLiteral(GAFFERLY_COUNT_DATA "/Gafferly.Ini"), dir.filePath("Gafferly.Ini"));
    platform::SaveSetting(QStringLiteral("Gafferly"), QStringLiteral("Settings"), QStringLiteral("UserName"),
                          QStringLiteral("Count"));
    InitSettings();
    InitDirectories();
    DataOpenTables();

    int players = 40, sessions = 16, listTo = 5, others = 0;
    if (which == "open4000" || which == "change4000")
        players = 4000;
    else if (which == "change400")
        players = 400;
    else if (which == "openlist60")
        sessions = listTo = 60;
    else if (which == "openfolder300")
        others = 300;
    const bool open = which.rfind("open", 0) == 0;
    if (!open && which.rfind("change", 0) != 0 && which != "keys150") {
        std::fprintf(stderr, "which case? open40 open4000 openlist60 openfolder300 change40 change400 change4000 keys150\n");
        return 2;
    }

    const QString team = gDataDir + QStringLiteral("/ROVERS.Vyd");
    platform::WriteFileAtomic(team, Team(players, sessions));
    platform::WriteFileAtomic(gDataDir + QStringLiteral("/ROVERS.Fxt"), FixtureList(listTo));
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
    } else {
        done = DataLoadTeamFile(TabSavedForTests(), team);
        MarkMatchFixtures(4);
        const std::vector<FixtureRec> marked = SessionFixtures(4);
        QString refused;
        CALLGRIND_START_INSTRUMENTATION;
        done = done && ChangeSessionWithOrders(5, marked, &refused) == platform::SetWrite::Saved;
        CALLGRIND_STOP_INSTRUMENTATION;
    }
    std::fprintf(stderr, "%s: %s, %d players, %d sessions listed, session %d\n", which.c_str(),
                 done ? "done" : "FAILED", static_cast<int>(gSquad.size()) - 1, listTo, gSessionNo);
    platform::SetModalHandler(nullptr);
    return done ? 0 : 1;
}
