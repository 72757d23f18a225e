// The completed orders: this session's club orders, then one block per match, two side by side.
#include "print/Documents.h"

#include "core/Globals.h"
#include "core/PlayerValues.h"
#include "core/SquadStore.h"
#include "core/VbConv.h"
#include "export/CreateRtf.h"
#include "export/SessionOrders.h"
#include "fixtures/FixtureFile.h"

// The block of one match, in the left half for odd matches and the right half for even ones,
// 24 rows high from PrintY.
void PrintMatchOrders(PageEngine& e, const MatchOrders& m);

namespace {

// The x positions in this file are in the same units as this width: 93 starts the right half, and
// each half-width block is 90 wide.
constexpr double kWidth = PageEngine::kBodyWidth;

QString N(int n) { return QString::number(n); }

// Gives the stored text, or the fallback when nothing is stored. The fallback is empty unless
// given, so absent values print as blanks.
QString V(const StoredValue& stored, const QString& fallback = QString()) { return stored.value_or(fallback); }

double Num(const StoredValue& stored, const QString& fallback = QString()) { return vb::Val(V(stored, fallback)); }

int Whole(const StoredValue& stored) { return vb::ToWholeNumber(V(stored), 0); }

// Gives 0 when the reference holds nothing, so callers treat any number below 1 as an empty slot.
int ReferenceNo(const PlayerReference& ref) { return ref.stored ? PlayerReferenceNo(*ref.stored) : 0; }

QString NumberAndName(const PlayerRec& p) { return N(p.PlayerNo) + QLatin1Char(' ') + p.Name; }

// "GK" .. "FW", and "Sub" for any other line code.
QString PlaceLabel(int lineCode)
{
    const QString name = LineName(lineCode);
    return name.isEmpty() ? QStringLiteral("Sub") : name;
}

// "Rovers (HOME) vs. United", or for a player "Smith of Rovers"; "" for no trip.
QString ScoutingTripText(const SessionOrders& o, const ScoutingTrip& trip)
{
    // An unordered trip gives an empty string, which Scouting takes as the signal to leave that
    // scout's cells blank.
    if (!TripOrdered(trip))
        return QString();
    // A trip that scouts a player reads opponent name first, then the stored name, the reverse of
    // the match form below.
    if (TripScoutsPlayer(o.leagueTeamList, trip))
        return V(trip.oppName) + QStringLiteral(" of ") + V(trip.name);
    return V(trip.name) + QStringLiteral(" (") + V(trip.venue) + QStringLiteral(") vs. ") + V(trip.oppName);
}

// Draws the whole orders form from one SessionOrders. It holds references to the engine and the
// orders, so both must outlive it. Draw is the entry point, and m_cashSlot is set in
// HeaderAndCoaching before any CoachingSlot call reads it.
class Orders {
public:
    Orders(PageEngine& engine, const SessionOrders& orders) : e(engine), o(orders) {}

    // Each section draws at the current PrintY and leaves it below itself, so the sections stack
    // down the page in exactly this order.
    void Draw()
    {
        HeaderAndCoaching();
        Scouting();
        Contracts();
        Auctions();
        Transfers();
        e.PrintTextBlock(QStringLiteral("MANAGERIAL STATEMENT"), o.managerialStatement);
        e.PrintTextBlock(QStringLiteral("PRESS MESSAGES"), o.pressMessages);
        e.PrintTextBlock(QStringLiteral("MESSAGE TO GM"), o.messageToGm);
        Roller();
        Cash();
        Contacts();
        // The match blocks start on a fresh page.
        e.PrintNewPage();
        Matches();
        // When the last match is odd, Matches leaves PrintY at that block's top, so this
        // right-half panel sits beside it. After an even match, the panel goes below the pair.
        AdditionalInformation();
        e.Down(16);
    }

private:
    double LH() const { return e.PrintLineHeight; }
    void Next() { e.Down(1); }
    // A framed block is kept whole: when its rows do not fit below PrintY it starts on a new
    // page rather than run its frame past the page's end. Every block here fits on one page.
    void KeepTogether(int rows) { e.PrintEnsureRoom(rows); }
    // Draws one shaded row without advancing PrintY. It leaves the font bold, so headings printed
    // after it stay bold until a Regular call.
    void TitleBar(double x, double width, const QString& title)
    {
        e.PrintShadedBox(x, e.PrintY, width, LH());
        e.Bold();
        e.PrintTextAt(x, title);
    }
    // Each line starts at PrintY and runs down the given number of rows.
    void Verticals(std::initializer_list<double> columns, int rows)
    {
        for (double x : columns)
            e.PrintLine(x, e.PrintY, 0, rows * LH());
    }
    void Rule(double x, double width) { e.PrintLine(x, e.PrintY, width, 0); }

