/*
 * Works out what each picked player gives to a line: PositionLineFactor reads his divisor from the
 * position table, and LevelAtFit turns level and divisor into a figure. PickedPlayersOfLine sums
 * the line's own picks, and MatchLineUpLayout then fills the places still empty with players
 * picked in other lines.
 */
#include "core/LineFactors.h"

#include "core/LeagueTables.h"
#include "core/VbConv.h"
#include "platform/Cp1252.h"

#include <cmath>

int PositionLineFactor(int line, const PlayerRec& player)
{
    PositionRec pos;
    if (!DataGetPosition(player.Position, pos))
        return 0;
    int factor = 0;
    if (line >= 0 && line <= 4)
        factor = pos.LineFit[line];
    else if (line == 5)
        factor = 1;
    // A level 0 player gives nothing at half level, nor as a sweeper placed among the defenders.
    if (player.Level == 0) {
        if (factor == 2)
            factor = 0;
        if (platform::ToUpperCp1252(player.Position) == QLatin1String("SW") && line == 2)
            factor = 0;
    }
    return factor;
}

double LevelAtFit(int level, int fit)
{
    // Level 7 at factor 2 gives (7 + 1) / 2 = 4, and level 6 gives 3; ShownLevel and
    // PickedPlayersOfLine keep fit 0 away from this division.
    return level % fit == 0 ? double(level / fit) : double(level + 1) / fit;
}

int ShownLevel(int level, int fit) { return fit == 0 ? 0 : vb::ClampToInt(vb::RoundHalfEven(LevelAtFit(level, fit))); }

PickedLineTotal PickedPlayersOfLine(int line, int places, const std::vector<PlayerRec>& squad)
{
    PickedLineTotal result;
    // Index 0 of the squad holds no player.
    for (std::size_t i = 1; i < squad.size(); ++i) {
        const PlayerRec& p = squad[i];
        if (p.Line != line || !p.Picked)
            continue;
        const int f = PositionLineFactor(line, p);
        if (f != 0)
            result.total = vb::ClampToInt(vb::RoundHalfEven(result.total + LevelAtFit(p.Level, f)));
        // An unsuited player takes a place as well; with places 0 the count never matches, so the
        // whole squad is walked.
        if (++result.found == places)
            break;
    }
    return result;
}

int MatchLineUpLayout(int line, int places, const std::vector<PlayerRec>& squad)
{
    const PickedLineTotal picked = PickedPlayersOfLine(line, places, squad);
    double total = picked.total;
    int found = picked.found;
    // Places left are filled from other lines. Not the Match tab's rule (match::LineStrength):
    // here a player picked out of position fills one too, and the weighted level is taken in
    // single precision; the callers leave at most five places to fill.
    if (found < places) {
        for (std::size_t i = 1; i < squad.size(); ++i) {
            const PlayerRec& p = squad[i];
            if (!p.Picked || p.Line == line || p.Line == 5)
                continue;
            PositionRec pos;
            if (!DataGetPosition(p.Position, pos) || pos.WeightTotal == 0.0f || line < 0 || line > 4)
                continue;
            // Level 9 at weight 0.5 gives 4; a share below 1 adds nothing and takes no place.
            const int c = static_cast<int>(std::floor(vb::SnapToWhole(p.Level * pos.LineWeight[line])));
            if (c > 0) {
                total += c;
                if (++found == places)
                    break;
            }
        }
    }
    return static_cast<int>(total);
}
