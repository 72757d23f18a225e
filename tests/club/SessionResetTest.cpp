#include "club/ClubTestEnv.h"
#include "club/SessionReset.h"
#include "club/ui/frmTab1.h"
#include "fixtures/FixtureFile.h"
#include "platform/AtomicFile.h"
#include "core/SquadStore.h"
#include "core/TeamFile.h"
#include "fixtures/FixtureTestEnv.h"
#include "platform/ProfileFile.h"
#include "platform/WindowServices.h"
#include "shell/ui/frmNewTeam.h"
#include "support/Unreadable.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include <unistd.h>

#include <cerrno>
#include <map>
#include <optional>
#include <string>

namespace {

using platform::vbNo;
using platform::vbYes;

// A squad line: the columns a reset reads and writes, the rest as the operator writes them.
QString Line(int no, const char* name, int age, int level, int base, const char* pos, const char* type, int out = 0,
             const char* status = "", const char* qual = "0", int wage = 10, int contract = 8, int offer = 0,
             int offerLength = 0, int captainGames = 0)
{
    return QString("%1,%2,%3,%4,%5,S,%6,%7,%8,%9,3,0,0,%10,0,%11,%12,%13,%14,40,0,0,0,ENG,0,0,%15,08/08,Yes,No,N,No\n")
        .arg(no).arg(name).arg(age).arg(level).arg(base).arg(pos).arg(type).arg(out).arg(status).arg(qual)
        .arg(wage).arg(contract).arg(offer).arg(offerLength).arg(captainGames);
}

const QString kCarried =
    "[TeamList]\nTeamName1=UNITED\nTeamName2=CITY\n\n[Contacts]\nemail=orders@operator.example\n\n"
    "[International]\nLeagueName=HOME NATIONS\n\n[jotter]=x\nnot=notes\n\n"
    "[Jotter]\nBuy a keeper.\n\n\x01[Sell] the bus.\n\n";

// Session 5 of 16: three matches, the third not played; a cup tie in each of matches 2 and 3.
QString MidSeasonFile()
{
    QString squad = Line(1, "KEEPER", 28, 14, 14, "GK", "----") + Line(2, "COACHED", 24, 12, 11, "DF", "----") +
                    Line(3, "REFUSED", 26, 9, 8, "MF", "----") + Line(4, "TREATED", 26, 6, 8, "MF", "----", 0, "I") +
                    Line(5, "INJURED", 23, 6, 6, "MF", "----", 2, "I") + Line(6, "LONGINJ", 23, 6, 6, "DF", "----", 5, "I") +
                    Line(7, "CAPTAIN", 31, 15, 15, "FW", "----", 0, "", "0", 25, 8, 0, 0, 15) +
                    Line(8, "WAGEYES", 27, 10, 10, "MF", "----", 0, "", "0", 20, 2, 30, 3) +
                    Line(9, "WAGENO", 27, 10, 10, "MF", "----", 0, "", "0", 20, 1, 25, 2) +
                    Line(10, "LONGDEAL", 27, 10, 10, "MF", "----", 0, "", "0", 20, 6, 30, 3) +
                    Line(11, "YOUNGSTER", 16, 0, 0, "MF", "SBY", 0, "", "5") + Line(12, "SOLD", 25, 8, 8, "DF", "----") +
                    Line(13, "KEPT", 25, 8, 8, "DF", "----");
    return "[League]\nLeagueName=NORTHERN\nNoSessions=16\nNoMatches=3\n\n"
           "[Team]\nTeamName=ROVERS\nTeamNo=7\nDivision=2\nLeaguePos=4\nSessionNo=5\nSPS=2\nMPS=5\nPPS=4\nDiscovered=1\n"
           "Derby1=CITY\nDerby2=\nCaptainPlayerNo=7   CAPTAIN\nPenaltyPlayerNo=2   COACHED\n\n"
           "[Physio]\nUsePhysio=Yes\nPhysioPlayerNo=4   TREATED\n\n"
           "[YouthPlayer]\nYouthPlayerName=KEANE\nYouthPlayerPos=MF\nYouthPlayerNat=IRL\n\n"
           "[Transfers]\nTransferAction1=Sell\nTransferPlayer1=12   SOLD\nTransferTeam1=CITY\nTransferCash1=150\n"
           "TransferAction2=Sell\nTransferPlayer2=13   KEPT\nTransferTeam2=UNITED\nTransferCash2=90\n"
           "TransferAction3=Buy\nTransferPlayer3=5   INJURED\n\n"
           "[Match1]\nOpponent=UNITED\nCompetition=LEAGUE\nMPs0=3\nMPs3=2\nTeam=010022032043074113\n\n"
           "[Match2]\nOpponent=CITY\nCompetition=CUP\nMPs4=2\nTeam=010022074\n\n"
           "[Match3]\nOpponent=ATHLETIC\nCompetition=BOWL\nTeam=010074\n\n" +
           kCarried + "[Squad Details]\n" + squad + "\n[LastSession]\nLastSessionInfo=No\nAccountBal=100\n";
}

std::function<int(QDialog*)> Click(const char* button)
{
    return [=](QDialog* d) {
        d->findChild<QPushButton*>(button)->click();
        return d->result();
    };
}

struct ResetEnv : ClubEnv {
    ResetEnv()
    {
        gNoSessions = 16;
        gNoDivisions = 4;
        gNoTeams = 10;
        gWagesDue = 3;
        gTransferSlots = 6;
        gWageSlots = 9;
        gAuctionSlots = 8;
        gSessionNo = 5;
        gFixtureFile = Path("Files/ROVERS.Fxt");
    }
    void Start(const QString& text)
    {
        WriteFile("Files/ROVERS.Vyd", text);
        WriteFile("Files/ROVERS.Aux", "[Backup Settings]\nKept=1\n");
        ASSERT_TRUE(DataOpenTeam());
        gCaptainNo = 7;
    }
    // The reset with the new-session dialog answered by Session (nothing: cancelled).
    club::ResetOutcome Run(std::optional<int> session, club::NewSessionDefaults* shown = nullptr)
    {
        club::SessionResetServices services;
        services.saveTabOrders = [this] {
            ++tabSaves;
            return true;
        };
        services.askNewSession = [&](const club::NewSessionDefaults& d) -> std::optional<NewTeamValues> {
            if (shown)
                *shown = d;
            if (!session)
                return std::nullopt;
            NewTeamValues v;
            v.leagueName = d.leagueName;
            v.teamName = d.teamName;
            v.teamNo = d.teamNo;
            v.division = QString::number(d.division);
            v.leaguePos = "3";
            v.sessionNo = QString::number(*session);
            v.sps = "2";
            v.mps = QString::number(d.mps);
            v.pps = QString::number(d.pps);
            v.discovered = QString::number(d.discovered);
            v.derby1 = d.derby1;
            v.derby2 = d.derby2;
            return v;
        };
        return club::SessionReset("5...", services);
    }
    QByteArray Bytes(const QString& name) const { return ReadFile("Files/" + name); }
    int tabSaves = 0;
};

// Fails the writes of the new team file staged beside the team file ("ROVERS.Vyd.~XXXXXX~"), as a
// full disk would; every other write goes through.
ssize_t FailNewTeamFileWrites(int fd, const void* data, size_t size)
{
    char target[4096];
    const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), target, sizeof target);
    static const QRegularExpression building("/ROVERS\\.Vyd\\.~\\w{6}~$");
    if (n > 0 && building.match(QString::fromLocal8Bit(target, int(n))).hasMatch()) {
        errno = ENOSPC;
        return -1;
    }
    return ::write(fd, data, size);
}

} // namespace

