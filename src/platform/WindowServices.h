#pragma once
// What the rules need of the program's windows without knowing them: the main window's status
// line, the beep, and the questions a rule puts to the manager in a form of its own. The main
// window registers its status line; the forms library registers the rest at start-up. Without
// them a rule still runs: the status text is only kept, a question gets the cautious answer.
#include "platform/Modal.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace platform {

void SetStatusText(const QString& text);
QString StatusText();
// The main window's status line, for as long as Owner lives.
void SetStatusLine(QObject* owner, std::function<void(const QString&)> show, std::function<QString()> shown);
// Owner is going: its status line is no longer used.
void ReleaseStatusLine(QObject* owner);

// One fixture put to the manager in the fixture edit dialog: what the caller shows and, after
// "Ok", what was chosen. Venues are the list's long forms ("NEUTRAL").
struct FixtureEditRequest {
    QString caption;
    QStringList opponents;     // the opponent list, in order
    QString opponent;          // stored values to select; "" selects nothing
    QString venue;
    QString competition;
    QString round;
    bool competitionEnabled = false;
    bool roundEnabled = false;
};

struct FormServices {
    std::function<void()> beep;
    // The assistant manager's word on the whole-orders check, problems 1..n (element 0 unused).
    // With send: whether the manager chose to send anyway.
    std::function<bool(const std::vector<QString>& problems, bool send)> assistantManager;
    // The chooser among several fixture templates: the chosen file name, "" when cancelled.
    std::function<QString(const QStringList& files)> chooseFixtureTemplate;
    // The cup-result question: "Won", "Lost", "Drew", or "" when left without an answer.
    std::function<QString(const QString& question, bool replayEnabled)> askCupResult;
    // The fixture edit dialog: true after "Ok", with the chosen texts in the request.
    std::function<bool(FixtureEditRequest& request)> editFixture;
};
void SetFormServices(FormServices services);

// Without a form: nothing is sent, no template is chosen.
// With send the assistant manager's word is a question form: keep declares what closing it
// means, and only vbKeepCancel is one it has (nothing is sent).
bool AskAssistantManager(const std::vector<QString>& problems, bool send, KeepAnswer<vbCancel> keep);
QString ChooseFixtureTemplate(const QStringList& files);
// Without a form: no answer, and every fixture edit is cancelled.
// The cup-result question is a question form: keep declares what closing it unanswered means.
// None of its answers keeps anything, so that is vbKeepStop: "", and the caller's action stops.
QString AskCupResultQuestion(const QString& question, bool replayEnabled, KeepAnswer<vbStop> keep);
bool EditFixture(FixtureEditRequest& request);

// Forgets the kept status text (a new program state).
void ResetStatusText();

} // namespace platform
