/*
 * Defines the shared variables declared in Globals.h with their start values, and ResetSharedState
 * puts them all back. Form pointers start null. Each table vector starts with one default element
 * that fills the unused index 0. Strings start empty except gAppTitle and gFixtureTemplate, and
 * flags and numbers start false or 0. ResetSharedState also reaches into the INI, journal,
 * platform and loader layers, so no cached read, saved squad or settings failure outlives a reset.
 */
#include "core/Globals.h"

#include "core/Gafferly.h"
#include "core/LoadSaveIni.h"
#include "core/SquadStore.h"
#include "core/TeamFile.h"
#include "core/UserSettings.h"
#include "fixtures/FixtureFile.h"
#include "platform/AtomicFile.h"
#include "platform/ProfileFile.h"
#include "platform/WindowServices.h"
frmSplash* gFrmSplash = nullptr;
frmMain* gFrmMain = nullptr;
frmTab1* gFrmTab1 = nullptr;
frmTab2* gFrmTab2 = nullptr;
frmTab3* gFrmTab3 = nullptr;
frmTab4* gFrmTab4 = nullptr;
frmTab5* gFrmMatch = nullptr;
frmPlayer* gFrmPlayer = nullptr;
frmDeletePlayer* gFrmDeletePlayer = nullptr;
frmSettings* gFrmSettings = nullptr;
frmTemplate* gFrmTemplate = nullptr;
frmNewTeam* gFrmNewTeam = nullptr;
frmView* gFrmView = nullptr;
frmPrint* gFrmPrint = nullptr;
frmFixtures* gFrmFixtures = nullptr;
frmFixtureEdit* gFrmFixtureEdit = nullptr;
frmIntSquad* gFrmIntMatch = nullptr;
frmIntOrders* gFrmIntOrders = nullptr;
frmNonLeague* gFrmNonLeague = nullptr;
frmScoutingDept* gFrmScoutingDept = nullptr;
frmScout* gFrmScout = nullptr;
frmStartUp* gFrmStartUp = nullptr;
frmChangeSession* gFrmChangeSession = nullptr;
frmNextSeason* gFrmNextSeason = nullptr;
// One element, not zero: index 0 is the unused slot, so the first real player is gSquad[1] and
// size() - 1 is the count.
std::vector<PlayerRec> gSquad(1);
std::vector<AgeRec> gAges(1);
std::vector<CategoryRec> gCategories(1);
std::vector<PositionRec> gPositions(1);
std::vector<PlayerTypeRec> gPlayerTypes(1);
std::vector<CaptainBonusRec> gCaptainBonuses(1);
std::vector<CompetitionRec> gCompetitions(1);
std::vector<CodeValueRec> gWindTable(1);
std::vector<CodeValueRec> gPitchTable(1);
std::vector<TemperatureRec> gTemperatureTable(1);
std::vector<QString> gLeagueNames(1);
std::vector<QString> gLeagueTeamNames(1);
std::vector<int> gLeagueTeamNos(1);
std::vector<SessionFixturesRec> gFixtures(1);
// One of only two strings with a non-empty start value; ResetSharedState must restore the same
// text.
QString gFixtureTemplate = QStringLiteral("Fixtures.Csv");
std::vector<QString> gFormations(1);
std::vector<QString> gFormationsExtended(1);
QString gIniFile;
QString gAppDir;
QString gDataDir;
QString gExportDir;
QString gTeamFile;
QString gFixtureFile;
QString gAuxFile;
QString gAscFile;
QString gOpenFileRequest;
bool gFixturesLoaded = false;
bool gIsInternational = false;
bool gIsRepresentative = false;
int gClientWidth = 0;
int gClientHeight = 0;
QString gCurrentTab;
QString gAppTitle = QStringLiteral("Gafferly");
QString gUserName;
QString gTeamName;
QString gLeagueName;
int gCaptainNo = 0;
int gPenaltyTakerNo = 0;
bool gPrintSimple = false;
bool gPrintAskForPage = false;
bool gAutoSave = false;
bool gSendMail = false;
bool gRelayMail = false;
QString gRelayMailCC;
int gMRUCount = 0;
int gNoSessions = 0;
int gNoMatches = 0;
int gNoDivisions = 0;
int gNoTeams = 0;
int gNoPlayers = 0;
int gMaxAggression = 0;
int gMinAggression = 0;
int gMaxMP = 0;
int gMaxApp = 0;
int gMaxUnqualApp = 0;
int gTransferDeadline = 0;
int gWagesDue = 0;
int gWageSlots = 0;
int gAuctionSlots = 0;
int gTransferSlots = 0;
int gCoachingSlots = 0;
int gSessionNo = 0;
int gMatchNo = 0;
bool gDebugMode = false;

