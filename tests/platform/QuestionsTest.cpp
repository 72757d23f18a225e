// A question declares the answer that keeps the manager's orders and files, and the compiler
// holds it: a message takes no buttons, a question takes its keeping answer, and the answer must
// be one its buttons give (or the stop); a modal form takes what Escape gives it. Escape and the
// close box of the real box and form give it.
#include "platform/Modal.h"
#include "platform/ui/RealDialogs.h"
#include "support/ScriptedModal.h"
#include "support/TestEnv.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <functional>
#include <type_traits>

namespace {

using namespace platform;

template <class Style, class KeepAnswer>
concept Pairs = requires(Style style, KeepAnswer keep) { style | keep; };

// What the compiler refuses: a message with buttons, or held in a number; a question without
// its keeping answer, or with one its buttons cannot give; a helper's keep of another set.
static_assert(!std::is_convertible_v<decltype(vbYesNo | vbQuestion), MsgBoxIcon>);
static_assert(!std::is_convertible_v<int, MsgBoxIcon>);
static_assert(!std::is_convertible_v<decltype(vbYesNo | vbQuestion), Question>);
static_assert(!std::is_convertible_v<int, Question>);
static_assert(Pairs<decltype(vbYesNo | vbQuestion), decltype(vbKeepNo)>);
static_assert(Pairs<decltype(vbYesNo), decltype(vbKeepStop)>);
static_assert(!Pairs<decltype(vbYesNo | vbQuestion), decltype(vbKeepCancel)>);
static_assert(!Pairs<decltype(vbOKCancel), decltype(vbKeepNo)>);
static_assert(!Pairs<decltype(vbRetryCancel), decltype(vbKeepOK)>);
static_assert(!std::is_convertible_v<decltype(vbKeepCancel), KeepYesNo>);
static_assert(!std::is_convertible_v<KeepYesNoCancel, KeepYesNo>);
static_assert(!std::is_constructible_v<FieldId, const char*>);

template <class Dialog>
concept ShownWithoutKeep = requires(Dialog dialog) { ShowModal(dialog); };
static_assert(!ShownWithoutKeep<QDialog*>);
static_assert(!std::is_convertible_v<int, FormKeep>);
static_assert(!std::is_convertible_v<bool, FormKeep>);

} // namespace

// The one rule, on the real box: Escape and the close box give the declared keeping answer, and a
// message's OK.
TEST(Questions, EscapeAndTheCloseBoxOfTheRealBoxGiveTheKeepingAnswer)
{
    const std::function<void(QMessageBox*)> escape = [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); };
    const std::function<void(QMessageBox*)> closeBox = [](QMessageBox* box) { box->close(); };
    struct Case {
        Question question;
        int expected;
    } cases[] = {
        {vbYesNo | vbQuestion | vbDefaultButton2 | vbKeepYes, vbYes},
        {vbYesNo | vbQuestion | vbDefaultButton2 | vbKeepNo, vbNo},
        {vbYesNoCancel | vbQuestion | vbDefaultButton2 | vbKeepNo, vbNo},
        {vbYesNoCancel | vbQuestion | vbDefaultButton2 | vbKeepCancel, vbCancel},
        {vbOKCancel | vbQuestion | vbDefaultButton2 | vbKeepOK, vbOK},
        {vbOKCancel | vbQuestion | vbDefaultButton2 | vbKeepCancel, vbCancel},
        {vbRetryCancel | vbQuestion | vbDefaultButton2 | vbKeepCancel, vbCancel},
        {vbYesNo | vbQuestion | vbDefaultButton2 | vbKeepStop, vbStop},  // the stop is no button
    };
    // A message has OK alone, and Escape gives it.
    auto message = [](const QString& prompt) { return MsgBox(prompt, vbExclamation, QStringLiteral("Test")); };
    auto ask = [](const Question& q) {
        return [q](const QString& prompt) { return Ask(prompt, q, QStringLiteral("Test")); };
    };
    std::vector<std::pair<std::function<int(const QString&)>, int>> boxes{{message, vbOK}};
    for (const Case& c : cases) {
        EXPECT_EQ(EscapeAnswer(c.question.style()), c.expected);
        boxes.push_back({ask(c.question), c.expected});
    }
    for (size_t i = 0; i < boxes.size(); ++i) {
        for (const auto& way : {std::pair{"Escape", escape}, std::pair{"close box", closeBox}}) {
            const auto& [how, act] = way;
            SCOPED_TRACE(std::string(how) + ", box " + std::to_string(i));
            bool shown = false;
            QTimer timer;
            timer.setInterval(10);
            QObject::connect(&timer, &QTimer::timeout, [&] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); box && !shown) {
                    shown = true;
                    way.second(box);
                }
            });
            timer.start();
            EXPECT_EQ(boxes[i].first(QStringLiteral("Keep them?")), boxes[i].second);
            EXPECT_TRUE(shown);
        }
    }
}

