#include "platform/AtomicFile.h"

#include "platform/System.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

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

namespace {

SyncFunction gSync = &::fdatasync;
WriteFunction gWrite = &::write;
RenameFunction gRename = &::rename;

bool IsTempChar(QChar c) { return c.isDigit() || (c.unicode() < 0x80 && c.isLetter()); }

// The random part of "name.XXXXXX". A suffix of one kind of character only ("backup", "BEFORE")
// is more likely a word than our random one.
bool IsOurSuffix(QStringView suffix)
{
    if (suffix.size() != 6)
        return false;
    int lower = 0, upper = 0, digit = 0;
    for (const QChar c : suffix) {
        if (!IsTempChar(c))
            return false;
        lower += c.isLower();
        upper += c.isUpper();
        digit += c.isDigit();
    }
    return (lower > 0) + (upper > 0) + (digit > 0) >= 2;
}

// "name.XXXXXX" beside the file: what an interrupted write of ours leaves.
bool IsOurLeftover(const QString& entry, const QString& name)
{
    return entry.size() == name.size() + 7 && entry.startsWith(name) && entry.at(name.size()) == QLatin1Char('.') &&
           IsOurSuffix(QStringView(entry).mid(name.size() + 1));
}

void RemoveLeftoversIn(const QString& folder, const QString& name)
{
    const QByteArray nativeFolder = QFile::encodeName(folder);
    DIR* dir = ::opendir(nativeFolder.constData());
    if (!dir)
        return;
    const uid_t me = ::geteuid();
    while (const dirent* entry = ::readdir(dir)) {
        const QString entryName = QFile::decodeName(entry->d_name);
        if (!IsOurLeftover(entryName, name))
            continue;
        const QByteArray native = nativeFolder + '/' + entry->d_name;
        struct stat st {};
        if (::lstat(native.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == me)
            ::unlink(native.constData());
    }
    ::closedir(dir);
}

bool WriteAll(int fd, const QByteArray& bytes)
{
    const char* at = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = gWrite(fd, at, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        at += n;
        left -= n;
    }
    return true;
}

// The rename is only durable once the folder is; a file system that cannot sync a folder says
// so with EINVAL, which is no failure of this write.
bool SyncFolder(const QByteArray& nativeFolder)
{
    const int fd = ::open(nativeFolder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = gSync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return synced;
}

// The new file is in place: the save has happened, whatever the folder's sync says.
void SyncFolderAfterRename(const QString& functionName, const QString& path)
{
    if (!SyncFolder(QFile::encodeName(QFileInfo(path).absolutePath())))
        Log(functionName, QStringLiteral("Folder not synced after replacing ") + path);
}

// How a target is written: false when it must not be (a read-only file); Regular false for a
// device or a pipe; Mode the new file's permissions.
bool TargetMode(const QByteArray& native, bool& regular, mode_t& mode)
{
    struct stat st {};
    regular = true;
    if (::stat(native.constData(), &st) != 0) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
        return true;
    }
    regular = S_ISREG(st.st_mode);
    // The write bits as well as access(): a read-only file stays read-only even for root.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(native.constData(), W_OK) != 0)
        return false;
    mode = st.st_mode & 07777;
    return true;
}

// A new file "name.XXXXXX" beside the path, its suffix one that IsOurSuffix knows again (a
// random one of mkstemp may be all capitals), open for writing; -1 when none can be made.
int CreateBeside(const QByteArray& native, QByteArray& created)
{
    static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray suffix(6, ' ');
        do {
            for (char& c : suffix)
                c = kChars[QRandomGenerator::global()->bounded(int(sizeof kChars) - 1)];
        } while (!IsOurSuffix(QString::fromLatin1(suffix)));
        created = native + '.' + suffix;
        const int fd = ::open(created.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0)
            return fd;
        if (errno != EEXIST)
            break;
    }
    created.clear();  // a name that was not made here is never removed
    return -1;
}

QByteArray NativeFolderOf(const QString& path) { return QFile::encodeName(QFileInfo(path).absolutePath()); }

// The permissions of a new file that replaces the path; false when the path may not be replaced
// (read-only, or a device or a pipe).
bool ReplacementMode(const QByteArray& native, mode_t& mode)
{
    bool regular = true;
    return TargetMode(native, regular, mode) && regular;
}

// The bytes in a new synced file beside a regular target ("name.XXXXXX", named in staged);
// false with nothing left behind. Some file systems tell of a full disk only at the sync.
bool Stage(const QByteArray& native, const QByteArray& bytes, mode_t mode, QByteArray& staged)
{
    const int fd = CreateBeside(native, staged);
    if (fd < 0)
        return false;
    bool written = ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && gSync(fd) == 0;
    written = ::close(fd) == 0 && written;
    if (!written)
        ::unlink(staged.constData());
    return written;
}

const QByteArray kJournalHeader = "Gafferly file set\n";
const QByteArray kJournalEnd = "end\n";
// Path bytes kept as they are in a journal line; all others are written %XX.
const QByteArray kPlainInPath = "/";

} // namespace