    void HeaderAndCoaching()
    {
        // The frame spans 8 rows: the header labels, their values, the title bar, the column
        // headings and four slot rows.
        e.PrintBox(0, e.PrintY, kWidth, 8 * LH());
        e.PrintShadedBox(0, e.PrintY, kWidth, LH());
        Verticals({20, 62, 113, 140}, 2);
        e.Bold();
        e.PrintTextAt(0, QStringLiteral("Division"));
        e.PrintTextAt(20, QStringLiteral("Team"));
        e.PrintTextAt(62, QStringLiteral("Manager"));
        e.PrintTextAt(113, QStringLiteral("Session"));
        e.PrintTextAt(140, QStringLiteral("League"));
        Next();
        e.Regular();
        e.PrintTextAt(0, V(o.team.division));
        e.PrintTextAt(20, V(o.team.teamNo) + QLatin1Char(' ') + V(o.team.teamName));
        e.PrintTextAt(62, o.managerName);
        e.PrintTextAt(113, V(o.team.sessionNo));
        e.PrintTextAt(140, V(o.leagueName));
        Next();
        TitleBar(0, kWidth, QStringLiteral("PLAYER COACHING & P/S TRAINING / PHYSIO POINT REJUVENATION"));
        Next();
        // The left half gets dividers for all five rows, the right half for only three (headings
        // plus slots 5 and 6). Its last two rows hold the restoration box.
        Verticals({20, 62, 77, 93}, 5);
        Verticals({113, 155, 170}, 3);
        // The same three column offsets repeat in both halves, at base 0 and base 93. These
        // headings are still bold from TitleBar.
        for (double base : {0.0, 93.0}) {
            e.PrintTextAt(base, QStringLiteral("Sqd No."));
            e.PrintTextAt(base + 20, QStringLiteral("Name"));
            e.PrintTextAt(base + 62, QStringLiteral("SP's"));
            e.PrintTextAt(base + 77, QStringLiteral("P/S ?"));
        }
        // The first empty slot, in the order 1, 2, 6, 3, 4, takes the SPs sold for cash.
        m_cashSlot = 0;
        // Only the first empty slot in this order counts, because the loop breaks there whether or
        // not cash is due. For example, with slots 1 and 2 filled, 6 empty and sps2Cash 12, slot 6
        // becomes the cash slot. With sps2Cash 0, no slot does. Slot 5 is never chosen, and slots
        // beyond the coaching list are skipped.
        for (int s : {1, 2, 6, 3, 4}) {
            if (s <= static_cast<int>(o.coaching.size()) && ReferenceNo(o.coaching[static_cast<size_t>(s - 1)].player) < 1) {
                if (Num(o.sps2Cash) > 0)
                    m_cashSlot = s;
                break;
            }
        }
        // Each of the four rows shows slot i on the left. Rows 1 and 2 also show slots 5 and 6 on
        // the right, ruled across the full width. Rows 3 and 4 are ruled only on the left, leaving
        // the restoration box whole.
        for (int i = 1; i <= 4; ++i) {
            Next();
            CoachingSlot(i, 0);
            if (i <= 2) {
                Rule(0, kWidth);
                CoachingSlot(i + 4, 93);
            } else {
                Rule(0, 93);
            }
        }
        // The shaded box starts one row up, so it covers the last two slot rows of the right half.
        e.PrintShadedBox(93, e.PrintY - LH(), 92, 2 * LH());
        e.Bold();
        const PlayerReference& restored = o.restored;
        // The restoration is named only when the stored number is at least 1 and resolves to a
        // player. Otherwise the fixed "none" text is shown.
        if (ReferenceNo(restored) >= 1 && restored.player)
            e.PrintTextAt(93, QStringLiteral("RESTORE (") + N(restored.player->PlayerNo) + QStringLiteral(") ") +
                                  restored.player->Name + QStringLiteral(" using 2 PP's"));
        else
            e.PrintTextAt(93, QStringLiteral("NO PLAYER RESTORATION..."));
        Next();
    }

