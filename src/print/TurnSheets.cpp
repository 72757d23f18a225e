// Last session's turn sheet, full (page one the club and squad, page two the careers) and short.
#include "print/Documents.h"

#include "core/Globals.h"
#include "core/LeagueTables.h"
#include "core/LoadSaveIni.h"
#include "core/SquadStore.h"
#include "core/VbConv.h"
#include "platform/Cp1252.h"

#include <cmath>

namespace {

// Rounds to a whole number and writes it without grouping.
QString N(double n) { return QString::number(vb::RoundToInt64(n)); }

QString Fixed1(float v) { return vb::FormatFixed(v, 1); }

// "MF" with a riser or fader marked after it: "MF[r]".
QString PositionText(const PlayerRec& p)
{
    // Both "N" and an empty value mean no marker. For example, "MF" with "R" gives "MF[r]".
    if (p.RiseFade != QLatin1String("N") && !p.RiseFade.isEmpty())
        return p.Position + QLatin1Char('[') + p.RiseFade.toLower() + QLatin1Char(']');
    return p.Position;
}

QString BwCr(const PlayerRec& p)
{
    // "--/--" stands for none; any other value is shown in brackets.
    return p.BWCR == QLatin1String("--/--") ? QStringLiteral("None") : QLatin1Char('[') + p.BWCR + QLatin1Char(']');
}

struct Captain {
    int no = 0;  // 0 when none is named or he is not in the squad
    QString name = QStringLiteral("None...");
    int games = 0;
};

Captain ReadCaptain(const QString& reference)
{
    Captain c;
    // A reference under three characters names no captain, so the defaults come back.
    if (reference.size() < 3)
        return c;
    PlayerRec p;
    const int no = PlayerReferenceNo(reference);
    // Only a positive number for a player who can be read fills in the captain. Otherwise the name
    // stays "None..." and the games stay 0.
    if (no > 0 && DataGetPlayer(no, p)) {
        c.no = no;
        c.name = p.Name;
        c.games = p.CaptainGames;
    }
    return c;
}

// A column of a squad table: where its texts stand and how they align to it.
struct Column {
    double x;
    char align;  // l(eft), r(ight), c(entre)
    const char* heading;
};

// 'c' and any character other than 'l' or 'r' centre the text.
void Put(PageEngine& e, const Column& c, const QString& text)
{
    if (c.align == 'l')
        e.PrintTextAt(c.x, text);
    else if (c.align == 'r')
        e.PrintTextRight(c.x, text);
    else
        e.PrintTextCentre(c.x, text);
}

template <size_t N>
void Headings(PageEngine& e, const Column (&cols)[N])
{
    // An empty heading is skipped, but the line still moves down. This lets a second row of
    // headings stand under the first.
    for (const Column& c : cols)
        if (*c.heading)
            Put(e, c, QLatin1String(c.heading));
    e.Down(1);
}

template <size_t N>
void Row(PageEngine& e, const Column (&cols)[N], const QStringList& values)
{
    // values needs one entry for each column, in column order.
    for (size_t c = 0; c < N; ++c)
        Put(e, cols[c], values[static_cast<qsizetype>(c)]);
}

// Two names to a line, the odd ones on a new line at 7, the even ones beside them at 90.
void TwoToALine(PageEngine& e, const QStringList& entries)
{
    for (qsizetype i = 0; i < entries.size(); ++i) {
        // An even index starts a new line first, so the list begins one line below PrintY and ends
        // on its last line.
        if (i % 2 == 0) {
            e.Down(1);
            e.PrintTextAt(7, entries[i]);
        } else {
            e.PrintTextAt(90, entries[i]);
        }
    }
}

void FullSheet(PageEngine& e)
{
    const IniSectionReader team(gTeamFile, QStringLiteral("Team"));
    const IniSectionReader last(gTeamFile, QStringLiteral("LastSession"));
    const IniSectionReader now(gTeamFile, QStringLiteral("ThisSession"));
    const QString zero = QStringLiteral("0");
    // The captain is read once, for the header of both layouts.
    const Captain captain = ReadCaptain(team.Read(QStringLiteral("CaptainPlayerNo")));
    // Labels are bold and then drop back to regular, so the value after a label comes out regular.
    const auto label = [&](double x, const QString& text) {
        e.Bold();
        e.PrintTextAt(x, text);
        e.Regular();
    };

    // The international sheet has no jotter.
    if (!gIsInternational) {
        e.PrintJotter();
        e.Down(1);
    }
    // This is where the header's frame starts.
    const double top = e.PrintY;
    e.Bold();
    e.PrintTextAt(0, platform::ToUpperCp1252(team.Read(QStringLiteral("TeamNo")) + QStringLiteral(". ") +
                                             team.Read(QStringLiteral("TeamName"))));
    // The session shown is SessionNo minus one. A missing key gives "0" and so shows -1, unlike
    // the short sheet.
    e.PrintTextRight(175, QStringLiteral("SESSION : ") + N(vb::Val(team.Read(QStringLiteral("SessionNo"), zero)) - 1));
    e.Down(2);

    const QString balance = Money(vb::Val(last.Read(QStringLiteral("AccountBal"), zero)));
    if (!gIsInternational) {
        const auto money = [&](const IniSectionReader& s, const char* key) {
            return Money(vb::Val(s.Read(QLatin1String(key), zero)), false);
        };
        struct Pair {
            QString label, value;
        };
        // Each line has four label and value pairs. The first value is left-aligned at 18, and the
        // others end at 83, 135 and 175.
        const auto line = [&](const QString& l0, const QString& v0, Pair a, Pair b, Pair c) {
            label(0, l0);
            e.PrintTextAt(18, v0);
            label(64, a.label);
            e.PrintTextRight(83, a.value);
            label(95, b.label);
            e.PrintTextRight(135, b.value);
            label(143, c.label);
            e.PrintTextRight(175, c.value);
            e.Down(1);
        };
        line(QStringLiteral("Manager : "), team.Read(QStringLiteral("UserName")),
             {QStringLiteral("SPs :"), vb::FormatFixed(vb::Val(team.Read(QStringLiteral("SPs"), zero)), 2)},
             {QStringLiteral("Cash :"), money(last, "CashClose")},
             {QStringLiteral("Division :"), team.Read(QStringLiteral("Division"), zero)});
        line(QStringLiteral("Derby 1 : "), team.Read(QStringLiteral("Derby1")),
             {QStringLiteral("MPs :"), team.Read(QStringLiteral("MPs"), zero)}, {QStringLiteral("Wages :"), money(now, "Wages")},
             {QStringLiteral("League Pos :"), team.Read(QStringLiteral("LeaguePos"), zero)});
        line(QStringLiteral("Derby 2 : "), team.Read(QStringLiteral("Derby2")),
             {QStringLiteral("PPs :"), team.Read(QStringLiteral("PPs"), zero)}, {QStringLiteral("Youth :"), money(now, "Youth")},
             {QStringLiteral("Rating :"), now.Read(QStringLiteral("ManRating"), zero)});
        // Only exactly "Yes" counts.
        const bool scout = now.Read(QStringLiteral("SuperScout"), QStringLiteral("No")) == QLatin1String("Yes");
        const bool physio = now.Read(QStringLiteral("SuperPhysio"), QStringLiteral("No")) == QLatin1String("Yes");
        QStringList specialists;
        if (scout)
            specialists << QStringLiteral("SuperScout");
        if (physio)
            specialists << QStringLiteral("SuperPhysio");
        e.Regular();
        // This is "SuperScout", "SuperPhysio", both joined by "/", or nothing.
        e.PrintTextAt(0, specialists.join(QLatin1Char('/')));
        label(64, QStringLiteral("DPs :"));
        e.PrintTextRight(83, team.Read(QStringLiteral("DPs"), zero));
        label(95, QStringLiteral("Capacity :"));
        e.PrintTextRight(135, Grouped(vb::Val(now.Read(QStringLiteral("Capacity"), zero))));
        label(143, QStringLiteral("Discovered :"));
        e.PrintTextRight(175, team.Read(QStringLiteral("Discovered"), zero));
        e.Down(1);
        line(QStringLiteral("Captain : "), captain.name, {QStringLiteral("Pld :"), N(captain.games)},
             {QStringLiteral("Support :"), Grouped(vb::Val(now.Read(QStringLiteral("Supporters"), zero)))},
             {QStringLiteral("A/C Bal :"), balance});
        label(0, QStringLiteral("Capt. Bonus : "));
        e.Bold();
        e.PrintTextAt(25, captain.no != 0 ? N(DataCaptBonus(captain.no)) : zero);
        e.Down(1);
        // The 8 lines are the title and its gap (2), three lines, the specialists line, the
        // captain line and the bonus line.
        e.PrintBox(0, top, 180, 8 * e.PrintLineHeight);
        e.Down(2);
    } else {
        label(0, QStringLiteral("Manager : "));
        e.PrintTextAt(18, team.Read(QStringLiteral("UserName")));
        e.Down(1);
        label(0, QStringLiteral("Captain : "));
        e.PrintTextAt(18, captain.name);
        e.Down(1);
        label(0, QStringLiteral("Captain's Bonus ="));
        label(64, QStringLiteral("MPs :"));
        label(95, QStringLiteral("PPs :"));
        label(143, QStringLiteral("A/C Bal :"));
        // Everything on this row shares one line with no move down, so the 5-line frame covers the
        // title and its gap, Manager, Captain and this row. The Down(2) after it then clears the
        // row and leaves one line of space.
        e.PrintTextRight(35, captain.no < 1 ? zero : N(DataCaptBonus(captain.no)));
        e.PrintTextRight(83, team.Read(QStringLiteral("MPs"), zero));
        e.PrintTextRight(115, team.Read(QStringLiteral("PPs"), zero));
        e.PrintTextRight(175, balance);
        e.PrintBox(0, top, 180, 5 * e.PrintLineHeight);
        e.Down(2);
    }

    // The heading row keeps the font the header left.
    static const Column cols[] = {{0, 'l', "No"},    {7, 'l', "Name"},     {50, 'r', "Ag"},   {57, 'r', "Lv"},
                                  {64, 'c', "Cat"},  {70, 'l', "Position"}, {91, 'c', "Type"}, {101, 'c', "Out"},
                                  {115, 'r', "Pld"}, {124, 'r', "Gls"},    {133, 'r', "Dps"}, {142, 'c', "Qual"},
                                  {153, 'c', "OOP"}, {166, 'r', "Wag"},    {175, 'r', "Len"}};
    Headings(e, cols);
    // The rows are regular while the headings keep the header's font.
    e.Regular();
    QStringList marked;
    // Squad entries start at index 1, so entry 0 is never printed.
    for (size_t i = 1; i < gSquad.size(); ++i) {
        const PlayerRec& p = gSquad[i];
        const QStringList values{N(p.PlayerNo),  p.Name,       N(p.Age),         N(p.BaseLevel), p.Category,
                                 PositionText(p), p.PlayerType, N(p.OutLeft) + p.Status, N(p.Played), N(p.Goals),
                                 N(p.Dps),       Fixed1(p.QualPoints), Fixed1(p.OopPoints), N(p.Wage), N(p.ContractLength)};
        Row(e, cols, values);
        // The comparison is made in upper case, so any case of "yes" marks the player.
        if (platform::ToUpperCp1252(p.XMarker) == QLatin1String("YES"))
            marked << p.Name;
        e.Down(1);
    }
    e.PrintRule();
    e.Down(0.5);
    if (!marked.isEmpty()) {
        e.Bold();
        e.PrintTextAt(0, QStringLiteral("EXCEPTIONAL MARKERS :"));
        e.Regular();
        e.Down(0.5);
        TwoToALine(e, marked);
        e.Down(1.5);
        // The international sheet has no rule after the markers.
        if (!gIsInternational) {
            e.PrintRule();
            e.Down(0.5);
        }
    }
    if (!gIsInternational) {
        QStringList due;
        for (size_t i = 1; i < gSquad.size(); ++i) {
            const PlayerRec& p = gSquad[i];
            // For example, with gWagesDue at 3, contracts of 3, 2 and 1 are listed, and the one of
            // length 1 is flagged as its last week.
            if (p.ContractLength <= gWagesDue)
                due << N(p.PlayerNo) + QStringLiteral(" - ") + p.Name.trimmed() +
                           (p.ContractLength == 1 ? QStringLiteral(" ** LAST WEEK **") : QString());
        }
        e.Bold();
        e.PrintTextAt(0, due.isEmpty() ? QStringLiteral("NO CONTRACTS REQUIRE NEGOTIATION")
                                       : QStringLiteral("CONTRACTS UP FOR NEGOTIATION"));
        e.Regular();
        e.Down(1);
        if (!due.isEmpty())
            TwoToALine(e, due);
        e.Down(1.5);
        e.PrintRule();
        if (last.Read(QStringLiteral("AllSeasonMail"), QStringLiteral("No")) == QLatin1String("Yes")) {
            e.Bold();
            e.PrintTextAt(0, QStringLiteral("All-Season Mailing covers postage costs"));
            e.Down(1.5);
        }
    }
    // On paper this starts page two; on the preview it is a rule and a gap.
    e.PrintNewPage();

    e.Bold();
    e.PrintTextAt(0, QStringLiteral("CAREER TOTALS"));
    e.Down(2);
    // These headings sit above the career row. For example, "- CAREER -" is centred at 65 over Pld
    // at 53 and Goals at 63, and an empty heading is left blank.
    static const Column above[] = {{0, 'l', "No"},       {6, 'l', "Name"},   {65, 'c', "- CAREER -"},
                                   {84, 'c', "--REP--"}, {99, 'l', "NAT"},   {121, 'c', "--INT--"},
                                   {140, 'c', "Capt"},   {175, 'r', "B/Winner"}};
    // There are eleven columns, matching the eleven values of each row below.
    static const Column career[] = {{0, 'l', ""},       {6, 'l', ""},       {53, 'r', "Pld"},   {63, 'c', "Goals"},
                                    {77, 'c', "Cap"},   {88, 'c', "Goals"}, {99, 'l', ""},      {113, 'c', "Cap"},
                                    {124, 'c', "Goals"}, {140, 'c', "Games"}, {175, 'r', "Creative"}};
    Headings(e, above);
    Headings(e, career);
    e.Regular();
    for (size_t i = 1; i < gSquad.size(); ++i) {
        const PlayerRec& p = gSquad[i];
        Row(e, career,
            {N(p.PlayerNo), p.Name, N(p.CareerPlayed), N(p.CareerGoals), N(p.RepCaps), N(p.RepGoals), p.Nation,
             N(p.IntCaps), N(p.IntGoals), N(p.CaptainGames), BwCr(p)});
        e.Down(1);
    }
    e.Down(1);
    e.PrintRule();
    e.Down(1);
}

void ShortSheet(PageEngine& e)
{
    // The short sheet always prints the jotter, whether or not the sheet is international.
    const IniSectionReader team(gTeamFile, QStringLiteral("Team"));
    const QString zero = QStringLiteral("0");
    const auto label = [&](double x, const QString& text) {
        e.Bold();
        e.PrintTextAt(x, text);
        e.Regular();
    };
    e.Bold();
    e.PrintTextAt(0, QStringLiteral("Please check this information against the supplied turn-sheet from Brackenfold..."));
    e.Down(2);
    e.PrintJotter();
    e.Down(1);
    // The frame covers six lines: the title and its gap (2), three lines and the captain line.
    const double top = e.PrintY;
    e.Bold();
    e.PrintTextAt(0, platform::ToUpperCp1252(team.Read(QStringLiteral("TeamNo")) + QStringLiteral(". ") +
                                             team.Read(QStringLiteral("TeamName"))));
    // Here a missing SessionNo counts as 1. The value is lowered by one, rounded half-even and
    // kept at 0 or more, so a missing key shows session 0.
    const double session = std::max(0.0, vb::RoundHalfEven(vb::Val(team.Read(QStringLiteral("SessionNo"), QStringLiteral("1"))) - 1));
    e.PrintTextRight(175, QStringLiteral("SESSION : ") + N(session));
    e.Down(2);
    const auto line = [&](const QString& l0, const QString& v0, const QString& l1, const QString& v1, const QString& l2,
                          const QString& v2) {
        label(0, l0);
        e.PrintTextAt(18, v0);
        label(65, l1);
        e.PrintTextRight(90, v1);
        label(140, l2);
        e.PrintTextRight(175, v2);
        e.Down(1);
    };
    line(QStringLiteral("Manager : "), team.Read(QStringLiteral("UserName")), QStringLiteral("SPs :"),
         vb::FormatFixed(vb::Val(team.Read(QStringLiteral("SPs"), zero)), 2), QStringLiteral("Division :"),
         team.Read(QStringLiteral("Division"), zero));
    line(QStringLiteral("Derby 1 : "), team.Read(QStringLiteral("Derby1")), QStringLiteral("MPs :"),
         team.Read(QStringLiteral("MPs"), zero), QStringLiteral("League Pos :"), team.Read(QStringLiteral("LeaguePos"), zero));
    line(QStringLiteral("Derby 2 : "), team.Read(QStringLiteral("Derby2")), QStringLiteral("PPs :"),
         team.Read(QStringLiteral("PPs"), zero), QStringLiteral("Discovered :"), team.Read(QStringLiteral("Discovered"), zero));

    label(0, QStringLiteral("Captain : "));
    const QString reference = team.Read(QStringLiteral("CaptainPlayerNo"));
    const Captain captain = ReadCaptain(reference);
    // With no reference, the sheet shows "None..." and a 0 left-aligned at 75. With a reference to
    // an unknown player, it shows "None..." and a 0 ending at 83. With a known captain, it shows
    // his games and bonus under their labels.
    if (reference.size() < 3) {
        e.PrintTextAt(18, captain.name);
        e.PrintTextAt(75, zero);
    } else if (captain.no != 0) {
        label(65, QStringLiteral("Played :"));
        label(140, QStringLiteral("Bonus :"));
        e.PrintTextAt(18, captain.name);
        e.PrintTextRight(90, N(captain.games));
        e.PrintTextRight(175, N(DataCaptBonus(captain.no)));
    } else {
        e.PrintTextAt(18, captain.name);
        e.PrintTextRight(83, zero);
    }
    e.PrintBox(0, top, 180, 6 * e.PrintLineHeight);
    e.Down(2);

    // There are fourteen columns, with Nat and BW/CR in place of the full sheet's playing figures.
    // The headings keep the regular font left by the captain's label.
    static const Column cols[] = {{0, 'l', "No"},     {7, 'l', "Name"},  {40, 'r', "Ag"},   {47, 'r', "Lv"},
                                  {54, 'c', "Cat"},   {60, 'l', "Position"}, {80, 'c', "Type"}, {90, 'c', "Out"},
                                  {100, 'c', "Qual"}, {110, 'c', "OOP"}, {125, 'r', "Wag"}, {135, 'r', "Len"},
                                  {140, 'l', "Nat"},  {160, 'c', "BW/CR"}};
    Headings(e, cols);
    for (size_t i = 1; i < gSquad.size(); ++i) {
        const PlayerRec& p = gSquad[i];
        Row(e, cols,
            {N(p.PlayerNo), p.Name, N(p.Age), N(p.BaseLevel), p.Category, PositionText(p), p.PlayerType, N(p.OutLeft),
             Fixed1(p.QualPoints), Fixed1(p.OopPoints), N(p.Wage), N(p.ContractLength), p.Nation, BwCr(p)});
        e.Down(1);
    }
    e.PrintRule();
    e.Down(2);
}

} // namespace

bool PrintFullTurnsheet(PageEngine& engine, std::optional<double> spacing)
{
    // The document name appears in the status texts and the print error boxes.
    return PrintDocument(engine, QStringLiteral("Full Turnsheet"), spacing, [&] { FullSheet(engine); });
}

bool PrintShortTurnsheet(PageEngine& engine, std::optional<double> spacing)
{
    // PrintDocument supplies the frame, the status texts and the handling of cancellation and
    // unread files.
    return PrintDocument(engine, QStringLiteral("Short Turnsheet"), spacing, [&] { ShortSheet(engine); });
}
