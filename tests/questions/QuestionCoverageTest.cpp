// Every question and modal form of the program is pressed, by some test, with Escape or the close
// box on the real box: its declared keeping answer is then what the test sees it keep, checked on
// the files and the orders. The askers are read from the objects the compiler built (a function
// that refers to platform::Ask or platform::ShowModal, however its source spells it); the presses
// from what every test executable noted in its last run under CTest (support/PressedQuestions.h).
#include "support/ObjectReferences.h"
#include "support/PressedQuestions.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <iostream>

namespace {

// An asking function no test can press, with why. An entry nothing needs fails.
struct NotPressed {
    const char* source;
    const char* function;
    const char* reason;
};
const NotPressed kNotPressed[] = {
    {"src/core/Gafferly.cpp", "InitDirectories", "no row presses it yet"},
    {"src/club/ui/frmNonLeague.cpp", "frmNonLeague::ShowCalculator", "no row presses it yet"},
    {"src/club/ui/frmScoutingDept.cpp", "frmScoutingDept::cmdDelete_Click", "no row presses it yet"},
    {"src/club/ui/frmScoutingDept.cpp", "frmScoutingDept::cmdEdit_Click", "no row presses it yet"},
    {"src/club/ui/frmScoutingDept.cpp", "frmScoutingDept::cmdNew_Click", "no row presses it yet"},
    {"src/club/ui/frmScoutingDept.cpp", "frmScoutingDept::cmdZap_Click", "no row presses it yet"},
    {"src/club/ui/frmTab1.cpp", "frmTab1::cmdScoutingDept_Click", "no row presses it yet"},
    {"src/club/ui/frmTab1.cpp", "frmTab1::cmdSession_Click", "no row presses it yet"},
    {"src/core/TeamFile.cpp", "DataTestWebMail", "no row presses it yet"},
    {"src/core/ui/frmCoaching.cpp", "ShowAssistantManager", "no row presses it yet"},
    {"src/core/ui/frmCoaching.cpp", "frmCoaching::chkGrubbsy_Click", "no row presses it yet"},
    {"src/fixtures/AscPrintout.cpp", "ImportAscPrintout", "no row presses it yet"},
    {"src/fixtures/FixtureRules.cpp", "DeleteListedFixture", "no row presses it yet"},
    {"src/fixtures/FixtureTemplates.cpp", "ChooseFixtureTemplate", "no row presses it yet"},
    {"src/fixtures/FixtureTemplates.cpp", "DeleteFixture", "no row presses it yet"},
    {"src/fixtures/FixtureTemplates.cpp", "RetryFileCreation", "no row presses it yet"},
    {"src/fixtures/ui/FixtureTreeView.cpp", "FillFixtureTree", "no row presses it yet"},
    {"src/fixtures/ui/frmFixtureEdit.cpp", "EditFixtureForm", "no row presses it yet"},
    {"src/fixtures/ui/frmFixtureTemplate.cpp", "ChooseFixtureTemplateFile", "no row presses it yet"},
    {"src/fixtures/ui/frmFixtures.cpp", "TabWork::TabWork", "no row presses it yet"},
    {"src/fixtures/ui/frmFixtures.cpp", "frmFixtures::cmdAdd_Click", "no row presses it yet"},
    {"src/fixtures/ui/frmFixtures.cpp", "frmFixtures::cmdConstruct_Click", "no row presses it yet"},
    {"src/fixtures/ui/frmFixtures.cpp", "frmFixtures::cmdEdit_Click", "no row presses it yet"},
    {"src/international/ui/frmIntOrders.cpp", "frmIntOrders::cmdCaptain_Click", "no row presses it yet"},
    {"src/match/MatchSquad.cpp", "match::SelectionBoard::SaveTemplate", "no row presses it yet"},
    {"src/match/ui/frmNextSeason.cpp", "ShowNextSeasonPreview", "no row presses it yet"},
    {"src/match/ui/frmTab5.cpp", "frmTab5::ShowScoutingDept", "no row presses it yet"},
    {"src/match/ui/frmTab5.cpp", "frmTab5::cmdAddPlayer_Click", "no row presses it yet"},
    {"src/match/ui/frmTemplate.cpp", "ChooseTemplate", "no row presses it yet"},
    {"src/shell/ui/frmMain.cpp", "frmMain::NewTeam", "no row presses it yet"},
    {"src/shell/ui/frmMain.cpp", "frmMain::ShowOptions", "no row presses it yet"},
    {"src/shell/ui/frmMain.cpp", "frmMain::mnuHelpAbout_Click", "no row presses it yet"},
    {"src/shell/ui/frmSettings.cpp", "frmSettings::SessionsCountAccepted", "no row presses it yet"},
    {"src/shell/ui/frmSettings.cpp", "frmSettings::cmdDefault_Click", "no row presses it yet"},
    {"src/shell/ui/frmTab3.cpp", "frmTab3::cmdAddPlayer_Click", "no row presses it yet"},
    {"src/shell/ui/frmTab3.cpp", "frmTab3::cmdDelete_Click", "no row presses it yet"},
};

struct Asker {
    QString source, function, via;
};

// The functions of the objects (by their source) that ask: that refer to platform::Ask or
// platform::ShowModal, or to a function that passes its caller's keeping answer on to them.
std::vector<Asker> AskersIn(const QHash<QString, QByteArray>& objects)
{
    std::vector<Asker> askers;
    QSet<QString> seen, passers;
    QStringList targets{QStringLiteral("platform::Ask"), QStringLiteral("platform::ShowModal")};
    while (!targets.isEmpty()) {
        for (QString& t : targets)
            t = QRegularExpression::escape(t);
        const Patterns asks{{QStringLiteral("asks"), QRegularExpression(QStringLiteral("^(?:") + targets.join(u'|') + QStringLiteral(")$"))}};
        targets.clear();
        for (auto it = objects.begin(); it != objects.end(); ++it) {
            QString error;
            for (const Reference& r : ReferencesTo(it.value(), asks, &error)) {
                if (PassesOnAKeep(r.signature)) {
                    if (!passers.contains(r.function))
                        targets << r.function;
                    passers.insert(r.function);
                } else if (!seen.contains(it.key() + u':' + r.function)) {
                    seen.insert(it.key() + u':' + r.function);
                    askers.push_back({it.key(), r.function, r.symbol});
                }
            }
            EXPECT_TRUE(error.isEmpty()) << it.key().toStdString() << ": " << error.toStdString();
        }
    }
    return askers;
}

QHash<QString, QByteArray> ProgramObjects()
{
    QHash<QString, QByteArray> objects;
    const QHash<QString, QString> paths =
        LibraryObjects({GAFFERLY_MODEL_OBJECTS, GAFFERLY_UI_OBJECTS}, QStringLiteral(GAFFERLY_SOURCE_DIR));
    for (auto it = paths.begin(); it != paths.end(); ++it) {
        QFile file(it.value());
        if (file.open(QIODevice::ReadOnly))
            objects.insert(it.key(), file.readAll());
        else
            ADD_FAILURE() << "cannot read " << it.value().toStdString();
    }
    return objects;
}

struct Pressed {
    QHash<QString, QStringList> bySourceAndFunction;  // "source:function" -> "keep (test)"
    QHash<QString, QStringList> byFunction;            // for a function defined in a header
    QStringList stale;                                  // records older than their executable
    int records = 0;
};

// What the test executables noted, each record as new as the executable that wrote it.
Pressed ReadPressed()
{
    Pressed pressed;
    const QDir folder(QStringLiteral(GAFFERLY_PRESSED_DIR));
    for (const QFileInfo& record : folder.entryInfoList({QStringLiteral("*.txt")}, QDir::Files)) {
        const QFileInfo executable(QStringLiteral(GAFFERLY_BUILD_DIR "/") + record.fileName().section(u'-', 0, 0));
        if (!executable.exists())
            continue;
        if (record.lastModified() < executable.lastModified()) {
            pressed.stale << record.fileName();
            continue;
        }
        QFile file(record.filePath());
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        ++pressed.records;
        for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
            const QStringList f = line.split(u'\t');
            if (f.size() < 5)
                continue;
            const QString what = f[3] + QStringLiteral(" (") + f[4] + u')';
            pressed.bySourceAndFunction[f[0] + u':' + f[1]] << what;
            if (f[0].endsWith(QLatin1String(".h")))
                pressed.byFunction[f[1]] << what;
        }
    }
    return pressed;
}

