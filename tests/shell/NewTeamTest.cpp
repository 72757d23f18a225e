/*
 * Tests how a new team file is made, both by DataNewFile writing the file and by the frmNewTeam
 * dialog that collects its values. NewTeamEnv sets the shared league globals and weather tables,
 * then loads the dialog, so each test starts from the same 12-session, 4-division, 10-team league.
 * FillTeam puts one team's values into the controls. The file tests compare the written file, byte
 * for byte, with golden text made from kGoldenHead, one kMatchBody per match and kGoldenTail, with
 * CRLF line ends; SectionLines pulls out single sections for narrower checks. The dialog tests
 * drive the controls with QTest clicks and keys, and list any expected message boxes in a
 * ScriptedModal.
 */
#include "core/Generic.h"
#include "core/Globals.h"
#include "core/NewTeamFile.h"
#include "platform/Modal.h"
#include "platform/ProfileFile.h"
#include "platform/System.h"
#include "shell/ui/frmNewTeam.h"
#include "support/ScriptedModal.h"
#include "support/TabKeys.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The golden strings use "\n", and the file is compared with "\r\n" line ends, so "A=\nB=\n"
// becomes "A=\r\nB=\r\n"; the argument is a copy, so replacing in place changes nothing outside.
QByteArray CrLf(QByteArray text) { return text.replace("\n", "\r\n"); }

// The lines between a section's header and the next header.
QStringList SectionLines(const QByteArray& file, const QString& section)
{
    QStringList result;
    bool inside = false;
    // The text is split on "\r\n", so the input must already have CRLF ends; the blank line before
    // the next header comes back as an empty string.
    for (const QString& line : QString::fromLatin1(file).split(QStringLiteral("\r\n"))) {
        // Any line that starts with '[' counts as a header. Only the first block with the
        // section's name is returned, and an absent section gives an empty list.
        if (line.startsWith(QLatin1Char('['))) {
            if (inside)
                break;
            // The name must match exactly, case included; "[Match1]" does not select "Match10".
            inside = line == QLatin1Char('[') + section + QLatin1Char(']');
        } else if (inside) {
            result << line;
        }
    }
    return result;
}

// A league, its weather tables and a loaded dialog set up the File > New way.
struct NewTeamEnv : TestEnv {
    frmNewTeam dialog;

    NewTeamEnv() : dialog(nullptr)
    {
        gAppDir = ProgramDir() + QLatin1Char('/');
        gDataDir = Path(QStringLiteral("Files"));
        QDir().mkpath(gDataDir);
        gNoSessions = 12;
        gNoMatches = 3;
        gNoDivisions = 4;
        gNoTeams = 10;
        gNoPlayers = 25;
        gMaxAggression = 5;
        gMinAggression = 1;
        gMaxMP = 14;
        gMaxApp = 3;
        gMaxUnqualApp = 2;
        gTransferDeadline = 9;
        gCoachingSlots = 2;
        gTransferSlots = 1;
        gWageSlots = 2;
        gAuctionSlots = 1;
        gUserName = QStringLiteral("J BLOGGS");
        // Two entries per table, so cboTemp and cboWind each list two items. HOT is the second
        // temperature, and that is what FillTeam's index 1 picks.
        gTemperatureTable.push_back(TemperatureRec{QStringLiteral("MILD")});
        gTemperatureTable.push_back(TemperatureRec{QStringLiteral("HOT")});
        gWindTable.push_back(CodeValueRec{QStringLiteral("CALM")});
        gWindTable.push_back(CodeValueRec{QStringLiteral("GALE")});
        // The dialog is built before the tables are filled, as the program loads it later.
        dialog.Form_Load();
        dialog.SetUpForNewFile();
    }

    // OK and Cancel leave the wait cursor on (see OKAndCancelSetTagAndHide), so the pointer is set
    // back as each environment ends.
    ~NewTeamEnv() { platform::SetNormalPointer(); }

