/*
 * Tests the season rules: qualification points earned in one match, the end-of-season ageing with
 * its removal questions and renumbering, and how player references follow new numbers. Each test
 * fills the global gSquad, whose slot 0 is an empty record so that players start at index 1. It
 * then scripts the message boxes on the environment's modal stub in the order they must appear,
 * runs the club function, and checks players by their number. A test fails if a box comes that was
 * not scripted, or if a scripted one never comes.
 */
#include "club/ClubTestEnv.h"
#include "club/SeasonRules.h"
#include "support/Squads.h"

namespace {

using platform::vbNo;
using platform::vbYes;

// Replaces gSquad with an empty slot 0 followed by the given players, each taking its vector
// position as Index: the first player gets 1, the second 2.
void SetSquad(std::initializer_list<PlayerRec> players)
{
    gSquad.assign(1, PlayerRec{});
    for (PlayerRec p : players) {
        p.Index = static_cast<int>(gSquad.size());
        gSquad.push_back(p);
    }
}

// A 17-year-old midfielder named "P" plus his number, with Level and BaseLevel both set to level
// and the given qualification and out-of-position points.
PlayerRec Mid(int no, const char* type, int level, float qual = 0, float oop = 0)
{
    return TestPlayer(no).Name(QString("P%1").arg(no)).Age(17).Position("MF").Type(type).Levels(level)
        .Qualification(qual, oop);
}

} // namespace

// Midfielders: line 3 suits them, lines 2 and 4 are out of position, line 0 is closed to them.
TEST(SeasonRules, QualificationOfOneMatch)
{
    ClubEnv env;
    const QualThresholds t{10, 6, 10};
    SetSquad({Mid(1, "SBY", 0, 9), Mid(2, "APP", 0, 2), Mid(3, "SBY", 0), Mid(4, "----", 9, 0, 9.5f),
              Mid(5, "SBY", 0, 1), Mid(6, "APP", 2, 4), Mid(7, "SBY", 0, 2.5f)});
    // Player 99 is not in the squad, so his entry in the team string brings the lookup-failure
    // box, after the two qualification boxes.
    env.modal.MsgBox("SCHOOLBOY QUALIFIED\r\rP1 has become a qualified schoolboy...\r\rPlease go to the squad tab "
                     "and check his BW/CR stats...")
        .MsgBox("UTILITY QUALIFIED\r\rP4 has become a qualified utility...")
        .MsgBox("BAD PLAYER LOOKUP\r\rThere was a lookup failure on player number 99 during qualification search...");
    // 1 qualifies; 2 counts twice; 3 out of position at level 0 earns nothing; 4 turns utility;
    // 5 on the bench earns; 6 is qualified already; 7 is unsuited in goal.
    club::CheckMatchQualification(TeamString({{1, 3}, {2, 3}, {3, 2}, {4, 2}, {2, 3}, {99, 3}, {6, 3}, {7, 0}, {5, 5}}),
                                  "league", t);
    EXPECT_EQ(env.No(1).Level, 2);
    EXPECT_EQ(env.No(1).BaseLevel, 2);
    EXPECT_EQ(env.No(1).QualPoints, 0.0f);
    EXPECT_EQ(env.No(1).PlayerType, "SBY");
    EXPECT_EQ(env.No(2).QualPoints, 4.0f);
    EXPECT_EQ(env.No(3).QualPoints, 0.0f);
    EXPECT_EQ(env.No(4).PlayerType, "UT");
    EXPECT_EQ(env.No(4).OopPoints, 0.0f);
    EXPECT_EQ(env.No(5).QualPoints, 2.0f);
    EXPECT_EQ(env.No(6).QualPoints, 4.0f);
    EXPECT_EQ(env.No(7).QualPoints, 2.5f);
    EXPECT_TRUE(env.modal.Done());

    // An unknown competition: youth points are refused with a message, utility points silently.
    env.modal.MsgBox("BAD COMPETITION\r\rBad competition lookup during player qualification search. Unable to "
                     "ascertain qualification...");
    // With the competition unknown, nobody's points move: player 2 stays on 4 and player 4 on 0.
    club::CheckMatchQualification(TeamString({{2, 3}, {4, 2}}), "NO SUCH CUP", t);
    EXPECT_EQ(env.No(2).QualPoints, 4.0f);
    EXPECT_EQ(env.No(4).OopPoints, 0.0f);

    // Friendly weight 0.5: an apprentice on 5.5 reaches the threshold of 6 exactly.
    SetSquad({Mid(2, "APP", 0, 5.5f)});
    env.modal.MsgBox("APPRENTICE QUALIFIED\r\rP2 has become a qualified apprentice...");
    // A friendly weighs 0.5, so 5.5 + 0.5 reaches the threshold of 6 exactly and the apprentice
    // qualifies at level 2.
    club::CheckMatchQualification(TeamString({{2, 3}}), "FRIENDLY", t);
    EXPECT_EQ(env.No(2).Level, 2);
    // An empty team string has no box scripted for it, so it must show none.
    club::CheckMatchQualification("", "LEAGUE", t);
}

