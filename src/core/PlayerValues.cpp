/*
 * Derives values from player records and from the team strings stored per match in the team file.
 * A team string is a run of three-character entries: a two-character squad number, then a
 * one-character line code. DataBuildMatchHistory turns those strings into one MatchUsage letter
 * per match for each squad player. DataMatchStatus then reads those letters. SameTeamAs compares
 * two such strings line by line.
 */
#include "core/PlayerValues.h"

#include "core/Generic.h"
#include "core/Globals.h"
#include "core/LineFactors.h"
#include "core/LoadSaveIni.h"
#include "core/SquadStore.h"
#include "core/VbConv.h"
#include "fixtures/FixtureFile.h"

#include <QVarLengthArray>

#include <array>
#include <cmath>

namespace {
void Log(const char* function, const char* action)
{
    if (gDebugMode)
        DebugLog(QString::fromLatin1(function), QString::fromLatin1(action));
}

QString TeamString(int matchNo)
{
    return IniRead(gTeamFile, QStringLiteral("Match") + QString::number(matchNo), QStringLiteral("Team"));
}

// The first two characters as a number, 0 when they do not read as one.
int EntryNumber(QStringView entry) { return vb::ToInteger(vb::Val(entry.left(2))).value_or(0); }
} // namespace

int TeamDivision()
{
    return vb::ToWholeNumber(IniRead(gTeamFile, QStringLiteral("Team"), QStringLiteral("Division"), 0), 0);
}

void DataCalcPlayerValue(PlayerRec& player)
{
    DataCalcPlayerValue(player, TeamDivision());
}

void DataCalcPlayerValue(PlayerRec& player, int division)
{
    Log("DataCalcPlayerValue", "Started");
    // Division 1 gives 1.25, 2 gives 1.1 and 4 gives 0.75; any other division, including the 0 of
    // an unread entry, gives 1.
    float divisionFactor = 1.0f;
    if (division == 1) divisionFactor = 1.25f;
    else if (division == 2) divisionFactor = 1.1f;
    else if (division == 4) divisionFactor = 0.75f;

    float typeFactor = 1.0f;
    if (player.PlayerType == QLatin1String("FUT") || player.PlayerType == QLatin1String("SBY") ||
        player.PlayerType == QLatin1String("STAR"))
        typeFactor = 1.5f;
    float positionFactor = 1.0f;
    for (std::size_t i = 1; i < gPositions.size(); ++i) {
        if (gPositions[i].Code == player.Position) {
            positionFactor = gPositions[i].ValueFactor;
            break;
        }
    }
    if (player.Category == QLatin1String("P/S"))
        typeFactor *= 1.2f;
    // Element 0 of gPositions is skipped, and an unlisted position keeps 1. Example: level 40,
    // division 2, type FUT, category P/S, position factor 1 gives 40 × 1.1 × 1.5 × 1.2 = 79.2.
    player.Value = static_cast<float>(player.Level) * divisionFactor * typeFactor * positionFactor;
    Log("DataCalcPlayerValue", "Closed");
}

void DataBuildMatchHistory()
{
    Log("DataBuildMatchHistory", "Started");
    // Histories shorter than the session are padded with blanks so index m-1 can be written;
    // longer ones are kept as they are.
    const int matches = GetSessionMatchCount(gSessionNo);
    for (std::size_t i = 1; i < gSquad.size(); ++i)
        if (gSquad[i].MatchUsage.size() < matches)
            gSquad[i].MatchUsage = gSquad[i].MatchUsage.leftJustified(matches, QLatin1Char(' '));
    for (int m = 1; m <= matches; ++m) {
        const QString entries = TeamString(m);
        QStringView team(entries);  // the entries not yet read, three characters each
        int k = 1;
        // A trailing fragment shorter than three characters is ignored. k counts entries, so the
        // 12th and later are marked S.
        while (team.size() >= 3) {
            const int index = DataGetPlayerDim(EntryNumber(team));
            if (index > 0) {
                PlayerRec& p = gSquad[index];
                const int line = vb::ToInteger(vb::Val(team.mid(2, 1))).value_or(-1);
                const int f = PositionLineFactor(line, p);
                QChar letter;
                // Factor 1 gives P and 2 gives O; 0 clears the letter. Any other factor leaves the
                // letter already there.
                if (f == 1 || f == 2)
                    letter = k > 11 ? QLatin1Char('S') : (f == 1 ? QLatin1Char('P') : QLatin1Char('O'));
                else if (f == 0)
                    letter = QLatin1Char(' ');
                if (!letter.isNull())
                    p.MatchUsage[m - 1] = letter;
            }
            team = team.mid(3);
            ++k;
        }
    }
    Log("DataBuildMatchHistory", "Closed");
}

