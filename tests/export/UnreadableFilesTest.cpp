// A file the program reads at start, at a team's open or for Create File that is there and cannot
// be read is named in a box with why, and nothing goes on from the empty file its reads would give.
#include "export/ExportEnv.h"
#include "export/ExportFiles.h"
#include "export/SessionOrders.h"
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
            EXPECT_FALSE(DataLoadTeamFile(env.Path("Files/ROVERS.Vyd")));
            platform::ProfileFlushAll();
            EXPECT_EQ(env.modal.seen.size(), 1u);
            EXPECT_EQ(Entries(env.Path("Files")), before);
            EXPECT_EQ(Entries(env.ProgramDir()), program);
        }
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
