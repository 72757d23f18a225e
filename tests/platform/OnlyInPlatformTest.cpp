// Outside src/platform/ the compiler refuses Qt's classes that write, print or ask, and the
// modal service's types refuse a message with buttons, a question without its keeping answer
// or with one its buttons cannot give, and an input box without its field; the tab door's types
// refuse an action's work reached past it and a tab form left by hand. Each scratch source
// of data/onlyinplatform/ is one shape a newcomer could write; it must fail to compile, naming
// the shape, while the program's own way (good.cpp) compiles with the same flags.
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct Scratch {
    QString name;
    QStringList expect;  // what the compiler's complaint names, each; "compiles" for the good one
    bool inPlatform;   // compiled as a source of src/platform/ (no poisoned names there)
};

std::vector<Scratch> Scratches(const QString& folder)
{
    std::vector<Scratch> found;
    static const QRegularExpression expect(QStringLiteral("^// expect: (.+)$"), QRegularExpression::MultilineOption);
    for (const QString& name : QDir(folder).entryList({QStringLiteral("*.cpp")}, QDir::Files, QDir::Name)) {
        QFile file(folder + QLatin1Char('/') + name);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        QStringList expected;
        for (auto it = expect.globalMatch(text); it.hasNext();)
            expected << it.next().captured(1).trimmed();
        found.push_back({name, expected, text.contains(QLatin1String("// in platform"))});
    }
    return found;
}

QStringList CompileArguments(const QString& source, bool inPlatform)
{
    QStringList args{QStringLiteral("-std=c++20"), QStringLiteral("-fsyntax-only"), QStringLiteral("-fPIC"),
                     QStringLiteral("-I" GAFFERLY_SOURCE_DIR "/src")};
    for (const QString& dir : QStringLiteral(GAFFERLY_QT_INCLUDES).split(QLatin1Char('|'), Qt::SkipEmptyParts))
        args << QStringLiteral("-I") + dir;
    if (!inPlatform)
        args << QStringLiteral("-include") << QStringLiteral(GAFFERLY_SOURCE_DIR "/src/platform/OnlyInPlatform.h");
    return args << source;
}

} // namespace

TEST(OnlyInPlatform, EveryShapeOfAskingPrintingOrWritingOutsideThePlatformFailsToCompile)
{
    const QString folder = QStringLiteral(GAFFERLY_TEST_DATA_DIR "/../platform/data/onlyinplatform");
    const std::vector<Scratch> scratches = Scratches(folder);
    ASSERT_GE(scratches.size(), 10u);
    // A few compilers at a time: the machine is shared.
    constexpr size_t kAtOnce = 3;
    for (size_t first = 0; first < scratches.size(); first += kAtOnce) {
        std::vector<std::unique_ptr<QProcess>> running;
        for (size_t i = first; i < std::min(first + kAtOnce, scratches.size()); ++i) {
            auto compiler = std::make_unique<QProcess>();
            compiler->setProcessChannelMode(QProcess::MergedChannels);
            compiler->start(QStringLiteral(GAFFERLY_CXX),
                            CompileArguments(folder + QLatin1Char('/') + scratches[i].name, scratches[i].inPlatform));
            running.push_back(std::move(compiler));
        }
        for (size_t i = 0; i < running.size(); ++i) {
            const Scratch& s = scratches[first + i];
            SCOPED_TRACE(s.name.toStdString());
            ASSERT_TRUE(running[i]->waitForFinished(600000));
            const QString said = QString::fromLocal8Bit(running[i]->readAll());
            if (s.expect == QStringList{QStringLiteral("compiles")}) {
                EXPECT_EQ(running[i]->exitCode(), 0) << said.toStdString();
                continue;
            }
            EXPECT_NE(running[i]->exitCode(), 0);
            // The complaint names the scratch file and each shape.
            ASSERT_FALSE(s.expect.isEmpty());
            for (const QString& shape : s.expect)
                EXPECT_TRUE(said.contains(s.name) && said.contains(QLatin1String("error")) && said.contains(shape))
                    << shape.toStdString() << "\n" << said.left(3000).toStdString();
        }
    }
}
