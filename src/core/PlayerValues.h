#pragma once
// Values derived from a player's record and from the session's stored match teams.
#include "core/Records.h"

#include <QString>

// Sets Player.Value: level x division x type x position factors.
void DataCalcPlayerValue(PlayerRec& player);
// The same with the team's [Team] Division already read (a whole squad at once).
void DataCalcPlayerValue(PlayerRec& player, int division);
int TeamDivision();
// The lowest whole wage a contract may offer: a third of his value, rounded up.
int MinimumWage(float value);
// Rebuilds every squad player's MatchUsage from the stored team strings of the session.
void DataBuildMatchHistory();
// "D", "X" or "" for a player in a match's team list.
QString DataMatchStatus(const PlayerRec& player, int matchNo);
// The match's team is the previous match's team (lines in any order).
bool DataCheckPreviousTeam(int matchNo);
// The same for two team strings.
bool SameTeamAs(const QString& team, const QString& previousTeam);
