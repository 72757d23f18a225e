#pragma once
// Opening a team file into the shared state, and taking on a team file just created.
#include "core/Gafferly.h"
#include "core/Records.h"
#include "core/TabSaved.h"

#include <QString>
#include <vector>

// Everything that names the open team, kept so that a failed open or create leaves it as it was.
struct OpenTeamState {
    QString teamFile, fixtureFile, auxFile, ascFile, leagueName, teamName, fixtureTemplate;
    std::vector<PlayerRec> squad;
    bool isInternational, isRepresentative, fixturesLoaded;
    int captainNo, penaltyTakerNo, sessionNo;
    LeagueLimits limits;
    std::vector<QString> teamNames;
    std::vector<int> teamNos;
    std::vector<SessionFixturesRec> fixtures;
    std::vector<bool> running;

    static OpenTeamState Take();
    void Restore() const;
};

// Checks the file and opens it: squad, team values, the backups of the auxiliary file, league
// limits, fixtures and the league's team list. False (after the box that says why) when it
// cannot be opened; the shared state is then partly changed, so callers keep an OpenTeamState.
// Only once the current tab is left (its change would be lost under the opened team).
bool DataLoadTeamFile(const TabSaved& saved, const QString& path);

// The new file becomes the open team: its values, an empty squad, its companions and fixtures.
void DataAdoptNewTeamFile(const QString& path);
