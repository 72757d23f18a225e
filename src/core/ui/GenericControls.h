#pragma once
// Small procedures the forms share on their controls.
#include "platform/Modal.h"

#include <QFont>
#include <QLabel>
#include <QPlainTextEdit>
#include <QString>

#include <vector>

#include <utility>

class QAbstractButton;
class QComboBox;
class QWidget;
class QLineEdit;
struct FileField;

// A new widget with its object name, by which the code and the tests find it.
template <typename W, typename... Args>
W* NewNamed(const QString& objectName, Args&&... args)
{
    auto* widget = new W(std::forward<Args>(args)...);
    widget->setObjectName(objectName);
    return widget;
}

// A label whose text is measured for a width (wrapped or rich text) only once for what decides its
// height: the window asks every page held on it for its height at several widths whenever a page
// is shown, and a wrapped text measured anew each time cost more than the rest of a tab switch.
class MeasuredLabel : public QLabel {
public:
    using QLabel::QLabel;
    int heightForWidth(int width) const override;

protected:
    void changeEvent(QEvent* event) override;

private:
    struct Measure {
        int width, height;
        QString text;
        QFont font;
        Qt::Alignment alignment;
        Qt::TextFormat format;
        int indent, margin;
        QMargins contents;
        bool wrap;
        int dpi;
    };
    mutable std::vector<Measure> m_measures;  // the last few widths asked for
};

// A label showing Caption as a link.
QLabel* NewLinkLabel(const QString& caption, QWidget* parent);

// A label shown as a link that opens a page of the on-line help.
QLabel* NewHelpLabel(const QString& objectName, const QString& caption, const QString& pageId, QWidget* parent);

// Selects the first entry that begins with Text (any case); clears the selection when none does.
void ComboSelectByText(const QString& text, QComboBox* combo);
// As ComboSelectByText for a stored order, where an entry equal to the value apart from blanks
// also counts. A value that no entry fits is added to the list and selected, with an empty entry
// after it, so the box shows what will be sent and the manager can clear it (the empty entry
// reads "").
void ComboShowStored(const QString& stored, QComboBox* combo);

// Gives the box the rule of the file field it feeds (core/FileFields.h): it holds only what the
// field's reader takes back as it is, however the text arrives (typed, pasted, dropped, Undo). A
// refusal beeps and says on the status line what the box takes; nothing is cut or replaced in
// silence. The field alone gives the box its width and range: a box sets no length of its own, so
// that a stored value wider than the field is shown whole and saved back as it was read.
void InstallFieldRule(QLineEdit* box, const FileField& field);
void InstallFieldRule(QLineEdit* box, const char* fieldId);
// The field whose rule a box has; nullptr when none.
const FileField* BoxField(const QWidget* box);

// A box of Within that was typed on past a character its field refused, so that its text lacks
// that character in its middle, is named in a box at the step that would save it, and gets the
// focus: true, and that step saves nothing (Again says how to take it again, "press Ok again").
// The box's record of it goes with the word: the step taken again takes the text as it reads.
bool TypedPastRefusalSaid(QWidget* within, const QString& again);
// The same at a button that saves: taken again by pressing it again.
bool TypedPastRefusalSaid(QWidget* within, const QAbstractButton* pressed);

// A box the manager types into is made with the file field its text goes into, and has the
// field's rule from the start: forms make their one-line boxes here and their boxes of several
// lines as FieldTextEdit, nowhere else (OneDoorObjects reads the built objects for any other).
QLineEdit* NewFieldBox(const QString& objectName, platform::FieldId field, QWidget* parent);
// A box whose field comes from the files' table (a grid column's, a form's list of fields).
QLineEdit* NewFieldBox(const QString& objectName, const FileField& field, QWidget* parent);

// A box of several lines of a file field: a character the file cannot hold is refused where it
// is typed, pasted or dropped, with the status line naming it.
class FieldTextEdit : public QPlainTextEdit {
public:
    FieldTextEdit(platform::FieldId field, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    bool Refused(const QString& text);
    const FileField& m_field;
    QString m_said;
};

// Entry boxes select their whole text when they get the focus, by mouse as by keyboard, so what
// the manager types replaces the old entry.
void InstallSelectAllOnFocus(QLineEdit* box);

// A box whose text goes into a comma-separated line of the team file: with upperCase typed
// letters go in upper case. What the line cannot hold is its field rule's to refuse.
void InstallStorableTextKeys(QLineEdit* box, bool upperCase);

// The box's text with every soft (word-wrap) line break marked by the character of code 1;
// typed line breaks (Return, Shift+Return, pasted separators) come back as CR LF.
QString GetTextBoxLines(QPlainTextEdit* box);
