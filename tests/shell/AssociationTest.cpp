#include "core/Globals.h"
#include "core/ui/Main.h"
#include "core/ui/frmSplash.h"
#include "platform/Process.h"
#include "shell/Associate.h"
#include "shell/ui/frmMain.h"
#include "shell/ui/frmSettings.h"
#include "support/ScriptedModal.h"
#include "support/TestEnv.h"
#include "support/Unreadable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The user's data and config folders of the desktop, in a folder of the test's own.
struct DesktopEnv : TestEnv {
    QTemporaryDir xdg{QDir::homePath() + QStringLiteral("/xdg-XXXXXX")};
    QByteArray oldData = qgetenv("XDG_DATA_HOME");
    QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");

    DesktopEnv()
    {
        gAppTitle = QStringLiteral("Gafferly");
        qputenv("XDG_DATA_HOME", (xdg.path() + "/data").toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (xdg.path() + "/config").toLocal8Bit());
        // The desktop only offers entries whose program is there.
        QFile program(AssociatedProgramPath());
        EXPECT_TRUE(program.open(QIODevice::WriteOnly));
        program.write("#!/bin/sh\n");
        program.close();
        program.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    ~DesktopEnv()
    {
        qputenv("XDG_DATA_HOME", oldData);
        qputenv("XDG_CONFIG_HOME", oldConfig);
    }
    QString DataPath(const QString& relative) const { return xdg.path() + "/data/" + relative; }
    QByteArray DesktopEntry() const
    {
        QFile f(DataPath(QStringLiteral("applications/") + kDesktopFileName));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // What the desktop's own tool says, as a file manager would ask.
    static QString XdgMime(const QStringList& arguments)
    {
        QProcess p;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_CURRENT_DESKTOP", "GNOME");  // its content-type lookup reads the MIME database
        p.setProcessEnvironment(environment);
        p.start("xdg-mime", arguments);
        p.waitForFinished(30000);
        return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
    }
    // Another program's desktop entry that can open team files, known to the desktop.
    void AddOtherProgram() const
    {
        QDir().mkpath(DataPath("applications"));
        QFile other(DataPath("applications/another-editor.desktop"));
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.write(QByteArray("[Desktop Entry]\nType=Application\nName=Other\nExec=other %f\nMimeType=") +
                    kTeamFileMimeType + ";\n");
        other.close();
        EXPECT_EQ(QProcess::execute("update-desktop-database", {DataPath("applications")}), 0);
    }
    void SetDefault(const QString& desktopFile) const
    {
        EXPECT_EQ(QProcess::execute("xdg-mime", {"default", desktopFile, kTeamFileMimeType}), 0);
    }
};

// Every program the program starts through the platform layer, recorded instead of run.
struct ProgramRecorder {
    QStringList started;
    ProgramRecorder()
    {
        platform::SetProgramRunner([this](const QString& program, const QStringList& arguments, QString*, int) {
            started << program + QLatin1Char(' ') + arguments.join(QLatin1Char(' '));
            return 0;
        });
    }
    ~ProgramRecorder() { platform::SetProgramRunner({}); }
};

// The platform's own runner, with a limit a test can wait for in place of the program's.
int RunWithShortLimit(const QString& program, const QStringList& arguments, QString* output, int)
{
    platform::SetProgramRunner({});
    const int code = platform::RunProgram(program, arguments, output, 1500);
    platform::SetProgramRunner(&RunWithShortLimit);
    return code;
}

// The program's start, up to its main window shown, and its windows disposed of.
void StartAndClose(const TestEnv& env)
{
    env.CopyDataFile("Gafferly.Ini");
    TestEnv::SetUserSetting("Settings", "UserName", "Alan Smith");
    ASSERT_TRUE(Main({}));
    gFrmMain->MDIForm_Unload();
    delete gFrmMain;
    gFrmMain = nullptr;
    delete gFrmSplash;
    gFrmSplash = nullptr;
}

TEST(DesktopEntry, ProgramPathIsOneQuotedArgument)
{
    struct Case { const char* path; const char* exec; };
    for (const Case& c : {Case{"/opt/My Club/Gafferly", "Exec=\"/opt/My Club/Gafferly\" %f\n"},
                          Case{"/a\"b$c\\d%e`f", "Exec=\"/a\\\\\"b\\\\$c\\\\\\\\d%%e\\\\`f\" %f\n"}}) {
        const QString entry = DesktopEntryText(QString::fromUtf8(c.path), "/opt/icon.svg");
        EXPECT_TRUE(entry.contains(QString::fromUtf8(c.exec))) << entry.toStdString();
        EXPECT_TRUE(entry.contains(QStringLiteral("MimeType=") + kTeamFileMimeType + ";\n"));
    }
    EXPECT_TRUE(DesktopEntryText("/opt/a\nExec=evil", "/opt/icon.svg").isEmpty());
}

TEST(FileAssociation, NoneThenOursWithTeamFilesOfAnyCase)
{
    DesktopEnv env;
    EXPECT_FALSE(CheckFileAssociation());
    ASSERT_TRUE(RegisterFileAssociation());
    EXPECT_EQ(env.XdgMime({"query", "default", kTeamFileMimeType}), kDesktopFileName);
    // The user's own choice, not only the one entry the desktop knows for the type.
    QFile choices(env.xdg.path() + "/config/mimeapps.list");
    ASSERT_TRUE(choices.open(QIODevice::ReadOnly));
    EXPECT_TRUE(choices.readAll().contains(QByteArray(kTeamFileMimeType) + "=" + kDesktopFileName));
    EXPECT_FALSE(CheckFileAssociation());
    EXPECT_TRUE(env.DesktopEntry().contains(("Exec=\"" + AssociatedProgramPath() + "\" %f").toUtf8()));
    EXPECT_TRUE(env.DesktopEntry().contains(("Icon=" + env.ProgramDir() + "/Gafferly.svg").toUtf8()));

    env.WriteFile("ROVERS.VYD", "[Team]\nTeamName=ROVERS\n");
    EXPECT_EQ(env.XdgMime({"query", "filetype", env.Path("ROVERS.VYD")}), kTeamFileMimeType);
}

TEST(FileAssociation, OursWithAnOldPathIsWrittenAgain)
{
    DesktopEnv env;
    ASSERT_TRUE(RegisterFileAssociation());
    const QString path = env.DataPath(QStringLiteral("applications/") + kDesktopFileName);
    QFile::remove(path);
    env.WriteFile("old.desktop", DesktopEntryText("/old/place/Gafferly", "/old/place/Gafferly.svg"));
    ASSERT_TRUE(QFile::copy(env.Path("old.desktop"), path));
    EXPECT_FALSE(CheckFileAssociation());
    ASSERT_TRUE(RegisterFileAssociation());
    EXPECT_FALSE(env.DesktopEntry().contains("/old/place"));
    EXPECT_TRUE(env.DesktopEntry().contains(AssociatedProgramPath().toUtf8()));
}

TEST(FileAssociation, AnotherProgramsIsLeftAlone)
{
    DesktopEnv env;
    env.AddOtherProgram();
    env.SetDefault("another-editor.desktop");
    EXPECT_TRUE(CheckFileAssociation());
}

TEST(FileAssociation, OursStaysTheDefaultWhenAnotherProgramOffersToOpenTeamFiles)
{
    DesktopEnv env;
    ASSERT_TRUE(RegisterFileAssociation());
    env.AddOtherProgram();
    // As a file manager sees it (the generic lookup of xdg-mime cannot read a quoted program path
    // and so skips the user's choice).
    QProcess gio;
    gio.start("gio", {"mime", kTeamFileMimeType});
    ASSERT_TRUE(gio.waitForFinished(30000));
    const QString answer = QString::fromUtf8(gio.readAllStandardOutput());
    EXPECT_TRUE(answer.startsWith(QStringLiteral("Default application for \u201C%1\u201D: %2\n")
                                      .arg(kTeamFileMimeType, kDesktopFileName)))
        << answer.toStdString();
}

TEST(FileAssociation, StartWithOursInPlaceStartsNoProgram)
{
    DesktopEnv env;
    ASSERT_TRUE(RegisterFileAssociation());
    for (const char* desktop : {"", "GNOME", "KDE"}) {
        SCOPED_TRACE(desktop);
        qputenv("XDG_CURRENT_DESKTOP", desktop);
        ProgramRecorder programs;
        StartAndClose(env);
        EXPECT_EQ(programs.started, QStringList());
    }
    qunsetenv("XDG_CURRENT_DESKTOP");

    // Only what is missing or not ours brings the desktop's tools in.
    QFile::remove(env.DataPath(QStringLiteral("applications/") + kDesktopFileName));
    {
        ProgramRecorder programs;
        StartAndClose(env);
        EXPECT_EQ(programs.started, QStringList({"update-desktop-database " + env.DataPath("applications"),
                                                 QStringLiteral("xdg-mime default %1 %2").arg(kDesktopFileName, kTeamFileMimeType)}));
    }
    // Another program's, chosen by the user, is left alone.
    env.AddOtherProgram();
    env.SetDefault("another-editor.desktop");
    {
        ProgramRecorder programs;
        StartAndClose(env);
        EXPECT_EQ(programs.started, QStringList());
    }
    EXPECT_EQ(env.XdgMime({"query", "default", kTeamFileMimeType}), "another-editor.desktop");
}

// The user's association file there and unreadable (or over the limit of a read) leaves the
// default unknown: a start runs none of the desktop's tools, which would write over it, whether
// or not the association was made before; Do Association names it and takes nothing away; the
// file and the config folder stay as they were.
TEST(FileAssociation, AnAssociationFileThatCannotBeReadIsLeftAlone)
{
    for (const bool registered : {false, true})
        for (const UnreadableWay& way : kUnreadableWays) {
            SCOPED_TRACE(std::string(registered ? "registered, " : "new, ") + way.name);
            DesktopEnv env;
            if (registered)
                ASSERT_TRUE(RegisterFileAssociation());
            const QString config = env.xdg.path() + "/config";
            const QString list = config + "/mimeapps.list";
            QDir().mkpath(config);
            MakeUnreadable(list, way);
            const QString kind = EntryKind(list);
            const QByteArray entry = env.DesktopEntry();
            TestEnv::SetUserSetting("Settings", "UserName", "Alan Smith");  // the settings folder is there too
            const QStringList entries = QDir(config).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            {
                ProgramRecorder programs;
                StartAndClose(env);
                EXPECT_EQ(programs.started, QStringList());
            }
            {
                ProgramRecorder programs;
                frmSettings dialog;
                dialog.ShowSettingsTab("Program", false);
                ScriptedModal modal;
                modal.MsgBox("FILE ASSOCIATION ERROR\r\rAn error occurred whilst registering the file association. "
                             "Sorry...\r\rI am unable to read the file '" + list + "' (" + QString::fromLatin1(way.why) +
                             ")...\r\rIt has not been written over.");
                dialog.cmdAssociate->click();
                EXPECT_TRUE(modal.Done());
                EXPECT_EQ(programs.started, QStringList());
            }
            EXPECT_EQ(EntryKind(list), kind);
            EXPECT_EQ(QDir(config).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot), entries);
            EXPECT_EQ(env.DesktopEntry(), entry);
        }
}

// The desktop's tool writes the user's new list beside it and then moves it over: a run ended
// at its time limit, or one that fails, in between leaves no copy in the config folder; one that
// another program had there before the run stays.
TEST(FileAssociation, AToolStoppedHalfwayLeavesNoCopyOfTheListBehind)
{
    const struct {
        const char* what;
        const char* then;
        bool there;
    } cases[] = {
        {"ended at its time limit", "sleep 60", false},
        {"failed", "exit 1", false},
        {"another program's copy there before", "sleep 60", true},
    };
    const QByteArray path = qgetenv("PATH");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DesktopEnv env;
        const QString tools = env.Path("tools");
        ASSERT_TRUE(QDir().mkpath(tools));
        QFile tool(tools + "/xdg-mime");
        ASSERT_TRUE(tool.open(QIODevice::WriteOnly));
        tool.write(QByteArray("#!/bin/sh\nprintf '[Default Applications]\\n' > \"$XDG_CONFIG_HOME/mimeapps.list.new\"\n") +
                   c.then + "\n");
        tool.close();
        tool.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        const QString scratch = env.xdg.path() + "/config/mimeapps.list.new";
        ASSERT_TRUE(QDir().mkpath(env.xdg.path() + "/config"));
        if (c.there) {
            QFile theirs(scratch);
            ASSERT_TRUE(theirs.open(QIODevice::WriteOnly));
        }
        qputenv("PATH", (tools + ":").toLocal8Bit() + path);
        platform::SetProgramRunner(&RunWithShortLimit);
        EXPECT_FALSE(RegisterFileAssociation());
        platform::SetProgramRunner({});
        qputenv("PATH", path);
        EXPECT_EQ(QFileInfo::exists(scratch), c.there);
    }
}

TEST(FileAssociation, DoAssociationSaysHowItWent)
{
    DesktopEnv env;
    frmSettings dialog;
    dialog.ShowSettingsTab("Program", false);
    {
        ScriptedModal modal;
        modal.MsgBox("FILE ASSOCIATION\r\rYour .Vyd files have been successfully associated");
        dialog.cmdAssociate->click();
        EXPECT_EQ(modal.seen.at(0).style, platform::vbInformation);
    }
    EXPECT_EQ(env.XdgMime({"query", "default", kTeamFileMimeType}), kDesktopFileName);

    // Without the desktop's tools nothing can be registered.
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", env.Path("no-tools").toLocal8Bit());
    {
        ScriptedModal modal;
        modal.MsgBox("FILE ASSOCIATION ERROR");
        dialog.cmdAssociate->click();
        EXPECT_EQ(modal.seen.at(0).style, platform::vbCritical);
    }
    qputenv("PATH", path);
}

} // namespace
