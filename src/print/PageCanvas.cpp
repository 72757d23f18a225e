#include "print/PageCanvas.h"

#include "platform/AtomicFile.h"
#include "platform/PdfPages.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QStaticText>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>
#include <vector>

namespace {

// Text is measured at the resolution of a fine printer, on an image rather than any one device,
// so the preview lays out exactly as the paper does.
constexpr int kMeasureDpi = 1200;
constexpr double kMmPerInch = 25.4;

const QImage& MeasuringImage()
{
    static const QImage image = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        i.setDotsPerMeterX(qRound(kMeasureDpi / kMmPerInch * 1000));
        i.setDotsPerMeterY(qRound(kMeasureDpi / kMmPerInch * 1000));
        return i;
    }();
    return image;
}

// A document uses a handful of fonts; building font and metrics again for every text measured
// or drawn was most of the cost of laying out and painting a page.
template <typename Key, typename Value, typename Make>
Value& Cached(std::vector<std::pair<Key, Value>>& cache, const Key& key, Make make)
{
    for (auto& entry : cache)
        if (entry.first == key)
            return entry.second;
    if (cache.size() >= 64)
        cache.clear();
    cache.emplace_back(key, make());
    return cache.back().second;
}

struct MeasuringFont {
    QFontMetricsF metrics;
    // Asked for at every line: kept, since the metrics look the font up again each time.
    double height, ascent;          // px
    QHash<QString, double> widths;  // px; a document is laid out again at every showing
};

MeasuringFont& Measuring(const PageFont& font)
{
    static std::vector<std::pair<PageFont, MeasuringFont>> cache;
    return Cached(cache, font, [&] {
        QFontMetricsF metrics(PageQFont(font), &MeasuringImage());
        return MeasuringFont{metrics, metrics.height(), metrics.ascent(), {}};
    });
}

constexpr double PxToMm(double px) { return px / kMeasureDpi * kMmPerInch; }

// The shading colour: light grey.
const QColor kShade(192, 192, 192);

// A4 with 5 mm margins: the printable area of the PDF file and the width of the preview.
constexpr double kPdfMarginMm = 5;
const QSizeF kA4Mm(210, 297);

// In the ToUnicode map Qt's PDF writer gives a font, each glyph reads as the lowest character
// the font draws with it, and the blank glyph is drawn for the tab too: every blank of the text
// layer would be copied, searched and read out as a tab. The maps pass through here on their
// way to the file and the blank's entries are made U+0020 in place, so the file keeps its
// length and its offsets.
class BlankMappingDevice : public QIODevice {
public:
    explicit BlankMappingDevice(QIODevice& out) : m_out(out) { open(WriteOnly); }
    bool isSequential() const override { return true; }
    // Writes what is still held back.
    void Flush()
    {
        Forward(m_held);
        m_held.clear();
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        static const QByteArray begin = "begincmap", end = "endcmap";
        m_held.append(data, size);
        for (;;) {
            if (!m_inMap) {
                // The end of a write may be the start of a map: it waits for the next write.
                const qsizetype at = m_held.indexOf(begin);
                const qsizetype upTo = at >= 0 ? at : qMax<qsizetype>(0, m_held.size() - begin.size() + 1);
                Forward(m_held.first(upTo));
                m_held.remove(0, upTo);
                if (at < 0)
                    break;
                m_inMap = true;
            }
            const qsizetype at = m_held.indexOf(end);
            if (at < 0)
                break;
            QByteArray map = m_held.first(at);
            MapBlanksToSpace(map);
            Forward(map);
            m_held.remove(0, at);
            m_inMap = false;
        }
        return m_ok ? size : -1;
    }

private:
    void Forward(const QByteArray& bytes)
    {
        if (!bytes.isEmpty() && m_out.write(bytes) != bytes.size())
            m_ok = false;
    }

