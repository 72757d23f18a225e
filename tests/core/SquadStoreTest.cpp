#include "core/Globals.h"
#include "core/LeagueTables.h"
#include "core/LoadSaveIni.h"
#include "core/SquadStore.h"
#include "core/TeamFile.h"
#include "support/ScriptedModal.h"
#include "support/TestEnv.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// The shipped league settings loaded and one of the test team files made the open team.
struct SquadEnv : TestEnv {
    SquadEnv()
    {
        CopyDataFile("Gafferly.Ini");
        gIniFile = Path("Gafferly.Ini");
        gAppDir = ProgramDir() + "/";
        EXPECT_TRUE(DataOpenTables());
        gNoMatches = 3;
        gNoPlayers = 25;
        gDataDir = Path("Files");
    }
    void Use(const QString& testFile)
    {
        QFile::remove(Path("team.Vyd"));
        ASSERT_TRUE(QFile::copy(TestDataDir() + "/" + testFile, Path("team.Vyd")));
        QFile(Path("team.Vyd")).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        gTeamFile = Path("team.Vyd");
    }
    static const PlayerRec& No(int playerNo) { return gSquad[DataGetPlayerDim(playerNo)]; }
};

TEST(SquadStore, OpensTheSquadWithItsLoadRulesAndSavesItUnchanged)
{
    SquadEnv env;
    env.Use("operator.Vyd");
    const QByteArray before = env.ReadFile("team.Vyd");
    ScriptedModal none;
    ASSERT_TRUE(DataOpenTeam());
    ASSERT_EQ(gSquad.size(), 6u);
    EXPECT_EQ(gCaptainNo, 7);
    EXPECT_FALSE(gIsInternational);

    const PlayerRec& keeper = SquadEnv::No(1);
    EXPECT_EQ(keeper.Category, "---");
    EXPECT_EQ(keeper.BWCR, "--/--");
    const PlayerRec& clarke = SquadEnv::No(4);  // the physio's player, 2 matches out: not season-long
    EXPECT_EQ(clarke.OutLeft, 2);
    EXPECT_EQ(clarke.Level, 8);
    EXPECT_FLOAT_EQ(clarke.QualPoints, 0.5f);
    EXPECT_EQ(SquadEnv::No(9).XMarker, "No");   // 17, base level 0: the marker is dropped
    EXPECT_EQ(SquadEnv::No(7).Index, 4);
    EXPECT_EQ(SquadEnv::No(7).MatchUsage.size(), 3);

    ASSERT_TRUE(DataSaveTeam());
    QByteArray after = env.ReadFile("team.Vyd");
    // Only the two load rules that change saved columns differ.
    QByteArray expected = before;
    expected.replace("1,JONES,28,14,14,---,GK,----,0,,12,0,2,0,0,12,8,0,0,140,0,2,0,ENG,0,0,0,--/--,No,No,N,No",
                     "1,JONES,28,14,14,---,GK,----,0,,12,0,2,0,0,12,8,0,0,140,0,2,0,ENG,0,0,0,--/--,No,No,N,No");
    expected.replace("9,DAVIES,17,0,0,P,MF,APP,0,,1,0,0,2.25,0,1,16,0,0,1,0,0,0,---,0,0,0,03/04,Yes,No,N,Yes",
                     "9,DAVIES,17,0,0,P,MF,APP,0,,1,0,0,2.25,0,1,16,0,0,1,0,0,0,---,0,0,0,03/04,Yes,No,N,No");
    EXPECT_EQ(after, expected);
}

TEST(SquadStore, SeasonLongInjuryUnderThePhysio)
{
    SquadEnv env;
    env.WriteFile("team.Vyd", "[Physio]\nPhysioPlayerNo=4 CLARKE\n[Squad Details]\n"
                              "4,CLARKE,19,3,1,P,MF,FUT,99,I,5,2,0,.5,0,6,10,8,12,20,2,0,0,ENG,0,0,0,09/11,No,No,N,No\n\n");
    gTeamFile = env.Path("team.Vyd");
    ASSERT_TRUE(DataOpenTeam());
    EXPECT_EQ(gSquad[1].OutLeft, 0);
    EXPECT_EQ(gSquad[1].Level, 0);
    EXPECT_EQ(gSquad[1].Out, 99);
    ASSERT_TRUE(DataSaveTeam());
    EXPECT_TRUE(env.ReadFile("team.Vyd").contains(",99,I,"));
}

