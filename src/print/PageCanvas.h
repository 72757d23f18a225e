#pragma once
// Where a printed document's pages go: a print job (printer or PDF file) or the preview picture.
// Every document draws through the page engine onto one of these, in millimetres, and every
// surface paints an item with PaintPageItem, so the preview and the paper cannot differ.
#include <QFont>
#include <QHash>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <memory>
#include <vector>

class QPainter;

struct PageFont {
    QString name = QStringLiteral("Arial");
    bool bold = false;
    bool italic = false;
    double size = 10;
    bool operator==(const PageFont&) const = default;
};

struct PageItem {
    enum Kind { Text, Box, ShadedBox, Line };
    Kind kind = Text;
    double x = 0, y = 0, w = 0, h = 0;  // mm on the canvas; for text the top left of the line
    QString text;
    PageFont font;
    bool operator==(const PageItem&) const = default;
};

// The Qt font of a page font; "Arial" comes out in its metric-compatible face.
QFont PageQFont(const PageFont& font);
// Text measured the same way for every surface, in mm.
double PageTextWidth(const PageFont& font, const QString& text);
double PageTextHeight(const PageFont& font);
double PageTextAscent(const PageFont& font);

// Paints one item with PxPerMm device pixels to the millimetre, the origin at (0, 0).
void PaintPageItem(QPainter& painter, const PageItem& item, double pxPerMm);

// Paints items onto an image as PaintPageItem does, pixel for pixel, with less work for text:
// a text is kept as the pixels it came out as on white, with the fraction of a pixel it began
// at, and is put down again from them wherever it falls on white at the same fraction. A page's
// labels and most of its values come back from one showing, and one team, to the next; drawing
// each glyph anew was most of the cost of showing a page. Text over anything else, and any
// painting but a plain shift, is drawn by PaintPageItem. Boxes and lines, opaque in every pixel
// they touch, are kept the same way and put down over anything.
class TextStamps {
public:
    // The painter is active on the image, a 32-bit RGB one without clipping that shares its
    // pixels with no other image.
    void Paint(QPainter& painter, QImage& image, const PageItem& item, double pxPerMm);
    // Items put down from kept pixels so far.
    int Reused() const { return m_reused; }

private:
    struct Stamp {
        QImage pixels;  // the inked part; none for a text that inks nothing
        QPoint at;      // its top left from the whole pixel the text begins at
        bool kept = true;
    };
    // A text in one drawing font: how far its shaped top lies above the baseline, and its stamps
    // by the fraction of a pixel it begins at (x and y in 64ths, as x * 64 + y).
    struct Placed {
        double ascent = 0;  // px
        std::vector<std::pair<int, Stamp>> stamps;
    };
    // The page fonts met lately, so that an item finds its drawing font without looking it up.
    struct FontUse {
        PageFont font;
        double pxPerMm = 0;
        QFont drawing;
        int id = 0;
        double ascentMm = 0;
    };
    const FontUse& FontFor(const PageFont& font, double pxPerMm);
    // A box or line, from the pixels it came out as: runs of one colour, every pixel it touches
    // painted over whatever was under it.
    struct Run {
        int y, x, n;
        quint32 colour;
    };
    struct Shape {
        PageItem::Kind kind;
        double x, y;    // the fraction of a pixel it begins at, on the device
        double w, h;    // its size in pixels
        double x2, y2;  // where it ends from the whole pixel it begins at
        QPoint at;      // its pixels' top left from the whole pixel it begins at
        QSize size;
        std::vector<Run> runs;
        bool kept = true;
    };
    bool PaintShape(QPainter& painter, QImage& image, const PageItem& item, double pxPerMm);
    std::vector<Shape> m_shapes;
    std::vector<FontUse> m_fonts;
    QHash<std::pair<QString, int>, Placed> m_texts;
    int m_stamps = 0;  // kept in all
    int m_reused = 0;
};

