#pragma once
// Answers every message box, input box, file dialog and modal form in turn, as a test scripted
// them, and records what was asked. A box the script does not expect fails the test.
#include "platform/Modal.h"
#include "support/QtPrinters.h"

#include <QString>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

class QDialog;

struct SeenBox {
    QString kind;   // "MsgBox", "InputBox", "File", "Dialog"
    QString title;
    QString text;   // prompt, or the dialog's object name
    int style = 0;  // message box buttons + icon
    QString proposed;  // the text an input box offers, or the file name a file dialog proposes
    int keep = 0;   // the keeping answer a question declares
    std::optional<platform::FormKeep> formKeep;  // what a modal form declares Escape gives
};

class ScriptedModal : public platform::ModalHandler {
public:
    ScriptedModal();   // installs itself
    ~ScriptedModal() override;  // uninstalls; fails the test when expected boxes never came

    // The next box must be a message box whose text begins with textStart; answer with result,
    // or with kEscape or kCloseBox: the real box is shown and Escape pressed on it, or its close
    // box clicked, so what it answers is the real box's own. A question that declares no keeping
    // answer fails the test. kReturn presses Return on the real box: its default button answers.
    static constexpr int kEscape = -1;
    static constexpr int kCloseBox = -2;
    static constexpr int kReturn = -3;
    ScriptedModal& MsgBox(const QString& textStart, int result = platform::vbOK);
    // The next box must be an input box whose prompt begins with promptStart.
    ScriptedModal& Input(const QString& promptStart, const QString& answer, bool ok = true);
    ScriptedModal& File(const QString& answer);
    // The next modal form: drive works its controls and returns the dialog result.
    ScriptedModal& Dialog(std::function<int(QDialog*)> drive);
    // The next modal form is shown by the real dialogs and left by kEscape, kCloseBox or kReturn,
    // after first has filled it as the manager would.
    ScriptedModal& Dialog(int leave, std::function<void(QDialog*)> first = {});

    std::vector<SeenBox> seen;
    bool Done() const { return m_script.empty(); }

    int msgBox(const QString& prompt, int style, const QString& title) override;
    QString inputBox(const QString& prompt, const QString& title, const QString& defaultText, bool* ok) override;
    QString fileDialog(const platform::FileDialogRequest& request) override;
    int showModal(QDialog* dialog, platform::FormKeep keep) override;

private:
    struct Step {
        QString kind;
        QString textStart;
        int result = 0;
        QString answer;
        bool ok = true;
        std::function<int(QDialog*)> drive;
    };
    bool Next(const QString& kind, const QString& text, Step& step);
    std::deque<Step> m_script;
};
