#pragma once
// The five printed documents of the open team. Each draws on the engine's canvas, the printer's
// jobs or the preview picture, from the saved team file; false when a print error was cancelled.
#include "print/PageEngine.h"

#include <functional>
#include <optional>

bool PrintCompletedOrders(PageEngine& engine, std::optional<double> spacing = {});
bool PrintIntTeamSheet(PageEngine& engine, std::optional<double> spacing = {});
bool PrintFullTurnsheet(PageEngine& engine, std::optional<double> spacing = {});
bool PrintShortTurnsheet(PageEngine& engine, std::optional<double> spacing = {});
bool PrintBlankOrders(PageEngine& engine, std::optional<double> spacing = {});

// The document frame: begins the document, draws its body and ends it; a print error the manager
// cancels abandons the job.
bool PrintDocument(PageEngine& engine, const QString& docName, std::optional<double> spacing,
                   const std::function<void()>& body);
// Whether the team's files can all be read; else one box names each that cannot, and nothing
// may be printed from the defaults their reads would give.
bool TeamFilesPrintable();

// Money as every document writes it, whatever the machine's locale: "£1,234.50", "-£20.00";
// without pence "£1,235".
QString Money(double value, bool pence = true);
// A whole number with thousands grouped: "12,500".
QString Grouped(double value);

// The operator's contact lines of the league settings file, with their defaults.
QString ContactReturn();
QString ContactLine();
QString ContactRemember();
