#include "international/IntSquadBoard.h"
#include "export/CreateRtf.h"
#include "export/DatFile.h"
#include "export/ExportFiles.h"
#include "export/MatchLineUp.h"
#include "export/SessionOrders.h"
#include "export/VyiFile.h"
#include "export/ExportEnv.h"
#include "platform/AtomicFile.h"
#include "support/TabKeys.h"

#include <QFile>
#include <QRegularExpression>

#include <cerrno>
#include <string>
#include <unistd.h>

namespace {

const QString kViewFiles = "VIEW CREATED FILES?";

// Runs the export without the whole-orders check and declines to open the folder.
void ExportByHand(ExportEnv& env)
{
    env.modal.MsgBox(kViewFiles, platform::vbNo);
    CreateExportFiles(TabSavedForTests(), false);
}

// The value lines of every field with this key, in file order.
QStringList Values(const QByteArray& vyi, const QString& key)
{
    const QStringList lines = QString::fromLatin1(vyi).split("\r\n");
    QStringList values;
    for (int i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i] == key) {
            values << lines[i + 1];
            ++i;
        }
    }
    return values;
}

// The document's staged file cannot be written, as many times as armed.
int gDocumentWritesToFail = 0;
ssize_t FailDocumentWrites(int fd, const void* data, size_t size)
{
    char target[4096];
    const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), target, sizeof target);
    if (gDocumentWritesToFail > 0 && n > 0 && std::string(target, size_t(n)).find("ROVERS.Rtf") != std::string::npos) {
        --gDocumentWritesToFail;
        errno = ENOSPC;
        return -1;
    }
    return ::write(fd, data, size);
}

} // namespace

