/*
 * Tests the squad store's reading and writing of the team file's squad section. Opening applies
 * load rules (keeper columns, the physio's long injuries, dropped markers). An unchanged squad
 * saves byte for byte. A malformed or out-of-range value stops the open with a box naming file,
 * player, column and value, and gSquad stays as it was. SquadEnv loads the league settings and
 * puts a test team file in place, and ScriptedModal scripts the message boxes a test expects. The
 * last test checks the reader, SquadLine and display text against the routines in oldsquad over
 * generated squad lines. The tests share global state (gSquad, gTeamFile, gCaptainNo, the INI
 * cache), so every test builds a SquadEnv first.
 */
#include "core/FileFields.h"
#include "core/Globals.h"
#include "core/LeagueTables.h"
#include "core/LoadSaveIni.h"
#include "core/PlayerValues.h"
#include "core/SquadStore.h"
#include "core/TeamFile.h"
#include "core/VbConv.h"
#include "core/ui/GenericControls.h"
#include "fixtures/FixtureFile.h"
#include "platform/Cp1252.h"
#include "platform/ProfileFile.h"
#include "support/ScriptedModal.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QLineEdit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <random>

namespace {

// The shipped league settings loaded and one of the test team files made the open team.
struct SquadEnv : TestEnv {
    // gIniFile must name the copied settings before DataOpenTables reads them; gNoMatches and
    // gNoPlayers then fix the session length and squad limit that later expectations count on.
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
    // Makes team.Vyd a fresh copy of the named test file and the open team.
    void Use(const QString& testFile)
    {
        // QFile::copy does not overwrite an existing file, so the previous copy is removed first.
        QFile::remove(Path("team.Vyd"));
        ASSERT_TRUE(QFile::copy(TestDataDir() + "/" + testFile, Path("team.Vyd")));
        // Owner read and write are set so that saves can write the copy whatever the permissions
        // of the file it came from.
        QFile(Path("team.Vyd")).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        gTeamFile = Path("team.Vyd");
    }
    // DataGetPlayerDim turns a player number into his slot in gSquad; the reference holds only
    // until gSquad is next changed.
    static const PlayerRec& No(int playerNo) { return gSquad[DataGetPlayerDim(playerNo)]; }
};

// gSquad slot 0 is an unused record, so a size of 6 means five players read.
TEST(SquadStore, OpensTheSquadWithItsLoadRulesAndSavesItUnchanged)
{
    SquadEnv env;
    env.Use("operator.Vyd");
    const QByteArray before = env.ReadFile("team.Vyd");
    // No box is scripted for this open.
    ScriptedModal none;
    ASSERT_TRUE(DataOpenTeam());
    ASSERT_EQ(gSquad.size(), 6u);
    EXPECT_EQ(gCaptainNo, 7);
    EXPECT_FALSE(gIsInternational);

    // A GK's category and BWCR columns are overwritten on load, whatever the file held.
    const PlayerRec& keeper = SquadEnv::No(1);
    EXPECT_EQ(keeper.Category, "---");
    EXPECT_EQ(keeper.BWCR, "--/--");
    const PlayerRec& clarke = SquadEnv::No(4);  // the physio's player, 2 matches out: not season-long
    EXPECT_EQ(clarke.OutLeft, 2);
    EXPECT_EQ(clarke.Level, 8);
    EXPECT_FLOAT_EQ(clarke.QualPoints, 0.5f);
    EXPECT_EQ(SquadEnv::No(9).XMarker, "No");   // 17, base level 0: the marker is dropped
    // Slots count from 1 in file order, so player 7 is the fourth line of the squad.
    EXPECT_EQ(SquadEnv::No(7).Index, 4);
    // MatchUsage holds one character per match of the session, three here.
    EXPECT_EQ(SquadEnv::No(7).MatchUsage.size(), 3);

    // The save goes through the same globals, so it must write back the load rules' changes as
    // well.
    ASSERT_TRUE(DataSaveTeam());
    QByteArray after = env.ReadFile("team.Vyd");
    // Only the two load rules that change saved columns differ.
    QByteArray expected = before;
    expected.replace("1,JONES,28,14,14,---,GK,----,0,,12,0,2,0,0,12,8,0,0,140,0,2,0,ENG,0,0,0,--/--,No,No,N,No",
                     "1,JONES,28,14,14,---,GK,----,0,,12,0,2,0,0,12,8,0,0,140,0,2,0,ENG,0,0,0,--/--,No,No,N,No");
    // DAVIES is 17 with base level 0, so the load rule turned his last column from Yes to No, and
    // the save writes No.
    expected.replace("9,DAVIES,17,0,0,P,MF,APP,0,,1,0,0,2.25,0,1,16,0,0,1,0,0,0,---,0,0,0,03/04,Yes,No,N,Yes",
                     "9,DAVIES,17,0,0,P,MF,APP,0,,1,0,0,2.25,0,1,16,0,0,1,0,0,0,---,0,0,0,03/04,Yes,No,N,No");
    EXPECT_EQ(after, expected);
}

// A squad change the team file refused is still the manager's: once another program has changed
// the file, the next save of that squad waits for his word, and without it that program's file
// stays byte for byte. The squad saved last is not what the file holds until it was written.
TEST(SquadStore, ARefusedSquadChangeStaysHisOverAnotherProgramsFile)
{
    SquadEnv env;
    env.Use("operator.Vyd");
    const QString team = env.Path("team.Vyd");
    ScriptedModal modal;
    ASSERT_TRUE(DataOpenTeam());
    // The file is marked as loaded, the state against which a later change by another program is
    // judged.
    platform::ProfileMarkLoaded(team);
    ASSERT_TRUE(DataSaveTeam());
    gSquad[1].Name = "NEWNAME";
    // A read-only file makes this save fail; the scripted box is the write error it raises.
    QFile(team).setPermissions(QFileDevice::ReadOwner);
    modal.MsgBox("ERROR WRITING TO INI FILE");
    EXPECT_FALSE(DataSaveTeam());
    QFile(team).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    QByteArray other = env.ReadFile("team.Vyd");
    ASSERT_TRUE(other.contains("\r\nMPS=30\r\n"));
    // The other program's change is one value, MPS 30 to 31, so any write by this squad would show
    // in the bytes.
    other.replace("\r\nMPS=30\r\n", "\r\nMPS=31\r\n");
    {
        // Another program's save: a new file put in place of the old one.
        QFile f(team + ".other");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(other) == other.size());
    }
    // rename puts a new file in place instead of rewriting the old one, as another program's save
    // would.
    ASSERT_EQ(std::rename(QFile::encodeName(team + ".other").constData(), QFile::encodeName(team).constData()), 0);
    {
        // Within this scope a save over a file changed since load is held, not written; Held names
        // the team file and Drop turns the save down, which is the case of no word from the
        // manager.
        platform::ProfileSaveFromLoaded fromLoaded;
        DataSaveTeam();
        EXPECT_EQ(fromLoaded.Held(), QStringList{team});
        fromLoaded.Drop();
    }
    // After every profile is flushed, the file must still hold the other program's bytes exactly.
    platform::ProfileFlushAll();
    EXPECT_EQ(env.ReadFile("team.Vyd"), other);
    // Done confirms that each scripted box, here the write error, was shown.
    EXPECT_TRUE(modal.Done());  // the refusal was told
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

// A line with 33 values raises the corruption warning but the open goes on. The number in the box
// is the count of players already read plus one, the third player here, not the line's player
// number.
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
        // Each line starts its last three columns from the defaults No, N and No, so they show
        // where a value did not land.
        EXPECT_EQ(gSquad[3].RiseFade, "N");
    }
    // Values are held from line to line and only the last three columns are reset, so a short line
    // keeps the earlier line's Discovered value.
    env.Use("older_29values.Vyd");
    ScriptedModal none;
    ASSERT_TRUE(DataOpenTeam());
    const PlayerRec& clarke = gSquad[3];
    EXPECT_EQ(clarke.XMarker, "Yes");         // the 29th value goes to the last column
    EXPECT_EQ(clarke.Discovered, "No");       // carried from the line before
    EXPECT_EQ(clarke.Column30, "No");
    EXPECT_EQ(clarke.RiseFade, "N");
}

