#pragma once
// The INI routines every non-text file of the program is read and written through: choose the
// file and section, read a key with a default, write a key, split a comma-separated value.

#include <QString>
#include <QVariant>
#include <vector>

extern QString gIniPath;     // the current INI file
extern QString gIniSection;  // the current section, without brackets

void IniSetFile(const QString& filePath, const QString& section);

// The value of Key in the current file and section, at most 127 characters; Default (as text)
// when the file, section or key is missing; "" for a key present with an empty value.
QString IniReadKey(const QString& key, const QVariant& defaultValue = QString());

// Writes Value as text; "" is written as a single blank so the key is never removed. A failed
// write is reported in a box with the file, section, key and value.
void IniWriteKey(const QString& key, const QVariant& value);

// Splits Line at commas into Values (all slots typed: a number as double, TRUE/FALSE as bool,
// else the text). Fewer items than slots: the slots after the last comma keep their content and
// the last item lands in the last slot. False only when there are more items than slots.
bool ParseCsvValues(const QString& line, std::vector<QVariant>& values);

// Every pending INI write reaches the disk; call before a file is read or rewritten as text.
void IniFlushCache();

// Shows the failed-write box (also used when pending writes cannot be saved later).
void IniReportWriteError(const QString& path, const QString& section, const QString& key, const QString& value);
