// Return in any box of any dialog of the program presses the dialog's Ok (its default button),
// never a button that resets or deletes.
#include "club/ui/frmNonLeague.h"
#include "club/ui/frmScout.h"
#include "club/ui/frmScoutingDept.h"
#include "core/Gafferly.h"
#include "core/Globals.h"
#include "core/LeagueTables.h"
#include "core/ui/frmCoaching.h"
#include "core/ui/frmSplash.h"
#include "export/ui/frmStartUp.h"
#include "fixtures/ui/frmChangeSession.h"
#include "fixtures/ui/frmFixtureDecision.h"
#include "fixtures/ui/frmFixtureEdit.h"
#include "fixtures/ui/frmFixtureTemplate.h"
#include "fixtures/ui/frmFixtures.h"
#include "match/ui/frmNextSeason.h"
#include "match/ui/frmTemplate.h"
#include "print/ui/frmPrint.h"
#include "shell/ui/frmDeletePlayer.h"
#include "shell/ui/frmNewTeam.h"
#include "shell/ui/frmPlayer.h"
#include "shell/ui/frmSettings.h"
#include "support/ScriptedModal.h"
#include "support/TestEnv.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTest>
#include <QTextEdit>
#include <functional>
#include <map>
#include <memory>
#include <gtest/gtest.h>

namespace {

struct DialogCase {
    std::function<QDialog*()> make;
    const char* ok;  // the button Return presses; nullptr where the dialog has no box to press it in
};

template <class Form>
std::function<QDialog*()> Make()
{
    return [] { return new Form(); };
}

// Every dialog of the forms library, by class name, and the button that is its Ok.
const std::map<QString, DialogCase>& Dialogs()
{
    static const std::map<QString, DialogCase> dialogs{
        {"frmNonLeague", {Make<frmNonLeague>(), "cmdOK"}},
        {"frmScout", {Make<frmScout>(), "cmdOK"}},
        {"frmScoutingDept", {Make<frmScoutingDept>(), "cmdOK"}},
        {"frmCoaching", {Make<frmCoaching>(), "cmdOK"}},
        {"frmSplash", {Make<frmSplash>(), nullptr}},
        {"frmStartUp", {Make<frmStartUp>(), "cmdCreate"}},
        {"frmChangeSession", {Make<frmChangeSession>(), "cmdOK"}},
        {"frmFixtureDecision", {Make<frmFixtureDecision>(), nullptr}},
        {"frmFixtureEdit", {Make<frmFixtureEdit>(), "cmdOK"}},
        {"frmFixtureTemplate", {Make<frmFixtureTemplate>(), "cmdOK"}},
        {"frmFixtures", {Make<frmFixtures>(), "cmdOK"}},
        {"frmNextSeason", {Make<frmNextSeason>(), "cmdClose"}},
        {"frmTemplate", {Make<frmTemplate>(), "cmdOK"}},
        {"frmPrint", {Make<frmPrint>(), "cmdOk"}},
        {"frmDeletePlayer", {Make<frmDeletePlayer>(), "cmdOk"}},
        {"frmNewTeam", {Make<frmNewTeam>(), "cmdOK"}},
        {"frmPlayer", {Make<frmPlayer>(), "cmdOk"}},
        {"frmSettings", {Make<frmSettings>(), "cmdOK"}},
    };
    return dialogs;
}

// The dialog classes declared in the forms library's headers.
QStringList DialogClassesInSources()
{
    const QString src = QDir(RepoDataDir() + QStringLiteral("/../src")).absolutePath();
    const QRegularExpression declared(QStringLiteral(R"(class\s+(\w+)\s*(?:final\s*)?:\s*public\s+QDialog\b)"));
    QStringList names;
    QDirIterator it(src, {QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!path.contains(QStringLiteral("/ui/")))
            continue;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        auto matches = declared.globalMatch(QString::fromUtf8(file.readAll()));
        while (matches.hasNext())
            names << matches.next().captured(1);
    }
    names.sort();
    return names;
}

// A box takes Return as a key of its own only where it holds several lines.
bool IsBox(QWidget* w)
{
    if (!(w->focusPolicy() & Qt::TabFocus) || qobject_cast<QPushButton*>(w) || qobject_cast<QTextEdit*>(w) ||
        qobject_cast<QPlainTextEdit*>(w))
        return false;
    // The line inside a spin box or an editable list belongs to it.
    QWidget* parent = w->parentWidget();
    return !qobject_cast<QAbstractSpinBox*>(parent) && !qobject_cast<QComboBox*>(parent);
}

// Brings the box's page forward and makes it usable, as the manager would find it.
void Reach(QWidget* box, QDialog* dialog)
{
    for (QWidget* w = box; w && w != dialog; w = w->parentWidget()) {
        if (auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget()))
            stack->setCurrentWidget(w);
        if (!w->isEnabled())
            w->setEnabled(true);
    }
}

