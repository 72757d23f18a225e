#pragma once
// Every message box, input box, file dialog and modal form goes through here. The program shows
// the real dialogs; a test installs a handler that answers each one and records what was asked.
//
// A message (MsgBox) shows OK and an icon: nothing it takes can add a button. A question (Ask)
// has buttons and must say which of its answers keeps the manager's orders and files: Escape
// and the close box give that answer. A keeping answer the buttons cannot give does not compile.
// A modal form (ShowModal) says the same of itself: what Escape and the close box give it.

#include <QList>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <type_traits>

class QDialog;
class QObject;

namespace platform {

// The answers of a box, with the values the program's messages are written in. No button gives
// vbStop: it is what Escape answers in an action that asks all its questions before it writes.
enum MsgBoxResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7, vbStop = 8 };

// The icon of a box; a message takes nothing else, so vbOKOnly is the plain one.
enum MsgBoxIcon : int { vbOKOnly = 0, vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64 };
enum MsgBoxDefault : int { vbDefaultButton2 = 256, vbDefaultButton3 = 512 };

enum class Buttons : int { OKCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5 };

constexpr bool Gives(Buttons buttons, int answer)
{
    switch (buttons) {
    case Buttons::OKCancel: return answer == vbOK || answer == vbCancel;
    case Buttons::AbortRetryIgnore: return answer == vbAbort || answer == vbRetry || answer == vbIgnore;
    case Buttons::YesNoCancel: return answer == vbYes || answer == vbNo || answer == vbCancel;
    case Buttons::YesNo: return answer == vbYes || answer == vbNo;
    case Buttons::RetryCancel: return answer == vbRetry || answer == vbCancel;
    }
    return false;
}

// A keeping answer as written at a question: vbKeepNo and the like.
template <int Answer>
struct KeepAnswer {
    static constexpr int answer = Answer;
};
inline constexpr KeepAnswer<vbOK> vbKeepOK{};
inline constexpr KeepAnswer<vbCancel> vbKeepCancel{};
inline constexpr KeepAnswer<vbYes> vbKeepYes{};
inline constexpr KeepAnswer<vbNo> vbKeepNo{};
// A question inside an action that asks all its questions before it writes (the session reset):
// no button keeps, as each answer is a fact of the action; Escape and the close box stop the
// whole action, and the box answers vbStop.
inline constexpr KeepAnswer<vbStop> vbKeepStop{};

// The keeping answer of a question with the buttons B, as a helper passes it on: made only from
// one of their answers or the stop.
template <Buttons B>
class Keep {
public:
    template <int A>
        requires(Gives(B, A) || A == vbStop)
    constexpr Keep(KeepAnswer<A>) : m_answer(A)
    {
    }
    constexpr int answer() const { return m_answer; }

private:
    int m_answer;
};
using KeepYesNo = Keep<Buttons::YesNo>;
using KeepYesNoCancel = Keep<Buttons::YesNoCancel>;
using KeepOKCancel = Keep<Buttons::OKCancel>;
using KeepRetryCancel = Keep<Buttons::RetryCancel>;

constexpr int kKeepShift = 24;

// A question's buttons with its icon and default button, waiting for its keeping answer. As a
// number it is the style a handler is shown (buttons + icon + default), which tests compare.
template <Buttons B>
struct QuestionStyle {
    int look = 0;
    constexpr operator int() const { return static_cast<int>(B) | look; }
};
inline constexpr QuestionStyle<Buttons::OKCancel> vbOKCancel{};
inline constexpr QuestionStyle<Buttons::AbortRetryIgnore> vbAbortRetryIgnore{};
inline constexpr QuestionStyle<Buttons::YesNoCancel> vbYesNoCancel{};
inline constexpr QuestionStyle<Buttons::YesNo> vbYesNo{};
inline constexpr QuestionStyle<Buttons::RetryCancel> vbRetryCancel{};

template <Buttons B>
constexpr QuestionStyle<B> operator|(QuestionStyle<B> style, MsgBoxIcon icon)
{
    return {style.look | icon};
}
template <Buttons B>
constexpr QuestionStyle<B> operator|(QuestionStyle<B> style, MsgBoxDefault button)
{
    return {style.look | button};
}

// A whole question: buttons, icon, default button and the keeping answer.
class Question {
public:
    template <Buttons B>
    constexpr Question(QuestionStyle<B> style, std::type_identity_t<Keep<B>> keep)
        : m_style(int(style) | keep.answer() << kKeepShift)
    {
    }
    constexpr int style() const { return m_style; }

private:
    int m_style;
};
template <Buttons B>
constexpr Question operator|(QuestionStyle<B> style, std::type_identity_t<Keep<B>> keep)
{
    return Question(style, keep);
}