SyncFunction SetSyncFunction(SyncFunction sync)
{
    const SyncFunction old = gSync;
    gSync = sync ? sync : &::fdatasync;
    return old;
}

WriteFunction SetWriteFunction(WriteFunction write)
{
    const WriteFunction old = gWrite;
    gWrite = write ? write : &::write;
    return old;
}

RenameFunction SetRenameFunction(RenameFunction rename)
{
    const RenameFunction old = gRename;
    gRename = rename ? rename : &::rename;
    return old;
}

void RemoveLeftovers(const QString& path)
{
    const QFileInfo info(path);
    RemoveLeftoversIn(info.absolutePath(), info.fileName());
}

bool WriteFileAtomic(const QString& path, const QByteArray& bytes)
{
    if (path.isEmpty())
        return false;
    const QByteArray native = QFile::encodeName(path);
    mode_t mode = 0;
    if (!ReplacementMode(native, mode))
        return false;
    RemoveLeftovers(path);

    QByteArray temp;
    if (!Stage(native, bytes, mode, temp) || gRename(temp.constData(), native.constData()) != 0) {
        ::unlink(temp.constData());
        SeenFiles().remove(path);
        return false;
    }
    SyncFolderAfterRename(QStringLiteral("WriteFileAtomic"), path);
    struct stat now {};
    if (StatOf(native, now))
        Remember(path, now, bytes);
    return true;
}

// A journal: its header, then one line per staged file, "<suffix> <target>", where the staged
// file is the target's name with "." and the six-character suffix added, and "end".
bool ParseFileSetJournal(const QByteArray& text, QList<QPair<QByteArray, QByteArray>>& moves)
{
    moves.clear();
    if (!text.startsWith(kJournalHeader) || !text.endsWith(kJournalEnd) ||
        text.size() < kJournalHeader.size() + kJournalEnd.size())
        return false;
    const QByteArray body = text.mid(kJournalHeader.size(), text.size() - kJournalHeader.size() - kJournalEnd.size());
    if (!body.endsWith('\n'))
        return false;
    for (const QByteArray& line : body.first(body.size() - 1).split('\n')) {
        if (line.size() < 9 || line.at(6) != ' ' || !IsOurSuffix(QString::fromLatin1(line.left(6))))
            return false;
        const QByteArray encoded = line.mid(7);
        for (qsizetype i = 0; i < encoded.size(); ++i) {
            const uchar c = uchar(encoded.at(i));
            if (c == '%') {
                if (i + 2 >= encoded.size() || !isxdigit(uchar(encoded.at(i + 1))) || !isxdigit(uchar(encoded.at(i + 2))))
                    return false;
                i += 2;
            } else if (!(c < 0x80 && QChar::isLetterOrNumber(c)) && !QByteArrayView("-._~").contains(char(c)) &&
                       !kPlainInPath.contains(char(c))) {
                return false;
            }
        }
        const QByteArray target = QByteArray::fromPercentEncoding(encoded);
        if (!target.startsWith('/') || target.endsWith('/') || target.contains('\0'))
            return false;
        moves.append({target + '.' + line.left(6), target});
    }
    return true;
}