// The askers no press names, less those listed (collected in Used).
QStringList Unpressed(const std::vector<Asker>& askers, const Pressed& pressed, QSet<const NotPressed*>* used)
{
    QStringList unpressed;
    for (const Asker& a : askers) {
        if (a.source == QLatin1String("src/platform/Modal.cpp") ||
            pressed.bySourceAndFunction.contains(a.source + u':' + a.function) || pressed.byFunction.contains(a.function))
            continue;
        const NotPressed* excused = nullptr;
        for (const NotPressed& n : kNotPressed)
            if (a.source == QLatin1String(n.source) && a.function == QLatin1String(n.function))
                excused = &n;
        if (excused && used)
            used->insert(excused);
        if (!excused)
            unpressed << QStringLiteral("%1: %2 asks through %3").arg(a.source, a.function, a.via);
    }
    unpressed.sort();
    return unpressed;
}

} // namespace

TEST(QuestionCoverage, EveryQuestionOfTheProgramIsPressedByATest)
{
    const std::vector<Asker> askers = AskersIn(ProgramObjects());
    ASSERT_GT(askers.size(), 20u) << "the libraries' objects were not found under " << GAFFERLY_MODEL_OBJECTS;
    const Pressed pressed = ReadPressed();
    ASSERT_GT(pressed.records, 0) << "the test executables noted no presses: run them through CTest, which "
                                     "names the folder (GAFFERLY_PRESSED_DIR)";
    QSet<const NotPressed*> used;
    const QStringList unpressed = Unpressed(askers, pressed, &used);
    EXPECT_TRUE(unpressed.isEmpty())
        << "Questions or forms no test presses Escape or the close box on (ScriptedModal::kEscape, kCloseBox); "
           "write the row that does and checks what its keeping answer keeps:\n"
        << unpressed.join(u'\n').toStdString() << '\n'
        << (pressed.stale.isEmpty() ? std::string()
                                    : "(not read, older than their executable: " +
                                          pressed.stale.join(QStringLiteral(", ")).toStdString() + ")\n");
    for (const NotPressed& n : kNotPressed)
        EXPECT_TRUE(used.contains(&n)) << "listed as not pressed, but nothing needs it any more: " << n.source << ": "
                                       << n.function;
    std::cout << askers.size() - std::size_t(unpressed.size()) - std::size_t(used.size()) << " asking functions pressed, "
              << used.size() << " listed as not pressable\n";
}

