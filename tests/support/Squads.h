#pragma once
// Squad players and picked teams as the tests build them: one builder of a player's record and
// of his line in a team file's squad section, team strings, and one way to pick an eleven on a
// selection board.
#include "core/Records.h"

#include <QString>
#include <initializer_list>
#include <utility>

namespace match {
class SelectionBoard;
}

// A player record. What a test does not set is as an empty record has it, or, from
// SquadMember, as every player of the tests' team files has it.
class TestPlayer {
public:
    explicit TestPlayer(int no) { m_rec.PlayerNo = no; }
    // Age 25, ten games and 50 in his career, 10k wage, contract of 10 sessions, English, 10/10,
    // "----" type, neither riser nor fader, not marked, not discovered.
    static TestPlayer SquadMember(int no, const QString& name);

    TestPlayer& Name(const QString& v) { m_rec.Name = v; return *this; }
    TestPlayer& Age(int v) { m_rec.Age = v; return *this; }
    TestPlayer& Level(int v) { m_rec.Level = v; return *this; }
    TestPlayer& BaseLevel(int v) { m_rec.BaseLevel = v; return *this; }
    TestPlayer& Levels(int v) { m_rec.Level = m_rec.BaseLevel = v; return *this; }  // level and base level
    TestPlayer& Category(const QString& v) { m_rec.Category = v; return *this; }
    TestPlayer& Position(const QString& v) { m_rec.Position = v; return *this; }
    TestPlayer& Type(const QString& v) { m_rec.PlayerType = v; return *this; }
    TestPlayer& Nation(const QString& v) { m_rec.Nation = v; return *this; }
    TestPlayer& Bwcr(const QString& v) { m_rec.BWCR = v; return *this; }
    TestPlayer& Discovered(const QString& v) { m_rec.Discovered = v; return *this; }
    TestPlayer& RiseFade(const QString& v) { m_rec.RiseFade = v; return *this; }
    TestPlayer& XMarker(const QString& v) { m_rec.XMarker = v; return *this; }
    TestPlayer& Usage(const QString& v) { m_rec.MatchUsage = v; return *this; }
    TestPlayer& Qualification(float qual, float oop = 0) { m_rec.QualPoints = qual; m_rec.OopPoints = oop; return *this; }
    TestPlayer& Contract(int length, int offer = 0, int offerLength = 0)
    {
        m_rec.ContractLength = length;
        m_rec.WageOffer = offer;
        m_rec.OfferLength = offerLength;
        return *this;
    }
    TestPlayer& Line(int line) { m_rec.Line = line; return *this; }
    TestPlayer& PickedIn(int line) { m_rec.Line = line; m_rec.Picked = true; return *this; }

    PlayerRec Rec() const { return m_rec; }
    operator PlayerRec() const { return m_rec; }
    // His line of the squad section, ending "\n".
    QString SquadLine() const;

private:
    PlayerRec m_rec;
};

// A team string from (squad number, line code) pairs in slot order.
QString TeamString(std::initializer_list<std::pair<int, int>> entries);

// The eleven of the tests' team files in a 4-4-2: keeper 1, defenders 2-5, midfielders 6-9,
// forwards 10 and 11, and 12 on the bench.
inline const char* const kFourFourTwo = "010022032042052063073083093104114125";

// Drops an eleven from the standard squad of the match tests (keeper 1, sweeper 2, defenders
// 3-7, midfielders 8-12, forwards 13-16) onto the board in a formation such as "4-4-2" or
// "SW-3-4-2", defenders, midfielders and forwards taken in number order; a substitute when
// given.
void PickEleven(match::SelectionBoard& board, const QString& formation, int substitute = 0);
