// A file the program reads at start, at a team's open or for Create File that is there and cannot
// be read is named in a box with why, and nothing goes on from the empty file its reads would give.
#include "export/ExportEnv.h"
#include "export/ExportFiles.h"
#include "export/SessionOrders.h"
#include "export/ui/frmStartUp.h"
#include "core/UserSettings.h"
#include "platform/Settings.h"
#include "shell/OpenTeam.h"
#include "support/Unreadable.h"
#include "support/TabKeys.h"

#include <QFileInfo>
#include <QMap>

namespace {

// Every entry of a folder: a plain file by its bytes, anything else by its kind.
QMap<QString, QString> Entries(const QString& folder)
{
    QMap<QString, QString> entries;
    for (const QString& name : QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const QString path = folder + '/' + name;
        const QString kind = EntryKind(path);
        QByteArray bytes;
        entries[name] = kind.startsWith("file") && QFileInfo(path).size() < (1 << 20) && platform::ReadWholeFile(path, bytes)
                            ? QString::fromLatin1(bytes)
                            : kind;
    }
    return entries;
}

QString Why(const UnreadableWay& way) { return QString::fromLatin1(way.why); }

// An open team (ROVERS) with its fixture list and auxiliary file in the data folder.
struct OpenTeamEnv : ExportEnv {
    OpenTeamEnv()
    {
        gDataDir = Path("Files");
        gFixtureFile = Path("Files/ROVERS.Fxt");
        gAuxFile = Path("Files/ROVERS.Aux");
        WriteFile("Files/ROVERS.Fxt", "[Default List]\nDefaultList=Fixtures.Csv\n\n[Comp Status]\n\n[Fixtures]\n"
                                      "4,1,TOWN,League,,HOME,False,False,1\n");
        WriteFile("Files/ROVERS.Aux", "[Backup Settings]\nPenaltyPlayerNo=10 FORA\nYouthPlayerName=KEANE\n\n"
                                      "[Jotter]\nRing the bank.\n\n");
    }
};

// The files read at a team's open and for Create File (the page definitions only there).
struct FileCase {
    const char* name;
    const char* relative;  // in the program folder
    bool readAtOpen;
};
const FileCase kReadFiles[] = {
    {"team file", "Files/ROVERS.Vyd", true},
    {"fixture list", "Files/ROVERS.Fxt", true},
    {"auxiliary file", "Files/ROVERS.Aux", true},
    {"league settings", "Gafferly.Ini", true},
    {"page definitions", "Gafferly.Dat", false},
};

} // namespace

// Start: the league settings file unreadable ends the start with the box of a missing one,
// naming the file and why; a missing one keeps its own box.
TEST(UnreadableFiles, LeagueSettingsFileEndsTheStart)
{
    for (const UnreadableWay& way : kUnreadableWays) {
        SCOPED_TRACE(way.name);
        TestEnv env;
        env.SetUserSetting("Settings", "UserName", "Alan Smith");
        MakeUnreadable(env.Path("Gafferly.Ini"), way);
        const QString kind = EntryKind(env.Path("Gafferly.Ini"));
        ScriptedModal modal;
        modal.MsgBox("INITIALISATION FAILURE\r\rUnable to read initialisation file '" + env.Path("Gafferly.Ini") + "' (" +
                     Why(way) + ")...\r\rPlease contact Brackenfold for a new file...");
        EXPECT_FALSE(InitSettings());
        EXPECT_EQ(modal.seen.at(0).style & platform::vbCritical, platform::vbCritical);
        EXPECT_EQ(EntryKind(env.Path("Gafferly.Ini")), kind);
    }
    TestEnv env;
    ScriptedModal modal;
    modal.MsgBox("INITIALISATION FAILURE\r\rUnable to locate initialisation file '" + env.ProgramDir() + "/Gafferly.Ini '...");
    EXPECT_FALSE(InitSettings());
}

// The per-user settings file unreadable ends the start in one box that names it and why: no name
// is asked for as at a first start, nothing goes on with the options' defaults, and nothing is
// written over it. A save of the options and the start-up report, which would take the name and
// address from it, say the same.
TEST(UnreadableFiles, SettingsFileEndsTheStartAndIsNotWrittenOver)
{
    for (const UnreadableWay& way : kUnreadableWays) {
        SCOPED_TRACE(way.name);
        TestEnv env;
        env.CopyDataFile("Gafferly.Ini");
        const QString settings = platform::SettingsFilePath(gAppTitle);
        QDir().mkpath(QFileInfo(settings).absolutePath());
        MakeUnreadable(settings, way);
        const QString kind = EntryKind(settings);
        const QString line = "I am unable to read your settings file '" + settings + "' (" + Why(way) + ")...";
        {
            ScriptedModal modal;
            modal.MsgBox("INITIALISATION FAILURE\r\r" + line + "\r\rUnable to proceed...");
            EXPECT_FALSE(InitSettings());
            EXPECT_TRUE(modal.Done());
            EXPECT_EQ(modal.seen.at(0).style & platform::vbCritical, platform::vbCritical);
        }
        {
            ForgetSettingsFailure();
            ScriptedModal modal;
            modal.MsgBox("FILE SAVE ERROR\r\r" + line + "\r\rI have not written over it, so your e-mail settings could "
                         "not be saved.");
            EXPECT_FALSE(WriteSetting(setting::UserEMail, "alan@example.org", "your e-mail settings"));
            EXPECT_TRUE(modal.Done());
        }
        {
            ScriptedModal modal;
            modal.MsgBox("FILE READ ERROR\r\r" + line + "\r\rI am unable to create the start-up file...");
            LoadStartUpForm();
            EXPECT_TRUE(modal.Done());
        }
        EXPECT_EQ(EntryKind(settings), kind);
        // The next test's start finds no settings file.
        if (QFileInfo(settings).isDir() && !QFileInfo(settings).isSymLink())
            QDir(settings).removeRecursively();
        else
            QFile::remove(settings);
    }
}

