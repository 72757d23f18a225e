// An empty order form to fill in by hand: the club orders, then three matches and the extra orders.
#include "print/Documents.h"

#include "core/Globals.h"

#include <vector>

namespace {

// A box given by its left edge x and width w in the form's units. rows multiplies the line height,
// so a cell may reach down over the following rows. shaded draws the box filled.
struct Cell {
    double x, w;
    double rows = 1;
    bool shaded = false;
};

// A text placed at x; with right set, x is its right edge instead, as used for the K and H/A/N
// marks at the end of a box.
struct Label {
    double x;
    QString text;
    bool right = false;
};

// Draws the form by moving the engine's PrintY down a line at a time. Every x is measured from an
// offset, so one column layout can repeat side by side, as the match blocks at 0 and 95 do.
class Form {
public:
    explicit Form(PageEngine& engine) : e(engine) {}

    // One row: its boxes first, then its labels; then the next row.
    void Row(const std::vector<Cell>& cells, const std::vector<Label>& labels = {}, double offset = 0)
    {
        Put(cells, labels, offset);
        e.Down(1);
    }
    // Draws at the current PrintY without moving down, so several blocks can share one line before
    // a single Down.
    void Put(const std::vector<Cell>& cells, const std::vector<Label>& labels, double offset = 0)
    {
        for (const Cell& c : cells) {
            // A cell's height is rows line heights from the current line: one with rows 2 covers
            // this line and the next, where the following row leaves that column without boxes.
            if (c.shaded)
                e.PrintShadedBox(offset + c.x, e.PrintY, c.w, c.rows * e.PrintLineHeight);
            else
                e.PrintBox(offset + c.x, e.PrintY, c.w, c.rows * e.PrintLineHeight);
        }
        for (const Label& l : labels) {
            if (l.right)
                e.PrintTextRight(offset + l.x, l.text);
            else
                e.PrintTextAt(offset + l.x, l.text);
        }
    }

