#pragma once
// How much a player gives to a line of a picked team.
#include "core/Records.h"

#include <vector>

// The player's divisor for a line: 1 full level, 2 half his level, 0 not at all. Line 5
// (substitute) gives 1 for any known position.
int PositionLineFactor(int line, const PlayerRec& player);

// A player's level in a line for which his factor is Fit (not 0): Level / Fit, a level that is
// no multiple of the factor counting as Level + 1. Unrounded: a line total rounds its running sum.
double LevelAtFit(int level, int fit);
// That level as one player's figure shows it, rounded with halves to even; 0 for fit 0.
int ShownLevel(int level, int fit);

// The players picked in Line, walked in squad order until Places are taken: each adds his level
// at his factor, the running total rounded (halves to even) after each; an unsuited player takes
// a place and adds nothing. With Places 0 every picked player of the line counts.
struct PickedLineTotal {
    int total = 0;
    int found = 0;
};
PickedLineTotal PickedPlayersOfLine(int line, int places, const std::vector<PlayerRec>& squad);

// The strength of one line of the picked team when Places players are expected in it, for the
// printed and exported orders.
int MatchLineUpLayout(int line, int places, const std::vector<PlayerRec>& squad);
