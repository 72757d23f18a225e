#include "export/SendOrders.h"

#include "core/Globals.h"
#include "platform/Modal.h"
#include "platform/Shell.h"

void SendOrderFiles(const QString& /*rtfPath*/, const QString& /*vyiPath*/)
{
    // Until mail sending is here, the files are sent by hand.
    const int answer = platform::MsgBox(QStringLiteral("VIEW CREATED FILES?"), platform::vbYesNo | platform::vbQuestion,
                                        gAppTitle);
    if (answer == platform::vbYes)
        platform::ShellOpen(gExportDir);
}
