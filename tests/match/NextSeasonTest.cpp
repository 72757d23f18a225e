#include "core/SquadStore.h"
#include "match/MatchTestEnv.h"
#include "match/NextSeasonBoard.h"
#include "match/ui/SelectionBoardView.h"
#include "match/ui/frmNextSeason.h"
#include "platform/WindowServices.h"
#include "support/ScriptedModal.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace match;

namespace {

TEST(NextSeason, AgeingTable)
{
    const struct {
        int age, level, aged;
    } cases[] = {
        {18, 10, 10}, {19, 10, 8}, {20, 10, 7}, {21, 10, 6}, {22, 10, 5}, {23, 10, 4}, {24, 10, 3},
        {17, 10, 3},  {19, 20, 17}, {18, 1, 1}, {19, 1, 0},  {23, 2, 0},  {17, 2, 0},  {22, 2, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AgedLevel(c.age, c.level), c.aged) << c.age << " " << c.level;
}

struct PreviewEnv : MatchEnv {
    int beeps = 0;
    PreviewEnv()
    {
        platform::FormServices services;
        services.beep = [this] { ++beeps; };
        platform::SetFormServices(services);
    }
    ~PreviewEnv() { platform::SetFormServices({}); }

    static PlayerRec& Player(int no, const QString& position, int level, int age, const QString& type = "----")
    {
        PlayerRec& p = Add(no, QString("PLAYER%1").arg(no), position, level, position == "GK" ? "---" : "P", type);
        p.Age = age;
        DataPlayerText(p);
        return p;
    }
    static QStringList Numbers(const ComboState& combo)
    {
        QStringList numbers;
        for (int i = 1; i < combo.Items.size(); ++i)
            numbers << QString::number(PlayerReferenceNo(combo.Items[i]));
        return numbers;
    }
    static void Choose(ComboState& combo, int playerNo)
    {
        combo.Index = 0;
        for (int i = 1; i < combo.Items.size(); ++i)
            if (PlayerReferenceNo(combo.Items[i]) == playerNo)
                combo.Index = i;
    }
};

TEST(NextSeason, WhoIsInThePreviewAndWhereHeIsOffered)
{
    PreviewEnv env;
    PreviewEnv::Player(1, "GK", 10, 30);
    PreviewEnv::Player(2, "DF", 5, 30, "STAR");
    PreviewEnv::Player(3, "DF/A", 10, 33);             // oldest: rejuvenated at once
    PreviewEnv::Player(4, "MF", 10, 33);               // as old, later in the squad
    PreviewEnv::Player(5, "FW", 1, 25);                // level 1 ages to 0: gone
    PreviewEnv::Player(6, "MF", 3, 16, "SBY");         // qualified schoolboy stays a schoolboy
    PreviewEnv::Player(7, "MF", 0, 16, "SBY").MatchUsage = "P  ";  // played his match unqualified
    PreviewEnv::Player(8, "DF", 0, 17, "APP");         // no qualification: gone
    PreviewEnv::Player(9, "SW", 10, 17).OutLeft = 3;   // still injured: in the preview
    NextSeasonBoard b;
    b.Form_Load();

    QStringList numbers;
    for (std::size_t i = 1; i < b.Squad.size(); ++i)
        numbers << QString::number(b.Squad[i].PlayerNo);
    EXPECT_EQ(numbers, QStringList({"1", "2", "3", "4", "6", "9"}));
    auto level = [&b](int no) { return b.GetSquadPlayer(no).Level; };
    EXPECT_EQ(level(1), 3);    // 31: the last factor
    EXPECT_EQ(level(2), 12);   // a star, whatever his level and age
    EXPECT_EQ(level(3), 10);   // rejuvenated: no ageing at all
    EXPECT_EQ(level(4), 3);
    EXPECT_EQ(level(6), 1);    // 17: the last factor too
    EXPECT_EQ(level(9), 10);   // 18 keeps his level
    EXPECT_EQ(b.GetSquadPlayer(6).PlayerType, "SBY");
    EXPECT_EQ(b.GetSquadPlayer(2).PlayerType, "----");
    EXPECT_EQ(b.GetSquadPlayer(9).Age, 18);

    EXPECT_EQ(PreviewEnv::Numbers(b.cboRejuve), QStringList({"1", "3", "4"}));
    EXPECT_EQ(PreviewEnv::Numbers(b.cboGoldenBoot), QStringList({"2", "3", "4", "6", "9"}));
    EXPECT_EQ(PreviewEnv::Numbers(b.cboBestDefence), QStringList({"3", "9"}));
    EXPECT_EQ(b.RejuvenatedNo, 3);
    EXPECT_EQ(PlayerReferenceNo(b.cboRejuve.Text()), 3);
    EXPECT_EQ(b.cboGoldenBoot.Index, 0);
    EXPECT_EQ(b.lstSquad.size(), 6);
    EXPECT_TRUE(b.lstSquad.contains(b.GetSquadPlayer(3).LongText));
    EXPECT_EQ(b.labHadAvail.Text, "5");
    EXPECT_EQ(b.labAggAvail.Text, QString::number(gMaxAggression));
    EXPECT_EQ(b.labMpAvail.Text, QString::number(std::min(gMaxMP, 35)));
    EXPECT_EQ(b.cmdAutoSelectCaption, "&Auto Select");
}

TEST(NextSeason, AwardsAndTheirUndoRecomputeAtOnce)
{
    PreviewEnv env;
    MatchEnv::StandardSquad();  // everyone 24: new age 25, the last factor
    gSquad[DataGetPlayerDim(15)].Age = 18;  // forward of level 10, new age 19
    gSquad[DataGetPlayerDim(3)].Age = 17;   // defender of level 9, new age 18
    PlayerRec& youngster = PreviewEnv::Player(20, "FW", 0, 17, "APP");
    youngster.QualPoints = 6;
    youngster.MatchUsage = "P  ";  // qualified in match 1: level 2
    NextSeasonBoard b;
    b.Form_Load();
    auto level = [&b](int no) { return b.GetSquadPlayer(no).Level; };
    ASSERT_EQ(b.RejuvenatedNo, 1);  // the first of the oldest
    EXPECT_EQ(level(15), 8);
    EXPECT_EQ(level(20), 2);

    b.cmdAutoSelect_Click();
    ASSERT_EQ(b.PickedCount, 11);
    ASSERT_TRUE(b.GetSquadPlayer(15).Picked);
    ASSERT_TRUE(b.GetSquadPlayer(3).Picked);
    const int forwards = b.labST1[kFW].Text.toInt();
    const int defence = b.labST1[kDF].Text.toInt();

    // Golden boot: nine tenths of his level before ageing, counted at once.
    PreviewEnv::Choose(b.cboGoldenBoot, 15);
    b.cboGoldenBoot_Click();
    EXPECT_EQ(level(15), 9);
    EXPECT_EQ(b.labST1[kFW].Text.toInt(), forwards + 1);
    PreviewEnv::Choose(b.cboGoldenBoot, 20);
    b.cboGoldenBoot_Click();
    EXPECT_EQ(level(15), 8);  // back to his aged level
    EXPECT_EQ(b.labST1[kFW].Text.toInt(), forwards);
    EXPECT_EQ(level(20), 1);
    PreviewEnv::Choose(b.cboGoldenBoot, 0);
    b.cboGoldenBoot_Click();
    EXPECT_EQ(level(20), 2);  // his qualified level, not 0
    EXPECT_EQ(b.GoldenBootNo, 0);

    // Best defence for a defender of new age 18 lowers him; his texts follow everywhere.
    PreviewEnv::Choose(b.cboBestDefence, 3);
    b.cboBestDefence_Click();
    EXPECT_EQ(level(3), 8);
    EXPECT_EQ(b.labST1[kDF].Text.toInt(), defence - 1);
    const PlayerRec three = b.GetSquadPlayer(3);
    bool shown = false;
    for (const BoardPlace& place : b.Slots())
        shown = shown || b.SlotAt(place).Caption == three.DisplayText;
    EXPECT_TRUE(shown);
    EXPECT_TRUE(b.cboBestDefence.Items.contains(three.DisplayText));

    // Rejuvenation moves from the keeper to a midfielder; he cannot take an award then.
    PreviewEnv::Choose(b.cboRejuve, 8);
    b.cboRejuve_Click();
    EXPECT_EQ(level(8), 10);
    EXPECT_EQ(level(1), 3);
    PreviewEnv::Choose(b.cboGoldenBoot, 8);
    b.cboGoldenBoot_Click();
    EXPECT_EQ(env.beeps, 1);
    EXPECT_EQ(b.cboGoldenBoot.Index, 0);
    EXPECT_EQ(b.GoldenBootNo, 0);
    EXPECT_EQ(level(8), 10);
}

// Opened from the Coaching & Scouting tab's button: whatever the manager does in the preview,
// the squad, the match number and the files are as before when it closes, by its Close button,
// Escape or the close box.
TEST(NextSeason, SquadUntouchedAfterThePreview)
{
    for (const int leave : {0, ScriptedModal::kEscape, ScriptedModal::kCloseBox}) {
        SCOPED_TRACE(leave);
        PreviewEnv env;
        MatchEnv::StandardSquad();
        PreviewEnv::Player(20, "MF", 0, 16, "SBY");
        gMatchNo = 1;
        QStringList before;
        for (std::size_t i = 1; i < gSquad.size(); ++i)
            before << SquadLine(gSquad[i]) + "|" + gSquad[i].MatchUsage;
        const QByteArray file = env.ReadFile("team.Vyd");
        const QStringList files = QDir(env.ProgramDir()).entryList(QDir::Files);

        const auto play = [leave](QDialog* d) {
            auto* form = qobject_cast<frmNextSeason*>(d);
            EXPECT_EQ(form->windowTitle(), "What will my team look like next season?");
            form->BoardView()->cmdAutoSelect->click();
            EXPECT_EQ(form->Board().PickedCount, 11);
            form->cboGoldenBoot->setCurrentIndex(2);
            emit form->cboGoldenBoot->activated(2);
            form->cboRejuve->setCurrentIndex(0);
            emit form->cboRejuve->activated(0);
            if (leave == 0) {
                form->findChild<QPushButton*>("cmdUnpick")->click();
                EXPECT_EQ(form->Board().PickedCount, 0);
            }
        };
        ScriptedModal script;
        FillAndLeave(script, leave, play, "cmdClose");
        ShowNextSeasonPreview();
        EXPECT_TRUE(script.Done());
        QStringList after;
        for (std::size_t i = 1; i < gSquad.size(); ++i)
            after << SquadLine(gSquad[i]) + "|" + gSquad[i].MatchUsage;
        EXPECT_EQ(after, before);
        EXPECT_EQ(gMatchNo, 1);
        EXPECT_EQ(gFrmNextSeason, nullptr);
        EXPECT_EQ(env.ReadFile("team.Vyd"), file);
        EXPECT_EQ(QDir(env.ProgramDir()).entryList(QDir::Files), files);
    }
}

// On a laptop's screen of 720 lines the preview, with its title bar, keeps its Close button on
// the screen.
TEST(NextSeason, FitsAScreenOf720Lines)
{
    PreviewEnv env;
    MatchEnv::StandardSquad();
    ScriptedModal script;
    script.Dialog([](QDialog* d) {
        d->show();
        EXPECT_LE(d->height() + 40, 720);
        EXPECT_LE(d->width(), 1280);
        d->hide();
        return int(QDialog::Accepted);
    });
    ShowNextSeasonPreview();
    EXPECT_TRUE(script.Done());
}

} // namespace
