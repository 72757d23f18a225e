#include "platform/Files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace {

// The folder's modification time put a minute back, as a folder nothing changed lately has it:
// its listing may then be kept.
void Settle(const QString& folder)
{
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &st), 0);
    timespec times[2] = {st.st_atim, st.st_mtim};
    times[1].tv_sec -= 60;
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(folder).constData(), times, 0), 0);
}

void Touch(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ::close(fd);
}

// Names are found in any letter case, entries of every kind by FindEntryNoCase and plain files
// only by FindFileNoCase; what the folder holds is followed through every change, a settled
// folder looked at again included, and one whose modification time was put back after the change.
TEST(FilesNoCase, FindsEveryEntryInAnyCaseAsTheFolderNowHoldsIt)
{
    QTemporaryDir dir;
    const QString folder = dir.path();
    Touch(dir.filePath("rovers.fxt"));
    ASSERT_TRUE(QDir(folder).mkdir("Rovers.Aux"));
    ASSERT_EQ(::symlink("nowhere", QFile::encodeName(dir.filePath("ROVERS.Bak")).constData()), 0);

    struct Step {
        const char* what;
        void (*change)(const QString& folder);
        const char* name;
        QString entry, file;  // what each finds, relative to the folder; "" for nothing
    };
    const Step steps[] = {
        {"as made", nullptr, "ROVERS.FXT", "rovers.fxt", "rovers.fxt"},
        {"a folder", nullptr, "rovers.aux", "Rovers.Aux", ""},
        {"a link to nothing", nullptr, "rovers.bak", "ROVERS.Bak", ""},
        {"by its own name", nullptr, "rovers.fxt", "rovers.fxt", "rovers.fxt"},
        {"not there", nullptr, "ROVERS.Vyd", "", ""},
        {"settled", [](const QString& f) { Settle(f); }, "Rovers.Fxt", "rovers.fxt", "rovers.fxt"},
        {"settled, again", nullptr, "ROVERS.VYD", "", ""},
        {"renamed", [](const QString& f) {
             ASSERT_EQ(std::rename(QFile::encodeName(f + "/rovers.fxt").constData(),
                                   QFile::encodeName(f + "/ROVERS.Fxt").constData()), 0);
             Settle(f);
         }, "rovers.FXT", "ROVERS.Fxt", "ROVERS.Fxt"},
        {"added, its time put back", [](const QString& f) {
             struct stat st {};
             ASSERT_EQ(::stat(QFile::encodeName(f).constData(), &st), 0);
             Touch(f + "/Rovers.vyd");
             const timespec times[2] = {st.st_atim, st.st_mtim};
             ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(f).constData(), times, 0), 0);
         }, "ROVERS.VYD", "Rovers.vyd", "Rovers.vyd"},
        {"removed", [](const QString& f) {
             ASSERT_EQ(::unlink(QFile::encodeName(f + "/ROVERS.Fxt").constData()), 0);
             Settle(f);
         }, "rovers.fxt", "", ""},
    };
    for (const Step& step : steps) {
        if (step.change)
            step.change(folder);
        const QString entry = step.entry.isEmpty() ? QString() : dir.filePath(step.entry);
        const QString file = step.file.isEmpty() ? QString() : dir.filePath(step.file);
        EXPECT_EQ(platform::FindEntryNoCase(folder, step.name), entry) << step.what;
        EXPECT_EQ(platform::FindFileNoCase(folder, step.name), file) << step.what;
    }
}

// A name that is not all ASCII is compared as text, whichever of the two has the other letters
// and wherever they stand in it (a long s is an s in any case); an ASCII one as bytes.
TEST(FilesNoCase, NamesBeyondAsciiAreComparedAsText)
{
    QTemporaryDir dir;
    const struct {
        const char* onDisk;  // UTF-8
        const char* asked;
        bool found;
    } cases[] = {
        {"löwen.fxt", "LÖWEN.FXT", true},
        {"ſ.bak", "S.BAK", true},
        {"club.auſ", "CLUB.AUS", true},
        {"ſtreet rovers of the north.vyd", "STREET ROVERS OF THE NORTH.VYD", true},
        {"united.aux", "UNITED.AUX", true},
        {nullptr, "LÖWEN.AUX", false},
        {nullptr, "UNITED.AU", false},
    };
    for (const auto& c : cases)
        if (c.onDisk)
            Touch(dir.filePath(QString::fromUtf8(c.onDisk)));
    for (const auto& c : cases) {
        const QString expected = c.found ? dir.filePath(QString::fromUtf8(c.onDisk)) : QString();
        EXPECT_EQ(platform::FindEntryNoCase(dir.path(), QString::fromUtf8(c.asked)).toStdString(), expected.toStdString());
    }
}

// A folder larger than one read of its entries is listed whole, each name exactly as it is.
TEST(FilesNoCase, AFolderOfManyEntriesIsListedWhole)
{
    QTemporaryDir dir;
    QStringList made;
    for (int i = 0; i < 1500; ++i)
        made << QStringLiteral("Other file of the manager's own, number %1.txt").arg(i, 4, 10, QLatin1Char('0'));
    for (const QString& name : std::as_const(made))
        Touch(dir.filePath(name));
    const std::shared_ptr<const platform::FolderListing> listing = platform::ListFolder(dir.path());
    QStringList listed;
    for (const platform::FolderListing::Entry& entry : listing->entries)
        listed << QString::fromUtf8(listing->Name(entry).toByteArray());
    listed.sort();
    EXPECT_EQ(listed, made);
    for (const QString& name : {made.first(), made.last()})
        EXPECT_EQ(platform::FindEntryNoCase(dir.path(), name.toUpper()).toStdString(), dir.filePath(name).toStdString());
}

} // namespace
