// A save path added later is in the crash table, or this test names it: every direct caller of
// the checked writers in the program's sources must be claimed by a row.
#include "crash/CrashTable.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

QString SourceRoot() { return QDir::cleanPath(RepoDataDir() + QStringLiteral("/..")); }

// The function each call of a writer is made in, as "src/folder/File.cpp:Function" ("Class::Function"
// for a member). A function's definition begins at the start of a line; calls are indented.
QSet<QString> WriterCallers()
{
    static const QRegularExpression writer(
        QStringLiteral("\\b(WriteFileAtomic|WriteFileSetAtomic|SaveTeamFilesTogether|SaveSettings|SaveSetting|"
                       "TemporaryPathBeside|StagedFile)\\b>?\\s*\\("));
    static const QRegularExpression definition(QStringLiteral("^[A-Za-z][^;]*?([A-Za-z_][A-Za-z0-9_:~]*)\\s*\\("));
    QSet<QString> callers;
    const QString root = SourceRoot();
    QDirIterator it(root + QStringLiteral("/src"), {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(root).relativeFilePath(path);
        if (relative == QLatin1String("src/platform/AtomicFile.cpp"))  // the writers themselves
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QString function;
        for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
            const QString code = line.section(QStringLiteral("//"), 0, 0);
            if (!code.isEmpty() && !code.at(0).isSpace()) {
                const QRegularExpressionMatch d = definition.match(code);
                if (d.hasMatch() && !code.trimmed().endsWith(QLatin1Char(';')))
                    function = d.captured(1);
                continue;
            }
            if (writer.match(code).hasMatch())
                callers << relative + QLatin1Char(':') + function;
        }
    }
    return callers;
}

TEST(CrashTableCoverage, EveryCallerOfTheWritersIsARowOfTheTable)
{
    const QSet<QString> callers = WriterCallers();
    ASSERT_GT(callers.size(), 10) << "the sources were not found under " << SourceRoot().toStdString();
    QSet<QString> claimed;
    for (const CrashRow& row : CrashRows())
        for (const char* covered : row.covers)
            claimed << QString::fromLatin1(covered);
    QStringList unclaimed = QStringList(callers.begin(), callers.end());
    unclaimed.removeIf([&claimed](const QString& c) { return claimed.contains(c); });
    unclaimed.sort();
    EXPECT_TRUE(unclaimed.isEmpty()) << "save paths that no row of the crash table runs:\n  "
                                     << unclaimed.join(QStringLiteral("\n  ")).toStdString();
    // A claim that names no caller any more (renamed, moved) covers nothing.
    QStringList stale = QStringList(claimed.begin(), claimed.end());
    stale.removeIf([&callers](const QString& c) { return callers.contains(c); });
    stale.sort();
    EXPECT_TRUE(stale.isEmpty()) << "rows claim writers' callers that are not in the sources:\n  "
                                 << stale.join(QStringLiteral("\n  ")).toStdString();
}

} // namespace