    // The focus checks need the dialog to be the active window. A failed ASSERT here only returns
    // from this helper, and the calling test goes on.
    void ShowActive()
    {
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }

    // The combo items read "1" to n, so index i is written as i+1. Division 1 gives Division=2,
    // position 6 gives LeaguePos=7, and temperature 1 gives WeatherTemp=HOT in the golden file.
    void FillTeam()
    {
        dialog.txtTeamName->setText(QStringLiteral("ROVERS"));
        dialog.txtLeagueName->setText(QStringLiteral("NORTHERN"));
        dialog.cboSession->setCurrentIndex(2);
        dialog.cboDivision->setCurrentIndex(1);
        dialog.cboPosition->setCurrentIndex(6);
        dialog.txtSP->setText(QStringLiteral("2.5"));
        dialog.txtMP->setText(QStringLiteral("30"));
        dialog.txtAPP->setText(QStringLiteral("1"));
        dialog.txtTeamNo->setText(QStringLiteral("17"));
        dialog.cboTemp->setCurrentIndex(1);
        dialog.txtDerby1->setText(QStringLiteral("CITY"));
    }
};

// The body of one [MatchN] section, repeated once for each match. Its closing blank line separates
// it from the next header.
const QByteArray kMatchBody = R"(Opponent=
Competition=
Venue=
LeaguePos=
Offside=No
ZonalMarking=No
Aggression0=0
MPs0=0
Aggression1=0
MPs1=0
HAD/PD2=0
Captain2=0
Aggression2=0
MPs2=0
HAD/PD3=0
Captain3=0
Aggression3=0
MPs3=0
HAD/PD4=0
Captain4=0
Aggression4=0
MPs4=0
Team=
PlayingStyle=
Marker1=
Marking1=
Marker2=
Marking2=

)";

// League values come from NewTeamEnv and team values from FillTeam. WeatherWind is empty because
// no wind is chosen, and PPS=4 is the dialog's default.
const QByteArray kGoldenHead = R"([League]
LeagueName=NORTHERN
NoSessions=12
NoMatches=3
NoDivisions=4
NoTeams=10
NoPlayers=25
MaxAggression=5
MinAggression=1
MaxMP=14
MaxApp=3
MaxUnqualApp=2
TransferDeadLine=9

[Team]
TeamName=ROVERS
TeamNo=17
UserName=J BLOGGS
Division=2
LeaguePos=7
SessionNo=3
SPS=2.5
MPS=30
PPS=4
DPS=0
Discovered=1
Derby1=CITY
Derby2=
WeatherTemp=HOT
WeatherWind=
CashSent=0.00
CaptainPlayerNo=
PenaltyPlayerNo=
CaptainChanged=No

[Coaching]
CoachPlayerNo1=
CoachPlayerSP1=
CoachPlayerPS1=
CoachPlayerNo2=
CoachPlayerSP2=
CoachPlayerPS2=
SPS2Cash=

[Financial]
TacticalPloys=0
SupportersClub=0
YouthInvest=0
NewSeats=0
PitchModifications=No

[Physio]
UsePhysio=No
PhysioPlayerNo=

[Scouting]
ScoutInfo1=
ScoutTeam1=
ScoutVenue1=
ScoutAt1=
ScoutInfo2=
ScoutTeam2=
ScoutVenue2=
ScoutAt2=

[YouthPlayer]
YouthPlayerName=
YouthPlayerPos=
YouthPlayerNat=

[Transfers]
TransferAction1=
TransferPlayer1=
TransferTeam1=
TransferCash1=

[Wages]
WagePlayer1=
WageOffer1=
WageSession1=
WagePlayer2=
WageOffer2=
WageSession2=

[Auction]
AuctionNo1=
AuctionBid1=
AuctionName1=

[Roller]
RollerPlayerNo=
RollerReserve=
RollerLevel=
RollerCat=
RollerType=
RollerAge=
RollerPos=
RollerBWCR=

[Squad Details]

[Managerial Statement]

