/*
 * Computes the Match tab's rules as plain functions of their arguments and of global tables: line
 * strengths, formation naming, legality and style, the bonuses and weather effects that adjust
 * lines, marking costs, the HAD/PD allowance, and the choices made by auto-selection. Results come
 * back as numbers, texts or LineBonus values with per-line adjustments for the board to apply. The
 * global tables and the squad vector are indexed from 1, with element 0 skipped. Team strings are
 * parsed and built here in their three-character groups of player number and line.
 */
#include "match/MatchRules.h"

#include "core/Globals.h"
#include "core/LeagueTables.h"
#include "core/LineFactors.h"
#include "core/VbConv.h"
#include "platform/Cp1252.h"

#include <cmath>
#include <cstdlib>

namespace match {

namespace {

// A whole quotient stays, any other is cut down and one added (levels are never negative).
int CeilDiv(int numerator, int denominator)
{
    // Example: 9 over 4 gives 3, while 8 over 4 gives 2.
    return numerator % denominator == 0 ? numerator / denominator : numerator / denominator + 1;
}

} // namespace

QString SignedText(int value)
{
    // Only positive values get a sign: 3 gives "+3", 0 gives "0" and -2 gives "-2".
    return value > 0 ? QStringLiteral("+") + QString::number(value) : QString::number(value);
}

int LineStrength(int line, const std::vector<PlayerRec>& squad, int contributors)
{
    const PickedLineTotal picked = PickedPlayersOfLine(line, contributors, squad);
    double total = picked.total;
    int found = picked.found;

    // Not the printed orders' rule (MatchLineUpLayout): on the tab only a player picked in his
    // natural line gives to another, his level times the weight taken in double precision.
    if (found < contributors && line >= 0 && line <= 4) {
        // Only five places are kept for contributions from other lines.
        std::array<int, kLineSlots> stored{};
        // The loop below runs only when the line's own picked players fall short of contributors.
        int storedCount = 0;
        for (std::size_t i = 1; i < squad.size(); ++i) {
            const PlayerRec& p = squad[i];
            if (!p.Picked || p.Line == line || p.Line < 0 || p.Line > 4)
                continue;
            PositionRec pos;
            if (!DataGetPosition(p.Position, pos) || pos.WeightTotal == 0.0f || pos.LineFit[p.Line] != 1)
                continue;
            // The level goes through float, and the weight is a float too. A level 7 with weight
            // 0.6f gives about 4.2000000, which floors to 4.
            const double product = double(float(p.Level)) * double(pos.LineWeight[line]);
            const int c = static_cast<int>(std::floor(product));
            // A contribution of zero or less is neither added nor counted toward found.
            if (c <= 0)
                continue;
            // Contributions past the kLineSlots stored places still count toward found but are not
            // added.
            if (storedCount < kLineSlots)
                stored[storedCount++] = c;
            if (++found == contributors)
                break;
        }
        for (int k = 0; k < storedCount; ++k)
            total += stored[k];
    }
    // The total is truncated toward zero.
    return static_cast<int>(total);
}

bool ThreeTimeRuleHolds(int d, int m, int f)
{
    // Each outfield line may be at most three times any other. 4-4-2 holds, and 2-3-7 fails
    // because 7 > 6.
    return d <= 3 * m && d <= 3 * f && m <= 3 * d && m <= 3 * f && f <= 3 * d && f <= 3 * m;
}

QString FormationText(const std::array<int, 5>& lineCount)
{
    // The keeper count is ignored. Counts 1,1,3,4,2 give "SW-3-4-2", and 1,0,4,4,2 give "4-4-2"
    // once the leading dash is removed.
    QString text = lineCount[kSW] != 0 ? QStringLiteral("SW") : QString();
    for (int line = kDF; line <= kFW; ++line)
        text += QLatin1Char('-') + QString::number(lineCount[line]);
    if (text.startsWith(QLatin1Char('-')))
        text.remove(0, 1);
    return text;
}

QString FormationStyle(const QString& f, bool offsideTicked, bool positiveChosen)
{
    auto in = [&f](std::initializer_list<const char*> list) {
        for (const char* s : list)
            if (f == QLatin1String(s))
                return true;
        return false;
    };
    if (in({"SW-3-4-2", "4-4-2", "SW-4-3-2", "5-3-2"}))
        return QStringLiteral("Negative");
    if (in({"SW-3-3-3", "4-3-3", "3-4-3", "3-3-4"}))
        return QStringLiteral("Neutral");
    if (in({"2-3-5", "3-2-5"}))
        return QStringLiteral("Positive");
    if (f == QLatin1String("4-2-4"))
        return QStringLiteral("Adaptive");
    // 3-5-2 is Diamond only while offside is not ticked.
    if (f == QLatin1String("3-5-2"))
        return offsideTicked ? QString() : QStringLiteral("Diamond");
    // SW-2-2-5 is Positive only when positive play was chosen.
    if (f == QLatin1String("SW-2-2-5"))
        return positiveChosen ? QStringLiteral("Positive") : QString();
    return QString();
}

bool FormationLegal(const QString& formation, const QString& leagueName)
{
    const QString league = platform::ToUpperCp1252(leagueName);
    // PREMIER and VETERANS, in any case, use the extended formation list.
    const bool extended = league == QLatin1String("PREMIER") || league == QLatin1String("VETERANS");
    const std::vector<QString>& list = extended ? gFormationsExtended : gFormations;
    for (std::size_t i = 1; i < list.size(); ++i)
        if (list[i] == formation)
            return true;
    return false;
}

LineBonus StyleBonus(const QString& style, int defence, int midfield, int forwards)
{
    LineBonus b;
    if (style == QLatin1String("Negative")) {
        b.Text = QStringLiteral("+5 DF, Negative Style");
        b.Adjust[kDF] = 5;
    } else if (style == QLatin1String("Positive")) {
        b.Text = QStringLiteral("+5 FW, Positive Style");
        b.Adjust[kFW] = 5;
    } else if (style == QLatin1String("Diamond")) {
        b.Text = QStringLiteral("+5 FW, Diamond Style");
        b.Adjust[kFW] = 5;
    } else if (style == QLatin1String("Neutral")) {
        // The weakest line gains; ties go to defence first, then midfield.
        int line = kFW;
        // Ties favour defence: 10,10,12 gives DF, 12,10,10 gives MF, 12,12,10 gives FW.
        if (defence <= midfield && defence <= forwards)
            line = kDF;
        else if (midfield <= forwards && midfield < defence)
            line = kMF;
        // Only the entries for kDF, kMF and kFW can be chosen; the two empty names fill the lower
        // indices.
        static const char* const names[] = {"", "", "DF", "MF", "FW"};
        b.Text = QStringLiteral("+5 ") + QLatin1String(names[line]) + QStringLiteral(", Neutral Style");
        b.Adjust[line] = 5;
    } else if (style == QLatin1String("Adaptive")) {
        // Adaptive gives text only, with no line adjusted.
        b.Text = QStringLiteral("Adaptive Style");
    }
    return b;
}

TypeBonusResult TypeBonus(int skill, int power, int powerSkill, bool capAtTen)
{
    auto bySum = [capAtTen](int sum) {
        // Sums above 10 count as 10 only when capAtTen is set; otherwise they give 0 by the
        // default case.
        if (capAtTen && sum > 10)
            sum = 10;
        switch (sum) {
        case 7: return 1;
        case 8: return 2;
        case 9: return 4;
        case 10: return 6;
        default: return 0;
        }
    };
    TypeBonusResult r;
    // P/S wins over the other types. powerSkill 6 gives +2 to all three lines, and powerSkill 4
    // with power 3 and skill 3 gives "+0, ALL, P/S Bonus".
    if (powerSkill > 4 || (powerSkill == 4 && power == 3 && skill == 3)) {
        const int b = powerSkill - 4;
        r.Bonus.Text = QStringLiteral("+") + QString::number(b) + QStringLiteral(", ALL, P/S Bonus");
        r.Bonus.Adjust[kDF] = r.Bonus.Adjust[kMF] = r.Bonus.Adjust[kFW] = b;
        r.SquadType = QStringLiteral("P/S");
    } else if (skill + powerSkill >= 7) {
        // Skill is tried before power, so a squad that qualifies for both gets only the midfield
        // bonus.
        const int b = bySum(skill + powerSkill);
        r.Bonus.Text = QStringLiteral("+") + QString::number(b) + QStringLiteral(" MF, Skill Bonus");
        r.Bonus.Adjust[kMF] = b;
        r.SquadType = QStringLiteral("Skill");
    } else if (power + powerSkill >= 7) {
        const int b = bySum(power + powerSkill);
        r.Bonus.Text = QStringLiteral("+") + QString::number(b) + QStringLiteral(" DF, Power Bonus");
        r.Bonus.Adjust[kDF] = b;
        r.SquadType = QStringLiteral("Power");
    } else {
        r.SquadType = QStringLiteral("None");
    }
    return r;
}

TemperatureResult TemperatureEffect(const QString& weatherTemp, const QString& squadType)
{
    TemperatureResult r;
    // Only the first row named weatherTemp is used; Found is set only when a row matches.
    for (std::size_t i = 1; i < gTemperatureTable.size(); ++i) {
        const TemperatureRec& row = gTemperatureTable[i];
        if (row.Name != weatherTemp)
            continue;
        // Any other squad type, "None" included, takes OtherAdj.
        if (squadType == QLatin1String("Power"))
            r.Points = row.PowerAdj;
        else if (squadType == QLatin1String("Skill"))
            r.Points = row.SkillAdj;
        else if (squadType == QLatin1String("P/S"))
            r.Points = row.PSAdj;
        else
            r.Points = row.OtherAdj;
        r.Found = true;
        r.Text = SignedText(r.Points) + QStringLiteral(" ALL, Temperature=") + weatherTemp;
        break;
    }
    return r;
}

LineBonus PitchOrWindEffect(int midfield, int forwards, const QString& weatherTemp, const QString& weatherWind,
                            const QString& venue, bool pitchModsActive, bool namesLine)
{
    LineBonus b;
    // Weaker midfield takes the wind's FW effect, stronger midfield takes the pitch's MF effect,
    // and equal lines take neither.
    if (midfield < forwards) {
        for (std::size_t i = 1; i < gWindTable.size(); ++i) {
            if (gWindTable[i].Name == weatherWind) {
                b.Adjust[kFW] = gWindTable[i].Value;
                b.Text = SignedText(gWindTable[i].Value) + (namesLine ? QStringLiteral(" FW") : QString()) +
                         QStringLiteral(" Wind=") + gWindTable[i].Name;
                break;
            }
        }
    } else if (midfield > forwards) {
        for (std::size_t i = 1; i < gTemperatureTable.size(); ++i) {
            if (gTemperatureTable[i].Name != weatherTemp)
                continue;
            // The pitch table runs parallel to the temperatures; a row it lacks gives nothing.
            if (i < gPitchTable.size()) {
                // At home with pitch modifications the text says so and no line is adjusted.
                if (venue == QLatin1String("HOME") && pitchModsActive) {
                    b.Text = QStringLiteral("Pitch Modifications");
                } else {
                    b.Adjust[kMF] = gPitchTable[i].Value;
                    b.Text = SignedText(gPitchTable[i].Value) + (namesLine ? QStringLiteral(" MF") : QString()) +
                             QStringLiteral(" Pitch=") + gPitchTable[i].Name;
                }
            }
            // The search stops at the first matching temperature even when the pitch table has no
            // row for it.
            break;
        }
    }
    return b;
}

int MarkingCost(int level, int line, int markTypeIndex)
{
    // For level 10, defence costs 3, while midfield costs 5 with type 1, 8 with type 2 and 3
    // otherwise. Other lines cost nothing.
    if (line == kDF)
        return CeilDiv(level, 4);
    if (line == kMF) {
        if (markTypeIndex == 1)
            return CeilDiv(level, 2);
        if (markTypeIndex == 2)
            return CeilDiv(3 * level, 4);
        return CeilDiv(level, 4);
    }
    return 0;
}

QString MarkingText(int d, int m)
{
    if (d + m == 0)
        return QString();
    QString text;
    // Example: d 2 and m 1 give "2 DF,1 MF estimated marking effects".
    if (d != 0) {
        text = QString::number(d) + QStringLiteral(" DF");
        if (m != 0)
            text += QLatin1Char(',') + QString::number(m) + QStringLiteral(" MF");
    } else {
        text = QString::number(m) + QStringLiteral(" MF");
    }
    return text + QStringLiteral(" estimated marking effects");
}

int HadDistanceBase(int distance)
{
    // A distance of 0 and any distance of 10 or more both give 3.
    const int d = std::abs(distance);
    if (d >= 1 && d <= 3)
        return 0;
    if (d >= 4 && d <= 6)
        return 1;
    if (d >= 7 && d <= 9)
        return 2;
    return 3;
}

int HadSessionBand(double session)
{
    // Sessions below 1 give 0; 9.5 gives 7.
    if (session >= 13)
        return 8;
    if (session >= 9)
        return 7;
    if (session >= 5)
        return 6;
    if (session >= 1)
        return 5;
    return 0;
}

int HadAllowance(const QString& standing, const QString& ownLeaguePos, const QString& ownDivision,
                 const QString& sessionText)
{
    // Eight characters tell the kinds apart: "NON-LEAGUE" becomes "NON-LEAG" and "OTHER LEAGUE"
    // becomes "OTHER LE".
    const QString head = standing.left(8);
    int base = 0;
    if (head == QLatin1String("POSITION")) {
        // The standing's number is its last two characters, so "POSITION 12" gives 12 and
        // "POSITION 5" gives 5.
        const int n = vb::ClampToInt(vb::Val(standing.right(2)));
        base = HadDistanceBase(vb::ClampToInt(vb::Val(ownLeaguePos)) - n);
    } else if (head == QLatin1String("DIVISION")) {
        const int n = vb::ClampToInt(vb::Val(standing.right(2)));
        // Divisions count their gap plus one: own division 1 against DIVISION 3 gives 3.
        base = std::abs(vb::ClampToInt(vb::Val(ownDivision.right(2))) - n) + 1;
    } else if (head == QLatin1String("NON-LEAG") || head == QLatin1String("OTHER LE")) {
        base = 4;
    }
    // An unrecognised standing adds only the session band.
    return base + HadSessionBand(vb::Val(sessionText));
}

int AutoSelectLine(const QString& position, const std::array<int, 5>& lineCount, bool benchWhenFull)
{
    // A line is free while it holds fewer than kLineSlots players.
    auto free = [&lineCount](int line) { return lineCount[line] < kLineSlots; };
    // A player whose line is full goes to the bench or back to the squad list, as benchWhenFull
    // chooses.
    const int none = benchWhenFull ? kSub : kSquadList;
    const QString& p = position;
    if (p == QLatin1String("SW"))
        return lineCount[kSW] == 0 ? kSW : kDF;
    if (p == QLatin1String("DF") || p == QLatin1String("DF/A"))
        return free(kDF) ? kDF : none;
    if (p == QLatin1String("MF") || p == QLatin1String("MF/A") || p == QLatin1String("MF/D") ||
        p == QLatin1String("MF/G") || p == QLatin1String("MF/A/D"))
        return free(kMF) ? kMF : none;
    if (p == QLatin1String("WG"))
        return free(kFW) ? kFW : free(kMF) ? kMF : none;
    if (p == QLatin1String("FWS") || p == QLatin1String("UT"))
        return free(kDF) ? kDF : free(kMF) ? kMF : free(kFW) ? kFW : none;
    if (p == QLatin1String("FW") || p == QLatin1String("FWT"))
        return free(kFW) ? kFW : none;
    return kSquadList;  // a position without a line of its own is passed over
}

int LoanPlayerNumber(const std::vector<PlayerRec>& squad)
{
    auto taken = [&squad](int no) {
        for (std::size_t i = 1; i < squad.size(); ++i)
            if (squad[i].PlayerNo == no)
                return true;
        return false;
    };
    int highest = 0;
    for (std::size_t i = 1; i < squad.size(); ++i)
        highest = std::max(highest, squad[i].PlayerNo);
    // Numbers continue above the highest from 80 upward: highest 85 gives 86, and highest 40 gives
    // 80.
    const int wanted = highest >= 80 ? highest + 1 : 80;
    if (wanted <= 99)
        return wanted;
    // The team string and the display text hold two digits: take a free number below 100.
    for (int no = 80; no <= 99; ++no)
        if (!taken(no))
            return no;
    // When 80-99 are all taken, the highest free number below 80 is used, and 99 only when 1-99
    // are all taken.
    for (int no = 79; no >= 1; --no)
        if (!taken(no))
            return no;
    return 99;
}

std::vector<TeamGroup> ParseTeamString(const QString& teamString)
{
    std::vector<TeamGroup> groups;
    QString s = teamString;
    // Each group is two digits of player number and one of line: "073124" gives (7,3) and (12,4).
    // A short tail such as "0731" ends with (1,0).
    while (!s.isEmpty()) {
        TeamGroup g;
        g.PlayerNo = vb::ClampToInt(vb::Val(s.left(2)));
        g.Line = s.size() >= 3 ? vb::ClampToInt(vb::Val(s.mid(2, 1))) : 0;
        s = s.size() > 3 ? s.mid(3) : QString();
        groups.push_back(g);
    }
    return groups;
}

QString TeamGroupText(int playerNo, int line)
{
    QString no = QString::number(playerNo);
    if (no.size() == 1)
        no.prepend(QLatin1Char('0'));
    return no + QString::number(line);
}

int AutoScore(const QString& position, int level, bool halvesUp)
{
    // Multi-role midfielders score double or triple their level, and the forward and
    // attacking-defence roles score 1.1 times it, rounded as halvesUp chooses.
    if (position == QLatin1String("MF/A") || position == QLatin1String("MF/D") || position == QLatin1String("MF/G"))
        return level * 2;
    if (position == QLatin1String("MF/A/D"))
        return level * 3;
    if (position == QLatin1String("FWS") || position == QLatin1String("FWT") || position == QLatin1String("WG") ||
        position == QLatin1String("DF/A"))
        return halvesUp ? static_cast<int>(std::floor(level * 1.1 + 0.5))
                        : static_cast<int>(vb::RoundHalfEven(level * 1.1));
    // Any position outside these lists scores -1.
    static const QStringList plain = {QStringLiteral("SW"), QStringLiteral("DF"), QStringLiteral("MF"),
                                      QStringLiteral("UT"), QStringLiteral("FW")};
    // Outside the line table he would land in whatever line the previous candidate took.
    return plain.contains(position) ? level : -1;
}

} // namespace match
