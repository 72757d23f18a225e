// A save path added later is in the crash table, or this test names it: every save function the
// program's call graph finds must be claimed by a row that runs it.
#include "crash/CrashTable.h"
#include "support/SaveGraph.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

QString SourceRoot() { return QDir::cleanPath(RepoDataDir() + QStringLiteral("/..")); }

// Save functions that no row runs yet, each with why its writes are still of a kind a row runs.
// An entry stays only while the graph finds it and no row claims it.
const char* const kThroughTheCache =
    "its changes join the profile cache and reach the disk at the flush the tab rows run";
const char* const kFirstStart =
    "the name the first start asks for, written through the settings writer the options row runs";
const char* const kProgramStart =
    "the program's start: the first start's name through the settings writer the options row runs, and the file "
    "association its row runs";
const struct {
    const char* function;
    const char* why;
} kNoRowYet[] = {
    {"src/club/CoachingBoard.cpp:CoachingBoard::cboCaptain_Click", kThroughTheCache},
    {"src/club/ui/frmTab1.cpp:frmTab1::cboCaptain_Click", kThroughTheCache},
    {"src/club/ScoutingDept.cpp:ScoutingDeptBoard::SaveScoutingOrders", kThroughTheCache},
    {"src/fixtures/FixtureRules.cpp:ResetMatchOrders", kThroughTheCache},
    {"src/international/IntSquadBoard.cpp:IntSquadBoard::SaveMatchOrders", kThroughTheCache},
    {"src/international/ui/frmIntOrders.cpp:frmIntOrders::SaveOrders", kThroughTheCache},
    {"src/international/ui/frmIntOrders.cpp:frmIntOrders::cboCaptain_Click", kThroughTheCache},
    {"src/international/ui/frmIntSquad.cpp:frmIntSquad::SaveOrders", kThroughTheCache},
    {"src/international/ui/frmIntSquad.cpp:frmIntSquad::cmdDeleteTemplate_Click", kThroughTheCache},
    {"src/international/ui/frmIntSquad.cpp:frmIntSquad::cmdSaveTemplate_Click", kThroughTheCache},
    {"src/match/MatchSquad.cpp:SelectionBoard::SaveTemplate", kThroughTheCache},
    {"src/match/TeamTemplates.cpp:DeleteTemplate", kThroughTheCache},
    {"src/match/ui/MarkingPanel.cpp:DeleteChosenTemplate", kThroughTheCache},
    {"src/match/ui/frmTab5.cpp:frmTab5::cmdDeleteTemplate_Click", kThroughTheCache},
    {"src/match/ui/frmTab5.cpp:frmTab5::cmdGetOpponents_Click", kThroughTheCache},
    {"src/match/ui/frmTab5.cpp:frmTab5::cmdSaveTemplate_Click", kThroughTheCache},
    {"src/match/ui/frmTab5.cpp:frmTab5::cmdScoutingDept_Click", kThroughTheCache},
    {"src/match/ui/frmTab5.cpp:frmTab5::ShowScoutingDept", kThroughTheCache},
    {"src/shell/Options.cpp:FitSeasonToSessions",
     "writes the session number only when it is beyond the season, which the options refuse before any count is "
     "kept and the open puts back within it"},
    {"src/shell/ui/frmSettings.cpp:frmSettings::cmdDirectory_Click",
     "the options form's button for the team's folder, which hands on to the move its row runs"},
    {"src/core/Gafferly.cpp:InitSettings", kFirstStart},
    {"src/core/ui/Main.cpp:Main", kProgramStart},
    {"src/main.cpp:main", kProgramStart},
    {"src/core/ui/TabManagement.cpp:BuildTabStrip",
     "its own leave of the tab finds the tab left by its callers already: the door the tab rows run"},
    {"src/shell/ui/frmMain.cpp:frmMain::MDIForm_Activate",
     "the team named at the start, opened by the same function as File > Open, whose rows run it"},
    {"src/shell/ui/frmSettings.cpp:frmSettings::cmdAssociate_Click",
     "the options form's button for the file association, whose row runs its writer"},
    {"src/export/ui/frmStartUp.cpp:frmStartUp::cmdCreate_Click",
     "the start-up form's button for the start-up files, whose row runs their writer"},
    {"src/club/ui/frmScoutingDept.cpp:frmScoutingDept::cmdUpdateAsc_Click",
     "the department's button for the print-out's store, which the import row runs"},
    {"src/club/ui/frmScoutingDept.cpp:frmScoutingDept::cmdFixtures_Click",
     "the department's fixture list, loaded as the rows that open it load it"},
};

