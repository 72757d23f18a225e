#include "core/SquadStore.h"
#include "match/MatchTestEnv.h"
#include "match/ui/SelectionBoardView.h"
#include "match/ui/frmTab5.h"
#include "shell/ui/frmPlayer.h"
#include "support/ScriptedModal.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace match;

namespace {

// A schoolboy discovered from the Match tab: offered only the two discoveries, into the squad
// and the match's copy, listed when the filter shows him, and saved with the squad.
TEST(DiscoverOnMatchTab, CancelChangesNothingAndADiscoveryJoinsTheSquad)
{
    MatchEnv env;
    MatchEnv::StandardSquad();
    gTeamName = "ROVERS";
    frmTab5 form;
    {
        ScriptedModal none;
        form.Form_Load();
    }
    MatchBoard& b = form.Board();
    const std::size_t players = gSquad.size();
    const int listed = b.lstSquad.size();
    // Cancel, Escape and the close box add no one, though the entry is filled in.
    const QByteArray file = env.ReadFile("team.Vyd");
    const auto fill = [](QDialog* d) {
        auto* p = static_cast<frmPlayer*>(d);
        EXPECT_EQ(p->cboChoose->count(), 2);
        EXPECT_EQ(p->cboChoose->currentText(), "Discover New Apprentice");
        p->txtPlayer->setText("YOUNGSTER");
        p->cboPos->setCurrentText("MF");
        p->txtNation->setText("ENG");
    };
    for (const int leave : {0, ScriptedModal::kEscape, ScriptedModal::kCloseBox}) {
        SCOPED_TRACE(leave);
        ScriptedModal script;
        FillAndLeave(script, leave, fill, "cmdCancel");
        form.cmdAddPlayer->click();
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(gSquad.size(), players);
        EXPECT_EQ(b.Squad.size(), players);
        EXPECT_EQ(b.lstSquad.size(), listed);
        EXPECT_EQ(env.ReadFile("team.Vyd"), file);
    }

    b.SelectFilter(1);  // goalkeepers only
    {
        ScriptedModal script;
        script.Dialog([](QDialog* d) {
            auto* p = static_cast<frmPlayer*>(d);
            p->cboChoose->setCurrentIndex(0);
            EXPECT_EQ(p->txtPlayer->text(), "");
            p->txtPlayer->setText("YOUNGSTER");
            p->cboPos->setCurrentText("MF");
            p->txtNation->setText("ENG");
            p->cmdOK_Click();
            return int(QDialog::Accepted);
        });
        form.cmdAddPlayer->click();
    }
    ASSERT_EQ(gSquad.size(), players + 1);
    PlayerRec added;
    ASSERT_TRUE(DataGetPlayer(17, added));  // the lowest free number
    EXPECT_EQ(added.Name, "YOUNGSTER");
    EXPECT_EQ(added.PlayerType, "SBY");
    EXPECT_EQ(added.Discovered, "Yes");
    EXPECT_EQ(added.BWCR, "--/--");
    EXPECT_EQ(added.ContractLength, 2 * gNoSessions);
    EXPECT_EQ(added.MatchUsage, QString(gNoMatches, ' '));
    const PlayerRec copy = b.GetSquadPlayer(17);
    EXPECT_EQ(copy.Index, static_cast<int>(b.Squad.size()) - 1);
    EXPECT_FALSE(copy.Picked);
    EXPECT_EQ(copy.Line, -1);
    EXPECT_FALSE(b.lstSquad.contains(added.LongText));  // a midfielder among the keepers

    // All players: he is listed and can be picked at once.
    form.BoardView()->cboTypes->setCurrentIndex(0);
    emit form.BoardView()->cboTypes->activated(0);
    auto* list = form.findChild<QListWidget*>("lstSquad");
    EXPECT_EQ(list->findItems(added.LongText, Qt::MatchExactly).size(), 1);
    MatchEnv::Drop(b, 17, kSub);
    EXPECT_EQ(b.labSub.Tag, 17);

    ASSERT_TRUE(DataSaveTeam());
    EXPECT_TRUE(QString::fromLatin1(env.ReadFile("team.Vyd")).contains(SquadLine(gSquad[DataGetPlayerDim(17)])));
}

} // namespace
