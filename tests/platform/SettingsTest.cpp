// The per-user settings file in the form QSettings gives it: what the earlier versions wrote is
// read as they read it, and a write changes the file as QSettings would have.
#include "platform/Settings.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <thread>

using platform::SettingValue;

namespace {

using Writes = std::vector<SettingValue>;

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void PutAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Each group of writes by QSettings, one sync each.
void WriteWithQSettings(const QString& path, const std::vector<Writes>& steps)
{
    for (const Writes& step : steps) {
        QSettings s(path, QSettings::IniFormat);
        for (const SettingValue& v : step)
            s.setValue(v.section + '/' + v.key, v.value);
        s.sync();
    }
}

std::optional<QString> ReadWithQSettings(const QString& path, const QString& section, const QString& key)
{
    QSettings s(path, QSettings::IniFormat);
    const QVariant v = s.value(section + '/' + key);
    return v.isValid() ? std::optional<QString>(v.toString()) : std::nullopt;
}

std::optional<QString> ReadOurs(const QByteArray& text, const QString& section, const QString& key)
{
    QString value;
    return platform::SettingsTextValue(text, section, key, value) ? std::optional<QString>(value) : std::nullopt;
}

const QStringList kOddValues = {" leading blank", "trailing blank ", "a,b", "x;y", "k=v", "say \"hi\"",
                                "C:\\Teams\\ROVERS.Vyd", "tab\there", "two\r\nlines", "@at the start",
                                "", "\u00e9t\u00e9 \u20ac \U0001F600", QString("\x01") + "9", "/home/a b/Files",
                                "\"quoted\"", "  "};

TEST(SettingsFile, WritesChangeTheFileAsQSettingsDid)
{
    struct Case {
        const char* name;
        std::vector<Writes> before;  // by QSettings
        std::vector<Writes> writes;  // by each, one rewrite a group
    };
    std::vector<Case> cases = {
        {"a new file",
         {},
         {{{"Settings", "UserName", "ALAN"}, {"Settings", "MRU Count", "4"}, {"User", "DefaultDir", "/a b/c"}}}},
        {"keys and sections before, between and after",
         {{{"Settings", "MRU Count", "4"}, {"Settings", "UserName", "ALAN"}, {"User", "DefaultDir", "/x"}}},
         {{{"Settings", "AutoSave", "True"}, {"Settings", "MRU1", "/t/ROVERS.Vyd"}, {"Settings", "Zed", "z"}},
          {{"Alpha", "X", "1"}, {"Zulu", "Y", "2"}, {"Tango", "T", "3"}},
          {{"Settings", "MRU10", "ten"}, {"Settings", "MRU2", "two"}, {"Settings", "a lower", "l"}},
          {{"Settings", "UserName", "BOB SMITH"}, {"User", "DefaultDir", "/y"}, {"Settings", "MRU Count", "12"}}}},
        {"values QSettings quotes or escapes", {{{"Settings", "UserName", "ALAN"}}}, {}},
    };
    Writes odd;
    for (int i = 0; i < kOddValues.size(); ++i)
        odd.push_back({"Settings", "Odd" + QString::number(i), kOddValues[i]});
    cases.back().writes = {odd, {{"Settings", "Odd3", "now plain"}, {"Settings", "Odd5", "a,b"}}};

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString theirs = dir.filePath("theirs.ini");
        const QString ours = dir.filePath("ours.ini");
        WriteWithQSettings(theirs, c.before);
        WriteWithQSettings(ours, c.before);
        WriteWithQSettings(theirs, c.writes);
        QByteArray text = ReadAll(ours);
        for (const Writes& w : c.writes)
            text = platform::SettingsTextWith(text, w).value_or("<not written>");
        EXPECT_EQ(QString::fromUtf8(text), QString::fromUtf8(ReadAll(theirs)));
        for (const Writes& w : c.writes)
            for (const SettingValue& v : w)
                EXPECT_EQ(ReadOurs(text, v.section, v.key), ReadWithQSettings(theirs, v.section, v.key))
                    << v.key.toStdString();
    }
}

