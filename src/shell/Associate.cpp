#include "shell/Associate.h"

#include "platform/AtomicFile.h"
#include "platform/MimeApps.h"
#include "platform/Process.h"
#include "platform/System.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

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

// Writes the file unless it already holds exactly these bytes; false when writing failed.
bool WriteIfChanged(const QString& path, const QByteArray& bytes, bool& changed)
{
    QByteArray existing;
    if (platform::ReadWholeFile(path, existing) && existing == bytes) {
        changed = false;
        return true;
    }
    changed = true;
    return QDir().mkpath(QFileInfo(path).absolutePath()) && platform::WriteFileAtomic(path, bytes);
}

// Whether a file the desktop's tools made mentions text (our type, our entry).
bool Mentions(const QString& path, const char* text)
{
    QByteArray bytes;
    return platform::ReadWholeFile(path, bytes) && bytes.contains(text);
}

// Read from the desktop's files, not asked of its tools: this runs at every start.
QString DefaultApplication()
{
    return platform::DefaultApplication(QLatin1String(kTeamFileMimeType), platform::XdgFolders::FromEnvironment());
}
} // namespace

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
    const QString current = DefaultApplication();
    return !current.isEmpty() && current != QLatin1String(kDesktopFileName);
}

bool RegisterFileAssociation()
{
    const QString entry = DesktopEntryText(AssociatedProgramPath(), platform::ProgramDir() + QStringLiteral("/Gafferly.svg"));
    if (entry.isEmpty())
        return false;

    bool packageChanged = false;
    if (!WriteIfChanged(PackagePath(), MimePackageText().toUtf8(), packageChanged))
        return false;
    if (packageChanged || !Mentions(MimeDir() + QStringLiteral("/types"), kTeamFileMimeType)) {
        if (platform::RunProgram(QStringLiteral("update-mime-database"), {MimeDir()}) != 0)
            return false;
    }

    bool entryChanged = false;
    if (!WriteIfChanged(DesktopPath(), entry.toUtf8(), entryChanged))
        return false;
    if (entryChanged || !Mentions(ApplicationsDir() + QStringLiteral("/mimeinfo.cache"), kDesktopFileName)) {
        if (platform::RunProgram(QStringLiteral("update-desktop-database"), {ApplicationsDir()}) != 0)
            return false;
    }

    // Our entry being the only one for the type makes it the default only until another
    // program claims the type: a new or changed registration is made the default outright.
    if (!packageChanged && !entryChanged && DefaultApplication() == QLatin1String(kDesktopFileName))
        return true;
    return platform::RunProgram(QStringLiteral("xdg-mime"), {QStringLiteral("default"), QLatin1String(kDesktopFileName),
                                                             QLatin1String(kTeamFileMimeType)}) == 0;
}

void UnregisterFileAssociation()
{
    if (QFile::remove(PackagePath()))
        platform::RunProgram(QStringLiteral("update-mime-database"), {MimeDir()});
    if (QFile::remove(DesktopPath()))
        platform::RunProgram(QStringLiteral("update-desktop-database"), {ApplicationsDir()});
}
