#pragma once
// The skeleton of a new team file, written from the new-team dialog's values and the league limits.
#include "core/TabSaved.h"

#include <QString>

// The texts of the new-team dialog's boxes and lists, as they stand.
struct NewTeamValues {
    QString leagueName, teamName, teamNo, division, leaguePos, sessionNo;
    QString sps, mps, pps, discovered;  // the starting points and youngsters discovered
    QString derby1, derby2, weatherTemp, weatherWind;
};

// Writes a new team file at filePath, replacing any file there, and in one set with it the
// backup in an auxiliary file of its name that holds another (a team of that name left it).
// Reports nothing; the result says whether it was written. OwnFixtureList: the loaded fixture list is this team's (a new
// session of the open team), and its session gives the match sections; otherwise the file gets
// gNoMatches empty match sections. Only once the current tab is left: the new file becomes the
// open team. Waiting, when given, is set when the files are written but a journal still has to
// put them in place (the team's next open does): the team was not made here, yet it will be.
// Refused, when given, names the file that could not be written when it was not.
bool DataNewFile(const TabSaved& saved, const QString& filePath, const NewTeamValues& values, bool ownFixtureList,
                 bool* waiting = nullptr, QString* refused = nullptr);
// The bytes DataNewFile writes, for a new team file that joins a set of files saved together.
QByteArray NewTeamFileBytes(const NewTeamValues& values, bool ownFixtureList);

// What a typed value may keep in the team file: no commas (the game's files separate values with
// them) and no control characters.
QString StripUnstorable(const QString& text);