// Files edited by hand, or by other programs: every key reads as QSettings read it.
TEST(SettingsFile, ValuesReadAsQSettingsReadThem)
{
    const QByteArray files[] = {
        "; a comment\n[User]\nZ=1\n\n[Settings]\nb=1\nMRU Count = 7 ; a note\nUserName=BOB\nUserName=CAROL\n"
        "[Settings]\nX=dup\n",
        "[Settings]\r\nA=x,y\r\nB=\"x,y\"\r\nC=  blanks  \r\nD=\"a\"b\"c\" \r\nE=\\x41\\102\\x\r\nF=@Invalid()\r\n"
        "G=@String(abc)\r\nH=@@two\r\nI=\"multi\nline\"\r\nJ=back\\\nslash\r\n",
        "\xef\xbb\xbf[settings]\nA=lower-case section\n[Settings]\nA=upper\nK%20L=escaped\nM%U00E9=wide\nN\\O=path\n",
        "[General]\nA=general\n[Settings]\nB=\n C = \"\" \nD\n=E\n[Settings\nQ=unclosed\n",
        "[Settings]\nA=\\0\\t\\\"\\\\\\?\\'\\v\\q\\",
    };
    const QStringList keys = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K L", "M\u00e9", "N/O", "Q",
                              "b", "X", "Z", "MRU Count", "UserName"};
    QTemporaryDir dir;
    for (const QByteArray& bytes : files) {
        SCOPED_TRACE(bytes.constData());
        const QString path = dir.filePath(QString::number(qHash(bytes)) + ".ini");
        PutAll(path, bytes);
        for (const QString& section : {"Settings", "User", "settings"})
            for (const QString& key : keys)
                EXPECT_EQ(ReadOurs(bytes, section, key), ReadWithQSettings(path, section, key))
                    << section.toStdString() << "/" << key.toStdString();
    }
}

// A key held is changed where it stands; the lines around it, comments included, stay.
TEST(SettingsFile, AWriteChangesOnlyItsOwnLines)
{
    const QByteArray before = "; kept\n[Settings]\nUserName = ALAN ; note\nMRU1=\"a,b\"\n\n[User]\nDefaultDir=/x";
    const QByteArray after =
        platform::SettingsTextWith(before, {{"Settings", "UserName", "BOB"}, {"User", "ExportDir", "/out"}, {"Settings", "MRU1", "c"}})
            .value_or("<not written>");
    EXPECT_EQ(after, "; kept\n[Settings]\nUserName =BOB; note\nMRU1=c\n\n[User]\nDefaultDir=/x\nExportDir=/out\n");
}

// A settings write killed before its rename leaves a file of ours beside the settings file; the
// next write that changes a value removes it, and nothing of the manager's.
TEST(SettingsFile, NextWriteRemovesWhatAKilledWriteLeft)
{
    const QString file = platform::SettingsFilePath("GafferlyLeftovers");
    ASSERT_TRUE(platform::SaveSetting("GafferlyLeftovers", "Settings", "UserName", "ALAN"));
    struct Case {
        const char* suffix;
        bool removed;
    };
    const Case cases[] = {{".~a1B2c3~", true}, {".Backup", false}, {".a1B2c3", false}};
    for (const Case& c : cases)
        PutAll(file + c.suffix, "left");
    ASSERT_TRUE(platform::SaveSetting("GafferlyLeftovers", "Settings", "UserName", "BOB"));
    for (const Case& c : cases)
        EXPECT_EQ(QFile::exists(file + c.suffix), !c.removed) << c.suffix;
}

