/*
 * Exercises the INI helpers. IniSetFile picks the file and section that later IniReadKey and
 * IniWriteKey calls use. Writes wait in a cache until IniFlushCache or the event loop puts them on
 * disk. ParseCsvValues fills QVariant slots from a comma-separated line. Reads match keys
 * regardless of case, trim the stored text and cut it to 127 characters, and use a default only
 * when the key is absent.
 */
#include "core/Globals.h"
#include "core/LoadSaveIni.h"
#include "support/ScriptedModal.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(IniRoutines, ReadsValuesAsStoredWithDefaultsOnlyForMissingKeys)
{
    TestEnv env;
    // v128 is 128 characters long, so the trailing Z is the one character a read must drop.
    const QString v127(127, QLatin1Char('a'));
    const QString v128 = QString(127, QLatin1Char('b')) + QLatin1Char('Z');
    // The file uses bare LF line ends, while files written by IniWriteKey use CRLF.
    env.WriteFile("t.ini", "[Team]\nEmpty=\nName=  Rovers  \nLong127=" + v127 + "\nLong128=" + v128 + "\n");
    IniSetFile(env.Path("t.ini"), "team");

    struct Case { const char* key; QVariant def; QString expected; };
    // An empty stored value wins over the default, a numeric default comes back as its text, and a
    // null default gives an empty string.
    const Case cases[] = {
        {"Empty", QStringLiteral("fallback"), ""},
        {"name", QString(), "Rovers"},
        {"Missing", 12, "12"},
        {"Missing", QVariant(), ""},
        {"Long127", QString(), v127},
        {"Long128", QString(), v128.left(127)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IniReadKey(c.key, c.def), c.expected) << c.key;

    // This file is never written, so every key is missing and the default is returned.
    IniSetFile(env.Path("none.ini"), "Team");
    EXPECT_EQ(IniReadKey("Name", "dflt"), "dflt");
}

TEST(IniRoutines, WritingEmptyKeepsTheKeyAndValuesBecomeText)
{
    TestEnv env;
    IniSetFile(env.Path("t.ini"), "Orders");
    IniWriteKey("Blank", QString());
    IniWriteKey("Money", 2.5);
    IniWriteKey("Flag", true);
    // A null string is stored as a single space and a boolean as True, under one section header,
    // in call order.
    EXPECT_EQ(env.ReadFile("t.ini"), QByteArray("[Orders]\r\nBlank= \r\nMoney=2.5\r\nFlag=True\r\n"));
    // The stored space reads back as empty because values are trimmed, and the default is not used
    // because the key exists.
    EXPECT_EQ(IniReadKey("Blank", "dflt"), "");
}

TEST(IniRoutines, FailedWriteShowsTheBoxWithFileSectionKeyAndValue)
{
    TestEnv env;
    // The folder does not exist, so the flush cannot create the file.
    const QString path = env.Path("no such folder/t.ini");
    ScriptedModal modal;
    modal.MsgBox("ERROR WRITING TO INI FILE");
    IniSetFile(path, "A");
    IniWriteKey("x", "");
    IniWriteKey("y", "2");
    EXPECT_TRUE(modal.seen.empty()) << "one box for the flush, not one per key";
    // Running the event loop performs the deferred flush, which fails once and raises a single
    // box.
    QCoreApplication::processEvents();
    ASSERT_EQ(modal.seen.size(), 1u);
    // Only the first pending key, x, is named, and its empty value appears as the single space it
    // would have been written as.
    EXPECT_EQ(modal.seen[0].text, "ERROR WRITING TO INI FILE\r\rThere was an error writing to the .ini file...\r\r"
                                  "File : " + path + "\rSection : A\rSetting : x\rValue :  ");
    EXPECT_EQ(modal.seen[0].style, platform::vbInformation);
    EXPECT_EQ(modal.seen[0].title, "Gafferly");
    EXPECT_FALSE(QFile::exists(path));
}

TEST(IniRoutines, ParseCsvValues)
{
    struct Case {
        const char* line;
        std::vector<QVariant> before;
        bool ok;
        std::vector<QVariant> after;
    };
    const QVariant old1(QStringLiteral("old1")), old2(5.0);
    // Slots preset to a value are kept where items pass them by, yet the last item goes to the
    // last slot even when that slot is preset: "3" into {null, old1, old2} gives {"", old1, 3}.
    // Numbers become doubles, so "007" gives 7, and text keeps its spaces.
    const Case cases[] = {
        {"12,abc,true, 7", std::vector<QVariant>(4), true, {12.0, QStringLiteral("abc"), true, 7.0}},
        {"12,abc,true, 7", std::vector<QVariant>(3), false, {12.0, QStringLiteral("abc"), QVariant()}},
        {"1,2", {QVariant(), old1, old2, QVariant()}, true, {1.0, old1, old2, 2.0}},
        {",,", std::vector<QVariant>(3), true, {QString(), QString(), QString()}},
        {"FALSE, Text ,007", std::vector<QVariant>(3), true, {false, QStringLiteral(" Text "), 7.0}},
        // TRUE and FALSE in any case, but only the whole item; a last item with no comma left.
        {"tRuE,fAlSe,Trux, true,falsey", std::vector<QVariant>(5), true,
         {true, false, QStringLiteral("Trux"), QStringLiteral(" true"), QStringLiteral("falsey")}},
        {"a,", std::vector<QVariant>(2), true, {QStringLiteral("a"), QString()}},
        {"3", {QVariant(), old1, old2}, true, {QString(), old1, 3.0}},
    };
    for (const Case& c : cases) {
        std::vector<QVariant> values = c.before;
        // With more items than slots the call returns false, and the last slot keeps its null
        // value.
        EXPECT_EQ(ParseCsvValues(c.line, values), c.ok) << c.line;
        ASSERT_EQ(values.size(), c.after.size());
        for (std::size_t i = 0; i < values.size(); ++i) {
            // Both the type and the text are compared, so a double 7 and the string "7" would not
            // match.
            EXPECT_EQ(values[i].typeId(), c.after[i].typeId()) << c.line << " slot " << i;
            EXPECT_EQ(values[i].toString(), c.after[i].toString()) << c.line << " slot " << i;
        }
    }
}

TEST(IniRoutines, FlushPutsPendingWritesOnDiskAndKeepsTheCurrentSection)
{
    TestEnv env;
    IniSetFile(env.Path("t.ini"), "S");
    IniWriteKey("k", "v");
    // The explicit flush writes without any event loop run, and it leaves the same file and
    // section selected for later calls.
    IniFlushCache();
    QFile f(env.Path("t.ini"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("[S]\r\nk=v\r\n"));
    EXPECT_EQ(gIniPath, env.Path("t.ini"));
    EXPECT_EQ(gIniSection, "S");
}

} // namespace
