#include <QFile>
#include "core/LoadSaveIni.h"
#include "fixtures/FixtureFile.h"
#include "match/MatchTestEnv.h"
#include "match/ui/frmTab5.h"
#include "support/ScriptedModal.h"
#include "support/WidgetDump.h"
#include "support/TabKeys.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QCheckBox>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace match;

namespace {

struct TabEnv : MatchEnv {
    TabEnv()
    {
        StandardSquad();
        gClientWidth = 1200;
        gClientHeight = 760;
    }
};

QListWidgetItem* ItemOf(QListWidget* list, int playerNo)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text().left(2).trimmed().toInt() == playerNo)
            return list->item(i);
    return nullptr;
}

// The drag's own event loop needs a real pointer, which the offscreen platform has not: the
// drop reaches the target as the window system would deliver it, with the drag's data.
void DeliverTo(QWidget* target, bool withLeave = false)
{
    auto* view = target->parentWidget();
    while (view && !qobject_cast<SelectionBoardView*>(view))
        view = view->parentWidget();
    ASSERT_NE(view, nullptr);
    static_cast<SelectionBoardView*>(view)->RunDrag = [target, withLeave](QMimeData* data, QWidget*) {
        const QPoint at = target->rect().center();
        QDragEnterEvent enter(at, Qt::MoveAction | Qt::LinkAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        if (withLeave) {
            QDragLeaveEvent leave;
            QApplication::sendEvent(target, &leave);
        } else {
            QDropEvent drop(QPointF(at), Qt::MoveAction | Qt::LinkAction, data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &drop);
        }
        delete data;
    };
}

// Press on a widget, move past the drag distance, release: the manager's drag.
void DragWithMouse(QWidget* from, QPoint at)
{
    QTest::mousePress(from, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseMove(from, at + QPoint(QApplication::startDragDistance() + 5, 0));
    QTest::mouseRelease(from, Qt::LeftButton, Qt::NoModifier, at);
}

TEST(MatchTab, DragAndDropOnTheWidgets)
{
    TabEnv env;
    ScriptedModal none;
    frmTab5 form;
    form.Form_Load();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    auto* list = form.findChild<QListWidget*>("lstSquad");
    auto* gk = form.findChild<SlotLabel*>("labGK");
    auto* df0 = form.findChild<SlotLabel*>("labDF0");
    ASSERT_TRUE(list && gk && df0);
    EXPECT_EQ(list->font().family(), BoardFont().family());
    EXPECT_TRUE(list->font().fixedPitch());
    EXPECT_EQ(list->toolTip(), "Players available for this match...");

    // The keeper from the list to his slot.
    QListWidgetItem* keeper = ItemOf(list, 1);
    ASSERT_NE(keeper, nullptr);
    DeliverTo(gk);
    DragWithMouse(list->viewport(), list->visualItemRect(keeper).center());
    EXPECT_EQ(gk->text(), gSquad[DataGetPlayerDim(1)].DisplayText);
    EXPECT_EQ(ItemOf(list, 1), nullptr);
    EXPECT_EQ(form.findChild<QLabel*>("labPicked")->text(), "1 Picked");
    EXPECT_EQ(form.findChild<QPushButton*>("cmdAutoSelect")->text(), "&Unpick-all");
    EXPECT_EQ(form.findChild<QLabel*>("labST1" + QString::number(kGK))->text(), "10");

    // A midfielder into defence: out of position, pale cyan.
    DeliverTo(df0);
    DragWithMouse(list->viewport(), list->visualItemRect(ItemOf(list, 12)).center());
    EXPECT_EQ(df0->text(), gSquad[DataGetPlayerDim(12)].DisplayText);
    EXPECT_EQ(PaintedBack(df0), PaleCyan());
    EXPECT_EQ(form.Board().Squad[form.Board().SquadIndexOf(12)].Line, kDF);

    // The spare keeper onto the defender's slot: refused, the occupant stays.
    DeliverTo(df0);
    DragWithMouse(list->viewport(), list->visualItemRect(ItemOf(list, 18)).center());
    EXPECT_EQ(df0->text(), gSquad[DataGetPlayerDim(12)].DisplayText);
    EXPECT_NE(ItemOf(list, 18), nullptr);

    // Hovering: the slot turns yellow while a player is over it and back when he leaves.
    DeliverTo(df0, true);
    DragWithMouse(list->viewport(), list->visualItemRect(ItemOf(list, 3)).center());
    EXPECT_EQ(PaintedBack(df0), PaleCyan());

    // From the slot back to the list.
    DeliverTo(list->viewport());
    DragWithMouse(df0, df0->rect().center());
    EXPECT_EQ(df0->text(), "");
    EXPECT_NE(ItemOf(list, 12), nullptr);
    EXPECT_EQ(PaintedBack(df0), LightYellow());
    EXPECT_EQ(form.Board().GetTeamString(), "010");
    EXPECT_EQ(MatchEnv::Usage(12), "   ");

    // A drop carrying another board's drag is not taken.
    QMimeData foreign;
    foreign.setData(SelectionBoardView::MimeType(), "-1,0,13");
    QDropEvent drop(QPointF(5, 5), Qt::MoveAction, &foreign, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form.findChild<SlotLabel*>("labFW0"), &drop);
    EXPECT_FALSE(drop.isAccepted());
    EXPECT_EQ(form.Board().GetTeamString(), "010");
}

TEST(MatchTab, LeavingWritesTheSectionAndANewTabShowsTheSameTeam)
{
    TabEnv env;
    ScriptedModal none;
    gFixtureFile = env.Path("team.Fxt");
    {
        frmTab5 form;
        form.Form_Load();
        MatchEnv::Drop(form.Board(), 1, kGK);
        MatchEnv::Drop(form.Board(), 3, kDF, 0);
        form.Board().txtAgg[kDF].Text = "2";
        form.Board().ValidateAggression(kDF, true);
        // Shown and activated again: nothing is read a second time.
        form.show();
        form.Form_Activate();
        form.Form_Load();
        EXPECT_EQ(form.Board().GetTeamString(), "010032");
        form.Form_Unload(TabFormKeyForTests());
    }
    EXPECT_FALSE(QFileInfo::exists(gFixtureFile));  // no fixture list, no fixture file
    IniSetFile(gTeamFile, "Match1");
    EXPECT_EQ(IniReadKey("Team"), "010032");

    frmTab5 again;
    again.Form_Load();
    EXPECT_EQ(again.Tag, "Loaded");
    EXPECT_EQ(again.findChild<QLabel*>("labGK")->text(), gSquad[DataGetPlayerDim(1)].DisplayText);
    EXPECT_EQ(again.findChild<QLabel*>("labDF0")->text(), gSquad[DataGetPlayerDim(3)].DisplayText);
    EXPECT_EQ(again.findChild<QLineEdit*>("txtAgg2")->text(), "2");
    EXPECT_EQ(again.findChild<QLabel*>("labST2" + QString::number(kDF))->text(), "11");

    // With a fixture list the fixture file is written as the tab is left.
    gFixturesLoaded = true;
    gNoSessions = 16;
    gFixtures.assign(17, SessionFixturesRec{});
    again.Form_Unload(TabFormKeyForTests());
    EXPECT_TRUE(QFileInfo::exists(gFixtureFile));

    // A tab whose load never ran writes nothing.
    const QByteArray before = env.ReadFile("team.Vyd");
    frmTab5 unloaded;
    unloaded.Form_Unload(TabFormKeyForTests());
    EXPECT_EQ(env.ReadFile("team.Vyd"), before);
}

// Unloaded before its load finished, the tab still saves the fixture list it has loaded.
TEST(MatchTab, UnloadBeforeTheLoadFinishedSavesTheFixtureList)
{
    TabEnv env;
    ScriptedModal none;
    gFixtureFile = env.Path("ROVERS.Fxt");
    gFixturesLoaded = true;
    gFixtures.assign(size_t(std::max(gNoSessions, 1)) + 1, SessionFixturesRec{});
    frmTab5 form;
    ASSERT_NE(form.Tag, "Loaded");
    form.Form_Unload(TabFormKeyForTests());
    EXPECT_TRUE(QFile::exists(gFixtureFile));
}

TEST(MatchTab, EntryBoxesAndOpponentBox)
{
    TabEnv env;
    ScriptedModal none;
    frmTab5 form;
    form.Form_Load();
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    MatchEnv::Drop(form.Board(), 1, kGK);
    form.ShowAll();

    auto* agg = form.findChild<QLineEdit*>("txtAgg0");
    auto* mp = form.findChild<QLineEdit*>("txtMP0");
    agg->setFocus();
    QTest::keyClicks(agg, "3-x");  // only digits go in
    EXPECT_EQ(agg->text(), "3");
    mp->setFocus();  // leaving the box checks it
    EXPECT_EQ(form.Board().txtAgg[kGK].Text, "3");
    EXPECT_EQ(form.Board().Status(), "GK and SW require two points to raise one level...");
    EXPECT_EQ(PaintedBack(agg), Orange());
    // Coming back the box is normal again.
    agg->setFocus();
    EXPECT_EQ(PaintedBack(agg), SystemWindow());

    auto* opponent = form.findChild<QLineEdit*>("txtOpponent");
    opponent->setFocus();
    opponent->selectAll();
    QTest::keyClicks(opponent, "city");
    EXPECT_EQ(opponent->text(), "CITY");
    mp->setFocus();
    EXPECT_TRUE(form.Board().Derby);
    EXPECT_TRUE(form.findChild<QLabel*>("labMessage")->text().startsWith("**DERBY MATCH** "));

    // A click into the opponent or a to-mark box selects its text, as every entry box does.
    auto* marked = form.findChild<QLineEdit*>("txtMarked1");
    ASSERT_NE(marked, nullptr);
    marked->setText("SMITH");
    for (QLineEdit* box : {opponent, marked}) {
        mp->setFocus();
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(3, box->height() / 2));
        QApplication::processEvents();
        EXPECT_EQ(box->selectedText(), box->text()) << box->objectName().toStdString();
    }
}

// One Match form serves every Match tab: after a visit to match 1 full of the manager's changes
// it shows match 2 exactly as a form built for match 2 does.
TEST(MatchTab, AFormUsedBeforeShowsTheNextMatchAsANewOneWould)
{
    TabEnv env;
    ScriptedModal none;
    gNoMatches = 2;
    gMatchNo = 2;
    {
        frmTab5 second;
        second.Form_Load();
        MatchEnv::Drop(second.Board(), 1, kGK);
        MatchEnv::Drop(second.Board(), 4, kDF, 1);
        second.Board().txtOpponent.Text = "CITY";  // as the manager will type for match 1
        second.Form_Unload(TabFormKeyForTests());
    }

    frmTab5 form;
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    gMatchNo = 1;
    form.Form_Load();
    MatchEnv::Drop(form.Board(), 1, kGK);
    MatchEnv::Drop(form.Board(), 3, kDF, 0);
    MatchEnv::Drop(form.Board(), 8, kMF, 0);
    form.ShowAll();
    auto* agg = form.findChild<QLineEdit*>("txtAgg2");
    agg->setFocus();
    QTest::keyClicks(agg, "2");
    // Typed over with what the next match holds too: only the box's undo steps tell.
    auto* mp = form.findChild<QLineEdit*>("txtMP4");
    mp->setFocus();
    mp->selectAll();
    QTest::keyClicks(mp, "0");
    form.findChild<QLineEdit*>("txtMP2")->setFocus();
    auto* opponent = form.findChild<QLineEdit*>("txtOpponent");
    opponent->setFocus();
    QTest::keyClicks(opponent, "city");
    form.findChild<QCheckBox*>("chkZonal")->click();
    auto* list = form.findChild<QListWidget*>("lstSquad");
    list->setCurrentRow(list->count() - 1);
    list->scrollToBottom();
    form.findChild<QLineEdit*>("txtMarked1")->setFocus();
    QTest::keyClicks(form.findChild<QLineEdit*>("txtMarked1"), "9");
    form.hide();
    form.Form_Unload(TabFormKeyForTests());

    gMatchNo = 2;
    form.Form_Load();
    form.show();
    frmTab5 fresh;
    fresh.Form_Load();
    fresh.show();
    EXPECT_EQ(WidgetDifferences(&form, &fresh).join("\n"), "");
    EXPECT_EQ(form.Board().GetTeamString(), fresh.Board().GetTeamString());
    EXPECT_EQ(form.Tag, "Loaded");
}

} // namespace
