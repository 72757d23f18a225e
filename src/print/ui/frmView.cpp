/*
 * Shows a document drawn into a RecordingCanvas as a scrollable preview. Draw renders either this
 * session's orders or the last turnsheet through a PageEngine and hands the canvas to
 * PreviewPicture. PreviewPicture sizes itself to the drawn height and paints only the items near
 * the exposed area, keeping an image of the visible part for reuse. The picture sits inside fme
 * and is moved up by the scroll value times one text line in pixels, measured in the last font the
 * engine used. Wheel input is gathered into 120-unit notches, and each notch moves the scroll bar
 * one page step.
 */
#include "print/ui/frmView.h"

#include "core/Globals.h"
#include "core/LoadSaveIni.h"
#include "core/OrdersCheck.h"
#include "print/Documents.h"
#include "platform/System.h"
#include "platform/WindowServices.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>

PreviewPicture::PreviewPicture(QWidget* parent) : QWidget(parent)
{
    // Every paint fills its rectangle white first, so Qt need not clear the background.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// For example, 96 logical dpi gives about 3.78 pixels per millimetre.
double PreviewPicture::PxPerMm() const { return logicalDpiY() / 25.4; }

void PreviewPicture::SetPicture(std::unique_ptr<RecordingCanvas> picture)
{
    m_picture = std::move(picture);
    // When the new picture has the same items, height and size as the one the kept image came
    // from, m_shownFrom is repointed to it, so paintEvent reuses m_shown instead of painting
    // again.
    if (m_picture && m_shownFrom && m_picture->pages == m_shownFrom->pages &&
        m_picture->heightMm == m_shownFrom->heightMm && m_picture->SizeMm() == m_shownFrom->SizeMm())
        m_shownFrom = m_picture;
    const double px = PxPerMm();
    // The width is at least the parent's width. The height is the drawn height rounded up, e.g.
    // 297 mm at 3.78 px/mm gives 1123 px.
    if (m_picture)
        resize(std::max(parentWidget() ? parentWidget()->width() : 0, qCeil(m_picture->SizeMm().width() * px)),
               qCeil(m_picture->heightMm * px));
    else
        resize(parentWidget() ? parentWidget()->width() : 0, 0);
    update();
}

void PreviewPicture::PaintItems(QPainter& painter, const QRect& rect, QImage* shown) const
{
    painter.fillRect(rect, Qt::white);
    if (!m_picture || m_picture->pages.empty())
        return;
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const double px = PxPerMm();
    // The exposed rectangle is converted to millimetres with a 10 mm margin each way, so items
    // straddling an edge are still drawn. Only the first page is painted.
    const double top = rect.top() / px - 10, bottom = rect.bottom() / px + 10;
    for (const PageItem& item : m_picture->pages.front()) {
        // A negative height counts as zero when testing whether the item lies in range.
        if (item.y + std::max(item.h, 0.0) < top || item.y > bottom)
            continue;
        if (shown)
            m_stamps.Paint(painter, *shown, item, px);
        else
            PaintPageItem(painter, item, px);
    }
}

void PreviewPicture::paintEvent(QPaintEvent* event)
{
    const QRect exposed = event->rect();
    const qreal ratio = devicePixelRatioF();
    if (!m_picture) {
        QPainter(this).fillRect(exposed, Qt::white);
        return;
    }
    // The kept image is redrawn when its source, pixel ratio or scale has changed, or when the
    // exposed area leaves the kept rectangle.
    if (m_shownFrom != m_picture || m_shown.devicePixelRatio() != ratio || m_shownPx != PxPerMm() ||
        !m_shownRect.contains(exposed)) {
        const QRect visible = visibleRegion().boundingRect();
        // A strip uncovered by scrolling is painted as it comes; the whole view is kept.
        if (!visible.contains(exposed) || exposed.width() * 2 < visible.width() ||
            exposed.height() * 2 < visible.height()) {
            QPainter painter(this);
            PaintItems(painter, exposed);
            return;
        }
        // The view keeps its size from page to page: its pixels are painted over in place, as
        // a new image of a few megabytes costs the system more to hand out than to paint.
        if (m_shown.size() != visible.size() * ratio || !m_shown.isDetached())
            m_shown = QImage(visible.size() * ratio, QImage::Format_RGB32);
        m_shown.setDevicePixelRatio(ratio);
        m_shownRect = visible;
        m_shownPx = PxPerMm();
        m_shownFrom = m_picture;
        QPainter painter(&m_shown);
        painter.translate(-visible.topLeft());
        PaintItems(painter, visible, &m_shown);
    }
    QPainter painter(this);
    // The source rectangle is in device pixels: the exposed area's offset inside the kept
    // rectangle, times the pixel ratio.
    painter.drawImage(exposed, m_shown, QRectF(QPointF(exposed.topLeft() - m_shownRect.topLeft()) * ratio,
                                                QSizeF(exposed.size()) * ratio));
}

frmView::frmView(QWidget* parent) : TabForm(QStringLiteral("frmView"), parent)
{
    fme = new QWidget(this);
    fme->setObjectName(QStringLiteral("fme"));
    fme->setAutoFillBackground(true);
    pic = new PreviewPicture(fme);
    pic->setObjectName(QStringLiteral("pic"));
    vScroll = new QScrollBar(Qt::Vertical, this);
    vScroll->setObjectName(QStringLiteral("vScroll"));
    // The range is empty until a drawn picture calls ScrollSetup.
    vScroll->setRange(0, 0);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(fme, 1);
    layout->addWidget(vScroll);
    connect(vScroll, &QScrollBar::valueChanged, this, &frmView::vScroll_Change);
    // The wheel turns over the picture scroll it by whole notches.
    fme->installEventFilter(this);
    pic->installEventFilter(this);
}

void frmView::ResetForm()
{
    TabForm::ResetForm();
    // Resetting drops the picture, returns it to the top and discards any partial wheel notch.
    pic->SetPicture(nullptr);
    pic->move(0, 0);
    m_wheelRest = 0;
}

void frmView::Form_Activate()
{
    platform::DoEvents();
    // Tag is cleared before drawing so later activations do not redraw. mid(4) of "InitThis" is
    // "This"; any other tail draws the last turnsheet.
    if (Tag.startsWith(QLatin1String("Init"))) {
        const QString what = Tag;
        Tag.clear();
        Draw(what.mid(4) == QLatin1String("This"));
    }
    vScroll->setFocus();
    platform::SetNormalPointer();
    platform::SetStatusText(QString());
}

void frmView::Draw(bool thisSession)
{
    auto picture = NewPreviewPicture();
    PageEngine engine(*picture, gPrintSimple, gPrintAskForPage);
    bool drawn = false;
    if (thisSession) {
        drawn = gIsInternational ? PrintIntTeamSheet(engine) : PrintCompletedOrders(engine);
    } else {
        // This reads the same LastSessionInfo key that the print dialog uses to enable the full
        // turnsheet.
        const bool full = IniRead(gTeamFile, QStringLiteral("LastSession"), QStringLiteral("LastSessionInfo"),
                                  QStringLiteral("No")) == QLatin1String("Yes");
        drawn = full ? PrintFullTurnsheet(engine) : PrintShortTurnsheet(engine);
    }
    // The font is kept because LineHeightPx, and so all scrolling, is measured in it.
    m_lastFont = engine.Font();
    pic->SetPicture(std::move(picture));
    // When nothing was drawn, the scroll range is left as it was.
    if (drawn)
        ScrollSetup();
    if (thisSession)
        DataCheckAFewThings(false);
}

// Text height in millimetres times pixels per millimetre.
double frmView::LineHeightPx() const { return PageTextHeight(m_lastFont) * pic->PxPerMm(); }

void frmView::ScrollSetup()
{
    // For example, a 2000 px picture in a 500 px frame with 5 px lines gives 300 steps; a picture
    // shorter than the frame gives a negative count, clamped to 0.
    const double lines = (pic->height() - fme->height()) / LineHeightPx();
    vScroll->setRange(0, std::max(0, static_cast<int>(std::lround(lines))));
    vScroll->setSingleStep(1);
    vScroll->setPageStep(10);
    vScroll->setValue(0);
    // This is called directly because setValue(0) emits no valueChanged when the value is already
    // 0.
    vScroll_Change(0);
}

void frmView::vScroll_Change(int value)
{
    pic->move(0, -static_cast<int>(std::lround(value * LineHeightPx())));
}

void frmView::MouseWheel(int, int rotation, int, int)
{
    // Each notch moves ten lines, the page step that ScrollSetup sets, clamped to the range.
    const int step = vScroll->pageStep();
    if (rotation < 1)
        vScroll->setValue(std::min(vScroll->value() + step, vScroll->maximum()));
    else
        vScroll->setValue(std::max(vScroll->value() - step, vScroll->minimum()));
}

void frmView::resizeEvent(QResizeEvent* event)
{
    TabForm::resizeEvent(event);
    if (pic->Picture()) {
        const int value = vScroll->value();
        // The range is recomputed because fme's height has changed, and the old value is clamped
        // into it.
        const double lines = (pic->height() - fme->height()) / LineHeightPx();
        vScroll->setMaximum(std::max(0, static_cast<int>(std::lround(lines))));
        vScroll->setValue(std::min(value, vScroll->maximum()));
    }
}

bool frmView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        m_wheelRest += wheel->angleDelta().y();
        // For example, deltas of 40 add up to one notch after three events, and 250 gives two
        // notches with 10 left over. The event is always consumed, partial deltas included.
        while (m_wheelRest >= 120 || m_wheelRest <= -120) {
            const int notch = m_wheelRest > 0 ? 120 : -120;
            m_wheelRest -= notch;
            MouseWheel(0, notch, 0, 0);
        }
        return true;
    }
    return TabForm::eventFilter(watched, event);
}
