#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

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

} // namespace
