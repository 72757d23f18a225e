#include "core/Globals.h"
#include "core/UserSettings.h"
#include "platform/Settings.h"
#include "support/ScriptedModal.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QSet>
#include <QSettings>
#include <gtest/gtest.h>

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
