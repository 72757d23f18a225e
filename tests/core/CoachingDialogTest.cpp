#include "core/Globals.h"
#include "core/ui/frmCoaching.h"
#include "platform/Modal.h"
#include "platform/System.h"
#include "support/ScriptedModal.h"
#include "support/TestEnv.h"

#include <QCheckBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

std::vector<QString> ProblemList(int n)
{
    std::vector<QString> list(1);
    for (int i = 1; i <= n; ++i)
        list.push_back(QString("Problem number %1").arg(i));
    return list;
}

// A dialog as the check shows it: loaded, filled, activated; on the screen the test runs on, or
// with the room a screen of that many lines leaves it.
struct Shown {
    explicit Shown(int problems, int screenHeight = 0)
    {
        dialog.Form_Load();
        if (screenHeight)
            dialog.ShowProblems(ProblemList(problems), screenHeight - kTitleBar);
        else
            dialog.ShowProblems(ProblemList(problems));
        dialog.Form_Activate();
        dialog.adjustSize();
    }
    static constexpr int kTitleBar = 40;
    frmCoaching dialog;
};

const QString kPolite = "\n\nErm, excuse me, Mr Manager Sir, but...";

TEST(CoachingDialog, ButtonsGiveTheTag)
{
    TestEnv env;
    {
        Shown s(1);
        s.dialog.cmdOK->click();
        EXPECT_EQ(s.dialog.Tag, "Ok");
    }
    {
        Shown s(1);
        s.dialog.cmdCancel->click();
        EXPECT_EQ(s.dialog.Tag, "Cancel");
    }
    {
        Shown s(1);
        s.dialog.reject();  // the window closed or Escape
        EXPECT_EQ(s.dialog.Tag, "Cancel");
    }
}

TEST(CoachingDialog, EmployingGrubbsy)
{
    TestEnv env;
    platform::SetRandom([] { return 0.25; });  // remark 6
    const QString question =
        "Warning!!!\r\rGrubbsy is an uncouth individual who is not particularly reticent in voicing his opinions "
        "on your managerial prowess. Please do not turn on this feature if you are easily offended...\r\r"
        "Are you sure that you want to employ Grubbsy as your assistant manager ?";

    // Declined, or Escape or the close box on the real question: the box is unticked again,
    // nothing is stored, the polite assistant stays.
    for (int answer : {int(platform::vbNo), ScriptedModal::kEscape, ScriptedModal::kCloseBox}) {
        SCOPED_TRACE(answer);
        Shown s(2);
        EXPECT_FALSE(s.dialog.chkGrubbsy->isChecked());
        EXPECT_EQ(s.dialog.windowTitle(), "Assistant Manager");
        EXPECT_EQ(s.dialog.labComment->text(), kPolite);
        ScriptedModal modal;
        modal.MsgBox("Warning!!!", answer);
        s.dialog.chkGrubbsy->click();
        ASSERT_EQ(modal.seen.size(), 1u);
        EXPECT_EQ(modal.seen[0].title, "Employ Grubbsy?");
        EXPECT_EQ(modal.seen[0].text, question);
        EXPECT_EQ(modal.seen[0].style, platform::vbYesNo | platform::vbQuestion);
        EXPECT_FALSE(s.dialog.chkGrubbsy->isChecked());
        EXPECT_EQ(TestEnv::UserSetting("Settings", "WeWantGrubbsy"), "<absent>");
        EXPECT_TRUE(s.dialog.ImgCoach->isVisibleTo(&s.dialog));
        EXPECT_FALSE(s.dialog.imgGrubbsy->isVisibleTo(&s.dialog));
    }
    // Accepted: stored, and he has his say at once.
    {
        Shown s(2);
        ScriptedModal modal;
        modal.MsgBox("Warning!!!", platform::vbYes);
        s.dialog.chkGrubbsy->click();
        EXPECT_TRUE(s.dialog.chkGrubbsy->isChecked());
        EXPECT_EQ(TestEnv::UserSetting("Settings", "WeWantGrubbsy"), "True");
        EXPECT_EQ(s.dialog.windowTitle(), "Grubbsy wants a word !!");
        EXPECT_EQ(s.dialog.labComment->text(), "\n\nA manager ? Huh ?\nI wouldn't trust you to run a winkle stall...");
        EXPECT_TRUE(s.dialog.imgGrubbsy->isVisibleTo(&s.dialog));
        EXPECT_FALSE(s.dialog.ImgCoach->isVisibleTo(&s.dialog));
    }
    // The next check starts with him, with a remark of the dice; unticking lets him go unasked.
    {
        platform::SetRandom([] { return 0.9999; });
        Shown s(2);
        EXPECT_TRUE(s.dialog.chkGrubbsy->isChecked());
        EXPECT_EQ(s.dialog.labComment->text(), "\n\nYou're getting sacked in the morning!");
        ScriptedModal modal;  // no question
        s.dialog.chkGrubbsy->click();
        EXPECT_EQ(TestEnv::UserSetting("Settings", "WeWantGrubbsy"), "False");
        EXPECT_EQ(s.dialog.windowTitle(), "Assistant Manager");
        EXPECT_EQ(s.dialog.labComment->text(), kPolite);
    }
}

