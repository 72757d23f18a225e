#pragma once
// Sending the orders once both files are written: through the relay, through the user's mail
// client, or by hand after looking at the export folder.
#include <QString>

// DatVersion: the page definitions file's version as the export read it; "" asks the file.
void SendOrderFiles(const QString& rtfPath, const QString& vyiPath, const QString& datVersion = QString());
