#pragma once
// Which application the desktop opens a MIME type with, read from the desktop's association files
// in the process: the desktop's own query tool is a shell script that starts dozens of programs,
// too dear for every start.
#include "platform/AtomicFile.h"

#include <QString>
#include <QStringList>

namespace platform {
// Where the association files and desktop entries are looked for, most important first.
struct XdgFolders {
    QStringList configDirs;  // $XDG_CONFIG_HOME, then $XDG_CONFIG_DIRS
    QStringList dataDirs;    // $XDG_DATA_HOME, then $XDG_DATA_DIRS; entries are in their applications/
    QStringList desktops;    // the names of $XDG_CURRENT_DESKTOP, lower-cased

    static XdgFolders FromEnvironment();
};

// The desktop file ID (e.g. "editor.desktop") of the type's default application; empty when none.
// The first installed entry wins, in this order:
// 1. "Default Applications" of the mimeapps.list files: the config folders', then the data
//    folders' applications/ ones; in each folder "<desktop>-mimeapps.list" before "mimeapps.list".
// 2. "Default Applications" of the older applications/defaults.list of each data folder.
// 3. The applications associated with the type, most preferred first: the "Added Associations"
//    of each mimeapps.list, then the entries of each data folder that list the type
//    (applications/mimeinfo.cache); an application in "Removed Associations" is dropped from
//    what that file and the folders after it add.
QString DefaultApplication(const QString& mimeType, const XdgFolders& folders);

// The same look-up, telling an association file that is there and cannot be read (no
// permission, not a regular file, over the size limit) from one that is not there: met before
// the answer, it may hold a default of its own, so the look-up stops there with no answer.
struct DefaultApplicationLookup {
    QString desktopId;   // empty when none is found, or when the look-up stopped
    QString unreadable;  // the file that stopped it
    ReadFault fault = ReadFault::None;  // why it cannot be read
};
DefaultApplicationLookup LookUpDefaultApplication(const QString& mimeType, const XdgFolders& folders);

// The path of an installed desktop entry by its ID ("vendor-app.desktop" may also be
// applications/vendor/app.desktop); empty when none is installed.
QString DesktopEntryPath(const QString& desktopId, const QStringList& dataDirs);
} // namespace platform
