/*
 * Helpers the club tabs use on real widgets. Paint and PaintOf set and read the colour of a
 * widget's background role through its palette. Two event filters, each owned by the widget it
 * watches, either turn typed lower-case characters into upper case or open a help page when a
 * label is clicked. Status text goes to the main window only while it exists.
 */
#include "club/ClubWidgets.h"

#include "core/Deployment.h"
#include "core/Generic.h"
#include "core/Globals.h"
#include "shell/frmMain.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

namespace club {

QColor WindowColour() { return QApplication::palette().color(QPalette::Base); }

void Paint(QWidget* widget, const QColor& colour)
{
    // The palette is copied, changed and set back, so only this widget's background role changes.
    QPalette p = widget->palette();
    p.setColor(widget->backgroundRole(), colour);
    widget->setPalette(p);
    // Labels draw no background of their own.
    if (qobject_cast<QLabel*>(widget))
        widget->setAutoFillBackground(true);
}

// Reads the same role that Paint sets, so after Paint(w, c), PaintOf(w) gives c back.
QColor PaintOf(const QWidget* widget) { return widget->palette().color(widget->backgroundRole()); }

namespace {

class UpperCaseKeys : public QObject {
public:
    explicit UpperCaseKeys(QLineEdit* box) : QObject(box), m_box(box) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Returning false lets the box handle the key itself.
        if (watched != m_box || event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        const QString text = key->text();
        // Only a plain printable key whose text changes when upper-cased is taken over: "a"
        // becomes "A", while "A", "1" and Ctrl+A pass through unchanged.
        if (text.isEmpty() || !text.at(0).isPrint() || text == text.toUpper())
            return false;
        // Inserting at the cursor takes the place of the key's own insertion, and returning true
        // stops the original lower-case key.
        m_box->insert(text.toUpper());
        return true;
    }

private:
    QLineEdit* m_box;
};

class HelpClick : public QObject {
public:
    HelpClick(QLabel* label, const QString& pageId) : QObject(label), m_pageId(pageId) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Only the left button's release opens the page; the press and other buttons pass through.
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            ShellOpen(HelpPageAddress(m_pageId));
            return true;
        }
        return false;
    }

private:
    QString m_pageId;
};

} // namespace

// The filter's parent is the box, so the filter is deleted along with it.
void InstallUpperCaseKeys(QLineEdit* box) { box->installEventFilter(new UpperCaseKeys(box)); }

QLabel* NewHelpLabel(const QString& objectName, const QString& caption, const QString& pageId, QWidget* parent)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(objectName);
    label->setCursor(Qt::PointingHandCursor);
    QFont f = label->font();
    f.setUnderline(true);
    label->setFont(f);
    label->setStyleSheet(QStringLiteral("color: #0000c0;"));
    label->setProperty("pageId", pageId);
    label->installEventFilter(new HelpClick(label, pageId));
    return label;
}

void SetStatus(const QString& text)
{
    // With no main window, for example before it is built, the text is dropped.
    if (gFrmMain)
        gFrmMain->SetStatusText(text);
}

} // namespace club
