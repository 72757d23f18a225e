#include "core/ui/GenericControls.h"

#include "core/Deployment.h"
#include "core/FileFields.h"
#include "core/Generic.h"
#include "core/Globals.h"
#include "platform/Cp1252.h"
#include "platform/System.h"
#include "platform/WindowServices.h"

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <QToolTip>
#include <QValidator>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>
#include <utility>

namespace {

// A rich-text label lays its text out again at its first paint after a resize, and asks to be
// painted again when it has: a page shown for the first time reached the screen twice, the
// second time with only its links. Laid out as it is resized, the text is ready for that paint.
class LinkLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    bool event(QEvent* event) override
    {
        const bool handled = QLabel::event(event);
        if (event->type() == QEvent::Resize)
            heightForWidth(width());
        return handled;
    }
};

} // namespace

int MeasuredLabel::heightForWidth(int width) const
{
    const QMargins contents = contentsMargins() + QMargins(frameWidth(), frameWidth(), frameWidth(), frameWidth());
    const QString shown = text();
    const QFont shownFont = font();
    for (const Measure& m : m_measures) {
        if (m.width == width && m.wrap == wordWrap() && m.alignment == alignment() && m.format == textFormat() &&
            m.indent == indent() && m.margin == margin() && m.contents == contents && m.text == shown &&
            m.font == shownFont && m.dpi == logicalDpiY())
            return m.height;
    }
    const int height = QLabel::heightForWidth(width);
    if (m_measures.size() >= 6)
        m_measures.erase(m_measures.begin());
    m_measures.push_back({width, height, shown, shownFont, alignment(), textFormat(), indent(), margin(), contents,
                          wordWrap(), logicalDpiY()});
    return height;
}

// A change of style, screen or anything else the text's measure may hang on measures it anew.
void MeasuredLabel::changeEvent(QEvent* event)
{
    m_measures.clear();
    QLabel::changeEvent(event);
}

QLabel* NewLinkLabel(const QString& caption, QWidget* parent)
{
    return new LinkLabel(QStringLiteral("<a href=\"#\">") + caption.toHtmlEscaped() + QStringLiteral("</a>"), parent);
}

QLabel* NewHelpLabel(const QString& objectName, const QString& caption, const QString& pageId, QWidget* parent)
{
    QLabel* label = NewLinkLabel(caption, parent);
    label->setObjectName(objectName);
    label->setCursor(Qt::PointingHandCursor);
    QObject::connect(label, &QLabel::linkActivated, label, [pageId] { ShellOpen(HelpPageAddress(pageId)); });
    return label;
}

void ComboSelectByText(const QString& text, QComboBox* combo)
{
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i).startsWith(text, Qt::CaseInsensitive)) {
            combo->setCurrentIndex(i);
            return;
        }
    }
    combo->setCurrentIndex(-1);
}

void ComboShowStored(const QString& stored, QComboBox* combo)
{
    ComboSelectByText(stored, combo);
    const QString value = stored.trimmed();
    if (combo->currentIndex() >= 0 || value.isEmpty())
        return;
    // A stored " None" reads back without its blank.
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i).trimmed().compare(value, Qt::CaseInsensitive) == 0) {
            combo->setCurrentIndex(i);
            return;
        }
    }
    combo->addItem(stored);
    combo->addItem(QString());
    combo->setCurrentIndex(combo->count() - 2);
}

namespace {
// A refused entry is said on the status line and at the box itself: a dialog hides the status
// line, and the first start's name box comes before there is one. A tool tip would do, but the
// release of the refused key hides it at once. One note for the whole program, as a tool tip is,
// so that no form keeps anything of it; it goes when its box is left or its window closes, or
// after a few seconds.
class RefusalNote : public QLabel {
public:
    RefusalNote() : QLabel(nullptr, Qt::ToolTip)
    {
        setObjectName(QStringLiteral("refusal"));
        setForegroundRole(QPalette::ToolTipText);
        setBackgroundRole(QPalette::ToolTipBase);
        setPalette(QToolTip::palette());
        setFont(QToolTip::font());
        setMargin(3);
        setFrameStyle(QFrame::Box | QFrame::Plain);
        m_timer.setSingleShot(true);
        m_timer.setInterval(4000);
        QObject::connect(&m_timer, &QTimer::timeout, this, &RefusalNote::Dismiss);
    }

