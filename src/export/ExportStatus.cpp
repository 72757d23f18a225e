#include "export/ExportStatus.h"

#include "core/Globals.h"
#include "shell/frmMain.h"

void ExportStatus(const QString& text)
{
    if (gFrmMain)
        gFrmMain->SetStatusText(text);
}
