#include "platform/AtomicFile.h"
#include "platform/System.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <future>

using platform::FileBytes;
using platform::SetWrite;

namespace {

// Calls of the file system the fakes have seen, by kind, and what to do at one of them.
enum Kind { kWrite, kSync, kRename, kKinds };
const char* const kKindNames[] = {"write", "sync", "rename"};
int gCalls[kKinds];
enum class Fault { None, Fail, FailAlways, StopBefore, StopAfter };
Fault gFault = Fault::None;
Kind gFaultKind = kWrite;
int gFaultAt = -1;

// What a kill leaves: nothing after the call runs.
struct Stopped {};

template <typename Call>
auto Faulty(Kind kind, Call call) -> decltype(call())
{
    const int n = gCalls[kind]++;
    const bool hit = kind == gFaultKind && (n == gFaultAt || (gFault == Fault::FailAlways && n >= gFaultAt));
    if (!hit || gFault == Fault::None)
        return call();
    switch (gFault) {
    case Fault::StopBefore:
        throw Stopped{};
    case Fault::StopAfter:
        call();
        throw Stopped{};
    default:
        errno = kind == kWrite ? ENOSPC : EIO;
        return -1;
    }
}

// Run at each write, as another instance's clean-up could run at any moment of a save.
std::function<void()> gDuringWrite;

ssize_t FakeWrite(int fd, const void* data, size_t size)
{
    if (gDuringWrite)
        gDuringWrite();
    return Faulty(kWrite, [&] { return ::write(fd, data, size); });
}
int FakeSync(int fd)
{
    (void)fd;
    return Faulty(kSync, [] { return 0; });
}
int FakeRename(const char* from, const char* to)
{
    return Faulty(kRename, [&] { return ::rename(from, to); });
}

// A team file in a folder of its own, its fixture list and a new companion in the data folder,
// as a session's save spans them.
class FileSetTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir(dir.path()).mkpath("team"));
        ASSERT_TRUE(QDir(dir.path()).mkpath("data"));
        team = dir.filePath("team/ROVERS.Vyd");
        fixtures = dir.filePath("data/ROVERS.Fxt");
        aux = dir.filePath("data/ROVERS.Aux");
        journal = team + ".journal";
        Put(team, "old team\r\n");
        Put(fixtures, "old fixtures\r\n");
        Arm(Fault::None, kWrite, -1);
        oldSync = platform::SetSyncFunction(&FakeSync);
        oldWrite = platform::SetWriteFunction(&FakeWrite);
        oldRename = platform::SetRenameFunction(&FakeRename);
        platform::SetLogFunction([this](const QString&, const QString& action) { logged << action; });
    }
    void TearDown() override
    {
        platform::SetSyncFunction(oldSync);
        platform::SetWriteFunction(oldWrite);
        platform::SetRenameFunction(oldRename);
        platform::SetLogFunction(nullptr);
        platform::SetJournalCheck({});
        gDuringWrite = nullptr;
    }
    static void Arm(Fault fault, Kind kind, int at)
    {
        gFault = fault;
        gFaultKind = kind;
        gFaultAt = at;
        std::fill(std::begin(gCalls), std::end(gCalls), 0);
    }
    static void Put(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    static QByteArray Get(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QList<FileBytes> NewSet() const
    {
        return {{team, "new team\r\n"}, {fixtures, "new fixtures\r\n"}, {aux, "new aux\r\n"}};
    }
    // Every file of both folders, so a staged file or journal left behind shows.
    QStringList Entries() const
    {
        QStringList all;
        for (const char* folder : {"team", "data"})
            for (const QString& name : QDir(dir.filePath(folder)).entryList(QDir::Files | QDir::Hidden))
                all << QString::fromLatin1(folder) + '/' + name;
        return all;
    }
    bool WholeOld() const
    {
        return Get(team) == "old team\r\n" && Get(fixtures) == "old fixtures\r\n" && !QFile::exists(aux) &&
               Entries() == QStringList({"team/ROVERS.Vyd", "data/ROVERS.Fxt"});
    }
    bool WholeNew() const
    {
        return Get(team) == "new team\r\n" && Get(fixtures) == "new fixtures\r\n" && Get(aux) == "new aux\r\n" &&
               Entries() == QStringList({"team/ROVERS.Vyd", "data/ROVERS.Aux", "data/ROVERS.Fxt"});
    }
    // What opening the team does before it reads a file.
    bool Open() const
    {
        const bool finished = platform::FinishFileSet(journal);
        if (finished)
            for (const QString& path : {team, fixtures, aux, journal})
                platform::RemoveLeftovers(path);
        return finished;
    }
    std::string State() const { return Entries().join(' ').toStdString(); }

    QTemporaryDir dir;
    QString team, fixtures, aux, journal;
    QStringList logged;
    platform::SyncFunction oldSync = nullptr;
    platform::WriteFunction oldWrite = nullptr;
    platform::RenameFunction oldRename = nullptr;
};

// The calls of a whole save, to go through one by one.
std::array<int, kKinds> CallsOfASave(const std::function<void()>& save)
{
    std::fill(std::begin(gCalls), std::end(gCalls), 0);
    save();
    return {gCalls[kWrite], gCalls[kSync], gCalls[kRename]};
}

TEST_F(FileSetTest, SavesTheWholeSetAcrossFolders)
{
    const auto calls = CallsOfASave([&] { EXPECT_EQ(platform::WriteFileSetAtomic(journal, NewSet()), SetWrite::Saved); });
    EXPECT_TRUE(WholeNew()) << State();
    // Three files and the journal staged, the journal and the three renamed.
    EXPECT_EQ(calls[kWrite], 4);
    EXPECT_EQ(calls[kRename], 4);
    EXPECT_TRUE(logged.isEmpty());
}

// A write, sync or rename that fails before the journal is in place leaves every old file and
// nothing staged; one after it (a rename tried again, a folder's sync) still gives the new set.
TEST_F(FileSetTest, EachFailedCallGivesTheWholeOldOrTheWholeNewSet)
{
    const auto calls = CallsOfASave([&] { platform::WriteFileSetAtomic(journal, NewSet()); });
    int saved = 0, notSaved = 0;
    for (int kind = 0; kind < kKinds; ++kind) {
        for (int at = 0; at < calls[size_t(kind)]; ++at) {
            SCOPED_TRACE(std::string(kKindNames[kind]) + " " + std::to_string(at));
            Put(team, "old team\r\n");
            Put(fixtures, "old fixtures\r\n");
            QFile::remove(aux);
            logged.clear();
            Arm(Fault::Fail, Kind(kind), at);
            const SetWrite result = platform::WriteFileSetAtomic(journal, NewSet());
            ASSERT_NE(result, SetWrite::Unfinished);
            if (result == SetWrite::Saved) {
                EXPECT_TRUE(WholeNew()) << State();
                ++saved;
            } else {
                EXPECT_TRUE(WholeOld()) << State();
                ++notSaved;
            }
            // A folder that did not sync after its rename is noted.
            if (result == SetWrite::Saved && kind == kSync)
                EXPECT_EQ(logged.size(), 1);
        }
    }
    EXPECT_GT(saved, 0);
    EXPECT_GT(notSaved, 0);
}

// A rename that keeps failing once the journal is in place: the save says it is unfinished, and
// the next open finishes it.
TEST_F(FileSetTest, UnfinishedSetIsFinishedAtTheNextOpen)
{
    Arm(Fault::FailAlways, kRename, 2);  // the journal and the team file are in place
    EXPECT_EQ(platform::WriteFileSetAtomic(journal, NewSet()), SetWrite::Unfinished);
    EXPECT_TRUE(QFile::exists(journal));
    EXPECT_EQ(Get(team), "new team\r\n");
    EXPECT_EQ(Get(fixtures), "old fixtures\r\n");

    Arm(Fault::FailAlways, kRename, 0);
    EXPECT_FALSE(Open());
    EXPECT_TRUE(QFile::exists(journal)) << "kept until it can be finished";
    Arm(Fault::None, kRename, -1);
    EXPECT_TRUE(Open());
    EXPECT_TRUE(WholeNew()) << State();
}

// Each kill a save can meet: before or after each of its writes, syncs and renames.
void ForEachKill(const std::array<int, kKinds>& calls, const std::function<void(Fault, Kind, int)>& run)
{
    for (const Fault stop : {Fault::StopBefore, Fault::StopAfter}) {
        for (int kind = 0; kind < kKinds; ++kind) {
            for (int at = 0; at < calls[size_t(kind)]; ++at) {
                SCOPED_TRACE(std::string(stop == Fault::StopBefore ? "before " : "after ") + kKindNames[kind] + " " +
                             std::to_string(at));
                run(stop, Kind(kind), at);
            }
        }
    }
}

// A kill at any point of the save (before or after any write, sync or rename), then an open:
// the whole old set or the whole new one, and nothing of ours left beside them.
TEST_F(FileSetTest, KillAtAnyPointThenOpenGivesTheWholeOldOrTheWholeNewSet)
{
    const auto calls = CallsOfASave([&] { platform::WriteFileSetAtomic(journal, NewSet()); });
    int olds = 0, news = 0;
    ForEachKill(calls, [&](Fault stop, Kind kind, int at) {
        Put(team, "old team\r\n");
        Put(fixtures, "old fixtures\r\n");
        QFile::remove(aux);
        Arm(stop, kind, at);
        EXPECT_THROW(platform::WriteFileSetAtomic(journal, NewSet()), Stopped);
        Arm(Fault::None, kWrite, -1);
        ASSERT_TRUE(Open());
        const bool whole = WholeOld() || WholeNew();
        EXPECT_TRUE(whole) << State();
        olds += WholeOld();
        news += WholeNew();
    });
    EXPECT_GT(olds, 0);
    EXPECT_GT(news, 0);
}

// A set of one file is put in place by its own rename, with no journal and its syncs: a failed
// call leaves the old file and nothing staged, told as not saved; a kill, the old file or the new.
TEST_F(FileSetTest, ASetOfOneFileIsWrittenWithoutAJournal)
{
    const QList<FileBytes> one{{team, "new team\r\n"}};
    const QStringList files{"team/ROVERS.Vyd", "data/ROVERS.Fxt"};
    const auto calls = CallsOfASave([&] { EXPECT_EQ(platform::WriteFileSetAtomic(journal, one), SetWrite::Saved); });
    EXPECT_EQ(Get(team), "new team\r\n");
    EXPECT_EQ(Entries(), files);
    // The new file and its folder synced, and the one rename.
    EXPECT_EQ(calls, (std::array<int, kKinds>{1, 2, 1}));

    for (int kind = 0; kind < kKinds; ++kind) {
        for (int at = 0; at < calls[size_t(kind)]; ++at) {
            SCOPED_TRACE(std::string(kKindNames[kind]) + " " + std::to_string(at));
            Put(team, "old team\r\n");
            Arm(Fault::Fail, Kind(kind), at);
            QString refused;
            const SetWrite result = platform::WriteFileSetAtomic(journal, one, &refused);
            // Only the folder's sync comes after the rename.
            const bool afterRename = kind == kSync && at == 1;
            EXPECT_EQ(result, afterRename ? SetWrite::Saved : SetWrite::NotSaved);
            EXPECT_EQ(Get(team), afterRename ? "new team\r\n" : "old team\r\n");
            EXPECT_EQ(refused, afterRename ? QString() : team);
            EXPECT_EQ(Entries(), files);
        }
    }
    ForEachKill(calls, [&](Fault stop, Kind kind, int at) {
        Put(team, "old team\r\n");
        Arm(stop, kind, at);
        EXPECT_THROW(platform::WriteFileSetAtomic(journal, one), Stopped);
        EXPECT_FALSE(QFile::exists(journal));
        Arm(Fault::None, kWrite, -1);
        ASSERT_TRUE(Open());
        EXPECT_TRUE(Get(team) == "old team\r\n" || Get(team) == "new team\r\n") << Get(team).toStdString();
        EXPECT_EQ(Entries(), files);
    });
}

// Every name a save stages is one the clean-up at the next open knows as ours, also the ones a
// random suffix of a single kind of character would have given (about one in seventy).
TEST_F(FileSetTest, EveryStagedNameIsKnownAgainAsALeftover)
{
    for (int i = 0; i < 500; ++i) {
        Arm(Fault::StopBefore, kRename, 0);
        EXPECT_THROW(platform::WriteFileAtomic(team, "new team\r\n"), Stopped);
    }
    Arm(Fault::None, kWrite, -1);
    platform::RemoveLeftovers(team);
    EXPECT_EQ(Entries(), QStringList({"team/ROVERS.Vyd", "data/ROVERS.Fxt"}));
}

// The SHA-1 of "new team\r\n".
const QByteArray kSha1 = QCryptographicHash::hash("new team\r\n", QCryptographicHash::Sha1).toHex();

// A journal is only followed when it is whole and names staged files of ours beside their
// targets; any other text leaves the files alone and the team unopened.
TEST_F(FileSetTest, OnlyWholeJournalsAreFollowed)
{
    const QByteArray target = QFile::encodeName(QFileInfo(team).absoluteFilePath());
    const QByteArray line = "a1B2c3 " + target.toPercentEncoding("/") + "\n";
    struct Case {
        const char* what;
        QByteArray text;
        bool whole;
    };
    const Case cases[] = {
        {"whole", "Gafferly file set\n" + line + "end\n", true},
        {"no end", "Gafferly file set\n" + line, false},
        {"no header", line + "end\n", false},
        {"nothing named", "Gafferly file set\nend\n", false},
        {"a word for a suffix", "Gafferly file set\nbackup " + target + "\nend\n", false},
        {"a relative target", "Gafferly file set\na1B2c3 team/ROVERS.Vyd\nend\n", false},
        {"a bad escape", "Gafferly file set\na1B2c3 " + target + "%4\nend\n", false},
        {"a space in the path", "Gafferly file set\na1B2c3 /x y\nend\n", false},
        {"a line end in the path", "Gafferly file set\na1B2c3 /x%0Ay\nend\n", true},
        {"an empty line", "Gafferly file set\n\n" + line + "end\n", false},
        {"a name beside the journal", "Gafferly file set\n~a1B2c3~ ROVERS.Vyd\nend\n", true},
        {"a folder below the journal", "Gafferly file set\n~a1B2c3~ team/ROVERS.Vyd\nend\n", false},
        {"the folder above", "Gafferly file set\n~a1B2c3~ ..\nend\n", false},
        {"a name beside it without the mark", "Gafferly file set\na1B2c3 ROVERS.Vyd\nend\n", false},
        {"a mark cut short", "Gafferly file set\n~a1B2c~ ROVERS.Vyd\nend\n", false},
        {"size and checksum", "Gafferly file set\n~a1B2c3~ ROVERS.Vyd 10 " + kSha1 + "\nend\n", true},
        {"a checksum cut short", "Gafferly file set\n~a1B2c3~ ROVERS.Vyd 10 " + kSha1.chopped(1) + "\nend\n", false},
        {"a checksum in capitals", "Gafferly file set\n~a1B2c3~ ROVERS.Vyd 10 " + kSha1.toUpper() + "\nend\n", false},
        {"a size with a sign", "Gafferly file set\n~a1B2c3~ ROVERS.Vyd +10 " + kSha1 + "\nend\n", false},
        {"a size and no checksum", "Gafferly file set\n~a1B2c3~ ROVERS.Vyd 10\nend\n", false},
        {"a checksum without the mark", "Gafferly file set\na1B2c3 " + target + " 10 " + kSha1 + "\nend\n", false},
        {"lines of both forms", "Gafferly file set\n~a1B2c3~ ROVERS.Vyd 10 " + kSha1 + "\n~Qw12er~ ROVERS.Fxt\nend\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QList<platform::JournalFile> files;
        EXPECT_EQ(platform::ParseFileSetJournal(c.text, files), c.whole);
        if (c.whole && QByteArray(c.what) == "whole") {
            ASSERT_EQ(files.size(), 1);
            EXPECT_EQ(files[0].staged, target + ".a1B2c3");
            EXPECT_EQ(files[0].target, target);
            EXPECT_EQ(files[0].size, -1);
        }
        if (c.whole && QByteArray(c.what) == "a name beside the journal") {
            ASSERT_EQ(files.size(), 1);
            EXPECT_EQ(files[0].staged, "ROVERS.Vyd.~a1B2c3~");
            EXPECT_EQ(files[0].target, "ROVERS.Vyd");
        }
        if (c.whole && QByteArray(c.what) == "size and checksum") {
            ASSERT_EQ(files.size(), 1);
            EXPECT_EQ(files[0].size, 10);
            EXPECT_EQ(files[0].sha1, kSha1);
        }
    }

    // Whole, it is followed; cut short, or of an older build that recorded no bytes (a staged file
    // it names cannot be told from another of that name), it is refused and nothing changes.
    const QByteArray staged = "staged team\r\n";
    const QByteArray sha1 = QCryptographicHash::hash(staged, QCryptographicHash::Sha1).toHex();
    const QByteArray current = "~a1B2c3~ ROVERS.Vyd " + QByteArray::number(staged.size()) + " " + sha1 + "\n";
    Put(team + ".a1B2c3", staged);
    Put(team + ".~a1B2c3~", staged);
    for (const QByteArray& refused : {"Gafferly file set\n" + current, "Gafferly file set\n" + line + "end\n",
                                      QByteArray("Gafferly file set\n~a1B2c3~ ROVERS.Vyd\nend\n")}) {
        SCOPED_TRACE(refused.toStdString());
        logged.clear();
        Put(journal, refused);
        const QStringList before = Entries();
        EXPECT_FALSE(Open());
        EXPECT_EQ(Get(team), "old team\r\n");
        EXPECT_EQ(Entries(), before);
        EXPECT_EQ(logged.size(), 1);
    }
    Put(journal, "Gafferly file set\n" + current + "end\n");
    EXPECT_TRUE(Open());
    EXPECT_EQ(Get(team), staged);
    EXPECT_FALSE(QFile::exists(journal));
}

// Runs what must end: one that hangs (a pipe opened, a device read without end) stops the run
// with a message rather than hanging it.
template <typename Call>
auto Bounded(Call call) -> decltype(call())
{
    auto done = std::async(std::launch::async, call);
    if (done.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        std::fprintf(stderr, "A call that must end did not end within 20 s\n");
        std::_Exit(1);
    }
    return done.get();
}

// Every entry of a folder, whatever its kind, so that a pipe or a link shows.
QStringList AllEntries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
}

// A journal or a staged file that is not a file of its own (a pipe, a device, a link out of the
// folder) is refused at once and nothing changes; a pipe named as a journal beside a file is
// passed over by its save.
TEST_F(FileSetTest, JournalsAndStagedFilesThatAreNotFilesAreRefusedAtOnce)
{
    const QByteArray emptySha1 = QCryptographicHash::hash("", QCryptographicHash::Sha1).toHex();
    const QByteArray sha1 = QCryptographicHash::hash("new team\r\n", QCryptographicHash::Sha1).toHex();
    // An empty staged file matches what a pipe or a device gives at first sight.
    const QByteArray forEmpty = "Gafferly file set\n~a1B2c3~ ROVERS.Vyd 0 " + emptySha1 + "\nend\n";
    const QByteArray forNew = "Gafferly file set\n~a1B2c3~ ROVERS.Vyd 10 " + sha1 + "\nend\n";
    const QString staged = team + ".~a1B2c3~", outside = dir.filePath("outside");
    auto fifo = [](const QString& path) { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); };
    auto link = [](const QString& to, const QString& path) {
        ASSERT_EQ(::symlink(QFile::encodeName(to).constData(), QFile::encodeName(path).constData()), 0);
    };
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"a journal that is a pipe", [&] { fifo(journal); }},
        {"a journal that is a link to a device", [&] { link("/dev/zero", journal); }},
        {"a journal that is a link out of the folder",
         [&] {
             Put(outside, forNew);
             Put(staged, "new team\r\n");
             link(outside, journal);
         }},
        {"a staged file that is a pipe", [&] { Put(journal, forEmpty); fifo(staged); }},
        {"a staged file that is a link to a device", [&] { Put(journal, forEmpty); link("/dev/zero", staged); }},
        {"a staged file that is a link out of the folder",
         [&] {
             Put(journal, forNew);
             Put(outside, "new team\r\n");
             link(outside, staged);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString& path : {journal, staged, outside})
            QFile::remove(path);
        c.make();
        const QStringList before = AllEntries(dir.filePath("team"));
        EXPECT_FALSE(Bounded([&] { return Open(); }));
        EXPECT_EQ(Get(team), "old team\r\n");
        EXPECT_EQ(AllEntries(dir.filePath("team")), before);
    }
    for (const QString& path : {journal, staged, outside})
        QFile::remove(path);

    fifo(dir.filePath("team/CITY.Vyd.journal"));
    link("/dev/zero", dir.filePath("team/UNITED.Vyd.journal"));
    EXPECT_TRUE(Bounded([&] { return platform::WriteFileAtomic(team, "new team\r\n"); }));
    EXPECT_EQ(Get(team), "new team\r\n");
    QByteArray bytes;
    for (const char* path : {"team/CITY.Vyd.journal", "team/UNITED.Vyd.journal"})
        EXPECT_FALSE(Bounded([&] { return platform::ReadWholeFile(dir.filePath(path), bytes); })) << path;
    // Whole reads follow a link to a file, and refuse one larger than any of the program's.
    link(team, dir.filePath("team/linked.Vyd"));
    ASSERT_TRUE(platform::ReadWholeFile(dir.filePath("team/linked.Vyd"), bytes));
    EXPECT_EQ(bytes, "new team\r\n");
    QFile huge(dir.filePath("team/huge.Vyd"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize((qint64(64) << 20) + 1));
    huge.close();
    EXPECT_FALSE(platform::ReadWholeFile(huge.fileName(), bytes));
}

