/*
 * Turns the values in the Coaching & Scouting tab's controls into the texts and key/value pairs
 * the team file holds. ScoutingTripKeys builds the keys for one trip slot and uses TripKindOf to
 * decide which numbers and names go into them.
 */
#include "club/Tab1Orders.h"

#include "core/SquadStore.h"

namespace club {

QString PlayerReference(const QString& displayText) { return displayText.left(18).trimmed(); }

int ReferencedPlayerNo(const QString& value) { return PlayerReferenceNo(value); }

QString Sps2CashValue(qint64 leftOverHundredths, const QString& shown, bool convert)
{
    // Example: 150 hundredths left over and unconverted returns Shown, but 99 hundredths returns
    // "0".
    if (convert || leftOverHundredths >= 100)
        return shown;
    return QStringLiteral("0");
}

TripKind TripKindOf(const QString& type)
{
    if (type == QLatin1String("Player"))
        return TripKind::Player;
    if (type == QLatin1String("Europe"))
        return TripKind::Europe;
    return TripKind::Team;
}

std::vector<std::pair<QString, QString>> ScoutingTripKeys(int slot, const ScoutTrip& t, bool teamListMode)
{
    const QString n = QString::number(slot);
    auto key = [&n](const char* name) { return QString::fromLatin1(name) + n; };
    std::vector<std::pair<QString, QString>> keys;
    // In free-text mode the type is always written as "Team", with the typed names, and no number
    // keys are written.
    if (!teamListMode) {
        keys = {{key("ScoutType"), QStringLiteral("Team")},
                {key("ScoutName"), t.scoutText},
                {key("ScoutVenue"), t.venue},
                {key("ScoutOppName"), t.scoutAtText},
                {key("ScoutInfo"), t.extraInfo}};
        return keys;
    }
    keys.emplace_back(key("ScoutType"), t.type);
    const TripKind kind = TripKindOf(t.type);
    // A European trip always writes 49 as both the team number and the opponent number.
    if (kind == TripKind::Europe) {
        keys.emplace_back(key("ScoutNo"), QStringLiteral("49"));
        keys.emplace_back(key("ScoutName"), t.scoutText);
        keys.emplace_back(key("ScoutOppNo"), QStringLiteral("49"));
        keys.emplace_back(key("ScoutOppName"), t.scoutAtText);
    } else if (!t.teamChosen) {
        for (const char* name : {"ScoutNo", "ScoutName", "ScoutOppNo", "ScoutOppName", "ScoutVenue", "ScoutInfo"})
            keys.emplace_back(key(name), QString());
        return keys;
    } else if (kind == TripKind::Player) {
        keys.emplace_back(key("ScoutNo"), QString::number(t.teamNo));
        keys.emplace_back(key("ScoutName"), t.teamName);
        keys.emplace_back(key("ScoutOppNo"), QStringLiteral("0"));
        keys.emplace_back(key("ScoutOppName"), t.scoutAtText);
    } else {
        keys.emplace_back(key("ScoutNo"), QString::number(t.teamNo));
        keys.emplace_back(key("ScoutName"), t.teamName);
        // With no opponent selected, the number is written blank and the name comes from the trip
        // as it stands.
        keys.emplace_back(key("ScoutOppNo"), t.oppChosen ? QString::number(t.oppNo) : QString());
        keys.emplace_back(key("ScoutOppName"), t.oppName);
    }
    keys.emplace_back(key("ScoutVenue"), t.venue);
    keys.emplace_back(key("ScoutInfo"), t.extraInfo);
    return keys;
}

} // namespace club
