#pragma once
// The computations beside a picked team: line strengths, formation and style, squad-type,
// weather and marking adjustments, the home-advantage allowance, the team string. They take
// records and values, never widgets, so the Match tab and the next-season preview share them.
#include "core/Records.h"
#include "match/LineTotals.h"

#include <QString>
#include <array>
#include <vector>

namespace match {

// Line codes. The squad list takes part in drag and drop as line -1.
constexpr int kGK = 0;
constexpr int kSW = 1;
constexpr int kDF = 2;
constexpr int kMF = 3;
constexpr int kFW = 4;
constexpr int kSub = 5;
constexpr int kSquadList = -1;
constexpr int kLineSlots = 5;  // places in defence, midfield and forwards

// An adjustment as shown with its sign: "+5", "0", "-3".
QString SignedText(int value);

// ST1 of a line: the picked players of the line, then (while fewer than Contributors counted)
// the weighted contributions of natural players of other lines, at most five of them.
int LineStrength(int line, const std::vector<PlayerRec>& squad, int contributors);
// No one of the three values is more than three times another.
bool ThreeTimeRuleHolds(int defence, int midfield, int forwards);

// "4-4-2", "SW-3-4-2", "0-0-0" from the players per line.
QString FormationText(const std::array<int, 5>& lineCount);
// The playing style a formation gives; "" for none.
QString FormationStyle(const QString& formation, bool offsideTicked, bool positiveChosen);
// Legal in the league: the extended list for "PREMIER" and "VETERANS", else the short one.
bool FormationLegal(const QString& formation, const QString& leagueName);

// One adjustment source: points for lines 2-4 (index by line code) and its bonus text.
struct LineBonus {
    std::array<int, 5> Adjust{};
    QString Text;
};
// Style bonus; the strengths are the lines' ST2 after the squad-type adjustment.
LineBonus StyleBonus(const QString& style, int defence, int midfield, int forwards);

struct TypeBonusResult {
    LineBonus Bonus;
    QString SquadType;  // "Skill", "Power", "P/S" or "None"
};
// CapAtTen: a count above 10 gets the bonus of 10 (else nothing, as the club's Match tab has it).
TypeBonusResult TypeBonus(int skillCount, int powerCount, int powerSkillCount, bool capAtTen = false);

// Temperature on all three outfield lines; Found false when the name is not in the table.
struct TemperatureResult {
    bool Found = false;
    int Points = 0;
    QString Text;
};
TemperatureResult TemperatureEffect(const QString& weatherTemp, const QString& squadType);
// The pitch on the midfield or the wind on the forwards, whichever line is the stronger
// (strengths with squad type, style and marking included). The club's text names the line
// ("+1 MF Pitch=Firm"); the representative squad's does not ("+1 Pitch=Firm").
LineBonus PitchOrWindEffect(int midfield, int forwards, const QString& weatherTemp, const QString& weatherWind,
                            const QString& venue, bool pitchModsActive, bool namesLine);

// What marking costs the marker's line: DF by a quarter of his level, MF by the mark type.
int MarkingCost(int level, int line, int markTypeIndex);
// "-3 DF,-5 MF estimated marking effects"; "" when both are 0.
QString MarkingText(int defence, int midfield);

// HAD/PD allowance: a base from the distance between the two league positions (0 for 1-3
// places apart, 1 for 4-6, 2 for 7-9, else 3) plus a band of the session (5 for sessions 1-4,
// 6 for 5-8, 7 for 9-12, 8 from 13 on, nothing before the first).
int HadDistanceBase(int distance);
int HadSessionBand(double session);
// HAD/PD allowance from the opponent's standing, our position and division, and the session.
int HadAllowance(const QString& standing, const QString& ownLeaguePos, const QString& ownDivision,
                 const QString& sessionText);

// The automatic selection's line for a position, given the players per line: kSquadList for a
// position without a line of its own, and when its lines are full kSub with BenchWhenFull (the
// club's Match tab) or kSquadList (the representative squad: he is set aside).
int AutoSelectLine(const QString& position, const std::array<int, 5>& lineCount, bool benchWhenFull);

// A loan player's squad number: 80, or one above the highest number from 80 on; never above 99.
int LoanPlayerNumber(const std::vector<PlayerRec>& squad);

// The automatic selection's score of a player: his level, weighted by position; -1 for a
// keeper and for a position the selection does not know (he is never an outfield choice).
// Level x 1.1 is rounded halves to even, or halves up (15 gives 17) with HalvesUp.
int AutoScore(const QString& position, int level, bool halvesUp = false);

// One group of a team string.
struct TeamGroup {
    int PlayerNo = 0;
    int Line = 0;
};
std::vector<TeamGroup> ParseTeamString(const QString& teamString);
// "07" + line digit.
QString TeamGroupText(int playerNo, int line);

} // namespace match