TEST(CoachingDialog, RemarkTable)
{
    EXPECT_EQ(GrubbsyRemark(1), "Oi, Flumox, call yourself a manager...");
    EXPECT_EQ(GrubbsyRemark(17), "Worse than Orrin Blackwade!!\rYou've really hit rock bottom!!");
    EXPECT_EQ(GrubbsyRemark(19), "Lost the dressing room?\rIt's so bad they've locked the door");
    EXPECT_EQ(GrubbsyRemark(22), "You're getting sacked in the morning!");
}

// Every problem can be brought into view: scrolled to the end, the last label lies inside the
// visible frame, and a step moves the list by one label.
void ExpectEveryProblemInReach(frmCoaching& d)
{
    const int step = frmCoaching::kLabelHeight + frmCoaching::kLabelGap;
    if (d.VScroll->isVisibleTo(&d)) {
        EXPECT_EQ(d.VScroll->minimum(), 0);
        EXPECT_EQ(d.VScroll->singleStep(), 1);
        EXPECT_EQ(d.VScroll->pageStep(), 3);
        EXPECT_EQ(d.VScroll->height(), d.fmeOuter->height());
        d.VScroll->setValue(1);
        EXPECT_EQ(d.fmeInner->y(), frmCoaching::Px(-step));
        d.VScroll->setValue(d.VScroll->maximum());
        EXPECT_LT(d.labError[0]->width(), d.fmeOuter->width() - d.VScroll->width() + 1);
    }
    const QLabel* last = d.labError.back();
    EXPECT_LE(d.fmeInner->y() + last->y() + last->height(), d.fmeOuter->height() + 1);
    EXPECT_GE(d.fmeInner->y() + last->y(), 0);
}

// As designed, on a screen with room for it: the list grows the dialog up to nine problems and
// scrolls in its frame from ten on.
TEST(CoachingDialog, ProblemListLayout)
{
    TestEnv env;
    const int step = frmCoaching::kLabelHeight + frmCoaching::kLabelGap;
    int shortHeight = 0;
    for (int n : {1, 9, 10, 14}) {
        Shown s(n, 1080);
        frmCoaching& d = s.dialog;
        ASSERT_EQ(d.labError.size(), std::size_t(n)) << n;
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(d.labError[i]->objectName(), QString("labError%1").arg(i));
            EXPECT_EQ(d.labError[i]->text(), QString("Problem number %1").arg(i + 1));
        }
        const bool scrolls = n >= 10;
        EXPECT_EQ(d.VScroll->isVisibleTo(&d), scrolls) << n;
        if (n == 1)
            shortHeight = d.height();
        else
            EXPECT_GT(d.height(), shortHeight) << n;  // a short list makes a short dialog

        if (scrolls) {
            EXPECT_EQ(d.fmeOuter->height(), frmCoaching::Px(frmCoaching::kOuterHeight));
            EXPECT_EQ(d.VScroll->maximum(), n - frmCoaching::kOuterHeight / step) << n;
        }
        SCOPED_TRACE(n);
        ExpectEveryProblemInReach(d);
    }
}

// On a laptop's screen of 720 lines, and on the one the test runs on, the dialog with its buttons
// stays on the screen: a list that would take it past the bottom scrolls in a shorter frame. A
// short list shows as it does on any screen.
TEST(CoachingDialog, TheButtonsStayOnAScreenOf720LinesAndEveryProblemIsInReach)
{
    TestEnv env;
    const int screen = QGuiApplication::primaryScreen()->availableGeometry().height();
    for (const int height : {720, 0}) {
        for (const int n : {1, 2, 8, 14}) {
            SCOPED_TRACE(QString("screen %1, %2 problems").arg(height ? height : screen).arg(n).toStdString());
            Shown s(n, height);
            frmCoaching& d = s.dialog;
            EXPECT_LE(d.height() + Shown::kTitleBar, height ? height : screen);
            for (const QPushButton* button : {d.cmdOK, d.cmdCancel})
                EXPECT_TRUE(d.rect().contains(QRect(button->mapTo(&d, QPoint(0, 0)), button->size())));
            ExpectEveryProblemInReach(d);
            if (n <= 2) {
                Shown tall(n, 1080);
                EXPECT_EQ(d.size(), tall.dialog.size());
                EXPECT_FALSE(d.VScroll->isVisibleTo(&d));
            }
            if (n >= 8 && height)
                EXPECT_TRUE(d.VScroll->isVisibleTo(&d));
        }
    }
}

} // namespace
