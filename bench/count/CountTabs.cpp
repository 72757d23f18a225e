// Counts the instructions of one tab switch or File > Open in the main window under callgrind, as
// count_gafferly counts the model's operations (see its source for the recipe):
//
//   QT_HASH_SEED=0 valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file=out.%p ./count_gafferly_tabs CASE
//
// Cases: switch40, switch4000 (players), fileopen40, fileopen4000. The team is opened through
// File > Open in the main window, shown on Qt's offscreen platform, and Press and Match 1 are
// visited. A switch leaves Match 1 as it was loaded for Press: the match's orders and the squad
// written (neither changed), the Press page loaded and shown, and what the event loop does after
// it (layout, painting into memory). File > Open opens the team again from Press: the tab left,
// the team read, its tabs built and its first page shown. Without callgrind it runs the case and
// says what it did.
#include "CountSetup.h"

#include "core/ui/TabManagement.h"
#include "shell/ui/FormServices.h"
#include "shell/ui/frmMain.h"

#include <QApplication>
#include <QTabBar>
#include <QThread>

#include <cstdio>
#include <string>

namespace {

// What the event loop does after a click: posted events, deferred deletes, layout and paint.
void RunEventLoopWork()
{
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

QString TagOf(int tab) { return gFrmMain->TabStrip->tabData(tab).toStringList().value(1); }

} // namespace

int main(int argc, char** argv)
{
    const std::string which = argc > 1 ? argv[1] : "";
    const bool fileOpen = which.rfind("fileopen", 0) == 0;
    const std::string playersText = which.substr(fileOpen ? 8 : 6);
    if ((!fileOpen && which.rfind("switch", 0) != 0) || (playersText != "40" && playersText != "4000")) {
        std::fprintf(stderr, "which case? switch40 switch4000 fileopen40 fileopen4000\n");
        return 2;
    }
    const int players = std::stoi(playersText);
    QTemporaryDir home;
    count::UseScratchHome(home);
    // The forms are driven without a display: the offscreen platform paints into memory.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallFormServices();
    count::Answer answer;
    platform::SetModalHandler(&answer);

    QTemporaryDir dir;
    const QString team = count::SetUpProgram(dir, count::Team(players, 16), count::FixtureList(5));
    QThread::sleep(3);

    gFrmMain = new frmMain();
    gFrmMain->MDIForm_Load();
    gFrmMain->resize(1280, 720);
    gFrmMain->show();
    RunEventLoopWork();
    gFrmMain->MDIForm_Activate();
    gOpenFileRequest = team;
    gFrmMain->mnuFileOpen_Click();
    RunEventLoopWork();
    // Match 1 and Press, each visited once before: neither is a first visit.
    const int match1 = 5, press = 4;
    for (int tab : {press, match1}) {
        gFrmMain->SelectTab(tab);
        RunEventLoopWork();
    }
    if (fileOpen) {
        gFrmMain->SelectTab(press);
        RunEventLoopWork();
    }

    CALLGRIND_START_INSTRUMENTATION;
    if (fileOpen) {
        gOpenFileRequest = team;
        gFrmMain->mnuFileOpen_Click();
    } else {
        gFrmMain->SelectTab(press);
    }
    RunEventLoopWork();
    CALLGRIND_STOP_INSTRUMENTATION;

    const int shown = fileOpen ? 0 : press;
    const bool done = gFrmMain->TabStrip->currentIndex() == shown && gTeamFile == team &&
                      TagOf(press) == QLatin1String("Press") && TagOf(match1) == QLatin1String("Match 1") &&
                      CurrentTabForm() != nullptr;
    answer.Print();
    std::fprintf(stderr, "%s: %s, %d players, %s shown\n", which.c_str(), done ? "done" : "FAILED",
                 static_cast<int>(gSquad.size()) - 1, qPrintable(TagOf(shown)));
    platform::SetModalHandler(nullptr);
    return done ? 0 : 1;
}
