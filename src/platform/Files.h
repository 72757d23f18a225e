#pragma once
// File names the program's files were written with come from a case-insensitive file system:
// finding them by name or pattern ignores letter case.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <cstdlib>
#include <memory>
#include <vector>

namespace platform {
// The path of the file Name in Folder whatever its letter case; "" when there is none.
QString FindFileNoCase(const QString& folder, const QString& name);
// The same for an entry of any kind (a folder, a pipe, a link that leads nowhere), so that a file
// that is there but is no plain file is named, not taken for missing; "" when there is none.
QString FindEntryNoCase(const QString& folder, const QString& name);
// Every entry of a folder but "." and "..", its name as the file system gives it.
struct FolderListing {
    struct Entry {
        std::size_t start = 0;
        qsizetype size = 0;
        bool ascii = true;  // no byte of the name beyond ASCII
        char last = 0;      // the name's last byte
    };
    // The records of the entries as the system gives them, each name within its own.
    std::unique_ptr<char, void (*)(void*)> bytes{nullptr, &std::free};
    std::vector<Entry> entries;
    QByteArrayView Name(const Entry& entry) const { return QByteArrayView(bytes.get() + entry.start, entry.size); }
};
// The entries of Folder (none when it cannot be listed). A folder unchanged since it was last
// listed is not listed again.
std::shared_ptr<const FolderListing> ListFolder(const QString& folder);
// The plain files of Folder whose names match a wildcard pattern ("*.bk?", "F*.Csv") in any
// letter case; names only, sorted.
QStringList FindFilesNoCase(const QString& folder, const QString& pattern);
} // namespace platform
