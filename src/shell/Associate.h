#pragma once
// Team files open the program from the desktop: a MIME type of our own for "*.vyd" in any
// letter case and a desktop entry that opens it, both in the user's own data folder
// ($XDG_DATA_HOME), made the type's default application. Nothing is written machine-wide.
#include <QString>

// The MIME type of team files and the desktop entry that opens them.
inline constexpr const char* kTeamFileMimeType = "application/x-gafferly-team";
inline constexpr const char* kDesktopFileName = "brackenfold-gafferly.desktop";

// True when another program is the default for team files, so start-up leaves them alone; false
// when none is, or ours is. Read from the desktop's association files; nothing is started. An
// association file that is there and cannot be read leaves the default unknown: true (it is
// logged), and nothing is changed.
bool CheckFileAssociation();

// The line naming the association file that is there and cannot be read ("I am unable to read
// the file '...' (why)..."), met before the type's default was found; empty when there is none.
QString UnreadableAssociationFile();

// Writes the MIME type and the desktop entry for the program as it is now (a program that was
// moved gets its new path) and makes the entry the default. True when every step succeeded.
// Files already right are left alone and the desktop's tools run only for what changed: with
// everything in place, the check at every start only reads files and starts no program.
// Nothing is written and no tool is run over a file that is there and cannot be read (an
// association file, our own two, the desktop's caches): false, and Unreadable, when given, gets
// the line that names it.
bool RegisterFileAssociation(QString* unreadable = nullptr);

// Takes our MIME type and desktop entry away again; failures are ignored.
void UnregisterFileAssociation();

// The texts of the two files, for the program at programPath with its icon at iconPath. The
// entry is empty when a path cannot be written into it (a line break in it).
QString MimePackageText();
QString DesktopEntryText(const QString& programPath, const QString& iconPath);

// The program the desktop starts: the executable in the program folder.
QString AssociatedProgramPath();
