/*
 * Runs the team-selection board: a sorted, filterable squad list, fixed places for keeper,
 * sweeper, three lines and a bench, and the bookkeeping each pick or unpick brings. Drags pass
 * through StartDrag, DragEnter, DragLeave and DropPlayer, which check fit and the eleven-player
 * limits before moving anyone; MovePlayer makes the same move without those checks for the
 * automatic paths. PickPlayer and UnpickPlayer keep the counts, marker lists, BWCR labels, captain
 * and penalty flags and the usage text in step, and may put off line recalculations while a team
 * string is placed. Squad entry 0 is a blank record, so index 0 means "not found" throughout.
 */
#include "match/SelectionBoard.h"

#include "core/Globals.h"
#include "core/LeagueTables.h"
#include "core/LineFactors.h"
#include "core/SquadStore.h"
#include "core/VbConv.h"
#include "platform/Modal.h"
#include "platform/System.h"
#include "platform/WindowServices.h"

#include <algorithm>
#include <cmath>

namespace match {

namespace {

// Status texts for Refuse: the first when a drop would make a twelfth player, the second when the
// eleventh place would be taken by anyone but a goalkeeper.
const char* const kFullTeam = "But you already have a full team...";
const char* const kNeedKeeper = "A Goalkeeper would be a good plan...";

// Turns a BWCR average into a whole number through the shared rounding and clamping helpers, so a
// huge or odd value still gives an int.
int Whole(double value) { return vb::ClampToInt(vb::RoundHalfEven(value)); }

// The squad list keeps its entries in text order, as a sorted list box does.
bool ListBefore(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; }

// Zero-pads to two places: 7 gives "07" and 47 gives "47"; 123 falls through to arg() and stays
// "123", since the width is only a minimum.
QString TwoDigits(int value)
{
    // Every average of two-digit figures: built directly, as arg() is dear for two characters.
    if (value >= 0 && value <= 99) {
        // Tens digit first, then units: 47 gives '4' (47 / 10) and '7' (47 % 10).
        const QChar digits[2] = {QLatin1Char(char('0' + value / 10)), QLatin1Char(char('0' + value % 10))};
        return QString(digits, 2);
    }
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

// Entry 0 of Squad is a blank record, so real players start at index 1 and SquadIndexOf can return
// 0 for "absent".
SelectionBoard::SelectionBoard()
{
    Squad.assign(1, PlayerRec{});
    // PassesFilter reads index k as line k - 1, so these texts must stay in line order with "All
    // Players" first.
    cboTypes.Items = {QStringLiteral("All Players"),     QStringLiteral("All Goalkeepers"),
                      QStringLiteral("All Sweepers"),    QStringLiteral("All Defenders"),
                      QStringLiteral("All Midfielders"), QStringLiteral("All Forwards")};
    for (int line = 0; line < 5; ++line) {
        labST1[line].Text = labST2[line].Text = labTotal[line].Text = QStringLiteral("0");
        labAdjust[line].Text = QStringLiteral("0");
        // The same text UpdateLineBWCR shows for a line with nobody in it.
        labBWCR[line].Text = QStringLiteral("[00/00]");
    }
    labBonus.Text.clear();
    labFormation.Text = FormationText(LineCount);
    labPicked.Text = QStringLiteral("0 Picked");
    labCaptainAvail.Text = QStringLiteral("0");
    labHadAvail.Text = QStringLiteral("0");
    labAggAvail.Text = QStringLiteral("0");
    labMpAvail.Text = QStringLiteral("0");
    chkPositive.Visible = false;
    // A PlayerNo of 0 means no drag is in progress; DragOverIcon and DropPlayer test for it.
    DraggedPlayer.PlayerNo = 0;
}

// ---------------------------------------------------------------- slots and the list

SlotState& SelectionBoard::SlotAt(const BoardPlace& place)
{
    // The writable overload reuses the const one, so both share the same clamping and bench
    // mapping.
    return const_cast<SlotState&>(static_cast<const SelectionBoard*>(this)->SlotAt(place));
}

const SlotState& SelectionBoard::SlotAt(const BoardPlace& place) const
{
    // An out-of-range slot is clamped to the nearest real one rather than indexing past the
    // arrays.
    const int s = std::clamp(place.Slot, 0, kLineSlots - 1);
    switch (place.Line) {
    case kGK: return labGK;
    case kSW: return labSW;
    case kDF: return labDF[s];
    case kMF: return labMF[s];
    case kFW: return labFW[s];
    // Any other line is the bench: slot 0 is labSub and slot s from 1 up is labSubMore[s - 1], so
    // slot 3 gives labSubMore[2].
    default: return s == 0 ? labSub : labSubMore[std::min(s, kLineSlots - 1) - 1];
    }
}

// Keeper, sweeper, then every slot of the three lines, then the bench; a bench count below 1 still
// gives one bench place and one above kLineSlots is cut to kLineSlots.
std::vector<BoardPlace> SelectionBoard::AllSlots(int subSlots)
{
    std::vector<BoardPlace> all{{kGK, 0}, {kSW, 0}};
    for (int line = kDF; line <= kFW; ++line)
        for (int s = 0; s < kLineSlots; ++s)
            all.push_back({line, s});
    for (int s = 0; s < std::clamp(subSlots, 1, kLineSlots); ++s)
        all.push_back({kSub, s});
    return all;
}

// A linear scan from index 1; with duplicate player numbers the first entry wins, and 0 means the
// number is not in the squad.
int SelectionBoard::SquadIndexOf(int playerNo) const
{
    for (std::size_t i = 1; i < Squad.size(); ++i)
        if (Squad[i].PlayerNo == playerNo)
            return static_cast<int>(i);
    return 0;
}

// An unknown number gives a blank record, which callers such as StartDrag use to mean nobody is
// dragged.
PlayerRec SelectionBoard::GetSquadPlayer(int playerNo) const
{
    const int i = SquadIndexOf(playerNo);
    return i > 0 ? Squad[i] : PlayerRec{};
}

// A fit factor of 1 is the player's own line; the list shows only those players, and everyone when
// "All Players" (index 0) is chosen.
bool SelectionBoard::PassesFilter(const PlayerRec& player) const
{
    const int line = cboTypes.Index - 1;
    return line < 0 || PositionLineFactor(line, player) == 1;
}

void SelectionBoard::ReturnToList(const PlayerRec& player)
{
    if (!PassesFilter(player))
        return;
    // upper_bound places the text after any equal entries, keeping the list sorted without a full
    // sort; a player the filter hides is left out until cboTypes_Click rebuilds the list.
    const auto at = std::upper_bound(lstSquad.begin(), lstSquad.end(), player.LongText, ListBefore);
    lstSquad.insert(at, player.LongText);
}

void SelectionBoard::SelectFilter(int index)
{
    cboTypes.Index = index;
    cboTypes_Click();
}

// Rebuilds the list from scratch: unpicked players who pass the filter, sorted case-insensitively,
// with stable_sort keeping squad order for equal texts.
void SelectionBoard::cboTypes_Click()
{
    lstSquad.clear();
    for (std::size_t i = 1; i < Squad.size(); ++i)
        if (!Squad[i].Picked && PassesFilter(Squad[i]))
            lstSquad << Squad[i].LongText;
    std::stable_sort(lstSquad.begin(), lstSquad.end(), ListBefore);
}

// ---------------------------------------------------------------- status bar

void SelectionBoard::SetStatus(const QString& text) { platform::SetStatusText(text); }

QString SelectionBoard::Status() const { return platform::StatusText(); }

// ---------------------------------------------------------------- drag and drop

void SelectionBoard::StartDrag(const BoardPlace& control, const QString& text)
{
    // A player dragged from the list is found by the number read from his list text, one dragged
    // from a slot by the slot's Tag.
    const int no = control.IsList() ? PlayerReferenceNo(text) : SlotAt(control).Tag;
    DraggedPlayer = GetSquadPlayer(no);
    SetStatus(QString());
    // No drag icon is shown while auto-selecting.
    if (!AutoSelecting)
        DragIconShown = DragIcon::Good;
}

void SelectionBoard::DragOverIcon(const BoardPlace&, int line)
{
    if (DraggedPlayer.PlayerNo == 0 || AutoSelecting)
        return;
    // The list takes anyone; a slot refuses a player whose fit for its line is 0.
    const int fit = line == kSquadList ? 1 : PositionLineFactor(line, DraggedPlayer);
    DragIconShown = fit == 0 ? DragIcon::Bad : DragIcon::Good;
}

void SelectionBoard::DragOverSlot(const BoardPlace&, const BoardPlace& slot, int line)
{
    DragIconShown = DragIcon::Bad;
    if (line == kSquadList)
        return;
    SlotState& s = SlotAt(slot);
    // The slot gets back its resting colour: pale cyan when its occupant is out of position (fit
    // 2), light yellow otherwise, as DropPlayer set it.
    const bool outOfPosition =
        !s.Caption.isEmpty() && PositionLineFactor(line, GetSquadPlayer(s.Tag)) == 2;
    s.Back = outOfPosition ? PaleCyan() : LightYellow();
}

void SelectionBoard::DragEnter(const BoardPlace& source, const BoardPlace& target)
{
    DragOverIcon(source, target.Line);
    // Only slots are highlighted; the list has no colour.
    if (!target.IsList())
        SlotAt(target).Back = HoverYellow();
}

void SelectionBoard::DragLeave(const BoardPlace& source, const BoardPlace& target)
{
    DragOverSlot(source, target, target.Line);
}

void SelectionBoard::Refuse(const BoardPlace& target, const QString& text)
{
    // An empty text leaves the status line as it was, as for a refused wrong-position drop.
    if (!text.isEmpty())
        SetStatus(text);
    if (!target.IsList())
        SlotAt(target).Back = LightYellow();
    platform::Beep();
}

void SelectionBoard::DropPlayer(const BoardPlace& source, const BoardPlace& target)
{
    const int line = target.Line;
    auto finish = [this] {
        DraggedPlayer.PlayerNo = 0;
        DragIconShown = DragIcon::None;
    };
    // A drop with nothing dragged only ends the drag.
    if (DraggedPlayer.PlayerNo == 0) {
        finish();
        return;
    }
    int fit = 0;
    // Fit matters only for slots; a drop on the list keeps fit 0, and a factor of 0 refuses the
    // drop.
    if (!target.IsList()) {
        fit = PositionLineFactor(line, DraggedPlayer);
        if (fit == 0) {
            Refuse(target, QString());
            finish();
            return;
        }
    }
    // A drop inside the list, or back onto the same player's slot, changes nothing but the slot
    // colour; two empty slots of one line also count as the same caption here.
    if (source.Line == target.Line) {
        if (source.IsList()) {
            finish();
            return;
        }
        if (SlotAt(source).Caption == SlotAt(target).Caption) {
            SlotAt(target).Back = fit == 2 ? PaleCyan() : LightYellow();
            finish();
            return;
        }
    }
    SetStatus(QString());

    // Stays null only for a list target, and every path with a list target returns before the slot
    // is used below.
    SlotState* targetSlot = target.IsList() ? nullptr : &SlotAt(target);
    const bool targetEmpty = targetSlot && targetSlot->Caption.isEmpty();
    if (!source.IsList()) {
        SlotState& from = SlotAt(source);
        // Moving a bench player onto an empty place is refused when eleven are already picked,
        // before he leaves the bench.
        if (source.Line == kSub && PickedCount >= 11 && targetEmpty) {
            Refuse(target, QString::fromLatin1(kFullTeam));
            finish();
            return;
        }
        // The source slot is emptied and its player unpicked first, so PickPlayer below never
        // counts him twice.
        if (!from.Caption.isEmpty()) {
            UnpickPlayer(GetSquadPlayer(from.Tag));
            from.Caption.clear();
            from.Tag = 0;
            from.Back = LightYellow();
        }
        // Slot to list: he is unpicked and goes back to the list if the filter shows him.
        if (target.IsList()) {
            ReturnToList(GetSquadPlayer(DraggedPlayer.PlayerNo));
            finish();
            return;
        }
    } else {
        // From the list: an empty non-bench place is refused with eleven picked, and with ten
        // picked and no keeper only the keeper's place is accepted, so an outfield drop then gives
        // the keeper message.
        if (line != kSub && PickedCount >= 11 && targetEmpty) {
            Refuse(target, QString::fromLatin1(kFullTeam));
            finish();
            return;
        }
        if (line != kSub && PickedCount == 10 && line != kGK && labGK.Caption.isEmpty()) {
            Refuse(target, QString::fromLatin1(kNeedKeeper));
            finish();
            return;
        }
        // The list entry must still be there; it is removed before the player is picked.
        const int entry = lstSquad.indexOf(DraggedPlayer.LongText);
        if (entry < 0) {
            finish();
            return;
        }
        lstSquad.removeAt(entry);
    }

    // The occupant goes back to the list and is unpicked before the newcomer is picked, so the
    // counts never hold both.
    if (!targetSlot->Caption.isEmpty()) {
        const PlayerRec occupant = GetSquadPlayer(targetSlot->Tag);
        ReturnToList(occupant);
        UnpickPlayer(occupant);
        targetSlot->Caption.clear();
        targetSlot->Tag = 0;
    }
    // The fit is passed on, so it sets the usage code and the colour below.
    PickPlayer(DraggedPlayer, line, fit);
    targetSlot->Caption = DraggedPlayer.DisplayText;
    targetSlot->Tag = DraggedPlayer.PlayerNo;
    targetSlot->Back = fit == 2 ? PaleCyan() : LightYellow();
    finish();
}

// Moves a player with none of DropPlayer's checks, so a fit of 0 or a twelfth player is not
// refused; a list source is named by lstSquadTag rather than by a drag.
void SelectionBoard::MovePlayer(const BoardPlace& source, const BoardPlace& target)
{
    const int no = source.IsList() ? lstSquadTag : SlotAt(source).Tag;
    const int idx = SquadIndexOf(no);
    // A number that is not in the squad moves nothing.
    if (idx == 0)
        return;
    const PlayerRec player = Squad[idx];
    if (source.IsList()) {
        // The player must be shown in the list, so a player hidden by the filter or already picked
        // is not moved; the automatic callers choose "All Players" first.
        const int entry = lstSquad.indexOf(player.LongText);
        if (entry < 0)
            return;
        lstSquad.removeAt(entry);
        if (target.IsList()) {
            // List to list: the entry is put back in its sorted place.
            ReturnToList(player);
            return;
        }
    } else {
        SlotState& from = SlotAt(source);
        if (!from.Caption.isEmpty()) {
            UnpickPlayer(player);
            from.Caption.clear();
            from.Tag = 0;
            from.Back = LightYellow();
        }
        if (target.IsList()) {
            ReturnToList(Squad[idx]);
            return;
        }
    }
    // A slot holds one player: whoever is in it goes back, so nobody stays picked without a slot.
    SlotState& to = SlotAt(target);
    if (!to.Caption.isEmpty()) {
        const PlayerRec occupant = GetSquadPlayer(to.Tag);
        ReturnToList(occupant);
        UnpickPlayer(occupant);
        to.Caption.clear();
        to.Tag = 0;
    }
    // Fit is worked out for the target line; 1 and 2 give the usage codes 'P' and 'O', and the
    // colour shows 2 as out of position.
    const int fit = PositionLineFactor(target.Line, Squad[idx]);
    PickPlayer(Squad[idx], target.Line, fit);
    to.Caption = Squad[idx].DisplayText;
    to.Tag = no;
    to.Back = fit == 2 ? PaleCyan() : LightYellow();
}

// ---------------------------------------------------------------- picking

void SelectionBoard::SetUsage(int playerNo, QChar code)
{
    // Nothing is written when usage is not tracked, the player is not in the global squad, or no
    // match is set.
    const int i = DataGetPlayerDim(playerNo);
    if (!TracksUsage || i == 0 || gMatchNo < 1)
        return;
    QString& usage = gSquad[i].MatchUsage;
    // A player added during the session may carry a shorter text; the match's place must exist.
    if (usage.size() < gMatchNo)
        usage = usage.leftJustified(gMatchNo, QLatin1Char(' '));
    // One character per match at position gMatchNo - 1: with gMatchNo 5 and usage "PPS", the text
    // is padded to five characters and the last one set.
    usage[gMatchNo - 1] = code;
}

int SelectionBoard::CaptainBonus() const
{
    // A negative CaptainGames selects the one-argument bonus; 0 or more passes the game count as
    // well.
    return CaptainGames >= 0 ? DataCaptBonus(gCaptainNo, CaptainGames) : DataCaptBonus(gCaptainNo);
}

void SelectionBoard::ShowAutoSelectCaption()
{
    if (!AutoSelectToggles)
        return;
    // The caption reflects PickedCount, which counts only players on the pitch, so bench-only
    // picks leave it at "&Auto-select"; cmdAutoSelect_Click reads it to decide what a click does.
    cmdAutoSelectCaption = PickedCount > 0 ? QStringLiteral("&Unpick-all") : QStringLiteral("&Auto-select");
}

void SelectionBoard::RecalculateLinesOf(const PlayerRec& player, int line, int fit, int delta)
{
    PositionRec pos;
    // A player counts through his position's weights only when he is picked in his own line
    // (LineFit 1) and the position has weights; otherwise he counts in the line he is picked in
    // alone.
    const bool weighted = fit != 0 && line >= 0 && line <= 4 && DataGetPosition(player.Position, pos) &&
                          pos.WeightTotal > 0.0f && pos.LineFit[line] == 1;
    if (weighted) {
        for (int k = 0; k < 5; ++k) {
            // Each line his weights touch gains or loses a contributor; a midfielder weighted in
            // DF and MF changes both lines by delta.
            if (pos.LineWeight[k] != 0.0f) {
                LineContributors[k] += delta;
                LineTotalsChanged(k);
            }
        }
    } else {
        LineContributors[line] += delta;
        LineTotalsChanged(line);
    }
    if (m_deferring)
        m_chainDue = true;
    else
        RecalculateChain();
}

// A line's strength changes only with the players it counts: those picked in it, and those
// whose weights give to it. A pick that recalculates every line it changes may leave the
// recalculation to the end of a run of such picks, and the totals come out the same. Three-
// time-rule warnings go on the status line only from the eleventh player on, so those picks
// are worked out at once, in their turn.
bool SelectionBoard::DefersTotalsFor(const PlayerRec& player, int line, int pickedAfter) const
{
    if (!m_placingTeam || line < 0 || line > 4 || pickedAfter >= 11)
        return false;
    PositionRec pos;
    if (!DataGetPosition(player.Position, pos) || pos.WeightTotal == 0.0f || pos.LineFit[line] != 1)
        return true;  // he counts in his own line only
    // A weighted player defers only when his own line is among those his weights recalculate;
    // otherwise his pick is worked out at once.
    return pos.WeightTotal > 0.0f && pos.LineWeight[line] != 0.0f;
}

void SelectionBoard::LineTotalsChanged(int line)
{
    if (m_deferring && line >= 0 && line <= 4)
        m_linesDue |= 1 << line;
    else
        CalcLineTotals(line);
}

void SelectionBoard::FormationChanged()
{
    if (m_deferring)
        m_formationDue = true;
    else
        CalcFormation();
}

void SelectionBoard::WorkOutDeferredTotals()
{
    // Formation first, then lines in order, then the chain, the same order a single pick uses; the
    // flags are cleared after.
    if (m_formationDue)
        CalcFormation();
    for (int line = 0; line < 5; ++line)
        if (m_linesDue & (1 << line))
            CalcLineTotals(line);
    if (m_chainDue)
        RecalculateChain();
    m_formationDue = m_chainDue = false;
    m_linesDue = 0;
}

bool SelectionBoard::PickPlayer(const PlayerRec& player, int line, int fit)
{
    // Index is trusted only while it still points at the same player number; otherwise the squad
    // is searched.
    int idx = player.Index;
    if (idx <= 0 || idx >= static_cast<int>(Squad.size()) || Squad[idx].PlayerNo != player.PlayerNo)
        idx = SquadIndexOf(player.PlayerNo);
    // An unknown player is ignored, yet true is still returned.
    if (idx == 0)
        return true;
    PlayerRec& p = Squad[idx];
    if (line != kSub) {
        // Before he counts anywhere: what is due is what the board was before him.
        m_deferring = DefersTotalsFor(p, line, PickedCount + 1);
        if (!m_deferring)
            WorkOutDeferredTotals();
    }
    p.Picked = true;
    p.Line = line;
    TeamChanged = true;

    // Bench players get only a usage code ('S' for fit 1); they add nothing to the counts, markers
    // or totals.
    if (line == kSub) {
        SetUsage(p.PlayerNo, fit == 1 ? QLatin1Char('S') : QLatin1Char(' '));
        ShowAutoSelectCaption();
        return true;
    }
    ++LineCount[line];
    ++PickedCount;
    labPicked.Text = QString::number(PickedCount) + QStringLiteral(" Picked");
    // Defenders and midfielders are offered in both marker lists under their first 20 characters,
    // which UnpickPlayer uses to find them again.
    if (line == kDF || line == kMF) {
        cboMarker[1].Items << p.LongText.left(20);
        cboMarker[2].Items << p.LongText.left(20);
    }
    SetUsage(p.PlayerNo, fit == 1 ? QLatin1Char('P') : fit == 2 ? QLatin1Char('O') : QLatin1Char(' '));
    // A sweeper clears and locks the offside check; unpicking him unlocks it but leaves it
    // unchecked.
    if (line == kSW) {
        chkOffSide.Checked = false;
        chkOffSide.Enabled = false;
    }
    if (p.Category == QLatin1String("S"))
        ++SkillCount;
    else if (p.Category == QLatin1String("P"))
        ++PowerCount;
    else if (p.Category == QLatin1String("P/S"))
        ++PowerSkillCount;
    if (line >= kDF && line <= kFW)
        UpdateLineBWCR(line, p.BWCR, +1);
    if (p.PlayerNo == gCaptainNo) {
        labCaptainAvail.Text = QString::number(CaptainBonus());
        HadOrCaptainCheck(txtCapt, labCaptainAvail, QStringLiteral("Invalid captain's bonus entered..."), false, kFW);
        CaptainPlaying = true;
        if (!AutoSelecting)
            ShowMatchMessage();
    }
    if (p.PlayerNo == gPenaltyTakerNo) {
        PenaltyTakerPlaying = true;
        if (!AutoSelecting)
            ShowMatchMessage();
    }
    FormationChanged();
    // Formation before lines, as in WorkOutDeferredTotals; deferring is then switched off so later
    // calls outside a pick work at once.
    RecalculateLinesOf(p, line, fit, +1);
    m_deferring = false;
    ShowAutoSelectCaption();
    return true;
}

bool SelectionBoard::UnpickPlayer(const PlayerRec& player)
{
    const int idx = SquadIndexOf(player.PlayerNo);
    if (idx == 0)
        return true;
    PlayerRec& p = Squad[idx];
    const int line = p.Line;
    // Bench players and players with no line (-1) skip the counting and just lose their usage
    // code.
    if (line >= 0 && line != kSub) {
        // Fit is read while he still holds his line, so RecalculateLinesOf reverses the same lines
        // his pick changed.
        const int fit = PositionLineFactor(line, p);
        // PickedCount - 1 is the count after removal, matching the count PickPlayer used for the
        // same player.
        m_deferring = DefersTotalsFor(p, line, PickedCount - 1);
        if (!m_deferring)
            WorkOutDeferredTotals();
        --LineCount[line];
        --PickedCount;
        labPicked.Text = QString::number(PickedCount) + QStringLiteral(" Picked");
        if (line == kDF || line == kMF) {
            // Both marker lists were filled in the same order, so the index from the first serves
            // both.
            const int i = cboMarker[1].Items.indexOf(p.LongText.left(20));
            if (i >= 0) {
                for (int row = 1; row <= 2; ++row) {
                    ComboState& c = cboMarker[row];
                    // A row marking this player loses its marked text and mark type, and its
                    // selection is cleared; a row selected further down moves up one: with items
                    // A, B, C and C selected, removing B leaves index 1, still C.
                    if (c.Index == i) {
                        txtMarked[row].Text.clear();
                        cboMarkType[row].Index = -1;
                    }
                    if (i < c.Items.size())
                        c.Items.removeAt(i);
                    if (c.Index == i)
                        c.Index = -1;
                    else if (c.Index > i)
                        --c.Index;
                }
            }
        }
        if (line == kSW)
            chkOffSide.Enabled = true;
        if (p.Category == QLatin1String("S"))
            --SkillCount;
        else if (p.Category == QLatin1String("P"))
            --PowerCount;
        else if (p.Category == QLatin1String("P/S"))
            --PowerSkillCount;
        if (line >= kDF && line <= kFW)
            UpdateLineBWCR(line, p.BWCR, -1);
        if (p.PlayerNo == gCaptainNo) {
            labCaptainAvail.Text = QStringLiteral("0");
            HadOrCaptainCheck(txtCapt, labCaptainAvail, QStringLiteral("Invalid captain's bonus entered..."), false,
                              kFW);
            CaptainPlaying = false;
            if (!AutoSelecting)
                ShowMatchMessage();
        }
        if (p.PlayerNo == gPenaltyTakerNo) {
            PenaltyTakerPlaying = false;
            if (!AutoSelecting)
                ShowMatchMessage();
        }
        FormationChanged();
        // He is marked unpicked before the lines are recalculated, so those totals no longer count
        // him.
        p.Picked = false;
        p.Line = -1;
        RecalculateLinesOf(p, line, fit, -1);
        m_deferring = false;
    }
    // Runs for bench players too, clearing their mark for the match.
    SetUsage(p.PlayerNo, QLatin1Char(' '));
    p.Picked = false;
    p.Line = -1;
    TeamChanged = true;
    ShowAutoSelectCaption();
    return true;
}

// LineCount must already hold the new count, as both pick and unpick change it first.
void SelectionBoard::UpdateLineBWCR(int line, const QString& bwcr, int sign)
{
    int bw = 0, cr = 0;
    DataGetBWCR(bwcr, bw, cr);
    BWSum[line] += sign * bw;
    CRSum[line] += sign * cr;
    const int n = LineCount[line];
    // Averages of the running sums: players 12/08 and 15/09 give sums 27 and 17 over 2, so 13.5
    // and 8.5 go through Whole; an empty line shows "[00/00]".
    labBWCR[line].Text = n == 0 ? QStringLiteral("[00/00]")
                                : QStringLiteral("[") + TwoDigits(Whole(double(BWSum[line]) / n)) + QLatin1Char('/') +
                                      TwoDigits(Whole(double(CRSum[line]) / n)) + QLatin1Char(']');
}

// ---------------------------------------------------------------- team string

QString SelectionBoard::GetTeamString() const
{
    QString s;
    // One group per filled place, in slot order, so keeper and sweeper come before the lines and
    // the bench last.
    for (const BoardPlace& place : Slots()) {
        const SlotState& slot = SlotAt(place);
        if (!slot.Caption.isEmpty())
            s += TeamGroupText(slot.Tag, place.Line);
    }
    return s;
}

void SelectionBoard::PickTeamFromString(const QString& teamString)
{
    const bool wasSelecting = AutoSelecting;
    AutoSelecting = true;
    // Lets picks defer their line totals until the whole string is placed.
    m_placingTeam = true;
    // The n-th defender, midfielder or forward in the string goes to slot n - 1 of his line;
    // groups beyond kLineSlots are ignored.
    std::array<int, 5> placed{};
    for (const TeamGroup& g : ParseTeamString(teamString)) {
        if (SquadIndexOf(g.PlayerNo) == 0) {
            WorkOutDeferredTotals();  // the board is as it would be without deferring while the box is up
            platform::MsgBox(QStringLiteral("PLAYER UNAVAILABLE\r\rPlayer #") + QString::number(g.PlayerNo) +
                                 QStringLiteral(" is unavailable for this match..."),
                             platform::vbInformation, gAppTitle);
        } else {
            BoardPlace target{g.Line, 0};
            bool place = false;
            if (g.Line == kGK || g.Line == kSW) {
                // A second keeper or sweeper is ignored like a sixth defender.
                place = SlotAt(target).Caption.isEmpty();
            } else if (g.Line == kSub) {
                // The next free place on the bench; a full bench takes nobody more.
                for (int s = 0; s < SubSlots && !place; ++s) {
                    target.Slot = s;
                    place = SlotAt(target).Caption.isEmpty();
                }
            } else if (g.Line >= kDF && g.Line <= kFW && placed[g.Line] < kLineSlots) {
                target.Slot = placed[g.Line]++;
                place = true;
            }
            if (place) {
                // MovePlayer reads the list player's number from lstSquadTag, so a player who is
                // already picked or not in the list is skipped.
                lstSquadTag = g.PlayerNo;
                MovePlayer(BoardPlace{kSquadList, 0}, target);
            }
        }
        // Placing stops once eleven are on the pitch and every bench place is filled; with no
        // bench places this is true as soon as eleven are picked.
        bool benchFull = true;
        for (int s = 0; s < SubSlots; ++s)
            benchFull = benchFull && !SlotAt(BoardPlace{kSub, s}).Caption.isEmpty();
        if (benchFull && PickedCount == 11)
            break;
    }
    m_placingTeam = false;
    // Work put off during placing is done now, so the totals are current when control returns.
    WorkOutDeferredTotals();
    AutoSelecting = wasSelecting;
}

// ---------------------------------------------------------------- automatic selection

void SelectionBoard::UnpickAll()
{
    // Each filled place is emptied through MovePlayer, which unpicks its player and puts him back
    // in the list.
    for (const BoardPlace& place : Slots())
        if (!SlotAt(place).Caption.isEmpty())
            MovePlayer(place, BoardPlace{kSquadList, 0});
}

void SelectionBoard::cmdAutoSelect_Click()
{
    AutoSelecting = true;
    // The caption is read before UnpickAll, because emptying the board changes it; "&Unpick-all"
    // only clears, any other caption clears and refills.
    const QString caption = cmdAutoSelectCaption;
    UnpickAll();
    if (caption != QLatin1String("&Unpick-all")) {
        // Showing every player lets MovePlayer find anyone in the list.
        SelectFilter(0);
        const QString previous = PreviousMatchTeam();
        if (!previous.isEmpty())
            PickTeamFromString(previous);
        else
            SelectByScores();
    }
    AutoSelecting = false;
    // Match messages are held back during selection, so one is shown at the end.
    ShowMatchMessage();
}

void SelectionBoard::SelectByScores()
{
    const bool wasSelecting = AutoSelecting;
    AutoSelecting = true;
    SelectFilter(0);
    const int n = static_cast<int>(Squad.size());
    // One score per squad index; entry 0 stays 0, and -1 later marks a player who could not be
    // placed.
    AutoScore.assign(n, 0);
    for (int i = 1; i < n; ++i)
        AutoScore[i] = match::AutoScore(Squad[i].Position, Squad[i].Level);

    auto moveFromList = [this](int i, const BoardPlace& target) {
        lstSquadTag = Squad[i].PlayerNo;
        MovePlayer(BoardPlace{kSquadList, 0}, target);
        return Squad[i].Picked;
    };
    // The first of equals wins: a later entry must be strictly better.
    auto best = [this, n](auto&& value, auto&& eligible) {
        // Only values above 0 are chosen, so players scoring 0 or less, including those marked -1,
        // are never picked here.
        int chosen = 0, top = 0;
        for (int i = 1; i < n; ++i)
            if (!Squad[i].Picked && eligible(Squad[i]) && value(i) > top) {
                chosen = i;
                top = value(i);
            }
        return chosen;
    };
    auto level = [this](int i) { return Squad[i].Level; };

    // A keeper is placed first, the best by level among "GK" players; if the move fails he is kept
    // out of the main loop.
    if (labGK.Caption.isEmpty()) {
        const int keeper = best(level, [](const PlayerRec& p) { return p.Position == QLatin1String("GK"); });
        if (keeper > 0 && !moveFromList(keeper, BoardPlace{kGK, 0}))
            AutoScore[keeper] = -1;
    }

    auto firstFree = [this](int line) {
        auto& places = line == kDF ? labDF : line == kMF ? labMF : labFW;
        for (int s = 0; s < kLineSlots; ++s)
            if (places[s].Caption.isEmpty())
                return s;
        return -1;
    };
    // Each round either picks the top scorer or marks him -1, so the loop ends once eleven are
    // picked or nobody positive is left.
    while (PickedCount < 11) {
        const int i = best([this](int k) { return AutoScore[k]; }, [](const PlayerRec&) { return true; });
        if (i == 0)
            break;
        // The line comes from his position and the current line counts.
        const int line = AutoSelectLine(Squad[i].Position, LineCount, true);

        bool picked = false;
        // A bench place does not raise PickedCount, so the loop goes on after a bench pick.
        if (line == kSW || (line == kSub && labSub.Caption.isEmpty())) {
            picked = moveFromList(i, BoardPlace{line, 0});
        } else if (line >= kDF && line <= kFW) {
            const int slot = firstFree(line);
            if (slot >= 0)
                picked = moveFromList(i, BoardPlace{line, slot});
        }
        if (!picked)
            AutoScore[i] = -1;
    }

    // With eleven picked and the first bench place still empty, the best remaining player by level
    // goes onto it.
    if (PickedCount >= 11 && labSub.Caption.isEmpty()) {
        const int sub = best(level, [](const PlayerRec&) { return true; });
        if (sub > 0)
            moveFromList(sub, BoardPlace{kSub, 0});
    }
    AutoSelecting = wasSelecting;
}

} // namespace match