// The parts of a style a handler is shown.
constexpr int ButtonsOf(int style) { return style & 0x0F; }
constexpr int IconOf(int style) { return style & 0x70; }
// The declared keeping answer; 0 for a message.
constexpr int KeepingAnswerOf(int style) { return (style >> kKeepShift) & 0x0F; }
constexpr int WithoutKeepingAnswer(int style) { return style & ~(0x0F << kKeepShift); }
// A box with more than one button asks something.
constexpr bool IsQuestion(int style) { return ButtonsOf(style) != vbOKOnly; }
// The answers the buttons of a style give, in button order.
QList<int> AnswersOf(int style);
// A keeping answer is declared that the box can give: one of its buttons, or the stop.
bool KeepingAnswerDeclared(int style);
// What Escape and the close box answer: the declared keeping answer when it is one of the
// buttons, else the cancelling answer of the set. Every handler of the modal service gives this.
int EscapeAnswer(int style);

// The id of a file field (core/FileFields.h) that an input box's answer goes into: written out
// at the call, never a null pointer.
class FieldId {
public:
    template <std::size_t N>
    constexpr FieldId(const char (&id)[N]) : m_id(id)
    {
    }
    constexpr const char* id() const { return m_id; }

private:
    const char* m_id;
};

// What Escape and the close box give a modal form, written where it is shown as a question's
// keeping answer is: a form without one does not compile.
enum class FormKeep {
    Rejected,
    ItsClose,
    Nothing,
};
// A form that asks (a choice, an entry, a result): Escape and the close box end it rejected
// without running any code of its own, so it gives no answer and its caller keeps everything.
inline constexpr FormKeep vbKeepRejected = FormKeep::Rejected;
// A form that does its work as it goes (the fixture list, the scouting department, the options,
// the start-up answers): Escape and the close box do what its own Close or Cancel does.
inline constexpr FormKeep vbKeepItsClose = FormKeep::ItsClose;
// A form that decides nothing (About, a preview, a calculator): Escape and the close box close it,
// as for vbKeepRejected.
inline constexpr FormKeep vbDecidesNothing = FormKeep::Nothing;

struct FileDialogRequest {
    bool save = false;          // save dialog, else open
    QString title;
    QString folder;             // starting folder
    QString fileName;           // proposed file name
    QString filter;             // Qt filter string, e.g. "Team files (*.vyd *.Vyd)"
    bool askBeforeReplacing = true;  // false where the caller asks itself or writes nothing
};

// Short forms used everywhere.
// A message: OK and an icon.
int MsgBox(const QString& prompt, MsgBoxIcon icon = vbOKOnly, const QString& title = QString());
// A question; returns the answer given, the keeping one on Escape and the close box.
int Ask(const QString& prompt, Question question, const QString& title = QString());
// An input box whose answer goes into the file field: the real dialog's box takes its rule,
// through the hook the forms library sets. *ok false on Cancel.
QString InputBox(const QString& prompt, const QString& title, const QString& defaultText, bool* ok, FieldId field);
QString FileDialog(const FileDialogRequest& request);
// A modal form, with what Escape and the close box give it; returns its QDialog result.
int ShowModal(QDialog* dialog, FormKeep keep);

// What shows the boxes. Only the short forms above reach it, so that no box goes round them.
class ModalHandler {
public:
    virtual ~ModalHandler() = default;

private:
    friend int MsgBox(const QString&, MsgBoxIcon, const QString&);
    friend int Ask(const QString&, Question, const QString&);
    friend QString InputBox(const QString&, const QString&, const QString&, bool*, FieldId);
    friend QString FileDialog(const FileDialogRequest&);
    friend int ShowModal(QDialog*, FormKeep);
    // The style: buttons + icon + default button, and the keeping answer of a question.
    virtual int msgBox(const QString& prompt, int style, const QString& title) = 0;
    // Returns the text typed; *ok false on Cancel.
    virtual QString inputBox(const QString& prompt, const QString& title, const QString& defaultText, bool* ok) = 0;
    // Returns the chosen path, or "" when cancelled.
    virtual QString fileDialog(const FileDialogRequest& request) = 0;
    // Runs a modal form until it closes; returns its QDialog result. Escape and the close box
    // give the keep: a form kept rejected ends so, past any code of its own.
    virtual int showModal(QDialog* dialog, FormKeep keep) = 0;

protected:
    // The default handler (the real dialogs) shows one box or form as it was asked: for a test
    // handler that has the real box answer.
    static int ShowByDefault(const QString& prompt, int style, const QString& title);
    static int ShowByDefault(QDialog* dialog, FormKeep keep);
};

// The handler in force: the one a test installed, else the default (the real dialogs once the
// forms library has registered them). Passing nullptr puts the default back.
void SetModalHandler(ModalHandler* handler);
void SetDefaultModalHandler(ModalHandler* handler);

// The field of the input box being asked; nullptr when none is.
const char* InputBoxField();
// Gives an input box's text box its field's rule.
using FieldRuleHook = void (*)(QObject* box, const char* fieldId);
void SetFieldRuleHook(FieldRuleHook hook);
void GiveFieldRule(QObject* box, const char* fieldId);
// Whether a text box of a form was typed on past a character its rule refused, said to the
// manager when it was: an input box asks it at OK and stays open then.
using TypedPastHook = bool (*)(QObject* form);
void SetTypedPastHook(TypedPastHook hook);
bool TypedPastSaid(QObject* form);

// Message texts carry CR line breaks; this is how they are shown on screen.
QString DisplayText(const QString& text);

} // namespace platform
