#pragma once
// How much a player gives to a line of a picked team.
#include "core/Records.h"

#include <vector>

// The player's divisor for a line: 1 full level, 2 half his level, 0 not at all. Line 5
// (substitute) gives 1 for any known position.
int PositionLineFactor(int line, const PlayerRec& player);

// The strength of one line of the picked team when Places players are expected in it.
int MatchLineUpLayout(int line, int places, const std::vector<PlayerRec>& squad);
