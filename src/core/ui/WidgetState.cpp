/*
 * Captures a form's widgets once, as built, and before each later load puts back only what
 * differs, so a form used again starts as it was made without being built anew. Capture walks root
 * and its children in root's window and records shown and enabled state, palette, font, style
 * sheet, tooltip, dynamic properties and, by widget kind, texts, ticks and list entries. Restore
 * compares each record with the live widget under a signal blocker and sets only differences,
 * skipping the aspects LeaveToLoad hands to the load and the entries of KeepItems boxes.
 * FitListsToEntries, called after each load, uses EntriesWatch and a hash of entry texts so that
 * combo boxes whose entries changed measure themselves again.
 */
#include "core/ui/WidgetState.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractItemModel>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QHashFunctions>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>

namespace {

bool ExplicitlyHidden(const QWidget* w)
{
    // isHidden alone is also true of a widget that was never shown; the attribute limits this to a
    // show or hide set by a call.
    return w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide);
}

} // namespace

bool EntriesWatch::Untouched(const QComboBox* combo) const
{
    // Only after Note has run, with no model signal since, and with the box still on the same
    // model, column and top-level root; another model or column is a list taken from elsewhere.
    return m_touched && !*m_touched && m_model == combo->model() && m_column == combo->modelColumn() &&
           !combo->rootModelIndex().isValid();
}

// Connects to a model's change signals once per model; noting the same model again only clears the
// flag.
void EntriesWatch::Note(QComboBox* combo)
{
    QAbstractItemModel* model = combo->model();
    if (!m_touched || m_model != model) {
        m_touched = std::make_shared<bool>();
        m_model = model;
        // The lambda shares the flag, so the flag stays valid after this watch is gone; the
        // connections use the model as context and end with it.
        const auto touched = [flag = m_touched] { *flag = true; };
        QObject::connect(model, &QAbstractItemModel::dataChanged, model, touched);
        QObject::connect(model, &QAbstractItemModel::rowsInserted, model, touched);
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, model, touched);
        QObject::connect(model, &QAbstractItemModel::rowsMoved, model, touched);
        QObject::connect(model, &QAbstractItemModel::columnsInserted, model, touched);
        QObject::connect(model, &QAbstractItemModel::columnsRemoved, model, touched);
        QObject::connect(model, &QAbstractItemModel::columnsMoved, model, touched);
        QObject::connect(model, &QAbstractItemModel::layoutChanged, model, touched);
        QObject::connect(model, &QAbstractItemModel::modelReset, model, touched);
    }
    *m_touched = false;
    // Kept for Untouched: another column of the same model is a different list.
    m_column = combo->modelColumn();
}

void WidgetState::Capture(QWidget* root)
{
    // A second Capture replaces the first rather than adding to it.
    m_widgets.clear();
    QList<QWidget*> all = root->findChildren<QWidget*>();
    // Root goes first, and stays first since it is in its own window: Restore knows it as
    // m_widgets.front() and never changes whether it is shown.
    all.prepend(root);
    m_widgets.reserve(static_cast<std::size_t>(all.size()));
    for (QWidget* w : all) {
        // A list's drop-down is a window of its own: putting back its shown state would open it.
        if (w->window() != root->window())
            continue;
        Saved s;
        s.widget = w;
        s.hidden = ExplicitlyHidden(w);
        // Set only by the widget's own setEnabled(false), not by a disabled parent.
        s.disabled = w->testAttribute(Qt::WA_ForceDisabled);
        // Palette and font are kept only when set on the widget itself; otherwise Restore clears
        // any set since, so the widget inherits again.
        s.ownPalette = w->testAttribute(Qt::WA_SetPalette);
        if (s.ownPalette)
            s.palette = w->palette();
        s.autoFill = w->autoFillBackground();
        s.ownFont = w->testAttribute(Qt::WA_SetFont);
        if (s.ownFont)
            s.font = w->font();
        s.styleSheet = w->styleSheet();
        s.toolTip = w->toolTip();
        // Names and values are parallel lists: Restore pairs them by index.
        s.propertyNames = w->dynamicPropertyNames();
        for (const QByteArray& name : s.propertyNames)
            s.propertyValues << w->property(name.constData());
        if (auto* label = qobject_cast<QLabel*>(w)) {
            s.text = label->text();
        } else if (auto* box = qobject_cast<QLineEdit*>(w)) {
            s.text = box->text();
            s.readOnly = box->isReadOnly();
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            s.text = button->text();
            s.checked = button->isChecked();
        } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
            s.text = group->title();
            s.checked = group->isChecked();
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            for (int i = 0; i < combo->count(); ++i)
                s.items.push_back({combo->itemText(i), combo->itemData(i)});
            s.currentIndex = combo->currentIndex();
            s.text = combo->currentText();
        } else if (auto* list = qobject_cast<QListWidget*>(w)) {
            for (int i = 0; i < list->count(); ++i)
                s.items.push_back({list->item(i)->text(), {}});
            s.currentIndex = list->currentRow();
        }
        m_widgets.push_back(std::move(s));
    }
}