    // Prints one coaching slot at the given half and always leaves the font regular.
    void CoachingSlot(int slot, double base)
    {
        e.Regular();
        // Slots past the end of the coaching list print nothing.
        if (slot > static_cast<int>(o.coaching.size()))
            return;
        const CoachingRow& row = o.coaching[static_cast<size_t>(slot - 1)];
        const int n = ReferenceNo(row.player);
        // The cash slot replaces whatever the slot holds, with its own fixed texts.
        if (slot == m_cashSlot) {
            e.PrintTextAt(base, QStringLiteral("N/A"));
            e.PrintTextAt(base + 20, QStringLiteral("SPS To Cash"));
            e.PrintTextAt(base + 62, vb::FormatFixed(Num(o.sps2Cash), 2));
            e.PrintTextAt(base + 77, QStringLiteral("N/A"));
            return;
        }
        // A name needs both a stored number and a resolved player record.
        const bool found = n >= 1 && row.player.player;
        if (found) {
            e.PrintTextAt(base, N(row.player.player->PlayerNo));
            e.PrintTextAt(base + 20, row.player.player->Name);
        }
        // The right half shows the points of any slot with a number, found or not.
        if (found || (base > 0 && n >= 1)) {
            const double sp = Num(row.sp);
            // Zero points are left blank rather than printed as 0.0.
            if (sp != 0)
                e.PrintTextAt(base + 62, vb::FormatFixed(sp, 1));
            const QString ps = V(row.ps, QStringLiteral("No"));
            // Only the value "P/S" is bolded. A slot with nothing stored shows "No".
            if (ps == QLatin1String("P/S"))
                e.Bold();
            e.PrintTextAt(base + 77, ps);
            e.Regular();
        }
    }

    void Scouting()
    {
        // The title, header and trip rows are kept on one page.
        KeepTogether(3);
        const QString ploys = V(o.tacticalPloys, QStringLiteral("0"));
        // Tactical ploys appear in the title only when nonzero. For example, "25" gives "SCOUTING
        // EXPENDITURE - TACTICAL PLOYS : 25 K", and an absent value counts as "0".
        TitleBar(0, kWidth,
                 vb::Val(ploys) == 0 ? QStringLiteral("SCOUTING")
                                     : QStringLiteral("SCOUTING EXPENDITURE - TACTICAL PLOYS : ") + ploys + QStringLiteral(" K"));
        Next();
        e.PrintBox(0, e.PrintY, kWidth, 2 * LH());
        Verticals({77, 93, 170}, 2);
        e.Bold();
        e.PrintTextAt(0, QStringLiteral("Scout #1"));
        e.PrintTextAt(77, QStringLiteral("Info ?"));
        e.PrintTextAt(93, QStringLiteral("Scout #2"));
        e.PrintTextAt(170, QStringLiteral("Info ?"));
        Next();
        e.Regular();
        // The first trip goes in the left half and the second at x 93. An unordered trip leaves
        // its cells blank, its info column included.
        for (int t = 0; t < 2; ++t) {
            const QString trip = ScoutingTripText(o, o.scouting[static_cast<size_t>(t)]);
            if (trip.isEmpty())
                continue;
            e.PrintTextAt(t * 93, trip);
            e.PrintTextAt(t * 93 + 77, V(o.scouting[static_cast<size_t>(t)].info, QStringLiteral("0")) + QStringLiteral(" K"));
        }
        Rule(0, kWidth);
        Next();
    }

