// The page engine on a recording canvas: where text lands, page breaks, the two print options,
// text blocks and print errors.
#include "core/Globals.h"
#include "print/Documents.h"
#include "support/ScriptedModal.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

namespace {

// The page size given to every recording canvas here; the page-break cases count lines against its
// height of 287.
const QSizeF kPage(200, 287);
// The font behind the line height: PrintLineHeight is the spacing factor times this font's text
// height.
const PageFont kBold10{QStringLiteral("Arial"), true, false, 10};

// Flattens the recorded pages into one list holding items of a single kind, in drawing order
// across the pages.
std::vector<PageItem> Items(const RecordingCanvas& c, PageItem::Kind kind)
{
    std::vector<PageItem> found;
    for (const auto& page : c.pages)
        for (const PageItem& item : page)
            if (item.kind == kind)
                found.push_back(item);
    return found;
}

// Writes Lines lines of text, one line apart.
void WriteLines(PageEngine& e, int lines)
{
    for (int i = 0; i < lines; ++i) {
        // Each line is printed at column 0 and followed by Down(1), so n lines advance PrintY by n
        // line heights.
        e.PrintTextAt(0, QStringLiteral("line %1").arg(i));
        e.Down(1);
    }
}

} // namespace

TEST(PageEngine, TextSitsInItsLineByTheSpacingAndIndentedByHalfAnH)
{
    struct Case {
        std::optional<double> spacing;
        double lineFactor, offset;
    } cases[] = {{std::nullopt, 1.5, 0.25}, {1.25, 1.25, 0.125}, {0.8, 0.8, 0}};
    for (const Case& c : cases) {
        RecordingCanvas canvas(false, kPage);
        PageEngine e(canvas, false, false);
        e.BeginDocument(QStringLiteral("Doc"), c.spacing);
        EXPECT_NEAR(e.PrintLineHeight, c.lineFactor * PageTextHeight(kBold10), 1e-9);
        EXPECT_NEAR(e.PrintY, e.PrintLineHeight, 1e-9);
        // A page 200 wide gets a margin of 7.5; the narrower preview page in the next test gets
        // none.
        EXPECT_NEAR(e.PrintLeftMargin, 7.5, 1e-9);
        e.PrintTextAt(10, QStringLiteral("Left"));
        e.PrintTextRight(100, QStringLiteral("Right"));
        e.PrintTextCentre(150, QStringLiteral("Centre"));
        const auto texts = Items(canvas, PageItem::Text);
        ASSERT_EQ(texts.size(), 3u);
        // Every text is also indented by half a character width, so "Left" at column 10 lands at
        // 7.5 + 10 + h.
        const double h = e.PrintCharWidth / 2;
        EXPECT_NEAR(texts[0].x, 7.5 + 10 + h, 1e-9);
        EXPECT_NEAR(texts[0].y, e.PrintY + c.offset * e.PrintLineHeight, 1e-9);
        // Right-aligned text ends at its column and centred text has its middle there, after the
        // same margin and indent.
        EXPECT_NEAR(texts[1].x + PageTextWidth(kBold10, QStringLiteral("Right")), 7.5 + 100 + h, 1e-9);
        EXPECT_NEAR(texts[2].x + PageTextWidth(kBold10, QStringLiteral("Centre")) / 2, 7.5 + 150 + h, 1e-9);
    }
}

TEST(PageEngine, PreviewUsesPlainLinesAndANarrowPageHasNoMargin)
{
    RecordingCanvas preview(true, QSizeF(150, 1000));
    PageEngine e(preview, false, false);
    // The preview ignores the asked-for spacing of 2.0: its line height is the bare text height,
    // and text sits right on PrintY.
    e.BeginDocument(QStringLiteral("Doc"), 2.0);
    EXPECT_NEAR(e.PrintLineHeight, PageTextHeight(kBold10), 1e-9);
    EXPECT_EQ(e.PrintLeftMargin, 0);
    e.PrintTextAt(0, QStringLiteral("A"));
    EXPECT_NEAR(Items(preview, PageItem::Text).front().y, e.PrintY, 1e-9);

    // A page break in the preview is a rule and a gap on the one long picture.
    const double y = e.PrintY;
    // A break in the preview adds no page: it draws one rule at the old PrintY and moves two lines
    // down.
    e.PrintNewPage();
    EXPECT_EQ(preview.pages.size(), 1u);
    EXPECT_NEAR(e.PrintY, y + 2 * e.PrintLineHeight, 1e-9);
    ASSERT_EQ(Items(preview, PageItem::Line).size(), 1u);
    EXPECT_NEAR(Items(preview, PageItem::Line).front().y, y, 1e-9);
    e.PrintMoveTo(0, e.PrintY);
    e.PrintEndDocument();
    // Ending the document makes the picture's height the point where printing stopped.
    EXPECT_NEAR(preview.heightMm, e.PrintY, 1e-9);
}

