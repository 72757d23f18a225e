/*
 * Runs one document inside the common frame and supplies the number formats and contact texts that
 * documents share. PrintDocument refuses to start when a team source file cannot be read.
 * Otherwise it begins the document, runs the body and ends the job. A PrintCancelled exception
 * from a print step, or any file read that fails during the body, kills the job instead and
 * reports the unread files. The money and grouping helpers round with vb::RoundToInt64, and the
 * contact texts come from the Contacts section of the ini file with built-in defaults.
 */
#include "print/Documents.h"

#include "core/Globals.h"
#include "core/LoadSaveIni.h"
#include "core/TeamFile.h"
#include "core/VbConv.h"
#include "export/CreateRtf.h"
#include "platform/System.h"

#include <cmath>

namespace {
const QString kNotPrinted = QStringLiteral("I am unable to print this document...");
const QString kNotShown = QStringLiteral("I am unable to show this document...");

// A page drawn for the View tab is shown, not printed: the box says which.
const QString& NotDrawn(const PageEngine& engine) { return engine.ToPrinter() ? kNotPrinted : kNotShown; }
} // namespace

bool TeamFilesPrintable()
{
    return TellUnread(UnreadableOf(TeamSourceFiles()), QStringLiteral("FILE READ ERROR"), kNotPrinted);
}

bool PrintDocument(PageEngine& engine, const QString& docName, std::optional<double> spacing,
                   const std::function<void()>& body)
{
    // A file that cannot be read gives its keys' defaults: no page is printed from those.
    if (!TellUnread(UnreadableOf(TeamSourceFiles()), QStringLiteral("FILE READ ERROR"), NotDrawn(engine)))
        return false;
    // This collects file reads that fail while the body runs. Any one of them cancels the document
    // after it has been drawn.
    platform::ProfileReadFailures unread;
    try {
        engine.BeginDocument(docName, spacing);
        body();
        if (!unread.All().empty())
            throw PrintCancelled();
        // Ending at PrintY makes the preview picture stop at the current line.
        engine.PrintMoveTo(0, engine.PrintY);
        engine.PrintEndDocument();
    } catch (const PrintCancelled&) {
        // The job is killed before the unread files are reported, so nothing half-drawn goes out.
        engine.PrintKillDocument();
        TellUnread(unread.All(), QStringLiteral("FILE READ ERROR"), NotDrawn(engine));
        return false;
    }
    if (engine.ToPrinter())
        platform::SetNormalPointer();
    return true;
}

QString Grouped(double value)
{
    // The value is rounded as a magnitude. For example, -1234.6 gives 1235, shown as "-1,235".
    const qlonglong whole = vb::RoundToInt64(std::fabs(value));
    QString digits = QString::number(whole);
    // Commas are inserted from the right every three digits, never before the first digit.
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(','));
    // The minus sign appears only when the value is -0.5 or less, so -0.4 shows as "0".
    return (value <= -0.5 ? QStringLiteral("-") : QString()) + digits;
}

QString Money(double value, bool pence)
{
    // Whole pence first; without pence they are cut off, not rounded into the pounds.
    const qlonglong allPence = vb::RoundToInt64(value * 100);
    const qlonglong size = allPence < 0 ? -allPence : allPence;
    QString text = QStringLiteral("\u00A3") + Grouped(static_cast<double>(size / 100));
    if (pence)
        text += QLatin1Char('.') + QStringLiteral("%1").arg(size % 100, 2, 10, QLatin1Char('0'));
    // Without pence, a loss of under a pound shows no sign. For example, -0.50 gives "£0", but
    // "-£0.50" with pence.
    return (pence ? allPence < 0 : allPence <= -100) ? QStringLiteral("-") + text : text;
}

QString ContactReturn()
{
    return IniRead(gIniFile, QStringLiteral("Contacts"), QStringLiteral("Return"), DefaultReturnAddress());
}

QString ContactLine()
{
    return IniRead(gIniFile, QStringLiteral("Contacts"), QStringLiteral("Contact"), DefaultContactLine());
}

QString ContactRemember()
{
    return IniRead(gIniFile, QStringLiteral("Contacts"), QStringLiteral("Remember"),
                   QStringLiteral("Remember to enclose an SSAE of at least 9 x 6 if you haven't paid for mailing"));
}
