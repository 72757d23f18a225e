/*
 * Starts the Qt application, installs the form services and hooks start-up measurement to the main
 * window's first appearance. It then passes the command-line arguments to Main and runs the event
 * loop only if Main succeeds. Profile files are flushed on both exit paths.
 */
#include "core/Globals.h"
#include "core/ui/Main.h"
#include "platform/Process.h"
#include "platform/ProfileFile.h"
#include "platform/ShownProbe.h"
#include "platform/System.h"
#include "shell/ui/FormServices.h"
#include "shell/ui/frmMain.h"

#include <QApplication>
#include <QWindow>

int main(int argc, char** argv)
{
    platform::IgnoreBrokenPipes();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Gafferly"));
    QApplication::setQuitOnLastWindowClosed(true);
    InstallFormServices();

    // Start-up measurements are told when the main window is first on screen.
    platform::ReportFirstShown([](const QWindow* window) { return gFrmMain && window == gFrmMain->windowHandle(); },
                               &platform::ProgramsStarted);

    QStringList arguments = QApplication::arguments();
    // The first argument is the program path, which Main does not receive.
    arguments.removeFirst();
    if (!Main(arguments)) {
        // A failed start flushes the profiles and exits with 1 without entering the event loop.
        platform::ProfileFlushAll();
        return 1;
    }
    const int result = QApplication::exec();
    platform::ProfileFlushAll();
    // The main window is deleted only after the loop has returned and the profiles are flushed.
    delete gFrmMain;
    return result;
}
