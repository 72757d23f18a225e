#pragma once
// Progress of the export in the main window's status bar (nothing when there is no window).
#include <QString>

void ExportStatus(const QString& text);
