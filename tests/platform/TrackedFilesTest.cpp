// What a merge or a patch leaves beside a source (".orig", ".rej") is never part of the program:
// the ignore file keeps it out of a plain "git add", and this test fails when one is tracked all
// the same (added by force, or by an older clone's ignore file).
#include <QProcess>
#include <gtest/gtest.h>

namespace {

TEST(TrackedFiles, NoMergeOrPatchLeftoverIsTracked)
{
    QProcess git;
    git.start(QStringLiteral("git"), {QStringLiteral("-C"), QStringLiteral(GAFFERLY_DATA_DIR "/.."),
                                      QStringLiteral("ls-files"), QStringLiteral("*.orig"), QStringLiteral("*.rej")});
    if (!git.waitForFinished(30000) || git.exitStatus() != QProcess::NormalExit || git.exitCode() != 0)
        GTEST_SKIP() << "not a git checkout, or git is not installed";
    const QByteArray tracked = git.readAllStandardOutput();
    EXPECT_TRUE(tracked.isEmpty()) << "merge or patch leftovers tracked:\n" << tracked.toStdString();
}

} // namespace
