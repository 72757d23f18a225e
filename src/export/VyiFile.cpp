/*
 * Writes the session's orders file from a SessionOrders value, one VyiWriter field at a time, and
 * names that file. WriteVyiOrders writes the team block, coaching, finances, physio, scouting,
 * youth player, contracts and roller, then each match through WriteVyiMatch, then auctions and
 * transfers, and finally closes the writer; this order is the file's layout. A value missing from
 * the saved orders takes this format's own default, which is often "0" or "No". Player references
 * are written as a two-digit squad number followed by the name, cut or padded to 17 characters,
 * and only when they name a squad player.
 */
#include "export/VyiFile.h"

#include "core/PlayerValues.h"
#include "core/TeamFile.h"
#include "export/ExportStatus.h"
#include "export/SessionOrders.h"
#include "match/LineTotals.h"
#include "platform/Cp1252.h"
#include "platform/System.h"



QString VyiFileName(const QString& leagueName, bool international, int teamNo)
{
    // The first three characters of the league name, trimmed and upper-cased. Fewer than three, or
    // an inner blank, give "UNK". "Northern" with team 7 gives "NOR7", or "NORINT7" for an
    // international squad.
    QString prefix = platform::ToUpperCp1252(leagueName.left(3).trimmed());
    if (prefix.size() < 3 || prefix.contains(QLatin1Char(' ')))
        prefix = QStringLiteral("UNK");
    if (international)
        prefix += QStringLiteral("INT");
    return FileNameAfter(prefix + QString::number(teamNo), QStringLiteral(".Vyi"));
}

QString FormatVyiPlayer(const PlayerReference& reference)
{
    // The result is empty unless the stored text is longer than two characters and resolves to a
    // squad player.
    if (!reference.stored || reference.stored->size() <= 2 || !reference.player)
        return QString();
    const PlayerRec& player = *reference.player;
    // The number is padded with zeros to two digits and the name follows with no blank. Player 7
    // "SMITH" gives "07SMITH" padded with blanks to 17, and a longer name is cut at 17.
    return (QString::number(player.PlayerNo).rightJustified(2, QLatin1Char('0')) + player.Name).left(17).leftJustified(17);
}

QString FormatVyiPlayer(const QString& stored)
{
    // A raw stored string is first resolved against the squad, then formatted by the rule above.
    return FormatVyiPlayer(ResolvePlayerReference(stored));
}

namespace {

QString Value(const StoredValue& stored, const QString& fallback = QString())
{
    // A missing key gives the fallback, which is empty unless one is passed.
    return stored.value_or(fallback);
}

QString KeyN(const char* key, int n)
{
    return QString::fromLatin1(key) + QString::number(n);
}

QString ProgramVersionText()
{
    return QString::number(GAFFERLY_VERSION_MAJOR) + QLatin1Char('.') + QString::number(GAFFERLY_VERSION_MINOR) +
           QLatin1Char('.') + QString::number(GAFFERLY_VERSION_REVISION);
}

int AreaNumber(int lineCode)
{
    // Line codes 0 to 4 become areas 1 to 5, and anything else becomes 0.
    return lineCode >= 0 && lineCode <= 4 ? lineCode + 1 : 0;
}

QString CompetitionCode(const QString& competition, int matchNo)
{
    // The match is case-insensitive. "league" in match 3 gives "LEAGUE3"; cup, bowl and trophy
    // share "CUP/BOWL"; an unlisted or missing competition gives "UNKNOWN".
    const QString c = platform::ToUpperCp1252(competition);
    if (c == QLatin1String("LEAGUE"))
        return QStringLiteral("LEAGUE") + QString::number(matchNo);
    if (c == QLatin1String("CUP") || c == QLatin1String("BOWL") || c == QLatin1String("TROPHY"))
        return QStringLiteral("CUP/BOWL");
    if (c == QLatin1String("LEAGUE CUP"))
        return QStringLiteral("LEAGUE CUP");
    if (c == QLatin1String("CHAMPIONS CUP") || c == QLatin1String("CUP WINNERS CUP") || c == QLatin1String("SUPER CUP"))
        return QStringLiteral("CROSS-LGE CUP");
    if (c == QLatin1String("FRIENDLY"))
        return QStringLiteral("FRIENDLY");
    return QStringLiteral("UNKNOWN");
}

int StyleCode(const QString& style)
{
    // Codes follow the list order, so ADAPTIVE is 1 and DIAMOND is 5. Any other style, "None"
    // included, gives 0.
    static const char* styles[] = {"ADAPTIVE", "POSITIVE", "NEUTRAL", "NEGATIVE", "DIAMOND"};
    for (int i = 0; i < 5; ++i) {
        if (platform::ToUpperCp1252(style) == QLatin1String(styles[i]))
            return i + 1;
    }
    return 0;
}

int PositionCode(const QString& position)
{
    // GK is 1 through FW 5, matched regardless of case, and anything else is 0.
    static const char* codes[] = {"GK", "SW", "DF", "MF", "FW"};
    for (int i = 0; i < 5; ++i) {
        if (platform::ToUpperCp1252(position) == QLatin1String(codes[i]))
            return i + 1;
    }
    return 0;
}

} // namespace

