/*
 * Tests DataOpenTables, which loads the league settings file named by gIniFile into global tables,
 * and the lookups over those tables. Each table keeps a placeholder at index 0. It takes numbered
 * keys from 1 until the first missing number, typing each value as a number, a flag or text as its
 * column needs. Malformed rows in the tables tested make loading fail with one critical box naming
 * the table. Lookups fill a caller's record and return whether a match was found.
 */
#include "core/Globals.h"
#include "core/LeagueTables.h"
#include "support/ScriptedModal.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

namespace {

// Loads a league settings file made of the given text.
bool Load(TestEnv& env, const QString& text)
{
    env.WriteFile("Gafferly.Ini", text);
    // The global must point at the new file before loading, because DataOpenTables takes its path
    // from gIniFile.
    gIniFile = env.Path("Gafferly.Ini");
    return DataOpenTables();
}

TEST(LeagueTables, ShippedSettingsFileLoadsCompletely)
{
    TestEnv env;
    env.CopyDataFile("Gafferly.Ini");
    gIniFile = env.Path("Gafferly.Ini");
    ASSERT_TRUE(DataOpenTables());
    EXPECT_GT(gAges.size(), 15u);
    EXPECT_GT(gPositions.size(), 5u);
    CompetitionRec comp;
    for (const char* name : {"LEAGUE", "CUP", "FRIENDLY"})
        EXPECT_TRUE(DataGetCompetition(name, comp)) << name;
    PlayerTypeRec type;
    for (const char* code : {"STAR", "FUT", "APP", "SBY"})
        EXPECT_TRUE(DataGetPlayerType(code, type)) << code;
    PositionRec pos;
    for (const char* code : {"GK", "SW", "DF", "MF", "FW", "UT"})
        EXPECT_TRUE(DataGetPosition(code, pos)) << code;
    AgeRec age;
    EXPECT_TRUE(DataGetAge(16, age));
    // Starting at 2 compares each bonus row with the one before it from row 1 on, leaving out the
    // placeholder; Games must rise strictly.
    for (std::size_t i = 2; i < gCaptainBonuses.size(); ++i)
        EXPECT_LT(gCaptainBonuses[i - 1].Games, gCaptainBonuses[i].Games);
}

TEST(LeagueTables, RowsEndAtTheFirstGapAndValuesAreTyped)
{
    TestEnv env;
    ASSERT_TRUE(Load(env, "[Ages]\nAge1=18,1,10,100\nAge2=20,2,9,95\nAge4=30,3,5,80\n"
                          "[Categories]\nCat1=P/S,1.2\nCat2=007,2.5\n"
                          "[Competitions]\nComp1=Cup,0.5,0.5,TRUE,2\n"
                          "[Weather]\nWind1=Strong,-2\nPitch1=Heavy,3.5\n"
                          "[LeagueNames]\nLeagueName1=Premier\n"));
    // Age3 is missing, so reading stops at Age2 and the table holds the placeholder plus two rows.
    ASSERT_EQ(gAges.size(), 3u);  // Age4 is never read
    EXPECT_EQ(gAges[2].Age, 20);
    EXPECT_EQ(gCategories[1].Code, "P/S");
    EXPECT_FLOAT_EQ(gCategories[1].Factor, 1.2f);
    // The code is read as a value, so 007 becomes the number 7 and is stored as "7".
    EXPECT_EQ(gCategories[2].Code, "7");
    EXPECT_EQ(gPositions.size(), 1u);  // no rows: empty table, no error
    CompetitionRec comp;
    // Competition lookup ignores case and gives back the upper-cased name; position lookup further
    // down is case-sensitive.
    ASSERT_TRUE(DataGetCompetition("cup", comp));
    EXPECT_EQ(comp.Name, "CUP");
    EXPECT_TRUE(comp.IsCup);
    EXPECT_EQ(comp.Order, 2);
    EXPECT_EQ(gWindTable[1].Value, -2);
    // 3.5 rounds half to even, giving 4; a value of 2.5 would give 2.
    EXPECT_EQ(gPitchTable[1].Value, 4);  // a half goes to the even neighbour
    EXPECT_EQ(gLeagueNames[1], "PREMIER");
}

TEST(LeagueTables, PositionRowWithTooFewValuesKeepsThePreviousRow)
{
    TestEnv env;
    // Pos2 gives only a code, yet loading succeeds and row 2 still holds the values read for Pos1.
    ASSERT_TRUE(Load(env, "[Positions]\nPos1=DF,1.5,2,1,TRUE,0,0,1,2,0,0,0,1,0.5,0\nPos2=GK\n"));
    ASSERT_EQ(gPositions.size(), 3u);
    EXPECT_EQ(gPositions[2].Code, "DF");
    EXPECT_FLOAT_EQ(gPositions[2].ValueFactor, 1.5f);
    EXPECT_EQ(gPositions[2].LineFit[3], 2);
    EXPECT_FLOAT_EQ(gPositions[1].WeightTotal, 1.5f);
    PositionRec pos;
    EXPECT_TRUE(DataGetPosition("DF", pos));
    EXPECT_FALSE(DataGetPosition("df", pos));
    PlayerTypeRec type;
    // There is no Types section, yet the "----" type is still found, with a cost factor of 1 and
    // one level per session.
    ASSERT_TRUE(DataGetPlayerType("----", type));
    EXPECT_FLOAT_EQ(type.CostFactor, 1.0f);
    EXPECT_EQ(type.MaxLevelsPerSession, 1);
}

TEST(LeagueTables, LoadFailuresShowTheTablesLineAndStop)
{
    // Each file's only row has too many values or values that are not numbers; the wind row gives
    // an empty line text inside the box.
    struct Case { const char* file; const char* line; };
    const Case cases[] = {
        {"[Categories]\nCat1=P/S,1.2,3\n", "Error parsing categories in initialisation file..."},
        {"[Ages]\nAge1=18,1,10,100,5\n", "Error parsing ages in initialisation file..."},
        {"[Types]\nType1=STAR,1,2,3,4\n", "Error parsing player types in initialisation file..."},
        {"[CaptGames]\nCapt1=1,2,3\n", "Error parsing captain bonus in initialisation file..."},
        {"[Weather]\nTemp1=Hot,1,2,3,4,5\n", "Error parsing temperature in initialisation file..."},
        {"[Weather]\nPitch1=a,b,c\n", "Error parsing pitch in initialisation file..."},
        {"[Weather]\nWind1=Strong,High\n", ""},
    };
    for (const Case& c : cases) {
        // A fresh environment and modal per case keep one failed load's tables and boxes out of
        // the next case.
        TestEnv env;
        ScriptedModal modal;
        modal.MsgBox("INITIALISATION FAILURE");
        EXPECT_FALSE(Load(env, c.file)) << c.file;
        ASSERT_EQ(modal.seen.size(), 1u);
        EXPECT_EQ(modal.seen[0].text, QStringLiteral("INITIALISATION FAILURE\r\r") + c.line +
                                          "\r\rPlease contact Brackenfold for a new initialisation file...");
        EXPECT_EQ(modal.seen[0].style, platform::vbCritical);
    }
}

TEST(LeagueTables, AgeRowLookup)
{
    TestEnv env;
    ASSERT_TRUE(Load(env, "[Ages]\nAge1=17,1,10,100\nAge2=18,1,10,100\nAge3=20,1,10,100\n"));
    // An age between rows takes the next row up (19 gives 20), an age below the first row takes
    // the first (16 gives 17), and one above the last takes the last (25 gives 20).
    const std::pair<int, int> cases[] = {{19, 20}, {16, 17}, {25, 20}, {18, 18}};
    for (auto [age, row] : cases) {
        AgeRec entry;
        ASSERT_TRUE(DataGetAge(age, entry));
        EXPECT_EQ(entry.Age, row) << age;
    }
    // With only the placeholder row left the lookup fails and leaves the record as it was passed.
    gAges.assign(1, AgeRec{});
    AgeRec untouched{99, 0, 0, 0};
    EXPECT_FALSE(DataGetAge(20, untouched));
    EXPECT_EQ(untouched.Age, 99);
}

TEST(LeagueTables, CaptainBonusAddsTheAgeRowBonus)
{
    TestEnv env;
    ASSERT_TRUE(Load(env, "[Ages]\nAge1=25,1,10,100\n[CaptGames]\nCapt1=0,1\nCapt2=5,2\nCapt3=10,3\n"));
    PlayerRec p;
    p.PlayerNo = 4;
    p.Age = 25;
    p.CaptainGames = 7;
    gSquad.push_back(p);
    // Player 4 has 7 captain games, so Capt2 (5 games, bonus 2) is the highest row reached; adding
    // the age-25 row's bonus of 1 gives 3. Passing 0 games gives 1+1, passing 12 gives 3+1, and an
    // unknown player gives 0.
    EXPECT_EQ(DataCaptBonus(4), 3);
    EXPECT_EQ(DataCaptBonus(4, 0), 2);
    EXPECT_EQ(DataCaptBonus(4, 12), 4);
    EXPECT_EQ(DataCaptBonus(9), 0);
}

TEST(LeagueTables, RatingSplit)
{
    struct Case { const char* text; int first, second; };
    const Case cases[] = {{"12/07", 12, 7}, {"--/--", 0, 0}, {"15", 0, 0}, {" 12x/ 3", 12, 3}};
    for (const Case& c : cases) {
        int a = -1, b = -1;
        // Digits before and after the slash are read and other characters skipped; a missing slash
        // or dashes give 0 for both, and each case overwrites both starting values of -1.
        DataGetBWCR(c.text, a, b);
        EXPECT_EQ(a, c.first) << c.text;
        EXPECT_EQ(b, c.second) << c.text;
    }
}

} // namespace
