#pragma once
// The rules of the squad's orders tab that need no window: the best-captain suggestion, the
// opponent's league positions offered, and the player reference stored for a list entry.
#include "core/Records.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace intl {

struct CaptainSuggestion {
    int Index = 0;  // entry of the squad; 0 when nobody can be suggested
    int Bonus = -1;
};
// The entry with the highest captain's bonus (his own captain's games counted); at equal bonus
// the higher level, at equal level the earlier entry. Squad element 0 is not a player.
CaptainSuggestion BestCaptain(const std::vector<PlayerRec>& squad);

// "POSITION 1" to "POSITION <NoTeams>", our own position left out.
QStringList LeaguePositionItems(int noTeams, int ownPosition);

// The first 18 characters of a list entry, trimmed; "" for no choice.
QString ListEntryReference(const QString& entry);

} // namespace intl
