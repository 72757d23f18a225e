#include "core/Qualification.h"

#include "core/Generic.h"
#include "core/Globals.h"
#include "core/LeagueTables.h"
#include "core/LineFactors.h"
#include "core/LoadSaveIni.h"
#include "core/SquadStore.h"
#include "core/VbConv.h"
#include "fixtures/FixtureFile.h"
#include "platform/Cp1252.h"

#include <optional>

namespace {

void Log(const char* function, const char* action)
{
    if (gDebugMode)
        DebugLog(QString::fromLatin1(function), QString::fromLatin1(action));
}

// A threshold of the league file; a value that is not a number is treated as absent, so a
// damaged entry cannot qualify every youngster at once. Older league files name the section
// without its final "s".
float Threshold(const char* key, float defaultValue)
{
    for (const char* section : {"Qualifications", "Qualification"}) {
        const QString text = IniRead(gIniFile, QString::fromLatin1(section), QString::fromLatin1(key));
        if (vb::IsNumeric(text))
            return static_cast<float>(vb::Val(text));
    }
    return defaultValue;
}

CompetitionRec MatchCompetition(int matchNo)
{
    CompetitionRec comp;  // no weights when the competition is not in the table
    DataGetCompetition(IniRead(gTeamFile, QStringLiteral("Match") + QString::number(matchNo),
                                 QStringLiteral("Competition"), QString()),
                       comp);
    return comp;
}

// Character i (from 1) of the match history, upper-cased; a blank beyond its end.
QChar Usage(const PlayerRec& player, int i)
{
    if (i < 1 || i > player.MatchUsage.size())
        return QLatin1Char(' ');
    return platform::ToUpperCp1252(player.MatchUsage.at(i - 1));
}

// Points are single-precision sums of weights such as 0.5 and 1.5: near enough a whole number
// counts as that number, so 6 points made of small weights reach a threshold of 6.
bool Reached(float points, float threshold) { return vb::SnapToWhole(points) >= threshold; }

int EntryNumber(const QString& text) { return vb::ToInteger(vb::Val(text)).value_or(0); }

// Each check reads only its own threshold: they run for every player at every match load.
float SchoolboyThreshold() { return Threshold("SbyQual", QualThresholds{}.schoolboy); }
float ApprenticeThreshold() { return Threshold("AppQual", QualThresholds{}.apprentice); }
float OutOfPositionThreshold() { return Threshold("OopQual", QualThresholds{}.outOfPosition); }

} // namespace

QualThresholds QualificationThresholds()
{
    return {SchoolboyThreshold(), ApprenticeThreshold(), OutOfPositionThreshold()};
}

void DataCheckSchoolboy(const PlayerRec& player, int matchNo, bool& available, int& level)
{
    Log("DataCheckSchoolboy", "Started");
    level = 0;
    float points = player.QualPoints;
    const float threshold = SchoolboyThreshold();
    const int matches = GetSessionMatchCount(gSessionNo);

    int qualifyingMatch = 0;
    int lastMatch = 0;
    for (int i = 1; i <= matches; ++i) {
        const QChar c = Usage(player, i);
        if (c == QLatin1Char('P') || c == QLatin1Char('S'))
            lastMatch = i;
        if (c == QLatin1Char('P')) {
            points += MatchCompetition(i).YouthWeight;
            if (Reached(points, threshold)) {
                qualifyingMatch = i;
                break;
            }
        }
    }

    if (qualifyingMatch > 0) {
        if (matchNo > qualifyingMatch) {
            available = true;
            level = 2;
        } else if (matchNo == qualifyingMatch) {
            available = true;
        } else {
            available = Usage(player, matchNo) != QLatin1Char('P');
        }
    } else if (lastMatch == 0 || matchNo == lastMatch || matchNo < 2) {
        available = true;
    } else {
        // An unqualified schoolboy plays one match of the session.
        available = !platform::ToUpperCp1252(player.MatchUsage.left(matchNo - 1)).contains(QLatin1Char('P'));
    }
    Log("DataCheckSchoolboy", "Closed");
}

void DataCheckApprentice(PlayerRec& player, int matchNo, int& level)
{
    Log("DataCheckApprentice", "Started");
    level = 0;
    float points = player.QualPoints;
    const float threshold = ApprenticeThreshold();
    for (int i = 1; i <= matchNo - 1; ++i) {
        if (Usage(player, i) != QLatin1Char('P'))
            continue;
        player.ListedFlag = -1;  // True: he has been listed in a team this session
        points += MatchCompetition(i).YouthWeight;
        if (Reached(points, threshold)) {
            level = 2;
            break;
        }
    }
    Log("DataCheckApprentice", "Closed");
}

void DataCheckOOP(const PlayerRec& player, int matchNo, QString& position)
{
    Log("DataCheckOOP", "Started");
    position = player.Position;
    float points = player.OopPoints;
    // Read only once a match counts: at the first match of a session no player needs it.
    std::optional<float> threshold;
    for (int i = 1; i <= matchNo - 1; ++i) {
        if (Usage(player, i) != QLatin1Char('O'))
            continue;
        points += MatchCompetition(i).UtilityWeight;
        if (!threshold)
            threshold = OutOfPositionThreshold();
        if (Reached(points, *threshold)) {
            position = QStringLiteral("UT");
            break;
        }
    }
    Log("DataCheckOOP", "Closed");
}

void DataCheckTeam(int matchNo, std::vector<PlayerRec>& selected)
{
    Log("DataCheckTeam", "Started");
    // A list reused from an earlier call must not keep players of that call.
    selected.resize(1);
    int count = 0;
    for (std::size_t i = 1; i < gSquad.size(); ++i) {
        const PlayerRec& player = gSquad[i];
        int level = player.Level;
        QString position = player.Position;
        bool available = true;
        bool changed = false;

        if (player.PlayerType == QLatin1String("APP")) {
            if (player.Level == 0) {
                PlayerRec copy = player;
                DataCheckApprentice(copy, matchNo, level);
                gSquad[i] = copy;
                changed = level != 0;
            }
        } else if (player.PlayerType == QLatin1String("SBY")) {
            if (player.Level == 0) {
                DataCheckSchoolboy(player, matchNo, available, level);
                changed = available;
            }
        } else if (player.OopPoints != 0.0f) {
            DataCheckOOP(player, matchNo, position);
            changed = position != player.Position;
        }

        const PlayerRec& current = gSquad[i];
        if (current.OutLeft < matchNo && available) {
            ++count;
            PlayerRec copy = current;
            copy.Picked = false;
            copy.Line = -1;
            copy.Index = count;
            copy.Level = level;
            copy.Position = position;
            if (changed)
                DataPlayerText(copy);
            selected.push_back(std::move(copy));
        }
    }
    Log("DataCheckTeam", "Closed");
}

int DataDidHePlay(int playerNo, const QString& teamString)
{
    Log("DataDidHePlay", "Started");
    const QString firstEleven = teamString.left(33);
    int result = 0;
    for (int p = 0; p + 3 <= firstEleven.size(); p += 3) {
        if (EntryNumber(firstEleven.mid(p, 2)) != playerNo)
            continue;
        PlayerRec player;
        if (DataGetPlayer(playerNo, player))
            result = PositionLineFactor(EntryNumber(firstEleven.mid(p + 2, 1)), player);
        break;
    }
    Log("DataDidHePlay", "Closed");
    return result;
}