    void Contracts()
    {
        // The title, headings and three grid rows are kept on one page.
        KeepTogether(5);
        TitleBar(0, kWidth, QStringLiteral("PLAYER CONTRACT NEGOTIATIONS"));
        Next();
        e.PrintBox(0, e.PrintY, kWidth, 4 * LH());
        Verticals({31, 46, 62, 93, 108, 124, 170}, 4);
        for (double b : {0.0, 62.0, 124.0}) {
            e.PrintTextAt(b, QStringLiteral("Player"));
            e.PrintTextAt(b + 31, QStringLiteral("Wage"));
            e.PrintTextAt(b + 46, QStringLiteral("Session"));
        }
        e.Regular();
        // The contracts fill a three-by-three grid row by row, with k = 3r + g. With 5 contracts,
        // row 0 holds 0 to 2 and row 1 holds 3 and 4. The inner break stops only that row, so row
        // 2 is still ruled empty. No more than nine are shown.
        for (size_t r = 0; r < 3; ++r) {
            Next();
            for (size_t g = 0; g < 3; ++g) {
                const size_t k = 3 * r + g;
                if (k >= o.contractsDue.size())
                    break;
                const PlayerRec& p = o.contractsDue[k];
                const double b = 62.0 * static_cast<double>(g);
                e.PrintTextAt(b, p.Name);
                e.PrintTextAt(b + 31, N(p.WageOffer) + QStringLiteral(" K"));
                e.PrintTextAt(b + 46, N(p.OfferLength));
            }
            Rule(0, kWidth);
        }
        Next();
    }

    void Auctions()
    {
        // The slots are split into two columns, the left column filled first. The rows are half
        // the slot count rounded up, and h adds the heading row. For example, 7 slots give rows =
        // 6/2+1 = 4 and h = 8/2+1 = 5, with slots 0 to 3 on the left and 4 to 6 on the right.
        const int slotCount = static_cast<int>(o.auctions.size());
        const int rows = (slotCount - 1) / 2 + 1;
        const int h = (slotCount + 1) / 2 + 1;
        // The extra row is the title bar.
        KeepTogether(h + 1);
        TitleBar(0, kWidth, QStringLiteral("AUCTION BIDS AND PURCHASED PLAYER NAMES"));
        Next();
        e.PrintBox(0, e.PrintY, kWidth, h * LH());
        Verticals({16, 32, 93, 109, 125}, h);
        for (double b : {0.0, 93.0}) {
            e.PrintTextAt(b, QStringLiteral("No."));
            e.PrintTextAt(b + 16, QStringLiteral("Bid"));
            e.PrintTextAt(b + 32, QStringLiteral("Player Name"));
        }
        e.Regular();
        for (int r = 0; r < rows; ++r) {
            Next();
            for (int side = 0; side < 2; ++side) {
                const int slot = r + side * rows;
                if (slot >= slotCount)
                    continue;
                const AuctionBid& bid = o.auctions[static_cast<size_t>(slot)];
                // A bid whose number reads as 0 leaves its half of the row blank.
                if (Whole(bid.no) == 0)
                    continue;
                const double b = side * 93;
                e.PrintTextAt(b, N(Whole(bid.no)));
                e.PrintTextAt(b + 16, N(Whole(bid.bid)));
                e.PrintTextAt(b + 32, V(bid.name));
            }
            Rule(0, kWidth);
        }
        Next();
    }

    void Transfers()
    {
        // One row for each transfer plus the heading row.
        const int h = static_cast<int>(o.transfers.size()) + 1;
        KeepTogether(h + 1);
        TitleBar(0, kWidth, QStringLiteral("TRANSFER DEALS WITH OTHER TEAMS / NON-LEAGUE"));
        Next();
        e.PrintBox(0, e.PrintY, kWidth, h * LH());
        Verticals({55, 109, 170}, h);
        e.PrintTextAt(0, QStringLiteral("Selling Team"));
        e.PrintTextAt(55, QStringLiteral("Player"));
        e.PrintTextAt(109, QStringLiteral("Buying Team"));
        e.PrintTextAt(170, QStringLiteral("Cash"));
        e.Regular();
        for (const TransferOrder& t : o.transfers) {
            Next();
            const QString action = V(t.action);
            QString selling, buying;
            // "Buy" puts this club as buyer and "Sell" as seller. Any other action leaves both
            // teams empty, so that row is only ruled.
            if (action == QLatin1String("Buy")) {
                selling = V(t.team);
                buying = o.clubName;
            } else if (action == QLatin1String("Sell")) {
                selling = o.clubName;
                buying = V(t.team);
            }
            if (!(selling + buying).isEmpty()) {
                e.PrintTextAt(0, selling);
                // The player column prints the stored reference text, not a resolved name.
                e.PrintTextAt(55, V(t.player.stored));
                e.PrintTextAt(109, buying);
                e.PrintTextAt(170, N(Whole(t.cash)) + QStringLiteral(" K"));
            }
            Rule(0, kWidth);
        }
        Next();
    }