void WidgetState::FitListsToEntries()
{
    for (Saved& s : m_widgets) {
        auto* combo = qobject_cast<QComboBox*>(s.widget.data());
        // Only boxes that size themselves to their entries once, at first show, keep a stale size.
        if (!combo || combo->sizeAdjustPolicy() != QComboBox::AdjustToContentsOnFirstShow)
            continue;
        // Entries left alone since the last load hash as they did then.
        if (s.loadedOnce && s.sinceLoad.Untouched(combo))
            continue;
        s.sinceLoad.Note(combo);
        // Count and texts only: entries A,B and AB already differ by count; a change of item data
        // alone never triggers a new size.
        std::size_t key = qHash(combo->count());
        for (int i = 0; i < combo->count(); ++i)
            key = qHashMulti(key, combo->itemText(i));
        // Shown before its first load, it took the size of the entries it had then.
        if (s.loadedOnce ? key != s.loadedList : combo->isVisible()) {
            // What a change of style tells it: both its sizes are worked out again.
            QEvent styleChanged(QEvent::StyleChange);
            QCoreApplication::sendEvent(combo, &styleChanged);
        }
        // Noted whether or not anything was sent, as the baseline for the next load.
        s.loadedList = key;
        s.loadedOnce = true;
    }
}

void WidgetState::PutBackColours(QWidget* w, const Saved& s)
{
    // Captured with its own palette and now different or no longer its own: set it back; captured
    // without one but given one since: a default QPalette hands it back to inheriting; else
    // nothing.
    if (s.ownPalette ? w->palette() != s.palette || !w->testAttribute(Qt::WA_SetPalette)
                     : w->testAttribute(Qt::WA_SetPalette))
        w->setPalette(s.ownPalette ? s.palette : QPalette());
    if (w->autoFillBackground() != s.autoFill)
        w->setAutoFillBackground(s.autoFill);
}

void WidgetState::PutBackStyleSheet(QWidget* w, const Saved& s)
{
    // Set only on a difference; setting a style sheet makes the style be applied to the widget
    // again.
    if (w->styleSheet() != s.styleSheet)
        w->setStyleSheet(s.styleSheet);
}

void WidgetState::RestoreLook(QWidget* widget) const
{
    // Widgets not captured, including those made after Capture, are left as they are.
    const auto saved =
        std::find_if(m_widgets.begin(), m_widgets.end(), [widget](const Saved& s) { return s.widget == widget; });
    if (saved == m_widgets.end())
        return;
    const QSignalBlocker block(widget);
    PutBackColours(widget, *saved);
    PutBackStyleSheet(widget, *saved);
}