    void Say(QWidget* box, const QPoint& at, const QString& refusal)
    {
        Dismiss();
        if (m_window && m_window != box->window())
            m_window->removeEventFilter(this);
        m_box = box;
        m_window = box->window();
        box->installEventFilter(this);
        m_window->installEventFilter(this);
        setText(refusal);
        adjustSize();
        move(box->mapToGlobal(at));
        show();
        m_timer.start();
    }

    void Dismiss()
    {
        m_timer.stop();
        if (m_box)
            m_box->removeEventFilter(this);
        m_box = nullptr;
        hide();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Hide:
            // The status line keeps a refusal no longer than its box's window is open.
            if (watched == m_window) {
                if (!text().isEmpty() && platform::StatusText() == text())
                    platform::SetStatusText(QString());
                m_window->removeEventFilter(this);
                m_window = nullptr;
            }
            Dismiss();
            break;
        case QEvent::FocusOut:
        case QEvent::WindowDeactivate:
        case QEvent::Move:
        case QEvent::Resize:
            Dismiss();
            break;
        default:
            break;
        }
        return false;
    }

private:
    QPointer<QWidget> m_box;
    QPointer<QWidget> m_window;
    QTimer m_timer;
};

QPointer<RefusalNote> gRefusalNote;

void SayRefusal(QWidget* box, const QPoint& at, const QString& refusal)
{
    platform::Beep();
    platform::SetStatusText(refusal);
    if (!box->isVisible())
        return;
    if (!gRefusalNote)
        gRefusalNote = new RefusalNote;
    gRefusalNote->Say(box, at, refusal);
}

// A key pressed in the box that could type something; shortcuts (copy, paste, undo) are not typing.
const QKeyEvent* TypingKey(const QObject* box, const QObject* watched, const QEvent* event)
{
    if (watched != box || event->type() != QEvent::KeyPress)
        return nullptr;
    const auto* key = static_cast<const QKeyEvent*>(event);
    return key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier) ? nullptr : key;
}

// The box's whole text after every change, whether typed, pasted, dropped or put back by Undo:
// a key filter sees only typing. A refused change leaves the box as it was.
class FieldValidator : public QValidator {
public:
    FieldValidator(QLineEdit* box, const FileField& field) : QValidator(box), m_box(box), m_field(field)
    {
        m_before = box->text();
        QObject::connect(box, &QLineEdit::textChanged, this, [this](const QString& text) { Changed(text); });
        QObject::connect(box, &QLineEdit::inputRejected, this, [this] { Rejected(); });
        // A change of the manager's is told before the box says its text changed.
        QObject::connect(box, &QLineEdit::textEdited, this, [this] {
            m_edited = true;
            if (!m_said.isEmpty() && platform::StatusText() == m_said)
                platform::SetStatusText(QString());
            m_said.clear();
        });
    }

    // What was refused where typing then went on: the text lacks it in its middle.
    QStringList TypedPast() const
    {
        QStringList refusals;
        for (const Gap& gap : m_gaps)
            if (gap.followed && !refusals.contains(gap.refusal))
                refusals << gap.refusal;
        return refusals;
    }
    void ForgetTypedPast() { m_gaps.clear(); }

    State validate(QString& input, int& /*pos*/) const override
    {
        input = FieldEntryText(m_field, input);
        // Only a change of the manager's is judged. What he types, pastes or drops is a step of
        // the box's undo history; a text the program gives the box to show starts that history
        // afresh, as undoing back to it does. A stored value is shown whole, never refused.
        if (!m_box->isUndoAvailable()) {
            m_refusal.clear();
            return Acceptable;
        }
        m_refusal = FieldRefusal(m_field, m_before, input);
        m_refused = Edit(m_before, input);
        m_refusedKey = m_refused.inserted == 1 || (m_refused.inserted == 2 && input[m_refused.start].isHighSurrogate());
        return m_refusal.isEmpty() ? Acceptable : Invalid;
    }

private:
    // A refused key, whose place is followed through the edits after it.
    struct Gap {
        qsizetype at;        // where in the text the refused character would have gone
        qsizetype replaced;  // the text it would have replaced there (a selection)
        QString refusal;     // what the status line said
        bool followed;       // typed on past it
    };

    // Where a change put its text: from Start, Removed characters of the text before replaced by
    // Inserted ones.
    struct Change {
        qsizetype start, removed, inserted;
    };
    static Change Edit(const QString& before, const QString& after)
    {
        const qsizetype shorter = std::min(before.size(), after.size());
        qsizetype start = 0;
        while (start < shorter && before[start] == after[start])
            ++start;
        qsizetype end = 0;
        while (end < shorter - start && before[before.size() - 1 - end] == after[after.size() - 1 - end])
            ++end;
        return {start, before.size() - start - end, after.size() - start - end};
    }

