#pragma once
// The match tab of an international or representative squad as a model: the selection board
// with a bench of five, the squad copy for the session's one match, its orders in [Match1] and
// the selection commands. The rules of picking, the line figures and the
// entry checks are the club Match tab's own.
#include "match/SelectionBoard.h"

#include <QString>

namespace intl {

// HAD/PD allowance of the squad's match: our league position against the opponent's stored
// standing ("POSITION n"; anything else counts as position 1), plus the session's band.
int RepHadAllowance(int ownLeaguePos, const QString& opponentStanding, int sessionNo);

class IntSquadBoard : public match::SelectionBoard {
public:
    IntSquadBoard();

    match::LabelState labOpponent, labWeather, labMessage;
    QString Venue;  // the match's venue, as the orders tab stored it

    // The load of the tab: the squad copy, then the stored orders.
    void Load();
    void BuildMatchSquad();
    void LoadMatchOrders();
    void SaveMatchOrders() const;

    void cmdUnpick_Click();
    void cmdAutoSelect_Click() override;
    void ShowMatchMessage() override;
    QString VenueText() const override { return Venue; }

    // No slot holds a player, the bench included.
    bool SheetEmpty() const;
};

} // namespace intl