// The squad held before the open, here one extra record, must survive a file with no squad header.
TEST(SquadStore, UnreadableSquadFailsAndKeepsTheSquad)
{
    SquadEnv env;
    env.Use("broken_noheader.Vyd");
    gSquad.push_back(PlayerRec{});
    ScriptedModal modal;
    modal.MsgBox("FILE OPEN ERROR\r\rUnable to retrieve squad details...\r\rUnable to proceed...");
    EXPECT_FALSE(DataOpenTeam());
    EXPECT_EQ(gSquad.size(), 2u);

    // Text where a whole number is expected is a type mismatch, error 13, not an overflow.
    env.WriteFile("team.Vyd", "[Squad Details]\nx,JONES\n\n");
    modal.MsgBox("FILE OPEN ERROR\r\rError (13) Type mismatch");
    EXPECT_FALSE(DataOpenTeam());
}

// A value no column can hold stops the open, naming file, player, column and value, so that the
// manager can mend it, and leaves the file as it was: saved, a Single beyond its range would
// become "inf", which nothing reads.
TEST(SquadStore, ValueBeyondItsColumnIsRefusedAtOpen)
{
    // column counts from 1; shown is the value as the box prints it, which may differ from the
    // text in the file.
    struct Case {
        int column;
        const char* value;
        const char* error;
        const char* shown;
    };
    // 32768 is one past the top of a 16-bit whole, 3.5e38 and 1e39 are past the range of a Single,
    // and inf is not read as a number at all.
    const Case cases[] = {
        {15, "1e39", "Error (6) Overflow", "1e+39"},     {14, "-1e39", "Error (6) Overflow", "-1e+39"},
        {14, "3.5e38", "Error (6) Overflow", "3.5e+38"}, {3, "32768", "Error (6) Overflow", "32768"},
        {16, "1e10", "Error (6) Overflow", "10000000000"},     {15, "inf", "Error (13) Type mismatch", "inf"},
        {1, "40000", "Error (6) Overflow", "40000"},
    };
    SquadEnv env;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // The second line of the squad holds player 9: he is named by his number and name.
        QStringList bad = QString("9,DAVIES,25,5,5,A,DF,N,0,F,0,0,0,0,0,100,2,0,0,0,0,0,0,ENG,0,0,0,--/--,No,No,N,No")
                              .split(',');
        // Only player 9's line is changed, in the one column the case names.
        bad[c.column - 1] = c.value;
        env.WriteFile("team.Vyd", "[Squad Details]\n1,JONES,25,5,5,A,GK,N,0,F,0,0,0,1.5,0,100,2,0,0,0,0,0,0,ENG,0,0,0,"
                                  "--/--,No,No,N,No\n" + bad.join(',') + "\n\n[Team]\nName=X\n");
        gTeamFile = env.Path("team.Vyd");
        QFile f(gTeamFile);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray before = f.readAll();
        f.close();
        ScriptedModal modal;
        // When column 1 is the bad one, the player is named by that bad value, since it is his
        // number.
        modal.MsgBox(QString("FILE OPEN ERROR\r\r") + c.error + "\r\rFile : " + gTeamFile +
                     "\rPlayer : " + (c.column == 1 ? c.value : "9") + " DAVIES\rColumn : " + QString::number(c.column) +
                     "\rValue : " + c.shown + "\r\rUnable to proceed...");
        EXPECT_FALSE(DataOpenTeam());
        // The INI cache is flushed before the file is read back, so no change held there could
        // escape the comparison.
        IniFlushCache();
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), before);
    }
}

