// Every question of the program declares the answer that keeps the manager's orders and files,
// and Escape or the close box of the real box give that answer.
#include "platform/Modal.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

struct Question {
    QString file;     // below src/
    QString text;     // the first text of the call, "" when the caller builds it all
    int keep = 0;     // the declared keeping answer
};

// The arguments of the call whose "(" stands at open, and the texts of its string literals.
QString CallArguments(const QString& source, qsizetype open, QStringList& literals)
{
    QString code;
    int depth = 0;
    for (qsizetype i = open; i < source.size(); ++i) {
        const QChar c = source[i];
        if (c == QLatin1Char('"')) {
            QString literal;
            for (++i; i < source.size() && source[i] != QLatin1Char('"'); ++i) {
                if (source[i] == QLatin1Char('\\'))
                    literal += source[i++];
                literal += source[i];
            }
            literals << literal;
            continue;
        }
        if (c == QLatin1Char('(')) ++depth;
        if (c == QLatin1Char(')') && --depth == 0)
            break;
        code += c;
    }
    return code;
}

int KeepAnswerOf(const QString& name)
{
    return name == QLatin1String("OK")       ? platform::vbOK
           : name == QLatin1String("Cancel") ? platform::vbCancel
           : name == QLatin1String("Yes")    ? platform::vbYes
           : name == QLatin1String("No")     ? platform::vbNo
           : name == QLatin1String("Stop")   ? platform::vbStop
                                             : 0;
}

// The function whose body holds position at: the nearest line before it that starts a
// definition in the first column, as every function of the program is written.
QString EnclosingFunction(const QString& source, qsizetype at)
{
    static const QRegularExpression head(QStringLiteral("^[A-Za-z_][\\w:<>,&\\*\\s]*?\\b(\\w+)\\("));
    qsizetype end = source.lastIndexOf(QLatin1Char('\n'), at);
    while (end > 0) {
        const qsizetype begin = source.lastIndexOf(QLatin1Char('\n'), end - 1) + 1;
        const QRegularExpressionMatch m = head.match(source.mid(begin, end - begin));
        if (m.hasMatch())
            return m.captured(1);
        end = begin - 1;
    }
    return QString();
}

// Every question of the program, read from its sources: each message box with more than one
// button, each call of a question form (a function of the modal layer that takes the caller's
// "keep"), and each call of a helper that asks one. A helper is a function that hands its caller's
// keeping answer (its argument "keep") on to a question; its calls are the questions, and each
// must declare the keeping answer itself.
std::vector<Question> QuestionsInSources(const QString& srcDir)
{
    static const QRegularExpression buttons(QStringLiteral("\\bvb(YesNoCancel|YesNo|OKCancel|RetryCancel|AbortRetryIgnore)\\b"));
    static const QRegularExpression keep(QStringLiteral("\\bvbKeep(OK|Cancel|Yes|No|Stop)\\b"));
    static const QRegularExpression forwarded(QStringLiteral("\\bkeep\\b"));
    struct Source {
        QString file, text;
    };
    static const QRegularExpression form(QStringLiteral("^\\w[^\\n(]*\\b(\\w+)\\([^)]*\\bint keep\\b"),
                                         QRegularExpression::MultilineOption);
    std::vector<Source> sources;
    QStringList forms;
    QDirIterator it(srcDir, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString file = QDir(srcDir).relativeFilePath(path);
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(f.readAll());
        // The modal service itself: its declarations name the question forms.
        if (file.startsWith(QLatin1String("platform/"))) {
            if (file.endsWith(QLatin1String(".h")))
                for (auto m = form.globalMatch(text); m.hasNext();)
                    forms << m.next().captured(1);
            continue;
        }
        sources.push_back({file, text});
    }

    QStringList helpers = forms;
    std::vector<Question> found;
    for (bool more = true; more;) {
        more = false;
        found.clear();
        for (const Source& source : sources) {
            const QStringList asks = QStringList{QStringLiteral("MsgBox")} + helpers;
            static const QRegularExpression callStart(QStringLiteral("\\b(\\w+)\\("));
            for (auto m = callStart.globalMatch(source.text); m.hasNext();) {
                const QRegularExpressionMatch call = m.next();
                const QString name = call.captured(1);
                if (!asks.contains(name))
                    continue;
                // A definition or declaration starts in the first column; a call never does.
                const qsizetype lineStart = source.text.lastIndexOf(QLatin1Char('\n'), call.capturedStart()) + 1;
                if (name != QLatin1String("MsgBox") && !source.text.at(lineStart).isSpace())
                    continue;
                QStringList literals;
                const QString code = CallArguments(source.text, call.capturedEnd() - 1, literals);
                if (name == QLatin1String("MsgBox") && !buttons.match(code).hasMatch())
                    continue;
                const QRegularExpressionMatch k = keep.match(code);
                if (!k.hasMatch() && forwarded.match(code).hasMatch()) {
                    const QString helper = EnclosingFunction(source.text, call.capturedStart());
                    if (!helper.isEmpty() && !helpers.contains(helper)) {
                        helpers << helper;
                        more = true;
                    }
                    continue;
                }
                found.push_back({source.file, literals.value(0), k.hasMatch() ? KeepAnswerOf(k.captured(1)) : 0});
            }
        }
    }
    return found;
}

} // namespace