    // A line of a bfrange section is <first> <last> then an array of one destination for each
    // code, or the destination of the first code that the others count up from; a line of a
    // bfchar section is <code> <destination>. A counted range keeps its tab: the blank is not
    // alone in it.
    static void MapBlanksToSpace(QByteArray& map)
    {
        static const QByteArray tab = "<0009>", space = "<0020>";
        static const QRegularExpression hex("<[0-9A-Fa-f]+>");
        if (!map.contains("/CMapType 2 def"))
            return;
        enum { Other, Chars, Ranges } section = Other;
        for (qsizetype start = 0, next = 0; start < map.size(); start = next) {
            next = map.indexOf('\n', start);
            next = next < 0 ? map.size() : next + 1;
            const QByteArray line = map.sliced(start, next - start);
            const QByteArray trimmed = line.trimmed();
            if (trimmed.endsWith("beginbfrange")) {
                section = Ranges;
            } else if (trimmed.endsWith("beginbfchar")) {
                section = Chars;
            } else if (trimmed.startsWith("end")) {
                section = Other;
            } else if (section != Other) {
                std::vector<QRegularExpressionMatch> codes;
                for (const auto& m : hex.globalMatch(QString::fromLatin1(line)))
                    codes.push_back(m);
                const size_t sources = section == Ranges ? 2 : 1;
                if (section == Ranges && !line.contains('[') && codes.size() > 2 &&
                    codes[0].captured() != codes[1].captured())
                    continue;
                for (size_t i = sources; i < codes.size(); ++i)
                    if (codes[i].captured().toLatin1() == tab)
                        map.replace(start + codes[i].capturedStart(), tab.size(), space);
            }
        }
    }

    QIODevice& m_out;
    QByteArray m_held;  // a map being written, or what may be the start of one
    bool m_inMap = false;
    bool m_ok = true;
};

} // namespace

QFont PageQFont(const PageFont& font)
{
    QFont f(font.name);
    if (font.name.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0)
        f.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setPointSizeF(font.size);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    return f;
}

double PageTextWidth(const PageFont& font, const QString& text)
{
    MeasuringFont& measuring = Measuring(font);
    auto it = measuring.widths.constFind(text);
    if (it == measuring.widths.constEnd()) {
        if (measuring.widths.size() >= 8192)
            measuring.widths.clear();
        it = measuring.widths.insert(text, measuring.metrics.horizontalAdvance(text));
    }
    return PxToMm(it.value());
}

double PageTextHeight(const PageFont& font) { return PxToMm(Measuring(font).height); }

double PageTextAscent(const PageFont& font) { return PxToMm(Measuring(font).ascent); }

namespace {

struct DrawingFont {
    QFont font;
    int id;
};

// Sized by the measuring resolution so the text is as wide as the layout measured it, whatever
// the device's own resolution.
const DrawingFont& DrawingFontOf(const PageFont& font, double pxPerMm)
{
    const int pixels = qMax(1, qRound(font.size / 72.0 * kMmPerInch * pxPerMm));
    static int lastId = 0;
    static std::vector<std::pair<std::pair<PageFont, int>, DrawingFont>> fonts;
    return Cached(fonts, std::pair(font, pixels), [&] {
        QFont made = PageQFont(font);
        made.setPixelSize(pixels);
        return DrawingFont{made, ++lastId};
    });
}

struct ShapedText {
    QStaticText text;
    double ascent;  // px on the device it was shaped for
};

// The same texts are drawn again at every repaint and every showing of a document: they are
// kept shaped.
const ShapedText& ShapedTextOf(QPainter& painter, const QString& text, const DrawingFont& f)
{
    static QHash<std::pair<QString, int>, ShapedText> shaped;
    auto it = shaped.constFind(std::pair(text, f.id));
    if (it == shaped.constEnd()) {
        if (shaped.size() >= 8192)
            shaped.clear();
        QStaticText made(text);
        made.setTextFormat(Qt::PlainText);
        made.prepare(painter.transform(), f.font);
        it = shaped.insert(std::pair(text, f.id), ShapedText{made, QFontMetricsF(f.font, painter.device()).ascent()});
    }
    return it.value();
}

// A shaped text is placed by its top, a drawn one by its baseline.
QPointF TextTopLeft(const PageItem& item, const ShapedText& shaped, double pxPerMm)
{
    return QPointF(item.x * pxPerMm, item.y * pxPerMm + PageTextAscent(item.font) * pxPerMm - shaped.ascent);
}

void UseTextPen(QPainter& painter, const DrawingFont& f)
{
    if (painter.font() != f.font)
        painter.setFont(f.font);
    painter.setPen(Qt::black);
}

} // namespace

