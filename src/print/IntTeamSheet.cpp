// The one-page team sheet of an international or representative squad.
#include "print/Documents.h"

#include "core/SquadStore.h"
#include "core/VbConv.h"
#include "export/SessionOrders.h"
#include "match/LineTotals.h"
#include "platform/Cp1252.h"

namespace {

// Gives the stored text, or the fallback when nothing is stored; the fallback defaults to an empty
// string.
QString V(const StoredValue& stored, const QString& fallback = QString()) { return stored.value_or(fallback); }

QString PlayerText(const PlayerRec& p) { return QStringLiteral("(") + QString::number(p.PlayerNo) + QStringLiteral(") ") + p.Name; }

// A reference of fewer than three characters, or one naming no squad player, is not specified.
QString ReferenceText(const PlayerReference& ref)
{
    if (V(ref.stored).size() < 3 || !ref.player)
        return QStringLiteral("NOT SPECIFIED");
    return PlayerText(*ref.player);
}

// Draws the sheet top to bottom. Each section is a shaded heading row, then boxed value rows.
// Every box and text is placed at the engine's current PrintY, and Down moves on by whole line
// heights. Only the first match of the orders is printed; with no match, every match field prints
// its fallback and the selection rows stay empty.
void Sheet(PageEngine& e, const SessionOrders& o)
{
    const double lh = e.PrintLineHeight;
    // Both helpers draw at the current PrintY, so a row's boxes must be drawn before Down leaves
    // it; rows gives the height in lines, e.g. 2 rows is 2 * lh.
    const auto box = [&](double x, double w, double rows = 1) { e.PrintBox(x, e.PrintY, w, rows * lh); };
    const auto shaded = [&](double x, double w, double rows = 1) { e.PrintShadedBox(x, e.PrintY, w, rows * lh); };
    const MatchOrders* match = o.matches.empty() ? nullptr : &o.matches.front();
    // Reads one field of the first match through a pointer to member, or gives the fallback when
    // there is no match.
    const auto mv = [&](const StoredValue MatchOrders::*key, const QString& fallback) {
        return match ? V(match->*key, fallback) : fallback;
    };

    shaded(0, 185, 2);
    e.Bold(18);
    e.PrintTextCentre(92, QStringLiteral("VOLLEYARD INTERNATIONAL/REP TEAMSHEET"));
    e.Down(2);

    shaded(0, 185);
    e.Bold(12);
    // Centres of the five identity columns. Only GROUP (0–22, centre 11), MANAGER (69–116, centre
    // 92) and LEAGUE (138–185, centre 161) get boxes below; TEAM and SESSION sit in the gaps
    // between them.
    const std::array<double, 5> idCol{11, 46, 92, 127, 161};
    const QStringList idHead{QStringLiteral("GROUP"), QStringLiteral("TEAM"), QStringLiteral("MANAGER"),
                             QStringLiteral("SESSION"), QStringLiteral("LEAGUE")};
    for (size_t i = 0; i < 5; ++i)
        e.PrintTextCentre(idCol[i], idHead[static_cast<qsizetype>(i)]);
    e.Down(1);
    box(0, 22);
    box(69, 47);
    box(138, 47);
    e.Regular();
    const QStringList ids{V(o.team.division), V(o.team.teamName), V(o.team.userName), V(o.team.sessionNo),
                          V(o.squadLeagueName)};
    for (size_t i = 0; i < 5; ++i)
        e.PrintTextCentre(idCol[i], ids[static_cast<qsizetype>(i)]);
    e.Down(1);

    shaded(0, 185);
    e.Bold();
    e.PrintTextCentre(35, QStringLiteral("PENALTY TAKER"));
    e.PrintTextCentre(92, QStringLiteral("USE PYSIO"));
    e.PrintTextCentre(150, QStringLiteral("DESIGNATED CAPTAIN"));
    e.Down(1);
    box(0, 69);
    box(116, 69);
    e.Regular();
    e.PrintTextCentre(35, ReferenceText(o.team.penaltyTaker));
    e.PrintTextCentre(150, ReferenceText(o.team.captain));
    // With no stored answer the physio cell reads "NO".
    e.PrintTextCentre(92, platform::ToUpperCp1252(V(o.usePhysio, QStringLiteral("No"))));
    e.Down(1);

    shaded(0, 185);
    e.Bold();
    e.PrintTextCentre(46, QStringLiteral("OPPONENTS"));
    e.PrintTextCentre(139, QStringLiteral("VENUE"));
    e.Down(1);
    box(0, 92);
    box(92, 93);
    e.PrintTextCentre(46, mv(&MatchOrders::opponent, QStringLiteral("Unknown")));
    e.PrintTextCentre(139, mv(&MatchOrders::venue, QStringLiteral("Unknown")));
    e.Down(2);

    shaded(0, 185, 2);
    e.Bold(18);
    e.PrintTextAt(1, QStringLiteral("TEAM SELECTION"));
    e.Down(2);
    // The position box is left out for substitutes, so that cell stays open for the shaded band
    // drawn over it after the loop.
    const auto rowBoxes = [&](bool posBox) {
        box(0, 27);
        if (posBox)
            box(27, 27);
        box(54, 77);
        box(131, 27);
        box(158, 27);
    };
    rowBoxes(true);
    e.Bold(12);
    e.PrintTextCentre(13, QStringLiteral("NO"));
    e.PrintTextCentre(40, QStringLiteral("POS"));
    e.PrintTextAt(54, QStringLiteral("PLAYER NAME"));
    e.PrintTextCentre(144, QStringLiteral("LEVEL"));
    e.PrintTextCentre(171, QStringLiteral("CAT"));
    e.Down(1);

    e.Regular();
    // Null when there is no match or the match has no picked team; every row is then printed as
    // empty boxes.
    const PickedTeam* picked = match && match->sheet ? &*match->sheet : nullptr;
    double subTop = -1, subHeight = 0;
    std::vector<double> subRows;
    // Places are read from index 1 up to kSquadSheetPlaces. A place beyond the line-up, or one not
    // found, gives an empty boxed row, so the table always has the same number of rows.
    for (size_t r = 1; r <= kSquadSheetPlaces; ++r) {
        const LineUpPlace* place = picked && r < picked->lineUp.places.size() ? &picked->lineUp.places[r] : nullptr;
        if (!place || !place->found) {
            rowBoxes(true);
            e.Down(1);
            continue;
        }
        // Line codes 0 to 4 name a line; any other code, negative included, makes the player a
        // substitute.
        const QString label = place->lineCode >= 0 && place->lineCode <= 4 ? LineName(place->lineCode) : QStringLiteral("Sub");
        if (label == QLatin1String("Sub")) {
            // subTop keeps the first substitute's row and subHeight grows by one line for each
            // substitute, e.g. three substitutes give a band 3 * lh tall starting at that row.
            if (subTop < 0)
                subTop = e.PrintY;
            subHeight += lh;
        }
        const PlayerRec& p = place->player;
        e.PrintTextCentre(13, QString::number(p.PlayerNo));
        if (label == QLatin1String("Sub"))
            subRows.push_back(e.PrintY);
        else
            e.PrintTextCentre(40, label);
        e.PrintTextAt(54, p.Name);
        // An unfit player's level prints as 0, whatever level is shown for him.
        e.PrintTextCentre(144, QString::number(place->fit == 0 ? 0 : place->shownLevel));
        e.PrintTextCentre(171, p.Category);
        rowBoxes(label != QLatin1String("Sub"));
        e.Down(1);
    }
    if (subTop >= 0) {
        e.PrintShadedBox(27, subTop, 27, subHeight);
        // The substitutes' labels go on the band, not under it.
        const double y = e.PrintY;
        for (double rowY : subRows) {
            e.PrintY = rowY;
            e.PrintTextCentre(40, QStringLiteral("Sub"));
        }
        e.PrintY = y;
    }
    e.Down(1);

    // Both rows of totals stay at zero when no team is picked.
    std::array<int, 5> sub{}, finals{};
    if (picked) {
        sub = picked->lineUp.totals;
        // The sheet adds every entry to its line even when no one is placed: it shows the manager
        // what he entered. The orders document leaves its totals blank then and the club's
        // printed block adds nothing, so the shared totals of the picked team do not serve here.
        for (size_t k = 0; k < 5; ++k)
            finals[k] = match::LineTotalAddingEachEntry(static_cast<int>(k), sub[k], match->entries[k]);
    }
    // When offside is "Yes", column 1 (SW) prints "OFF" instead of its number, in both total rows.
    const bool offside = mv(&MatchOrders::offside, QStringLiteral("No")) == QLatin1String("Yes");
    // Centres of the five 27 mm line columns that start at 50, e.g. 50 + 13 = 63 for GK.
    static const std::array<double, 5> col{63, 90, 117, 144, 171};
    const auto sixBoxes = [&] {
        box(0, 50);
        for (double x : {50.0, 77.0, 104.0, 131.0, 158.0})
            box(x, 27);
    };
    const auto totals = [&](const QString& label, const std::array<int, 5>& t) {
        sixBoxes();
        e.Bold();
        e.PrintTextAt(0, label);
        for (size_t l = 0; l < 5; ++l)
            e.PrintTextCentre(col[l], l == 1 && offside ? QStringLiteral("OFF") : QString::number(t[l]));
        e.Down(1);
    };
    // Prints one field of each line's entries from column `from` onwards, so columns before it
    // stay blank.
    const auto entries = [&](const QString& label, QString match::LineEntries::*field, size_t from) {
        e.Regular();
        e.PrintTextAt(0, label);
        if (match)
            for (size_t l = from; l < 5; ++l)
                e.PrintTextCentre(col[l], match->entries[l].*field);
        e.Down(1);
    };

    e.PrintShadedBox(0, e.PrintY, 50, lh);
    for (double x : {50.0, 77.0, 104.0, 131.0, 158.0})
        e.PrintShadedBox(x, e.PrintY, 27, lh);
    e.Bold();
    static const std::array<const char*, 5> lines{"GK", "SW", "DF", "MF", "FW"};
    for (size_t l = 0; l < 5; ++l)
        e.PrintTextCentre(col[l], QLatin1String(lines[l]));
    e.Down(1);
    totals(QStringLiteral("SUB TOTALS"), sub);
    box(0, 50);
    // This band is two rows tall over the GK and SW cells (50–104). It covers the HAD/PD and
    // CAPTAIN rows, whose entries start at column 2.
    shaded(50, 54, 2);
    for (double x : {104.0, 131.0, 158.0})
        box(x, 27);
    entries(QStringLiteral("HAD/PD"), &match::LineEntries::had, 2);
    box(0, 50);
    for (double x : {104.0, 131.0, 158.0})
        box(x, 27);
    entries(QStringLiteral("CAPTAIN"), &match::LineEntries::captain, 2);
    sixBoxes();
    entries(QStringLiteral("AGGRESSION"), &match::LineEntries::aggression, 0);
    sixBoxes();
    entries(QStringLiteral("MOTIVATION"), &match::LineEntries::mps, 0);
    totals(QStringLiteral("FINAL TOTALS"), finals);
    e.Down(1);

    // Two man-marking rows, one for each marking of the match.
    for (size_t k = 0; k < 2; ++k) {
        box(0, 50);
        box(50, 81);
        box(131, 27);
        box(158, 27);
        e.Bold();
        e.PrintTextAt(0, QStringLiteral("MARKER :"));
        const ManMarking* marking = match ? &match->marking[k] : nullptr;
        const QString marker = marking ? V(marking->marker.stored) : QString();
        // A marker of "None" prints only the TO MARK label. A marker naming no squad player prints
        // neither name nor label, leaving just MARKER.
        if (marker == QLatin1String("None")) {
            e.PrintTextAt(131, QStringLiteral("TO MARK :"));
        } else if (marking && marking->marker.player) {
            e.Regular();
            e.PrintTextAt(50, PlayerText(*marking->marker.player));
            e.Bold();
            e.PrintTextAt(131, QStringLiteral("TO MARK :"));
            e.Regular();
            e.PrintTextAt(171, V(marking->marking));
        }
        e.Down(1);
    }

    // The middle cell (50–131) is shaded two rows tall and never written in; STYLE and ZONAL flank
    // it.
    shaded(0, 50);
    shaded(50, 81, 2);
    shaded(131, 54);
    e.Bold();
    e.PrintTextCentre(25, QStringLiteral("STYLE"));
    e.PrintTextCentre(156, QStringLiteral("ZONAL"));
    e.Down(1);
    box(0, 50);
    box(131, 54);
    e.Regular();
    // A missing style or zonal marking prints as "NONE".
    e.PrintTextCentre(25, platform::ToUpperCp1252(mv(&MatchOrders::playingStyle, QStringLiteral("None"))));
    e.PrintTextCentre(156, platform::ToUpperCp1252(mv(&MatchOrders::zonalMarking, QStringLiteral("None"))));
    e.Down(1);
    e.Down(5);
}

} // namespace

bool PrintIntTeamSheet(PageEngine& engine, std::optional<double> spacing)
{
    // The orders are read before the frame starts, and the body lambda draws from this one copy;
    // it is captured by reference, which holds because PrintDocument runs it before returning.
    const SessionOrders orders = ReadSessionOrders(1);
    return PrintDocument(engine, QStringLiteral("Completed Orders"), spacing, [&] { Sheet(engine, orders); });
}
