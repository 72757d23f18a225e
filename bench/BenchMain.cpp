#include "BenchMain.h"

#include "platform/Modal.h"
#include "shell/ui/FormServices.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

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
        if (ok) *ok = true;
        return text;
    }
    QString fileDialog(const platform::FileDialogRequest&) override { return QString(); }
    int showModal(QDialog*) override { return 1; }
    int boxes = 0;
};

struct Ratio {
    std::string measured, baseline;
    double limit;
};

std::vector<Ratio>& Ratios()
{
    static std::vector<Ratio> ratios;
    return ratios;
}

// Keeps the mean real time of each benchmark for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                times[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

struct Figure {
    double value, limit;
};

std::map<std::string, Figure>& Figures()
{
    static std::map<std::string, Figure> figures;
    return figures;
}

} // namespace

void ReportFigure(const std::string& name, double value, double limit) { Figures()[name] = {value, limit}; }

bool RegisterRatio(const char* measured, const char* baseline, double limit)
{
    Ratios().push_back({measured, baseline, limit});
    return true;
}

int main(int argc, char** argv)
{
    // Pending writes wait for an event loop only when there is an application; the main window
    // needs a widget one.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    InstallFormServices();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    AnswerEverything answers;
    platform::SetModalHandler(&answers);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    platform::SetModalHandler(nullptr);
    int failed = 0;
    for (const Ratio& r : Ratios()) {
        const auto a = reporter.times.find(r.measured);
        const auto b = reporter.times.find(r.baseline);
        if (a == reporter.times.end() || b == reporter.times.end() || b->second <= 0)
            continue;
        const double ratio = a->second / b->second;
        std::printf("%s / %s = %.2f (limit %.0f)\n", r.measured.c_str(), r.baseline.c_str(), ratio, r.limit);
        if (ratio > r.limit)
            ++failed;
    }
    for (const auto& [name, figure] : Figures()) {
        std::printf("%s = %.2f (limit %.1f)\n", name.c_str(), figure.value, figure.limit);
        if (figure.value > figure.limit)
            ++failed;
    }
    return failed ? 1 : 0;
}
