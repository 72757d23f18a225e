/*
 * Runs a helper program without input under a time limit, or passes the call to a runner a test
 * has set; every call is counted either way. The real run keeps standard output apart from
 * standard error and gives the exit code, or -1 when the start, the finish or the exit fails.
 */
#include "platform/Process.h"

#include <QProcess>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace platform {
namespace {
ProgramRunner g_runner;
int g_started = 0;

int RunReal(const QString& program, const QStringList& arguments, QString* output, int timeoutMs)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    // A group of its own: a helper that is a script leaves its own children (awk, sort, ...)
    // running when only it is killed.
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
    process.start(program, arguments, QIODevice::ReadOnly);
    // The limit is counted once for starting and again for finishing, so with 30000 ms a call may
    // wait up to 60 seconds before giving -1.
    if (!process.waitForStarted(timeoutMs))
        return -1;
    if (!process.waitForFinished(timeoutMs)) {
        if (const qint64 pid = process.processId(); pid > 0)
            ::kill(-static_cast<pid_t>(pid), SIGKILL);
        process.kill();
        process.waitForFinished(1000);
        return -1;
    }
    if (output)
        *output = QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
    if (process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}
} // namespace

int RunProgram(const QString& program, const QStringList& arguments, QString* output, int timeoutMs)
{
    ++g_started;
    return g_runner ? g_runner(program, arguments, output, timeoutMs) : RunReal(program, arguments, output, timeoutMs);
}

void SetProgramRunner(ProgramRunner runner) { g_runner = std::move(runner); }

int ProgramsStarted() { return g_started; }
} // namespace platform