// A form whose own reject() would act (here it accepts, as a form whose Escape clears might):
// kept rejected or deciding nothing, the real form's Escape and close box end it rejected without
// it; kept by its close, its own runs. The test handler's Escape is the real form's.
TEST(Questions, EscapeAndTheCloseBoxOfTheRealFormGiveItsDeclaredKeep)
{
    struct Form : QDialog {
        bool ownRan = false;
        Form() { (new QLineEdit(this))->setFocus(); }
        void reject() override
        {
            ownRan = true;
            accept();
        }
    };
    const struct {
        FormKeep keep;
        int result;
        bool ownRan;
    } cases[] = {
        {vbKeepRejected, QDialog::Rejected, false},
        {vbDecidesNothing, QDialog::Rejected, false},
        {vbKeepItsClose, QDialog::Accepted, true},
    };
    for (const auto& c : cases) {
        for (const int leave : {ScriptedModal::kEscape, ScriptedModal::kCloseBox}) {
            SCOPED_TRACE(std::to_string(int(c.keep)) + (leave == ScriptedModal::kEscape ? " Escape" : " close box"));
            Form form;
            ScriptedModal modal;
            modal.Dialog(leave);
            EXPECT_EQ(ShowModal(&form, c.keep), c.result);
            EXPECT_EQ(form.ownRan, c.ownRan);
            EXPECT_FALSE(form.isVisible());
            ASSERT_EQ(modal.seen.size(), 1u);
            EXPECT_EQ(modal.seen[0].formKeep, c.keep);
        }
    }
}

// A box whose text would take it past the bottom of the screen (a long list of matches) keeps its
// buttons on the screen: the text scrolls, every line of it in reach. A short text shows as ever.
TEST(Questions, ALongTextScrollsAndTheButtonsStayOnTheScreen)
{
    QString list = QStringLiteral("MATCH ORDERS WILL BE CLEARED\r\rThe fixture list has no fixture for the matches these "
                                  "orders were made for:\r");
    for (int m = 1; m <= 60; ++m)
        list += QStringLiteral("\rSession %1: CUP v HARBOUR (home): line-up and orders").arg(m);
    list += QStringLiteral("\r\rDo you want to clear them?");
    for (const QString& prompt : {QStringLiteral("Keep them?"), list}) {
        SCOPED_TRACE(prompt.size());
        bool shown = false;
        QTimer timer;
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || shown)
                return;
            shown = true;
            EXPECT_LE(box->height(), DialogRoomOnScreen(box));
            for (const QAbstractButton* button : box->buttons())
                EXPECT_TRUE(box->rect().contains(QRect(button->mapTo(box, QPoint(0, 0)), button->size())));
            auto* scroll = box->findChild<QScrollArea*>();
            EXPECT_EQ(scroll != nullptr, prompt == list);
            if (scroll) {
                auto* text = qobject_cast<QLabel*>(scroll->widget());
                ASSERT_TRUE(text);
                EXPECT_EQ(text->text(), DisplayText(prompt));
                const QScrollBar* bar = scroll->verticalScrollBar();
                EXPECT_EQ(bar->maximum(), text->height() - scroll->viewport()->height());
                EXPECT_GT(bar->maximum(), 0);
            }
            QTest::keyClick(box, Qt::Key_Escape);
        });
        timer.start();
        EXPECT_EQ(Ask(prompt, vbYesNo | vbQuestion | vbDefaultButton2 | vbKeepNo, QStringLiteral("Test")), vbNo);
        EXPECT_TRUE(shown);
    }
}