// The squad reader types its columns by the files' table, the boxes that feed them take their
// rule from the same entries: the largest number a box takes opens again, the next is refused by
// both the box and the reader.
TEST(SquadStore, ColumnsAndTheirBoxesTakeTheRangeOfOneTable)
{
    SquadEnv env;
    int numbers = 0;
    // Every column is checked, and the only kinds besides Whole and Decimal are Text.
    for (int column = 1; column <= kSquadColumnCount; ++column) {
        const FileField& field = SquadColumnField(column);
        if (field.kind != FieldKind::Whole && field.kind != FieldKind::Decimal) {
            EXPECT_EQ(field.kind, FieldKind::Text) << column;
            continue;
        }
        ++numbers;
        // A width caps the largest value at its digits: a width of 2 with a max of 150 gives
        // min(150, 99) = 99.
        const double largest = field.width > 0 ? std::min(field.max, std::pow(10.0, field.width) - 1) : field.max;
        const QString held = QString::number(largest, 'f', 0);
        // A whole column's next number is max + 1; a decimal column's is 3.5e38, just past what a
        // Single holds.
        const QString beyond = QString::number(field.kind == FieldKind::Whole ? field.max + 1 : 3.5e38, 'f', 0);
        SCOPED_TRACE(std::string(field.id) + " " + held.toStdString());
        EXPECT_TRUE(FieldHolds(field, held));
        EXPECT_FALSE(FieldHolds(field, beyond));

        QLineEdit box;
        // The box takes its rule from the same field, so it rejects beyond and keeps held whole.
        InstallFieldRule(&box, field);
        box.insert(beyond);
        EXPECT_EQ(box.text(), QString());
        box.insert(held);
        EXPECT_EQ(box.text(), held);

        // Each value is written into player 9's line and opened; only held may open, and beyond
        // must raise the overflow box.
        for (const QString& value : {held, beyond}) {
            QStringList line =
                QString("9,DAVIES,25,5,5,A,DF,N,0,F,0,0,0,0,0,100,2,0,0,0,0,0,0,ENG,0,0,0,--/--,No,No,N,No").split(',');
            line[column - 1] = value;
            env.WriteFile("team.Vyd", "[Squad Details]\n" + line.join(',') + "\n\n[Team]\nName=X\n");
            gTeamFile = env.Path("team.Vyd");
            // The file is rewritten on each pass, so the cache is flushed to make the open read
            // the new one.
            IniFlushCache();
            ScriptedModal modal;
            if (value == beyond)
                modal.MsgBox(QString("FILE OPEN ERROR\r\rError (6) Overflow\r\rFile : ") + gTeamFile + "\rPlayer : " +
                             (column == 1 ? value : "9") + " DAVIES\rColumn : " + QString::number(column) +
                             "\rValue : " + vb::Str(vb::Val(value)).trimmed() + "\r\rUnable to proceed...");
            EXPECT_EQ(DataOpenTeam(), value == held) << value.toStdString();
            EXPECT_TRUE(modal.Done());
        }
    }
    EXPECT_EQ(numbers, 21);
}

