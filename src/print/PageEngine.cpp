/*
 * Lays out every printed document on a PageCanvas, in millimetres, keeping the drawing position in
 * PrintY and the line metrics set up when a job starts. BeginDocument must come first: it starts
 * the job through PrintPageSetup, which sets the font, PrintLineHeight, PrintCharWidth, the left
 * margin and the first PrintY that every later call depends on. Text items check PrintY against
 * the canvas height and break the page themselves. On the preview a break only draws a rule and a
 * gap on the one long picture, while on a printer it moves to a new page or, with askForPage, ends
 * the job and starts a new one. Printer steps go through Attempt, which turns a cancelled retry
 * into PrintCancelled so that the document unwinds to its caller.
 */
#include "print/PageEngine.h"

#include "core/Globals.h"
#include "core/TeamFile.h"
#include "platform/Modal.h"
#include "platform/System.h"
#include "platform/WindowServices.h"

#include <algorithm>
#include <cmath>

namespace {

// A printer that keeps failing is given up after this many retries.
constexpr int kRetries = 3;
// The printer's error number for any fault of the print job.
constexpr int kPrinterError = 482;

} // namespace

PageEngine::PageEngine(PageCanvas& canvas, bool printSimple, bool askForPage)
    : m_canvas(canvas), m_simple(printSimple), m_askForPage(askForPage)
{
}

// Spacing is applied only when printing; the preview keeps the LineSpacing and PrintTextOffset it
// has. For example, a spacing of 1.5 gives an offset of 0.25, so text is drawn a quarter of the
// spaced line below PrintY. Any spacing of 1 or less gives an offset of 0.
void PageEngine::BeginDocument(const QString& docName, std::optional<double> spacing)
{
    if (ToPrinter()) {
        LineSpacing = spacing.value_or(1.5);
        PrintTextOffset = std::max(0.0, (LineSpacing - 1) / 2);
    }
    PrintDocName = docName;
    DocumentPageNo = 1;
    // This must come before PrintMoveTo, because it is what sets PrintY to the first line.
    PrintPageSetup();
    PrintMoveTo(0, PrintY);
}

// tries counts failures. After failures 0, 1 and 2 the manager is asked Retry or Cancel. After the
// fourth failure only a message box is shown and the result is false, so there are at most four
// attempts in all. errorText is read after each failure, so it describes that failure.
bool RetryPrintStep(const std::function<bool()>& step, const std::function<QString()>& errorText)
{
    for (int tries = 0;; ++tries) {
        if (step())
            return true;
        const QString text = QStringLiteral("PRINT ERROR\r\rAn error occurred whilst printing...\r\rError (") +
                             QString::number(kPrinterError) + QStringLiteral(") Printer error: ") + errorText();
        if (tries < kRetries) {
            if (platform::Ask(text, platform::vbRetryCancel | platform::vbCritical | platform::vbKeepCancel,
                                 gAppTitle) == platform::vbRetry)
                continue;
        } else {
            platform::MsgBox(text, platform::vbCritical, gAppTitle);
        }
        return false;
    }
}

// step is StartJob or NewPage. A false result from RetryPrintStep becomes PrintCancelled, which
// PrintDocument catches.
void PageEngine::Attempt(bool (PageCanvas::*step)())
{
    if (!RetryPrintStep([&] { return (m_canvas.*step)(); }, [&] { return m_canvas.ErrorText(); }))
        throw PrintCancelled();
}

void PageEngine::PrintPageSetup()
{
    // PrintPageNo restarts at 1 with each job, while DocumentPageNo goes on. With askForPage,
    // every page is a job of its own.
    if (ToPrinter()) {
        Attempt(&PageCanvas::StartJob);
        PrintPageNo = 1;
        platform::SetStatusText(QStringLiteral("Printing Page ") + QString::number(DocumentPageNo) + QStringLiteral(" of ") +
                                PrintDocName + QStringLiteral("..."));
    } else {
        // The preview's start is not retried, and its result is ignored.
        m_canvas.StartJob();
        platform::SetStatusText(QStringLiteral("Preparing ") + PrintDocName + QStringLiteral("..."));
    }
    platform::DoEvents();
    // The line height and character width are always measured in bold 10-point Arial, whatever
    // font the document uses later.
    Bold();
    PrintLineHeight = PageTextHeight(m_font);
    PrintCharWidth = PageTextWidth(m_font, QStringLiteral("H"));
    if (ToPrinter())
        PrintLineHeight *= LineSpacing;
    // The page begins one line down.
    PrintY = PrintLineHeight;
    // This centres the 185 mm body on the canvas. A canvas 200 mm wide gives a margin of 7.5 mm,
    // and a canvas narrower than the body gives 0.
    PrintLeftMargin = std::max(0.0, (m_canvas.SizeMm().width() - kBodyWidth) / 2);
}