[Press Messages]

[Message to GM]

)";

// [LastSession] follows [ThisSession] with no blank line between them, and the byte comparison
// holds the writer to that layout.
const QByteArray kGoldenTail = R"([ThisSession]
Wages=0
Youth=0
ManRating=0
Capacity=0
Supporters=0
SuperScout=No
SuperPhysio=No
[LastSession]
LastSessionInfo=No

)";

TEST(DataNewFile, WritesTheSkeletonByteForByte)
{
    NewTeamEnv env;
    env.FillTeam();
    // This call to DataNewFile passes no dialog, so the global points it at the filled one.
    gFrmNewTeam = &env.dialog;
    gSessionNo = 3;
    // Debug mode makes DataNewFile write the log that is checked at the end of the test.
    gDebugMode = true;
    const QDateTime day(QDate(2026, 3, 14), QTime(10, 0));
    // A fixed clock makes DebugLogFileName(day) name the same log file that the code wrote to.
    platform::SetClock([day] { return day; });
    const QString path = env.Path(QStringLiteral("Files/ROVERS.Vyd"));
    // An older file of that name, with a change still held in memory, is replaced whole.
    env.WriteFile(QStringLiteral("Files/ROVERS.Vyd"), QStringLiteral("[Team]\nTeamName=OLD\n[Jotter]\nkeep?\n"));
    ASSERT_TRUE(platform::WritePrivateProfileString(QStringLiteral("Team"), QStringLiteral("Division"),
                                                    QStringLiteral("9"), path));

    ASSERT_TRUE(DataNewFile(TabSavedForTests(), path));

    // There are three match sections because NewTeamEnv sets gNoMatches to 3.
    const QByteArray expected = CrLf(kGoldenHead + "[Match1]\n" + kMatchBody + "[Match2]\n" + kMatchBody +
                                     "[Match3]\n" + kMatchBody + kGoldenTail);
    EXPECT_EQ(env.ReadFile(QStringLiteral("Files/ROVERS.Vyd")).toStdString(), expected.toStdString());
    // Reading back through the profile API shows that any cached view agrees with what is on disk,
    // rather than with the earlier Division=9.
    EXPECT_EQ(platform::GetPrivateProfileString(QStringLiteral("Team"), QStringLiteral("TeamName"), QString(), 128, path),
              QStringLiteral("ROVERS"));

    const QStringList log = QString::fromLatin1(env.ReadFile(DebugLogFileName(day))).split(QStringLiteral("\r\n"),
                                                                                               Qt::SkipEmptyParts);
    // SkipEmptyParts drops the empty piece after the last CRLF, so exactly two entries are
    // expected: Started, then Closed.
    ASSERT_EQ(log.size(), 2);
    EXPECT_TRUE(log[0].endsWith(QStringLiteral("Function = DataNewFile | Action = Started")));
    EXPECT_TRUE(log[1].endsWith(QStringLiteral("Function = DataNewFile | Action = Closed")));
}

