/*
 * Tests the profile layer that reads and writes keys and section bodies of INI-style files, mostly
 * by comparing exact bytes on disk with what the calls should leave. Writes go to an in-memory
 * copy of each file and reach the disk only through ProfileFlush, ProfileFlushAll, ProfileForget,
 * the event loop or program exit; reads see that pending copy first. Without pending changes, the
 * cached copy is checked against the disk's size, times, inode and existence, once per use or once
 * per ProfileBurst. Refused writes are reported through one handler per flush, and unreadable
 * files through ProfileReadFailures watches. The fixture gives each test a fresh temporary folder
 * and clears the handler before and after it, flushing everything before the folder is removed.
 */
#include "platform/ProfileFile.h"

#include "platform/AtomicFile.h"
#include "platform/Cp1252.h"
#include "support/Unreadable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <vector>

using namespace platform;

namespace {

// Fixture shared by the tests: one temporary folder per test, plus helpers that reach the disk
// around the profile cache so a test can play another writer or inspect the exact bytes.
class ProfileTest : public testing::Test {
protected:
    // A fatal assertion here stops the test before its body runs, so no test works outside a
    // usable folder.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The handler is process-wide state, so a handler left by an earlier test must not be
        // called here.
        SetProfileWriteFailedHandler(nullptr);
    }
    void TearDown() override
    {
        // Nothing may still be pending for a folder that is about to go.
        ProfileFlushAll();
        SetProfileWriteFailedHandler(nullptr);
    }

    // Names are ASCII, so Latin-1 conversion is exact; the default is the file most tests use.
    QString Path(const char* name = "team.ini") const { return dir.filePath(QString::fromLatin1(name)); }
    // Writes straight to the file, bypassing the profile cache, the way another program would; the
    // ASSERTs only leave this helper, not the calling test.
    static void Put(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    // The "<missing>" marker keeps an absent file apart from an empty one in comparisons.
    static QByteArray Disk(const QString& path)
    {
        QByteArray bytes;
        return ReadWholeFile(path, bytes) ? bytes : QByteArray("<missing>");
    }
    // The "<default>" default tells a missing key apart from a key whose value is empty.
    static QString Read(const QString& path, const char* section, const char* key, int buffer = 128)
    {
        return GetPrivateProfileString(section, key, "<default>", buffer, path);
    }
    // Used to make a file read-only after it has been read or written, so a later write or flush
    // is refused.
    static void Chmod(const QString& path, mode_t mode)
    {
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
    }

    // Deleted with everything inside it when the fixture is destroyed.
    QTemporaryDir dir;
};

// ---- Reading ---------------------------------------------------------------------------------

struct ReadCase {
    // Shown by SCOPED_TRACE so a failing case names itself.
    const char* name;
    std::optional<QByteArray> file;  // nullopt: no file at all
    const char* section;
    const char* key;
    // Compared with the whole returned string, default included.
    QString expected;
    // The size counts room for a terminator: with 128, at most 127 characters come back.
    int buffer = 128;
};

// Each case is a file and one lookup; the case names state the parsing rule being checked.
TEST_F(ProfileTest, ReadsValues)
{
    // Fits a buffer of 128 exactly, with one place left for the terminator.
    const QByteArray v127(127, 'x');
    // One character too many, so the final 'z' is dropped and the 127 'y' remain.
    const QByteArray v128 = QByteArray(127, 'y') + 'z';
    // For "blanks at the cut", 125 'c' plus a blank and a tab make 127 characters; the trailing
    // blanks are then trimmed, leaving 125 'c'. With a buffer of 5, "<default>" becomes "<def".
    // The accented case looks up UTF-8 lower-case names in a file that holds Windows-1252
    // upper-case ones.
    const ReadCase cases[] = {
        {"names ignore case", "[Team]\r\nName=Rovers\r\n", "TEAM", "nAME", "Rovers"},
        {"first section wins", "[A]\r\nk=1\r\n[a]\r\nk=2\r\n", "a", "k", "1"},
        {"only the first section is searched", "[A]\r\nx=1\r\n[a]\r\nk=2\r\n", "a", "k", "<default>"},
        {"blanks inside the brackets", "[ \tTeam ]\r\nName=Rovers\r\n", "Team", "Name", "Rovers"},
        {"first key wins", "[A]\r\nk=1\r\nK=2\r\n", "A", "k", "1"},
        {"blanks around key and value", "[A]\r\n \t k \t=  v a l \t\r\n", "A", "k", "v a l"},
        {"value holding =", "[A]\r\nk=a=b\r\n", "A", "k", "a=b"},
        {"empty value is not the default", "[A]\r\nk=\r\n", "A", "k", ""},
        {"blank value is empty", "[A]\r\nk= \t \r\n", "A", "k", ""},
        {"missing file", std::nullopt, "A", "k", "<default>"},
        {"missing section", "[A]\r\nk=1\r\n", "B", "k", "<default>"},
        {"missing key", "[A]\r\nk=1\r\n", "A", "j", "<default>"},
        {"free text is not a key", "[A]\r\nk\r\n", "A", "k", "<default>"},
        {"keys before any section", "k=1\r\n[A]\r\n", "A", "k", "<default>"},
        {"key in the next section", "[A]\r\n[B]\r\nk=1\r\n", "A", "k", "<default>"},
        {"127 characters come back whole", "[A]\r\nk=" + v127 + "\r\n", "A", "k", QString::fromLatin1(v127)},
        {"the 128th character is cut", "[A]\r\nk=" + v128 + "\r\n", "A", "k", QString(127, 'y')},
        {"blanks at the cut go too", "[A]\r\nk=" + QByteArray(125, 'c') + " \t  tail\r\n", "A", "k", QString(125, 'c')},
        {"default is cut to the buffer too", "[A]\r\n", "A", "k", "<def", 5},
        {"LF-only file", "[A]\nj=0\nk=1\n[B]\nk=2\n", "B", "k", "2"},
        {"CR-only file", "[A]\rj=0\rk=1\r[B]\rk=2\r", "A", "k", "1"},
        {"no final line break", "[A]\r\nk=last", "A", "k", "last"},
        {"accented names ignore case", "[\xC9quipe]\r\n\xC2ge=30\r\n", "\xC3\xA9QUIPE", "\xC3\xA2GE", "30"},
        {"Windows-1252 value", "[A]\r\nk=\x80\x9F\xE9\r\n", "A", "k", QString::fromUtf8("\u20AC\u0178\u00E9")},
    };
    // Each case gets its own numbered file, so no case sees another's file or cached copy.
    int n = 0;
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives "1.ini", "2.ini" and so on.
        const QString path = Path(QByteArray::number(++n).append(".ini").constData());
        // With no file, the case checks that a missing file gives the default.
        if (c.file)
            Put(path, *c.file);
        // Names are given as UTF-8 so the accented case reaches the call as real letters.
        EXPECT_EQ(GetPrivateProfileString(QString::fromUtf8(c.section), QString::fromUtf8(c.key), "<default>",
                                          c.buffer, path),
                  c.expected);
    }
}