// A dialog let go while it is shown: its boxes' leaving, as it hides, would reach the dialog's
// checks with the dialog half destroyed. Its boxes are not checked (a dialog of its own each).
struct LeftUnchecked {
    void operator()(QDialog* dialog) const
    {
        for (QWidget* w : dialog->findChildren<QWidget*>())
            QObject::disconnect(w, nullptr, dialog, nullptr);
        delete dialog;
    }
};

} // namespace

TEST(DialogReturn, EveryDialogOfTheFormsLibraryIsInTheTable)
{
    QStringList table;
    for (const auto& [name, c] : Dialogs())
        table << name;
    EXPECT_EQ(DialogClassesInSources(), table);
}

TEST(DialogReturn, ReturnInAnyBoxPressesTheDialogsOk)
{
    TestEnv env;
    env.CopyDataFile("Gafferly.Ini");
    TestEnv::SetUserSetting("Settings", "UserName", "Alan Smith");
    ScriptedModal none;  // neither starting nor pressing Return asks anything
    ASSERT_TRUE(InitSettings());
    InitDirectories();
    ASSERT_TRUE(DataOpenTables());
    for (const auto& [name, c] : Dialogs()) {
        // A dialog of its own for each box, so that leaving one box never checks it.
        int boxes = 0;
        for (int k = 0;; ++k) {
            std::unique_ptr<QDialog, LeftUnchecked> dialog(c.make());
            ASSERT_EQ(dialog->objectName(), name);
            QList<QWidget*> found;
            for (QWidget* w : dialog->findChildren<QWidget*>())
                if (IsBox(w))
                    found << w;
            if (k == found.size())
                break;
            // What Return presses, not what the button does.
            QStringList pressed;
            for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
                QObject::disconnect(button, &QAbstractButton::clicked, nullptr, nullptr);
                button->setEnabled(true);
                QObject::connect(button, &QAbstractButton::clicked, [&pressed, button] { pressed << button->objectName(); });
            }
            QWidget* box = found[k];
            dialog->show();
            QApplication::setActiveWindow(dialog.get());
            Reach(box, dialog.get());
            if (!box->isVisible())
                continue;  // a box the dialog keeps hidden
            // Whichever button had the focus before, Return in the box is the dialog's.
            for (QPushButton* button : dialog->findChildren<QPushButton*>())
                button->setFocus(Qt::MouseFocusReason);
            box->setFocus(Qt::TabFocusReason);
            const std::string where = name.toStdString() + " " + box->objectName().toStdString();
            EXPECT_EQ(QApplication::focusWidget(), box) << where;
            QTest::keyClick(box, Qt::Key_Return);
            ++boxes;
            EXPECT_EQ(pressed, c.ok ? QStringList{c.ok} : QStringList{}) << where;
        }
        EXPECT_EQ(boxes > 0, c.ok != nullptr) << name.toStdString();
    }
}
