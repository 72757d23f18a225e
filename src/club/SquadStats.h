#pragma once
// The eight figures of the squad statistics panel.
#include "core/Records.h"

#include <QString>
#include <array>
#include <vector>

namespace club {

// Texts of: players, total levels, average level, average age, total wage, base wage, wage
// ratio, structure. Every text is "N/A" for an empty squad. Squad element 0 is not a player.
std::array<QString, 8> SquadStatTexts(const std::vector<PlayerRec>& squad);

} // namespace club