// The table of every question, helpers' calls included: a question added later fails here until
// its keeping answer is chosen at its call. Where Yes is the answer that keeps, it is said why.
TEST(Questions, EveryQuestionOfTheProgramDeclaresTheAnswerThatKeeps)
{
    using namespace platform;
    const std::vector<Question> expected{
        {"club/SessionReset.cpp", "ARE YOU SURE ?", vbNo},
        // The reset's own questions are the session's facts: Escape stops the whole reset.
        {"club/SessionReset.cpp", "COACHING ?", vbStop},
        {"club/SessionReset.cpp", "WAGE NEGOTIATION ?", vbStop},
        {"club/SessionReset.cpp", "SELL PLAYER ?", vbStop},
        {"club/SessionReset.cpp", "CHECKING QUALIFICATION", vbStop},
        {"club/SessionReset.cpp", "NEW SEASON", vbStop},
        {"club/SessionReset.cpp", "", vbStop},  // ageing: remove an unqualified player, a retiring one
        {"club/ui/frmScoutingDept.cpp", "Are you sure you want to remove details", vbNo},
        {"club/ui/frmScoutingDept.cpp", "Are you sure you want to delete all scou", vbNo},
        {"core/Gafferly.cpp", "SPRING CLEAN!!\\r\\rI have located ", vbNo},
        {"core/OrdersCheck.cpp", "", vbCancel},  // the assistant manager's word: send anyway?
        {"core/TeamFile.cpp", "I have detected a problem with the suppl", vbNo},
        {"core/ui/frmCoaching.cpp", "Warning!!!\\r\\rGrubbsy is an uncouth indi", vbNo},
        {"export/ExportFiles.cpp", "REPLACE ORDERS FILE?\\r\\rThe file '", vbNo},
        {"export/ExportFiles.cpp", "ERROR SAVING FILE\\r\\rThere was an error s", vbCancel},
        // Yes stops to check the document: backing out sends nothing to the operator.
        {"export/ExportFiles.cpp", "ERROR(S) DETECTED\\r\\rYour file has been c", vbYes},
        {"export/SendOrders.cpp", "VIEW CREATED FILES?", vbNo},
        {"export/StartUp.cpp", "REPLACE ORDERS FILE?\\r\\rThe file '", vbNo},
        {"export/StartUp.cpp", "EMAIL TO BRACKENFOLD?\\r\\rI have created y", vbNo},
        {"fixtures/AscPrintout.cpp", "Caution!!", vbCancel},
        // The cup-result form: the result is a fact of the reset, so closing it stops the reset.
        {"fixtures/CupResults.cpp", "How did we get on in ", vbStop},
        {"fixtures/FixtureFile.cpp", "UNABLE TO LOCATE FIXTURE FILE\\r\\rI am un", vbNo},
        // Yes keeps the match's orders for the fixture that took its place; No resets them.
        {"fixtures/FixtureListSave.cpp", "FIXTURE CHANGED\\r\\rMatch ", vbYes},
        {"fixtures/FixtureRules.cpp", "CANCEL FRIENDLY?\\r\\rAre you sure you want", vbNo},
        {"fixtures/FixtureRules.cpp", "ARE YOU SURE ?\\r\\r", vbNo},
        {"fixtures/FixtureRules.cpp", "DELETE COMPETITION FROM FIXTURE LIST ?\\r", vbNo},
        {"fixtures/FixtureTemplates.cpp", "FILE CREATION ERROR\\r\\rThere was an erro", vbCancel},
        {"fixtures/FixtureTemplates.cpp", "FIXTURE TEMPLATE LOCATED\\r\\rI have locat", vbNo},
        {"fixtures/FixtureTemplates.cpp", "DELETE FIXTURE\\r\\rDo you want to delete ", vbNo},
        {"fixtures/ui/FixtureTreeView.cpp", "Unable to locate or load the fixture fil", vbCancel},
        {"fixtures/ui/frmFixtures.cpp", "WARNING\\r\\rYou are about to over-write y", vbNo},
        {"international/ui/frmIntOrders.cpp", "I would suggest that (", vbNo},
        {"match/MatchSquad.cpp", "TEMPLATE ALREADY EXISTS\\r\\rThe template '", vbCancel},
        {"print/PageEngine.cpp", "", vbCancel},
        {"shell/Options.cpp", "FILE EXISTS\\r\\r'", vbNo},
        {"shell/ui/frmMain.cpp", "FILE ALREADY EXISTS\\r\\rThe file '", vbNo},
        {"shell/ui/frmMain.cpp", "Do you want to close Gafferly anyway", vbNo},  // a change not saved
        {"shell/ui/frmSettings.cpp", "", vbNo},             // a shorter season
        {"shell/ui/frmSettings.cpp", "RESET WITH DEFAULT SETTINGS ?\\r\\rOverwr", vbNo},
        {"shell/ui/frmTab3.cpp", "DELETE PLAYER FROM SQUAD ?\\r\\rAre you sur", vbNo},
    };
    // An entry names its question by file and the start of its first text ("" for none).
    auto same = [](const Question& entry, const Question& q) {
        return entry.file == q.file &&
               (entry.text.isEmpty() ? q.text.isEmpty() : q.text.startsWith(entry.text));
    };
    const std::vector<Question> found = QuestionsInSources(RepoDataDir() + QStringLiteral("/../src"));
    EXPECT_EQ(found.size(), expected.size());
    for (const Question& q : found) {
        const auto entry = std::find_if(expected.begin(), expected.end(), [&](const Question& e) { return same(e, q); });
        if (entry == expected.end()) {
            ADD_FAILURE() << "not in the table: " << q.file.toStdString() << " \"" << q.text.toStdString() << "\"";
            continue;
        }
        EXPECT_NE(q.keep, 0) << "no keeping answer: " << q.file.toStdString() << " \"" << q.text.toStdString() << "\"";
        EXPECT_EQ(q.keep, entry->keep) << q.file.toStdString() << " \"" << q.text.toStdString() << "\"";
    }
    for (const Question& e : expected)
        EXPECT_EQ(std::count_if(found.begin(), found.end(), [&](const Question& q) { return same(e, q); }), 1)
            << e.file.toStdString() << " \"" << e.text.toStdString() << "\"";
}