// ---- Writing ---------------------------------------------------------------------------------

struct Write {
    // One WritePrivateProfileString call, applied in the order listed.
    const char* section;
    const char* key;
    const char* value;
};

struct WriteCase {
    const char* name;
    // nullopt means the writes start with no file.
    std::optional<QByteArray> before;
    std::vector<Write> writes;
    // Exact bytes expected on disk after a flush.
    QByteArray after;
};

// Every case writes, flushes and compares the whole file, so a stray change to any other line
// fails.
TEST_F(ProfileTest, WritesChangeOnlyTheirOwnLines)
{
    // Worked examples: a new key "n=2" goes after "free text", ahead of the trailing blank lines;
    // "a\r\nb\nc\rd" becomes "a  b c d", each CR and LF turned into a blank; " 1" reads back as
    // "1" once trimmed, so the padded line "k = 1 " stays as it was.
    const WriteCase cases[] = {
        {"replaces in place, keeping the key's spelling",
         "[Team]\r\n  NAME = Old \r\nCity=X\r\n", {{"team", "name", "New"}}, "[Team]\r\nNAME=New\r\nCity=X\r\n"},
        {"the written line ends CR LF, the others keep theirs",
         "[A]\nk=1\nj=2\r", {{"A", "k", "3"}}, "[A]\nk=3\r\nj=2\r"},
        {"writes into the first matching section",
         "[A]\r\nx=1\r\n[a]\r\nk=2\r\n", {{"a", "k", "3"}}, "[A]\r\nx=1\r\nk=3\r\n[a]\r\nk=2\r\n"},
        {"new key after the section's last non-blank line",
         "[A]\r\nk=1\r\nfree text\r\n\r\n \t\r\n[B]\r\nx=1\r\n", {{"A", "n", "2"}},
         "[A]\r\nk=1\r\nfree text\r\nn=2\r\n\r\n \t\r\n[B]\r\nx=1\r\n"},
        {"new key in an empty section at the end without a line break",
         "[A]\r\n[B]", {{"B", "n", "2"}}, "[A]\r\n[B]\r\nn=2\r\n"},
        {"new section at the end", "[A]\nk=1\n\n", {{"B", "n", "2"}}, "[A]\nk=1\n\n[B]\r\nn=2\r\n"},
        {"new section after a last line without a line break",
         "[A]\nk=1", {{"B", "n", "2"}}, "[A]\nk=1\r\n[B]\r\nn=2\r\n"},
        {"missing file", std::nullopt, {{"Team", "Name", "Rovers"}, {"Team", "City", "Ashford"}},
         "[Team]\r\nName=Rovers\r\nCity=Ashford\r\n"},
        {"free-text section after the written one stays byte for byte",
         "[Team]\r\nName=X\r\n[Squad]\n1,Smith, GK ,=odd\r\n  2,Jones\r\r\n\t\r\n3,Brown",
         {{"Team", "Name", "Y"}, {"Team", "Manager", "Z"}},
         "[Team]\r\nName=Y\r\nManager=Z\r\n[Squad]\n1,Smith, GK ,=odd\r\n  2,Jones\r\r\n\t\r\n3,Brown"},
        {"a line break in the value stays on one line",
         "[A]\r\nk=1\r\nj=2\r\n", {{"A", "k", "a\r\nb\nc\rd"}}, "[A]\r\nk=a  b c d\r\nj=2\r\n"},
        {"a rewritten line loses its padding", "[A]\nk = 1 \n", {{"A", "k", "2"}}, "[A]\nk=2\r\n"},
        {"a value that reads as the stored one keeps the line's layout", "[A]\nk = 1 \nj=\n",
         {{"A", "k", " 1"}, {"A", "j", " "}}, "[A]\nk = 1 \nj=\n"},
    };
    // Numbered files again keep the cases apart.
    int n = 0;
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Path(QByteArray::number(++n).append(".ini").constData());
        if (c.before)
            Put(path, *c.before);
        // ASSERT: a refused write would make the byte comparison meaningless.
        for (const Write& w : c.writes)
            ASSERT_TRUE(WritePrivateProfileString(w.section, w.key, QString::fromUtf8(w.value), path));
        // Writes wait in memory, so the file holds nothing new until this flush.
        ASSERT_TRUE(ProfileFlush(path));
        EXPECT_EQ(Disk(path), c.after);
    }
}

TEST_F(ProfileTest, ValuesRoundTripEveryWindows1252Byte)
{
    // All 128 bytes from 0x80 to 0xFF, each written once.
    QByteArray high;
    for (int b = 0x80; b <= 0xFF; ++b)
        high.append(char(b));
    // The same bytes as text, so the value holds every character Windows-1252 maps there.
    const QString value = FromCp1252(high);
    const QString path = Path();
    ASSERT_TRUE(WritePrivateProfileString("A", "k", value, path));
    // After ProfileForget the test expects the bytes on disk and reads them back from the file,
    // not from memory.
    ProfileForget(path);
    EXPECT_EQ(Disk(path), "[A]\r\nk=" + high + "\r\n");
    // A buffer of 256 keeps the 128-character value whole; 128 would cut one character.
    EXPECT_EQ(GetPrivateProfileString("A", "k", "", 256, path), value);
}

