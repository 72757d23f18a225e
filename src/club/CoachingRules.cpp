/*
 * Judges coaching orders and applies physio treatment on player records, keeping SP arithmetic in
 * whole hundredths. JudgeCoachingOrder returns a CoachingVerdict: a refusal with its message, a
 * power-skill order, or a count of levels. Treatment sets OutLeft to 0 and Level two below
 * BaseLevel, and UndoPhysioTreatments reverses it by copying Out back into OutLeft.
 * ResetUncoachedLevels goes through UncoachedLevel, so a treated player who is not coached stays
 * two levels down. Both squad walks start at index 1 and never touch index 0.
 */
#include "club/CoachingRules.h"

#include "core/LeagueTables.h"
#include "core/VbConv.h"
#include "platform/Cp1252.h"

#include <algorithm>
#include <cmath>

namespace club {

namespace {

// The table values are single precision; 1.2 must count as 1.2, not 1.2000000477.
double CleanCost(float cost) { return std::round(static_cast<double>(cost) * 10000.0) / 10000.0; }

CoachingVerdict Refuse(const QString& message)
{
    CoachingVerdict v;
    v.kind = CoachingVerdict::Refused;
    v.message = message;
    return v;
}

} // namespace

float CoachingCost(const QString& position, const QString& playerType)
{
    PlayerTypeRec type;
    PositionRec pos;
    if (!DataGetPlayerType(playerType, type) || !DataGetPosition(position, pos))
        return 0.0f;
    return pos.CoachingCost * type.CostFactor;
}

CoachingVerdict JudgeCoachingOrder(const PlayerRec& player, const QString& spText, bool powerSkill)
{
    // Example: "1.5" gives 150, which fails the whole-SP test below; "2" gives 200, which passes.
    const qint64 sps = SpHundredths(spText);
    if (powerSkill) {
        if (sps % 100 != 0)
            return Refuse(QStringLiteral("You can only use whole SPs for P/S coaching..."));
        // 200 hundredths is two SPs.
        if (sps > 200)
            return Refuse(QStringLiteral("You can use a maximum of two SPs per turn to coach P/S..."));
        CoachingVerdict v;
        v.kind = CoachingVerdict::PowerSkill;
        return v;
    }

    // Table lookups run before the schoolboy and apprentice checks, so a bad record is reported as
    // a lookup failure first.
    PlayerTypeRec type;
    if (!DataGetPlayerType(player.PlayerType, type))
        return Refuse(QStringLiteral("Internal lookup failure - Bad player type..."));
    PositionRec position;
    if (!DataGetPosition(player.Position, position))
        return Refuse(QStringLiteral("Internal lookup failure - Bad player position..."));
    // The type is upper-cased for these two checks, so "sby" matches as well.
    const QString upperType = platform::ToUpperCp1252(player.PlayerType);
    if (upperType == QLatin1String("SBY") && player.BaseLevel == 0)
        return Refuse(QStringLiteral("You cannot coach an unqualified schoolboy !"));
    if (upperType == QLatin1String("APP") && player.BaseLevel == 0)
        return Refuse(QStringLiteral("You cannot coach an unqualified apprentice !"));

    const float cost = position.CoachingCost * type.CostFactor;
    if (cost == 0.0f)
        return Refuse(QStringLiteral("Internal lookup failure - Invalid coaching cost..."));
    const QString costText = vb::StrSingle(cost);
    // Example: a cost of 1.2 stored as a float reads as 1.2000000477; CleanCost turns it back into
    // 1.2, which gives 120 hundredths.
    const double costHundredths = CleanCost(cost) * 100.0;
    // An empty box skips only this minimum; the multiples check below still runs on its value.
    if (!spText.trimmed().isEmpty() && static_cast<double>(sps) < costHundredths - 1e-6)
        return Refuse(QStringLiteral("It costs ") + costText + QStringLiteral(" SPs to coach this player !"));

    // Example: 360 hundredths against a cost of 120 gives a ratio of 3.0, so 3 levels; 300 against
    // 120 gives 2.5 and is refused.
    const double ratio = static_cast<double>(sps) / costHundredths;
    const double whole = std::round(ratio);
    if (std::fabs(ratio - whole) > 1e-6)
        return Refuse(QStringLiteral("Coaching has to be in multiples of ") + costText + QStringLiteral("..."));
    const int levels = static_cast<int>(whole);

    // Example: a non-STAR at base 11 asking for 2 levels reaches 13 and is refused.
    if (player.PlayerType != QLatin1String("STAR") && player.BaseLevel + levels > 12)
        return Refuse(QStringLiteral("You cannot coach a player beyond tweleve levels until he turns star..."));
    if (levels > type.MaxLevelsPerSession) {
        const int max = type.MaxLevelsPerSession;
        // The plural "s" is added only when the maximum is 2 or more.
        return Refuse(QStringLiteral("You cannot coach this player more than ") + QString::number(max) +
                      QStringLiteral(" level") + (max >= 2 ? QStringLiteral("s") : QString()) +
                      QStringLiteral(" in a session..."));
    }
    CoachingVerdict v;
    v.kind = CoachingVerdict::Levels;
    v.levels = levels;
    return v;
}

qint64 SpHundredths(const QString& text)
{
    // Clamping before the cast keeps the double inside qint64's range, where converting an
    // out-of-range value would be undefined.
    constexpr double kLimit = 1e15;
    return static_cast<qint64>(std::clamp(vb::RoundHalfEven(vb::Val(text) * 100.0), -kLimit, kLimit));
}

qint64 SpsUsed(const QStringList& spTexts)
{
    qint64 total = 0;
    for (const QString& t : spTexts)
        total += SpHundredths(t);
    return total;
}

qint64 SpsLeftOver(double available, qint64 used)
{
    // What the file gives is taken as it stands, so a third decimal rounds with the difference.
    constexpr double kLimit = 1e15;
    // Example: 5 available with 620 used gives -1.2, which is -120 hundredths and clamps to 0.
    const double left = vb::RoundHalfEven((available - static_cast<double>(used) / 100.0) * 100.0);
    return static_cast<qint64>(std::clamp(left, 0.0, kLimit));
}

bool IsPhysioTreated(const PlayerRec& player)
{
    // Only a season-long injury can be treated, and treatment wipes the matches out.
    return player.Status == QLatin1String("I") && player.Out > 60 && player.OutLeft == 0;
}

// Example: base 5 gives 3; base 1 gives -1, which clamps to 0.
int TreatedLevel(const PlayerRec& player) { return std::max(0, player.BaseLevel - 2); }

int UncoachedLevel(const PlayerRec& player) { return IsPhysioTreated(player) ? TreatedLevel(player) : player.BaseLevel; }

// Players listed in coachedNos keep whatever level their coaching set. The indexes returned let
// the caller refresh only the rows that changed.
std::vector<int> ResetUncoachedLevels(std::vector<PlayerRec>& squad, const std::vector<int>& coachedNos)
{
    std::vector<int> changed;
    for (std::size_t i = 1; i < squad.size(); ++i) {
        PlayerRec& p = squad[i];
        if (std::find(coachedNos.begin(), coachedNos.end(), p.PlayerNo) != coachedNos.end())
            continue;
        const int level = UncoachedLevel(p);
        if (p.Level != level) {
            p.Level = level;
            changed.push_back(static_cast<int>(i));
        }
    }
    return changed;
}

// Example: physio plus restore needs 3.
int PhysioPointsNeeded(bool usePhysio, bool restorePlayer) { return (usePhysio ? 1 : 0) + (restorePlayer ? 2 : 0); }

// Example: 2 points available against 3 needed gives "You do not have 3 Physio Points..."; 0
// against 1 gives the "no Physio Points Left" message.
QString PhysioWarning(int available, int needed)
{
    if (available >= needed)
        return QString();
    if (needed > 1)
        return QStringLiteral("You do not have ") + QString::number(needed) + QStringLiteral(" Physio Points...");
    return QStringLiteral("You have no Physio Points Left...");
}

std::vector<int> UndoPhysioTreatments(std::vector<PlayerRec>& squad)
{
    std::vector<int> changed;
    for (std::size_t i = 1; i < squad.size(); ++i) {
        PlayerRec& p = squad[i];
        // TreatPlayer sets OutLeft to 0, so an injured player whose OutLeft differs from Out is
        // taken as treated. His Level returns to BaseLevel, not to any coached level.
        if (p.Status == QLatin1String("I") && p.OutLeft != p.Out) {
            p.OutLeft = p.Out;
            p.Level = p.BaseLevel;
            changed.push_back(static_cast<int>(i));
        }
    }
    return changed;
}

void TreatPlayer(PlayerRec& player)
{
    player.OutLeft = 0;
    player.Level = TreatedLevel(player);
}

QString PhysioFrameCaption(int points)
{
    // Only exactly 1 takes the singular; 0 reads "0 points".
    return QStringLiteral("Physio department - ") + QString::number(points) +
           (points == 1 ? QStringLiteral(" point") : QStringLiteral(" points"));
}

} // namespace club
