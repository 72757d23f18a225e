#pragma once
// One scouting trip slot as plain control states, and its rules: the type cycle, the layout per
// trip type, the team lists and the "Scouting" keys of the team file. The Coaching & Scouting tab
// and the scouting department both hold two slots and run these same rules on them.
#include "club/ControlStates.h"
#include "club/Tab1Orders.h"

#include <QString>
#include <functional>

namespace club {

// The controls of slot i, wherever a window keeps them.
struct ScoutSlotRef {
    ButtonState& cmdScout;
    BoxState& txtScout;
    ComboState& cboScoutTeam;
    BoxState& txtScoutAt;
    ComboState& cboScoutOpp;
    ComboState& cboScoutVenue;
    BoxState& txtExtraInfo;
    LabelState& labScoutDesc;
};
using ScoutSlots = std::function<ScoutSlotRef(int index)>;

constexpr int kScoutTrips = 2;

// The as-built state of a slot.
void InitScoutSlot(ScoutSlotRef slot);

// The league's team list is known: trips name teams from it; else names are typed.
bool ScoutTeamListMode();
// " None" and every league team with its team number, in alphabetical order.
void FillScoutTeamList(ComboState& combo);

// The layout of the slot's trip type (its button's Tag); no trip data changes.
void SetScoutControls(ScoutSlotRef slot, int index);
// Free-text mode: teams and opponents are typed, the type button is off.
void SetFreeTextScoutControls(ScoutSlotRef slot);
// The type button's click: the next type (Team, Europe, Player, Team), its layout, and the
// slot cleared for it. Returns the control that takes the focus.
QString CycleScoutType(ScoutSlotRef slot, int index);

// The trip as the team file stores it.
ScoutTrip TripOf(ScoutSlotRef slot);

// The "Scouting" section of the team file into the slots (with the free-text warning), and back.
void LoadScoutingTrips(const ScoutSlots& slotAt);
void SaveScoutingTrips(const ScoutSlots& slotAt);

// Copies a slot from one window to the other. Teams and venues go by their text, so lists
// sorted apart still name the same team.
void CopyScoutSlot(ScoutSlotRef from, ScoutSlotRef to);

} // namespace club
