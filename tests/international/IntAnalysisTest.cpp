// The figures beside the squad's team and its templates: the board is the club Match tab's, so
// these cases only show that the representative tab gets them with its own bench and entries.
#include "international/IntEnv.h"
#include "match/MatchRules.h"
#include "match/TeamTemplates.h"

using namespace match;

TEST(IntSquadAnalysis, LineFiguresFromThePartsExamples)
{
    IntEnv env;
    gSquad[DataGetPlayerDim(12)].Level = 5;  // a midfielder at factor 2 in defence
    gSquad[DataGetPlayerDim(18)].Level = 4;
    gSquad[DataGetPlayerDim(18)].Position = "MF";
    gSquad[DataGetPlayerDim(1)].Level = 6;
    intl::IntSquadBoard b = IntEnv::Loaded();
    EXPECT_EQ(b.labBWCR[kMF].Text, "[00/00]");
    IntEnv::Drop(b, 12, kDF, 0);
    EXPECT_EQ(b.labST1[kDF].Text, "3") << "level 5 at factor 2";
    IntEnv::Drop(b, 18, kDF, 1);
    EXPECT_EQ(b.labST1[kDF].Text, "5") << "and level 4 adds 2";
    EXPECT_EQ(b.SlotAt({kDF, 0}).Back, PaleCyan());
    IntEnv::Drop(b, 1, kGK);
    b.txtAgg[kGK].Text = "3";
    b.txtMP[kGK].Text = "1";
    b.ValidateAggression(kGK, true);
    EXPECT_EQ(b.labST2[kGK].Text, "7");  // 6 + Int(3 / 2) + Int(1 / 2)
    EXPECT_EQ(b.labTotal[kGK].Text, "7");
}

TEST(IntSquadAnalysis, TypeBonusOfElevenOfAKind)
{
    EXPECT_EQ(TypeBonus(11, 0, 0, true).Bonus.Text, "+6 MF, Skill Bonus");
    EXPECT_EQ(TypeBonus(0, 11, 0, true).Bonus.Adjust[kDF], 6);
    IntEnv env;
    for (std::size_t i = 1; i < gSquad.size(); ++i)
        gSquad[i].Category = "S";
    intl::IntSquadBoard b = IntEnv::Loaded();
    b.cmdAutoSelect_Click();
    ASSERT_EQ(b.SkillCount, 11);
    EXPECT_TRUE(b.labBonus.Text.startsWith("+6 MF, Skill Bonus")) << b.labBonus.Text.toStdString();
    // The midfield outweighs the forwards: the pitch counts, written without the line's name.
    EXPECT_TRUE(b.labBonus.Text.contains("\n0 Pitch=Good\r")) << b.labBonus.Text.toStdString();
}

TEST(IntSquadAnalysis, ThreeTimeRuleWithElevenPicked)
{
    IntEnv env;
    intl::IntSquadBoard b = IntEnv::Loaded();
    // Five defenders, three plain midfielders and one winger up front.
    b.PickTeamFromString(TeamString({{1, 0}, {4, 1}, {2, 2}, {3, 2}, {5, 2}, {6, 2}, {17, 2}, {7, 3}, {12, 3},
                                     {9, 3}, {16, 4}}));
    ASSERT_EQ(b.PickedCount, 11);
    b.SetStatus(QString());
    b.CheckThreeTimeRule();
    EXPECT_EQ(b.labST1[kDF].Back, Orange());
    EXPECT_TRUE(b.Status().contains("You are breaking the three time rule..."));
}

TEST(IntSquadTemplates, SaveAndLoadAFullBench)
{
    IntEnv env;
    intl::IntSquadBoard b = IntEnv::Loaded();
    b.cmdAutoSelect_Click();
    const QString team = b.GetTeamString();
    ASSERT_EQ(team.size(), 48);
    {
        ScriptedModal modal;
        modal.Input("Please enter a name for this template...", "Best XI");
        b.SaveTemplate();
    }
    EXPECT_EQ(IniRead(TemplateFilePath(), gTeamName, "Best XI"), team);
    b.cmdUnpick_Click();
    b.TemplateName.clear();
    b.LoadTemplate("Best XI");
    EXPECT_EQ(b.GetTeamString(), team);
    EXPECT_EQ(b.Status(), "Best XI Loaded...");
}