// A line with a quote left open hides from the reader what follows it, so a value written after
// it would never read back: the file is written anew from what reads, without that line. Each
// value then reads back, and writing it again finds it there and leaves the file alone.
TEST(SettingsFile, ALineWithAnOpenQuoteHidesNoValueWritten)
{
    struct Case {
        const char* what;
        QByteArray before;
        Writes writes;
        QByteArray after;
    };
    const Case cases[] = {
        {"a note with a quote", "[Settings]\r\nUserName=Alan Smith\r\nmy note\"\r\n", {{"User", "DefaultDir", "/home/alan/Files"}},
         "[Settings]\nUserName=Alan Smith\n\n[User]\nDefaultDir=/home/alan/Files\n"},
        {"a value with a quote", "[Settings]\nA=\"open\nB=1\n", {{"Settings", "C", "3"}},
         "[Settings]\nA=\"open\\nB=1\\n\"\nC=3\n"},
        {"a value changed before the note", "[Settings]\nA=1\nmy note\"\nB=2\n", {{"Settings", "A", "9"}},
         "[Settings]\nA=9\nmy note\"\nB=2\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<QByteArray> after = platform::SettingsTextWith(c.before, c.writes);
        ASSERT_TRUE(after.has_value());
        EXPECT_EQ(QString::fromUtf8(*after), QString::fromUtf8(c.after));
        for (const SettingValue& v : c.writes)
            EXPECT_EQ(ReadOurs(*after, v.section, v.key), v.value);
    }

    const QString app = "GafferlyQuote";
    const QString file = platform::SettingsFilePath(app);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
    PutAll(file, cases[0].before);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(platform::SaveSetting(app, "User", "DefaultDir", "/home/alan/Files"));
        EXPECT_EQ(QString::fromUtf8(ReadAll(file)), QString::fromUtf8(cases[0].after)) << "write " << i;
    }
    ASSERT_TRUE(platform::SaveSetting(app, "User", "ExportDir", "/out"));
    EXPECT_EQ(platform::GetSetting(app, "User", "ExportDir"), "/out");
    EXPECT_EQ(platform::GetSetting(app, "Settings", "UserName"), "Alan Smith");
}

// A settings file kept as a symbolic link (by a dotfile manager) stays a link, named as it was;
// its target gets the new values whole, and nothing is left beside either.
TEST(SettingsFile, ALinkedSettingsFileIsWrittenThrough)
{
    const QString app = "GafferlyLinked";
    const QString file = platform::SettingsFilePath(app);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
    QTemporaryDir dotfiles;
    const QString target = dotfiles.filePath("Gafferly.ini");
    for (const QString& link : {target, QDir(QFileInfo(file).path()).relativeFilePath(target)}) {
        SCOPED_TRACE(link.toStdString());
        QFile::remove(file);
        PutAll(target, "[Settings]\nUserName=ALAN\n");
        ASSERT_EQ(::symlink(QFile::encodeName(link).constData(), QFile::encodeName(file).constData()), 0);
        ASSERT_TRUE(platform::SaveSetting(app, "Settings", "UserName", "BOB"));
        ASSERT_TRUE(platform::SaveSetting(app, "User", "DefaultDir", "/x"));
        EXPECT_TRUE(QFileInfo(file).isSymLink());
        EXPECT_EQ(QFile::decodeName(QFile::encodeName(QFileInfo(file).symLinkTarget())), target);
        EXPECT_EQ(ReadAll(target), "[Settings]\nUserName=BOB\n\n[User]\nDefaultDir=/x\n");
        EXPECT_EQ(platform::GetSetting(app, "Settings", "UserName"), "BOB");
        EXPECT_EQ(QDir(dotfiles.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Gafferly.ini"});
    }
}

// Two running instances each write their own keys many times at once: they take turns, so no
// write fails that could have been made, and none reported as saved is lost.
TEST(SettingsFile, TwoInstancesWritingAtOnceLoseNothing)
{
    const QString app = "GafferlyTwo";
    constexpr int kWrites = 100;
    const QStringList instances = {"A", "B"};
    std::vector<pid_t> children;
    for (const QString& me : instances) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            int failed = 0;
            for (int i = 1; i <= kWrites; ++i)
                failed += !platform::SaveSettings(
                    app, {{"Settings", me + "Count", QString::number(i)}, {"User", me + QString::number(i), "x"}});
            ::_exit(std::min(failed, 100));
        }
        children.push_back(pid);
    }
    for (const pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "writes that failed";
    }
    const QByteArray text = ReadAll(platform::SettingsFilePath(app));
    for (const QString& me : instances) {
        SCOPED_TRACE(me.toStdString());
        EXPECT_EQ(ReadOurs(text, "Settings", me + "Count"), QString::number(kWrites));
        QStringList lost;
        for (int i = 1; i <= kWrites; ++i)
            if (!ReadOurs(text, "User", me + QString::number(i)))
                lost << QString::number(i);
        EXPECT_EQ(lost.join(' ').toStdString(), "");
    }
    const QStringList beside = QDir(QFileInfo(platform::SettingsFilePath(app)).path()).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(beside.join(' ').toStdString(), "GafferlyTwo.ini GafferlyTwo.ini.lock");
}