TEST(PageEngine, PageBreaksWithAndWithoutWaitingForEachPage)
{
    for (bool ask : {false, true}) {
        TestEnv env;
        ScriptedModal modal;
        if (ask)
            modal.MsgBox("WAITING FOR PAGE\r\rWaiting for page 2").MsgBox("WAITING FOR PAGE\r\rWaiting for page 3");
        RecordingCanvas canvas(false, kPage);
        PageEngine e(canvas, false, ask);
        e.BeginDocument(QStringLiteral("Doc"), 1.25);
        // The number of lines that fit on a page; writing two pages' worth plus five forces two
        // breaks and so three pages.
        const int perPage = static_cast<int>(kPage.height() / e.PrintLineHeight);
        WriteLines(e, 2 * perPage + 5);
        e.PrintEndDocument();
        EXPECT_EQ(e.DocumentPageNo, 3);
        EXPECT_EQ(canvas.pages.size(), 3u);
        if (ask) {
            // Waiting makes each page a job of its own, with start and end; without it there is
            // one job with page events in between.
            EXPECT_EQ(canvas.events, (std::vector<QString>{"start", "end", "start", "end", "start", "end"}));
            EXPECT_EQ(modal.seen.at(1).title, "Printing Doc");
        } else {
            EXPECT_EQ(canvas.events, (std::vector<QString>{"start", "page", "page", "end"}));
        }
        // Nothing starts below the page.
        for (const PageItem& t : Items(canvas, PageItem::Text))
            EXPECT_LE(t.y, kPage.height());
    }
}

TEST(PageEngine, LowOverheadDropsLinesAndShadingOnlyOnPaper)
{
    for (bool preview : {false, true}) {
        RecordingCanvas canvas(preview, kPage);
        // The true second argument is the option under test: on paper it drops the line and the
        // shading, keeps the box, and draws the rule as a thin box.
        PageEngine e(canvas, true, false);
        e.BeginDocument(QStringLiteral("Doc"), {});
        e.PrintLine(0, 10, 50, 0);
        e.PrintShadedBox(0, 20, 50, 5);
        e.PrintBox(0, 30, 50, 5);
        e.PrintRule();
        EXPECT_EQ(Items(canvas, PageItem::ShadedBox).size(), preview ? 1u : 0u);
        EXPECT_EQ(Items(canvas, PageItem::Box).size(), preview ? 1u : 3u);  // the rule is a thin box on paper
        EXPECT_EQ(Items(canvas, PageItem::Line).size(), preview ? 1u : 0u);  // only the preview's rule
    }
}

TEST(TextBlockLines, SplitsAtLineEndsAndMarksAndDropsTrailingBlankLines)
{
    // Character 1 is a line mark and splits a line just as a line end does.
    const QString mark(QChar(1));
    struct Case {
        QString text;
        std::vector<QString> lines;
    } cases[] = {
        {"", {"None..."}},
        {"  \r\n \r\n", {"None..."}},
        {"A\r\n\r\nB\r\n\r\n", {"A", "", "B"}},
        {"A" + mark + "BC", {"A", "BC"}},
        {"A\r\nB", {"A", "B"}},
        {"A" + mark + "\r\n\r\nB", {"A", "", "", "B"}},
    };
    // An empty or all-blank text gives the single line "None...". Trailing blank lines are
    // dropped, but blank lines inside the text stay, so a mark followed by two line ends gives two
    // empty lines.
    for (const Case& c : cases)
        EXPECT_EQ(TextBlockLines(c.text), c.lines) << c.text.toStdString();
}