// A league named representative makes the team international and representative; player 4 is
// injured with 2 matches out, so the box counts 1 player.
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

// Slot 0 alone is an empty squad; a save and reopen must not add a record.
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

// DataPlayerAdd keeps gSquad in player number order and renumbers Index: 5 goes between 3 and 8,
// at slot 3.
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
    // The lowest unused number is given, so 2 comes before 4 or 9.
    EXPECT_EQ(DataPlayerNextNo(), 2);

    PlayerRec removed;
    // Removing player 3 hands back his record and moves 5 and 8 down a slot each.
    DataPlayerRemove(3, removed);
    EXPECT_EQ(removed.PlayerNo, 3);
    ASSERT_EQ(gSquad.size(), 4u);
    EXPECT_EQ(gSquad[2].PlayerNo, 5);
    EXPECT_EQ(gSquad[2].Index, 2);

    // With gNoPlayers 3 and three players held, asking for a number shows the TOO MANY PLAYERS
    // box, and 4 is still returned.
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
    // Player 7 is the captain, so the marks read 'C', 'R' from r and '*' for STAR; the name fills
    // the column up to 20 characters with the marks.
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
        // The display text is the long text cut to 37 characters.
        EXPECT_EQ(p.DisplayText, expected.left(37)) << c.name;
    }
}

} // namespace

