/*
 * Keeps up to eight painted images of the tab strip, each keyed by a Look holding everything its
 * drawing depends on. paintEvent builds the current Look; on a match it copies the kept image to
 * the exposed area and moves that entry to the front. Otherwise it paints normally and, when the
 * whole strip went straight into an image device, copies that area and keeps it, dropping the
 * oldest entry past eight.
 */
#include "shell/ui/TabStripBar.h"

#include <QPaintEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QStyleOptionTab>
#include <QToolButton>

#include <algorithm>

namespace {
constexpr std::size_t kLooksKept = 8;
}

TabStripBar::TabStripBar(QWidget* parent) : QTabBar(parent) {}

bool TabStripBar::CurrentLook(Look& look) const
{
    // The strip draws over the window's plain background; on anything else it is drawn as it comes.
    const QWidget* under = window();
    const QBrush background = under->palette().brush(under->backgroundRole());
    // Kept pixels cannot stand for a gradient, textured or translucent window background, so such
    // strips are never cached.
    if (background.style() != Qt::SolidPattern || under->testAttribute(Qt::WA_TranslucentBackground))
        return false;
    look.size = size();
    look.ratio = devicePixelRatioF();
    look.font = font().key();
    look.background = background.color().rgba64();
    look.drawBase = drawBase();
    for (const QToolButton* button : findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
        look.buttons = look.buttons * 2 + (button->isVisible() ? 1 : 0);
    const int tabs = count();
    look.texts.reserve(tabs);
    look.numbers.reserve(tabs * 16);
    for (int i = 0; i < tabs; ++i) {
        QStyleOptionTab tab;
        initStyleOption(&tab, i);
        if (!tab.icon.isNull())
            return false;
        look.texts.push_back(tab.text);
        const qint64 palette = tab.palette.cacheKey();
        look.numbers.insert(look.numbers.end(),
                            {int(tab.state), int(tab.direction), tab.rect.x(), tab.rect.y(), tab.rect.width(),
                             tab.rect.height(), int(tab.shape), tab.row, int(tab.position), int(tab.selectedPosition),
                             int(tab.cornerWidgets), int(tab.features), tab.tabIndex, int(tab.documentMode),
                             int(palette), int(palette >> 32)});
    }
    return true;
}

void TabStripBar::paintEvent(QPaintEvent* event)
{
    Look look;
    if (!CurrentLook(look)) {
        QTabBar::paintEvent(event);
        return;
    }
    auto kept = std::find_if(m_kept.begin(), m_kept.end(), [&](const auto& entry) { return entry.first == look; });
    if (kept != m_kept.end()) {
        // The match moves to the front, so the last entry, the one dropped when full, is the least
        // recently used.
        std::rotate(m_kept.begin(), kept, kept + 1);
        const QRect exposed = event->rect();
        QPainter painter(this);
        // Only the exposed rectangle is copied, its source scaled by the pixel ratio: at ratio 2
        // an exposed 10x20 at (5,0) reads 20x40 at (10,0).
        painter.drawImage(exposed, m_kept.front().second,
                          QRectF(QPointF(exposed.topLeft()) * look.ratio, QSizeF(exposed.size()) * look.ratio));
        return;
    }
    QTabBar::paintEvent(event);
    // Kept as it reached the window's image, background and all, when the whole strip was drawn.
    if (!event->region().contains(rect()))
        return;
    QPainter painter(this);
    QPaintDevice* device = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image)
        return;
    const auto* shown = static_cast<const QImage*>(device);
    const QRect area = painter.deviceTransform().mapRect(QRectF(rect())).toAlignedRect();
    // The area must lie inside the backing image and match the strip's size in device pixels, or
    // the copy is not the strip.
    if (!shown->rect().contains(area) || area.size() != (QSizeF(look.size) * look.ratio).toSize())
        return;
    QImage image = shown->copy(area);
    image.setDevicePixelRatio(look.ratio);
    if (m_kept.size() >= kLooksKept)
        m_kept.pop_back();
    m_kept.insert(m_kept.begin(), {std::move(look), std::move(image)});
}