// ---- Section bodies ----------------------------------------------------------------------------

TEST_F(ProfileTest, SectionLinesAreTheRawBody)
{
    // The body of [squad] uses mixed line ends; [Empty] is the last line, with no line break.
    const QString path = Path();
    Put(path, "[Team]\r\nName=X\r\n[squad]\n 1,Smith ,GK\r\n\r\nk=v\r[Next]\r\n[Empty]");
    bool found = false;
    // Section names ignore case; lines come back without their line ends, with leading blanks and
    // empty lines kept, up to the next header.
    EXPECT_EQ(ProfileReadSectionLines(path, "SQUAD", &found), (QList<QByteArray>{" 1,Smith ,GK", "", "k=v"}));
    EXPECT_TRUE(found);
    // An empty section is found with an empty body, which the found flag tells apart from an
    // absent one.
    EXPECT_EQ(ProfileReadSectionLines(path, "Empty", &found), QList<QByteArray>{});
    EXPECT_TRUE(found);
    EXPECT_EQ(ProfileReadSectionLines(path, "Absent", &found), QList<QByteArray>{});
    EXPECT_FALSE(found);
    // A missing file behaves like an absent section.
    EXPECT_EQ(ProfileReadSectionLines(Path("missing.ini"), "Team", &found), QList<QByteArray>{});
    EXPECT_FALSE(found);
}

// Free text stored behind a blank is no header: it neither ends its section nor opens one,
// for keys and section lines alike, as the free-text sections themselves are read.
TEST_F(ProfileTest, OnlyALineThatBeginsWithABracketIsAHeader)
{
    const QString path = Path();
    // " [Contacts] list" and "\t[Team]" start with a blank, so the test expects both to be body
    // lines of [Jotter].
    Put(path, "[Jotter]\r\nfirst\r\n [Contacts] list\r\n\t[Team]\r\nk=v\r\n\r\n[Team]\r\nName=X\r\n");
    bool found = true;
    EXPECT_EQ(ProfileReadSectionLines(path, "Jotter", &found),
              (QList<QByteArray>{"first", " [Contacts] list", "\t[Team]", "k=v", ""}));
    // No header opens [Contacts], so the section is absent.
    EXPECT_EQ(ProfileReadSectionLines(path, "Contacts", &found), QList<QByteArray>{});
    EXPECT_FALSE(found);
    // "k=v" sits below "\t[Team]", which is no header, so the key still belongs to Jotter.
    EXPECT_EQ(Read(path, "Jotter", "k"), "v");
    // The only real [Team] holds Name alone.
    EXPECT_EQ(Read(path, "Team", "k"), "<default>");
    EXPECT_EQ(Read(path, "Team", "Name"), "X");
    // A key of a section the file lacks goes into a section of its own, not after the text.
    ASSERT_TRUE(WritePrivateProfileString("Contacts", "email", "a@b", path));
    ASSERT_TRUE(ProfileFlush(path));
    // The file ends with CR LF, so the new section follows with no extra line break.
    EXPECT_EQ(Disk(path), "[Jotter]\r\nfirst\r\n [Contacts] list\r\n\t[Team]\r\nk=v\r\n\r\n[Team]\r\nName=X\r\n"
                          "[Contacts]\r\nemail=a@b\r\n");
}

TEST_F(ProfileTest, WritingSectionLinesReplacesOnlyTheBody)
{
    const QString path = Path();
    Put(path, "[Team]\nName=X\n[Squad]\n1,Old\n\n[Next]\rk=v\r");
    // The embedded CR LF becomes two blanks, and "" becomes an empty line; [Squad] keeps its
    // header's LF while the new body lines end in CR LF.
    ASSERT_TRUE(ProfileWriteSectionLines(path, "squad", {"1,Smith", "2,Jones\r\nextra", ""}));
    // With no lines, a missing section gets only its header.
    ASSERT_TRUE(ProfileWriteSectionLines(path, "Empty", {}));
    ASSERT_TRUE(ProfileWriteSectionLines(path, "New", {"a", "b"}));
    ASSERT_TRUE(ProfileFlush(path));
    // The CR-ended [Next] section and the lines of [Team] stay as they were.
    EXPECT_EQ(Disk(path), "[Team]\nName=X\n[Squad]\n1,Smith\r\n2,Jones  extra\r\n\r\n[Next]\rk=v\r"
                          "[Empty]\r\n[New]\r\na\r\nb\r\n");

    const QString unterminated = Path("short.ini");
    // Header with no line break at the end of the file.
    Put(unterminated, "[Squad]");
    ASSERT_TRUE(ProfileWriteSectionLines(unterminated, "Squad", {"1,Smith"}));
    ASSERT_TRUE(ProfileFlush(unterminated));
    // A CR LF is added after the header before the body.
    EXPECT_EQ(Disk(unterminated), "[Squad]\r\n1,Smith\r\n");
}

// A key write and a section write act on one pending copy, and each sees the other's change before
// any flush.
TEST_F(ProfileTest, KeysAndSectionLinesSeeEachOthersPendingChanges)
{
    const QString path = Path();
    Put(path, "[Team]\r\nName=X\r\n");
    // The bytes before any write, kept to show that the disk stays unchanged until the flush.
    const QByteArray onDisk = Disk(path);

    ASSERT_TRUE(WritePrivateProfileString("Team", "City", "Ashford", path));
    // The pending key already shows up as a body line.
    EXPECT_EQ(ProfileReadSectionLines(path, "Team"), (QList<QByteArray>{"Name=X", "City=Ashford"}));

    // Replacing the body drops City; "Name = Rovers" is read as key Name with trimmed value.
    ASSERT_TRUE(ProfileWriteSectionLines(path, "Team", {"Name = Rovers", "Stadium=Park"}));
    EXPECT_EQ(Read(path, "team", "name"), "Rovers");
    EXPECT_EQ(Read(path, "team", "city"), "<default>");
    // The padded line is rewritten as "Name=United".
    ASSERT_TRUE(WritePrivateProfileString("Team", "Name", "United", path));
    EXPECT_EQ(ProfileReadSectionLines(path, "Team"), (QList<QByteArray>{"Name=United", "Stadium=Park"}));

    EXPECT_EQ(Disk(path), onDisk) << "nothing reaches the disk before a flush";
    ASSERT_TRUE(ProfileFlush(path));
    EXPECT_EQ(Disk(path), "[Team]\r\nName=United\r\nStadium=Park\r\n");
}

