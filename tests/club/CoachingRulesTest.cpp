/*
 * Checks the pure coaching, physio and order-value rules of the club tab against small hand-made
 * tables, with no form involved. RulesEnv swaps in its own position and player-type tables so each
 * cost, limit and lookup failure can be reached, while Player and PhysioSquad build the records
 * the rules act on. Most tests feed a table of cases to one rule function and compare the verdict,
 * message, level count or written text. The physio tests instead run treatment, undo and level
 * reset one after another on the same squad, so the order of those calls matters.
 */
#include "club/CoachingRules.h"
#include "club/Tab1Orders.h"
#include "core/Globals.h"
#include "support/Squads.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

namespace {

using club::CoachingVerdict;

// Tables of our own, so that every cost and limit of the rules can be reached.
struct RulesEnv : TestEnv {
    // Index 0 of both tables is an empty record, so real entries start at 1. Going by the cases
    // below, a type's second field scales the position cost and its third is the per-session level
    // limit. For example, GK at 1.5 with FUT's 1.0 costs 1.5, DF at 1.0 with STAR's 2.0 costs 2,
    // and XX's cost of 0 reaches the invalid-cost message.
    RulesEnv()
    {
        // Builds a position record with only its code and coaching cost set; every other field
        // keeps its default.
        auto position = [](const char* code, float cost) {
            PositionRec p;
            p.Code = QString::fromLatin1(code);
            p.CoachingCost = cost;
            return p;
        };
        gPositions = {PositionRec{}, position("DF", 1.0f), position("GK", 1.5f), position("MF/A", 1.2f),
                      position("XX", 0.0f)};
        gPlayerTypes = {PlayerTypeRec{},
                        PlayerTypeRec{"----", 1.0f, 1, 1.0f},
                        PlayerTypeRec{"STAR", 2.0f, 1, 1.5f},
                        PlayerTypeRec{"FUT", 1.0f, 2, 1.5f},
                        PlayerTypeRec{"APP", 1.0f, 2, 1.0f},
                        PlayerTypeRec{"SBY", 1.0f, 2, 1.5f},
                        PlayerTypeRec{"UT", 1.0f, 3, 1.0f}};
    }
};

// Always player number 5, with the given codes and base level; codes missing from RulesEnv's
// tables, such as ZZ or NOPE, reach the lookup-failure messages.
PlayerRec Player(const char* position, const char* type, int baseLevel)
{
    return TestPlayer(5).Position(position).Type(type).Levels(baseLevel);
}

TEST(CoachingRules, LevelOrdersFollowCostMultiplesAndLimits)
{
    RulesEnv env;
    struct Case {
        const char *position, *type;
        int base;
        const char* sps;
        int levels;          // -1: refused
        const char* message;
    };
    // Worked case: DF with FUT costs 1.0, so 2.00 SPs are 200 hundredths, or 2 levels; that is
    // within FUT's limit of 2, and 8 + 2 stays inside twelve. DF/UT at base 10 with 3.00 would
    // reach 13, which is refused.
    const Case cases[] = {
        // Cost is the position's cost times the type's factor; SPs are whole multiples of it.
        {"DF", "FUT", 8, "2.00", 2, ""},
        {"GK", "FUT", 5, "3.00", 2, ""},
        {"GK", "FUT", 5, "2.00", -1, "Coaching has to be in multiples of 1.5..."},
        {"GK", "FUT", 5, "1.00", -1, "It costs 1.5 SPs to coach this player !"},
        {"DF", "STAR", 11, "1.00", -1, "It costs 2 SPs to coach this player !"},
        {"DF", "FUT", 8, "0.00", -1, "It costs 1 SPs to coach this player !"},
        // Counted in hundredths: 3.6 SPs at a cost of 1.2 are three levels, 1.2 SPs one.
        {"MF/A", "UT", 5, "3.60", 3, ""},
        {"MF/A", "UT", 5, "1.20", 1, ""},
        {"MF/A", "UT", 5, "3.61", -1, "Coaching has to be in multiples of 1.2..."},
        // An empty box skips the cost check: no levels.
        {"DF", "FUT", 8, "", 0, ""},
        // The per-session maximum, equal allowed; " level" has its "s" from 2 on.
        {"DF", "----", 5, "1.00", 1, ""},
        {"DF", "----", 5, "2.00", -1, "You cannot coach this player more than 1 level in a session..."},
        {"DF", "FUT", 5, "3.00", -1, "You cannot coach this player more than 2 levels in a session..."},
        // Twelve levels at most until he is a star; compared as stored.
        {"DF", "FUT", 10, "2.00", 2, ""},
        {"DF", "UT", 10, "3.00", -1, "You cannot coach a player beyond tweleve levels until he turns star..."},
        {"DF", "STAR", 12, "2.00", 1, ""},
        {"DF", "----", 13, "", -1, "You cannot coach a player beyond tweleve levels until he turns star..."},
        // Youngsters are coached once qualified.
        {"DF", "SBY", 0, "1.00", -1, "You cannot coach an unqualified schoolboy !"},
        {"DF", "APP", 0, "", -1, "You cannot coach an unqualified apprentice !"},
        {"DF", "APP", 2, "1.00", 1, ""},
        // Lookups, in this order.
        {"ZZ", "NOPE", 5, "1.00", -1, "Internal lookup failure - Bad player type..."},
        {"ZZ", "FUT", 5, "1.00", -1, "Internal lookup failure - Bad player position..."},
        {"XX", "FUT", 5, "1.00", -1, "Internal lookup failure - Invalid coaching cost..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.position) + " " + c.type + " " + std::to_string(c.base) + " " + c.sps);
        // The final false asks for a level order; the P/S test passes true for the same function.
        const CoachingVerdict v =
            club::JudgeCoachingOrder(Player(c.position, c.type, c.base), QString::fromLatin1(c.sps), false);
        // A refused case must carry its exact message; an allowed one must be a Levels verdict
        // with the expected count, and the verdict's message is printed if the kind differs.
        if (c.levels < 0) {
            EXPECT_EQ(v.kind, CoachingVerdict::Refused);
            EXPECT_EQ(v.message, QString::fromLatin1(c.message));
        } else {
            EXPECT_EQ(v.kind, CoachingVerdict::Levels) << v.message.toStdString();
            EXPECT_EQ(v.levels, c.levels);
        }
    }
}

TEST(CoachingRules, PowerSkillOrdersTakeUpToTwoWholeSps)
{
    RulesEnv env;
    struct Case {
        const char* sps;
        const char* message;  // "" when allowed
    };
    // An empty box counts as allowed here too; 2.50 fails the whole-SP check and 3.00 fails the
    // two-SP limit.
    const Case cases[] = {
        {"2.00", ""},
        {"1", ""},
        {"", ""},
        {"2.50", "You can only use whole SPs for P/S coaching..."},
        {"3.00", "You can use a maximum of two SPs per turn to coach P/S..."},
    };
    // Type, position and qualification do not matter to P/S coaching.
    const PlayerRec unqualified = Player("ZZ", "SBY", 0);
    // The player has an unknown position, an unqualified schoolboy type and level 0, any of which
    // would refuse a level order, so every pass here shows those checks are skipped for P/S.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sps);
        const CoachingVerdict v = club::JudgeCoachingOrder(unqualified, QString::fromLatin1(c.sps), true);
        // An empty expected message means allowed: a PowerSkill verdict, which carries no levels.
        if (*c.message) {
            EXPECT_EQ(v.kind, CoachingVerdict::Refused);
            EXPECT_EQ(v.message, QString::fromLatin1(c.message));
        } else {
            EXPECT_EQ(v.kind, CoachingVerdict::PowerSkill);
            EXPECT_EQ(v.levels, 0);
        }
    }
}

TEST(CoachingRules, SpTotalsAndLeftOver)
{
    // Counted in hundredths of an SP.
    EXPECT_DOUBLE_EQ(club::SpsUsed({"1.10", "", "2.20", "0.00"}) / 100.0, 3.3);
    // 3.5 available less 330 hundredths used leaves 20 hundredths; the next case, 2 available
    // against 3.5 used, gives 0 rather than a negative amount.
    EXPECT_DOUBLE_EQ(club::SpsLeftOver(3.5, club::SpHundredths("3.3")) / 100.0, 0.2);
    EXPECT_DOUBLE_EQ(club::SpsLeftOver(2, club::SpHundredths("3.5")) / 100.0, 0.0);
    // A third decimal in the file rounds with the difference, not before it.
    EXPECT_EQ(club::SpsLeftOver(2.355, club::SpHundredths("2.35")), 0);

    struct Case {
        const char* caption;
        bool convert;
        const char* written;
    };
    // Sps2CashValue takes the left-over in hundredths, the caption as shown and the convert box.
    // With the box off, 0.5 and 0 are written as 0 while 1.5 and 1 keep their caption; with it on,
    // both 1.5 and 0.5 are written as shown.
    for (const Case& c : {Case{"1.5", true, "1.5"}, Case{"1.5", false, "1.5"}, Case{"0.5", true, "0.5"},
                          Case{"0.5", false, "0"}, Case{"1", false, "1"}, Case{"0", false, "0"}})
        EXPECT_EQ(club::Sps2CashValue(club::SpHundredths(c.caption), c.caption, c.convert), c.written)
            << c.caption << " " << c.convert;
}

TEST(PhysioRules, PointsNeededAndWarnings)
{
    struct Case {
        bool physio, restore;
        int available;
        const char* warning;
    };
    // Going by the messages, physio alone needs 1 point, restore alone 2 and both 3; asking for
    // neither with 0 points gives no warning.
    const Case cases[] = {
        {true, false, 0, "You have no Physio Points Left..."},
        {true, false, 1, ""},
        {true, true, 2, "You do not have 3 Physio Points..."},
        {false, true, 1, "You do not have 2 Physio Points..."},
        {true, true, 3, ""},
        {false, false, 0, ""},
    };
    // PhysioPointsNeeded feeds PhysioWarning, so each case tests the pair together, and an empty
    // string means enough points.
    for (const Case& c : cases)
        EXPECT_EQ(club::PhysioWarning(c.available, club::PhysioPointsNeeded(c.physio, c.restore)), c.warning)
            << c.physio << c.restore << c.available;
    // Only 1 takes the singular "point"; 0 and 4 both read "points".
    EXPECT_EQ(club::PhysioFrameCaption(1), "Physio department - 1 point");
    EXPECT_EQ(club::PhysioFrameCaption(0), "Physio department - 0 points");
    EXPECT_EQ(club::PhysioFrameCaption(4), "Physio department - 4 points");
}

// Index 0 is a default record, so squad indices match player numbers 1 to 4. Out and OutLeft start
// equal, and status "I" is given to the three injured players.
std::vector<PlayerRec> PhysioSquad()
{
    std::vector<PlayerRec> squad(1);
    auto add = [&squad](int no, int base, int out, const char* status) {
        PlayerRec p = TestPlayer(no).Levels(base);
        p.Out = p.OutLeft = out;
        p.Status = QString::fromLatin1(status);
        squad.push_back(p);
    };
    add(1, 1, 99, "I");   // season-long injury, low level
    add(2, 9, 99, "I");
    add(3, 7, 2, "I");    // short injury
    add(4, 10, 0, "");
    return squad;
}

TEST(PhysioRules, TreatmentCostsTwoLevelsAndIsTakenBackWhole)
{
    std::vector<PlayerRec> squad = PhysioSquad();
    // Treatment costs two levels. Player 1 goes from 1 to 0 and player 2 from 9 to 7; OutLeft
    // drops to 0 while Out keeps its 99 so the injury can be restored.
    club::TreatPlayer(squad[1]);
    club::TreatPlayer(squad[2]);
    EXPECT_EQ(squad[1].Level, 0);  // never below 0
    EXPECT_EQ(squad[1].OutLeft, 0);
    EXPECT_EQ(squad[2].Level, 7);
    EXPECT_EQ(squad[2].Out, 99);
    // Player 3 is injured but untreated, so only player 2 counts as treated.
    EXPECT_TRUE(club::IsPhysioTreated(squad[2]));
    EXPECT_FALSE(club::IsPhysioTreated(squad[3]));

    // Undo returns, in squad order, the numbers of the treated players it restored; player 2 gets
    // both lost levels and his OutLeft back, and untreated player 3 is left alone.
    EXPECT_EQ(club::UndoPhysioTreatments(squad), (std::vector<int>{1, 2}));
    EXPECT_EQ(squad[2].Level, 9);
    EXPECT_EQ(squad[2].OutLeft, 99);
    EXPECT_EQ(squad[3].OutLeft, 2);
}

TEST(PhysioRules, UncoachedPlayersReturnToTheirLevelButTreatmentKeepsItsCost)
{
    std::vector<PlayerRec> squad = PhysioSquad();
    club::TreatPlayer(squad[2]);   // 9 -> 7 while treated
    squad[4].Level = 12;           // coached two levels
    squad[3].Level = 8;            // coaching withdrawn

    // Player 4 is still in a slot: only player 3 goes back, and the treated player keeps his cost.
    EXPECT_EQ(club::ResetUncoachedLevels(squad, {4}), (std::vector<int>{3}));
    // Player 3 is not in a slot, so he goes back from 8 to 7 and is reported. Player 2's treated
    // level of 7 stays, so a reset does not give back a treatment's cost.
    EXPECT_EQ(squad[2].Level, 7);
    EXPECT_EQ(squad[3].Level, 7);
    EXPECT_EQ(squad[4].Level, 12);

    // With no slots left, player 4 returns from 12 to his base 10; player 3 is already at base and
    // is not reported again.
    EXPECT_EQ(club::ResetUncoachedLevels(squad, {}), (std::vector<int>{4}));
    EXPECT_EQ(squad[4].Level, 10);
    EXPECT_EQ(squad[2].Level, 7);
}

TEST(OrderValues, PlayerReferencesAreReadByTheirNumber)
{
    // The leading space and the trailing columns are dropped: " 7 R ADAMS … 30 12" becomes "7 R
    // ADAMS".
    EXPECT_EQ(club::PlayerReference(" 7 R ADAMS               30 12"), "7 R ADAMS");
    EXPECT_EQ(club::PlayerReference("12C *BRIGHTWATER-JONES  24"), "12C *BRIGHTWATER-J");  // number, three flags, 13 of the name
    EXPECT_EQ(club::PlayerReference("None"), "None");
    struct Case {
        const char* value;
        int no;
    };
    // The leading number is read, even with a space or letters after it; "None", an empty value
    // and zeros all give 0, so 0 stands for no player.
    for (const Case& c : {Case{"7 R ADAMS", 7}, Case{"12C *BRIGHT", 12}, Case{" 7", 7}, Case{"7", 7},
                          Case{"None", 0}, Case{"", 0}, Case{"0", 0}, Case{"00", 0}})
        EXPECT_EQ(club::ReferencedPlayerNo(c.value), c.no) << c.value;
}

TEST(OrderValues, ScoutingKeysFollowTheTripType)
{
    using Keys = std::vector<std::pair<QString, QString>>;
    // Going by the keys written, the trip's fields are: type, team chosen, team number, team name,
    // opponent chosen, opponent number, opponent name, two typed names, venue and extra info.
    club::ScoutTrip team{"Team", true, 3, "UNITED", true, 5, "CITY", "", "", "Away", "15"};
    EXPECT_EQ(club::ScoutingTripKeys(1, team, true),
              (Keys{{"ScoutType1", "Team"}, {"ScoutNo1", "3"}, {"ScoutName1", "UNITED"}, {"ScoutOppNo1", "5"},
                    {"ScoutOppName1", "CITY"}, {"ScoutVenue1", "Away"}, {"ScoutInfo1", "15"}}));

    club::ScoutTrip player{"Player", true, 5, "CITY", true, 0, " None", "", "BLOGGS", "Home", "0"};
    // A player trip writes the second typed name, the player, as the opponent name, with opponent
    // number 0.
    EXPECT_EQ(club::ScoutingTripKeys(2, player, true),
              (Keys{{"ScoutType2", "Player"}, {"ScoutNo2", "5"}, {"ScoutName2", "CITY"}, {"ScoutOppNo2", "0"},
                    {"ScoutOppName2", "BLOGGS"}, {"ScoutVenue2", "Home"}, {"ScoutInfo2", "0"}}));

    club::ScoutTrip europe{"Europe", true, 0, " None", true, 0, " None", "AJAX", "PORTO", "Neutral", "20"};
    // A European trip takes both names from the typed fields and writes 49 for both numbers,
    // whatever the two lists hold.
    EXPECT_EQ(club::ScoutingTripKeys(1, europe, true),
              (Keys{{"ScoutType1", "Europe"}, {"ScoutNo1", "49"}, {"ScoutName1", "AJAX"}, {"ScoutOppNo1", "49"},
                    {"ScoutOppName1", "PORTO"}, {"ScoutVenue1", "Neutral"}, {"ScoutInfo1", "20"}}));

    // A player trip without a team is written as its type and six empty keys.
    club::ScoutTrip noTeam{"Player", false, 0, "", false, 0, "", "", "BLOGGS", "", "5"};
    EXPECT_EQ(club::ScoutingTripKeys(2, noTeam, true),
              (Keys{{"ScoutType2", "Player"}, {"ScoutNo2", ""}, {"ScoutName2", ""}, {"ScoutOppNo2", ""},
                    {"ScoutOppName2", ""}, {"ScoutVenue2", ""}, {"ScoutInfo2", ""}}));

    // Free-text mode: always a team trip, the typed names, no team numbers.
    club::ScoutTrip typed{"", false, 0, "", false, 0, "", "ROVERS", "TOWN", "Home", "7"};
    // The key order differs in this mode: the venue comes before the opponent name, and no number
    // keys are written at all.
    EXPECT_EQ(club::ScoutingTripKeys(1, typed, false),
              (Keys{{"ScoutType1", "Team"}, {"ScoutName1", "ROVERS"}, {"ScoutVenue1", "Home"},
                    {"ScoutOppName1", "TOWN"}, {"ScoutInfo1", "7"}}));
}

} // namespace