QString DataMatchStatus(const PlayerRec& player, int matchNo)
{
    // Only a P or S match has a status: D when no earlier match has P, X otherwise. With usage "P
    // S", match 3 gives X.
    if (matchNo < 1 || matchNo > player.MatchUsage.size())
        return QString();
    const QChar c = player.MatchUsage[matchNo - 1];
    const bool plays = c == QLatin1Char('P') || c == QLatin1Char('S');
    if (!plays)
        return QString();
    if (matchNo == 1)
        return QStringLiteral("D");
    return player.MatchUsage.left(matchNo - 1).contains(QLatin1Char('P')) ? QStringLiteral("X") : QStringLiteral("D");
}

bool DataCheckPreviousTeam(int matchNo)
{
    if (matchNo <= 1)
        return false;
    return SameTeamAs(TeamString(matchNo), TeamString(matchNo - 1));
}

namespace {
// The line code of a team entry as its one character reads: a digit, anything else 0.
int EntryLine(QChar c)
{
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return c.unicode() - '0';
    // A non-ASCII character is read through Val, else 9; codes outside 0..5 leave the entry out of
    // every group.
    return c.unicode() < 0x80 ? 0 : vb::ToInteger(vb::Val(QString(c))).value_or(9);
}
} // namespace

bool SameTeamAs(const QString& cur, const QString& prev)
{
    if (cur.isEmpty() || cur.size() != prev.size())
        return false;
    if (cur == prev)
        return true;

    // The squad numbers of each line in team order, each its two characters.
    using Codes = QVarLengthArray<quint32, 16>;
    std::array<Codes, 6> curGroups, prevGroups;
    // Packs an entry's two squad-number characters into one value, so a comparison covers the
    // whole number.
    auto code = [](const QString& team, int p) { return quint32(team[p].unicode()) << 16 | team[p + 1].unicode(); };
    for (int p = 0; p + 3 <= cur.size(); p += 3) {
        const int curLine = EntryLine(cur[p + 2]);
        const int prevLine = EntryLine(prev[p + 2]);
        if (curLine >= 0 && curLine <= 5) curGroups[size_t(curLine)].push_back(code(cur, p));
        if (prevLine >= 0 && prevLine <= 5) prevGroups[size_t(prevLine)].push_back(code(prev, p));
    }
    // Keeper, sweeper and substitutes in the same order; the other lines in any order.
    for (size_t g : {0, 1, 5})
        if (curGroups[g] != prevGroups[g])
            return false;
    for (size_t g : {2, 3, 4}) {
        if (curGroups[g].size() != prevGroups[g].size())
            return false;
        for (const quint32 c : curGroups[g])
            if (!prevGroups[g].contains(c))
                return false;
    }
    return true;
}

int MinimumWage(float value)
{
    // Example: value 100 gives 33.33, so floor 33 plus 1 is 34. Value 90 gives exactly 30.
    // Snapping first lets a third that is a whole number up to float error stay unrounded.
    const double third = vb::SnapToWhole(static_cast<double>(value) / 3.0);
    const double whole = std::floor(third);
    return static_cast<int>(whole) + (vb::IsWhole(third) ? 0 : 1);
}
