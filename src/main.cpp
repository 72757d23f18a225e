#include "core/Gafferly.h"
#include "core/Globals.h"
#include "platform/ProfileFile.h"
#include "shell/frmMain.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Gafferly"));
    QApplication::setQuitOnLastWindowClosed(true);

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
