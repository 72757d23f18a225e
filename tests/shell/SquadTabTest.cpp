/*
 * Tests the squad grid's text rules, squad renumbering and the squad tab frmTab3. PlayerGridRow,
 * PlayerGridCells, CommitSquadText and CommitSquadChoice are checked on single records.
 * ChangePlayerNumber runs on RenumberEnv, whose team file names players in every section by the
 * references Reference builds. Those tests check that gSquad, gCaptainNo, the team file and the
 * auxiliary file move together, or stay as they were when write, sync or permission faults are
 * injected. SquadTabEnv adds lookup tables and filler players, then loads, shows and activates the
 * form. Its destructor unloads the form only while Tag says "Loaded", and Enter moves the current
 * cell so the tab's editors open and commit.
 */
#include "core/Globals.h"
#include "core/SquadStore.h"
#include "platform/AtomicFile.h"
#include "platform/Modal.h"
#include "platform/ProfileFile.h"
#include "platform/System.h"
#include "platform/WindowServices.h"
#include "shell/SquadGrid.h"
#include "shell/SquadNumbers.h"
#include "shell/ui/MouseWheel.h"
#include "shell/ui/frmDeletePlayer.h"
#include "shell/ui/frmPlayer.h"
#include "shell/ui/frmTab3.h"
#include "support/ScriptedModal.h"
#include "support/Squads.h"
#include "support/TestEnv.h"
#include "support/TabKeys.h"
#include "support/Unreadable.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStringList>
#include <QTableWidget>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <string>

#include <unistd.h>

namespace {

// The form in which the team file names a player: the first 18 characters of his DisplayText,
// trimmed. DataGetPlayerDim gives a squad number's index in gSquad and 0 for a number not in the
// squad, in which case this reads the empty record in slot 0.
QString Reference(int no)
{
    return gSquad[static_cast<std::size_t>(DataGetPlayerDim(no))].DisplayText.left(18).trimmed();
}

} // namespace

TEST(SquadGrid, RowTextAndColumnWidths)
{
    ResetSharedState();
    PlayerRec p = TestPlayer::SquadMember(7, "SMITH").Levels(9).Category("A").Position("CF").Type("FUT").RiseFade("R");
    p.OutLeft = 2;
    p.QualPoints = 0.5f;
    p.OopPoints = 12;
    // Sixteen cells, with Rise/Fade last. OutLeft 2 is shown as "2", QualPoints 0.5 as ".5" and
    // OopPoints 12 as "12".
    EXPECT_EQ(PlayerGridRow(p), QStringLiteral("7\tSMITH\t25\t9\tA\tCF\tFUT\t2\t.5\t12\t10\t10\t10/10\tENG\tNo\tRiser"));
    // R and F are shown as words, while N and an empty code both show as five spaces.
    const std::vector<std::pair<QString, QString>> riseFade = {{"R", "Riser"}, {"F", "Fader"}, {"N", "     "}, {"", "     "}};
    for (const auto& [code, shown] : riseFade) {
        p.RiseFade = code;
        EXPECT_EQ(PlayerGridRow(p).section(QLatin1Char('\t'), 15), shown) << code.toStdString();
    }
    // The grid's cells are the row split at its tabs, a tab inside a name included.
    for (const QString& name : {QStringLiteral("SMITH"), QStringLiteral("J\tSMITH"), QStringLiteral("\t")}) {
        // With "J\tSMITH" the row has seventeen cells, and the cells follow the split row rather
        // than the record's fields.
        p.Name = name;
        EXPECT_EQ(PlayerGridCells(p), PlayerGridRow(p).split(QLatin1Char('\t'))) << name.toStdString();
    }
    // The column units add up to 66. SquadGridDivisor returns that sum for 18 and one more for 19,
    // and the tab test sizes its twenty-row grid in units of the viewport width over 67.
    int units = 0;
    for (int u : kSquadColumnUnits)
        units += u;
    EXPECT_EQ(units, 66);
    EXPECT_EQ(SquadGridDivisor(18), 66);
    EXPECT_EQ(SquadGridDivisor(19), 67);
}