// Open: the team file, its fixture list, its auxiliary file or the league settings file
// unreadable stops the open in one box that names it; no file of the team changes.
TEST(UnreadableFiles, TeamIsNotOpenedOnAFileThatCannotBeRead)
{
    for (const FileCase& file : kReadFiles) {
        if (!file.readAtOpen)
            continue;
        for (const UnreadableWay& way : kUnreadableWays) {
            SCOPED_TRACE(std::string(file.name) + " as " + way.name);
            OpenTeamEnv env;
            // The team's own youth backup is empty: an open on the auxiliary file's defaults
            // would write them over it.
            env.Set("YouthPlayer", "YouthPlayerName", "");
            ASSERT_TRUE(platform::ProfileFlushAll());
            MakeUnreadable(env.Path(file.relative), way);
            const QMap<QString, QString> before = Entries(env.Path("Files")), program = Entries(env.ProgramDir());
            env.modal.MsgBox("FILE OPEN ERROR\r\rI am unable to read the file '" + env.Path(file.relative) + "' (" + Why(way) +
                             ")...\r\rUnable to proceed...");
            EXPECT_FALSE(DataLoadTeamFile(TabSavedForTests(), env.Path("Files/ROVERS.Vyd")));
            platform::ProfileFlushAll();
            EXPECT_EQ(env.modal.seen.size(), 1u);
            EXPECT_EQ(Entries(env.Path("Files")), before);
            EXPECT_EQ(Entries(env.ProgramDir()), program);
        }
    }
}

// A counter of the team (MPs, PPs, apprentices discovered) is a whole number of the readers'
// 16-bit kind: one stored beyond it is refused at the open, naming the file, key and value, as
// a squad column is, instead of being cut later; one within opens.
TEST(OpenTeam, ACounterBeyondItsFieldIsRefusedNamingKeyAndValue)
{
    struct Case {
        const char* key;
        const char* value;
        bool opens;
    };
    const Case cases[] = {
        {"MPS", "40000", false}, {"MPS", "99999", false},     {"PPS", "32768", false}, {"Discovered", "99999", false},
        {"MPS", "-40000", false}, {"MPS", "32767", true},      {"PPS", "", true},       {"Discovered", "0", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        OpenTeamEnv env;
        env.Set("Team", c.key, c.value);
        ASSERT_TRUE(platform::ProfileFlushAll());
        const QByteArray team = env.ReadFile("Files/ROVERS.Vyd");
        if (!c.opens)
            env.modal.MsgBox("FILE OPEN ERROR\r\rError (6) Overflow\r\rFile : " + env.Path("Files/ROVERS.Vyd") +
                             "\rSection : Team\rKey : " + c.key + "\rValue : " + c.value + "\r\rUnable to proceed...");
        EXPECT_EQ(DataLoadTeamFile(TabSavedForTests(), env.Path("Files/ROVERS.Vyd")), c.opens);
        EXPECT_TRUE(env.modal.Done());
        if (!c.opens)
            EXPECT_EQ(env.ReadFile("Files/ROVERS.Vyd"), team);
    }
}

// Create File: any file the orders or the document are read from that cannot be read stops it
// before anything is written, in one box that names it.
TEST(UnreadableFiles, CreateFileWritesNothingFromAFileThatCannotBeRead)
{
    for (const FileCase& file : kReadFiles) {
        for (const UnreadableWay& way : kUnreadableWays) {
            SCOPED_TRACE(std::string(file.name) + " as " + way.name);
            OpenTeamEnv env;
            ASSERT_TRUE(platform::ProfileFlushAll());
            MakeUnreadable(env.Path(file.relative), way);
            const QMap<QString, QString> before = Entries(env.Path("Files"));
            const QString line = "I am unable to read the file '" + env.Path(file.relative) + "' (" + Why(way) + ")...";
            if (QString(file.relative) == "Gafferly.Dat")
                env.modal.MsgBox("UNABLE TO READ FILE\r\r" + line + "\r\rThis file contains my Rich Text definitions.");
            else
                env.modal.MsgBox("FILE READ ERROR\r\r" + line + "\r\rI am unable to create the export file...");
            CreateExportFiles(TabSavedForTests(), false);
            platform::ProfileFlushAll();
            EXPECT_EQ(env.modal.seen.size(), 1u);
            EXPECT_EQ(env.ExportFiles(), QStringList());
            EXPECT_EQ(Entries(env.Path("Files")), before);
        }
    }
}

// A file that only the running action meets (not one of the team's own) is caught by the watch
// over its reads: the league settings file replaced while the orders are read.
TEST(UnreadableFiles, ReadsOfTheOrdersAreWatched)
{
    OpenTeamEnv env;
    platform::ProfileReadFailures unread;
    MakeUnreadable(env.Path("Gafferly.Ini"), kUnreadableWays[0]);
    (void)ReadSessionOrders(3);
    ASSERT_EQ(unread.All().size(), 1u);
    EXPECT_EQ(unread.All()[0].path, env.Path("Gafferly.Ini"));
}
