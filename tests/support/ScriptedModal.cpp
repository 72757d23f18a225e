/*
 * Answers the program's modal requests from a queue of expected steps that the builder methods
 * fill in call order. Each handler records what it was asked in seen, then takes the front step
 * through Next, which fails the test when the queue is empty or the kind or text does not match. A
 * step whose result is kEscape, kCloseBox or kReturn gives no answer of its own: LeaveTheRealOne
 * shows the real box or form and a timer leaves it as the manager would. The constructor installs
 * this object as the modal handler, and the destructor removes it and reports every step left
 * unused.
 */
#include "support/ScriptedModal.h"

#include "support/PressedQuestions.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

// Runs show, which puts up a real box or form, and leaves it as the manager would: Escape or Return
// on the widget that has the focus, or the close box. One that stays up fails the test and is put
// away.
template <class Show>
int LeaveTheRealOne(int leave, Show show)
{
    // The modal widget already up before show runs, such as a form that raises this box. The timer
    // ignores it, so only the newly shown box is left.
    QPointer<QWidget> outer = QApplication::activeModalWidget();
    QPointer<QWidget> leftOne;
    bool left = false;
    int ticksSince = 0;
    QTimer timer;
    // show() runs its own event loop, so this 5 ms timer keeps firing while the box is up and can
    // act on it.
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget* shown = QApplication::activeModalWidget();
        // After the key has been sent, each tick that finds the same box still up is counted. Past
        // 400 ticks, about two seconds at 5 ms, the test fails and a dialog is rejected so that
        // show() can return.
        if (left && shown && shown == leftOne && ++ticksSince > 400) {
            ADD_FAILURE() << "the real box stayed up after "
                          << (leave == ScriptedModal::kEscape   ? "Escape"
                              : leave == ScriptedModal::kReturn ? "Return"
                                                                : "its close box");
            if (auto* dialog = qobject_cast<QDialog*>(shown))
                dialog->QDialog::done(QDialog::Rejected);
            // Clearing leftOne stops the same box from being reported on every later tick.
            leftOne = nullptr;
            return;
        }
        // The timer acts only once, on the first modal widget that is neither absent nor the outer
        // one.
        if (left || !shown || shown == outer)
            return;
        left = true;
        leftOne = shown;
        if (leave == ScriptedModal::kCloseBox) {
            shown->close();
            return;
        }
        QWidget* focus = shown->focusWidget();
        // The key goes to the focused widget when it lies inside the box, as a real keypress
        // would; otherwise it goes to the box itself.
        QTest::keyClick(focus && shown->isAncestorOf(focus) ? focus : shown,
                        leave == ScriptedModal::kReturn ? Qt::Key_Return : Qt::Key_Escape);
    });
    timer.start();
    const int answer = show();
    // If show returned before any new modal widget appeared, nothing was left, and that fails the
    // test.
    EXPECT_TRUE(left) << "the real box was not shown";
    return answer;
}

} // namespace

ScriptedModal::ScriptedModal() { platform::SetModalHandler(this); }

ScriptedModal::~ScriptedModal()
{
    platform::SetModalHandler(nullptr);
    // Each step still queued is one the code never asked for.
    for (const Step& s : m_script)
        ADD_FAILURE() << "expected " << s.kind.toStdString() << " \"" << s.textStart.toStdString()
                      << "\" was never shown";
}

ScriptedModal& ScriptedModal::MsgBox(const QString& textStart, int result)
{
    m_script.push_back(Step{QStringLiteral("MsgBox"), textStart, result, {}, true, {}});
    return *this;
}

ScriptedModal& ScriptedModal::Input(const QString& promptStart, const QString& answer, bool ok)
{
    m_script.push_back(Step{QStringLiteral("InputBox"), promptStart, 0, answer, ok, {}});
    return *this;
}

ScriptedModal& ScriptedModal::File(const QString& answer)
{
    m_script.push_back(Step{QStringLiteral("File"), QString(), 0, answer, true, {}});
    return *this;
}

ScriptedModal& ScriptedModal::Dialog(std::function<int(QDialog*)> drive)
{
    m_script.push_back(Step{QStringLiteral("Dialog"), QString(), 0, {}, true, std::move(drive)});
    return *this;
}

