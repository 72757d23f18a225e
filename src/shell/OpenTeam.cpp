#include "shell/OpenTeam.h"

#include "core/Generic.h"
#include "core/Globals.h"
#include "core/LoadSaveIni.h"
#include "core/PlayerValues.h"
#include "core/SquadStore.h"
#include "core/TeamFile.h"
#include "core/VbConv.h"
#include "fixtures/AscPrintout.h"
#include "fixtures/FixtureFile.h"
#include "platform/Cp1252.h"
#include "platform/Modal.h"
#include "platform/System.h"

#include <QFileInfo>
#include <algorithm>

namespace {
void Log(const char* action)
{
    if (gDebugMode)
        DebugLog(QStringLiteral("FileOpen"), QString::fromLatin1(action));
}
} // namespace

OpenTeamState OpenTeamState::Take()
{
    OpenTeamState s{gTeamFile,        gFixtureFile,      gAuxFile,        gAscFile,   gLeagueName,
                    gTeamName,        gFixtureTemplate,  gSquad,          gIsInternational,
                    gIsRepresentative, gFixturesLoaded,  gCaptainNo,      gPenaltyTakerNo,
                    gSessionNo,       CurrentLeagueLimits(), gLeagueTeamNames, gLeagueTeamNos,
                    gFixtures,        {}};
    for (const CompetitionRec& c : gCompetitions)
        s.running.push_back(c.Running);
    return s;
}

void OpenTeamState::Restore() const
{
    gTeamFile = teamFile;
    gFixtureFile = fixtureFile;
    gAuxFile = auxFile;
    gAscFile = ascFile;
    gLeagueName = leagueName;
    gTeamName = teamName;
    gFixtureTemplate = fixtureTemplate;
    gSquad = squad;
    gIsInternational = isInternational;
    gIsRepresentative = isRepresentative;
    gFixturesLoaded = fixturesLoaded;
    gCaptainNo = captainNo;
    gPenaltyTakerNo = penaltyTakerNo;
    gSessionNo = sessionNo;
    SetLeagueLimits(limits);
    gLeagueTeamNames = teamNames;
    gLeagueTeamNos = teamNos;
    gFixtures = fixtures;
    for (std::size_t i = 0; i < running.size() && i < gCompetitions.size(); ++i)
        gCompetitions[i].Running = running[i];
}

namespace {
// What the program holds of the team is read from these files now: another program's change to
// them later is not written over from memory.
void MarkTeamFilesLoaded()
{
    platform::ProfileMarkLoaded(gTeamFile);
    if (!gAuxFile.isEmpty())
        platform::ProfileMarkLoaded(gAuxFile);
}
} // namespace