// ---- Caching ---------------------------------------------------------------------------------

TEST_F(ProfileTest, ABurstOfWritesIsOneDiskWrite)
{
    // The file is put in place first, so its starting bytes are known.
    const QString path = Path();
    Put(path, "[Team]\r\nName=X\r\n[Squad]\r\n1,Smith\r\n");
    const QByteArray onDisk = Disk(path);
    // Counter of actual disk writes, so counts are measured relative to it.
    const int writesBefore = ProfileDiskWriteCount();
    // 150 keys spread over Tab0..Tab4 with value i*7, all pending in memory.
    for (int i = 0; i < 150; ++i)
        ASSERT_TRUE(WritePrivateProfileString(QString("Tab%1").arg(i % 5), QString("Key%1").arg(i),
                                              QString::number(i * 7), path));
    // i=148 lands in Tab3 (148%5=3) with value 148*7=1036.
    EXPECT_EQ(Read(path, "Tab3", "Key148"), "1036") << "reads come from the pending copy";
    EXPECT_EQ(Disk(path), onDisk);
    EXPECT_EQ(ProfileDiskWriteCount(), writesBefore);

    ASSERT_TRUE(ProfileFlush(path));
    // All 150 changes reach the disk in a single write.
    EXPECT_EQ(ProfileDiskWriteCount(), writesBefore + 1);
    ASSERT_TRUE(ProfileFlushAll());
    EXPECT_EQ(ProfileDiskWriteCount(), writesBefore + 1) << "a clean file is not written again";
    // Same as write i=0 under differently cased names, so the copy stays clean.
    ASSERT_TRUE(WritePrivateProfileString("tab0", "KEY0", "0", path));
    ASSERT_TRUE(ProfileFlushAll());
    EXPECT_EQ(ProfileDiskWriteCount(), writesBefore + 1) << "writing the same value changes nothing";

    // After this the next read goes back to the file.
    ProfileForget(path);
    // i=149 is in Tab4 with 1043, now read from disk.
    EXPECT_EQ(Read(path, "tab4", "key149"), "1043");
    // The new Tab sections are added after the original lines, which stay as the file's beginning.
    EXPECT_TRUE(Disk(path).startsWith(onDisk));
}

TEST_F(ProfileTest, PendingWritesReachTheDiskWhenTheEventLoopRuns)
{
    // The flush is expected to run from the event loop, which needs an application object from the
    // test main.
    ASSERT_NE(QCoreApplication::instance(), nullptr);
    const QString path = Path();
    const int writesBefore = ProfileDiskWriteCount();
    ASSERT_TRUE(WritePrivateProfileString("A", "k", "1", path));
    ASSERT_TRUE(WritePrivateProfileString("A", "j", "2", path));
    // Nothing is created on disk while the writes are pending.
    EXPECT_EQ(Disk(path), "<missing>");
    // Runs the queued flush.
    QCoreApplication::processEvents();
    EXPECT_EQ(Disk(path), "[A]\r\nk=1\r\nj=2\r\n");
    // Both keys arrive in one disk write.
    EXPECT_EQ(ProfileDiskWriteCount(), writesBefore + 1);
}

// Run by the test below in a process of its own, which then ends the way the program does.
TEST(ProfileExitChild, WritesAndEnds)
{
    // Set only by PendingWritesReachTheDiskAtExit for the child process.
    const QString path = qEnvironmentVariable("GAFFERLY_PROFILE_EXIT_PATH");
    // Skipped in a normal run of the suite.
    if (path.isEmpty())
        GTEST_SKIP() << "only run as the child of PendingWritesReachTheDiskAtExit";
    ASSERT_TRUE(WritePrivateProfileString("A", "k", "1", path));
    // Proves the file is made only later, at process exit, not by the write call itself.
    ASSERT_FALSE(QFile::exists(path));
}

TEST_F(ProfileTest, PendingWritesReachTheDiskAtExit)
{
    const QString path = Path();
    // The child is this same test binary.
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("GAFFERLY_PROFILE_EXIT_PATH", path);
    // The child runs its one test whichever shard of the suite this is.
    env.remove("GTEST_TOTAL_SHARDS");
    env.remove("GTEST_SHARD_INDEX");
    child.setProcessEnvironment(env);
    // The filter runs only the child test.
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=ProfileExitChild.*"});
    ASSERT_TRUE(child.waitForFinished(60000));
    // Exit code 0 means the child's own assertions passed; its output is shown otherwise.
    ASSERT_EQ(child.exitCode(), 0) << child.readAll().toStdString();
    // The pending write reached the disk when the child ended.
    EXPECT_EQ(Disk(path), "[A]\r\nk=1\r\n");
}

