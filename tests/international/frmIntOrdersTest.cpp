// What the manager sees and changes on the squad's orders tab.
#include "international/IntEnv.h"
#include "international/IntOrders.h"
#include "international/ui/frmIntOrders.h"
#include "support/TabKeys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

namespace {

// Adds to IntEnv the league, opponent and captain globals that the orders tab reads. It also
// builds each squad member's display text before any form exists, so the captain and penalty lists
// have entries to show.
struct OrdersEnv : IntEnv {
    OrdersEnv()
    {
        // Slot 0 of these three parallel lists is empty. Names and team numbers line up from index
        // 1, so 1 gives NORTHERN, SOUTHERN XI and 42.
        gLeagueNames = {QString(), "NORTHERN", "SOUTHERN"};
        gLeagueTeamNames = {QString(), "SOUTHERN XI", "MIDLAND XI"};
        gLeagueTeamNos = {0, 42, 43};
        gNoTeams = 12;
        gCaptainNo = 7;
        gAuxFile = Path("team.Aux");
        // Slot 0 of gSquad is skipped. That matches the player count the tab shows, gSquad.size()
        // - 1.
        for (std::size_t i = 1; i < gSquad.size(); ++i)
            DataPlayerText(gSquad[i]);
    }
    // Builds a new form and calls Form_Load before Form_Activate. Calling it again replaces the
    // form and destroys it, so a reference returned earlier must not be used afterwards.
    frmIntOrders& Load()
    {
        form = std::make_unique<frmIntOrders>();
        form->Form_Load();
        form->Form_Activate();
        return *form;
    }
    std::unique_ptr<frmIntOrders> form;
};

} // namespace

// Checks what the tab shows after loading. A captain or penalty choice must reach the globals at
// once, and the rest of the edits are written only when Form_Unload runs.
TEST(IntOrdersForm, LoadChangeAndSave)
{
    OrdersEnv env;
    frmIntOrders& f = env.Load();
    EXPECT_EQ(f.labTeamName->text(), "NORTHERN XI");
    EXPECT_EQ(f.cboLeague->currentText(), "NORTHERN");
    EXPECT_EQ(f.cboOpponent->currentText(), "SOUTHERN XI");
    EXPECT_EQ(f.cboWhere->currentText(), "HOME");
    EXPECT_EQ(f.cboPos->currentText(), "POSITION 9");
    EXPECT_EQ(f.cboPos->count(), 11);
    // The position list must leave out the team's own place in the league; position 2 is the one
    // checked here.
    EXPECT_EQ(f.cboPos->findText("POSITION 2"), -1) << "our own position";
    // A captain's entry carries a C straight after the player number, which is padded to two
    // characters: captain 7 shows as " 7C".
    EXPECT_TRUE(f.cboCaptain->currentText().startsWith(" 7C"));
    EXPECT_EQ(f.txtCaptGame->text(), "6");
    EXPECT_EQ(f.labCaptBonus->text(), QString::number(DataCaptBonus(7)));
    EXPECT_TRUE(f.chkPhysio->isEnabled());
    EXPECT_EQ(f.labStat[0]->text(), QString::number(gSquad.size() - 1));
    EXPECT_FALSE(f.labStat[4]->text().contains('.')) << "whole numbers";

    // A new captain: the mark moves in both lists, the change is written at once.
    f.cboCaptain->setCurrentIndex(f.cboCaptain->findText(gSquad[DataGetPlayerDim(10)].DisplayText));
    EXPECT_EQ(gCaptainNo, 10);
    EXPECT_EQ(IntEnv::Get("Team", "CaptainChanged"), "Yes");
    EXPECT_TRUE(f.cboCaptain->currentText().startsWith("10C"));
    // The old captain's mark is replaced by a space. Both the old and the new captain's updated
    // texts must still be found in the penalty list.
    EXPECT_TRUE(gSquad[DataGetPlayerDim(7)].DisplayText.startsWith(" 7 "));
    EXPECT_NE(f.cboPenalties->findText(gSquad[DataGetPlayerDim(7)].DisplayText), -1);
    EXPECT_NE(f.cboPenalties->findText(gSquad[DataGetPlayerDim(10)].DisplayText), -1);
    // The penalty taker is matched by the padded leading number " 9", whatever mark follows it.
    f.cboPenalties->setCurrentIndex(f.cboPenalties->findText(" 9", Qt::MatchStartsWith));
    EXPECT_EQ(gPenaltyTakerNo, 9);
    // Index 0 of the opponent list is the entry that is saved as None.
    f.cboOpponent->setCurrentIndex(0);
    f.cboWhere->setCurrentIndex(1);
    f.chkPhysio->setChecked(true);

    // Activating the tab again keeps the edits.
    f.Form_Activate();
    EXPECT_EQ(f.cboWhere->currentText(), "AWAY");

    // Unload writes the tab's choices to the team file. It also writes the penalty taker to the
    // Backup Settings section of the aux file.
    f.Form_Unload(TabFormKeyForTests());
    // Captain and penalty taker are stored as their display text, with the padding and the captain
    // mark, not as the bare number.
    EXPECT_EQ(IntEnv::Get("Team", "CaptainPlayerNo"), "10C  BRIERLEY");
    EXPECT_EQ(IntEnv::Get("Team", "PenaltyPlayerNo"), "9   OKAFOR");
    EXPECT_EQ(IniRead(gAuxFile, "Backup Settings", "PenaltyPlayerNo"), "9   OKAFOR");
    EXPECT_EQ(IntEnv::Get("Match1", "Opponent"), "None");  // " None" as shown, read back trimmed
    EXPECT_EQ(IntEnv::Get("Match1", "Venue"), "AWAY");
    EXPECT_EQ(IntEnv::Get("Physio", "UsePhysio"), "Yes");
    EXPECT_EQ(IntEnv::Get("International", "LeagueName"), "NORTHERN");
}