TEST(SquadGrid, ColumnRules)
{
    ResetSharedState();
    struct Case {
        int col;
        const char* type;  // the player's type
        const char* typed;
        const char* refused;  // "" when accepted
        const char* shown;
    };
    // Each case commits text into one column of a fresh SMITH at level 8. Blanks in columns 7, 8,
    // 10 and 11 read as zero, while a blank BW/CR or nation gets its dashes. A name loses its
    // commas and is upper-cased, and an age must be at least 17. A level over 12 needs a STAR, and
    // a STAR needs at least 12.
    const std::vector<Case> cases = {
        {1, "----", "o,brien", "", "OBRIEN"},
        {1, "----", "", "Player must have a name...", ""},
        {2, "----", "", "Player must have an age...", ""},
        {2, "----", "16", "Invalid age...", ""},
        {2, "----", "17", "", "17"},
        {3, "----", "", "Player must have a level...", ""},
        {3, "FUT", "13", "Player must be a star player to be more than twelve levels...", ""},
        {3, "FUT", "12", "", "12"},
        {3, "STAR", "11", "A star player must have at least twelve levels...", ""},
        {3, "STAR", "12", "", "12"},
        {7, "----", "", "", "0"},
        {8, "----", "", "", "0.0"},
        {9, "----", "1.5", "", "1.5"},
        {10, "----", "", "", "0"},
        {11, "----", "", "", "0"},
        {12, "----", "abc", "Invalid BW/CR format...", ""},
        {12, "----", "ab/cd", "", "--/--"},
        {12, "----", "7/12", "", "07/12"},
        {12, "----", "", "", "--/--"},
        {13, "----", "sco", "", "SCO"},
        {13, "----", "", "", "---"},
    };
    for (const Case& c : cases) {
        const PlayerRec before = TestPlayer::SquadMember(7, "SMITH").Levels(8).Type(c.type);
        PlayerRec p = before;
        const SquadCellCommit r = CommitSquadText(p, c.col, QString::fromLatin1(c.typed));
        const QString what = QStringLiteral("col %1 '%2'").arg(c.col).arg(QString::fromLatin1(c.typed));
        if (*c.refused) {
            EXPECT_FALSE(r.accepted) << what.toStdString();
            EXPECT_EQ(r.message, QString::fromLatin1(c.refused)) << what.toStdString();
            // A refused commit leaves every field of the player as it was.
            EXPECT_EQ(p, before) << what.toStdString();
        } else {
            EXPECT_TRUE(r.accepted) << what.toStdString() << ": " << r.message.toStdString();
            EXPECT_EQ(r.cellText, QString::fromLatin1(c.shown)) << what.toStdString();
        }
    }

    // The level moves with the base level; the values land in their fields.
    PlayerRec p = TestPlayer::SquadMember(7, "SMITH").BaseLevel(8).Level(9);
    ASSERT_TRUE(CommitSquadText(p, 3, "10").accepted);
    EXPECT_EQ(p.BaseLevel, 10);
    EXPECT_EQ(p.Level, 11);
    // Column 7 writes both OutLeft and Out.
    ASSERT_TRUE(CommitSquadText(p, 7, "3").accepted);
    EXPECT_EQ(p.OutLeft, 3);
    EXPECT_EQ(p.Out, 3);
    ASSERT_TRUE(CommitSquadText(p, 13, "wal").accepted);
    EXPECT_EQ(p.Nation, QStringLiteral("WAL"));
    ASSERT_TRUE(CommitSquadText(p, 1, "jones").accepted);
    EXPECT_TRUE(p.DisplayText.contains("JONES"));  // rebuilt for the lists that show him
    // The five-space label is stored as a single space and shown as five spaces again.
    CommitSquadChoice(p, 15, QStringLiteral("     "));
    EXPECT_EQ(p.RiseFade, QStringLiteral(" "));
    EXPECT_EQ(PlayerGridRow(p).section(QLatin1Char('\t'), 15), QStringLiteral("     "));
    CommitSquadChoice(p, 15, QStringLiteral("Fader"));
    EXPECT_EQ(p.RiseFade, QStringLiteral("F"));
}

namespace {

// A squad of 3 JONES, 7 SMITH (captain) and 12 BROWN in a team file whose orders name them in
// every section that refers to players; the session has three matches, one more than the
// league's usual two.
struct RenumberEnv : TestEnv {
    RenumberEnv()
    {
        gAppTitle = QStringLiteral("Gafferly");
        gNoPlayers = 25;
        gNoMatches = 2;
        gNoSessions = 1;
        gSessionNo = 1;
        gCoachingSlots = 6;
        gTransferSlots = 6;
        gWageSlots = 9;
        gFixturesLoaded = true;
        gFixtures.resize(2);
        // Slot 0 is unused, so four slots hold matches 1 to 3, each a league match.
        gFixtures[1].Fixtures.resize(4);
        for (int m = 1; m <= 3; ++m)
            gFixtures[1].Fixtures[static_cast<std::size_t>(m)].Competition = QStringLiteral("LEAGUE");
        gCaptainNo = 7;
        gSquad = {PlayerRec{}, TestPlayer::SquadMember(3, "JONES"), TestPlayer::SquadMember(7, "SMITH"),
                  TestPlayer::SquadMember(12, "BROWN")};
        // Each player's Index is set to his slot, and his display text is built now, since
        // Reference cuts the references from it.
        for (std::size_t i = 1; i < gSquad.size(); ++i) {
            gSquad[i].Index = static_cast<int>(i);
            DataPlayerText(gSquad[i]);
        }
        gTeamFile = Path(QStringLiteral("ROVERS.Vyd"));
        const QString s7 = Reference(7), j3 = Reference(3), b12 = Reference(12);
        // Each Team line is made of groups of a two-digit squad number and one more character.
        // "073032124" is 07, 03 and 12, so renumbering 7 to 15 gives "153032124". Match2's line is
        // empty, and Match3 names 12 and 7.
        WriteFile(QStringLiteral("ROVERS.Vyd"),
                  QStringLiteral("[Team]\nCaptainPlayerNo=%1\nPenaltyPlayerNo=%2\n[Coaching]\nCoachPlayerNo1=%2\n"
                                 "CoachPlayerNo6=%1\n[Physio]\nPhysioPlayerNo=%3\n[Transfers]\nTransferPlayer6=%1\n"
                                 "[Wages]\nWagePlayer9=%2\n[Roller]\nRollerPlayerNo=%1\n"
                                 "[Match1]\nTeam=073032124\nMarker1=%1\n[Match2]\nTeam=\nMarker2=%2\n"
                                 "[Match3]\nTeam=121075\nMarker1=%1\n")
                      .arg(s7, j3, b12));
    }
    // ProfileForget drops what is held for the file, so each read comes from the bytes on disk.
    QString Key(const QString& section, const QString& key) const
    {
        platform::ProfileForget(gTeamFile);
        return platform::GetPrivateProfileString(section, key, "", 128, gTeamFile);
    }
    // Squad numbers in gSquad order, skipping the empty slot 0.
    std::vector<int> Numbers() const
    {
        std::vector<int> n;
        for (std::size_t i = 1; i < gSquad.size(); ++i)
            n.push_back(gSquad[i].PlayerNo);
        return n;
    }
};

} // namespace

