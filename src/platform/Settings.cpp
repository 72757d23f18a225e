#include "platform/Settings.h"

#include <QSettings>

namespace platform {
namespace {
QString Path(const QString& section, const QString& key) { return section + QLatin1Char('/') + key; }
} // namespace

QString GetSetting(const QString& appName, const QString& section, const QString& key, const QString& defaultValue)
{
    QSettings s(QSettings::IniFormat, QSettings::UserScope, appName, appName);
    const QVariant v = s.value(Path(section, key));
    return v.isValid() ? v.toString() : defaultValue;
}

void SaveSetting(const QString& appName, const QString& section, const QString& key, const QString& value)
{
    QSettings s(QSettings::IniFormat, QSettings::UserScope, appName, appName);
    s.setValue(Path(section, key), value);
}

void DeleteSetting(const QString& appName, const QString& section, const QString& key)
{
    QSettings s(QSettings::IniFormat, QSettings::UserScope, appName, appName);
    s.remove(Path(section, key));
}

QString SettingsFilePath(const QString& appName)
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, appName, appName).fileName();
}
} // namespace platform
