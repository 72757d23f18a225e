#pragma once
// The scouting department as a model: its two trip slots, tactical ploys, super-scout notice,
// the state line of the stored ".asc" print-out, and the event log. It is prepared from the
// Coaching & Scouting tab (whose trips it copies in and back) or from a Match tab (which has it
// read and write the team file itself).
#include "club/ControlStates.h"
#include "club/ScoutSlot.h"
#include "club/ScoutingEvents.h"

#include <array>

namespace club {

class CoachingBoard;

class ScoutingDeptBoard {
public:
    static constexpr int kTrips = kScoutTrips;

    ScoutingDeptBoard();

    std::array<ButtonState, kTrips + 1> cmdScout;
    std::array<BoxState, kTrips + 1> txtScout, txtScoutAt, txtExtraInfo;
    std::array<ComboState, kTrips + 1> cboScoutTeam, cboScoutOpp, cboScoutVenue;
    std::array<LabelState, kTrips + 1> labScoutDesc;
    BoxState txtTactical;
    LabelState labSuperScout;
    LabelState labASC;
    bool cmdViewAscEnabled = true;
    bool cmdViewTruncatedEnabled = true;
    bool cmdFixturesEnabled = true;

    ScoutingLog Log;

    ScoutSlotRef Slot(int index);

    // Prepares a new department: the team lists, then from the tab (FromTab) its trips and
    // tactical ploys; on both ways the ".asc" state line and the super-scout notice.
    void InitScoutingDept(CoachingBoard* fromTab);
    // The trips and tactical ploys back into the tab; no file is written.
    void CopyScoutingToTab1(CoachingBoard& tab);
    // The Match-tab way: the orders come from the team file and go back there.
    void LoadScoutingOrders();
    void SaveScoutingOrders();

    void setScoutControls(int index);
    // Returns the control that takes the focus.
    QString cmdScout_Click(int index);
    void txtScout_Validate(int index);
    void txtScoutAt_Validate(int index);
    void txtScout_GotFocus(int index);
    void txtScoutAt_GotFocus(int index);

    // The state line after the stored print-out changed.
    void ShowStoredAscState();
    // The event log into the auxiliary file, when it changed.
    void ScoutSaveSettings() const;

private:
    void ShowSuperScout();
    void ShowAscFound();
};

// The text the "View truncated" tool opens: from the line "SESSION " + Session on, each line
// CR LF ended, and one more line end; empty when no line is that one.
QString TruncatedAscText(const QStringList& lines, int session);

} // namespace club
