#include "club/SessionReset.h"

#include "club/SeasonRules.h"
#include "core/FileFields.h"
#include "core/Globals.h"
#include "core/LoadSaveIni.h"
#include "core/Qualification.h"
#include "core/SquadStore.h"
#include "core/TeamFile.h"
#include "core/VbConv.h"
#include "fixtures/CupResults.h"
#include "fixtures/FixtureFile.h"
#include "fixtures/FixtureListSave.h"
#include "fixtures/FixtureRules.h"
#include "platform/AtomicFile.h"
#include "platform/Cp1252.h"
#include "platform/Modal.h"
#include "platform/ProfileFile.h"
#include "platform/System.h"
#include "platform/WindowServices.h"

#include <QFile>
#include <QFileInfo>
#include <map>
#include <vector>

namespace club {

namespace {

const QString kBreak = QStringLiteral("\r\r");

// Keep is the answer of Escape and the close box: vbKeepStop for the questions of the reset
// itself, which are the session's facts, not a choice between keeping and dropping.
int Ask(const QString& heading, const QString& body, platform::KeepYesNo keep)
{
    return platform::Ask(heading + kBreak + body, platform::vbYesNo | platform::vbQuestion | keep, gAppTitle);
}

int ValInt(const QString& text) { return vb::ClampToInt(vb::Val(text)); }

// A cup tie beyond the league's matches was ordered and sent, so it is settled too.
int SessionMatches() { return GetSessionOrderSections(gSessionNo); }

QString MatchSection(int n) { return QStringLiteral("Match") + QString::number(n); }

// The program's state the reset changes in memory, to put back when it fails.
struct Snapshot {
    std::vector<PlayerRec> squad = gSquad;
    std::vector<SessionFixturesRec> fixtures = gFixtures;
    std::vector<CompetitionRec> competitions = gCompetitions;
    int sessionNo = gSessionNo;
    int captainNo = gCaptainNo;
    int penaltyTakerNo = gPenaltyTakerNo;
    void Restore() const
    {
        gSquad = squad;
        gFixtures = fixtures;
        gCompetitions = competitions;
        gSessionNo = sessionNo;
        gCaptainNo = captainNo;
        gPenaltyTakerNo = penaltyTakerNo;
    }
};

struct MatchInfo {
    QString opponent, team, competition;
    bool hasOrders() const { return !opponent.isEmpty() && !team.isEmpty(); }
};

// False when the manager stopped the reset.
bool ConfirmCoachingAndCountDownInjuries(int matchesWithOrders)
{
    for (std::size_t i = 1; i < gSquad.size(); ++i) {
        PlayerRec& p = gSquad[i];
        if (p.Level != p.BaseLevel) {
            const int answer = Ask(QStringLiteral("COACHING ?"),
                                   QStringLiteral("Do you want me to coach ") + p.Name + QStringLiteral(" From ") +
                                       QString::number(p.BaseLevel) + QStringLiteral(" To ") +
                                       QString::number(p.Level) + QStringLiteral(" ?"),
                                   platform::vbKeepStop);
            if (answer == platform::vbStop)
                return false;
            if (answer == platform::vbYes)
                p.BaseLevel = p.Level;
            else
                p.Level = p.BaseLevel;  // no unconfirmed coaching goes into the next session
        }
        if (p.OutLeft >= 1)
            p.OutLeft = std::max(0, p.OutLeft - matchesWithOrders);
        // Fit again, by the countdown or by the physio's treatment.
        if (p.OutLeft <= 0) {
            p.OutLeft = 0;
            if (p.Status == QLatin1String("I"))
                p.Status.clear();
        }
        p.Out = p.OutLeft;
        p.Discovered = QStringLiteral("No");
    }
    return true;
}

// False when the manager stopped the reset.
bool SettleWages()
{
    for (std::size_t i = 1; i < gSquad.size(); ++i) {
        PlayerRec& p = gSquad[i];
        if (p.ContractLength <= gWagesDue && p.WageOffer != 0 && p.OfferLength != 0) {
            const int answer = Ask(QStringLiteral("WAGE NEGOTIATION ?"),
                                   QStringLiteral("Did ") + p.Name + QStringLiteral(" accept the wage offer of ") +
                                       QString::number(p.WageOffer) + QStringLiteral(" k for ") +
                                       QString::number(p.OfferLength) + QStringLiteral(" session(s) ?"),
                                   platform::vbKeepStop);
            if (answer == platform::vbStop)
                return false;
            if (answer == platform::vbYes) {
                p.Wage = p.WageOffer;
                p.ContractLength = KeptInField(FileFieldOf("Squad.ContractLength"), 0LL + p.ContractLength + p.OfferLength);
            }
        }
        p.OfferLength = 0;
        p.WageOffer = 0;
        p.ContractLength = std::max(0, p.ContractLength - 1);
    }
    return true;
}

// False when the manager stopped the reset.
bool OfferSales()
{
    const IniSectionReader transfers(gTeamFile, QStringLiteral("Transfers"));
    for (int i = 1; i <= gTransferSlots; ++i) {
        const QString n = QString::number(i);
        const QString player = transfers.Read(QStringLiteral("TransferPlayer") + n);
        if (transfers.Read(QStringLiteral("TransferAction") + n) != QLatin1String("Sell") || player.isEmpty())
            continue;
        const int playerNo = PlayerReferenceNo(player);
        PlayerRec rec;
        if (!DataGetPlayer(playerNo, rec))
            continue;
        const int answer = Ask(QStringLiteral("SELL PLAYER ?"),
                               QStringLiteral("Do you want to sell ") + player + QStringLiteral(" to ") +
                                   transfers.Read(QStringLiteral("TransferTeam") + n) + QStringLiteral(" for ") +
                                   transfers.Read(QStringLiteral("TransferCash") + n) + QStringLiteral(" K ?"),
                               platform::vbKeepStop);
        if (answer == platform::vbStop)
            return false;
        if (answer == platform::vbYes)
            DataPlayerRemove(playerNo, rec);
    }
    return true;
}

// The kept sections of the operator and the manager that a new skeleton lacks.
const char* const kCarriedSections[] = {"TeamList", "Contacts", "International"};

struct KeptKeys {
    QString captain, penalty, youthName, youthPos, youthNat;
};

// Builds the new team file beside the old one and returns its bytes; nothing when a write failed.
std::optional<QByteArray> BuildNewTeamFile(const NewTeamValues& values, const KeptKeys& kept)
{
    // Built in memory: nothing of it reaches the disk but through the set that replaces the files.
    const platform::ScratchProfile scratch(NewTeamFileBytes(values, true));
    const QString& staging = scratch.Path();
    bool ok = true;
    const std::pair<const char*, const QString*> keys[] = {{"CaptainPlayerNo", &kept.captain},
                                                           {"PenaltyPlayerNo", &kept.penalty}};
    for (const auto& [key, value] : keys)
        ok = ok && platform::WritePrivateProfileString(QStringLiteral("Team"), QString::fromLatin1(key), *value, staging);
    const std::pair<const char*, const QString*> youth[] = {
        {"YouthPlayerName", &kept.youthName}, {"YouthPlayerPos", &kept.youthPos}, {"YouthPlayerNat", &kept.youthNat}};
    for (const auto& [key, value] : youth)
        ok = ok && platform::WritePrivateProfileString(QStringLiteral("YouthPlayer"), QString::fromLatin1(key), *value, staging);

    for (const char* section : kCarriedSections) {
        bool found = false;
        const QList<QByteArray> lines = platform::ProfileReadSectionLines(gTeamFile, QString::fromLatin1(section), &found);
        if (found)
            ok = ok && platform::ProfileWriteSectionLines(staging, QString::fromLatin1(section), lines);
    }
    // The jotter is free text: its section is the one the Press tab reads and writes.
    const QString jotter = QStringLiteral("[Jotter]");
    bool found = false;
    const QList<QByteArray> notes = platform::ProfileReadTextSection(gTeamFile, jotter, &found);
    if (found)
        ok = ok && platform::ProfileWriteTextSection(staging, jotter, notes);
    QList<QByteArray> squad;
    for (std::size_t i = 1; i < gSquad.size(); ++i)
        squad << platform::ToCp1252(SquadLine(gSquad[i]));
    squad << QByteArray();
    ok = ok && platform::ProfileWriteSectionLines(staging, QStringLiteral("Squad Details"), squad);
    const std::optional<QByteArray> bytes = scratch.Bytes();
    if (!ok || !bytes)
        return std::nullopt;
    return *bytes;
}

// The new session's team file, its fixture list, the auxiliary file and the finished session's
// team file kept as the backup change together: after a kill at any moment the next open finds
// the whole old session or the whole new one. Refused names the file that could not be written.
// List, when given, is the fixture list the reset changed, to write with them.
platform::SetWrite ReplaceFiles(const QByteArray& teamBytes, const AuxBackupValues& backup,
                                const std::optional<QByteArray>& list, QString& refused)
{
    QByteArray oldTeam;
    if (!platform::ReadWholeFile(gTeamFile, oldTeam)) {
        refused = gTeamFile;
        return platform::SetWrite::NotSaved;
    }
    QList<platform::FileBytes> files;
    if (list)
        files.append({gFixtureFile, *list});
    if (const std::optional<platform::FileBytes> aux = AuxBackupFollowing(gAuxFile, backup))
        files.append(*aux);
    files.append({SessionBackupPath(gTeamFile), oldTeam});
    files.append({gTeamFile, teamBytes});
    const platform::SetWrite written = SaveTeamFilesTogether(files, &refused);
    if (list && written != platform::SetWrite::NotSaved)
        NoteFixtureListWritten(*list);
    return written;
}

const QString kResetFailed = QStringLiteral("SESSION RESET FAILED");
const QString kLeftAsTheyWere = QStringLiteral("Your team file, fixture list and squad have been left as they were.");

void ResetFailed(const QString& what)
{
    platform::SetNormalPointer();
    platform::MsgBox(kResetFailed + kBreak + what + kBreak + kLeftAsTheyWere, platform::vbCritical, gAppTitle);
}

// Escape on a question of the reset: what the answers so far changed in memory goes back, and
// nothing was written.
ResetOutcome ResetStopped(const Snapshot& before)
{
    before.Restore();
    platform::SetNormalPointer();
    platform::SetStatusText(QStringLiteral("Session reset stopped: nothing has been changed."));
    return ResetOutcome::Cancelled;
}

QString FolderOf(const QString& path) { return QFileInfo(path).absolutePath(); }

// The files the reset reads and replaces: each is there and can be read, or is not there (the
// auxiliary file, a list not made yet); and the team's counters fit their fields. False after
// the failure box that names the file and why.
bool ResetFilesReadable()
{
    QStringList files{gTeamFile};
    if (gFixturesLoaded)
        files << gFixtureFile;
    files << gAuxFile;
    if (!TellUnread(UnreadableOf(files), kResetFailed, kLeftAsTheyWere))
        return false;
    if (const QString beyond = TeamCounterBeyondField(gTeamFile); !beyond.isEmpty()) {
        ResetFailed(beyond);
        return false;
    }
    return true;
}

// What the failure box says of the file that refused the write, and why when that can be seen.
QString RefusedText(const QString& session, const QString& refused)
{
    const QString because = refused.isEmpty() ? QString() : RefusalNote(refused);
    if (refused.isEmpty() || (refused == gTeamFile && because.isEmpty()))
        return QStringLiteral("The new team file for session ") + session + QStringLiteral(" could not be written in '") +
               FolderOf(gTeamFile) + QStringLiteral("'.");
    if (refused == gTeamFile || refused == gFixtureFile)
        return (refused == gTeamFile ? QStringLiteral("The new team file for session ")
                                     : QStringLiteral("The new fixture list for session ")) +
               session + QStringLiteral(" could not be written to '") + refused + QStringLiteral("'") + because +
               QStringLiteral(".");
    if (refused == SessionBackupPath(gTeamFile))
        return QStringLiteral("The team file of the finished session could not be kept as '") + refused +
               QStringLiteral("'") + because + QStringLiteral(".");
    return QStringLiteral("The files of session ") + session + QStringLiteral(" could not be written: ") +
           UnwrittenFileText(refused) + QStringLiteral(".");
}

} // namespace

QString SessionBackupPath(const QString& teamFile) { return TeamBackupPath(teamFile); }

ResetOutcome SessionReset(const QString& sessionCaption, const SessionResetServices& services)
{
    // The reset replaces the team file: Return, like Escape, keeps it.
    if (platform::Ask(QStringLiteral("ARE YOU SURE ?") + kBreak + QStringLiteral("You are about to reset session ") +
                          sessionCaption + kBreak +
                          QStringLiteral("Choosing this option will update your player database for the effects of "
                                         "coaching, qualification etc. ") +
                          kBreak +
                          QStringLiteral("If you simply want to ammend your session info then select [Tools][Options]") +
                          kBreak + QStringLiteral("Proceed with session reset ?"),
                      platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2 | platform::vbKeepNo,
                      gAppTitle) != platform::vbYes)
        return ResetOutcome::NotConfirmed;
    platform::SetBusyPointer();
    // A tab change the team file cannot take stops the reset before it starts: it was told.
    if (services.saveTabOrders && !services.saveTabOrders()) {
        platform::SetNormalPointer();
        return ResetOutcome::Failed;
    }
    // The session is settled by its fixtures as the fixture file now holds them, each match's
    // orders with its own; kept over another program's list by the manager, it is not reset.
    if (FollowFixtureFile(true) == ListFollowed::Kept)
        return ResetStopped(Snapshot{});
    IniFlushCache();
    if (!QFile::exists(gTeamFile)) {
        ResetFailed(QStringLiteral("The team file '") + gTeamFile + QStringLiteral("' could not be read."));
        return ResetOutcome::Failed;
    }
    // Before any question: a file read as empty would give the questions empty values, and the
    // new session's files would be made from them and written over it.
    if (!ResetFilesReadable())
        return ResetOutcome::Failed;

    // Points left over, and the matches the session's orders were for.
    const IniSectionReader team(gTeamFile, QStringLiteral("Team"));
    const int matchCount = SessionMatches();
    // Summed wide: stored points may each be as large as a whole number goes.
    long long mps = ValInt(team.Read(QStringLiteral("MPS"), QStringLiteral("0")));
    std::vector<MatchInfo> matches(size_t(std::max(0, matchCount)) + 1);
    int matchesWithOrders = 0;
    for (int n = 1; n <= matchCount; ++n) {
        const IniSectionReader match(gTeamFile, MatchSection(n));
        for (int k = 0; k <= 4; ++k)
            mps -= ValInt(match.Read(QStringLiteral("MPs") + QString::number(k), QStringLiteral("0")));
        MatchInfo& m = matches[size_t(n)];
        m.opponent = match.Read(QStringLiteral("Opponent"));
        m.team = match.Read(QStringLiteral("Team"));
        m.competition = match.Read(QStringLiteral("Competition"), QStringLiteral("League"));
        if (m.hasOrders())
            ++matchesWithOrders;
    }
    const IniSectionReader physio(gTeamFile, QStringLiteral("Physio"));
    long long pps = ValInt(team.Read(QStringLiteral("PPS"), QStringLiteral("0")));
    if (physio.Read(QStringLiteral("UsePhysio"), QStringLiteral("No")) == QLatin1String("Yes"))
        pps -= 1;
    if (!physio.Read(QStringLiteral("PhysioPlayerNo")).isEmpty())
        pps -= 2;

    NewSessionDefaults defaults;
    defaults.session = gSessionNo + 1 > gNoSessions ? 1 : gSessionNo + 1;
    defaults.division = ValInt(team.Read(QStringLiteral("Division"), QStringLiteral("1")));
    defaults.leaguePos = ValInt(team.Read(QStringLiteral("LeaguePos"), QStringLiteral("1")));
    defaults.teamNo = team.Read(QStringLiteral("TeamNo"));
    defaults.teamName = team.Read(QStringLiteral("TeamName"));
    defaults.leagueName = IniRead(gTeamFile, QStringLiteral("League"), QStringLiteral("LeagueName"));
    defaults.mps = KeptInField(FileFieldOf("Team.MPs"), std::max(0LL, mps));
    defaults.pps = KeptInField(FileFieldOf("Team.PPs"), std::max(0LL, pps));
    defaults.discovered = ValInt(team.Read(QStringLiteral("Discovered"), QStringLiteral("0")));
    defaults.derby1 = team.Read(QStringLiteral("Derby1"));
    defaults.derby2 = team.Read(QStringLiteral("Derby2"));

    const std::optional<NewTeamValues> values = services.askNewSession(defaults);
    if (!values) {
        platform::SetNormalPointer();
        return ResetOutcome::Cancelled;
    }
    // Every question is asked before anything is written; Escape on any one stops the reset.
    const Snapshot before;

    if (!ConfirmCoachingAndCountDownInjuries(matchesWithOrders) || !SettleWages())
        return ResetStopped(before);

    const QualThresholds thresholds = QualificationThresholds();
    // The session's ties as it finished: a lost cup's removal must not move another cup's tie
    // out of its match's place.
    const std::vector<FixtureRec> finished = SessionFixtures(gSessionNo);
    std::vector<bool> played(matches.size(), false);
    for (int n = 1; n <= matchCount; ++n) {
        const MatchInfo& m = matches[size_t(n)];
        if (m.hasOrders()) {
            const int answer = Ask(QStringLiteral("CHECKING QUALIFICATION"),
                                   QStringLiteral("Was the match against ") + m.opponent + QStringLiteral(" played ?"),
                                   platform::vbKeepStop);
            if (answer == platform::vbStop)
                return ResetStopped(before);
            if (answer == platform::vbYes) {
                played[size_t(n)] = true;
                CheckMatchQualification(m.team.left(33), m.competition, thresholds);
            }
        }
        // Each cup tie of the session is asked about once, the second of a session too.
        if (gFixturesLoaded && size_t(n) < finished.size() && !AskCupResult(gSessionNo, finished[size_t(n)]))
            return ResetStopped(before);
    }

    if (!OfferSales())
        return ResetStopped(before);

    KeptKeys kept;
    kept.captain = team.Read(QStringLiteral("CaptainPlayerNo"));
    kept.penalty = team.Read(QStringLiteral("PenaltyPlayerNo"));
    const IniSectionReader youth(gTeamFile, QStringLiteral("YouthPlayer"));
    kept.youthName = youth.Read(QStringLiteral("YouthPlayerName"));
    kept.youthPos = youth.Read(QStringLiteral("YouthPlayerPos"));
    kept.youthNat = youth.Read(QStringLiteral("YouthPlayerNat"));

    if (!kept.captain.isEmpty()) {
        const int captain = DataGetPlayerDim(PlayerReferenceNo(kept.captain));
        for (int n = 1; captain > 0 && n <= matchCount; ++n) {
            PlayerRec& p = gSquad[size_t(captain)];
            if (played[size_t(n)] && DataDidHePlay(p.PlayerNo, matches[size_t(n)].team) != 0)
                p.CaptainGames = KeptInField(FileFieldOf("Squad.CaptainGames"), p.CaptainGames + 1LL);
        }
    }

    const int ageing = ValInt(values->sessionNo) != 1
                           ? platform::vbNo
                           : Ask(QStringLiteral("NEW SEASON"),
                                 QStringLiteral("You have just selected session one. I presume that this means that we "
                                                "are starting a new season...") +
                                     kBreak + QStringLiteral("Do you want me to apply ageing to your squad?"),
                                 platform::vbKeepStop);
    if (ageing == platform::vbStop)
        return ResetStopped(before);
    if (ageing == platform::vbYes) {
        const std::optional<std::map<int, int>> aged = AgeSquad(platform::vbKeepStop);
        if (!aged)
            return ResetStopped(before);
        const std::map<int, int>& numbers = *aged;
        kept.captain = RenumberedReference(kept.captain, numbers);
        kept.penalty = RenumberedReference(kept.penalty, numbers);
        kept.youthName = RenumberedReference(kept.youthName, numbers);
        gCaptainNo = PlayerReferenceNo(kept.captain);
        gPenaltyTakerNo = PlayerReferenceNo(kept.penalty);
    }
    for (std::size_t i = 1; i < gSquad.size(); ++i)
        DataPlayerText(gSquad[i]);

    // From the last session to the first: the season turns, and its list with it.
    if (gFixturesLoaded && gSessionNo == gNoSessions && ValInt(values->sessionNo) == 1)
        StartNewSeasonFixtures();
    gSessionNo = ValInt(values->sessionNo);
    AskSessionOpponents();
    platform::SetBusyPointer();

    // The questions may have taken a while: a file that cannot be read now is not written over.
    if (!ResetFilesReadable()) {
        before.Restore();
        return ResetOutcome::Failed;
    }
    // A list the reset left as it was stays in its file as that now is; one it changed goes over
    // a file another program changed meanwhile only on the manager's word, else the reset stops
    // and the other program's list is the one held.
    std::optional<QByteArray> list;
    if (gFixturesLoaded) {
        list = FixtureFileBytes(true);
        switch (FixtureListOverFile(*list, QStringLiteral("; the session is not reset"))) {
        case ListOverFile::Write:
            break;
        case ListOverFile::Leave:
            list.reset();
            break;
        case ListOverFile::Kept: {
            const ResetOutcome stopped = ResetStopped(before);
            FollowFixtureFile(false);
            return stopped;
        }
        }
    }
    const std::optional<QByteArray> bytes = BuildNewTeamFile(*values, kept);
    QString refused = gTeamFile;
    const AuxBackupValues backup{kept.penalty, kept.youthName, kept.youthPos, kept.youthNat};
    const platform::SetWrite written =
        bytes ? ReplaceFiles(*bytes, backup, list, refused) : platform::SetWrite::NotSaved;
    if (written == platform::SetWrite::NotSaved) {
        before.Restore();
        // A file the reset reads that went unreadable meanwhile was not written over: it is
        // named as unread. (The backup's place is only written.)
        QByteArray probe;
        const bool readHere = !refused.isEmpty() && (refused == gTeamFile || refused == gFixtureFile || refused == gAuxFile);
        const platform::ReadResult read = readHere ? platform::ReadWholeFile(refused, probe) : platform::ReadResult();
        ResetFailed(read.Unreadable() ? UnreadFileLine(refused, read.Fault()) : RefusedText(values->sessionNo, refused));
        return ResetOutcome::Failed;
    }
    if (written == platform::SetWrite::Unfinished)
        platform::MsgBox(QStringLiteral("SESSION RESET INCOMPLETE") + kBreak +
                             QStringLiteral("The files of session ") + values->sessionNo +
                             QStringLiteral(" are written but could not all be put in place in '") +
                             FolderOf(gTeamFile) +
                             QStringLiteral("'. They will be put in place when the team is opened again."),
                         platform::vbExclamation, gAppTitle);
    platform::ProfileForget(gTeamFile);
    platform::ForgetCachedRead(gTeamFile);
    ForgetSavedSquad();
    ForgetLastTextSave();
    platform::SetNormalPointer();
    return ResetOutcome::Done;
}

} // namespace club
