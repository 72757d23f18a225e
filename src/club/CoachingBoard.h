#pragma once
// The Coaching & Scouting tab as a model: the state of every control of the tab as plain values
// under the controls' names, the numbers the tab works with as whole numbers, the rules run by
// the controls' handlers, and the tab's orders in the team file and the auxiliary file. The form
// shows a board and hands the manager's actions to it; tests drive it without a window.
//
// Like the tab, the board works on the open team's squad (gSquad) and the captain's and penalty
// taker's numbers (gCaptainNo, gPenaltyTakerNo): coaching and the physio change the players'
// levels and texts in memory, and the squad reaches the file with the core's squad save.
#include "club/ControlStates.h"
#include "club/ScoutSlot.h"
#include "core/Records.h"

#include <QString>
#include <array>
#include <functional>

namespace club {

class CoachingBoard {
public:
    static constexpr int kCoachingRows = 6;
    static constexpr int kTrips = 2;

    CoachingBoard();

    // ---- The controls ----
    // Coaching rows 1..6 (element 0 unused); a row beyond the league's slots is hidden.
    std::array<ComboState, kCoachingRows + 1> cboCoach;
    std::array<BoxState, kCoachingRows + 1> txtCoachSP;
    std::array<ComboState, kCoachingRows + 1> cboCoachPS;
    std::array<LabelState, kCoachingRows + 1> labCoachResult;
    LabelState labSpAvail, labSpUsed, labSP2Cash;
    CheckState chkConvertToCash;

    // The physio frame: its title, and the colour of the title as the session's points set it.
    enum class TitleColour { AsBuilt, Grey, ButtonText };
    QString fmePPTitle;
    TitleColour fmePPTitleColour = TitleColour::AsBuilt;
    CheckState chkPhysio;
    ComboState cboPhysio;

    BoxState txtTactical, txtSupporters, txtYouthInvest, txtSeats;
    CheckState chkPitch;

    BoxState txtYouthName;
    ComboState cboYouthPos;
    BoxState txtYouthNat;
    ComboState cboCaptain;
    BoxState txtCaptGame;
    LabelState labCaptBonus;
    ComboState cboPenalties;

    BoxState txtCash;

    // Scouting trip slots 1 and 2 (element 0 unused). A trip button's Tag is its trip type.
    std::array<ButtonState, kTrips + 1> cmdScout;
    std::array<BoxState, kTrips + 1> txtScout, txtScoutAt, txtExtraInfo;
    std::array<ComboState, kTrips + 1> cboScoutTeam, cboScoutOpp, cboScoutVenue;
    std::array<LabelState, kTrips + 1> labScoutDesc;
    ButtonState cmdSession;

    std::array<LabelState, 8> labStat;

    // ---- The tab's values ----
    // Set while the orders go into the controls; the change handlers then do nothing.
    bool IsLoading = false;
    int PhysioPoints = 0;
    int SessionNo = 1;
    // SPs available this session as the team file gives them; used by the rows and left over
    // in hundredths.
    double SpsAvailable = 0;
    qint64 SpsUsed = 0;
    qint64 SpsLeftOver = 0;
    // Set by the form: a handler moves the focus to the named control at the moment it asks,
    // as the tab's own handlers did on its widgets.
    std::function<void(const QString& control)> MoveFocus;

    // The player a coaching row holds, as his index in gSquad (0 for nobody).
    int CoachRowPlayer(int index) const { return m_coachHeld[static_cast<std::size_t>(index)]; }
    // The coaching rows the league uses (gCoachingSlots, at most six).
    static int Slots();
    // The league's team list is known: scouting trips name teams from it.
    static bool TeamListMode();

    // ---- Orders in the team file ----
    // The whole load of the tab: the lists, then the orders when a team is open, the statistics.
    void Load();
    void FillPlayerCombos();
    void Tab1LoadOrders();
    // Writes the controls' orders into the team file and the auxiliary file.
    void Tab1SaveOrders();
    // The session was changed in the fixture list while the tab stayed loaded: the session
    // button and the save follow the new one.
    void TakeSession(int session);

    // ---- Coaching ----
    void cboCoach_Click(int index);
    void cboCoachPS_Click(int index);
    void txtCoachSP_GotFocus(int index);
    void txtCoachSP_Validate(int index);
    bool CheckCoachingOrder(int index, bool apply);
    void RefreshCoachCombos(int squadIndex);

    // ---- Physio ----
    void SetPhysioControls();
    void chkPhysio_Click();
    void cboPhysio_Click();
    void CheckPhysioOrder();

    // ---- Captain and penalty taker ----
    void RefreshCaptainDetails();
    void SetPenaltyTakerNo();
    void cboCaptain_Click();
    void cboPenalties_Click();
    void txtCaptGame_GotFocus();
    void txtCaptGame_Validate();

    // ---- Entry boxes ----
    void txtCash_Validate();
    void txtYouthName_Validate();
    void txtYouthNat_Validate();
    void txtScout_GotFocus(int index);
    void txtScout_Validate(int index);
    void txtScoutAt_GotFocus(int index);
    void txtScoutAt_Validate(int index);
    void txtExtraInfo_GotFocus(int index);
    void txtExtraInfo_Validate(int index);

    // ---- Statistics and scouting slots ----
    void ShowSquadStats();
    // Lays slot Index out for its trip type (the Tag of its button).
    void setScoutControls(int index);
    // The trip-type button of slot Index: the next type, the slot cleared for it.
    void cmdScout_Click(int index);
    ScoutSlotRef Slot(int index);

private:
    // The first entry of the coaching and physio lists, nobody.
    static QString None() { return QStringLiteral("None"); }
    // The squad number a list entry begins with (its first two characters).
    static int EntryNo(const QString& text);
    // A box's number, rounded to a whole number (halves to even); 0 beyond the 16-bit range.
    static int WholeNumber(const QString& text);
    // A squad player's level changed: new texts and value, and his entries in the lists.
    void SetPlayerLevel(int squadIndex, int level);
    void PlayerTextChanged(int squadIndex, const QString& oldText);
    void LoadScouting();
    void RequestFocus(const QString& control);

    std::array<int, kCoachingRows + 1> m_coachHeld{};
};

} // namespace club
