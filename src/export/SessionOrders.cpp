/*
 * Reads everything the orders export needs from the team file, the program ini and the squad into
 * one SessionOrders in a single pass. Values are kept as stored values that may be absent rather
 * than as defaults. Stored player numbers are resolved to squad records through
 * ResolvePlayerReference. ReadMatch reads each match section and evaluates the picked team's line
 * strengths. Matches are read in order because each compares its team with the one before, and
 * only after the squad's ListedFlag has been cleared.
 */
#include "export/SessionOrders.h"

#include "core/Globals.h"
#include "core/LoadSaveIni.h"
#include "core/PlayerValues.h"
#include "core/SquadStore.h"
#include "core/TeamFile.h"
#include "fixtures/FixtureRules.h"
#include "platform/ProfileFile.h"

namespace {

// Keeps the key's stored value, which may be absent, unlike Text below.
StoredValue Stored(const IniSectionReader& section, const QString& key) { return section.Stored(key); }

// The number is appended to the key: "ScoutType" with 2 reads ScoutType2.
StoredValue StoredN(const IniSectionReader& section, const char* key, int n)
{
    return Stored(section, QString::fromLatin1(key) + QString::number(n));
}

// Key0 to Key4 of a stem.
class NumberedKeys {
public:
    // Builds the five names once, so NumberedKeys("Marker")[1] is "Marker1" without rebuilding the
    // string for each match.
    explicit NumberedKeys(const char* stem)
    {
        for (int n = 0; n < 5; ++n)
            m_keys[static_cast<size_t>(n)] = QLatin1String(stem) + QString::number(n);
    }
    const QString& operator[](int n) const { return m_keys[static_cast<size_t>(n)]; }

private:
    std::array<QString, 5> m_keys;
};

// Plain text of the key, used where an absent key needs no separate case.
QString Text(const IniSectionReader& section, const QString& key)
{
    return section.Read(key);
}

// When the whole line-up sums to zero, both entry totals are just the line totals, so entries add
// nothing to an empty team.
PickedTeam Pick(int matchNo, const QString& teamString, int places, const std::array<match::LineEntries, 5>& entries)
{
    PickedTeam picked;
    picked.lineUp = EvaluateLineUp(matchNo, teamString, places);
    const bool anyone = picked.lineUp.baseSum != 0;
    for (size_t k = 0; k < 5; ++k) {
        const int base = picked.lineUp.totals[k];
        const int line = static_cast<int>(k);
        picked.totalsAddingEachEntry[k] = anyone ? match::LineTotalAddingEachEntry(line, base, entries[k]) : base;
        picked.totalsAddingEntriesSent[k] = anyone ? match::LineTotalAddingEntriesSent(line, base, entries[k]) : base;
    }
    return picked;
}

MatchOrders ReadMatch(int matchNo, bool international, const QString& previousTeam)
{
    const IniSectionReader s(gTeamFile, QStringLiteral("Match") + QString::number(matchNo));
    MatchOrders m;
    m.matchNo = matchNo;
    m.competition = Stored(s, QStringLiteral("Competition"));
    m.opponent = Stored(s, QStringLiteral("Opponent"));
    m.venue = Stored(s, QStringLiteral("Venue"));
    // With a fixture list the match is its fixture, as the Match tab shows it: orders kept from
    // another match never send that match's opponent.
    const std::vector<FixtureRec>& fixtures = SessionFixtures(gSessionNo);
    // Fixtures are indexed by match number with element 0 unused. Only league teams with loaded
    // fixtures take competition, opponent and venue from the fixture instead of the section.
    if (!international && gFixturesLoaded && matchNo >= 1 && static_cast<std::size_t>(matchNo) < fixtures.size()) {
        const FixtureMatchKeys keys = MatchKeysOf(fixtures[static_cast<std::size_t>(matchNo)]);
        m.competition = keys.competition;
        m.opponent = keys.opponent;
        m.venue = keys.venue;
    }
    m.team = Stored(s, QStringLiteral("Team"));
    m.offside = Stored(s, QStringLiteral("Offside"));
    m.zonalMarking = Stored(s, QStringLiteral("ZonalMarking"));
    m.playingStyle = Stored(s, QStringLiteral("PlayingStyle"));
    // The same keys in every match: put together once.
    static const NumberedKeys had("HAD/PD"), captain("Captain"), aggression("Aggression"), mps("MPs"), marker("Marker"),
        marked("Marking");
    for (int k = 0; k < 5; ++k) {
        match::LineEntries& e = m.entries[static_cast<size_t>(k)];
        if (k >= 2) {
            e.had = Text(s, had[k]);
            e.captain = Text(s, captain[k]);
        }
        e.aggression = Text(s, aggression[k]);
        e.mps = Text(s, mps[k]);
    }
    // Marker1 and Marking1 go to element 0, and Marker2 and Marking2 to element 1.
    for (int j = 1; j <= 2; ++j) {
        ManMarking& marking = m.marking[static_cast<size_t>(j - 1)];
        marking.marker = ResolvePlayerReference(Stored(s, marker[j]));
        marking.marking = Stored(s, marked[j]);
    }
    const QString team = m.team.value_or(QString());
    // Only league matches after the first can be marked the same team as the previous match.
    m.sameTeam = !international && matchNo > 1 && SameTeamAs(team, previousTeam);
    // A squad's line strengths differ between its page and its file: each counts its own places.
    m.picked = Pick(matchNo, team, kMatchPlaces, m.entries);
    if (international)
        m.sheet = Pick(matchNo, team, kSquadSheetPlaces, m.entries);
    return m;
}

QString FreeText(const QString& header)
{
    QString text;
    DataTextRetrieve(header, text, false);
    return text;
}

} // namespace