// The squad used to be read value by value into variants, and its lines and display texts made
// with a string per value; all are now done in place. These references are the old routines,
// kept to check the new ones against them over many generated lines, odd ones included.
namespace oldsquad {

// An error number and its text, as the reference reader puts them in its boxes: 6 for Overflow, 13
// for Type mismatch.
struct Fault {
    int number;
    QString description;
};

constexpr char kTypes[] = "ITIIITTTITIIISSIIIIIIIITIIITTTTT";

// A Bool gives -1 for true and 0 for false; a Double must fit vb::ToInteger or it overflows; any
// other kind, such as text, is a type mismatch.
int ToInt(const QVariant& v)
{
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? -1 : 0;
    if (v.typeId() == QMetaType::Double) {
        if (auto i = vb::ToInteger(v.toDouble())) return *i;
        throw Fault{6, "Overflow"};
    }
    throw Fault{13, "Type mismatch"};
}

// Like ToInt, but the Double need only fit a Single's range.
float ToSingle(const QVariant& v)
{
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? -1.0f : 0.0f;
    if (v.typeId() == QMetaType::Double) {
        if (!vb::FitsSingle(v.toDouble())) throw Fault{6, "Overflow"};
        return static_cast<float>(v.toDouble());
    }
    throw Fault{13, "Type mismatch"};
}

// Neither pad cuts: a text longer than the width is added whole.
void PadRight(QString& out, const QString& text, qsizetype width)
{
    out += text;
    if (text.size() < width) out += QString(width - text.size(), ' ');
}

void PadLeft(QString& out, const QString& text, qsizetype width)
{
    if (text.size() < width) out += QString(width - text.size(), ' ');
    out += text;
}

// Builds the number (2 wide), captain mark, R or F mark, and star or X mark before the name; the
// type is compared trimmed and upper-cased but printed as stored.
void PlayerText(PlayerRec& p)
{
    QString t;
    PadLeft(t, QString::number(p.PlayerNo), 2);
    t += p.PlayerNo == gCaptainNo ? 'C' : ' ';
    const QChar rf = p.RiseFade.size() == 1 ? platform::ToUpperCp1252(p.RiseFade[0]) : QChar();
    t += (rf == 'R' || rf == 'F') ? rf : QChar(' ');
    const QString type = platform::ToUpperCp1252(p.PlayerType.trimmed());
    t += type == "STAR" || type == "FUT" ? '*' : p.XMarker == "Yes" ? 'X' : ' ';
    t += p.Name;
    if (t.size() < 20) t.resize(20, ' ');
    t += ' ';
    PadLeft(t, QString::number(p.Age), 2);
    t += ' ';
    PadLeft(t, QString::number(p.Level), 2);
    t += ' ';
    PadRight(t, p.Category, 3);
    t += ' ';
    PadRight(t, p.Position, 6);
    t += ' ';
    PadRight(t, p.PlayerType, 4);
    t += " [";
    PadRight(t, p.BWCR, 5);
    t += ']';
    p.DisplayText = t.left(37);
    p.LongText = t;
}

// The players and boxes of an open of the section text, as the old reader made them.
bool Open(QString text, std::vector<PlayerRec>& squad, QStringList& boxes, int physioNo)
{
    // The added CRLF and the removed last piece make the final line count whether or not the text
    // ended with one; "a\r\n" gives "a" and an empty line, which is later skipped.
    text += "\r\n";
    squad.assign(1, PlayerRec{});
    QStringList lines = text.split("\r\n");
    lines.removeLast();
    // Numeric columns start as 0.0 and text columns as empty strings; the vector is reused for
    // every line.
    std::vector<QVariant> c(32, QVariant(0.0));
    for (int i = 0; i < 32; ++i)
        if (kTypes[i] == 'T') c[i] = QVariant(QString());
    for (const QString& line : lines) {
        const int stored = static_cast<int>(squad.size()) - 1;
        c[29] = QString("No");
        c[30] = QString("N");
        c[31] = QString("No");
        // A parse failure warns but does not stop the open; the line goes on with whatever values
        // it holds.
        if (!ParseCsvValues(line, c))
            boxes << "CORRUPTION DETECTED\r\rWarning : I have detected a corruption in player number " +
                         QString::number(stored + 1) +
                         ". I will attempt to continue but please check your squad carefully!";
        // Blank lines are skipped only after the corruption check, so they still raise the warning
        // when parsing fails.
        if (line.trimmed().isEmpty()) continue;
        // Every column is type-checked before any record is built, so the first bad column stops
        // the open with no player made from that line.
        for (int i = 0; i < 32; ++i) {
            try {
                if (kTypes[i] == 'I') ToInt(c[i]);
                if (kTypes[i] == 'S') ToSingle(c[i]);
            } catch (const Fault& f) {
                boxes << "FILE OPEN ERROR\r\rError (" + QString::number(f.number) + ") " + f.description +
                             "\r\rFile : " + gTeamFile + "\rPlayer : " + vb::Str(c[0]).trimmed() + ' ' +
                             vb::Str(c[1]).trimmed() + "\rColumn : " + QString::number(i + 1) + "\rValue : " +
                             vb::Str(c[i]).trimmed() + "\r\rUnable to proceed...";
                return false;
            }
        }
        PlayerRec p;
        p.PlayerNo = ToInt(c[0]);
        p.Name = platform::ToUpperCp1252(vb::Str(c[1]));
        p.Age = ToInt(c[2]);
        p.Level = ToInt(c[3]);
        p.BaseLevel = ToInt(c[4]);
        p.Category = vb::Str(c[5]);
        p.Position = vb::Str(c[6]);
        p.PlayerType = vb::Str(c[7]);
        // Column 9 gives both Out and OutLeft; only OutLeft is changed by the physio rule below.
        p.Out = p.OutLeft = ToInt(c[8]);
        p.Status = vb::Str(c[9]);
        p.Played = ToInt(c[10]);
        p.Goals = ToInt(c[11]);
        p.Dps = ToInt(c[12]);
        p.QualPoints = ToSingle(c[13]);
        p.OopPoints = ToSingle(c[14]);
        p.Wage = ToInt(c[15]);
        p.ContractLength = ToInt(c[16]);
        p.WageOffer = ToInt(c[17]);
        p.OfferLength = ToInt(c[18]);
        p.CareerPlayed = ToInt(c[19]);
        p.CareerGoals = ToInt(c[20]);
        p.RepCaps = ToInt(c[21]);
        p.RepGoals = ToInt(c[22]);
        p.Nation = vb::Str(c[23]);
        p.IntCaps = ToInt(c[24]);
        p.IntGoals = ToInt(c[25]);
        p.CaptainGames = ToInt(c[26]);
        p.BWCR = vb::Str(c[27]);
        p.Discovered = vb::Str(c[28]);
        p.Column30 = vb::Str(c[29]);
        p.RiseFade = vb::Str(c[30]);
        p.XMarker = vb::Str(c[31]);
        p.Index = static_cast<int>(squad.size());
        // MatchUsage is one space per match of the session, never a negative length.
        p.MatchUsage = QString(std::max(0, GetSessionMatchCount(gSessionNo)), ' ');
        if (p.XMarker == "Yes" && p.Age <= 18 && p.BaseLevel == 0) p.XMarker = "No";
        if (p.Position == "GK") {
            p.Category = "---";
            p.BWCR = "--/--";
        }
        if (p.PlayerNo == physioNo && p.Status == "I" && p.OutLeft > 60) {
            p.OutLeft = 0;
            p.Level = std::max(0, p.BaseLevel - 2);
        }
        PlayerText(p);
        DataCalcPlayerValue(p, TeamDivision());
        squad.push_back(p);
    }
    return true;
}

QString Line(const PlayerRec& p)
{
    const QString n[] = {QString::number(p.PlayerNo), p.Name, QString::number(p.Age), QString::number(p.Level),
                         QString::number(p.BaseLevel), p.Category, p.Position, p.PlayerType, QString::number(p.Out),
                         p.Status, QString::number(p.Played), QString::number(p.Goals), QString::number(p.Dps),
                         vb::SingleText(p.QualPoints), vb::SingleText(p.OopPoints), QString::number(p.Wage),
                         QString::number(p.ContractLength), QString::number(p.WageOffer),
                         QString::number(p.OfferLength), QString::number(p.CareerPlayed),
                         QString::number(p.CareerGoals), QString::number(p.RepCaps), QString::number(p.RepGoals),
                         p.Nation, QString::number(p.IntCaps), QString::number(p.IntGoals),
                         QString::number(p.CaptainGames), p.BWCR, p.Discovered, p.Column30, p.RiseFade, p.XMarker};
    return QStringList(std::begin(n), std::end(n)).join(',');
}

// Records each message box prompt and answers OK; input boxes are cancelled and file dialogs
// return nothing.
struct Recorder : platform::ModalHandler {
    QStringList boxes;
    int msgBox(const QString& prompt, int, const QString&) override
    {
        boxes << prompt;
        return platform::vbOK;
    }
    QString inputBox(const QString&, const QString&, const QString&, bool* ok) override
    {
        if (ok) *ok = false;
        return {};
    }
    QString fileDialog(const platform::FileDialogRequest&) override { return {}; }
    int showModal(QDialog*, platform::FormKeep) override { return 0; }
};

} // namespace oldsquad

