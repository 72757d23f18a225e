/*
 * Reads and writes the program's user settings, each named by a UserSetting's section and key, in
 * the platform's settings store under gAppTitle. A read falls back to the setting's default, which
 * for a setting below the program folder is joined to that folder. SettingsWriter gathers values
 * with their defaults, and Save hands the platform only those that would read back differently, in
 * one call. A failed save is told in a critical box at most once until ForgetSettingsFailure
 * clears the flag, and a settings file that is there but cannot be read is named with its fault.
 */
#include "core/UserSettings.h"

#include "core/Globals.h"
#include "core/VbConv.h"
#include "platform/Modal.h"
#include "platform/Settings.h"
#include "platform/System.h"

#include <utility>

namespace {
QString Section(const UserSetting& s) { return QString::fromLatin1(s.section); }
QString Key(const UserSetting& s) { return QString::fromLatin1(s.key); }
} // namespace

const std::vector<UserSetting>& AllUserSettings()
{
    using namespace setting;
    // Built on the first call; every call returns that same vector.
    static const std::vector<UserSetting> all = {
        UserName,      UserEMail,  UserPhone,   PrintSimple, PrintAskForPage, AutoSave,     SendMail,
        RelayMail,     RelayMailCC, MRUCount,   MRU,         WindowState,     WindowTop,    WindowLeft,
        WindowHeight,  WindowWidth, WeWantGrubbsy, DefaultDir, ExportDir};
    return all;
}

QString SettingDefault(const UserSetting& s)
{
    if (!s.belowProgramFolder)
        return QString::fromLatin1(s.defaultText);
    // gAppDir when set, else the program's folder, with trailing slashes of either kind chopped
    // but a one-character folder kept: "C:\Games\" and "Teams" give "C:\Games/Teams".
    QString folder = gAppDir.isEmpty() ? platform::ProgramDir() : gAppDir;
    while (folder.size() > 1 && (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))))
        folder.chop(1);
    return folder + QLatin1Char('/') + QString::fromLatin1(s.defaultText);
}

bool SettingsUnreadable()
{
    const platform::ReadFault fault = platform::SettingsReadFault(gAppTitle);
    // Missing is not counted: only a file that is there and cannot be read makes this true.
    return fault != platform::ReadFault::None && fault != platform::ReadFault::Missing;
}

namespace {
QString UnreadableSettingsLine(const QString& path, platform::ReadFault fault)
{
    return QStringLiteral("I am unable to read your settings file '") + path + QStringLiteral("' (") +
           platform::ReadFaultText(fault) + QStringLiteral(")...");
}
} // namespace

bool TellSettingsUnreadable(const QString& heading, const QString& outcome)
{
    const platform::ReadFault fault = platform::SettingsReadFault(gAppTitle);
    // True with no box when the file is readable or missing; otherwise one critical box of
    // Heading, the file's line and Outcome, then false.
    if (fault == platform::ReadFault::None || fault == platform::ReadFault::Missing)
        return true;
    platform::MsgBox(heading + QStringLiteral("\r\r") + UnreadableSettingsLine(platform::SettingsFilePath(gAppTitle), fault) +
                         QStringLiteral("\r\r") + outcome,
                     platform::vbCritical, gAppTitle);
    return false;
}

QString ReadSetting(const UserSetting& s)
{
    return platform::GetSetting(gAppTitle, Section(s), Key(s), SettingDefault(s));
}

QString ReadSettingOr(const UserSetting& s, const QString& defaultValue)
{
    return platform::GetSetting(gAppTitle, Section(s), Key(s), defaultValue);
}

QString ReadSetting(const UserSetting& s, int n)
{
    // The numbered form appends N to the key ("X" and 3 read "X3"); every N falls back to the same
    // default.
    return platform::GetSetting(gAppTitle, Section(s), Key(s) + QString::number(n), SettingDefault(s));
}

bool ReadSettingBool(const UserSetting& s)
{
    // A stored text that does not convert gives the default converted, and false when that does
    // not convert either.
    return vb::ToBool(ReadSetting(s), vb::ToBool(SettingDefault(s), false));
}

int ReadSettingWhole(const UserSetting& s)
{
    // The same for whole numbers, with 0 as the last fallback.
    const int fallback = vb::ToWholeNumber(SettingDefault(s), 0);
    return vb::ToWholeNumber(ReadSetting(s), fallback);
}

