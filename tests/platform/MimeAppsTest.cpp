/*
 * Checks how the default application for a MIME type is chosen from XDG association files, and how
 * the XDG folders are read from the environment. Each case builds a fresh Desktop in its own
 * temporary folder, writes its association files and installed entries, and only then looks up
 * kType, so no case sees another's files. The second test also makes one file unreadable, and
 * checks whether the lookup stops there and names the file or still gives its answer. The third
 * sets the environment, reads it once, and puts the old values back before any check runs.
 */
#include "platform/MimeApps.h"
#include "support/QtPrinters.h"
#include "support/Unreadable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

using platform::DefaultApplication;
using platform::XdgFolders;

namespace {

// Keys in the written lists are matched to this whole type, so the "application/x-team-old" line
// in one case is a different key and is skipped.
const QString kType = QStringLiteral("application/x-team");

// Two config folders (the user's "cu", the system's "cs") and two data folders (the user's "du",
// the system's "ds"), as the desktop looks them up.
struct Desktop {
    // Removed with the Desktop, so each case's tree is gone before the next case builds its own.
    QTemporaryDir root;
    // Handed to the lookup as it is; in both lists the user's folder comes before the system's,
    // and the cases on order rely on that.
    XdgFolders folders;

    // An empty desktops list means no desktop's own "<name>-mimeapps.list" applies; only the
    // common mimeapps.list files are read.
    explicit Desktop(const QStringList& desktops = {})
    {
        folders.configDirs = {Path("cu"), Path("cs")};
        folders.dataDirs = {Path("du"), Path("ds")};
        folders.desktops = desktops;
    }
    QString Path(const QString& relative) const { return root.path() + QLatin1Char('/') + relative; }
    void Write(const QString& relative, const QByteArray& text) const
    {
        // Parent folders are made first, so a write can go to a nested path such as
        // "ds/applications/acme/club-editor.desktop".
        QDir().mkpath(QFileInfo(Path(relative)).absolutePath());
        QFile file(Path(relative));
        // ASSERT_TRUE inside this void helper leaves only Write on failure; the calling test goes
        // on and then fails at its own check.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // An installed application: its entry in a data folder's applications/.
    void Install(const QString& relative) const { Write(relative, "[Desktop Entry]\nType=Application\nExec=x %f\n"); }
};

// The cases show the order the lookup keeps. The config folders' mimeapps.list come first, and
// within one folder the desktop's own file comes before the common one. The data folders'
// applications/mimeapps.list come next, then defaults.list, and only then the associations. Within
// a line, the first installed entry wins: in "gone.desktop;b.desktop" only b is installed, so
// b.desktop is the answer.
TEST(MimeApps, DefaultApplicationFollowsTheDesktopsOrder)
{
    // The files are paths relative to the temporary root, each paired with its text; installed
    // names the entries that exist; an empty expected string means no application is found.
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> files;
        std::vector<const char*> installed;
        QStringList desktops;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"no file says anything", {}, {"du/applications/a.desktop"}, {}, ""},
        {"the user's choice before the system's",
         {{"cu/mimeapps.list", "[Default Applications]\napplication/x-team=a.desktop;\n"},
          {"cs/mimeapps.list", "[Default Applications]\napplication/x-team=b.desktop;\n"}},
         {"du/applications/a.desktop", "ds/applications/b.desktop"}, {}, "a.desktop"},
        {"the data folders' lists after every config folder's",
         {{"du/applications/mimeapps.list", "[Default Applications]\napplication/x-team=a.desktop;\n"},
          {"cs/mimeapps.list", "[Default Applications]\napplication/x-team=b.desktop;\n"}},
         {"du/applications/a.desktop", "ds/applications/b.desktop"}, {}, "b.desktop"},
        {"an entry that is not installed gives way to the next of its line",
         {{"cu/mimeapps.list", "[Default Applications]\napplication/x-team=gone.desktop;b.desktop;\n"}},
         {"ds/applications/b.desktop"}, {}, "b.desktop"},
        {"a line of entries none installed gives way to the next file",
         {{"cu/mimeapps.list", "[Default Applications]\napplication/x-team=gone.desktop;\n"},
          {"ds/applications/mimeapps.list", "[Default Applications]\napplication/x-team=b.desktop\n"}},
         {"ds/applications/b.desktop"}, {}, "b.desktop"},
        {"nothing installed at all", {{"cu/mimeapps.list", "[Default Applications]\napplication/x-team=gone.desktop;\n"}},
         {}, {}, ""},
        {"the desktop's own file before the folder's common one",
         {{"cu/mimeapps.list", "[Default Applications]\napplication/x-team=a.desktop;\n"},
          {"cu/gnome-mimeapps.list", "[Default Applications]\napplication/x-team=b.desktop;\n"}},
         {"du/applications/a.desktop", "du/applications/b.desktop"}, {"x-cinnamon", "gnome"}, "b.desktop"},
        {"another desktop's file is not read",
         {{"cu/mimeapps.list", "[Default Applications]\napplication/x-team=a.desktop;\n"},
          {"cu/kde-mimeapps.list", "[Default Applications]\napplication/x-team=b.desktop;\n"}},
         {"du/applications/a.desktop", "du/applications/b.desktop"}, {"gnome"}, "a.desktop"},
        {"the folder's order before the desktop's own file",
         {{"cu/mimeapps.list", "[Default Applications]\napplication/x-team=a.desktop;\n"},
          {"cs/gnome-mimeapps.list", "[Default Applications]\napplication/x-team=b.desktop;\n"}},
         {"du/applications/a.desktop", "du/applications/b.desktop"}, {"gnome"}, "a.desktop"},
        {"only its own key in its own group counts",
         {{"cu/mimeapps.list", "# application/x-team=c.desktop\n[Added Associations]\napplication/x-team=c.desktop;\n"
                               "[Default Applications]\napplication/x-team-old=c.desktop;\n"
                               "  application/x-team = a.desktop ; c.desktop\r\n"}},
         {"du/applications/a.desktop", "du/applications/c.desktop"}, {}, "a.desktop"},
        {"the older defaults.list after every mimeapps.list",
         {{"du/applications/defaults.list", "[Default Applications]\napplication/x-team=a.desktop\n"},
          {"ds/applications/mimeapps.list", "[Default Applications]\napplication/x-team=b.desktop\n"}},
         {"du/applications/a.desktop", "ds/applications/b.desktop"}, {}, "b.desktop"},
        {"the older defaults.list before the applications that list the type",
         {{"ds/applications/defaults.list", "[Default Applications]\napplication/x-team=a.desktop\n"},
          {"du/applications/mimeinfo.cache", "[MIME Cache]\napplication/x-team=b.desktop;\n"}},
         {"ds/applications/a.desktop", "du/applications/b.desktop"}, {}, "a.desktop"},
        {"an entry of a vendor's subfolder",
         {{"cu/mimeapps.list", "[Default Applications]\napplication/x-team=acme-club-editor.desktop;\n"}},
         {"ds/applications/acme/club-editor.desktop"}, {}, "acme-club-editor.desktop"},
        {"an entry naming a path is no entry",
         {{"cu/mimeapps.list", "[Default Applications]\napplication/x-team=../b.desktop;\n"}},
         {"ds/applications/b.desktop", "ds/b.desktop"}, {}, ""},
        // Without a default: the associated applications, most preferred first.
        {"an added association before the applications that list the type",
         {{"cs/mimeapps.list", "[Added Associations]\napplication/x-team=a.desktop;\n"},
          {"du/applications/mimeinfo.cache", "[MIME Cache]\napplication/x-team=b.desktop;\n"}},
         {"ds/applications/a.desktop", "du/applications/b.desktop"}, {}, "a.desktop"},
        {"a removed association drops an application that lists the type",
         {{"cu/mimeapps.list", "[Removed Associations]\napplication/x-team=b.desktop;\n"},
          {"ds/applications/mimeinfo.cache", "[MIME Cache]\napplication/x-team=b.desktop;c.desktop;\n"}},
         {"ds/applications/b.desktop", "ds/applications/c.desktop"}, {}, "c.desktop"},
        {"a removal does not reach the folders before its own",
         {{"du/applications/mimeinfo.cache", "[MIME Cache]\napplication/x-team=a.desktop;\n"},
          {"ds/applications/mimeapps.list", "[Removed Associations]\napplication/x-team=a.desktop;\n"},
          {"ds/applications/mimeinfo.cache", "[MIME Cache]\napplication/x-team=b.desktop;\n"}},
         {"du/applications/a.desktop", "ds/applications/b.desktop"}, {}, "a.desktop"},
        {"a removal does not touch a chosen default",
         {{"cu/mimeapps.list", "[Removed Associations]\napplication/x-team=a.desktop;\n"
                               "[Default Applications]\napplication/x-team=a.desktop;\n"}},
         {"du/applications/a.desktop"}, {}, "a.desktop"},
    };
    // SCOPED_TRACE adds the case's name to any failure inside this loop body, so a failed
    // expectation names its case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Desktop desktop(c.desktops);
        for (const auto& [path, text] : c.files)
            desktop.Write(QString::fromUtf8(path), text);
        for (const char* path : c.installed)
            desktop.Install(QString::fromUtf8(path));
        EXPECT_EQ(DefaultApplication(kType, desktop.folders), QString::fromUtf8(c.expected));
    }
}

