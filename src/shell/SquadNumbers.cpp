#include "shell/SquadNumbers.h"

#include "core/Globals.h"
#include "core/LoadSaveIni.h"
#include "core/SquadStore.h"
#include "core/TeamFile.h"
#include "fixtures/FixtureFile.h"
#include "platform/AtomicFile.h"
#include "platform/Modal.h"
#include "platform/ProfileFile.h"

#include <QFileInfo>
#include <algorithm>
#include <optional>
#include <utility>

namespace {

// The reference as the file holds it: the first 18 characters of the display text.
QString Reference(const QString& text) { return text.size() > 18 ? text.left(18).trimmed() : text; }

QString TwoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

struct Ref {
    int oldNo;
    QString oldText, newText;
    int newNo;
    bool doubt = false;  // a key names his old number with another text
};

struct KeyWrite {
    QString section, key, value;
};

// One key naming a player: rewritten when it holds one of the players' old references; a key
// with an old number but another text is left and raises the doubt.
void ReplacePlayerRef(const QString& file, const QString& section, const QString& key, std::vector<Ref>& refs,
                      std::vector<KeyWrite>& writes)
{
    const QString value = IniRead(file, section, key, QStringLiteral("00"));
    const int n = value.size() >= 2 ? PlayerReferenceNo(value) : 0;
    if (n == 0)
        return;
    for (Ref& r : refs) {
        if (n != r.oldNo)
            continue;
        if (value.trimmed() == r.oldText)
            writes.push_back({section, key, r.newText});
        else
            r.doubt = true;
        return;
    }
}

// The line-up string: three characters per entry, the first two the squad number.
void ReplaceInTeamString(const QString& file, const QString& section, const std::vector<Ref>& refs,
                         std::vector<KeyWrite>& writes)
{
    const QString team = IniRead(file, section, QStringLiteral("Team"));
    if (team.isEmpty())
        return;
    QString rewritten = team;
    for (qsizetype p = 0; p + 3 <= rewritten.size(); p += 3) {
        const QString number = team.mid(p, 2);
        for (const Ref& r : refs) {
            if (number == TwoDigits(r.oldNo)) {
                rewritten.replace(p, 2, TwoDigits(r.newNo));
                break;
            }
        }
    }
    if (rewritten != team)
        writes.push_back({section, QStringLiteral("Team"), rewritten});
}

// The penalty taker's backup in the auxiliary file names him by his number: when the team
// file's reference to him changes, both go in one set, worked out on a copy of the file, so
// that whatever stops the program the backup holds what the team file does. Nothing when his
// reference stays (the file is then rewritten alone); else whether the set was written.
std::optional<bool> WrittenWithPenaltyBackup(const QString& file, const std::vector<KeyWrite>& writes,
                                             const std::vector<PlayerRec>& squad)
{
    const auto taker = std::find_if(writes.begin(), writes.end(), [](const KeyWrite& w) {
        return w.section == QLatin1String("Team") && w.key == QLatin1String("PenaltyPlayerNo");
    });
    if (taker == writes.end() || file != gTeamFile || gAuxFile.isEmpty() ||
        IniRead(gAuxFile, QStringLiteral("Backup Settings"), QStringLiteral("PenaltyPlayerNo")) == taker->value)
        return std::nullopt;
    QByteArray onDisk;
    if (!platform::ReadWholeFile(file, onDisk))
        return false;
    const platform::ScratchProfile scratch(onDisk);
    bool staged = DataStageSquad(squad, scratch.Path());
    for (auto w = writes.begin(); staged && w != writes.end(); ++w)
        staged = platform::WritePrivateProfileString(w->section, w->key, w->value, scratch.Path());
    const std::optional<QByteArray> bytes = scratch.Bytes();
    if (!staged || !bytes)
        return false;
    QList<platform::FileBytes> files{{file, *bytes}};
    if (const std::optional<platform::FileBytes> backup = AuxBackupFollowing(gAuxFile, *bytes))
        files.append(*backup);
    QString refused;
    const platform::SetWrite written = SaveTeamFilesTogether(files, &refused);
    if (written == platform::SetWrite::NotSaved)
        platform::MsgBox(QStringLiteral("FILE SAVE ERROR\r\rI was unable to save '") + refused + QStringLiteral("' (") +
                             RefusalReason(refused) +
                             QStringLiteral(")...\r\rThe squad number has not been changed: your files are as they were."),
                         platform::vbCritical, gAppTitle);
    if (written == platform::SetWrite::Unfinished)
        platform::MsgBox(QStringLiteral("FILE SAVE INCOMPLETE\r\rThe squad number change is written but could not all "
                                        "be put in place in '") +
                             QFileInfo(file).absolutePath() +
                             QStringLiteral("'. It will be put in place when the team is opened again."),
                         platform::vbExclamation, gAppTitle);
    return written != platform::SetWrite::NotSaved;
}

void FollowPlayer(int& holder, int oldNo, int newNo, bool swap)
{
    if (holder == oldNo)
        holder = newNo;
    else if (swap && holder == newNo)
        holder = oldNo;
}

} // namespace

