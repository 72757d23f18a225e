/*
 * Builds a preview of next season's squad from gSquad: each player is a year older, and his level
 * is cut by an age table, while a star stays at 12. Three combos pick a rejuvenated player, who
 * keeps his old level, and the Golden Boot and Best Defence winners, who keep nine tenths of it.
 * Each choice re-ages the player it leaves and the player it takes, rewrites that player's texts
 * in the combos, the squad list or the board, and then recalculates the line totals. Recalculation
 * is skipped while AutoSelecting is set, and that flag is set during the build and the automatic
 * selection.
 */
#include "match/NextSeasonBoard.h"

#include "core/FileFields.h"
#include "core/Globals.h"
#include "core/LeagueTables.h"
#include "core/Qualification.h"
#include "core/SquadStore.h"
#include "platform/Cp1252.h"
#include "platform/System.h"

#include <algorithm>
#include <cmath>

namespace match {

namespace {

// OldType is the type before ageing. Every player but a schoolboy has his PlayerType replaced, so
// the star mark survives only in OldType.
bool IsStar(const PlayerRec& p) { return platform::ToUpperCp1252(p.OldType.trimmed()) == QLatin1String("STAR"); }

// An award winner's level: nine tenths of his level before ageing, whatever his age.
int AwardLevel(int oldLevel) { return static_cast<int>(std::floor(oldLevel * 0.9)); }

} // namespace

// Age 18 keeps the level, and 19 to 23 keep 0.85 down to 0.45 of it. Every other age, under 18
// included, keeps 0.35. The result is rounded down: level 10 at age 20 gives 7.
int AgedLevel(int newAge, int level)
{
    double factor = 0.35;
    switch (newAge) {
    case 18: return level;
    case 19: factor = 0.85; break;
    case 20: factor = 0.75; break;
    case 21: factor = 0.65; break;
    case 22: factor = 0.55; break;
    case 23: factor = 0.45; break;
    default: break;
    }
    return static_cast<int>(std::floor(level * factor));
}

NextSeasonBoard::NextSeasonBoard()
{
    cmdAutoSelectCaption = QStringLiteral("&Auto Select");
    WeatherApplies = false;
    TracksUsage = false;
    HadColourAlways = true;
    labHadAvail.Text = QStringLiteral("5");
    for (ComboState* c : {&cboGoldenBoot, &cboBestDefence, &cboRejuve})
        c->Items = {QStringLiteral("None")};
}

void NextSeasonBoard::Form_Load()
{
    cboTypes.Index = -1;
    PickedCount = 0;
    BuildNextSeasonSquad();
}

void NextSeasonBoard::BuildNextSeasonSquad()
{
    AutoSelecting = true;
    // Qualification checks are made as at the season's last match.
    MatchNo = gNoMatches;
    labAggAvail.Text = QString::number(gMaxAggression);
    // The MPs shown are capped at 35 as well as at gMaxMP.
    labMpAvail.Text = QString::number(std::min(gMaxMP, 35));
    for (ComboState* c : {&cboRejuve, &cboGoldenBoot, &cboBestDefence}) {
        c->Items = {QStringLiteral("None")};
        c->Index = -1;
    }
    GoldenBootNo = BestDefenceNo = RejuvenatedNo = 0;
    Squad.assign(1, PlayerRec{});

    int oldest = 0;
    for (std::size_t i = 1; i < gSquad.size(); ++i) {
        const PlayerRec& now = gSquad[i];
        const QString type = platform::ToUpperCp1252(now.PlayerType.trimmed());
        bool canPlay = true;
        int level = now.Level;
        QString position = now.Position;
        if (type == QLatin1String("SBY")) {
            if (now.Level == 0)
                DataCheckSchoolboy(now, MatchNo, canPlay, level);
        } else if (type == QLatin1String("APP")) {
            if (now.Level == 0) {
                PlayerRec check = now;
                DataCheckApprentice(check, MatchNo, level);
            }
        } else if (now.OopPoints != 0.0f) {
            DataCheckOOP(now, MatchNo, position);
        }
        // A player dropped here is one the schoolboy check rules out, or anyone but a schoolboy
        // below level 1.
        if (!canPlay || (type != QLatin1String("SBY") && level < 1))
            continue;

        PlayerRec p = now;
        p.OldType = now.PlayerType;
        // The level a qualification check gave counts as his level: awards and undo start there.
        p.OldLevel = level;
        p.Age = KeptInField(FileFieldOf("Squad.Age"), now.Age + 1LL);
        p.Level = IsStar(p) ? 12 : AgedLevel(p.Age, level);
        // A player whose aged level rounds to 0 is left out, unless he is a star. For example,
        // level 1 at age 22 gives floor(0.55) = 0.
        if (p.Level <= 0)
            continue;
        p.Position = position;
        if (type != QLatin1String("SBY"))
            p.PlayerType = QStringLiteral("----");
        p.Index = static_cast<int>(Squad.size());
        p.Picked = false;
        p.Line = -1;
        DataPlayerText(p);
        Squad.push_back(p);

        // Rejuvenation is offered to non-stars older than 19. The Golden Boot goes to any
        // non-keeper, stars included, judged by the checked position. Best Defence goes to
        // non-stars who were SW, DF or DF/A before the OOP check.
        if (!IsStar(p) && p.Age > 19) {
            cboRejuve.Items << p.DisplayText;
            oldest = std::max(oldest, p.Age);
        }
        if (position != QLatin1String("GK"))
            cboGoldenBoot.Items << p.DisplayText;
        if (!IsStar(p) && (now.Position == QLatin1String("SW") || now.Position == QLatin1String("DF") ||
                           now.Position == QLatin1String("DF/A")))
            cboBestDefence.Items << p.DisplayText;
    }

    CaptainGames = CaptainGamesBefore(MatchNo);
    LineCount = {};
    LineContributors = {};
    BWSum = {};
    CRSum = {};
    LineAdjust = {};
    BonusText = {};
    labHadAvail.Text = QStringLiteral("5");
    SelectFilter(0);
    AutoSelecting = false;

    // Each handler runs with "None", which clears its number and recalculates now that
    // AutoSelecting is off.
    cboRejuve.Index = 0;
    cboRejuve_Click();
    cboGoldenBoot.Index = 0;
    cboGoldenBoot_Click();
    cboBestDefence.Index = 0;
    cboBestDefence_Click();

    // The oldest player who may be rejuvenated, the first in squad order among equals.
    for (int k = 1; k < cboRejuve.Items.size(); ++k) {
        const PlayerRec p = GetSquadPlayer(PlayerReferenceNo(cboRejuve.Items[k]));
        if (!IsStar(p) && p.Age == oldest) {
            cboRejuve.Index = k;
            cboRejuve_Click();
            break;
        }
    }
}

void NextSeasonBoard::AwardClick(ComboState& combo, int& awardNo)
{
    const int previous = awardNo;
    // The award cannot go to the rejuvenated player: the choice falls back to "None" with a beep.
    // The award number is set before any re-ageing, because ApplyAgeingToPlayer reads it. The
    // player who lost the award is re-aged first, then the new winner.
    awardNo = combo.Index > 0 ? PlayerReferenceNo(combo.Text()) : 0;
    if (awardNo != 0 && awardNo == RejuvenatedNo) {
        awardNo = 0;
        combo.Index = 0;
        platform::Beep();
    }
    if (previous != 0)
        ApplyAgeingToPlayer(previous);
    if (awardNo != 0)
        ApplyAgeingToPlayer(awardNo);
    Recalculate();
}

void NextSeasonBoard::cboGoldenBoot_Click() { AwardClick(cboGoldenBoot, GoldenBootNo); }

void NextSeasonBoard::cboBestDefence_Click() { AwardClick(cboBestDefence, BestDefenceNo); }

void NextSeasonBoard::cboRejuve_Click()
{
    const int previous = RejuvenatedNo;
    // This does not clear an award the new choice holds, because rejuvenation takes precedence in
    // ApplyAgeingToPlayer.
    RejuvenatedNo = cboRejuve.Index > 0 ? PlayerReferenceNo(cboRejuve.Text()) : 0;
    if (previous != 0)
        ApplyAgeingToPlayer(previous);
    if (RejuvenatedNo != 0)
        ApplyAgeingToPlayer(RejuvenatedNo);
    Recalculate();
}

void NextSeasonBoard::ApplyAgeingToPlayer(int playerNo)
{
    const int idx = SquadIndexOf(playerNo);
    // Index 0 is the blank slot and means the player is not in the match squad.
    if (idx == 0)
        return;
    PlayerRec& p = Squad[idx];
    // The old texts are kept so that the entries showing them can be found and replaced.
    const QString oldLong = p.LongText;
    const QString oldDisplay = p.DisplayText;
    // One rule for every mix of choices: rejuvenation before an award before the table.
    if (IsStar(p))
        p.Level = 12;
    else if (playerNo == RejuvenatedNo)
        p.Level = p.OldLevel;
    else if (playerNo == GoldenBootNo || playerNo == BestDefenceNo)
        p.Level = AwardLevel(p.OldLevel);
    else
        p.Level = AgedLevel(p.Age, p.OldLevel);
    DataPlayerText(p);
    ReplacePlayerText(oldLong, oldDisplay, p);
}

void NextSeasonBoard::ReplacePlayerText(const QString& oldLong, const QString& oldDisplay, const PlayerRec& player)
{
    for (ComboState* c : {&cboRejuve, &cboBestDefence, &cboGoldenBoot}) {
        // The search in the combos starts at 1, so "None" is never replaced. The squad list is
        // searched next, and the board slots only when he is not listed. Only the first slot whose
        // caption matches is changed.
        const int at = c->Items.indexOf(oldDisplay, 1);
        if (at > 0)
            c->Items[at] = player.DisplayText;
    }
    const int listed = lstSquad.indexOf(oldLong);
    if (listed >= 0) {
        lstSquad[listed] = player.LongText;
        return;
    }
    for (const BoardPlace& place : Slots()) {
        SlotState& slot = SlotAt(place);
        if (slot.Caption == oldDisplay) {
            slot.Caption = player.DisplayText;
            return;
        }
    }
}

void NextSeasonBoard::Recalculate()
{
    if (AutoSelecting)
        return;
    for (int line = 0; line < 5; ++line)
        CalcLineTotals(line);
    RecalculateChain();
}

void NextSeasonBoard::cmdUnpick_Click()
{
    AutoSelecting = true;
    UnpickAll();
    AutoSelecting = false;
}

void NextSeasonBoard::cmdAutoSelect_Click()
{
    cmdUnpick_Click();
    AutoSelecting = true;
    SelectByScores();
    AutoSelecting = false;
}

int NextSeasonBoard::CaptainBonus() const
{
    const PlayerRec captain = GetSquadPlayer(gCaptainNo);
    // A captain not in the preview squad gives no bonus.
    return captain.PlayerNo != 0 ? DataCaptBonusOf(captain, CaptainGames) : 0;
}

} // namespace match
