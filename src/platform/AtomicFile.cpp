#include "platform/AtomicFile.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>

#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

struct Seen {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    timespec modified{};
    QByteArray bytes;
};

// A few files (the team file and its companions) are read again and again within one action.
QHash<QString, Seen> gSeen;

QHash<QString, Seen>& SeenFiles() { return gSeen; }

bool StatOf(const QByteArray& native, struct stat& st) { return ::stat(native.constData(), &st) == 0; }

bool Same(const Seen& s, const struct stat& st)
{
    return s.device == st.st_dev && s.inode == st.st_ino && s.size == st.st_size &&
           s.modified.tv_sec == st.st_mtim.tv_sec && s.modified.tv_nsec == st.st_mtim.tv_nsec;
}

void Remember(const QString& path, const struct stat& st, const QByteArray& bytes)
{
    QHash<QString, Seen>& seen = SeenFiles();
    if (seen.size() > 16)
        seen.clear();
    seen.insert(path, Seen{st.st_dev, st.st_ino, st.st_size, st.st_mtim, bytes});
}

} // namespace

bool ReadWholeFileCached(const QString& path, QByteArray& bytes)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat before {};
    if (!StatOf(native, before))
        return false;
    const auto it = SeenFiles().constFind(path);
    if (it != SeenFiles().constEnd() && Same(*it, before)) {
        bytes = it->bytes;
        return true;
    }
    if (!ReadWholeFile(path, bytes))
        return false;
    // Remembered only when nothing changed while it was read.
    struct stat after {};
    if (StatOf(native, after) && after.st_ino == before.st_ino && after.st_size == before.st_size &&
        after.st_mtim.tv_sec == before.st_mtim.tv_sec && after.st_mtim.tv_nsec == before.st_mtim.tv_nsec &&
        bytes.size() == after.st_size)
        Remember(path, after, bytes);
    return true;
}

void ForgetCachedRead(const QString& path) { SeenFiles().remove(path); }
void ResetReadCache() { SeenFiles().clear(); }

bool ReadWholeFile(const QString& path, QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray all = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    bytes = std::move(all);
    return true;
}

bool WriteFileAtomic(const QString& path, const QByteArray& bytes)
{
    if (path.isEmpty())
        return false;
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    const bool exists = ::stat(native.constData(), &st) == 0;
    if (exists) {
        if (!S_ISREG(st.st_mode))
            return false;
        // The write bits as well as access(): a read-only file stays read-only even for root.
        if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(native.constData(), W_OK) != 0)
            return false;
    }

    QSaveFile file(path);  // gives the new file the old one's permissions
    file.setDirectWriteFallback(false);  // never trade atomicity for success
    // Unbuffered: a short write (disk full) must show here; a buffered one can be lost by
    // commit(), which would then put a cut-off file in place of the old one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        SeenFiles().remove(path);
        return false;
    }
    struct stat now {};
    if (StatOf(native, now))
        Remember(path, now, bytes);
    return true;
}

} // namespace platform
