/*
 * Tests how a team's templates are saved, loaded, listed and deleted in Template.Ini, where each
 * club has a section of name=team-string lines. Each ScriptedModal lists, in order, the message
 * boxes, input boxes and dialogs a step must raise, gives the scripted answers, and records what
 * was shown in seen. A ScriptedModal with no steps expects no prompt at all. TemplateEnv loads the
 * board with the standard squad under the club name ROVERS, so every save lands in the [ROVERS]
 * section.
 */
#include "core/LoadSaveIni.h"
#include "match/MatchBoard.h"
#include "match/MatchTestEnv.h"
#include "match/TeamTemplates.h"
#include "match/ui/frmTab5.h"
#include "match/ui/frmTemplate.h"
#include "support/ScriptedModal.h"

#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace match;

namespace {

// Sets up the squad and gTeamName before board.Load(), so the board starts from that squad and
// club.
struct TemplateEnv : MatchEnv {
    MatchBoard board;
    TemplateEnv()
    {
        StandardSquad();
        gTeamName = "ROVERS";
        board.Load();
    }
    // Reads the raw bytes, so the tests can check exact CRLF line endings and the order of the
    // keys.
    QString File() const { return QString::fromLatin1(ReadFile("Template.Ini")); }
};

TEST(Templates, SaveAsksForAGoodNameAndOverwritesOnlyWhenTold)
{
    TemplateEnv env;
    MatchBoard& b = env.board;
    {
        ScriptedModal script;
        script.MsgBox("NOT A FULL TEAM\r\rYou can only save full teams as templates...");
        b.SaveTemplate();
    }
    PickEleven(b, "4-4-2", 15);
    const QString team442 = b.GetTeamString();
    // A 64-character name is accepted and one of 65 is refused, so 64 is the limit after trimming.
    const QString longest = QString(64, 'x');
    {
        // Refused names are asked again; blanks around a name do not count.
        ScriptedModal script;
        // Each refused name raises one warning and then one more input; the fifth answer, trimmed
        // of its blanks, is saved.
        script.Input("Please enter a name for this template...", "bad [name")
            .MsgBox("ILLEGAL CHARACTER\r\rYou have used an illegal character '[' in your description...")
            .Input("Please", "a=b")
            .MsgBox("ILLEGAL CHARACTER\r\rYou have used an illegal character '=' in")
            .Input("Please", " ;comment")
            .MsgBox("ILLEGAL CHARACTER\r\rYou have used an illegal character ';' in")
            .Input("Please", longest + "y")
            .MsgBox("TOOOOOOO LONG\r\rYour description is too long...\r\rPlease re-enter...")
            .Input("Please", "  " + longest + "  ");
        b.SaveTemplate();
        EXPECT_EQ(script.seen[0].title, "Save Template as...");
        EXPECT_EQ(script.seen[0].proposed, "4-4-2");
        EXPECT_EQ(script.seen[1].style, platform::vbExclamation);
    }
    // The section comes from gTeamName, the key is the trimmed name and the value is the board's
    // team string, each line ending in CRLF.
    EXPECT_EQ(env.File(), "[ROVERS]\r\n" + longest + "=" + team442 + "\r\n");
    EXPECT_EQ(b.TemplateName, longest);
    EXPECT_FALSE(b.TeamChanged);
    EXPECT_EQ(b.Status(), longest + " Saved...");

    // The second save offers to overwrite the first: No asks for another name.
    b.TemplateName = "4-4-2";
    {
        ScriptedModal script;
        b.SaveTemplate();  // nothing of that name yet: written without a question
    }
    // Sends the first forward back to the squad list and drops player 16 in his place, so attack
    // differs from team442.
    MatchEnv::Move(b, {kFW, 0}, {kSquadList, 0});
    MatchEnv::Drop(b, 16, kFW, 0);
    const QString attack = b.GetTeamString();
    {
        ScriptedModal script;
        script.MsgBox("TEMPLATE ALREADY EXISTS\r\rThe template '4-4-2' already exists...\r\rDo you want to overwrite "
                      "the existing template with this team ?",
                      platform::vbNo)
            .Input("Please", "");  // an empty name ends the save
        b.SaveTemplate();
        EXPECT_EQ(script.seen[0].style, platform::vbYesNoCancel | platform::vbQuestion | platform::vbDefaultButton3);
    }
    EXPECT_EQ(b.TemplateName, "");
    // Cancel, Escape and the close box leave the file as it was and keep the name typed.
    const QString before = env.File();
    // Each run clears TemplateName, so the input box comes before the overwrite question.
    for (const int answer : {int(platform::vbCancel), ScriptedModal::kEscape, ScriptedModal::kCloseBox}) {
        SCOPED_TRACE(answer);
        b.TemplateName.clear();
        ScriptedModal script;
        script.Input("Please", "4-4-2").MsgBox("TEMPLATE ALREADY EXISTS", answer);
        b.SaveTemplate();
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(env.File(), before);
        EXPECT_EQ(b.TemplateName, "4-4-2");
        // Nothing was written, so the board still counts as changed.
        EXPECT_TRUE(b.TeamChanged);
    }
    // The stored 4-4-2 still holds the team saved before the move.
    EXPECT_EQ(IniRead(TemplateFilePath(), "ROVERS", "4-4-2"), team442);
    {
        ScriptedModal script;
        // TemplateName is still "4-4-2" from the loop, so the overwrite question comes first; No
        // leads to a new name, which is then saved as a new key.
        script.MsgBox("TEMPLATE ALREADY EXISTS", platform::vbNo).Input("Please", "4-4-2 Attack");
        b.SaveTemplate();
    }
    {
        ScriptedModal script;
        b.TemplateName = "4-4-2";
        // Yes replaces the value in place: 4-4-2 keeps its place ahead of 4-4-2 Attack, as the
        // expected file shows.
        script.MsgBox("TEMPLATE ALREADY EXISTS", platform::vbYes);
        b.SaveTemplate();
    }
    EXPECT_EQ(env.File(), "[ROVERS]\r\n" + longest + "=" + team442 + "\r\n4-4-2=" + attack + "\r\n4-4-2 Attack=" +
                              attack + "\r\n");
}

TEST(Templates, LoadPicksTheTeamAndABadTemplateLeavesTheSelection)
{
    TemplateEnv env;
    MatchBoard& b = env.board;
    const QString saved = TeamString({{18, kGK}, {2, kSW}, {3, kDF}, {4, kDF}, {5, kDF}, {8, kMF}, {9, kMF},
                                      {10, kMF}, {11, kMF}, {13, kFW}, {14, kFW}, {1, kSub}});
    // Uses LF endings and puts a Mine key in another club's section; only the ROVERS entry may be
    // loaded, and Broken has an empty value.
    env.WriteFile("Template.Ini", "[OTHERS]\nMine=0140\n[ROVERS]\nMine=" + saved + "\nBroken=\n");
    PickEleven(b, "4-4-2", 15);
    const QString before = b.GetTeamString();
    // Sets a filter, so the test can show that a good load resets it to index 0.
    b.SelectFilter(1);  // goalkeepers only

    {
        ScriptedModal script;
        script.MsgBox("TEMPLATE RETRIEVAL ERROR\r\rError retrieving requested template 'Broken' from "
                      "file...\r\rOperation cancelled...");
        // The empty value is an error, so the current eleven and the PickedCount of 11 stay as
        // they were.
        b.LoadTemplate("Broken");
        EXPECT_EQ(script.seen[0].style, platform::vbCritical);
    }
    EXPECT_EQ(b.GetTeamString(), before);
    EXPECT_EQ(b.PickedCount, 11);

    ScriptedModal none;
    b.LoadTemplate("Mine");
    EXPECT_EQ(b.GetTeamString(), saved);
    EXPECT_EQ(b.cboTypes.Index, 0);
    EXPECT_EQ(b.lstSquad.size(), 5);  // 6, 7, 12, 15 and 16 are not in the template
    EXPECT_EQ(MatchEnv::Usage(15), "   ");
    EXPECT_EQ(MatchEnv::Usage(18), "P  ");
    EXPECT_FALSE(b.TeamChanged);
    EXPECT_EQ(b.TemplateName, "Mine");
    EXPECT_EQ(b.Status(), "Mine Loaded...");
}

TEST(Templates, DeleteKeepsLongerNamesAndOtherClubs)
{
    TemplateEnv env;
    const QString before = "; kept as it is\r\n[UNITED]\r\n4-4-2=0101\r\n[Rovers]\r\n4-4-2 Attack=0102\r\n"
                           "4-4-2=0103\r\nSW-3-4-2=0104\r\n[LAST]\r\n4-4-2=0105\r\n";
    env.WriteFile("Template.Ini", before);
    // The section name [Rovers] matches ROVERS, so the lookup ignores case, and the names come in
    // file order.
    EXPECT_EQ(TemplateNames(TemplateFilePath(), "ROVERS"), QStringList({"4-4-2 Attack", "4-4-2", "SW-3-4-2"}));
    // Only the exact key goes: 4-4-2 Attack in the same section and 4-4-2 in UNITED and LAST stay.
    ASSERT_TRUE(DeleteTemplate(TemplateFilePath(), "ROVERS", "4-4-2"));
    QString after = before;
    // The rest of the file, the leading comment line included, must stay byte for byte the same.
    after.remove("4-4-2=0103\r\n");
    EXPECT_EQ(env.File(), after);
    EXPECT_EQ(TemplateNames(TemplateFilePath(), "ROVERS"), QStringList({"4-4-2 Attack", "SW-3-4-2"}));
    EXPECT_EQ(TemplateNames(TemplateFilePath(), "UNITED"), QStringList({"4-4-2"}));
}

// The chooser on the Match tab: a template picked from the list, the prompt for no choice,
// cancelling, and a club without templates.
TEST(Templates, ChooserOnTheMatchTab)
{
    TemplateEnv env;
    const QString saved = TeamString({{1, kGK}, {3, kDF}, {4, kDF}, {5, kDF}, {6, kDF}, {8, kMF}, {9, kMF},
                                      {10, kMF}, {11, kMF}, {13, kFW}, {14, kFW}});
    frmTab5 form;
    {
        ScriptedModal script;
        // Loading the form must raise no prompt while no Template.Ini exists.
        form.Form_Load();
    }
    auto* loadButton = form.findChild<QPushButton*>("cmdLoadTemplate");
    auto* deleteButton = form.findChild<QPushButton*>("cmdDeleteTemplate");
    {
        ScriptedModal script;
        // With no file yet, the load button only tells the user that there are no templates.
        script.MsgBox("NO TEMPLATES LOCATED FOR THIS TEAM\r\rI was unable to locate any saved templates...");
        loadButton->click();
    }
    env.WriteFile("Template.Ini", "[ROVERS]\nFirst=" + saved + "\nSecond=0140\n");
    {
        ScriptedModal script;
        script.Dialog([](QDialog* d) {
            auto* chooser = qobject_cast<frmTemplate*>(d);
            EXPECT_EQ(chooser->windowTitle(), "Please select a Template to Load");
            EXPECT_EQ(chooser->lstTemplate->count(), 2);
            // OK with no row chosen raises the message scripted below, and the chooser stays open.
            chooser->cmdOK->click();  // nothing chosen: asked again
            chooser->lstTemplate->setCurrentRow(0);
            chooser->cmdOK->click();
            return chooser->result();
        });
        script.MsgBox("Choose a template or cancel...");
        loadButton->click();
    }
    EXPECT_EQ(form.Board().GetTeamString(), saved);
    // The fourth kDF entry in saved is player 6, so the fourth defender label shows his text.
    EXPECT_EQ(form.BoardView()->labDF[3]->text(), gSquad[DataGetPlayerDim(6)].DisplayText);

    // Cancelling loads nothing, though a template was loaded before and one is chosen in the
    // list; Escape and the close box are Cancel.
    form.Board().UnpickAll();
    const auto choose = [](QDialog* d) { qobject_cast<frmTemplate*>(d)->lstTemplate->setCurrentRow(0); };
    // Leaves the chooser in three ways: by the cmdCancel button, by Escape and by the close box,
    // each after a row was chosen.
    for (const int leave : {0, ScriptedModal::kEscape, ScriptedModal::kCloseBox}) {
        SCOPED_TRACE(leave);
        ScriptedModal script;
        FillAndLeave(script, leave, choose, "cmdCancel");
        loadButton->click();
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(form.Board().GetTeamString(), "");
    }
    // Nor is anything deleted.
    const QString file = env.File();
    for (const int leave : {ScriptedModal::kEscape, ScriptedModal::kCloseBox}) {
        ScriptedModal script;
        // Only Escape and the close box are tried here; each must leave the file unchanged.
        script.Dialog(leave, choose);
        deleteButton->click();
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(env.File(), file);
    }

    {
        ScriptedModal script;
        script.Dialog([](QDialog* d) {
            auto* chooser = qobject_cast<frmTemplate*>(d);
            EXPECT_EQ(chooser->windowTitle(), "Please select a Template to Delete");
            chooser->lstTemplate->setCurrentRow(1);
            // A double click on row 1 (Second) confirms the delete without OK.
            chooser->lstTemplate_DblClick();
            return chooser->result();
        });
        deleteButton->click();
    }
    // The deleted key is gone, and the file is rewritten with CRLF endings.
    EXPECT_EQ(env.File(), "[ROVERS]\r\nFirst=" + saved + "\r\n");
}

} // namespace