bool FinishFileSet(const QString& journal)
{
    const QByteArray nativeJournal = QFile::encodeName(journal);
    struct stat st {};
    if (::lstat(nativeJournal.constData(), &st) != 0)
        return errno == ENOENT;
    QByteArray text;
    QList<QPair<QByteArray, QByteArray>> moves;
    if (!ReadWholeFile(journal, text) || !ParseFileSetJournal(text, moves)) {
        Log(QStringLiteral("FinishFileSet"), QStringLiteral("Journal not readable: ") + journal);
        return false;
    }
    // A staged file that is gone was renamed before the stop.
    for (const auto& [staged, target] : moves) {
        if (::lstat(staged.constData(), &st) != 0) {
            if (errno != ENOENT)
                return false;
        } else if (gRename(staged.constData(), target.constData()) != 0) {
            return false;
        }
        SeenFiles().remove(QFile::decodeName(target));
    }
    QList<QByteArray> folders;
    for (const auto& move : moves) {
        const QString target = QFile::decodeName(move.second);
        const QByteArray folder = NativeFolderOf(target);
        if (!folders.contains(folder)) {
            folders << folder;
            SyncFolderAfterRename(QStringLiteral("FinishFileSet"), target);
        }
    }
    // A journal left behind names only files already in place: finishing it again does nothing.
    if (::unlink(nativeJournal.constData()) != 0 && errno != ENOENT)
        Log(QStringLiteral("FinishFileSet"), QStringLiteral("Journal not removed: ") + journal);
    SyncFolderAfterRename(QStringLiteral("FinishFileSet"), journal);
    return true;
}

SetWrite WriteFileSetAtomic(const QString& journal, const QList<FileBytes>& files, QString* refused)
{
    struct Move {
        QByteArray target, staged;
        mode_t mode = 0;
    };
    std::vector<Move> moves;
    // Nothing staged stays behind a set that is not saved.
    auto refuse = [&moves, refused](const QString& path) {
        for (const Move& move : moves)
            if (!move.staged.isEmpty())
                ::unlink(move.staged.constData());
        if (refused)
            *refused = path;
        return SetWrite::NotSaved;
    };
    if (journal.isEmpty() || files.isEmpty())
        return refuse(journal);
    // The staged files of a set left unfinished must not be taken for leftovers.
    if (!FinishFileSet(journal))
        return refuse(journal);
    for (const FileBytes& file : files) {
        Move move{QFile::encodeName(file.path), {}, 0};
        if (file.path.isEmpty() || !ReplacementMode(move.target, move.mode))
            return refuse(file.path);
        moves.push_back(move);
    }
    RemoveLeftovers(journal);
    for (const FileBytes& file : files)
        RemoveLeftovers(file.path);

    QByteArray text = kJournalHeader;
    QList<QByteArray> folders;
    for (qsizetype i = 0; i < files.size(); ++i) {
        Move& move = moves[size_t(i)];
        QByteArray staged;
        if (!Stage(move.target, files[i].bytes, move.mode, staged))
            return refuse(files[i].path);
        move.staged = staged;
        const QByteArray absolute = QFile::encodeName(QFileInfo(files[i].path).absoluteFilePath());
        text += staged.right(6) + ' ' + absolute.toPercentEncoding(kPlainInPath) + '\n';
        const QByteArray folder = NativeFolderOf(files[i].path);
        if (!folders.contains(folder))
            folders << folder;
    }
    text += kJournalEnd;
    // The journal may only name staged files that outlive a crash.
    for (qsizetype i = 0; i < files.size(); ++i)
        if (folders.removeOne(NativeFolderOf(files[i].path)) && !SyncFolder(NativeFolderOf(files[i].path)))
            return refuse(files[i].path);

    const QByteArray nativeJournal = QFile::encodeName(journal);
    mode_t mode = 0;
    QByteArray stagedJournal;
    if (!ReplacementMode(nativeJournal, mode) || !Stage(nativeJournal, text, mode, stagedJournal))
        return refuse(journal);
    if (gRename(stagedJournal.constData(), nativeJournal.constData()) != 0) {
        ::unlink(stagedJournal.constData());
        return refuse(journal);
    }
    // From here the set is saved.
    SyncFolderAfterRename(QStringLiteral("WriteFileSetAtomic"), journal);
    for (const FileBytes& file : files)
        SeenFiles().remove(file.path);
    if (FinishFileSet(journal) || FinishFileSet(journal))
        return SetWrite::Saved;
    Log(QStringLiteral("WriteFileSetAtomic"), QStringLiteral("Files not all renamed: ") + journal);
    return SetWrite::Unfinished;
}