void WidgetState::Restore() const
{
    for (const Saved& s : m_widgets) {
        QWidget* w = s.widget;
        // Null when the widget was deleted since capture.
        if (!w)
            continue;
        const auto left = m_leftToLoad.find(w);
        // Aspects the load sets itself, 0 for a widget never named to LeaveToLoad; Text|Value = 3
        // leaves a button's caption and tick to the load.
        const int leftToLoad = left == m_leftToLoad.end() ? 0 : left->second;
        // The code's own change handlers must not run while the form is put back.
        const QSignalBlocker block(w);
        // The form itself is shown and hidden by the page holder; showing it here would lay out
        // and show every control of a page that is not on screen yet.
        if (&s != &m_widgets.front() && !(leftToLoad & Visibility) && ExplicitlyHidden(w) != s.hidden)
            w->setVisible(!s.hidden);
        if (!(leftToLoad & Enabled) && w->testAttribute(Qt::WA_ForceDisabled) != s.disabled)
            w->setEnabled(!s.disabled);
        const bool lookKept = leftToLoad & Look;
        if (!lookKept)
            PutBackColours(w, s);
        // Same three cases as the palette in PutBackColours.
        if (s.ownFont ? w->font() != s.font || !w->testAttribute(Qt::WA_SetFont) : w->testAttribute(Qt::WA_SetFont))
            w->setFont(s.ownFont ? s.font : QFont());
        if (!lookKept)
            PutBackStyleSheet(w, s);
        if (w->toolTip() != s.toolTip)
            w->setToolTip(s.toolTip);
        // Properties added since capture are removed by setting them to an invalid QVariant;
        // captured ones are then set back where they differ.
        const QList<QByteArray> names = w->dynamicPropertyNames();
        for (const QByteArray& name : names)
            if (!s.propertyNames.contains(name))
                w->setProperty(name.constData(), QVariant());
        for (qsizetype i = 0; i < s.propertyNames.size(); ++i)
            if (w->property(s.propertyNames[i].constData()) != s.propertyValues[i])
                w->setProperty(s.propertyNames[i].constData(), s.propertyValues[i]);

        if (auto* label = qobject_cast<QLabel*>(w)) {
            if (!(leftToLoad & Text) && label->text() != s.text)
                label->setText(s.text);
        } else if (auto* box = qobject_cast<QLineEdit*>(w)) {
            // Setting the text also drops the box's undo steps and its modified mark.
            const QString text = leftToLoad & Text ? box->text() : s.text;
            // Even with the text unchanged, setText runs while undo, redo or the modified mark
            // remain, so each reset clears them.
            if (box->text() != text || box->isUndoAvailable() || box->isRedoAvailable() || box->isModified())
                box->setText(text);
            if (box->isReadOnly() != s.readOnly)
                box->setReadOnly(s.readOnly);
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            if (!(leftToLoad & Text) && button->text() != s.text)
                button->setText(s.text);
            if (!(leftToLoad & Value) && button->isChecked() != s.checked)
                button->setChecked(s.checked);
        } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
            if (!(leftToLoad & Text) && group->title() != s.text)
                group->setTitle(s.text);
            if (!(leftToLoad & Value) && group->isChecked() != s.checked)
                group->setChecked(s.checked);
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            // A KeepItems box counts as the same list without comparing, so the load's entries
            // stay.
            const bool kept = std::find(m_keepItems.begin(), m_keepItems.end(), w) != m_keepItems.end();
            bool same = kept || combo->count() == static_cast<int>(s.items.size());
            for (int i = 0; same && !kept && i < combo->count(); ++i)
                same = combo->itemText(i) == s.items[i].text && combo->itemData(i) == s.items[i].data;
            // A differing list is rebuilt whole, which moves the current index; it is set back
            // just below.
            if (!same) {
                combo->clear();
                for (const Item& item : s.items)
                    combo->addItem(item.text, item.data);
            }
            if (!(leftToLoad & Value) && combo->currentIndex() != s.currentIndex)
                combo->setCurrentIndex(s.currentIndex);
            // An editable box's typed text can differ from its current item, so it is put back on
            // its own.
            if (!(leftToLoad & Value) && combo->isEditable() && combo->currentText() != s.text)
                combo->setEditText(s.text);
        } else if (auto* list = qobject_cast<QListWidget*>(w)) {
            // Texts only, as that is all Capture kept for a list widget.
            bool same = list->count() == static_cast<int>(s.items.size());
            for (int i = 0; same && i < list->count(); ++i)
                same = list->item(i)->text() == s.items[i].text;
            if (!same) {
                list->clear();
                for (const Item& item : s.items)
                    list->addItem(item.text);
            }
            if (list->currentRow() != s.currentIndex)
                list->setCurrentRow(s.currentIndex);
            // The selection is cleared on every reset; only the current row was captured.
            list->clearSelection();
        }
        // Every scroll area under root goes back to the start of both bars, whatever it showed at
        // capture.
        if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) {
            area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->minimum());
            area->verticalScrollBar()->setValue(area->verticalScrollBar()->minimum());
        }
    }
}