QSet<QString> NoRowYet()
{
    QSet<QString> keys;
    for (const auto& entry : kNoRowYet)
        keys << QString::fromLatin1(entry.function);
    return keys;
}

QSet<QString> Claimed()
{
    QSet<QString> claimed;
    for (const CrashRow& row : CrashRows())
        for (const char* covered : row.covers)
            claimed << QString::fromLatin1(covered);
    return claimed;
}

QString Listed(const QSet<QString>& keys)
{
    QStringList list(keys.begin(), keys.end());
    list.sort();
    return list.join(QStringLiteral("\n  "));
}

const SaveGraph& ProgramGraph()
{
    static const SaveGraph graph = [] {
        SaveGraph g;
        g.AddSources(SourceRoot());
        return g;
    }();
    return graph;
}

TEST(CrashTableCoverage, EverySaveFunctionIsARowOfTheTable)
{
    const QSet<QString> saves = ProgramGraph().SaveFunctions();
    ASSERT_GT(ProgramGraph().FileCount(), 100) << "the sources were not found under " << SourceRoot().toStdString();
    EXPECT_TRUE(ProgramGraph().Misread().isEmpty()) << "sources the call graph could not read:\n  "
                                                    << ProgramGraph().Misread().join(QStringLiteral("\n  ")).toStdString();
    const QSet<QString> claimed = Claimed();
    const QSet<QString> unclaimed = saves - claimed - NoRowYet();
    EXPECT_TRUE(unclaimed.isEmpty()) << "save paths that no row of the crash table runs:\n  "
                                     << Listed(unclaimed).toStdString();
    // A claim or an entry that names no save function any more (renamed, moved) covers nothing,
    // and a path a row runs is no longer waiting for one.
    const QSet<QString> stale = (claimed + NoRowYet()) - saves;
    EXPECT_TRUE(stale.isEmpty()) << "claimed or listed, but not save functions of the sources:\n  "
                                 << Listed(stale).toStdString();
    EXPECT_TRUE((claimed & NoRowYet()).isEmpty()) << "listed as run by no row, but claimed:\n  "
                                                  << Listed(claimed & NoRowYet()).toStdString();
    const QSet<QString> gone = SaveGraph::NotSaves() - ProgramGraph().Functions();
    EXPECT_TRUE(gone.isEmpty()) << "taken for no save, but not functions of the sources:\n  " << Listed(gone).toStdString();
}