void PaintPageItem(QPainter& painter, const PageItem& item, double pxPerMm)
{
    const QRectF r(item.x * pxPerMm, item.y * pxPerMm, item.w * pxPerMm, item.h * pxPerMm);
    switch (item.kind) {
    case PageItem::Text: {
        const DrawingFont& f = DrawingFontOf(item.font, pxPerMm);
        UseTextPen(painter, f);
        const ShapedText& shaped = ShapedTextOf(painter, item.text, f);
        painter.drawStaticText(TextTopLeft(item, shaped, pxPerMm), shaped.text);
        break;
    }
    case PageItem::Box:
        painter.setPen(QPen(Qt::black, 0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(r);
        break;
    case PageItem::ShadedBox:
        painter.setPen(QPen(Qt::black, 0));
        painter.setBrush(kShade);
        painter.drawRect(r);
        painter.setBrush(Qt::NoBrush);
        break;
    case PageItem::Line:
        painter.setPen(QPen(Qt::black, 0));
        painter.drawLine(r.topLeft(), QPointF(r.left() + r.width(), r.top() + r.height()));
        break;
    }
}

namespace {

constexpr quint32 kWhite = 0xffffffffu;

// A row of white pixels to compare with, as long as the widest asked for so far.
const quint32* WhiteRow(int pixels)
{
    static std::vector<quint32> row;
    if (row.size() < size_t(pixels))
        row.assign(size_t(pixels), kWhite);
    return row.data();
}

bool AllWhite(const QImage& image, const QRect& r)
{
    const quint32* white = WhiteRow(r.width());
    const size_t bytes = size_t(r.width()) * 4;
    const qsizetype stride = image.bytesPerLine();
    const uchar* line = image.constBits() + r.top() * stride + qsizetype(r.left()) * 4;
    for (int y = r.top(); y <= r.bottom(); ++y, line += stride)
        if (std::memcmp(line, white, bytes) != 0)
            return false;
    return true;
}

// The text drawn on white, at the fraction of a pixel given in 64ths, with room around it.
QImage DrawnOnWhite(const ShapedText& shaped, const DrawingFont& f, int x64, int y64, int margin)
{
    const QSizeF size = shaped.text.size();
    QImage drawn(qCeil(size.width()) + 2 * margin, qCeil(size.height()) + 2 * margin, QImage::Format_RGB32);
    drawn.fill(Qt::white);
    QPainter painter(&drawn);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    UseTextPen(painter, f);
    painter.drawStaticText(QPointF(margin + x64 / 64.0, margin + y64 / 64.0), shaped.text);
    return drawn;
}

QRect InkOf(const QImage& image)
{
    const int width = image.width();
    const quint32* white = WhiteRow(width);
    int top = -1, bottom = -1, left = width, right = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const quint32*>(image.constScanLine(y));
        if (std::memcmp(line, white, size_t(width) * 4) == 0)
            continue;
        if (top < 0)
            top = y;
        bottom = y;
        int x = 0;
        while (line[x] == kWhite)
            ++x;
        left = std::min(left, x);
        x = width - 1;
        while (line[x] == kWhite)
            --x;
        right = std::max(right, x);
    }
    return top < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

bool TextStamps::PaintShape(QPainter& painter, QImage& image, const PageItem& item, double pxPerMm)
{
    const QTransform& shift = painter.deviceTransform();
    const double left = item.x * pxPerMm, top = item.y * pxPerMm, w = item.w * pxPerMm, h = item.h * pxPerMm;
    // Moved by whole pixels towards the origin, on the device and on the scratch image alike, its
    // corners keep every bit of their fractions, so the two come out alike.
    if (painter.testRenderHint(QPainter::Antialiasing) || painter.opacity() != 1 ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver || shift.dx() != std::floor(shift.dx()) ||
        shift.dy() != std::floor(shift.dy()) || shift.dx() > 0 || shift.dy() > 0 || !(left >= 8 && top >= 8) ||
        !(w >= 0 && h >= 0 && w < 4096 && h < 4096))
        return false;
    const QPointF at = shift.map(QPointF(left, top));
    if (!(at.x() >= 0 && at.y() >= 0 && at.x() < image.width() && at.y() < image.height()))
        return false;
    const QPoint whole(static_cast<int>(at.x()), static_cast<int>(at.y()));
    // Where it begins and ends from the whole pixel it begins at, as the painter has them.
    const double x = at.x() - whole.x(), y = at.y() - whole.y();
    const double right = left + w, bottom = top + h;
    const double x2 = right - std::floor(left), y2 = bottom - std::floor(top);
    auto it = std::find_if(m_shapes.begin(), m_shapes.end(), [&](const Shape& s) {
        return s.kind == item.kind && s.x == x && s.y == y && s.w == w && s.h == h && s.x2 == x2 && s.y2 == y2;
    });
    if (it == m_shapes.end()) {
        // Drawn on white with room around it, at the same place within its pixel.
        if (m_shapes.size() >= 64)
            m_shapes.clear();
        constexpr int margin = 3;
        Shape made{item.kind, x, y, w, h, x2, y2, QPoint(-margin, -margin), {}, {}, true};
        {
            QImage drawn(qCeil(x2) + 2 * margin + 1, qCeil(y2) + 2 * margin + 1, QImage::Format_RGB32);
            drawn.fill(Qt::white);
            {
                QPainter scratch(&drawn);
                scratch.setRenderHints(painter.renderHints());
                scratch.translate(shift.dx() - whole.x() + margin, shift.dy() - whole.y() + margin);
                PaintPageItem(scratch, item, pxPerMm);
            }
            made.size = drawn.size();
            for (int row = 0; row < drawn.height() && made.kept; ++row) {
                const auto* line = reinterpret_cast<const quint32*>(drawn.constScanLine(row));
                for (int col = 0; col < drawn.width();) {
                    const quint32 colour = line[col];
                    int end = col + 1;
                    while (end < drawn.width() && line[end] == colour)
                        ++end;
                    if (colour != kWhite) {
                        // Only its own opaque colours come out the same over anything.
                        if ((colour != 0xff000000u && colour != kShade.rgb()) || row == 0 || col == 0 ||
                            row == drawn.height() - 1 || end == drawn.width()) {
                            made.kept = false;
                            break;
                        }
                        made.runs.push_back({row, col, end - col, colour});
                    }
                    col = end;
                }
            }
        }
        m_shapes.push_back(std::move(made));
        it = m_shapes.end() - 1;
    }
    const QRect target(whole + it->at, it->size);
    if (!it->kept || !image.rect().contains(target))
        return false;
    const qsizetype stride = image.bytesPerLine();
    uchar* const bits = image.bits() + target.top() * stride + qsizetype(target.left()) * 4;
    for (const Run& run : it->runs)
        std::fill_n(reinterpret_cast<quint32*>(bits + run.y * stride) + run.x, run.n, run.colour);
    ++m_reused;
    return true;
}

const TextStamps::FontUse& TextStamps::FontFor(const PageFont& font, double pxPerMm)
{
    for (const FontUse& use : m_fonts)
        if (use.pxPerMm == pxPerMm && use.font == font)
            return use;
    if (m_fonts.size() >= 16)
        m_fonts.clear();
    const DrawingFont& f = DrawingFontOf(font, pxPerMm);
    m_fonts.push_back({font, pxPerMm, f.font, f.id, PageTextAscent(font)});
    return m_fonts.back();
}

void TextStamps::Paint(QPainter& painter, QImage& image, const PageItem& item, double pxPerMm)
{
    const QTransform& shift = painter.deviceTransform();
    // Pixels are put into the image the painter paints on: not into a copy of them.
    if (image.format() != QImage::Format_RGB32 || !image.isDetached() || shift.type() > QTransform::TxTranslate ||
        painter.hasClipping() || (item.kind != PageItem::Text && !PaintShape(painter, image, item, pxPerMm))) {
        PaintPageItem(painter, item, pxPerMm);
        return;
    }
    if (item.kind != PageItem::Text)
        return;
    if (m_stamps >= 4096 || m_texts.size() >= 8192) {
        m_texts.clear();
        m_stamps = 0;
    }
    // Most texts were met before: their place comes from what was kept of them, and they are
    // shaped only to be drawn or kept anew.
    const FontUse& use = FontFor(item.font, pxPerMm);
    const DrawingFont f{use.drawing, use.id};
    const auto shaped = [&]() -> const ShapedText& { return ShapedTextOf(painter, item.text, f); };
    auto placed = m_texts.find(std::pair(item.text, use.id));
    if (placed == m_texts.end())
        placed = m_texts.insert(std::pair(item.text, use.id), Placed{shaped().ascent, {}});
    // As TextTopLeft places it.
    const QPointF topLeft(item.x * pxPerMm, item.y * pxPerMm + use.ascentMm * pxPerMm - placed->ascent);
    // The painter places the glyphs in 64ths of a pixel from where the text begins on the
    // device: the same fraction gives the same glyphs, a whole pixel further on.
    const QPointF at = shift.map(topLeft);
    const auto draw = [&] {
        UseTextPen(painter, f);
        painter.drawStaticText(topLeft, shaped().text);
    };
    if (!(at.x() >= 0 && at.y() >= 0 && at.x() < image.width() && at.y() < image.height())) {
        draw();
        return;
    }
    const int x64 = static_cast<int>(at.x() * 64), y64 = static_cast<int>(at.y() * 64);
    const int fraction = (x64 & 63) * 64 + (y64 & 63);
    auto& stamps = placed->stamps;
    auto it = std::find_if(stamps.begin(), stamps.end(), [&](const auto& s) { return s.first == fraction; });
    if (it == stamps.end()) {
        const int margin = f.font.pixelSize() + 2;
        const QImage drawn = DrawnOnWhite(shaped(), f, x64 & 63, y64 & 63, margin);
        const QRect ink = InkOf(drawn);
        Stamp stamp;
        if (!ink.isNull()) {
            // A glyph reaching the edge may go beyond it: such a text is not kept.
            stamp.kept = drawn.rect().adjusted(1, 1, -1, -1).contains(ink);
            stamp.pixels = drawn.copy(ink);
            stamp.at = ink.topLeft() - QPoint(margin, margin);
        }
        stamps.emplace_back(fraction, std::move(stamp));
        ++m_stamps;
        it = stamps.end() - 1;
    }
    const Stamp& stamp = it->second;
    if (!stamp.kept) {
        draw();
        return;
    }
    if (stamp.pixels.isNull())
        return;
    const QRect target(stamp.at + QPoint(x64 >> 6, y64 >> 6), stamp.pixels.size());
    if (!image.rect().contains(target) || !AllWhite(image, target)) {
        draw();
        return;
    }
    ++m_reused;
    const qsizetype stride = image.bytesPerLine(), from = stamp.pixels.bytesPerLine();
    uchar* to = image.bits() + target.top() * stride + qsizetype(target.left()) * 4;
    const uchar* pixels = stamp.pixels.constBits();
    for (int y = 0; y < target.height(); ++y, to += stride, pixels += from)
        std::memcpy(to, pixels, size_t(target.width()) * 4);
}

RecordingCanvas::RecordingCanvas(bool preview, QSizeF sizeMm) : m_preview(preview), m_size(sizeMm) {}

void RecordingCanvas::Draw(const PageItem& item)
{
    if (pages.empty())
        pages.emplace_back();
    pages.back().push_back(item);
}

bool RecordingCanvas::StartJob()
{
    if (failStarts > 0) {
        --failStarts;
        events.push_back(QStringLiteral("failed"));
        return false;
    }
    if (m_preview)
        pages.clear();
    pages.emplace_back();
    events.push_back(QStringLiteral("start"));
    return true;
}

bool RecordingCanvas::NewPage()
{
    pages.emplace_back();
    events.push_back(QStringLiteral("page"));
    return true;
}

void RecordingCanvas::EndJob(double bottomMm)
{
    heightMm = bottomMm;
    events.push_back(QStringLiteral("end"));
}

void RecordingCanvas::KillJob() { events.push_back(QStringLiteral("kill")); }

std::unique_ptr<RecordingCanvas> NewPreviewPicture()
{
    // Drawn without a bottom: a very tall picture, cut to its content at the end.
    return std::make_unique<RecordingCanvas>(true, QSizeF(kA4Mm.width() - 2 * kPdfMarginMm, 1.0e6));
}

PdfFileDestination::PdfFileDestination(const QString& path) : m_path(path) {}

PdfFileDestination::~PdfFileDestination() = default;

void PdfFileDestination::SetError(const QString& why)
{
    m_error = QStringLiteral("the file '") + m_path + QStringLiteral("' could not be written") +
              (why.isEmpty() ? QString() : QStringLiteral(": ") + why);
}

bool PdfFileDestination::OpenFile()
{
    if (m_file)
        return true;
    // What a print stopped half way left in this folder goes now.
    platform::RemoveLeftoversEndingIn(QFileInfo(m_path).absolutePath(), QStringLiteral(".pdf"));
    auto file = std::make_unique<platform::StagedFile>(m_path);
    if (!file->open(QIODevice::WriteOnly)) {
        SetError(file->errorString());
        return false;
    }
    m_file = std::move(file);
    return true;
}

bool PdfFileDestination::StartJob()
{
    // Opened at the first job, so a file that cannot be written is told before anything is drawn.
    if (!OpenFile())
        return false;
    ++m_jobs;
    m_job.assign(1, {});
    return true;
}

void PdfFileDestination::Draw(const PageItem& item)
{
    if (!m_job.empty())
        m_job.back().push_back(item);
}

bool PdfFileDestination::NewPage()
{
    m_job.emplace_back();
    return true;
}

void PdfFileDestination::EndJob()
{
    std::move(m_job.begin(), m_job.end(), std::back_inserter(m_pages));
    m_job.clear();
}

void PdfFileDestination::AbortJob() { m_job.clear(); }

QSizeF PdfFileDestination::PageSizeMm() const
{
    return QSizeF(kA4Mm.width() - 2 * kPdfMarginMm, kA4Mm.height() - 2 * kPdfMarginMm);
}

bool PdfFileDestination::Finish()
{
    if (m_pages.empty()) {
        m_file.reset();
        return true;
    }
    if (!OpenFile())
        return false;
    {
        // The PDF writer tells of no failed write, and its painter ends well after one: the file
        // itself keeps every failure.
        BlankMappingDevice out(*m_file);
        const platform::PdfPageSetup setup{kMeasureDpi, kPdfMarginMm, QStringLiteral("Gafferly")};
        const bool painted = platform::PaintPdfPages(
            out, setup, static_cast<int>(m_pages.size()), [this](QPainter& painter, int page) {
                for (const PageItem& item : m_pages[static_cast<size_t>(page)])
                    PaintPageItem(painter, item, kMeasureDpi / kMmPerInch);
            });
        if (!painted) {
            m_file.reset();
            SetError(QString());
            return false;
        }
        out.Flush();
    }
    const bool written = m_file->Commit();
    if (!written)
        SetError(m_file->errorString());
    m_file.reset();
    return written;
}

void DeviceCanvas::Draw(const PageItem& item)
{
    if (!m_started)
        return;
    m_dest.Draw(item);
    if (drawn.empty())
        drawn.emplace_back();
    drawn.back().push_back(item);
}

bool DeviceCanvas::StartJob()
{
    m_started = m_dest.StartJob();
    if (m_started)
        drawn.emplace_back();
    return m_started;
}

bool DeviceCanvas::NewPage()
{
    if (!m_started || !m_dest.NewPage())
        return false;
    drawn.emplace_back();
    return true;
}

void DeviceCanvas::EndJob(double)
{
    if (m_started)
        m_dest.EndJob();
    m_started = false;
}

void DeviceCanvas::KillJob()
{
    if (m_started)
        m_dest.AbortJob();
    m_started = false;
}
