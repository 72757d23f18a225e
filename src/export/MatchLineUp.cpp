/*
 * Evaluates one match's team string against the match squad that DataCheckTeam builds, which is
 * 1-based with element 0 unused. Each place's player number is looked up in that squad, and the
 * player's line fit and shown level are worked out. Players who fit are marked picked and given
 * their line on the squad copy. The marked squad then feeds MatchLineUpLayout for the five line
 * totals.
 */
#include "export/MatchLineUp.h"

#include "core/Globals.h"
#include "core/LeagueTables.h"
#include "core/LineFactors.h"
#include "core/Qualification.h"
#include "match/MatchRules.h"

QString LineName(int lineCode)
{
    // Indexed by line code; code 5, the substitute, and any other value give an empty name.
    static const char* names[] = {"GK", "SW", "DF", "MF", "FW"};
    return lineCode >= 0 && lineCode <= 4 ? QString::fromLatin1(names[lineCode]) : QString();
}

LineUp EvaluateLineUp(int matchNo, const QString& teamString, int placeCount)
{
    LineUp result;
    // The match squad, with the picked players marked for the line strengths.
    std::vector<PlayerRec> squad(1);
    squad.reserve(gSquad.size());
    DataCheckTeam(matchNo, squad);
    result.places.assign(static_cast<size_t>(placeCount) + 1, LineUpPlace());
    const std::vector<match::TeamGroup> groups = match::ParseTeamString(teamString);
    // Places beyond the groups in the string stay at their defaults: not found, line code 0.
    for (int p = 1; p <= placeCount && p <= static_cast<int>(groups.size()); ++p) {
        LineUpPlace& place = result.places[static_cast<size_t>(p)];
        const int number = groups[static_cast<size_t>(p - 1)].PlayerNo;
        place.lineCode = groups[static_cast<size_t>(p - 1)].Line;
        // A place with no player number keeps its line code but stays not found, as does one whose
        // number is not in the squad.
        if (number <= 0)
            continue;
        size_t at = 0;
        for (size_t i = 1; i < squad.size(); ++i) {
            if (squad[i].PlayerNo == number) {
                at = i;
                break;
            }
        }
        if (at == 0)
            continue;
        place.found = true;
        PlayerRec& record = squad[at];
        place.fit = PositionLineFactor(place.lineCode, record);
        place.shownLevel = ShownLevel(record.Level, place.fit);
        // A player with zero fit is still placed but not picked, so he adds to no line count.
        if (place.fit != 0) {
            record.Picked = true;
            record.Line = place.lineCode;
            PositionRec position;
            // In the first 11 places, a player whose position has weights counts once in every
            // line with a non-zero weight, so a position weighted on DF and MF adds one to both.
            // Otherwise he counts once in his place's line when it is 0 to 4.
            if (DataGetPosition(record.Position, position) && p <= 11 && position.WeightTotal > 0) {
                for (int k = 0; k < 5; ++k) {
                    if (position.LineWeight[static_cast<size_t>(k)] != 0)
                        ++result.counts[static_cast<size_t>(k)];
                }
            } else if (place.lineCode >= 0 && place.lineCode <= 4) {
                ++result.counts[static_cast<size_t>(place.lineCode)];
            }
        }
        // The copy is taken after the marking, so it carries Picked and Line.
        place.player = record;
    }
    for (int k = 0; k < 5; ++k) {
        // Totals are computed only after every place is marked, because MatchLineUpLayout reads
        // the marked squad; baseSum is the sum of the five.
        result.totals[static_cast<size_t>(k)] = MatchLineUpLayout(k, result.counts[static_cast<size_t>(k)], squad);
        result.baseSum += result.totals[static_cast<size_t>(k)];
    }
    return result;
}
