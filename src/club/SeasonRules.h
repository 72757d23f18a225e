#pragma once
// Qualification earned in a played match and the ageing at the end of a season, applied to
// gSquad. Both ask and report through message boxes.
#include "core/Qualification.h"
#include "platform/Modal.h"

#include <QString>
#include <map>
#include <optional>

namespace club {

// Applies one played match to gSquad: youth points for unqualified schoolboys and apprentices
// who played in a line that suits them, utility points for players out of position.
// Competition is the match's competition name.
void CheckMatchQualification(const QString& teamString, const QString& competition, const QualThresholds& thresholds);

// One year older, levels scaled by the new age's percentage, types cleared, unqualified
// youngsters and level-zero players offered for removal, the squad renumbered from 1. Returns
// each remaining player's old squad number mapped to his new one; a removed player maps to 0.
// Keep is what Escape and the close box of the removal questions answer; nothing when that
// was the stop, with gSquad part-aged (the caller puts it back).
std::optional<std::map<int, int>> AgeSquad(platform::KeepYesNo keep);

// A player reference with its squad number moved to the player's new number ("7CF SMITH" with
// 7 -> 3 gives "3CF SMITH"); "" when he is gone; unchanged when it names nobody known.
QString RenumberedReference(const QString& reference, const std::map<int, int>& newNumbers);

} // namespace club