// Each step changes one thing the cache compares: size, nanoseconds, seconds, inode, existence.
TEST_F(ProfileTest, ChangesMadeByOtherWritersAreSeen)
{
    const QString path = Path();
    // Sets only the modification time; UTIME_OMIT leaves the access time alone.
    const auto setTime = [&](time_t seconds, long nanoseconds) {
        const timespec times[2] = {{0, UTIME_OMIT}, {seconds, nanoseconds}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
    };
    struct Case {
        const char* name;
        std::function<void()> change;
        QString expected;
    };
    // Worked steps: "first" (5 bytes) becomes "longer" (6) at the same time; "ranger" has the same
    // length and differs only by 100 ns; "danger" by one second; "banger" is a new inode with the
    // same size and times; then the file is removed and made again.
    const Case cases[] = {
        {"only the size differs", [&] { Put(path, "[A]\r\nk=longer\r\n"); setTime(1000000000, 100); }, "longer"},
        {"only nanoseconds differ", [&] { Put(path, "[A]\r\nk=ranger\r\n"); setTime(1000000000, 200); }, "ranger"},
        {"only seconds differ", [&] { Put(path, "[A]\r\nk=danger\r\n"); setTime(1000000001, 200); }, "danger"},
        {"replaced by another file", [&] {
             ASSERT_TRUE(WriteFileAtomic(path, "[A]\r\nk=banger\r\n"));
             setTime(1000000001, 200);
         }, "banger"},
        {"removed", [&] { ASSERT_TRUE(QFile::remove(path)); }, "<default>"},
        {"created again", [&] { Put(path, "[A]\r\nk=back\r\n"); }, "back"},
    };
    Put(path, "[A]\r\nk=first\r\n");
    // Sets the time the first case copies, so only its size differs.
    setTime(1000000000, 100);
    // Caches the first version.
    ASSERT_EQ(Read(path, "A", "k"), "first");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each change is followed by a read that must see it.
        c.change();
        EXPECT_EQ(Read(path, "A", "k"), c.expected);
    }
    // Another writer's change is kept when we write next.
    ASSERT_TRUE(WritePrivateProfileString("A", "j", "2", path));
    // The write is built on "back", the version another writer left.
    ASSERT_TRUE(ProfileFlush(path));
    EXPECT_EQ(Disk(path), "[A]\r\nk=back\r\nj=2\r\n");
}

// Inside a burst a file is compared with the disk at its first use only; after the burst every
// use compares again.
TEST_F(ProfileTest, ABurstChecksEachFileOnce)
{
    const QString path = Path();
    Put(path, "[A]\r\nk=1\r\n");
    // Caches "1" before the burst begins.
    ASSERT_EQ(Read(path, "A", "k"), "1");
    {
        const ProfileBurst burst;
        Put(path, "[A]\r\nk=22\r\n");
        EXPECT_EQ(Read(path, "A", "k"), "22");  // the first use in the burst looks at the disk
        // "333" differs in size, but inside the burst the disk is not checked again.
        Put(path, "[A]\r\nk=333\r\n");
        EXPECT_EQ(Read(path, "A", "k"), "22");
        {
            const ProfileBurst inner;  // a nested burst starts no new round of checks
            EXPECT_EQ(Read(path, "A", "k"), "22");
        }
        // Closing the inner burst leaves the outer one running.
        EXPECT_EQ(Read(path, "A", "k"), "22");
    }
    // Outside the burst every use compares with the disk.
    EXPECT_EQ(Read(path, "A", "k"), "333");
    {
        // A new burst starts a fresh round of checks.
        const ProfileBurst next;
        Put(path, "[A]\r\nk=4444\r\n");
        EXPECT_EQ(Read(path, "A", "k"), "4444");
    }
}

TEST_F(ProfileTest, WhileWritesArePendingReadsComeFromMemory)
{
    const QString path = Path();
    Put(path, "[A]\r\nk=1\r\n");
    // Leaves a pending change in memory.
    ASSERT_TRUE(WritePrivateProfileString("A", "k", "2", path));
    // Another writer changes the file while the write is still pending.
    Put(path, "[A]\r\nk=other writer\r\n");
    // The pending copy wins over the disk for key reads and section reads alike.
    EXPECT_EQ(Read(path, "A", "k"), "2");
    EXPECT_EQ(ProfileReadSectionLines(path, "A"), QList<QByteArray>{"k=2"});
}

TEST_F(ProfileTest, PathsAreComparedClean)
{
    const QString path = Path();
    ASSERT_TRUE(WritePrivateProfileString("A", "k", "1", path));
    // The "sub" folder does not exist, so the two spellings can only match after a textual
    // clean-up.
    const QString roundabout = dir.path() + "/./sub/../team.ini";
    EXPECT_EQ(Read(roundabout, "A", "k"), "1");
    // The flush by the other spelling writes the same pending copy.
    ASSERT_TRUE(ProfileFlush(roundabout));
    EXPECT_EQ(Disk(path), "[A]\r\nk=1\r\n");
}

// ---- Failures --------------------------------------------------------------------------------

TEST_F(ProfileTest, UnwritableFilesAreRefusedUpFront)
{
    const QString path = Path();
    const QByteArray old = "[A]\r\nk=1\r\n";
    Put(path, old);
    // Read-only before any write, so the write check refuses at once.
    Chmod(path, 0444);
    const int writesBefore = ProfileDiskWriteCount();
    // Refused whether the key exists, the section is new, or a whole body is written.
    EXPECT_FALSE(WritePrivateProfileString("A", "k", "2", path));
    EXPECT_FALSE(WritePrivateProfileString("B", "k", "2", path));
    EXPECT_FALSE(ProfileWriteSectionLines(path, "A", {"x"}));
    // A refused write leaves no pending change behind.
    EXPECT_EQ(Read(path, "A", "k"), "1");
    EXPECT_FALSE(ProfileFlushAll()) << "the refusal is told at the flush";
    // The refusal has already been reported, so a second flush has nothing left to report.
    EXPECT_TRUE(ProfileFlushAll());
    EXPECT_EQ(Disk(path), old);
    EXPECT_EQ(ProfileDiskWriteCount(), writesBefore);

    // A file in a folder that does not exist is refused as well.
    EXPECT_FALSE(WritePrivateProfileString("A", "k", "1", Path("no-such-folder/team.ini")));

    // Writing back what the file holds asks nothing of it.
    EXPECT_TRUE(WritePrivateProfileString("A", "k", "1", path));
    // A body equal to the current one changes nothing, so the file is not checked.
    EXPECT_TRUE(ProfileWriteSectionLines(path, "A", {"k=1"}));
    EXPECT_EQ(Disk(path), old);
}