// The x argument is ignored. Only y is kept, as CurrentY, which becomes the preview's bottom.
void PageEngine::PrintMoveTo(double, double y) { m_currentY = y; }

void PageEngine::PrintSetFont(const QString& name, bool bold, bool italic, double size)
{
    // The new font is used by the next Text call and by every width measured after it.
    m_font = PageFont{name, bold, italic, size};
}

void PageEngine::PrintBox(double x, double y, double width, double height)
{
    m_canvas.Draw({PageItem::Box, PrintLeftMargin + x, y, width, height, {}, {}});
}

void PageEngine::PrintLine(double x, double y, double width, double height)
{
    // In simple mode, lines are dropped on the preview as well as on paper.
    if (m_simple)
        return;
    m_canvas.Draw({PageItem::Line, PrintLeftMargin + x, y, width, height, {}, {}});
}

void PageEngine::PrintShadedBox(double x, double y, double width, double height)
{
    // Shading is dropped only when printing in simple mode; the preview still shows it.
    const bool plain = m_simple && ToPrinter();
    m_canvas.Draw({plain ? PageItem::Box : PageItem::ShadedBox, PrintLeftMargin + x, y, width, height, {}, {}});
}

void PageEngine::PrintRule()
{
    // With a 200 mm canvas and a 7.5 mm margin, the rule is 185 mm wide. On a canvas narrower than
    // the body it spans the whole width.
    const double width = m_canvas.SizeMm().width() - 2 * PrintLeftMargin;
    // On paper the rule is a 0.05 mm box at a whole-millimetre y; on the preview it is a
    // zero-height line at the exact y.
    if (ToPrinter())
        m_canvas.Draw({PageItem::Box, PrintLeftMargin, std::round(PrintY), width, 0.05, {}, {}});
    else
        m_canvas.Draw({PageItem::Line, PrintLeftMargin, PrintY, width, 0, {}, {}});
}

void PageEngine::PrintNewPage()
{
    // The preview never breaks a page. It marks the break with a rule and two lines of space.
    if (!ToPrinter()) {
        PrintRule();
        Down(2);
        return;
    }
    PrintY = 0;
    ++PrintPageNo;
    ++DocumentPageNo;
    // DocumentPageNo is raised first, so the message names the page about to come. The job is
    // ended and a new one is started after the message is dismissed. PrintPageSetup then resets
    // PrintY to one line and the font to bold, whereas NewPage leaves PrintY at 0 and the font
    // unchanged.
    if (m_askForPage) {
        m_canvas.EndJob(PrintY);
        platform::SetStatusText(QStringLiteral("Waiting for user..."));
        platform::MsgBox(QStringLiteral("WAITING FOR PAGE\r\rWaiting for page ") + QString::number(DocumentPageNo),
                         platform::vbExclamation, QStringLiteral("Printing ") + PrintDocName);
        PrintPageSetup();
    } else {
        Attempt(&PageCanvas::NewPage);
    }
    platform::SetStatusText(QStringLiteral("Printing Page ") + QString::number(DocumentPageNo) + QStringLiteral(" of ") +
                            PrintDocName + QStringLiteral("..."));
    platform::DoEvents();
}

// PrintDocument moves the position to PrintY first, so the preview ends at the current line.
void PageEngine::PrintEndDocument() { m_canvas.EndJob(m_currentY); }

void PageEngine::PrintKillDocument()
{
    m_canvas.KillJob();
    platform::SetNormalPointer();
}

void PageEngine::Text(double x, const QString& text)
{
    // The break is tested at the offset line top. After a break, y is worked out again from the
    // new PrintY.
    if (PrintY + PrintTextOffset * PrintLineHeight > CanvasHeight())
        PrintNewPage();
    const double y = ToPrinter() ? PrintY + PrintTextOffset * PrintLineHeight : PrintY;
    m_canvas.Draw({PageItem::Text, PrintLeftMargin + x, y, 0, 0, text, m_font});
    // This uses the unspaced text height, so CurrentY is the bottom of the glyphs, not of the
    // spaced line.
    m_currentY = y + PageTextHeight(m_font);
}

