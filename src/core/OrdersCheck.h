#pragma once
// The session's orders examined as a whole before they leave the program: every order that is
// missing, incomplete or beyond the league's limits becomes one line in the assistant manager's
// list.
#include <QString>
#include <vector>

// Runs every check on the open team file; with problems, shows them in the assistant-manager
// dialog (through the window services). Send is true when the orders are about to go to the operator (or to paper): the
// result is then whether the manager chose to go on. Send false only informs: always true.
bool DataCheckAFewThings(bool send);

// The problem lines of the open team file, 1..n in the order found; element 0 is empty.
std::vector<QString> DataCollectProblems();

// Appends Text as the new last element.
void ArrayAddString(std::vector<QString>& list, const QString& text);

// Appends one line when the formation of the team string is not in the league's list.
void DataCheckFormation(const QString& matchLabel, const QString& teamString, std::vector<QString>& list);