// A team file made read-only while open: every order written back is refused, but the manager
// hears of it once per flush, with the first refused change.
TEST_F(ProfileTest, RefusedWritesAreReportedOncePerFlush)
{
    const QString path = Path();
    const QByteArray old = "[A]\r\nk=1\r\n";
    Put(path, old);
    // The file is cached while it can still be written.
    ASSERT_EQ(Read(path, "A", "k"), "1");
    Chmod(path, 0444);
    std::vector<QString> calls;
    // Records each report as path|section|key|value.
    SetProfileWriteFailedHandler([&](const QString& p, const QString& s, const QString& k, const QString& v) {
        calls.push_back(p + "|" + s + "|" + k + "|" + v);
    });
    // 60 refused writes, one key each.
    for (int i = 0; i < 60; ++i)
        EXPECT_FALSE(WritePrivateProfileString("A", QString("k%1").arg(i), "x", path));
    EXPECT_TRUE(calls.empty()) << "told at the flush, not per key";
    // The flush from the event loop makes the one report.
    QCoreApplication::processEvents();
    // Only the first refused change, k0, is named.
    EXPECT_EQ(calls, std::vector<QString>{path + "|A|k0|x"});

    // A refused section write is reported with empty key and value.
    EXPECT_FALSE(ProfileWriteSectionLines(path, "B", {"free"}));
    EXPECT_FALSE(WritePrivateProfileString("A", "k", "2", path));
    QCoreApplication::processEvents();
    ASSERT_EQ(calls.size(), 2u) << "the next flush tells again, once";
    EXPECT_EQ(calls[1], path + "|B||");
    // Rights put back so the file can be read and written again.
    Chmod(path, 0644);
    EXPECT_EQ(Disk(path), old);
}

// A value cut at the buffer must read back the same once written back, so saving twice changes
// nothing.
TEST_F(ProfileTest, ValueCutAtTheBufferIsStableWhenWrittenBack)
{
    const QString path = Path();
    // 120 'v', seven blanks, then "tail": with buffer 128, 127 characters remain, the blanks are
    // trimmed, and 120 'v' are left.
    Put(path, "[A]\r\nk=" + QByteArray(120, 'v') + "       tail\r\n");
    const QString first = Read(path, "A", "k");
    EXPECT_EQ(first, QString(120, 'v'));
    // Differs from the stored line, so the line is rewritten.
    ASSERT_TRUE(WritePrivateProfileString("A", "k", first, path));
    ASSERT_TRUE(ProfileFlush(path));
    const QByteArray saved = Disk(path);
    // A second read and write-back must leave the same bytes as the first.
    ASSERT_TRUE(WritePrivateProfileString("A", "k", Read(path, "A", "k"), path));
    ASSERT_TRUE(ProfileFlush(path));
    EXPECT_EQ(Disk(path), saved);
}

TEST_F(ProfileTest, AFailedFlushReportsTheFirstLostChangeOnce)
{
    const QString path = Path();
    const QByteArray old = "[A]\r\nk=1\r\n";
    Put(path, old);
    struct Call {
        QString path, section, key, value;
    };
    std::vector<Call> calls;
    SetProfileWriteFailedHandler([&](const QString& p, const QString& s, const QString& k, const QString& v) {
        calls.push_back({p, s, k, v});
    });

    // Both writes pass the up-front check while the file is still writable.
    ASSERT_TRUE(WritePrivateProfileString("A", "k", "2", path));
    ASSERT_TRUE(WritePrivateProfileString("B", "j", "3", path));
    Chmod(path, 0444);  // made read-only after the up-front check
    // The disk write itself fails here.
    EXPECT_FALSE(ProfileFlush(path));
    // Nothing is pending after the failure, so this flush succeeds.
    EXPECT_TRUE(ProfileFlushAll());
    Chmod(path, 0644);

    // One report for the whole failed flush, naming its first change, A/k/2.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].path, path);
    EXPECT_EQ(calls[0].section, "A");
    EXPECT_EQ(calls[0].key, "k");
    EXPECT_EQ(calls[0].value, "2");
    EXPECT_EQ(Disk(path), old);
    EXPECT_EQ(Read(path, "A", "k"), "1") << "the lost copy is dropped";
    // The second lost change is gone as well.
    EXPECT_EQ(Read(path, "B", "j"), "<default>");
}

} // namespace

namespace {
// A reader of a whole section must give, key for key, what a read of that one key gives.
TEST_F(ProfileTest, SectionReadAtOnceGivesWhatEachKeyReadGives)
{
    // Longer than the buffer, so both reads must cut it the same way.
    const QByteArray longValue(200, 'x');
    // Covers blanks inside brackets, "a" and "A" as duplicate keys, a CR line end, free text, an
    // empty key name, a Windows-1252 key, a long value, blanks at the cut, an empty value, a
    // second [match1] copy, and a key before any section.
    Put(Path(), "top=0\r\n[Other]\r\nA=other\r\n[ Match1 ]\n a = first \r\nA=second\rTeam=010022\r\n"
                "free text line\r\n=nameless\r\nCaf\xc9=caf\xe9\r\nLong=" + longValue + "\r\nCut=" + QByteArray(125, 'c') + "  \t tail\r\nEmpty=\r\n"
                "[match1]\r\nLater=in the second copy\r\n");
    // Lookups cover case, blanks around the name, the empty name, free text and keys that are
    // absent.
    const char* keys[] = {"a", "A", " a\t", "team", "TEAM", "free text line", "", "CAF\xc9", "caf\xe9",
                          "Long", "Cut", "Empty", "Later", "missing", "top"};
    // "MATCH1 " with a trailing blank is checked against the single-key read as well.
    for (const char* section : {"Match1", "MATCH1 ", "Other", "Absent"}) {
        // Reads the section once, cutting values at the same buffer of 128.
        const ProfileSection whole(Path(), QString::fromLatin1(section), 128);
        for (const char* key : keys) {
            // A value read from a line cannot hold a line break, so "\n" marks a key that was not
            // found.
            const QString one = GetPrivateProfileString(QString::fromLatin1(section), QString::fromLatin1(key),
                                                        "\n", 128, Path());
            const std::optional<QString> value = whole.Value(QString::fromLatin1(key));
            // A key ProfileSection lacks must be one the single read reports as missing.
            EXPECT_EQ(value.value_or("\n"), one) << section << " / " << key;
        }
    }
    EXPECT_TRUE(ProfileSection(Path(), "match1", 128).Found());
    EXPECT_FALSE(ProfileSection(Path(), "Absent", 128).Found());
    // An empty path finds nothing.
    EXPECT_FALSE(ProfileSection(QString(), "Match1", 128).Found());
}
} // namespace