TEST(DataNewFile, MatchSectionsComeFromTheTeamsOwnFixturesOnly)
{
    NewTeamEnv env;
    env.FillTeam();
    gNoSessions = 2;
    gSessionNo = 2;
    gFixturesLoaded = true;
    // One slot more than gNoSessions, because sessions are numbered from 1 and slot 0 is unused.
    gFixtures.assign(size_t(gNoSessions) + 1, SessionFixturesRec{});
    auto fixture = [](const char* opponent, const char* venue, const char* competition) {
        return FixtureRec{QString::fromLatin1(opponent), QString::fromLatin1(venue), QString::fromLatin1(competition)};
    };
    // Session 1's fixtures belong to another session and must not reach any match section.
    for (int i = 1; i <= 3; ++i)
        gFixtures[1].Fixtures.push_back(fixture("LAST SESSION   ", "AWAY", "LEAGUE"));
    gFixtures[2].Fixtures.push_back(fixture("UNITED         ", "HOME", "LEAGUE"));
    // Padded opponents and short venue codes are written trimmed and in full, as the match2
    // expectation below shows: ROVERS and NEUTRAL.
    gFixtures[2].Fixtures.push_back(fixture("  ROVERS       ", "NEUT", "CUP"));
    gFixtures[2].Fixtures.push_back(fixture("ATHLETIC       ", "AWAY", "FRIENDLY"));

    const QString path = env.Path(QStringLiteral("Files/ROVERS.Vyd"));
    // File > New: the list loaded is another team's, so none of it is written.
    gNoMatches = 2;
    ASSERT_TRUE(DataNewFile(TabSavedForTests(), path, &env.dialog));
    const QByteArray fresh = env.ReadFile(QStringLiteral("Files/ROVERS.Vyd"));
    for (const char* section : {"Match1", "Match2"})
        EXPECT_EQ(SectionLines(fresh, QString::fromLatin1(section)).mid(0, 3),
                  QStringList({"Opponent=", "Competition=", "Venue="})) << section;
    EXPECT_TRUE(SectionLines(fresh, QStringLiteral("Match3")).isEmpty());

    // A new session of the same team: its own list gives the sections.
    gNoMatches = 3;
    // This overload takes the dialog's values and true, and writes the current session's fixtures
    // in order.
    ASSERT_TRUE(DataNewFile(TabSavedForTests(), path, env.dialog.Values(), true));
    const QByteArray file = env.ReadFile(QStringLiteral("Files/ROVERS.Vyd"));

    // The last empty string is the blank line before the Match3 header.
    const QStringList match2 = {
        "Opponent=ROVERS", "Competition=CUP", "Venue=NEUTRAL", "LeaguePos=", "Offside=No", "ZonalMarking=No",
        "Aggression0=0", "MPs0=0", "Aggression1=0", "MPs1=0",
        "HAD/PD2=0", "Captain2=0", "Aggression2=0", "MPs2=0",
        "HAD/PD3=0", "Captain3=0", "Aggression3=0", "MPs3=0",
        "HAD/PD4=0", "Captain4=0", "Aggression4=0", "MPs4=0",
        "Team=", "PlayingStyle=", "Marker1=", "Marking1=", "Marker2=", "Marking2=", ""};
    EXPECT_EQ(SectionLines(file, QStringLiteral("Match2")), match2);

    const struct {
        const char* section;
        QStringList head;
    } cases[] = {
        {"Match1", {"Opponent=UNITED", "Competition=LEAGUE", "Venue=HOME"}},
        {"Match3", {"Opponent=ATHLETIC", "Competition=FRIENDLY", "Venue=AWAY"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SectionLines(file, QString::fromLatin1(c.section)).mid(0, 3), c.head) << c.section;
    EXPECT_TRUE(SectionLines(file, QStringLiteral("Match4")).isEmpty());
}

TEST(DataNewFile, AFileThatCannotBeWrittenIsLeftToTheCaller)
{
    NewTeamEnv env;
    ScriptedModal noBoxes;
    // The folder does not exist, so the write cannot succeed. No message box is scripted, and the
    // test expects only a false return and no file.
    const QString path = env.Path(QStringLiteral("NoSuchFolder/ROVERS.Vyd"));
    EXPECT_FALSE(DataNewFile(TabSavedForTests(), path, &env.dialog));
    EXPECT_FALSE(QFile::exists(path));
}

TEST(NewTeamDialog, LoadAndNewFileSetUpFillTheControls)
{
    NewTeamEnv env;
    frmNewTeam& d = env.dialog;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Create New Gafferly File"));
    const struct {
        QComboBox* combo;
        int count;
    } lists[] = {{d.cboSession, 12}, {d.cboDivision, 4}, {d.cboPosition, 10}};
    for (const auto& l : lists) {
        EXPECT_EQ(l.combo->count(), l.count) << l.combo->objectName().toStdString();
        EXPECT_EQ(l.combo->currentText(), QStringLiteral("1")) << l.combo->objectName().toStdString();
        EXPECT_EQ(l.combo->itemText(l.count - 1), QString::number(l.count)) << l.combo->objectName().toStdString();
    }
    EXPECT_EQ(d.cboTemp->count(), 2);
    EXPECT_EQ(d.cboTemp->itemText(0), QStringLiteral("MILD"));
    EXPECT_EQ(d.cboWind->itemText(1), QStringLiteral("GALE"));
    // Nothing chosen: a manager who skips the forecast writes none.
    EXPECT_EQ(d.cboTemp->currentText(), QString());
    EXPECT_EQ(d.cboWind->currentText(), QString());
    // These are the defaults in order: SP 2, MP 35, PP 4, APP 0 and team number 0.
    EXPECT_EQ(d.txtSP->text() + " " + d.txtMP->text() + " " + d.txtPP->text() + " " + d.txtAPP->text() + " " +
                  d.txtTeamNo->text(),
              QStringLiteral("2 35 4 0 0"));
    // Two line breaks means the help label has exactly three lines.
    EXPECT_EQ(d.labHelp->text().count(QLatin1Char('\n')), 2);

    // Access keys take the focus to their boxes.
    EXPECT_EQ(d.lab[5]->text(), QStringLiteral("&SPs :"));
    EXPECT_EQ(d.lab[5]->buddy(), d.txtSP);
    EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("lab13"))->buddy(), d.txtDerby2);

    env.ShowActive();
    // OK being the default button is what lets Return close the dialog in the last test.
    EXPECT_TRUE(d.cboSession->hasFocus());
    EXPECT_TRUE(d.cmdOK->isDefault());
}

