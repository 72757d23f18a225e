// Start-up: the program started as a manager starts it (no team named, the file association
// already in place) until its main window is on screen, against a Qt Widgets program that only
// shows one window of the same size. Both run as processes of their own, in alternating order,
// and each says when its window has been exposed and painted (GAFFERLY_SHOWN_PROBE); the time
// is taken from just before the start. Both get the same private HOME and XDG folders.
#include "BenchMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include <unistd.h>

namespace {

double MonotonicSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Started {
    double seconds = -1;  // launch to shown; negative when the window never came
    double cpuSeconds = 0;  // the process's CPU time by then (in clock ticks)
    int programs = 0;     // programs the started program started itself
};

// User and system time of a running process, all its threads.
double CpuSecondsOf(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray text = stat.readAll();
    // The fields after the command name, which is in parentheses and may hold blanks.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return 0;
    return (fields[11].toDouble() + fields[12].toDouble()) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

class StartupEnv {
public:
    StartupEnv()
    {
        const QString home = m_dir.path();
        QDir().mkpath(home + QStringLiteral("/.config/Gafferly"));
        // A manager who gave his name at the first start: no box waits.
        QFile settings(home + QStringLiteral("/.config/Gafferly/Gafferly.ini"));
        if (settings.open(QIODevice::WriteOnly))
            settings.write("[Settings]\nUserName=Bench Manager\n");
        m_environment = QProcessEnvironment::systemEnvironment();
        m_environment.insert(QStringLiteral("HOME"), home);
        m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        m_environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
        m_environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
        m_environment.insert(QStringLiteral("GAFFERLY_SHOWN_PROBE"), QStringLiteral("1"));
    }

    // Starts the program, waits for its window and ends it (killed: nothing of a close is written).
    Started Start(const QString& program) const
    {
        QProcess process;
        process.setProcessEnvironment(m_environment);
        process.setProcessChannelMode(QProcess::SeparateChannels);
        process.setStandardErrorFile(QProcess::nullDevice());
        process.setStandardInputFile(QProcess::nullDevice());
        const double start = MonotonicSeconds();
        process.start(program, {});
        QByteArray line;
        while (!line.contains('\n') && process.waitForReadyRead(30000))
            line += process.readAllStandardOutput();
        const double cpu = CpuSecondsOf(process.processId());
        process.kill();
        process.waitForFinished(5000);

        Started started;
        long long shownNs = 0;
        if (std::sscanf(line.constData(), "shown %lld %d", &shownNs, &started.programs) == 2)
            started = {static_cast<double>(shownNs) * 1e-9 - start, cpu, started.programs};
        return started;
    }

private:
    QTemporaryDir m_dir;
    QProcessEnvironment m_environment;
};

void BM_StartToMainWindowShown(benchmark::State& state)
{
    const QString folder = QCoreApplication::applicationDirPath();
    const QString program = folder + QStringLiteral("/Gafferly");
    const QString minimal = folder + QStringLiteral("/bench_minimal_window");
    StartupEnv env;
    // The first start puts the association in place; every later one finds it there.
    const Started first = env.Start(program);
    if (first.seconds < 0) {
        state.SkipWithError("the program's main window was not shown");
        return;
    }
    std::fprintf(stderr, "first start: %.0f ms, %d programs started (the association written)\n", first.seconds * 1e3,
                 first.programs);

    std::vector<double> programTimes, minimalTimes, programCpu, minimalCpu;
    int programsStarted = 0;
    bool programFirst = true;
    for (auto _ : state) {
        Started ours, floor;
        if (programFirst) {
            ours = env.Start(program);
            floor = env.Start(minimal);
        } else {
            floor = env.Start(minimal);
            ours = env.Start(program);
        }
        programFirst = !programFirst;
        if (ours.seconds < 0 || floor.seconds < 0) {
            state.SkipWithError("a window was not shown");
            return;
        }
        programTimes.push_back(ours.seconds);
        minimalTimes.push_back(floor.seconds);
        programCpu.push_back(ours.cpuSeconds);
        minimalCpu.push_back(floor.cpuSeconds);
        programsStarted = std::max(programsStarted, ours.programs);
        state.SetIterationTime(ours.seconds);
    }
    state.counters["program_ms"] = Median(programTimes) * 1e3;
    state.counters["minimal_ms"] = Median(minimalTimes) * 1e3;
    state.counters["program_cpu_ms"] = Median(programCpu) * 1e3;
    state.counters["minimal_cpu_ms"] = Median(minimalCpu) * 1e3;
    ReportPairedRatios("start to the main window shown / minimal Qt Widgets program",
                       PairRatios(programTimes, minimalTimes), 1.5);
    ReportPairedRatios("start to the main window shown / minimal Qt Widgets program, CPU time",
                       PairRatios(programCpu, minimalCpu), 0);
    ReportCount("processes started at start-up", programsStarted, 0);
}

} // namespace

BENCHMARK(BM_StartToMainWindowShown)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(25);
