#pragma once
// The program's per-user settings: sections "Settings" and "User" under the application name,
// every value stored as text, in one INI file in the user's config folder. The file keeps the
// form QSettings gave it ("MRU%20Count", quoted values, sorted sections and keys), so settings
// written by earlier versions read as they are; it is read and written here as one text and
// replaced whole by the atomic writer, since QSettings reports success after a failed write.
#include "platform/AtomicFile.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace platform {
struct SettingValue {
    QString section, key, value;
};

QString GetSetting(const QString& appName, const QString& section, const QString& key,
                   const QString& defaultValue = QString());
// Why the settings file cannot be read: Missing when it is not there (a first start), None when
// it can be. A file that is there and cannot be read gives every key its default here, so a
// caller that acts on the values asks this first.
ReadFault SettingsReadFault(const QString& appName);
// Writes the values that differ from those stored, in one rewrite of the file as it is on disk,
// so that a writer's keys land together and nothing but them changes. True when written or when
// nothing differs; false when the file could not be written (then it is left as it was). A
// read-only file is not written, even by root, as the program's other files. Two running
// instances take turns through a lock beside it (the folder and "name.ini.lock"), waiting a few
// seconds before giving up; a lock file that cannot be opened for writing does not stop a write.
// A symbolic link is written through to its target. Refused, when given, names the file that
// stopped a failed write: the lock file when no lock could be had, else the settings file.
bool SaveSettings(const QString& appName, const std::vector<SettingValue>& values, QString* refused = nullptr);
bool SaveSetting(const QString& appName, const QString& section, const QString& key, const QString& value);
// How long a write waits for the lock (5000 ms; tests shorten it). Returns the wait it replaces.
int SetSettingsLockWait(int milliseconds);
// Where the settings of appName are kept (shown in the README; used by tests).
QString SettingsFilePath(const QString& appName);
QString SettingsLockPath(const QString& appName);
// The open of the lock and its folder (open(2)); tests put in a failing one. nullptr puts back
// the real open; returns the one it replaces.
OpenFunction SetSettingsLockOpenFunction(OpenFunction open);

// The text of a settings file, as QSettings reads and writes it.
// The value of Section/Key; false when the file holds none.
bool SettingsTextValue(const QByteArray& text, const QString& section, const QString& key, QString& value);
// The text with the values set: a key held is changed where it stands, a new one goes where
// QSettings would put it (sections and keys in order), every other line stays as it was. When
// that would not read back as every value it held with these set (a line with a quote left open
// hides what follows it), the text made anew from those values; nothing when even that would not.
std::optional<QByteArray> SettingsTextWith(const QByteArray& text, const std::vector<SettingValue>& values);
} // namespace platform