    void PageOne()
    {
        e.Bold();
        // Five boxes spanning 20+42+51+27+45 = 185, the full width that the Title bars also take.
        const std::vector<Cell> id{{0, 20}, {20, 42}, {62, 51}, {113, 27}, {140, 45}};
        Row(id, {{0, QStringLiteral("Division")}, {20, QStringLiteral("Team")}, {62, QStringLiteral("Manager")},
                 {113, QStringLiteral("Session")}, {140, QStringLiteral("League")}});
        // The same boxes again with no labels, left empty for the values filled in by hand.
        Row(id);
        Title(QStringLiteral("PLAYER COACHING & P/S TRAINING / PHYSIO POINT REJUVENATION"));
        const std::vector<Cell> left{{0, 20}, {20, 42}, {62, 15}, {77, 16}};
        std::vector<Cell> coaching = left;
        // The coaching rows repeat the left half from 93, ending at 170+15 = 185.
        coaching.insert(coaching.end(), {{93, 20}, {113, 42}, {155, 15}, {170, 15}});
        std::vector<Label> heads;
        for (double b : {0.0, 93.0})
            heads.insert(heads.end(), {{b, QStringLiteral("Sqd No.")}, {b + 20, QStringLiteral("Name")},
                                       {b + 62, QStringLiteral("SP's")}, {b + 77, QStringLiteral("P/S ?")}});
        Row(coaching, heads);
        Row(coaching);
        Row(coaching);
        std::vector<Cell> physio = left;
        // The physio box is shaded, 92 wide and two rows tall, covering the right half of this
        // line and the next. So the next row draws only the left cells, and its RESTORE labels sit
        // inside the shaded box.
        physio.push_back({93, 92, 2, true});
        Row(physio);
        Row(left, {{93, QStringLiteral("RESTORE ")}, {155, QStringLiteral("using 2 PP's")}});
        Title(QStringLiteral("SCOUTING EXPENDITURE - TACTICAL PLAYS :"), {{170, QStringLiteral("K")}});
        // Extra at 78 and 170 is two rows tall and reaches into the next line, where only labels
        // fill those columns.
        Row({{0, 31}, {31, 15}, {46, 32}, {78, 15, 2}, {93, 31}, {124, 15}, {139, 31}, {170, 15, 2}},
            {{0, QStringLiteral("Scout")}, {31, QStringLiteral("Neut")}, {46, QStringLiteral("Versus")},
             {78, QStringLiteral("Extra")}, {93, QStringLiteral("Scout")}, {124, QStringLiteral("Neut")},
             {139, QStringLiteral("Versus")}, {170, QStringLiteral("Extra")}});
        // The Scout boxes span two lines. The Info? labels fall inside the Extra boxes drawn by
        // the previous row.
        Row({{0, 31, 2}, {31, 15}, {93, 31, 2}, {124, 15}},
            {{31, QStringLiteral("Home")}, {78, QStringLiteral("Info?")}, {124, QStringLiteral("Home")},
             {170, QStringLiteral("Info?")}});
        // K is right-aligned at 91 and 183, just inside the Extra boxes ending at 93 and 185.
        Row({{31, 15}, {78, 15}, {124, 15}, {170, 15}},
            {{31, QStringLiteral("Away")}, {91, QStringLiteral("K"), true}, {124, QStringLiteral("Away")},
             {183, QStringLiteral("K"), true}});
        Title(QStringLiteral("PLAYER CONTRACT NEGOTIATIONS"));
        // Three Player/Wage/Session blocks at 0, 62 and 124. The first two are 31+15+16 = 62 wide;
        // the last ends at 170+15 = 185.
        const std::vector<Cell> contract{{0, 31},  {31, 15}, {46, 16},  {62, 31}, {93, 15},
                                         {108, 16}, {124, 31}, {155, 15}, {170, 15}};
        std::vector<Label> contractHeads;
        for (double b : {0.0, 62.0, 124.0})
            contractHeads.insert(contractHeads.end(), {{b, QStringLiteral("Player")}, {b + 31, QStringLiteral("Wage")},
                                                       {b + 46, QStringLiteral("Session")}});
        Row(contract, contractHeads);
        for (int r = 0; r < 3; ++r)
            Row(contract);
        Title(QStringLiteral("AUCTION BIDS AND PURCHASED PLAYER NAMES"));
        // Two bid columns across the width: 16+15+62 = 93, then 15+16+61 ends at 185.
        const std::vector<Cell> auction{{0, 16}, {16, 15}, {31, 62}, {93, 15}, {108, 16}, {124, 61}};
        Row(auction, {{0, QStringLiteral("No.")}, {16, QStringLiteral("Bid")}, {31, QStringLiteral("Player Name")},
                      {93, QStringLiteral("No.")}, {108, QStringLiteral("Bid")}, {124, QStringLiteral("Player Name")}});
        // Two bids per row, so 7 slots give 6/2+1 = 4 rows and 8 give 7/2+1 = 4. With no slots,
        // -1/2 truncates to 0, so one row still prints.
        for (int r = 0; r < (gAuctionSlots - 1) / 2 + 1; ++r)
            Row(auction);
        Title(QStringLiteral("TRANSFER DEALS WITH OTHER TEAMS / NON-LEAGUE"));
        // Widths 48+48+20+47+22 = 185.
        const std::vector<Cell> transfer{{0, 48}, {48, 48}, {96, 20}, {116, 47}, {163, 22}};
        Row(transfer, {{0, QStringLiteral("Selling Team")}, {48, QStringLiteral("Player")}, {96, QStringLiteral("No.")},
                       {116, QStringLiteral("Buying Team")}, {163, QStringLiteral("Cash")}});
        for (int r = 0; r < gTransferSlots; ++r)
            Row(transfer);
        Row({{0, 135, 1, true}, {135, 50, 1, true}},
            {{0, QStringLiteral("PRESS COLUMN / MESSAGES TO GM")}, {135, QStringLiteral("PLAYER FOR AUCTION")}});
        // Five-line boxes under their shaded headings. Row's own Down(1) plus the Down(4) after it
        // steps exactly past them.
        Row({{0, 135, 5}, {135, 50, 5}});
        e.Down(4);
        Row({{0, 185}}, {{0, QStringLiteral("Cash Enclosed :")}});
        // Put, not Row: the three-line box starts on the line that RETURN then fills, and each
        // Down(1) below steps on inside it.
        Put({{0, 185, 3}}, {});
        e.Bold();
        e.PrintTextAt(0, QStringLiteral("RETURN :"));
        e.Regular();
        e.PrintTextAt(25, ContactReturn());
        e.Down(1);
        e.Bold();
        e.PrintTextAt(0, QStringLiteral("CONTACT :"));
        e.Regular();
        e.PrintTextAt(25, ContactLine());
        e.Down(1);
        e.Bold();
        e.PrintTextAt(0, ContactRemember());
        e.Down(1);
    }