RenumberOutcome RenumberPlayerInFile(const QString& file, const std::vector<PlayerRefChange>& changes, int matchSections,
                                     const std::vector<PlayerRec>& squad)
{
    std::vector<Ref> refs;
    for (const PlayerRefChange& c : changes) {
        Ref r{0, Reference(c.oldText), Reference(c.newText), 0};
        r.oldNo = PlayerReferenceNo(r.oldText);
        r.newNo = PlayerReferenceNo(r.newText);
        if (r.oldNo == 0 || r.newNo == 0) {
            platform::MsgBox(QStringLiteral("UNABLE TO UPDATE FILE...\r\rI was unable to update the file for your player "
                                            "number change. Although the player's squad number has been changed please "
                                            "check coaching, contracts etc. manually..."),
                             platform::vbInformation, gAppTitle);
            // The number change itself stands: the squad is saved without the references.
            if (!DataStageSquad(squad) || !platform::ProfileFlush(file))
                return RenumberOutcome::WriteFailed;
            return RenumberOutcome::NoNumbers;
        }
        refs.push_back(r);
    }
    // What was written before must not be lost with a failed renumbering, nor hide one.
    if (!platform::ProfileFlush(file))
        return RenumberOutcome::WriteFailed;

    std::vector<KeyWrite> writes;
    auto key = [&](const QString& section, const QString& name) { ReplacePlayerRef(file, section, name, refs, writes); };
    auto keys = [&](const QString& section, const QString& name, int count) {
        for (int i = 1; i <= count; ++i)
            key(section, name + QString::number(i));
    };
    key(QStringLiteral("Team"), QStringLiteral("CaptainPlayerNo"));
    key(QStringLiteral("Team"), QStringLiteral("PenaltyPlayerNo"));
    keys(QStringLiteral("Coaching"), QStringLiteral("CoachPlayerNo"), gCoachingSlots);
    key(QStringLiteral("Physio"), QStringLiteral("PhysioPlayerNo"));
    keys(QStringLiteral("Transfers"), QStringLiteral("TransferPlayer"), gTransferSlots);
    keys(QStringLiteral("Wages"), QStringLiteral("WagePlayer"), gWageSlots);
    key(QStringLiteral("Roller"), QStringLiteral("RollerPlayerNo"));
    for (int m = 1; m <= matchSections; ++m)
        keys(QStringLiteral("Match") + QString::number(m), QStringLiteral("Marker"), 2);
    for (int m = 1; m <= matchSections; ++m)
        ReplaceInTeamString(file, QStringLiteral("Match") + QString::number(m), refs, writes);

    // Squad and references reach the disk in one rewrite, or none of it does: a file that
    // takes no writes refuses the first one, before anything is pending, and a failed flush
    // drops what was pending.
    if (const std::optional<bool> written = WrittenWithPenaltyBackup(file, writes, squad)) {
        if (!*written)
            return RenumberOutcome::WriteFailed;
    } else {
        bool staged = DataStageSquad(squad);
        for (auto w = writes.begin(); staged && w != writes.end(); ++w)
            staged = platform::WritePrivateProfileString(w->section, w->key, w->value, file);
        if (!platform::ProfileFlush(file) || !staged) {
            platform::ProfileForget(file);
            return RenumberOutcome::WriteFailed;
        }
    }
    // Each player's doubt is his own box, naming the reference that may have been missed.
    bool doubt = false;
    for (const Ref& r : refs) {
        if (!r.doubt)
            continue;
        doubt = true;
        platform::MsgBox(QStringLiteral("I'M NOT SURE THAT WAS RIGHT...\r\rI am not 100% sure that I updated the file "
                                        "correctly... \r\rPlease take a moment to review coaching, wages etc. to "
                                        "ensure that any changes relating to '") +
                             r.newText + QStringLiteral("' have been implemented correctly..."),
                         platform::vbInformation, gAppTitle);
    }
    return doubt ? RenumberOutcome::Doubtful : RenumberOutcome::Rewritten;
}

bool ChangePlayerNumber(int oldNo, int newNo)
{
    PlayerRec p;
    if (!DataGetPlayer(oldNo, p) || oldNo == newNo)
        return false;
    const int holderIndex = DataGetPlayerDim(newNo);
    const bool swap = holderIndex > 0;

    const int captain = gCaptainNo, penalty = gPenaltyTakerNo;
    FollowPlayer(gCaptainNo, oldNo, newNo, swap);
    FollowPlayer(gPenaltyTakerNo, oldNo, newNo, swap);
    PlayerRec newP = p;
    newP.PlayerNo = newNo;
    DataPlayerText(newP);
    std::vector<PlayerRefChange> changes{{p.DisplayText, newP.DisplayText}};
    PlayerRec newQ;
    if (swap) {
        newQ = gSquad[static_cast<std::size_t>(holderIndex)];
        const QString oldText = newQ.DisplayText;
        newQ.PlayerNo = oldNo;
        DataPlayerText(newQ);
        changes.push_back({oldText, newQ.DisplayText});
    }
    // The squad as it will be, written with the references; gSquad follows only a save.
    const std::vector<PlayerRec> before = gSquad;
    PlayerRec removed;
    DataPlayerRemove(oldNo, removed);
    if (swap)
        DataPlayerRemove(newNo, removed);
    DataPlayerAdd(newP);
    if (swap)
        DataPlayerAdd(newQ);
    std::vector<PlayerRec> after = std::exchange(gSquad, before);

    const int matches = GetSessionOrderSections(gSessionNo);
    if (RenumberPlayerInFile(gTeamFile, changes, matches, after) == RenumberOutcome::WriteFailed) {
        gCaptainNo = captain;
        gPenaltyTakerNo = penalty;
        return false;
    }
    gSquad = std::move(after);
    return true;
}
