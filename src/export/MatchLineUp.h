#pragma once
// The picked team of one match as the orders document and the orders file both read it: each
// place's player, his shown level, and the strength of each line.
#include "core/LineFactors.h"
#include "core/Records.h"
#include <QString>
#include <array>
#include <vector>

struct LineUpPlace {
    bool found = false;     // a player of the match squad stands in this place
    PlayerRec player;       // his copy in the match squad
    int lineCode = 0;       // 0 GK .. 4 FW, 5 substitute
    int fit = 0;            // PositionLineFactor of the place's line
    int shownLevel = 0;
};

struct LineUp {
    std::vector<LineUpPlace> places;   // 1..placeCount, element 0 unused
    std::array<int, 5> counts{};
    std::array<int, 5> totals{};       // MatchLineUpLayout of each line
    int baseSum = 0;
};

// Evaluates the team string of match MatchNo over PlaceCount places.
LineUp EvaluateLineUp(int matchNo, const QString& teamString, int placeCount);

// "GK", "SW", "DF", "MF", "FW" for line codes 0 to 4, else "".
QString LineName(int lineCode);
