// Test entry point: an offscreen QApplication, a fixed locale, and HOME and the XDG folders in a
// temporary folder, so that no test touches the user's own settings.
#include "platform/System.h"
#include "shell/ui/FormServices.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cstdlib>

namespace {
QtMessageHandler gPrevious = nullptr;

// The offscreen platform warns about window features it lacks; that is noise in test output.
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QLatin1String("propagateSizeHints")))
        return;
    if (gPrevious) gPrevious(type, context, message);
}
} // namespace

int main(int argc, char** argv)
{
    static QTemporaryDir home;  // outlives QApplication; removed at exit
    if (!home.isValid())
        return 2;
    const QByteArray h = home.path().toLocal8Bit();
    setenv("HOME", h.constData(), 1);
    setenv("XDG_CONFIG_HOME", (h + "/config").constData(), 1);
    setenv("XDG_DATA_HOME", (h + "/data").constData(), 1);
    setenv("XDG_CACHE_HOME", (h + "/cache").constData(), 1);
    // The system's temporary folder is apart from the test folders: files opened from it are
    // treated differently (the recently-used list leaves them out).
    QDir().mkpath(home.path() + QStringLiteral("/tmp"));
    setenv("TMPDIR", (h + "/tmp").constData(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    QLocale::setDefault(QLocale::c());

    platform::IgnoreBrokenPipes();  // as the program does
    gPrevious = qInstallMessageHandler(QuietHandler);
    QApplication app(argc, argv);
    InstallFormServices();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
