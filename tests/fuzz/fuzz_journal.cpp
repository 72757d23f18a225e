// The journal of a save of several files, as an open finds it: its text read, then followed in a
// scratch folder holding a team file, its fixture list and a staged file of each, with a folder
// beside it that no journal of this one may touch.
#include "platform/AtomicFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>

#include <cstddef>
#include <cstdint>
#include <unistd.h>

namespace {

void Put(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

QMap<QString, QByteArray> Files(const QString& folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        files[QDir(folder).relativeFilePath(file.fileName())] =
            file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }
    return files;
}

// A staged file is its target's name with the mark added (or, in journals written before the
// mark, six letters or digits); a name without a folder lies beside the journal.
void CheckParsed(const QByteArray& text)
{
    QList<platform::JournalFile> files;
    if (!platform::ParseFileSetJournal(text, files))
        return;
    for (const platform::JournalFile& file : files) {
        const QByteArray suffix = file.staged.mid(file.target.size() + 1);
        const bool marked = suffix.size() == 8 && suffix.startsWith('~') && suffix.endsWith('~');
        if (!file.staged.startsWith(file.target + '.') || (!marked && suffix.size() != 6) || file.target.isEmpty() ||
            (!file.target.startsWith('/') && (!marked || file.target.contains('/') || file.target == "." || file.target == "..")) ||
            (file.size >= 0 && (!marked || file.sha1.size() != 40)) || (file.size >= 0) != (files.front().size >= 0))
            __builtin_trap();
        // A whole path is clean: no "." or ".." for the kernel to follow through a link.
        if (file.target.startsWith('/'))
            for (const QByteArray& part : file.target.mid(1).split('/'))
                if (part.isEmpty() || part == "." || part == "..")
                    __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    CheckParsed(text);

    const QString base = QDir::tempPath() + QStringLiteral("/gafferly-fuzz-journal-") + QString::number(getpid());
    const QString club = base + QStringLiteral("/club"), other = base + QStringLiteral("/other");
    QDir(base).removeRecursively();
    QDir().mkpath(club);
    QDir().mkpath(other);
    Put(club + QStringLiteral("/ROVERS.Vyd"), "old team\r\n");
    Put(club + QStringLiteral("/ROVERS.Fxt"), "old fixtures\r\n");
    Put(club + QStringLiteral("/ROVERS.Vyd.~a1B2c3~"), "new team\r\n");
    Put(club + QStringLiteral("/ROVERS.Fxt.~Qw12er~"), "new fixtures\r\n");
    Put(other + QStringLiteral("/ROVERS.Vyd"), "other team\r\n");
    Put(other + QStringLiteral("/ROVERS.Vyd.~a1B2c3~"), "other staged\r\n");
    const QString journal = club + QStringLiteral("/ROVERS.Vyd.journal");
    Put(journal, text);
    const QMap<QString, QByteArray> before = Files(base);

    const bool finished = platform::FinishFileSet(journal);
    const QMap<QString, QByteArray> after = Files(base);
    // The folder beside is never touched; a journal that is refused changes nothing.
    if (Files(other) != QMap<QString, QByteArray>{{QStringLiteral("ROVERS.Vyd"), "other team\r\n"},
                                                  {QStringLiteral("ROVERS.Vyd.~a1B2c3~"), "other staged\r\n"}} ||
        (!finished && after != before))
        __builtin_trap();
    if (finished) {
        // Done: the journal is gone and every file it names is in place, none left staged.
        QList<platform::JournalFile> files;
        if (QFile::exists(journal) || !platform::ParseFileSetJournal(text, files))
            __builtin_trap();
        for (const platform::JournalFile& file : files) {
            // Only a journal that records each new file's bytes is followed.
            if (file.size < 0)
                __builtin_trap();
            const QString name = QFile::decodeName(file.target);
            if (file.target.startsWith('/'))
                continue;
            const QString target = club + QLatin1Char('/') + name;
            // A journal that records the new bytes puts only those in place.
            QFile placed(target);
            if (!placed.exists() || QFile::exists(club + QLatin1Char('/') + QFile::decodeName(file.staged)) ||
                (file.size >= 0 && (!placed.open(QIODevice::ReadOnly) ||
                                    QCryptographicHash::hash(placed.readAll(), QCryptographicHash::Sha1).toHex() != file.sha1)))
                __builtin_trap();
        }
    }
    QDir(base).removeRecursively();
    return 0;
}
