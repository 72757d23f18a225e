#pragma once
// Values of the Coaching & Scouting orders as the team file holds them.
#include <QString>
#include <QtGlobal>
#include <utility>
#include <vector>

namespace club {

// The reference of a player in an order key: the first 18 characters of his display text,
// trimmed ("7 R ADAMS"); "None" stays "None".
QString PlayerReference(const QString& displayText);
// The squad number a reference (or a bare number) names; below 1 names nobody.
int ReferencedPlayerNo(const QString& value);

// "SPS2Cash": the SPs left over, as the tab shows them (Shown), when they are converted, and also
// when unconverted but at least 1 SP; else 0.
QString Sps2CashValue(qint64 leftOverHundredths, const QString& shown, bool convert);

// One scouting trip as the tab's controls hold it.
struct ScoutTrip {
    QString type;            // "Team", "Player" or "Europe"; anything else is a team trip
    bool teamChosen = false; // the team list has a selection
    int teamNo = 0;
    QString teamName;
    bool oppChosen = false;
    int oppNo = 0;
    QString oppName;
    QString scoutText;       // typed team (European trips, free-text mode)
    QString scoutAtText;     // typed opponent or player name
    QString venue;
    QString extraInfo;
};

enum class TripKind { Team, Player, Europe };
TripKind TripKindOf(const QString& type);

// The "Scouting" keys of trip slot Slot, in the order they are written. In free-text mode the
// team numbers are not written, so the file keeps its own.
std::vector<std::pair<QString, QString>> ScoutingTripKeys(int slot, const ScoutTrip& trip, bool teamListMode);

} // namespace club
