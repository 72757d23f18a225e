#pragma once
// The crash table: every save path of the program, run with a fault at each of its file calls in
// turn and with a kill after each, then the team opened again. Each run happens in a forked
// process of its own, with its own program, settings and temporary folders.
#include "platform/Modal.h"
#include "support/ScriptedModal.h"
#include "support/TestEnv.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <vector>

// Answers every box of a save path by rule: a message box by the start of its text, a file
// dialog with the row's answer, a modal form by its object name. A box no rule names takes the
// answer that keeps the manager's data (No, Cancel), so a failure's retry question cannot loop.
class RuleModal : public platform::ModalHandler {
public:
    RuleModal();
    ~RuleModal() override;
    RuleModal& MsgBox(const QString& textStart, int result);
    RuleModal& File(const QString& answer);
    RuleModal& Dialog(const QString& objectName, std::function<int(QDialog*)> drive);

    int msgBox(const QString& prompt, int style, const QString& title) override;
    QString inputBox(const QString& prompt, const QString& title, const QString& defaultText, bool* ok) override;
    QString fileDialog(const platform::FileDialogRequest& request) override;
    int showModal(QDialog* dialog, platform::FormKeep keep) override;

    QStringList seen;  // "kind: text" of every box, in order

private:
    std::vector<std::pair<QString, int>> m_answers;
    std::vector<std::pair<QString, std::function<int(QDialog*)>>> m_dialogs;
    QString m_file;
};

// One run of a save path: a fresh program folder, with the per-user folders inside it.
struct CrashRun {
    CrashRun();
    ~CrashRun();
    TestEnv env;
    RuleModal modal;
    QString Path(const QString& relative) const { return env.Path(relative); }
};

struct CrashRow {
    const char* name;
    // The save functions this row's action runs: "src/folder/File.cpp:Function" ("Class::Function"
    // for a member), as the coverage test's call graph names them. Each must be on the stack at a
    // write of the row's clean run, or the row's test names it.
    std::vector<const char*> covers;
    // Files (relative to the program folder) that the action changes as one: after any fault or
    // kill, all of a set are old or all new. Any other file may only be old or new on its own.
    std::vector<QStringList> sets;
    std::function<void(CrashRun&)> setup;
    // The manager's action; false when it said itself that it failed.
    std::function<bool(CrashRun&)> act;
    // The program started again after a kill (the team opened, a waiting journal finished).
    std::function<void(CrashRun&)> reopen;
    // Why the action is several saves in a row, each whole (a file created, then saved again by
    // the page it opens on): a file may then also be as any of them left it. None: one save.
    const char* inSteps = nullptr;
    // Files that are copies of another file of the folder (copy -> original): such a copy may also
    // hold the original as it is, whatever that is.
    std::map<QString, QString> copyOf;
    // Bytes as the manager and the operator see them, for a file a later step of the same
    // action rewrites without a change that anyone reads (none: the bytes themselves).
    std::function<QByteArray(const QString& path, const QByteArray& bytes)> sameToTheManager;
    // A fault the table found in a writer owned elsewhere: the row is run and reported, not held.
    const char* knownFault = nullptr;
};

const std::vector<CrashRow>& CrashRows();

// What a clean run left: the program folder's files (path -> bytes) and the boxes shown.
using Snapshot = QMap<QString, QByteArray>;
Snapshot TakeSnapshot(const QString& folder);

// The team opened as the program opens one given at start: a waiting journal finished first.
void ReopenTeam(CrashRun& run, const QString& teamFile);