// An association file that is there and cannot be read may hold a default of its own: met before
// the answer it stops the look-up and is named; met only after it, the answer stands.
TEST(MimeApps, AnUnreadableFileBeforeTheAnswerLeavesItUnknown)
{
    // The unreadable path is relative to the temporary root.
    struct Case {
        const char* unreadable;
        const char* expected;  // the answer, or "" when the look-up stops at the file
    };
    // The answer, b.desktop, is an added association in ds/applications/mimeapps.list. The folder
    // du is looked at fully before ds, so du's mimeinfo.cache comes before the answer and stops
    // the lookup. Only ds's own mimeinfo.cache comes after it, and there the answer stands.
    const Case cases[] = {
        {"cu/mimeapps.list", ""},
        {"cu/gnome-mimeapps.list", ""},
        {"ds/applications/defaults.list", ""},
        {"du/applications/mimeinfo.cache", ""},
        {"ds/applications/mimeinfo.cache", "b.desktop"},
    };
    // Every way in kUnreadableWays is tried at every path, and each pair gets a fresh Desktop.
    for (const UnreadableWay& way : kUnreadableWays)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(way.name) + " at " + c.unreadable);
            Desktop desktop({"gnome"});
            desktop.Write("ds/applications/mimeapps.list", "[Added Associations]\napplication/x-team=b.desktop;\n");
            desktop.Install("ds/applications/b.desktop");
            const QString path = desktop.Path(QString::fromUtf8(c.unreadable));
            // The parent folder has to exist before MakeUnreadable can put anything at the path.
            QDir().mkpath(QFileInfo(path).absolutePath());
            MakeUnreadable(path, way);
            const platform::DefaultApplicationLookup found = platform::LookUpDefaultApplication(kType, desktop.folders);
            EXPECT_EQ(found.desktopId, QString::fromUtf8(c.expected));
            // An empty expected string (first byte zero) means the lookup stopped, so the file's
            // path and the way's fault must be reported; otherwise no path and ReadFault::None.
            EXPECT_EQ(found.unreadable, *c.expected ? QString() : path);
            EXPECT_EQ(found.fault, *c.expected ? platform::ReadFault::None : way.fault);
        }
}

