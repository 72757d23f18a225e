#pragma once
#include <string>
#include <vector>

class QObject;

// Each benchmark pairs its operation with a floor in its own loop and reports the figures here: the
// run prints them all at its end and fails when one is over its limit (a limit of 0 holds nothing).
// The last report of a name counts.
void ReportFigure(const std::string& name, double value, double limit);

// A count held to its limit, 0 included.
void ReportCount(const std::string& name, double value, double limit);

double Median(std::vector<double> values);

// a[i] / b[i] for each pair measured in the same iteration.
std::vector<double> PairRatios(const std::vector<double>& a, const std::vector<double>& b);

// The ratios of an operation to its floor, one per pair measured in the same loop: their median
// is printed with the spread (the middle half of the ratios, from the first to the third quartile)
// and held to the limit.
void ReportPairedRatios(const std::string& name, const std::vector<double>& ratios, double limit);

// Wall-clock and CPU seconds (the CPU time of this thread, which a loaded machine hardly changes).
struct Instant {
    double wall = 0;
    double cpu = 0;
};
Instant Now();
inline Instant operator-(Instant a, Instant b) { return {a.wall - b.wall, a.cpu - b.cpu}; }

// Wall-clock seconds spent so far showing, laying out and painting widgets: the handling of the
// events that do it (update requests, paints, layout requests, shows and hides, resizes, moves,
// polishing), taken at their outermost level.
double PaintSecondsSoFar();

// How many paint events a widget has received so far.
int PaintsOf(const QObject* widget);

// What the event loop does after an operation before the next input: posted events (layout
// requests, the window's update request and what they post in turn) and deferred deletions.
void RunEventLoopWork();