// Every variable defined above must appear here as well, or a value from one test would leak into
// the next; a variable added above needs a matching reset.
void ResetSharedState()
{
    gFrmSplash = nullptr;
    gFrmMain = nullptr;
    gFrmTab1 = nullptr;
    gFrmTab2 = nullptr;
    gFrmTab3 = nullptr;
    gFrmTab4 = nullptr;
    gFrmMatch = nullptr;
    gFrmPlayer = nullptr;
    gFrmDeletePlayer = nullptr;
    gFrmSettings = nullptr;
    gFrmTemplate = nullptr;
    gFrmNewTeam = nullptr;
    gFrmView = nullptr;
    gFrmPrint = nullptr;
    gFrmFixtures = nullptr;
    gFrmFixtureEdit = nullptr;
    gFrmIntMatch = nullptr;
    gFrmIntOrders = nullptr;
    gFrmNonLeague = nullptr;
    gFrmScoutingDept = nullptr;
    gFrmScout = nullptr;
    gFrmStartUp = nullptr;
    gFrmChangeSession = nullptr;
    gFrmNextSeason = nullptr;

    // assign(1, ...) drops every loaded row but keeps the placeholder at index 0 that the 1-based
    // loops rely on.
    gSquad.assign(1, PlayerRec{});
    gAges.assign(1, AgeRec{});
    gCategories.assign(1, CategoryRec{});
    gPositions.assign(1, PositionRec{});
    gPlayerTypes.assign(1, PlayerTypeRec{});
    gCaptainBonuses.assign(1, CaptainBonusRec{});
    gCompetitions.assign(1, CompetitionRec{});
    gWindTable.assign(1, CodeValueRec{});
    gPitchTable.assign(1, CodeValueRec{});
    gTemperatureTable.assign(1, TemperatureRec{});
    gLeagueNames.assign(1, QString());
    gLeagueTeamNames.assign(1, QString());
    gLeagueTeamNos.assign(1, 0);
    gFixtures.assign(1, SessionFixturesRec{});
    gFixtureTemplate = QStringLiteral("Fixtures.Csv");
    gFormations.assign(1, QString());
    gFormationsExtended.assign(1, QString());

    // A list of addresses lets one loop clear each string; gAppTitle is then set again because its
    // start value is not empty.
    for (QString* s : {&gIniFile, &gAppDir, &gDataDir, &gExportDir, &gTeamFile, &gFixtureFile, &gAuxFile, &gAscFile,
                       &gOpenFileRequest, &gCurrentTab, &gUserName, &gTeamName, &gLeagueName, &gRelayMailCC})
        s->clear();
    gAppTitle = QStringLiteral("Gafferly");

    // The flags, gDebugMode among them, go back to false, so logging stays off until something
    // sets it again.
    for (bool* b : {&gFixturesLoaded, &gIsInternational, &gIsRepresentative, &gPrintSimple, &gPrintAskForPage,
                    &gAutoSave, &gSendMail, &gRelayMail, &gDebugMode})
        *b = false;
    // League limits, counters and sizes all start at 0 until settings or a team file are read.
    for (int* i : {&gClientWidth, &gClientHeight, &gCaptainNo, &gPenaltyTakerNo, &gMRUCount, &gNoSessions, &gNoMatches,
                   &gNoDivisions, &gNoTeams, &gNoPlayers, &gMaxAggression, &gMinAggression, &gMaxMP, &gMaxApp,
                   &gMaxUnqualApp, &gTransferDeadline, &gWagesDue, &gWageSlots, &gAuctionSlots, &gTransferSlots,
                   &gCoachingSlots, &gSessionNo, &gMatchNo})
        *i = 0;

    // Clears the INI file names, then installs the write-error report and the journal check again,
    // so they are in place after every reset.
    IniSetFile(QString(), QString());
    IniInstallWriteErrorReport();
    InstallJournalCheck();
    // What the program keeps in memory between reads and saves.
    platform::ResetProfileCache();
    platform::ResetReadCache();
    platform::ResetStatusText();
    // Each loader forgets what it remembered from earlier work: the saved squad, the loaded
    // fixture list, the last text save, the start-up command line and any settings failure.
    ForgetSavedSquad();
    ForgetLoadedFixtureList();
    ForgetLastTextSave();
    ResetStartupCommandLine();
    ForgetSettingsFailure();
}
