#pragma once
// The squad of the open team in gSquad, its section "[Squad Details]" of the team file, and the
// accessors every other part uses.
#include "core/Records.h"

#include <QString>
#include <QStringList>

// Reads the squad of gTeamFile into gSquad; false after the "FILE OPEN ERROR" box, with what was
// held before (the squad, the captain, the kind of team) as it was: a read is whole or changes
// nothing.
bool DataOpenTeam();
// The same after another program changed the open team's file, the box ending with NotDone (what
// was not done for it). A squad that does not read is noted: until a read is whole, nothing of
// the squad is written over that file, and a change of the manager's to it is refused
// (DataSaveTeam).
bool DataReadSquadAgain(const QString& notDone);
// Whether the team file's squad did not read when last read again: the squad held is not its.
bool DataSquadHeldUnread();
// What a save of the squad found in the squad of a team file another program changed since it was
// read (or one that did not read again), when the manager changed players: his changed players go
// over that program's squad one by one, by squad number, and its other players stay as it left
// them.
struct SquadOverOthers {
    // Players both changed ("3 M.CARTER"): his values are written.
    QStringList bothChanged;
    // Players could not be told apart by squad number (a number held twice): his whole squad is
    // written, and BothChanged names each player of the other program's that it writes over.
    bool whole = false;
    // Why that program's squad cannot be read (the read's own words): nothing of the squad is
    // written over it.
    QString unread;
};
// Whether the squad gTeamFile holds now reads whole, as DataOpenTeam would read it, changing
// nothing; false after the "FILE OPEN ERROR" box, which ends with NotDone.
bool DataSquadReads(const QString& notDone);
// Writes gSquad into "[Squad Details]" of gTeamFile, in the same write as the orders held for the
// file; false after the failure box, or, with Over's Unread set and no box, when the squad of a
// file another program changed cannot be read.
bool DataSaveTeam(SquadOverOthers* over = nullptr);
// Puts the squad back as the team file held it when last read or written: the manager's changes
// to it are dropped (he kept another program's file).
void DataDropSquadChanges();
// Puts a squad into "[Squad Details]" of gTeamFile's pending changes, to reach the disk with
// the next flush of that file; false when the file cannot take it.
bool DataStageSquad(const std::vector<PlayerRec>& squad);
// The same into the pending changes of another file (a copy worked out before a set is saved).
bool DataStageSquad(const std::vector<PlayerRec>& squad, const QString& filePath);
// Forgets the squad text DataSaveTeam keeps between saves.
void ForgetSavedSquad();

// Copies the first player with that squad number; false (Player unchanged) when there is none.
bool DataGetPlayer(int playerNo, PlayerRec& player);
// Index in gSquad of the first player with that number; 0 when there is none.
int DataGetPlayerDim(int playerNo);
// Inserts a copy at its place by squad number; sets player.Index to that place.
void DataPlayerAdd(PlayerRec& player);
// Removes the first player with that number and copies him into Player; nothing when none.
void DataPlayerRemove(int playerNo, PlayerRec& player);
// The lowest free squad number; warns when it is above gNoPlayers.
int DataPlayerNextNo();
// Rebuilds LongText and DisplayText.
void DataPlayerText(PlayerRec& player);

// One squad line: the 32 saved fields, comma-separated.
QString SquadLine(const PlayerRec& player);

// The squad number a player reference ("07 SMITH", "7CF SMITH") begins with: the numeric value
// of its first two characters; 0 when they hold none.
int PlayerReferenceNo(const QString& reference);
// That number as the documents and messages show it: the first two characters when both are
// digits ("07"), else the number they begin with ("4" of "4C  SMITH", never the captain's mark
// after it), else the two characters as they stand.
QString PlayerReferenceNoText(const QString& reference);

// His contract runs out within the window in which a new one must be offered.
bool ContractDue(const PlayerRec& player);
