#pragma once
// The tactical entries of a line (HAD/PD, captain, aggression, MPs) raise its strength. Three
// places add them and each follows its own description: the Match tab shows the strength as the
// manager types, the orders document adds each entry as stored to a running total, and the orders
// file carries whole numbers only, so it adds what it sends. For whole-number entries the three
// agree; for fractional ones, and for odd keeper and sweeper values in the file, they differ.
#include <QString>

namespace match {

// The entries of one line as stored; "" and text without a leading number count 0. HAD/PD and
// captain belong to lines 2-4 only.
struct LineEntries {
    QString had;
    QString captain;
    QString aggression;
    QString mps;
};

// Match tab (ST2): keeper and sweeper gain Int(value / 2) of aggression and of MPs, each halved
// on its own; lines 2-4 add the four values and round the sum once, halves to even.
int LineStrengthAfterEntries(int line, int st1, const QString& aggression, const QString& mps,
                             const QString& had, const QString& captain);

// Orders document: HAD/PD, captain, aggression, MPs added in that order, the total rounded
// (halves to even) after each; keeper and sweeper add Int(value / 2).
int LineTotalAddingEachEntry(int line, int total, const LineEntries& entries);

// Orders file: a stored entry as a whole number, halves to even ("" gives 0).
int EntryWholeNumber(const QString& stored);
// The value the file sends for an entry: the whole number, for keeper and sweeper brought down
// to an even number (7 gives 6, -3 gives -4) since they count half of it.
int EntrySent(int line, const QString& stored);
// Orders file: each entry sent added whole, for keeper and sweeper half of it.
int LineTotalAddingEntriesSent(int line, int total, const LineEntries& entries);

} // namespace match