TEST(SessionReset, MidSeasonSessionMovesOn)
{
    ResetEnv env;
    env.Start(MidSeasonFile());
    gFixtures.assign(17, SessionFixturesRec{});
    gFixtures[5].Fixtures = {FixtureRec{}, Fx("LEAGUE", 1, "5"), Fx("CUP", 2, "R3", "", "", true, true), Fx("BOWL", 3, "R2", "", "", true)};
    gFixtures[6].Fixtures = {FixtureRec{}, Fx("LEAGUE", 1, "6"), Fx("CUP", 2, "R3 REPLAY"), Fx("BOWL", 3, "R3")};
    gFixturesLoaded = true;
    LoadCompStatus(true);

    env.modal.MsgBox("ARE YOU SURE ?\r\rYou are about to reset session 5...\r\rChoosing this option", vbYes)
        .MsgBox("COACHING ?\r\rDo you want me to coach COACHED From 11 To 12 ?", vbYes)
        .MsgBox("COACHING ?\r\rDo you want me to coach REFUSED From 8 To 9 ?", vbNo)
        .MsgBox("COACHING ?\r\rDo you want me to coach TREATED From 8 To 6 ?", vbYes)
        .MsgBox("WAGE NEGOTIATION ?\r\rDid WAGEYES accept the wage offer of 30 k for 3 session(s) ?", vbYes)
        .MsgBox("WAGE NEGOTIATION ?\r\rDid WAGENO accept the wage offer of 25 k for 2 session(s) ?", vbNo)
        .MsgBox("CHECKING QUALIFICATION\r\rWas the match against UNITED played ?", vbYes)
        .MsgBox("SCHOOLBOY QUALIFIED\r\rYOUNGSTER has become a qualified schoolboy...")
        .MsgBox("CHECKING QUALIFICATION\r\rWas the match against CITY played ?", vbYes)
        .Dialog(Click("cmdWon"))
        .MsgBox("CHECKING QUALIFICATION\r\rWas the match against ATHLETIC played ?", vbNo)
        .Dialog(Click("cmdLost"))
        .MsgBox("SELL PLAYER ?\r\rDo you want to sell 12   SOLD to CITY for 150 K ?", vbYes)
        .MsgBox("SELL PLAYER ?\r\rDo you want to sell 13   KEPT to UNITED for 90 K ?", vbNo)
        .Dialog(Click("cmdCancel"));  // the new session's one remaining fixture
    club::NewSessionDefaults shown;
    ASSERT_EQ(env.Run(6, &shown), club::ResetOutcome::Done);
    EXPECT_TRUE(env.modal.Done());

    // 5 MPs less 7 spent; 4 PPs less the physio's 1 and the treatment's 2.
    EXPECT_EQ(shown.session, 6);
    EXPECT_EQ(shown.mps, 0);
    EXPECT_EQ(shown.pps, 1);
    EXPECT_EQ(shown.discovered, 1);
    EXPECT_EQ(shown.division, 2);
    EXPECT_EQ(shown.leaguePos, 4);
    EXPECT_EQ(env.tabSaves, 1);

    ASSERT_TRUE(DataOpenTeam());
    auto no = [](const char* name) {
        for (std::size_t i = 1; i < gSquad.size(); ++i)
            if (gSquad[i].Name == name)
                return gSquad[i];
        ADD_FAILURE() << name << " is not in the squad";
        return PlayerRec{};
    };
    EXPECT_EQ(no("COACHED").BaseLevel, 12);
    EXPECT_EQ(no("REFUSED").Level, 8);  // refused coaching is not carried on
    EXPECT_EQ(no("REFUSED").BaseLevel, 8);
    EXPECT_EQ(no("TREATED").BaseLevel, 6);
    EXPECT_EQ(no("TREATED").Status, "");  // treated to 0 matches out: fit
    EXPECT_EQ(no("INJURED").Out, 0);      // 2 out, 3 matches with orders
    EXPECT_EQ(no("INJURED").Status, "");
    EXPECT_EQ(no("LONGINJ").Out, 2);
    EXPECT_EQ(no("LONGINJ").Status, "I");
    EXPECT_EQ(no("CAPTAIN").CaptainGames, 17);  // two of his three matches were played
    EXPECT_EQ(no("WAGEYES").Wage, 30);
    EXPECT_EQ(no("WAGEYES").ContractLength, 4);
    EXPECT_EQ(no("WAGENO").Wage, 20);
    EXPECT_EQ(no("WAGENO").ContractLength, 0);
    EXPECT_EQ(no("LONGDEAL").ContractLength, 5);
    EXPECT_EQ(no("LONGDEAL").WageOffer, 0);
    EXPECT_EQ(no("KEEPER").ContractLength, 7);
    EXPECT_EQ(no("KEEPER").Discovered, "No");
    EXPECT_EQ(no("YOUNGSTER").Level, 2);
    EXPECT_EQ(no("YOUNGSTER").PlayerType, "SBY");
    EXPECT_EQ(no("KEPT").PlayerNo, 13);
    EXPECT_EQ(gSquad.size(), 13u);  // SOLD is gone

    EXPECT_EQ(env.Key("Team", "SessionNo"), "6");
    EXPECT_EQ(env.Key("Team", "LeaguePos"), "3");
    EXPECT_EQ(env.Key("Team", "CaptainPlayerNo"), "7   CAPTAIN");
    EXPECT_EQ(env.Key("Team", "PenaltyPlayerNo"), "2   COACHED");
    EXPECT_EQ(env.Key("YouthPlayer", "YouthPlayerNat"), "IRL");
    EXPECT_EQ(env.Key("Physio", "PhysioPlayerNo"), "");
    EXPECT_EQ(env.Key("Transfers", "TransferAction1"), "");
    EXPECT_EQ(env.Key("Match1", "Team"), "");
    EXPECT_EQ(env.Key("Match2", "Opponent"), "<absent>");  // the cup's replay was dropped by the win
    EXPECT_EQ(env.Key("LastSession", "AccountBal"), "<absent>");
    const QString file = QString::fromLatin1(env.Bytes("ROVERS.Vyd"));
    EXPECT_TRUE(file.contains("[TeamList]\r\nTeamName1=UNITED\r\nTeamName2=CITY\r\n"));
    EXPECT_TRUE(file.contains("[Contacts]\r\nemail=orders@operator.example\r\n"));
    EXPECT_TRUE(file.contains("[International]\r\nLeagueName=HOME NATIONS\r\n"));
    // The jotter is the section its reader finds, lines behind the mark included.
    EXPECT_TRUE(file.contains("[Jotter]\r\nBuy a keeper.\r\n\r\n\x01[Sell] the bus.\r\n"));
    EXPECT_FALSE(file.contains("not=notes"));
    EXPECT_EQ(env.Bytes("ROVERS.Vyd.bak"), MidSeasonFile().replace("\n", "\r\n").toLatin1());
    // Nothing the reset built on the way is left beside the team.
    EXPECT_EQ(QDir(env.Path("Files")).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"ROVERS.Aux", "ROVERS.Fxt", "ROVERS.Vyd", "ROVERS.Vyd.bak"}));

    // The cup was lost: its status is in the fixture file.
    const QString fixtures = QString::fromLatin1(env.Bytes("ROVERS.Fxt"));
    EXPECT_TRUE(fixtures.contains("BOWL=False")) << fixtures.toStdString();
    EXPECT_EQ(gSessionNo, 6);
}

TEST(SessionReset, LastSessionOfTheSeasonAgesAndRenumbers)
{
    ResetEnv env;
    gSessionNo = 16;
    QString text = MidSeasonFile();
    text.replace("SessionNo=5", "SessionNo=16");
    text.replace("PenaltyPlayerNo=2   COACHED", "PenaltyPlayerNo=13   KEPT");
    // No match was played: nothing to count or qualify.
    text.replace("Team=010022032043074113", "Team=").replace("Team=010022074", "Team=").replace("Team=010074", "Team=");
    env.Start(text);

    env.modal.MsgBox("ARE YOU SURE ?", vbYes)
        .MsgBox("COACHING ?", vbYes)
        .MsgBox("COACHING ?", vbYes)
        .MsgBox("COACHING ?", vbYes)
        .MsgBox("WAGE NEGOTIATION ?", vbNo)
        .MsgBox("WAGE NEGOTIATION ?", vbNo)
        .MsgBox("SELL PLAYER ?", vbYes)   // 12 goes
        .MsgBox("SELL PLAYER ?", vbNo)
        .MsgBox("NEW SEASON\r\rYou have just selected session one.", vbYes)
        .MsgBox("AGEING COMPLETE");
    club::NewSessionDefaults shown;
    ASSERT_EQ(env.Run(1, &shown), club::ResetOutcome::Done);
    EXPECT_EQ(shown.session, 1);  // after the last session of the season
    ASSERT_TRUE(DataOpenTeam());
    ASSERT_EQ(gSquad.size(), 13u);
    // The captain keeps his place: 7 stays 7, all before him are there. KEPT (13) is now 12.
    EXPECT_EQ(gSquad[12].Name, "KEPT");
    EXPECT_EQ(gSquad[12].PlayerNo, 12);
    EXPECT_EQ(gSquad[7].Age, 32);
    EXPECT_EQ(gSquad[7].Level, 14);  // 90 % of 15, 13.5 to even
    EXPECT_EQ(gSquad[11].PlayerType, "SBY");
    EXPECT_EQ(env.Key("Team", "SessionNo"), "1");
    EXPECT_EQ(env.Key("Team", "CaptainPlayerNo"), "7   CAPTAIN");
    EXPECT_EQ(gCaptainNo, 7);
    // The penalty taker's reference follows his new number.
    EXPECT_EQ(env.Key("Team", "PenaltyPlayerNo"), "12   KEPT");
    EXPECT_EQ(gPenaltyTakerNo, 12);
    // The backup an open restores from holds the new file's values at once, not from the tab's
    // next leave.
    const std::pair<const char*, const char*> backedUp[] = {{"Team", "PenaltyPlayerNo"}, {"YouthPlayer", "YouthPlayerName"},
                                                            {"YouthPlayer", "YouthPlayerPos"}, {"YouthPlayer", "YouthPlayerNat"}};
    for (const auto& [section, key] : backedUp)
        EXPECT_EQ(env.Key("Backup Settings", key, gAuxFile), env.Key(section, key)) << key;
    EXPECT_EQ(env.Key("Backup Settings", "Kept", gAuxFile), "1");
}

