#pragma once
// The rules of the add-player dialog apart from its widgets: which kind of player is being
// added, the discovery limits of the league, the checks of the entries, the BW/CR form, and
// the squad record the entries make.
#include "core/Records.h"

#include <QString>
#include <optional>
#include <vector>

enum class PlayerKind { Schoolboy, Apprentice, Purchase };

// The kind named by an entry of the dialog's kind list; a discovery unless it is the purchase.
PlayerKind PlayerKindOf(const QString& choice);
QString PlayerKindText(PlayerKind kind);

// The information boxes that refuse a discovery, in the order they are shown; none when the
// league allows it. discoveredBefore is [Team] Discovered of the team file.
std::vector<QString> DiscoveryRefusals(PlayerKind kind, const std::vector<PlayerRec>& squad,
                                       const QString& discoveredBefore, int maxUnqualApp, int maxApp);

// The dialog's fields as they stand; an empty list entry is "nothing selected".
struct PlayerEntry {
    QString squadNumber, name, position, type, age, level, category;
    QString nation, bwcr, wage, wageLength, marker, riser;
    QString choice;  // the kind list's text
};

enum class PlayerField { SquadNumber, Name, Position, Type, Age, Level, Category };

struct EntryFailure {
    QString message;  // without the box's heading and the "..." the box adds
    PlayerField focus;
};

// The first of the entry checks that fails, or nothing when the entries may be added.
std::optional<EntryFailure> ValidatePlayerEntry(const PlayerEntry& entry, const std::vector<PlayerRec>& squad,
                                                int noPlayers);

// "7/3" -> "07/03", "0/7" -> "--/07", "--/--" stays; nothing when the text holds no "/".
std::optional<QString> NormaliseBwcr(const QString& text);

// The squad record of a player added from the dialog's entries; his display texts are built.
PlayerRec NewPlayerRecord(const PlayerEntry& entry, int noMatches, int noSessions);

// A text as the program reads a whole number from it: its leading number, rounded half to even.
int WholeValue(const QString& text);
