#include "export/ExportFiles.h"

#include "core/OrdersCheck.h"

void CreateExportFiles(bool doChecks)
{
    if (doChecks && !DataCheckAFewThings(true))
        return;
    // The orders document and orders file are written by the export.
}