TEST(Renumbering, FreeNumberMovesThePlayerAndEveryReference)
{
    RenumberEnv env;
    const QString oldRef = Reference(7);
    // 15 is free, so SMITH simply moves; the squad stays ordered by number, which puts him last.
    ASSERT_TRUE(ChangePlayerNumber(7, 15));
    EXPECT_EQ(env.Numbers(), (std::vector<int>{3, 12, 15}));
    EXPECT_EQ(gSquad[3].Name, QStringLiteral("SMITH"));
    EXPECT_EQ(gCaptainNo, 15);
    const QString newRef = Reference(15);
    // His reference is rebuilt from the new number, and every key that held the old one must now
    // hold this one.
    EXPECT_NE(newRef, oldRef);
    EXPECT_TRUE(newRef.startsWith("15C")) << newRef.toStdString();
    for (const auto& [section, key] : std::vector<std::pair<QString, QString>>{{"Team", "CaptainPlayerNo"},
                                                                                 {"Coaching", "CoachPlayerNo6"},
                                                                                 {"Transfers", "TransferPlayer6"},
                                                                                 {"Roller", "RollerPlayerNo"},
                                                                                 {"Match1", "Marker1"},
                                                                                 {"Match3", "Marker1"}})
        EXPECT_EQ(env.Key(section, key), newRef) << (section + " " + key).toStdString();
    // JONES, the penalty taker, is untouched.
    EXPECT_EQ(env.Key("Team", "PenaltyPlayerNo"), Reference(3));
    EXPECT_EQ(env.Key("Match1", "Team"), QStringLiteral("153032124"));
    EXPECT_EQ(env.Key("Match3", "Team"), QStringLiteral("121155"));  // beyond the league's usual match count
}

TEST(Renumbering, SwapRewritesBothPlayersInOnePass)
{
    RenumberEnv env;
    ScriptedModal modal;  // no doubt box: his own new references are not taken for another's
    // 3 is JONES's number, so the two swap: every reference to either is rewritten in the same
    // pass. The captaincy goes with SMITH to 3, and JONES's penalty, coaching, wage and marker
    // keys go to 7.
    ASSERT_TRUE(ChangePlayerNumber(7, 3));
    EXPECT_EQ(env.Numbers(), (std::vector<int>{3, 7, 12}));
    EXPECT_EQ(gSquad[1].Name, QStringLiteral("SMITH"));
    EXPECT_EQ(gSquad[2].Name, QStringLiteral("JONES"));
    EXPECT_EQ(gCaptainNo, 3);
    // The line-up 07, 03, 12 becomes 03, 07, 12.
    EXPECT_EQ(env.Key("Match1", "Team"), QStringLiteral("033072124"));
    EXPECT_EQ(env.Key("Team", "CaptainPlayerNo"), Reference(3));
    EXPECT_TRUE(Reference(3).contains("SMITH"));
    EXPECT_EQ(env.Key("Team", "PenaltyPlayerNo"), Reference(7));
    EXPECT_EQ(env.Key("Coaching", "CoachPlayerNo1"), Reference(7));
    EXPECT_EQ(env.Key("Wages", "WagePlayer9"), Reference(7));
    EXPECT_EQ(env.Key("Match2", "Marker2"), Reference(7));
    EXPECT_EQ(env.Key("Physio", "PhysioPlayerNo"), Reference(12));
}

TEST(Renumbering, TheSquadIsWrittenWithTheReferencesInOneWrite)
{
    RenumberEnv env;
    // An empty [Squad Details] section is added, so the squad is written into the team file as
    // well.
    env.WriteFile(QStringLiteral("ROVERS.Vyd"), env.ReadFile(QStringLiteral("ROVERS.Vyd")) + "[Squad Details]\r\n");
    platform::ProfileForget(gTeamFile);
    // Counting disk writes shows that the references and the squad go to disk in a single write.
    const int writes = platform::ProfileDiskWriteCount();
    ASSERT_TRUE(ChangePlayerNumber(7, 3));
    EXPECT_EQ(platform::ProfileDiskWriteCount(), writes + 1);

    // What a kill right now would leave: the swapped line-up and the swapped squad.
    const QByteArray onDisk = env.ReadFile(QStringLiteral("ROVERS.Vyd"));
    EXPECT_TRUE(onDisk.contains("Team=033072124")) << onDisk.toStdString();
    QStringList squad;
    for (std::size_t i = 1; i < gSquad.size(); ++i)
        squad << SquadLine(gSquad[i]);
    // The squad section ends the file: one SquadLine per player joined by CRLF, then a blank line.
    EXPECT_TRUE(onDisk.endsWith(("[Squad Details]\r\n" + squad.join("\r\n") + "\r\n\r\n").toLatin1()))
        << onDisk.toStdString();
    EXPECT_TRUE(squad.at(0).startsWith("3,SMITH")) << squad.at(0).toStdString();

    // Leaving the tab then has nothing left to write.
    EXPECT_TRUE(DataSaveTeam());
    // The file is unchanged byte for byte.
    EXPECT_EQ(env.ReadFile(QStringLiteral("ROVERS.Vyd")), onDisk);
}

namespace {
// Fails the writes of the auxiliary file staged beside it ("ROVERS.Aux.~XXXXXX~"), as a full
// disk would; every other write goes through.
ssize_t FailStagedAuxWrites(int fd, const void* data, size_t size)
{
    char target[4096];
    // readlink on /proc/self/fd/N gives the path the descriptor was opened on. It adds no
    // terminator, so only the first n bytes are read.
    const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), target, sizeof target);
    if (n > 0 && QString::fromLocal8Bit(target, int(n)).contains(QStringLiteral("/ROVERS.Aux.~"))) {
        // Returning -1 with ENOSPC is how write reports a full disk.
        errno = ENOSPC;
        return -1;
    }
    return ::write(fd, data, size);
}
} // namespace