// The suggestion button asks, in a message box, about BestCaptain's choice. Only a Yes answer
// changes the captain.
TEST(IntOrdersForm, BestCaptainSuggestion)
{
    OrdersEnv env;
    frmIntOrders& f = env.Load();
    const intl::CaptainSuggestion best = intl::BestCaptain(gSquad);
    const PlayerRec p = gSquad[best.Index];
    // No, Escape and the close box keep the captain: nothing reaches the team file either, as a
    // change of captain is written at once.
    const QByteArray file = env.ReadFile("team.Vyd");
    for (const int answer : {int(platform::vbNo), ScriptedModal::kEscape, ScriptedModal::kCloseBox}) {
        SCOPED_TRACE(answer);
        ScriptedModal modal;
        // The box must begin with this text, which names the suggested player by number and then
        // by name.
        modal.MsgBox("I would suggest that (" + QString::number(p.PlayerNo) + ") " + p.Name, answer);
        f.cmdCaptain->click();
        // Done confirms that the scripted box was actually shown for this answer.
        EXPECT_TRUE(modal.Done());
        EXPECT_EQ(gCaptainNo, 7);
        EXPECT_TRUE(f.cboCaptain->currentText().startsWith(" 7C"));
        EXPECT_EQ(env.ReadFile("team.Vyd"), file);
    }
    ScriptedModal modal;
    modal.MsgBox("I would suggest that", platform::vbYes);
    f.cmdCaptain->click();
    EXPECT_EQ(gCaptainNo, p.PlayerNo);
    // After Yes, the bonus label shows the bonus that BestCaptain computed for its choice.
    EXPECT_EQ(f.labCaptBonus->text(), QString::number(best.Bonus));
    EXPECT_NE(env.ReadFile("team.Vyd"), file);
}

TEST(IntOrdersForm, MissingKeysAndNoPhysioPoints)
{
    OrdersEnv env;
    // Renaming the Match1 section hides every stored match value, and PPS=0 must leave the physio
    // box disabled.
    env.WriteFile("team.Vyd", QString::fromLatin1(env.ReadFile("team.Vyd")).replace("[Match1]", "[Other]").replace("PPS=1", "PPS=0"));
    // The cache is flushed so the form reads the edited file and not values cached from the
    // earlier read.
    IniFlushCache();
    frmIntOrders& f = env.Load();
    // With no stored venue the tab shows NEUTRAL and saves it on unload. Opponent and position
    // stay unselected, and the position is saved empty.
    EXPECT_EQ(f.cboWhere->currentText(), "NEUTRAL");
    EXPECT_EQ(f.cboOpponent->currentIndex(), -1);
    EXPECT_EQ(f.cboPos->currentIndex(), -1);
    EXPECT_FALSE(f.chkPhysio->isEnabled());
    f.Form_Unload(TabFormKeyForTests());
    EXPECT_EQ(IntEnv::Get("Match1", "Venue"), "NEUTRAL");
    EXPECT_EQ(IntEnv::Get("Match1", "LeaguePos"), "");
}

// A league, opponent or position that the lists lack is shown as stored and written back as it
// was; the empty entry beside it clears it, and a choice the manager makes is saved instead.
TEST(IntOrdersForm, ValuesTheListsLackAreShownAndCanBeCleared)
{
    OrdersEnv env;
    // These values match no entry in the lists the tab builds.
    IntEnv::Set("International", "LeagueName", "England");
    IntEnv::Set("Match1", "Opponent", "SCOTLAND");
    IntEnv::Set("Match1", "LeaguePos", "POSITION 30");
    frmIntOrders& f = env.Load();
    EXPECT_EQ(f.cboLeague->currentText(), "England");
    EXPECT_EQ(f.cboOpponent->currentText(), "SCOTLAND");
    EXPECT_EQ(f.cboPos->currentText(), "POSITION 30");
    f.Form_Unload(TabFormKeyForTests());
    EXPECT_EQ(IntEnv::Get("International", "LeagueName"), "England");
    EXPECT_EQ(IntEnv::Get("Match1", "Opponent"), "SCOTLAND");
    EXPECT_EQ(IntEnv::Get("Match1", "LeaguePos"), "POSITION 30");

    // A second Load destroys the first form, so only this new reference is used from here on.
    frmIntOrders& again = env.Load();
    // Index 2 picks MIDLAND XI, which replaces the stored SCOTLAND.
    again.cboOpponent->setCurrentIndex(2);
    // findText("") finds the empty entry beside the stored position. Choosing it clears LeaguePos.
    again.cboPos->setCurrentIndex(again.cboPos->findText(""));
    again.Form_Unload(TabFormKeyForTests());
    EXPECT_EQ(IntEnv::Get("Match1", "Opponent"), "MIDLAND XI");
    EXPECT_EQ(IntEnv::Get("Match1", "LeaguePos"), "");
    // The league was left untouched, so its unlisted stored name survives a second unload.
    EXPECT_EQ(IntEnv::Get("International", "LeagueName"), "England");
}
