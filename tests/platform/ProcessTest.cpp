#include "platform/Process.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// The state letter of a process in /proc ('R', 'S', 'Z', ...), or 0 when it is gone.
char ProcessState(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    return close >= 0 && close + 2 < line.size() ? line.at(close + 2) : 0;
}

} // namespace

// A helper that takes longer than its limit is ended with everything it started (a script's own
// children, as the desktop's tools are scripts), and the wait ends at the limit.
TEST(Process, AHelperThatTakesTooLongIsEndedWithItsChildren)
{
    QTemporaryDir dir;
    const QString pidFile = dir.path() + QStringLiteral("/child");
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(platform::RunProgram(QStringLiteral("sh"),
                                   {QStringLiteral("-c"), QStringLiteral("sleep 60 & echo $! > \"$0\"; wait"), pidFile},
                                   nullptr, 1500),
              -1);
    EXPECT_LT(timer.elapsed(), 10000);
    QFile file(pidFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    bool ok = false;
    const qint64 child = file.readAll().trimmed().toLongLong(&ok);
    ASSERT_TRUE(ok);
    // Gone, or a zombie left to whoever adopted it: not running on.
    char state = ProcessState(child);
    for (int i = 0; i < 50 && state != 0 && state != 'Z'; ++i) {
        QThread::msleep(20);
        state = ProcessState(child);
    }
    EXPECT_TRUE(state == 0 || state == 'Z') << "the script's child is still there, state " << state;
}
