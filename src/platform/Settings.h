#pragma once
// The program's per-user settings: sections "Settings" and "User" under the application name,
// every value stored as text (an INI file in the user's config folder).
#include <QString>
#include <vector>

namespace platform {
struct SettingValue {
    QString section, key, value;
};

QString GetSetting(const QString& appName, const QString& section, const QString& key,
                   const QString& defaultValue = QString());
// Sets the values and writes the settings file once, so that a writer's keys land together.
// False when the file could not be written: then nothing is written. A read-only file is not
// written, even by root, as the program's other files.
bool SaveSettings(const QString& appName, const std::vector<SettingValue>& values);
bool SaveSetting(const QString& appName, const QString& section, const QString& key, const QString& value);
void DeleteSetting(const QString& appName, const QString& section, const QString& key);
// Where the settings of appName are kept (shown in the README; used by tests).
QString SettingsFilePath(const QString& appName);
} // namespace platform