// The files of a folder and their bytes, to see what a step changed.
QMap<QString, QByteArray> FolderBytes(const QString& folder)
{
    QMap<QString, QByteArray> files;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        QFile f(folder + '/' + name);
        files[name] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }
    return files;
}

// The files of folders and their bytes, shown so that a difference reads.
std::string Described(const QStringList& folders)
{
    std::string shown;
    for (const QString& folder : folders) {
        const QMap<QString, QByteArray> files = FolderBytes(folder);
        for (auto it = files.begin(); it != files.end(); ++it)
            shown += QFileInfo(folder).fileName().toStdString() + '/' + it.key().toStdString() + '=' +
                     it.value().toPercentEncoding(" /").toStdString() + '\n';
    }
    return shown;
}

bool CopyFolder(const QString& from, const QString& to)
{
    if (!QDir().mkpath(to))
        return false;
    for (const QString& name : QDir(from).entryList(QDir::Files | QDir::Hidden))
        if (!QFile::copy(from + '/' + name, to + '/' + name))
            return false;
    return true;
}

// A journal proves what it finishes: a staged file or a file in place without the bytes it
// records (changed, cut short, put back by hand) is refused and nothing is renamed; left as it
// was, it is finished.
TEST_F(FileSetTest, JournalWhoseFilesDoNotHoldItsBytesIsRefused)
{
    auto stagedOf = [](const QString& target) {
        const QFileInfo info(target);
        const QStringList names = QDir(info.path()).entryList({info.fileName() + ".~*~"}, QDir::Files | QDir::Hidden);
        return names.size() == 1 ? info.path() + '/' + names[0] : target + ".<none staged>";
    };
    struct Case {
        const char* what;
        std::function<void()> change;
        bool finished;
    };
    const Case cases[] = {
        {"a staged file changed", [&] { Put(stagedOf(fixtures), "new fixturez\r\n"); }, false},
        {"a staged file cut short", [&] { Put(stagedOf(aux), "new"); }, false},
        {"a file in place changed", [&] { Put(team, "new teal\r\n"); }, false},
        {"a file in place put back", [&] { Put(team, "old team\r\n"); }, false},
        {"as it was left", [] {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Put(team, "old team\r\n");
        Put(fixtures, "old fixtures\r\n");
        QFile::remove(aux);
        Arm(Fault::FailAlways, kRename, 2);  // the journal and the team file in place
        ASSERT_EQ(platform::WriteFileSetAtomic(journal, NewSet()), SetWrite::Unfinished);
        Arm(Fault::None, kWrite, -1);
        c.change();
        const QStringList folders = {dir.filePath("team"), dir.filePath("data")};
        const std::string before = Described(folders);
        EXPECT_EQ(Open(), c.finished);
        if (c.finished) {
            EXPECT_TRUE(WholeNew()) << State();
            continue;
        }
        EXPECT_EQ(Described(folders), before);
        ASSERT_TRUE(QFile::remove(journal));
        for (const QString& path : {team, fixtures, aux})
            platform::RemoveLeftovers(path);
    }
}

// A team kept outside the data folder, its save killed at any point, then the data folder copied
// and the copy used (the program folder copied): the journal beside the team names the original
// list, so the open with the copy is refused and changes nothing while it waits, and the team
// never opens with a list of another save. With the original folder it opens whole.
TEST_F(FileSetTest, KilledSaveOfATeamOutsideTheDataFolderNeverOpensMixedFromACopy)
{
    const QString data = dir.filePath("data"), copy = dir.filePath("copy");
    auto openWith = [&](const QString& folder) {
        if (!platform::FinishFileSet(journal, {folder}))
            return false;
        for (const QString& path : {team, journal, folder + "/ROVERS.Fxt", folder + "/ROVERS.Aux"})
            platform::RemoveLeftovers(path);
        return true;
    };
    auto everything = [&] { return Described({dir.filePath("team"), data, copy}); };
    const auto calls = CallsOfASave([&] { platform::WriteFileSetAtomic(journal, NewSet()); });
    int refused = 0;
    ForEachKill(calls, [&](Fault stop, Kind kind, int at) {
        Put(team, "old team\r\n");
        Put(fixtures, "old fixtures\r\n");
        QFile::remove(aux);
        QDir(copy).removeRecursively();
        Arm(stop, kind, at);
        EXPECT_THROW(platform::WriteFileSetAtomic(journal, NewSet()), Stopped);
        Arm(Fault::None, kWrite, -1);
        ASSERT_TRUE(CopyFolder(data, copy));

        const auto before = everything();
        if (QFile::exists(journal)) {
            EXPECT_FALSE(openWith(copy));
            EXPECT_EQ(everything(), before);
            ++refused;
        } else {
            ASSERT_TRUE(openWith(copy));
            const QByteArray teamBytes = Get(team), listBytes = Get(copy + "/ROVERS.Fxt");
            EXPECT_TRUE((teamBytes == "old team\r\n" && listBytes == "old fixtures\r\n") ||
                        (teamBytes == "new team\r\n" && listBytes == "new fixtures\r\n"))
                << teamBytes.toStdString() << listBytes.toStdString();
        }
        ASSERT_TRUE(openWith(data));
        EXPECT_TRUE(WholeOld() || WholeNew()) << State();
    });
    EXPECT_GT(refused, 0);
}

// Another instance's clean-up, run at every write of a save, passes by the files the save has
// staged and still holds: each writer's save goes through whole.
TEST_F(FileSetTest, CleanUpDuringASavePassesByTheFilesItHolds)
{
    const std::pair<const char*, std::function<bool()>> writers[] = {
        {"WriteFileAtomic", [&] { return platform::WriteFileAtomic(team, "new team\r\n") && Get(team) == "new team\r\n"; }},
        {"WriteFileSetAtomic", [&] { return platform::WriteFileSetAtomic(journal, NewSet()) == SetWrite::Saved && WholeNew(); }},
        {"StagedFile",
         [&] {
             platform::StagedFile file(team);
             return file.open(QIODevice::WriteOnly) && file.write("new ") == 4 && file.write("team\r\n") == 6 &&
                    file.Commit() && Get(team) == "new team\r\n";
         }},
    };
    int cleanUps = 0;
    gDuringWrite = [&] {
        ++cleanUps;
        for (const QString& path : {team, fixtures, aux, journal})
            platform::RemoveLeftovers(path);
    };
    for (const auto& [name, save] : writers) {
        SCOPED_TRACE(name);
        Put(team, "old team\r\n");
        Put(fixtures, "old fixtures\r\n");
        QFile::remove(aux);
        EXPECT_TRUE(save()) << State();
    }
    EXPECT_GE(cleanUps, 7);
}

// A team's set lying in one folder beside its journal, as it does when the team is kept in the
// data folder.
class FolderSetTest : public FileSetTest {
protected:
    QList<FileBytes> ClubSet(const QString& folder) const
    {
        return {{folder + "/ROVERS.Vyd", "new team\r\n"}, {folder + "/ROVERS.Fxt", "new fixtures\r\n"}};
    }
    void Fresh(const QString& folder) const
    {
        QDir(folder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder));
        Put(folder + "/ROVERS.Vyd", "old team\r\n");
        Put(folder + "/ROVERS.Fxt", "old fixtures\r\n");
    }
    // What opening the team kept in the folder does before it reads a file.
    static bool OpenIn(const QString& folder)
    {
        if (!platform::FinishFileSet(folder + "/ROVERS.Vyd.journal"))
            return false;
        for (const char* name : {"ROVERS.Vyd", "ROVERS.Fxt", "ROVERS.Vyd.journal"})
            platform::RemoveLeftovers(folder + '/' + name);
        return true;
    }
    static bool Whole(const QString& folder)
    {
        const QMap<QString, QByteArray> files = FolderBytes(folder);
        const QMap<QString, QByteArray> olds{{"ROVERS.Vyd", "old team\r\n"}, {"ROVERS.Fxt", "old fixtures\r\n"}};
        const QMap<QString, QByteArray> news{{"ROVERS.Vyd", "new team\r\n"}, {"ROVERS.Fxt", "new fixtures\r\n"}};
        return files == olds || files == news;
    }
    static std::string Shown(const QString& folder)
    {
        std::string shown;
        const QMap<QString, QByteArray> files = FolderBytes(folder);
        for (auto it = files.begin(); it != files.end(); ++it)
            shown += it.key().toStdString() + "=" + it.value().trimmed().toStdString() + " ";
        return shown;
    }
};

// A save killed at any point, then the folder copied and renamed (a backup restored, a disk
// mounted elsewhere): the journal is followed where it now lies. The copy and the renamed folder
// each open as one whole set, the same one, and opening the copy leaves the original as it was.
TEST_F(FolderSetTest, KilledSaveOpensWholeInACopyAndInTheRenamedFolder)
{
    const QString club = dir.filePath("club"), copy = dir.filePath("copy"), moved = dir.filePath("moved");
    Fresh(club);
    const auto calls = CallsOfASave([&] { platform::WriteFileSetAtomic(club + "/ROVERS.Vyd.journal", ClubSet(club)); });
    int olds = 0, news = 0;
    ForEachKill(calls, [&](Fault stop, Kind kind, int at) {
        QDir(copy).removeRecursively();
        QDir(moved).removeRecursively();
        Fresh(club);
        Arm(stop, kind, at);
        EXPECT_THROW(platform::WriteFileSetAtomic(club + "/ROVERS.Vyd.journal", ClubSet(club)), Stopped);
        Arm(Fault::None, kWrite, -1);

        ASSERT_TRUE(CopyFolder(club, copy));
        const QMap<QString, QByteArray> original = FolderBytes(club);
        ASSERT_TRUE(OpenIn(copy));
        EXPECT_TRUE(Whole(copy)) << Shown(copy);
        EXPECT_EQ(FolderBytes(club), original) << Shown(club);

        ASSERT_TRUE(QDir().rename(club, moved));
        ASSERT_TRUE(OpenIn(moved));
        EXPECT_TRUE(Whole(moved)) << Shown(moved);
        EXPECT_EQ(FolderBytes(moved), FolderBytes(copy));
        olds += FolderBytes(moved).value("ROVERS.Vyd") == "old team\r\n";
        news += FolderBytes(moved).value("ROVERS.Vyd") == "new team\r\n";
    });
    EXPECT_GT(olds, 0);
    EXPECT_GT(news, 0);
}

// A journal whose files are not all there (a copy of only some of the folder's files) is
// refused: nothing is renamed or removed, there or in the folder it came from.
TEST_F(FolderSetTest, JournalWhoseFilesAreNotAllThereIsRefusedChangingNothing)
{
    const QString club = dir.filePath("club"), part = dir.filePath("part");
    Fresh(club);
    Arm(Fault::FailAlways, kRename, 1);  // the journal in place, no file renamed
    ASSERT_EQ(platform::WriteFileSetAtomic(club + "/ROVERS.Vyd.journal", ClubSet(club)), SetWrite::Unfinished);
    Arm(Fault::None, kWrite, -1);
    ASSERT_TRUE(QDir().mkpath(part));
    for (const QString& name : QDir(club).entryList(QDir::Files))
        if (!name.startsWith("ROVERS.Fxt"))
            ASSERT_TRUE(QFile::copy(club + '/' + name, part + '/' + name));
    const QMap<QString, QByteArray> partBefore = FolderBytes(part), clubBefore = FolderBytes(club);

    EXPECT_FALSE(OpenIn(part));
    EXPECT_FALSE(platform::WriteFileAtomic(part + "/ROVERS.Vyd", "later team\r\n"));
    EXPECT_EQ(FolderBytes(part), partBefore);
    EXPECT_EQ(FolderBytes(club), clubBefore);

    EXPECT_TRUE(OpenIn(club));
    EXPECT_TRUE(Whole(club)) << Shown(club);
    EXPECT_EQ(FolderBytes(club).value("ROVERS.Vyd"), "new team\r\n");
}

// While a journal waits, a save of a file it names finishes it first and is refused when it
// still cannot be (nothing written); the clean-up before a save never takes the journal's
// staged files for leftovers.
TEST_F(FileSetTest, SaveOfAFileAWaitingJournalNamesFinishesItFirst)
{
    Arm(Fault::FailAlways, kRename, 2);  // the journal and the team file in place
    ASSERT_EQ(platform::WriteFileSetAtomic(journal, NewSet()), SetWrite::Unfinished);
    const QStringList waiting = Entries();

    EXPECT_FALSE(platform::WriteFileAtomic(fixtures, "later fixtures\r\n"));
    {
        platform::StagedFile file(aux);
        EXPECT_FALSE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(platform::WriteFileSetAtomic(dir.filePath("data/CITY.Vyd.journal"), {{fixtures, "city\r\n"}}),
              SetWrite::NotSaved);
    for (const QString& path : {team, fixtures, aux, journal})
        platform::RemoveLeftovers(path);
    EXPECT_EQ(Entries(), waiting);
    EXPECT_EQ(Get(fixtures), "old fixtures\r\n");

    // Finished now, the journal puts the new list in place: the save made from the old one is
    // refused all the same, and the next goes ahead.
    Arm(Fault::None, kWrite, -1);
    EXPECT_FALSE(platform::WriteFileAtomic(fixtures, "later fixtures\r\n"));
    EXPECT_TRUE(WholeNew()) << State();
    EXPECT_TRUE(platform::WriteFileAtomic(fixtures, "later fixtures\r\n"));
    EXPECT_EQ(Get(team), "new team\r\n");
    EXPECT_EQ(Get(aux), "new aux\r\n");
    EXPECT_EQ(Get(fixtures), "later fixtures\r\n");
    EXPECT_EQ(Entries(), QStringList({"team/ROVERS.Vyd", "data/ROVERS.Aux", "data/ROVERS.Fxt"}));
}

// A journal left by an earlier run beside a file is found by the file's save as well; the save,
// made from the file the journal replaces, does not go ahead.
TEST_F(FileSetTest, SaveFindsAJournalOfAnEarlierRunBesideTheFile)
{
    const QByteArray staged = "staged fixtures\r\n";
    Put(fixtures + ".~a1B2c3~", staged);
    Put(dir.filePath("data/CITY.Vyd.journal"), "Gafferly file set\n~a1B2c3~ ROVERS.Fxt " + QByteArray::number(staged.size()) +
                                                  " " + QCryptographicHash::hash(staged, QCryptographicHash::Sha1).toHex() +
                                                  "\nend\n");
    platform::RemoveLeftovers(fixtures);
    EXPECT_EQ(Get(fixtures + ".~a1B2c3~"), "staged fixtures\r\n");
    EXPECT_FALSE(platform::WriteFileAtomic(fixtures, "later fixtures\r\n"));
    EXPECT_EQ(Get(fixtures), "staged fixtures\r\n");
    EXPECT_EQ(Entries(), QStringList({"team/ROVERS.Vyd", "data/ROVERS.Fxt"}));
    EXPECT_TRUE(platform::WriteFileAtomic(fixtures, "later fixtures\r\n"));
    EXPECT_EQ(Get(fixtures), "later fixtures\r\n");
}

// A journal that a save finds waiting (beside the file saved, or the set's own before it writes)
// is held to the check the program registers, whichever writer finds it: refused, the save does
// not go ahead and nothing changes. The set's own journal, written a moment ago, and a team's
// open, which brings its own check, are not held to it.
TEST_F(FileSetTest, EveryWriterHoldsAWaitingJournalToTheRegisteredCheck)
{
    const QByteArray staged = "staged fixtures\r\n";
    const QString beside = dir.filePath("data/CITY.Vyd.journal");
    // A journal beside the fixture list names it plainly, the team's by its whole path.
    auto plant = [&](const QString& at) {
        Put(fixtures + ".~a1B2c3~", staged);
        const QByteArray named = at == beside ? QByteArray("ROVERS.Fxt") : QFile::encodeName(fixtures).toPercentEncoding("/");
        Put(at, "Gafferly file set\n~a1B2c3~ " + named + " " + QByteArray::number(staged.size()) + " " +
                    QCryptographicHash::hash(staged, QCryptographicHash::Sha1).toHex() + "\nend\n");
    };
    QStringList asked;
    platform::SetJournalCheck([&](const QString& found, const QString& target, const QStringList&) {
        asked << QFileInfo(found).fileName() + " " + QFileInfo(target).fileName();
        return false;
    });
    struct Writer {
        const char* name;
        QString waiting;
        std::function<bool()> save;
    };
    const Writer writers[] = {
        {"WriteFileAtomic", beside, [&] { return platform::WriteFileAtomic(fixtures, "later fixtures\r\n"); }},
        {"StagedFile", beside, [&] { return platform::StagedFile(fixtures).open(QIODevice::WriteOnly); }},
        {"WriteFileSetAtomic, a journal beside a file", beside,
         [&] { return platform::WriteFileSetAtomic(journal, NewSet()) == SetWrite::Saved; }},
        {"WriteFileSetAtomic, its own journal", journal,
         [&] { return platform::WriteFileSetAtomic(journal, NewSet()) == SetWrite::Saved; }},
        {"FinishFileSet", beside, [&] { return platform::FinishFileSet(beside); }},
    };
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.name);
        plant(w.waiting);
        asked.clear();
        const QStringList before = Entries();
        EXPECT_FALSE(w.save());
        EXPECT_EQ(asked, QStringList{QFileInfo(w.waiting).fileName() + " ROVERS.Fxt"});
        EXPECT_EQ(Entries(), before);
        EXPECT_EQ(Get(fixtures), "old fixtures\r\n");
        QFile::remove(w.waiting);
    }
    // A team's open brings its own check; a set with no journal waiting writes as ever.
    plant(journal);
    EXPECT_TRUE(platform::FinishFileSet(journal, {dir.filePath("data")}, [](const QString&, const QStringList&) { return true; }));
    EXPECT_EQ(Get(fixtures), staged);
    asked.clear();
    EXPECT_EQ(platform::WriteFileSetAtomic(journal, NewSet()), SetWrite::Saved);
    EXPECT_TRUE(WholeNew()) << State();
    EXPECT_TRUE(asked.isEmpty());
}

