// The floor of the start-up figure: a Qt Widgets program that shows one window filling the screen,
// as the program's main window does, and says when it is on screen the same way.
#include "platform/ShownProbe.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    platform::ReportFirstShown([&window](const QWindow* shown) { return shown == window.windowHandle(); });
    if (QScreen* screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    window.showMaximized();
    return QApplication::exec();
}
