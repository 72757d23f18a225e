/*
 * Carries the club tabs' control states onto Qt widgets and the manager's edits back into them.
 * The Show functions write text, entries, colour, enabled and visible flags, mostly only where the
 * widget differs; the box, combo and check versions block the widget's own signals while doing so.
 * The Bind functions connect each widget's change signal, so an edit lands in the same state
 * object at once, and then an optional handler runs. Alongside these are the shared helpers:
 * background painting, upper-case typing, the help frame, result labels, and reading what a focus
 * event means for an entry box.
 */
#include "club/ui/ClubWidgets.h"

#include "core/Deployment.h"
#include "core/Generic.h"
#include "core/Globals.h"
#include "core/ui/GenericControls.h"
#include "platform/Cp1252.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>

namespace club {

// The palette's Base role is read again on each call.
QColor WindowColour() { return QApplication::palette().color(QPalette::Base); }

void Paint(QWidget* widget, const QColor& colour)
{
    // Checks repaint their boxes at every load: a box already in that colour is left alone. Its
    // own palette already holding the colour in every group is the common case, seen without a
    // copy of the palette.
    const QPalette::ColorRole role = widget->backgroundRole();
    const QPalette& current = widget->palette();
    const QBrush brush(colour);
    // A widget without WA_SetPalette inherits its palette, so it never counts as painted even when
    // the inherited brush matches; setting the palette then fixes the colour on the widget itself.
    bool painted = widget->testAttribute(Qt::WA_SetPalette);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Disabled, QPalette::Inactive})
        painted = painted && current.brush(group, role) == brush;
    if (!painted) {
        QPalette p = current;
        p.setColor(role, colour);
        // setColor fills every group with the colour; an own palette that this leaves equal to the
        // current one is not set again.
        if (!widget->testAttribute(Qt::WA_SetPalette) || p != current)
            widget->setPalette(p);
    }
    // Labels draw no background of their own.
    if (qobject_cast<QLabel*>(widget))
        widget->setAutoFillBackground(true);
}

// Reads the effective palette, whether it is the widget's own or inherited, in the widget's
// background role.
QColor PaintOf(const QWidget* widget) { return widget->palette().color(widget->backgroundRole()); }

namespace {

// Watches key presses on one box. Printable text typed without Control, Alt or Meta that differs
// from its CP1252 upper case is inserted upper-cased, and the original press is consumed; every
// other event passes on.
class UpperCaseKeys : public QObject {
public:
    explicit UpperCaseKeys(QLineEdit* box) : QObject(box), m_box(box) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_box || event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // Shortcuts such as Ctrl+A must reach the box unchanged.
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        const QString text = key->text();
        // Text that is already upper case, such as digits or capitals, goes through the box's
        // normal handling.
        if (text.isEmpty() || !text.at(0).isPrint() || text == platform::ToUpperCp1252(text))
            return false;
        // insert replaces any selection and places the text at the cursor.
        m_box->insert(platform::ToUpperCp1252(text));
        return true;
    }

private:
    QLineEdit* m_box;
};

} // namespace

// The filter is parented to the box, so it is deleted with it.
void InstallUpperCaseKeys(QLineEdit* box) { box->installEventFilter(new UpperCaseKeys(box)); }

QWidget* NewHelpFrame(std::initializer_list<HelpLink> links, QWidget* parent)
{
    auto* help = new QGroupBox(QStringLiteral("Help"), parent);
    help->setObjectName(QStringLiteral("fmeHelp"));
    auto* grid = new QGridLayout(help);
    int at = 0;
    // Links fill the grid two to a row in order; for example, the third link (at 2) goes to row 1,
    // column 0.
    for (const HelpLink& link : links) {
        grid->addWidget(NewHelpLabel(QString::fromLatin1(link.name), QString::fromLatin1(link.caption),
                                     QString::fromLatin1(link.page), help),
                        at / 2, at % 2);
        ++at;
    }
    return help;
}

