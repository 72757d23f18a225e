/*
 * Prepares a started program around one club team for the export tests: the constructor copies the
 * shipped files, sets the session globals, writes and opens the team file, and creates the main
 * form, in that order. A shell-open handler records targets in opened instead of opening them, and
 * the destructor removes it before the object holding opened goes. Tests script box answers in
 * modal, change the team file with Set, and read results back with ExportFiles, Export and
 * RtfText.
 */
#pragma once
// A started program with a club team whose every order is filled in, the shipped league
// settings and page definitions, and an export folder.
#include "core/Gafferly.h"
#include "core/Globals.h"
#include "core/LeagueTables.h"
#include "core/LoadSaveIni.h"
#include "core/PlayerValues.h"
#include "core/SquadStore.h"
#include "platform/Shell.h"
#include "shell/ui/frmMain.h"
#include "support/ScriptedModal.h"
#include "support/Squads.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>

// Builds one squad line through the TestPlayer builder; unless given, a player is English and not
// discovered.
inline QString SquadPlayer(int no, const char* name, int level, const char* cat, const char* pos, const char* type,
                           int contract, int offer, int offerLength, const char* nation = "ENG",
                           const char* discovered = "No")
{
    return TestPlayer::SquadMember(no, name).Levels(level).Category(cat).Position(pos).Type(type)
        .Contract(contract, offer, offerLength).Nation(nation).Discovered(discovered).SquadLine();
}

inline QString FullSquad()
{
    // Numbers run 1 to 12 and then 14, so no squad player carries 13; number 14 is the discovered
    // Irish youngster of type FUT.
    return SquadPlayer(1, "KEEPER", 12, "---", "GK", "----", 8, 0, 0) +
           SquadPlayer(2, "BACKA", 12, "P", "DF", "----", 3, 14, 4) +
           SquadPlayer(3, "BACKB", 11, "P", "DF", "----", 8, 0, 0) +
           SquadPlayer(4, "BACKC", 9, "S", "DF", "----", 8, 0, 0) +
           SquadPlayer(5, "BACKD", 10, "P/S", "DF", "----", 2, 12, 3) +
           SquadPlayer(6, "MIDA", 12, "S", "MF", "----", 8, 0, 0) +
           SquadPlayer(7, "J.SMITH", 13, "S", "MF", "STAR", 8, 0, 0) +
           SquadPlayer(8, "MIDC", 12, "P", "MF", "----", 8, 0, 0) +
           SquadPlayer(9, "MIDD", 12, "P", "MF", "----", 8, 0, 0) +
           SquadPlayer(10, "FORA", 14, "P", "FW", "----", 8, 0, 0) +
           SquadPlayer(11, "FORB", 12, "S", "FW", "----", 8, 0, 0) +
           SquadPlayer(12, "SUBBY", 10, "P", "MF", "----", 8, 0, 0) +
           SquadPlayer(14, "OFLAHERTY", 6, "P", "FW", "FUT", 8, 0, 0, "IRL", "Yes");
}

// A match section; Team is the team string.
inline QString MatchSection(int m, const QString& opponent, const QString& competition, const QString& venue,
                            const QString& team, const QString& extra = QString())
{
    // The first arg fills %1 with the match number; the five-argument arg then fills %2 to %6 in a
    // single pass, so a "%" inside a value is not substituted again. An empty Extra leaves a blank
    // line before the next section.
    return QString("[Match%1]\nOpponent=%2\nCompetition=%3\nVenue=%4\nLeaguePos=POSITION 3\nOffside=No\n"
                   "ZonalMarking=Yes\nAggression0=5\nMPs0=3\nAggression1=0\nMPs1=0\nHAD/PD2=1\nCaptain2=2\n"
                   "Aggression2=4\nMPs2=3\nHAD/PD3=1\nCaptain3=0\nAggression3=2\nMPs3=2\nHAD/PD4=0\n"
                   "Captain4=1\nAggression4=1\nMPs4=1\nTeam=%5\nPlayingStyle=Positive\nMarker1=07 J.SMITH\nMarking1=9\n"
                   "Marker2=None\nMarking2=\n%6\n")
        .arg(m)
        .arg(opponent, competition, venue, team, extra);
}

