#pragma once
// Sending the orders once both files are written: through the relay, through the user's mail
// client, or by hand after looking at the export folder.
#include <QString>

void SendOrderFiles(const QString& rtfPath, const QString& vyiPath);