// Escape or the close box on any question the reset asks, on the real box or cup result form,
// stops the whole reset: the answers before it are dropped, nothing is written (no backup
// either), the squad, the fixtures and the session are as before, and the status line says so.
TEST(SessionReset, EscapeOnAnyQuestionStopsTheWholeReset)
{
    struct Step {
        const char* box;     // a message box's text start; nullptr: the cup result form
        int answer;          // its answer, or the form's button
        const char* button;
        bool question;
    };
    const Step midSeason[] = {
        {"COACHING ?\r\rDo you want me to coach COACHED", vbYes, nullptr, true},
        {"COACHING ?\r\rDo you want me to coach REFUSED", vbNo, nullptr, true},
        {"COACHING ?\r\rDo you want me to coach TREATED", vbYes, nullptr, true},
        {"WAGE NEGOTIATION ?\r\rDid WAGEYES", vbYes, nullptr, true},
        {"WAGE NEGOTIATION ?\r\rDid WAGENO", vbNo, nullptr, true},
        {"CHECKING QUALIFICATION\r\rWas the match against UNITED", vbYes, nullptr, true},
        {"SCHOOLBOY QUALIFIED", vbYes, nullptr, false},
        {"CHECKING QUALIFICATION\r\rWas the match against CITY", vbYes, nullptr, true},
        {nullptr, 0, "cmdWon", true},
        {"CHECKING QUALIFICATION\r\rWas the match against ATHLETIC", vbNo, nullptr, true},
        {nullptr, 0, "cmdLost", true},
        {"SELL PLAYER ?\r\rDo you want to sell 12", vbYes, nullptr, true},
        {"SELL PLAYER ?\r\rDo you want to sell 13", vbNo, nullptr, true},
    };
    const Step lastSession[] = {
        {"COACHING ?", vbYes, nullptr, true},        {"COACHING ?", vbYes, nullptr, true},
        {"COACHING ?", vbYes, nullptr, true},        {"WAGE NEGOTIATION ?", vbNo, nullptr, true},
        {"WAGE NEGOTIATION ?", vbNo, nullptr, true}, {"SELL PLAYER ?", vbYes, nullptr, true},
        {"SELL PLAYER ?", vbNo, nullptr, true},      {"NEW SEASON", vbYes, nullptr, true},
        {"UNQUALIFIED SCHOOLBOY", vbYes, nullptr, true},
    };
    struct Run {
        const char* name;
        int session, next;
        const Step* steps;
        std::size_t count;
    } runs[] = {{"mid-season", 5, 6, midSeason, std::size(midSeason)},
                {"last session", 16, 1, lastSession, std::size(lastSession)}};
    for (const Run& run : runs) {
        for (std::size_t stop = 0; stop < run.count; ++stop) {
            if (!run.steps[stop].question)
                continue;
            SCOPED_TRACE(std::string(run.name) + ", Escape on question " + std::to_string(stop + 1));
            ResetEnv env;
            gSessionNo = run.session;
            QString text = MidSeasonFile();
            if (run.session == 16)
                text.replace("SessionNo=5", "SessionNo=16")
                    .replace("Team=010022032043074113", "Team=")
                    .replace("Team=010022074", "Team=")
                    .replace("Team=010074", "Team=")
                    // nineteen at the new season and never qualified: the ageing asks to remove him
                    .replace(Line(11, "YOUNGSTER", 16, 0, 0, "MF", "SBY", 0, "", "5"),
                             Line(11, "YOUNGSTER", 18, 0, 0, "MF", "SBY", 0, "", "5"));
            env.Start(text);
            gFixtures.assign(17, SessionFixturesRec{});
            gFixtures[5].Fixtures = {FixtureRec{}, Fx("LEAGUE", 1, "5"), Fx("CUP", 2, "R3", "", "", true, true),
                                     Fx("BOWL", 3, "R2", "", "", true)};
            gFixtures[6].Fixtures = {FixtureRec{}, Fx("LEAGUE", 1, "6"), Fx("CUP", 2, "R3 REPLAY"), Fx("BOWL", 3, "R3")};
            gFixturesLoaded = true;
            LoadCompStatus(true);
            const QByteArray team = env.Bytes("ROVERS.Vyd");
            const QByteArray aux = env.Bytes("ROVERS.Aux");
            const std::vector<PlayerRec> squad = gSquad;
            const QByteArray list = FixtureFileBytes(true);  // the fixtures and the cups running

            env.modal.MsgBox("ARE YOU SURE ?", vbYes);
            // The real box or form is shown at the stop, and left by Escape or its close box.
            const int leave = stop / 2 % 2 ? ScriptedModal::kCloseBox : ScriptedModal::kEscape;
            for (std::size_t i = 0; i <= stop; ++i) {
                const Step& step = run.steps[i];
                if (step.box)
                    env.modal.MsgBox(step.box, i == stop ? leave : step.answer);
                else if (i == stop)
                    env.modal.Dialog(leave);
                else
                    env.modal.Dialog(Click(step.button));
            }
            EXPECT_EQ(env.Run(run.next), club::ResetOutcome::Cancelled);
            EXPECT_TRUE(env.modal.Done());
            EXPECT_EQ(env.Bytes("ROVERS.Vyd"), team);
            EXPECT_EQ(env.Bytes("ROVERS.Aux"), aux);
            EXPECT_EQ(QDir(env.Path("Files")).entryList(QDir::Files), (QStringList{"ROVERS.Aux", "ROVERS.Vyd"}));
            EXPECT_EQ(gSquad, squad);
            EXPECT_EQ(FixtureFileBytes(true), list);
            EXPECT_EQ(gSessionNo, run.session);
            EXPECT_EQ(platform::StatusText(), "Session reset stopped: nothing has been changed.");
        }
    }
}

// What the reset works out from values at the reader's limit stays where the reader takes it, so
// that the team opens again: the age a season adds, the wage and contract of an accepted offer,
// and the MPs left after the session's spending.
TEST(SessionReset, ComputedValuesAtTheirLimitsOpenAgain)
{
    ResetEnv env;
    gSessionNo = 16;
    QString text = MidSeasonFile();
    text.replace("SessionNo=5", "SessionNo=16").replace("MPS=5", "MPS=150");
    text.replace("Team=010022032043074113", "Team=").replace("Team=010022074", "Team=").replace("Team=010074", "Team=");
    text.replace(Line(7, "CAPTAIN", 31, 15, 15, "FW", "----", 0, "", "0", 25, 8, 0, 0, 15),
                 Line(7, "CAPTAIN", 32767, 15, 15, "FW", "STAR", 0, "", "0", 25, 8, 0, 0, 15));
    text.replace(Line(8, "WAGEYES", 27, 10, 10, "MF", "----", 0, "", "0", 20, 2, 30, 3),
                 Line(8, "WAGEYES", 27, 10, 10, "MF", "----", 0, "", "0", 20, 2, 32767, 32767));
    env.Start(text);

    env.modal.MsgBox("ARE YOU SURE ?", vbYes)
        .MsgBox("COACHING ?", vbYes)
        .MsgBox("COACHING ?", vbYes)
        .MsgBox("COACHING ?", vbYes)
        .MsgBox("WAGE NEGOTIATION ?\r\rDid WAGEYES accept the wage offer of 32767 k for 32767 session(s) ?", vbYes)
        .MsgBox("WAGE NEGOTIATION ?", vbNo)
        .MsgBox("SELL PLAYER ?", vbNo)
        .MsgBox("SELL PLAYER ?", vbNo)
        .MsgBox("NEW SEASON\r\rYou have just selected session one.", vbYes)
        .MsgBox("AGEING COMPLETE");
    club::NewSessionDefaults shown;
    ASSERT_EQ(env.Run(1, &shown), club::ResetOutcome::Done);
    EXPECT_TRUE(env.modal.Done());
    EXPECT_EQ(shown.mps, 143);  // 150 less the 7 the three matches spent, whole
    ASSERT_TRUE(DataOpenTeam());
    const struct {
        const char* what;
        int got, kept;
    } cases[] = {
        {"age of 32767 a season older", env.No(7).Age, 32767},
        {"wage from the offer", env.No(8).Wage, 32767},
        {"contract of 2 and an offer of 32767, a session gone", env.No(8).ContractLength, 32766},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.kept) << c.what;
    EXPECT_EQ(env.Key("Team", "MPS"), "143");
}

namespace {

// A cup tie beyond the league's three matches: the session's fourth match, with its own MPs, a
// schoolboy who plays only there and the captain.
const char* const kFourthMatch = "[Match4]\nOpponent=TOWN\nCompetition=LEAGUE CUP\nMPs1=6\nTeam=010074143\n\n";

QString WithFourthMatch(QString text)
{
    text.replace("MPS=5", "MPS=150");
    text.replace("[Match3]\n", QString(kFourthMatch) + "[Match3]\n");
    return text.replace("\n[LastSession]", Line(14, "LATEBOY", 16, 0, 0, "MF", "SBY", 0, "", "5") + "\n[LastSession]");
}

// The answers of a reset of MidSeasonFile() up to the sales, UNITED and CITY played, ATHLETIC not.
void AnswerTheFirstThreeMatches(ScriptedModal& modal)
{
    modal.MsgBox("ARE YOU SURE ?", vbYes)
        .MsgBox("COACHING ?", vbYes)
        .MsgBox("COACHING ?", vbYes)
        .MsgBox("COACHING ?", vbYes)
        .MsgBox("WAGE NEGOTIATION ?", vbYes)
        .MsgBox("WAGE NEGOTIATION ?", vbNo)
        .MsgBox("CHECKING QUALIFICATION\r\rWas the match against UNITED played ?", vbYes)
        .MsgBox("SCHOOLBOY QUALIFIED\r\rYOUNGSTER")
        .MsgBox("CHECKING QUALIFICATION\r\rWas the match against CITY played ?", vbYes);
}

// The same where no tie asks its result: ATHLETIC not played, nobody sold.
void AnswerWithoutCupsOrSales(ScriptedModal& modal)
{
    AnswerTheFirstThreeMatches(modal);
    modal.MsgBox("CHECKING QUALIFICATION\r\rWas the match against ATHLETIC played ?", vbNo)
        .MsgBox("SELL PLAYER ?", vbNo)
        .MsgBox("SELL PLAYER ?", vbNo);
}

} // namespace

// A cup tie added to a session of the league's three matches is a fourth match tab and is sent
// in the orders file: the reset settles it as the other three, its MPs, its players' matches
// and qualification, the captain's game and the cup's result.
TEST(SessionReset, AFourthMatchIsSettledAsItWasSent)
{
    ResetEnv env;
    env.Start(WithFourthMatch(MidSeasonFile()));
    gFixtures.assign(17, SessionFixturesRec{});
    gFixtures[5].Fixtures = {FixtureRec{}, Fx("LEAGUE", 1, "5"), Fx("CUP", 2, "R3", "", "", true, true),
                             Fx("BOWL", 3, "R2", "", "", true), Fx("LEAGUE CUP", 5, "R2", "TOWN", "", true)};
    gFixtures[6].Fixtures = {FixtureRec{}, Fx("LEAGUE", 1, "6"), Fx("LEAGUE CUP", 5, "R3")};
    gFixturesLoaded = true;
    LoadCompStatus(true);
    ASSERT_EQ(GetSessionMatchCount(5), 4);

    AnswerTheFirstThreeMatches(env.modal);
    env.modal.Dialog(Click("cmdWon"))
        .MsgBox("CHECKING QUALIFICATION\r\rWas the match against ATHLETIC played ?", vbNo)
        .Dialog(Click("cmdWon"))
        .MsgBox("CHECKING QUALIFICATION\r\rWas the match against TOWN played ?", vbYes)
        .MsgBox("SCHOOLBOY QUALIFIED\r\rLATEBOY has become a qualified schoolboy...")
        .Dialog([](QDialog* d) {
            EXPECT_EQ(d->findChild<QLabel*>("labQuestion")->text(), "How did we get on in LEAGUE CUP (R2) ?");
            d->findChild<QPushButton*>("cmdLost")->click();
            return d->result();
        })
        .MsgBox("SELL PLAYER ?", vbNo)
        .MsgBox("SELL PLAYER ?", vbNo)
        .Dialog(Click("cmdCancel"));  // the new session's league fixture: the lost cup's tie is gone
    club::NewSessionDefaults shown;
    ASSERT_EQ(env.Run(6, &shown), club::ResetOutcome::Done);
    EXPECT_TRUE(env.modal.Done());

    EXPECT_EQ(shown.mps, 137);  // 150 less the first three matches' 7 and the fourth's 6
    ASSERT_TRUE(DataOpenTeam());
    EXPECT_EQ(env.No(14).Level, 2);           // qualified in the fourth match
    EXPECT_EQ(env.No(6).Out, 1);              // 5 out, four matches with orders
    EXPECT_EQ(env.No(7).CaptainGames, 18);    // he captained matches 1, 2 and 4
    const QString fixtures = QString::fromLatin1(env.Bytes("ROVERS.Fxt"));
    EXPECT_TRUE(fixtures.contains("\r\nLEAGUE CUP=False\r\n")) << fixtures.toStdString();
    EXPECT_FALSE(fixtures.contains(",LEAGUE CUP,")) << fixtures.toStdString();
}

