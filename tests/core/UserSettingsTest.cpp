#include "core/Globals.h"
#include "core/UserSettings.h"
#include "platform/AtomicFile.h"
#include "platform/Settings.h"
#include "support/ScriptedModal.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSettings>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <functional>

// The table is the one place a key is spelled: a key listed twice, or read under another
// section than it is written, would split one setting in two.
TEST(UserSettings, EachKeyOnceAndWhereTheOtherProgramsLookForIt)
{
    TestEnv env;
    QSet<QString> seen;
    for (const UserSetting& s : AllUserSettings()) {
        const QString key = QString::fromLatin1(s.section) + '/' + QString::fromLatin1(s.key);
        EXPECT_FALSE(seen.contains(key.toLower())) << key.toStdString();
        seen.insert(key.toLower());
    }

    ASSERT_TRUE(SettingsWriter()
                    .Set(setting::MRUCount, "6")
                    .Set(setting::MRU, 3, "/teams/ROVERS.Vyd")
                    .Set(setting::ExportDir, "/out")
                    .Save("test values"));
    QSettings file(platform::SettingsFilePath(gAppTitle), QSettings::IniFormat);
    EXPECT_EQ(file.value("Settings/MRU Count").toString(), "6");
    EXPECT_EQ(file.value("Settings/MRU3").toString(), "/teams/ROVERS.Vyd");
    EXPECT_EQ(file.value("User/ExportDir").toString(), "/out");
}

TEST(UserSettings, AbsentOrDamagedValuesGiveTheDefaults)
{
    TestEnv env;
    EXPECT_TRUE(ReadSettingBool(setting::AutoSave));
    EXPECT_FALSE(ReadSettingBool(setting::RelayMail));
    EXPECT_EQ(ReadSettingWhole(setting::WindowWidth), 1600);
    EXPECT_EQ(ReadSetting(setting::DefaultDir), env.ProgramDir() + "/Files");
    EXPECT_EQ(ReadSetting(setting::ExportDir), env.ProgramDir() + "/To Brackenfold");

    SettingsWriter().Set(setting::AutoSave, "perhaps").Set(setting::MRUCount, "many").Save("test values");
    EXPECT_TRUE(ReadSettingBool(setting::AutoSave));
    EXPECT_EQ(ReadSettingWhole(setting::MRUCount), 4);
    WriteSetting(setting::AutoSave, "false", "test values");
    EXPECT_FALSE(ReadSettingBool(setting::AutoSave));
}

// A writer's keys go in one rewrite or not at all, and a file that cannot be written is
// reported, naming it and what was lost, instead of being passed over.
TEST(UserSettings, AFailedWriteIsReportedAndWritesNothing)
{
    for (const bool folder : {false, true}) {
        SCOPED_TRACE(folder ? "a folder in its place" : "read-only");
        TestEnv env;
        const QString file = platform::SettingsFilePath(gAppTitle);
        UnwritableSettings unwritable(folder);
        QFile before(file);
        const QByteArray bytes = before.open(QIODevice::ReadOnly) ? before.readAll() : QByteArray();
        ScriptedModal modal;
        // A folder in its place cannot be read either, which is what stops the write.
        if (folder)
            modal.MsgBox("FILE SAVE ERROR\r\rI am unable to read your settings file '" + file +
                         "' (not a regular file)...\r\rI have not written over it, so your e-mail settings could not be saved.");
        else
            modal.MsgBox("FILE SAVE ERROR\r\rI am unable to write the settings file '" + file +
                         "' to save your e-mail settings...\r\rThey will be as they were the next time Gafferly starts.");
        EXPECT_FALSE(SettingsWriter()
                         .Set(setting::RelayMail, "True")
                         .Set(setting::SendMail, "False")
                         .Save("your e-mail settings"));
        ASSERT_EQ(modal.seen.size(), 1u);
        EXPECT_EQ(modal.seen[0].title, "Gafferly");
        EXPECT_EQ(modal.seen[0].style, platform::vbCritical);
        QFile after(file);
        EXPECT_EQ(after.open(QIODevice::ReadOnly) ? after.readAll() : QByteArray(), bytes);
    }
}

namespace {
QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

ssize_t FullDisk(int, const void*, size_t)
{
    errno = ENOSPC;
    return -1;
}
int FailedSync(int)
{
    errno = EIO;
    return -1;
}
int FailedRename(const char*, const char*)
{
    errno = EIO;
    return -1;
}
} // namespace

