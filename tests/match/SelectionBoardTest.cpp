/*
 * Drives the Match tab's selection board as the manager would and checks what it shows. BoardEnv
 * gives most tests the standard squad copied into a fresh board, and Drop and Move go through
 * StartDrag and then DropPlayer, as a real drag does. The two seeded random tests reach one board
 * by two routes: a team string read in one run against its groups placed one by one, and every
 * entry checked at once against each checked in turn. BoardFigures flattens all that is shown into
 * one list, so the two boards compare entry by entry. gSquad, gMatchNo, gCaptainNo and the status
 * text are global and shared with the board, so each run resets them before it builds its board.
 */
#include "core/LineFactors.h"
#include "match/MatchBoard.h"
#include "match/MatchTestEnv.h"
#include "platform/WindowServices.h"
#include "support/ScriptedModal.h"

#include <gtest/gtest.h>

#include <random>

using namespace match;

namespace {

// The squad list as a drag source or drop target; only its slot 0 is ever used.
constexpr BoardPlace kList{kSquadList, 0};

// The board is built after MatchEnv's constructor has loaded the settings and written the team
// file. StandardSquad must run before CopySquad, because the copy is taken from gSquad.
struct BoardEnv : MatchEnv {
    SelectionBoard board;
    BoardEnv()
    {
        StandardSquad();
        CopySquad(board);
    }
    // Ten outfield players and no keeper: SW 2, DF 3-6, MF 8-11, FW 13.
    void TenOutfield()
    {
        // Leaves the keeper's slot, the fifth defender and midfielder slots and forward slots 1 to
        // 3 empty, so ten players stand on the board.
        Drop(board, 2, kSW);
        for (int i = 0; i < 4; ++i)
            Drop(board, 3 + i, kDF, i);
        for (int i = 0; i < 4; ++i)
            Drop(board, 8 + i, kMF, i);
        Drop(board, 13, kFW, 0);
    }
    // Compares against the LongText held in gSquad, so it finds a player only while the list shows
    // that same text.
    bool Listed(int no) const { return board.lstSquad.contains(LongText(no)); }
};

TEST(TeamSelection, DropRulesWithoutAKeeper)
{
    BoardEnv env;
    SelectionBoard& b = env.board;
    env.TenOutfield();
    // ASSERT rather than EXPECT, because each later refusal depends on exactly ten being picked.
    ASSERT_EQ(b.PickedCount, 10);

    // The eleventh from the list must be the keeper...
    MatchEnv::Drop(b, 14, kFW, 1);
    // A refused drop leaves the slot empty with its light yellow back, keeps the player in the
    // list and clears the dragged player to number 0.
    EXPECT_EQ(b.Status(), "A Goalkeeper would be a good plan...");
    EXPECT_EQ(b.PickedCount, 10);
    EXPECT_TRUE(b.labFW[1].Caption.isEmpty());
    EXPECT_EQ(b.labFW[1].Back, LightYellow());
    EXPECT_TRUE(env.Listed(14));
    EXPECT_EQ(b.DraggedPlayer.PlayerNo, 0);

    // ... or go on the bench.
    MatchEnv::Drop(b, 14, kSub);
    // The bench is not counted in PickedCount. The usage code goes into the first column because
    // gMatchNo is 1.
    EXPECT_EQ(b.labSub.Tag, 14);
    EXPECT_EQ(b.PickedCount, 10);
    EXPECT_EQ(MatchEnv::Usage(14), "S  ");
    EXPECT_EQ(b.Status(), "");

    // Moving the substitute into a line is no drop from the list: no keeper needed.
    MatchEnv::Move(b, {kSub, 0}, {kFW, 1});
    // Leaving the bench for a line adds him to the count (10 to 11), and his usage code changes
    // from S to P.
    EXPECT_EQ(b.PickedCount, 11);
    EXPECT_EQ(b.labFW[1].Tag, 14);
    EXPECT_TRUE(b.labSub.Caption.isEmpty());
    EXPECT_EQ(MatchEnv::Usage(14), "P  ");
}

TEST(TeamSelection, DropRulesWithAFullTeam)
{
    BoardEnv env;
    SelectionBoard& b = env.board;
    env.TenOutfield();
    MatchEnv::Drop(b, 1, kGK);
    MatchEnv::Drop(b, 14, kSub);
    // Keeper 1 makes eleven; substitute 14 sits outside the count.
    ASSERT_EQ(b.PickedCount, 11);

    // An empty line slot is refused...
    MatchEnv::Drop(b, 15, kFW, 2);
    EXPECT_EQ(b.Status(), "But you already have a full team...");
    EXPECT_TRUE(b.labFW[2].Caption.isEmpty());
    // ... and so is the substitute moved into one.
    MatchEnv::Move(b, {kSub, 0}, {kFW, 2});
    EXPECT_EQ(b.Status(), "But you already have a full team...");
    EXPECT_EQ(b.labSub.Tag, 14);

    // An occupied slot swaps its player back to the list. The refusal's text goes; one forward
    // of 11 against a midfield of 34 breaks the three time rule.
    MatchEnv::Drop(b, 15, kFW, 0);
    // A swap keeps the count at 11: forward 13 returns to the list with a blank usage, and 15
    // takes his slot with P.
    EXPECT_EQ(b.Status(), " You are breaking the three time rule...");
    EXPECT_EQ(b.labFW[0].Tag, 15);
    EXPECT_EQ(b.PickedCount, 11);
    EXPECT_TRUE(env.Listed(13));
    EXPECT_FALSE(env.Listed(15));
    EXPECT_EQ(MatchEnv::Usage(13), "   ");
    EXPECT_EQ(MatchEnv::Usage(15), "P  ");

    // The bench always takes a player; its occupant returns to the list.
    MatchEnv::Drop(b, 16, kSub);
    EXPECT_EQ(b.labSub.Tag, 16);
    EXPECT_TRUE(env.Listed(14));

    // A line player moved to the bench leaves the count; the old substitute goes back.
    MatchEnv::Move(b, {kDF, 0}, {kSub, 0});
    // Defender 3 leaves his line (four defenders down to three) and takes the bench, which sends
    // substitute 16 back to the list.
    EXPECT_EQ(b.PickedCount, 10);
    EXPECT_EQ(b.LineCount[kDF], 3);
    EXPECT_EQ(b.labSub.Tag, 3);
    EXPECT_TRUE(b.labDF[0].Caption.isEmpty());
    EXPECT_EQ(MatchEnv::Usage(3), "S  ");
    EXPECT_TRUE(env.Listed(16));

    // Within a line: unpick then pick, nothing counted twice.
    MatchEnv::Move(b, {kDF, 1}, {kDF, 0});
    EXPECT_EQ(b.LineCount[kDF], 3);
    EXPECT_EQ(b.PickedCount, 10);
    EXPECT_EQ(b.labDF[0].Tag, 4);
    EXPECT_EQ(b.LineContributors[kDF], 3);

    // Dropped back on his own slot: nothing changes.
    const QString before = b.GetTeamString();
    MatchEnv::Move(b, {kDF, 0}, {kDF, 0});
    EXPECT_EQ(b.GetTeamString(), before);
    // Back to the list.
    MatchEnv::Move(b, {kDF, 0}, kList);
    EXPECT_TRUE(env.Listed(4));
    // Only three players stood in the defence by now, so the count falls from 10 to 9.
    EXPECT_EQ(b.PickedCount, 9);
    EXPECT_EQ(MatchEnv::Usage(4), "   ");
}

TEST(TeamSelection, LineFitDecidesColourCodeAndRefusal)
{
    BoardEnv env;
    SelectionBoard& b = env.board;
    // The youngster joins gSquad after BoardEnv has copied it, so the board's copy is rebuilt to
    // include him.
    MatchEnv::Add(20, "YOUNGSTER", "MF", 0, "S", "APP");
    MatchEnv::CopySquad(b);

    // Out of position: pale cyan and "O".
    MatchEnv::Drop(b, 12, kDF, 0);
    EXPECT_EQ(b.labDF[0].Back, PaleCyan());
    EXPECT_EQ(MatchEnv::Usage(12), "O  ");
    EXPECT_EQ(b.labST1[kDF].Text, "3");  // level 6 counts 3

    // A line he may not play is refused without a text; the status bar keeps its message.
    b.SetStatus("earlier message");
    // Player 18 is the spare keeper, who may not play in the defence.
    b.StartDrag(kList, MatchEnv::LongText(18));
    b.SetStatus("earlier message");
    b.DropPlayer(kList, {kDF, 1});
    EXPECT_EQ(b.Status(), "earlier message");
    EXPECT_TRUE(b.labDF[1].Caption.isEmpty());
    EXPECT_TRUE(env.Listed(18));
    // A level-0 youngster cannot play out of position at all.
    MatchEnv::Drop(b, 20, kDF, 1);
    EXPECT_TRUE(b.labDF[1].Caption.isEmpty());
    MatchEnv::Drop(b, 20, kMF, 0);
    EXPECT_EQ(b.labMF[0].Tag, 20);

    // Drag icons: good over a line he may play, bad over one he may not.
    b.StartDrag(kList, MatchEnv::LongText(18));
    // Before any slot is entered the drag shows the good icon; the slot under the pointer decides
    // the icon from then on.
    EXPECT_EQ(b.DragIconShown, DragIcon::Good);
    b.DragEnter(kList, {kDF, 2});
    EXPECT_EQ(b.DragIconShown, DragIcon::Bad);
    // A hovered slot turns hover yellow; leaving an empty slot gives it back its light yellow.
    EXPECT_EQ(b.labDF[2].Back, HoverYellow());
    b.DragLeave(kList, {kDF, 2});
    EXPECT_EQ(b.labDF[2].Back, LightYellow());
    b.DragEnter(kList, {kGK, 0});
    EXPECT_EQ(b.DragIconShown, DragIcon::Good);
    // Leaving an out-of-position player's slot gives back his cyan.
    b.DragEnter(kList, {kDF, 0});
    b.DragLeave(kList, {kDF, 0});
    EXPECT_EQ(b.labDF[0].Back, PaleCyan());

    // A player whose usage text is shorter than the session still gets this match's code.
    gMatchNo = 2;
    gSquad[DataGetPlayerDim(16)].MatchUsage.clear();
    MatchEnv::Drop(b, 16, kFW, 0);
    EXPECT_EQ(MatchEnv::Usage(16), " P");
}

TEST(FormationAndStyle, OffsideTrapDecidesTheDiamond)
{
    BoardEnv env;
    SelectionBoard& b = env.board;
    PickEleven(b, "3-5-2");
    EXPECT_EQ(b.labFormation.Text, "3-5-2");
    // The 3-5-2 formation gives the Diamond style, which puts +5 on the forwards in row 1 of the
    // adjustments.
    EXPECT_EQ(b.PlayingStyle, "Diamond");
    EXPECT_EQ(b.BonusText[1], "+5 FW, Diamond Style");
    EXPECT_EQ(b.LineAdjust[1][kFW], 5);
    // The box is set first and its click handler is called afterwards, as a click would do; the
    // handler reads Checked.
    b.chkOffSide.Checked = true;
    b.chkOffSide_Click();
    // The offside trap removes the style together with its bonus text and adjustment; unticking
    // the box brings both back.
    EXPECT_EQ(b.PlayingStyle, "");
    EXPECT_EQ(b.BonusText[1], "");
    EXPECT_EQ(b.labAdjust[kFW].Text, "0");
    b.chkOffSide.Checked = false;
    b.chkOffSide_Click();
    EXPECT_EQ(b.PlayingStyle, "Diamond");
    EXPECT_EQ(b.labAdjust[kFW].Text, "+5");
}

TEST(TeamSelection, MarkersOffsideCaptainAndButtonFollowThePicks)
{
    BoardEnv env;
    SelectionBoard& b = env.board;
    // Captain 8 and penalty taker 13 are both picked below, so both Playing flags become true.
    gCaptainNo = 8;
    gPenaltyTakerNo = 13;
    // The marker lists start with only "  None"; the board adds each picked line player, cut to 20
    // characters.
    for (int row = 1; row <= 2; ++row) {
        b.cboMarker[row].Items = {"  None"};
        b.cboMarker[row].Index = 0;
        b.cboMarkType[row].Items = {"Normal player", "MF/A,MF/D,MF/G", "MF/A/D"};
    }

    MatchEnv::Drop(b, 14, kSub);
    // A substitute alone leaves the caption at Auto-select; the first player in a line switches it
    // to Unpick-all.
    EXPECT_EQ(b.cmdAutoSelectCaption, "&Auto-select");
    MatchEnv::Drop(b, 3, kDF, 0);
    EXPECT_EQ(b.cmdAutoSelectCaption, "&Unpick-all");
    MatchEnv::Drop(b, 8, kMF, 0);
    MatchEnv::Drop(b, 13, kFW, 0);
    // Only the defender and the midfielder are offered as markers; forward 13 and substitute 14
    // are left out.
    const QStringList expected{"  None", MatchEnv::LongText(3).left(20), MatchEnv::LongText(8).left(20)};
    EXPECT_EQ(b.cboMarker[1].Items, expected);
    EXPECT_EQ(b.cboMarker[2].Items, expected);
    EXPECT_TRUE(b.CaptainPlaying);
    EXPECT_TRUE(b.PenaltyTakerPlaying);
    EXPECT_EQ(b.labCaptainAvail.Text, QString::number(DataCaptBonus(8)));

    // Unpicking a chosen marker clears his row and takes him off both lists.
    b.cboMarker[2].Index = 1;
    b.cboMarker_Click(2);
    b.txtMarked[2].Text = "OPPONENT";
    b.cboMarker[1].Index = 2;
    b.cboMarker_Click(1);
    MatchEnv::Move(b, {kDF, 0}, kList);
    EXPECT_EQ(b.cboMarker[1].Items, (QStringList{"  None", MatchEnv::LongText(8).left(20)}));
    EXPECT_EQ(b.cboMarker[2].Items, b.cboMarker[1].Items);
    // The row whose marker left the pitch is emptied: no marker, no mark type and no marked
    // opponent.
    EXPECT_EQ(b.cboMarker[2].Index, -1);
    EXPECT_EQ(b.txtMarked[2].Text, "");
    EXPECT_EQ(b.cboMarkType[2].Index, -1);
    EXPECT_EQ(b.cboMarker[1].Text(), MatchEnv::LongText(8).left(20));  // the other row keeps its man

    MatchEnv::Move(b, {kMF, 0}, kList);
    // Captain 8 leaves the pitch, so the flag drops and his available bonus shows 0.
    EXPECT_FALSE(b.CaptainPlaying);
    EXPECT_EQ(b.labCaptainAvail.Text, "0");

    // The sweeper takes the offside trap away; unpicking him gives the box back, unticked.
    b.chkOffSide.Checked = true;
    MatchEnv::Drop(b, 2, kSW);
    EXPECT_FALSE(b.chkOffSide.Checked);
    EXPECT_FALSE(b.chkOffSide.Enabled);
    MatchEnv::Move(b, {kSW, 0}, kList);
    EXPECT_TRUE(b.chkOffSide.Enabled);
    EXPECT_FALSE(b.chkOffSide.Checked);
}

TEST(TeamSelection, FilterDecidesWhoReturnsToTheList)
{
    BoardEnv env;
    SelectionBoard& b = env.board;
    MatchEnv::Drop(b, 3, kDF, 0);
    MatchEnv::Drop(b, 8, kMF, 0);
    // Filter 3 keeps only the players whose defence factor is 1.
    b.SelectFilter(3);  // "All Defenders"
    for (const QString& entry : b.lstSquad)
        EXPECT_EQ(PositionLineFactor(kDF, b.GetSquadPlayer(int(entry.left(2).trimmed().toInt()))), 1) << entry.toStdString();
    EXPECT_TRUE(env.Listed(2));   // a sweeper suits the defence
    EXPECT_FALSE(env.Listed(9));  // a midfielder could defend only out of position
    // A returning player is listed only if the filter admits him: midfielder 8 stays out, defender
    // 3 comes back in sorted order.
    MatchEnv::Move(b, {kMF, 0}, kList);
    EXPECT_FALSE(env.Listed(8));
    MatchEnv::Move(b, {kDF, 0}, kList);
    EXPECT_TRUE(env.Listed(3));
    EXPECT_TRUE(std::is_sorted(b.lstSquad.begin(), b.lstSquad.end()));
    b.SelectFilter(0);
    EXPECT_TRUE(env.Listed(8));
    // Filter 0 lists the whole squad except the empty record at index 0 of gSquad.
    EXPECT_EQ(b.lstSquad.size(), static_cast<int>(gSquad.size()) - 1);
}

TEST(TeamString, BuildAndReadBack)
{
    BoardEnv env;
    SelectionBoard& b = env.board;
    MatchEnv::Drop(b, 1, kGK);
    MatchEnv::Drop(b, 14, kSub);
    EXPECT_EQ(b.GetTeamString(), "010145");  // keeper first
    env.TenOutfield();
    const QString team = b.GetTeamString();
    EXPECT_EQ(team, "010021032042052062083093103113134145");

    SelectionBoard again;
    MatchEnv::CopySquad(again);
    // Usages are blanked, so the read-back has to set them again; substitute 14 gets his S back.
    for (std::size_t i = 1; i < gSquad.size(); ++i)
        gSquad[i].MatchUsage = "   ";
    again.PickTeamFromString(team);
    EXPECT_EQ(again.GetTeamString(), team);
    for (const BoardPlace& p : SelectionBoard::AllSlots())
        EXPECT_EQ(again.SlotAt(p).Caption, b.SlotAt(p).Caption);
    EXPECT_EQ(again.PickedCount, 11);
    EXPECT_FALSE(again.AutoSelecting);
    EXPECT_EQ(MatchEnv::Usage(14), "S  ");

    SelectionBoard bench;
    MatchEnv::CopySquad(bench);
    // A bench-only string places the substitute and leaves the count at 0.
    bench.PickTeamFromString("075");
    EXPECT_EQ(bench.labSub.Tag, 7);
    EXPECT_EQ(bench.PickedCount, 0);
}

TEST(TeamString, DamagedStringsPickNobodyTwice)
{
    BoardEnv env;
    SelectionBoard& b = env.board;
    // A second keeper, sweeper and substitute, and a sixth defender: all ignored.
    b.PickTeamFromString("010180021161032042052062072092145155");
    EXPECT_EQ(b.labGK.Tag, 1);
    EXPECT_EQ(b.labSW.Tag, 2);
    EXPECT_EQ(b.labSub.Tag, 14);
    EXPECT_EQ(b.LineCount[kDF], 5);
    // The count is keeper 1, sweeper 2 and defenders 3 to 7: 1 + 1 + 5 = 7. The substitute is not
    // counted.
    EXPECT_EQ(b.PickedCount, 7);
    // Nobody is picked without a slot.
    int picked = 0;
    for (std::size_t i = 1; i < b.Squad.size(); ++i)
        picked += b.Squad[i].Picked ? 1 : 0;
    int shown = 0;
    for (const BoardPlace& p : SelectionBoard::AllSlots())
        shown += b.SlotAt(p).Caption.isEmpty() ? 0 : 1;
    EXPECT_EQ(picked, shown);
    // Each group that was ignored leaves its player in the list.
    for (int no : {18, 16, 9, 15})
        EXPECT_TRUE(env.Listed(no)) << no;

    // A player who is not in the squad copy is reported once and left out.
    SelectionBoard other;
    MatchEnv::CopySquad(other);
    ScriptedModal modal;
    // The message is queued before the read. Group 442 names player 44, who is not in the copy;
    // keeper 1 and defender 3 remain.
    modal.MsgBox("PLAYER UNAVAILABLE\r\rPlayer #44 is unavailable for this match...");
    other.PickTeamFromString("010442032");
    EXPECT_EQ(modal.seen.at(0).style, platform::vbInformation);
    EXPECT_EQ(modal.seen.at(0).title, gAppTitle);
    EXPECT_EQ(other.GetTeamString(), "010032");
}

// The moves a team string makes, each worked out in its turn as when the manager makes them.
void PlaceOneByOne(SelectionBoard& b, const QString& team)
{
    // The flag is raised for the whole run and lowered at the end; the one-run reader is checked
    // elsewhere to leave it false.
    b.AutoSelecting = true;
    // Counts the slots this helper has filled in each line. Lines take their slots in order, while
    // GK and SW are placed only into an empty slot.
    std::array<int, 5> placed{};
    for (const TeamGroup& g : ParseTeamString(team)) {
        BoardPlace target{g.Line, 0};
        bool place = false;
        // A second keeper or sweeper finds the slot taken and is skipped, as
        // DamagedStringsPickNobodyTwice expects.
        if (g.Line == kGK || g.Line == kSW) {
            place = b.SlotAt(target).Caption.isEmpty();
        } else if (g.Line == kSub) {
            for (int s = 0; s < b.SubSlots && !place; ++s) {
                target.Slot = s;
                place = b.SlotAt(target).Caption.isEmpty();
            }
        } else if (g.Line >= kDF && g.Line <= kFW && placed[g.Line] < kLineSlots) {
            target.Slot = placed[g.Line]++;
            place = true;
        }
        if (place) {
            // Setting the list's tag stands for choosing the player in the list; MovePlayer then
            // moves him from there.
            b.lstSquadTag = g.PlayerNo;
            b.MovePlayer(kList, target);
        }
        bool benchFull = true;
        for (int s = 0; s < b.SubSlots; ++s)
            benchFull = benchFull && !b.SlotAt(BoardPlace{kSub, s}).Caption.isEmpty();
        // Stops once the bench is full and eleven are picked, as
        // ReadingStopsOnceElevenAndASubstituteArePlaced expects of the one-run reader.
        if (benchFull && b.PickedCount == 11)
            break;
    }
    b.AutoSelecting = false;
}

// Every slot, every per-line label, box, count and adjustment, both check boxes, both marker rows,
// the summary fields and each player's flags and usage, flattened into one ordered list, so a
// mismatch can be named by its index.
QStringList BoardFigures(const SelectionBoard& b)
{
    QStringList f;
    // A label gives three entries: its text, its colour name and its visibility.
    auto label = [&f](const LabelState& l) { f << l.Text << l.Back.name() << QString::number(l.Visible); };
    auto box = [&f](const BoxState& x) { f << x.Text << x.Back.name(); };
    for (const BoardPlace& p : b.Slots())
        f << b.SlotAt(p).Caption << QString::number(b.SlotAt(p).Tag) << b.SlotAt(p).Back.name();
    for (int line = 0; line < 5; ++line) {
        for (const auto* l : {&b.labST1, &b.labST2, &b.labTotal, &b.labAdjust, &b.labBWCR})
            label((*l)[line]);
        for (const auto* x : {&b.txtAgg, &b.txtMP, &b.txtHAD, &b.txtCapt})
            box((*x)[line]);
        f << QString::number(b.LineCount[line]) << QString::number(b.LineContributors[line]) << b.BonusText[line];
        // Five adjustment rows for each line.
        for (int k = 0; k < 5; ++k)
            f << QString::number(b.LineAdjust[k][line]);
    }
    label(b.labBonus);
    label(b.labFormation);
    label(b.labPicked);
    label(b.labCaptainAvail);
    for (const CheckState* c : {&b.chkOffSide, &b.chkPositive})
        f << QString::number(c->Checked) << QString::number(c->Enabled) << QString::number(c->Visible);
    for (int row = 1; row <= 2; ++row)
        f << b.cboMarker[row].Items.join('|') << QString::number(b.cboMarker[row].Index)
          << QString::number(b.cboMarkType[row].Index) << b.txtMarked[row].Text;
    f << b.PlayingStyle << b.SquadType << QString::number(b.PickedCount) << b.lstSquad.join('|') << b.Status()
      << b.cmdAutoSelectCaption << QString::number(b.CaptainPlaying) << QString::number(b.PenaltyTakerPlaying);
    for (std::size_t i = 1; i < b.Squad.size(); ++i)
        f << QString::number(b.Squad[i].Picked) << QString::number(b.Squad[i].Line) << gSquad[i].MatchUsage;
    return f;
}

TEST(TeamString, PlacedAsOneRunOrOneByOneTheBoardIsTheSame)
{
    MatchEnv env;
    // A fixed seed, so every run of the test tries the same 300 rounds.
    std::mt19937 random(40);
    // Returns a value from 0 to n-1.
    auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    // Weighted positions give to other lines; levels 0 count in no line.
    const char* const positions[] = {"GK", "SW", "DF", "DF/A", "MF", "MF/A", "MF/D", "MF/G",
                                     "MF/A/D", "WG", "FW", "FWS", "FWT", "UT"};
    const char* const categories[] = {"S", "P", "P/S", "---"};
    // 24 players: level 0 once in five on average, otherwise 1 to 15, and each BWCR half from 00
    // to 19.
    for (int no = 1; no <= 24; ++no)
        MatchEnv::Add(no, QString("PLAYER%1").arg(no), positions[pick(14)], pick(5) == 0 ? 0 : 1 + pick(15),
                      categories[pick(4)], "----", QString("%1/%2").arg(pick(20), 2, 10, QChar('0')).arg(pick(20), 2, 10, QChar('0')));
    // Both runs of each round restore this snapshot, since placing players writes usage codes into
    // gSquad.
    const std::vector<PlayerRec> squad = gSquad;

    auto randomTeam = [&] {
        QString team;
        // From 6 to 19 groups, each with a player from 1 to 24 and a line digit from 0 to 6.
        const int groups = 6 + pick(14);
        for (int i = 0; i < groups; ++i)
            team += TeamGroupText(1 + pick(24), pick(7));
        return team;
    };
    for (int round = 0; round < 300; ++round) {
        gCaptainNo = 1 + pick(24);
        gPenaltyTakerNo = 1 + pick(24);
        // Odd rounds begin with a random first team and even rounds with an empty string, so the
        // second team sometimes lands on a board that is already filled.
        const QString first = round % 2 ? randomTeam() : QString();
        const QString second = randomTeam();
        const int marker = pick(4);
        // The entries include an empty box and 7, a value larger than some allowances.
        const QString entries[] = {"0", "2", "3", "", "7"};
        std::array<QString, 5> agg, mp, had, capt;
        for (int line = 0; line < 5; ++line) {
            agg[line] = entries[pick(5)];
            mp[line] = entries[pick(5)];
            had[line] = entries[pick(5)];
            capt[line] = entries[pick(5)];
        }

        auto run = [&](bool asOneRun) {
            // Squad and status are reset, so the two runs start from the same state.
            gSquad = squad;
            platform::SetStatusText(QString());
            SelectionBoard b;
            b.WeatherTemp = "Cold";
            b.WeatherWind = "Windy";
            b.labCaptainAvail.Text = "4";
            for (int row = 1; row <= 2; ++row) {
                b.cboMarker[row].Items = {"  None"};
                b.cboMarker[row].Index = 0;
                b.cboMarkType[row].Items = {"Normal player", "MF/A,MF/D,MF/G", "MF/A/D"};
            }
            for (int line = 0; line < 5; ++line) {
                b.txtAgg[line].Text = agg[line];
                b.txtMP[line].Text = mp[line];
                // The HAD and captain boxes exist only for the lines from kDF on.
                if (line >= kDF) {
                    b.txtHAD[line].Text = had[line];
                    b.txtCapt[line].Text = capt[line];
                }
            }
            MatchEnv::CopySquad(b);
            auto place = [&](const QString& team) {
                if (asOneRun)
                    b.PickTeamFromString(team);
                else
                    PlaceOneByOne(b, team);
            };
            place(first);
            // A marker chosen on the first team, which the second may take off the pitch.
            if (marker > 0 && marker < b.cboMarker[1].Items.size()) {
                b.cboMarker[1].Index = marker;
                b.cboMarkType[1].Index = 0;
            }
            place(second);
            return BoardFigures(b);
        };
        // The one-by-one placement is the expected board; ASSERT stops at the first difference and
        // prints both team strings.
        const QStringList expected = run(false);
        const QStringList actual = run(true);
        ASSERT_EQ(actual.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i)
            ASSERT_EQ(actual[i], expected[i]) << "figure " << i << " of round " << round << ": "
                                              << first.toStdString() << " then " << second.toStdString();
    }
}

TEST(TeamString, ReadingStopsOnceElevenAndASubstituteArePlaced)
{
    BoardEnv env;
    SelectionBoard& b = env.board;
    // Groups after a full team and its substitute are not read, not even into a free slot.
    b.PickTeamFromString("010021032042052062083093103113134145154");
    EXPECT_EQ(b.labSub.Tag, 14);
    EXPECT_EQ(b.PickedCount, 11);
    EXPECT_TRUE(b.labFW[1].Caption.isEmpty());
    EXPECT_TRUE(env.Listed(15));
}

TEST(LineTotals, ChainAfterEveryPick)
{
    BoardEnv env;
    SelectionBoard& b = env.board;
    // Cold and Windy add the temperature and wind adjustments to the bonus texts below.
    b.WeatherTemp = "Cold";
    b.WeatherWind = "Windy";
    MatchEnv::Drop(b, 1, kGK);
    for (int i = 0; i < 4; ++i)
        MatchEnv::Drop(b, 3 + i, kDF, i);
    for (int i = 0; i < 4; ++i)
        MatchEnv::Drop(b, 8 + i, kMF, i);
    MatchEnv::Drop(b, 13, kFW, 0);
    MatchEnv::Drop(b, 14, kFW, 1);
    ASSERT_EQ(b.PickedCount, 11);

    EXPECT_EQ(b.labFormation.Text, "4-4-2");
    EXPECT_EQ(b.labFormation.Back, LightYellow());
    EXPECT_EQ(b.PlayingStyle, "Negative");
    EXPECT_EQ(b.SquadType, "Skill");
    EXPECT_EQ(b.labST1[kGK].Text, "10");
    // Defence 9+8+7+6 = 30, midfield 10+9+8+7 = 34, forwards 12+11 = 23.
    EXPECT_EQ(b.labST1[kDF].Text, "30");
    EXPECT_EQ(b.labST1[kMF].Text, "34");
    EXPECT_EQ(b.labST1[kFW].Text, "23");
    EXPECT_EQ(b.labAdjust[kDF].Text, "+4");  // +5 negative style, -1 cold
    EXPECT_EQ(b.labAdjust[kMF].Text, "-1");  // +1 skill, -1 cold, -1 heavy pitch
    EXPECT_EQ(b.labAdjust[kFW].Text, "-1");
    // Each total is ST1 plus its adjustment: 30+4 = 34, 34-1 = 33, 23-1 = 22.
    EXPECT_EQ(b.labTotal[kDF].Text, "34");
    EXPECT_EQ(b.labTotal[kMF].Text, "33");
    EXPECT_EQ(b.labTotal[kFW].Text, "22");
    EXPECT_EQ(b.labTotal[kGK].Text, "10");
    // labBonus joins the bonus texts, each one ending with \r\n.
    EXPECT_EQ(b.labBonus.Text, "+1 MF, Skill Bonus\r\n+5 DF, Negative Style\r\n-1 ALL, Temperature=Cold\r\n"
                               "-1 MF Pitch=Heavy\r\n");
    // All four defenders carry 12/06, shown in brackets.
    EXPECT_EQ(b.labBWCR[kDF].Text, "[12/06]");
    EXPECT_EQ(b.labST1[kDF].Back, LightYellow());
    EXPECT_EQ(b.Status(), "");

    // Entries raise ST2 and the total; a keeper needs two points a level.
    b.txtAgg[kGK].Text = "3";
    b.txtMP[kGK].Text = "3";
    // The chained assignment sets both allowances to 10, so neither keeper entry is over budget.
    b.labAggAvail.Text = b.labMpAvail.Text = "10";
    b.ValidateAggression(kGK, true);
    EXPECT_EQ(b.labST2[kGK].Text, "12");
    EXPECT_EQ(b.labTotal[kGK].Text, "12");

    // Nobody picked: the weather texts of the last team stay (forward 14 alone had the wind).
    for (const BoardPlace& p : SelectionBoard::AllSlots())
        if (!b.SlotAt(p).Caption.isEmpty())
            MatchEnv::Move(b, p, kList);
    EXPECT_EQ(b.PickedCount, 0);
    EXPECT_EQ(b.BonusText[4], "-2 FW Wind=Windy");
    EXPECT_EQ(b.labFormation.Text, "0-0-0");
    EXPECT_EQ(b.labFormation.Back, Orange());
    // With no defenders the BWCR falls back to [00/00].
    EXPECT_EQ(b.labBWCR[kDF].Text, "[00/00]");
}

TEST(LineTotals, ThreeTimeRuleNeedsElevenPlayers)
{
    MatchEnv env;
    MatchEnv::Add(1, "KEEPER", "GK", 10, "---");
    // The picks below give defence 4+2+2+2 = 10, midfield 9+7+7+7 = 30 and forwards 16+15 = 31.
    const int df[] = {4, 2, 2, 2};
    for (int i = 0; i < 4; ++i)
        MatchEnv::Add(2 + i, QString("D%1").arg(i), "DF", df[i]);
    const int mf[] = {9, 7, 7, 7};
    for (int i = 0; i < 4; ++i)
        MatchEnv::Add(6 + i, QString("M%1").arg(i), "MF", mf[i]);
    MatchEnv::Add(10, "F1", "FW", 16);
    MatchEnv::Add(11, "F2", "FW", 15);
    SelectionBoard b;
    MatchEnv::CopySquad(b);
    for (int i = 0; i < 4; ++i)
        MatchEnv::Drop(b, 2 + i, kDF, i);
    for (int i = 0; i < 4; ++i)
        MatchEnv::Drop(b, 6 + i, kMF, i);
    MatchEnv::Drop(b, 10, kFW, 0);
    MatchEnv::Drop(b, 11, kFW, 1);
    // Ten picked (DF 10, MF 30, FW 31): the rule is not looked at yet.
    EXPECT_EQ(b.labST1[kFW].Back, LightYellow());
    EXPECT_EQ(b.Status(), "");
    MatchEnv::Drop(b, 1, kGK);
    for (int line : {kDF, kMF, kFW}) {
        // With the keeper making eleven, the rule is checked and the three outfield lines turn
        // orange in both columns.
        EXPECT_EQ(b.labST1[line].Back, Orange()) << line;
        EXPECT_EQ(b.labST2[line].Back, Orange()) << line;
    }
    EXPECT_EQ(b.Status(), " You are breaking the three time rule...");
}

TEST(Marking, MarkersCostTheirLines)
{
    BoardEnv env;
    SelectionBoard& b = env.board;
    for (int row = 1; row <= 2; ++row) {
        b.cboMarker[row].Items = {"  None"};
        b.cboMarker[row].Index = 0;
        b.cboMarkType[row].Items = {"Normal player", "MF/A,MF/D,MF/G", "MF/A/D"};
    }
    // Each line gets its one marker, so each row can choose a different line's player.
    MatchEnv::Drop(b, 3, kDF, 0);  // level 9
    MatchEnv::Drop(b, 8, kMF, 0);  // level 10
    b.cboMarker[1].Index = 1;
    b.cboMarker_Click(1);
    EXPECT_EQ(b.cboMarkType[1].Index, 0);
    EXPECT_EQ(b.BonusText[2], "-3 DF estimated marking effects");
    b.cboMarker[2].Index = 2;
    b.cboMarker_Click(2);
    // Choosing mark type 1 for the midfield marker adds a midfield cost to the same bonus row 2.
    b.cboMarkType[2].Index = 1;
    b.cboMarkType_Click(2);
    EXPECT_EQ(b.BonusText[2], "-3 DF,-5 MF estimated marking effects");
    EXPECT_EQ(b.LineAdjust[2][kDF], -3);
    EXPECT_EQ(b.LineAdjust[2][kMF], -5);
    EXPECT_NE(b.labBonus.Text.indexOf("-3 DF,-5 MF estimated marking effects\r\n"), -1);

    // The same man in both rows counts once.
    b.cboMarker[2].Index = 1;
    b.cboMarker_Click(2);
    EXPECT_EQ(b.BonusText[2], "-3 DF estimated marking effects");

    // Zonal marking empties both rows; the shown cost goes at the next recalculation.
    b.chkZonal.Checked = true;
    b.chkZonal_Click();
    EXPECT_EQ(b.cboMarker[1].Index, -1);
    EXPECT_FALSE(b.cboMarker[1].Enabled);
    EXPECT_EQ(b.txtMarked[2].Text, "N/A");
    EXPECT_TRUE(b.MarkerLabelsGrey);
    EXPECT_EQ(b.BonusText[2], "-3 DF estimated marking effects");
    b.chkZonal.Checked = false;
    b.chkZonal_Click();
    // Unticking brings both rows back at None with empty texts, and the cost text goes.
    EXPECT_EQ(b.cboMarker[2].Index, 0);
    EXPECT_TRUE(b.txtMarked[1].Enabled);
    EXPECT_EQ(b.txtMarked[1].Text, "");
    EXPECT_EQ(b.BonusText[2], "");
}

TEST(LineEntries, HadAndCaptainColours)
{
    MatchEnv env;
    MatchEnv::StandardSquad();
    // MatchBoard is used here for its venue box cboWhere; it is passed where a SelectionBoard is
    // taken.
    MatchBoard b;
    MatchEnv::CopySquad(b);
    b.labHadAvail.Text = "5";
    // The cases run in turn on one board, so each expected colour can depend on the cases before
    // it, as the AWAY rows show.
    struct Case { const char* venue; const char* df; const char* mf; const char* fw; const char* status; QColor back; };
    const Case cases[] = {
        {"HOME", "2", "2", "1", "", SystemWindow()},
        {"HOME", "2", "2", "0", "", Orange()},           // a point still free at home
        {"AWAY", "2", "2", "0", "", Orange()},           // away the colours stay as they were
        {"HOME", "2", "2", "1", "", SystemWindow()},
        {"AWAY", "2", "2", "0", "", SystemWindow()},
        {"AWAY", "3", "3", "3", "Invalid HAD/PD figures entered...", Orange()},
        {"AWAY", "1", "1", "1", "", SystemWindow()},     // corrected: no stale error colour
        {"NEUTRAL", "", "2", "2", "", SystemWindow()},
    };
    // Only the defence box is validated in each case, yet the colours of all three lines are
    // checked.
    for (const Case& c : cases) {
        MatchBoard::SelectByText(b.cboWhere, c.venue);
        b.txtHAD[kDF].Text = c.df;
        b.txtHAD[kMF].Text = c.mf;
        b.txtHAD[kFW].Text = c.fw;
        b.txtHAD_Validate(kDF);
        EXPECT_EQ(b.Status(), c.status) << c.venue << c.df << c.mf << c.fw;
        for (int line : {kDF, kMF, kFW})
            EXPECT_EQ(b.txtHAD[line].Back, c.back) << c.venue << c.df << c.mf << c.fw << " line " << line;
    }
    // The last case left the defence box empty.
    EXPECT_EQ(b.txtHAD[kDF].Text, "0");  // an empty box becomes 0

    // The captain's bonus is coloured at any venue.
    b.labCaptainAvail.Text = "3";
    b.txtCapt[kDF].Text = "1";
    b.txtCapt_Validate(kDF);
    EXPECT_EQ(b.txtCapt[kFW].Back, Orange());
    b.txtCapt[kMF].Text = "2";
    b.txtCapt_Validate(kMF);
    EXPECT_EQ(b.txtCapt[kFW].Back, SystemWindow());
    b.txtCapt[kFW].Text = "1";
    b.txtCapt_Validate(kFW);
    EXPECT_EQ(b.Status(), "Invalid captain's bonus entered...");
    EXPECT_EQ(b.txtCapt[kDF].Back, Orange());
}

TEST(LineEntries, AggressionAndMPs)
{
    BoardEnv env;
    SelectionBoard& b = env.board;
    b.labAggAvail.Text = "10";
    b.labMpAvail.Text = "6";
    MatchEnv::Drop(b, 1, kGK);
    MatchEnv::Drop(b, 3, kDF, 0);

    // 3 is odd, so the keeper's entry breaks the two-points rule.
    b.txtAgg[kGK].Text = "3";
    b.ValidateAggression(kGK, true);
    EXPECT_EQ(b.Status(), "GK and SW require two points to raise one level...");
    EXPECT_EQ(b.txtAgg[kGK].Back, Orange());
    b.txtAgg[kGK].Text = "4";
    b.txtAgg[kDF].Text = "7";
    // 4 + 7 = 11 goes over the allowance of 10; the defence ST2 shows level 9 + 7 = 16.
    b.ValidateAggression(kDF, true);
    EXPECT_EQ(b.Status(), "Invalid aggression entered...");
    EXPECT_EQ(b.txtAgg[kGK].Back, Orange());
    EXPECT_EQ(b.txtAgg[kMF].Back, SystemWindow());
    EXPECT_EQ(b.labST2[kDF].Text, "16");

    // In a derby at least the minimum must be given; the boxes of manned lines show it.
    b.txtAgg[kGK].Text = "0";
    b.txtAgg[kDF].Text = "0";
    b.txtAgg[kSW].Text = "2";
    // A derby minimum of 4 is above the total of 2; only the manned lines, keeper and defence, are
    // marked orange, while the empty sweeper and forward lines stay normal.
    b.DerbyMinimum = 4;
    b.ValidateAggression(kSW, true);
    EXPECT_EQ(b.Status(), "Invalid aggression entered...");
    EXPECT_EQ(b.txtAgg[kGK].Back, Orange());
    EXPECT_EQ(b.txtAgg[kDF].Back, Orange());
    EXPECT_EQ(b.txtAgg[kSW].Back, SystemWindow());
    EXPECT_EQ(b.txtAgg[kFW].Back, SystemWindow());

    // MPs for a line without players.
    b.txtMP[kFW].Text = "2";
    // MPs on an empty line raise no status but mark its box.
    b.ValidateMPs(kFW, true);
    EXPECT_EQ(b.Status(), "");
    EXPECT_EQ(b.txtMP[kFW].Back, Orange());
    b.txtMP[kDF].Text = "5";
    // 5 + 2 = 7 goes over the allowance of 6.
    b.ValidateMPs(kDF, true);
    EXPECT_EQ(b.Status(), "Invalid MPs entered...");
    EXPECT_EQ(b.txtMP[kMF].Back, SystemWindow());
    EXPECT_EQ(b.txtMP[kDF].Back, Orange());

    // The clear button: every box 0 and normal, every line recomputed.
    b.txtHAD[kMF].Text = "3";
    b.txtCapt[kDF].Text = "2";
    b.cmdZap_Click();
    for (int line = 0; line < 5; ++line) {
        EXPECT_EQ(b.txtAgg[line].Text, "0");
        EXPECT_EQ(b.txtMP[line].Text, "0");
        EXPECT_EQ(b.txtAgg[line].Back, SystemWindow());
        EXPECT_EQ(b.labST2[line].Text, b.labST1[line].Text) << line;
    }
    EXPECT_EQ(b.txtHAD[kMF].Text, "0");
    EXPECT_EQ(b.txtCapt[kDF].Text, "0");
}

// The using-declaration makes ValidateAllEntries callable from the test.
struct CheckingBoard : SelectionBoard {
    using SelectionBoard::ValidateAllEntries;
};

TEST(LineEntries, CheckingAllEntriesAtOnceEndsAsCheckingEachInTurn)
{
    BoardEnv env;
    // A fixed seed, so every run of the test tries the same 200 rounds.
    std::mt19937 random(5);
    auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const QString entries[] = {"0", "1", "2", "3", "", "6"};
    for (int round = 0; round < 200; ++round) {
        gCaptainNo = 1 + pick(16);
        QString team;
        for (int i = 0; i < 6 + pick(8); ++i)
            team += TeamGroupText(1 + pick(16), pick(6));
        // Entries 0 to 4 are aggression, 5 to 9 MPs, 10 to 14 HAD and 15 to 19 the captain's
        // bonus, each indexed by line.
        std::array<QString, 20> typed;
        for (QString& t : typed)
            t = entries[pick(6)];
        // The allowances in order: aggression, MPs, HAD and captain.
        const QString allowances[] = {QString::number(pick(12)), QString::number(pick(12)), QString::number(pick(8)),
                                      QString::number(pick(8))};
        const int derbyMinimum = pick(3) == 0 ? 4 : 0;
        const bool home = pick(2) == 0;
        auto run = [&](bool allAtOnce) {
            platform::SetStatusText(QString());
            CheckingBoard b;
            MatchEnv::CopySquad(b);
            b.PickTeamFromString(team);
            // The three flags change with the round, so different rounds check different
            // combinations of them.
            b.HadColourAlways = home;
            b.KeeperChecksClearStatus = round % 3 == 0;
            b.MPsMarkEmptyKeeperLines = round % 4 == 0;
            b.labAggAvail.Text = allowances[0];
            b.labMpAvail.Text = allowances[1];
            b.labHadAvail.Text = allowances[2];
            b.labCaptainAvail.Text = allowances[3];
            b.DerbyMinimum = derbyMinimum;
            for (int line = 0; line < 5; ++line) {
                b.txtAgg[line].Text = typed[line];
                b.txtMP[line].Text = typed[5 + line];
                if (line >= kDF) {
                    b.txtHAD[line].Text = typed[10 + line];
                    b.txtCapt[line].Text = typed[15 + line];
                }
            }
            if (allAtOnce) {
                b.ValidateAllEntries();
            } else {
                // Checking in turn goes line by line: HAD and captain from kDF on, then
                // aggression, then MPs.
                for (int line = 0; line < 5; ++line) {
                    if (line >= kDF) {
                        b.txtHAD_Validate(line);
                        b.txtCapt_Validate(line);
                    }
                    b.ValidateAggression(line, true);
                    b.ValidateMPs(line, true);
                }
            }
            return BoardFigures(b);
        };
        const QStringList expected = run(false);
        const QStringList actual = run(true);
        ASSERT_EQ(actual.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i)
            ASSERT_EQ(actual[i], expected[i]) << "figure " << i << " of round " << round << ": " << team.toStdString();
    }
}

} // namespace