// Where the session has no more fixtures than the league's matches, or there is no list, the
// reset settles the league's matches and no more: a section beyond them that no tab shows and no
// orders file sends changes nothing of the new session's files.
TEST(SessionReset, ASessionOfTheLeaguesMatchesSettlesOnlyThose)
{
    for (const bool list : {true, false}) {
        SCOPED_TRACE(list ? "three fixtures" : "no list");
        QByteArray files[2];
        for (const bool fourth : {false, true}) {
            ResetEnv env;
            const QString text = WithFourthMatch(MidSeasonFile());
            env.Start(fourth ? text : QString(text).replace(kFourthMatch, ""));
            if (list) {
                gFixtures.assign(17, SessionFixturesRec{});
                gFixtures[5].Fixtures = {FixtureRec{}, Fx("LEAGUE", 1, "5"), Fx("CUP", 2, "R3"), Fx("BOWL", 3, "R2")};
                gFixtures[6].Fixtures = {FixtureRec{}, Fx("LEAGUE", 1, "6")};
                gFixturesLoaded = true;
                LoadCompStatus(true);
            }
            AnswerWithoutCupsOrSales(env.modal);
            if (list)
                env.modal.Dialog(Click("cmdCancel"));
            club::NewSessionDefaults shown;
            ASSERT_EQ(env.Run(6, &shown), club::ResetOutcome::Done);
            EXPECT_TRUE(env.modal.Done());
            EXPECT_EQ(shown.mps, 143);
            files[fourth] = env.Bytes("ROVERS.Vyd") + env.Bytes("ROVERS.Aux") + env.Bytes("ROVERS.Fxt");
        }
        EXPECT_EQ(files[true], files[false]);
        EXPECT_TRUE(files[false].contains("14,LATEBOY,16,0,0,"));  // not qualified: match 4 was not settled
    }
}

// The captain's games the reset counts up stay where the squad's reader takes them: at its limit
// the count stops there, and the team opens again with the games whole.
TEST(SessionReset, TheCaptainsGamesStayInTheirColumn)
{
    const struct {
        int before, after;
    } cases[] = {{32764, 32766}, {32766, 32767}, {32767, 32767}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        ResetEnv env;
        env.Start(MidSeasonFile().replace(Line(7, "CAPTAIN", 31, 15, 15, "FW", "----", 0, "", "0", 25, 8, 0, 0, 15),
                                          Line(7, "CAPTAIN", 31, 15, 15, "FW", "----", 0, "", "0", 25, 8, 0, 0, c.before)));
        AnswerWithoutCupsOrSales(env.modal);
        ASSERT_EQ(env.Run(6), club::ResetOutcome::Done);
        EXPECT_TRUE(env.modal.Done());
        EXPECT_TRUE(QString::fromLatin1(env.Bytes("ROVERS.Vyd")).contains(",ENG,0,0," + QString::number(c.after) + ",08/08,"));
        ASSERT_TRUE(DataOpenTeam());
        EXPECT_EQ(env.No(7).CaptainGames, c.after);
    }
}

// MPs spent beyond what a whole number holds leave none, however many matches spent them.
TEST(SessionReset, PointsSpentBeyondAWholeNumberLeaveNone)
{
    ResetEnv env;
    env.Start(MidSeasonFile().replace("MPs0=3", "MPs0=9999999999\nMPs1=9999999999"));
    env.modal.MsgBox("ARE YOU SURE ?", vbYes);
    club::NewSessionDefaults shown;
    EXPECT_EQ(env.Run(std::nullopt, &shown), club::ResetOutcome::Cancelled);
    EXPECT_TRUE(env.modal.Done());
    EXPECT_EQ(shown.mps, 0);
}

// A failing step leaves the team file, the fixture file and the auxiliary file as they were,
// and the squad in memory too.
TEST(SessionReset, FailuresAndCancelsChangeNothing)
{
    ResetEnv env;
    env.Start(MidSeasonFile());
    const QByteArray team = env.Bytes("ROVERS.Vyd");
    const QByteArray aux = env.Bytes("ROVERS.Aux");
    const std::vector<PlayerRec> squad = gSquad;

    for (const int answer : {int(vbNo), ScriptedModal::kEscape}) {
        env.modal.MsgBox("ARE YOU SURE ?", answer);
        EXPECT_EQ(env.Run(6), club::ResetOutcome::NotConfirmed);
        EXPECT_EQ(env.tabSaves, 0);
        EXPECT_EQ(env.Bytes("ROVERS.Vyd"), team);
        EXPECT_EQ(env.Bytes("ROVERS.Aux"), aux);
    }

    env.modal.MsgBox("ARE YOU SURE ?", vbYes);
    EXPECT_EQ(env.Run(std::nullopt), club::ResetOutcome::Cancelled);
    EXPECT_EQ(env.tabSaves, 1);
    EXPECT_EQ(gSquad, squad);

    // The new team file that cannot be built (a full disk), or the backup that cannot be written
    // (a folder stands in its way): the fixture file written already goes back to what it was,
    // and the box names what refused.
    gFixtures.assign(17, SessionFixturesRec{});
    gFixtures[5].Fixtures = {FixtureRec{}, Fx("LEAGUE", 1, "5"), Fx("CUP", 2, "R3"), Fx("BOWL", 3, "R2")};
    gFixturesLoaded = true;
    LoadCompStatus(true);
    ASSERT_TRUE(SaveFixtureFile(false));
    const QByteArray fixtures = env.Bytes("ROVERS.Fxt");
    const std::vector<SessionFixturesRec> fixtureList = gFixtures;
    struct Case {
        const char* blocked;  // a folder in the way, or none: the new team file's writes fail
        QString box;
    };
    const Case cases[] = {
        {nullptr, "SESSION RESET FAILED\r\rThe new team file for session 6 could not be written in '" + env.Path("Files") + "'."},
        {"ROVERS.Vyd.bak", "SESSION RESET FAILED\r\rThe team file of the finished session could not be kept as '" +
                               env.Path("Files/ROVERS.Vyd.bak") + "' (not a regular file)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box.toStdString());
        if (c.blocked)
            QDir().mkpath(env.Path(QString("Files/") + c.blocked + "/x"));
        env.modal.MsgBox("ARE YOU SURE ?", vbYes).MsgBox("COACHING ?", vbYes).MsgBox("COACHING ?", vbYes)
            .MsgBox("COACHING ?", vbYes).MsgBox("WAGE NEGOTIATION ?", vbYes).MsgBox("WAGE NEGOTIATION ?", vbYes)
            .MsgBox("CHECKING QUALIFICATION", vbYes).MsgBox("SCHOOLBOY QUALIFIED").MsgBox("CHECKING QUALIFICATION", vbYes)
            .MsgBox("CHECKING QUALIFICATION", vbYes).MsgBox("SELL PLAYER ?", vbYes).MsgBox("SELL PLAYER ?", vbYes)
            .MsgBox(c.box);
        const auto old = c.blocked ? nullptr : platform::SetWriteFunction(&FailNewTeamFileWrites);
        EXPECT_EQ(env.Run(6), club::ResetOutcome::Failed);
        if (!c.blocked)
            platform::SetWriteFunction(old);
        EXPECT_TRUE(env.modal.Done());
        if (c.blocked)
            QDir(env.Path(QString("Files/") + c.blocked)).removeRecursively();
        EXPECT_EQ(QDir(env.Path("Files")).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{"ROVERS.Aux", "ROVERS.Fxt", "ROVERS.Vyd"}));
        EXPECT_EQ(env.Bytes("ROVERS.Vyd"), team);
        EXPECT_EQ(env.Bytes("ROVERS.Aux"), aux);
        EXPECT_EQ(env.Bytes("ROVERS.Fxt"), fixtures);
        EXPECT_FALSE(QFile::exists(env.Path("Files/ROVERS.Vyd.bak")));
        EXPECT_EQ(gSquad, squad);
        EXPECT_EQ(gSessionNo, 5);
        EXPECT_EQ(gFixtures.size(), fixtureList.size());
    }
}