// Scratch saves a later change could add, each beside the program's own sources: the graph finds
// the function that saves, however it reaches the writer, and no row claims it.
TEST(CrashTableCoverage, ScratchSavesAreFound)
{
    const QString folder = QStringLiteral(GAFFERLY_TEST_DATA_DIR "/../crash/data/savepaths");
    struct Scratch {
        const char* fixture;
        const char* as;
    };
    const struct {
        std::vector<Scratch> files;
        QStringList found;  // the functions that save, in those files
    } cases[] = {
        {{{"profile_writes.cpp.txt", "src/club/ScratchNotes.cpp"}},
         {QStringLiteral("src/club/ScratchNotes.cpp:SaveNotes"), QStringLiteral("src/club/ScratchNotes.cpp:SaveFlag"),
          QStringLiteral("src/club/ScratchNotes.cpp:SaveLines"),
          QStringLiteral("src/club/ScratchNotes.cpp:RememberFolder"),
          QStringLiteral("src/club/ScratchNotes.cpp:SaveSection")}},
        {{{"save_helper.cpp.txt", "src/fixtures/ScratchMove.cpp"}},
         {QStringLiteral("src/fixtures/ScratchMove.cpp:MoveOrdersWithList"),
          QStringLiteral("src/fixtures/ScratchMove.cpp:KeepPressText")}},
        // A helper's thin wrapper in the helper's own file still hands its callers' saves on.
        {{{"wrapper_helper.cpp.txt", "src/core/ScratchNotes.cpp"},
          {"wrapper_caller.cpp.txt", "src/club/ScratchTab.cpp"}},
         {QStringLiteral("src/core/ScratchNotes.cpp:StageNotesBody"),
          QStringLiteral("src/club/ScratchTab.cpp:SaveNotesTab")}},
        {{{"header_and_class.h.txt", "src/match/ScratchBoard.h"}},
         {QStringLiteral("src/match/ScratchBoard.h:SaveTactic"),
          QStringLiteral("src/match/ScratchBoard.h:ScratchBoard::Save"),
          QStringLiteral("src/match/ScratchBoard.h:ScratchBoard::Nested::Keep")}},
        {{{"lambda.cpp.txt", "src/shell/ui/ScratchForm.cpp"}},
         {QStringLiteral("src/shell/ui/ScratchForm.cpp:ScratchForm::ScratchForm"),
          QStringLiteral("src/shell/ui/ScratchForm.cpp:ScratchForm::Export")}},
        // A name that a saving class shares: only calls that can reach that class are saves.
        {{{"journal.h.txt", "src/core/ScratchJournal.h"},
          {"same_names.cpp.txt", "src/shell/ScratchTitles.cpp"},
          {"unrelated.cpp.txt", "src/print/ScratchSheet.cpp"}},
         {QStringLiteral("src/core/ScratchJournal.h:ScratchJournal::Write"),
          QStringLiteral("src/shell/ScratchTitles.cpp:KeepJournal")}},
        // An override the caller's file does not see, called through a base it does see.
        {{{"destination.h.txt", "src/print/ScratchDestination.h"},
          {"file_destination.cpp.txt", "src/print/ScratchFileDestination.cpp"},
          {"through_base.cpp.txt", "src/print/ScratchEnd.cpp"}},
         {QStringLiteral("src/print/ScratchFileDestination.cpp:ScratchFileDestination::Finish"),
          QStringLiteral("src/print/ScratchEnd.cpp:EndScratchPrint")}},
        // The writers are what the writers' header declares: the append helper is one of them, and
        // the debug log its one caller that saves nothing of the manager's.
        {{{"append_helper.cpp.txt", "src/club/ScratchDiary.cpp"}},
         {QStringLiteral("src/club/ScratchDiary.cpp:KeepDiary")}},
        // A writer beside the checked ones that the header does not declare writes on its own.
        {{{"writers_file_new.cpp.txt", kWritersFile}, {"quick_caller.cpp.txt", "src/core/ScratchQuick.cpp"}},
         {QStringLiteral("src/platform/AtomicFile.cpp:WriteFileQuick"),
          QStringLiteral("src/core/ScratchQuick.cpp:SaveSquadQuickly")}},
        // So does a raw write in the settings file, beside its lock file's.
        {{{"settings_raw.cpp.txt", "src/platform/Settings.cpp"}, {"place_caller.cpp.txt", "src/core/ui/ScratchPlace.cpp"}},
         {QStringLiteral("src/platform/Settings.cpp:SaveWindowPlace"),
          QStringLiteral("src/core/ui/ScratchPlace.cpp:KeepWindowPlace")}},
    };
    for (const auto& c : cases) {
        SaveGraph graph = ProgramGraph();
        for (const Scratch& file : c.files) {
            QFile source(folder + QLatin1Char('/') + QLatin1String(file.fixture));
            ASSERT_TRUE(source.open(QIODevice::ReadOnly)) << file.fixture;
            graph.Add(QLatin1String(file.as), QString::fromUtf8(source.readAll()));
        }
        const QSet<QString> unclaimed = graph.SaveFunctions() - Claimed();
        QSet<QString> scratch;
        for (const QString& key : unclaimed)
            for (const Scratch& file : c.files)
                if (key.startsWith(QLatin1String(file.as) + u':'))
                    scratch << key;
        const QSet<QString> expected(c.found.begin(), c.found.end());
        EXPECT_EQ(scratch, expected) << c.files.front().fixture << ": found\n  " << Listed(scratch).toStdString();
    }
}

} // namespace
