#pragma once
// The squad grid of the Squad Details tab apart from its widgets: the text of a player's row,
// the column widths, and the rule each column applies to an edited value.
#include "core/Records.h"

#include <QString>
#include <QStringList>
#include <array>

inline constexpr int kSquadGridColumns = 16;

// The header row, left-aligned columns 0 (No) to 15 (Rise/Fade).
QStringList SquadGridHeaders();

// A player's row, the columns joined by one tab each.
QString PlayerGridRow(const PlayerRec& player);
// The same row cell by cell, as the grid shows it.
QStringList PlayerGridCells(const PlayerRec& player);

// Width of each column in units; a unit is the grid's width divided by SquadGridDivisor.
inline constexpr std::array<int, kSquadGridColumns> kSquadColumnUnits{2, 15, 2, 2, 3, 6, 4, 2, 3, 3, 3, 2, 5, 3, 5, 6};
int SquadGridDivisor(int players);

// How a column is edited: not in place (the squad number), with a list, or with the text box.
enum class SquadEditor { Number, Category, Position, Type, XMarker, RiseFade, Text };
SquadEditor SquadColumnEditor(int column);
// The squad line's field that a column's text box feeds: the box takes its width and range.
struct FileField;
const FileField& SquadColumnFileField(int column);

// What committing an edited text did: refused with the status-bar message, or accepted with
// the text the cell now shows.
struct SquadCellCommit {
    bool accepted = false;
    QString message;
    QString cellText;
};

// Applies the column's rule to the text and, when it is accepted, writes it into the player
// (whose display texts are then rebuilt). A refusal leaves the player as he was.
SquadCellCommit CommitSquadText(PlayerRec& player, int column, const QString& text);
// A list column's choice into the player; lists never refuse.
void CommitSquadChoice(PlayerRec& player, int column, const QString& choice);