// A file the reset reads and replaces that is there and cannot be read (made so after the open),
// or a counter of the team beyond its field, stops it before any question, in one box that
// names the file (and the key): nothing is asked with values it does not have, and nothing is
// written over the file.
TEST(SessionReset, AFileItCannotReadStopsItBeforeAnyQuestion)
{
    const char* const files[] = {"ROVERS.Vyd", "ROVERS.Fxt", "ROVERS.Aux"};
    struct Case {
        const char* unreadable;  // one of files, or nothing: Counter replaces the stored one
        const UnreadableWay* way;  // nothing: the file's rights are taken away, all else as it was
        const char* stored;
        const char* counter;
    };
    std::vector<Case> cases;
    for (const char* file : files) {
        for (const UnreadableWay& way : kUnreadableWays)
            cases.push_back({file, &way, nullptr, nullptr});
        cases.push_back({file, nullptr, nullptr, nullptr});
    }
    cases.push_back({nullptr, nullptr, "MPS=5", "MPS=40000"});
    cases.push_back({nullptr, nullptr, "PPS=4", "PPS=99999"});
    cases.push_back({nullptr, nullptr, "Discovered=1", "Discovered=32768"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unreadable ? std::string(c.unreadable) + " as " + (c.way ? c.way->name : "no rights")
                                  : std::string(c.counter));
        ResetEnv env;
        env.Start(c.counter ? MidSeasonFile().replace(c.stored, c.counter) : MidSeasonFile());
        gFixtures.assign(17, SessionFixturesRec{});
        gFixtures[5].Fixtures = {FixtureRec{}, Fx("LEAGUE", 1, "5")};
        gFixturesLoaded = true;
        LoadCompStatus(true);
        ASSERT_TRUE(SaveFixtureFile(false));
        QString why;
        std::optional<HeldToModeBits> held;
        if (c.unreadable) {
            const QString path = env.Path(QString("Files/") + c.unreadable);
            if (c.way) {
                MakeUnreadable(path, *c.way);
            } else {
                platform::ProfileFlushAll();
                held.emplace();
                ASSERT_TRUE(QFile(path).setPermissions({}));
            }
            why = "I am unable to read the file '" + path + "' (" + (c.way ? c.way->why : "no permission to read it") + ")...";
        } else {
            const QString key = QString(c.counter).section('=', 0, 0), value = QString(c.counter).section('=', 1);
            why = "Error (6) Overflow\r\rFile : " + gTeamFile + "\rSection : Team\rKey : " + key + "\rValue : " + value;
        }
        // What lies at each file, read only where a whole read may go (never a pipe or a device).
        const auto lying = [&](const char* file) {
            const QString path = env.Path(QString("Files/") + file);
            QByteArray bytes;
            platform::ReadWholeFile(path, bytes);
            return EntryKind(path) + QString::fromLatin1(bytes.toHex());
        };
        platform::ProfileFlushAll();
        std::map<QString, QString> before;
        for (const char* file : files)
            before[file] = lying(file);
        env.modal.MsgBox("ARE YOU SURE ?", vbYes)
            .MsgBox("SESSION RESET FAILED\r\r" + why + "\r\rYour team file, fixture list and squad have been left as they were.");
        club::NewSessionDefaults shown;
        shown.session = -1;
        EXPECT_EQ(env.Run(6, &shown), club::ResetOutcome::Failed);
        EXPECT_TRUE(env.modal.Done());
        EXPECT_EQ(shown.session, -1) << "the new session's details were asked for";
        platform::ProfileFlushAll();
        for (const char* file : files)
            EXPECT_EQ(lying(file), before[file]) << file;
        EXPECT_FALSE(QFileInfo::exists(env.Path("Files/ROVERS.Vyd.bak")));
        EXPECT_EQ(gSessionNo, 5);
    }
}

// The answers of a whole reset of MidSeasonFile to session 6, every question Yes.
void AnswerAReset(ScriptedModal& modal)
{
    modal.MsgBox("ARE YOU SURE ?", vbYes).MsgBox("COACHING ?", vbYes).MsgBox("COACHING ?", vbYes)
        .MsgBox("COACHING ?", vbYes).MsgBox("WAGE NEGOTIATION ?", vbYes).MsgBox("WAGE NEGOTIATION ?", vbYes)
        .MsgBox("CHECKING QUALIFICATION", vbYes).MsgBox("SCHOOLBOY QUALIFIED").MsgBox("CHECKING QUALIFICATION", vbYes)
        .MsgBox("CHECKING QUALIFICATION", vbYes).MsgBox("SELL PLAYER ?", vbYes).MsgBox("SELL PLAYER ?", vbYes);
}