    // The heading rows of the match blocks at the given offsets, then their grids.
    void Matches(const std::vector<std::pair<double, QString>>& blocks, double headingSize)
    {
        // Each pass over blocks draws at the same PrintY with a different offset, and a single
        // Down then advances them all, so the blocks print side by side on shared lines.
        for (const auto& [o, heading] : blocks)
            Put({{0, 90, 2, true}}, {{0, heading}, {60, QStringLiteral("Comp:")}}, o);
        e.Down(1);
        e.Bold(headingSize);
        for (const auto& [o, heading] : blocks)
            Put({}, {{0, QStringLiteral("Opponents:")}, {88, QStringLiteral("H/A/N"), true}}, o);
        e.Down(1);
        e.Regular();
        const std::vector<Cell> grid{{0, 10}, {10, 10}, {20, 42}, {62, 14}, {76, 14}};
        for (const auto& b : blocks)
            Put(grid, {{0, QStringLiteral("No")}, {10, QStringLiteral("Pos")}, {20, QStringLiteral("Name")},
                       {62, QStringLiteral("Lev")}, {76, QStringLiteral("Cat")}}, b.first);
        e.Down(1);
        // Twelve player rows; the twelfth is labelled Sub in the Pos column.
        for (int r = 1; r <= 12; ++r) {
            for (const auto& b : blocks)
                Put(grid, r == 12 ? std::vector<Label>{{10, QStringLiteral("Sub")}} : std::vector<Label>{}, b.first);
            e.Down(1);
        }
        const std::vector<Cell> six{{0, 20}, {20, 14}, {34, 14}, {48, 14}, {62, 14}, {76, 14}};
        const std::vector<Cell> three{{48, 14}, {62, 14}, {76, 14}};
        // Draws the same cells and labels in every block, then moves down one line.
        const auto across = [&](std::vector<Cell> cells, const std::vector<Label>& labels) {
            for (const auto& b : blocks)
                Put(cells, labels, b.first);
            e.Down(1);
        };
        across(six, {{0, QStringLiteral("Sub Totals")}, {20, QStringLiteral("GK")}, {34, QStringLiteral("SW")},
                     {48, QStringLiteral("DF")}, {62, QStringLiteral("MF")}, {76, QStringLiteral("FW")}});
        // HAD/PD's shaded box spans 20..48 over two lines, covering the GK and SW columns here and
        // in the Captain row. That is why the Captain cells skip from 20 to 48.
        std::vector<Cell> had{{0, 20}, {20, 28, 2, true}};
        had.insert(had.end(), three.begin(), three.end());
        across(had, {{0, QStringLiteral("HAD/PD")}});
        std::vector<Cell> captain{{0, 20}};
        captain.insert(captain.end(), three.begin(), three.end());
        across(captain, {{0, QStringLiteral("Captain")}});
        across(six, {{0, QStringLiteral("Aggression")}});
        across(six, {{0, QStringLiteral("MPS")}});
        across(six, {{0, QStringLiteral("Totals")}});
        e.Regular(9);
        across(six, {{0, QStringLiteral("Playing Style")}, {20, QStringLiteral("Adaptive")}, {34, QStringLiteral("Positive")},
                     {48, QStringLiteral("Neutral")}, {62, QStringLiteral("Negative")}, {76, QStringLiteral("Diamond")}});
        // Two marker rows. The first row's two-line box at 55..90 holds ZONAL MARKING, and the
        // second row's YES / NO at 59 lands inside that box.
        for (int k = 1; k <= 2; ++k) {
            for (std::size_t bi = 0; bi < blocks.size(); ++bi) {
                const double o = blocks[bi].first;
                Put(k == 1 ? std::vector<Cell>{{0, 20}, {20, 35}, {55, 35, 2}} : std::vector<Cell>{{0, 20}, {20, 35}}, {}, o);
                // Set for each block, since the Bold(9) at the end of the previous block would
                // otherwise carry into this block's labels.
                e.Regular(9);
                e.PrintTextAt(o, QStringLiteral("Marker ") + QString::number(k));
                e.PrintTextAt(o + 20, QStringLiteral("No"));
                // The second block's Marker 2 row sets it four columns further in.
                e.PrintTextAt(o + (k == 2 && bi == 1 ? 34 : 30), QStringLiteral("to mark no:"));
                e.Bold(9);
                e.PrintTextAt(o + 59, k == 1 ? QStringLiteral("ZONAL MARKING ?") : QStringLiteral("YES / NO"));
            }
            e.Down(1);
        }
    }

