#pragma once
#include <QString>
// Filling the pages of the orders document (".Rtf") from the saved team file, the squad and
// the league settings file.

// Every tag of the club pages (or of the international page) and the match blocks.
void GenerateRtfPages(int matchCount);
// One match block (club) or the team sheet of the international page.
void GenerateRtfMatch(int matchNo);
// Blanks the block of a match the session does not play.
void ClearRtfMatch(int matchNo);
// "RETURN : " address and contact line defaults of the league settings file.
QString DefaultReturnAddress();
QString DefaultContactLine();