    // A refused text: said, and the place of a refused key remembered, for typing may go on past
    // it unseen. A paste or a drop is refused whole, in sight.
    void Rejected()
    {
        if (m_refusal.isEmpty())
            return;
        m_said = m_refusal;
        SayRefusal(m_box, QPoint(0, m_box->height()), m_refusal);
        if (!m_refusedKey) {
            m_refusal.clear();
            return;
        }
        const auto same = std::find_if(m_gaps.begin(), m_gaps.end(), [this](const Gap& g) { return g.at == m_refused.start; });
        if (same != m_gaps.end())
            same->refusal = m_refusal;
        else
            m_gaps.push_back({m_refused.start, m_refused.removed, m_refusal, false});
        m_refusal.clear();
    }

    // The gaps follow the text. The next edit at a gap (typing where the refused text would have
    // gone, over the same selection) goes on past it; any other edit there (the gap filled
    // after that, the text beside it deleted) is the manager mending it. A text the program
    // gives the box to show, or Undo back to it, starts afresh; the program's tidying of the same
    // letters (capitals) keeps them.
    void Changed(const QString& text)
    {
        const bool edited = std::exchange(m_edited, false);
        const bool shown = !edited && text.compare(m_before, Qt::CaseInsensitive) != 0;
        const bool undoneToShown = edited && !m_box->isUndoAvailable();
        if (shown || undoneToShown) {
            m_gaps.clear();
        } else if (edited) {
            const Change c = Edit(m_before, text);
            std::vector<Gap> kept;
            for (Gap gap : m_gaps) {
                if (!gap.followed && c.start == gap.at && c.removed == gap.replaced) {
                    gap.followed = true;
                    gap.replaced = 0;
                } else if (c.start <= gap.at && gap.at <= c.start + c.removed) {
                    continue;
                } else if (gap.at > c.start) {
                    gap.at += c.inserted - c.removed;
                }
                kept.push_back(gap);
            }
            m_gaps = std::move(kept);
        }
        m_before = text;
    }

    QLineEdit* m_box;
    FileField m_field;
    QString m_before;  // the text before the change being judged
    QString m_said;    // the refusal the status line shows for this box
    mutable QString m_refusal;
    mutable Change m_refused{};  // where the refused change would have gone
    mutable bool m_refusedKey = false;  // it was one character, as a key types it
    bool m_edited = false;
    std::vector<Gap> m_gaps;
};

const char* const kFieldProperty = "fileField";

} // namespace

FieldTextEdit::FieldTextEdit(platform::FieldId field, QWidget* parent)
    : QPlainTextEdit(parent), m_field(FileFieldOf(field.id()))
{
    setProperty(kFieldProperty, QString::fromLatin1(field.id()));
}

bool FieldTextEdit::Refused(const QString& text)
{
    const QString refusal = FieldRefusal(m_field, QString(), text);
    if (refusal.isEmpty()) {
        if (!m_said.isEmpty() && platform::StatusText() == m_said)
            platform::SetStatusText(QString());
        m_said.clear();
        return false;
    }
    m_said = refusal;
    SayRefusal(this, viewport()->mapToParent(cursorRect().bottomLeft()), refusal);
    return true;
}

