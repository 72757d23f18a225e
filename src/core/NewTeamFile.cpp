/*
 * Builds the text of a new team file section by section, turns it into Windows-1252 bytes and
 * writes it to disk. Skeleton collects CR LF-ended lines. SkeletonText fills the league, team,
 * slot and match sections from the dialog values and the league globals, with WriteMatch adding
 * one section per match. DataNewFile drops what the profile layer holds for the path before and
 * after writing. When the auxiliary file of the same name needs the new backup, it writes both
 * files as one journalled set.
 */
#include "core/NewTeamFile.h"

#include "core/Generic.h"
#include "core/Globals.h"
#include "core/TeamFile.h"
#include "fixtures/FixtureFile.h"
#include "platform/AtomicFile.h"
#include "platform/Cp1252.h"
#include "platform/ProfileFile.h"


namespace {

// Logs only in debug mode, under the name DataNewFile.
void Log(const char* action)
{
    if (gDebugMode)
        DebugLog(QStringLiteral("DataNewFile"), QString::fromLatin1(action));
}

class Skeleton {
public:
    void Section(const QString& name) { Line(QLatin1Char('[') + name + QLatin1Char(']')); }
    // With no value the line is "Key=", a key that is present with an empty value and so reads
    // back as "" rather than as a default.
    void Key(const QString& key, const QString& value = QString())
    {
        // A value is one line, whatever the box held.
        QString v = value;
        v.replace(QLatin1Char('\r'), QLatin1Char(' '));
        v.replace(QLatin1Char('\n'), QLatin1Char(' '));
        Line(key + QLatin1Char('=') + v);
    }
    void Key(const QString& key, int value) { Key(key, QString::number(value)); }
    // Numbered("Aggression", 3, "0") writes "Aggression3=0".
    void Numbered(const QString& key, int i, const QString& value = QString()) { Key(key + QString::number(i), value); }
    void Blank() { Line(QString()); }
    // Every line ends in CR LF, including the blank lines between sections.
    void Line(const QString& line) { m_text += line + QStringLiteral("\r\n"); }
    const QString& Text() const { return m_text; }

private:
    QString m_text;
};

void WriteMatch(Skeleton& s, int n, bool ownFixtureList)
{
    s.Section(QStringLiteral("Match") + QString::number(n));
    QString opponent, competition, venue;
    // The fixture is used only when the list is this team's, is loaded, and both the session and
    // the match number fall inside it; otherwise opponent, competition and venue stay empty.
    if (ownFixtureList && gFixturesLoaded && gSessionNo >= 1 && gSessionNo < int(gFixtures.size())) {
        const auto& fixtures = gFixtures[size_t(gSessionNo)].Fixtures;
        if (n < int(fixtures.size())) {
            const FixtureRec& f = fixtures[size_t(n)];
            opponent = f.Opponent.trimmed();
            competition = f.Competition;
            // The fixture code NEUT is written as NEUTRAL; any other venue is kept, trimmed.
            venue = f.Venue.trimmed() == QLatin1String("NEUT") ? QStringLiteral("NEUTRAL") : f.Venue.trimmed();
        }
    }
    s.Key(QStringLiteral("Opponent"), opponent);
    s.Key(QStringLiteral("Competition"), competition);
    s.Key(QStringLiteral("Venue"), venue);
    s.Key(QStringLiteral("LeaguePos"));
    s.Key(QStringLiteral("Offside"), QStringLiteral("No"));
    s.Key(QStringLiteral("ZonalMarking"), QStringLiteral("No"));
    // Aggression and MPs get keys 0 to 4, while HAD/PD and Captain get only 2 to 4.
    for (int k = 0; k <= 4; ++k) {
        if (k >= 2) {
            s.Numbered(QStringLiteral("HAD/PD"), k, QStringLiteral("0"));
            s.Numbered(QStringLiteral("Captain"), k, QStringLiteral("0"));
        }
        s.Numbered(QStringLiteral("Aggression"), k, QStringLiteral("0"));
        s.Numbered(QStringLiteral("MPs"), k, QStringLiteral("0"));
    }
    // The picked team and the marking keys start empty for the orders to fill.
    for (const char* key : {"Team", "PlayingStyle", "Marker1", "Marking1", "Marker2", "Marking2"})
        s.Key(QString::fromLatin1(key));
    s.Blank();
}

QString SkeletonText(const NewTeamValues& d, bool ownFixtureList)
{
    Skeleton s;
    s.Section(QStringLiteral("League"));
    s.Key(QStringLiteral("LeagueName"), d.leagueName);
    // The league limits come from the loaded globals, not from the dialog.
    s.Key(QStringLiteral("NoSessions"), gNoSessions);
    s.Key(QStringLiteral("NoMatches"), gNoMatches);
    s.Key(QStringLiteral("NoDivisions"), gNoDivisions);
    s.Key(QStringLiteral("NoTeams"), gNoTeams);
    s.Key(QStringLiteral("NoPlayers"), gNoPlayers);
    s.Key(QStringLiteral("MaxAggression"), gMaxAggression);
    s.Key(QStringLiteral("MinAggression"), gMinAggression);
    s.Key(QStringLiteral("MaxMP"), gMaxMP);
    s.Key(QStringLiteral("MaxApp"), gMaxApp);
    s.Key(QStringLiteral("MaxUnqualApp"), gMaxUnqualApp);
    s.Key(QStringLiteral("TransferDeadLine"), gTransferDeadline);
    s.Blank();

    s.Section(QStringLiteral("Team"));
    s.Key(QStringLiteral("TeamName"), d.teamName);
    s.Key(QStringLiteral("TeamNo"), d.teamNo);
    s.Key(QStringLiteral("UserName"), gUserName);
    s.Key(QStringLiteral("Division"), d.division);
    s.Key(QStringLiteral("LeaguePos"), d.leaguePos);
    s.Key(QStringLiteral("SessionNo"), d.sessionNo);
    s.Key(QStringLiteral("SPS"), d.sps);
    s.Key(QStringLiteral("MPS"), d.mps);
    s.Key(QStringLiteral("PPS"), d.pps);
    s.Key(QStringLiteral("DPS"), QStringLiteral("0"));
    s.Key(QStringLiteral("Discovered"), d.discovered);
    s.Key(QStringLiteral("Derby1"), d.derby1);
    s.Key(QStringLiteral("Derby2"), d.derby2);
    s.Key(QStringLiteral("WeatherTemp"), d.weatherTemp);
    s.Key(QStringLiteral("WeatherWind"), d.weatherWind);
    s.Key(QStringLiteral("CashSent"), QStringLiteral("0.00"));
    s.Key(QStringLiteral("CaptainPlayerNo"));
    s.Key(QStringLiteral("PenaltyPlayerNo"));
    s.Key(QStringLiteral("CaptainChanged"), QStringLiteral("No"));
    s.Blank();

    s.Section(QStringLiteral("Coaching"));
    // Each slot count comes from a global; a count of 0 writes no keys, leaving only the section
    // header.
    for (int i = 1; i <= gCoachingSlots; ++i)
        for (const char* key : {"CoachPlayerNo", "CoachPlayerSP", "CoachPlayerPS"})
            s.Numbered(QString::fromLatin1(key), i);
    s.Key(QStringLiteral("SPS2Cash"));
    s.Blank();

    s.Section(QStringLiteral("Financial"));
    for (const char* key : {"TacticalPloys", "SupportersClub", "YouthInvest", "NewSeats"})
        s.Key(QString::fromLatin1(key), QStringLiteral("0"));
    s.Key(QStringLiteral("PitchModifications"), QStringLiteral("No"));
    s.Blank();

    s.Section(QStringLiteral("Physio"));
    s.Key(QStringLiteral("UsePhysio"), QStringLiteral("No"));
    s.Key(QStringLiteral("PhysioPlayerNo"));
    s.Blank();

    s.Section(QStringLiteral("Scouting"));
    for (int i = 1; i <= 2; ++i)
        for (const char* key : {"ScoutInfo", "ScoutTeam", "ScoutVenue", "ScoutAt"})
            s.Numbered(QString::fromLatin1(key), i);
    s.Blank();

    s.Section(QStringLiteral("YouthPlayer"));
    for (const char* key : {"YouthPlayerName", "YouthPlayerPos", "YouthPlayerNat"})
        s.Key(QString::fromLatin1(key));
    s.Blank();

    s.Section(QStringLiteral("Transfers"));
    for (int i = 1; i <= gTransferSlots; ++i)
        for (const char* key : {"TransferAction", "TransferPlayer", "TransferTeam", "TransferCash"})
            s.Numbered(QString::fromLatin1(key), i);
    s.Blank();

    s.Section(QStringLiteral("Wages"));
    for (int i = 1; i <= gWageSlots; ++i)
        for (const char* key : {"WagePlayer", "WageOffer", "WageSession"})
            s.Numbered(QString::fromLatin1(key), i);
    s.Blank();

    s.Section(QStringLiteral("Auction"));
    for (int i = 1; i <= gAuctionSlots; ++i)
        for (const char* key : {"AuctionNo", "AuctionBid", "AuctionName"})
            s.Numbered(QString::fromLatin1(key), i);
    s.Blank();

    s.Section(QStringLiteral("Roller"));
    for (const char* key : {"RollerPlayerNo", "RollerReserve", "RollerLevel", "RollerCat", "RollerType", "RollerAge",
                            "RollerPos", "RollerBWCR"})
        s.Key(QString::fromLatin1(key));
    s.Blank();

    // The free-text sections get a header and a blank line only.
    for (const char* section : {"Squad Details", "Managerial Statement", "Press Messages", "Message to GM"}) {
        s.Section(QString::fromLatin1(section));
        s.Blank();
    }

    // Another team's list may still be loaded: only the team's own says what its session holds.
    const int matches = ownFixtureList ? GetSessionMatchCount(gSessionNo) : gNoMatches;
    // Matches are numbered from 1, so a count of 0 leaves no match section at all.
    for (int n = 1; n <= matches; ++n)
        WriteMatch(s, n, ownFixtureList);

    s.Section(QStringLiteral("ThisSession"));
    for (const char* key : {"Wages", "Youth", "ManRating", "Capacity", "Supporters"})
        s.Key(QString::fromLatin1(key), QStringLiteral("0"));
    s.Key(QStringLiteral("SuperScout"), QStringLiteral("No"));
    s.Key(QStringLiteral("SuperPhysio"), QStringLiteral("No"));
    s.Section(QStringLiteral("LastSession"));
    s.Key(QStringLiteral("LastSessionInfo"), QStringLiteral("No"));
    s.Blank();
    return s.Text();
}

} // namespace