// Values set in memory give the bytes the same writes leave on disk: kept line ends, the
// file's own spelling of a name, a key or a section added where the writer adds it.
TEST_F(ProfileTest, ValuesSetInMemoryGiveTheBytesTheWritesLeave)
{
    struct Case {
        const char* name;
        QByteArray file;
    } cases[] = {
        {"keys in place", "[backup settings]\r\nyouthplayername=KEANE\nYouthPlayerPos=MF\r\nOther=1\r\n\r\n[Next]\r\nA=1"},
        {"a key missing", "[Backup Settings]\r\nYouthPlayerName=KEANE\r\n\r\n[Jotter]\r\nfree text\r\n"},
        {"no section, no final line end", "[Jotter]\r\nfree text"},
        {"already so", "[Backup Settings]\r\nYouthPlayerName=\r\nYouthPlayerPos=\r\n"},
    };
    // An empty value and a non-ASCII one that must be stored as Windows-1252.
    const QList<std::pair<QString, QString>> values{{"YouthPlayerName", ""}, {"YouthPlayerPos", QStringLiteral("été")}};
    for (const Case& c : cases) {
        // One file reused by all cases; forgetting before and after keeps each case away from the
        // previous cached copy.
        const QString path = Path("aux.ini");
        Put(path, c.file);
        ProfileForget(path);
        for (const auto& [key, value] : values)
            ASSERT_TRUE(WritePrivateProfileString("Backup Settings", key, value, path));
        ASSERT_TRUE(ProfileFlush(path));
        // ProfileBytesWithValues works on the original bytes alone, and must match what the writes
        // left on disk.
        EXPECT_EQ(ProfileBytesWithValues(c.file, "Backup Settings", values), Disk(path)) << c.name;
        ProfileForget(path);
    }
}

// A profile held in memory takes the writes a file takes and gives the bytes that file would
// hold, without a file anywhere: keys replaced and added, a section's body moved to another and
// emptied, a new section, foreign line ends and free text kept.
TEST_F(ProfileTest, AScratchProfileGivesTheBytesAFileWouldHoldWithoutAFile)
{
    // Mixed line ends, a section ended by a CR, free text after a header and no final line end.
    const QByteArray start = "[Team]\r\nSessionNo=5\nName=ROVERS\r\n\r\n[Match1]\r\nTeam=010022\r\nMarker1=045\r"
                             "[Match2]\r\nTeam=0094\r\n\r\n[Managerial Statement]\r\n[not a section] we go on\r\nend";
    // The same change steps, applied first to a real file and then to a scratch profile.
    auto change = [](const QString& path) {
        const QList<QByteArray> match1 = ProfileReadSectionLines(path, "Match1");
        // The body of Match1 moves to Match2, and Match1 is then emptied.
        EXPECT_TRUE(ProfileWriteSectionLines(path, "Match2", match1));
        EXPECT_TRUE(ProfileWriteSectionLines(path, "Match1", {}));
        EXPECT_TRUE(WritePrivateProfileString("Team", "SessionNo", "7", path));
        EXPECT_TRUE(WritePrivateProfileString("Team", "Coach", QStringLiteral("Müller"), path));
        EXPECT_TRUE(WritePrivateProfileString("Match3", "Opponent", " ", path));
        // Marker1 is read back from the pending copy of Match2.
        EXPECT_EQ(GetPrivateProfileString("Match2", "Marker1", "", 128, path), "045");
    };
    const QString path = Path();
    Put(path, start);
    change(path);
    ASSERT_TRUE(ProfileFlush(path));
    // The bytes the scratch profile must match.
    const QByteArray expected = Disk(path);

    int reported = 0;
    // No report may come from the scratch profile.
    SetProfileWriteFailedHandler([&reported](auto&&...) { ++reported; });
    const int diskWrites = ProfileDiskWriteCount();
    // A listing of the system temporary folder, to show the scratch profile leaves no file there.
    const QStringList tempBefore = QDir(QDir::tempPath()).entryList(QDir::AllEntries | QDir::Hidden);
    {
        const ScratchProfile scratch(start);
        change(scratch.Path());
        // Nothing lets go of it while it lives: not a flush, a forget or a new program state.
        EXPECT_TRUE(ProfileFlushAll());
        ProfileForget(scratch.Path());
        EXPECT_TRUE(ResetProfileCache());
        EXPECT_TRUE(ProfileFileHeld(scratch.Path()));
        // The scratch holds exactly the bytes the real file got.
        EXPECT_EQ(scratch.Bytes(), std::optional<QByteArray>(expected));
        // Its path names no file on disk.
        EXPECT_FALSE(QFile::exists(scratch.Path()));
        // A second scratch gets a path of its own and keeps its own bytes.
        const ScratchProfile other(start);
        EXPECT_NE(other.Path(), scratch.Path());
        EXPECT_EQ(other.Bytes(), std::optional<QByteArray>(start));
    }
    // Nothing was written to disk, and both temporary folders are as they were.
    EXPECT_EQ(ProfileDiskWriteCount(), diskWrites);
    EXPECT_EQ(reported, 0);
    EXPECT_EQ(QDir(QDir::tempPath()).entryList(QDir::AllEntries | QDir::Hidden), tempBefore);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"team.ini"});
}

