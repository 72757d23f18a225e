// The squad's match tab as the manager uses it: a visit picks and enters, leaving writes the
// orders, the next visit shows them again as a new window would.
#include "international/IntEnv.h"
#include "international/ui/frmIntSquad.h"
#include "support/WidgetDump.h"
#include "support/TabKeys.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

// The same form object is unloaded, loaded again and shown. It is then compared widget by widget
// with a newly built form, so any state the first visit leaves behind appears as a difference.
TEST(IntSquadForm, VisitLeaveAndComeBack)
{
    IntEnv env;
    frmIntSquad form;
    form.Form_Load();
    form.show();
    form.Form_Activate();
    EXPECT_EQ(form.labOpponent->text(), "SOUTHERN XI  (HOME)");
    // The bench has exactly five labels, labSub0 to labSub4.
    EXPECT_EQ(form.findChildren<QLabel*>(QRegularExpression("^labSub[0-4]$")).size(), 5);
    form.findChild<QPushButton*>("cmdAutoSelect")->click();
    EXPECT_EQ(form.findChild<QLabel*>("labPicked")->text(), "11 Picked");
    EXPECT_EQ(form.findChild<QPushButton*>("cmdAutoSelect")->text(), "&Auto-select") << "the button does not toggle";
    EXPECT_FALSE(form.findChild<QLabel*>("labSub4")->text().isEmpty());
    auto* agg = form.findChild<QLineEdit*>("txtAgg2");
    // The value is typed with the field focused and then focus moves to another field, as a
    // manager's would, before the tab is left.
    agg->setFocus();
    agg->selectAll();
    QTest::keyClicks(agg, "4");
    form.findChild<QLineEdit*>("txtMP3")->setFocus();
    form.chkZonal->click();
    // The team string is taken before hiding and unloading, to compare with what Form_Unload
    // writes.
    const QString team = form.Board().GetTeamString();
    form.hide();
    form.Form_Unload(TabFormKeyForTests());
    EXPECT_EQ(IntEnv::Get("Match1", "Team"), team);
    EXPECT_EQ(IntEnv::Get("Match1", "Aggression2"), "4");
    EXPECT_EQ(IntEnv::Get("Match1", "ZonalMarking"), "Yes");

    form.Form_Load();
    form.show();
    frmIntSquad fresh;
    fresh.Form_Load();
    fresh.show();
    // WidgetDifferences lists each widget state that differs, so an empty join means the reloaded
    // form matches a fresh one.
    EXPECT_EQ(WidgetDifferences(&form, &fresh).join("\n"), "");
    EXPECT_EQ(form.Board().GetTeamString(), team);

    // Unpick-all empties the sheet, the bench included.
    form.findChild<QPushButton*>("cmdUnpick")->click();
    EXPECT_TRUE(form.Board().SheetEmpty());
    // With nothing picked, every squad member is back in the list; slot 0 of gSquad is not a
    // player.
    EXPECT_EQ(form.findChild<QListWidget*>("lstSquad")->count(), static_cast<int>(gSquad.size()) - 1);
    EXPECT_EQ(form.labMessage->text(), "Captain not playing. Penalty taker not playing. ");
}
