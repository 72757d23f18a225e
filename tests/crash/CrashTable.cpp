#include "crash/CrashTable.h"

#include "core/Globals.h"
#include "core/SquadStore.h"
#include "core/TeamFile.h"
#include "platform/AtomicFile.h"
#include "platform/ProfileFile.h"
#include "platform/System.h"
#include "shell/ui/frmMain.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>

#include <cstdlib>

RuleModal::RuleModal() { platform::SetModalHandler(this); }
RuleModal::~RuleModal() { platform::SetModalHandler(nullptr); }

RuleModal& RuleModal::MsgBox(const QString& textStart, int result)
{
    m_answers.emplace_back(textStart, result);
    return *this;
}

RuleModal& RuleModal::File(const QString& answer)
{
    m_file = answer;
    return *this;
}

RuleModal& RuleModal::Dialog(const QString& objectName, std::function<int(QDialog*)> drive)
{
    m_dialogs.emplace_back(objectName, std::move(drive));
    return *this;
}

int RuleModal::msgBox(const QString& prompt, int style, const QString&)
{
    seen << QStringLiteral("MsgBox: ") + prompt;
    for (const auto& [start, result] : m_answers)
        if (prompt.startsWith(start))
            return result;
    switch (platform::ButtonsOf(style)) {
    case platform::vbOKOnly: return platform::vbOK;
    case platform::vbYesNo: return platform::vbNo;
    case platform::vbAbortRetryIgnore: return platform::vbAbort;
    default: return platform::vbCancel;
    }
}

QString RuleModal::inputBox(const QString& prompt, const QString&, const QString&, bool* ok)
{
    seen << QStringLiteral("InputBox: ") + prompt;
    if (ok)
        *ok = false;
    return QString();
}

QString RuleModal::fileDialog(const platform::FileDialogRequest& request)
{
    seen << QStringLiteral("File: ") + request.title;
    return m_file;
}

int RuleModal::showModal(QDialog* dialog, platform::FormKeep)
{
    seen << QStringLiteral("Dialog: ") + dialog->objectName();
    for (const auto& [name, drive] : m_dialogs)
        if (dialog->objectName() == name)
            return drive(dialog);
    return QDialog::Rejected;
}

CrashRun::CrashRun()
{
    // Each run has per-user folders of its own, inside its program folder, so that runs side by
    // side never share a settings file.
    for (const auto& [name, folder] : {std::pair{"XDG_CONFIG_HOME", ".config"}, std::pair{"XDG_DATA_HOME", ".local"},
                                       std::pair{"TMPDIR", ".tmp"}}) {
        QDir().mkpath(env.Path(folder));
        setenv(name, QFile::encodeName(env.Path(folder)).constData(), 1);
    }
    gAppTitle = QStringLiteral("Gafferly");
    platform::SetClock([] { return QDateTime(QDate(2026, 3, 14), QTime(10, 30)); });
    platform::SetRandom([] { return 0.25; });
}

CrashRun::~CrashRun()
{
    // The window a row opened goes before the folder does.
    delete gFrmMain;
    gFrmMain = nullptr;
}

Snapshot TakeSnapshot(const QString& folder)
{
    // Our marked temporary files are leftovers by design, removed by the next save of their file.
    static const QRegularExpression marked(QStringLiteral("\\.~[A-Za-z0-9]{6}~"));
    // Each run has a folder of its own: paths written into files are compared without it.
    const QByteArray own = QFile::encodeName(QDir(folder).absolutePath());
    Snapshot files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(folder).relativeFilePath(path);
        // A waiting journal is the writers' own, as a staged file is: what counts is whether the
        // files it names are old or new, and the open that finishes it is checked by their bytes.
        if (relative.startsWith(QLatin1String(".tmp/")) || marked.match(relative).hasMatch() ||
            relative.endsWith(QLatin1String(".journal")))
            continue;
        QFile file(path);
        QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
        files.insert(relative, bytes.replace(own, "<program folder>"));
    }
    return files;
}

void ReopenTeam(CrashRun&, const QString& teamFile)
{
    // A new process: nothing of the last one's memory of the files.
    platform::ResetProfileCache();
    platform::ResetReadCache();
    ForgetLastTextSave();
    gSquad.clear();
    if (DataTestFile(teamFile))
        DataOpenTeam();
    QCoreApplication::sendPostedEvents();
}
