#pragma once
// The game's rules for coaching and physio orders, on player records and plain values, so that
// the Coaching & Scouting tab only reads its controls, calls these and shows the outcome.
#include "core/Records.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace club {

// What a coaching order does to its player, or why it is refused.
struct CoachingVerdict {
    enum Kind { Refused, PowerSkill, Levels };
    Kind kind = Refused;
    QString message;  // the refusal, shown in the status bar
    int levels = 0;   // levels gained by a level order
};

// Judges one slot's order for a player. SpText is the slot's SP box as typed (empty is allowed
// and skips the cost check); PowerSkill is true for P/S coaching. SPs are counted in hundredths,
// so a sum that is a whole number of levels is never refused through rounding.
CoachingVerdict JudgeCoachingOrder(const PlayerRec& player, const QString& spText, bool powerSkill);

// Cost of one coached level for a position and type (0 when a table row is missing).
float CoachingCost(const QString& position, const QString& playerType);

// SPs are counted in whole hundredths, so that sums and differences are exact.
// The value of a text (a box, the file's SPs available) in hundredths, halves to even; values
// beyond any count of SPs stop at 10^15.
qint64 SpHundredths(const QString& text);
// The SPs of the slots' boxes added up.
qint64 SpsUsed(const QStringList& spTexts);
// SPs left to convert to cash: never below 0.
qint64 SpsLeftOver(double available, qint64 used);

// A player treated by the physio this session (injured, his matches out wiped).
bool IsPhysioTreated(const PlayerRec& player);
// His level while treated: two below his base level, never below 0.
int TreatedLevel(const PlayerRec& player);
// The level a player has when no coaching slot names him: his base level, less the treatment's
// cost while the physio treats him.
int UncoachedLevel(const PlayerRec& player);

// Players of the squad whose number is not among CoachedNos go back to their uncoached level.
// Returns the squad indexes whose level changed.
std::vector<int> ResetUncoachedLevels(std::vector<PlayerRec>& squad, const std::vector<int>& coachedNos);

// Physio points an order needs: 1 for the physio, 2 more for restoring a player.
int PhysioPointsNeeded(bool usePhysio, bool restorePlayer);
// The warning when the points do not cover the order; "" when they do.
QString PhysioWarning(int available, int needed);
// Takes back every treatment; returns the squad indexes changed.
std::vector<int> UndoPhysioTreatments(std::vector<PlayerRec>& squad);
// The physio treats him: back for every match, two levels down.
void TreatPlayer(PlayerRec& player);

// The caption of the physio frame for the session's points.
QString PhysioFrameCaption(int points);

} // namespace club
