#pragma once
// A started program with a club team open: the shipped league tables, a team file written from
// a few lines, its squad in gSquad and a main window for the status bar.
#include "club/ui/frmTab1.h"
#include "core/Globals.h"
#include "core/LeagueTables.h"
#include "core/LoadSaveIni.h"
#include "core/SquadStore.h"
#include "shell/ui/frmMain.h"
#include "support/ScriptedModal.h"
#include "support/TestEnv.h"
#include "support/TabKeys.h"

#include <QFile>
#include <gtest/gtest.h>
#include <memory>

// Squad columns: number, name, age, level, base level, category, position, type, matches out,
// status, ..., wage (16th), ..., captain games (27th), BW/CR, discovered, -, rise/fade, marker.
inline const char* kClubSquad =
    "1,JONES,28,14,14,---,GK,----,0,,12,0,2,0,0,12,8,0,0,140,0,2,0,ENG,0,0,0,--/--,No,No,N,No\n"
    "2,BAKER,24,11,11,P/S,DF,STAR,0,,12,1,4,0,1.5,20,6,0,0,88,3,0,0,WAL,1,0,7,12/07,No,No,R,No\n"
    "3,HURT,26,6,6,P,MF,----,99,I,3,0,0,0,0,10,3,0,0,40,0,0,0,ENG,0,0,0,08/08,No,No,N,No\n"
    "4,CLARKE,19,8,8,P,MF,FUT,0,,5,2,0,.5,0,6,10,8,12,20,2,0,0,ENG,0,0,0,09/11,No,No,N,Yes\n"
    "5,PRICE,23,6,6,S,MF,----,0,,8,1,0,0,0,9,4,0,0,50,3,0,0,ENG,0,0,0,07/09,No,No,N,No\n"
    "7,SMITH,31,15,15,S,FW,----,0,,12,9,6,0,0,25,2,30,4,260,95,4,2,SCO,3,1,15,05/14,No,No,F,No\n"
    "9,DAVIES,17,0,0,P,MF,APP,0,,1,0,0,2.25,0,1,16,0,0,1,0,0,0,---,0,0,0,03/04,Yes,No,N,Yes\n"
    "10,WOOD,22,9,9,S,DF,----,2,I,4,0,0,0,0,7,3,0,0,30,0,0,0,ENG,0,0,0,06/06,No,No,N,No\n";

// Every order of the tab, in team-list mode; tests replace or drop what they need.
inline const char* kClubOrders =
    "SessionNo=4\nSPS=3.5\nPPS=4\nCashSent=12.50\nCaptainPlayerNo=7CF SMITH\nPenaltyPlayerNo=2 R*BAKER\n"
    "CaptainChanged=No\n\n"
    "[Coaching]\nCoachPlayerNo1=4  *CLARKE\nCoachPlayerSP1=2.00\nCoachPlayerPS1=No\n"
    "CoachPlayerNo2=2 R*BAKER\nCoachPlayerSP2=1.00\nCoachPlayerPS2=P/S\n"
    "CoachPlayerNo3=None\nCoachPlayerSP3=\nCoachPlayerPS3=No\nConvertToCash=Yes\nSPS2Cash=0.5\n\n"
    "[Financial]\nTacticalPloys=20\nSupportersClub=5\nYouthInvest=10\nNewSeats=300\nPitchModifications=Yes\n\n"
    "[Physio]\nUsePhysio=Yes\nPhysioPlayerNo=3   HURT\n\n"
    "[YouthPlayer]\nYouthPlayerName=KEANE\nYouthPlayerPos=MF\nYouthPlayerNat=IRL\n\n"
    "[Scouting]\nScoutType1=Team\nScoutNo1=3\nScoutName1=UNITED\nScoutOppNo1=5\nScoutOppName1=CITY\n"
    "ScoutVenue1=Away\nScoutInfo1=15\nScoutType2=Europe\nScoutNo2=49\nScoutName2=AJAX\nScoutOppNo2=49\n"
    "ScoutOppName2=PORTO\nScoutVenue2=Neutral\nScoutInfo2=0\n\n"
    "[LastSession]\nLastSessionInfo=No\n";

// A team file: the orders follow the team's name and division in section "Team".
inline QString ClubTeamFile(const QString& orders, const QString& squad = QString::fromLatin1(kClubSquad))
{
    return QStringLiteral("[League]\nLeagueName=NORTHERN\nNoSessions=16\nNoMatches=3\n\n"
                          "[Team]\nTeamName=ROVERS\nTeamNo=7\nDivision=2\n") +
           orders + QStringLiteral("\n[Squad Details]\n") + squad + QStringLiteral("\n[Message to GM]\n\n");
}

struct ClubEnv : TestEnv {
    ClubEnv()
    {
        CopyDataFile("Gafferly.Ini");
        gIniFile = Path("Gafferly.Ini");
        gAppDir = ProgramDir() + "/";
        EXPECT_TRUE(DataOpenTables());
        gCoachingSlots = 6;
        gNoMatches = 3;
        gNoPlayers = 25;
        gSessionNo = 4;
        gDataDir = Path("Files");
        gTeamFile = Path("Files/ROVERS.Vyd");
        gAuxFile = Path("Files/ROVERS.Aux");
        gLeagueTeamNames = {QString(), "UNITED", "CITY", "ATHLETIC"};
        gLeagueTeamNos = {0, 3, 5, 8};
        gFrmMain = new frmMain();
    }
    ~ClubEnv()
    {
        tab.reset();
        delete gFrmMain;
        gFrmMain = nullptr;
    }
    // Writes the team file and opens its squad, as opening the team does.
    void Open(const QString& orders = QString::fromLatin1(kClubOrders), const QString& squad = QString::fromLatin1(kClubSquad))
    {
        WriteFile("Files/ROVERS.Vyd", ClubTeamFile(orders, squad));
        ASSERT_TRUE(DataOpenTeam());
        IniSetFile(gTeamFile, "Team");
        gPenaltyTakerNo = static_cast<int>(IniReadKey("PenaltyPlayerNo", "0").left(2).trimmed().toInt());
    }
    // A fresh tab, loaded as tab management loads it.
    frmTab1* Load()
    {
        tab = std::make_unique<frmTab1>();
        tab->Form_Load();
        tab->Form_Activate();
        return tab.get();
    }
    // Leaves the tab: its orders and the squad are written, as tab management does.
    void Leave()
    {
        tab->Form_Unload(TabFormKeyForTests());
        if (!gTeamFile.isEmpty())
            DataSaveTeam();
        tab.reset();
    }
    static QString Key(const QString& section, const QString& key, const QString& file = gTeamFile)
    {
        IniSetFile(file, section);
        return IniReadKey(key, "<absent>");
    }
    static const PlayerRec& No(int playerNo) { return gSquad[DataGetPlayerDim(playerNo)]; }
    static QString Status() { return gFrmMain->StatusText(); }

    ScriptedModal modal;  // every box a test does not script fails it
    std::unique_ptr<frmTab1> tab;
};
