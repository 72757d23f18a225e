/*
 * Starts the program up: it finds and checks the initialisation file, reads the user's options and
 * the league's default limits into globals, creates the data, export and ASCII folders, and
 * restores the main window's stored placement. League limits travel in a LeagueLimits value, and a
 * table of member pointers keeps each limit's settings key, team-file key, fallbacks and upper
 * bound in one row. Because of this, every reader and SetLeagueLimits handle all eleven limits in
 * one loop. InitDirectories builds on gAppDir, which only InitSettings sets, so it has to run
 * after it.
 */
#include "core/Gafferly.h"

#include "core/Generic.h"
#include "core/Globals.h"
#include "core/LeagueTables.h"
#include "core/LoadSaveIni.h"
#include "core/UserSettings.h"
#include "core/VbConv.h"
#include "fixtures/AscPrintout.h"
#include "platform/Files.h"
#include "platform/Modal.h"
#include "platform/ProfileFile.h"
#include "platform/System.h"

#include <QDir>
#include <algorithm>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

namespace {
// The command line kept for the rest of the run; it is reached only through StartupCommandLine,
// SetStartupCommandLine and ResetStartupCommandLine.
CommandLine gCommandLine;

// Drops one trailing slash or backslash but keeps a lone "/" so a root does not become empty;
// "C:/data//" loses only its last slash.
QString WithoutTrailingSlash(QString path)
{
    if (path.size() > 1 && (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'))))
        path.chop(1);
    return path;
}

// Success is judged by whether the path is a folder afterwards, so an existing folder counts and a
// file of that name fails.
bool MakeFolder(const QString& path)
{
    QDir().mkpath(path);
    return QFileInfo(path).isDir();
}

void CreationError(const QString& what, const QString& path)
{
    platform::MsgBox(QStringLiteral("CREATION ERROR\r\rI am unable to create the ") + what + QStringLiteral(" '") + path +
                         QStringLiteral("'..."),
                     platform::vbCritical, gAppTitle);
}

void FixedIt(const QString& folder)
{
    platform::MsgBox(QStringLiteral("FIXED IT!\r\rThe default data location has reverted to ") + folder +
                         QStringLiteral("'..."),
                     platform::vbInformation, gAppTitle);
}

// The stored placement value as twips; the default for anything that is not a number.
int TwipsSetting(const UserSetting& setting)
{
    // The setting's default text as a whole number, with 0 as the fallback; it is used whenever
    // the stored text is not numeric.
    const int def = vb::ToWholeNumber(SettingDefault(setting), 0);
    const QString text = ReadSetting(setting);
    if (!vb::IsNumeric(text))
        return def;
    return vb::ClampToInt(vb::Val(text));
}
} // namespace

namespace {
// A whole number from gIniFile's [Defaults] section; def is both the value passed for an absent
// key and the fallback for text that is not a whole number.
int ReadDefault(const char* key, int def)
{
    return vb::ToWholeNumber(IniRead(gIniFile, QStringLiteral("Defaults"), QString::fromLatin1(key), def), def);
}

// Keys of the league limits, in their order in the settings file and the team file.
struct LimitKey {
    // The key in gIniFile's [Defaults] section.
    const char* defaultsKey;
    // The key in the team file's [League] section; debug messages and LeagueLimitKey also use it.
    const char* teamKey;
    // The LeagueLimits member this row fills, so a single loop can read, clamp or write every
    // limit.
    int LeagueLimits::*field;
    // The fallback ReadLeagueDefaults uses when the Defaults key is absent or not a whole number.
    int builtIn;
    int optionsFallback;  // the options dialog's "Defaults" differ for the squad size only
    int most;             // the largest value the program can show and work with
};
// Squad numbers have two digits; a match is a tab and a block of the orders document, and a
// count of them far beyond a session's would only make opening the team crawl.
const LimitKey kLimitKeys[] = {
    {"Sessions", "NoSessions", &LeagueLimits::sessions, 16, 16, 99},
    {"Matches", "NoMatches", &LeagueLimits::matches, 3, 3, kMostMatches},
    {"Divisions", "NoDivisions", &LeagueLimits::divisions, 4, 4, 99},
    {"Teams", "NoTeams", &LeagueLimits::teams, 12, 12, 99},
    {"Players", "NoPlayers", &LeagueLimits::players, 12, 25, 99},
    {"MaxAgg", "MaxAggression", &LeagueLimits::maxAggression, 10, 10, 999},
    {"MinAgg", "MinAggression", &LeagueLimits::minAggression, 4, 4, 999},
    {"MaxMP", "MaxMP", &LeagueLimits::maxMP, 10, 10, 999},
    {"MaxApp", "MaxApp", &LeagueLimits::maxApp, 8, 8, 99},
    {"MaxUnqualApp", "MaxUnqualApp", &LeagueLimits::maxUnqualApp, 5, 5, 99},
    {"TransferDeadLine", "TransferDeadLine", &LeagueLimits::transferDeadline, 13, 13, 99},
};

// A limit outside 0 to its most is taken at the nearer end (and logged in debug mode).
LeagueLimits WithinRange(LeagueLimits l)
{
    // Each limit is clamped into 0..most and written back. For example, a Players value of 150
    // becomes 99 and -3 becomes 0, and the change is logged only in debug mode.
    for (const LimitKey& k : kLimitKeys) {
        int& value = l.*k.field;
        const int kept = std::clamp(value, 0, k.most);
        if (kept != value && gDebugMode)
            DebugLog(QStringLiteral("SetLeagueLimits"), QString::fromLatin1(k.teamKey) + QStringLiteral(" ") +
                                                           QString::number(value) + QStringLiteral(" is outside 0 to ") +
                                                           QString::number(k.most) + QStringLiteral(", ") +
                                                           QString::number(kept) + QStringLiteral(" used"));
        value = kept;
    }
    return l;
}
} // namespace

// The brace order has to follow LeagueLimits' declared members; swapping two globals here would
// silently exchange those limits.
LeagueLimits CurrentLeagueLimits()
{
    return {gNoSessions, gNoMatches,    gNoDivisions, gNoTeams,      gNoPlayers,       gMaxAggression,
            gMinAggression, gMaxMP,     gMaxApp,      gMaxUnqualApp, gTransferDeadline};
}

void SetLeagueLimits(const LeagueLimits& limits)
{
    // The limits are clamped before any global changes, so this path never leaves an out-of-range
    // limit in the globals.
    const LeagueLimits l = WithinRange(limits);
    gNoSessions = l.sessions;
    gNoMatches = l.matches;
    gNoDivisions = l.divisions;
    gNoTeams = l.teams;
    gNoPlayers = l.players;
    gMaxAggression = l.maxAggression;
    gMinAggression = l.minAggression;
    gMaxMP = l.maxMP;
    gMaxApp = l.maxApp;
    gMaxUnqualApp = l.maxUnqualApp;
    gTransferDeadline = l.transferDeadline;
}

namespace {
// The limits are read at every open: the section is looked up once for all of its keys.
LeagueLimits ReadDefaults(int LimitKey::*fallback)
{
    // The section reader is built once and every key is looked up in it, rather than reading the
    // file once per key.
    const IniSectionReader defaults(gIniFile, QStringLiteral("Defaults"));
    LeagueLimits l{};
    for (const LimitKey& k : kLimitKeys)
        l.*k.field = vb::ToWholeNumber(defaults.Read(QString::fromLatin1(k.defaultsKey), k.*fallback), k.*fallback);
    return l;
}
} // namespace

LeagueLimits ReadLeagueDefaults() { return ReadDefaults(&LimitKey::builtIn); }

LeagueLimits ReadLeagueDefaultsForOptions() { return ReadDefaults(&LimitKey::optionsFallback); }

// index must lie in 0..10, the rows of kLimitKeys; LeagueLimit uses the same numbering.
QString LeagueLimitKey(int index) { return QString::fromLatin1(kLimitKeys[index].teamKey); }

// Returns a reference into the caller's struct, so writing through it changes that struct's limit.
int& LeagueLimit(LeagueLimits& limits, int index) { return limits.*kLimitKeys[index].field; }

void ReadTeamLeagueLimits(const QString& teamFile, LeagueLimits& limits)
{
    const IniSectionReader league(teamFile, QStringLiteral("League"));
    for (const LimitKey& k : kLimitKeys) {
        // An absent key comes back as the limit's current value and so leaves it unchanged. Text
        // that ToInteger refuses becomes 0, and the result is not clamped here.
        const QString text = league.Read(QString::fromLatin1(k.teamKey), QString::number(limits.*k.field));
        limits.*k.field = vb::ToInteger(vb::Val(text)).value_or(0);
    }
}

CommandLine ParseCommandLine(const QStringList& arguments)
{
    CommandLine result;
    QStringList rest;
    for (const QString& a : arguments) {
        // DEBUG in any letter case, with or without surrounding blanks, turns debug mode on and is
        // dropped. The remaining arguments are joined with spaces, so "My", "Team.tem", "debug"
        // gives the file "My Team.tem".
        if (a.trimmed().compare(QLatin1String("DEBUG"), Qt::CaseInsensitive) == 0)
            result.debug = true;
        else
            rest << a;
    }
    result.file = rest.join(QLatin1Char(' ')).trimmed();
    return result;
}

const CommandLine& StartupCommandLine() { return gCommandLine; }
void SetStartupCommandLine(const CommandLine& commandLine) { gCommandLine = commandLine; }
void ResetStartupCommandLine() { gCommandLine = CommandLine{}; }

bool InitSettings()
{
    // The program folder always ends in a slash after this, because file names are appended to it
    // directly.
    gAppDir = platform::ProgramDir();
    if (!gAppDir.endsWith(QLatin1Char('/')))
        gAppDir += QLatin1Char('/');

    // FindEntryNoCase is a second try, so an entry the first lookup does not return still reaches
    // ProfileReadFault rather than being reported as missing.
    QString found = platform::FindFileNoCase(gAppDir, QStringLiteral("Gafferly.Ini"));
    if (found.isEmpty())
        found = platform::FindEntryNoCase(gAppDir, QStringLiteral("Gafferly.Ini"));
    const platform::ReadFault fault = found.isEmpty() ? platform::ReadFault::Missing : platform::ProfileReadFault(found);
    if (fault == platform::ReadFault::Missing) {
        platform::MsgBox(QStringLiteral("INITIALISATION FAILURE\r\rUnable to locate initialisation file '") + gAppDir +
                             QStringLiteral("Gafferly.Ini '...\r\rPlease contact Brackenfold for a new file..."),
                         platform::vbCritical, gAppTitle);
        return false;
    }
    // Its keys would all read as their defaults: no league tables, another return address.
    if (fault != platform::ReadFault::None) {
        platform::MsgBox(QStringLiteral("INITIALISATION FAILURE\r\rUnable to read initialisation file '") + found +
                             QStringLiteral("' (") + platform::ReadFaultText(fault) +
                             QStringLiteral(")...\r\rPlease contact Brackenfold for a new file..."),
                         platform::vbCritical, gAppTitle);
        return false;
    }
    // Set only once the file is known to be readable; the reads that follow go through it.
    gIniFile = found;
    // Every option would read as its default: the name asked for as at a first start, the
    // orders written to the default export folder. Nothing goes on from those.
    if (!TellSettingsUnreadable(QStringLiteral("INITIALISATION FAILURE"),
                                QStringLiteral("Unable to proceed...\r\rPlease make it readable, or move it away to "
                                               "start with new settings.")))
        return false;

    gUserName = ReadSetting(setting::UserName);
    // An empty stored name, as at a first start, prompts once and writes the answer back; the box
    // is given the Team.UserName field id for its input rule.
    if (gUserName.isEmpty()) {
        gUserName = platform::InputBox(QStringLiteral("Please enter your full name..."),
                                       QStringLiteral("Welcome to ") + gAppTitle, QString(), nullptr, "Team.UserName");
        WriteSetting(setting::UserName, gUserName, QStringLiteral("your name"));
    }

    gPrintSimple = ReadSettingBool(setting::PrintSimple);
    gPrintAskForPage = ReadSettingBool(setting::PrintAskForPage);
    gAutoSave = ReadSettingBool(setting::AutoSave);
    gSendMail = ReadSettingBool(setting::SendMail);
    gRelayMail = ReadSettingBool(setting::RelayMail);
    gRelayMailCC = ReadSetting(setting::RelayMailCC);
    // A damaged count must not build thousands of menu entries.
    gMRUCount = std::clamp(ReadSettingWhole(setting::MRUCount), 4, 20);

    // Fixed slot counts for wages, auctions, transfers and coaching; no file supplies them.
    gWageSlots = 9;
    gAuctionSlots = 8;
    gTransferSlots = 6;
    gCoachingSlots = 6;

    // The limits start from gIniFile's Defaults, clamped by SetLeagueLimits; ReadTeamLeagueLimits
    // can override them from a team file's [League] section.
    SetLeagueLimits(ReadLeagueDefaults());
    gWagesDue = ReadDefault("WagesDue", 4);

    // Element 0 is left empty, so the 22 formations sit at 1..22: 1 is 5-3-2 and 22 is SW-2-2-5.
    gFormations = {QString(),  "5-3-2",    "5-2-3",    "4-3-3",    "4-4-2",    "4-2-4",    "3-4-3",    "3-3-4",
                   "3-5-2",    "3-2-5",    "2-4-4",    "2-3-5",    "2-5-3",    "SW-5-2-2", "SW-4-2-3", "SW-4-3-2",
                   "SW-3-3-3", "SW-3-4-2", "SW-3-2-4", "SW-2-5-2", "SW-2-3-4", "SW-2-4-3", "SW-2-2-5"};
    // The extended list holds 37 formations at 1..37 in its own numbering. For example, 4-3-3 is 5
    // here but 3 in gFormations, so an index into one list does not fit the other.
    gFormationsExtended = {QString(),  "5-3-2",    "5-2-3",    "5-1-4",    "5-4-1",    "4-3-3",    "4-4-2",
                           "4-2-4",    "4-5-1",    "4-1-5",    "3-4-3",    "3-3-4",    "3-5-2",    "3-2-5",
                           "2-4-4",    "2-3-5",    "2-5-3",    "1-5-4",    "1-4-5",    "SW-5-2-2", "SW-5-3-1",
                           "SW-5-1-3", "SW-4-2-3", "SW-4-3-2", "SW-4-4-1", "SW-4-1-4", "SW-3-3-3", "SW-3-4-2",
                           "SW-3-2-4", "SW-3-1-5", "SW-3-5-1", "SW-2-5-2", "SW-2-3-4", "SW-2-4-3", "SW-2-2-5",
                           "SW-1-4-4", "SW-1-3-5", "SW-1-5-3"};
    return true;
}

// True only when the file exists but cannot be read, so a missing file gives false; unlike
// InitSettings, it looks the file up with FindEntryNoCase alone.
bool LeagueFileUnreadable()
{
    const QString found = platform::FindEntryNoCase(gAppDir, QStringLiteral("Gafferly.Ini"));
    const platform::ReadFault fault = found.isEmpty() ? platform::ReadFault::Missing : platform::ProfileReadFault(found);
    return fault != platform::ReadFault::None && fault != platform::ReadFault::Missing;
}

void InitDirectories()
{
    // The program folder without its slash; a configured folder equal to it is neither created nor
    // checked.
    const QString p = WithoutTrailingSlash(gAppDir);
    const QString defaultData = SettingDefault(setting::DefaultDir);
    const QString defaultExport = SettingDefault(setting::ExportDir);

    gDataDir = WithoutTrailingSlash(ReadSetting(setting::DefaultDir));
    // The default folder is created even when a user-defined one is set, so it can stand in for
    // the user's folder below.
    if (!MakeFolder(defaultData))
        CreationError(QStringLiteral("default save location"), defaultData);
    // A user folder that cannot be made is replaced only if the default folder exists; otherwise
    // gDataDir keeps the failed path after the error box.
    if (gDataDir != p && !MakeFolder(gDataDir)) {
        CreationError(QStringLiteral("user-defined data location"), gDataDir);
        if (QFileInfo(defaultData).isDir()) {
            gDataDir = defaultData;
            FixedIt(gDataDir);
        }
    }

    // Old .bk? files in the data folder are offered for removal, with No as the default button; a
    // file that cannot be removed is not reported.
    const QStringList backups = platform::FindFilesNoCase(gDataDir, QStringLiteral("*.bk?"));
    if (!backups.isEmpty()) {
        const int answer = platform::Ask(
            QStringLiteral("SPRING CLEAN!!\r\rI have located ") + QString::number(backups.size()) +
                QStringLiteral(" old backup files (.bk?) in your default directory. This feature is no-longer "
                               "supported by the Gafferly programme.\r\rWould you like me to remove these files ?"),
            platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2 | platform::vbKeepNo, gAppTitle);
        if (answer == platform::vbYes)
            for (const QString& name : backups)
                QFile::remove(gDataDir + QLatin1Char('/') + name);
    }

    // The export folder goes through the same steps as the data folder above.
    gExportDir = WithoutTrailingSlash(ReadSetting(setting::ExportDir));
    if (!MakeFolder(defaultExport))
        CreationError(QStringLiteral("default export location"), defaultExport);
    if (gExportDir != p && !MakeFolder(gExportDir)) {
        CreationError(QStringLiteral("user-defined export location"), gExportDir);
        if (QFileInfo(defaultExport).isDir()) {
            gExportDir = defaultExport;
            FixedIt(gExportDir);
        }
    }

    // The ASCII folder has no user setting and no fallback; a failure to create it is only
    // reported.
    const QString asc = AscFolder();
    if (!MakeFolder(asc))
        CreationError(QStringLiteral("default ASCII save location"), asc);
}

Placement ReadStoredPlacement()
{
    // result starts with Placement's defaults, and stored values replace them only after passing
    // the checks below.
    Placement result;
    Placement stored;
    stored.top = TwipsSetting(setting::WindowTop);
    stored.left = TwipsSetting(setting::WindowLeft);
    stored.height = TwipsSetting(setting::WindowHeight);
    stored.width = TwipsSetting(setting::WindowWidth);

    // Smaller than the default size is too small to use.
    if (stored.height >= result.height && stored.width >= result.width) {
        // Height and width are taken together: if either is below its default, both stay at the
        // default.
        result.height = stored.height;
        result.width = stored.width;
    }
    // Twips become pixels by integer division by kTwipsPerPixel; the rectangle pairs the stored
    // position with the size chosen above.
    const QRect window(stored.left / kTwipsPerPixel, stored.top / kTwipsPerPixel, result.width / kTwipsPerPixel,
                       result.height / kTwipsPerPixel);
    const QList<QScreen*> screens = QGuiApplication::screens();
    // With no screens reported, the stored position is accepted as it is.
    bool onScreen = screens.isEmpty();
    for (const QScreen* screen : screens) {
        // At least a corner's worth of the window must be on a screen to be reachable.
        const QRect visible = screen->availableGeometry().intersected(window);
        // The window counts as reachable when one screen shows at least 50 by 30 pixels of it; a
        // window stored far off every screen keeps the default top and left, while its stored size
        // still applies.
        if (visible.width() >= 50 && visible.height() >= 30)
            onScreen = true;
    }
    if (onScreen) {
        result.top = stored.top;
        result.left = stored.left;
    }
    return result;
}

