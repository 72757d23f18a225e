#include "core/Globals.h"
#include "core/LeagueTables.h"
#include "core/LoadSaveIni.h"
#include "core/Qualification.h"
#include "core/SquadStore.h"
#include "support/Squads.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

namespace {

// LEAGUE earns 2 youth points and 1 utility point a match; BOWL earns 0.6 and 0.4, weights
// whose single-precision sums fall just short of whole numbers. No [Qualifications] section:
// the thresholds are their defaults (6, 6, 10) unless a test writes one.
const char* kLeague =
    "[Positions]\n"
    "Pos1=GK,1.5,1,1,TRUE,1,0,0,0,0,0,0,0,0,0\n"
    "Pos2=DF,1,1,1,TRUE,0,2,1,2,2,0,0,0,0,0\n"
    "Pos3=MF,1,1,1,TRUE,0,2,2,1,2,0,0,0,0,0\n"
    "Pos4=UT,1,1,1,FALSE,0,2,1,1,1,0,0,0,0,0\n"
    "[Competitions]\n"
    "Comp1=LEAGUE,2,1,FALSE,1\n"
    "Comp2=BOWL,0.6,0.4,TRUE,2\n";

struct QualEnv : TestEnv {
    explicit QualEnv(const QString& matchCompetitions = "LEAGUE,LEAGUE,LEAGUE")
    {
        WriteFile("Gafferly.Ini", kLeague);
        gIniFile = Path("Gafferly.Ini");
        EXPECT_TRUE(DataOpenTables());
        gNoSessions = 16;
        gSessionNo = 1;
        const QStringList comps = matchCompetitions.split(',');
        gNoMatches = static_cast<int>(comps.size());
        QString team;
        for (int i = 0; i < comps.size(); ++i)
            team += QString("[Match%1]\nCompetition=%2\n").arg(i + 1).arg(comps[i]);
        WriteFile("team.Vyd", team);
        gTeamFile = Path("team.Vyd");
    }
    static PlayerRec Player(int no, const char* type, int level, const char* usage, float qual = 0, float oop = 0)
    {
        return TestPlayer(no).Name(QString("PLAYER%1").arg(no)).Position("DF").Type(type).Level(level).Usage(usage)
            .Qualification(qual, oop);
    }
};

TEST(Qualification, SchoolboyRule)
{
    QualEnv env;
    struct Case { const char* usage; float qual; int match; bool available; int level; };
    const Case cases[] = {
        // 2 points carried, 2 a league match: qualifies in match 2 of "PP ".
        {"PP ", 2, 3, true, 2}, {"PP ", 2, 2, true, 0}, {"PP ", 2, 1, false, 0},
        // Unqualified: one match of the session, the first one he is picked for.
        {" P ", 0, 1, true, 0}, {" P ", 0, 2, true, 0}, {" P ", 0, 3, false, 0},
        {"P P", 0, 2, false, 0}, {"P P", 0, 3, true, 0}, {"P P", 0, 1, true, 0},
        {"   ", 0, 3, true, 0}, {"", 0, 2, true, 0},
        // A substitute's appearance earns nothing but is his last match.
        {"PS ", 0, 2, true, 0}, {"pp ", 2, 3, true, 2},
    };
    for (const Case& c : cases) {
        bool available = !c.available;
        int level = -1;
        DataCheckSchoolboy(QualEnv::Player(1, "SBY", 0, c.usage, c.qual), c.match, available, level);
        EXPECT_EQ(available, c.available) << '"' << c.usage << "\" match " << c.match;
        EXPECT_EQ(level, c.level) << '"' << c.usage << "\" match " << c.match;
    }
}

TEST(Qualification, ApprenticeAndUtilityRules)
{
    QualEnv env;
    struct AppCase { const char* usage; float qual; int match; int level; bool listed; };
    const AppCase apps[] = {
        {"P  ", 4, 1, 0, false}, {"P  ", 4, 2, 2, true}, {"P  ", 4, 3, 2, true},
        {"SOP", 0, 3, 0, false}, {" P ", 0, 3, 0, true},
    };
    for (const AppCase& c : apps) {
        PlayerRec p = QualEnv::Player(1, "APP", 0, c.usage, c.qual);
        int level = -1;
        DataCheckApprentice(p, c.match, level);
        EXPECT_EQ(level, c.level) << c.usage << " match " << c.match;
        EXPECT_EQ(p.ListedFlag != 0, c.listed) << c.usage << " match " << c.match;
    }

    struct OopCase { const char* usage; float oop; int match; const char* position; };
    const OopCase oops[] = {
        {"OO ", 8, 3, "UT"}, {"OO ", 8, 2, "DF"}, {"OO ", 8, 1, "DF"}, {"OPO", 8, 3, "DF"}, {"OO ", 0, 3, "DF"},
    };
    for (const OopCase& c : oops) {
        QString position;
        DataCheckOOP(QualEnv::Player(1, "----", 9, c.usage, 0, c.oop), c.match, position);
        EXPECT_EQ(position, c.position) << c.usage << " match " << c.match;
    }
}

TEST(Qualification, PointsJustShortOfAWholeNumberReachTheThreshold)
{
    // 4.2 + 3 x 0.6 and 8.8 + 3 x 0.4 add up to a hair below 6 and 10 in single precision.
    QualEnv env("BOWL,BOWL,BOWL,LEAGUE");
    PlayerRec app = QualEnv::Player(1, "APP", 0, "PPP ", 4.2f);
    int level = 0;
    DataCheckApprentice(app, 4, level);
    EXPECT_EQ(level, 2);

    QString position;
    DataCheckOOP(QualEnv::Player(2, "----", 9, "OOO ", 0, 8.8f), 4, position);
    EXPECT_EQ(position, "UT");
}

TEST(Qualification, ThresholdsComeFromTheLeagueFile)
{
    QualEnv env;
    env.WriteFile("Gafferly.Ini", QString(kLeague) + "[Qualifications]\nSbyQual=4\nAppQual=8\nOopQual=2\n");
    bool available = false;
    int level = 0;
    DataCheckSchoolboy(QualEnv::Player(1, "SBY", 0, "P  ", 2), 2, available, level);
    EXPECT_EQ(level, 2);  // 2 + 2 reaches 4 in match 1
    PlayerRec app = QualEnv::Player(2, "APP", 0, "PP ", 2);
    DataCheckApprentice(app, 3, level);
    EXPECT_EQ(level, 0);  // 6 points: short of 8
    QString position;
    DataCheckOOP(QualEnv::Player(3, "----", 9, "OO ", 0, 0), 3, position);
    EXPECT_EQ(position, "UT");
}

TEST(Qualification, SchoolboyRuleSeesEveryMatchOfTheSession)
{
    // The fixture list gives this session four matches in a three-match league: the schoolboy
    // qualifies in match 4, where he plays at level 0, instead of being out of it.
    QualEnv env("LEAGUE,LEAGUE,LEAGUE,LEAGUE");
    gNoMatches = 3;
    gFixtures.assign(17, SessionFixturesRec{});
    for (int i = 0; i < 4; ++i)
        gFixtures[1].Fixtures.push_back(FixtureRec{"UNITED         ", "HOME", "LEAGUE", "", false, false, 0});
    gFixturesLoaded = true;
    bool available = false;
    int level = -1;
    DataCheckSchoolboy(QualEnv::Player(1, "SBY", 0, "  PP", 2), 4, available, level);
    EXPECT_TRUE(available);
    EXPECT_EQ(level, 0);
}

TEST(Qualification, AvailablePlayersOfEachMatch)
{
    QualEnv env;
    gSquad.assign(1, PlayerRec{});
    gSquad.push_back(QualEnv::Player(1, "----", 9, "   "));
    PlayerRec injured = QualEnv::Player(2, "----", 8, "   ");
    injured.OutLeft = 2;
    gSquad.push_back(injured);
    gSquad.push_back(QualEnv::Player(3, "SBY", 0, "PP ", 2));   // qualifies in match 2
    gSquad.push_back(QualEnv::Player(4, "APP", 0, "P  ", 4));   // level 2 from match 2
    gSquad.push_back(QualEnv::Player(5, "----", 7, "OO ", 0, 8));  // utility from match 3
    gSquad.push_back(QualEnv::Player(6, "SBY", 5, "PPP"));       // already qualified
    for (std::size_t i = 1; i < gSquad.size(); ++i)
        DataPlayerText(gSquad[i]);
    const std::vector<PlayerRec> before = gSquad;

    struct Expect { int match; QString players; QString levels; QString positions; };
    const Expect expected[] = {
        {1, "1 4 5 6", "9 0 7 5", "DF DF DF DF"},
        {2, "1 3 4 5 6", "9 0 2 7 5", "DF DF DF DF DF"},
        {3, "1 2 3 4 5 6", "9 8 2 2 7 5", "DF DF DF DF UT DF"},
    };
    std::vector<PlayerRec> selected(1);
    for (const Expect& e : expected) {
        IniSetFile("elsewhere.ini", "Somewhere");
        DataCheckTeam(e.match, selected);
        // The caller's INI cursor is where it was: its next read comes from its own section.
        EXPECT_EQ(gIniPath, "elsewhere.ini");
        EXPECT_EQ(gIniSection, "Somewhere");
        QStringList players, levels, positions;
        for (std::size_t i = 1; i < selected.size(); ++i) {
            const PlayerRec& s = selected[i];
            players << QString::number(s.PlayerNo);
            levels << QString::number(s.Level);
            positions << s.Position;
            EXPECT_EQ(s.Index, static_cast<int>(i));
            EXPECT_FALSE(s.Picked);
            EXPECT_EQ(s.Line, -1);
        }
        EXPECT_EQ(players.join(' '), e.players) << "match " << e.match;
        EXPECT_EQ(levels.join(' '), e.levels) << "match " << e.match;
        EXPECT_EQ(positions.join(' '), e.positions) << "match " << e.match;
    }
    // A changed player's display text shows what he plays as.
    EXPECT_TRUE(selected[5].DisplayText.contains("UT")) << selected[5].DisplayText.toStdString();
    EXPECT_TRUE(selected[4].DisplayText.contains("  2 ")) << selected[4].DisplayText.toStdString();

    // The squad keeps its own levels and positions; only the apprentice is now listed.
    for (std::size_t i = 1; i < gSquad.size(); ++i) {
        EXPECT_EQ(gSquad[i].Level, before[i].Level);
        EXPECT_EQ(gSquad[i].Position, before[i].Position);
        EXPECT_EQ(gSquad[i].ListedFlag != 0, gSquad[i].PlayerNo == 4) << gSquad[i].PlayerNo;
    }

    // A list handed in again holds only this call's players.
    selected.resize(10, QualEnv::Player(99, "----", 1, ""));
    gSquad.resize(2);
    DataCheckTeam(1, selected);
    ASSERT_EQ(selected.size(), 2u);
    EXPECT_EQ(selected[1].PlayerNo, 1);
}

TEST(Qualification, DidHePlay)
{
    QualEnv env;
    gSquad.assign(1, PlayerRec{});
    PlayerRec mf = QualEnv::Player(7, "----", 9, "");
    mf.Position = "MF";
    gSquad.push_back(mf);
    gSquad.push_back(QualEnv::Player(12, "----", 5, ""));
    struct Case { int player; const char* team; int fit; };
    const Case cases[] = {
        {7, "010073", 1},                                  // natural line
        {7, "010072", 2},                                  // out of position
        {7, "010070", 0},                                  // cannot keep goal
        {7, "010022073", 1}, {7, "073072", 1},             // the first entry with his number counts
        {12, "010022032042052062073083093103114125", 0},  // the substitute is not among the eleven
        {12, "010022032042052062073083093103122", 1},
        {9, "093", 0},                                     // not in the squad
        {7, "", 0}, {7, "07", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DataDidHePlay(c.player, c.team), c.fit) << c.player << " in " << c.team;
}

} // namespace

TEST(Qualification, OneSetOfThresholdsWithTheOlderSectionAsFallback)
{
    struct Case {
        const char* sections;
        float schoolboy, apprentice, utility;
    } cases[] = {
        {"", 6, 6, 10},
        {"[Qualification]\nSbyQual=3\nAppQual=4\nOopQual=5\n", 3, 4, 5},
        {"[Qualifications]\nSbyQual=7\n[Qualification]\nSbyQual=3\nAppQual=4\n", 7, 4, 10},
        {"[Qualifications]\nSbyQual=lots\nAppQual=\n[Qualification]\nSbyQual=2.5\n", 2.5f, 6, 10},
    };
    for (const Case& c : cases) {
        QualEnv env;
        env.WriteFile("Gafferly.Ini", QString(kLeague) + c.sections);
        const QualThresholds t = QualificationThresholds();
        EXPECT_EQ(t.schoolboy, c.schoolboy) << c.sections;
        EXPECT_EQ(t.apprentice, c.apprentice) << c.sections;
        EXPECT_EQ(t.outOfPosition, c.utility) << c.sections;
    }
}
