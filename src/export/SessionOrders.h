#pragma once
// The session's orders as saved, read once: the club's orders from the team file, the squad and
// the league settings file, and every match of the session with its picked team worked out. The
// orders document, the orders file and the printed documents only format this value.
#include "core/Records.h"
#include "export/MatchLineUp.h"
#include "match/LineTotals.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

// A value as the file stores it; nothing when the key (or its section) is missing, so that each
// output applies its own default (they differ: "None..." or "None" for a missing style).
using StoredValue = std::optional<QString>;

// A stored player reference ("07 SMITH": the first two characters are his squad number) and the
// squad player it names, when it names one.
struct PlayerReference {
    StoredValue stored;
    std::optional<PlayerRec> player;
};
// The reference as stored (nothing for a missing key) resolved against the squad.
PlayerReference ResolvePlayerReference(const StoredValue& stored);

struct TeamOrders {  // [Team]
    StoredValue division, teamNo, teamName, userName, sessionNo, cashSent, captainChanged;
    PlayerReference captain, penaltyTaker;
};

struct CoachingRow {  // [Coaching], one slot
    PlayerReference player;
    StoredValue sp, ps;
};

struct ScoutingTrip {  // [Scouting], one trip
    StoredValue type, no, name, oppNo, oppName, venue, info;
};

// A trip is ordered when its name is neither empty nor "None".
bool TripOrdered(const ScoutingTrip& trip);
// With the league's team list a trip may watch a player: his name is the trip's opponent and
// its name his team. Without the list the tab stores typed names under the same keys: a team.
bool TripScoutsPlayer(bool leagueTeamList, const ScoutingTrip& trip);

struct AuctionBid {  // [Auction], one slot
    StoredValue no, bid, name, unconditional;
};

struct TransferOrder {  // [Transfers], one slot
    StoredValue action;
    PlayerReference player;  // as stored; a sale names a squad player
    StoredValue team, cash, sellIfStar;
};

struct RollerOrder {  // [Roller]
    PlayerReference player;
    StoredValue reserve, level, category, type, age, position, bwcr;
};

struct ManMarking {  // Marker<j> and Marking<j> of a match
    PlayerReference marker;  // "None" stands for no marker
    StoredValue marking;
};

// Places of a picked team. The orders file holds twelve (eleven and a substitute) for every team,
// a squad's too, and counts only those in its line strengths, as a club's match block does; a
// squad's page of the orders document and its printed team sheet show all sixteen of a squad.
constexpr int kMatchPlaces = 12;
constexpr int kSquadSheetPlaces = 16;

// The picked team of a match over a number of places, with the strength of each line after the
// tactical entries by the document's and by the file's rule (the entries count only when someone
// is picked; otherwise both equal the strengths of the line-up).
struct PickedTeam {
    LineUp lineUp;
    std::array<int, 5> totalsAddingEachEntry{};
    std::array<int, 5> totalsAddingEntriesSent{};
};

struct MatchOrders {  // [Match<n>]
    int matchNo = 0;
    StoredValue competition, opponent, venue, team, offside, zonalMarking, playingStyle;
    std::array<match::LineEntries, 5> entries;  // by line; "" for a missing key
    std::array<ManMarking, 2> marking;
    bool sameTeam = false;  // a club match fielding the previous match's players in the same lines
    PickedTeam picked;                // kMatchPlaces places
    std::optional<PickedTeam> sheet;  // a squad's kSquadSheetPlaces places
};

struct SessionOrders {
    bool international = false;        // an international or representative squad
    bool leagueTeamList = false;       // the league's team list has a team (scouting names one)
    QString managerName;               // the manager's own name (his settings)
    QString clubName;                  // the open team's name
    int matchCount = 0;                // matches of the session by the fixture list

    StoredValue leagueName, leagueShortName;            // [League] LeagueName, League
    StoredValue squadLeagueName, squadLeagueShortName;  // [International] LeagueName, League
    TeamOrders team;
    std::vector<CoachingRow> coaching;  // gCoachingSlots rows
    StoredValue sps2Cash, convertToCash;
    StoredValue tacticalPloys, supportersClub, youthInvest, newSeats, pitchModifications;  // [Financial]
    StoredValue usePhysio;
    PlayerReference restored;  // [Physio] PhysioPlayerNo
    std::array<ScoutingTrip, 2> scouting;
    StoredValue youthName, youthPosition, youthNation;  // [YouthPlayer]
    std::vector<PlayerRec> contractsDue;  // the first gWageSlots players due, in squad order
    int contractSlots = 0;                // gWageSlots
    RollerOrder roller;
    std::vector<AuctionBid> auctions;       // gAuctionSlots slots
    std::vector<TransferOrder> transfers;   // gTransferSlots slots
    // The free texts as stored (Chr(1) markers kept; "" when the section is missing).
    QString managerialStatement, pressMessages, messageToGm;
    StoredValue returnAddress, contactLine;  // [Contacts] Return, Contact of the league settings file

    std::vector<MatchOrders> matches;  // the session's matches; match 1 only for an international squad
};

// Reads the saved orders of the open team for a session of MatchCount matches. Clears the
// squad's ListedFlag first: the qualification checks of the match squads set it again.
SessionOrders ReadSessionOrders(int matchCount);
