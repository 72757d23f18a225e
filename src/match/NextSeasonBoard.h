#pragma once
// The preview of next season's team: the squad aged by the preview table, the three special
// players of the season's end, and the Match tab's selection board to try a team with. It works
// on its own copy of the squad and writes nothing: the squad, the match number and the team
// file stay as they were.
#include "match/SelectionBoard.h"

namespace match {

// A level after a season's ageing, by the player's new age.
int AgedLevel(int newAge, int level);

class NextSeasonBoard : public SelectionBoard {
public:
    NextSeasonBoard();

    // The special players: "None", then the eligible players' display texts.
    ComboState cboGoldenBoot, cboBestDefence, cboRejuve;
    int GoldenBootNo = 0, BestDefenceNo = 0, RejuvenatedNo = 0;
    // The match the preview stands at: the last of the session.
    int MatchNo = 0;

    void Form_Load();
    void BuildNextSeasonSquad();
    void cboGoldenBoot_Click();
    void cboBestDefence_Click();
    void cboRejuve_Click();
    void cmdUnpick_Click();
    void cmdAutoSelect_Click() override;
    // The player's level as the current special choices give it, and his texts everywhere.
    void ApplyAgeingToPlayer(int playerNo);
    void ReplacePlayerText(const QString& oldLong, const QString& oldDisplay, const PlayerRec& player);

protected:
    void ShowAutoSelectCaption() override {}
    int CaptainBonus() const override;

private:
    void AwardClick(ComboState& combo, int& awardNo);
    void Recalculate();
};

} // namespace match