TEST(NewTeamDialog, OKReportsTheFirstMissingNameAndKeepsTheDialogOpen)
{
    const struct {
        const char* team;
        const char* message;
        const char* focus;
    } cases[] = {
        {"", "YOU WOT\r\rA team name would help...", "txtTeamName"},
        {"ROVERS", "YOU WOT\r\rA league would help...", "txtLeagueName"},
    };
    for (const auto& c : cases) {
        NewTeamEnv env;
        env.ShowActive();
        env.dialog.txtTeamName->setText(QString::fromLatin1(c.team));
        // The league is cleared in both cases, so the second case fails only on the league.
        env.dialog.txtLeagueName->clear();
        {
            ScriptedModal boxes;
            boxes.MsgBox(QString::fromLatin1(c.message));
            QTest::mouseClick(env.dialog.cmdOK, Qt::LeftButton);
            ASSERT_EQ(boxes.seen.size(), 1u) << c.team;
            EXPECT_EQ(boxes.seen[0].text, QString::fromLatin1(c.message));
            EXPECT_EQ(boxes.seen[0].title, gAppTitle);
            EXPECT_EQ(boxes.seen[0].style, platform::vbExclamation);
        }
        // Focus goes to the box that needs filling in.
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.focus)) << c.team;
        EXPECT_TRUE(env.dialog.isVisible());
        // An empty Tag shows that neither OK nor Cancel completed.
        EXPECT_TRUE(env.dialog.Tag.isEmpty());
    }
}

TEST(NewTeamDialog, OKAndCancelSetTagAndHide)
{
    const struct {
        const char* how;
        const char* tag;
    } cases[] = {{"OK", "OK"}, {"Cancel", "Cancel"}, {"Escape", "Cancel"}};
    for (const auto& c : cases) {
        NewTeamEnv env;
        ScriptedModal noBoxes;
        env.ShowActive();
        env.FillTeam();
        const QString how = QString::fromLatin1(c.how);
        if (how == QLatin1String("OK"))
            QTest::mouseClick(env.dialog.cmdOK, Qt::LeftButton);
        else if (how == QLatin1String("Cancel"))
            QTest::mouseClick(env.dialog.cmdCancel, Qt::LeftButton);
        else
            QTest::keyClick(env.dialog.txtTeamName, Qt::Key_Escape);
        EXPECT_EQ(env.dialog.Tag, QString::fromLatin1(c.tag)) << c.how;
        EXPECT_FALSE(env.dialog.isVisible()) << c.how;
        // The hourglass stays on for the caller's work.
        ASSERT_NE(QApplication::overrideCursor(), nullptr) << c.how;
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor) << c.how;
        // The dialog itself writes no file; creating it is left to the caller after the Tag is
        // read.
        EXPECT_TRUE(QDir(gDataDir).isEmpty()) << c.how;
    }
}