SettingsWriter& SettingsWriter::Set(const UserSetting& s, const QString& value)
{
    m_values.push_back({Section(s), Key(s), value});
    // Each default sits at the same index as its value, so that Changed can read the key as it
    // would be read.
    m_defaults.push_back(SettingDefault(s));
    return *this;
}

SettingsWriter& SettingsWriter::Set(const UserSetting& s, int n, const QString& value)
{
    m_values.push_back({Section(s), Key(s) + QString::number(n), value});
    m_defaults.push_back(SettingDefault(s));
    return *this;
}

namespace {
bool gSettingsFailureTold = false;
} // namespace

void ForgetSettingsFailure() { gSettingsFailureTold = false; }

std::vector<platform::SettingValue> SettingsWriter::Changed() const
{
    // A key not stored reads as its default: storing the default changes nothing that is read.
    std::vector<platform::SettingValue> changed;
    for (std::size_t i = 0; i < m_values.size(); ++i) {
        const platform::SettingValue& v = m_values[i];
        // Each entry is checked alone: a setting set twice with new values is passed on twice, in
        // the order set.
        if (platform::GetSetting(gAppTitle, v.section, v.key, m_defaults[i]) != v.value)
            changed.push_back(v);
    }
    return changed;
}

bool SettingsWriter::Changes() const { return !Changed().empty(); }

SettingsWriter& SettingsWriter::Take(const SettingsWriter& other)
{
    // Values and defaults are appended together so that their indexes stay in step; Other's come
    // last and so win in Value.
    m_values.insert(m_values.end(), other.m_values.begin(), other.m_values.end());
    m_defaults.insert(m_defaults.end(), other.m_defaults.begin(), other.m_defaults.end());
    return *this;
}

// Matched on the plain key, so a value given through the numbered Set is not found.
std::optional<QString> SettingsWriter::Value(const UserSetting& s) const
{
    // The last one set is the one written.
    for (auto v = m_values.rbegin(); v != m_values.rend(); ++v)
        if (v->section == Section(s) && v->key == Key(s))
            return v->value;
    return std::nullopt;
}

bool SettingsWriter::Save(const QString& what) const
{
    const std::vector<platform::SettingValue> changed = Changed();
    QString refused;
    // Nothing changed means nothing written and true; otherwise Refused, compared below with the
    // file and lock paths, tells what stopped it.
    if (changed.empty() || platform::SaveSettings(gAppTitle, changed, &refused))
        return true;
    // Once a run: a settings file that cannot be written would otherwise say so at every open,
    // page of the options and exit.
    if (std::exchange(gSettingsFailureTold, true))
        return false;
    // A file that is there and cannot be read is not written over: that is what stopped it.
    const platform::ReadFault fault = platform::SettingsReadFault(gAppTitle);
    if (refused == platform::SettingsFilePath(gAppTitle) && fault != platform::ReadFault::None &&
        fault != platform::ReadFault::Missing) {
        platform::MsgBox(QStringLiteral("FILE SAVE ERROR\r\r") + UnreadableSettingsLine(refused, fault) +
                             QStringLiteral("\r\rI have not written over it, so ") + what +
                             QStringLiteral(" could not be saved."),
                         platform::vbCritical, gAppTitle);
        return false;
    }
    // A lock that cannot be had is named with what clears it: the file itself is not at fault.
    const bool lock = refused == platform::SettingsLockPath(gAppTitle);
    platform::MsgBox(QStringLiteral("FILE SAVE ERROR\r\rI am unable to ") +
                         (lock ? QStringLiteral("lock the settings through '") : QStringLiteral("write the settings file '")) +
                         refused + QStringLiteral("' to save ") + what + QStringLiteral("...\r\r") +
                         (lock ? QStringLiteral("Close any other copy of ") + gAppTitle +
                                     QStringLiteral(" that is running; if none is, delete that file.\r\r")
                               : QString()) +
                         QStringLiteral("They will be as they were the next time ") + gAppTitle + QStringLiteral(" starts."),
                     platform::vbCritical, gAppTitle);
    return false;
}

bool WriteSetting(const UserSetting& s, const QString& value, const QString& what)
{
    // A one-setting writer: a value that reads back already is not written, and the result is
    // true.
    return SettingsWriter().Set(s, value).Save(what);
}