TEST(ExportNames, OrdersFileAndDocumentNames)
{
    struct Case {
        const char* league;
        bool international;
        int teamNo;
        const char* vyi;
    } cases[] = {
        {"Premier", false, 7, "PRE7.Vyi"},   {"England", true, 12, "ENGINT12.Vyi"}, {"AB", false, 7, "UNK7.Vyi"},
        {"Bo", true, 31, "UNKINT31.Vyi"},    {"N", false, 5, "UNK5.Vyi"},          {"N", true, 5, "UNKINT5.Vyi"},
        {"A B C", false, 3, "UNK3.Vyi"},     {" premier", false, 0, "UNK0.Vyi"},   {"Unknown League", true, 2, "UNKINT2.Vyi"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VyiFileName(c.league, c.international, c.teamNo), c.vyi) << c.league;

    EXPECT_EQ(RtfFileName("Northern", false, "ROVERS"), "ROVERS.Rtf");
    EXPECT_EQ(RtfFileName("England", true, "LIONS"), "Eng-LIONS.Rtf");
    EXPECT_EQ(RtfFileName("Unknown League", true, "XI"), "Unk-XI.Rtf");
    // A team name from the file never leaves the export folder.
    const QString unsafe = RtfFileName("Northern", false, "../../etc/ROVERS");
    EXPECT_FALSE(unsafe.contains('/'));
    EXPECT_FALSE(unsafe.contains(".."));
    EXPECT_TRUE(unsafe.endsWith(".Rtf"));
}

TEST(PageDefinitions, Version)
{
    struct Case {
        const char* content;  // nullptr: no file
        const char* version;
    } cases[] = {
        {"[V2.3]\r\n\"[pg1of2]x\"\r\n", "V2.3"},
        {"[v2.3],\"[pg1of2]x\"", "v2.3"},
        {"\"[V4.1 final]\"\r\n", "V4.1 final"},
        {"[V]\r\n", "V"},
        {"[V2.3\r\n", "Unknown"},
        {"", "Unknown"},
        {"\"[pg1of2]x\"\r\n", "Unknown"},
        {nullptr, "Not Found"},
    };
    for (const Case& c : cases) {
        TestEnv env;
        gAppDir = env.ProgramDir() + "/";
        if (c.content)
            env.WriteFile("Gafferly.Dat", c.content);
        EXPECT_EQ(GetDatVersion(), c.version) << (c.content ? c.content : "(no file)");
    }
    TestEnv env;
    gAppDir = env.ProgramDir() + "/";
    env.CopyDataFile("Gafferly.Dat");
    EXPECT_EQ(GetDatVersion(), "V1.0");
}

TEST(PageDefinitions, PagesAreCutAtTheNextMarker)
{
    TestEnv env;
    env.WriteFile("defs.Dat", "[V1]\n\"head [pg1of2]{\\rtf1 one, [team]\"\n\"more\"\n\"[pg2of2]two\"\n\"end}\"\n");
    const QString path = env.Path("defs.Dat");
    bool found = false;
    EXPECT_EQ(ReadDatPage("[pg1of2]", path, "Page One", &found), "{\\rtf1 one, [team]more");
    EXPECT_TRUE(found);
    EXPECT_EQ(ReadDatPage("[pg2of2]", path, "Page Two", &found), "twoend}");
    EXPECT_EQ(ReadDatPage("[pg1of3]", path, "Page One", &found), "");
    EXPECT_FALSE(found);
    // The next marker may begin in one item and end in the next.
    env.WriteFile("split.Dat", "[V1]\n\"[pg1of2]one [p\"\n\"g2of2]two\"\n");
    EXPECT_EQ(ReadDatPage("[pg1of2]", env.Path("split.Dat"), "Page One", &found), "one ");
}

// A definitions file that cannot give the session's layout stops the export before anything is
// written, with a box naming what is lacking and for how many matches.
TEST(PageDefinitions, LayoutTheFileCannotGiveStopsNamingIt)
{
    struct Case {
        const char* content;
        int matches;
        bool international;
        const char* lacking;  // nullptr: the layout loads
    } cases[] = {
        {"[V1]\n\"[pg1of2]{\\rtf1 [team]\"\n\"last item}\"\n", 2, false, "no page '[pg2of2]' for a session of 2 matches"},
        {"[V1]\n\"[pg1of2]{\\rtf1 \"\n\"[pg2of2]}\"\n", 4, false,
         "no pages '[pg1of3]', '[pg2of3]', '[pg3of3]' for a session of 4 matches"},
        {"[V1]\n\"[pg1of3]{\\rtf1 \"\n\"[pg2of3]x\"\n", 7, false, "no page '[pg3of3]' for a session of 7 matches"},
        {"[V1]\n\"[pg1of2]{\\rtf1 \"\n\"[pg2of2]}\"\n", 1, true,
         "no page '[pgintrntnl]' for an international or representative squad"},
        {"[V1]\n\"[pg1of2]\"\n\"[pg2of2]\"\n", 3, false, "only empty pages for a session of 3 matches"},
        {"", 0, false, "no pages '[pg1of2]', '[pg2of2]' for a session of 0 matches"},
        {"[V1]\n\"[pg1of2]{\\rtf1 \"\n\"[pg2of2]}\"\n", 1, false, nullptr},
        {"[V1]\n\"[pg1of3]{\"\n\"[pg2of3]\"\n\"[pg3of3]}\"\n", 4, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lacking ? c.lacking : "whole");
        TestEnv env;
        gAppDir = env.ProgramDir() + "/";
        env.WriteFile("Gafferly.Dat", c.content);
        ScriptedModal modal;
        if (c.lacking)
            modal.MsgBox("PAGE DEFINITIONS INCOMPLETE");
        OrdersDocument doc;
        EXPECT_EQ(LoadRtfTemplates(doc, c.matches, c.international), c.lacking == nullptr);
        if (!c.lacking)
            continue;
        ASSERT_EQ(modal.seen.size(), 1u);
        EXPECT_EQ(modal.seen[0].text, "PAGE DEFINITIONS INCOMPLETE\r\rThe file '" + env.Path("Gafferly.Dat") + "' holds " +
                                          c.lacking +
                                          "...\r\rThis file contains my Rich Text definitions. I am unable to create the "
                                          "export file, and nothing has been sent.");
        EXPECT_EQ(modal.seen[0].style, platform::vbCritical);
    }
}

TEST(PageDefinitions, MissingFileStopsBeforeAnything)
{
    TestEnv env;
    gAppDir = env.ProgramDir() + "/";
    ScriptedModal modal;
    modal.MsgBox("UNABLE TO LOCATE FILE");
    OrdersDocument doc;
    EXPECT_FALSE(LoadRtfTemplates(doc, 3, false));
}

TEST(TagFill, FirstCopyOnlyMissesCountedValuesNeverRefilled)
{
    OrdersDocument doc;
    doc.page1 = RtfPage("A [team] B [team] C [man] D");
    doc.SetPageOneTag("[man] of 7", u"[team]");
    doc.SetPageOneTag("Alan", u"[man]");
    doc.SetPageOneTag("x", u"[absent]");
    EXPECT_EQ(doc.page1.Text(), "A [man] of 7 B [team] C Alan D");
    EXPECT_EQ(doc.tagMisses, 1);
}

TEST(TagFill, TagsAmongStrayBrackets)
{
    // A tag is the text from a "[" to the next "]" with no bracket between; stray brackets
    // around it neither hide it nor make another.
    struct Case {
        const char* page;
        const char* tag;
        const char* filled;
        int misses;
    } cases[] = {
        {"[[team]]", "[team]", "[v]", 0},
        {"[x[team] [team]", "[team]", "[xv [team]", 0},
        {"[team]] [team", "[team]", "v] [team", 0},
        {"]team] [te]am]", "[team]", "]team] [te]am]", 1},
        {"[te[am] [team]", "[team]", "[te[am] v", 0},
        {"[1name1 [1name1]", "[1name1]", "[1name1 v", 0},
        {"", "[team]", "", 1},
    };
    for (const Case& c : cases) {
        OrdersDocument doc;
        doc.page1 = RtfPage(c.page);
        doc.SetPageOneTag("v", QString::fromLatin1(c.tag));
        EXPECT_EQ(doc.page1.Text(), c.filled) << c.page;
        EXPECT_EQ(doc.tagMisses, c.misses) << c.page;
    }
}

TEST(TagFill, MatchBlocksFollowTheLayout)
{
    OrdersDocument doc;
    doc.page2 = RtfPage("[1comp][3comp][4comp]");
    doc.page3 = RtfPage("[4comp][7comp]");
    doc.SetMatchTag("one", u"[1comp]", 1);
    doc.SetMatchTag("three", u"[3comp]", 3);
    doc.SetMatchTag("four", u"[4comp]", 4);
    doc.SetMatchTag("seven", u"[7comp]", 7);
    EXPECT_EQ(doc.page2.Text(), "onethree[4comp]");
    EXPECT_EQ(doc.page3.Text(), "fourseven");
    EXPECT_EQ(doc.tagMisses, 0);
}

TEST(TagFill, TextIsEscapedForRichText)
{
    struct Case {
        QString plain;
        QString rtf;
    } cases[] = {
        {"a\\b{c}", "a\\\\b\\{c\\}"},
        {QString::fromUtf8("£5 é"), "\\'a35 \\'e9"},
        {QString::fromUtf8("€"), "\\'80"},
        {"one\r\ntwo", "one \\par two"},
        {"[team]", "[team]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RtfEscape(c.plain), c.rtf) << c.plain.toStdString();
    EXPECT_EQ(TextToRtfParagraphs("[Press Messages]", "A\r\nB"), "[Press Messages] \\par A \\par B \\par ");
    EXPECT_EQ(TextToRtfParagraphs("[Message to GM]", QString("x\001y{")), "[Message to GM] \\par xy\\{ \\par ");
}

TEST(OrdersFileField, ValueLines)
{
    struct Case {
        const char* value;
        const char* type;
        int width;
        const char* line;
    } cases[] = {
        {"Yes", "B", 6, "     1"},  {"yEs", "B", 6, "     1"},   {"No", "B", 6, "     0"},     {"", "B", 6, "     0"},
        {"Y", "B", 6, "     0"},    {"True", "B", 0, "     0"},  {"12", "I", 6, "    12"},     {"0", "I", 6, "     0"},
        {"-3", "I", 6, "    -3"},   {"2.5", "I", 6, "     3"},   {"-2.5", "I", 6, "    -3"},   {"", "I", 6, "      "},
        {"      ", "I", 6, "      "}, {"7", "I", 0, "7"},          {"12.5", "F", 6, " 12.50"},   {"0", "F", 6, "  0.00"},
        {"1.5", "F", 2, "1.50"},    {"999.99", "F", 6, "999.99"}, {"-99.99", "F", 6, "-99.99"}, {"rovers", "T", 15, "ROVERS         "},
        {"ABCDEFGHIJKLMNOPQRST", "T", 15, "ABCDEFGHIJKLMNO"}, {"x", "T", 0, ""}, {"buy", "Q", 4, "BUY "},
    };
    for (const Case& c : cases) {
        QString line;
        ASSERT_TRUE(VyiWriter::FormatValue(c.value, c.type, c.width, line, nullptr)) << c.value << " " << c.type;
        EXPECT_EQ(line, c.line) << c.value << " " << c.type;
    }
    // Too wide for the field, or a word in a number field: refused, never written.
    for (auto [value, type] : {std::pair{"1000", "F"}, {"-100", "F"}, {"1234567", "I"}, {"-123456", "I"}, {"toolongtext", "I"},
                               {"abc", "I"}, {"Reme", "I"}, {"12,5", "F"}, {"1O", "I"}}) {
        QString line;
        EXPECT_FALSE(VyiWriter::FormatValue(value, type, 6, line, nullptr)) << value;
    }
    VyiWriter out;
    out.Field("abcdefghijklmnopqrstuvwxy", "1", "I", 2);
    out.Field("CashSent", "1000", "F", 6);
    out.Field("After", "x", "T", 1);
    out.End();
    EXPECT_EQ(out.Text(), "ABCDEFGHIJKLMNOPQRST\r\n 1\r\n");
    // The value is named as it was given, not as the number it was read as.
    EXPECT_EQ(out.Error(), "The value '1000' of CASHSENT does not fit its 6 characters.");
}

TEST(OrdersFileField, LineBreaksAndControlCharactersAreRefused)
{
    struct Case {
        const char* key;
        QString value;
        const char* type;
    } cases[] = {
        {"UserName", "AB\r\nCASHSENT\r\n999.00", "T"},
        {"UserName", "AB\nCD", "T"},
        {"TeamNo", "7\r", "I"},
        {"CashSent", "1\t2", "F"},
        {"MessageToGM", QString("Fourth") + QChar(0x2028) + "Fifth", "T"},
        {"MessageToGM", QString("Fourth") + QChar(0x2029) + "Fifth", "T"},
        {"MatchName", "A\001B", "T"},
        {"MatchName", "A\177", "T"},
        {"MatchName", QString("A") + QChar(0x85), "T"},
        {"Key\r\nTwo", "x", "T"},
    };
    for (const Case& c : cases) {
        VyiWriter out;
        out.Field("Before", "x", "T", 1);
        out.Field(c.key, c.value, c.type, 30);
        out.Field("After", 1, "I", 6);
        out.End();
        EXPECT_EQ(out.Bytes(), "BEFORE\r\nX\r\n") << c.value.toStdString();
        EXPECT_TRUE(out.Error().endsWith(" holds a line break or a control character, which the file cannot hold."))
            << out.Error().toStdString();
    }
    // A flag's value never reaches the file, so it cannot break it.
    VyiWriter flag;
    flag.Field("JoinPool", "YES\r\n", "B", 6);
    EXPECT_EQ(flag.Bytes(), "JOINPOOL\r\n     1\r\n");
}

TEST(OrdersFileField, FileBytesBeyondAscii)
{
    // The file is Windows-1252; the text is upper-cased after it is cut to its width, so a capital
    // the code page lacks ("ß" would give "SS") must not lengthen the field.
    struct Case {
        const char* key;
        const char* value;  // UTF-8
        const char* type;
        int width;
        QByteArray bytes;
    } cases[] = {
        {"MatchName", "Müller", "T", 8, "MATCHNAME\r\nM\xdcLLER  \r\n"},
        {"MatchName", "straße", "T", 6, "MATCHNAME\r\nSTRA\xdf" "E\r\n"},
        {"MatchName", "µ-Team", "T", 7, "MATCHNAME\r\n\xb5-TEAM \r\n"},
        {"MatchName", "Ωmega", "T", 3, "MATCHNAME\r\n?ME\r\n"},
        {"MatchName", "€5", "T", 0, "MATCHNAME\r\n\r\n"},
        {"Schlüssel", "ja", "B", 6, "SCHL\xdcSSEL\r\n     0\r\n"},
        {"AuctionName1", "é", "I", 3, ""},  // a word in a number field is refused
    };
    for (const Case& c : cases) {
        VyiWriter out;
        out.Field(c.key, QString::fromUtf8(c.value), c.type, c.width);
        EXPECT_EQ(out.Bytes(), c.bytes) << c.value;
    }
    // Whole numbers given as numbers: the same lines, the same refusal.
    VyiWriter out;
    out.Field("MatchLevel", -12, "I", 6);
    out.Field("MatchArea", 7, "T", 3);
    out.Field("MatchPlayer", 123456, "I", 2);
    out.Field("After", 1, "I", 6);
    EXPECT_EQ(out.Bytes(), "MATCHLEVEL\r\n   -12\r\nMATCHAREA\r\n7  \r\n");
    EXPECT_EQ(out.Error(), "The value '123456' of MATCHPLAYER does not fit its 2 characters.");
}

TEST(OrdersFileField, PlayerReferences)
{
    ExportEnv env;
    EXPECT_EQ(FormatVyiPlayer("7  J.SMITH"), "07J.SMITH        ");
    EXPECT_EQ(FormatVyiPlayer("7 OLD NAME"), "07J.SMITH        ");  // the name comes from the squad
    EXPECT_EQ(FormatVyiPlayer("14 O"), "14OFLAHERTY      ");
    EXPECT_EQ(FormatVyiPlayer("07"), "");
    EXPECT_EQ(FormatVyiPlayer("13 NOBODY"), "");
    EXPECT_EQ(FormatVyiPlayer("None"), "");
    gSquad[DataGetPlayerDim(7)].Name = "ABCDEFGHIJKLMNOPQ";
    EXPECT_EQ(FormatVyiPlayer("7 X"), "07ABCDEFGHIJKLMNO");
}

TEST(Export, GoldenOrdersFileOfAFullTeam)
{
    ExportEnv env;
    ExportByHand(env);
    EXPECT_EQ(env.ExportFiles(), QStringList({"NOR7.Vyi", "ROVERS.Rtf"}));
    QFile golden(TestDataDir() + "/export_full.Vyi");
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    const QByteArray expected = golden.readAll();
    const QByteArray written = env.Export("NOR7.Vyi");
    EXPECT_EQ(written, expected);
    EXPECT_TRUE(written.endsWith("\r\nEOF\r\n"));
    // 10 header + 20 coaching/cash + 7 finance/physio + 14 scouting + 3 youth + 27 contracts + 8
    // roller + 3 x 120 match + 32 auction + 30 transfer fields.
    EXPECT_EQ(QString::fromLatin1(written).split("\r\n").size(), 2 * (10 + 20 + 7 + 14 + 3 + 27 + 8 + 360 + 32 + 30) + 2);
    EXPECT_EQ(env.opened, QStringList());
}

TEST(Export, DocumentOfAFullTeamHasEveryTagFilled)
{
    ExportEnv env;
    ExportByHand(env);  // no "ERROR(S) DETECTED" box comes
    const QByteArray rtf = env.Export("ROVERS.Rtf");
    ASSERT_FALSE(rtf.isEmpty());
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    EXPECT_TRUE(rtf.endsWith("}"));
    const QString text = env.RtfText("ROVERS.Rtf");
    // No tag of the page definitions is left: bracketed words appear only where a value holds them.
    QStringList left;
    for (const auto& m : QRegularExpression(R"(\[[A-Za-z0-9]+\])").globalMatch(text))
        left << m.captured(0);
    EXPECT_EQ(left, QStringList({"[team]"})) << text.toStdString();
    for (const char* expected : {
             "NORTHERN", "7 ROVERS", "Alan Smith", "12.50",
             "SPS To Cash", "2.50", "RESTORE (4) BACKC using 2 PP's", "P/S",
             "UNITED Away CITY 15", "PELE of ATHLETIC 5",
             "BACKA 14 4", "BACKD 12 3",
             "12 150 BROWN", "CITY ROVERS TAYLOR 250", "ROVERS UNITED FORB 300",
             "[Managerial Statement]", "We go again.", "No excuses.",
             "Reserve = 80 K",
             "RETURN : Brackenfold Games, Unit 7 Tollgate Yard",
             "Created by Gafferly - v", "Dat Engine : V1.0",
             "10 FORA", "7 J.SMITH", "10 k", "KEANE", "300", "5 k",
             "League", "TOWN", "Cup", "ATHLETIC",
             "Same Team As Match #2",
             "No: 07 to mark 9", "Positive",
         })
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    // The press message keeps its characters and its tag-like text, unfilled and unbroken.
    EXPECT_TRUE(text.contains(QString::fromUtf8("[Press Messages] A \\ back{slash} for £5 to [team] [Message to GM]"))) << text.toStdString();
}

// The statement reaches the document as the manager typed it: found under a header the file
// spells in another case, a line that begins with "[" without the mark that stores it, a typed
// blank kept.
TEST(Export, StatementGoesOutAsTyped)
{
    QString file = FullTeamFile();
    file.replace("[Managerial Statement]\nWe go again.\nNo excuses.\n",
                 "[managerial statement]\n\x01[drei]\n [x] kept\nwrapped \x01here\n");
    ExportEnv env(3, file);
    const SessionOrders orders = ReadSessionOrders(3);
    EXPECT_EQ(orders.managerialStatement, QString("[drei]\r\n [x] kept\r\nwrapped \x01here"));
    OrdersDocument doc;
    ASSERT_TRUE(LoadRtfTemplates(doc, 3, false));
    GenerateRtfPages(doc, orders);
    EXPECT_TRUE(doc.page1.Text().contains("[Managerial Statement] \\par [drei] \\par  [x] kept \\par wrapped here \\par "))
        << doc.page1.Text().toStdString();
}

TEST(Export, MatchBlockCells)
{
    ExportEnv env;
    OrdersDocument doc;
    ASSERT_TRUE(LoadRtfTemplates(doc, 3, false));
    GenerateRtfPages(doc, ReadSessionOrders(3));
    const QString page = doc.page2.Text();
    // The youngster discovered this session, in his first match: status, type and nation.
    EXPECT_TRUE(page.contains(" D\\tab FW\\tab OFLAHERTY\\tab FUT\\tab IRL\\par")) << page.toStdString();
    // The keeper's aggression 5 counts 2, his MPs 3 count 1: 12 + 2 + 1.
    EXPECT_TRUE(page.contains("GK\\tab 12\\tab -\\tab -\\tab 5\\tab 3\\tab 15\\par")) << page.toStdString();
    EXPECT_EQ(doc.tagMisses, 0);
}

TEST(Export, TwoAndThreePageLayouts)
{
    struct Case {
        int matches;
        int misses;
    } cases[] = {{2, 0}, {3, 0}, {4, 0}, {5, 0}, {7, 0}, {8, 1}};
    for (const Case& c : cases) {
        ExportEnv env(c.matches);
        OrdersDocument doc;
        ASSERT_TRUE(LoadRtfTemplates(doc, c.matches, false));
        GenerateRtfPages(doc, ReadSessionOrders(c.matches));
        const bool three = c.matches >= 4;
        EXPECT_EQ(doc.page3.IsEmpty(), !three) << c.matches;
        if (three) {
            EXPECT_TRUE(doc.page2.Text().contains("WANDERERS")) << c.matches;  // match 3
            EXPECT_TRUE(doc.page3.Text().contains("\\tab CITY\\par")) << c.matches;  // match 4
            EXPECT_FALSE(doc.page2.Text().contains("\\tab CITY\\par")) << c.matches;
        }
        if (c.matches == 8)
            EXPECT_EQ(doc.tagMisses, 3 + 12 * 5 - 1 + 5 + 3 + 3 + 5 + 5 + 5 + 4) << "every tag of block 8 misses";
        else
            EXPECT_EQ(doc.tagMisses, 0) << c.matches;
    }
}

// A block the layout has no place for is counted whole without being put together: the count
// must be what filling it tag by tag would give.
TEST(Export, ABlockBeyondTheLayoutMissesEveryTagOnce)
{
    ExportEnv env(8);
    const SessionOrders orders = ReadSessionOrders(8);
    OrdersDocument partial;
    partial.page3 = RtfPage("{[8comp]}");  // one tag of the block: filled tag by tag
    GenerateRtfMatch(partial, orders, orders.matches[7]);
    EXPECT_EQ(partial.page3.Text(), "{League}");
    OrdersDocument none;
    none.page3 = RtfPage("{[7comp]}");
    GenerateRtfMatch(none, orders, orders.matches[7]);
    EXPECT_EQ(none.tagMisses, partial.tagMisses + 1);
    OrdersDocument cleared;
    ClearRtfMatch(cleared, 8);
    EXPECT_EQ(cleared.tagMisses, none.tagMisses);
    EXPECT_EQ(none.tagMisses, kMatchBlockTags);
}

// Yes, Escape and the close box keep the files to be checked before anything is sent; No goes on.
TEST(Export, UnfilledTagsAreReportedAndYesStopsBeforeSending)
{
    for (const int answer : {int(platform::vbYes), ScriptedModal::kEscape, ScriptedModal::kCloseBox, int(platform::vbNo)}) {
        SCOPED_TRACE(answer);
        ExportEnv env(8);
        env.modal.MsgBox("ERROR(S) DETECTED\r\rYour file has been created but 92 error(s)were detected", answer);
        if (answer == platform::vbNo)
            env.modal.MsgBox(kViewFiles, platform::vbYes);
        CreateExportFiles(TabSavedForTests(), false);
        EXPECT_TRUE(env.modal.Done());
        EXPECT_EQ(env.ExportFiles(), QStringList({"NOR7.Vyi", "ROVERS.Rtf"}));
        ASSERT_FALSE(env.modal.seen.empty());
        EXPECT_EQ(env.modal.seen.at(0).style, platform::vbYesNo | platform::vbQuestion);
        EXPECT_EQ(env.opened, answer == platform::vbNo ? QStringList({gExportDir}) : QStringList());
    }
}

TEST(Export, RefusedValueIsNamedAndNothingIsWritten)
{
    struct Case {
        const char* section;
        const char* key;
        const char* value;
        const char* reason;
    } cases[] = {
        {"Team", "CashSent", "1000", "The value '1000' of CASHSENT does not fit its 6 characters."},
        {"Financial", "TacticalPloys", "1e300", "The value '1e300' of TACTICALPLOYS does not fit its 6 characters."},
        {"Financial", "TacticalPloys", "Reme", "The value 'Reme' of TACTICALPLOYS is not a number."},
        {"Team", "CashSent", "12,5", "The value '12,5' of CASHSENT is not a number."},
        {"YouthPlayer", "YouthPlayerName", "KE\001ANE",
         "The value of YOUTHPLAYERNAME holds a line break or a control character, which the file cannot hold."},
    };
    for (const Case& c : cases) {
        ExportEnv env;
        ExportEnv::Set(c.section, c.key, c.value);
        env.modal.MsgBox("ERROR\r\rAn error occurred whilst trying to create the .Vyi export file for Brackenfold...");
        CreateExportFiles(TabSavedForTests(), false);
        ASSERT_FALSE(env.modal.seen.empty());
        EXPECT_TRUE(env.modal.seen.back().text.contains(c.reason)) << env.modal.seen.back().text.toStdString();
        EXPECT_EQ(env.ExportFiles(), QStringList());
    }
}

TEST(Export, CaptainScoutingAndTacticsRules)
{
    ExportEnv env;
    // A captain changed to a number no squad player carries.
    ExportEnv::Set("Team", "CaptainPlayerNo", "13 GONE");
    // Free-text scouting: the typed names under the keys the tab writes.
    gLeagueTeamNames = {QString()};
    ExportEnv::Set("Scouting", "ScoutName2", "AJAX");
    ExportEnv::Set("Scouting", "ScoutOppName2", "PORTO");
    ExportEnv::Set("Scouting", "ScoutVenue2", "Neutral");
    // Empty tactical values count as 0.
    ExportEnv::Set("Match1", "HAD/PD2", "");
    ExportEnv::Set("Match1", "Aggression0", "");
    ExportByHand(env);
    const QString text = env.RtfText("ROVERS.Rtf");
    EXPECT_TRUE(text.contains("Captain change: N/A")) << text.toStdString();
    EXPECT_TRUE(text.contains("AJAX Neutral PORTO 5")) << text.toStdString();
    const QByteArray vyi = env.Export("NOR7.Vyi");
    EXPECT_EQ(Values(vyi, "CAPTAINPLAYERNO"), QStringList({"                 "}));
    EXPECT_EQ(Values(vyi, "SCOUTNAME2"), QStringList({"AJAX           "}));
    EXPECT_EQ(Values(vyi, "MATCHDFHAD").first(), "     0");
    EXPECT_EQ(Values(vyi, "MATCHGKAGG").first(), "     0");
}

// A one-digit marker is stored as its list shows it less the blanks, the captain's mark after
// the number: the document shows the number, and the orders file the player.
TEST(Export, AOneDigitMarkerIsShownAndSentByHisNumber)
{
    ExportEnv env;
    ExportEnv::Set("Match1", "Marker1", "4C  BACKC");
    ExportByHand(env);
    const QString text = env.RtfText("ROVERS.Rtf");
    EXPECT_TRUE(text.contains("No: 4 to mark 9")) << text.toStdString();
    EXPECT_FALSE(text.contains("No: 4C")) << text.toStdString();
    EXPECT_EQ(Values(env.Export("NOR7.Vyi"), "MATCHMARKER1").first(), "04BACKC          ");
}

TEST(Export, DeclinedCheckDoesNothing)
{
    ExportEnv env;
    ExportEnv::Set("Match1", "Team", "");
    env.modal.Dialog([](QDialog*) { return 0; });
    CreateExportFiles(TabSavedForTests(), true);
    EXPECT_EQ(env.ExportFiles(), QStringList());
}

TEST(Export, InternationalSquadHasOnePage)
{
    QString file = "[League]\nLeagueName=INTERNATIONAL\n\n[International]\nLeagueName=England\n\n"
                   "[Team]\nTeamName=LIONS\nTeamNo=12\nUserName=Alan Smith\nDivision=B\nSessionNo=4\n"
                   "CaptainPlayerNo=10 FORA\nPenaltyPlayerNo=11 FORB\nCaptainChanged=No\n\n[Physio]\nUsePhysio=No\n\n"
                   "[Squad Details]\n" + FullSquad() + "\n" +
                   MatchSection(1, "SCOTLAND", "Friendly", "HOME", "010022032042052063073083093104114125144") +
                   MatchSection(2, "WALES", "Friendly", "AWAY", kTeamA);
    ExportEnv env(3, file);
    gIsInternational = true;
    gTeamName = "LIONS";
    ExportByHand(env);  // no unfilled tag
    EXPECT_EQ(env.ExportFiles(), QStringList({"ENGINT12.Vyi", "Eng-LIONS.Rtf"}));
    const QString text = env.RtfText("Eng-LIONS.Rtf");
    for (const char* expected : {"League: ENGLAND", "Team: 12 LIONS", "Penalty taker: 11 FORB", "Captain change: N/A",
                                 "Opponent: SCOTLAND", "D SUB OFLAHERTY FUT IRL", "Marker 1: 07 J.SMITH", "To mark: 9",
                                 "Created by Gafferly V1.0.0 - Dat Engine : V1.0"})
        EXPECT_TRUE(text.contains(expected)) << expected << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QRegularExpression(R"(\[[A-Za-z0-9]+\])"))) << text.toStdString();
    // One match only, whatever the session's count.
    EXPECT_EQ(Values(env.Export("ENGINT12.Vyi"), "MATCHCOMPETITION"), QStringList({"FRIENDLY       "}));
    // Forward 14 stands in place 13: the page counts him in its forward line, the file has twelve
    // places and does not.
    EXPECT_TRUE(text.contains("FW 32 0 1 1 1 35")) << text.toStdString();
    EXPECT_EQ(Values(env.Export("ENGINT12.Vyi"), "MATCHPLAYER").size(), 12);
    EXPECT_EQ(Values(env.Export("ENGINT12.Vyi"), "MATCHFWST").first(), "    26");
}

TEST(Export, SampleRepresentativeSquadAfterItsMatchTab)
{
    QFile sample(TestDataDir() + "/representative.Vyd");
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    ExportEnv env(1, QString::fromLatin1(sample.readAll()));
    gTeamName = "NORTHERN XI";
    gMatchNo = 1;
    gSessionNo = 6;
    {
        intl::IntSquadBoard board;
        board.Load();
        board.cmdAutoSelect_Click();
        board.txtAgg[match::kDF].Text = "3";
        board.SaveMatchOrders();
    }
    const QString team = IniRead(gTeamFile, "Match1", "Team");
    ASSERT_EQ(team.size(), 16 * 3);
    ExportByHand(env);
    const QByteArray vyi = env.Export("NORINT41.Vyi");
    ASSERT_FALSE(vyi.isEmpty()) << env.ExportFiles().join(" ").toStdString();
    const QStringList players = Values(vyi, "MATCHPLAYER");
    ASSERT_GE(players.size(), 12);
    for (int e = 0; e < 12; ++e)
        EXPECT_EQ(players[e].trimmed().toInt(), team.mid(3 * e, 2).toInt()) << e;
    EXPECT_EQ(Values(vyi, "MATCHDFAGG").first().trimmed(), "3");
    const QStringList rtfs = env.ExportFiles().filter(".Rtf");
    ASSERT_EQ(rtfs.size(), 1);
    const QString rtf = env.RtfText(rtfs.first());
    EXPECT_TRUE(rtf.contains("Opponent: SOUTHERN XI")) << rtf.toStdString();
}

TEST(Export, EmptyTeamOffsideAndUnknownPlayers)
{
    ExportEnv env;
    // Match 1: nobody picked, tactical values that would not fit are never read.
    ExportEnv::Set("Match1", "Team", "");
    ExportEnv::Set("Match1", "HAD/PD2", "1234567");
    // Match 2: offside trap, a player not in the squad, and eleven places only.
    ExportEnv::Set("Match2", "Offside", "Yes");
    ExportEnv::Set("Match2", "Team", "010022032042052063073083093104134");
    OrdersDocument doc;
    ASSERT_TRUE(LoadRtfTemplates(doc, 3, false));
    GenerateRtfPages(doc, ReadSessionOrders(3));
    const QString page = doc.page2.Text();
    EXPECT_EQ(doc.tagMisses, 0);
    EXPECT_TRUE(page.contains("GK\\tab \\tab -\\tab -\\tab \\tab \\tab \\par")) << "match 1 line cells empty";
    EXPECT_TRUE(page.contains("Man marking 1:\\b0\\tab \\par"));
    EXPECT_TRUE(page.contains("Zonal marking:\\b0\\tab Yes\\par"));
    EXPECT_TRUE(page.contains("SW\\tab OFF\\tab -\\tab -\\tab 0\\tab 0\\tab OFF\\par")) << "match 2";

    ExportByHand(env);
    const QByteArray vyi = env.Export("NOR7.Vyi");
    const QStringList players = Values(vyi, "MATCHPLAYER");
    ASSERT_EQ(players.size(), 36);
    EXPECT_EQ(players.mid(0, 12), QStringList(12, "     0"));                 // match 1: twelve empty places
    EXPECT_EQ(players.mid(22, 2), QStringList({"     0", "     0"}));         // match 2: no. 13 unknown, place 12 empty
    EXPECT_EQ(Values(vyi, "MATCHDFHAD").first(), "     0");
    EXPECT_EQ(Values(vyi, "MATCHSTYLE").first(), "     0");
    EXPECT_EQ(Values(vyi, "MATCHZONAL").first(), "     1");
    EXPECT_EQ(Values(vyi, "MATCHMARKER1").first(), "                 ");
    EXPECT_EQ(Values(vyi, "MATCHOFFSIDE").mid(0, 2), QStringList({"     0", "     1"}));
}

namespace {

// With a fixture list the orders file sends each match as its fixture stands, whatever the
// match section still says from the match its orders were made for.
TEST(Export, AMatchIsSentAsItsFixtureWhateverItsSectionSays)
{
    ExportEnv env;
    auto fixture = [](const char* opponent, const char* venue, const char* competition) {
        FixtureRec f;
        f.Opponent = QString(opponent).leftJustified(15, ' ');
        f.Venue = QString(venue).leftJustified(4, ' ');
        f.Competition = competition;
        return f;
    };
    gFixtures.assign(static_cast<std::size_t>(gNoSessions) + 1, SessionFixturesRec{});
    auto& list = gFixtures[4].Fixtures;
    list.push_back(fixture("TOWN", "HOME", "LEAGUE"));        // as its section says
    list.push_back(fixture("UNITED", "NEUT", "LEAGUE"));      // the section says Cup v ATHLETIC away
    list.push_back(fixture("WANDERERS", "HOME", "FRIENDLY"));  // the section says League
    gFixturesLoaded = true;
    ExportByHand(env);
    const QByteArray vyi = env.Export("NOR7.Vyi");
    EXPECT_EQ(Values(vyi, "MATCHCOMPETITION"),
              QStringList({"LEAGUE1        ", "LEAGUE2        ", "FRIENDLY       "}));
    EXPECT_EQ(Values(vyi, "MATCHOPPONENT"), QStringList({"TOWN           ", "UNITED         ", "WANDERERS      "}));
    EXPECT_EQ(Values(vyi, "MATCHVENUE"), QStringList({"HOME           ", "NEUTRAL        ", "HOME           "}));
    // The orders themselves are the section's.
    EXPECT_EQ(Values(vyi, "MATCHOFFSIDE"), QStringList(3, "     0"));
}

} // namespace

// The new-season orders file and the session's have the same name: one not sent yet is replaced
// only when the manager says so, and No creates nothing at all.
TEST(Export, AnUnsentNewSeasonFileIsReplacedOnlyAfterAsking)
{
    ExportEnv env;
    gSessionNo = 1;
    const QByteArray newSeason = "NEWSEASONVYI\r\n\r\nVERSIONNO\r\nGafferlyv1.0.0  \r\nEOF\r\n";
    env.WriteFile("To Brackenfold/NOR7.Vyi", QString::fromLatin1(newSeason));

    // No, Escape and the close box of the real box: nothing created, the file as it was, nothing sent.
    for (const int answer : {int(platform::vbNo), ScriptedModal::kEscape, ScriptedModal::kCloseBox}) {
        SCOPED_TRACE(answer);
        env.modal.seen.clear();
        env.modal.MsgBox("REPLACE ORDERS FILE?\r\rThe file '" + gExportDir + "/NOR7.Vyi' already exists.", answer);
        CreateExportFiles(TabSavedForTests(), false);
        EXPECT_TRUE(env.modal.Done());
        EXPECT_EQ(env.modal.seen.size(), 1u);
        EXPECT_EQ(env.modal.seen.at(0).style, platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2);
        EXPECT_EQ(env.ExportFiles(), QStringList({"NOR7.Vyi"}));
        EXPECT_EQ(env.Export("NOR7.Vyi"), newSeason);
    }
    EXPECT_TRUE(env.opened.isEmpty());

    env.modal.MsgBox("REPLACE ORDERS FILE?", platform::vbYes);
    ExportByHand(env);
    EXPECT_TRUE(env.modal.Done());
    EXPECT_EQ(env.ExportFiles(), QStringList({"NOR7.Vyi", "ROVERS.Rtf"}));
    const QByteArray orders = env.Export("NOR7.Vyi");
    EXPECT_FALSE(orders.startsWith("NEWSEASONVYI"));

    // The session's own orders file is replaced without a question, as before.
    ExportByHand(env);
    EXPECT_TRUE(env.modal.Done());
    EXPECT_EQ(env.Export("NOR7.Vyi"), orders);
}

// The orders file and the document leave together: when the document cannot be written, Cancel,
// Escape and the close box leave both of the last export as they were and send nothing; Retry
// puts both in place.
TEST(Export, ADocumentThatCannotBeWrittenLeavesTheLastPairUnlessRetried)
{
    for (const int answer : {int(platform::vbCancel), ScriptedModal::kEscape, ScriptedModal::kCloseBox,
                             int(platform::vbRetry)}) {
        SCOPED_TRACE(answer);
        ExportEnv env;
        env.WriteFile("To Brackenfold/NOR7.Vyi", "last orders");
        env.WriteFile("To Brackenfold/ROVERS.Rtf", "last document");
        const QByteArray lastOrders = env.Export("NOR7.Vyi"), lastDocument = env.Export("ROVERS.Rtf");
        env.modal.MsgBox("ERROR SAVING FILE\r\rThere was an error saving the file '" + gExportDir + "/ROVERS.Rtf'", answer);
        if (answer == platform::vbRetry)
            env.modal.MsgBox(kViewFiles, platform::vbYes);
        gDocumentWritesToFail = 1;
        platform::SetWriteFunction(&FailDocumentWrites);
        CreateExportFiles(TabSavedForTests(), false);
        platform::SetWriteFunction(nullptr);
        EXPECT_TRUE(env.modal.Done());
        EXPECT_EQ(gDocumentWritesToFail, 0);
        ASSERT_FALSE(env.modal.seen.empty());
        EXPECT_EQ(env.modal.seen.at(0).style, platform::vbRetryCancel | platform::vbCritical);
        EXPECT_EQ(env.ExportFiles(), QStringList({"NOR7.Vyi", "ROVERS.Rtf"}));
        const bool retried = answer == platform::vbRetry;
        EXPECT_EQ(env.Export("NOR7.Vyi") == lastOrders, !retried);
        EXPECT_EQ(env.Export("ROVERS.Rtf") == lastDocument, !retried);
        EXPECT_EQ(env.opened, retried ? QStringList({gExportDir}) : QStringList());
    }
}
