#include "platform/AtomicFile.h"

#include "platform/Files.h"

#include "platform/System.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace platform {
namespace {

struct Seen {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    timespec modified{};
    // The rights and the status change: rights taken away change nothing else.
    mode_t mode = 0;
    timespec changed{};
    QByteArray bytes;
};

// A few files (the team file and its companions) are read again and again within one action.
QHash<QString, Seen> gSeen;

QHash<QString, Seen>& SeenFiles() { return gSeen; }

bool StatOf(const QByteArray& native, struct stat& st) { return ::stat(native.constData(), &st) == 0; }

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

bool Same(const Seen& s, const struct stat& st)
{
    return s.device == st.st_dev && s.inode == st.st_ino && s.size == st.st_size && SameTime(s.modified, st.st_mtim) &&
           s.mode == st.st_mode && SameTime(s.changed, st.st_ctim);
}

void Remember(const QString& path, const struct stat& st, const QByteArray& bytes)
{
    QHash<QString, Seen>& seen = SeenFiles();
    if (seen.size() > 16)
        seen.clear();
    seen.insert(path, Seen{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_mode, st.st_ctim, bytes});
}

} // namespace

ReadResult ReadWholeFileCached(const QString& path, QByteArray& bytes)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat before {};
    if (!StatOf(native, before))
        return errno == EACCES ? ReadFault::NoPermission : ReadFault::Missing;
    const auto it = SeenFiles().constFind(path);
    if (it != SeenFiles().constEnd() && Same(*it, before)) {
        bytes = it->bytes;
        return ReadFault::None;
    }
    if (const ReadResult read = ReadWholeFile(path, bytes); !read)
        return read;
    // Remembered only when nothing changed while it was read.
    struct stat after {};
    if (StatOf(native, after) && after.st_ino == before.st_ino && after.st_size == before.st_size &&
        SameTime(after.st_mtim, before.st_mtim) && after.st_mode == before.st_mode &&
        SameTime(after.st_ctim, before.st_ctim) && bytes.size() == after.st_size)
        Remember(path, after, bytes);
    return ReadFault::None;
}

void ForgetCachedRead(const QString& path) { SeenFiles().remove(path); }
void ResetReadCache() { SeenFiles().clear(); }

namespace {

// No file the program reads whole comes near this; a larger one is not one of its files.
constexpr qint64 kLargestRead = qint64(64) << 20;

// Reads a regular file whole: a pipe, a device or a folder is refused at once, never waited on
// or read without end, and so is a link when Follow is false.
ReadFault ReadRegularWhy(const QByteArray& native, bool follow, QByteArray& bytes)
{
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (follow ? 0 : O_NOFOLLOW));
    if (fd < 0) {
        switch (errno) {
        case ENOENT:
        case ENOTDIR:
            return ReadFault::Missing;
        case EACCES:
        case EPERM:
            return ReadFault::NoPermission;
        case ELOOP:  // a link where none is followed
        case ENXIO:  // a socket, or a device without its driver
        case ENODEV:
            return ReadFault::NotRegular;
        default:
            return ReadFault::Failed;
        }
    }
    struct stat st {};
    ReadFault fault = ReadFault::None;
    if (::fstat(fd, &st) != 0)
        fault = ReadFault::Failed;
    else if (!S_ISREG(st.st_mode))
        fault = ReadFault::NotRegular;
    else if (st.st_size > kLargestRead)
        fault = ReadFault::TooLarge;
    QByteArray all;
    if (fault == ReadFault::None) {
        // Read to the end, not to the size seen: the file may grow while it is read.
        all.resize(qsizetype(st.st_size) + 1);
        qsizetype got = 0;
        for (;;) {
            if (got == all.size()) {
                if (all.size() > kLargestRead) {
                    fault = ReadFault::TooLarge;
                    break;
                }
                all.resize(std::min<qsizetype>(all.size() * 2, kLargestRead + 1));
            }
            const ssize_t n = ::read(fd, all.data() + got, size_t(all.size() - got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                if (n < 0)
                    fault = ReadFault::Failed;
                break;
            }
            got += n;
        }
        all.truncate(got);
    }
    ::close(fd);
    if (fault == ReadFault::None)
        bytes = std::move(all);
    return fault;
}

bool ReadRegular(const QByteArray& native, bool follow, QByteArray& bytes)
{
    return ReadRegularWhy(native, follow, bytes) == ReadFault::None;
}

} // namespace

