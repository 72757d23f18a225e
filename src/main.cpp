#include "core/Globals.h"
#include "core/ui/Main.h"
#include "platform/ProfileFile.h"
#include "shell/ui/FormServices.h"
#include "shell/ui/frmMain.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Gafferly"));
    QApplication::setQuitOnLastWindowClosed(true);
    InstallFormServices();

    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    if (!Main(arguments)) {
        platform::ProfileFlushAll();
        return 1;
    }
    const int result = QApplication::exec();
    platform::ProfileFlushAll();
    delete gFrmMain;
    return result;
}
