#include "platform/MimeApps.h"

#include "platform/AtomicFile.h"

#include <QDir>
#include <QFileInfo>

namespace platform {
namespace {
const QByteArray kDefaults = "Default Applications";
const QByteArray kAdded = "Added Associations";
const QByteArray kRemoved = "Removed Associations";
const QByteArray kCache = "MIME Cache";

// The absolute folders of a colon-separated variable; relative ones are invalid and skipped.
QStringList FolderList(const char* variable, const QString& fallback)
{
    const QString value = qEnvironmentVariable(variable);
    QStringList folders;
    for (const QString& folder : (value.isEmpty() ? fallback : value).split(QLatin1Char(':'), Qt::SkipEmptyParts))
        if (QDir::isAbsolutePath(folder))
            folders << QDir::cleanPath(folder);
    return folders;
}

QString HomeFolder(const char* variable, const QString& belowHome)
{
    const QString value = qEnvironmentVariable(variable);
    return QDir::isAbsolutePath(value) ? QDir::cleanPath(value) : QDir::homePath() + belowHome;
}

// One association file, read once; a missing file has no entries, and one that cannot be read
// none either, with why.
class AssociationFile {
public:
    explicit AssociationFile(const QString& path) : m_path(path), m_fault(ReadWholeFile(path, m_text).Fault()) {}

    bool Unreadable() const { return m_fault != ReadFault::None && m_fault != ReadFault::Missing; }
    // Records it as what stopped the look-up; true when it did.
    bool Stops(DefaultApplicationLookup& lookup) const
    {
        if (!Unreadable())
            return false;
        lookup.unreadable = m_path;
        lookup.fault = m_fault;
        return true;
    }

    // The desktop IDs listed for the type in the group; the first line for it counts.
    QStringList Entries(const QByteArray& group, const QString& mimeType) const
    {
        const QByteArray key = mimeType.toUtf8();
        QByteArray current;
        for (const QByteArray& rawLine : m_text.split('\n')) {
            const QByteArray line = rawLine.trimmed();
            if (line.isEmpty() || line.startsWith('#'))
                continue;
            if (line.startsWith('[')) {
                current = line.mid(1, line.indexOf(']') - 1);
                continue;
            }
            const int equals = line.indexOf('=');
            if (current != group || equals < 0 || line.left(equals).trimmed() != key)
                continue;
            QStringList ids;
            for (const QByteArray& id : line.mid(equals + 1).split(';'))
                if (!id.trimmed().isEmpty())
                    ids << QString::fromUtf8(id.trimmed());
            return ids;
        }
        return {};
    }

private:
    QString m_path;
    QByteArray m_text;
    ReadFault m_fault;
};

// The entry's file below one applications folder: a dash of the ID may stand for a subfolder.
QString EntryBelow(const QString& folder, const QString& id)
{
    if (QFileInfo(folder + id).isFile())
        return folder + id;
    for (qsizetype dash = id.indexOf(QLatin1Char('-')); dash > 0; dash = id.indexOf(QLatin1Char('-'), dash + 1)) {
        const QString sub = folder + id.left(dash) + QLatin1Char('/');
        if (QFileInfo(sub).isDir()) {
            const QString found = EntryBelow(sub, id.mid(dash + 1));
            if (!found.isEmpty())
                return found;
        }
    }
    return QString();
}

QString FirstInstalled(const QStringList& ids, const QStringList& dataDirs, const QStringList& removed = {})
{
    for (const QString& id : ids)
        if (!removed.contains(id) && !DesktopEntryPath(id, dataDirs).isEmpty())
            return id;
    return QString();
}

// A folder's mimeapps.list files in precedence order: each desktop's own, then the common one.
QStringList ListFilesOf(const QString& folder, const QStringList& desktops)
{
    QStringList files;
    for (const QString& desktop : desktops)
        files << folder + QLatin1Char('/') + desktop + QStringLiteral("-mimeapps.list");
    return files << folder + QStringLiteral("/mimeapps.list");
}
} // namespace

XdgFolders XdgFolders::FromEnvironment()
{
    XdgFolders folders;
    folders.configDirs << HomeFolder("XDG_CONFIG_HOME", QStringLiteral("/.config"))
                       << FolderList("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg"));
    folders.dataDirs << HomeFolder("XDG_DATA_HOME", QStringLiteral("/.local/share"))
                     << FolderList("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"));
    for (const QString& desktop : qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'), Qt::SkipEmptyParts))
        folders.desktops << desktop.toLower();
    return folders;
}

QString DesktopEntryPath(const QString& desktopId, const QStringList& dataDirs)
{
    if (desktopId.isEmpty() || desktopId.contains(QLatin1Char('/')))
        return QString();
    for (const QString& dir : dataDirs) {
        const QString found = EntryBelow(dir + QStringLiteral("/applications/"), desktopId);
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

QString DefaultApplication(const QString& mimeType, const XdgFolders& folders)
{
    return LookUpDefaultApplication(mimeType, folders).desktopId;
}

DefaultApplicationLookup LookUpDefaultApplication(const QString& mimeType, const XdgFolders& folders)
{
    DefaultApplicationLookup lookup;
    QStringList listFolders = folders.configDirs;
    for (const QString& dir : folders.dataDirs)
        listFolders << dir + QStringLiteral("/applications");

    for (const QString& folder : listFolders)
        for (const QString& list : ListFilesOf(folder, folders.desktops)) {
            const AssociationFile file(list);
            if (file.Stops(lookup))
                return lookup;
            lookup.desktopId = FirstInstalled(file.Entries(kDefaults, mimeType), folders.dataDirs);
            if (!lookup.desktopId.isEmpty())
                return lookup;
        }

    for (const QString& dir : folders.dataDirs) {
        const AssociationFile file(dir + QStringLiteral("/applications/defaults.list"));
        if (file.Stops(lookup))
            return lookup;
        lookup.desktopId = FirstInstalled(file.Entries(kDefaults, mimeType), folders.dataDirs);
        if (!lookup.desktopId.isEmpty())
            return lookup;
    }

    // No default: the most preferred associated application. A removal holds for what its own
    // file and the folders after it add, so an earlier folder's addition stands. Each list was
    // read above: one that cannot be read stopped the look-up there.
    QStringList removed;
    for (qsizetype i = 0; i < listFolders.size(); ++i) {
        const QString& folder = listFolders[i];
        const AssociationFile list(folder + QStringLiteral("/mimeapps.list"));
        if (list.Stops(lookup))
            return lookup;
        const QStringList removedHere = list.Entries(kRemoved, mimeType);
        lookup.desktopId = FirstInstalled(list.Entries(kAdded, mimeType), folders.dataDirs, removed + removedHere);
        if (!lookup.desktopId.isEmpty())
            return lookup;
        removed << removedHere;
        if (i >= folders.configDirs.size()) {
            const AssociationFile cache(folder + QStringLiteral("/mimeinfo.cache"));
            if (cache.Stops(lookup))
                return lookup;
            lookup.desktopId = FirstInstalled(cache.Entries(kCache, mimeType), folders.dataDirs, removed);
            if (!lookup.desktopId.isEmpty())
                return lookup;
        }
    }
    return lookup;
}
} // namespace platform
