// The Coaching & Scouting board's lists and its orders in the team file: read when the tab
// loads, written back when it is left (the rest of the board is in CoachingBoard.cpp).
#include "club/CoachingBoard.h"

#include "club/CoachingRules.h"
#include "club/Tab1Orders.h"
#include "core/Globals.h"
#include "core/LoadSaveIni.h"
#include "core/SquadStore.h"
#include "core/VbConv.h"
#include "platform/Modal.h"

#include <algorithm>

namespace club {

namespace {

// Key suffixes and values as the team file stores them.
QString Num(int i) { return QString::number(i); }
QString YesNo(bool b) { return b ? QStringLiteral("Yes") : QStringLiteral("No"); }

} // namespace

// Without an open team there are no orders to read.
void CoachingBoard::Load()
{
    // IsLoading stays set while the lists and orders are filled, so the change handlers ignore the
    // values being set.
    IsLoading = true;
    FillPlayerCombos();
    if (!gTeamFile.isEmpty())
        Tab1LoadOrders();
    // Only a load without physio points greys the physio frame's title.
    if (gTeamFile.isEmpty() || PhysioPoints != 0)
        fmePPTitleColour = TitleColour::AsBuilt;
    IsLoading = false;
    // The statistics are shown once loading has ended, with the levels the orders set.
    ShowSquadStats();
}

void CoachingBoard::FillPlayerCombos()
{
    // The earlier flag is restored at the end, so a call from Load does not end loading too early.
    const bool wasLoading = IsLoading;
    IsLoading = true;
    // Coaching lists start with "None" and leave out players whose Status is "I". The captain and
    // penalty lists hold every player and have no "None".
    QStringList coached{None()}, everyone;
    for (std::size_t p = 1; p < gSquad.size(); ++p) {
        everyone << gSquad[p].DisplayText;
        if (gSquad[p].Status != QLatin1String("I"))
            coached << gSquad[p].DisplayText;
    }
    for (int i = 1; i <= kCoachingRows; ++i) {
        // Rows beyond the league's slots are hidden and emptied.
        const bool used = i <= Slots();
        cboCoach[i].Visible = txtCoachSP[i].Visible = cboCoachPS[i].Visible = labCoachResult[i].Visible = used;
        cboCoach[i].SetItems(used ? coached : QStringList());
    }

    QStringList youth;
    // Only positions marked as allowed for youth players are offered, listed by their codes.
    for (std::size_t p = 1; p < gPositions.size(); ++p)
        if (gPositions[p].YouthAllowed)
            youth << gPositions[p].Code;
    cboYouthPos.SetItems(youth);
    cboYouthPos.Index = -1;

    // No captain or penalty taker is chosen until the orders say so.
    for (ComboState* combo : {&cboCaptain, &cboPenalties}) {
        combo->SetItems(everyone);
        combo->Index = -1;
    }

    // Without the league's teams the team lists stay empty.
    for (int i = 1; i <= kTrips; ++i) {
        for (ComboState* combo : {&cboScoutTeam[i], &cboScoutOpp[i]}) {
            // Each trip's team and opponent lists are filled from the league's teams when they are
            // known.
            if (TeamListMode()) {
                FillScoutTeamList(*combo);
            } else {
                combo->SetItems({});
                combo->Index = -1;
            }
        }
    }
    IsLoading = wasLoading;
}

void CoachingBoard::Tab1LoadOrders()
{
    // Set again here because this can be called without Load.
    IsLoading = true;
    // Each section is looked up once for all its keys.
    const IniSectionReader team(gTeamFile, QStringLiteral("Team"));

    // Defaults used when the keys are missing: session "1" (caption "1..."), 2 SPs, and 0 physio
    // points.
    const QString session = team.Read(QStringLiteral("SessionNo"), QStringLiteral("1"));
    cmdSession.Caption = session + QStringLiteral("...");
    SessionNo = WholeNumber(session);
    const QString sps = team.Read(QStringLiteral("SPS"), QStringLiteral("2"));
    labSpAvail.Text = sps;
    SpsAvailable = vb::Val(sps);
    PhysioPoints = WholeNumber(team.Read(QStringLiteral("PPs"), QStringLiteral("0")));
    fmePPTitle = PhysioFrameCaption(PhysioPoints);

    const IniSectionReader coaching(gTeamFile, QStringLiteral("Coaching"));
    for (int i = 1; i <= Slots(); ++i) {
        // Each used row is cleared and then matched to its stored player by his display text. A
        // player missing from the row's list leaves the row at "None".
        m_coachHeld[i] = 0;
        const int no = ReferencedPlayerNo(coaching.Read(QStringLiteral("CoachPlayerNo") + Num(i)));
        PlayerRec player;
        cboCoach[i].Index = 0;
        if (no >= 1 && DataGetPlayer(no, player)) {
            cboCoach[i].SelectByText(player.DisplayText);
            // An injured player is not in the coaching lists.
            if (cboCoach[i].Index < 1 || player.DisplayText.isEmpty())
                cboCoach[i].Index = 0;
            else
                m_coachHeld[i] = DataGetPlayerDim(no);
        }
        // The SP text is shown with two decimals. Checking with apply set then applies the stored
        // coaching levels and rebuilds the totals row by row.
        txtCoachSP[i].Set(vb::FormatFixed(vb::Val(coaching.Read(QStringLiteral("CoachPlayerSP") + Num(i))), 2));
        cboCoachPS[i].SelectByText(coaching.Read(QStringLiteral("CoachPlayerPS") + Num(i), QStringLiteral("No")));
        CheckCoachingOrder(i, true);
    }
    // A stored "Yes" is kept only when the rows leave SPs over; otherwise the box stays unticked.
    chkConvertToCash.Checked = chkConvertToCash.Enabled && coaching.Read(QStringLiteral("ConvertToCash"),
                                                                         QStringLiteral("No")) == QLatin1String("Yes");

    const IniSectionReader financial(gTeamFile, QStringLiteral("Financial"));
    txtTactical.Set(financial.Read(QStringLiteral("TacticalPloys"), QStringLiteral("0")));
    txtSupporters.Set(financial.Read(QStringLiteral("SupportersClub"), QStringLiteral("0")));
    txtYouthInvest.Set(financial.Read(QStringLiteral("YouthInvest"), QStringLiteral("0")));
    txtSeats.Set(financial.Read(QStringLiteral("NewSeats"), QStringLiteral("0")));
    chkPitch.Checked =
        financial.Read(QStringLiteral("PitchModifications"), QStringLiteral("No")) == QLatin1String("Yes");

    const IniSectionReader physio(gTeamFile, QStringLiteral("Physio"));
    chkPhysio.Checked = physio.Read(QStringLiteral("UsePhysio"), QStringLiteral("No")) == QLatin1String("Yes");
    // Players out for the season, "None" first, when the points pay for restoring one.
    QStringList injured;
    if (PhysioPoints >= 2) {
        for (std::size_t p = 1; p < gSquad.size(); ++p) {
            // Players with an Out value above 60 are offered.
            if (gSquad[p].Out > 60) {
                if (injured.isEmpty())
                    injured << None();
                injured << gSquad[p].DisplayText;
            }
        }
    }
    cboPhysio.SetItems(injured);
    cboPhysio.Enabled = !injured.isEmpty();
    if (cboPhysio.Enabled) {
        const int no = ReferencedPlayerNo(physio.Read(QStringLiteral("PhysioPlayerNo")));
        PlayerRec player;
        // A stored player who is not found falls back to "None".
        cboPhysio.Index = 0;
        if (no >= 1 && DataGetPlayer(no, player) && !player.DisplayText.isEmpty()) {
            cboPhysio.SelectByText(player.DisplayText);
            if (cboPhysio.Index < 0)
                cboPhysio.Index = 0;
        }
    }
    // With points, the stored treatment is applied and the warning shown. Without points, only the
    // controls are set, which greys the title.
    if (PhysioPoints != 0)
        CheckPhysioOrder();
    else
        SetPhysioControls();

    const IniSectionReader youth(gTeamFile, QStringLiteral("YouthPlayer"));
    txtYouthName.Set(youth.Read(QStringLiteral("YouthPlayerName")));
    // Only the stored position is selected: an empty order stays empty.
    cboYouthPos.SelectExact(youth.Read(QStringLiteral("YouthPlayerPos")));
    txtYouthNat.Set(youth.Read(QStringLiteral("YouthPlayerNat")));

    // Scouting is read after the other orders and before the section is read again below.
    LoadScouting();

    // Read again: the scouting warning's box lets other events run.
    const IniSectionReader teamAfter(gTeamFile, QStringLiteral("Team"));
    txtCash.Set(teamAfter.Read(QStringLiteral("CashSent"), QStringLiteral("0.00")));
    PlayerRec player;
    const int captain = ReferencedPlayerNo(teamAfter.Read(QStringLiteral("CaptainPlayerNo")));
    if (captain >= 1 && DataGetPlayer(captain, player)) {
        // A captain not in the list is left unselected. RefreshCaptainDetails then sets
        // gCaptainNo, the bonus and the flagged texts.
        cboCaptain.SelectByText(player.DisplayText);
        txtCaptGame.Set(Num(player.CaptainGames));
    } else {
        cboCaptain.Index = -1;
        txtCaptGame.Set(QStringLiteral("0"));
    }
    RefreshCaptainDetails();
    // A stored penalty taker who is not found leaves the list unselected.
    const int penalties = ReferencedPlayerNo(teamAfter.Read(QStringLiteral("PenaltyPlayerNo")));
    if (penalties >= 1 && DataGetPlayer(penalties, player))
        cboPenalties.SelectByText(player.DisplayText);
    else
        cboPenalties.Index = -1;

    // The session button is disabled when LastSessionInfo is "Yes".
    cmdSession.Enabled = IniRead(gTeamFile, QStringLiteral("LastSession"), QStringLiteral("LastSessionInfo"),
                                 QStringLiteral("No")) != QLatin1String("Yes");
    IsLoading = false;
}

void CoachingBoard::LoadScouting()
{
    LoadScoutingTrips([this](int i) { return Slot(i); });
}

void CoachingBoard::TakeSession(int session)
{
    // Only the number and the caption change; nothing is written until Tab1SaveOrders.
    SessionNo = session;
    cmdSession.Caption = Num(session) + QStringLiteral("...");
}

void CoachingBoard::Tab1SaveOrders()
{
    const IniSection team(gTeamFile, QStringLiteral("Team"));
    team.Write(QStringLiteral("SessionNo"), Num(SessionNo));

    const IniSection coaching(gTeamFile, QStringLiteral("Coaching"));
    for (int i = 1; i <= Slots(); ++i) {
        // A row writes its player, SPs and P/S whenever it has any selection, "None" included. A
        // row with no selection writes empty values.
        const bool chosen = cboCoach[i].Index >= 0;
        coaching.Write(QStringLiteral("CoachPlayerNo") + Num(i),
                       chosen ? PlayerReference(cboCoach[i].Text()) : QString());
        coaching.Write(QStringLiteral("CoachPlayerSP") + Num(i), chosen ? txtCoachSP[i].Text : QString());
        coaching.Write(QStringLiteral("CoachPlayerPS") + Num(i), chosen ? cboCoachPS[i].Text() : QString());
    }
    coaching.Write(QStringLiteral("ConvertToCash"), YesNo(chkConvertToCash.Checked));
    // The leftover that goes to cash is worked out from the leftover in hundredths, its label and
    // the tick.
    coaching.Write(QStringLiteral("SPS2Cash"), Sps2CashValue(SpsLeftOver, labSP2Cash.Text, chkConvertToCash.Checked));

    const IniSection financial(gTeamFile, QStringLiteral("Financial"));
    financial.Write(QStringLiteral("TacticalPloys"), txtTactical.Text);
    financial.Write(QStringLiteral("SupportersClub"), txtSupporters.Text);
    financial.Write(QStringLiteral("YouthInvest"), txtYouthInvest.Text);
    financial.Write(QStringLiteral("NewSeats"), txtSeats.Text);
    financial.Write(QStringLiteral("PitchModifications"), YesNo(chkPitch.Checked));

    const IniSection physio(gTeamFile, QStringLiteral("Physio"));
    physio.Write(QStringLiteral("UsePhysio"), YesNo(chkPhysio.Checked));
    // "None" or no selection writes an empty player.
    physio.Write(QStringLiteral("PhysioPlayerNo"), cboPhysio.Index < 1 ? QString() : PlayerReference(cboPhysio.Text()));

    const IniSection youth(gTeamFile, QStringLiteral("YouthPlayer"));
    youth.Write(QStringLiteral("YouthPlayerName"), txtYouthName.Text);
    youth.Write(QStringLiteral("YouthPlayerPos"), cboYouthPos.Text());
    youth.Write(QStringLiteral("YouthPlayerNat"), txtYouthNat.Text);

    // Scouting trips are saved through the same slot bundles that were used to read them.
    SaveScoutingTrips([this](int i) { return Slot(i); });

    const QString captain = cboCaptain.Index < 0 ? QString() : PlayerReference(cboCaptain.Text());
    const QString penalties = cboPenalties.Index < 0 ? QString() : PlayerReference(cboPenalties.Text());
    team.Write(QStringLiteral("CashSent"), txtCash.Text);
    team.Write(QStringLiteral("CaptainPlayerNo"), captain);
    team.Write(QStringLiteral("PenaltyPlayerNo"), penalties);
    // The games box is the chosen captain's games as captain, whether or not it was left.
    if (cboCaptain.Index >= 0) {
        const int no = EntryNo(cboCaptain.Text());
        const int games = WholeNumber(txtCaptGame.Text);
        // Every squad record with the captain's number gets the games from the box as a whole
        // number.
        for (std::size_t p = 1; p < gSquad.size(); ++p)
            if (gSquad[p].PlayerNo == no)
                gSquad[p].CaptainGames = games;
    }

    // The backup holds what a next session's team file may lack, whether or not it changed in
    // this one; a visit finding it in place writes nothing.
    if (!gAuxFile.isEmpty())
        KeepBackup(gAuxFile, [&] {
            const IniSection backup(gAuxFile, QStringLiteral("Backup Settings"));
            backup.WriteBackup(QStringLiteral("PenaltyPlayerNo"), penalties);
            backup.WriteBackup(QStringLiteral("YouthPlayerName"), txtYouthName.Text);
            backup.WriteBackup(QStringLiteral("YouthPlayerPos"), cboYouthPos.Text());
            backup.WriteBackup(QStringLiteral("YouthPlayerNat"), txtYouthNat.Text);
        });
}

} // namespace club
