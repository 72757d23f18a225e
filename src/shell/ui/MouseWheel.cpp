/*
 * Sends vertical wheel turns over one hooked form to its handler through a single filter on the
 * whole application. WheelHook makes the filter once, parented to the application, then installs
 * it and sets its form, handler and leftover; WheelUnhook removes it and clears them. The filter
 * adds up deltas, calls the handler once per whole notch and eats the event, so the widget under
 * the pointer never scrolls.
 */
#include "shell/ui/MouseWheel.h"

#include <QApplication>
#include <QPointer>
#include <QWheelEvent>
#include <QWidget>

namespace {

constexpr int kNotch = 120;

class WheelFilter : public QObject {
public:
    QPointer<QWidget> form;
    WheelHandler handler;
    int rest = 0;  // part of a notch turned so far

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Wheel || !form || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (widget != form && !form->isAncestorOf(widget))
            return false;
        auto* wheel = static_cast<QWheelEvent*>(event);
        const int delta = wheel->angleDelta().y();
        if (delta == 0)
            return false;  // a sideways turn is not the wheel's message
        int keys = 0;
        const Qt::MouseButtons buttons = wheel->buttons();
        const Qt::KeyboardModifiers modifiers = wheel->modifiers();
        if (buttons & Qt::LeftButton) keys |= 0x01;
        if (buttons & Qt::RightButton) keys |= 0x02;
        if (modifiers & Qt::ShiftModifier) keys |= 0x04;
        if (modifiers & Qt::ControlModifier) keys |= 0x08;
        if (buttons & Qt::MiddleButton) keys |= 0x10;
        const QPoint at = wheel->globalPosition().toPoint();
        rest += delta;
        // Deltas of 60 then 90 leave rest at 150: one call with +120, and 30 is kept for the next
        // turn; a single delta of 240 gives two calls.
        while (rest >= kNotch || rest <= -kNotch) {
            const int notch = rest > 0 ? kNotch : -kNotch;
            rest -= notch;
            const WheelHandler call = handler;  // the handler may unhook
            if (call)
                call(keys, notch, at.x(), at.y());
        }
        // Eaten even when only part of a notch has gathered and no call was made.
        return true;
    }
};

WheelFilter* gFilter = nullptr;

} // namespace

void WheelHook(QWidget* form, WheelHandler handler)
{
    if (!qApp || !form)
        return;
    if (!gFilter) {
        gFilter = new WheelFilter;
        gFilter->setParent(qApp);
        // Reset when the application deletes the filter, so that a later hook builds a new one.
        QObject::connect(gFilter, &QObject::destroyed, [] { gFilter = nullptr; });
    }
    // Only while a form is hooked does every event pass the filter.
    qApp->installEventFilter(gFilter);
    gFilter->form = form;
    gFilter->handler = std::move(handler);
    gFilter->rest = 0;
}

void WheelUnhook()
{
    if (!gFilter)
        return;
    qApp->removeEventFilter(gFilter);
    gFilter->form = nullptr;
    gFilter->handler = nullptr;
    gFilter->rest = 0;
}

QWidget* WheelHookedForm() { return gFilter ? gFilter->form.data() : nullptr; }