// Texts stand half an H width in from their column. For example, with PrintCharWidth 2.4, column
// 10 gives x 11.2.
void PageEngine::PrintTextAt(double column, const QString& text) { Text(column + PrintCharWidth / 2, text); }

void PageEngine::PrintTextRight(double column, const QString& text)
{
    // The text's right end falls at column plus half an H width.
    Text(column + PrintCharWidth / 2 - PageTextWidth(m_font, text), text);
}

void PageEngine::PrintTextCentre(double column, const QString& text)
{
    Text(column + PrintCharWidth / 2 - PageTextWidth(m_font, text) / 2, text);
}

// For example, "A\r\n\r\nB" followed by Chr(1) gives "A", "", "B". A lone CR or LF does not end a
// line. Input of only "\r\n" yields one blank line, which is then dropped, so the result is
// "None...".
std::vector<QString> TextBlockLines(QString text)
{
    static const QString crlf = QStringLiteral("\r\n");
    std::vector<QString> lines;
    while (!text.isEmpty()) {
        const qsizetype atCrLf = text.indexOf(crlf);
        const qsizetype atMark = text.indexOf(QChar(1));
        if (atCrLf < 0 && atMark < 0) {
            lines.push_back(text);
            break;
        }
        const bool byCrLf = atCrLf >= 0 && (atMark < 0 || atCrLf < atMark);
        const qsizetype at = byCrLf ? atCrLf : atMark;
        lines.push_back(text.left(at));
        text = text.mid(at + (byCrLf ? 2 : 1));
        // Each extra CR LF right after a break, whether that break was a CR LF or a Chr(1), adds
        // one empty line.
        while (text.startsWith(crlf)) {
            lines.emplace_back();
            text = text.mid(2);
        }
    }
    // A trailing line of spaces counts as blank too.
    while (!lines.empty() && lines.back().trimmed().isEmpty())
        lines.pop_back();
    if (lines.empty())
        lines.push_back(QStringLiteral("None..."));
    return lines;
}

void PageEngine::PrintTextBlock(const QString& title, QString text)
{
    const std::vector<QString> lines = TextBlockLines(std::move(text));
    const double n = static_cast<double>(lines.size());
    // A block that fits on a page starts on a new one rather than be split; a longer one starts
    // here and goes on over as many pages as it needs.
    const bool fitsOnAPage = (n + 1) * PrintLineHeight <= CanvasHeight();
    // For example, with a 6 mm line and a 270 mm canvas, a block fits when it has at most 44
    // lines. It then moves to a new page if its lines would run past the bottom from PrintY. The
    // preview never moves it.
    if (ToPrinter() && fitsOnAPage && PrintY + n * PrintLineHeight > CanvasHeight())
        PrintNewPage();
    Bold();
    PrintShadedBox(0, PrintY, kBodyWidth, PrintLineHeight);
    PrintTextAt(0, title);
    Down(1);
    Regular();
    // A block longer than the page is framed page by page rather than past the page's end.
    double top = PrintY;
    for (const QString& line : lines) {
        // The PrintY > top test keeps a page that has only just begun from being framed empty and
        // broken again.
        if (ToPrinter() && PrintY + PrintLineHeight > CanvasHeight() && PrintY > top) {
            PrintBox(0, top, kBodyWidth, PrintY - top);
            PrintNewPage();
            top = PrintY;
        }
        PrintTextAt(0, line);
        Down(1);
    }
    // This closes the last frame. On the preview, which never breaks inside a block, it is the
    // only frame.
    PrintBox(0, top, kBodyWidth, PrintY - top);
}

void PageEngine::PrintEnsureRoom(int lines)
{
    // This is a no-op on the preview, whose picture only grows.
    if (ToPrinter() && PrintY + lines * PrintLineHeight > CanvasHeight())
        PrintNewPage();
}

void PageEngine::PrintJotter()
{
    Bold();
    QString text;
    // An empty text prints as the single line "None...".
    DataTextRetrieve(QStringLiteral("[Jotter]"), text, false);
    PrintTextBlock(QStringLiteral("MANAGER'S NOTES/JOTTER"), text);
}
