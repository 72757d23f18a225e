/*
 * Moves the options pages' values between the open team file's INI sections, the shared globals
 * and the stored program settings, and moves the team's files to another folder. Each Load
 * function fills a page struct from the file and the globals; its Save counterpart writes the page
 * back, updating the globals and, through the given SettingsWriter, the stored settings. The Check
 * functions only build the question or refusal text a caller shows before applying a new season or
 * session length; FitSeasonToSessions then trims the in-memory fixture list and session number to
 * match. MoveTeamToFolder writes all the team's files to the new place as one set and repoints the
 * globals only once that has succeeded.
 */
#include "shell/Options.h"

#include "core/Globals.h"
#include "core/LoadSaveIni.h"
#include "core/NewTeamFile.h"
#include "core/TeamFile.h"
#include "core/UserSettings.h"
#include "core/VbConv.h"
#include "fixtures/AscPrintout.h"
#include "fixtures/FixtureFile.h"
#include "fixtures/FixtureListSave.h"
#include "fixtures/FixtureRules.h"
#include "platform/AtomicFile.h"
#include "platform/Cp1252.h"
#include "platform/Mail.h"
#include "platform/Modal.h"

#include <QDir>
#include <algorithm>
#include <optional>
#include <QFileInfo>
#include <vector>

