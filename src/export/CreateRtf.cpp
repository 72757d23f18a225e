/*
 * Fills the named tags of an orders document from one session's orders. Club orders get page one,
 * page two and a block for each match, while international orders get a single page carrying their
 * first match. Every value goes to a tag through SetPageOneTag, SetPageTwoTag or SetMatchTag, with
 * absent stored values replaced by a default through Value. GenerateRtfPages is the entry point. A
 * match with no block in the layout only adds to tagMisses, and unused blocks up to 3 or 7 are
 * blanked.
 */
#include "export/CreateRtf.h"

#include "core/Generic.h"
#include "core/PlayerValues.h"
#include "core/SquadStore.h"
#include "core/VbConv.h"
#include "export/DatFile.h"
#include "export/ExportStatus.h"
#include "export/SessionOrders.h"
#include "platform/Cp1252.h"

namespace {

QString N(int n)
{
    return QString::number(n);
}

// A stored value that is absent gives the fallback, which is an empty string unless one is passed.
QString Value(const StoredValue& stored, const QString& fallback = QString())
{
    return stored.value_or(fallback);
}

// Version as "major.minor.revision".
QString VersionText()
{
    return N(GAFFERLY_VERSION_MAJOR) + QLatin1Char('.') + N(GAFFERLY_VERSION_MINOR) + QLatin1Char('.') +
           N(GAFFERLY_VERSION_REVISION);
}

// "7 SMITH" for a reference that names a squad player, else "".
QString NumberAndName(const PlayerReference& reference)
{
    if (!reference.player)
        return QString();
    return N(reference.player->PlayerNo) + QLatin1Char(' ') + reference.player->Name;
}

// The captain line: "N/A" unless a change of captain names a squad player.
QString CaptainText(const SessionOrders& o)
{
    // A missing change-of-captain flag counts as "No"; the comparison ignores case.
    if (platform::ToUpperCp1252(Value(o.team.captainChanged, QStringLiteral("No"))) != QLatin1String("YES"))
        return QStringLiteral("N/A");
    const QString named = NumberAndName(o.team.captain);
    return named.isEmpty() ? QStringLiteral("N/A") : named;
}

// The full league name is preferred, then the short name, in upper case.
QString LeagueOf(const StoredValue& name, const StoredValue& shortName)
{
    QString league = Value(name);
    if (league.isEmpty())
        league = Value(shortName);
    return platform::ToUpperCp1252(league);
}

// The tags here have fixed names such as "[Group]". Only o.matches.front() is written, so matches
// must hold at least one entry.
void FillInternationalPage(OrdersDocument& doc, const SessionOrders& o)
{
    const TeamOrders& t = o.team;
    ExportStatus(QStringLiteral("Generating Page One..."));
    doc.SetPageOneTag(Value(t.division), QStringLiteral("[Group]"));
    doc.SetPageOneTag(Value(t.teamNo) + QLatin1Char(' ') + Value(t.teamName), QStringLiteral("[Team]"));
    doc.SetPageOneTag(o.managerName, QStringLiteral("[Manager]"));
    doc.SetPageOneTag(Value(t.sessionNo), QStringLiteral("[Sess]"));
    doc.SetPageOneTag(LeagueOf(o.squadLeagueName, o.squadLeagueShortName), QStringLiteral("[League]"));
    doc.SetPageOneTag(QStringLiteral("V") + VersionText(), QStringLiteral("[GFVers]"));
    doc.SetPageOneTag(doc.datVersion, QStringLiteral("[DatVers]"));
    ExportStatus(QStringLiteral("Generating Match..."));
    doc.SetPageOneTag(NumberAndName(t.penaltyTaker), QStringLiteral("[Penalty]"));
    doc.SetPageOneTag(Value(o.usePhysio, QStringLiteral("No")), QStringLiteral("[Physio]"));
    doc.SetPageOneTag(CaptainText(o), QStringLiteral("[Captain]"));
    GenerateRtfMatch(doc, o, o.matches.front());
}

// Rows are tagged from 1 in their order. A row naming a squad player fills all four cells. Only
// the first row without a player can become the SPS-to-cash row, and only when the cash is above
// zero. cashRowPlaced is set even when the cash is zero, so every later empty row stays blank.
void FillCoaching(OrdersDocument& doc, const SessionOrders& o)
{
    bool cashRowPlaced = false;
    for (size_t r = 0; r < o.coaching.size(); ++r) {
        const CoachingRow& row = o.coaching[r];
        QString no, name, sp, ps;
        if (row.player.player) {
            no = N(row.player.player->PlayerNo);
            name = row.player.player->Name;
            sp = Value(row.sp).trimmed();
            // The P/S cell is filled only when the stored value reads "P/S" in any case.
            ps = platform::ToUpperCp1252(Value(row.ps, QStringLiteral("No"))) == QLatin1String("P/S")
                     ? QStringLiteral("P/S")
                     : QString();
        } else if (!cashRowPlaced) {
            const double cash = vb::Val(Value(o.sps2Cash));
            if (cash > 0) {
                no = QStringLiteral("N/A");
                name = QStringLiteral("SPS To Cash");
                // Cash is written with two decimals, e.g. 3 becomes "3.00".
                sp = vb::FormatFixed(cash, 2);
                ps = QStringLiteral("N/A");
            }
            cashRowPlaced = true;
        }
        // Row r = 0 gives "1]", which makes tags such as "[cno1]".
        const QString i = N(static_cast<int>(r) + 1) + QLatin1Char(']');
        doc.SetPageOneTag(no, QStringLiteral("[cno") + i);
        doc.SetPageOneTag(name, QStringLiteral("[cname") + i);
        doc.SetPageOneTag(sp, QStringLiteral("[sp") + i);
        doc.SetPageOneTag(ps, QStringLiteral("[ps") + i);
    }
}

// Exactly two trips are read, so scouting must hold at least two. A trip that scouts a player
// moves the columns: the team cell gets the trip's name, the venue cell gets "of", the name cell
// gets the opponent, and info defaults to "0". A trip that is not ordered leaves all four cells
// blank.
void FillScouting(OrdersDocument& doc, const SessionOrders& o)
{
    for (int k = 1; k <= 2; ++k) {
        const ScoutingTrip& trip = o.scouting[static_cast<size_t>(k - 1)];
        QString sname, sven, steam, sinfo;
        const QString name = Value(trip.name);
        if (TripOrdered(trip)) {
            if (TripScoutsPlayer(o.leagueTeamList, trip)) {
                steam = name;
                sven = QStringLiteral("of");
                sname = Value(trip.oppName);
                sinfo = Value(trip.info, QStringLiteral("0"));
            } else {
                sname = name;
                sven = Value(trip.venue);
                steam = Value(trip.oppName);
                sinfo = Value(trip.info);
            }
        }
        doc.SetPageOneTag(sname, QStringLiteral("[sname") + N(k) + QLatin1Char(']'));
        doc.SetPageOneTag(sven, QStringLiteral("[sven") + N(k) + QLatin1Char(']'));
        doc.SetPageOneTag(steam, QStringLiteral("[steam") + N(k) + QLatin1Char(']'));
        doc.SetPageOneTag(sinfo, QStringLiteral("[sinfo") + N(k) + QLatin1Char(']'));
    }
}

void FillContracts(OrdersDocument& doc, const SessionOrders& o)
{
    int row = 0;
    for (const PlayerRec& player : o.contractsDue) {
        ++row;
        doc.SetPageOneTag(player.Name, QStringLiteral("[nname") + N(row) + QLatin1Char(']'));
        doc.SetPageOneTag(N(player.WageOffer), QStringLiteral("[nwag") + N(row) + QLatin1Char(']'));
        doc.SetPageOneTag(N(player.OfferLength), QStringLiteral("[nsess") + N(row) + QLatin1Char(']'));
    }
    // The first loop leaves row at the number of players, and ++row starts the blanks one past it.
    // For example, 2 players and 5 slots blank rows 3, 4 and 5.
    for (++row; row <= o.contractSlots; ++row) {
        doc.SetPageOneTag(QString(), QStringLiteral("[nname") + N(row) + QLatin1Char(']'));
        doc.SetPageOneTag(QString(), QStringLiteral("[nwag") + N(row) + QLatin1Char(']'));
        doc.SetPageOneTag(QString(), QStringLiteral("[nsess") + N(row) + QLatin1Char(']'));
    }
}

void FillAuctionsAndTransfers(OrdersDocument& doc, const SessionOrders& o)
{
    for (size_t r = 0; r < o.auctions.size(); ++r) {
        const AuctionBid& bid = o.auctions[r];
        const QString i = N(static_cast<int>(r) + 1) + QLatin1Char(']');
        doc.SetPageOneTag(Value(bid.no).trimmed(), QStringLiteral("[ano") + i);
        doc.SetPageOneTag(Value(bid.bid).trimmed(), QStringLiteral("[abid") + i);
        doc.SetPageOneTag(Value(bid.name).trimmed(), QStringLiteral("[aname") + i);
    }
    for (size_t r = 0; r < o.transfers.size(); ++r) {
        const TransferOrder& transfer = o.transfers[r];
        const QString action = platform::ToUpperCp1252(Value(transfer.action));
        const QString team = Value(transfer.team).trimmed();
        QString sell, buy, name = Value(transfer.player.stored);
        // On BUY, the other team sells to this club and the name is the stored text. On SELL, this
        // club sells and the name comes from the squad player, empty if the reference did not
        // resolve. Any other action leaves both club cells blank.
        if (action == QLatin1String("BUY")) {
            sell = team;
            buy = o.clubName;
        } else if (action == QLatin1String("SELL")) {
            sell = o.clubName;
            buy = team;
            name = transfer.player.player ? transfer.player.player->Name : QString();
        }
        const QString i = N(static_cast<int>(r) + 1) + QLatin1Char(']');
        doc.SetPageOneTag(sell, QStringLiteral("[tsell") + i);
        doc.SetPageOneTag(buy, QStringLiteral("[tbuy") + i);
        doc.SetPageOneTag(name, QStringLiteral("[tname") + i);
        doc.SetPageOneTag(Value(transfer.cash).trimmed(), QStringLiteral("[tcash") + i);
    }
}

void FillFreeText(OrdersDocument& doc, const QString& header, const QString& text, const QString& tag)
{
    // Text shorter than three characters writes nothing under the tag.
    doc.SetPageOneRtf(text.size() < 3 ? QString() : TextToRtfParagraphs(header, text), tag);
}

void FillClubPageOne(OrdersDocument& doc, const SessionOrders& o)
{
    const TeamOrders& t = o.team;
    ExportStatus(QStringLiteral("Generating Page One..."));
    doc.SetPageOneTag(Value(t.division), QStringLiteral("[div]"));
    doc.SetPageOneTag(Value(t.teamNo) + QLatin1Char(' ') + Value(t.teamName), QStringLiteral("[team]"));
    doc.SetPageOneTag(o.managerName, QStringLiteral("[man]"));
    doc.SetPageOneTag(Value(t.sessionNo), QStringLiteral("[session]"));
    doc.SetPageOneTag(Value(t.cashSent, QStringLiteral("0.00")), QStringLiteral("[gmcash]"));
    doc.SetPageOneTag(LeagueOf(o.leagueName, o.leagueShortName), QStringLiteral("[league]"));

    FillCoaching(doc, o);

    // Names the player being restored, or a line saying there is none.
    if (const auto& restored = o.restored.player)
        doc.SetPageOneTag(QStringLiteral("RESTORE (") + N(restored->PlayerNo) + QStringLiteral(") ") + restored->Name +
                              QStringLiteral(" using 2 PP's"),
                          QStringLiteral("[rejuv]"));
    else
        doc.SetPageOneTag(QStringLiteral("NO PLAYER RESTORATION..."), QStringLiteral("[rejuv]"));

    // Tactical ploys fill the "[scoutcash]" tag, defaulting to "0".
    doc.SetPageOneTag(Value(o.tacticalPloys, QStringLiteral("0")), QStringLiteral("[scoutcash]"));

    FillScouting(doc, o);
    FillContracts(doc, o);
    FillAuctionsAndTransfers(doc, o);

    FillFreeText(doc, QStringLiteral("[Managerial Statement]"), o.managerialStatement, QStringLiteral("[manstat]"));
    FillFreeText(doc, QStringLiteral("[Press Messages]"), o.pressMessages, QStringLiteral("[pressmess]"));
    FillFreeText(doc, QStringLiteral("[Message to GM]"), o.messageToGm, QStringLiteral("[messgm]"));

    // An auctioned player gets their long text and the reserve in K; otherwise the line says
    // "None".
    if (const auto& roller = o.roller.player.player)
        doc.SetPageOneTag(roller->LongText + QStringLiteral(" Reserve = ") + Value(o.roller.reserve, QStringLiteral("0")) +
                              QStringLiteral(" K"),
                          QStringLiteral("[auction]"));
    else
        doc.SetPageOneTag(QStringLiteral("None"), QStringLiteral("[auction]"));

    // The built-in return address and contact line apply only when the orders have none of their
    // own.
    doc.SetPageOneTag(QStringLiteral("RETURN : ") + Value(o.returnAddress, DefaultReturnAddress()), QStringLiteral("[address]"));
    doc.SetPageOneTag(Value(o.contactLine, DefaultContactLine()), QStringLiteral("[email]"));

    doc.SetPageOneTag(QStringLiteral("Created by Gafferly - v") + VersionText() + QStringLiteral(" - Dat Engine : ") + doc.datVersion,
                      QStringLiteral("[vers]"));
}

void FillClubPageTwo(OrdersDocument& doc, const SessionOrders& o)
{
    ExportStatus(QStringLiteral("Generating Page Two..."));
    doc.SetPageTwoTag(NumberAndName(o.team.penaltyTaker), QStringLiteral("[penalty]"));
    doc.SetPageTwoTag(Value(o.usePhysio, QStringLiteral("No")), QStringLiteral("[physio]"));
    doc.SetPageTwoTag(Value(o.youthInvest, QStringLiteral("0")) + QStringLiteral(" k"), QStringLiteral("[youth]"));
    const QString seats = Value(o.newSeats, QStringLiteral("0"));
    doc.SetPageTwoTag(Value(o.youthName), QStringLiteral("[yname]"));
    doc.SetPageTwoTag(Value(o.youthNation), QStringLiteral("[ynat]"));
    doc.SetPageTwoTag(Value(o.youthPosition), QStringLiteral("[ypos]"));
    doc.SetPageTwoTag(Value(o.supportersClub, QStringLiteral("0")) + QStringLiteral(" k"), QStringLiteral("[support]"));
    // A seat count that Val reads as zero is shown as "None".
    doc.SetPageTwoTag(vb::Val(seats) == 0 ? QStringLiteral("None") : seats, QStringLiteral("[ground]"));
    doc.SetPageTwoTag(Value(o.pitchModifications, QStringLiteral("No")), QStringLiteral("[pitch]"));
    doc.SetPageTwoTag(CaptainText(o), QStringLiteral("[capt]"));
}

// A tag put together in place: a match block fills about a hundred of them, most of them
// missing from the page when the session has more matches than the layout.
class TagText {
public:
    // Characters past the 32-character buffer are dropped without notice.
    TagText& operator<<(QChar c)
    {
        if (m_size < kRoom)
            m_chars[m_size++] = c.unicode();
        return *this;
    }
    TagText& operator<<(const char* ascii)
    {
        while (*ascii)
            *this << QLatin1Char(*ascii++);
        return *this;
    }
    // Writes digits most significant first by recursing on n / 10. For example, 123 writes "1",
    // "2" and then "3"; negatives get a leading '-'.
    TagText& operator<<(int n)
    {
        if (n < 0)
            return *this << QLatin1Char('-') << -n;
        if (n >= 10)
            *this << n / 10;
        return *this << QChar(u'0' + n % 10);
    }
    // The view points into this object's buffer, so it is valid only while the TagText lives. Here
    // each one is a temporary that lasts until the end of the Set call.
    operator QStringView() const { return QStringView(m_chars, m_size); }

private:
    static constexpr qsizetype kRoom = 32;  // tags are a few characters long
    char16_t m_chars[kRoom];
    qsizetype m_size = 0;
};

// Routes a cell either to a page-one tag (international) or to the block of matchNo, and builds
// the tag's opening text to match.
struct MatchTags {
    // Tag of a cell: league blocks carry the match number, the international page fixed names.
    OrdersDocument& doc;
    bool international = false;
    int matchNo = 0;
    void Set(const QString& value, QStringView tag) const
    {
        if (international)
            doc.SetPageOneTag(value, tag);
        else
            doc.SetMatchTag(value, tag, matchNo);
    }
    // A tag's start: "[", match number and Suffix in a club block, "[" and Name on the
    // international page.
    TagText Cell(const char* suffix, const char* name) const
    {
        TagText tag;
        if (international)
            tag << QLatin1Char('[') << name;
        else
            tag << QLatin1Char('[') << matchNo << suffix;
        return tag;
    }
};

void FillLineCells(const MatchTags& tags, const MatchOrders& m, const PickedTeam& picked)
{
    const LineUp& lineUp = picked.lineUp;
    const bool intl = tags.international;
    // A line cell: match, letter and line in a club block; name and number on the international page.
    auto tag = [&](const char* letter, int line, const char* name, int no) {
        return tags.Cell(letter, name) << (intl ? no : line) << QLatin1Char(']');
    };
    const bool show = lineUp.baseSum != 0;
    const bool offside = Value(m.offside, QStringLiteral("No")) == QLatin1String("Yes");
    auto total = [&](const std::array<int, 5>& totals, int k) {
        if (!show)
            return QString();
        // When offside is "Yes", line k = 1 shows "OFF" in place of its total.
        return k == 1 && offside ? QStringLiteral("OFF") : N(totals[static_cast<size_t>(k)]);
    };
    auto entry = [&](int k, QString match::LineEntries::*field) {
        return show ? m.entries[static_cast<size_t>(k)].*field : QString();
    };
    for (int k = 0; k < 5; ++k)
        tags.Set(total(lineUp.totals, k), tag("s", k + 1, "ST", k + 1));
    for (int k = 2; k <= 4; ++k)
        tags.Set(entry(k, &match::LineEntries::had), tag("a", k + 1, "HAD", k - 1));
    for (int k = 2; k <= 4; ++k)
        tags.Set(entry(k, &match::LineEntries::captain), tag("e", k + 1, "CAP", k - 1));
    for (int k = 0; k <= 4; ++k)
        tags.Set(entry(k, &match::LineEntries::aggression), tag("f", k + 1, "AGG", k + 1));
    for (int k = 0; k <= 4; ++k)
        tags.Set(entry(k, &match::LineEntries::mps), tag("i", k + 1, "MP", k + 1));
    for (int k = 0; k < 5; ++k)
        tags.Set(total(picked.totalsAddingEachEntry, k), tag("j", k + 1, "FT", k + 1));
    tags.Set(show ? Value(m.playingStyle, QStringLiteral("None...")) : QString(), tags.Cell("style]", "Style]"));
    for (int j = 1; j <= 2; ++j) {
        const ManMarking& marking = m.marking[static_cast<size_t>(j - 1)];
        QString marker = Value(marking.marker.stored);
        if (marker == QLatin1String("None"))
            marker.clear();
        const QString marked = Value(marking.marking);
        // The marking text needs a marker of at least two characters and a positive base sum,
        // which is stricter than show's non-zero test. A marker of "None" counts as empty.
        const bool marks = marker.size() >= 2 && lineUp.baseSum > 0;
        if (intl) {
            tags.Set(marker, tags.Cell("", "Marker") << j << QLatin1Char(']'));
            tags.Set(marks ? marked : QString(), tags.Cell("", "Mark") << j << QLatin1Char(']'));
        } else {
            tags.Set(marks ? QStringLiteral("No: ") + PlayerReferenceNoText(marker) + QStringLiteral(" to mark ") + marked : QString(),
                     tags.Cell("mark", "") << j << QLatin1Char(']'));
        }
    }
    // Zonal marking is written even when the line-up is blank.
    tags.Set(Value(m.zonalMarking, QStringLiteral("No")), tags.Cell("zonal]", "Zonal]"));
}

} // namespace