// A disk that fails the write, its sync or the rename leaves the settings file as it was and
// says so once a run, naming the file; what it called not saved is not written by a later writer.
TEST(UserSettings, AFailedWriteLeavesTheOldFileAndIsToldOnce)
{
    struct Fault {
        const char* name;
        std::function<void(bool)> arm;
    };
    const Fault faults[] = {
        {"write", [](bool on) { platform::SetWriteFunction(on ? &FullDisk : nullptr); }},
        {"sync", [](bool on) { platform::SetSyncFunction(on ? &FailedSync : nullptr); }},
        {"rename", [](bool on) { platform::SetRenameFunction(on ? &FailedRename : nullptr); }},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        TestEnv env;
        const QString file = platform::SettingsFilePath(gAppTitle);
        ASSERT_TRUE(SettingsWriter().Set(setting::UserName, "ALAN").Set(setting::MRU, 1, "/t/ROVERS.Vyd").Save("x"));
        const QByteArray before = FileBytes(file);
        {
            ScriptedModal modal;
            modal.MsgBox("FILE SAVE ERROR\r\rI am unable to write the settings file '" + file +
                         "' to save your e-mail settings...");
            fault.arm(true);
            EXPECT_FALSE(SettingsWriter()
                             .Set(setting::RelayMail, "True")
                             .Set(setting::SendMail, "False")
                             .Save("your e-mail settings"));
            EXPECT_FALSE(WriteSetting(setting::WindowState, "Normal", "the window's size and place"));
            EXPECT_FALSE(WriteSetting(setting::MRU, "/t/CITY.Vyd", "the list of recently used teams"));
            fault.arm(false);
            EXPECT_EQ(modal.seen.size(), 1u);
        }
        EXPECT_EQ(FileBytes(file), before);
        // Nothing staged is left; the lock file through which instances take turns stays.
        EXPECT_EQ(QDir(QFileInfo(file).absolutePath()).entryList(QDir::Files | QDir::Hidden),
                  QStringList({"Gafferly.ini", "Gafferly.ini.lock"}));

        ASSERT_TRUE(WriteSetting(setting::WindowState, "Normal", "the window's size and place"));
        EXPECT_EQ(TestEnv::UserSetting("Settings", "WindowState"), "Normal");
        EXPECT_EQ(TestEnv::UserSetting("Settings", "RelayMail"), "<absent>");
        EXPECT_EQ(TestEnv::UserSetting("Settings", "SendMail"), "<absent>");
        EXPECT_EQ(TestEnv::UserSetting("Settings", "UserName"), "ALAN");
    }
}

namespace {
int NoLockToBeHad(const char*, int, mode_t)
{
    errno = EACCES;
    return -1;
}
} // namespace

// When no lock at all can be had, the box names the lock, not the settings file, and what clears it.
TEST(UserSettings, ALockThatCannotBeHadIsNamed)
{
    TestEnv env;
    const QString file = platform::SettingsFilePath(gAppTitle);
    ASSERT_TRUE(WriteSetting(setting::UserName, "ALAN", "x"));
    const QByteArray before = FileBytes(file);
    const platform::OpenFunction old = platform::SetSettingsLockOpenFunction(&NoLockToBeHad);
    ScriptedModal modal;
    modal.MsgBox("FILE SAVE ERROR\r\rI am unable to lock the settings through '" + file +
                 ".lock' to save your e-mail settings...\r\rClose any other copy of Gafferly that is running; if "
                 "none is, delete that file.\r\rThey will be as they were the next time Gafferly starts.");
    EXPECT_FALSE(SettingsWriter().Set(setting::RelayMail, "True").Save("your e-mail settings"));
    platform::SetSettingsLockOpenFunction(old);
    EXPECT_EQ(modal.seen.size(), 1u);
    EXPECT_EQ(FileBytes(file), before);
}

// A writer whose values are all stored already, or are the defaults of keys not stored, writes
// nothing: a read-only settings file says nothing then, and a writable one is not replaced.
TEST(UserSettings, NothingIsWrittenWhenNoValueDiffers)
{
    TestEnv env;
    const QString file = platform::SettingsFilePath(gAppTitle);
    auto placement = [] {
        return SettingsWriter()
            .Set(setting::WindowState, "Normal")
            .Set(setting::WindowTop, "150")
            .Set(setting::WindowWidth, "19200")
            .Set(setting::MRU, 1, "/t/ROVERS.Vyd")
            .Set(setting::RelayMailCC, "")
            .Set(setting::PrintSimple, "False")
            .Set(setting::AutoSave, "True");
    };
    ASSERT_TRUE(placement().Save("x"));
    const QByteArray bytes = FileBytes(file);
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &before), 0);

    ScriptedModal none;
    EXPECT_TRUE(placement().Save("x"));
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);

    QFile(file).setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    EXPECT_TRUE(placement().Save("x"));
    EXPECT_TRUE(WriteSetting(setting::WindowTop, "150", "x"));
    QFile(file).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(FileBytes(file), bytes);
    EXPECT_EQ(TestEnv::UserSetting("Settings", "PrintSimple"), "<absent>");
}