    void Roller()
    {
        // The section is omitted unless the roller's number is at least 1 and resolves to a
        // player.
        if (ReferenceNo(o.roller.player) <= 0 || !o.roller.player.player)
            return;
        KeepTogether(2);
        TitleBar(0, kWidth, QStringLiteral("PLAYER FOR AUCTION"));
        Next();
        e.Regular();
        e.PrintBox(0, e.PrintY, kWidth, LH());
        e.PrintTextAt(0, o.roller.player.player->LongText + QStringLiteral(" Reserve = ") +
                             V(o.roller.reserve, QStringLiteral("0")) + QStringLiteral(" K"));
        Next();
    }

    void Cash()
    {
        KeepTogether(1);
        e.Bold();
        e.PrintShadedBox(0, e.PrintY, kWidth, LH());
        // An absent cash value prints as "0.00".
        e.PrintTextAt(0, QStringLiteral("CASH ENCLOSED : \u00A3 ") + V(o.team.cashSent, QStringLiteral("0.00")));
        Next();
    }

    void Contacts()
    {
        KeepTogether(3);
        e.PrintBox(0, e.PrintY, kWidth, 3 * LH());
        e.Bold();
        e.PrintTextAt(0, QStringLiteral("RETURN :"));
        e.Regular();
        // Absent return and contact lines fall back to the defaults from DefaultReturnAddress and
        // DefaultContactLine.
        e.PrintTextAt(25, V(o.returnAddress, DefaultReturnAddress()));
        Next();
        e.Bold();
        e.PrintTextAt(0, QStringLiteral("CONTACT :"));
        e.Regular();
        e.PrintTextAt(25, V(o.contactLine, DefaultContactLine()));
        Next();
        e.Bold();
        e.PrintTextAt(0, ContactRemember());
        Next();
    }

    void Matches()
    {
        // Blocks pair up by match number. After an odd match, PrintY goes back to the block's top
        // so the following even match draws beside it. After an even match, PrintY moves down one
        // row and a 24-row block must fit, otherwise a new page is started.
        for (const MatchOrders& m : o.matches) {
            const double top = e.PrintY;
            PrintMatchOrders(e, m);
            if (m.matchNo % 2 == 0) {
                Next();
                e.PrintEnsureRoom(24);
            } else {
                e.PrintY = top;
            }
        }
    }

    // Draws one row of the additional-information panel: the label at 93 and the value at 143,
    // each in its own weight, ruled above and then advanced.
    void Info(const QString& label, const QString& value, bool bold, bool labelBold)
    {
        labelBold ? e.Bold() : e.Regular();
        e.PrintTextAt(93, label);
        bold ? e.Bold() : e.Regular();
        e.PrintTextAt(143, value);
        Rule(93, 90);
        Next();
    }

