#pragma once
// Qualification of young and out-of-position players, match by match of the session, and the
// players available for a match.
#include "core/Records.h"

#include <QString>
#include <vector>

// The league's qualification thresholds, read once for the Match tab's checks and the session
// reset alike: "[Qualifications]", else "[Qualification]", else the defaults.
struct QualThresholds {
    float schoolboy = 6.0f;
    float apprentice = 6.0f;
    float outOfPosition = 10.0f;
};
QualThresholds QualificationThresholds();

void DataCheckSchoolboy(const PlayerRec& player, int matchNo, bool& available, int& level);
void DataCheckApprentice(PlayerRec& player, int matchNo, int& level);
void DataCheckOOP(const PlayerRec& player, int matchNo, QString& position);
// Fills Selected (element 0 unused) with copies of the players available for the match, with
// the level and position they play at.
void DataCheckTeam(int matchNo, std::vector<PlayerRec>& selected);
// The player's line fit in the first eleven of the team string; 0 when he is not among them.
int DataDidHePlay(int playerNo, const QString& teamString);
