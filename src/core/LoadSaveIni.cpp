#include "core/LoadSaveIni.h"

#include "core/CsvItems.h"
#include "core/Globals.h"
#include "core/VbConv.h"
#include "platform/Cp1252.h"
#include "platform/Modal.h"
#include "platform/ProfileFile.h"

#include <algorithm>

QString gIniPath;
QString gIniSection;

namespace {
constexpr int kIniBuffer = 128;

QVariant Typed(QStringView item)
{
    if (vb::IsNumeric(item))
        return QVariant(vb::Val(item));
    if (platform::UpperCp1252Equals(item, QLatin1String("TRUE"))) return QVariant(true);
    if (platform::UpperCp1252Equals(item, QLatin1String("FALSE"))) return QVariant(false);
    return QVariant(item.toString());
}
} // namespace

QString IniRead(const QString& file, const QString& section, const QString& key, const QVariant& defaultValue)
{
    return platform::GetPrivateProfileString(section, key, vb::Str(defaultValue), kIniBuffer, file);
}

QString IniReadBytes(const QByteArray& bytes, const QString& section, const QString& key, const QVariant& defaultValue)
{
    return platform::GetProfileStringIn(bytes, section, key, vb::Str(defaultValue), kIniBuffer);
}

void IniWrite(const QString& file, const QString& section, const QString& key, const QVariant& value)
{
    QString text = vb::Str(value);
    if (text.isEmpty())
        text = QStringLiteral(" ");
    // A refusal reaches IniReportWriteError through the profile layer, once per flush.
    platform::WritePrivateProfileString(section, key, text, file);
}

namespace {

// Value as the key reads back once written: line breaks as blanks, cut to the buffer, blanks
// around it gone.
QString ReadsBackAs(const QVariant& value)
{
    QString text = vb::Str(value);
    text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    const auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    qsizetype b = 0, e = text.size();
    while (b < e && blank(text[b]))
        ++b;
    e = std::min(e, b + kIniBuffer - 1);
    while (e > b && blank(text[e - 1]))
        --e;
    return text.mid(b, e - b);
}

} // namespace

void IniWriteBackup(const QString& file, const QString& section, const QString& key, const QVariant& value)
{
    // A missing key reads as no value: a backup of nothing adds nothing, and makes no file.
    if (IniRead(file, section, key) != ReadsBackAs(value))
        IniWrite(file, section, key, value);
}

void KeepBackup(const QString& file, const std::function<void()>& write)
{
    // Taken here, the loss does not reach whoever watches the orders' own writes: a backup the
    // file cannot take stops no save and no export, it is told, and the next save tries again.
    std::vector<platform::ProfileWriteFailures::Lost> lost;
    {
        const platform::ProfileWriteFailures failures;
        // A copy of what the team file holds: over a file another program changed, only what
        // the copy lacks is written, without asking.
        const platform::ProfileMirrorWrites mirror;
        write();
        platform::ProfileFlush(file);
        lost = failures.All();
    }
    for (const platform::ProfileWriteFailures::Lost& l : lost)
        IniReportWriteError(l.path, l.section, l.key, l.value);
}

IniSectionReader::IniSectionReader(const QString& file, const QString& section) : m_section(file, section, kIniBuffer) {}

QString IniSectionReader::Read(const QString& key, const QVariant& defaultValue) const
{
    if (std::optional<QString> value = m_section.Value(key))
        return *std::move(value);
    return vb::Str(defaultValue).left(kIniBuffer - 1);
}

std::optional<QString> IniSectionReader::Stored(const QString& key) const { return m_section.Value(key); }

void IniSetFile(const QString& filePath, const QString& section)
{
    gIniPath = filePath;
    gIniSection = section;
}

IniSection IniCurrentSection() { return IniSection(gIniPath, gIniSection); }

QString IniReadKey(const QString& key, const QVariant& defaultValue)
{
    return IniRead(gIniPath, gIniSection, key, defaultValue);
}

void IniWriteKey(const QString& key, const QVariant& value) { IniWrite(gIniPath, gIniSection, key, value); }

void IniInstallWriteErrorReport()
{
    // Writes that could not be saved later (disk full, file replaced) are reported like any other.
    platform::SetProfileWriteFailedHandler(&IniReportWriteError);
}

void IniReportWriteError(const QString& path, const QString& section, const QString& key, const QString& value)
{
    platform::MsgBox(QStringLiteral("ERROR WRITING TO INI FILE\r\rThere was an error writing to the .ini file...\r\r"
                                    "File : ") +
                         path + QStringLiteral("\rSection : ") + section + QStringLiteral("\rSetting : ") + key +
                         QStringLiteral("\rValue : ") + value,
                     platform::vbInformation, gAppTitle);
}

bool ParseCsvValues(const QString& line, std::vector<QVariant>& values)
{
    if (values.empty())
        return line.isEmpty();
    // Table lines are read item by item in place: no copy of the rest of the line.
    return ReadCsvItems(
        line, values.size(), [&values](std::size_t i, QStringView item) { values[i] = Typed(item); },
        [&values](std::size_t i) { values[i] = Typed(vb::Str(values[i])); });
}

void IniFlushCache()
{
    platform::ProfileFlushAll();
}