bool DataLoadTeamFile(const TabSaved&, const QString& path)
{
    if (!DataTestFile(path) || !DataOpenTeam())
        return false;
    // The league settings, fixture list and auxiliary file give their keys' defaults when they
    // cannot be read: the team is not opened on those, nor are they written from them.
    if (!TellUnread(UnreadableOf(TeamSourceFiles()), QStringLiteral("FILE OPEN ERROR"), QStringLiteral("Unable to proceed...")))
        return false;
    // Before anything is written: a counter beyond its field would be cut at the next reset.
    if (const QString beyond = TeamCounterBeyondField(gTeamFile); !beyond.isEmpty()) {
        platform::MsgBox(QStringLiteral("FILE OPEN ERROR\r\r") + beyond + QStringLiteral("\r\rUnable to proceed..."),
                         platform::vbCritical, gAppTitle);
        platform::SetNormalPointer();
        return false;
    }
    Log("Loading publics");
    gLeagueName = IniRead(gTeamFile, QStringLiteral("League"), QStringLiteral("LeagueName"));
    const IniSection team(gTeamFile, QStringLiteral("Team"));
    {
        // One look at the section for its keys, read before anything is written there.
        const IniSectionReader keys(gTeamFile, QStringLiteral("Team"));
        gTeamName = keys.Read(QStringLiteral("TeamName"));
        gCaptainNo = PlayerReferenceNo(keys.Read(QStringLiteral("CaptainPlayerNo"), QStringLiteral("00")));
        gPenaltyTakerNo = PlayerReferenceNo(keys.Read(QStringLiteral("PenaltyPlayerNo"), QStringLiteral("00")));
        gSessionNo = vb::ToWholeNumber(keys.Read(QStringLiteral("SessionNo"), 1), 0);
    }

    if (!gAuxFile.isEmpty()) {
        const IniSection backup(gAuxFile, QStringLiteral("Backup Settings"));
        if (gPenaltyTakerNo == 0 && QFileInfo::exists(gAuxFile)) {
            gPenaltyTakerNo = PlayerReferenceNo(backup.Read(QStringLiteral("PenaltyPlayerNo"), QStringLiteral("00")));
            if (gPenaltyTakerNo != 0)
                team.Write(QStringLiteral("PenaltyPlayerNo"), gPenaltyTakerNo);
        }
        const IniSection youth(gTeamFile, QStringLiteral("YouthPlayer"));
        if (QFileInfo::exists(gAuxFile) && youth.Read(QStringLiteral("YouthPlayerName")).isEmpty()) {
            QStringList values;
            for (const char* key : {"YouthPlayerName", "YouthPlayerPos", "YouthPlayerNat"})
                values << backup.Read(QString::fromLatin1(key));
            int i = 0;
            for (const char* key : {"YouthPlayerName", "YouthPlayerPos", "YouthPlayerNat"})
                youth.Write(QString::fromLatin1(key), values[i++]);
        }
        // An auxiliary file made by the Coaching & Scouting tab holds no jotter yet: the
        // team file's own stays.
        QString jotter;
        if (QFileInfo::exists(gAuxFile) && DataTextRetrieve(QStringLiteral("[Jotter]"), jotter, true, gAuxFile))
            DataTextSave(QStringLiteral("[Jotter]"), jotter);
    }

    // Limits the file does not give come from the league settings, not from the team before.
    LeagueLimits limits = ReadLeagueDefaults();
    ReadTeamLeagueLimits(gTeamFile, limits);
    SetLeagueLimits(limits);
    if (gSessionNo > gNoSessions)
        gSessionNo = gNoSessions;
    if (gSessionNo < 1)
        gSessionNo = 1;

    Log("Opening fixture file");
    // The list of the team opened before is never shown or saved as this team's.
    ClearFixtureList();
    LoadFixtureFile(false);
    RemoveTeamLeftovers();
    gAscFile = AscCopyPath();

    // The squad was read before this team's limits, session and fixtures were known: its
    // history is rebuilt when it was made for another number of matches.
    const int matches = std::max(0, GetSessionMatchCount(gSessionNo));
    if (gSquad.size() > 1 && gSquad[1].MatchUsage.size() != matches) {
        for (std::size_t i = 1; i < gSquad.size(); ++i)
            gSquad[i].MatchUsage = QString(matches, QLatin1Char(' '));
        DataBuildMatchHistory();
    }

    gLeagueTeamNames.assign(1, QString());
    gLeagueTeamNos.assign(1, 0);
    const IniSectionReader teamList(gTeamFile, QStringLiteral("TeamList"));
    for (int n = 1;; ++n) {
        const QString name = teamList.Read(QStringLiteral("TeamName") + QString::number(n));
        if (name.isEmpty())
            break;
        gLeagueTeamNames.push_back(name);
        gLeagueTeamNos.push_back(
            vb::ClampToInt(vb::Val(teamList.Read(QStringLiteral("TeamNo") + QString::number(n), QStringLiteral("0")))));
    }
    MarkTeamFilesLoaded();
    return true;
}

void DataAdoptNewTeamFile(const QString& path)
{
    gTeamFile = path;
    const IniSection team(gTeamFile, QStringLiteral("Team"));
    gTeamName = team.Read(QStringLiteral("TeamName"));
    gSquad.assign(1, PlayerRec{});
    gCaptainNo = 0;
    gPenaltyTakerNo = 0;
    gSessionNo = vb::ToWholeNumber(team.Read(QStringLiteral("SessionNo"), 1), 1);
    gLeagueName = IniRead(gTeamFile, QStringLiteral("League"), QStringLiteral("LeagueName"));
    const QString upper = platform::ToUpperCp1252(gLeagueName);
    gIsInternational = upper == QLatin1String("INTERNATIONAL") || upper == QLatin1String("REPRESENTATIVE");
    gIsRepresentative = upper == QLatin1String("REPRESENTATIVE");
    const QString stem = path.left(path.lastIndexOf(QLatin1Char('.')));
    gFixtureFile = stem + QStringLiteral(".Fxt");
    gAuxFile = stem + QStringLiteral(".Aux");
    gAscFile = AscCopyPath();

    ClearFixtureList();
    LoadFixtureFile(false);
    MarkTeamFilesLoaded();
}
