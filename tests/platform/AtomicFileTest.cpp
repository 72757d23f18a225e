#include "platform/AtomicFile.h"
#include "platform/System.h"
#include "support/Unreadable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <vector>

using platform::ReadWholeFile;
using platform::WriteFileAtomic;

namespace {

class AtomicFileTest : public testing::Test {
protected:
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    static void Put(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    static QByteArray Get(const QString& path)
    {
        QByteArray bytes;
        EXPECT_TRUE(ReadWholeFile(path, bytes)) << path.toStdString();
        return bytes;
    }
    static mode_t ModeOf(const QString& path)
    {
        struct stat st {};
        EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
        return st.st_mode & 07777;
    }
    QStringList Entries() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir dir;
};

TEST_F(AtomicFileTest, CreatesAndReplacesKeepingTheMode)
{
    const QString path = Path("team.ini");
    ASSERT_TRUE(WriteFileAtomic(path, "first\r\n"));
    EXPECT_EQ(Get(path), "first\r\n");

    // A mode the umask would not give a new file.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0606), 0);
    ASSERT_TRUE(WriteFileAtomic(path, QByteArray("second\0x", 8)));
    EXPECT_EQ(Get(path), QByteArray("second\0x", 8));
    EXPECT_EQ(ModeOf(path), mode_t(0606));
    EXPECT_EQ(Entries(), QStringList{"team.ini"});
}

TEST_F(AtomicFileTest, RefusesReadOnlyFilesAndMissingFolders)
{
    const QString path = Path("orders.ini");
    Put(path, "old");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    EXPECT_FALSE(WriteFileAtomic(path, "new"));
    EXPECT_EQ(Get(path), "old");
    EXPECT_EQ(ModeOf(path), mode_t(0444));

    EXPECT_FALSE(WriteFileAtomic(Path("no-such-folder/x.ini"), "new"));
    QByteArray ignored;
    EXPECT_FALSE(ReadWholeFile(Path("missing.ini"), ignored));
}

// A write that fails half-way (here: at the file size limit) must leave the old file as it was,
// whether the failure shows in the write itself or only when buffered bytes are committed.
TEST_F(AtomicFileTest, FailedWriteLeavesTheOldFileByteIdentical)
{
    const QString path = Path("team.ini");
    const QByteArray old("[Team]\r\nName=Rovers\nCity=Ashford\r", 33);
    Put(path, old);

    rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    for (const rlim_t limit : {rlim_t(4096), rlim_t(100)}) {
        SCOPED_TRACE(limit);
        rlimit small = saved;
        small.rlim_cur = limit;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        const bool written = WriteFileAtomic(path, QByteArray(limit == 100 ? 1000 : 64 * 1024, 'x'));
        ::setrlimit(RLIMIT_FSIZE, &saved);

        EXPECT_FALSE(written);
        EXPECT_EQ(Get(path), old);
        EXPECT_EQ(Entries(), QStringList{"team.ini"}) << "no temporary file left behind";
    }
    std::signal(SIGXFSZ, oldHandler);
}


// Syncs seen by the fake sync, as the paths of the synced descriptors.
std::vector<QString> gSynced;
int gFailSyncOf = -1;  // which sync (0-based) fails with EIO; -1: none

int FakeSync(int fd)
{
    char target[4096] = {};
    const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), target, sizeof target - 1);
    gSynced.push_back(QString::fromLocal8Bit(target, n > 0 ? n : 0));
    if (int(gSynced.size()) - 1 == gFailSyncOf) {
        errno = EIO;
        return -1;
    }
    return 0;
}

class SyncTest : public AtomicFileTest {
protected:
    void SetUp() override
    {
        gSynced.clear();
        gFailSyncOf = -1;
        old = platform::SetSyncFunction(&FakeSync);
    }
    void TearDown() override { platform::SetSyncFunction(old); }
    platform::SyncFunction old = nullptr;
};

// The new file is synced before the rename and the folder after it.
TEST_F(SyncTest, SyncsTheNewFileThenTheFolder)
{
    const QString path = Path("team.ini");
    Put(path, "old");
    ASSERT_TRUE(WriteFileAtomic(path, "new"));
    ASSERT_EQ(gSynced.size(), 2u);
    EXPECT_TRUE(gSynced[0].startsWith(QFileInfo(path).canonicalFilePath() + ".")) << gSynced[0].toStdString();
    EXPECT_EQ(gSynced[1], QFileInfo(dir.path()).canonicalFilePath());
}

// A full disk that shows only at the sync must not put the unsynced file in place.
TEST_F(SyncTest, FailedSyncKeepsTheOldFile)
{
    const QString path = Path("team.ini");
    Put(path, "old");
    gFailSyncOf = 0;
    EXPECT_FALSE(WriteFileAtomic(path, "new"));
    EXPECT_EQ(Get(path), "old");
    EXPECT_EQ(Entries(), QStringList{"team.ini"});
}