TEST(SquadStore, ShortAndLongLines)
{
    SquadEnv env;
    env.Use("broken_33values.Vyd");
    {
        ScriptedModal modal;
        modal.MsgBox("CORRUPTION DETECTED");
        ASSERT_TRUE(DataOpenTeam());
        EXPECT_EQ(modal.seen[0].text, "CORRUPTION DETECTED\r\rWarning : I have detected a corruption in player number 3. "
                                      "I will attempt to continue but please check your squad carefully!");
        EXPECT_EQ(modal.seen[0].style, platform::vbExclamation);
        ASSERT_EQ(gSquad.size(), 6u);
        EXPECT_EQ(gSquad[3].XMarker, "No");   // the 33rd value never lands
        EXPECT_EQ(gSquad[3].RiseFade, "N");
    }
    env.Use("older_29values.Vyd");
    ScriptedModal none;
    ASSERT_TRUE(DataOpenTeam());
    const PlayerRec& clarke = gSquad[3];
    EXPECT_EQ(clarke.XMarker, "Yes");         // the 29th value goes to the last column
    EXPECT_EQ(clarke.Discovered, "No");       // carried from the line before
    EXPECT_EQ(clarke.Column30, "No");
    EXPECT_EQ(clarke.RiseFade, "N");
}

TEST(SquadStore, UnreadableSquadFailsAndKeepsTheSquad)
{
    SquadEnv env;
    env.Use("broken_noheader.Vyd");
    gSquad.push_back(PlayerRec{});
    ScriptedModal modal;
    modal.MsgBox("FILE OPEN ERROR\r\rUnable to retrieve squad details...\r\rUnable to proceed...");
    EXPECT_FALSE(DataOpenTeam());
    EXPECT_EQ(gSquad.size(), 2u);

    env.WriteFile("team.Vyd", "[Squad Details]\nx,JONES\n\n");
    modal.MsgBox("FILE OPEN ERROR\r\rError (13) Type mismatch");
    EXPECT_FALSE(DataOpenTeam());
}

// A value no column can hold stops the open, naming file, player and column, and leaves the
// file as it was: saved, a Single beyond its range would become "inf", which nothing reads.
TEST(SquadStore, ValueBeyondItsColumnIsRefusedAtOpen)
{
    struct Case {
        int column;
        const char* value;
        const char* error;
    };
    const Case cases[] = {
        {15, "1e39", "Error (6) Overflow"},  {14, "-1e39", "Error (6) Overflow"},
        {14, "3.5e38", "Error (6) Overflow"}, {3, "40000", "Error (6) Overflow"},
        {16, "1e10", "Error (6) Overflow"},  {15, "inf", "Error (13) Type mismatch"},
        {1, "40000", "Error (6) Overflow"},
    };
    SquadEnv env;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // The second line of the squad holds player 9: he is named by his number and name.
        QStringList bad = QString("9,DAVIES,25,5,5,A,DF,N,0,F,0,0,0,0,0,100,2,0,0,0,0,0,0,ENG,0,0,0,--/--,No,No,N,No")
                              .split(',');
        bad[c.column - 1] = c.value;
        env.WriteFile("team.Vyd", "[Squad Details]\n1,JONES,25,5,5,A,GK,N,0,F,0,0,0,1.5,0,100,2,0,0,0,0,0,0,ENG,0,0,0,"
                                  "--/--,No,No,N,No\n" + bad.join(',') + "\n\n[Team]\nName=X\n");
        gTeamFile = env.Path("team.Vyd");
        QFile f(gTeamFile);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray before = f.readAll();
        f.close();
        ScriptedModal modal;
        modal.MsgBox(QString("FILE OPEN ERROR\r\r") + c.error + "\r\rFile : " + gTeamFile +
                     "\rPlayer : " + (c.column == 1 ? c.value : "9") + " DAVIES\rColumn : " + QString::number(c.column) +
                     "\r\rUnable to proceed...");
        EXPECT_FALSE(DataOpenTeam());
        IniFlushCache();
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), before);
    }
}

TEST(SquadStore, RepresentativeAbsenceNotice)
{
    SquadEnv env;
    env.WriteFile("team.Vyd", "[League]\nLeagueName=representative\n[Squad Details]\n"
                              "4,CLARKE,19,3,1,P,MF,FUT,2,I,5,2,0,.5,0,6,10,8,12,20,2,0,0,ENG,0,0,0,09/11,No,No,N,No\n\n");
    gTeamFile = env.Path("team.Vyd");
    ScriptedModal modal;
    modal.MsgBox("REPRESENTATIVE SQUAD INJURIES\r\rPlease note that the file that you have just loaded has 1 player(s)");
    ASSERT_TRUE(DataOpenTeam());
    EXPECT_TRUE(gIsInternational);
    EXPECT_TRUE(gIsRepresentative);
    EXPECT_EQ(modal.seen[0].title, "Adjust Injuries for Representative games");
    EXPECT_EQ(modal.seen[0].style, platform::vbInformation);
}