// Added to tagMisses for each match that has no block in the layout.
const int kMatchBlockTags = 92;

// Return address used when the orders carry none.
QString DefaultReturnAddress()
{
    return QStringLiteral("Brackenfold Games, Unit 7 Tollgate Yard, Marrow Lane, Quillingford, QF7 2XL");
}

// Contact line used when the orders carry none.
QString DefaultContactLine()
{
    return QStringLiteral("Tel: 01632 960418 (Mon-Fri 10am-4pm)  E-mail: orders@brackenfold.example");
}

void GenerateRtfMatch(OrdersDocument& document, const SessionOrders& orders, const MatchOrders& m)
{
    const bool intl = orders.international;
    const int matchNo = m.matchNo;
    if (!intl && !document.HasMatchBlock(matchNo)) {
        // A match beyond the layout: every tag of its block misses, nothing to put together.
        document.tagMisses += kMatchBlockTags;
        return;
    }
    // The international page prefers the match's sheet when it has one; a club block always uses
    // picked. places is one less than the vector's size, so places[0] is never read.
    const PickedTeam& picked = intl && m.sheet ? *m.sheet : m.picked;
    const int places = static_cast<int>(picked.lineUp.places.size()) - 1;
    const MatchTags tags{document, intl, matchNo};
    if (intl) {
        tags.Set(Value(m.opponent), u"[Opponent]");
        tags.Set(Value(m.venue), u"[Venue]");
    } else {
        tags.Set(Value(m.competition), tags.Cell("comp]", ""));
        tags.Set(Value(m.opponent), tags.Cell("opp]", ""));
        tags.Set(Value(m.venue), tags.Cell("venue]", ""));
    }
    for (int r = 1; r <= places; ++r) {
        const LineUpPlace& place = picked.lineUp.places[static_cast<size_t>(r)];
        const QChar c = DigitChar(r);
        QString no, pos, name, level, cat;
        // A place that was not found leaves all its cells blank.
        if (place.found) {
            const PlayerRec& p = place.player;
            // With sameTeam, only rows 6 and 7 carry text, "Same Team As" and "Match #" with the
            // previous match's number; every other cell stays blank.
            if (m.sameTeam) {
                if (r == 6)
                    name = QStringLiteral("Same Team As");
                else if (r == 7)
                    name = QStringLiteral("Match #") + N(matchNo - 1);
            } else if (p.Discovered == QLatin1String("Yes")) {
                no = DataMatchStatus(p, matchNo);
                pos = LineName(place.lineCode);
                name = p.Name;
                level = p.PlayerType;
                cat = p.Nation;
            } else {
                no = N(p.PlayerNo);
                pos = LineName(place.lineCode);
                name = p.Name;
                level = N(place.shownLevel);
                cat = p.Category;
            }
        }
        // The row's cells: "[1n7]" in a club block, "[pNo7]" on the international page.
        auto cell = [&](const char* clubSuffix, const char* pageName) {
            return tags.Cell(clubSuffix, pageName) << c << QLatin1Char(']');
        };
        tags.Set(no, cell("n", "pNo"));
        // Only rows 1 to 11 have a position cell.
        if (r <= 11)
            tags.Set(pos, cell("p", "pPos"));
        tags.Set(name, cell("name", "pName"));
        tags.Set(level, cell("l", "pLv"));
        tags.Set(cat, cell("c", "pCat"));
    }
    FillLineCells(tags, m, picked);
}

