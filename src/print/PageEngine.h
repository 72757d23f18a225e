#pragma once
// The page engine every printed document draws with: millimetres on a body 185 mm wide centred on
// the page, the current line, the page breaks, the status texts, and the two print options.
// x arguments are mm from the left margin (the engine adds it); y arguments are mm from the top.
#include "print/PageCanvas.h"

#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>

// The manager cancelled after a print error: the document stops where it is.
struct PrintCancelled : std::runtime_error {
    PrintCancelled() : std::runtime_error("print cancelled") {}
};

class PageEngine {
public:
    // Options as the manager set them (low overhead; a wait before each page).
    PageEngine(PageCanvas& canvas, bool printSimple, bool askForPage);

    static constexpr double kBodyWidth = 185;

    double PrintY = 0;
    double PrintLineHeight = 0;
    double PrintCharWidth = 0;
    double PrintLeftMargin = 0;
    double LineSpacing = 1.5;
    double PrintTextOffset = 0;
    int PrintPageNo = 0;      // page of the current job
    int DocumentPageNo = 0;   // page of the whole document, also across jobs
    QString PrintDocName;

    bool ToPrinter() const { return !m_canvas.IsPreview(); }
    bool Simple() const { return m_simple; }
    PageCanvas& Canvas() { return m_canvas; }
    const PageFont& Font() const { return m_font; }
    double CanvasHeight() const { return m_canvas.SizeMm().height(); }

    // The document frame: spacing (printer only; 1.5 when none), name, page set-up, and the
    // drawing position at the first line.
    void BeginDocument(const QString& docName, std::optional<double> spacing);
    void PrintPageSetup();
    void PrintMoveTo(double x, double y);
    void PrintSetFont(const QString& name, bool bold, bool italic, double size = 10);
    void Bold(double size = 10) { PrintSetFont(QStringLiteral("Arial"), true, false, size); }
    void Regular(double size = 10) { PrintSetFont(QStringLiteral("Arial"), false, false, size); }
    void PrintBox(double x, double y, double width, double height);
    void PrintLine(double x, double y, double width, double height);
    void PrintShadedBox(double x, double y, double width, double height);
    void PrintRule();
    void PrintNewPage();
    void PrintEndDocument();
    void PrintKillDocument();
    void PrintTextAt(double column, const QString& text);
    void PrintTextRight(double column, const QString& text);
    void PrintTextCentre(double column, const QString& text);
    void PrintTextBlock(const QString& title, QString text);
    void PrintEnsureRoom(int lines);
    // The team file's jotter under "MANAGER'S NOTES/JOTTER".
    void PrintJotter();

    // Moves PrintY down by n lines.
    void Down(double lines) { PrintY += lines * PrintLineHeight; }

    // Where the last output left the drawing position (the preview's end).
    double CurrentY() const { return m_currentY; }

private:
    void Text(double x, const QString& text);
    void StartJob();
    // Runs a printer step; on failure asks Retry or Cancel, a few times at most.
    void Attempt(bool (PageCanvas::*step)());

    PageCanvas& m_canvas;
    bool m_simple;
    bool m_askForPage;
    PageFont m_font;
    double m_currentY = 0;
};

// Runs a printer step until it succeeds; after each failure the "PRINT ERROR" box offers Retry
// or Cancel, a few times at most. False when the manager cancelled or the retries ran out.
bool RetryPrintStep(const std::function<bool()>& step, const std::function<QString()>& errorText);

// Splits a free text into the lines of a text block: CR LF or Chr(1) end a line, trailing blank
// lines are dropped, and nothing at all is the single line "None...".
std::vector<QString> TextBlockLines(QString text);
