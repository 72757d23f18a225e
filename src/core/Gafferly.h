#pragma once
// Start-up: the entry procedure, the user's options and the league defaults, the folders.
#include <QString>
#include <QStringList>

struct CommandLine {
    QString file;        // the team file to open, "" for none
    bool debug = false;  // "DEBUG" given as a word of its own, in any case
};
CommandLine ParseCommandLine(const QStringList& arguments);
// The command line the program was started with (arguments after the program's name).
const CommandLine& StartupCommandLine();
void SetStartupCommandLine(const CommandLine& commandLine);
void ResetStartupCommandLine();

bool InitSettings();
// The league settings file is there but cannot be read (InitSettings has said so).
bool LeagueFileUnreadable();

// The eleven league limits a team file carries.
struct LeagueLimits {
    int sessions, matches, divisions, teams, players, maxAggression, minAggression, maxMP, maxApp, maxUnqualApp,
        transferDeadline;
};
LeagueLimits CurrentLeagueLimits();
// Sets the shared limits, each kept within what the program can work with (0 to 99 for most,
// 0 to kMostMatches matches).
void SetLeagueLimits(const LeagueLimits& limits);
constexpr int kMostMatches = 20;
// The "Defaults" of the league settings file (the built-in defaults for keys it lacks).
LeagueLimits ReadLeagueDefaults();
// The same for the options dialog's "Defaults" button, whose fallback squad size is 25.
LeagueLimits ReadLeagueDefaultsForOptions();

// The limits one by one, in the order of the team file's [League] keys.
constexpr int kLeagueLimitCount = 11;
QString LeagueLimitKey(int index);  // the team file's key
int& LeagueLimit(LeagueLimits& limits, int index);
// The [League] values of a team file; a key that is missing keeps the value in limits, one that
// is not a number gives 0.
void ReadTeamLeagueLimits(const QString& teamFile, LeagueLimits& limits);
void InitDirectories();

// Window placement in twips as stored, checked against the screens: a placement that is not a
// number, too small to use or off every screen falls back to the defaults.
struct Placement {
    int top = 0, left = 0, height = 1200, width = 1600;  // twips
};
Placement ReadStoredPlacement();
constexpr int kTwipsPerPixel = 15;