StagedFile::StagedFile(const QString& path) : m_path(path) {}

StagedFile::~StagedFile() { Drop(); }

void StagedFile::Fail()
{
    if (!m_failed)
        setErrorString(QString::fromLocal8Bit(::strerror(errno)));
    m_failed = true;
}

void StagedFile::Drop()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_temp.isEmpty())
        ::unlink(m_temp.constData());
    m_temp.clear();
    QIODevice::close();
}

bool StagedFile::open(OpenMode mode)
{
    if (isOpen())
        return (openMode() & WriteOnly) && (mode & WriteOnly);
    if ((mode & ReadOnly) || !(mode & WriteOnly) || m_path.isEmpty()) {
        errno = EINVAL;
        Fail();
        return false;
    }
    m_failed = false;
    const QByteArray native = QFile::encodeName(m_path);
    bool regular = true;
    mode_t fileMode = 0;
    if (!TargetMode(native, regular, fileMode)) {
        errno = EACCES;
        Fail();
        return false;
    }
    if (regular) {
        RemoveLeftovers(m_path);
        m_fd = CreateBeside(native, m_temp);
        if (m_fd < 0 || ::fchmod(m_fd, fileMode) != 0) {
            Fail();
            Drop();
            return false;
        }
    } else {
        m_fd = ::open(native.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        if (m_fd < 0) {
            Fail();
            return false;
        }
    }
    return QIODevice::open(WriteOnly | Unbuffered);
}

qint64 StagedFile::writeData(const char* data, qint64 size)
{
    if (m_failed || m_fd < 0)
        return -1;
    if (!WriteAll(m_fd, QByteArray::fromRawData(data, size))) {
        Fail();
        return -1;
    }
    return size;
}

bool StagedFile::Commit()
{
    if (m_fd < 0 || m_failed) {
        Drop();
        return false;
    }
    const int fd = std::exchange(m_fd, -1);
    if (m_temp.isEmpty()) {
        // A device or a pipe: written straight through, so only its close can still fail.
        if (::close(fd) != 0)
            Fail();
        QIODevice::close();
        return !m_failed;
    }
    // Some file systems tell of a full disk only at the sync: a failed one keeps the old file.
    if (gSync(fd) != 0)
        Fail();
    if (::close(fd) != 0)
        Fail();
    const QByteArray native = QFile::encodeName(m_path);
    if (!m_failed && gRename(m_temp.constData(), native.constData()) != 0)
        Fail();
    if (m_failed) {
        Drop();
        return false;
    }
    m_temp.clear();
    ForgetCachedRead(m_path);
    SyncFolderAfterRename(QStringLiteral("StagedFile::Commit"), m_path);
    QIODevice::close();
    return true;
}

} // namespace platform
