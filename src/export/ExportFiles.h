#pragma once
// Creating the session's orders files for the operator and sending them.
#include "core/TabSaved.h"

#include <QString>

#include <optional>

struct SessionOrders;

// With DoChecks the whole-orders check runs first and nothing more happens when the manager
// keeps working on the orders.
void CreateExportFiles(const TabSaved& saved, bool doChecks);

// The league name the file names are built from: [International] for an international or
// representative squad, else [League]; "Unknown League" when missing.
QString ExportLeagueName(const SessionOrders& orders);
// The team number of the orders file's name from [Team] TeamNo as stored; none when it is not a
// number (the export then makes no file).
std::optional<int> OrdersFileTeamNo(const QString& teamNoText);
// The orders document's file name (no folder): the team's name, after the first three letters
// of the league and "-" for an international or representative squad; made safe as a file name.
QString RtfFileName(const QString& leagueName, bool international, const QString& teamName);