TEST(NewTeamDialog, TypedKeys)
{
    NewTeamEnv env;
    frmNewTeam& d = env.dialog;
    const struct {
        QLineEdit* box;
        const char* typed;
        const char* shown;
    } cases[] = {
        {d.txtTeamName, "rovers", "ROVERS"},
        {d.txtTeamName, "st. johns, fc", "ST. JOHNS FC"},
        {d.txtTeamName, "abcdefghijklmnopq", "ABCDEFGHIJKLMNO"},
        {d.txtLeagueName, "north", "NORTH"},
        {d.txtDerby1, "city,utd", "cityutd"},
        {d.txtDerby2, ",", ""},
        {d.txtSP, "2.5", "2.5"},
        {d.txtSP, "12.5", "12.5"},
        {d.txtSP, "1234", "123"},  // the orders file's 999.99
        {d.txtSP, "2.555", "2.55"},
        {d.txtSP, "2..5", "2.5"},
        {d.txtSP, "1,5", "1.5"},  // the decimal comma is the point
        {d.txtMP, "123456", "12345"},  // the reader's 32767
        {d.txtMP, "3.5", "35"},
        {d.txtTeamNo, "-1a2", "12"},
    };
    for (const auto& c : cases) {
        // The same boxes are reused across cases, so each case starts from an empty box.
        c.box->clear();
        QTest::keyClicks(c.box, QString::fromLatin1(c.typed));
        EXPECT_EQ(c.box->text(), QString::fromLatin1(c.shown))
            << c.box->objectName().toStdString() << " typed " << c.typed;
    }
}

TEST(NewTeamDialog, LeavingABoxTidiesPastedTextAndEnteringSelectsIt)
{
    NewTeamEnv env;
    frmNewTeam& d = env.dialog;
    env.ShowActive();
    d.txtTeamName->setFocus();
    // setText skips the key filter, so the text is tidied only when focus leaves: the comma and
    // the tab go, and the rest is uppercased.
    d.txtTeamName->setText(QStringLiteral("st. johns, fc\t"));
    d.txtDerby1->setFocus();
    EXPECT_EQ(d.txtTeamName->text(), QStringLiteral("ST. JOHNS FC"));

    d.txtDerby1->setText(QStringLiteral("city, utd"));
    d.txtLeagueName->setFocus();
    // Derby names lose the comma when the box is left but keep their lower case.
    EXPECT_EQ(d.txtDerby1->text(), QStringLiteral("city utd"));

    // Entering a box selects its text, so typing replaces it.
    d.txtMP->setFocus();
    EXPECT_EQ(d.txtMP->selectedText(), QStringLiteral("35"));
    QTest::keyClicks(d.txtMP, "20");
    EXPECT_EQ(d.txtMP->text(), QStringLiteral("20"));

    // Return goes straight to OK without leaving the box; what is written is tidied all the same.
    d.txtLeagueName->setFocus();
    d.txtLeagueName->setText(QStringLiteral("north,ern"));
    ScriptedModal noBoxes;
    // Return fires the default OK button while focus stays in the league box; the text is still
    // tidied to "NORTHERN" before the dialog hides.
    QTest::keyClick(d.txtLeagueName, Qt::Key_Return);
    EXPECT_EQ(d.Tag, QStringLiteral("OK"));
    EXPECT_EQ(d.txtLeagueName->text(), QStringLiteral("NORTHERN"));
}

} // namespace
