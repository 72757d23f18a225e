#pragma once
// The numbered tables of the league settings file and the lookups on them.
#include "core/Records.h"

#include <QVariant>

// Loads every table from gIniFile; false (after the failure box) when one does not parse.
bool DataOpenTables();

bool DataGetCompetition(const QString& code, CompetitionRec& entry);   // name, any case
bool DataGetPosition(const QString& code, PositionRec& entry);         // code, exact case
bool DataGetPlayerType(const QString& code, PlayerTypeRec& entry);     // "----" is built in
bool DataGetAge(int age, AgeRec& entry);
// Captain bonus of a squad player; Games overrides his own captain games when given.
int DataCaptBonus(int playerNo, const QVariant& games = QVariant());
// The same for a player record that need not be in gSquad (a preview of him).
int DataCaptBonusOf(const PlayerRec& player, int games);
// Splits "12/07" into 12 and 7; both 0 without a "/".
void DataGetBWCR(const QString& text, int& first, int& second);
