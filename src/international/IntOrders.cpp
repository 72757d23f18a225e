/*
 * Helpers for the squad's orders tab that need only plain values: a captain suggestion scanned
 * from squad entry 1, the opponent positions built from the team count, and the stored reference
 * cut from a list entry.
 */
#include "international/IntOrders.h"

#include "core/LeagueTables.h"

namespace intl {

CaptainSuggestion BestCaptain(const std::vector<PlayerRec>& squad)
{
    CaptainSuggestion best;
    int bestLevel = -1;
    for (std::size_t i = 1; i < squad.size(); ++i) {
        const PlayerRec& p = squad[i];
        const int bonus = DataCaptBonus(p.PlayerNo, p.CaptainGames);
        if (bonus < 0)
            continue;  // a captain who costs levels is never suggested
        // Strict comparisons keep the earlier entry on a full tie, so bonuses 2 and 2 at levels 5
        // and 7 pick the second.
        if (bonus > best.Bonus || (bonus == best.Bonus && p.Level > bestLevel)) {
            best.Index = static_cast<int>(i);
            best.Bonus = bonus;
            bestLevel = p.Level;
        }
    }
    if (best.Index == 0)
        best.Bonus = -1;
    return best;
}

QStringList LeaguePositionItems(int noTeams, int ownPosition)
{
    QStringList items;
    for (int n = 1; n <= noTeams; ++n)
        if (n != ownPosition)
            items << QStringLiteral("POSITION ") + QString::number(n);
    return items;
}

QString ListEntryReference(const QString& entry) { return entry.left(18).trimmed(); }

} // namespace intl