// Once renamed the new file is the saved one: a folder that fails to sync after it is noted in
// the log, and the caller is not told the old file stayed.
TEST_F(SyncTest, FailedFolderSyncAfterTheRenameIsLoggedNotFailed)
{
    const QString path = Path("team.ini");
    Put(path, "old");
    QStringList logged;
    platform::SetLogFunction([&](const QString& function, const QString& action) { logged << function + ": " + action; });
    gFailSyncOf = 1;
    const bool written = WriteFileAtomic(path, "new");
    platform::SetLogFunction(nullptr);

    EXPECT_TRUE(written);
    EXPECT_EQ(Get(path), "new");
    EXPECT_EQ(Entries(), QStringList{"team.ini"});
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged[0].contains(path)) << logged[0].toStdString();
}

// What a write killed before its rename left (its name carries our mark) is removed at the
// file's next save; anything else beside it stays, the manager's own copies above all.
TEST_F(AtomicFileTest, NextSaveRemovesLeftoversOfThatFileOnly)
{
    const QString path = Path("team.ini");
    Put(path, "old");
    struct Case {
        const char* name;
        bool removed;
    };
    const Case cases[] = {
        {"team.ini.~a1B2c3~", true}, {"team.ini.~QXZWTR~", true}, {"team.ini.~884213~", true},
        {"team.ini.~a1B2c3~.~Qw12er~", true},  // the temporary file of a temporary file
        {"team.ini.Backup", false}, {"team.ini.Old001", false}, {"team.ini.2026v1", false},
        {"team.ini.a1B2c3", false}, {"team.ini.QxZwTr", false}, {"team.ini.~a1B2c~", false},
        {"team.ini.~a1B2c3d~", false}, {"team.ini.~a1-2c3~", false}, {"team.ini.~a1B2c3~x", false},
        {"team.ini.~a1B2c3~.Copy01", false}, {"other.ini.~a1B2c3~", false}, {"xteam.ini.~a1B2c3~", false},
    };
    for (const Case& c : cases)
        Put(Path(c.name), "left");
    ASSERT_TRUE(WriteFileAtomic(path, "new"));
    for (const Case& c : cases)
        EXPECT_EQ(QFile::exists(Path(c.name)), !c.removed) << c.name;
    EXPECT_EQ(Get(path), "new");
}

// What a stopped program left where it writes before it moves its file over is taken away only
// when the run made it: a file there before the run, one moved in with an older time, and what
// is not a plain file stay.
TEST_F(AtomicFileTest, AStoppedRunsScratchFileIsRemovedOnlyWhenTheRunMadeIt)
{
    const struct {
        const char* what;
        bool before;
        void (*during)(const QString& path);
        bool removed;
    } cases[] = {
        {"made by the run", false, [](const QString& p) { Put(p, "new list"); }, true},
        {"there before", true, [](const QString& p) { Put(p, "new list"); }, false},
        {"made by nobody", false, nullptr, false},
        {"moved in with an older time", false, [](const QString& p) {
             Put(p, "theirs");
             const timespec times[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 3600, 0}};
             ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(p).constData(), times, 0), 0);
         }, false},
        {"a folder", false, [](const QString& p) { ASSERT_TRUE(QDir().mkdir(p)); }, false},
        {"a link", false, [](const QString& p) {
             ASSERT_EQ(::symlink("elsewhere", QFile::encodeName(p).constData()), 0);
         }, false},
    };
    for (const auto& c : cases) {
        const QString path = Path(c.what) + QStringLiteral(".new");
        if (c.before)
            Put(path, "theirs");
        const platform::RunScratch scratch = platform::NoteRunScratch(path);
        if (c.during)
            c.during(path);
        platform::RemoveRunScratch(scratch);
        EXPECT_EQ(QFileInfo(path).exists() || QFileInfo(path).isSymLink(), c.during && !c.removed) << c.what;
    }
}

} // namespace

namespace {
int gWrites = 0;
int gFailWrite = -1;  // which write (0-based) fails with ENOSPC; -1: none
ssize_t FakeWrite(int fd, const void* data, size_t size)
{
    if (gWrites++ == gFailWrite) {
        errno = ENOSPC;
        return -1;
    }
    return ::write(fd, data, size);
}
} // namespace

