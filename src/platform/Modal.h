#pragma once
// Every message box, input box, file dialog and modal form goes through here. The program shows
// the real dialogs; a test installs a handler that answers each one and records what was asked.

#include <QList>
#include <QString>
#include <QStringList>

class QDialog;
class QObject;

namespace platform {

// Message box styles and answers, with the values the program's messages are written in.
enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
    // Our own: a question declares the answer that leaves the manager's orders and files as they
    // are, so that Escape and the close box, which mean "back out", never reset, delete or
    // replace anything. The answer's value stands in the top bits.
    vbKeepOK = 1 << 24,
    vbKeepCancel = 2 << 24,
    vbKeepYes = 6 << 24,
    vbKeepNo = 7 << 24,
    // A question inside an action that asks all its questions before it writes (the session
    // reset): no button keeps, as each answer is a fact of the action; Escape and the close box
    // stop the whole action, and the box answers vbStop, which no button gives.
    vbKeepStop = 8 << 24,
};
enum MsgBoxResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7, vbStop = 8 };
constexpr int kKeepShift = 24;
static_assert(vbKeepYes == vbYes << kKeepShift && vbKeepNo == vbNo << kKeepShift &&
              vbKeepCancel == vbCancel << kKeepShift && vbKeepOK == vbOK << kKeepShift &&
              vbKeepStop == vbStop << kKeepShift);

constexpr int ButtonsOf(int style) { return style & 0x0F; }
constexpr int IconOf(int style) { return style & 0x70; }
// The declared keeping answer; 0 when none is declared.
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

struct FileDialogRequest {
    bool save = false;          // save dialog, else open
    QString title;
    QString folder;             // starting folder
    QString fileName;           // proposed file name
    QString filter;             // Qt filter string, e.g. "Team files (*.vyd *.Vyd)"
    bool askBeforeReplacing = true;  // false where the caller asks itself or writes nothing
};

class ModalHandler {
public:
    virtual ~ModalHandler() = default;
    virtual int msgBox(const QString& prompt, int style, const QString& title) = 0;
    // Returns the text typed; *ok false on Cancel.
    virtual QString inputBox(const QString& prompt, const QString& title, const QString& defaultText, bool* ok) = 0;
    // Returns the chosen path, or "" when cancelled.
    virtual QString fileDialog(const FileDialogRequest& request) = 0;
    // Runs a modal form until it closes; returns its QDialog result.
    virtual int showModal(QDialog* dialog) = 0;
};

// The handler in force: the one a test installed, else the default (the real dialogs once the
// forms library has registered them). Passing nullptr puts the default back.
void SetModalHandler(ModalHandler* handler);
void SetDefaultModalHandler(ModalHandler* handler);
ModalHandler& Modal();

// Short forms used everywhere.
int MsgBox(const QString& prompt, int style = vbOKOnly, const QString& title = QString());
QString InputBox(const QString& prompt, const QString& title, const QString& defaultText = QString(), bool* ok = nullptr);
// An input box whose answer goes into a file field (an id of core/FileFields.h): the real dialog's
// box takes that field's rule, through the hook the forms library sets.
QString InputBox(const QString& prompt, const QString& title, const QString& defaultText, bool* ok,
                 const char* fieldId);
// The field of the input box being asked; nullptr when it feeds none.
const char* InputBoxField();
// Gives an input box's text box its field's rule.
using FieldRuleHook = void (*)(QObject* box, const char* fieldId);
void SetFieldRuleHook(FieldRuleHook hook);
void GiveFieldRule(QObject* box, const char* fieldId);
QString FileDialog(const FileDialogRequest& request);
int ShowModal(QDialog* dialog);

// Message texts carry CR line breaks; this is how they are shown on screen.
QString DisplayText(const QString& text);

} // namespace platform