// Paths are resolved once and kept: more files than are kept, read in turn, each answer from its
// own file; a relative name follows the working folder.
TEST_F(ProfileTest, EachPathReadsItsOwnFile)
{
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("sub"))));
    std::vector<QString> paths;
    for (int i = 0; i < 7; ++i) {
        // Each path goes through the existing "sub" folder and back up, so it must be cleaned to
        // reach f0..f6.
        paths.push_back(dir.filePath(QStringLiteral("sub/../f%1.ini").arg(i)));
        Put(paths.back(), "[S]\r\nK=" + QByteArray::number(i) + "\r\n");
    }
    // Revisits 0, 6, 1 and 5 after all seven, so a file read earlier must still give its own
    // value.
    for (int round = 0; round < 3; ++round)
        for (int i : {0, 1, 2, 3, 4, 5, 6, 0, 6, 1, 5})
            EXPECT_EQ(Read(paths[static_cast<std::size_t>(i)], "S", "K"), QString::number(i));
    // The working folder is put back whatever the outcome: later tests read relative names too.
    struct Restore {
        // Taken when the object is built, before any change of folder.
        QString folder = QDir::currentPath();
        // Runs even when an ASSERT below leaves the test early.
        ~Restore() { QDir::setCurrent(folder); }
    } restore;
    for (const char* folder : {"a", "b"}) {
        ASSERT_TRUE(QDir().mkpath(dir.filePath(QString::fromLatin1(folder))));
        Put(dir.filePath(QString::fromLatin1(folder) + "/rel.ini"), QByteArray("[S]\r\nK=") + folder + "\r\n");
    }
    ASSERT_TRUE(QDir::setCurrent(dir.filePath("a")));
    // The same relative name gives a different file once the working folder changes.
    EXPECT_EQ(Read("rel.ini", "S", "K"), "a");
    ASSERT_TRUE(QDir::setCurrent(dir.filePath("b")));
    EXPECT_EQ(Read("rel.ini", "S", "K"), "b");
}

namespace {

// A profile file that is there and cannot be read gives its defaults, as a missing one does, but
// it is remembered as unreadable with why, noted by the action that watches, and never written.
TEST_F(ProfileTest, AnUnreadableFileIsRememberedNotedAndNeverWritten)
{
    const QString path = Path("ROVERS.Aux"), other = Path("ROVERS.Fxt");
    // Before it exists the file reports Missing.
    EXPECT_EQ(ProfileReadFault(path), ReadFault::Missing);
    Put(other, "[Default List]\r\nDefaultList=Fixtures.Csv\r\n");
    EXPECT_EQ(ProfileReadFault(other), ReadFault::None);
    int reported = 0;
    // Counts reports; at least one is expected each round.
    SetProfileWriteFailedHandler([&reported](auto&&...) { ++reported; });
    // The ways, and last the file's rights taken away with its size and times as they were.
    std::vector<const UnreadableWay*> ways;
    for (const UnreadableWay& way : kUnreadableWays)
        ways.push_back(&way);
    // nullptr stands for the round that removes all rights from the file.
    ways.push_back(nullptr);
    for (const UnreadableWay* way : ways) {
        SCOPED_TRACE(way ? way->name : "no rights");
        const ReadFault fault = way ? way->fault : ReadFault::NoPermission;
        // Each round starts from a readable file, cached by the read below.
        Put(path, "[Backup Settings]\r\nPenaltyPlayerNo=10 FORA\r\n");
        EXPECT_EQ(Read(path, "Backup Settings", "PenaltyPlayerNo"), "10 FORA");
        // Filled only in the rights round.
        std::optional<HeldToModeBits> held;
        if (way) {
            MakeUnreadable(path, *way);
        } else {
            held.emplace();
            // Empty permissions: size and times stay, rights are gone.
            ASSERT_TRUE(QFile(path).setPermissions({}));
        }
        // Checked after the flush, to show the entry was not replaced by a write.
        const QString kind = EntryKind(path);
        {
            ProfileReadFailures outer;
            // The newer watch, the only one expected to collect the failure.
            ProfileReadFailures unread;
            // A readable file still reads normally.
            EXPECT_EQ(Read(other, "Default List", "DefaultList"), "Fixtures.Csv");
            // Both keys give defaults, as for a missing file.
            EXPECT_EQ(Read(path, "Backup Settings", "PenaltyPlayerNo"), "<default>");
            EXPECT_EQ(Read(path, "Backup Settings", "YouthPlayerName"), "<default>");
            bool found = true;
            // The text section is neither returned nor found.
            EXPECT_TRUE(ProfileReadTextSection(path, "[Jotter]", &found).isEmpty());
            EXPECT_FALSE(found);
            EXPECT_EQ(ProfileReadFault(path), fault);
            // The unreadable file has no cached copy.
            EXPECT_FALSE(ProfileFileHeld(path));
            // Said once for the file, whatever was asked of it; only the newest watch takes it.
            ASSERT_EQ(unread.All().size(), 1u);
            EXPECT_EQ(unread.All()[0].path, path);
            EXPECT_EQ(unread.All()[0].fault, fault);
            EXPECT_TRUE(outer.All().empty());
            // Writes to an unreadable file are refused.
            EXPECT_FALSE(WritePrivateProfileString("Backup Settings", "PenaltyPlayerNo", "00", path));
            EXPECT_FALSE(ProfileWriteTextSection(path, "[Jotter]", {"new"}));
        }
        ProfileFlushAll();
        // Same kind of entry as before: nothing was written in its place.
        EXPECT_EQ(EntryKind(path), kind);
        EXPECT_GE(reported, 1);
        // A directory is removed with its contents, while a symlink or file is unlinked.
        if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink())
            ASSERT_TRUE(QDir(path).removeRecursively());
        else
            ASSERT_EQ(::unlink(QFile::encodeName(path).constData()), 0);
        // Once gone, the fault goes back to Missing.
        EXPECT_EQ(ProfileReadFault(path), ReadFault::Missing);
        // Reset for the next round's check.
        reported = 0;
    }
    // With no watch alive nothing is kept.
    MakeUnreadable(path, kUnreadableWays[0]);
    EXPECT_EQ(Read(path, "Backup Settings", "PenaltyPlayerNo"), "<default>");
    ProfileReadFailures later;
    // A watch made after the read gets nothing.
    EXPECT_TRUE(later.All().empty());
}

} // namespace