    void AdditionalInformation()
    {
        e.PrintShadedBox(93, e.PrintY, 90, 2 * LH());
        e.Bold();
        e.PrintTextAt(93, QStringLiteral("ADDITIONAL INFORMATION"));
        e.Down(2);
        // The frame and its divider at 143 are 8 rows high, one for each Info call below.
        e.PrintBox(93, e.PrintY, 90, 8 * LH());
        e.PrintLine(143, e.PrintY, 0, 8 * LH());

        QString penalty;
        // The value is blank when nothing is stored, and "None..." when a stored reference does
        // not resolve to a player.
        if (!V(o.team.penaltyTaker.stored).isEmpty())
            penalty = o.team.penaltyTaker.player ? NumberAndName(*o.team.penaltyTaker.player) : QStringLiteral("None...");
        Info(QStringLiteral("Penalty Taker :"), penalty, false, false);

        const QString physio = V(o.usePhysio, QStringLiteral("No"));
        const bool physioYes = physio == QLatin1String("Yes");
        Info(QStringLiteral("Use a Physio Point ?"), physio, physioYes, physioYes);

        // A zero or absent amount shows "None" in regular type. Any other amount shows in bold
        // with its unit; for example, a supporters club value of 60 shows "60 K (min 50K)".
        const auto amount = [&](const QString& label, const StoredValue& stored, const QString& unit) {
            const QString value = V(stored, QStringLiteral("0"));
            const bool some = vb::Val(value) != 0;
            Info(label, some ? value + unit : QStringLiteral("None"), some, some);
        };
        amount(QStringLiteral("Youth Investment :"), o.youthInvest, QStringLiteral(" K"));
        QString youth = V(o.youthName) + QStringLiteral(" (") + V(o.youthPosition) + QLatin1Char('/') + V(o.youthNation) +
                        QLatin1Char(')');
        // With every part empty the text is " (/)", 4 characters, so anything shorter than 5 means
        // nothing was stored. A name alone, such as "Lee", gives "Lee (/)" and is shown.
        if (youth.size() < 5)
            youth = QStringLiteral("None");
        Info(QStringLiteral("Youth Player :"), youth, false, false);
        amount(QStringLiteral("Supporters Club :"), o.supportersClub, QStringLiteral(" K (min 50K)"));
        amount(QStringLiteral("Ground Development :"), o.newSeats, QStringLiteral(" New Seats"));
        const bool pitch = V(o.pitchModifications, QStringLiteral("No")) == QLatin1String("Yes");
        Info(QStringLiteral("Purchase Pitch Mods ?"), pitch ? QStringLiteral("Yes") : QStringLiteral("None"), pitch, pitch);

        // A captain is named only if a change is marked "Yes", the stored value is nonzero and it
        // resolves to a player. Only the value turns bold, never the label.
        QString captain = QStringLiteral("N/A");
        if (V(o.team.captainChanged, QStringLiteral("No")) == QLatin1String("Yes") &&
            vb::Val(V(o.team.captain.stored, QStringLiteral("0"))) != 0 && o.team.captain.player)
            captain = NumberAndName(*o.team.captain.player);
        Info(QStringLiteral("Captain :"), captain, captain != QLatin1String("N/A"), false);
    }

    PageEngine& e;
    const SessionOrders& o;
    int m_cashSlot = 0;
};

} // namespace