TEST(SquadStore, ReadsAndWritesEveryLineAsTheVariantRoutinesDid)
{
    // Values of every kind a squad line may hold, good and odd; most lines take their numbers from
    // the first list so that the open goes on past them.
    const QStringList numbers = {"0", "12", " 7 ", "-3", "+4", "1.5", ".5", "2.25", "-0", "-.75", "3.", "1e3",
                                 "1E+2", " 2 5", "32767", "32767.5", "-32768.4", "32766.5", "TRUE", "false",
                                 "0.1234567890123456789", "12345678901234567", "7e-5", "99999.75", "-1.5e-7"};
    const QStringList odd = {"", " ", "abc", "JONES", "O'NEIL", "\"QUOTED\"", "\"A", "12abc", "0x10", "inf", "nan",
                             "..", "-", "+", "e5", "1 e5", "1e39", "-1e39", "3.5e38", "40000", "1e10", "2d3",
                             QString::fromUtf8("\xc3\xa9t\xc3\xa9"), QString::fromUtf8("stra\xc3\x9f" "e"), "True ",
                             "\tfalse", "1\r2", "No", "Yes", "N", "R", "GK", "--/--", "1e400", "-1e-400"};
    SquadEnv env;
    // A fixed seed makes each run generate the same squads.
    std::mt19937 random(40);
    auto pick = [&](const QStringList& from) { return from[static_cast<int>(random() % from.size())]; };
    int players = 0, refused = 0;
    for (int round = 0; round < 300; ++round) {
        QStringList lines;
        const int count = 1 + static_cast<int>(random() % 20);
        for (int l = 0; l < count; ++l) {
            // One kind in 20 is a blank line, kind 1 has 25 to 36 values, and kind 2 takes an odd
            // value in 1 of 20 columns instead of 1 of 1500.
            const unsigned kind = random() % 20;
            if (kind == 0) {
                lines << (random() % 2 ? "" : "  ");
                continue;
            }
            const int values = kind == 1 ? 25 + static_cast<int>(random() % 12) : 32;
            QStringList v;
            for (int i = 0; i < values; ++i) {
                // Values past the 32nd column are treated as text.
                const char type = i < 32 ? oldsquad::kTypes[i] : 'T';
                if (random() % (kind == 2 ? 20 : 1500) == 0)
                    v << pick(odd);
                else if (type == 'T')
                    v << (random() % 4 ? pick(odd) : pick(numbers));
                else
                    v << (random() % 80 ? QString::number(random() % 30) : pick(numbers));
            }
            lines << v.join(',');
        }
        const QString section = lines.join("\r\n");
        // Player 4 is the physio's player, so the physio rule is run whenever a generated line has
        // that number.
        env.WriteFile("team.Vyd", "[Physio]\r\nPhysioPlayerNo=4\r\n[Squad Details]\r\n" + section.toUtf8() +
                                      "\r\n\r\n[Team]\r\nName=X\r\n");
        gTeamFile = env.Path("team.Vyd");
        QString text;
        // The reference reads the same section text that the store reads.
        ASSERT_TRUE(DataTextRetrieve("[Squad Details]", text, true));
        std::vector<PlayerRec> expected;
        QStringList expectedBoxes;
        const bool expectedOk = oldsquad::Open(text, expected, expectedBoxes, 4);

        // gSquad is held here to show that a refused open leaves it untouched.
        const std::vector<PlayerRec> held = gSquad;
        oldsquad::Recorder boxes;
        platform::SetModalHandler(&boxes);
        const bool ok = DataOpenTeam();
        platform::SetModalHandler(nullptr);
        SCOPED_TRACE(section.toStdString());
        ASSERT_EQ(ok, expectedOk);
        ASSERT_EQ(boxes.boxes, expectedBoxes);
        players += static_cast<int>(expected.size()) - 1;
        if (!ok) {
            // A read that stops keeps the squad held before, never the players read up to the fault.
            ASSERT_EQ(gSquad, held);
            ++refused;
            continue;
        }
        ASSERT_EQ(gSquad.size(), expected.size());
        for (std::size_t i = 1; i < expected.size(); ++i) {
            ASSERT_EQ(gSquad[i], expected[i]) << i;
            // Written back: the same line as the old writer's.
            ASSERT_EQ(SquadLine(gSquad[i]), oldsquad::Line(gSquad[i]));
        }
    }
    // The generated squads reach both ends: many players read, and opens refused.
    EXPECT_GT(players, 1000) << refused;
    // The bounds make sure both paths are taken: some opens refused and most read.
    EXPECT_GT(refused, 30);
    EXPECT_LT(refused, 270);

    // Any value a record may hold is written as before, Singles of every size and precision too.
    PlayerRec p = gSquad.size() > 1 ? gSquad[1] : PlayerRec{};
    // The whole numbers include the bounds of 16-bit and 32-bit integers.
    const int wholes[] = {0, 1, -1, 9, 10, -10, 32767, -32768, 2147483647, -2147483647 - 1};
    for (int n = 0; n < 20000; ++n) {
        float f;
        // There are four kinds of Single: quarters from -500000 to 499999.75, hundredths from -10
        // to 9.99, raw bit patterns that include infinities and NaNs, and small integers scaled by
        // powers of two from 2^-30 to 2^29.
        switch (n % 4) {
        case 0: f = static_cast<float>(static_cast<int>(random() % 4000000) - 2000000) / 4.0f; break;
        case 1: f = static_cast<float>(static_cast<int>(random() % 2000) - 1000) / 100.0f; break;
        case 2: {
            const quint32 bits = static_cast<quint32>(random());
            std::memcpy(&f, &bits, sizeof f);
            break;
        }
        default: f = static_cast<float>(std::ldexp(static_cast<double>(random() % 1000), static_cast<int>(random() % 60) - 30));
        }
        p.QualPoints = f;
        p.OopPoints = -f;
        p.Wage = wholes[n % 10];
        // The cast to int may make the age negative.
        p.Age = static_cast<int>(random());
        ASSERT_EQ(SquadLine(p), oldsquad::Line(p)) << f;
    }
}
