#pragma once
// The INI routines every non-text file of the program is read and written through. Every read
// and write names its file and section (IniRead, IniWrite, or an IniSection that holds the two);
// nothing depends on what was read or written before.
//
// IniSetFile/IniReadKey/IniWriteKey keep "the INI file selected last" for the one kind of caller
// that relies on it: a dialog whose caller chooses the file and section it lists.

#include "platform/ProfileFile.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

// The value of Key in Section of File, at most 127 characters; Default (as text) when the file,
// section or key is missing; "" for a key present with an empty value.
QString IniRead(const QString& file, const QString& section, const QString& key,
                const QVariant& defaultValue = QString());

// The same from a file's bytes read beforehand, apart from the files the profile functions hold.
QString IniReadBytes(const QByteArray& bytes, const QString& section, const QString& key,
                     const QVariant& defaultValue = QString());

// Writes Value as text; "" is written as a single blank so the key is never removed. A failed
// write is reported in a box with the file, section, key and value.
void IniWrite(const QString& file, const QString& section, const QString& key, const QVariant& value);
// A backup copy of a value kept elsewhere: written whenever the key does not read back as Value
// already, whether or not the value itself changed; a missing key stands for an empty value.
void IniWriteBackup(const QString& file, const QString& section, const QString& key, const QVariant& value);
// Runs Write, which puts backup copies into File, and writes them out at once. What File cannot
// take is told with the write-failure box and goes no further: the save the backup copies goes on.
void KeepBackup(const QString& file, const std::function<void()>& write);

// One section of one file, named once for a run of reads and writes.
class IniSection {
public:
    IniSection(QString file, QString section) : m_file(std::move(file)), m_section(std::move(section)) {}
    QString Read(const QString& key, const QVariant& defaultValue = QString()) const
    {
        return IniRead(m_file, m_section, key, defaultValue);
    }
    void Write(const QString& key, const QVariant& value) const { IniWrite(m_file, m_section, key, value); }
    void WriteBackup(const QString& key, const QVariant& value) const { IniWriteBackup(m_file, m_section, key, value); }
    const QString& File() const { return m_file; }
    const QString& Name() const { return m_section; }

private:
    QString m_file;
    QString m_section;
};

// All keys of one section read at once, for a reader that needs many of them: the values IniRead
// gives, with one look at the file. What is written to the section afterwards is not seen.
class IniSectionReader {
public:
    IniSectionReader(const QString& file, const QString& section);
    QString Read(const QString& key, const QVariant& defaultValue = QString()) const;
    // The stored value; nothing when the key is missing.
    std::optional<QString> Stored(const QString& key) const;

private:
    platform::ProfileSection m_section;
};

// The INI file and section selected last, and reads and writes there.
extern QString gIniPath;
extern QString gIniSection;
void IniSetFile(const QString& filePath, const QString& section);
IniSection IniCurrentSection();
QString IniReadKey(const QString& key, const QVariant& defaultValue = QString());
void IniWriteKey(const QString& key, const QVariant& value);

// Splits Line at commas into Values (all slots typed: a number as double, TRUE/FALSE as bool,
// else the text). Fewer items than slots: the slots after the last comma keep their content and
// the last item lands in the last slot. False only when there are more items than slots.
bool ParseCsvValues(const QString& line, std::vector<QVariant>& values);

// Every pending INI write reaches the disk; call before a file is read or rewritten as text.
void IniFlushCache();

// Shows the failed-write box (also used when pending writes cannot be saved later).
void IniReportWriteError(const QString& path, const QString& section, const QString& key, const QString& value);
// Sends writes that fail later (when pending writes reach the disk) to IniReportWriteError.
void IniInstallWriteErrorReport();
