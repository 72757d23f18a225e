#pragma once
// The skeleton of a new team file, written from the new-team dialog and the league limits.
#include <QString>

class frmNewTeam;

// Writes a new team file at filePath, replacing any file there, from the boxes of dialog
// (gFrmNewTeam when null) as they stand. Reports nothing; the result says whether it was written.
bool DataNewFile(const QString& filePath, frmNewTeam* dialog = nullptr);
