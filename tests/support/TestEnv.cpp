/*
 * Sets up each test's program folder and tears it down. The constructor flushes pending profile
 * writes, resets shared state, deletes the settings file, points the program folder at a fresh
 * temporary folder under HOME and clears the clock and random overrides. The destructor flushes
 * again before unsetting the folder. WriteFile writes CP1252 text with CR LF line ends, and
 * ReadFile flushes pending profile writes first so it reads what the program wrote.
 * UnwritableSettings blocks the settings file for its lifetime and restores it afterwards.
 */
#include "support/TestEnv.h"

#include "core/Globals.h"
#include "platform/AtomicFile.h"
#include "platform/Cp1252.h"
#include "platform/ProfileFile.h"
#include "platform/Settings.h"
#include "platform/System.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

QString RepoDataDir() { return QStringLiteral(GAFFERLY_DATA_DIR); }
QString TestDataDir() { return QStringLiteral(GAFFERLY_TEST_DATA_DIR); }

TestEnv::TestEnv() : m_dir(QDir::homePath() + QStringLiteral("/env-XXXXXX"))
{
    // Flushing before the reset keeps a profile write that is still pending from landing after the
    // reset.
    platform::ProfileFlushAll();
    ResetSharedState();
    QFile::remove(platform::SettingsFilePath(gAppTitle));
    platform::SetProgramDir(m_dir.path());
    platform::SetClock({});
    platform::SetRandom({});
}

TestEnv::~TestEnv()
{
    platform::ProfileFlushAll();
    platform::SetProgramDir(QString());
    platform::SetClock({});
    platform::SetRandom({});
}

void TestEnv::CopyDataFile(const QString& name) const
{
    const QString target = Path(name);
    QFile::remove(target);
    ASSERT_TRUE(QFile::copy(RepoDataDir() + QLatin1Char('/') + name, target)) << name.toStdString();
    // Makes the copy owner read-write whatever the source file's mode, so the program can rewrite
    // it.
    QFile(target).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void TestEnv::WriteFile(const QString& relative, const QString& text) const
{
    const QString target = Path(relative);
    QDir().mkpath(QFileInfo(target).absolutePath());
    platform::ProfileForget(target);
    platform::ForgetCachedRead(target);  // rewritten in place, possibly within one clock tick
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QString crlf = text;
    // Existing CR LF pairs are first turned into LF, so they become one CR LF and not CR CR LF.
    crlf.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    crlf.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    f.write(platform::ToCp1252(crlf));
}

QByteArray TestEnv::ReadFile(const QString& relative) const
{
    platform::ProfileFlushAll();
    QFile f(Path(relative));
    // A missing file reads as an empty array, the same as an empty file.
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

void TestEnv::SetUserSetting(const QString& section, const QString& key, const QString& value)
{
    platform::SaveSetting(gAppTitle, section, key, value);
}

UnwritableSettings::UnwritableSettings(bool folder)
    : m_path(platform::SettingsFilePath(gAppTitle)), m_folder(folder)
{
    if (folder) {
        QFile::remove(m_path);
        // A folder sits at the settings file's path, so the settings file cannot be written there.
        QDir().mkpath(m_path);
    } else {
        platform::SaveSetting(gAppTitle, QStringLiteral("Settings"), QStringLiteral("UserName"), QStringLiteral("ALAN"));
        // The setting is saved first so the file exists, then it is made read-only for everyone.
        QFile(m_path).setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    }
}

UnwritableSettings::~UnwritableSettings()
{
    if (m_folder)
        QDir(m_path).removeRecursively();
    else
        QFile(m_path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QString TestEnv::UserSetting(const QString& section, const QString& key)
{
    return platform::GetSetting(gAppTitle, section, key, QStringLiteral("<absent>"));
}
