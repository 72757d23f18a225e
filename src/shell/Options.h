#pragma once
// The options dialog's four pages apart from their widgets: what each page shows, loaded from
// the open team file, the per-user settings and the shared state, and saved back there.
#include "core/Gafferly.h"
#include "core/UserSettings.h"

#include <QString>
#include <array>
#include <optional>

namespace options {

// [Team] of the team file. Division and position are the stored numbers; saving takes "" for a
// list with nothing selected.
struct TeamPage {
    QString user, teamNo, team, division, position, sps, mps, pps, discovered;
    QString weatherTemp, weatherWind, derby1, derby2;
};
TeamPage LoadTeamSettings();
// An empty user, team number, team name or derby leaves what is stored. The user name, a per-user
// setting, is set on Settings for the caller to write.
void SaveTeamSettings(const TeamPage& page, SettingsWriter& settings);

// Values that are kept but marked as impossible.
bool SpsMarked(const QString& sps);
bool DiscoveredMarked(const QString& discovered);

// [League] of the team file; limits in the order of LeagueLimitKey.
struct LeaguePage {
    QString leagueName;
    std::array<QString, kLeagueLimitCount> limits;
};
LeaguePage LoadLeagueSettings();
// A limit whose leading number is 0 (or none) is not saved.
void SaveLeagueSettings(const LeaguePage& page);
// Takes a league limit at once, as leaving its box does (index of LeagueLimitKey). The
// fixture list and the stored session are left alone: a count typed down and back on the way
// to the final one must not cost a fixture.
void SetLeagueLimit(int index, double value);
// The fixture list and the session number follow the number of sessions: sessions beyond it
// are dropped as a load drops them, and the session number stays within the season. Run once,
// when the dialog is closed with the final count.
void FitSeasonToSessions();
// The whole number a League page box saves from its text; nothing when it saves none.
std::optional<int> LimitToSave(const QString& typed);
// What a new number of sessions would do to the season before it is kept: a season that ends
// before the current session is refused (the session is changed in the fixture list), and one
// that drops fixtures of later sessions is asked about. The box's text, or "" when neither.
struct SessionsCheck {
    bool refused = false;
    QString text;
};
SessionsCheck CheckSessionsCount(int sessions);
// What fewer matches in a session would do to the orders before it is kept: the current
// session's matches it takes away (MatchesBefore: the count they were sent by) whose orders the
// team file holds are named in a question; "" when there are none.
QString CheckMatchesCount(int matchesBefore, int matches);

// The per-user program options and the open team's full-data mode.
struct ProgramPage {
    QString dataDir, exportDir;
    bool lastSession = false, printSimple = false, printAskForPage = false, autoSave = false;
    QString mru;
};
ProgramPage LoadProgramSettings();
// The per-user options are set on Settings for the caller to write; the team file's mode is
// written as ever.
void SaveProgramSettings(const ProgramPage& page, SettingsWriter& settings);
// The recently-used count as the box keeps it: a plain number, at least 4.
QString MruCountText(const QString& typed);

// How File > Create sends the orders.
enum EmailOption { kNoOption = -1, kRelay = 0, kMailClient = 1, kByHand = 2 };
struct EmailPage {
    int option = kNoOption;
    QString copyAddress;
};
EmailPage LoadEmailSettings();
// Set on Settings for the caller to write.
void SaveEmailSettings(const EmailPage& page, SettingsWriter& settings);
QString EmailExplanation(int option);
// Why a relay choice cannot be kept (the box's text), or "" when it can.
QString RelayCheckMessage(const EmailPage& page);

// Moves the open team with its fixture, auxiliary and ".asc" files to the folder of
// chosenPath, under that file name; asks before replacing a file there. The data folder and
// the team's files change only when every copy succeeded. False when nothing changed.
bool MoveTeamToFolder(const QString& chosenPath);

} // namespace options
