#pragma once
// The Match tab as a model: the selection board plus the match's own controls (opponent, venue,
// competition, standing, weather, message line), the squad copy built for the match with its
// shortages and loan players, and the match section of the team file.
#include "match/SelectionBoard.h"

namespace match {

class MatchBoard : public SelectionBoard {
public:
    MatchBoard();

    // ---- The match's controls ----
    BoxState txtOpponent;
    ComboState cboWhere, cboComp, cboPos;
    LabelState labWeather, labPitchMods, labMessage;
    bool cmdGetOpponentsEnabled = false;

    // ---- Window values ----
    QString OwnLeaguePos, OwnDivision, SessionText;
    bool Derby = false;

    // Everything the window's load does after placing itself: the lists, the squad copy for
    // match gMatchNo (shortage messages and loan players included), then LoadMatchOrders.
    void Load();
    void BuildMatchSquad();
    void LoadMatchOrders();
    void SaveMatchOrders();
    void CheckDerby();
    void ShowMatchMessage() override;
    void txtOpponent_Validate();
    void cboPos_Click();

    QString VenueText() const override { return cboWhere.Text(); }
    QString PreviousMatchTeam() const override;
    // "Match" + the match number.
    static QString MatchSection(int matchNo);
};

} // namespace match