QString ReadFaultText(ReadFault fault)
{
    switch (fault) {
    case ReadFault::None:
        return QString();
    case ReadFault::Missing:
        return QStringLiteral("not found");
    case ReadFault::NoPermission:
        return QStringLiteral("no permission to read it");
    case ReadFault::NotRegular:
        return QStringLiteral("not a regular file");
    case ReadFault::TooLarge:
        return QStringLiteral("larger than ") + QString::number(kLargestRead >> 20) + QStringLiteral(" MiB");
    case ReadFault::Failed:
        break;
    }
    return QStringLiteral("a read error");
}

ReadResult ReadWholeFile(const QString& path, QByteArray& bytes) { return ReadRegularWhy(QFile::encodeName(path), true, bytes); }

namespace {

SyncFunction gSync = &::fdatasync;
WriteFunction gWrite = &::write;
RenameFunction gRename = &::rename;
int OpenFile(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
OpenFunction gOpen = &OpenFile;
CloseFunction gClose = &::close;

// A descriptor closed when it goes, however its scope is left.
class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : m_fd(fd) {}
    Fd(Fd&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    Fd& operator=(Fd&& other) noexcept
    {
        Close();
        m_fd = std::exchange(other.m_fd, -1);
        return *this;
    }
    ~Fd() { Close(); }
    int get() const { return m_fd; }
    explicit operator bool() const { return m_fd >= 0; }
    // False when the close reports an error (some file systems tell of a failed write only here).
    bool Close() { return m_fd < 0 || ::close(std::exchange(m_fd, -1)) == 0; }
    int Release() { return std::exchange(m_fd, -1); }

private:
    int m_fd = -1;
};

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

bool IsTempChar(QChar c) { return c.isDigit() || (c.unicode() < 0x80 && c.isLetter()); }

// Our temporary names are the file's name and ".~XXXXXX~", six random letters or digits between
// tildes: a mark nobody types, so that no file of the manager's is ever taken for one of ours.
bool IsMarkedSuffix(QStringView suffix)
{
    if (suffix.size() != 8 || suffix.front() != QLatin1Char('~') || suffix.back() != QLatin1Char('~'))
        return false;
    for (const QChar c : suffix.mid(1, 6))
        if (!IsTempChar(c))
            return false;
    return true;
}

// The six characters of the journals written before names carried the mark. Only read in
// journals, never taken for a leftover: a manager's "Backup1" looks the same.
bool IsUnmarkedSuffix(QStringView suffix)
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

// The part of an entry after a file's name when it is one or more of our marks: a temporary
// file of ours, or the temporary file of one of those ("ROVERS.Vyd.~a1B2c3~.~Qw12er~").
bool IsMarkedTail(QStringView tail)
{
    if (tail.isEmpty() || tail.size() % 9 != 0)
        return false;
    for (qsizetype i = 0; i < tail.size(); i += 9)
        if (tail.at(i) != QLatin1Char('.') || !IsMarkedSuffix(tail.mid(i + 1, 8)))
            return false;
    return true;
}

// Any entry that ends in our mark, and the name it was made for.
bool SplitLeftover(const QString& entry, QString& name)
{
    qsizetype end = entry.size();
    while (end >= 9 && IsMarkedTail(QStringView(entry).mid(end - 9, 9)))
        end -= 9;
    if (end == entry.size() || end == 0)
        return false;
    name = entry.left(end);
    return true;
}

const QLatin1String kJournalEnding(".journal");

// What a journal names, resolved against its folder: the staged files and their targets, as
// absolute native paths.
struct JournalMoves {
    QString journal;
    QList<JournalFile> moves;
};

// The journals of sets this run could not finish, wherever their files lie.
QStringList gWaiting;

QString AbsoluteOf(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

bool ReadJournal(const QString& journal, JournalMoves& found);

// The journals waiting beside a folder's files (named "*.journal") and those this run left.
QList<JournalMoves> WaitingJournals(const QString& folder, const QStringList& entries)
{
    QStringList paths;
    QString name;
    for (const QString& entry : entries)
        if (entry.endsWith(kJournalEnding) && !SplitLeftover(entry, name))
            paths << folder + QLatin1Char('/') + entry;
    for (const QString& journal : std::as_const(gWaiting))
        if (!paths.contains(journal))
            paths << journal;
    QList<JournalMoves> waiting;
    for (const QString& journal : std::as_const(paths)) {
        JournalMoves found;
        if (ReadJournal(journal, found))
            waiting << found;
    }
    return waiting;
}

QStringList EntriesOf(const QString& folder)
{
    // Only our marked leftovers (ending in "~") and journals are looked for among them: a folder
    // of the manager's other files is passed over without decoding each name, and only once while
    // the folder's listing is kept (an open looks before each of its files).
    static std::weak_ptr<const FolderListing> lastListing;
    static QStringList lastEntries;
    const std::shared_ptr<const FolderListing> listing = ListFolder(folder);
    if (lastListing.lock() == listing)
        return lastEntries;
    QStringList entries;
    for (const FolderListing::Entry& entry : listing->entries) {
        if (entry.last != '~' && entry.last != 'l')
            continue;
        const QByteArrayView raw = listing->Name(entry);
        const qsizetype n = raw.size();
        if (entry.last == '~' || (n >= kJournalEnding.size() && std::memcmp(raw.data() + n - kJournalEnding.size(),
                                                                             kJournalEnding.data(), size_t(kJournalEnding.size())) == 0))
            entries << QFile::decodeName(raw.toByteArray());
    }
    lastListing = listing;
    lastEntries = entries;
    return entries;
}

// Removes a leftover of ours that no running writer holds: each holds a lock on its staged file
// from its creation until it is renamed or removed, so that the clean-up of another instance
// passes it by.
void RemoveUnheld(const QByteArray& native)
{
    struct stat st {};
    if (::lstat(native.constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
        return;
    const int flags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    Fd fd(::open(native.constData(), O_RDONLY | flags));
    if (!fd)
        fd = Fd(::open(native.constData(), O_WRONLY | flags));
    struct stat held {};
    if (fd && ::flock(fd.get(), LOCK_EX | LOCK_NB) == 0 && ::fstat(fd.get(), &held) == 0 &&
        ::lstat(native.constData(), &st) == 0 && SameFile(held, st))
        ::unlink(native.constData());
}

// Removes the leftovers of ours among a folder's entries whose file name Wanted accepts, but
// never a file a waiting journal names: it is a staged file still to be put in place.
template <typename Wanted>
void RemoveLeftoversIn(const QString& folder, const QStringList& entries, Wanted wanted)
{
    QStringList doomed;
    QString name;
    for (const QString& entry : entries)
        if (SplitLeftover(entry, name) && wanted(name))
            doomed << entry;
    if (doomed.isEmpty())
        return;
    QList<QByteArray> named;
    for (const JournalMoves& journal : WaitingJournals(folder, entries))
        for (const JournalFile& move : journal.moves)
            named << move.staged;
    const QByteArray nativeFolder = QFile::encodeName(folder);
    for (const QString& entry : std::as_const(doomed)) {
        const QByteArray native = nativeFolder + '/' + QFile::encodeName(entry);
        if (!named.contains(native))
            RemoveUnheld(native);
    }
}

// Before a file is saved: a waiting journal that names it is finished first, then what
// interrupted saves of the file left is removed. False when the save must not go ahead: the
// journal still cannot be finished (the set would be left mixed), or finishing it put a new
// file in place, which the bytes of the save were not made from.
bool PrepareSave(const QString& path)
{
    const QString absolute = AbsoluteOf(path);
    const QString folder = QFileInfo(absolute).path();
    const QString name = QFileInfo(absolute).fileName();
    const QByteArray native = QFile::encodeName(absolute);
    QStringList entries = EntriesOf(folder);
    for (const JournalMoves& journal : WaitingJournals(folder, entries)) {
        for (const JournalFile& move : journal.moves) {
            if (move.target != native)
                continue;
            struct stat st {};
            const bool replaced = ::lstat(move.staged.constData(), &st) == 0;
            if (!FinishFileSet(journal.journal) || replaced) {
                Log(QStringLiteral("PrepareSave"), QStringLiteral("Not saved while a journal waited: ") + path);
                return false;
            }
            entries = EntriesOf(folder);
            break;
        }
    }
    RemoveLeftoversIn(folder, entries, [&name](const QString& of) { return of == name; });
    return true;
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
    const int fd = gOpen(nativeFolder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool synced = gSync(fd) == 0 || errno == EINVAL;
    gClose(fd);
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

// A name "name.~XXXXXX~" beside the path, with a random part.
QByteArray MarkedName(const QByteArray& native)
{
    static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray suffix(6, ' ');
    for (char& c : suffix)
        c = kChars[QRandomGenerator::global()->bounded(int(sizeof kChars) - 1)];
    return native + ".~" + suffix + '~';
}

// A new file of ours beside the path, open for writing, and its lock (Held) taken before any
// clean-up could take the file for a leftover; -1 when none can be made.
int CreateBeside(const QByteArray& native, QByteArray& created, Fd& held)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        created = MarkedName(native);
        Fd fd(gOpen(created.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
        if (!fd) {
            if (errno != EEXIST)
                break;
            continue;
        }
        // A clean-up that took the file before the lock removed it: another name is made.
        struct stat mine {}, there {};
        const bool locked = ::flock(fd.get(), LOCK_EX) == 0 && ::fstat(fd.get(), &mine) == 0;
        const bool stillThere = ::lstat(created.constData(), &there) == 0 && SameFile(mine, there);
        if (locked && stillThere) {
            // The lock lives as long as either descriptor: the writing one is closed, with its
            // result checked, before the rename.
            held = Fd(::fcntl(fd.get(), F_DUPFD_CLOEXEC, 0));
            if (held)
                return fd.Release();
        }
        if (stillThere)
            ::unlink(created.constData());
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

// The bytes in a new synced file beside a regular target ("name.~XXXXXX~", named in staged),
// locked by Held until the caller has renamed it; false with nothing left behind. Some file
// systems tell of a full disk only at the sync.
bool Stage(const QByteArray& native, const QByteArray& bytes, mode_t mode, QByteArray& staged, Fd& held)
{
    Fd fd(CreateBeside(native, staged, held));
    if (!fd)
        return false;
    bool written = ::fchmod(fd.get(), mode) == 0 && WriteAll(fd.get(), bytes) && gSync(fd.get()) == 0;
    written = gClose(fd.Release()) == 0 && written;
    if (!written) {
        ::unlink(staged.constData());
        held.Close();
    }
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

OpenFunction SetOpenFunction(OpenFunction open)
{
    const OpenFunction old = gOpen;
    gOpen = open ? open : &OpenFile;
    return old;
}

CloseFunction SetCloseFunction(CloseFunction close)
{
    const CloseFunction old = gClose;
    gClose = close ? close : &::close;
    return old;
}

void RemoveLeftovers(const QString& path)
{
    const QFileInfo info(AbsoluteOf(path));
    RemoveLeftoversIn(info.path(), EntriesOf(info.path()), [name = info.fileName()](const QString& of) { return of == name; });
}

void RemoveLeftoversEndingIn(const QString& folder, const QString& ending)
{
    const QString absolute = AbsoluteOf(folder);
    RemoveLeftoversIn(absolute, EntriesOf(absolute),
                      [&ending](const QString& of) { return of.endsWith(ending, Qt::CaseInsensitive); });
}

RunScratch NoteRunScratch(const QString& path)
{
    RunScratch scratch;
    scratch.path = path;
    struct stat st {};
    scratch.there = ::lstat(QFile::encodeName(path).constData(), &st) == 0 || errno != ENOENT;
    // The coarse clock is the one file times are taken from: never later than a time set after it.
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    scratch.started = now.tv_sec;
    return scratch;
}

void RemoveRunScratch(const RunScratch& scratch)
{
    // Some file systems keep times in steps of two seconds.
    constexpr qint64 kTimeStep = 2;
    if (scratch.there || scratch.path.isEmpty())
        return;
    const QByteArray native = QFile::encodeName(scratch.path);
    struct stat st {};
    if (::lstat(native.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
        st.st_mtim.tv_sec + kTimeStep >= scratch.started)
        ::unlink(native.constData());
}

bool AppendToFile(const QString& path, const QByteArray& bytes)
{
    Fd fd(::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666));
    bool written = fd && WriteAll(fd.get(), bytes);
    return fd.Close() && written;
}

bool WriteFileAtomic(const QString& path, const QByteArray& bytes)
{
    if (path.isEmpty())
        return false;
    const QByteArray native = QFile::encodeName(path);
    mode_t mode = 0;
    if (!ReplacementMode(native, mode) || !PrepareSave(path))
        return false;

    QByteArray temp;
    Fd held;
    if (!Stage(native, bytes, mode, temp, held) || gRename(temp.constData(), native.constData()) != 0) {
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

// A journal: its header, then one line per staged file, "<mark> <target> <size> <sha1>", where
// the staged file is the target's name with "." and the mark added and size and sha1 (hex) are
// those of the new file, and "end". A target beside the journal is named by its name alone, so
// that the set goes with its folder when that is renamed or copied; one in another folder (the
// data folder of a team kept elsewhere) by its whole path. Journals written before the size and
// checksum were recorded end their lines at the target, and those written before names carried
// the mark name every target by its whole path.
bool ParseFileSetJournal(const QByteArray& text, QList<JournalFile>& files)
{
    files.clear();
    if (!text.startsWith(kJournalHeader) || !text.endsWith(kJournalEnd) ||
        text.size() < kJournalHeader.size() + kJournalEnd.size())
        return false;
    const QByteArray body = text.mid(kJournalHeader.size(), text.size() - kJournalHeader.size() - kJournalEnd.size());
    if (!body.endsWith('\n'))
        return false;
    for (const QByteArray& line : body.first(body.size() - 1).split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() != 2 && fields.size() != 4)
            return false;
        const QByteArray& suffix = fields[0];
        const bool marked = IsMarkedSuffix(QString::fromLatin1(suffix));
        if (!marked && !IsUnmarkedSuffix(QString::fromLatin1(suffix)))
            return false;
        const QByteArray& encoded = fields[1];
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
        if (target.isEmpty() || target.endsWith('/') || target.contains('\0'))
            return false;
        // A name beside the journal is a plain file name, and only journals with the mark have one.
        if (!target.startsWith('/') && (!marked || target.contains('/') || target == "." || target == ".."))
            return false;
        // A whole path is written as the writer cleaned it: a "." or ".." in it, which the kernel
        // would follow through whatever link stands before it, is no journal of ours.
        if (target.startsWith('/')) {
            const QList<QByteArray> parts = target.mid(1).split('/');
            for (const QByteArray& part : parts)
                if (part.isEmpty() || part == "." || part == "..")
                    return false;
        }
        JournalFile file{target + '.' + suffix, target, -1, {}};
        if (fields.size() == 4) {
            // Every line of a journal has the same form; only journals with the mark record bytes.
            const QByteArray& size = fields[2];
            const QByteArray& sha1 = fields[3];
            bool number = !size.isEmpty() && size.size() <= 15 && (size == "0" || !size.startsWith('0'));
            for (const char c : size)
                number = number && c >= '0' && c <= '9';
            bool hex = sha1.size() == 40;
            for (const char c : sha1)
                hex = hex && ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'));
            if (!marked || !number || !hex || (!files.isEmpty() && files.front().size < 0))
                return false;
            file.size = size.toLongLong();
            file.sha1 = sha1;
        } else if (!files.isEmpty() && files.front().size >= 0) {
            return false;
        }
        files.append(file);
    }
    return true;
}

namespace {

QByteArray Sha1Of(const QByteArray& bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex(); }

// The journal's moves as absolute paths; false when it is not whole, or when a journal of the
// old form names a file that is no longer where it was (its folder renamed or copied).
bool ReadJournal(const QString& journal, JournalMoves& found)
{
    QByteArray text;
    found.journal = AbsoluteOf(journal);
    // A journal is only ever a file of ours: a link, a pipe or a device of its name is not read.
    if (!ReadRegular(QFile::encodeName(journal), false, text) || !ParseFileSetJournal(text, found.moves))
        return false;
    const QByteArray folder = QFile::encodeName(QFileInfo(found.journal).path());
    QList<QByteArray> targets;
    for (JournalFile& move : found.moves) {
        if (!move.target.startsWith('/')) {
            move.staged = folder + '/' + move.staged;
            move.target = folder + '/' + move.target;
        } else if (!move.staged.endsWith('~') && QFile::encodeName(QFileInfo(QFile::decodeName(move.target)).path()) != folder) {
            return false;
        }
        // Each file once: what a journal proves of a file is its one new content.
        if (targets.contains(move.target))
            return false;
        targets << move.target;
    }
    return true;
}

void Waits(const QString& journal, bool waits)
{
    const QString absolute = AbsoluteOf(journal);
    gWaiting.removeAll(absolute);
    if (waits)
        gWaiting << absolute;
}

// A file counts for a journal only with the bytes it recorded, and only as a file of its own: a
// link is not followed out of the folders the journal may touch.
bool HoldsRecordedBytes(const QByteArray& native, const JournalFile& file)
{
    QByteArray bytes;
    return ReadRegular(native, false, bytes) && bytes.size() == file.size && Sha1Of(bytes) == file.sha1;
}

// A folder as the kernel resolves its path, every link followed: one folder whatever path leads
// to it.
// The path is taken as it is written, never cleaned by its text.
std::optional<std::pair<dev_t, ino_t>> FolderIdentity(const QString& path)
{
    if (path.isEmpty())
        return std::nullopt;
    const QString absolute = QDir::isAbsolutePath(path) ? path : QDir::currentPath() + QLatin1Char('/') + path;
    struct stat st {};
    if (::stat(QFile::encodeName(absolute).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return std::nullopt;
    return std::pair{st.st_dev, st.st_ino};
}

enum class Check {
    Bytes,  // every staged file and every file in place must hold the bytes the journal records
    None    // the set's own writer, which staged the files a moment ago and holds them
};

JournalCheck gJournalCheck;

// Folders, when given: where the files of the journal may lie besides its own folder; Replaces,
// when given, which files it may replace.
bool Finish(const QString& journal, Check check, const QStringList* folders, const TargetCheck& replaces = {})
{
    const QByteArray nativeJournal = QFile::encodeName(journal);
    struct stat st {};
    if (::lstat(nativeJournal.constData(), &st) != 0) {
        const bool gone = errno == ENOENT;
        Waits(journal, !gone);
        return gone;
    }
    Waits(journal, true);
    JournalMoves found;
    if (!ReadJournal(journal, found)) {
        Log(QStringLiteral("FinishFileSet"), QStringLiteral("Journal not readable: ") + journal);
        return false;
    }
    QStringList set;
    for (const JournalFile& move : std::as_const(found.moves))
        set << QFile::decodeName(move.target);
    // A journal that names files of a folder the opening team does not use (the data folder of a
    // copy of the program folder, or of the program folder before it was moved) would leave the
    // team's own files mixed: nothing is renamed. The folders are compared where the kernel
    // resolves them, so that no link leads a file out of them.
    if (folders) {
        QList<std::pair<dev_t, ino_t>> allowed;
        const QStringList places = QStringList(*folders) << QFileInfo(found.journal).path();
        for (const QString& folder : places)
            if (const auto id = FolderIdentity(folder))
                allowed << *id;
        for (const QString& target : std::as_const(set)) {
            const auto id = FolderIdentity(target.left(target.lastIndexOf(QLatin1Char('/'))));
            if (!id || !allowed.contains(*id)) {
                Log(QStringLiteral("FinishFileSet"), QStringLiteral("Journal names files of another folder: ") + journal);
                return false;
            }
            if (replaces && !replaces(target, set)) {
                Log(QStringLiteral("FinishFileSet"), QStringLiteral("Journal names a file no save writes: ") + journal);
                return false;
            }
        }
    }
    // A journal found by a save (beside the file saved, or by the set's writer before it writes
    // its own) replaces only what the program's saves write: one planted beside the orders must
    // not put a staged file over the manager's notes.
    if (!folders && check == Check::Bytes && gJournalCheck) {
        for (const QString& target : std::as_const(set)) {
            if (!gJournalCheck(found.journal, target, set)) {
                Log(QStringLiteral("FinishFileSet"), QStringLiteral("Journal names a file no save writes: ") + journal);
                return false;
            }
        }
    }
    // Only journals that record each new file's size and checksum are followed: one of an older
    // build cannot tell its staged files from others of their names.
    for (const JournalFile& move : std::as_const(found.moves)) {
        if (move.size < 0) {
            Log(QStringLiteral("FinishFileSet"), QStringLiteral("Journal of an older build, without checksums: ") + journal);
            return false;
        }
    }
    // Each file must be staged or already in place, a file of its own with the bytes the journal
    // records; one that is neither (a folder copied in part, a file removed or changed, a pipe or
    // a link of its name) would leave the set mixed, so nothing is renamed.
    const bool bytes = check == Check::Bytes;
    for (const JournalFile& move : std::as_const(found.moves)) {
        const bool staged = ::lstat(move.staged.constData(), &st) == 0;
        if (!staged && (errno != ENOENT || ::lstat(move.target.constData(), &st) != 0)) {
            Log(QStringLiteral("FinishFileSet"), QStringLiteral("Files of the journal missing: ") + journal);
            return false;
        }
        if (!S_ISREG(st.st_mode) || (bytes && !HoldsRecordedBytes(staged ? move.staged : move.target, move))) {
            Log(QStringLiteral("FinishFileSet"), QStringLiteral("Files of the journal changed: ") + journal);
            return false;
        }
    }
    // A staged file that is gone was renamed before the stop.
    for (const JournalFile& move : std::as_const(found.moves)) {
        if (::lstat(move.staged.constData(), &st) != 0) {
            if (errno != ENOENT)
                return false;
        } else if (gRename(move.staged.constData(), move.target.constData()) != 0) {
            return false;
        }
        SeenFiles().remove(QFile::decodeName(move.target));
    }
    QList<QByteArray> synced;
    for (const JournalFile& move : std::as_const(found.moves)) {
        const QString target = QFile::decodeName(move.target);
        const QByteArray folder = NativeFolderOf(target);
        if (!synced.contains(folder)) {
            synced << folder;
            SyncFolderAfterRename(QStringLiteral("FinishFileSet"), target);
        }
    }
    // A journal left behind names only files already in place: finishing it again does nothing.
    if (::unlink(nativeJournal.constData()) != 0 && errno != ENOENT)
        Log(QStringLiteral("FinishFileSet"), QStringLiteral("Journal not removed: ") + journal);
    SyncFolderAfterRename(QStringLiteral("FinishFileSet"), journal);
    Waits(journal, false);
    return true;
}

} // namespace

bool FinishFileSet(const QString& journal) { return Finish(journal, Check::Bytes, nullptr); }

void SetJournalCheck(JournalCheck check) { gJournalCheck = std::move(check); }

bool SameFolder(const QString& a, const QString& b)
{
    const auto first = FolderIdentity(a);
    return first && first == FolderIdentity(b);
}

bool FinishFileSet(const QString& journal, const QStringList& folders, const TargetCheck& replaces)
{
    return Finish(journal, Check::Bytes, &folders, replaces);
}

SetWrite WriteFileSetAtomic(const QString& journal, const QList<FileBytes>& files, QString* refused)
{
    struct Move {
        QByteArray target, staged;
        mode_t mode = 0;
        Fd held;  // the staged file's lock, until the set is renamed or given up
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
    // One file is whole or not by its rename alone: a journal would only cost syncs.
    if (files.size() == 1)
        return WriteFileAtomic(files.front().path, files.front().bytes) ? SetWrite::Saved : refuse(files.front().path);
    for (const FileBytes& file : files) {
        Move move{QFile::encodeName(file.path), {}, 0, {}};
        if (file.path.isEmpty() || !ReplacementMode(move.target, move.mode) || !PrepareSave(file.path))
            return refuse(file.path);
        moves.push_back(std::move(move));
    }
    RemoveLeftovers(journal);

    QByteArray text = kJournalHeader;
    const QString journalFolder = QFileInfo(AbsoluteOf(journal)).path();
    QList<QByteArray> folders;
    for (qsizetype i = 0; i < files.size(); ++i) {
        Move& move = moves[size_t(i)];
        QByteArray staged;
        if (!Stage(move.target, files[i].bytes, move.mode, staged, move.held))
            return refuse(files[i].path);
        move.staged = staged;
        const QFileInfo target(AbsoluteOf(files[i].path));
        const QByteArray named = QFile::encodeName(target.path() == journalFolder ? target.fileName() : target.filePath());
        text += staged.right(8) + ' ' + named.toPercentEncoding(kPlainInPath) + ' ' +
                QByteArray::number(files[i].bytes.size()) + ' ' + Sha1Of(files[i].bytes) + '\n';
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
    Fd heldJournal;
    if (!ReplacementMode(nativeJournal, mode) || !Stage(nativeJournal, text, mode, stagedJournal, heldJournal))
        return refuse(journal);
    if (gRename(stagedJournal.constData(), nativeJournal.constData()) != 0) {
        ::unlink(stagedJournal.constData());
        return refuse(journal);
    }
    // From here the set is saved.
    SyncFolderAfterRename(QStringLiteral("WriteFileSetAtomic"), journal);
    for (const FileBytes& file : files)
        SeenFiles().remove(file.path);
    if (Finish(journal, Check::None, nullptr) || Finish(journal, Check::None, nullptr))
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
    if (m_held >= 0)
        ::close(std::exchange(m_held, -1));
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
        if (!PrepareSave(m_path)) {
            errno = EBUSY;
            Fail();
            return false;
        }
        Fd held;
        m_fd = CreateBeside(native, m_temp, held);
        m_held = held.Release();
        if (m_fd < 0 || ::fchmod(m_fd, fileMode) != 0) {
            Fail();
            Drop();
            return false;
        }
    } else {
        m_fd = gOpen(native.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY, 0);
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
        if (gClose(fd) != 0)
            Fail();
        QIODevice::close();
        return !m_failed;
    }
    // Some file systems tell of a full disk only at the sync: a failed one keeps the old file.
    if (gSync(fd) != 0)
        Fail();
    if (gClose(fd) != 0)
        Fail();
    const QByteArray native = QFile::encodeName(m_path);
    if (!m_failed && gRename(m_temp.constData(), native.constData()) != 0)
        Fail();
    if (m_failed) {
        Drop();
        return false;
    }
    m_temp.clear();
    if (m_held >= 0)
        ::close(std::exchange(m_held, -1));
    ForgetCachedRead(m_path);
    SyncFolderAfterRename(QStringLiteral("StagedFile::Commit"), m_path);
    QIODevice::close();
    return true;
}

} // namespace platform
