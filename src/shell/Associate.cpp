#include "shell/Associate.h"

#include "core/TeamFile.h"
#include "platform/AtomicFile.h"
#include "platform/MimeApps.h"
#include "platform/Process.h"
#include "platform/System.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <optional>

namespace {
const QString kPackageFileName = QStringLiteral("gafferly.xml");

QString DataHome() { return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation); }
QString MimeDir() { return DataHome() + QStringLiteral("/mime"); }
QString PackagePath() { return MimeDir() + QStringLiteral("/packages/") + kPackageFileName; }
QString ApplicationsDir() { return DataHome() + QStringLiteral("/applications"); }
QString DesktopPath() { return ApplicationsDir() + QLatin1Char('/') + QLatin1String(kDesktopFileName); }

// A path as one quoted argument of the entry's Exec key: the quoting rules of the Exec key first,
// then the escapes of any string value, and "%" doubled so it is not taken for a field code.
QString QuotedExecArgument(const QString& path)
{
    QString quoted;
    for (const QChar c : path) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    quoted.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString EscapedValue(const QString& text)
{
    QString escaped = text;
    return escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
}

bool HasLineBreak(const QString& text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

// Writes the file unless it already holds exactly these bytes; false when writing failed, or
// when the file is there and cannot be read (it is not written over; Unreadable says so).
bool WriteIfChanged(const QString& path, const QByteArray& bytes, bool& changed, QString& unreadable)
{
    QByteArray existing;
    const platform::ReadResult read = platform::ReadWholeFile(path, existing);
    if (read.Unreadable()) {
        unreadable = UnreadFileLine(path, read.Fault());
        return false;
    }
    if (read && existing == bytes) {
        changed = false;
        return true;
    }
    changed = true;
    return QDir().mkpath(QFileInfo(path).absolutePath()) && platform::WriteFileAtomic(path, bytes);
}

// Whether a file the desktop's tools made mentions text (our type, our entry); nothing when it
// is there and cannot be read (Unreadable says so): the tool would write over it.
std::optional<bool> Mentions(const QString& path, const char* text, QString& unreadable)
{
    QByteArray bytes;
    const platform::ReadResult read = platform::ReadWholeFile(path, bytes);
    if (read.Unreadable()) {
        unreadable = UnreadFileLine(path, read.Fault());
        return std::nullopt;
    }
    return read && bytes.contains(text);
}

// Read from the desktop's files, not asked of its tools: this runs at every start.
platform::DefaultApplicationLookup DefaultApplication()
{
    return platform::LookUpDefaultApplication(QLatin1String(kTeamFileMimeType), platform::XdgFolders::FromEnvironment());
}
} // namespace

QString UnreadableAssociationFile()
{
    const platform::DefaultApplicationLookup found = DefaultApplication();
    return found.unreadable.isEmpty() ? QString() : UnreadFileLine(found.unreadable, found.fault);
}

QString AssociatedProgramPath()
{
    return platform::ProgramDir() + QLatin1Char('/') + QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

QString MimePackageText()
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                          "  <mime-type type=\"%1\">\n"
                          "    <comment>Gafferly team file</comment>\n"
                          "    <sub-class-of type=\"text/plain\"/>\n"
                          "    <glob pattern=\"*.vyd\" case-sensitive=\"false\"/>\n"
                          "  </mime-type>\n"
                          "</mime-info>\n")
        .arg(QLatin1String(kTeamFileMimeType));
}

QString DesktopEntryText(const QString& programPath, const QString& iconPath)
{
    if (HasLineBreak(programPath) || HasLineBreak(iconPath))
        return QString();
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Gafferly\n"
                          "Comment=Orders for your club's next session\n"
                          "Exec=%1 %f\n"
                          "Icon=%2\n"
                          "MimeType=%3;\n"
                          "Terminal=false\n"
                          "Categories=Game;\n")
        .arg(QuotedExecArgument(programPath), EscapedValue(iconPath), QLatin1String(kTeamFileMimeType));
}

bool CheckFileAssociation()
{
    const platform::DefaultApplicationLookup current = DefaultApplication();
    // Which program is the default is not known: nothing is changed, and the start goes on.
    if (!current.unreadable.isEmpty()) {
        platform::Log(QStringLiteral("CheckFileAssociation"), UnreadFileLine(current.unreadable, current.fault) +
                                                                  QStringLiteral(" The file association is left as it is."));
        return true;
    }
    return !current.desktopId.isEmpty() && current.desktopId != QLatin1String(kDesktopFileName);
}

bool RegisterFileAssociation(QString* unreadable)
{
    QString ignored;
    QString& refused = unreadable ? *unreadable : ignored;
    refused.clear();
    const QString entry = DesktopEntryText(AssociatedProgramPath(), platform::ProgramDir() + QStringLiteral("/Gafferly.svg"));
    if (entry.isEmpty())
        return false;
    // The desktop's tools write the association files: none is run over one that cannot be read.
    const platform::DefaultApplicationLookup before = DefaultApplication();
    if (!before.unreadable.isEmpty()) {
        refused = UnreadFileLine(before.unreadable, before.fault);
        return false;
    }

    bool toolRan = false;
    bool packageChanged = false;
    if (!WriteIfChanged(PackagePath(), MimePackageText().toUtf8(), packageChanged, refused))
        return false;
    const std::optional<bool> typeKnown = Mentions(MimeDir() + QStringLiteral("/types"), kTeamFileMimeType, refused);
    if (!typeKnown)
        return false;
    if (packageChanged || !*typeKnown) {
        toolRan = true;
        if (platform::RunProgram(QStringLiteral("update-mime-database"), {MimeDir()}) != 0)
            return false;
    }

    bool entryChanged = false;
    if (!WriteIfChanged(DesktopPath(), entry.toUtf8(), entryChanged, refused))
        return false;
    const std::optional<bool> entryKnown =
        Mentions(ApplicationsDir() + QStringLiteral("/mimeinfo.cache"), kDesktopFileName, refused);
    if (!entryKnown)
        return false;
    if (entryChanged || !*entryKnown) {
        toolRan = true;
        if (platform::RunProgram(QStringLiteral("update-desktop-database"), {ApplicationsDir()}) != 0)
            return false;
    }

    // Our entry being the only one for the type makes it the default only until another
    // program claims the type: a new or changed registration is made the default outright.
    // Unless a tool ran, the files the look-up reads are as they were read above.
    if (!packageChanged && !entryChanged &&
        (toolRan ? DefaultApplication().desktopId : before.desktopId) == QLatin1String(kDesktopFileName))
        return true;
    // The tool writes the user's new list beside it and then moves it over: stopped in between (at
    // its time limit), it would leave that copy in the config folder.
    const platform::RunScratch scratch = platform::NoteRunScratch(
        platform::XdgFolders::FromEnvironment().configDirs.value(0) + QStringLiteral("/mimeapps.list.new"));
    if (platform::RunProgram(QStringLiteral("xdg-mime"), {QStringLiteral("default"), QLatin1String(kDesktopFileName),
                                                          QLatin1String(kTeamFileMimeType)}) == 0)
        return true;
    platform::RemoveRunScratch(scratch);
    return false;
}

void UnregisterFileAssociation()
{
    if (QFile::remove(PackagePath()))
        platform::RunProgram(QStringLiteral("update-mime-database"), {MimeDir()});
    if (QFile::remove(DesktopPath()))
        platform::RunProgram(QStringLiteral("update-desktop-database"), {ApplicationsDir()});
}