// A failed reset keeps the backup of the reset before it, and its box names the file that
// refused the write, and why when that can be seen: the team file, the fixture list or the
// auxiliary file read-only, the list's folder read-only or another user's (the system's reason),
// or a folder in the list's place.
TEST(SessionReset, FailedResetKeepsTheLastBackupAndNamesTheFileThatRefused)
{
    enum Way { ReadOnlyFile, ReadOnlyFolder, AnotherUsersFolder, AFolderInItsPlace };
    struct Case {
        const char* name;
        const char* file;  // under the test's folder
        Way way;
        const char* says;  // %1: the file's path
    } cases[] = {
        {"the list read-only", "Fixtures/ROVERS.Fxt", ReadOnlyFile,
         "The new fixture list for session 6 could not be written to '%1' (it is a read-only file)."},
        {"the team file read-only", "Files/ROVERS.Vyd", ReadOnlyFile,
         "The new team file for session 6 could not be written to '%1' (it is a read-only file)."},
        {"the auxiliary file read-only", "Files/ROVERS.Aux", ReadOnlyFile,
         "The files of session 6 could not be written: '%1' could not be written (it is a read-only file)."},
        {"the list's folder read-only", "Fixtures/ROVERS.Fxt", ReadOnlyFolder,
         "The new fixture list for session 6 could not be written to '%1' (its folder is read-only)."},
        {"the list's folder another user's", "Fixtures/ROVERS.Fxt", AnotherUsersFolder,
         "The new fixture list for session 6 could not be written to '%1' (its folder cannot be written: permission "
         "denied)."},
        // It cannot be read either: that stops the reset before its questions.
        {"a folder in the list's place", "Fixtures/ROVERS.Fxt", AFolderInItsPlace,
         "I am unable to read the file '%1' (not a regular file)..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetEnv env;
        env.Start(MidSeasonFile());
        env.WriteFile("Files/ROVERS.Vyd.bak", "[Team]\nSessionNo=4\n");
        const QByteArray backup = env.Bytes("ROVERS.Vyd.bak");
        const QByteArray team = env.Bytes("ROVERS.Vyd");
        const QByteArray aux = env.Bytes("ROVERS.Aux");
        gFixtureFile = env.Path("Fixtures/ROVERS.Fxt");
        const QString path = env.Path(c.file);
        QByteArray fixtures;
        if (c.way == AFolderInItsPlace) {
            ASSERT_TRUE(QDir().mkpath(gFixtureFile));
        } else {
            env.WriteFile("Fixtures/ROVERS.Fxt", "[Fixtures]\n");
            fixtures = env.ReadFile("Fixtures/ROVERS.Fxt");
        }
        // Root writes into a folder whatever its mode bits say: here it is held to them.
        std::optional<HeldToModeBits> held;
        if (c.way == ReadOnlyFile)
            ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner));
        if (c.way == ReadOnlyFolder || c.way == AnotherUsersFolder)
            held.emplace();
        if (c.way == ReadOnlyFolder)
            ASSERT_TRUE(QFile::setPermissions(QFileInfo(path).path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        if (c.way == AnotherUsersFolder)
            ASSERT_EQ(::chown(QFile::encodeName(QFileInfo(path).path()).constData(), 1, 1), 0);
        gFixtures.assign(17, SessionFixturesRec{});
        gFixtures[5].Fixtures = {FixtureRec{}, Fx("LEAGUE", 1, "5")};
        gFixturesLoaded = true;
        LoadCompStatus(true);

        if (c.way == AFolderInItsPlace)
            env.modal.MsgBox("ARE YOU SURE ?", vbYes);
        else
            AnswerAReset(env.modal);
        env.modal.MsgBox("SESSION RESET FAILED\r\r" + QString(c.says).arg(path) +
                         "\r\rYour team file, fixture list and squad have been left as they were.");
        EXPECT_EQ(env.Run(6), club::ResetOutcome::Failed);
        EXPECT_TRUE(env.modal.Done());
        held.reset();
        QFile::setPermissions(env.Path("Fixtures"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        ::chown(QFile::encodeName(env.Path("Fixtures")).constData(), ::getuid(), ::getgid());
        EXPECT_EQ(env.Bytes("ROVERS.Vyd.bak"), backup);
        EXPECT_EQ(env.Bytes("ROVERS.Vyd"), team);
        EXPECT_EQ(env.Bytes("ROVERS.Aux"), aux);
        EXPECT_EQ(QDir(env.Path("Files")).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{"ROVERS.Aux", "ROVERS.Vyd", "ROVERS.Vyd.bak"}));
        if (c.way != AFolderInItsPlace) {
            EXPECT_EQ(env.ReadFile("Fixtures/ROVERS.Fxt"), fixtures);
            EXPECT_EQ(QDir(env.Path("Fixtures")).entryList(QDir::Files | QDir::Hidden), QStringList{"ROVERS.Fxt"});
        }
    }
}

struct Killed {};
int gRenames = 0, gKillAfter = -1;
// A rename after which the program is killed: nothing of the reset runs after it.
int RenameThenKill(const char* from, const char* to)
{
    const int result = ::rename(from, to);
    if (gRenames++ == gKillAfter)
        throw Killed{};
    return result;
}

// A reset killed after any of its renames (the journal's, the fixture list's, the backup's, the
// team file's), then the team opened again: the whole finished session or the whole new one,
// never the new fixture list with the finished session's team file.
TEST(SessionReset, KilledResetOpensAsOneWholeSession)
{
    int olds = 0, news = 0;
    for (int kill = 0;; ++kill) {
        SCOPED_TRACE(kill);
        ResetEnv env;
        env.Start(MidSeasonFile());
        env.WriteFile("Files/ROVERS.Vyd.bak", "[Team]\nSessionNo=4\n");
        gFixtures.assign(17, SessionFixturesRec{});
        gFixtures[5].Fixtures = {FixtureRec{}, Fx("LEAGUE", 1, "5"), Fx("CUP", 2, "R3", "", "", true)};
        gFixtures[6].Fixtures = {FixtureRec{}, Fx("LEAGUE", 1, "6")};
        gFixturesLoaded = true;
        LoadCompStatus(true);
        ASSERT_TRUE(SaveFixtureFile(true));
        const QByteArray team = env.Bytes("ROVERS.Vyd"), fixtures = env.Bytes("ROVERS.Fxt"),
                         backup = env.Bytes("ROVERS.Vyd.bak");

        env.modal.MsgBox("ARE YOU SURE ?", vbYes).MsgBox("COACHING ?", vbYes).MsgBox("COACHING ?", vbYes)
            .MsgBox("COACHING ?", vbYes).MsgBox("WAGE NEGOTIATION ?", vbYes).MsgBox("WAGE NEGOTIATION ?", vbYes)
            .MsgBox("CHECKING QUALIFICATION", vbYes).MsgBox("SCHOOLBOY QUALIFIED").MsgBox("CHECKING QUALIFICATION", vbYes)
            .Dialog(Click("cmdLost")).MsgBox("CHECKING QUALIFICATION", vbYes).MsgBox("SELL PLAYER ?", vbYes)
            .MsgBox("SELL PLAYER ?", vbYes).Dialog(Click("cmdCancel"));
        gRenames = 0;
        gKillAfter = kill;
        const auto old = platform::SetRenameFunction(&RenameThenKill);
        bool killed = false;
        try {
            env.Run(6);
        } catch (const Killed&) {
            killed = true;
        }
        platform::SetRenameFunction(old);
        if (!killed)
            break;  // every rename of the reset has had its kill

        // The program started again: the team opened afresh.
        for (const char* file : {"ROVERS.Vyd", "ROVERS.Fxt", "ROVERS.Vyd.bak"})
            platform::ProfileForget(env.Path(QString("Files/") + file));
        platform::ResetReadCache();
        gSquad.clear();
        ASSERT_TRUE(DataTestFile(env.Path("Files/ROVERS.Vyd")));
        ASSERT_TRUE(DataOpenTeam());
        const QString session = env.Key("Team", "SessionNo");
        if (session == "5") {
            ++olds;
            EXPECT_EQ(env.Bytes("ROVERS.Vyd"), team);
            EXPECT_EQ(env.Bytes("ROVERS.Fxt"), fixtures);
            EXPECT_EQ(env.Bytes("ROVERS.Vyd.bak"), backup);
        } else {
            ++news;
            EXPECT_EQ(session, "6");
            EXPECT_EQ(env.Bytes("ROVERS.Vyd.bak"), team);
            EXPECT_TRUE(env.Bytes("ROVERS.Fxt").contains("CUP=False"));
        }
        EXPECT_FALSE(QFile::exists(env.Path("Files/ROVERS.Vyd.journal")));
    }
    // The new team file is built in memory: the reset's first rename puts its journal in place, and
    // from then on the new session is saved.
    EXPECT_EQ(olds, 0);
    EXPECT_GT(news, 0);
}

// Refuses every rename onto the team file, as a file system that keeps failing would.
int RefuseRenamesOntoTheTeamFile(const char* from, const char* to)
{
    if (QByteArray(to).endsWith("/Files/ROVERS.Vyd")) {
        errno = EIO;
        return -1;
    }
    return ::rename(from, to);
}

// A reset whose new team file could not be put in place waits for the next open; the squad
// save of the same run (leaving the tab, the exit) must not take the waiting file for a
// leftover nor write the new squad into the finished session's file.
TEST(SessionReset, SaveAfterAnIncompleteResetLeavesTheWaitingSessionWhole)
{
    ResetEnv env;
    env.Start(MidSeasonFile());
    gFixtures.assign(17, SessionFixturesRec{});
    gFixtures[5].Fixtures = {FixtureRec{}, Fx("LEAGUE", 1, "5")};
    gFixtures[6].Fixtures = {FixtureRec{}, Fx("LEAGUE", 1, "6")};
    gFixturesLoaded = true;
    LoadCompStatus(true);
    ASSERT_TRUE(SaveFixtureFile(true));
    const QByteArray oldTeam = env.Bytes("ROVERS.Vyd");

    AnswerAReset(env.modal);
    env.modal.Dialog(Click("cmdCancel"));  // the new session's fixture
    env.modal.MsgBox("SESSION RESET INCOMPLETE\r\rThe files of session 6 are written but could not all be put in place");
    const auto old = platform::SetRenameFunction(&RefuseRenamesOntoTheTeamFile);
    ASSERT_EQ(env.Run(6), club::ResetOutcome::Done);
    EXPECT_EQ(env.Bytes("ROVERS.Vyd"), oldTeam);
    ASSERT_TRUE(QFile::exists(env.Path("Files/ROVERS.Vyd.journal")));

    // Still failing: the save is refused with its box and nothing changes.
    const QStringList waiting = QDir(env.Path("Files")).entryList(QDir::Files);
    gSquad[1].Name = "RENAMED";
    env.modal.MsgBox("ERROR WRITING TO INI FILE\r\rThere was an error writing to the .ini file...\r\rFile : " + gTeamFile +
                     "\rSection : Squad Details");
    EXPECT_FALSE(DataSaveTeam());
    EXPECT_EQ(QDir(env.Path("Files")).entryList(QDir::Files), waiting);
    EXPECT_EQ(env.Bytes("ROVERS.Vyd"), oldTeam);

    // Renames work again: the save puts the new session in place and, made from the old file,
    // is refused once more; the next save writes into the new session's file.
    platform::SetRenameFunction(old);
    env.modal.MsgBox("ERROR WRITING TO INI FILE\r\rThere was an error writing to the .ini file...\r\rFile : " + gTeamFile +
                     "\rSection : Squad Details");
    EXPECT_FALSE(DataSaveTeam());
    EXPECT_FALSE(QFile::exists(env.Path("Files/ROVERS.Vyd.journal")));
    EXPECT_EQ(env.Key("Team", "SessionNo"), "6");
    EXPECT_EQ(env.Bytes("ROVERS.Vyd.bak"), oldTeam);
    EXPECT_TRUE(DataSaveTeam());
    EXPECT_TRUE(env.modal.Done());
    EXPECT_EQ(env.Key("Team", "SessionNo"), "6");
    EXPECT_TRUE(env.Bytes("ROVERS.Vyd").contains(",RENAMED,"));
    EXPECT_EQ(QDir(env.Path("Files")).entryList(QDir::Files),
              (QStringList{"ROVERS.Aux", "ROVERS.Fxt", "ROVERS.Vyd", "ROVERS.Vyd.bak"}));
}

TEST(SessionReset, SessionButtonAsksTheNewSessionDetails)
{
    ResetEnv env;
    env.Start(MidSeasonFile());
    // Last session's forecast is not offered for the next.
    IniWrite(gTeamFile, "Team", "WeatherTemp", "Cold");
    IniWrite(gTeamFile, "Team", "WeatherWind", "Calm");
    frmTab1* tab = env.Load();
    env.modal.MsgBox("ARE YOU SURE ?\r\rYou are about to reset session 5...", vbYes).Dialog([](QDialog* d) {
        auto* dialog = static_cast<frmNewTeam*>(d);
        EXPECT_EQ(dialog->windowTitle(), "Check New Session Details");
        EXPECT_EQ(dialog->cboSession->count(), 16);
        EXPECT_EQ(dialog->cboSession->currentText(), "6");
        EXPECT_EQ(dialog->cboDivision->currentText(), "2");
        EXPECT_EQ(dialog->cboPosition->currentText(), "4");
        EXPECT_EQ(dialog->txtTeamName->text(), "ROVERS");
        EXPECT_FALSE(dialog->txtTeamName->isEnabled());
        EXPECT_FALSE(dialog->txtLeagueName->isEnabled());
        EXPECT_EQ(dialog->txtLeagueName->text(), "NORTHERN");
        EXPECT_EQ(dialog->txtSP->text(), "2");
        EXPECT_EQ(dialog->txtMP->text(), "0");
        // The tab saved its orders first: a fit player is no physio order, so only the physio's 1 PP goes.
        EXPECT_EQ(dialog->txtPP->text(), "3");
        EXPECT_EQ(dialog->txtDerby1->text(), "CITY");
        EXPECT_GE(dialog->cboTemp->findText("Cold"), 0);
        EXPECT_GE(dialog->cboWind->findText("Calm"), 0);
        EXPECT_EQ(dialog->cboTemp->currentIndex(), -1);
        EXPECT_EQ(dialog->cboWind->currentIndex(), -1);
        dialog->cmdCancel->click();
        return d->result();
    });
    tab->cmdSession->click();
    EXPECT_TRUE(env.modal.Done());
    // Cancelled: the tab's orders were saved, and what is typed from here on is saved again.
    EXPECT_EQ(tab->Tag, "Loaded");
    EXPECT_EQ(env.Key("Team", "SessionNo"), "5");

    // Escape and the close box are its Cancel, whatever was typed: no file written but the
    // tab's orders, saved already.
    const QByteArray team = env.Bytes("ROVERS.Vyd");
    const QByteArray aux = env.Bytes("ROVERS.Aux");
    const QStringList files = QDir(env.Path("Files")).entryList(QDir::Files | QDir::Hidden);
    const std::vector<PlayerRec> squad = gSquad;
    for (const int leave : {ScriptedModal::kEscape, ScriptedModal::kCloseBox}) {
        SCOPED_TRACE(leave);
        env.modal.MsgBox("ARE YOU SURE ?", vbYes).Dialog(leave, [](QDialog* d) {
            auto* dialog = static_cast<frmNewTeam*>(d);
            dialog->cboSession->setCurrentIndex(6);
            dialog->txtMP->setText("9");
        });
        tab->cmdSession->click();
        EXPECT_TRUE(env.modal.Done());
        EXPECT_EQ(tab->Tag, "Loaded");
        EXPECT_EQ(gSessionNo, 5);
        EXPECT_EQ(gSquad, squad);
        EXPECT_EQ(env.Bytes("ROVERS.Vyd"), team);
        EXPECT_EQ(env.Bytes("ROVERS.Aux"), aux);
        EXPECT_EQ(QDir(env.Path("Files")).entryList(QDir::Files | QDir::Hidden), files);
    }
}

// Check New Session Details shows the MPs, PPs and discoveries left whole, however many digits.
TEST(SessionReset, NewSessionDetailsShowThePointsLeftWhole)
{
    ResetEnv env;
    QString text = MidSeasonFile();
    text.replace("MPS=5", "MPS=150").replace("PPS=4", "PPS=1234").replace("Discovered=1", "Discovered=32767");
    env.Start(text);
    frmTab1* tab = env.Load();
    env.modal.MsgBox("ARE YOU SURE ?", vbYes).Dialog([](QDialog* d) {
        auto* dialog = static_cast<frmNewTeam*>(d);
        EXPECT_EQ(dialog->txtMP->text(), "143");  // less the 7 the matches spent
        EXPECT_EQ(dialog->txtPP->text(), "1233");  // less the physio's 1
        EXPECT_EQ(dialog->txtAPP->text(), "32767");
        dialog->cmdCancel->click();
        return d->result();
    });
    tab->cmdSession->click();
    EXPECT_TRUE(env.modal.Done());
}

namespace {

// Session Session of a team of two fit players on plain contracts, with no orders to qualify:
// a reset asks only the cup results and the new session's opponents.
QString CupTeamFile(int session)
{
    return QString("[League]\nLeagueName=NORTHERN\nNoSessions=16\nNoMatches=3\n\n"
                   "[Team]\nTeamName=ROVERS\nTeamNo=7\nDivision=2\nLeaguePos=4\nSessionNo=%1\n\n"
                   "[Match1]\nOpponent=UNITED\nCompetition=CUP\n\n[Match2]\nOpponent=CITY\nCompetition=LEAGUE CUP\n\n"
                   "[Squad Details]\n")
               .arg(session) +
           Line(1, "KEEPER", 28, 14, 14, "GK", "----") + Line(2, "BACK", 24, 11, 11, "DF", "----");
}

struct CupResetCase {
    const char* name;
    int session, next;
    const char* defaultList;  // the template the fixture file remembers
    const char* fixtures;     // its [Fixtures] lines before the reset
    // In turn: "Won", "Lost" or "Drew" for a cup question; "Opponent" for a new session's fixture,
    // left as it is; any other text begins a box, answered No.
    QStringList answers;
    QStringList asked;   // the cup questions, in turn
    const char* after;   // the [Fixtures] lines afterwards
    QStringList status;  // cup statuses the file records
};

} // namespace

// The last session of a season with a cup final; last season's opponents in session 1 and a
// cup already out (CUP).
const char* const kLastSeason = "1,1,CITY,LEAGUE,1,HOME,False,False,1\n1,2,TOWN,LEAGUE CUP,R1,AWAY,True,False,5\n"
                                "16,1,UNITED,LEAGUE CUP,FINAL,NEUT,True,False,5\n"
                                "16,2,ROVERS RES,LEAGUE,30,HOME,False,False,1\n";

// Every cup tie of the finished session is asked about once, whatever came before it, and each
// answer changes only what it decides.
TEST(SessionReset, CupAnswersKeepTheListTrue)
{
    const CupResetCase cases[] = {
        {"a lost cup leaves the next cup's tie to be asked", 5, 6, "Fixtures.Csv",
         "5,1,,CUP,R3,,True,True,2\n5,2,,LEAGUE CUP,R3,,True,False,5\n5,3,,LEAGUE,9,,False,False,1\n"
         "6,1,,LEAGUE,11,,False,False,1\n6,2,,CUP,R3 REPLAY,,False,False,2\n6,3,,LEAGUE CUP,R4,,True,False,5\n"
         "7,1,,CUP,R4,,True,True,2\n",
         {"Lost", "Won", "Opponent", "Opponent"},
         {"How did we get on in CUP (R3) ?", "How did we get on in LEAGUE CUP (R3) ?"},
         "5,1,,LEAGUE CUP,R3,,True,False,5\n5,2,,LEAGUE,9,,False,False,1\n"
         "6,1,,LEAGUE,11,,False,False,1\n6,2,,LEAGUE CUP,R4,,True,False,5\n",
         {"CUP=False", "LEAGUE CUP=True"}},
        {"a win drops only the replay of its round", 5, 6, "Fixtures.Csv",
         "5,1,,CUP,R3,,True,True,2\n6,1,,CUP,R3 REPLAY,,False,False,2\n6,2,,LEAGUE,11,,False,False,1\n",
         {"Won", "Opponent"},
         {"How did we get on in CUP (R3) ?"},
         "5,1,,CUP,R3,,True,True,2\n6,1,,LEAGUE,11,,False,False,1\n",
         {"CUP=True"}},
        {"a win on a tie without a round keeps the next round", 5, 6, "Fixtures.Csv",
         "5,1,,CUP,,,True,True,2\n5,2,,LEAGUE,9,,False,False,1\n6,1,,CUP,SECOND ROUND,,True,True,2\n"
         "6,2,,LEAGUE,11,,False,False,1\n",
         {"Won", "Opponent", "Opponent"},
         {"How did we get on in CUP () ?"},
         "5,1,,CUP,,,True,True,2\n5,2,,LEAGUE,9,,False,False,1\n6,1,,CUP,SECOND ROUND,,True,True,2\n"
         "6,2,,LEAGUE,11,,False,False,1\n",
         {"CUP=True"}},
        // The final lost, then the season turns: the new list is the remembered template's, with
        // no opponents and the cup back, and the box names what the template could not give: the
        // sessions of the season it has no fixtures for, and a cup played last season (CUP,
        // knocked out earlier) it has no tie of.
        {"a new season from a short template", 16, 1, "Season.Csv", kLastSeason,
         {"Lost", "NEW SEASON\r\rYou have just selected session one.",
          "NEW SEASON FIXTURES\r\rI have built the new season's fixture list from the template 'Season.Csv' as far "
          "as it goes...\r\rIt has no fixtures for session(s) 3-15 of your 16, so I have left them empty.\r\r"
          "It has no ties of CUP, which you played last season.\r\rPlease check the new list with [Tools][Fixture List].",
          "Opponent", "Opponent"},
         {"How did we get on in LEAGUE CUP (FINAL) ?"},
         "1,1,,LEAGUE,1,,False,False,1\n1,2,,LEAGUE CUP,R1,,True,False,5\n2,1,,LEAGUE,2,,False,False,1\n"
         "16,1,,LEAGUE CUP,FINAL,,True,False,5\n",
         {"LEAGUE CUP=True", "CUP=True"}},
        // A template for a longer season: what lies beyond the league's season is dropped, cup
        // finals included, and named.
        {"a new season from a long template", 16, 1, "Long.Csv", kLastSeason,
         {"Lost", "NEW SEASON\r\rYou have just selected session one.",
          "NEW SEASON FIXTURES\r\rI have built the new season's fixture list from the template 'Long.Csv' as far "
          "as it goes...\r\rIt has no fixtures for session(s) 2-15 of your 16, so I have left them empty.\r\r"
          "It has fixtures for session(s) 17-18, which your season of 16 sessions has not, so I have left them "
          "out.\r\rIt has no ties of CUP, which you played last season.",
          "Opponent"},
         {"How did we get on in LEAGUE CUP (FINAL) ?"},
         "1,1,,LEAGUE,1,,False,False,1\n16,1,,LEAGUE CUP,SF,,True,False,5\n",
         {"LEAGUE CUP=True", "CUP=True"}},
        // Without the template last season's list goes on; the cups it holds no tie of (the one
        // lost in the final, the one out earlier) are named and left unticked, and the template
        // is named as what their ties need back first.
        {"a new season without its template", 16, 1, "Gone.Csv", kLastSeason,
         {"Lost", "NEW SEASON\r\rYou have just selected session one.",
          "NEW SEASON FIXTURES\r\rI am unable to read the fixture template 'Gone.Csv' to build the new season's "
          "fixture list...\r\rI have kept last season's list with its cups running again. It holds no ties of "
          "CUP, LEAGUE CUP, so I have left them unticked in [Tools][Fixture List]. Their ties come from the "
          "template too: put 'Gone.Csv' back first, then tick them there to put their ties back.",
          "Opponent"},
         {"How did we get on in LEAGUE CUP (FINAL) ?"},
         "1,1,CITY,LEAGUE,1,HOME,False,False,1\n16,1,ROVERS RES,LEAGUE,30,HOME,False,False,1\n",
         {"LEAGUE CUP=False", "CUP=False"}},
    };
    for (const CupResetCase& c : cases) {
        SCOPED_TRACE(c.name);
        ResetEnv env;
        env.Start(CupTeamFile(c.session));
        gSessionNo = c.session;
        env.WriteFile("Season.Csv", "1,LEAGUE,1,FALSE,FALSE\n1,LEAGUE CUP,R1,TRUE,FALSE\n2,LEAGUE,2,FALSE,FALSE\n"
                                    "16,LEAGUE CUP,FINAL,TRUE,FALSE\n");
        env.WriteFile("Long.Csv", "1,LEAGUE,1,FALSE,FALSE\n16,LEAGUE CUP,SF,TRUE,FALSE\n17,LEAGUE CUP,FINAL,TRUE,FALSE\n"
                                  "18,CUP,FINAL,TRUE,FALSE\n");
        env.WriteFile("Files/ROVERS.Fxt", QString("[Default List]\nDefaultList=") + c.defaultList +
                                              "\n\n[Comp Status]\nCUP=" + (c.session == 16 ? "False" : "True") +
                                              "\n\n[Fixtures]\n" + c.fixtures);
        ASSERT_TRUE(LoadFixtureFile(true));

        QStringList asked;
        env.modal.MsgBox("ARE YOU SURE ?", vbYes);
        for (const QString& answer : c.answers) {
            const QString button = answer == "Won" ? "cmdWon" : answer == "Lost" ? "cmdLost" : answer == "Drew" ? "cmdReplay" : "";
            if (!button.isEmpty())
                env.modal.Dialog([&asked, button](QDialog* d) {
                    auto* question = d->findChild<QLabel*>("labQuestion");
                    if (d->objectName() != "frmFixtureDecision" || !question) {
                        ADD_FAILURE() << "a cup question was expected, not " << d->objectName().toStdString();
                        return 0;
                    }
                    asked << question->text();
                    d->findChild<QPushButton*>(button)->click();
                    return d->result();
                });
            else if (answer == "Opponent")
                env.modal.Dialog([](QDialog* d) {
                    if (d->objectName() != "frmFixtureEdit") {
                        ADD_FAILURE() << "a new opponent was expected, not " << d->objectName().toStdString();
                        return 0;
                    }
                    d->findChild<QPushButton*>("cmdCancel")->click();
                    return d->result();
                });
            else
                env.modal.MsgBox(answer, vbNo);
        }
        ASSERT_EQ(env.Run(c.next), club::ResetOutcome::Done);
        EXPECT_TRUE(env.modal.Done());
        EXPECT_EQ(asked, c.asked);

        const QString file = QString::fromLatin1(env.Bytes("ROVERS.Fxt"));
        const qsizetype list = file.indexOf("[Fixtures]\r\n");
        ASSERT_GE(list, 0);
        EXPECT_EQ(file.mid(list + 12), QString(c.after).replace("\n", "\r\n"));
        for (const QString& status : c.status)
            EXPECT_TRUE(file.contains("\r\n" + status + "\r\n")) << status.toStdString() << "\n" << file.toStdString();
        EXPECT_EQ(env.Key("Team", "SessionNo"), QString::number(c.next));
    }
}

// Another program renames session 6's TOWN in the fixture file after the open. A reset that
// leaves the list as it was (the cup tie won) leaves that file as it is; one that changes it
// (the cup lost, its ties gone) asks before writing anything, and No or Escape stops the reset
// with every file byte for byte, holding the other program's list; Yes writes the reset's list.
TEST(SessionReset, AFixtureFileAnotherProgramChangedIsReplacedOnlyOnTheManagersWord)
{
    struct Case {
        const char* result;  // of the cup tie
        int answer;          // to the question, when the list changed
    };
    const Case cases[] = {{"cmdWon", 0}, {"cmdLost", vbNo}, {"cmdLost", ScriptedModal::kEscape}, {"cmdLost", vbYes}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.result) + " " + std::to_string(c.answer));
        ResetEnv env;
        env.Start(CupTeamFile(5));
        env.WriteFile("Files/ROVERS.Fxt", "[Default List]\nDefaultList=Fixtures.Csv\n\n[Comp Status]\nCUP=True\n\n"
                                          "[Fixtures]\n5,1,,CUP,R3,,True,False,2\n5,2,,LEAGUE,9,,False,False,1\n"
                                          "6,1,TOWN,LEAGUE,11,AWAY,False,False,1\n");
        ASSERT_TRUE(LoadFixtureFile(true));
        QByteArray theirs = env.Bytes("ROVERS.Fxt");
        theirs.replace("6,1,TOWN,", "6,1,CASTLE,");
        const QByteArray team = env.Bytes("ROVERS.Vyd"), aux = env.Bytes("ROVERS.Aux");

        const bool changed = QString(c.result) == "cmdLost";
        // The cup tie, while another program changes the fixture file, then the new session's one
        // fixture, left as it is.
        env.modal.MsgBox("ARE YOU SURE ?", vbYes)
            .Dialog([&](QDialog* d) {
                env.WriteFile("Files/ROVERS.Fxt", QString::fromLatin1(theirs));
                return Click(c.result)(d);
            })
            .Dialog(Click("cmdCancel"));
        if (changed)
            env.modal.MsgBox("FIXTURE FILE CHANGED\r\rYour fixture file '" + gFixtureFile +
                                 "' has been changed by another program since it was loaded.\r\rDo you want to replace "
                                 "it with your changes to the fixture list ?\r\r(No keeps the file as the other "
                                 "program left it and loads its list; the session is not reset.)",
                             c.answer);
        const bool reset = !changed || c.answer == vbYes;
        EXPECT_EQ(env.Run(6), reset ? club::ResetOutcome::Done : club::ResetOutcome::Cancelled);
        EXPECT_TRUE(env.modal.Done());
        if (changed)
            EXPECT_EQ(env.modal.seen.back().keep, vbNo);
        const QByteArray list = env.Bytes("ROVERS.Fxt");
        if (reset) {
            EXPECT_EQ(env.Key("Team", "SessionNo"), "6");
            if (!changed)
                EXPECT_EQ(list, theirs);
            else
                EXPECT_TRUE(!list.contains("CASTLE") && !list.contains(",CUP,") && list.contains("6,1,TOWN,")) << list.data();
            continue;
        }
        EXPECT_EQ(platform::StatusText(), "Session reset stopped: nothing has been changed.");
        EXPECT_EQ(list, theirs);
        EXPECT_EQ(env.Bytes("ROVERS.Vyd"), team);
        EXPECT_EQ(env.Bytes("ROVERS.Aux"), aux);
        EXPECT_FALSE(QFile::exists(env.Path("Files/ROVERS.Vyd.bak")));
        EXPECT_EQ(gSessionNo, 5);
        ASSERT_GE(gFixtures.size(), 7u);
        ASSERT_EQ(gFixtures[6].Fixtures.size(), 2u);
        EXPECT_EQ(gFixtures[6].Fixtures[1].Opponent.trimmed(), "CASTLE");
        EXPECT_EQ(gFixtures[5].Fixtures.size(), 3u);  // the cup's tie is still there
    }
}