// Blanks every tag of club block matchNo: its heading cells, kMatchPlaces player rows and the line
// cells. These are the names GenerateRtfMatch fills there.
void ClearRtfMatch(OrdersDocument& document, int matchNo)
{
    const QString block = QLatin1Char('[') + N(matchNo);
    auto blank = [&](const QString& suffix) { document.SetMatchTag(QString(), block + suffix, matchNo); };
    blank(QStringLiteral("comp]"));
    blank(QStringLiteral("opp]"));
    blank(QStringLiteral("venue]"));
    for (int r = 1; r <= kMatchPlaces; ++r) {
        const QString c = QString(DigitChar(r));
        blank(QLatin1Char('n') + c + QLatin1Char(']'));
        if (r <= 11)
            blank(QLatin1Char('p') + c + QLatin1Char(']'));
        blank(QStringLiteral("name") + c + QLatin1Char(']'));
        blank(QLatin1Char('l') + c + QLatin1Char(']'));
        blank(QLatin1Char('c') + c + QLatin1Char(']'));
    }
    // Line cells: totals, HAD/PD and captain (DF to FW), aggression, MPs, final totals.
    const std::pair<char, int> lineCells[] = {{'s', 1}, {'a', 3}, {'e', 3}, {'f', 1}, {'i', 1}, {'j', 1}};
    for (const auto& [letter, first] : lineCells)
        for (int k = first; k <= 5; ++k)
            blank(QLatin1Char(letter) + N(k) + QLatin1Char(']'));
    blank(QStringLiteral("style]"));
    blank(QStringLiteral("mark1]"));
    blank(QStringLiteral("mark2]"));
    blank(QStringLiteral("zonal]"));
}

void GenerateRtfPages(OrdersDocument& document, const SessionOrders& orders)
{
    // International orders get only their single page; the code below is for club orders.
    if (orders.international) {
        FillInternationalPage(document, orders);
        return;
    }
    FillClubPageOne(document, orders);
    FillClubPageTwo(document, orders);
    for (const MatchOrders& m : orders.matches)
        GenerateRtfMatch(document, orders, m);
    const int matchCount = orders.matchCount;
    int last = 0;
    // Blocks after the last match are blanked up to 3 for at most two matches, and up to 7 for
    // four to six matches. For example, 2 matches blank block 3, and 5 blank blocks 6 and 7. Three
    // matches or more than six blank nothing.
    if (matchCount <= 2)
        last = 3;
    else if (matchCount >= 4 && matchCount <= 6)
        last = 7;
    for (int m = matchCount + 1; m <= last; ++m)
        ClearRtfMatch(document, m);
}
