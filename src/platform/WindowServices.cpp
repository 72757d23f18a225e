/*
 * Keeps one global record of what the windows registered: the status line's owner and callbacks,
 * the last status text and the forms' callbacks. Each entry point calls the registered callback
 * when there is one. Otherwise it returns a fixed fallback, so rules run without windows. The
 * status text is kept as well as shown, so it is still there after the owner goes.
 */
#include "platform/WindowServices.h"

#include "platform/Modal.h"

#include <QPointer>

namespace platform {
namespace {
struct Services {
    QString kept;
    // A QPointer turns null when its owner is destroyed, so the show and shown callbacks stop
    // being used even if ReleaseStatusLine is never called.
    QPointer<QObject> owner;
    std::function<void(const QString&)> show;
    std::function<QString()> shown;
    FormServices forms;
};
Services gServices;
} // namespace

void SetStatusText(const QString& text)
{
    gServices.kept = text;
    if (gServices.owner && gServices.show)
        gServices.show(text);
}

// While an owner lives, the text is read back from its line, which may differ from the text last
// set here.
QString StatusText() { return gServices.owner && gServices.shown ? gServices.shown() : gServices.kept; }

void SetStatusLine(QObject* owner, std::function<void(const QString&)> show, std::function<QString()> shown)
{
    gServices.owner = owner;
    gServices.show = std::move(show);
    gServices.shown = std::move(shown);
}

void ReleaseStatusLine(QObject* owner)
{
    // Only the owner that is currently registered can clear the line. A window going away after a
    // newer one has registered leaves the newer one in place.
    if (gServices.owner == owner)
        SetStatusLine(nullptr, {}, {});
}

void SetFormServices(FormServices services) { gServices.forms = std::move(services); }

bool AskAssistantManager(const std::vector<QString>& problems, bool send, KeepAnswer<vbCancel>)
{
    // With no form registered the result is !send: false when asked whether to send, true
    // otherwise.
    return gServices.forms.assistantManager ? gServices.forms.assistantManager(problems, send) : !send;
}

QString ChooseFixtureTemplate(const QStringList& files)
{
    return gServices.forms.chooseFixtureTemplate ? gServices.forms.chooseFixtureTemplate(files) : QString();
}

QString AskCupResultQuestion(const QString& question, bool replayEnabled, KeepAnswer<vbStop>)
{
    return gServices.forms.askCupResult ? gServices.forms.askCupResult(question, replayEnabled) : QString();
}

bool EditFixture(FixtureEditRequest& request)
{
    return gServices.forms.editFixture ? gServices.forms.editFixture(request) : false;
}

void ResetStatusText() { gServices.kept.clear(); }

void Beep()
{
    if (gServices.forms.beep)
        gServices.forms.beep();
}

} // namespace platform
