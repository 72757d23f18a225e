#pragma once
#include <string>
// Benchmarks that must stay within a multiple of a baseline register the pair here; the run
// prints each ratio and fails when one is over its limit.

bool RegisterRatio(const char* measured, const char* baseline, double limit);

// A figure a benchmark works out itself (a ratio of medians paired in its own loop): printed with
// the ratios and held to its limit the same way. The last report of a name counts.
void ReportFigure(const std::string& name, double value, double limit);
