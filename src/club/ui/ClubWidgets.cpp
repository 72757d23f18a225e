#include "club/ui/ClubWidgets.h"

#include "core/Deployment.h"
#include "core/Generic.h"
#include "core/Globals.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

namespace club {

QColor WindowColour() { return QApplication::palette().color(QPalette::Base); }

void Paint(QWidget* widget, const QColor& colour)
{
    QPalette p = widget->palette();
    p.setColor(widget->backgroundRole(), colour);
    // Checks repaint their boxes at every load: a box already in that colour is left alone.
    if (!widget->testAttribute(Qt::WA_SetPalette) || p != widget->palette())
        widget->setPalette(p);
    // Labels draw no background of their own.
    if (qobject_cast<QLabel*>(widget))
        widget->setAutoFillBackground(true);
}

QColor PaintOf(const QWidget* widget) { return widget->palette().color(widget->backgroundRole()); }

namespace {

class UpperCaseKeys : public QObject {
public:
    explicit UpperCaseKeys(QLineEdit* box) : QObject(box), m_box(box) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_box || event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        const QString text = key->text();
        if (text.isEmpty() || !text.at(0).isPrint() || text == text.toUpper())
            return false;
        m_box->insert(text.toUpper());
        return true;
    }

private:
    QLineEdit* m_box;
};

} // namespace

void InstallUpperCaseKeys(QLineEdit* box) { box->installEventFilter(new UpperCaseKeys(box)); }

} // namespace club
