#include "core/LoadSaveIni.h"

#include "core/Globals.h"
#include "core/VbConv.h"
#include "platform/Cp1252.h"
#include "platform/Modal.h"
#include "platform/ProfileFile.h"

QString gIniPath;
QString gIniSection;

namespace {
constexpr int kIniBuffer = 128;

QVariant Typed(const QString& item)
{
    if (vb::IsNumeric(item))
        return QVariant(vb::Val(item));
    const QString upper = platform::ToUpperCp1252(item);
    if (upper == QLatin1String("TRUE")) return QVariant(true);
    if (upper == QLatin1String("FALSE")) return QVariant(false);
    return QVariant(item);
}
} // namespace

QString IniRead(const QString& file, const QString& section, const QString& key, const QVariant& defaultValue)
{
    return platform::GetPrivateProfileString(section, key, vb::Str(defaultValue), kIniBuffer, file);
}

void IniWrite(const QString& file, const QString& section, const QString& key, const QVariant& value)
{
    QString text = vb::Str(value);
    if (text.isEmpty())
        text = QStringLiteral(" ");
    // A refusal reaches IniReportWriteError through the profile layer, once per flush.
    platform::WritePrivateProfileString(section, key, text, file);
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
    const std::size_t last = values.size() - 1;
    QString rest = line;
    for (std::size_t i = 0; i <= last; ++i) {
        const int comma = rest.indexOf(QLatin1Char(','));
        QString item;
        if (i == last) {
            if (comma >= 0)
                return false;
            item = rest;
        } else if (comma >= 0) {
            item = rest.left(comma);
            rest = rest.mid(comma + 1);
        } else {
            item = vb::Str(values[i]);
        }
        values[i] = Typed(item);
    }
    return true;
}

void IniFlushCache()
{
    platform::ProfileFlushAll();
}
