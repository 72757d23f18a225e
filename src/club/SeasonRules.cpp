/*
 * Applies two squad rules to gSquad, whose players sit at rows 1 and up: the points earned in a
 * played match, and the yearly ageing. Both look up player, competition or age records through the
 * Data lookups and change the squad row in place. They write each changed player back with
 * DataPlayerText and report to the manager through message boxes. Ageing removes players and
 * renumbers the rest, and it returns the map from old to new numbers that RenumberedReference uses
 * to rewrite a player reference.
 */
#include "club/SeasonRules.h"

#include "core/FileFields.h"
#include "core/Globals.h"
#include "core/LeagueTables.h"
#include "core/LineFactors.h"
#include "core/SquadStore.h"
#include "core/VbConv.h"
#include "platform/Cp1252.h"
#include "platform/Modal.h"

namespace club {

namespace {

// Separates the heading from the body in every message built here.
const QString kBreak = QStringLiteral("\r\r");

void Inform(const QString& heading, const QString& body, platform::MsgBoxIcon icon)
{
    platform::MsgBox(heading + kBreak + body, icon, gAppTitle);
}

// Keep is the answer of Escape and the close box, as the caller declares it.
int AskYesNo(const QString& heading, const QString& body, platform::KeepYesNo keep)
{
    return platform::Ask(heading + kBreak + body, platform::vbYesNo | platform::vbQuestion | keep, gAppTitle);
}

QString NumberAndName(const PlayerRec& p) { return QString::number(p.PlayerNo) + QStringLiteral(") ") + p.Name; }

const QString kRemoveQuestion = QStringLiteral("Would you like me to remove him from your squad?");

} // namespace

void CheckMatchQualification(const QString& teamString, const QString& competition, const QualThresholds& thresholds)
{
    for (int p = 0; p < teamString.size(); p += 3) {
        const QString group = teamString.mid(p, 3);
        const int playerNo = vb::ToInteger(vb::Val(group.left(2))).value_or(0);
        const int line = vb::ToInteger(vb::Val(group.mid(2, 1))).value_or(0);

        PlayerRec player;
        if (!DataGetPlayer(playerNo, player)) {
            Inform(QStringLiteral("BAD PLAYER LOOKUP"),
                   QStringLiteral("There was a lookup failure on player number ") + QString::number(playerNo) +
                       QStringLiteral(" during qualification search..."),
                   platform::vbCritical);
            // A player who is not found is reported and skipped, and the rest of the team is still
            // checked.
            continue;
        }
        // A factor of 2 means out of position and 1 means a line that suits him. Any other value
        // earns nothing.
        const int fit = PositionLineFactor(line, player);
        CompetitionRec comp;
        const bool compFound = DataGetCompetition(competition, comp);
        const int index = DataGetPlayerDim(playerNo);

        if (fit == 2) {
            // With no competition record or no squad row, the utility points are skipped silently,
            // unlike the youth case below.
            if (!compFound || index == 0)
                continue;
            // The checks read the looked-up copy, but the points go onto the gSquad row, so they
            // build up across matches.
            PlayerRec& rec = gSquad[size_t(index)];
            rec.OopPoints += comp.UtilityWeight;
            // Reaching the threshold makes him a utility and restarts his points at 0.
            if (rec.OopPoints >= thresholds.outOfPosition) {
                Inform(QStringLiteral("UTILITY QUALIFIED"), rec.Name + QStringLiteral(" has become a qualified utility..."),
                       platform::vbInformation);
                rec.PlayerType = QStringLiteral("UT");
                rec.OopPoints = 0;
                DataPlayerText(rec);
            }
        } else if (fit == 1) {
            const bool schoolboy = player.PlayerType == QLatin1String("SBY");
            // Only unqualified schoolboys and apprentices, those at level 0, earn youth points.
            if (player.Level != 0 || (!schoolboy && player.PlayerType != QLatin1String("APP")))
                continue;
            if (!compFound || index == 0) {
                Inform(QStringLiteral("BAD COMPETITION"),
                       QStringLiteral("Bad competition lookup during player qualification search. Unable to ascertain "
                                      "qualification..."),
                       platform::vbCritical);
                continue;
            }
            PlayerRec& rec = gSquad[size_t(index)];
            rec.QualPoints += comp.YouthWeight;
            // Schoolboys and apprentices have separate thresholds.
            if (rec.QualPoints >= (schoolboy ? thresholds.schoolboy : thresholds.apprentice)) {
                const QString kind = schoolboy ? QStringLiteral("schoolboy") : QStringLiteral("apprentice");
                Inform(platform::ToUpperCp1252(kind) + QStringLiteral(" QUALIFIED"),
                       rec.Name + QStringLiteral(" has become a qualified ") + kind + QStringLiteral("...") + kBreak +
                           QStringLiteral("Please go to the squad tab and check his BW/CR stats..."),
                       platform::vbInformation);
                // Qualifying sets both the base level and the current level to 2.
                rec.BaseLevel = 2;
                rec.Level = 2;
                rec.QualPoints = 0;
                DataPlayerText(rec);
            }
        }
    }
}

std::optional<std::map<int, int>> AgeSquad(platform::KeepYesNo keep)
{
    std::map<int, int> newNumbers;
    // The index moves by hand, so after a removal the same place is looked at again without
    // advancing.
    for (std::size_t i = 1; i < gSquad.size();) {
        PlayerRec& p = gSquad[i];
        // The new age passes through KeptInField for the Squad.Age field. The 1LL makes the
        // addition run in long long, so it cannot overflow int.
        const int newAge = KeptInField(FileFieldOf("Squad.Age"), p.Age + 1LL);
        AgeRec age;
        if (!DataGetAge(newAge, age)) {
            Inform(QStringLiteral("INTERNAL LOOKUP FAILURE ON AGE"),
                   QStringLiteral("There was an internal lookup failure on the age of player '") + NumberAndName(p) +
                       QStringLiteral("'...") + kBreak + QStringLiteral("I was unable to apply ageing effects..."),
                   platform::vbCritical);
            // Without an age record, the player keeps his age, level and type unchanged.
            ++i;
            continue;
        }
        // For example, base level 8 at 90% gives 7.2, which rounds to 7. Base 5 at 50% gives 2.5,
        // which rounds half to even and becomes 2.
        const int scaled = static_cast<int>(vb::RoundHalfEven(p.BaseLevel * age.AgeingPercent / 100.0));
        int level = scaled;
        QString type = QStringLiteral("----");
        // When no question is asked the answer stays No, so the player is kept with the values set
        // below.
        int answer = platform::vbNo;
        const QString& t = p.PlayerType;
        // A star always gets level 12, but like every type here except a young schoolboy, his type
        // becomes "----".
        if (t == QLatin1String("STAR")) {
            level = 12;
        } else if (t == QLatin1String("APP") && p.BaseLevel <= 0) {
            answer = AskYesNo(QStringLiteral("UNQUALIFIED APPRENTICE"),
                              QStringLiteral("According to me the player '") + NumberAndName(p) +
                                  QStringLiteral("' did not become a qualified apprentice and should, therefore, be "
                                                 "removed from your squad...") +
                                  kBreak + kRemoveQuestion,
                              keep);
            // An unqualified apprentice is asked about whatever his age, and if kept he drops to
            // level 0.
            level = 0;
        } else if (t == QLatin1String("SBY") && p.BaseLevel <= 0 && newAge >= 19) {
            answer = AskYesNo(QStringLiteral("UNQUALIFIED SCHOOLBOY"),
                              QStringLiteral("According to me the player '") + NumberAndName(p) +
                                  QStringLiteral("' did not become a qualified schoolboy before the age of nineteen "
                                                 "and should, therefore, be removed from your squad...") +
                                  kBreak + kRemoveQuestion,
                              keep);
            level = 0;
        } else if (t == QLatin1String("SBY")) {
            if (newAge <= 18)
                type = QStringLiteral("SBY");
        } else if (t != QLatin1String("APP") && scaled == 0) {
            answer = AskYesNo(QStringLiteral("PLAYER RETIRES"),
                              QStringLiteral("According to my calculations the player '") + NumberAndName(p) +
                                  QStringLiteral("' has become a level zero player...") + kBreak +
                                  QStringLiteral("This mean that he should be retired. Do you want me to delete him "
                                                 "from your squad?"),
                              keep);
        }
        // The stop answer ends ageing at once: the players before this one are already aged, and
        // any removals have been done.
        if (answer == platform::vbStop)
            return std::nullopt;
        if (answer == platform::vbYes) {
            // 0 marks a removed player in the map.
            newNumbers[p.PlayerNo] = 0;
            PlayerRec removed;
            DataPlayerRemove(p.PlayerNo, removed);
            continue;  // the next player has moved into this place
        }
        p.Age = newAge;
        p.Level = level;
        p.BaseLevel = level;
        p.PlayerType = type;
        p.OopPoints = 0;
        ++i;
    }

    // Renumbering runs after all removals, so numbers run from 1 without gaps, and each survivor's
    // old number maps to his row.
    for (std::size_t i = 1; i < gSquad.size(); ++i) {
        newNumbers[gSquad[i].PlayerNo] = static_cast<int>(i);
        gSquad[i].PlayerNo = static_cast<int>(i);
    }
    // Players are written only after every number is final, so each written record carries its new
    // number.
    for (std::size_t i = 1; i < gSquad.size(); ++i)
        DataPlayerText(gSquad[i]);

    platform::MsgBox(QStringLiteral("AGEING COMPLETE") + kBreak +
                         QStringLiteral("I have now computed and applied the ageing effects. You should, however, take "
                                        "a moment to review the changes that I have made. I do not know about and have "
                                        "not taken into account the following...") +
                         QStringLiteral("\r\t* The effects of experience\r\t* Player rejuvination\r\t* Reduced effects "
                                        "for best defence\r\t* Reduced effects for golden boot\r"),
                     platform::vbInformation, gAppTitle);
    return newNumbers;
}

QString RenumberedReference(const QString& reference, const std::map<int, int>& newNumbers)
{
    // Only the trimmed text is examined. When nothing changes, the reference is returned exactly
    // as it was passed, untrimmed.
    const QString ref = reference.trimmed();
    const int oldNo = PlayerReferenceNo(ref);
    const auto found = newNumbers.find(oldNo);
    if (oldNo < 1 || found == newNumbers.end())
        return reference;
    if (found->second == 0)
        return QString();
    // The number takes the first one or two characters. For example, "12CF SMITH" with 12 mapped
    // to 3 gives " 3" plus "CF SMITH", trimmed to "3CF SMITH".
    const int digits = ref.size() > 1 && ref.at(1).isDigit() ? 2 : 1;
    return (QString::number(found->second).rightJustified(2) + ref.mid(digits)).trimmed();
}

} // namespace club
