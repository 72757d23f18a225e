#pragma once
// The Press tab's orders apart from its widgets: the four free texts (the jotter also kept in
// the auxiliary file) and the roller, the player the club offers for auction this session.
#include "core/Records.h"

#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace club {

// The free-text sections of the four boxes, in box order (box 4 is the jotter).
constexpr int kPressBoxes = 4;
QString PressSection(int box);

// The box's text as stored: soft-wrap marks removed, a line that begins with "[" as it was
// typed. Nothing when the team file holds no text for it; the jotter then comes from the
// auxiliary file, so that leaving the tab never wipes the manager's notes.
std::optional<QString> ReadPressText(int box, const QString& teamFile, const QString& auxFile);
// Saves a box's text (soft wraps marked by the character of code 1) into its section; the
// jotter's copy in the auxiliary file is kept as the team file's, changed or not. A box that
// reads back as the file holds it leaves the file as it is.
void SavePressText(int box, const QString& text, const QString& teamFile, const QString& auxFile);

// The roller's keys in the order they are written: Chosen is the entry of the roller list
// ("None" or a player's display text), Reserve the box's text.
std::vector<std::pair<QString, QString>> RollerKeys(const QString& chosen, const QString& reserve);
void SaveRoller(const QString& teamFile, const QString& chosen, const QString& reserve);
// The value shown for the roller: age factor x transfer factor x level, in double precision.
float RollerValue(const AgeRec& age, const PositionRec& position, const PlayerRec& player);

} // namespace club
