#include "match/LineTotals.h"

#include "core/VbConv.h"

#include <cmath>

namespace match {

namespace {

constexpr int kHalfLines = 1;  // lines 0 (GK) and 1 (SW) count half of their entries

// Rounds halves to even and then clamps into int range, so 2.5 gives 2 and 3.5 gives 4.
int Whole(double value) { return vb::ClampToInt(vb::RoundHalfEven(value)); }

} // namespace

int LineStrengthAfterEntries(int line, int st1, const QString& aggression, const QString& mps, const QString& had,
                             const QString& captain)
{
    // Each half is floored on its own: aggression "3" and MPs "3" add 1 + 1 = 2, not 3, and "-3"
    // adds floor(-1.5) = -2.
    if (line <= kHalfLines)
        return st1 + vb::ClampToInt(std::floor(vb::Val(aggression) / 2)) +
               vb::ClampToInt(std::floor(vb::Val(mps) / 2));
    return Whole(st1 + vb::Val(had) + vb::Val(captain) + vb::Val(aggression) + vb::Val(mps));
}

int LineTotalAddingEachEntry(int line, int total, const LineEntries& entries)
{
    auto add = [&](const QString& stored) {
        const double value = vb::Val(stored);
        // The running total is rounded after every entry. With total 10 and HAD "0.5" and captain
        // "0.5" this gives 10.5→10 twice, ending at 10, where LineStrengthAfterEntries gives 11.
        total = Whole(total + (line <= kHalfLines ? std::floor(value / 2.0) : value));
    };
    // The order HAD, captain, aggression, MPs matters because each addition is rounded before the
    // next.
    if (line > kHalfLines) {
        add(entries.had);
        add(entries.captain);
    }
    add(entries.aggression);
    add(entries.mps);
    return total;
}

int EntryWholeNumber(const QString& stored)
{
    return Whole(vb::Val(stored));
}

int EntrySent(int line, const QString& stored)
{
    const int value = EntryWholeNumber(stored);
    return line <= kHalfLines ? 2 * static_cast<int>(std::floor(value / 2.0)) : value;
}

int LineTotalAddingEntriesSent(int line, int total, const LineEntries& entries)
{
    // An even sent value halves exactly. For "3.5" the whole number is 4, so 4 is sent and 2 is
    // added, while LineTotalAddingEachEntry adds floor(1.75) = 1.
    if (line <= kHalfLines)
        return total + EntrySent(line, entries.aggression) / 2 + EntrySent(line, entries.mps) / 2;
    return total + EntrySent(line, entries.had) + EntrySent(line, entries.captain) + EntrySent(line, entries.aggression) +
           EntrySent(line, entries.mps);
}

} // namespace match
