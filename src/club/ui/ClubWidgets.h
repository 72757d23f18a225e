#pragma once
// Colours and small widget behaviours shared by the club tabs, and the widgets' side of the
// control states their boards hold.
#include "club/ClubSignals.h"
#include "club/ControlStates.h"
#include "core/ui/WidgetState.h"

#include <QColor>
#include <QString>
#include <functional>
#include <initializer_list>

class QCheckBox;
class QComboBox;
class QEvent;
class QObject;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace club {

// The system's window background: the normal colour of an entry box.
QColor WindowColour();

// Paints a box's or a label's background; PaintOf reads it back.
void Paint(QWidget* widget, const QColor& colour);
QColor PaintOf(const QWidget* widget);

// Typed letters go into the box in upper case.
void InstallUpperCaseKeys(QLineEdit* box);

// The "Help" frame of a tab: its links to pages of the on-line help, two to a row.
struct HelpLink {
    const char *name, *caption, *page;
};
QWidget* NewHelpFrame(std::initializer_list<HelpLink> links, QWidget* parent);

// A sunken, centred label that shows a result.
QLabel* NewResultLabel(const QString& name, QWidget* parent);

// What a focus event means for an entry box: entered or left by the manager. A context menu or
// another window that takes the focus for a while neither enters nor leaves it. A box entered
// by a click selects its text again once the click has placed the cursor.
enum class BoxFocus { Other, Entered, Left };
BoxFocus BoxFocusEvent(QObject* watched, QEvent* event);

// The entries a combo box was last shown with, kept by its form: showing it again compares the
// state's list with them instead of reading the widget's back, unless something else has
// changed the widget's entries meanwhile.
class ShownEntries {
    friend void ShowCombo(QComboBox* combo, const ComboState& state, ShownEntries* shown);
    QStringList m_items;
    QVariantList m_data;  // each entry's data as the widget holds it
    bool m_noData = true;  // none holds any
    EntriesWatch m_watch;
};

// A control's state onto its widget; the widget's own change signals stay silent. A box makes
// the board's pending changes of its text in turn.
void ShowVisible(QWidget* widget, bool visible);
void ShowLabel(QLabel* label, const LabelState& state);
void ShowBox(QLineEdit* box, BoxState& state);
void ShowCombo(QComboBox* combo, const ComboState& state, ShownEntries* shown = nullptr);
void ShowCheck(QCheckBox* check, const CheckState& state);
void ShowButton(QPushButton* button, const ButtonState& state);

// What the manager changes on a widget goes into its state at once, then Handler runs.
void Bind(QLineEdit* box, BoxState& state);
void Bind(QComboBox* combo, ComboState& state, std::function<void()> handler = {});
void Bind(QCheckBox* check, CheckState& state, std::function<void()> handler = {});

} // namespace club