// 4-4-2 and a substitute; the second team is the first with the youngster up front.
inline const char* kTeamA = kFourFourTwo;
// Thirty-six characters, the same length as a twelve-place line of three characters a place.
inline const char* kTeamB = "010022032042052063073083093104144125";

inline QString FullTeamFile(int matches = 3)
{
    QString t = "[League]\nLeagueName=Northern\n\n"
                "[Team]\nTeamName=ROVERS\nTeamNo=7\nUserName=Alan Smith\nDivision=2\nSessionNo=4\nPPS=4\n"
                "Derby1=UNITED\nDerby2=CITY\nCashSent=12.50\nCaptainPlayerNo=7  J.SMITH\nPenaltyPlayerNo=10 FORA\n"
                "CaptainChanged=Yes\n\n"
                "[Coaching]\nCoachPlayerNo1=2  BACKA\nCoachPlayerSP1=2.00\nCoachPlayerPS1=No\n"
                "CoachPlayerNo2=5  BACKD\nCoachPlayerSP2=1.50\nCoachPlayerPS2=p/s\nCoachPlayerNo3=None\n"
                "ConvertToCash=Yes\nSPS2Cash=2.5\n\n"
                "[Financial]\nTacticalPloys=20\nSupportersClub=5\nYouthInvest=10\nNewSeats=300\nPitchModifications=Yes\n\n"
                "[Physio]\nUsePhysio=Yes\nPhysioPlayerNo=4  BACKC\n\n"
                "[YouthPlayer]\nYouthPlayerName=KEANE\nYouthPlayerPos=MF\nYouthPlayerNat=IRL\n\n"
                "[Scouting]\nScoutType1=Team\nScoutNo1=3\nScoutName1=UNITED\nScoutOppNo1=5\nScoutOppName1=CITY\n"
                "ScoutVenue1=Away\nScoutInfo1=15\nScoutType2=Player\nScoutNo2=8\nScoutName2=ATHLETIC\nScoutOppNo2=4\n"
                "ScoutOppName2=PELE\nScoutVenue2=\nScoutInfo2=5\n\n"
                "[Auction]\nAuctionNo1=12\nAuctionBid1=150\nAuctionName1=BROWN\nAuctionUnconditional1=Yes\n"
                "AuctionNo2=31\nAuctionBid2=90\nAuctionName2=GREEN\nAuctionUnconditional2=No\n\n"
                "[Transfers]\nTransferAction1=Buy\nTransferPlayer1=TAYLOR\nTransferTeam1=CITY\nTransferCash1=250\n"
                "SellIfStar1=N/A\nTransferAction2=Sell\nTransferPlayer2=11 FORB\nTransferTeam2=UNITED\n"
                "TransferCash2=300\nSellIfStar2=Yes\n";
    // Slots 3 to 6 are written as None, so each of the six transfer slots the environment sets has
    // its keys.
    for (int k = 3; k <= 6; ++k)
        t += QString("TransferAction%1=None\nTransferPlayer%1=\nSellIfStar%1=N/A\nTransferTeam%1=\n").arg(k);
    t += "\n[Roller]\nRollerPlayerNo=12 SUBBY\nRollerReserve=80\nRollerLevel=10\nRollerCat=P\nRollerType=----\n"
         "RollerAge=25\nRollerPos=MF\nRollerBWCR=10/10\n\n"
         "[Squad Details]\n" + FullSquad() + "\n"
         "[Managerial Statement]\nWe go again.\nNo excuses.\n\n"
         "[Press Messages]\nA \\ back{slash} for £5 to [team]\n\n"
         "[Message to GM]\nPlease check the fixture list.\n\n";
    // Index 0 is empty so the match number indexes the opponent directly; eight opponents are
    // named.
    const char* opponents[] = {"", "TOWN", "ATHLETIC", "WANDERERS", "CITY", "UNITED", "HARRIERS", "VILLA", "ALBION"};
    // Trace: match 1 is League, HOME, team A; match 2 is Cup, AWAY, team B; match 3 is League,
    // HOME, team B; match 4 is League, AWAY, team A.
    for (int m = 1; m <= matches; ++m)
        t += MatchSection(m, opponents[m], m == 2 ? "Cup" : "League", m % 2 ? "HOME" : "AWAY", (m == 2 || m == 3) ? kTeamB : kTeamA);
    t += "[ThisSession]\nSuperScout=No\n[LastSession]\nLastSessionInfo=No\n";
    return t;
}