// Written in pieces, the file replaces the old one only when every write and the sync of the
// new file succeeded; once renamed it is saved, whatever the folder's sync says.
TEST_F(SyncTest, StagedFileIsPutInPlaceOnlyWhole)
{
    struct Case {
        int failWrite, failSync;
        bool saved;
    } cases[] = {{-1, -1, true}, {0, -1, false}, {1, -1, false}, {-1, 0, false}, {-1, 1, true}};
    const QString path = Path("print.pdf");
    const platform::WriteFunction realWrite = platform::SetWriteFunction(&FakeWrite);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.failWrite << " " << c.failSync);
        Put(path, "old");
        gWrites = 0;
        gFailWrite = c.failWrite;
        gSynced.clear();
        gFailSyncOf = c.failSync;
        {
            platform::StagedFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            EXPECT_EQ(Get(path), "old");
            file.write("first ");
            file.write("second");
            EXPECT_EQ(file.Commit(), c.saved);
        }
        EXPECT_EQ(Get(path), c.saved ? "first second" : "old");
        EXPECT_EQ(Entries(), QStringList{"print.pdf"});
    }
    platform::SetWriteFunction(realWrite);

    // A device is written directly and stays a device; its failures count the same.
    for (const auto& [device, saved] : {std::pair{"/dev/null", true}, std::pair{"/dev/full", false}}) {
        platform::StagedFile file(device);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << device;
        file.write("bytes");
        EXPECT_EQ(file.Commit(), saved) << device;
        EXPECT_FALSE(QFileInfo(device).isFile()) << device;
    }
    // A read-only file is not replaced.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    platform::StagedFile readOnly(path);
    EXPECT_FALSE(readOnly.open(QIODevice::WriteOnly));
}

namespace {

ssize_t NoRoom(int, const void*, size_t)
{
    errno = ENOSPC;
    return -1;
}

// The day's log grows at its end, and a write that does not get there (a full disk, a folder
// that is not there) is told, not taken for written.
TEST_F(AtomicFileTest, AppendAddsAtTheEndAndTellsAFailure)
{
    const QString log = Path("log141226.txt");
    EXPECT_TRUE(platform::AppendToFile(log, "one\r\n"));
    EXPECT_TRUE(platform::AppendToFile(log, "two\r\n"));
    EXPECT_EQ(Get(log), "one\r\ntwo\r\n");

    EXPECT_FALSE(platform::AppendToFile("/dev/full", "three\r\n"));
    EXPECT_FALSE(platform::AppendToFile(Path("gone/log141226.txt"), "three\r\n"));
    const platform::WriteFunction real = platform::SetWriteFunction(&NoRoom);
    EXPECT_FALSE(platform::AppendToFile(log, "three\r\n"));
    platform::SetWriteFunction(real);
    EXPECT_EQ(Get(log), "one\r\ntwo\r\n");
}

} // namespace

// A whole read tells a file that is not there from one that is there and cannot be read, and
// says why; the cached read the same, also once the file it remembered has been replaced.
TEST_F(AtomicFileTest, WholeReadsTellMissingFromUnreadable)
{
    using platform::ReadFault;
    const QString path = Path("ROVERS.Aux");
    QByteArray bytes = "kept";
    const platform::ReadResult missing = ReadWholeFile(path, bytes);
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.Fault(), ReadFault::Missing);
    EXPECT_FALSE(missing.Unreadable());
    EXPECT_EQ(platform::ReadWholeFileCached(path, bytes).Fault(), ReadFault::Missing);
    // A link that leads nowhere is not there either.
    ASSERT_EQ(::symlink(QFile::encodeName(Path("gone")).constData(), QFile::encodeName(Path("dangling")).constData()), 0);
    EXPECT_EQ(ReadWholeFile(Path("dangling"), bytes).Fault(), ReadFault::Missing);

    for (const UnreadableWay& way : kUnreadableWays) {
        SCOPED_TRACE(way.name);
        Put(path, "[Jotter]\r\nold\r\n");
        ASSERT_TRUE(platform::ReadWholeFileCached(path, bytes));
        MakeUnreadable(path, way);
        bytes = "kept";
        for (const platform::ReadResult read : {ReadWholeFile(path, bytes), platform::ReadWholeFileCached(path, bytes)}) {
            EXPECT_FALSE(read);
            EXPECT_TRUE(read.Unreadable());
            EXPECT_EQ(read.Fault(), way.fault);
            EXPECT_EQ(platform::ReadFaultText(read.Fault()), QString::fromLatin1(way.why));
        }
        EXPECT_EQ(bytes, "kept");
        if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink())
            ASSERT_TRUE(QDir(path).removeRecursively());
        else
            ASSERT_EQ(::unlink(QFile::encodeName(path).constData()), 0);
    }
    EXPECT_EQ(platform::ReadFaultText(ReadFault::NoPermission), "no permission to read it");

    // Its rights taken away, its size and times as they were: the cached read does not give the
    // bytes it remembered.
    Put(path, "[Jotter]\r\nold\r\n");
    ASSERT_TRUE(platform::ReadWholeFileCached(path, bytes));
    const HeldToModeBits held;
    ASSERT_TRUE(QFile(path).setPermissions({}));
    bytes = "kept";
    for (const platform::ReadResult read : {ReadWholeFile(path, bytes), platform::ReadWholeFileCached(path, bytes)})
        EXPECT_EQ(read.Fault(), ReadFault::NoPermission);
    EXPECT_EQ(bytes, "kept");
}
