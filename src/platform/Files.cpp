#include "platform/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

namespace platform {
namespace {

// What a folder looked like when it was last listed. A folder's times move with every entry
// added, removed or renamed (and its change time with any setting of the others), so an unchanged
// one is not listed again: the companions of a team are looked for by name at its open and at
// every draw of some pages, and its leftovers before each save.
struct Listed {
    dev_t device = 0;
    ino_t inode = 0;
    timespec changed{};
    timespec modified{};
    std::shared_ptr<const FolderListing> listing;
};

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// A folder changed this recently may change again within the same tick of the file system's
// clock (two seconds on some), unseen: its listing is not kept.
constexpr time_t kSettledSeconds = 2;

std::unordered_map<QString, Listed>& Listings()
{
    static std::unordered_map<QString, Listed> listings;
    return listings;
}

// Whether no byte of the name is beyond ASCII, eight at a time.
bool AsciiName(const char* name, std::size_t size)
{
    std::uint64_t high = 0;
    if (size >= 8) {
        std::uint64_t word;
        for (std::size_t at = 0; at + 8 < size; at += 8) {
            std::memcpy(&word, name + at, 8);
            high |= word;
        }
        std::memcpy(&word, name + size - 8, 8);
        high |= word;
    } else {
        for (std::size_t at = 0; at < size; ++at)
            high |= static_cast<unsigned char>(name[at]);
    }
    return (high & 0x8080808080808080ULL) == 0;
}

// The kernel's records are kept as they come, names in place: a folder of many entries costs one
// read into one buffer and no allocation or copy for each.
std::shared_ptr<const FolderListing> ListNames(const QByteArray& native)
{
    auto listing = std::make_shared<FolderListing>();
    const int fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return listing;
    std::size_t capacity = 32768, used = 0;
    char* records = static_cast<char*>(std::malloc(capacity));
    ssize_t n = 0;
    while (records && (n = ::getdents64(fd, records + used, capacity - used)) > 0) {
        used += static_cast<std::size_t>(n);
        if (capacity - used < 4096) {
            capacity *= 2;
            char* grown = static_cast<char*>(std::realloc(records, capacity));
            if (!grown)
                std::free(records);
            records = grown;
        }
    }
    ::close(fd);
    if (!records)
        throw std::bad_alloc();
    // Shrunk in place: the buffer is kept while the folder does not change.
    if (char* fitted = static_cast<char*>(std::realloc(records, std::max<std::size_t>(used, 1))))
        records = fitted;
    listing->bytes.reset(records);
    const char* const bytes = listing->bytes.get();

    const auto recordSize = [bytes](std::size_t at) {
        unsigned short size;
        std::memcpy(&size, bytes + at + offsetof(struct dirent64, d_reclen), sizeof size);
        return size;
    };
    std::size_t count = 0;
    for (std::size_t at = 0; at < used; at += recordSize(at))
        ++count;
    listing->entries.reserve(count);
    for (std::size_t at = 0; at < used; at += recordSize(at)) {
        const std::size_t start = at + offsetof(struct dirent64, d_name);
        const char* name = bytes + start;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
            continue;
        const std::size_t size = std::strlen(name);
        listing->entries.push_back({start, static_cast<qsizetype>(size), AsciiName(name, size), name[size - 1]});
    }
    return listing;
}

// The entries of Folder named Name in any letter case, first in the order of their bytes, as
// paths; Accept chooses among them. Names are decoded only where they may match.
template <typename Accept>
QString MatchNoCase(const QString& folder, const QString& name, Accept accept)
{
    const std::shared_ptr<const FolderListing> listing = ListFolder(folder);
    const QByteArray wanted = QFile::encodeName(name);
    const bool wantedAscii = std::all_of(wanted.begin(), wanted.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    QList<QByteArray> found;
    for (const FolderListing::Entry& entry : listing->entries) {
        const QByteArrayView raw = listing->Name(entry);
        // Names both in ASCII match only in the ASCII letters; anything else is compared as text.
        const bool match = wantedAscii && entry.ascii
                               ? entry.size == wanted.size() && qstrnicmp(raw.data(), wanted.constData(), size_t(wanted.size())) == 0
                               : QFile::decodeName(raw.toByteArray()).compare(name, Qt::CaseInsensitive) == 0;
        if (match)
            found << raw.toByteArray();
    }
    std::sort(found.begin(), found.end());
    for (const QByteArray& entry : std::as_const(found)) {
        const QString path = QDir(folder).filePath(QFile::decodeName(entry));
        if (accept(path))
            return path;
    }
    return QString();
}

} // namespace

std::shared_ptr<const FolderListing> ListFolder(const QString& folder)
{
    std::unordered_map<QString, Listed>& listings = Listings();
    const QByteArray native = QFile::encodeName(folder);
    struct stat st {};
    if (::stat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        listings.erase(folder);
        return std::make_shared<FolderListing>();
    }
    if (const auto it = listings.find(folder); it != listings.end()) {
        const Listed& held = it->second;
        if (held.device == st.st_dev && held.inode == st.st_ino && SameTime(held.changed, st.st_ctim) &&
            SameTime(held.modified, st.st_mtim))
            return held.listing;
    }
    if (listings.size() > 16)
        listings.clear();
    std::shared_ptr<const FolderListing> listing = ListNames(native);
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    if (now.tv_sec - st.st_mtim.tv_sec > kSettledSeconds)
        listings[folder] = Listed{st.st_dev, st.st_ino, st.st_ctim, st.st_mtim, listing};
    else
        listings.erase(folder);
    return listing;
}

QString FindFileNoCase(const QString& folder, const QString& name)
{
    const QString exact = QDir(folder).filePath(name);
    if (QFileInfo(exact).isFile())
        return exact;
    return MatchNoCase(folder, name, [](const QString& path) { return QFileInfo(path).isFile(); });
}

QString FindEntryNoCase(const QString& folder, const QString& name)
{
    const QString exact = QDir(folder).filePath(name);
    const QFileInfo info(exact);
    if (info.exists() || info.isSymLink())
        return exact;
    return MatchNoCase(folder, name, [](const QString&) { return true; });
}

QStringList FindFilesNoCase(const QString& folder, const QString& pattern)
{
    const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(pattern),
                                QRegularExpression::CaseInsensitiveOption);
    QStringList result;
    const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& entry : entries)
        if (re.match(entry).hasMatch())
            result << entry;
    return result;
}

} // namespace platform