class PageCanvas {
public:
    virtual ~PageCanvas() = default;
    virtual bool IsPreview() const = 0;
    // The printable area of a page, or the preview picture's width and its height while drawing.
    virtual QSizeF SizeMm() const = 0;
    virtual void Draw(const PageItem& item) = 0;
    // Printer: a new job (false when it cannot start; ErrorText says why). Preview: cleared.
    virtual bool StartJob() = 0;
    // Printer: the next page in the same job.
    virtual bool NewPage() = 0;
    // Printer: the job's pages go out. Preview: the picture ends at BottomMm.
    virtual void EndJob(double bottomMm) = 0;
    // Printer: the job is abandoned.
    virtual void KillJob() = 0;
    virtual QString ErrorText() const { return QString(); }
};

// Items kept page by page: the preview picture, and the canvas tests record documents on.
class RecordingCanvas : public PageCanvas {
public:
    RecordingCanvas(bool preview, QSizeF sizeMm);
    bool IsPreview() const override { return m_preview; }
    QSizeF SizeMm() const override { return m_size; }
    void Draw(const PageItem& item) override;
    bool StartJob() override;
    bool NewPage() override;
    void EndJob(double bottomMm) override;
    void KillJob() override;

    // Pages of every job in order (the preview has one long page).
    std::vector<std::vector<PageItem>> pages;
    // "start", "page", "end", "kill" as they happened.
    std::vector<QString> events;
    double heightMm = 0;  // preview: the picture's height after the end
    int failStarts = 0;   // tests: this many job starts fail

private:
    bool m_preview;
    QSizeF m_size;
};

// The preview's picture: one long page, as wide as the printable area of the page it stands for.
// It grows with its document instead of stopping at a fixed height.
std::unique_ptr<RecordingCanvas> NewPreviewPicture();

// Where a printer's jobs go: the items of each page, in mm, as the destination paints them.
class PrintDestination {
public:
    virtual ~PrintDestination() = default;
    // A new job; false when it cannot start (ErrorText says why).
    virtual bool StartJob() = 0;
    virtual void Draw(const PageItem& item) = 0;
    virtual bool NewPage() = 0;
    virtual void EndJob() = 0;
    virtual void AbortJob() = 0;
    // The printable area of a page.
    virtual QSizeF PageSizeMm() const = 0;
    virtual QString ErrorText() const = 0;
};

namespace platform {
class StagedFile;
}

// A PDF file. Every job of one print command goes into the same file, page after page, so a
// manager without a printer gets all the reports he asked for. The pages of the jobs are kept
// until Finish writes the file whole: an abandoned job leaves nothing in it, and a file that
// cannot be written whole leaves the one it would have replaced as it was.
class PdfFileDestination : public PrintDestination {
public:
    explicit PdfFileDestination(const QString& path);
    ~PdfFileDestination() override;
    // False when the file cannot be written at all.
    bool StartJob() override;
    void Draw(const PageItem& item) override;
    bool NewPage() override;
    void EndJob() override;
    void AbortJob() override;
    QSizeF PageSizeMm() const override;
    QString ErrorText() const override { return m_error; }
    // Writes the pages of every job that ended; false, with the old file left, when any write
    // fails, and the file can be tried again. Nothing to write: nothing is written.
    bool Finish();
    int JobsStarted() const { return m_jobs; }

private:
    bool OpenFile();
    void SetError(const QString& why);
    QString m_path, m_error;
    std::unique_ptr<platform::StagedFile> m_file;
    std::vector<std::vector<PageItem>> m_pages;  // of the jobs that ended
    std::vector<std::vector<PageItem>> m_job;    // of the job being drawn
    int m_jobs = 0;
};

// The printer side of the page engine: items drawn on the destination's jobs.
class DeviceCanvas : public PageCanvas {
public:
    explicit DeviceCanvas(PrintDestination& destination) : m_dest(destination) {}
    bool IsPreview() const override { return false; }
    QSizeF SizeMm() const override { return m_dest.PageSizeMm(); }
    void Draw(const PageItem& item) override;
    bool StartJob() override;
    bool NewPage() override;
    void EndJob(double) override;
    void KillJob() override;
    QString ErrorText() const override { return m_dest.ErrorText(); }

    // Every item drawn, page by page, for the test that holds the preview to the paper.
    std::vector<std::vector<PageItem>> drawn;

private:
    PrintDestination& m_dest;
    bool m_started = false;
};
