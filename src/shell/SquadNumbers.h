#pragma once
// A player's squad number is his key in every order of the team file: changing it moves him in
// the squad and rewrites every reference to him (and to the player he swaps numbers with).
#include "core/Records.h"

#include <QString>
#include <vector>

// A player's reference before and after the change: his display texts.
struct PlayerRefChange {
    QString oldText;
    QString newText;
};

enum class RenumberOutcome {
    Rewritten,   // every reference found was rewritten
    Doubtful,    // a key named an old number with another text; it was left and the box shown
    NoNumbers,   // a text without a number: nothing rewritten, the box shown
    WriteFailed  // the file could not be written; it is as it was
};

// Rewrites the references of the players in teamFile, all of them in one pass, so that two
// players swapping numbers never see each other's new reference. matchSections is the count of
// "MatchN" sections whose markers and line-up to rewrite. The renumbered squad goes into the
// same write: line-ups and squad never disagree on disk, whatever stops the program.
RenumberOutcome RenumberPlayerInFile(const QString& teamFile, const std::vector<PlayerRefChange>& changes,
                                     int matchSections, const std::vector<PlayerRec>& squad);

// Gives the player numbered oldNo the number newNo in gSquad, swapping with the player who held
// it, and rewrites the open team file's references to both. The captain and penalty taker
// follow their players. False, with squad and file as they were, when there is no such player
// or the team file could not be written.
bool ChangePlayerNumber(int oldNo, int newNo);