// Another program deleted CITY's cup tie from the fixture file before the reset: the reset asks
// about the orders that would go first. No or Escape stops it with every file as it was; Yes
// moves ATHLETIC's orders with their tie before the reset reads them.
TEST(SessionReset, AFixtureFileChangedBeforeItAsksAboutTheOrdersFirst)
{
    const QString question = "FIXTURE FILE CHANGED\r\rAnother program has changed your fixture file '%1' since your "
                             "orders were made: its list does not have their matches where they were made:\r\r"
                             "Session 5: CUP v CITY (away): line-up and orders are cleared\r"
                             "Session 5: BOWL v ATHLETIC (home): line-up and orders go to match 2\r\r";
    for (const int answer : {int(vbNo), ScriptedModal::kEscape, int(vbYes)}) {
        SCOPED_TRACE(answer);
        ResetEnv env;
        env.Start(MidSeasonFile());
        env.WriteFile("Files/ROVERS.Fxt", "[Comp Status]\nCUP=True\nBOWL=True\n\n[Fixtures]\n"
                                          "5,1,UNITED,LEAGUE,9,HOME,False,False,1\n5,2,CITY,CUP,R3,AWAY,True,True,2\n"
                                          "5,3,ATHLETIC,BOWL,R1,HOME,True,False,3\n6,1,TOWN,LEAGUE,11,AWAY,False,False,1\n");
        ASSERT_TRUE(LoadFixtureFile(true));
        env.WriteFile("Files/ROVERS.Fxt", "[Comp Status]\nCUP=True\nBOWL=True\n\n[Fixtures]\n"
                                          "5,1,UNITED,LEAGUE,9,HOME,False,False,1\n5,2,ATHLETIC,BOWL,R1,HOME,True,False,3\n"
                                          "6,1,TOWN,LEAGUE,11,AWAY,False,False,1\n");
        const QByteArray team = env.Bytes("ROVERS.Vyd"), theirs = env.Bytes("ROVERS.Fxt");
        env.modal.MsgBox("ARE YOU SURE ?", vbYes).MsgBox(question.arg(gFixtureFile), answer);
        EXPECT_EQ(env.Run(std::nullopt), club::ResetOutcome::Cancelled);
        EXPECT_TRUE(env.modal.Done());
        EXPECT_EQ(env.modal.seen.back().keep, vbNo);
        EXPECT_EQ(env.Bytes("ROVERS.Fxt"), theirs);
        EXPECT_FALSE(QFile::exists(env.Path("Files/ROVERS.Vyd.bak")));
        if (answer != vbYes) {
            EXPECT_EQ(platform::StatusText(), "Session reset stopped: nothing has been changed.");
            EXPECT_EQ(env.Bytes("ROVERS.Vyd"), team);
            EXPECT_EQ(gFixtures[5].Fixtures.size(), 4u);
            continue;
        }
        EXPECT_EQ(env.Key("Match2", "Opponent"), "ATHLETIC");
        EXPECT_EQ(env.Key("Match2", "Team"), "010074");
        EXPECT_EQ(env.Key("Match3", "Team"), "");
        EXPECT_EQ(gFixtures[5].Fixtures.size(), 3u);
    }
}