// A team's journal names its files where the kernel finds them: a link out of the data folder,
// followed or stepped back from with "..", leads nowhere the journal may write, and a path with
// ".." in it is no journal of ours. Refused, nothing changes anywhere, even with a check that
// takes every name. The data folder reached by a link to it is the data folder.
TEST_F(FileSetTest, AJournalsFilesLieWhereTheKernelResolvesThem)
{
    ASSERT_TRUE(QDir(dir.path()).mkpath("outside"));
    ASSERT_TRUE(QFile::link(dir.filePath("outside"), dir.filePath("data/lnk")));
    ASSERT_TRUE(QFile::link(dir.filePath("data"), dir.filePath("datalink")));
    Put(dir.filePath("victim.Aux"), "victim\r\n");
    Put(dir.filePath("outside/victim.Aux"), "victim outside\r\n");
    const QByteArray staged = "planted\r\n";
    struct Case {
        const char* what;
        const char* target;  // below the test's folder, as the journal names it
        const char* folder;  // the team's data folder as the open gives it
        bool finished;
    };
    const Case cases[] = {
        {"through a link and back with ..", "data/lnk/../victim.Aux", "data", false},
        {"into a link out of the folder", "data/lnk/victim.Aux", "data", false},
        {"a .. that stays inside", "data/../data/ROVERS.Aux", "data", false},
        {"a . in the path", "data/./ROVERS.Aux", "data", false},
        {"the data folder by a link to it", "datalink/ROVERS.Aux", "datalink", true},
        {"the data folder", "data/ROVERS.Aux", "data", true},
    };
    const QStringList folders{dir.path(), dir.filePath("team"), dir.filePath("data"), dir.filePath("outside")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(aux);
        const QString target = dir.path() + '/' + c.target;
        Put(target + ".~Ab12Cd~", staged);
        Put(journal, "Gafferly file set\n~Ab12Cd~ " + QFile::encodeName(target).toPercentEncoding("/") + " " +
                         QByteArray::number(staged.size()) + " " +
                         QCryptographicHash::hash(staged, QCryptographicHash::Sha1).toHex() + "\nend\n");
        const std::string before = Described(folders);
        EXPECT_EQ(platform::FinishFileSet(journal, {dir.filePath(c.folder)}, [](const QString&, const QStringList&) { return true; }),
                  c.finished);
        if (c.finished) {
            EXPECT_EQ(Get(aux), staged);
            EXPECT_FALSE(QFile::exists(journal));
            continue;
        }
        EXPECT_EQ(Described(folders), before);
        QFile::remove(target + ".~Ab12Cd~");
    }
    EXPECT_EQ(Get(dir.filePath("victim.Aux")), "victim\r\n");
    EXPECT_EQ(Get(dir.filePath("outside/victim.Aux")), "victim outside\r\n");
}

} // namespace