void PrintMatchOrders(PageEngine& e, const MatchOrders& m)
{
    // Odd matches take the left half and even ones the right.
    const double x0 = m.matchNo % 2 == 0 ? 93 : 0;
    const double lh = e.PrintLineHeight;
    const auto rule = [&](double x, double width) { e.PrintLine(x, e.PrintY, width, 0); };
    const LineUp& lineUp = m.picked.lineUp;
    const std::array<int, 5>& sub = lineUp.totals;
    const std::array<int, 5>& finals = m.picked.totalsAddingEachEntry;
    // A sum of zero means no line-up totals. The totals rows then show only the line headings, and
    // the entry rows and playing style stay blank.
    const int s = sub[0] + sub[1] + sub[2] + sub[3] + sub[4];
    const bool offside = V(m.offside, QStringLiteral("No")) == QLatin1String("Yes");
    static const std::array<double, 5> col{20, 34, 48, 62, 76};
    static const std::array<const char*, 5> heading{"GK", "SW", "DF", "MF", "FW"};

    e.PrintShadedBox(x0, e.PrintY, 90, 2 * lh);
    e.Bold();
    e.PrintTextAt(x0, QStringLiteral("MATCH ") + N(m.matchNo));
    e.PrintTextAt(x0 + 55, V(m.competition));
    e.Down(1);
    e.PrintTextAt(x0, QStringLiteral("Opponent : ") + V(m.opponent));
    e.PrintTextAt(x0 + 55, V(m.venue));
    e.Down(1);
    // The frame spans 22 rows: headings, 12 player rows, the sub totals, 4 entry rows, the totals,
    // the playing style and 2 marker rows.
    e.PrintBox(x0, e.PrintY, 90, 22 * lh);
    // The Pos divider spans the headings and the 12 player rows. The next three dividers also run
    // through the sub totals, the entry rows and the totals, for 19 rows.
    e.PrintLine(x0 + 10, e.PrintY, 0, 13 * lh);
    for (double x : {20.0, 62.0, 76.0})
        e.PrintLine(x0 + x, e.PrintY, 0, 19 * lh);
    e.PrintTextAt(x0, QStringLiteral("No"));
    e.PrintTextAt(x0 + 10, QStringLiteral("Pos"));
    e.PrintTextAt(x0 + 20, QStringLiteral("Name"));
    e.PrintTextAt(x0 + 62, QStringLiteral("Lev"));
    e.PrintTextAt(x0 + 76, QStringLiteral("Cat"));
    e.Down(1);

    e.Regular();
    for (size_t i = 0; i < 12; ++i) {
        // Rows use places 1 to 12, and index 0 is never read. A missing or unfound place leaves
        // its row ruled but empty.
        const LineUpPlace* place = i + 1 < lineUp.places.size() ? &lineUp.places[i + 1] : nullptr;
        if (place && place->found) {
            const PlayerRec& p = place->player;
            // For a repeated team, only the found places in rows 6 and 7 carry the "same team"
            // text, and every other row stays blank.
            if (m.sameTeam) {
                if (i == 5)
                    e.PrintTextAt(x0 + 20, QStringLiteral("Same Team As"));
                else if (i == 6)
                    e.PrintTextAt(x0 + 20, QStringLiteral("Match #") + N(m.matchNo - 1));
            } else if (p.Discovered != QLatin1String("Yes")) {
                e.PrintTextAt(x0, N(p.PlayerNo));
                e.PrintTextAt(x0 + 10, PlaceLabel(place->lineCode));
                e.PrintTextAt(x0 + 20, p.Name);
                e.PrintTextAt(x0 + 62, N(place->fit == 0 ? 0 : place->shownLevel));
                e.PrintTextAt(x0 + 76, p.Category);
            } else {
                // Discovered players show a status from DataMatchStatus in the number column, and
                // type and nation in place of level and category.
                e.PrintTextAt(x0, DataMatchStatus(p, m.matchNo));
                e.PrintTextAt(x0 + 10, PlaceLabel(place->lineCode));
                e.PrintTextAt(x0 + 20, p.Name);
                e.PrintTextAt(x0 + 62, p.PlayerType);
                e.PrintTextAt(x0 + 76, p.Nation);
            }
        }
        rule(x0, 90);
        e.Down(1);
    }

    // With totals present, each column shows its number, followed by the heading when suffix is
    // set. For example, 4 in the DF column gives "4 DF". The SW column reads "OFF" whenever
    // offside is "Yes".
    const auto totalsRow = [&](const QString& label, const std::array<int, 5>& totals, bool suffix) {
        e.Bold();
        e.PrintTextAt(x0, label);
        for (size_t l = 0; l < 5; ++l) {
            QString text = QLatin1String(heading[l]);
            if (s != 0) {
                text = N(totals[l]) + (suffix ? QLatin1Char(' ') + text : QString());
                if (l == 1 && offside)
                    text = QStringLiteral("OFF");
            }
            e.PrintTextAt(x0 + col[l], text);
        }
    };
    // Row 16: the sub totals.
    const bool simple = e.Simple();
    if (simple) {
        e.PrintBox(x0, e.PrintY, 90, lh);
    } else {
        // Outside simple mode, the divider at 34 covers the sub-total row and the Aggression, MPs
        // and Totals rows. The rows between lie inside the shaded HAD/Captain cell. The divider at
        // 48 runs through all six of these rows.
        rule(x0, 90);
        e.PrintLine(x0 + 34, e.PrintY, 0, lh);
        e.PrintLine(x0 + 34, e.PrintY + 3 * lh, 0, 3 * lh);
        e.PrintLine(x0 + 48, e.PrintY, 0, 6 * lh);
    }
    totalsRow(QStringLiteral("Sub Totals"), sub, true);
    e.Down(1);

    e.Regular();
    // The value argument picks one field from each line's entries. fromLine 2 fills only the DF,
    // MF and FW columns.
    const auto entryRow = [&](const QString& label, auto value, size_t fromLine) {
        e.PrintTextAt(x0, label);
        if (s != 0)
            for (size_t l = fromLine; l < 5; ++l)
                e.PrintTextAt(x0 + col[l], value(m.entries[l]));
    };
    // This shaded cell spans the HAD/PD and Captain rows over the GK and SW columns, which those
    // rows leave empty.
    e.PrintShadedBox(x0 + 20, e.PrintY, 28, 2 * lh);
    entryRow(QStringLiteral("HAD/PD"), [](const match::LineEntries& en) { return en.had; }, 2);
    rule(x0, 90);
    e.Down(1);
    entryRow(QStringLiteral("Captain"), [](const match::LineEntries& en) { return en.captain; }, 2);
    // The rule above the Captain row skips 20 to 48, so the shaded cell stays unbroken.
    rule(x0, 20);
    rule(x0 + 48, 42);
    e.Down(1);
    entryRow(QStringLiteral("Aggression"), [](const match::LineEntries& en) { return en.aggression; }, 0);
    rule(x0, 90);
    e.Down(1);
    entryRow(QStringLiteral("MPs"), [](const match::LineEntries& en) { return en.mps; }, 0);
    rule(x0, 90);
    e.Down(1);

    if (simple)
        e.PrintBox(x0, e.PrintY, 90, lh);
    else
        rule(x0, 90);
    totalsRow(QStringLiteral("Totals"), finals, false);
    e.Down(1);

    e.Bold();
    const QString style = V(m.playingStyle, QStringLiteral("None..."));
    // An offside line-up with the "Diamond" style prints "None". An absent style prints "None...".
    if (s == 0)
        e.PrintTextAt(x0, QStringLiteral("Playing Style :"));
    else if (offside && style == QLatin1String("Diamond"))
        e.PrintTextAt(x0, QStringLiteral("Playing Style : None"));
    else
        e.PrintTextAt(x0, QStringLiteral("Playing Style : ") + style);
    rule(x0, 90);
    e.Down(1);

    // The first marker row draws the dividers for both rows. The second is ruled only up to 62, so
    // the "Zonal" heading and its value share one cell.
    for (size_t k = 0; k < 2; ++k) {
        if (k == 0) {
            e.PrintLine(x0 + 20, e.PrintY, 0, 2 * lh);
            e.PrintLine(x0 + 62, e.PrintY, 0, 2 * lh);
            rule(x0, 90);
        } else {
            rule(x0, 62);
        }
        e.Bold();
        e.PrintTextAt(x0, k == 0 ? QStringLiteral("Marker 1") : QStringLiteral("Marker 2"));
        QString marker = V(m.marking[k].marker.stored);
        // A stored "None", or any text shorter than 2 characters, prints "None..." in regular
        // type. Otherwise the row reads in bold from the marker's number to the marked number.
        if (marker == QLatin1String("None"))
            marker.clear();
        if (marker.size() < 2) {
            e.Regular();
            e.PrintTextAt(x0 + 20, QStringLiteral("None..."));
        } else {
            e.PrintTextAt(x0 + 20, QStringLiteral("No: ") + PlayerReferenceNoText(marker) + QStringLiteral(" to mark No: ") +
                                       V(m.marking[k].marking));
        }
        if (k == 0) {
            e.Bold();
            e.PrintTextAt(x0 + 62, QStringLiteral("Zonal"));
        } else {
            const QString zonal = V(m.zonalMarking, QStringLiteral("No"));
            // Any zonal value other than "No" is bolded.
            zonal == QLatin1String("No") ? e.Regular() : e.Bold();
            e.PrintTextAt(x0 + 62, zonal);
        }
        e.Down(1);
    }
}

bool PrintCompletedOrders(PageEngine& engine, std::optional<double> spacing)
{
    // The orders are read once, for the match count of the current session, and stay alive through
    // the drawing callback that Orders refers to. The result is whatever PrintDocument returns.
    const SessionOrders orders = ReadSessionOrders(GetSessionMatchCount(gSessionNo));
    return PrintDocument(engine, QStringLiteral("Completed Orders"), spacing, [&] { Orders(engine, orders).Draw(); });
}
