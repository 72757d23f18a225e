#pragma once
// The per-user settings in one table: section, key and the default used when the key is absent.
// Start-up, the main window, the dialogs and the options read and write them through here, so
// that each key and its default are written down once. Every value is stored as text: Booleans
// as "True"/"False", numbers as their digits.
#include "platform/Settings.h"

#include <QString>
#include <optional>
#include <vector>

struct UserSetting {
    const char* section;
    const char* key;
    const char* defaultText;
    bool belowProgramFolder = false;  // the default is that folder below the program folder
};

namespace setting {
inline constexpr UserSetting UserName{"Settings", "UserName", ""};  // asked for at start-up
inline constexpr UserSetting UserEMail{"Settings", "UserEMail", ""};
inline constexpr UserSetting UserPhone{"Settings", "UserPhone", ""};
inline constexpr UserSetting PrintSimple{"Settings", "PrintSimple", "False"};
inline constexpr UserSetting PrintAskForPage{"Settings", "PrintAskForPage", "False"};
inline constexpr UserSetting AutoSave{"Settings", "AutoSave", "True"};
inline constexpr UserSetting SendMail{"Settings", "SendMail", "True"};
inline constexpr UserSetting RelayMail{"Settings", "RelayMail", "False"};
inline constexpr UserSetting RelayMailCC{"Settings", "RelayMailCC", ""};
inline constexpr UserSetting MRUCount{"Settings", "MRU Count", "4"};
inline constexpr UserSetting MRU{"Settings", "MRU", ""};  // numbered: MRU1 is the newest
inline constexpr UserSetting WindowState{"Settings", "WindowState", ""};  // "" is maximised
inline constexpr UserSetting WindowTop{"Settings", "WindowTop", "0"};
inline constexpr UserSetting WindowLeft{"Settings", "WindowLeft", "0"};
inline constexpr UserSetting WindowHeight{"Settings", "WindowHeight", "1200"};
inline constexpr UserSetting WindowWidth{"Settings", "WindowWidth", "1600"};
inline constexpr UserSetting WeWantGrubbsy{"Settings", "WeWantGrubbsy", "False"};
inline constexpr UserSetting DefaultDir{"User", "DefaultDir", "Files", true};
inline constexpr UserSetting ExportDir{"User", "ExportDir", "To Brackenfold", true};
} // namespace setting

// Every setting of the table, in its order.
const std::vector<UserSetting>& AllUserSettings();

// The default of a setting; folders below the program folder as full paths, without a
// trailing slash.
QString SettingDefault(const UserSetting& setting);

// The settings file is there and cannot be read (no permission, not a regular file, over the
// size limit): every key would read as its default, and the manager's name, folders and mail
// choices would be taken for a first start's. False, after a critical box that names the file,
// why, and Outcome under Heading; true, with no box, when it can be read or is not there.
bool TellSettingsUnreadable(const QString& heading, const QString& outcome);
// The same without the box: true when the file is there and cannot be read.
bool SettingsUnreadable();

// The stored text, or the default when the key is absent.
QString ReadSetting(const UserSetting& setting);
// With another default than the table's (the folder in use, for example).
QString ReadSettingOr(const UserSetting& setting, const QString& defaultValue);
// Of a numbered setting ("MRU" + n).
QString ReadSetting(const UserSetting& setting, int n);
// As a Boolean ("True"/"False" in any case, or a number); the default for anything else.
bool ReadSettingBool(const UserSetting& setting);
// As a whole number; the default for a text that is not a number.
int ReadSettingWhole(const UserSetting& setting);

// The keys of one writer (a page of the options, the contact details, the window placement),
// set together and written with one rewrite of the settings file, so that a kill leaves all of
// them or none; only keys whose text differs from what is read (the stored text, or the default
// of a key not stored) are written, and nothing when none does. The
// first failed write of a run is reported in a box that names the settings file and what was not
// saved (a phrase such as "your e-mail settings"); Save then returns false.
class SettingsWriter {
public:
    SettingsWriter& Set(const UserSetting& setting, const QString& value);
    // Of a numbered setting ("MRU" + n).
    SettingsWriter& Set(const UserSetting& setting, int n, const QString& value);
    bool Save(const QString& what) const;
    // True when Save would write: a value differs from what is read.
    bool Changes() const;
    // Other's keys join these, to be written in the same rewrite.
    SettingsWriter& Take(const SettingsWriter& other);
    // The text set for a setting, when it is set.
    std::optional<QString> Value(const UserSetting& setting) const;

private:
    std::vector<platform::SettingValue> Changed() const;
    std::vector<platform::SettingValue> m_values;
    std::vector<QString> m_defaults;  // of each value's setting
};

// The next failed write is reported again (a new run of the program, or a test).
void ForgetSettingsFailure();

// A writer of one key.
bool WriteSetting(const UserSetting& setting, const QString& value, const QString& what);