// No stored value, a number of 0 or less, or a number DataGetPlayer does not find leaves the
// player empty. The stored value is kept either way.
PlayerReference ResolvePlayerReference(const StoredValue& stored)
{
    PlayerReference ref{stored, std::nullopt};
    PlayerRec player;
    const int no = stored ? PlayerReferenceNo(*stored) : 0;
    if (no > 0 && DataGetPlayer(no, player))
        ref.player = player;
    return ref;
}

// A blank name or "None" means no trip is ordered.
bool TripOrdered(const ScoutingTrip& trip)
{
    const QString name = trip.name.value_or(QString());
    return !name.isEmpty() && name != QLatin1String("None");
}

// A missing type counts as "Team", so only an explicit "Player" with a league team list scouts a
// player.
bool TripScoutsPlayer(bool leagueTeamList, const ScoutingTrip& trip)
{
    return leagueTeamList && trip.type.value_or(QStringLiteral("Team")) == QLatin1String("Player");
}

SessionOrders ReadSessionOrders(int matchCount)
{
    // Nothing else touches the files while the orders are read: check each against the disk once.
    const platform::ProfileBurst burst;
    SessionOrders o;
    o.international = gIsInternational;
    // A league team list needs at least two team names.
    o.leagueTeamList = gLeagueTeamNames.size() >= 2;
    o.managerName = gUserName;
    o.clubName = gTeamName;
    o.matchCount = matchCount;

    const IniSectionReader league(gTeamFile, QStringLiteral("League"));
    o.leagueName = Stored(league, QStringLiteral("LeagueName"));
    o.leagueShortName = Stored(league, QStringLiteral("League"));
    const IniSectionReader squadLeague(gTeamFile, QStringLiteral("International"));
    o.squadLeagueName = Stored(squadLeague, QStringLiteral("LeagueName"));
    o.squadLeagueShortName = Stored(squadLeague, QStringLiteral("League"));

    const IniSectionReader team(gTeamFile, QStringLiteral("Team"));
    TeamOrders& t = o.team;
    t.division = Stored(team, QStringLiteral("Division"));
    t.teamNo = Stored(team, QStringLiteral("TeamNo"));
    t.teamName = Stored(team, QStringLiteral("TeamName"));
    t.userName = Stored(team, QStringLiteral("UserName"));
    t.sessionNo = Stored(team, QStringLiteral("SessionNo"));
    t.cashSent = Stored(team, QStringLiteral("CashSent"));
    t.captainChanged = Stored(team, QStringLiteral("CaptainChanged"));
    t.captain = ResolvePlayerReference(Stored(team, QStringLiteral("CaptainPlayerNo")));
    t.penaltyTaker = ResolvePlayerReference(Stored(team, QStringLiteral("PenaltyPlayerNo")));

    const IniSectionReader coaching(gTeamFile, QStringLiteral("Coaching"));
    // One entry per coaching slot, even when its keys are all missing.
    for (int i = 1; i <= gCoachingSlots; ++i)
        o.coaching.push_back({ResolvePlayerReference(StoredN(coaching, "CoachPlayerNo", i)),
                              StoredN(coaching, "CoachPlayerSP", i), StoredN(coaching, "CoachPlayerPS", i)});
    o.sps2Cash = Stored(coaching, QStringLiteral("SPS2Cash"));
    o.convertToCash = Stored(coaching, QStringLiteral("ConvertToCash"));

    const IniSectionReader financial(gTeamFile, QStringLiteral("Financial"));
    o.tacticalPloys = Stored(financial, QStringLiteral("TacticalPloys"));
    o.supportersClub = Stored(financial, QStringLiteral("SupportersClub"));
    o.youthInvest = Stored(financial, QStringLiteral("YouthInvest"));
    o.newSeats = Stored(financial, QStringLiteral("NewSeats"));
    o.pitchModifications = Stored(financial, QStringLiteral("PitchModifications"));

    const IniSectionReader physio(gTeamFile, QStringLiteral("Physio"));
    o.usePhysio = Stored(physio, QStringLiteral("UsePhysio"));
    o.restored = ResolvePlayerReference(Stored(physio, QStringLiteral("PhysioPlayerNo")));

    const IniSectionReader scouting(gTeamFile, QStringLiteral("Scouting"));
    for (int k = 1; k <= 2; ++k) {
        ScoutingTrip& trip = o.scouting[static_cast<size_t>(k - 1)];
        trip.type = StoredN(scouting, "ScoutType", k);
        trip.no = StoredN(scouting, "ScoutNo", k);
        trip.name = StoredN(scouting, "ScoutName", k);
        trip.oppNo = StoredN(scouting, "ScoutOppNo", k);
        trip.oppName = StoredN(scouting, "ScoutOppName", k);
        trip.venue = StoredN(scouting, "ScoutVenue", k);
        trip.info = StoredN(scouting, "ScoutInfo", k);
    }

    const IniSectionReader youth(gTeamFile, QStringLiteral("YouthPlayer"));
    o.youthName = Stored(youth, QStringLiteral("YouthPlayerName"));
    o.youthPosition = Stored(youth, QStringLiteral("YouthPlayerPos"));
    o.youthNation = Stored(youth, QStringLiteral("YouthPlayerNat"));

    o.contractSlots = gWageSlots;
    // Squad members whose contract is due are taken in squad order from index 1, stopping once
    // gWageSlots are collected.
    for (size_t i = 1; i < gSquad.size() && static_cast<int>(o.contractsDue.size()) < gWageSlots; ++i) {
        if (ContractDue(gSquad[i]))
            o.contractsDue.push_back(gSquad[i]);
    }

    const IniSectionReader roller(gTeamFile, QStringLiteral("Roller"));
    RollerOrder& r = o.roller;
    r.player = ResolvePlayerReference(Stored(roller, QStringLiteral("RollerPlayerNo")));
    r.reserve = Stored(roller, QStringLiteral("RollerReserve"));
    r.level = Stored(roller, QStringLiteral("RollerLevel"));
    r.category = Stored(roller, QStringLiteral("RollerCat"));
    r.type = Stored(roller, QStringLiteral("RollerType"));
    r.age = Stored(roller, QStringLiteral("RollerAge"));
    r.position = Stored(roller, QStringLiteral("RollerPos"));
    r.bwcr = Stored(roller, QStringLiteral("RollerBWCR"));

    const IniSectionReader auction(gTeamFile, QStringLiteral("Auction"));
    for (int i = 1; i <= gAuctionSlots; ++i)
        o.auctions.push_back({StoredN(auction, "AuctionNo", i), StoredN(auction, "AuctionBid", i),
                              StoredN(auction, "AuctionName", i), StoredN(auction, "AuctionUnconditional", i)});

    const IniSectionReader transfers(gTeamFile, QStringLiteral("Transfers"));
    for (int i = 1; i <= gTransferSlots; ++i)
        o.transfers.push_back({StoredN(transfers, "TransferAction", i),
                               ResolvePlayerReference(StoredN(transfers, "TransferPlayer", i)),
                               StoredN(transfers, "TransferTeam", i), StoredN(transfers, "TransferCash", i),
                               StoredN(transfers, "SellIfStar", i)});

    o.managerialStatement = FreeText(QStringLiteral("[Managerial Statement]"));
    o.pressMessages = FreeText(QStringLiteral("[Press Messages]"));
    o.messageToGm = FreeText(QStringLiteral("[Message to GM]"));

    const IniSectionReader contacts(gIniFile, QStringLiteral("Contacts"));
    o.returnAddress = Stored(contacts, QStringLiteral("Return"));
    o.contactLine = Stored(contacts, QStringLiteral("Contact"));

    // The qualification checks of the match squads mark the players listed this session afresh.
    for (size_t i = 1; i < gSquad.size(); ++i)
        gSquad[i].ListedFlag = 0;
    // A squad reads only Match1, whatever the match count.
    const int matches = o.international ? 1 : matchCount;
    o.matches.reserve(static_cast<size_t>(std::max(matches, 0)));
    for (int m = 1; m <= matches; ++m)
        o.matches.push_back(ReadMatch(m, o.international, m > 1 ? o.matches.back().team.value_or(QString()) : QString()));
    return o;
}