TEST(SquadStore, EmptySquadRoundTrip)
{
    SquadEnv env;
    env.WriteFile("team.Vyd", "[Squad Details]\n\n\n[Jotter]\n");
    gTeamFile = env.Path("team.Vyd");
    ASSERT_TRUE(DataOpenTeam());
    EXPECT_EQ(gSquad.size(), 1u);
    ASSERT_TRUE(DataSaveTeam());
    ASSERT_TRUE(DataOpenTeam());
    EXPECT_EQ(gSquad.size(), 1u);
}

TEST(SquadStore, AddRemoveAndNextNumber)
{
    SquadEnv env;
    for (int no : {1, 3, 8}) {
        PlayerRec p;
        p.PlayerNo = no;
        DataPlayerAdd(p);
    }
    PlayerRec five;
    five.PlayerNo = 5;
    DataPlayerAdd(five);
    EXPECT_EQ(five.Index, 3);
    std::vector<int> order;
    for (std::size_t i = 1; i < gSquad.size(); ++i) {
        order.push_back(gSquad[i].PlayerNo);
        EXPECT_EQ(gSquad[i].Index, int(i));
    }
    EXPECT_EQ(order, (std::vector<int>{1, 3, 5, 8}));
    EXPECT_EQ(DataPlayerNextNo(), 2);

    PlayerRec removed;
    DataPlayerRemove(3, removed);
    EXPECT_EQ(removed.PlayerNo, 3);
    ASSERT_EQ(gSquad.size(), 4u);
    EXPECT_EQ(gSquad[2].PlayerNo, 5);
    EXPECT_EQ(gSquad[2].Index, 2);

    gSquad.assign(1, PlayerRec{});
    gNoPlayers = 3;
    for (int no : {1, 2, 3}) {
        PlayerRec p;
        p.PlayerNo = no;
        DataPlayerAdd(p);
    }
    ScriptedModal modal;
    modal.MsgBox("TOO MANY PLAYERS");
    EXPECT_EQ(DataPlayerNextNo(), 4);
    EXPECT_EQ(modal.seen[0].text, "TOO MANY PLAYERS\r\rI think that you have too many players in your squad...\r\r"
                                  "Maximum number of players is 3...");
}

TEST(SquadStore, DisplayText)
{
    SquadEnv env;
    gCaptainNo = 7;
    struct Case {
        int no;
        const char* name;
        const char* riseFade;
        const char* type;
        const char* xMarker;
        const char* category;
        const char* position;
        const char* bwcr;
        const char* longText;
    };
    const Case cases[] = {
        {7, "SMITH", "r", "STAR", "", "P/S", "DF", "12/07", " 7CR*SMITH           24 12 P/S DF     STAR [12/07]"},
        {12, "SMITH", "N", "APP", "Yes", "P/S", "DF", "12/07", "12  XSMITH           24 12 P/S DF     APP  [12/07]"},
        // Only a one-letter R or F shows; the type is read trimmed, in any case.
        {3, "JONES", "ff", " fut ", "Yes", "", "", "", " 3  *JONES           24 12             fut  [     ]"},
        {3, "JONES", "f", "Fu", "", "", "", "", " 3 F JONES           24 12            Fu   [     ]"},
        // Longer texts are kept whole; the name's column is 20 with the marks.
        {123, "A VERY LONG NAME INDEED", "", "PROSPECT", "", "LONG", "MIDFIELD", "123/456",
         "123   A VERY LONG NAME INDEED 24 12 LONG MIDFIELD PROSPECT [123/456]"},
        {5, "\u00e9T\u00c9", "\u00ff", "st\u00e1r", "", "P", "GK", "--/--",
         " 5   \u00e9T\u00c9             24 12 P   GK     st\u00e1r [--/--]"},
    };
    for (const Case& c : cases) {
        PlayerRec p;
        p.PlayerNo = c.no;
        p.Name = QString::fromUtf8(c.name);
        p.RiseFade = QString::fromUtf8(c.riseFade);
        p.PlayerType = QString::fromUtf8(c.type);
        p.XMarker = c.xMarker;
        p.Age = 24;
        p.Level = 12;
        p.Category = c.category;
        p.Position = c.position;
        p.BWCR = c.bwcr;
        DataPlayerText(p);
        const QString expected = QString::fromUtf8(c.longText);
        EXPECT_EQ(p.LongText, expected) << c.name;
        EXPECT_EQ(p.DisplayText, expected.left(37)) << c.name;
    }
}

} // namespace