TEST(PageEngine, TextBlockLongerThanAPageIsFramedOnEachPage)
{
    RecordingCanvas canvas(false, kPage);
    PageEngine e(canvas, false, false);
    e.BeginDocument(QStringLiteral("Doc"), 1.25);
    QStringList lines;
    // At 1.25 spacing, 80 lines overrun one page of 287, so the block runs onto a second page.
    for (int i = 0; i < 80; ++i)
        lines << QStringLiteral("note %1").arg(i);
    e.PrintTextBlock(QStringLiteral("TITLE"), lines.join("\r\n"));
    ASSERT_EQ(canvas.pages.size(), 2u);
    for (const auto& page : canvas.pages) {
        const auto boxes = std::count_if(page.begin(), page.end(), [](const PageItem& i) { return i.kind == PageItem::Box; });
        // Each page gets exactly one frame around its part of the block, and no item crosses the
        // page foot.
        EXPECT_EQ(boxes, 1);
        for (const PageItem& item : page)
            EXPECT_LE(item.y + item.h, kPage.height() + 1e-9);
    }
    const auto texts = Items(canvas, PageItem::Text);
    // 81 texts are the title once plus the 80 notes, so the title is not repeated on page two.
    ASSERT_EQ(texts.size(), 81u);
    EXPECT_EQ(texts.back().text, "note 79");
}

TEST(PageEngine, EnsureRoomStartsACountedPageOnlyWhenTheRowsDoNotFit)
{
    RecordingCanvas canvas(false, kPage);
    PageEngine e(canvas, false, false);
    e.BeginDocument(QStringLiteral("Doc"), 1.25);
    // On a fresh page 24 rows fit, so no new page is started.
    e.PrintEnsureRoom(24);
    EXPECT_EQ(canvas.pages.size(), 1u);
    // With only ten lines left, 24 rows do not fit: a new counted page starts and PrintY goes back
    // to 0.
    e.PrintY = kPage.height() - 10 * e.PrintLineHeight;
    e.PrintEnsureRoom(24);
    EXPECT_EQ(canvas.pages.size(), 2u);
    EXPECT_EQ(e.DocumentPageNo, 2);
    EXPECT_EQ(e.PrintY, 0);
}

TEST(PageEngine, APrintErrorIsRetriedAFewTimesThenReported)
{
    TestEnv env;
    {
        ScriptedModal modal;
        // The first start fails once; a Retry answer to the critical Retry/Cancel box starts the
        // job again, and this time it succeeds.
        modal.MsgBox("PRINT ERROR\r\rAn error occurred whilst printing...", platform::vbRetry);
        RecordingCanvas canvas(false, kPage);
        canvas.failStarts = 1;
        PageEngine e(canvas, false, false);
        EXPECT_TRUE(PrintDocument(e, QStringLiteral("Doc"), {}, [&] { e.PrintTextAt(0, QStringLiteral("X")); }));
        EXPECT_EQ(canvas.events, (std::vector<QString>{"failed", "start", "end"}));
        EXPECT_EQ(modal.seen.at(0).style, platform::vbRetryCancel | platform::vbCritical);
    }
    {
        ScriptedModal modal;
        // Starts never succeed: three Retry answers are used up, then the next failure is reported
        // in an OK-only box, the job is killed and the document returns false.
        for (int i = 0; i < 3; ++i)
            modal.MsgBox("PRINT ERROR", platform::vbRetry);
        modal.MsgBox("PRINT ERROR", platform::vbOK);
        RecordingCanvas canvas(false, kPage);
        canvas.failStarts = 100;
        PageEngine e(canvas, false, false);
        EXPECT_FALSE(PrintDocument(e, QStringLiteral("Doc"), {}, [] {}));
        EXPECT_EQ(modal.seen.back().style, platform::vbOKOnly | platform::vbCritical);
        EXPECT_EQ(canvas.events.back(), "kill");
    }
    // Cancel, Escape and the close box of the real box abandon the document.
    for (const int answer : {int(platform::vbCancel), ScriptedModal::kEscape, ScriptedModal::kCloseBox}) {
        // Any of these answers ends the document after one failed start, with the job killed and
        // false returned.
        SCOPED_TRACE(answer);
        ScriptedModal modal;
        modal.MsgBox("PRINT ERROR", answer);
        RecordingCanvas canvas(false, kPage);
        canvas.failStarts = 1;
        PageEngine e(canvas, false, false);
        EXPECT_FALSE(PrintDocument(e, QStringLiteral("Doc"), {}, [] {}));
        EXPECT_EQ(canvas.events, (std::vector<QString>{"failed", "kill"}));
    }
}