void FieldTextEdit::keyPressEvent(QKeyEvent* event)
{
    // A character beyond the first plane comes as two halves, neither of them printable alone.
    const QString text = event->text();
    if (!text.isEmpty() && (text.at(0).isPrint() || text.at(0).isSurrogate()) && Refused(text)) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void FieldTextEdit::insertFromMimeData(const QMimeData* source)
{
    if (source && source->hasText() && Refused(source->text()))
        return;
    QPlainTextEdit::insertFromMimeData(source);
}

void FieldTextEdit::inputMethodEvent(QInputMethodEvent* event)
{
    if (!event->commitString().isEmpty() && Refused(event->commitString())) {
        QInputMethodEvent cleared(event->preeditString(), event->attributes());
        QPlainTextEdit::inputMethodEvent(&cleared);
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

void InstallFieldRule(QLineEdit* box, const FileField& field)
{
    box->setProperty(kFieldProperty, QString::fromLatin1(field.id));
    // A box that feeds one field after another (the squad grid's editor) keeps one rule at a time.
    const QValidator* old = box->validator();
    box->setValidator(new FieldValidator(box, field));
    if (old && old->parent() == box)
        delete old;
}

void InstallFieldRule(QLineEdit* box, const char* fieldId)
{
    InstallFieldRule(box, FileFieldOf(fieldId));
}

QLineEdit* NewFieldBox(const QString& objectName, const FileField& field, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(objectName);
    InstallFieldRule(box, field);
    return box;
}

QLineEdit* NewFieldBox(const QString& objectName, platform::FieldId field, QWidget* parent)
{
    return NewFieldBox(objectName, FileFieldOf(field.id()), parent);
}

const FileField* BoxField(const QWidget* box)
{
    return FindFileField(box->property(kFieldProperty).toString());
}

namespace {
// The box as its label names it ("Team &Name :" names "Team Name").
QString BoxName(const QLineEdit* box)
{
    for (const QLabel* label : box->window()->findChildren<QLabel*>()) {
        if (label->buddy() != box)
            continue;
        QString name = label->text().remove(QLatin1Char('&')).trimmed();
        while (name.endsWith(QLatin1Char(':')))
            name = name.chopped(1).trimmed();
        if (!name.isEmpty())
            return name;
    }
    return QStringLiteral("the box");
}
} // namespace

bool TypedPastRefusalSaid(QWidget* within, const QString& again)
{
    for (QLineEdit* box : within->findChildren<QLineEdit*>()) {
        auto* rule = dynamic_cast<FieldValidator*>(const_cast<QValidator*>(box->validator()));
        const QStringList refused = rule ? rule->TypedPast() : QStringList();
        if (refused.isEmpty())
            continue;
        rule->ForgetTypedPast();
        platform::MsgBox(QStringLiteral("NOT SAVED AS TYPED\r\r") + refused.join(QLatin1Char('\r')) +
                             QStringLiteral("\r\rWhat you typed after it went on without it: ") + BoxName(box) +
                             QStringLiteral(" now reads '") + box->text() +
                             QStringLiteral("'.\r\rNothing has been saved. Correct it, or ") + again +
                             QStringLiteral(" to save it as it reads."),
                         platform::vbExclamation, gAppTitle);
        box->setFocus();
        box->selectAll();
        return true;
    }
    return false;
}

bool TypedPastRefusalSaid(QWidget* within, const QAbstractButton* pressed)
{
    return TypedPastRefusalSaid(within, QStringLiteral("press ") + pressed->text().remove(QLatin1Char('&')) +
                                            QStringLiteral(" again"));
}

namespace {

class StorableTextKeys : public QObject {
public:
    StorableTextKeys(QLineEdit* box, bool upperCase) : QObject(box), m_box(box), m_upper(upperCase) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QKeyEvent* key = TypingKey(m_box, watched, event);
        if (!key)
            return false;
        const QString text = key->text();
        if (text.isEmpty() || !text.at(0).isPrint())
            return false;
        if (!m_upper || text == platform::ToUpperCp1252(text))
            return false;
        m_box->insert(platform::ToUpperCp1252(text));
        return true;
    }

private:
    QLineEdit* m_box;
    bool m_upper;
};

} // namespace

void InstallStorableTextKeys(QLineEdit* box, bool upperCase)
{
    box->installEventFilter(new StorableTextKeys(box, upperCase));
}

QString GetTextBoxLines(QPlainTextEdit* box)
{
    QString result;
    QTextDocument* doc = box->document();
    // Make sure the wrapping reflects the box's present width.
    doc->documentLayout()->documentSize();
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        if (block != doc->begin())
            result += QStringLiteral("\r\n");
        const QString text = block.text();
        QTextLayout* layout = block.layout();
        if (!layout || layout->lineCount() <= 1) {
            result += text;
            continue;
        }
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const QString piece = text.mid(line.textStart(), line.textLength());
            result += piece;
            // A screen line that ends at a Shift+Return ends where the manager broke it.
            if (i + 1 < layout->lineCount() && !piece.endsWith(QChar::LineSeparator))
                result += QChar(1);
        }
    }
    return CrLfLineBreaks(result);
}


namespace {
class SelectAllFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) {
            // After the click has placed the cursor, or it would undo the selection.
            QPointer<QLineEdit> box(qobject_cast<QLineEdit*>(watched));
            QTimer::singleShot(0, this, [box] {
                if (box && box->hasFocus())
                    box->selectAll();
            });
        }
        return false;
    }
};
} // namespace

void InstallSelectAllOnFocus(QLineEdit* box) { box->installEventFilter(new SelectAllFilter(box)); }