// A change's new questions, in a scratch object built with the project's flags (at -O0, to be
// quick): each is named, wherever it asks from.
TEST(QuestionCoverage, ANewQuestionNoTestPressesIsNamed)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    QStringList args{QStringLiteral("-std=c++20"), QStringLiteral("-c"), QStringLiteral("-O0"), QStringLiteral("-fPIC"),
                     QStringLiteral("-I" GAFFERLY_SOURCE_DIR "/src")};
    for (const QString& dir : QStringLiteral(GAFFERLY_QT_INCLUDES).split(u'|', Qt::SkipEmptyParts))
        args << QStringLiteral("-I") + dir;
    const QString object = scratch.filePath(QStringLiteral("new_questions.o"));
    QProcess compiler;
    compiler.setProcessChannelMode(QProcess::MergedChannels);
    compiler.start(QStringLiteral(GAFFERLY_CXX),
                   args << QStringLiteral("-o") << object
                        << QStringLiteral(GAFFERLY_SOURCE_DIR "/tests/questions/data/new_questions.cpp"));
    ASSERT_TRUE(compiler.waitForFinished(120000));
    ASSERT_EQ(compiler.exitCode(), 0) << compiler.readAll().toStdString();
    QFile built(object);
    ASSERT_TRUE(built.open(QIODevice::ReadOnly));
    const QString source = QStringLiteral("src/club/ui/frmLater.cpp");
    const QStringList unpressed = Unpressed(AskersIn({{source, built.readAll()}}), ReadPressed(), nullptr);
    EXPECT_EQ(unpressed.join(u'\n').toStdString(),
              "src/club/ui/frmLater.cpp: SlipAskedInALambda asks through platform::Ask\n"
              "src/club/ui/frmLater.cpp: SlipAskedThroughAHelper asks through SlipAskOnWithItsKeep\n"
              "src/club/ui/frmLater.cpp: SlipClearsOnEscape asks through platform::Ask\n"
              "src/club/ui/frmLater.cpp: SlipFormTakenAsClear asks through platform::ShowModal");
}
