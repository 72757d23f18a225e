/*
 * Turns a widget tree into one text line per widget so that two trees can be compared.
 * DescribeWidgets lists the root and its descendants, skipping anything inside a combo box. For
 * each widget it writes its path, its shown, enabled and focus states, its colours, font, style
 * sheet, tooltip and dynamic properties, and the state particular to its class. WidgetDifferences
 * pairs the lines of two dumps by position and reports each pair that differs.
 */
#include "support/WidgetDump.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QWidget>

namespace {

QString PathOf(const QWidget* w, const QWidget* root)
{
    QStringList parts;
    // The walk stops below root, so the root itself gets an empty path. A widget's path looks like
    // "QGroupBox:frame/QLabel:#2".
    for (const QWidget* p = w; p && p != root; p = p->parentWidget()) {
        // Unnamed widgets are told apart by their place among their siblings.
        QString name = p->objectName();
        if (name.isEmpty() && p->parentWidget())
            name = QStringLiteral("#%1").arg(p->parentWidget()->children().indexOf(const_cast<QWidget*>(p)));
        parts.prepend(QString::fromLatin1(p->metaObject()->className()) + QLatin1Char(':') + name);
    }
    return parts.join(QLatin1Char('/'));
}

QString Colours(const QWidget* w)
{
    const QPalette& p = w->palette();
    // Five palette colours are joined as hex names, seven characters each.
    return p.color(QPalette::Window).name() + p.color(QPalette::Base).name() + p.color(QPalette::WindowText).name() +
           p.color(QPalette::Text).name() + p.color(QPalette::Button).name();
}

} // namespace

QStringList DescribeWidgets(const QWidget* root)
{
    QStringList lines;
    QList<const QWidget*> all;
    all << root;
    // findChildren searches the whole tree, and the order of its result sets the order of the
    // lines.
    for (const QWidget* w : root->findChildren<QWidget*>()) {
        // A combo box makes its pop-up list when it first needs it: not part of its state.
        bool inCombo = false;
        for (const QWidget* p = w->parentWidget(); p && p != root && !inCombo; p = p->parentWidget())
            inCombo = qobject_cast<const QComboBox*>(p) != nullptr;
        if (!inCombo)
            all << w;
    }
    for (const QWidget* w : all) {
        QStringList f;
        f << PathOf(w, root);
        f << QStringLiteral("shown=%1 enabled=%2 focus=%3")
                 .arg(w == root || w->isVisibleTo(root))
                 .arg(w->isEnabledTo(nullptr))
                 .arg(w == root->focusWidget());
        f << QStringLiteral("colours=") + Colours(w) << QStringLiteral("autofill=%1").arg(w->autoFillBackground());
        f << QStringLiteral("font=") + w->font().toString() << QStringLiteral("style=") + w->styleSheet();
        f << QStringLiteral("tip=") + w->toolTip();
        for (const QByteArray& name : w->dynamicPropertyNames())
            if (!name.startsWith("_q_"))  // Qt's own
                f << QString::fromLatin1(name) + QLatin1Char('=') + w->property(name.constData()).toString();
        // Only the first matching class in this chain adds its fields.
        if (auto* label = qobject_cast<const QLabel*>(w)) {
            f << QStringLiteral("text=") + label->text();
        } else if (auto* box = qobject_cast<const QLineEdit*>(w)) {
            f << QStringLiteral("text=") + box->text()
              << QStringLiteral("ro=%1 max=%2 undo=%3 modified=%4 cursor=%5 selected=%6")
                     .arg(box->isReadOnly())
                     .arg(box->maxLength())
                     .arg(box->isUndoAvailable())
                     .arg(box->isModified())
                     .arg(box->cursorPosition())
                     .arg(box->selectedText());
        } else if (auto* button = qobject_cast<const QAbstractButton*>(w)) {
            f << QStringLiteral("text=") + button->text() << QStringLiteral("checked=%1").arg(button->isChecked());
        } else if (auto* group = qobject_cast<const QGroupBox*>(w)) {
            f << QStringLiteral("title=") + group->title() << QStringLiteral("checked=%1").arg(group->isChecked());
        } else if (auto* combo = qobject_cast<const QComboBox*>(w)) {
            QStringList items;
            for (int i = 0; i < combo->count(); ++i)
                items << combo->itemText(i) + QLatin1Char('|') + combo->itemData(i).toString();
            f << QStringLiteral("items=") + items.join(QLatin1Char(';'))
              << QStringLiteral("index=%1 text=%2 width=%3 least=%4")
                     .arg(combo->currentIndex())
                     .arg(combo->currentText())
                     .arg(combo->sizeHint().width())
                     .arg(combo->minimumSizeHint().width());
        } else if (auto* list = qobject_cast<const QListWidget*>(w)) {
            QStringList items;
            for (int i = 0; i < list->count(); ++i)
                items << list->item(i)->text() + (list->item(i)->isSelected() ? QStringLiteral("*") : QString());
            f << QStringLiteral("items=") + items.join(QLatin1Char(';'))
              << QStringLiteral("row=%1").arg(list->currentRow());
        }
        // The scroll position is added on top of the class fields, so a list widget gets both.
        if (auto* area = qobject_cast<const QAbstractScrollArea*>(w))
            f << QStringLiteral("scroll=%1,%2")
                     .arg(area->horizontalScrollBar()->value())
                     .arg(area->verticalScrollBar()->value());
        lines << f.join(QLatin1Char(' '));
    }
    return lines;
}

QStringList WidgetDifferences(const QWidget* first, const QWidget* second)
{
    const QStringList a = DescribeWidgets(first), b = DescribeWidgets(second);
    QStringList out;
    // Lines are compared by index, so one added widget shifts every later line and makes them all
    // differ. value() gives an empty string past the end of the shorter dump.
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const QString x = a.value(i), y = b.value(i);
        if (x != y)
            out << QStringLiteral("- ") + x << QStringLiteral("+ ") + y;
    }
    return out;
}
