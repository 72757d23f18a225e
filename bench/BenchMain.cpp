/*
 * Provides the shared harness for the benchmarks. `main` starts a widget application whose
 * `notify` override adds up the wall time spent on showing, layout and paint events and counts
 * paint events per receiver. It installs a handler that answers every modal box, runs the
 * registered benchmarks, then prints each reported figure and fails when a held figure is over its
 * limit. Benchmarks report into one map keyed by name, where a later report replaces an earlier
 * one. `Now`, `PaintSecondsSoFar` and `PaintsOf` return running totals that callers subtract
 * across an operation.
 */
#include "BenchMain.h"

#include "platform/Modal.h"
#include "shell/ui/FormServices.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

double g_paintSeconds = 0;
// Nesting level of timed events: an event sent while another is being timed adds nothing itself,
// so nested paints are not counted twice.
int g_paintDepth = 0;
std::unordered_map<const QObject*, int> g_paints;

// Only these event types are timed; every other type is passed on untimed.
bool ShowsOrPaints(QEvent::Type type)
{
    switch (type) {
    case QEvent::UpdateRequest:
    case QEvent::UpdateLater:
    case QEvent::Paint:
    case QEvent::LayoutRequest:
    case QEvent::Show:
    case QEvent::ShowToParent:
    case QEvent::Hide:
    case QEvent::HideToParent:
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::Polish:
    case QEvent::PolishRequest:
    case QEvent::Expose:
        return true;
    default:
        return false;
    }
}

// Times the showing and painting the window system asks for, apart from the program's own work.
class BenchApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override
    {
        // Paints are counted at every depth, before the nesting check, so nested paint events
        // still count.
        if (event->type() == QEvent::Paint)
            ++g_paints[receiver];
        if (g_paintDepth > 0 || !ShowsOrPaints(event->type()))
            return QApplication::notify(receiver, event);
        // Wall time only: the CPU clock of a thread is a system call, too dear for every event.
        ++g_paintDepth;
        const auto start = std::chrono::steady_clock::now();
        const bool result = QApplication::notify(receiver, event);
        g_paintSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        --g_paintDepth;
        return result;
    }
};

// Benchmarks run unattended: every box is answered with its first button and counted.
class AnswerEverything : public platform::ModalHandler {
public:
    int msgBox(const QString&, int style, const QString&) override
    {
        ++boxes;
        return platform::ButtonsOf(style) == platform::vbYesNo || platform::ButtonsOf(style) == platform::vbYesNoCancel
                   ? platform::vbYes
                   : platform::vbOK;
    }
    QString inputBox(const QString&, const QString&, const QString& text, bool* ok) override
    {
        ++boxes;
        // The input box is accepted, and its given text comes back unchanged.
        if (ok) *ok = true;
        return text;
    }
    // File dialogs and modal dialogs are answered without adding to `boxes`.
    QString fileDialog(const platform::FileDialogRequest&) override { return QString(); }
    int showModal(QDialog*, platform::FormKeep) override { return 1; }
    int boxes = 0;
};

struct Figure {
    double value, limit;
    std::string spread;
    // `limit` is declared before `held`, so it is already set here. A figure from `ReportFigure`
    // with limit 0 is not held, while `ReportCount` passes true and holds even a limit of 0.
    bool held = limit > 0;
};

std::map<std::string, Figure>& Figures()
{
    // A `std::map`, so the figures print in name order, not in report order.
    static std::map<std::string, Figure> figures;
    return figures;
}

} // namespace

void ReportFigure(const std::string& name, double value, double limit) { Figures()[name] = {value, limit, {}}; }

void ReportCount(const std::string& name, double value, double limit) { Figures()[name] = {value, limit, {}, true}; }

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    // For example, {3,1,2} sorts to 1,2,3 and gives 2, {4,1,3,2} gives (2+3)/2 = 2.5, and an empty
    // vector gives 0.
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::vector<double> PairRatios(const std::vector<double>& a, const std::vector<double>& b)
{
    std::vector<double> r;
    // Pairs past the shorter vector are dropped, as is any pair whose `b` is not positive, so `r`
    // can be shorter than both inputs.
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (b[i] > 0)
            r.push_back(a[i] / b[i]);
    return r;
}

void ReportPairedRatios(const std::string& name, const std::vector<double>& ratios, double limit)
{
    std::vector<double> sorted = ratios;
    std::sort(sorted.begin(), sorted.end());
    // With no ratios, nothing is reported and the name stays absent from the printout.
    if (sorted.empty())
        return;
    char spread[96];
    // Quartiles are taken by index: with 8 ratios, `sorted[2]` and `sorted[6]`.
    std::snprintf(spread, sizeof spread, ", middle half %.2f .. %.2f of %zu pairs", sorted[sorted.size() / 4],
                  sorted[sorted.size() * 3 / 4], sorted.size());
    Figures()[name] = {Median(sorted), limit, spread};
}

Instant Now()
{
    timespec cpu{};
    // Only the calling thread's CPU time is read, so work done on other threads is not counted.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
    const auto wall = std::chrono::steady_clock::now().time_since_epoch();
    return {std::chrono::duration<double>(wall).count(), static_cast<double>(cpu.tv_sec) + cpu.tv_nsec * 1e-9};
}

double PaintSecondsSoFar() { return g_paintSeconds; }

int PaintsOf(const QObject* widget)
{
    const auto it = g_paints.find(widget);
    return it == g_paints.end() ? 0 : it->second;
}

void RunEventLoopWork()
{
    // Three rounds, so that events posted while earlier posted events were handled are delivered
    // too.
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

int main(int argc, char** argv)
{
    // Pending writes wait for an event loop only when there is an application; the main window
    // needs a widget one, and it is shown on the display, as the manager sees it. The offscreen
    // platform paints into memory and hides what reaching the screen costs: only when asked.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        // Exit code 2 keeps a missing display apart from exit code 1, which means a figure over
        // its limit or bad arguments.
        if (qEnvironmentVariableIsEmpty("DISPLAY")) {
            std::fprintf(stderr, "No display: run under xvfb-run, or set QT_QPA_PLATFORM=offscreen.\n");
            return 2;
        }
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    // Constructed before the form services and the benchmarks, which create widgets.
    BenchApplication app(argc, argv);
    InstallFormServices();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    AnswerEverything answers;
    platform::SetModalHandler(&answers);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    platform::SetModalHandler(nullptr);
    std::printf("platform: %s\n", qPrintable(QGuiApplication::platformName()));
    int failed = 0;
    for (const auto& [name, figure] : Figures()) {
        if (figure.held)
            std::printf("%s = %.2f (limit %.1f%s)\n", name.c_str(), figure.value, figure.limit, figure.spread.c_str());
        else
            std::printf("%s = %.2f (not held%s)\n", name.c_str(), figure.value, figure.spread.c_str());
        // A held figure of 5.3 against a limit of 5.0 counts as one failure; a figure that is not
        // held never fails.
        if (figure.held && figure.value > figure.limit)
            ++failed;
    }
    return failed ? 1 : 0;
}