// The penalty taker renumbered: the backup of him in the auxiliary file names his new number
// from the same moment as the team file, written in one set with it (the rest of that file as
// it was). Another player's renumbering leaves the file alone. A set that cannot be written
// changes neither file nor the squad, and its box names the file that refused and why when
// that can be seen.
TEST(Renumbering, ThePenaltyTakersBackupFollowsHimWithTheTeamFile)
{
    enum Fault { None, FullDisk, ReadOnlyAux, ReadOnlyFolder };
    struct Case {
        int from;
        Fault fault;
        const char* refused;  // the file the box names, and why
        const char* why;
    } cases[] = {
        {3, None, nullptr, nullptr},
        {12, None, nullptr, nullptr},
        {3, FullDisk, "ROVERS.Aux", "it could not be written"},
        {3, ReadOnlyAux, "ROVERS.Aux", "it is a read-only file"},
        {3, ReadOnlyFolder, "ROVERS.Vyd", "its folder is read-only"},
    };
    for (const Case& c : cases) {
        // Gives each case a unique label: for example, 3 + 100 * 2 is 203 for the read-only
        // auxiliary file.
        SCOPED_TRACE(c.from + 100 * c.fault);
        RenumberEnv env;
        gAuxFile = env.Path(QStringLiteral("ROVERS.Aux"));
        // The auxiliary file holds a backup of the penalty taker's reference and a second section
        // that must come through any write unchanged.
        const QByteArray aux = ("[Backup Settings]\r\nPenaltyPlayerNo=" + Reference(3) + "\r\n\r\n[Jotter]\r\nBuy a keeper.\r\n").toLatin1();
        env.WriteFile(QStringLiteral("ROVERS.Aux"), QString::fromLatin1(aux));
        const QByteArray team = env.ReadFile(QStringLiteral("ROVERS.Vyd"));
        const std::vector<PlayerRec> squad = gSquad;
        const QString taker = Reference(3);
        // Root writes into a folder whatever its mode bits say: here it is held to them.
        std::optional<HeldToModeBits> held;
        if (c.fault == ReadOnlyAux)
            ASSERT_TRUE(QFile::setPermissions(gAuxFile, QFileDevice::ReadOwner));
        if (c.fault == ReadOnlyFolder) {
            held.emplace();
            // Read and search without write on the folder, so nothing new can be created there,
            // and the team file is the one the box names.
            ASSERT_TRUE(QFile::setPermissions(env.Path(QString()), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        }
        ScriptedModal modal;
        if (c.refused)
            modal.MsgBox("FILE SAVE ERROR\r\rI was unable to save '" + env.Path(QString::fromLatin1(c.refused)) + "' (" +
                         c.why + ")...\r\rThe squad number has not been changed: your files are as they were.");
        // SetWriteFunction returns the hook it replaces, which is put back straight after the
        // call.
        const platform::WriteFunction realWrite = platform::SetWriteFunction(c.fault == FullDisk ? &FailStagedAuxWrites : nullptr);
        EXPECT_EQ(ChangePlayerNumber(c.from, 9), !c.refused);
        platform::SetWriteFunction(realWrite);
        EXPECT_TRUE(modal.Done());
        held.reset();
        // Write permission goes back on the folder before the files are read and the environment
        // removed.
        ASSERT_TRUE(QFile::setPermissions(env.Path(QString()),
                                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        if (c.refused) {
            EXPECT_EQ(env.ReadFile(QStringLiteral("ROVERS.Vyd")), team);
            EXPECT_EQ(gSquad, squad);
        }
        // Only a successful renumbering of JONES, the taker at 3, moves his reference to 9.
        // Renumbering BROWN at 12, or a refused set, leaves it as it was in both files.
        const QString takerNow = c.from == 3 && !c.refused ? Reference(9) : taker;
        EXPECT_EQ(env.Key("Team", "PenaltyPlayerNo"), takerNow);
        EXPECT_EQ(env.ReadFile(QStringLiteral("ROVERS.Aux")),
                  ("[Backup Settings]\r\nPenaltyPlayerNo=" + takerNow + "\r\n\r\n[Jotter]\r\nBuy a keeper.\r\n").toLatin1());
        // Only the two real files remain; Hidden is included so that a left-over staged file would
        // be listed.
        EXPECT_EQ(QDir(env.Path(QString())).entryList(QStringList{QStringLiteral("ROVERS.*")}, QDir::Files | QDir::Hidden),
                  (QStringList{QStringLiteral("ROVERS.Aux"), QStringLiteral("ROVERS.Vyd")}));
    }
}

namespace {
// A sync hook that reports an I/O error.
int FailingSync(int)
{
    errno = EIO;
    return -1;
}
} // namespace

TEST(Renumbering, AFileThatCannotBeWrittenChangesNothing)
{
    // Two ways to fail the team-file write: the file itself is read-only, or the sync of the new
    // file reports EIO.
    for (const bool readOnly : {true, false}) {
        SCOPED_TRACE(readOnly ? "read-only team file" : "the new file's sync fails");
        RenumberEnv env;
        const QByteArray before = env.ReadFile(QStringLiteral("ROVERS.Vyd"));
        const std::vector<PlayerRec> squad = gSquad;
        if (readOnly)
            QFile::setPermissions(gTeamFile, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
        const platform::SyncFunction realSync = platform::SetSyncFunction(readOnly ? nullptr : &FailingSync);
        {
            ScriptedModal modal;
            modal.MsgBox(QStringLiteral("ERROR WRITING TO INI FILE"));
            EXPECT_FALSE(ChangePlayerNumber(7, 3));
        }
        platform::SetSyncFunction(realSync);
        // Write permission goes back so the file can be read and removed afterwards.
        QFile::setPermissions(gTeamFile, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        EXPECT_EQ(env.ReadFile(QStringLiteral("ROVERS.Vyd")), before);
        EXPECT_EQ(gSquad, squad);
        // The captain number in memory also stays at 7.
        EXPECT_EQ(gCaptainNo, 7);
        EXPECT_EQ(env.Key("Team", "CaptainPlayerNo"), Reference(7));
    }
}

TEST(Renumbering, AnotherNameUnderTheNumberIsLeftWithADoubtNamingItsPlayer)
{
    struct Case {
        const char* key;
        const char* value;
        int from, to;
        const char* named;  // whose new reference the box names
    };
    // In the swap the doubt is JONES's, who takes number 7.
    for (const Case& c : {Case{"CaptainPlayerNo", " 7   SOMEONE ELSE", 7, 9, "SMITH"},
                          Case{"PenaltyPlayerNo", " 3   SOMEONE ELSE", 7, 3, "JONES"}}) {
        SCOPED_TRACE(c.value);
        RenumberEnv env;
        // The team file is replaced by one key whose text starts with the number but names someone
        // else, so it is not taken as a reference to rewrite.
        env.WriteFile(QStringLiteral("ROVERS.Vyd"), QStringLiteral("[Team]\n%1=%2\n").arg(c.key, c.value));
        platform::ProfileForget(gTeamFile);
        ScriptedModal modal;
        modal.MsgBox(QStringLiteral("I'M NOT SURE THAT WAS RIGHT..."));
        ASSERT_TRUE(ChangePlayerNumber(c.from, c.to));
        // The key keeps its text; the comparison trims because the value is read back without its
        // leading space.
        EXPECT_EQ(env.Key("Team", c.key), QString::fromLatin1(c.value).trimmed());
        ASSERT_EQ(modal.seen.size(), 1u);
        EXPECT_EQ(modal.seen[0].style, platform::vbInformation);
        // The box names whoever now carries c.named. SMITH leaves 7 for 9, so slot lookup for 7
        // gives 0 and 9 is used; in the swap JONES takes 7, the from number.
        const int named = DataGetPlayerDim(c.from) && gSquad[DataGetPlayerDim(c.from)].Name == c.named ? c.from : c.to;
        EXPECT_TRUE(modal.seen[0].text.contains("'" + Reference(named) + "'")) << modal.seen[0].text.toStdString();
        EXPECT_TRUE(Reference(named).contains(c.named));
    }
}

namespace {

// The tab loaded and shown on a squad of twenty, as tab management shows it.
struct SquadTabEnv : RenumberEnv {
    // Built before the constructor body, which sets the tables and players and only then calls
    // Form_Load.
    frmTab3 form;

    explicit SquadTabEnv(int players = 20)
    {
        gPositions = {PositionRec{}, PositionRec{"GK"}, PositionRec{"D", 0, 0, 0, true}, PositionRec{"CF", 0, 0, 0, true}};
        gPlayerTypes = {PlayerTypeRec{}, PlayerTypeRec{"----"}, PlayerTypeRec{"SBY"}, PlayerTypeRec{"APP"},
                        PlayerTypeRec{"STAR"}};
        gCategories = {CategoryRec{}, CategoryRec{"---"}, CategoryRec{"A"}};
        gMaxApp = 4;
        gMaxUnqualApp = 2;
        // Filler defenders numbered from 13 upwards until gSquad has that many players after slot
        // 0. For 20 this adds 13 to 29, for 5 it adds 13 and 14, and for 3 it adds none.
        for (int no = 13; gSquad.size() <= static_cast<std::size_t>(players); ++no) {
            PlayerRec p = TestPlayer::SquadMember(no, QStringLiteral("PLAYER%1").arg(no)).Position("D").Category("A");
            DataPlayerText(p);
            DataPlayerAdd(p);
        }
        gClientWidth = 1000;
        gClientHeight = 400;
        form.Form_Load();
        form.show();
        // Waits until the window is exposed, so the viewport has its real width before
        // Form_Activate and before the column widths are checked.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
        form.Form_Activate();
    }
    ~SquadTabEnv()
    {
        // Unloads only a form that is still loaded, since several tests unload it themselves.
        if (form.Tag == QLatin1String("Loaded"))
            form.Form_Unload(TabFormKeyForTests());
        platform::SetNormalPointer();
    }
    QString Cell(int row, int col) const
    {
        // Rows are counted from 1, as the tab counts them, and a cell with no item reads as empty.
        QTableWidgetItem* item = form.grid->item(row - 1, col);
        return item ? item->text() : QString();
    }
    void Enter(int row, int col)
    {
        form.grid->setCurrentCell(row - 1, col);
        // Processing events lets the tab react to the new current cell, opening or closing its
        // editors, before the test looks.
        QCoreApplication::processEvents();
    }
};

} // namespace

TEST(SquadTab, ShowsTheSquadAndEditsInPlace)
{
    SquadTabEnv env(20);
    frmTab3& f = env.form;
    EXPECT_EQ(f.grid->rowCount(), 20);
    EXPECT_EQ(env.Cell(2, 1), QStringLiteral("SMITH"));
    EXPECT_EQ(f.grid->horizontalHeaderItem(15)->text(), QStringLiteral("Rise/Fade"));
    // One unit is the viewport width over 67, and the name column is 15 units wide.
    const double unit = f.grid->viewport()->width() / 67.0;
    EXPECT_EQ(f.grid->columnWidth(1), std::lround(15 * unit));

    // A refused level keeps the editor open with the reason in the status bar.
    env.Enter(2, 3);
    ASSERT_FALSE(f.txtEdit->isHidden());
    EXPECT_EQ(f.ActiveEditor, QStringLiteral("txtEdit"));
    // The level column edits the base level.
    EXPECT_EQ(f.txtEdit->text(), QString::number(gSquad[2].BaseLevel));
    f.txtEdit->setText(QStringLiteral("13"));
    EXPECT_FALSE(f.txtEdit_Validate());
    EXPECT_EQ(platform::StatusText(), QStringLiteral("Player must be a star player to be more than twelve levels..."));
    EXPECT_FALSE(f.txtEdit->isHidden());

    // Down commits and opens the editor on the next row, same column.
    f.txtEdit->setText(QStringLiteral("11"));
    QTest::keyClick(f.txtEdit, Qt::Key_Down);
    QCoreApplication::processEvents();
    EXPECT_EQ(gSquad[2].BaseLevel, 11);
    EXPECT_EQ(env.Cell(2, 3), QStringLiteral("11"));
    EXPECT_EQ(platform::StatusText(), QString());
    // Row() counts from 1.
    EXPECT_EQ(f.Row(), 3);
    EXPECT_FALSE(f.txtEdit->isHidden());
    QTest::keyClick(f.txtEdit, Qt::Key_Up);
    QTest::keyClick(f.txtEdit, Qt::Key_Up);
    QTest::keyClick(f.txtEdit, Qt::Key_Up);  // row 1 has no row above
    EXPECT_EQ(f.Row(), 1);

    // A list column: the chosen code goes into the player when the list is left.
    env.Enter(2, 5);
    ASSERT_FALSE(f.cboPos->isHidden());
    EXPECT_EQ(f.ActiveEditor, QStringLiteral("cboPos"));
    f.cboPos->setCurrentText(QStringLiteral("GK"));
    // Moving to another cell leaves the list, which commits GK and hides it.
    env.Enter(3, 1);
    EXPECT_TRUE(f.cboPos->isHidden());
    EXPECT_EQ(gSquad[2].Position, QStringLiteral("GK"));
    EXPECT_EQ(env.Cell(2, 5), QStringLiteral("GK"));

    // The tab going commits the open edit.
    f.txtEdit->setText(QStringLiteral("adams"));
    f.Form_Unload(TabFormKeyForTests());
    EXPECT_EQ(gSquad[3].Name, QStringLiteral("ADAMS"));
}

// A cell shows the stored value whole, whatever width the column is drawn with, and clicking
// through it leaves the player's line as it was read; only a new edit is held to the column's
// field, and one character more than it holds is refused.
TEST(SquadTab, ClickingThroughCellsKeepsStoredValuesWhole)
{
    SquadTabEnv env(3);
    frmTab3& f = env.form;
    PlayerRec& p = gSquad[1];
    p.Name = QStringLiteral("WOLSTENHOLME-FOTHER");  // wider than a new name may be
    // 32767 is the largest value a 16-bit signed field holds; the other values are also wider than
    // a new edit may be.
    p.Age = 32767;
    p.BaseLevel = p.Level = 12;
    p.OutLeft = p.Out = 12345;
    p.QualPoints = 10.5f;
    p.OopPoints = 123456.5f;
    p.Wage = 150;
    p.ContractLength = 9999;
    p.Nation = QStringLiteral("ENGLAND");
    DataPlayerText(p);
    // The player's line as read, which every step below compares against.
    const QString line = SquadLine(p);
    // Reloaded so the grid is built from the oversized values.
    f.Form_Unload(TabFormKeyForTests());
    f.Form_Load();
    f.Form_Activate();

    struct Column {
        int col;
        const char* shown;
        const char* typed;  // into the emptied box, one character more than its field holds
        const char* kept;
    };
    // The name takes 15 characters, the age 2 digits, the counts up to 32767 and the points one
    // decimal. Column 13 has nothing to type and is skipped in the second loop.
    const Column columns[] = {
        {1, "WOLSTENHOLME-FOTHER", "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNO"},
        {2, "32767", "123", "12"},
        {7, "12345", "327670", "32767"},
        {8, "10.5", "1234.56", "1234.5"},
        {9, "123456.5", "1234.56", "1234.5"},
        {10, "150", "327670", "32767"},
        {11, "9999", "327670", "32767"},
        {13, "ENGLAND", "", ""},
    };
    for (const Column& c : columns) {
        SCOPED_TRACE(c.col);
        env.Enter(1, c.col);
        ASSERT_FALSE(f.txtEdit->isHidden());
        EXPECT_EQ(f.txtEdit->text(), QString::fromLatin1(c.shown));
        // A list column, so leaving for it closes the text editor with no new edit made.
        env.Enter(2, 4);  // a list's cell
        EXPECT_TRUE(f.txtEdit->isHidden());
        EXPECT_EQ(env.Cell(1, c.col), QString::fromLatin1(c.shown));
        // Passing through the cell left the stored line unchanged.
        EXPECT_EQ(SquadLine(gSquad[1]), line);
    }
    f.Form_Unload(TabFormKeyForTests());
    EXPECT_EQ(SquadLine(gSquad[1]), line);

    f.Form_Load();
    f.Form_Activate();
    for (const Column& c : columns) {
        if (!*c.typed)
            continue;
        SCOPED_TRACE(c.col);
        env.Enter(2, c.col);
        // Emptied first, so the keyed text alone is held to the field's limit.
        f.txtEdit->clear();
        platform::SetStatusText(QString());
        QTest::keyClicks(f.txtEdit, QString::fromLatin1(c.typed));
        EXPECT_EQ(f.txtEdit->text(), QString::fromLatin1(c.kept));
        // The refused character leaves a message in the status bar, which was cleared just before.
        EXPECT_FALSE(platform::StatusText().isEmpty());
        // Puts back the row's shown value, so leaving the cell commits nothing new.
        f.txtEdit->setText(env.Cell(2, c.col));
        env.Enter(3, 4);
    }
}

// The page loaded again shows the squad as it is now, from the first cell, whatever the last
// visit left: a player gone, a name changed, another cell chosen.
TEST(SquadTab, LoadedAgainShowsTheSquadAsItIsNowFromTheFirstCell)
{
    SquadTabEnv env(20);
    frmTab3& f = env.form;
    // Leaves row 12, column 3 current with its editor open.
    env.Enter(12, 3);
    f.Form_Unload(TabFormKeyForTests());
    // The last player, number 29, is removed while the tab is unloaded.
    gSquad.pop_back();
    gSquad[2].Name = QStringLiteral("JONES");
    DataPlayerText(gSquad[2]);
    f.Form_Load();
    EXPECT_EQ(f.grid->rowCount(), 19);
    EXPECT_EQ(env.Cell(2, 1), QStringLiteral("JONES"));
    EXPECT_EQ(env.Cell(19, 1), gSquad[19].Name);
    // Row index 19 from zero would be a twentieth row, which no longer exists.
    EXPECT_EQ(f.grid->item(19, 1), nullptr);
    EXPECT_EQ(f.grid->currentRow(), 0);
    EXPECT_EQ(f.grid->currentColumn(), 0);
    EXPECT_EQ(f.grid->selectedItems().size(), 1);
    EXPECT_TRUE(f.txtEdit->isHidden());
}

TEST(SquadTab, WheelScrollsByWholeRowsWhileTheTabIsShown)
{
    SquadTabEnv env(20);
    frmTab3& f = env.form;
    QWidget* cells = f.grid->viewport();
    // There must be room to scroll past two rows for the steps below.
    ASSERT_GT(f.grid->verticalScrollBar()->maximum(), 2);
    // Sends a vertical wheel turn to the cells: 120 is one notch, and a positive turn rolls up.
    auto turn = [&](int delta) {
        const QPointF at(20, 20);
        QWheelEvent wheel(at, cells->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(cells, &wheel);
    };
    turn(120);
    EXPECT_EQ(f.TopRow(), 1);  // already at the top
    turn(-120);
    EXPECT_EQ(f.TopRow(), 2);
    turn(-60);
    EXPECT_EQ(f.TopRow(), 2);  // half a notch of a fine wheel waits for the other half
    turn(-60);
    EXPECT_EQ(f.TopRow(), 3);
    turn(120);
    // One notch up brings row 2 back to the top.
    EXPECT_EQ(f.TopRow(), 2);

    int keys = 0, rotation = 0;
    // WheelHook forwards each turn on the form as key flags and a rotation. Here the left button
    // and Control come through as 0x01 and 0x08.
    WheelHook(&f, [&](int k, int r, int, int) { keys = k; rotation = r; });
    QWheelEvent wheel(QPointF(5, 5), cells->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::LeftButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(cells, &wheel);
    EXPECT_EQ(keys, 0x01 | 0x08);
    EXPECT_EQ(rotation, -120);

    // Unloading drops the hook, so a turn afterwards reaches no callback.
    f.Form_Unload(TabFormKeyForTests());
    EXPECT_EQ(WheelHookedForm(), nullptr);
    rotation = 0;
    QApplication::sendEvent(cells, &wheel);
    EXPECT_EQ(rotation, 0);
}

TEST(SquadTab, NumberClickRenumbersOrIsRefused)
{
    SquadTabEnv env(5);
    frmTab3& f = env.form;
    {
        ScriptedModal modal;
        // The prompt asks again after each refusal: 26 is past the 25 allowed and "abc" is no
        // number. 20 is free, so it is taken.
        modal.Input(QStringLiteral("Please enter new squad number for SMITH\r\r( 1 to 25)"), QStringLiteral("26"))
            .MsgBox(QStringLiteral("USER ERROR\r\rThe value '26' is not a valid squad number...\r\rPlease input a number "
                                   "between 1 and 25"))
            .Input(QStringLiteral("Please enter"), QStringLiteral("abc"))
            .MsgBox(QStringLiteral("USER ERROR\r\rThe value 'abc'"))
            .Input(QStringLiteral("Please enter"), QStringLiteral("20"));
        // Column 0 is the number column, and entering it on row 2 asks for SMITH's new number.
        env.Enter(2, 0);
        // Waits briefly so any prompt left to the event loop has run before checking.
        QTest::qWait(1);
        EXPECT_TRUE(modal.Done());
        EXPECT_EQ(modal.seen.at(0).title, QStringLiteral("ENTER SQUAD NUMBER"));
    }
    // 3, 12, 13, 14, 20 (SMITH)
    EXPECT_EQ(env.Cell(2, 0), QStringLiteral("12"));
    EXPECT_EQ(env.Cell(5, 0), QStringLiteral("20"));
    EXPECT_EQ(env.Cell(5, 1), QStringLiteral("SMITH"));
    EXPECT_EQ(f.grid->rowCount(), 5);

    // Full-data mode: the number column does nothing.
    f.Form_Unload(TabFormKeyForTests());
    // LastSessionInfo=Yes puts the tab into full-data mode when it loads.
    env.WriteFile(QStringLiteral("ROVERS.Vyd"), QStringLiteral("[LastSession]\nLastSessionInfo=Yes\n"));
    platform::ProfileForget(gTeamFile);
    f.Form_Load();
    EXPECT_TRUE(f.FullDataMode);
    // Nothing is scripted, so the clicks below must open no prompt.
    ScriptedModal none;
    env.Enter(1, 0);
    QTest::qWait(1);
    env.Enter(2, 0);
    QTest::qWait(1);
    EXPECT_EQ(gSquad[1].PlayerNo, 3);
}

TEST(SquadTab, AddAndDeletePlayers)
{
    SquadTabEnv env(3);
    frmTab3& f = env.form;
    // Fills the player form as a purchase of a defender with wage, contract length and BW/CR. The
    // form opens with three kinds and a BW/CR of "--/--".
    const auto fillIn = [](QDialog* d, const char* no, const char* name) {
        auto* p = static_cast<frmPlayer*>(d);
        EXPECT_EQ(p->cboChoose->count(), 3);
        EXPECT_EQ(p->txtBWCR->text(), QStringLiteral("--/--"));
        p->cboChoose->setCurrentIndex(2);
        p->txtSquadNumber->setText(QString::fromLatin1(no));
        p->txtPlayer->setText(QString::fromLatin1(name));
        p->cboPos->setCurrentText(QStringLiteral("D"));
        p->txtAge->setText(QStringLiteral("24"));
        p->txtLevel->setText(QStringLiteral("7"));
        p->cboCat->setCurrentText(QStringLiteral("A"));
        p->cboType->setCurrentText(QStringLiteral("----"));
        p->txtBWCR->setText(QStringLiteral("5/6"));
        p->txtWage->setText(QStringLiteral("12"));
        p->txtWaglen->setText(QStringLiteral("3"));
    };
    {
        ScriptedModal modal;
        modal.Dialog([&](QDialog* d) {
            fillIn(d, "9", "GREEN");
            static_cast<frmPlayer*>(d)->cmdOK_Click();
            return int(QDialog::Accepted);
        });
        // Ok accepts, and the new player goes into the squad in number order.
        f.cmdAddPlayer->click();
    }
    // Between 7 and 12.
    EXPECT_EQ(f.grid->rowCount(), 4);
    EXPECT_EQ(env.Cell(3, 1), QStringLiteral("GREEN"));
    // 5/6 is stored in its normalised form.
    EXPECT_EQ(env.Cell(3, 12), QStringLiteral("05/06"));
    EXPECT_EQ(gSquad[3].Wage, 12);

    // Cancel, or Escape or the close box on the real form filled in, adds nothing, even after an
    // earlier Ok.
    for (const int leave : {0, ScriptedModal::kEscape, ScriptedModal::kCloseBox}) {
        ScriptedModal modal;
        if (leave)
            modal.Dialog(leave, [&](QDialog* d) { fillIn(d, "10", "WHITE"); });
        else
            modal.Dialog([](QDialog* d) {
                static_cast<frmPlayer*>(d)->cmdCancel_Click();
                return int(QDialog::Rejected);
            });
        f.cmdAddPlayer->click();
        // Five slots: the empty slot 0 and the four players.
        EXPECT_EQ(gSquad.size(), 5u) << leave;
        EXPECT_EQ(f.grid->rowCount(), 4) << leave;
        EXPECT_EQ(DataGetPlayerDim(10), 0) << leave;
    }

    // Delete: the current row's player is offered. Escape or the close box on the real form
    // asks nothing; No, Escape and the close box on the question keep him, Yes removes him.
    env.Enter(3, 2);
    for (const int leave : {ScriptedModal::kEscape, ScriptedModal::kCloseBox}) {
        ScriptedModal modal;
        // Leaving the delete form shows only that form, and no question follows.
        modal.Dialog(leave);
        f.cmdDelete->click();
        EXPECT_EQ(modal.seen.size(), 1u) << leave;
        EXPECT_EQ(gSquad.size(), 5u) << leave;
    }
    for (int answer : {int(platform::vbNo), ScriptedModal::kEscape, ScriptedModal::kCloseBox, int(platform::vbYes)}) {
        ScriptedModal modal;
        modal.Dialog([](QDialog* d) {
                 auto* del = static_cast<frmDeletePlayer*>(d);
                 // The current row's player is preselected at index 2, the third entry.
                 EXPECT_EQ(del->cboDelete->currentIndex(), 2);
                 del->cmdOK_Click();
                 return int(QDialog::Accepted);
             })
            .MsgBox(QStringLiteral("DELETE PLAYER FROM SQUAD ?\r\rAre you sure that you want to delete 9) GREEN from "
                                   "your squad ?"),
                    answer);
        f.cmdDelete->click();
        // A yes/no question with its second button, No, as the default.
        EXPECT_EQ(modal.seen.back().style, platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2);
        if (answer != platform::vbYes) {
            EXPECT_EQ(gSquad.size(), 5u) << answer;
            EXPECT_EQ(env.Cell(3, 1), QStringLiteral("GREEN")) << answer;
        }
    }
    // After Yes, GREEN's row is gone and BROWN moves up into row 3.
    EXPECT_EQ(f.grid->rowCount(), 3);
    EXPECT_EQ(env.Cell(3, 1), QStringLiteral("BROWN"));
    EXPECT_EQ(DataGetPlayerDim(9), 0);
}

TEST(SquadTab, DeleteWithAnEmptySquadDoesNothing)
{
    SquadTabEnv env(3);
    // Only slot 0 remains, so the squad has no players.
    gSquad.resize(1);
    env.form.Form_Unload(TabFormKeyForTests());
    // Reloaded so the grid is built from the empty squad.
    env.form.Form_Load();
    EXPECT_EQ(env.form.grid->rowCount(), 0);
    ScriptedModal none;  // no dialog, no question
    env.form.cmdDelete->click();
    EXPECT_EQ(gSquad.size(), 1u);
}