TEST(MimeApps, FoldersComeFromTheEnvironmentWithTheirFallbacks)
{
    const char* names[] = {"HOME", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_DATA_DIRS",
                           "XDG_CURRENT_DESKTOP"};
    // A null QByteArray from qgetenv marks a variable that was unset, so it can be unset again
    // afterwards rather than set to an empty value.
    std::vector<std::pair<const char*, QByteArray>> saved;
    for (const char* name : names)
        saved.emplace_back(name, qgetenv(name));

    qputenv("HOME", "/home/m");
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_CONFIG_DIRS");
    // Because this path is not absolute, the data home falls back to $HOME/.local/share, as the
    // first expected data folder shows.
    qputenv("XDG_DATA_HOME", "relative/data");  // not absolute: ignored
    // The trailing slash is dropped, and the relative and empty entries are skipped, leaving
    // "/opt/share" and "/usr/share".
    qputenv("XDG_DATA_DIRS", "/opt/share/:relative::/usr/share");
    // The names are split at ':' and lowered, giving "gnome-flashback" and then "gnome".
    qputenv("XDG_CURRENT_DESKTOP", "GNOME-Flashback:GNOME");
    const XdgFolders folders = XdgFolders::FromEnvironment();

    // The environment is put back before the checks, so a failing check cannot leave it changed
    // for later tests.
    for (const auto& [name, value] : saved)
        value.isNull() ? qunsetenv(name) : qputenv(name, value);

    // With both config variables unset, the user's folder is $HOME/.config and the system's is
    // /etc/xdg.
    EXPECT_EQ(folders.configDirs, QStringList({"/home/m/.config", "/etc/xdg"}));
    EXPECT_EQ(folders.dataDirs, QStringList({"/home/m/.local/share", "/opt/share", "/usr/share"}));
    EXPECT_EQ(folders.desktops, QStringList({"gnome-flashback", "gnome"}));
}

} // namespace