// The reset from the tab's button: the window's title names the new session at once, and the
// backup in the auxiliary file holds the youth player and penalty taker the new team file keeps,
// every line as it was, before any tab is left.
TEST(SessionReset, TheTitleAndTheBackupFollowTheNewSession)
{
    ResetEnv env;
    const QString squad = Line(1, "KEEPER", 28, 14, 14, "GK", "----") + Line(2, "TAKER", 24, 11, 11, "DF", "----") +
                          Line(7, "CAPTAIN", 31, 15, 15, "FW", "----");
    env.Start("[League]\nLeagueName=NORTHERN\nNoSessions=16\nNoMatches=3\n\n"
              "[Team]\nTeamName=ROVERS\nTeamNo=7\nDivision=2\nLeaguePos=4\nSessionNo=5\nSPS=2\nMPS=5\nPPS=4\n"
              "CaptainPlayerNo=7   CAPTAIN\nPenaltyPlayerNo=2   TAKER\n\n"
              "[YouthPlayer]\nYouthPlayerName=KEANE\nYouthPlayerPos=MF\nYouthPlayerNat=IRL\n\n"
              "[Squad Details]\n" + squad + "\n[LastSession]\nLastSessionInfo=No\n");
    env.WriteFile("Files/ROVERS.Aux", "[Backup Settings]\r\nPenaltyPlayerNo=2   TAKER\r\nYouthPlayerName=KEANE\r\n"
                                      "YouthPlayerPos=MF\r\nYouthPlayerNat=IRL\r\nKept=1\r\n\r\n[Jotter]\r\nBuy a keeper.\r\n");
    gTeamName = "ROVERS";
    gFrmMain->ShowSessionCaption();
    EXPECT_EQ(gFrmMain->windowTitle(), "Gafferly - ROVERS - Session 5");

    frmTab1* tab = env.Load();
    env.modal.MsgBox("ARE YOU SURE ?", vbYes).Dialog([](QDialog* d) {
        static_cast<frmNewTeam*>(d)->cmdOK->click();
        return d->result();
    });
    tab->cmdSession->click();
    EXPECT_TRUE(env.modal.Done());
    EXPECT_EQ(env.Key("Team", "SessionNo"), "6");
    EXPECT_EQ(gFrmMain->windowTitle(), "Gafferly - ROVERS - Session 6");

    // The tab wrote the backup as it saved its orders; the new team file keeps the same.
    platform::ProfileForget(gAuxFile);
    EXPECT_EQ(env.Key("YouthPlayer", "YouthPlayerName"), "KEANE");
    EXPECT_EQ(env.Bytes("ROVERS.Aux"), QByteArray("[Backup Settings]\r\nPenaltyPlayerNo=2   TAKER\r\nYouthPlayerName=KEANE\r\n"
                                                  "YouthPlayerPos=MF\r\nYouthPlayerNat=IRL\r\nKept=1\r\n\r\n"
                                                  "[Jotter]\r\nBuy a keeper.\r\n"));
    EXPECT_FALSE(QFile::exists(env.Path("Files/ROVERS.Vyd.journal")));
}
