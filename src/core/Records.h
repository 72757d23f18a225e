#pragma once
// Records of the league tables and the squad.
#include <QString>
#include <array>
#include <vector>

struct AgeRec {
    int Age = 0;
    int CaptainBonus = 0;
    int ValueFactor = 0;
    int AgeingPercent = 0;
};

struct CategoryRec {
    QString Code;
    float Factor = 0.0f;
};

struct PositionRec {
    QString Code;
    float ValueFactor = 0.0f;
    float CoachingCost = 0.0f;
    float TransferFactor = 0.0f;
    bool YouthAllowed = false;
    std::array<int, 5> LineFit{};        // per line 0..4: 0 unsuited, 1 natural, 2 out of position
    std::array<float, 5> LineWeight{};
    float WeightTotal = 0.0f;            // sum of the line weights, computed on load
};

struct PlayerTypeRec {
    QString Code;
    float CostFactor = 0.0f;
    int MaxLevelsPerSession = 0;
    float Value4 = 0.0f;
};

struct CaptainBonusRec {
    int Games = 0;
    int Bonus = 0;
};

struct CompetitionRec {
    QString Name;          // upper case
    float YouthWeight = 0.0f;
    float UtilityWeight = 0.0f;
    bool IsCup = false;
    int Order = 0;
    bool Running = false;  // set from the fixture file
};

struct CodeValueRec {
    QString Name;
    int Value = 0;
};

struct TemperatureRec {
    QString Name;
    int PowerAdj = 0;
    int SkillAdj = 0;
    int PSAdj = 0;
    int OtherAdj = 0;
};

// The longest name a player can be given, wherever it is typed: the squad lists, the orders
// file and the printed rows are laid out for it.
inline constexpr int kPlayerNameLength = 15;

// One player of the squad. The first 32 saved fields are the columns of a squad line.
struct PlayerRec {
    int Index = 0;
    int PlayerNo = 0;
    QString Name;
    int Age = 0;
    int Level = 0;
    int OldLevel = 0;
    int BaseLevel = 0;
    QString Category;
    QString Position;
    QString PlayerType;
    QString OldType;
    int OutLeft = 0;
    int Out = 0;
    QString Status;
    int Played = 0;
    int Goals = 0;
    int Dps = 0;
    float QualPoints = 0.0f;
    float OopPoints = 0.0f;
    int Wage = 0;
    int ContractLength = 0;
    int WageOffer = 0;
    int OfferLength = 0;
    float Value = 0.0f;
    int CareerPlayed = 0;
    int CareerGoals = 0;
    int RepCaps = 0;
    int RepGoals = 0;
    QString Nation;
    int IntCaps = 0;
    int IntGoals = 0;
    int CaptainGames = 0;
    QString BWCR;
    QString Discovered;
    QString Column30;
    QString RiseFade;
    QString XMarker;
    QString MatchUsage;
    QString LongText;
    QString DisplayText;
    bool Picked = false;
    int Line = 0;
    int ListedFlag = 0;

    bool operator==(const PlayerRec&) const = default;
};

// One fixture of a session.
struct FixtureRec {
    QString Opponent;     // 15 characters, blank-padded; all blanks when not yet known
    QString Venue;        // 4 characters: "HOME", "AWAY", "NEUT" or blanks
    QString Competition;  // a competition name, upper case
    QString Round;
    bool AskResult = false;
    bool ReplayOnDraw = false;
    int Order = 0;
    // In memory only: the match number the fixture had when its session's orders were last
    // lined up with the list (0 for one made since), so that a match's orders follow it.
    int MatchWhenMarked = 0;
};

// The fixtures of one session; element 0 unused, so a fixture's index is its match number.
struct SessionFixturesRec {
    std::vector<FixtureRec> Fixtures = std::vector<FixtureRec>(1);
};