QLabel* NewResultLabel(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

BoxFocus BoxFocusEvent(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    // Any widget other than a line edit, and any event other than a focus change, means nothing.
    if (!box || (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut))
        return BoxFocus::Other;
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
        return BoxFocus::Other;
    if (event->type() == QEvent::FocusOut)
        return BoxFocus::Left;
    // A click places the cursor after the focus-in, which would undo a selection made now. The
    // zero-delay timer therefore selects all once the click has been handled, and the guard skips
    // this if the box is gone or has lost focus.
    if (reason == Qt::MouseFocusReason) {
        QPointer<QLineEdit> guard(box);
        QTimer::singleShot(0, box, [guard] {
            if (guard && guard->hasFocus())
                guard->selectAll();
        });
    }
    return BoxFocus::Entered;
}

namespace {

// An invalid colour stands for the system's window colour.
QColor Colour(const QColor& back) { return back.isValid() ? back : WindowColour(); }

void ShowEnabled(QWidget* w, bool enabled)
{
    // WA_ForceDisabled is set only by an explicit setEnabled(false), so a widget disabled only
    // through its parent still counts as enabled here. setEnabled runs only when that flag
    // disagrees with the state.
    if (w->testAttribute(Qt::WA_ForceDisabled) == enabled)
        w->setEnabled(enabled);
}

} // namespace

void ShowVisible(QWidget* w, bool visible)
{
    // isHidden reflects an explicit hide, not a hidden parent; setVisible runs only on a mismatch.
    if (w->isHidden() == visible)
        w->setVisible(visible);
}

void ShowLabel(QLabel* w, const LabelState& s)
{
    if (w->text() != s.Text)
        w->setText(s.Text);
    // With no colour in the state, the label keeps its current background.
    if (s.Paint)
        Paint(w, Colour(*s.Paint));
    ShowVisible(w, s.Visible);
}

// The board's changes to the text are made in turn, so the box's undo history is theirs.
void ShowBox(QLineEdit* w, BoxState& s)
{
    // Blocking textChanged keeps Bind's handler from writing these steps back into the state.
    const QSignalBlocker block(w);
    for (const BoxState::Change& change : s.Changes) {
        // A clearing change first brings the box to its text if needed, then empties it through
        // clear() rather than by setting an empty text.
        if (change.Clear) {
            if (w->text() != change.Text)
                w->setText(change.Text);
            w->clear();
        } else {
            w->setText(change.Text);
        }
    }
    // The changes are consumed, so the next Show does not replay them.
    s.Changes.clear();
    if (w->text() != s.Text)
        w->setText(s.Text);
    if (s.Paint)
        Paint(w, Colour(*s.Paint));
    ShowVisible(w, s.Visible);
}

// Entries whose text alone changed are rewritten in place; other lists are filled anew.
void ShowCombo(QComboBox* w, const ComboState& s, ShownEntries* shown)
{
    const QSignalBlocker block(w);
    const qsizetype n = s.Items.size();
    // The widget's entries: read back, or as last shown when nothing has changed them since.
    const bool known = shown && shown->m_watch.Untouched(w);
    QVariantList present;
    bool sameEntries;
    if (known) {
        sameEntries = shown->m_items.size() == n;
        // When the last shown entries held no data and the state lists none, the data comparison
        // is skipped.
        if (sameEntries && !(shown->m_noData && s.Data.isEmpty()))
            for (qsizetype i = 0; sameEntries && i < n; ++i)
                sameEntries = shown->m_data[i] == s.DataAt(static_cast<int>(i));
    } else {
        // The entries are read back from the widget; their data is collected only when the cache
        // will keep it.
        sameEntries = w->count() == n;
        for (int i = 0; sameEntries && i < n; ++i) {
            QVariant data = w->itemData(i);
            sameEntries = data == s.DataAt(i);
            if (shown)
                present << std::move(data);
        }
    }
    // If the data matches entry for entry, only the texts that differ are rewritten, and the list
    // is not rebuilt. For example, state entries "A","B" with data 1,2 against the widget's
    // "a","B" with the same data rewrite entry 0 only.
    if (sameEntries) {
        for (int i = 0; i < n; ++i)
            if ((known ? shown->m_items[i] : w->itemText(i)) != s.Items[i])
                w->setItemText(i, s.Items[i]);
        if (known)
            present = std::move(shown->m_data);
    } else {
        // Otherwise the list is rebuilt from the state, and each entry's data is recorded as it is
        // added.
        w->clear();
        present.clear();
        for (int i = 0; i < n; ++i) {
            present << s.DataAt(i);
            w->addItem(s.Items[i], present.back());
        }
    }
    if (shown) {
        shown->m_items = s.Items;
        // This is also true for an empty list.
        shown->m_noData = std::all_of(present.cbegin(), present.cend(), [](const QVariant& v) { return !v.isValid(); });
        shown->m_data = std::move(present);
        // Noting the widget lets the next call trust the cache until something else changes the
        // entries.
        shown->m_watch.Note(w);
    }
    // The index is applied after the entries, because clear and addItem move it.
    if (w->currentIndex() != s.Index)
        w->setCurrentIndex(s.Index);
    ShowEnabled(w, s.Enabled);
    ShowVisible(w, s.Visible);
}

void ShowCheck(QCheckBox* w, const CheckState& s)
{
    const QSignalBlocker block(w);
    // setChecked runs every time; the blocker keeps toggled, and with it Bind's handler, silent.
    w->setChecked(s.Checked);
    ShowEnabled(w, s.Enabled);
}

void ShowButton(QPushButton* w, const ButtonState& s)
{
    if (w->text() != s.Caption)
        w->setText(s.Caption);
    ShowEnabled(w, s.Enabled);
    const QVariant tag = w->property("Tag");
    // An empty tag is stored as an invalid property. For example, a state tag "" against a stored
    // "X" clears the property, and "X" against "X" leaves it alone.
    if (s.Tag.isEmpty() ? tag.isValid() : tag.toString() != s.Tag)
        w->setProperty("Tag", s.Tag.isEmpty() ? QVariant() : QVariant(s.Tag));
}

void Bind(QLineEdit* box, BoxState& state)
{
    // The connection holds a reference to State, so the state must live as long as the box.
    QObject::connect(box, &QLineEdit::textChanged, box, [&state](const QString& text) { state.Text = text; });
}

void Bind(QComboBox* combo, ComboState& state, std::function<void()> handler)
{
    QObject::connect(combo, &QComboBox::currentIndexChanged, combo, [&state, handler](int index) {
        // The state is updated before Handler runs, so the handler sees the new index.
        state.Index = index;
        if (handler)
            handler();
    });
}

void Bind(QCheckBox* check, CheckState& state, std::function<void()> handler)
{
    QObject::connect(check, &QCheckBox::toggled, check, [&state, handler](bool checked) {
        state.Checked = checked;
        if (handler)
            handler();
    });
}

} // namespace club
