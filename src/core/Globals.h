#pragma once
// The program's shared state: every part reaches the long-lived forms, the folders, the league
// limits, the open team and the lookup tables through these variables. Arrays keep element 0
// unused so that numbers match the ones the rules and messages use.

#include "core/Records.h"

#include <QString>
#include <QStringList>
#include <vector>

class frmMain;
class frmSplash;
class frmTab1;
class frmTab2;
class frmTab3;
class frmTab4;
class frmTab5;
class frmPlayer;
class frmDeletePlayer;
class frmSettings;
class frmTemplate;
class frmNewTeam;
class frmView;
class frmPrint;
class frmFixtures;
class frmFixtureEdit;
class frmIntSquad;
class frmIntOrders;
class frmNonLeague;
class frmScoutingDept;
class frmScout;
class frmStartUp;
class frmChangeSession;
class frmNextSeason;

// Form instances (created by Main unless noted).
extern frmSplash* gFrmSplash;
extern frmMain* gFrmMain;
extern frmTab1* gFrmTab1;
extern frmTab2* gFrmTab2;
extern frmTab3* gFrmTab3;
extern frmTab4* gFrmTab4;
extern frmTab5* gFrmMatch;
extern frmPlayer* gFrmPlayer;
extern frmDeletePlayer* gFrmDeletePlayer;
extern frmSettings* gFrmSettings;
extern frmTemplate* gFrmTemplate;
extern frmNewTeam* gFrmNewTeam;
extern frmView* gFrmView;
extern frmPrint* gFrmPrint;
extern frmFixtures* gFrmFixtures;
extern frmFixtureEdit* gFrmFixtureEdit;
extern frmIntSquad* gFrmIntMatch;
extern frmIntOrders* gFrmIntOrders;
extern frmNonLeague* gFrmNonLeague;
extern frmScoutingDept* gFrmScoutingDept;
extern frmScout* gFrmScout;
extern frmStartUp* gFrmStartUp;
extern frmChangeSession* gFrmChangeSession;
extern frmNextSeason* gFrmNextSeason;

// The open team's squad, players 1..size()-1.
extern std::vector<PlayerRec> gSquad;

// League tables.
extern std::vector<AgeRec> gAges;
extern std::vector<CategoryRec> gCategories;
extern std::vector<PositionRec> gPositions;
extern std::vector<PlayerTypeRec> gPlayerTypes;
extern std::vector<CaptainBonusRec> gCaptainBonuses;
extern std::vector<CompetitionRec> gCompetitions;
extern std::vector<CodeValueRec> gWindTable;
extern std::vector<CodeValueRec> gPitchTable;
extern std::vector<TemperatureRec> gTemperatureTable;
extern std::vector<QString> gLeagueNames;

extern std::vector<QString> gLeagueTeamNames;
extern std::vector<int> gLeagueTeamNos;

// The fixture list, sessions 1..gNoSessions.
extern std::vector<SessionFixturesRec> gFixtures;
extern QString gFixtureTemplate;

extern std::vector<QString> gFormations;          // 1..22
extern std::vector<QString> gFormationsExtended;  // 1..37

// Files and folders. Folders use "/"; gAppDir always ends in one, gDataDir and gExportDir never.
extern QString gIniFile;
extern QString gAppDir;
extern QString gDataDir;
extern QString gExportDir;
extern QString gTeamFile;
extern QString gFixtureFile;
extern QString gAuxFile;
extern QString gAscFile;
extern QString gOpenFileRequest;

extern bool gFixturesLoaded;
extern bool gIsInternational;
extern bool gIsRepresentative;
extern int gClientWidth;
extern int gClientHeight;
extern QString gCurrentTab;
extern QString gAppTitle;
extern QString gUserName;
extern QString gTeamName;
extern QString gLeagueName;
extern int gCaptainNo;
extern int gPenaltyTakerNo;

// User options.
extern bool gPrintSimple;
extern bool gPrintAskForPage;
extern bool gAutoSave;
extern bool gSendMail;
extern bool gRelayMail;
extern QString gRelayMailCC;
extern int gMRUCount;

// League limits.
extern int gNoSessions;
extern int gNoMatches;
extern int gNoDivisions;
extern int gNoTeams;
extern int gNoPlayers;
extern int gMaxAggression;
extern int gMinAggression;
extern int gMaxMP;
extern int gMaxApp;
extern int gMaxUnqualApp;
extern int gTransferDeadline;
extern int gWagesDue;
extern int gWageSlots;
extern int gAuctionSlots;
extern int gTransferSlots;
extern int gCoachingSlots;

extern int gSessionNo;
extern int gMatchNo;
extern bool gDebugMode;

// Puts every shared variable back to its start value (tests begin with it).
void ResetSharedState();