// The one rule, on the real box: Escape and the close box give the declared keeping answer, and
// without one the cancelling answer of the set.
TEST(Questions, EscapeAndTheCloseBoxOfTheRealBoxGiveTheKeepingAnswer)
{
    using namespace platform;
    const std::function<void(QMessageBox*)> escape = [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); };
    const std::function<void(QMessageBox*)> closeBox = [](QMessageBox* box) { box->close(); };
    struct Case {
        int buttons;
        int keep;
        int expected;
    } cases[] = {
        {vbYesNo, vbKeepYes, vbYes},          {vbYesNo, vbKeepNo, vbNo},
        {vbYesNo, 0, vbNo},                   {vbYesNoCancel, vbKeepNo, vbNo},
        {vbYesNoCancel, vbKeepCancel, vbCancel}, {vbYesNoCancel, 0, vbCancel},
        {vbOKCancel, vbKeepOK, vbOK},         {vbOKCancel, vbKeepCancel, vbCancel},
        {vbRetryCancel, vbKeepCancel, vbCancel}, {vbOKOnly, 0, vbOK},
        {vbYesNo, vbKeepCancel, vbNo},        // a keeping answer the box has not falls back
        {vbYesNo, vbKeepStop, vbStop},        // the stop is no button
    };
    for (const Case& c : cases) {
        for (const auto& [how, act] : {std::pair{"Escape", escape}, std::pair{"close box", closeBox}}) {
            SCOPED_TRACE(std::string(how) + ", buttons " + std::to_string(c.buttons) + ", keep " +
                         std::to_string(c.keep >> kKeepShift));
            const int style = c.buttons | vbQuestion | vbDefaultButton2 | c.keep;
            EXPECT_EQ(EscapeAnswer(style), c.expected);
            bool shown = false;
            QTimer timer;
            timer.setInterval(10);
            QObject::connect(&timer, &QTimer::timeout, [&] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); box && !shown) {
                    shown = true;
                    act(box);
                }
            });
            timer.start();
            EXPECT_EQ(MsgBox(QStringLiteral("Keep them?"), style, QStringLiteral("Test")), c.expected);
            EXPECT_TRUE(shown);
        }
    }
}