// The leave code is stored as the step's result. In showModal that path returns the real form's
// answer, so the 0 that the wrapped first returns is never used as a result.
ScriptedModal& ScriptedModal::Dialog(int leave, std::function<void(QDialog*)> first)
{
    std::function<int(QDialog*)> fill;
    // The comma operator runs first, then yields 0, which makes the void filler fit the drive
    // signature.
    if (first)
        fill = [first](QDialog* d) { return first(d), 0; };
    m_script.push_back(Step{QStringLiteral("Dialog"), QString(), leave, {}, true, fill});
    return *this;
}

// The front step is popped even when it does not match. A wrong box therefore uses up one step,
// and later boxes are checked against later steps. The text only has to begin with textStart.
bool ScriptedModal::Next(const QString& kind, const QString& text, Step& step)
{
    if (m_script.empty()) {
        ADD_FAILURE() << "unexpected " << kind.toStdString() << ": \"" << text.toStdString() << "\"";
        return false;
    }
    step = m_script.front();
    m_script.pop_front();
    if (step.kind != kind || !text.startsWith(step.textStart)) {
        ADD_FAILURE() << "expected " << step.kind.toStdString() << " \"" << step.textStart.toStdString()
                      << "\" but got " << kind.toStdString() << " \"" << text.toStdString() << "\"";
        return false;
    }
    return true;
}

int ScriptedModal::msgBox(const QString& prompt, int style, const QString& title)
{
    // The style is stored without its keeping-answer part, and that part is kept on its own in
    // keep.
    seen.push_back(SeenBox{QStringLiteral("MsgBox"), title, prompt, platform::WithoutKeepingAnswer(style), {},
                           platform::KeepingAnswerOf(style)});
    if (platform::IsQuestion(style) && !platform::KeepingAnswerDeclared(style))
        ADD_FAILURE() << "a question declares no answer that keeps the manager's orders: \"" << prompt.toStdString()
                      << "\"";
    Step step;
    // On a mismatch the caller gets whatever answer Escape gives for this style.
    if (!Next(QStringLiteral("MsgBox"), prompt, step))
        return platform::EscapeAnswer(style);
    if (step.result == kEscape || step.result == kCloseBox || step.result == kReturn) {
        // Return gives the default button: it is not the Escape the questions' coverage counts.
        if (platform::IsQuestion(style) && step.result != kReturn)
            NotePressedQuestion(QString::number(platform::KeepingAnswerOf(style)));
        return LeaveTheRealOne(step.result, [&] { return ShowByDefault(prompt, style, title); });
    }
    return step.result;
}

QString ScriptedModal::inputBox(const QString& prompt, const QString& title, const QString& defaultText, bool* ok)
{
    seen.push_back(SeenBox{QStringLiteral("InputBox"), title, prompt, 0, defaultText});
    Step step;
    const bool matched = Next(QStringLiteral("InputBox"), prompt, step);
    // ok is false both on a mismatch and on a step scripted with ok false. In either case the
    // answer is an empty string.
    if (ok) *ok = matched && step.ok;
    return matched && step.ok ? step.answer : QString();
}

QString ScriptedModal::fileDialog(const platform::FileDialogRequest& request)
{
    seen.push_back(SeenBox{QStringLiteral("File"), request.title, request.folder, 0, request.fileName});
    Step step;
    // File passes no text, so only the kind is checked against the step.
    return Next(QStringLiteral("File"), QString(), step) ? step.answer : QString();
}

int ScriptedModal::showModal(QDialog* dialog, platform::FormKeep keep)
{
    // A form is identified by its object name, and Next matches that name against the step's text.
    seen.push_back(SeenBox{QStringLiteral("Dialog"), dialog->windowTitle(), dialog->objectName(), 0, {}, 0, keep});
    Step step;
    if (!Next(QStringLiteral("Dialog"), dialog->objectName(), step))
        return QDialog::Rejected;
    if (step.result == kEscape || step.result == kCloseBox || step.result == kReturn) {
        // drive fills the form before the real dialog is shown, so it can set controls that the
        // leaving key then acts on.
        if (step.drive)
            step.drive(dialog);
        if (step.result != kReturn)
            NotePressedQuestion(keep == platform::vbKeepRejected   ? QStringLiteral("form kept rejected")
                                : keep == platform::vbKeepItsClose ? QStringLiteral("form kept by its close")
                                                                   : QStringLiteral("form deciding nothing"));
        return LeaveTheRealOne(step.result, [&] { return ShowByDefault(dialog, keep); });
    }
    // A step made by Dialog(drive) has result 0, so it lands here. Its drive decides the result,
    // and a step without a drive is Accepted.
    return step.drive ? step.drive(dialog) : QDialog::Accepted;
}
