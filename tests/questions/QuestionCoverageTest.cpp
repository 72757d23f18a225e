// Every question and modal form of the program, each call that asks, is pressed by some test with
// Escape or the close box on the real box: its declared keeping answer is then what the test sees
// it keep, checked on the files and the orders. The calls that ask are read from the objects the
// compiler built (a call of platform::Ask or platform::ShowModal, or of a helper that passes its
// caller's keep on, however the source spells it); the presses from what every test executable
// noted in its last run under CTest (support/PressedQuestions.h), each as the call it came from.
#include "support/ObjectReferences.h"
#include "support/PressedQuestions.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <gtest/gtest.h>

#include <iostream>
#include <vector>

namespace {

// An asking function no test can press, with why. An entry nothing needs fails.
struct NotPressed {
    const char* source;
    const char* function;
    const char* reason;
};
const std::vector<NotPressed> kNotPressed = {};

struct Asker {
    QString source, function, via;
    QSet<QString> sites;  // each call that asks (AskedAt)
};

// The functions of the objects (by their source) that ask: that refer to platform::Ask or
// platform::ShowModal, or to a function that passes its caller's keeping answer on to them.
std::vector<Asker> AskersIn(const QHash<QString, QByteArray>& objects)
{
    std::vector<Asker> askers;
    QHash<QString, std::size_t> seen;
    QSet<QString> passers;
    QStringList targets{QStringLiteral("platform::Ask"), QStringLiteral("platform::ShowModal")};
    while (!targets.isEmpty()) {
        for (QString& t : targets)
            t = QRegularExpression::escape(t);
        const QRegularExpression any(QStringLiteral("^(?:") + targets.join(u'|') + QStringLiteral(")$"));
        const Patterns asks{{QStringLiteral("asks"), any}};
        targets.clear();
        for (auto it = objects.begin(); it != objects.end(); ++it) {
            QString error;
            for (const Reference& r : ReferencesTo(it.value(), asks, &error)) {
                if (PassesOnAKeep(r.signature)) {
                    if (!passers.contains(r.function))
                        targets << r.function;
                    passers.insert(r.function);
                } else {
                    const QString key = it.key() + u':' + r.function;
                    if (!seen.contains(key)) {
                        seen.insert(key, askers.size());
                        askers.push_back({it.key(), r.function, r.symbol, {}});
                    }
                    askers[seen[key]].sites.insert(AskedAt(r.signature, r.offset + kCallReturnsAfterItsOperand));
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
    QSet<QString> sites;  // the calls that asked what a test pressed (AskedAt)
    QStringList stale;    // records older than their executable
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
            // source, function, what it asks through, keep, test, the call
            if (f.size() >= 6)
                pressed.sites.insert(f[5]);
        }
    }
    return pressed;
}

// The askers no press names, less those listed (collected in Used).
QStringList Unpressed(const std::vector<Asker>& askers, const Pressed& pressed, QSet<const NotPressed*>* used)
{
    QStringList unpressed;
    for (const Asker& a : askers) {
        const qsizetype asked = (a.sites & pressed.sites).size();
        if (a.source == QLatin1String("src/platform/Modal.cpp") || asked == a.sites.size())
            continue;
        const NotPressed* excused = nullptr;
        for (const NotPressed& n : kNotPressed)
            if (a.source == QLatin1String(n.source) && a.function == QLatin1String(n.function))
                excused = &n;
        if (excused && used)
            used->insert(excused);
        if (!excused)
            unpressed << QStringLiteral("%1: %2 asks through %3 (%4 of its %5 calls pressed)")
                             .arg(a.source, a.function, a.via)
                             .arg(asked)
                             .arg(a.sites.size());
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
                                          pressed.stale.join(QStringLiteral(", ")).toStdString() +
                                          "; run every test through CTest again)\n");
    for (const NotPressed& n : kNotPressed)
        EXPECT_TRUE(used.contains(&n)) << "listed as not pressed, but nothing needs it any more: " << n.source << ": "
                                       << n.function;
    qsizetype calls = 0, asked = 0;
    for (const Asker& a : askers) {
        calls += a.sites.size();
        asked += (a.sites & pressed.sites).size();
    }
    std::cout << asked << " of the " << calls << " calls that ask, in " << askers.size() << " functions, pressed; "
              << used.size() << " functions listed as not pressed\n";
}

// A change's new questions, in a scratch object built with the project's flags (at -O0, to be
// quick): each is named, wherever it asks from.
TEST(QuestionCoverage, ANewQuestionNoTestPressesIsNamed)
{
    QString error;
    const QByteArray bytes = CompileScratchObject(
        QStringLiteral(GAFFERLY_CXX), QStringLiteral(GAFFERLY_SOURCE_DIR), QStringLiteral(GAFFERLY_QT_INCLUDES),
        QStringLiteral(GAFFERLY_SOURCE_DIR "/tests/questions/data/new_questions.cpp"), &error);
    ASSERT_FALSE(bytes.isEmpty()) << error.toStdString();
    const QString source = QStringLiteral("src/club/ui/frmLater.cpp");
    const QStringList unpressed = Unpressed(AskersIn({{source, bytes}}), ReadPressed(), nullptr);
    EXPECT_EQ(unpressed.join(u'\n').toStdString(),
              "src/club/ui/frmLater.cpp: SlipAskedInALambda asks through platform::Ask (0 of its 1 calls pressed)\n"
              "src/club/ui/frmLater.cpp: SlipAskedThroughAHelper asks through SlipAskOnWithItsKeep (0 of its 1 calls "
              "pressed)\n"
              "src/club/ui/frmLater.cpp: SlipClearsOnEscape asks through platform::Ask (0 of its 1 calls pressed)\n"
              "src/club/ui/frmLater.cpp: SlipFormTakenAsClear asks through platform::ShowModal (0 of its 1 calls pressed)");
}
