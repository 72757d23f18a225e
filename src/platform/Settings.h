#pragma once
// The program's per-user settings: sections "Settings" and "User" under the application name,
// every value stored as text (an INI file in the user's config folder).
#include <QString>

namespace platform {
QString GetSetting(const QString& appName, const QString& section, const QString& key,
                   const QString& defaultValue = QString());
void SaveSetting(const QString& appName, const QString& section, const QString& key, const QString& value);
void DeleteSetting(const QString& appName, const QString& section, const QString& key);
// Where the settings of appName are kept (shown in the README; used by tests).
QString SettingsFilePath(const QString& appName);
} // namespace platform