bool DataNewFile(const TabSaved&, const QString& filePath, const NewTeamValues& values, bool ownFixtureList,
                 bool* waiting, QString* refused)
{
    // Both outputs are set first so every path leaves them defined: not waiting, and the team file
    // named as refused until a set write names another file.
    if (waiting)
        *waiting = false;
    if (refused)
        *refused = filePath;
    Log("Started");
    // Changes still held for an older file of this name must not land on top of the new one.
    platform::ProfileForget(filePath);
    // The bytes are built once, before anything is written, so both branches write the same text.
    const QByteArray bytes = NewTeamFileBytes(values, ownFixtureList);
    // The auxiliary file a team of this name left keeps a backup that the next open would put
    // into the new team: from the same moment it holds the new file's, written with it.
    const QString aux = filePath.left(filePath.lastIndexOf(QLatin1Char('.'))) + QStringLiteral(".Aux");
    bool written = false;
    // The aux path drops everything from the last dot, so "Teams/Lions.ini" gives
    // "Teams/Lions.Aux"; a name without a dot gets ".Aux" appended, since left(-1) keeps the whole
    // string. When AuxBackupFollowing gives the aux file's new bytes, both files go through the
    // team's journal as one set.
    if (const std::optional<platform::FileBytes> backup = AuxBackupFollowing(aux, bytes)) {
        QString file;
        const platform::SetWrite set =
            platform::WriteFileSetAtomic(TeamJournalPath(filePath), {{filePath, bytes}, *backup}, &file);
        // Only Saved counts as written; Unfinished means the journal still has to put the files in
        // place.
        written = set == platform::SetWrite::Saved;
        if (waiting)
            *waiting = set == platform::SetWrite::Unfinished;
        // The journal is the team file's own: the manager knows that file, not this one.
        if (refused && set == platform::SetWrite::NotSaved && !file.isEmpty() && file != TeamJournalPath(filePath))
            *refused = file;
        // What is held and cached for the aux file is dropped, so later reads see the bytes just
        // written.
        platform::ProfileForget(aux);
        platform::ForgetCachedRead(aux);
    } else {
        // With no aux backup to replace, the team file is written alone, and refused keeps naming
        // it.
        written = platform::WriteFileAtomic(filePath, bytes);
    }
    // Dropped again so that nothing held for the path during the write outlives it.
    platform::ProfileForget(filePath);
    Log("Closed");
    return written;
}

QByteArray NewTeamFileBytes(const NewTeamValues& values, bool ownFixtureList)
{
    // The whole text is converted at once, CR LF endings included.
    return platform::ToCp1252(SkeletonText(values, ownFixtureList));
}

QString StripUnstorable(const QString& text)
{
    QString result;
    result.reserve(text.size());
    // Tab, CR and LF are control characters too, so "Smith,\tJ" becomes "SmithJ".
    for (const QChar c : text)
        if (c != QLatin1Char(',') && c.category() != QChar::Other_Control)
            result += c;
    return result;
}
