#pragma once
// A copy of a team file opened from outside the data folder, kept inside it.

// Copies gTeamFile into gDataDir unless it already lies there; a copy that cannot be written is
// told in a box.
void AutoSaveCopy();