TEST(SeasonRules, AgeingScalesLevelsClearsTypesAndRenumbers)
{
    ClubEnv env;  // ages 30 -> 95 %, 31 -> 90 %, 35 and over -> 75 %, 18-29 -> 100 %
    struct Case {
        const char* name;
        int age;
        int base;
        const char* type;
        int answer;  // to the removal question; 0 when none is asked
        int newLevel;
        const char* newType;  // "" when removed
    } cases[] = {
        {"STAR", 24, 9, "STAR", 0, 12, "----"},
        {"HALFDOWN", 30, 5, "----", 0, 4, "----"},        // 4.5 rounds to even
        {"SEVEN", 30, 7, "FUT", 0, 6, "----"},            // 6.3
        {"SBY19", 18, 6, "SBY", 0, 6, "----"},
        {"SBY18", 17, 6, "SBY", 0, 6, "SBY"},
        {"SBYUNQ18", 17, 0, "SBY", 0, 0, "SBY"},          // not asked before nineteen
        {"SBYUNQ19", 18, 0, "SBY", vbYes, 0, ""},
        {"APPKEPT", 17, 0, "APP", vbNo, 0, "----"},
        {"APPGONE", 17, 0, "APP", vbYes, 0, ""},
        {"APPQUAL", 18, 3, "APP", 0, 3, "----"},
        {"RETIRES", 26, 0, "UT", vbYes, 0, ""},
        {"STAYS", 26, 0, "----", vbNo, 0, "----"},
        {"OLD", 40, 4, "----", 0, 3, "----"},
    };
    gSquad.assign(1, PlayerRec{});
    // Old numbers run 2, 5, 8 and so on in steps of 3, so a renumbered player is never left on his
    // old number by chance.
    int no = 2;
    for (const Case& c : cases) {
        PlayerRec p = TestPlayer(no).Name(c.name).Age(c.age).Levels(c.base).Type(c.type).Qualification(1.5f, 3);
        p.Index = static_cast<int>(gSquad.size());
        gSquad.push_back(p);
        no += 3;
        if (c.answer != 0)
            env.modal.MsgBox("", c.answer);
    }
    env.modal.MsgBox("AGEING COMPLETE\r\rI have now computed and applied the ageing effects.");
    // The map takes each old number to the new one, with 0 for a player who was removed.
    const std::map<int, int> numbers = club::AgeSquad(platform::vbKeepStop).value();

    // i walks the players that remain, in case order, and each one's new number must equal his new
    // index.
    std::size_t i = 1;
    int oldNo = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!*c.newType) {
            EXPECT_EQ(numbers.at(oldNo), 0);
        } else {
            ASSERT_LT(i, gSquad.size());
            const PlayerRec& p = gSquad[i];
            EXPECT_EQ(p.Name, c.name);
            EXPECT_EQ(p.Age, c.age + 1);
            EXPECT_EQ(p.Level, c.newLevel);
            EXPECT_EQ(p.BaseLevel, c.newLevel);
            EXPECT_EQ(p.PlayerType, c.newType);
            EXPECT_EQ(p.OopPoints, 0.0f);
            // The ageing clears out-of-position points but keeps qualification points.
            EXPECT_EQ(p.QualPoints, 1.5f);
            EXPECT_EQ(p.PlayerNo, int(i));
            EXPECT_EQ(numbers.at(oldNo), int(i));
            ++i;
        }
        oldNo += 3;
    }
    EXPECT_EQ(i, gSquad.size());
    // Each box's title is its text up to the first '\r'.
    const QStringList questions = [&] {
        QStringList q;
        for (const SeenBox& b : env.modal.seen)
            q << b.text.section('\r', 0, 0);
        return q;
    }();
    EXPECT_EQ(questions, QStringList({"UNQUALIFIED SCHOOLBOY", "UNQUALIFIED APPRENTICE", "UNQUALIFIED APPRENTICE",
                                      "PLAYER RETIRES", "PLAYER RETIRES", "AGEING COMPLETE"}));
    // SBYUNQ19 is the seventh case, so his old number is 2 + 6 × 3 = 20.
    EXPECT_TRUE(env.modal.seen[0].text.contains("the player '20) SBYUNQ19' did not become a qualified schoolboy"));

    // An empty squad shows only the report.
    gSquad.assign(1, PlayerRec{});
    env.modal.MsgBox("AGEING COMPLETE");
    EXPECT_TRUE(club::AgeSquad(platform::vbKeepStop).value().empty());
}

// Inside the session reset Escape on a removal question stops the ageing there: no report, and
// the caller puts the squad back.
TEST(SeasonRules, EscapeOnARemovalQuestionStopsTheAgeing)
{
    ClubEnv env;
    gSquad.assign(1, PlayerRec{});
    PlayerRec p = TestPlayer(2).Name("RETIRES").Age(26).Levels(0).Type("UT");
    p.Index = 1;
    gSquad.push_back(p);
    env.modal.MsgBox("PLAYER RETIRES", ScriptedModal::kEscape);
    // Escape gives no map at all, and the last box must have been left keeping vbStop.
    EXPECT_FALSE(club::AgeSquad(platform::vbKeepStop).has_value());
    EXPECT_TRUE(env.modal.Done());
    EXPECT_EQ(env.modal.seen.back().keep, platform::vbStop);
}

TEST(SeasonRules, ReferencesFollowTheNewNumbers)
{
    // Player 4 maps to 0, so he was removed and his reference is dropped.
    const std::map<int, int> numbers{{7, 3}, {12, 10}, {4, 0}};
    EXPECT_EQ(club::RenumberedReference("7CF SMITH", numbers), "3CF SMITH");
    EXPECT_EQ(club::RenumberedReference("12   WOOD", numbers), "10   WOOD");
    EXPECT_EQ(club::RenumberedReference("12", numbers), "10");
    EXPECT_EQ(club::RenumberedReference("4  *CLARKE", numbers), "");
    // References with no leading number, like "None" or an empty one, come back unchanged, as do
    // numbers that are not in the map.
    EXPECT_EQ(club::RenumberedReference("None", numbers), "None");
    EXPECT_EQ(club::RenumberedReference("", numbers), "");
    EXPECT_EQ(club::RenumberedReference("9 NOBODY", numbers), "9 NOBODY");
}