// A write waits while another instance holds the lock and goes ahead when it is let go; one that
// waited in vain fails, and its wait, given up, does not keep the lock from the next write.
TEST(SettingsFile, AWriteWaitsItsTurnAndGivesUpWhenTheLockStaysHeld)
{
    const QString app = "GafferlyTurns";
    const QString file = platform::SettingsFilePath(app);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
    ASSERT_TRUE(platform::SaveSetting(app, "Settings", "UserName", "ALAN"));
    // Waits for the lock: a write's given-up wait takes it for a moment when it is let go.
    const auto holdLock = [&file] {
        const int fd = ::open(QFile::encodeName(file + ".lock").constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        EXPECT_EQ(::flock(fd, LOCK_EX), 0);
        return fd;
    };
    const int before = platform::SetSettingsLockWait(300);

    int held = holdLock();
    QElapsedTimer waited;
    waited.start();
    EXPECT_FALSE(platform::SaveSetting(app, "Settings", "UserName", "BOB"));
    EXPECT_GE(waited.elapsed(), 300);
    EXPECT_EQ(platform::GetSetting(app, "Settings", "UserName"), "ALAN");
    ::close(held);
    // Within its 300 ms wait: a given-up wait that kept the lock would make it fail.
    EXPECT_TRUE(platform::SaveSetting(app, "Settings", "UserName", "CARL"));

    platform::SetSettingsLockWait(5000);
    held = holdLock();
    waited.start();
    std::thread letGo([held] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        ::close(held);
    });
    EXPECT_TRUE(platform::SaveSetting(app, "Settings", "UserName", "DAVE"));
    EXPECT_GE(waited.elapsed(), 100);
    letGo.join();
    EXPECT_EQ(platform::GetSetting(app, "Settings", "UserName"), "DAVE");
    platform::SetSettingsLockWait(before);
}

// What the lock's open meets, by path: a lock file that a run as root left (0600, not the user's)
// refuses every open; a read-only one refuses a write open.
QList<QByteArray> gRefusedPaths;
bool gRefuseReadOnly = false;
int RefusingOpen(const char* path, int flags, mode_t mode)
{
    if (gRefusedPaths.contains(path) && (gRefuseReadOnly || (flags & O_ACCMODE) != O_RDONLY)) {
        errno = EACCES;
        return -1;
    }
    return ::open(path, flags, mode);
}

class RefusedLock {
public:
    RefusedLock(const QStringList& paths, bool readOnlyToo)
    {
        for (const QString& path : paths)
            gRefusedPaths << QFile::encodeName(path);
        gRefuseReadOnly = readOnlyToo;
        m_old = platform::SetSettingsLockOpenFunction(&RefusingOpen);
    }
    ~RefusedLock()
    {
        platform::SetSettingsLockOpenFunction(m_old);
        gRefusedPaths.clear();
    }

private:
    platform::OpenFunction m_old = nullptr;
};

