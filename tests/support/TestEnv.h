#pragma once
// A fresh program folder and per-user settings for one test.
#include <QString>
#include <QTemporaryDir>

#include "support/QtPrinters.h"

class TestEnv {
public:
    // Shared state reset, user settings cleared, program folder empty (set as the program's).
    TestEnv();
    ~TestEnv();

    QString ProgramDir() const { return m_dir.path(); }
    QString Path(const QString& relative) const { return m_dir.path() + QLatin1Char('/') + relative; }

    // Copies a file of the repository's data/ into the program folder.
    void CopyDataFile(const QString& name) const;
    // Writes a file into the program folder; "\n" in text becomes CR LF.
    void WriteFile(const QString& relative, const QString& text) const;
    QByteArray ReadFile(const QString& relative) const;

    // A user setting, as the program stores it.
    static void SetUserSetting(const QString& section, const QString& key, const QString& value);
    static QString UserSetting(const QString& section, const QString& key);

private:
    QTemporaryDir m_dir;  // below HOME, outside the system's temporary folder
};

// While it lives, the settings file cannot be written: read-only (how a manager meets it), or a
// folder in its place (refused by the settings library itself, even for root). Put back after.
class UnwritableSettings {
public:
    explicit UnwritableSettings(bool folder = false);
    ~UnwritableSettings();
    UnwritableSettings(const UnwritableSettings&) = delete;
    UnwritableSettings& operator=(const UnwritableSettings&) = delete;

private:
    QString m_path;
    bool m_folder;
};

// The repository's data/ and tests/data/ folders.
QString RepoDataDir();
QString TestDataDir();