void WriteVyiMatch(VyiWriter& out, const MatchOrders& m)
{
    const QString T = QStringLiteral("T");
    const QString I = QStringLiteral("I");
    const QString B = QStringLiteral("B");
    const int matchNo = m.matchNo;
    out.Field(QStringLiteral("MatchCompetition"), CompetitionCode(Value(m.competition), matchNo), T, 15);
    out.Field(QStringLiteral("MatchOpponent"), Value(m.opponent), T, 15);
    out.Field(QStringLiteral("MatchVenue"), Value(m.venue), T, 15);
    const LineUp& lineUp = m.picked.lineUp;
    // Places are indexed from 1. Every one of the twelve writes the same seven fields, so an empty
    // place still takes its room with zeros and blanks.
    for (int p = 1; p <= kMatchPlaces; ++p) {
        const LineUpPlace& place = lineUp.places[static_cast<size_t>(p)];
        if (!place.found) {
            out.Field(QStringLiteral("MatchPlayer"), 0, I, 6);
            out.Field(QStringLiteral("MatchArea"), 0, I, 6);
            out.Field(QStringLiteral("MatchLevel"), 0, I, 6);
            for (const char* key : {"MatchCat", "MatchName", "MatchType", "MatchNat"})
                out.Field(QString::fromLatin1(key), QString(), T, 15);
            continue;
        }
        const PlayerRec& player = place.player;
        // A discovered player is sent by his DataMatchStatus text with level 0 and category "---",
        // plus his type and nation. A squad player is sent by number, shown level and category,
        // with type and nation left blank.
        const bool discovered = player.Discovered == QLatin1String("Yes");
        if (discovered)
            out.Field(QStringLiteral("MatchPlayer"), DataMatchStatus(player, matchNo), T, 6);
        else
            out.Field(QStringLiteral("MatchPlayer"), player.PlayerNo, I, 6);
        out.Field(QStringLiteral("MatchArea"), AreaNumber(place.lineCode), I, 6);
        out.Field(QStringLiteral("MatchLevel"), discovered ? 0 : place.shownLevel, I, 6);
        out.Field(QStringLiteral("MatchCat"), discovered ? QStringLiteral("---") : player.Category, T, 15);
        out.Field(QStringLiteral("MatchName"), player.Name, T, 15);
        out.Field(QStringLiteral("MatchType"), discovered ? player.PlayerType : QString(), T, 15);
        out.Field(QStringLiteral("MatchNat"), discovered ? player.Nation : QString(), T, 15);
    }
    // "MatchGKST" and the like, one per line.
    using LineKeys = std::array<QString, 5>;
    // Builds "Match" + line + field for the five lines, for example "MatchDFHAD".
    auto keysOf = [](const char* field) {
        static const char* lines[] = {"GK", "SW", "DF", "MF", "FW"};
        LineKeys keys;
        for (size_t k = 0; k < 5; ++k)
            keys[k] = QStringLiteral("Match") + QLatin1String(lines[k]) + QLatin1String(field);
        return keys;
    };
    // The key sets are static, so they are built on the first call only.
    static const LineKeys stKeys = keysOf("ST"), hadKeys = keysOf("HAD"), captKeys = keysOf("CAPT"),
                          aggKeys = keysOf("AGG"), mpKeys = keysOf("MP");
    auto lineKey = [](const LineKeys& keys, int k) -> const QString& { return keys[static_cast<size_t>(k)]; };
    // The first strength block holds the line-up's own totals, before any entry.
    for (int k = 0; k < 5; ++k)
        out.Field(lineKey(stKeys, k), lineUp.totals[static_cast<size_t>(k)], I, 6);
    // With no one picked every entry is sent as 0.
    const bool anyone = lineUp.baseSum != 0;
    auto sent = [&](int k, QString match::LineEntries::*field) {
        return anyone ? match::EntrySent(k, m.entries[static_cast<size_t>(k)].*field) : 0;
    };
    for (int k = 2; k <= 4; ++k)
        out.Field(lineKey(hadKeys, k), sent(k, &match::LineEntries::had), I, 6);
    for (int k = 2; k <= 4; ++k)
        out.Field(lineKey(captKeys, k), sent(k, &match::LineEntries::captain), I, 6);
    for (int k = 0; k <= 4; ++k)
        out.Field(lineKey(aggKeys, k), sent(k, &match::LineEntries::aggression), I, 6);
    for (int k = 0; k <= 4; ++k)
        out.Field(lineKey(mpKeys, k), sent(k, &match::LineEntries::mps), I, 6);
    // The same ST keys are written a second time, now carrying each line's strength after the
    // entries as sent.
    for (int k = 0; k < 5; ++k)
        out.Field(lineKey(stKeys, k), m.picked.totalsAddingEntriesSent[static_cast<size_t>(k)], I, 6);
    // A missing style, or a match with no one picked, goes out as "None", which StyleCode turns
    // into 0.
    const QString style = anyone ? Value(m.playingStyle, QStringLiteral("None")) : QStringLiteral("None");
    out.Field(QStringLiteral("MatchStyle"), StyleCode(style), I, 6);
    out.Field(QStringLiteral("MatchOffside"), Value(m.offside, QStringLiteral("No")), B, 6);
    out.Field(QStringLiteral("MatchZonal"), Value(m.zonalMarking, QStringLiteral("No")), B, 6);
    for (int j = 1; j <= 2; ++j) {
        const ManMarking& marking = m.marking[static_cast<size_t>(j - 1)];
        QString marker = Value(marking.marker.stored);
        if (marker == QLatin1String("None"))
            marker.clear();
        // A marker is sent only when its stored text, with "None" taken as empty, has at least two
        // characters and someone is picked. Otherwise a blank marker and 0 are sent.
        // FormatVyiPlayer can still give blank for a text that names no squad player.
        if (marker.size() >= 2 && lineUp.baseSum >= 1) {
            out.Field(KeyN("MatchMarker", j), FormatVyiPlayer(marking.marker), T, 17);
            out.Field(KeyN("MatchToMark", j), match::EntryWholeNumber(Value(marking.marking)), I, 6);
        } else {
            out.Field(KeyN("MatchMarker", j), QString(), T, 17);
            out.Field(KeyN("MatchToMark", j), 0, I, 6);
        }
    }
}

