/*
 * Holds the process-wide hooks that tests replace: the clock, the random source, the log writer
 * and the program folder. Each hook falls back to the real service while it is empty. The file
 * also sets the busy pointer and wraps small Qt and C library calls. None of these globals is
 * guarded by a lock.
 */
#include "platform/System.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QCursor>
#include <QDir>
#include <QRandomGenerator>
#include <QThread>

#include <csignal>

namespace platform {
namespace {
std::function<QDateTime()> gClock;
std::function<double()> gRandom;
std::function<void(const QString&, const QString&)> gLog;
bool gBusy = false;
QString gProgramDir;
} // namespace


void SetBusyPointer()
{
    // gBusy keeps the override cursor at most one deep. Repeated calls push it only once, so a
    // single SetNormalPointer restores it, and SetNormalPointer while not busy does nothing.
    if (gBusy) return;
    gBusy = true;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void SetNormalPointer()
{
    if (!gBusy) return;
    gBusy = false;
    QGuiApplication::restoreOverrideCursor();
}

void DoEvents() { QCoreApplication::processEvents(); }
void SleepMs(int milliseconds) { QThread::msleep(static_cast<unsigned long>(milliseconds)); }

QString TempPath()
{
    QString p = QDir::tempPath();
    // A file name can then be appended directly: a temp path of /tmp becomes /tmp/, while one that
    // already ends in a slash is left as it is.
    if (!p.endsWith(QLatin1Char('/'))) p += QLatin1Char('/');
    return p;
}

QString ProgramDir()
{
    return gProgramDir.isEmpty() ? QCoreApplication::applicationDirPath() : gProgramDir;
}

void SetProgramDir(const QString& folder) { gProgramDir = folder; }

QDateTime Now() { return gClock ? gClock() : QDateTime::currentDateTime(); }
void SetClock(std::function<QDateTime()> clock) { gClock = std::move(clock); }

double Rnd() { return gRandom ? gRandom() : QRandomGenerator::global()->generateDouble(); }
void SetRandom(std::function<double()> random) { gRandom = std::move(random); }

void Log(const QString& functionName, const QString& action)
{
    if (gLog)
        gLog(functionName, action);
}
void SetLogFunction(std::function<void(const QString&, const QString&)> log) { gLog = std::move(log); }
void IgnoreBrokenPipes() { std::signal(SIGPIPE, SIG_IGN); }

} // namespace platform
