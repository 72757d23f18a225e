/*
 * Routes every box, input box, file dialog and modal form to the handler in force: a handler set
 * by SetModalHandler first, else the default. The default starts as NoDialogs, which answers as
 * Escape would until the real dialogs are registered. The style helpers derive a box's answers
 * from its button bits and choose what Escape gives. InputBox publishes the field being asked
 * while the handler runs, so the dialog can read it through InputBoxField and apply its rule
 * through the hook.
 */
#include "platform/Modal.h"


namespace platform {
namespace {

// Until the forms library registers the real dialogs nothing can be shown: every box gets the
// answer of Escape.
class NoDialogs : public ModalHandler {
public:
    // Returning EscapeAnswer gives callers the keeping answer; e.g. a YesNo question kept with
    // vbKeepNo gets vbNo.
    int msgBox(const QString&, int style, const QString&) override { return EscapeAnswer(style); }
    QString inputBox(const QString&, const QString&, const QString&, bool* ok) override
    {
        if (ok) *ok = false;
        return QString();
    }
    QString fileDialog(const FileDialogRequest&) override { return QString(); }
    int showModal(QDialog*, FormKeep) override { return 0; }
};

NoDialogs gNone;
ModalHandler* gDefault = &gNone;
ModalHandler* gHandler = nullptr;

// gDefault is never null, because SetDefaultModalHandler turns nullptr back into gNone.
ModalHandler& Modal() { return gHandler ? *gHandler : *gDefault; }

} // namespace

QList<int> AnswersOf(int style)
{
    switch (ButtonsOf(style)) {
    case vbOKCancel: return {vbOK, vbCancel};
    case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
    case vbYesNo: return {vbYes, vbNo};
    case vbRetryCancel: return {vbRetry, vbCancel};
    // Any other button bits, including vbOKOnly (0), give only OK.
    default: return {vbOK};
    }
}

bool KeepingAnswerDeclared(int style)
{
    const int keep = KeepingAnswerOf(style);
    return keep == vbStop || AnswersOf(style).contains(keep);
}

int EscapeAnswer(int style)
{
    const QList<int> answers = AnswersOf(style);
    const int keep = KeepingAnswerOf(style);
    // vbStop is among no buttons' answers, so it must be checked before the containment test; a
    // message never answers it.
    if (keep == vbStop && IsQuestion(style))
        return vbStop;
    if (keep != 0 && answers.contains(keep))
        return keep;
    if (answers.contains(vbCancel))
        return vbCancel;
    if (answers.contains(vbNo))
        return vbNo;
    // AnswersOf always yields at least one answer, so front() has an element: vbOK for a plain
    // message.
    return answers.front();
}

void SetDefaultModalHandler(ModalHandler* handler) { gDefault = handler ? handler : &gNone; }
void SetModalHandler(ModalHandler* handler) { gHandler = handler; }
// A message's icon is all it takes from its style.
int MsgBox(const QString& prompt, MsgBoxIcon icon, const QString& title) { return Modal().msgBox(prompt, IconOf(icon), title); }
int Ask(const QString& prompt, Question question, const QString& title) { return Modal().msgBox(prompt, question.style(), title); }

namespace {
const char* gInputField = nullptr;
FieldRuleHook gFieldRule = nullptr;
TypedPastHook gTypedPast = nullptr;
} // namespace

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText, bool* ok, FieldId field)
{
    // Restoring the outer field afterwards keeps a nested input box from clearing the field of the
    // one that opened it.
    const char* outer = gInputField;
    gInputField = field.id();
    bool accepted = false;
    QString text = Modal().inputBox(prompt, title, defaultText, &accepted);
    gInputField = outer;
    if (ok) *ok = accepted;
    // Text from a cancelled box is dropped, so callers get "" on Cancel whatever the handler
    // returned.
    return accepted ? text : QString();
}

const char* InputBoxField() { return gInputField; }
void SetFieldRuleHook(FieldRuleHook hook) { gFieldRule = hook; }

void GiveFieldRule(QObject* box, const char* fieldId)
{
    if (gFieldRule && box && fieldId)
        gFieldRule(box, fieldId);
}

void SetTypedPastHook(TypedPastHook hook) { gTypedPast = hook; }
bool TypedPastSaid(QObject* form) { return gTypedPast && form && gTypedPast(form); }

QString FileDialog(const FileDialogRequest& request) { return Modal().fileDialog(request); }
int ShowModal(QDialog* dialog, FormKeep keep) { return Modal().showModal(dialog, keep); }

int ModalHandler::ShowByDefault(const QString& prompt, int style, const QString& title)
{
    // This goes straight to gDefault, past gHandler, so a test handler calling it reaches the real
    // box and not itself.
    return gDefault->msgBox(prompt, style, title);
}
int ModalHandler::ShowByDefault(QDialog* dialog, FormKeep keep) { return gDefault->showModal(dialog, keep); }

QString DisplayText(const QString& text)
{
    QString t = text;
    // CR LF is replaced first, so each pair becomes one line break rather than two.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

} // namespace platform