void WriteVyiOrders(VyiWriter& out, const SessionOrders& o)
{
    // The status text is set and pending events are allowed to run before the fields are written.
    ExportStatus(QStringLiteral("Generating VYI file..."));
    platform::DoEvents();
    const QString T = QStringLiteral("T");
    const QString I = QStringLiteral("I");
    const QString F = QStringLiteral("F");
    const QString B = QStringLiteral("B");
    const QString zero = QStringLiteral("0");
    const QString no = QStringLiteral("No");

    const TeamOrders& t = o.team;
    out.Field(QStringLiteral("VersionNo"), QStringLiteral("Gafferlyv") + ProgramVersionText(), T, 15);
    out.Field(QStringLiteral("LeagueName"), platform::ToUpperCp1252(Value(o.leagueName, QStringLiteral("Unknown"))), T,
              15);
    out.Field(QStringLiteral("TeamName"), Value(t.teamName, QStringLiteral("Unknown")), T, 15);
    out.Field(QStringLiteral("TeamNo"), Value(t.teamNo, zero), I, 6);
    out.Field(QStringLiteral("UserName"), Value(t.userName, QStringLiteral("Unknown")), T, 15);
    out.Field(QStringLiteral("SessionNo"), Value(t.sessionNo, zero), I, 6);
    out.Field(QStringLiteral("CashSent"), Value(t.cashSent, zero), F, 6);
    out.Field(QStringLiteral("CaptainPlayerNo"), FormatVyiPlayer(t.captain), T, 17);
    out.Field(QStringLiteral("CaptainChanged"), Value(t.captainChanged, no), B, 6);
    out.Field(QStringLiteral("PenaltyPlayerNo"), FormatVyiPlayer(t.penaltyTaker), T, 17);

    // One block for each coaching row held. The P/S entry is compared without case and sent as Yes
    // or No.
    for (const CoachingRow& row : o.coaching) {
        out.Field(QStringLiteral("CoachPlayerNo"), FormatVyiPlayer(row.player), T, 17);
        out.Field(QStringLiteral("CoachPlayerSP"), Value(row.sp, zero), F, 6);
        const bool ps = platform::ToUpperCp1252(Value(row.ps)) == QLatin1String("P/S");
        out.Field(QStringLiteral("CoachPlayerPS"), ps ? QStringLiteral("Yes") : no, B, 6);
    }
    out.Field(QStringLiteral("SPS2Cash"), Value(o.sps2Cash, zero), F, 6);
    out.Field(QStringLiteral("ConvertToCash"), Value(o.convertToCash, no), B, 6);

    out.Field(QStringLiteral("TacticalPloys"), Value(o.tacticalPloys, zero), I, 6);
    out.Field(QStringLiteral("SupportersClub"), Value(o.supportersClub, zero), I, 6);
    out.Field(QStringLiteral("YouthInvest"), Value(o.youthInvest, zero), I, 6);
    out.Field(QStringLiteral("NewSeats"), Value(o.newSeats, zero), I, 6);
    out.Field(QStringLiteral("PitchModifications"), Value(o.pitchModifications, no), B, 6);
    out.Field(QStringLiteral("UsePhysio"), Value(o.usePhysio, no), B, 6);
    out.Field(QStringLiteral("FixAllSeasonInjury"), FormatVyiPlayer(o.restored), T, 17);

    // Two trips are written in slots 1 and 2. A missing type is sent as "Player" and missing
    // information as 0.
    for (int n = 1; n <= 2; ++n) {
        const ScoutingTrip& trip = o.scouting[static_cast<size_t>(n - 1)];
        out.Field(KeyN("ScoutType", n), Value(trip.type, QStringLiteral("Player")), T, 15);
        out.Field(KeyN("ScoutNo", n), Value(trip.no), I, 6);
        out.Field(KeyN("ScoutName", n), Value(trip.name), T, 15);
        out.Field(KeyN("ScoutOppNo", n), Value(trip.oppNo), I, 6);
        out.Field(KeyN("ScoutOppName", n), Value(trip.oppName), T, 15);
        out.Field(KeyN("ScoutVenue", n), Value(trip.venue), T, 15);
        out.Field(KeyN("ScoutInfo", n), Value(trip.info, zero), I, 6);
    }

    // A missing youth name or nation goes out as "0"; an unknown position goes out as 0.
    out.Field(QStringLiteral("YouthPlayerName"), Value(o.youthName, zero), T, 15);
    out.Field(QStringLiteral("YouthPlayerPos"), PositionCode(Value(o.youthPosition)), I, 6);
    out.Field(QStringLiteral("YouthPlayerNat"), Value(o.youthNation, zero), T, 15);

    // The players due are written first. Blank wage blocks then fill any free slots, so 2 due with
    // 5 slots gives 2 filled and 3 blank blocks.
    for (const PlayerRec& player : o.contractsDue) {
        out.Field(QStringLiteral("WagePlayer"), QString::number(player.PlayerNo).rightJustified(2, QLatin1Char('0')) + player.Name, T, 17);
        out.Field(QStringLiteral("WageOffer"), player.WageOffer, I, 6);
        out.Field(QStringLiteral("WageLength"), player.OfferLength, I, 6);
    }
    for (int listed = static_cast<int>(o.contractsDue.size()); listed < o.contractSlots; ++listed) {
        out.Field(QStringLiteral("WagePlayer"), QString(), T, 17);
        out.Field(QStringLiteral("WageOffer"), 0, I, 6);
        out.Field(QStringLiteral("WageLength"), 0, I, 6);
    }

    const RollerOrder& r = o.roller;
    const QString roller = FormatVyiPlayer(r.player);
    // With no roller player resolved, the numeric roller fields go out as 0 and the text fields
    // blank, whatever else is stored.
    const bool hasRoller = !roller.isEmpty();
    out.Field(QStringLiteral("RollerPlayer"), roller, T, 17);
    out.Field(QStringLiteral("RollerReserve"), hasRoller ? Value(r.reserve, zero) : zero, I, 6);
    out.Field(QStringLiteral("RollerLevel"), hasRoller ? Value(r.level, zero) : QString(), T, 15);
    out.Field(QStringLiteral("RollerCat"), hasRoller ? Value(r.category, zero) : QString(), T, 15);
    out.Field(QStringLiteral("RollerType"), hasRoller ? Value(r.type, zero) : QString(), T, 15);
    out.Field(QStringLiteral("RollerAge"), hasRoller ? Value(r.age, zero) : zero, I, 6);
    out.Field(QStringLiteral("RollerPos"), hasRoller ? Value(r.position, zero) : QString(), T, 15);
    out.Field(QStringLiteral("RollerBWCR"), hasRoller ? Value(r.bwcr, zero) : QString(), T, 15);

    // Matches follow in the order ReadSessionOrders gave them.
    for (const MatchOrders& m : o.matches)
        WriteVyiMatch(out, m);

    // Auction slots are numbered from 1 in their keys, and a missing value goes out blank.
    for (size_t i = 0; i < o.auctions.size(); ++i) {
        const AuctionBid& bid = o.auctions[i];
        const int n = static_cast<int>(i) + 1;
        out.Field(KeyN("AuctionNo", n), Value(bid.no), I, 6);
        out.Field(KeyN("AuctionBid", n), Value(bid.bid), I, 6);
        out.Field(KeyN("AuctionName", n), Value(bid.name), T, 15);
        out.Field(KeyN("AuctionUnconditionl", n), Value(bid.unconditional), T, 3);
    }

    for (size_t i = 0; i < o.transfers.size(); ++i) {
        const TransferOrder& transfer = o.transfers[i];
        const int n = static_cast<int>(i) + 1;
        // The action is padded to four characters, cut to four and upper-cased: "Buy" gives "BUY
        // ", "Sell" gives "SELL", and a missing action gives "NONE".
        const QString action =
            platform::ToUpperCp1252(Value(transfer.action, QStringLiteral("None")).leftJustified(4).left(4));
        if (action == QLatin1String("BUY ") || action == QLatin1String("SELL")) {
            out.Field(KeyN("TransferAction", n), action, T, 4);
            // The player goes out as stored, up to 18 characters, and is not resolved against the
            // squad.
            out.Field(KeyN("TransferPlayer", n), Value(transfer.player.stored), T, 18);
            out.Field(KeyN("TransferTeam", n), Value(transfer.team), T, 15);
            out.Field(KeyN("TransferCash", n), Value(transfer.cash), I, 6);
            // SellIfStar carries the stored answer only for a sale; a purchase sends "No".
            out.Field(KeyN("SellIfStar", n), action == QLatin1String("SELL") ? Value(transfer.sellIfStar) : no, T, 3);
        } else if (action == QLatin1String("NONE")) {
            out.Field(KeyN("TransferAction", n), QStringLiteral("NONE"), T, 4);
            out.Field(KeyN("TransferPlayer", n), QString(), T, 18);
            out.Field(KeyN("TransferTeam", n), QString(), T, 15);
            out.Field(KeyN("TransferCash", n), 0, I, 6);
            out.Field(KeyN("SellIfStar", n), QStringLiteral("N/A"), T, 3);
        }
    }
    // Closes the file once every block has been written.
    out.End();
}
