/*
 * Passes each export progress message to the platform status text; the export sends an empty
 * string when it has finished.
 */
#include "export/ExportStatus.h"

#include "platform/WindowServices.h"

void ExportStatus(const QString& text) { platform::SetStatusText(text); }
