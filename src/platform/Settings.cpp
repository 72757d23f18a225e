#include "platform/Settings.h"

#include <QFile>
#include <QFileInfo>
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

bool SaveSettings(const QString& appName, const std::vector<SettingValue>& values)
{
    QSettings s(QSettings::IniFormat, QSettings::UserScope, appName, appName);
    const QString file = s.fileName();
    constexpr auto writeBits = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    if (QFileInfo::exists(file) && !(QFile::permissions(file) & writeBits))
        return false;
    for (const SettingValue& v : values)
        s.setValue(Path(v.section, v.key), v.value);
    s.sync();
    return s.status() == QSettings::NoError;
}

bool SaveSetting(const QString& appName, const QString& section, const QString& key, const QString& value)
{
    return SaveSettings(appName, {{section, key, value}});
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
