#include "core/Globals.h"
#include "core/UserSettings.h"
#include "platform/Settings.h"
#include "support/TestEnv.h"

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

    WriteSetting(setting::MRUCount, "6");
    WriteSetting(setting::MRU, 3, "/teams/ROVERS.Vyd");
    WriteSetting(setting::ExportDir, "/out");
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

    WriteSetting(setting::AutoSave, "perhaps");
    WriteSetting(setting::MRUCount, "many");
    EXPECT_TRUE(ReadSettingBool(setting::AutoSave));
    EXPECT_EQ(ReadSettingWhole(setting::MRUCount), 4);
    WriteSetting(setting::AutoSave, "false");
    EXPECT_FALSE(ReadSettingBool(setting::AutoSave));
}