// A lock file the user cannot open for writing never stops a write of a writable settings file,
// and a link of that name is not followed to make a file where it points. The lock stays as it
// was found.
TEST(SettingsLock, ALockFileThatCannotBeWrittenStopsNoWrite)
{
    const QString app = "GafferlyLocked";
    const QString file = platform::SettingsFilePath(app), lock = platform::SettingsLockPath(app);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
    QTemporaryDir elsewhere;
    const QString pointedAt = elsewhere.filePath("made-here");
    struct State {
        const char* what;
        std::function<void()> make;
        bool refusedRead, refusedWrite;
    };
    const State states[] = {
        {"left by root", [&] { PutAll(lock, ""); }, true, true},
        {"read-only", [&] { PutAll(lock, ""); QFile::setPermissions(lock, QFile::ReadOwner); }, false, true},
        {"a folder", [&] { ASSERT_TRUE(QDir().mkpath(lock)); }, false, false},
        {"a dangling link", [&] { ASSERT_EQ(::symlink(QFile::encodeName(pointedAt), QFile::encodeName(lock)), 0); }, false, false},
        {"a link to a pipe", [&] {
             ASSERT_EQ(::mkfifo(QFile::encodeName(pointedAt), 0600), 0);
             ASSERT_EQ(::symlink(QFile::encodeName(pointedAt), QFile::encodeName(lock)), 0);
         }, false, false},
    };
    int value = 0;
    for (const State& state : states) {
        SCOPED_TRACE(state.what);
        QDir(lock).removeRecursively();
        QFile::remove(lock);
        QFile::remove(pointedAt);
        state.make();
        const QFileInfo before(lock);
        std::optional<RefusedLock> refused;
        if (state.refusedWrite)
            refused.emplace(QStringList{lock}, state.refusedRead);
        const QString name = "NAME" + QString::number(++value);
        QString refusedFile;
        EXPECT_TRUE(platform::SaveSettings(app, {{"Settings", "UserName", name}}, &refusedFile)) << refusedFile.toStdString();
        EXPECT_EQ(platform::GetSetting(app, "Settings", "UserName"), name);
        const QFileInfo after(lock);
        EXPECT_EQ(after.isSymLink(), before.isSymLink());
        EXPECT_EQ(after.isDir(), before.isDir());
        EXPECT_EQ(QFileInfo(pointedAt).exists(), QString(state.what) == "a link to a pipe");
    }
    QFile::remove(pointedAt);
    QFile::remove(lock);
}

// With the lock file out of reach, instances still take turns through the folder; when no lock
// at all can be had the write fails and names the lock, leaving the file as it was.
TEST(SettingsLock, WithoutALockFileTurnsAreTakenAndNoLockNamesTheLockFile)
{
    const QString app = "GafferlyNoLockFile";
    const QString file = platform::SettingsFilePath(app), lock = platform::SettingsLockPath(app);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
    ASSERT_TRUE(platform::SaveSetting(app, "Settings", "UserName", "ALAN"));
    const int before = platform::SetSettingsLockWait(300);
    {
        RefusedLock refused({lock}, true);
        const int held = ::open(QFile::encodeName(QFileInfo(file).path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_EQ(::flock(held, LOCK_EX), 0);
        QString refusedFile;
        EXPECT_FALSE(platform::SaveSettings(app, {{"Settings", "UserName", "BOB"}}, &refusedFile));
        EXPECT_EQ(refusedFile, lock);
        ::close(held);
        // Let go, the lock is had again, however long the given-up wait takes to let it go.
        platform::SetSettingsLockWait(5000);
        EXPECT_TRUE(platform::SaveSetting(app, "Settings", "UserName", "CARL"));
    }
    {
        RefusedLock refused({lock, QFileInfo(file).path()}, true);
        const QByteArray bytes = ReadAll(file);
        QString refusedFile;
        EXPECT_FALSE(platform::SaveSettings(app, {{"Settings", "UserName", "DAVE"}}, &refusedFile));
        EXPECT_EQ(refusedFile, lock);
        EXPECT_EQ(ReadAll(file), bytes);
    }
    platform::SetSettingsLockWait(before);
}

TEST(SettingsFile, TheFileIsWhereQSettingsKeepsIt)
{
    EXPECT_EQ(platform::SettingsFilePath("Gafferly"),
              QSettings(QSettings::IniFormat, QSettings::UserScope, "Gafferly", "Gafferly").fileName());
}

} // namespace
