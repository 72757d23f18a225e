// The Coaching & Scouting board's controls and the rules their handlers run; the orders in
// the team file are in CoachingBoardOrders.cpp.
#include "club/CoachingBoard.h"

#include "club/ClubSignals.h"
#include "club/CoachingRules.h"
#include "club/SquadStats.h"
#include "club/Tab1Orders.h"
#include "core/Globals.h"
#include "core/LeagueTables.h"
#include "core/LoadSaveIni.h"
#include "core/PlayerValues.h"
#include "core/SquadStore.h"
#include "core/VbConv.h"
#include "platform/Cp1252.h"

#include <algorithm>

namespace club {

// All six rows get the P/S choices and a yellow result, even rows beyond the league's slots.
// Element 0 of each array is never used.
CoachingBoard::CoachingBoard()
{
    for (int i = 1; i <= kCoachingRows; ++i) {
        cboCoachPS[i].Items = {QStringLiteral("No"), QStringLiteral("P/S")};
        labCoachResult[i].Paint = LightYellow();
    }
    for (LabelState* label : {&labSpAvail, &labSpUsed, &labSP2Cash, &labCaptBonus})
        label->Paint = LightYellow();
    labCaptBonus.Text = QStringLiteral("0");
    chkConvertToCash.Enabled = false;
    // The physio caption starts as it would for zero points, until the orders are read.
    fmePPTitle = PhysioFrameCaption(0);
    for (int i = 1; i <= kTrips; ++i)
        InitScoutSlot(Slot(i));
    cmdSession.Caption = QStringLiteral("1...");
    for (LabelState& stat : labStat) {
        stat.Text = QStringLiteral("0");
        stat.Paint = LightYellow();
    }
}

int CoachingBoard::EntryNo(const QString& text) { return PlayerReferenceNo(text); }

int CoachingBoard::WholeNumber(const QString& text)
{
    // Text that does not convert to an integer gives 0.
    return vb::ToInteger(vb::Val(text)).value_or(0);
}

// Clamped to 0..kCoachingRows: a league value of 9 gives 6, and a negative value gives 0, which
// turns every row loop off.
int CoachingBoard::Slots() { return std::clamp(gCoachingSlots, 0, kCoachingRows); }

bool CoachingBoard::TeamListMode() { return ScoutTeamListMode(); }

void CoachingBoard::RequestFocus(const QString& control)
{
    // With no focus handler set, as in tests run without a window, the request is dropped.
    if (MoveFocus)
        MoveFocus(control);
}

// ---------------------------------------------------------------------------------------------
// Players in the lists

void CoachingBoard::RefreshCoachCombos(int squadIndex)
{
    // Squad index 0 is not a player. With no used rows there is no list to update.
    if (squadIndex < 1 || squadIndex >= static_cast<int>(gSquad.size()) || Slots() < 1)
        return;
    const PlayerRec& p = gSquad[squadIndex];
    // Every used row holds the same list (see FillPlayerCombos), so the player's position is found
    // once, by squad number, in row 1.
    const QStringList& first = cboCoach[1].Items;
    const auto entry =
        std::find_if(first.begin(), first.end(), [&p](const QString& t) { return EntryNo(t) == p.PlayerNo; });
    if (entry == first.end())
        return;
    // The new text goes in at that same position in each row. The size check protects rows whose
    // lists are shorter.
    const qsizetype at = entry - first.begin();
    for (int i = 1; i <= Slots(); ++i)
        if (at < cboCoach[i].Items.size())
            cboCoach[i].Items[at] = p.DisplayText;
}

// Every list of the tab shows the player's present text, so that a later change found by its
// text (the captain's flag) finds him.
void CoachingBoard::PlayerTextChanged(int squadIndex, const QString& oldText)
{
    // The coaching rows are updated first, even when the text is unchanged.
    RefreshCoachCombos(squadIndex);
    const QString& newText = gSquad[squadIndex].DisplayText;
    if (newText == oldText)
        return;
    // The other lists are matched by the old text, so they need the text as it was before the
    // change.
    for (ComboState* combo : {&cboCaptain, &cboPenalties, &cboPhysio})
        combo->ReplaceFirst(oldText, newText);
}

void CoachingBoard::SetPlayerLevel(int squadIndex, int level)
{
    PlayerRec& p = gSquad[squadIndex];
    // The old text must be taken before DataPlayerText rebuilds it, or the lists could not find
    // the entry to replace.
    const QString oldText = p.DisplayText;
    p.Level = level;
    DataPlayerText(p);
    // The base wage of the statistics follows the level.
    DataCalcPlayerValue(p);
    PlayerTextChanged(squadIndex, oldText);
}

// ---------------------------------------------------------------------------------------------
// Coaching

void CoachingBoard::cboCoach_Click(int index)
{
    // The loader sets Index values directly, and these must not run the rules again.
    if (IsLoading)
        return;
    ComboState& combo = cboCoach[index];
    const QString text = combo.Text();
    // Only a real player (index above 0) is checked against the other used rows; rows showing
    // "None" never clash.
    if (combo.Index > 0) {
        for (int j = 1; j <= Slots(); ++j) {
            if (j != index && cboCoach[j].Text() != None() && cboCoach[j].Text() == text) {
                // Back to "None", which is a change of the row like any other.
                combo.Index = 0;
                cboCoach_Click(index);
                // The message is set after the reset because CheckCoachingOrder clears the status
                // line when it succeeds.
                SetStatus(QStringLiteral("You are already coaching this player..."));
                return;
            }
        }
    }

    // A new choice starts with no SPs, "No" for P/S and no result.
    txtCoachSP[index].Clear();
    cboCoachPS[index].Index = 0;
    labCoachResult[index].Text.clear();

    // When the check refuses, the row's held player and his level stay as they were.
    if (!CheckCoachingOrder(index, false))
        return;

    // The player the row held before goes back to his uncoached level before the new player is
    // recorded. The range check skips a stale or empty index.
    const int held = m_coachHeld[index];
    if (held > 0 && held < static_cast<int>(gSquad.size())) {
        SetPlayerLevel(held, UncoachedLevel(gSquad[held]));
        ShowSquadStats();
    }
    // The row now holds the chosen player's squad index, or 0 for "None".
    m_coachHeld[index] = combo.Index > 0 ? DataGetPlayerDim(EntryNo(text)) : 0;
    RequestFocus(QStringLiteral("txtCoachSP") + QString::number(index));
}

void CoachingBoard::cboCoachPS_Click(int index)
{
    if (!IsLoading)
        CheckCoachingOrder(index, true);
}

// Focus wipes an orange error mark until the next check.
void CoachingBoard::txtCoachSP_GotFocus(int index) { txtCoachSP[index].Paint = WindowBack(); }

void CoachingBoard::txtCoachSP_Validate(int index)
{
    BoxState& box = txtCoachSP[index];
    // The text is shown with two decimals, e.g. "1.5" becomes "1.50". An empty box stays empty,
    // and the order is checked with apply set.
    if (!box.Text.isEmpty())
        box.Set(vb::FormatFixed(vb::Val(box.Text), 2));
    CheckCoachingOrder(index, true);
}

bool CoachingBoard::CheckCoachingOrder(int index, bool apply)
{
    // Runs in four steps: clear a row with no player, recompute the SP totals from every used row,
    // judge the row's order, then set levels. Totals are updated even when the order is then
    // refused.
    ComboState& combo = cboCoach[index];
    BoxState& spBox = txtCoachSP[index];
    LabelState& result = labCoachResult[index];

    if (combo.Index < 1) {
        spBox.Clear();
        result.Text.clear();
        spBox.Paint = WindowBack();
        result.Paint = LightYellow();
    }

    QStringList spTexts;
    for (int i = 1; i <= Slots(); ++i)
        spTexts << txtCoachSP[i].Text;
    // SpsUsed is in hundredths. For example, rows of "1.00" and "0.50" give 150, shown as "1.50",
    // and this is painted orange when SpsAvailable is below 1.5.
    SpsUsed = club::SpsUsed(spTexts);
    labSpUsed.Text = vb::FormatFixed(static_cast<double>(SpsUsed) / 100.0, 2);
    labSpUsed.Paint = SpsAvailable < static_cast<double>(SpsUsed) / 100.0 ? Orange() : LightYellow();
    SpsLeftOver = club::SpsLeftOver(SpsAvailable, SpsUsed);
    labSP2Cash.Text = vb::Str(static_cast<double>(SpsLeftOver) / 100.0);
    // Only a non-zero leftover lets the manager convert it to cash. At zero the box is unticked
    // and disabled, so a stale tick can never be saved.
    if (SpsLeftOver != 0) {
        chkConvertToCash.Enabled = true;
        labSP2Cash.Paint = Orange();
    } else {
        chkConvertToCash.Checked = false;
        chkConvertToCash.Enabled = false;
        labSP2Cash.Paint = LightYellow();
    }

    // Marks the row and the SP box orange and shows the reason. It returns false so callers stop
    // without touching any levels.
    auto refuse = [&](const QString& message) {
        result.Text = QStringLiteral("ERROR!");
        result.Paint = Orange();
        spBox.Paint = Orange();
        SetStatus(message);
        return false;
    };

    int found = 0;
    int levels = 0;
    bool powerSkill = false;
    if (combo.Index >= 1) {
        found = DataGetPlayerDim(EntryNo(combo.Text()));
        // A row showing a player who cannot be found in the squad.
        if (found == 0)
            return refuse(QStringLiteral("Internal lookup failure..."));
        const CoachingVerdict verdict =
            JudgeCoachingOrder(gSquad[found], spBox.Text, cboCoachPS[index].Text() == QLatin1String("P/S"));
        if (verdict.kind == CoachingVerdict::Refused)
            return refuse(verdict.message);
        powerSkill = verdict.kind == CoachingVerdict::PowerSkill;
        levels = verdict.levels;
    }

    bool levelsChanged = false;
    if (powerSkill) {
        // P/S coaching gives no levels.
        SetPlayerLevel(found, gSquad[found].BaseLevel);
        result.Text = QStringLiteral("P/S Coaching");
        levelsChanged = true;
    } else {
        // Every row whose text is a real entry (not "None", longer than the two-digit number)
        // counts as coached. Players dropped from the rows get their levels reset.
        std::vector<int> coached;
        for (int i = 1; i <= Slots(); ++i) {
            const QString t = cboCoach[i].Text();
            if (t != None() && t.size() > 2)
                coached.push_back(EntryNo(t));
        }
        for (int changed : ResetUncoachedLevels(gSquad, coached)) {
            // Calling this with the level just reset only rebuilds the player's text, value and
            // list entries.
            SetPlayerLevel(changed, gSquad[changed].Level);
            levelsChanged = true;
        }
        // Only an applied check raises the level. A click on a row (apply false) records the
        // player without coaching him. For example, base 5 with 2 levels reads "Level 5 to 7".
        if (apply && found > 0) {
            PlayerRec& p = gSquad[found];
            SetPlayerLevel(found, p.BaseLevel + levels);
            result.Text = QStringLiteral("Level ") + QString::number(p.BaseLevel) + QStringLiteral(" to ") +
                          QString::number(p.Level);
            levelsChanged = true;
        }
    }
    if (levelsChanged)
        ShowSquadStats();

    // On success the status line is cleared and the error paint is undone.
    SetStatus(QString());
    spBox.Paint = WindowBack();
    result.Paint = LightYellow();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Physio

void CoachingBoard::SetPhysioControls()
{
    // Zero or fewer points grey the title, one point allows the physio, and two allow a player to
    // be restored, with "None" selected first.
    fmePPTitleColour = PhysioPoints <= 0 ? TitleColour::Grey : TitleColour::ButtonText;
    chkPhysio.Enabled = PhysioPoints >= 1;
    cboPhysio.Enabled = PhysioPoints >= 2;
    if (PhysioPoints >= 2 && !cboPhysio.Items.isEmpty())
        cboPhysio.Index = 0;
}

void CoachingBoard::chkPhysio_Click()
{
    if (!IsLoading)
        CheckPhysioOrder();
}

void CoachingBoard::cboPhysio_Click()
{
    if (!IsLoading)
        CheckPhysioOrder();
}

void CoachingBoard::CheckPhysioOrder()
{
    // A restore counts only while the list is usable and a player other than "None" is chosen.
    const bool restore = cboPhysio.Enabled && cboPhysio.Index >= 1;
    SetStatus(PhysioWarning(PhysioPoints, PhysioPointsNeeded(chkPhysio.Checked, restore)));
    // Without the list no levels change; only the warning is shown.
    if (!cboPhysio.Enabled)
        return;

    bool changed = false;
    // Earlier treatments are undone first, so at most one player is treated at a time, and their
    // texts and list entries are refreshed.
    for (int index : UndoPhysioTreatments(gSquad)) {
        SetPlayerLevel(index, gSquad[index].Level);
        changed = true;
    }
    if (cboPhysio.Index != 0) {
        const int index = DataGetPlayerDim(EntryNo(cboPhysio.Text()));
        // A chosen entry with no player in the squad is ignored.
        if (index > 0) {
            PlayerRec& p = gSquad[index];
            const QString oldText = p.DisplayText;
            TreatPlayer(p);
            DataPlayerText(p);
            DataCalcPlayerValue(p);
            // The chosen entry is updated in place first; the other lists are then matched by the
            // player's old text.
            if (cboPhysio.Index >= 0 && cboPhysio.Index < cboPhysio.Items.size())
                cboPhysio.Items[cboPhysio.Index] = p.DisplayText;
            PlayerTextChanged(index, oldText);
            changed = true;
        }
    }
    if (changed)
        ShowSquadStats();
}

// ---------------------------------------------------------------------------------------------
// Captain and penalty taker

void CoachingBoard::RefreshCaptainDetails()
{
    // Index -1 means no captain is chosen, so the bonus is 0.
    if (cboCaptain.Index >= 0) {
        const int newCaptain = EntryNo(cboCaptain.Text());
        labCaptBonus.Text = QString::number(DataCaptBonus(newCaptain));
        // Texts are rebuilt only when the captain really changes. An old captain of 0 or one not
        // found in the squad is skipped.
        if (newCaptain != gCaptainNo) {
            const int oldCaptain = gCaptainNo;
            gCaptainNo = newCaptain;
            // Both display texts change with the captain's flag.
            struct Change {
                QString oldText, newText;
            };
            std::vector<Change> changes;
            for (int no : {oldCaptain, newCaptain}) {
                const int index = DataGetPlayerDim(no);
                if (index > 0) {
                    PlayerRec& p = gSquad[index];
                    const QString oldText = p.DisplayText;
                    DataPlayerText(p);
                    changes.push_back({oldText, p.DisplayText});
                }
            }
            std::reverse(changes.begin(), changes.end());  // the new captain first
            for (const Change& c : changes) {
                for (ComboState* combo : {&cboCaptain, &cboPenalties, &cboPhysio})
                    combo->ReplaceFirst(c.oldText, c.newText);
                // The coaching rows show the flag too, so their entries are replaced in the same
                // way.
                for (int i = 1; i <= Slots(); ++i)
                    cboCoach[i].ReplaceFirst(c.oldText, c.newText);
            }
            PlayerRec captain;
            // The games box shows the new captain's stored games as captain, when his record is
            // found.
            if (DataGetPlayer(newCaptain, captain))
                txtCaptGame.Set(QString::number(captain.CaptainGames));
        }
    } else {
        labCaptBonus.Text = QStringLiteral("0");
    }
    labCaptBonus.Paint = LightYellow();
    SetStatus(QString());
}

// No selection gives number 0.
void CoachingBoard::SetPenaltyTakerNo() { gPenaltyTakerNo = cboPenalties.Index < 0 ? 0 : EntryNo(cboPenalties.Text()); }

void CoachingBoard::cboCaptain_Click()
{
    if (IsLoading)
        return;
    RefreshCaptainDetails();
    // The change is written to the team file at once rather than at save, and only for the
    // manager's own clicks, since a load returns earlier.
    IniWrite(gTeamFile, QStringLiteral("Team"), QStringLiteral("CaptainChanged"), QStringLiteral("Yes"));
}

void CoachingBoard::cboPenalties_Click()
{
    if (!IsLoading)
        SetPenaltyTakerNo();
}

void CoachingBoard::txtCaptGame_GotFocus() { txtCaptGame.Paint = WindowBack(); }

void CoachingBoard::txtCaptGame_Validate()
{
    const int index = DataGetPlayerDim(gCaptainNo);
    // The whole number is stored on the current captain's squad record before the details are
    // refreshed.
    if (index > 0)
        gSquad[index].CaptainGames = WholeNumber(txtCaptGame.Text);
    RefreshCaptainDetails();
}

// ---------------------------------------------------------------------------------------------
// Entry boxes

void CoachingBoard::txtCash_Validate()
{
    // An empty box becomes "0.00". Any other text is shown with two decimals.
    txtCash.Set(txtCash.Text.isEmpty() ? QStringLiteral("0.00") : vb::FormatFixed(vb::Val(txtCash.Text), 2));
}

// Names and codes are upper-cased using the Windows-1252 character rules.
void CoachingBoard::txtYouthName_Validate() { txtYouthName.Set(platform::ToUpperCp1252(txtYouthName.Text)); }
void CoachingBoard::txtYouthNat_Validate() { txtYouthNat.Set(platform::ToUpperCp1252(txtYouthNat.Text)); }
void CoachingBoard::txtScout_GotFocus(int index) { txtScout[index].Paint = WindowBack(); }
void CoachingBoard::txtScout_Validate(int index) { txtScout[index].Set(platform::ToUpperCp1252(txtScout[index].Text)); }
void CoachingBoard::txtScoutAt_GotFocus(int index) { txtScoutAt[index].Paint = WindowBack(); }
void CoachingBoard::txtScoutAt_Validate(int index)
{
    txtScoutAt[index].Set(platform::ToUpperCp1252(txtScoutAt[index].Text));
}
void CoachingBoard::txtExtraInfo_GotFocus(int index) { txtExtraInfo[index].Paint = WindowBack(); }

void CoachingBoard::txtExtraInfo_Validate(int index)
{
    BoxState& box = txtExtraInfo[index];
    // An empty box counts as zero.
    if (box.Text.isEmpty())
        box.Set(QStringLiteral("0"));
    // A negative sum is marked orange and reported. A valid sum restores the normal colour but
    // leaves the status line as it was.
    if (vb::Val(box.Text) < 0) {
        SetStatus(QStringLiteral("Invalid sum entered for extra scouting info..."));
        box.Paint = Orange();
    } else {
        box.Paint = WindowBack();
    }
}

// ---------------------------------------------------------------------------------------------
// Statistics and scouting slots

void CoachingBoard::ShowSquadStats()
{
    // The eight statistics texts fill labStat in order.
    const std::array<QString, 8> texts = SquadStatTexts(gSquad);
    for (std::size_t i = 0; i < texts.size(); ++i)
        labStat[i].Text = texts[i];
}

void CoachingBoard::setScoutControls(int index) { SetScoutControls(Slot(index), index); }

// Focus moves to the control the cycle names for the slot's new trip type.
void CoachingBoard::cmdScout_Click(int index) { RequestFocus(CycleScoutType(Slot(index), index)); }

ScoutSlotRef CoachingBoard::Slot(int index)
{
    // The slot's controls are bundled by reference, so changes made through the slot land on the
    // board itself. The index runs from 1 to kTrips.
    return {cmdScout[index],     txtScout[index],      cboScoutTeam[index], txtScoutAt[index],
            cboScoutOpp[index],  cboScoutVenue[index], txtExtraInfo[index], labScoutDesc[index]};
}

} // namespace club
