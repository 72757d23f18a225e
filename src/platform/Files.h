#pragma once
// File names the program's files were written with come from a case-insensitive file system:
// finding them by name or pattern ignores letter case.
#include <QString>
#include <QStringList>

namespace platform {
// The path of the file Name in Folder whatever its letter case; "" when there is none.
QString FindFileNoCase(const QString& folder, const QString& name);
// The same for an entry of any kind (a folder, a pipe, a link that leads nowhere), so that a file
// that is there but is no plain file is named, not taken for missing; "" when there is none.
QString FindEntryNoCase(const QString& folder, const QString& name);
// The plain files of Folder whose names match a wildcard pattern ("*.bk?", "F*.Csv") in any
// letter case; names only, sorted.
QStringList FindFilesNoCase(const QString& folder, const QString& pattern);
} // namespace platform