    void Extras(double top)
    {
        // Goes back up to the line where match three began and fills the right half from 95,
        // beside it.
        e.PrintY = top;
        e.Bold();
        Put({{95, 90, 2, true}}, {{95, QStringLiteral("EXTRA INFO")}});
        e.Down(2);
        e.Regular();
        Row({{95, 35}, {130, 20}, {150, 35}},
            {{95, QStringLiteral("Penalty Taker :")}, {130, QStringLiteral("No:")}, {150, QStringLiteral("Name:")}});
        const auto wide = [&](const QString& label, const QString& right) {
            Row({{95, 90}}, right.isEmpty() ? std::vector<Label>{{95, label}} : std::vector<Label>{{95, label}, {183, right, true}});
        };
        wide(QStringLiteral("Use a physio point?"), QStringLiteral("YES / NO"));
        wide(QStringLiteral("Youth Investment :"), QStringLiteral("K"));
        wide(QStringLiteral("Youth Player's Name :"), QString());
        Row({{95, 60}, {155, 30}}, {{95, QStringLiteral("Youth Player's Nationality :")}, {155, QStringLiteral("Pos:")}});
        wide(QStringLiteral("Supporter's Club :"), QStringLiteral("K (min 50k)"));
        wide(QStringLiteral("Ground Development :"), QStringLiteral("New Seats"));
        wide(QStringLiteral("Purchase Pitch Modifications ?"), QStringLiteral("YES / NO"));
        // The 14-row box at 95 starts on the New Captain line and frames the NOTES heading and the
        // ten note lines that follow it.
        Put({{95, 35}, {130, 20}, {150, 35}, {95, 90, 14}},
            {{95, QStringLiteral("New Captain :")}, {130, QStringLiteral("No:")}, {150, QStringLiteral("Name:")}});
        e.Down(2);
        e.Bold();
        e.PrintTextAt(95, QStringLiteral("NOTES"));
        e.Regular();
        // Entries at 97 continue the previous note on an indented line.
        static const std::pair<double, const char*> notes[] = {
            {95, "* A maximum of 1000 new seats can be built each"},
            {97, "session"},
            {95, "* 2 Agg/MPs raise GK & SW by one performance level"},
            {95, "* If playing offside the write 'OFF' in the SW box in the"},
            {97, "total row"},
            {95, "* Marking is man-to-man OR zonal, not both together"},
            {95, "* If you want to discover a SBY or APP then refer to the"},
            {97, "notebook for the correct method"},
            {95, "* Remember to add on the levels fro MF/A, MF/D & "},
            {97, "MF/A/D players on your Sub and Final totals"},
        };
        // Down comes before each line, so the first note sits one line under NOTES.
        for (const auto& [x, text] : notes) {
            e.Down(1);
            e.PrintTextAt(x, QLatin1String(text));
        }
    }

    void Draw()
    {
        PageOne();
        e.Down(1);
        e.PrintNewPage();
        e.Bold();
        // Matches one and two sit at offsets 0 and 95, each block 90 wide.
        Matches({{0, QStringLiteral("MATCH ONE")}, {95, QStringLiteral("MATCH TWO")}}, 10);
        e.Down(3);
        // Where match three begins; Extras returns here to print beside it.
        const double top = e.PrintY;
        Matches({{0, QStringLiteral("MATCH THREE")}}, 9);
        const double below = e.PrintY;
        Extras(top);
        // Goes on below whichever of the two columns ended lower.
        e.PrintY = std::max(e.PrintY, below);
        e.Down(2);
        e.PrintTextAt(0, QString());
    }

private:
    void Title(const QString& title, const std::vector<Label>& more = {})
    {
        std::vector<Label> labels{{0, title}};
        labels.insert(labels.end(), more.begin(), more.end());
        Row({{0, 185, 1, true}}, labels);
    }

    PageEngine& e;
};

} // namespace

// Hands the drawing to PrintDocument under the title Blank Orders with the caller's spacing, and
// returns its result.
bool PrintBlankOrders(PageEngine& engine, std::optional<double> spacing)
{
    return PrintDocument(engine, QStringLiteral("Blank Orders"), spacing, [&] { Form(engine).Draw(); });
}