namespace options {
namespace {
// The stored text for a true LastSessionInfo; any other stored text reads as false, and an absent
// key reads as "No".
const QString kYes = QStringLiteral("Yes");

// Boolean settings are stored as the words "True" and "False", not as digits.
QString BoolText(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

// A limit's value as the shared variable takes it; nothing when out of range.
std::optional<int> LimitValue(double value) { return vb::ToInteger(value); }

// "1 match", "2 matches".
QString Counted(int n, const char* one, const char* more)
{
    // Only exactly 1 takes the singular: 0 gives "0 matches".
    return QString::number(n) + QLatin1Char(' ') + QLatin1String(n == 1 ? one : more);
}
} // namespace

// Every key comes from one reader of the [Team] section; absent keys give "0" for TeamNo, MPs, PPs
// and Discovered, "2" for SPs, and empty text for the rest. The user name is taken from the
// global, not from the file.
TeamPage LoadTeamSettings()
{
    const IniSectionReader team(gTeamFile, QStringLiteral("Team"));
    TeamPage p;
    p.user = gUserName;
    p.teamNo = team.Read(QStringLiteral("TeamNo"), QStringLiteral("0"));
    p.team = team.Read(QStringLiteral("TeamName"));
    p.division = team.Read(QStringLiteral("Division"));
    p.position = team.Read(QStringLiteral("LeaguePos"));
    p.sps = team.Read(QStringLiteral("SPs"), QStringLiteral("2"));
    p.mps = team.Read(QStringLiteral("MPs"), QStringLiteral("0"));
    p.pps = team.Read(QStringLiteral("PPs"), QStringLiteral("0"));
    p.discovered = team.Read(QStringLiteral("Discovered"), QStringLiteral("0"));
    p.weatherTemp = team.Read(QStringLiteral("WeatherTemp"));
    p.weatherWind = team.Read(QStringLiteral("WeatherWind"));
    p.derby1 = team.Read(QStringLiteral("Derby1"));
    p.derby2 = team.Read(QStringLiteral("Derby2"));
    return p;
}

void SaveTeamSettings(const TeamPage& page, SettingsWriter& settings)
{
    const IniSection team(gTeamFile, QStringLiteral("Team"));
    // Returns the stripped value so callers can update a global from exactly what was stored; an
    // empty value leaves the stored key as it was.
    auto writeUnlessEmpty = [&team](const char* key, const QString& typed) {
        const QString value = StripUnstorable(typed);
        if (!value.isEmpty())
            team.Write(QString::fromLatin1(key), value);
        return value;
    };
    // A non-empty user name goes to three places: the team file's UserName key, the global and the
    // stored settings.
    const QString user = writeUnlessEmpty("UserName", page.user);
    if (!user.isEmpty()) {
        gUserName = user;
        settings.Set(setting::UserName, user);
    }
    writeUnlessEmpty("TeamNo", page.teamNo);
    const QString name = writeUnlessEmpty("TeamName", page.team);
    if (!name.isEmpty())
        gTeamName = name;
    writeUnlessEmpty("Division", page.division);
    writeUnlessEmpty("LeaguePos", page.position);
    // The four point counts are written even when empty, unlike the text keys around them.
    team.Write(QStringLiteral("SPs"), StripUnstorable(page.sps));
    team.Write(QStringLiteral("MPs"), StripUnstorable(page.mps));
    team.Write(QStringLiteral("PPs"), StripUnstorable(page.pps));
    team.Write(QStringLiteral("Discovered"), StripUnstorable(page.discovered));
    writeUnlessEmpty("WeatherTemp", page.weatherTemp);
    writeUnlessEmpty("WeatherWind", page.weatherWind);
    writeUnlessEmpty("Derby1", page.derby1);
    writeUnlessEmpty("Derby2", page.derby2);
}

// Marked when the typed value is below 1, e.g. "0" or "0.5".
bool SpsMarked(const QString& sps) { return vb::Val(sps) < 1; }
bool DiscoveredMarked(const QString& discovered) { return vb::Val(discovered) > gNoPlayers; }

// The league name is shown upper-cased; a limit missing from the file shows the limit currently in
// memory, so the page never shows a blank limit.
LeaguePage LoadLeagueSettings()
{
    const IniSectionReader league(gTeamFile, QStringLiteral("League"));
    LeaguePage p;
    p.leagueName = platform::ToUpperCp1252(league.Read(QStringLiteral("LeagueName")));
    LeagueLimits current = CurrentLeagueLimits();
    for (int i = 0; i < kLeagueLimitCount; ++i)
        p.limits[i] = league.Read(LeagueLimitKey(i), QString::number(LeagueLimit(current, i)));
    return p;
}

// An out-of-range value changes nothing; otherwise only the limit at index changes and the others
// are put back as they were.
void SetLeagueLimit(int index, double value)
{
    const std::optional<int> whole = LimitValue(value);
    if (!whole)
        return;
    LeagueLimits limits = CurrentLeagueLimits();
    LeagueLimit(limits, index) = *whole;
    SetLeagueLimits(limits);
}

void SaveLeagueSettings(const LeaguePage& page)
{
    const IniSection league(gTeamFile, QStringLiteral("League"));
    const QString name = StripUnstorable(page.leagueName);
    if (!name.isEmpty())
        league.Write(QStringLiteral("LeagueName"), name);
    // A limit is saved only when it is above 0 and fits an int: "0" or "-3" leaves both the file
    // and memory as they were. The file gets the stripped text as typed, memory gets its converted
    // value.
    for (int i = 0; i < kLeagueLimitCount; ++i) {
        const QString text = StripUnstorable(page.limits[i]);
        const double value = vb::Val(text);
        if (value > 0 && LimitValue(value)) {
            league.Write(LeagueLimitKey(i), text);
            SetLeagueLimit(i, value);
        }
    }
}

// Index 0 of gFixtures is not a session, so a season of n sessions needs n + 1 entries. A list
// holding more than that one entry is resized: with 10 sessions and 13 entries, sessions 11 and 12
// are dropped.
void FitSeasonToSessions()
{
    const int sessions = std::max(0, gNoSessions);
    if (gFixtures.size() > 1 && gFixtures.size() != static_cast<std::size_t>(sessions) + 1)
        gFixtures.resize(static_cast<std::size_t>(sessions) + 1);
    if (sessions < 1)
        gFixturesLoaded = false;
    // The session number is kept within 1 to the session count (1 when there are none): session 14
    // with 12 sessions becomes 12, written to the team file when one is open.
    const int session = std::clamp(gSessionNo, 1, std::max(1, sessions));
    if (session != gSessionNo) {
        gSessionNo = session;
        if (!gTeamFile.isEmpty())
            IniWrite(gTeamFile, QStringLiteral("Team"), QStringLiteral("SessionNo"), session);
    }
}

// The same rule SaveLeagueSettings applies: nothing for a value of 0 or less, or one too large for
// an int.
std::optional<int> LimitToSave(const QString& typed)
{
    const double value = vb::Val(StripUnstorable(typed));
    if (value <= 0)
        return std::nullopt;
    return LimitValue(value);
}

// Refused outright when the season would end before the current session. Otherwise the text is
// only a question, set when loaded fixtures would be dropped; empty text means nothing needs
// asking.
SessionsCheck CheckSessionsCount(int sessions)
{
    SessionsCheck check;
    if (sessions < gSessionNo) {
        check.refused = true;
        check.text = QStringLiteral("SESSIONS IN A SEASON\r\rThe current session is ") + QString::number(gSessionNo) +
                     QStringLiteral(", so the season cannot end with session ") + QString::number(sessions) +
                     QStringLiteral(".\r\rTo work on an earlier session, change the session in the fixture list "
                                    "(Tools, Fixture List, Change Session No) first.");
        return check;
    }
    if (!gFixturesLoaded)
        return check;
    int dropped = 0;
    for (std::size_t s = static_cast<std::size_t>(sessions) + 1; s < gFixtures.size(); ++s)
        dropped += static_cast<int>(gFixtures[s].Fixtures.size()) - 1;
    if (dropped > 0)
        check.text = QStringLiteral("SHORTER SEASON\r\rA season of ") + Counted(sessions, "session", "sessions") +
                     QStringLiteral(" removes ") + Counted(dropped, "fixture", "fixtures") +
                     QStringLiteral(" of the sessions after session ") + QString::number(sessions) +
                     QStringLiteral(" from your fixture list.\r\rDo you want ") +
                     Counted(sessions, "session", "sessions") + QStringLiteral(" in a season ?");
    return check;
}

// Empty when no team file is open or no orders would be lost; otherwise the question to ask before
// the match count changes.
QString CheckMatchesCount(int matchesBefore, int matches)
{
    if (gTeamFile.isEmpty())
        return QString();
    const int now = SessionMatchCountWith(gSessionNo, matchesBefore);
    const int after = SessionMatchCountWith(gSessionNo, matches);
    std::vector<int> unsent;
    // The matches that the new count cuts from the current session: 6 matches now and 4 after
    // checks matches 5 and 6 for orders.
    for (int m = after + 1; m <= now; ++m)
        if (MatchHasOrders(gTeamFile, m))
            unsent.push_back(m);
    if (unsent.empty())
        return QString();
    const auto inASession = [](int n) { return Counted(n, "match", "matches") + QStringLiteral(" in a session"); };
    return QStringLiteral("MATCH ORDERS WILL NOT BE SENT\r\rWith ") + inASession(matches) + QStringLiteral(", session ") +
           QString::number(gSessionNo) + QStringLiteral(" has ") + QString::number(after) +
           QStringLiteral(" and these orders are no longer sent:\r\r") + MatchOrdersLines(unsent).join(QLatin1Char('\r')) +
           QStringLiteral("\r\rDo you want ") + inASession(matches) + QStringLiteral(" ?\r\rNo keeps ") +
           inASession(matchesBefore) + QStringLiteral(", and your orders are sent as they are.");
}

// Folders come from the stored settings, falling back to the globals; the other values come
// straight from the globals.
ProgramPage LoadProgramSettings()
{
    ProgramPage p;
    p.dataDir = ReadSettingOr(setting::DefaultDir, gDataDir);
    p.exportDir = ReadSettingOr(setting::ExportDir, gExportDir);
    p.lastSession = IniRead(gTeamFile, QStringLiteral("LastSession"), QStringLiteral("LastSessionInfo"),
                            QStringLiteral("No")) == kYes;
    p.printSimple = gPrintSimple;
    p.printAskForPage = gPrintAskForPage;
    p.autoSave = gAutoSave;
    p.mru = QString::number(gMRUCount);
    return p;
}

void SaveProgramSettings(const ProgramPage& page, SettingsWriter& settings)
{
    // An empty folder box keeps the folder in use.
    if (!page.dataDir.isEmpty()) {
        gDataDir = page.dataDir;
        settings.Set(setting::DefaultDir, gDataDir);
    }
    if (!page.exportDir.isEmpty()) {
        gExportDir = page.exportDir;
        settings.Set(setting::ExportDir, gExportDir);
    }
    IniWrite(gTeamFile, QStringLiteral("LastSession"), QStringLiteral("LastSessionInfo"),
             page.lastSession ? kYes : QStringLiteral("No"));
    gPrintSimple = page.printSimple;
    settings.Set(setting::PrintSimple, BoolText(gPrintSimple));
    gPrintAskForPage = page.printAskForPage;
    settings.Set(setting::PrintAskForPage, BoolText(gPrintAskForPage));
    gAutoSave = page.autoSave;
    settings.Set(setting::AutoSave, BoolText(gAutoSave));
    // Goes through MruCountText, so the stored count is always between 4 and 99.
    gMRUCount = MruCountText(page.mru).toInt();
    settings.Set(setting::MRUCount, QString::number(gMRUCount));
}

QString MruCountText(const QString& typed)
{
    // "2" gives 4, "150" gives 99, and "12.5" rounds half to even to 12.
    const double value = vb::RoundHalfEven(vb::Val(typed));
    // Every entry is a menu item made at once: a mistyped huge count would hang the window.
    const int count = value < 4 ? 4 : value > 99 ? 99 : static_cast<int>(value);
    return QString::number(count);
}

EmailPage LoadEmailSettings()
{
    EmailPage p;
    // Relay wins when both flags are set, and by hand is shown only when neither is.
    p.option = gRelayMail ? kRelay : gSendMail ? kMailClient : kByHand;
    p.copyAddress = gRelayMailCC;
    return p;
}

void SaveEmailSettings(const EmailPage& page, SettingsWriter& settings)
{
    // At most one of the two flags ends up true; kByHand and any unknown option clear both.
    gRelayMail = page.option == kRelay;
    gSendMail = !gRelayMail && page.option == kMailClient;
    gRelayMailCC = StripUnstorable(page.copyAddress);
    settings.Set(setting::RelayMail, BoolText(gRelayMail))
        .Set(setting::RelayMailCC, gRelayMailCC)
        .Set(setting::SendMail, BoolText(gSendMail));
}

// Any option other than the three gives empty text.
QString EmailExplanation(int option)
{
    switch (option) {
    case kRelay:
        return QStringLiteral("This option will relay your orders via the Gafferly site. If you enter your email "
                              "address in the field provided you will be sent a copy of your orders and you will "
                              "also receive an auto-response from Brackenfold when your orders have been received");
    case kMailClient:
        return QStringLiteral("This option will attempt to send your orders using an old protocol called MAPI and "
                              "probably won't work on a modern PC. It requires a 32-bit mail client like Outlook or "
                              "Thunderbird to be installed on your computer. It will NOT work with webmail clients "
                              "like gmail, yahoo or hotmail.");
    case kByHand:
        return QStringLiteral("If you select this option you will need to manually attach the .vyi file and .rtf "
                              "file to an email and the send the email yourself. Remember to put the league name "
                              "in the title so that you get an auto-response from Brackenfold.");
    default:
        return QString();
    }
}

// Empty when the option is not relay or the address passes.
QString RelayCheckMessage(const EmailPage& page)
{
    if (page.option != kRelay)
        return QString();
    // Blanks around a stored address are not part of it: the relay is given it trimmed.
    const QString address = page.copyAddress.trimmed();
    if (address.isEmpty())
        return QStringLiteral("ERROR: You have selected relay email option but you have not entered your email "
                              "address to receive copy emails");
    // Only the first "@" is looked at: it must not be missing (-1) or first (0) and must not be
    // the last character, so "a@b" passes while "@b" and "ab@" fail.
    const qsizetype at = address.indexOf(QLatin1Char('@'));
    // A character the relay cannot take, stored before its box refused one, fails here, not at send.
    const bool relayTakes = std::all_of(address.begin(), address.end(), platform::IsMailAddressChar);
    if (at < 1 || at == address.size() - 1 || !relayTakes)
        return QStringLiteral("ERROR: You have selected relay email option but you do not appear to have entered a "
                              "valid email address");
    return QString();
}

// False when nothing was moved: no team open, the same path in any letter case, a replace
// declined, or a write that failed. The old files are left where they were.
bool MoveTeamToFolder(const QString& chosenPath)
{
    if (gTeamFile.isEmpty() || chosenPath.compare(gTeamFile, Qt::CaseInsensitive) == 0)
        return false;
    const QFileInfo chosen(chosenPath);
    const QString folder = chosen.absolutePath();
    const QString name = chosen.fileName();
    // The companions take the chosen name's stem: "Reds.vyd" gives "Reds.Fxt" and "Reds.Aux", and
    // a name without a dot is its own stem.
    const QString stem = name.left(name.lastIndexOf(QLatin1Char('.')) < 0 ? name.size() : name.lastIndexOf(QLatin1Char('.')));

    struct Copy {
        QString from, to;
    };
    std::vector<Copy> copies{{gTeamFile, folder + QLatin1Char('/') + name}};
    const QString fixtureFile = folder + QLatin1Char('/') + stem + QStringLiteral(".Fxt");
    const QString auxFile = folder + QLatin1Char('/') + stem + QStringLiteral(".Aux");
    const QString ascFile = AscFolder(folder) + QLatin1Char('/') + QFileInfo(gAscFile).fileName();
    // A companion is copied only when it exists as a regular file and is not already at its
    // target.
    for (const Copy& c : {Copy{gFixtureFile, fixtureFile}, Copy{gAuxFile, auxFile}, Copy{gAscFile, ascFile}})
        if (!c.from.isEmpty() && QFileInfo(c.from).isFile() && c.from.compare(c.to, Qt::CaseInsensitive) != 0)
            copies.push_back(c);

    // Each target already there is asked about in turn; the first answer other than Yes ends the
    // move before anything is written.
    for (const Copy& c : copies) {
        if (!QFileInfo::exists(c.to))
            continue;
        const int answer = platform::Ask(QStringLiteral("FILE EXISTS\r\r'") + QDir::toNativeSeparators(c.to) +
                                                QStringLiteral("' already exists.\r\rDo you want to replace it ?"),
                                            platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2 |
                                                platform::vbKeepNo,
                                            gAppTitle);
        if (answer != platform::vbYes)
            return false;
    }

    // Flushed before any file is read below, so the copies are taken after it.
    IniFlushCache();
    auto copyError = [](const Copy& c) {
        platform::MsgBox(QStringLiteral("FILE COPY ERROR\r\rUnable to copy '") + QDir::toNativeSeparators(c.from) +
                             QStringLiteral("' to '") + QDir::toNativeSeparators(c.to) +
                             QStringLiteral("'.\r\rYour team stays where it was..."),
                         platform::vbCritical, gAppTitle);
        return false;
    };
    // The team's files arrive in the new folder together, through the journal beside the new team
    // file: a stop half way never leaves a team there without its fixture list or auxiliary file.
    QList<platform::FileBytes> files;
    for (const Copy& c : copies) {
        QByteArray bytes;
        if (!platform::ReadWholeFile(c.from, bytes) || !QDir().mkpath(QFileInfo(c.to).absolutePath()))
            return copyError(c);
        files.append({c.to, bytes});
    }
    QString refused;
    // The journal's path comes from the new team file, the first entry of copies.
    const platform::SetWrite written = platform::WriteFileSetAtomic(TeamJournalPath(copies.front().to), files, &refused);
    if (written == platform::SetWrite::Unfinished) {
        platform::MsgBox(QStringLiteral("FILE SAVE INCOMPLETE\r\rYour team's files are written but could not all be put "
                                        "in place in '") +
                             QDir::toNativeSeparators(folder) +
                             QStringLiteral("'. They will be put in place when the team is opened from there; your "
                                            "team stays where it was."),
                         platform::vbExclamation, gAppTitle);
        return false;
    }
    if (written == platform::SetWrite::NotSaved) {
        // The copy named is the one whose target the write refused, or the team file when refused
        // matches no target.
        const auto named = std::find_if(copies.begin(), copies.end(), [&refused](const Copy& c) { return c.to == refused; });
        return copyError(named == copies.end() ? copies.front() : *named);
    }
    // Only now do the globals point at the new files; the new data folder is set in memory only,
    // and gAscFile is repointed only when the team had one.
    gDataDir = folder;
    gTeamFile = copies.front().to;
    gFixtureFile = fixtureFile;
    gAuxFile = auxFile;
    if (!gAscFile.isEmpty())
        gAscFile = ascFile;
    return true;
}

} // namespace options
