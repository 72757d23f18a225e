#pragma once
// The program's start: the splash window, the settings and folders, the league tables, the main
// window at its stored placement.
#include <QStringList>

// True when the main window is shown, false when start-up failed (the failing step has said
// why) and the program must end.
bool Main(const QStringList& arguments);
