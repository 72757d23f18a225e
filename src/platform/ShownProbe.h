#pragma once
// For start-up measurements: with GAFFERLY_SHOWN_PROBE set in the environment, one line
// "shown <monotonic clock, ns> <programs started>" goes to standard output once the first window
// that isTarget accepts has been exposed and painted. Without the variable nothing is installed.
#include <functional>

class QWindow;

namespace platform {
void ReportFirstShown(std::function<bool(const QWindow*)> isTarget, std::function<int()> programsStarted = {});
} // namespace platform