struct ExportEnv : TestEnv {
    // Matches sets both the session's match count and how many match sections the built file has;
    // a non-empty TeamFile is written in place of the built one.
    explicit ExportEnv(int matches = 3, const QString& teamFile = QString())
    {
        CopyDataFile("Gafferly.Ini");
        CopyDataFile("Gafferly.Dat");
        // Set before InitSettings so the user name is present when the settings are read.
        SetUserSetting("Settings", "UserName", "Alan Smith");
        EXPECT_TRUE(InitSettings());
        EXPECT_TRUE(DataOpenTables());
        gWageSlots = 9;
        gAuctionSlots = 8;
        gTransferSlots = 6;
        gCoachingSlots = 6;
        gWagesDue = 4;
        gNoMatches = matches;
        gSessionNo = 4;
        gTeamName = "ROVERS";
        gLeagueName = "NORTHERN";
        gExportDir = Path("To Brackenfold");
        // The export folder is created here, so the export never finds it missing.
        QDir().mkpath(gExportDir);
        // Entry 0 is an empty name with number 0, so names and numbers line up by position: UNITED
        // 3, CITY 5, ATHLETIC 8.
        gLeagueTeamNames = {QString(), "UNITED", "CITY", "ATHLETIC"};
        gLeagueTeamNos = {0, 3, 5, 8};
        gSendMail = false;
        gRelayMail = false;
        // The file is written and gTeamFile set before DataOpenTeam, which opens the team from it.
        WriteFile("Files/ROVERS.Vyd", teamFile.isEmpty() ? FullTeamFile(matches) : teamFile);
        gTeamFile = Path("Files/ROVERS.Vyd");
        EXPECT_TRUE(DataOpenTeam());
        IniSetFile(gTeamFile, "Team");
        // Takes the first two characters of the key and trims them: "7  J.SMITH" gives "7 ", which
        // gives 7.
        gCaptainNo = IniReadKey("CaptainPlayerNo").left(2).trimmed().toInt();
        DataBuildMatchHistory();
        // Starts at 1, leaving entry 0 of the squad out.
        for (size_t i = 1; i < gSquad.size(); ++i)
            DataPlayerText(gSquad[i]);
        // Records each target and reports success, so tests can check whether the export folder
        // would have been opened.
        platform::SetShellOpenHandler([this](const QString& target) {
            opened << target;
            return true;
        });
        // Created last, once the globals and the team are in place.
        gFrmMain = new frmMain();
    }
    ~ExportEnv()
    {
        // Cleared first because the handler captures this and would outlive the object.
        platform::SetShellOpenHandler(nullptr);
        delete gFrmMain;
        gFrmMain = nullptr;
    }
    // Writes into the current team file, selecting the section on each call.
    static void Set(const char* section, const char* key, const QString& value)
    {
        IniSetFile(gTeamFile, section);
        IniWriteKey(key, value);
    }
    // Sorted by name, hidden files included, so tests can compare the whole folder with a fixed
    // list.
    QStringList ExportFiles() const { return QDir(gExportDir).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    QByteArray Export(const QString& name) const { return ReadFile("To Brackenfold/" + name); }
    // The orders document as text, read back by an independent reader, with every run of
    // blanks, tabs and line ends as one blank.
    QString RtfText(const QString& name) const
    {
        QProcess p;
        // Reads the document back through the external unrtf program, waiting at most 20 seconds;
        // its output is taken as Latin-1.
        p.start("unrtf", {"--text", gExportDir + "/" + name});
        EXPECT_TRUE(p.waitForFinished(20000));
        return QString::fromLatin1(p.readAllStandardOutput()).simplified();
    }

    ScriptedModal modal;
    QStringList opened;
};
