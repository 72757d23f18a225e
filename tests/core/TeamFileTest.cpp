#include "core/Globals.h"
#include "core/LoadSaveIni.h"
#include "core/TeamFile.h"
#include "platform/Cp1252.h"
#include "platform/ProfileFile.h"
#include "support/ScriptedModal.h"
#include "support/TestEnv.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// A program folder with its data folder, ready to check team files.
struct TeamFileEnv : TestEnv {
    TeamFileEnv()
    {
        gAppTitle = "Gafferly";
        gDataDir = Path("Files");
        WriteFile("Files/.keep", "");
    }
    QString CopyTestFile(const QString& name, const QString& as) const
    {
        const QString target = Path(as);
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::remove(target);
        EXPECT_TRUE(QFile::copy(TestDataDir() + "/" + name, target));
        QFile(target).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return target;
    }
};

TEST(TeamFile, CompanionsLieInTheDataFolderOrFollowTheTeamName)
{
    TeamFileEnv env;
    const QString team = env.CopyTestFile("operator.Vyd", "elsewhere/ROVERS.Vyd");
    {
        ScriptedModal none;
        ASSERT_TRUE(DataTestFile(team));
    }
    EXPECT_EQ(gTeamFile, team);
    EXPECT_EQ(gFixtureFile, env.Path("Files/ROVERS.Fxt"));
    EXPECT_EQ(gAuxFile, env.Path("Files/ROVERS.Aux"));

    // Named after the team when only the team's companions exist.
    const QString renamed = env.CopyTestFile("operator.Vyd", "elsewhere/MYTEAM.Vyd");
    env.WriteFile("Files/ROVERS.Aux", "[Jotter]\n");
    ASSERT_TRUE(DataTestFile(renamed));
    EXPECT_EQ(gFixtureFile, env.Path("Files/ROVERS.Fxt"));
    EXPECT_EQ(gAuxFile, env.Path("Files/ROVERS.Aux"));

    // The file's own companions win when one exists.
    env.WriteFile("Files/MYTEAM.Fxt", "[Fixtures]\n");
    ASSERT_TRUE(DataTestFile(renamed));
    EXPECT_EQ(gAuxFile, env.Path("Files/MYTEAM.Aux"));
}

TEST(TeamFile, TeamNameFromTheFileCannotLeaveTheDataFolder)
{
    TeamFileEnv env;
    env.WriteFile("evil.Vyd", "[Team]\nTeamName=../../etc/x\n[Squad Details]\n\n");
    env.WriteFile("Files/etcx.Aux", "");
    ASSERT_TRUE(DataTestFile(env.Path("evil.Vyd")));
    EXPECT_EQ(gAuxFile, env.Path("Files/etcx.Aux"));
    const std::pair<const char*, const char*> names[] = {
        {"ROVERS", "ROVERS"}, {"../../etc/x", "etcx"}, {"A\\B", "AB"}, {"..", ""}, {"ST. JOHN'S", "ST. JOHN'S"},
        {"X\tY", "XY"}};
    for (auto [in, out] : names)
        EXPECT_EQ(SafeFileName(in), out) << in;
}

TEST(TeamFile, RefusedFilesSayWhy)
{
    TeamFileEnv env;
    struct Case { QString path; QString reason; };
    const Case cases[] = {
        {env.Path("missing.Vyd"), "Unable to locate requested file '" + env.Path("missing.Vyd") + "'..."},
        {env.CopyTestFile("broken_noheader.Vyd", "a.Vyd"),
         "The requested file '" + env.Path("a.Vyd") + "' does not appear to be a valid Gafferly file..."},
        {env.CopyTestFile("broken_headerlast.Vyd", "b.Vyd"),
         "The requested file '" + env.Path("b.Vyd") + "' does not appear to be a valid Gafferly file..."},
    };
    for (const Case& c : cases) {
        gTeamFile = "previous";
        ScriptedModal modal;
        modal.MsgBox("FILE OPEN ERROR");
        EXPECT_FALSE(DataTestFile(c.path));
        ASSERT_EQ(modal.seen.size(), 1u);
        EXPECT_EQ(modal.seen[0].text, "FILE OPEN ERROR\r\r" + c.reason + "\r\rUnable to proceed...");
        EXPECT_EQ(modal.seen[0].style, platform::vbCritical);
        EXPECT_EQ(gTeamFile, "previous");
    }

    const QString ro = env.CopyTestFile("operator.Vyd", "ro.Vyd");
    QFile(ro).setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    ScriptedModal modal;
    modal.MsgBox("FILE OPEN ERROR\r\rThis file is a read-only file. Unable to proceed...");
    EXPECT_FALSE(DataTestFile(ro));
}

TEST(TeamFile, WebMailDamageIsRepairedOnRequest)
{
    TeamFileEnv env;
    const QString lf = env.CopyTestFile("operator_lf.Vyd", "lf.Vyd");
    const QByteArray before = env.ReadFile("lf.Vyd");
    // Five questions at most; each No moves on to the next line feed. Escape and the close box
    // on the real box leave the file as No does.
    for (int answer : {int(platform::vbNo), ScriptedModal::kEscape, ScriptedModal::kCloseBox}) {
        SCOPED_TRACE(answer);
        ScriptedModal modal;
        for (int i = 0; i < 5; ++i)
            modal.MsgBox("I have detected a problem with the supplied file.", answer);
        DataTestWebMail(lf);
        EXPECT_EQ(modal.seen[0].title, "Problem with File");
        EXPECT_EQ(modal.seen[0].style, platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2);
        EXPECT_EQ(env.ReadFile("lf.Vyd"), before);
    }
    {
        ScriptedModal modal;
        modal.MsgBox("I have detected a problem", platform::vbYes);
        ASSERT_TRUE(DataTestFile(lf));
    }
    QByteArray expected = before;
    expected.replace("\n", "\r\n");
    EXPECT_EQ(env.ReadFile("lf.Vyd"), expected + "\r\n\r\n");
    IniSetFile(lf, "Team");
    EXPECT_EQ(IniReadKey("TeamName"), "ROVERS");
}

// "Yes" rewrites only a file that the repair makes a team file, and a write that fails says so.
TEST(TeamFile, WebMailRepairWritesOnlyATeamFileAndReportsAFailedWrite)
{
    TeamFileEnv env;
    const QString notes = env.Path("notes.Vyd");
    {
        QFile f(notes);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("shopping\nlist\n");
    }
    const QByteArray notesBefore = env.ReadFile("notes.Vyd");
    {
        ScriptedModal modal;
        modal.MsgBox("I have detected a problem", platform::vbYes);
        modal.MsgBox("FILE OPEN ERROR\r\rThe requested file '" + notes + "' does not appear to be a valid Gafferly file");
        EXPECT_FALSE(DataTestFile(notes));
    }
    EXPECT_EQ(env.ReadFile("notes.Vyd"), notesBefore);

    const QString lf = env.CopyTestFile("operator_lf.Vyd", "lf.Vyd");
    const QByteArray before = env.ReadFile("lf.Vyd");
    QFile(lf).setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    {
        ScriptedModal modal;
        modal.MsgBox("I have detected a problem", platform::vbYes);
        modal.MsgBox("FILE SAVE ERROR\r\rI am unable to write the file '" + lf + "' to repair it...");
        DataTestWebMail(lf);
        EXPECT_EQ(modal.seen[1].style, platform::vbCritical);
    }
    QFile(lf).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(env.ReadFile("lf.Vyd"), before);
}

TEST(TeamFile, LineFeedOnlyFileNotRepairedIsRefused)
{
    TeamFileEnv env;
    const QString lf = env.CopyTestFile("operator_lf.Vyd", "lf.Vyd");
    ScriptedModal modal;
    for (int i = 0; i < 5; ++i)
        modal.MsgBox("I have detected a problem", platform::vbNo);
    modal.MsgBox("FILE OPEN ERROR");
    EXPECT_FALSE(DataTestFile(lf));
}

TEST(TeamFile, TextSectionsRetrieve)
{
    TeamFileEnv env;
    env.WriteFile("t.Vyd", QString("[A]\nline one\n\x01soft\n\n[B]\n[C]\n\n[D]\nlast\n[E]=x\nk=v\n[F]\nwrapped \x01[1]\n\x01[2]"));
    struct Case { const char* header; bool strip; bool found; QString text; };
    const Case cases[] = {
        {"[A]", true, true, "line one\r\nsoft"},
        {"[A]", false, true, QString("line one\r\n\x01soft")},
        {"[B]", true, false, ""},
        {"[C]", true, true, "\r\n"},
        {"[D]", true, true, "last"},
        {"[d]", true, true, "last"},  // names match whatever their case, as the keys' do
        {"[E]", true, false, ""},     // "[E]=x" is no line of its own
        // A line stored behind the mark reads back without it; a wrap mark within a line stays.
        {"[F]", false, true, QString("wrapped \x01[1]\r\n[2]")},
        {"[F]", true, true, "wrapped [1]\r\n[2]"},
    };
    for (const Case& c : cases) {
        QString text = "untouched";
        EXPECT_EQ(DataTextRetrieve(c.header, text, c.strip, env.Path("t.Vyd")), c.found) << c.header;
        EXPECT_EQ(text, c.text) << c.header;
    }
    QString text = "untouched";
    EXPECT_FALSE(DataTextRetrieve("[A]", text, true, env.Path("none.Vyd")));
    EXPECT_EQ(text, "untouched");
}

TEST(TeamFile, TextSectionsSaveKeepsEveryOtherLine)
{
    TeamFileEnv env;
    env.WriteFile("t.Vyd", "[Team]\nTeamName=ROVERS\n\n[Jotter]\nold 1\nold 2\n\n\n[Match1]\nTeam=\n");
    ASSERT_TRUE(DataTextSave("[Jotter]", "new\r\n[not a section]", env.Path("t.Vyd")));
    EXPECT_EQ(env.ReadFile("t.Vyd"), QByteArray("[Team]\r\nTeamName=ROVERS\r\n\r\n[Jotter]\r\nnew\r\n\x01[not a section]\r\n\r\n"
                                               "[Match1]\r\nTeam=\r\n"));
    QString back;
    ASSERT_TRUE(DataTextRetrieve("[Jotter]", back, true, env.Path("t.Vyd")));
    EXPECT_EQ(back, "new\r\n[not a section]");
    // A second save of the same text changes nothing.
    ASSERT_TRUE(DataTextSave("[Jotter]", back, env.Path("t.Vyd")));
    EXPECT_EQ(env.ReadFile("t.Vyd"), QByteArray("[Team]\r\nTeamName=ROVERS\r\n\r\n[Jotter]\r\nnew\r\n\x01[not a section]\r\n\r\n"
                                               "[Match1]\r\nTeam=\r\n"));

    ASSERT_TRUE(DataTextSave("[Press Messages]", "hello", env.Path("t.Vyd")));
    EXPECT_TRUE(env.ReadFile("t.Vyd").endsWith("Team=\r\n[Press Messages]\r\nhello\r\n\r\n"));
    ASSERT_TRUE(DataTextSave("[Jotter]", "x", env.Path("new.Aux")));
    EXPECT_EQ(env.ReadFile("new.Aux"), QByteArray("[Jotter]\r\nx\r\n\r\n"));
}

// A free text reads back as it was saved, through the whole-file save and through the staged
// one a tab leave uses, whatever its lines begin with and however the file spells the header;
// the keys' reader sees none of its lines as a section, and every other line stays.
TEST(TeamFile, FreeTextReadsBackAsSaved)
{
    struct Case {
        const char* what;
        QByteArray before;  // the file's [Jotter] part (between [Team] and [Roller])
        QString text;
        QByteArray after;   // the file's end once saved, after the line "RollerReserve=5"
    };
    const Case cases[] = {
        {"a bracket line", "[Jotter]\n\n", "[drei]", ""},
        {"a blank before the bracket", "[Jotter]\n\n", " [drei]\r\n[Team]=x\r\nlast", ""},
        {"another case", "[jotter]\nold\n\n", "[Roller]", ""},
        {"header with more on its line", "[Jotter]=x\nkept=1\n\n", "[drei]", "[Jotter]\r\n\x01[drei]\r\n\r\n"},
    };
    for (const bool staged : {false, true}) {
        for (const Case& c : cases) {
            TeamFileEnv env;
            const QString path = env.Path("t.Vyd");
            const QByteArray file = "[Team]\nTeamName=ROVERS\n\n" + c.before + "[Roller]\nRollerReserve=5\n";
            env.WriteFile("t.Vyd", QString::fromLatin1(file));
            const std::string what = std::string(c.what) + (staged ? ", staged" : ", saved");
            if (staged)
                ASSERT_TRUE(DataTextStage("[Jotter]", c.text, path) && platform::ProfileFlush(path)) << what;
            else
                ASSERT_TRUE(DataTextSave("[Jotter]", c.text, path)) << what;
            for (const bool strip : {true, false}) {
                QString back;
                EXPECT_TRUE(DataTextRetrieve("[Jotter]", back, strip, path)) << what;
                EXPECT_EQ(back, c.text) << what;
            }
            const QByteArray bytes = env.ReadFile("t.Vyd");
            EXPECT_TRUE(bytes.startsWith("[Team]\r\nTeamName=ROVERS\r\n\r\n")) << what;
            EXPECT_TRUE(bytes.endsWith("[Roller]\r\nRollerReserve=5\r\n" + c.after)) << what << bytes.toStdString();
            // The file's own spelling of the header stays, and so does a line the text may not take.
            const QByteArray header = c.before.left(c.before.indexOf('\n'));
            EXPECT_TRUE(bytes.contains("\r\n" + header + "\r\n")) << what;
            EXPECT_EQ(bytes.contains("kept=1\r\n"), c.before.contains("kept=1")) << what;
            EXPECT_EQ(IniRead(path, "Team", "TeamName"), "ROVERS") << what;
            EXPECT_EQ(IniRead(path, "Roller", "RollerReserve"), "5") << what;
        }
    }
}

// Text an earlier build stored, a typed "[" behind one blank, reads back in the boxes as that
// build showed it, and the orders document's reader keeps what it read before; the box saved
// again unchanged leaves the bytes as they were. A blank typed before "[" now reads back as typed.
TEST(TeamFile, FreeTextOfAnEarlierBuildReadsAsItShowed)
{
    struct Case {
        const char* what;
        QByteArray stored;  // the section's body as the file holds it
        QString boxes;      // read for the boxes
        QString document;   // read for the orders document and print
    };
    const Case cases[] = {
        {"a bracket behind a blank", " [drei]\r\nnext\r\n\r\n", "[drei]\r\nnext", " [drei]\r\nnext"},
        {"two blanks stay", "  [drei]\r\n\r\n", "  [drei]", "  [drei]"},
        {"a blank inside a line stays", "a [drei]\r\n\r\n", "a [drei]", "a [drei]"},
        {"a wrap mark", "one\x01two\r\n\r\n", "onetwo", "one\x01two"},
        {"this build's mark", "\x01[drei]\r\n\r\n", "[drei]", "[drei]"},
        {"a typed blank behind the mark", "\x01 [drei]\r\n\r\n", " [drei]", " [drei]"},
    };
    for (const Case& c : cases) {
        TeamFileEnv env;
        const QString path = env.Path("t.Vyd");
        const QByteArray file = "[Team]\r\nTeamName=ROVERS\r\n\r\n[Jotter]\r\n" + c.stored + "[Roller]\r\nRollerReserve=5\r\n";
        env.WriteFile("t.Vyd", QString::fromLatin1(file));
        QString boxes, document;
        ASSERT_TRUE(DataTextRetrieve("[Jotter]", boxes, true, path)) << c.what;
        ASSERT_TRUE(DataTextRetrieve("[Jotter]", document, false, path)) << c.what;
        EXPECT_EQ(boxes, c.boxes) << c.what;
        EXPECT_EQ(document, c.document) << c.what;
        EXPECT_TRUE(DataTextHolds("[Jotter]", boxes, path)) << c.what;
        ASSERT_TRUE(DataTextStage("[Jotter]", boxes, path) && platform::ProfileFlush(path)) << c.what;
        ASSERT_TRUE(DataTextSave("[Jotter]", boxes, path)) << c.what;
        EXPECT_EQ(env.ReadFile("t.Vyd"), file) << c.what;
    }
    // Typed now, a blank before "[" is kept behind the mark, and reads back as typed.
    for (const QString& typed : {QStringLiteral(" [x]"), QStringLiteral("[x]\r\n [y]\r\n  [z]")}) {
        TeamFileEnv env;
        const QString path = env.Path("t.Vyd");
        env.WriteFile("t.Vyd", "[Team]\r\nTeamName=ROVERS\r\n");
        ASSERT_TRUE(DataTextSave("[Jotter]", typed, path));
        for (const bool strip : {true, false}) {
            QString back;
            ASSERT_TRUE(DataTextRetrieve("[Jotter]", back, strip, path));
            EXPECT_EQ(back, typed) << typed.toStdString();
        }
        EXPECT_FALSE(env.ReadFile("t.Vyd").contains("\r\n [")) << typed.toStdString();
    }
}

// A key whose stored value reads as the one written keeps its line as the file lays it out: a
// blank after "=" or none, blanks around the value; one that reads otherwise is written.
TEST(TeamFile, AKeyThatReadsTheSameKeepsItsLayout)
{
    struct Case {
        const char* stored;
        const char* written;
        const char* after;
    };
    const Case cases[] = {
        {"CoachPlayerSP4=", "", "CoachPlayerSP4="},
        {"CoachPlayerSP4= ", "", "CoachPlayerSP4= "},
        {"Marker1=12  XL.GRANT", "12  XL.GRANT        ", "Marker1=12  XL.GRANT"},
        {"Marker1 = 12  XL.GRANT ", "12  XL.GRANT", "Marker1 = 12  XL.GRANT "},
        {"Marker1=12  XL.GRANT", "12 XL.GRANT", "Marker1=12 XL.GRANT"},
        {"CoachPlayerSP4=", "1.50", "CoachPlayerSP4=1.50"},
    };
    for (const Case& c : cases) {
        TeamFileEnv env;
        const QString path = env.Path("t.Vyd");
        env.WriteFile("t.Vyd", QStringLiteral("[Match1]\r\n") + c.stored + QStringLiteral("\r\nTeam=010\r\n"));
        const QString key = QString::fromLatin1(c.stored).section('=', 0, 0).trimmed();
        IniWrite(path, "Match1", key, QString::fromLatin1(c.written));
        ASSERT_TRUE(platform::ProfileFlush(path));
        EXPECT_EQ(env.ReadFile("t.Vyd"), "[Match1]\r\n" + QByteArray(c.after) + "\r\nTeam=010\r\n") << c.stored;
    }
}

TEST(TeamFile, KeyWritesAndTextSavesSeeEachOther)
{
    TeamFileEnv env;
    env.WriteFile("t.Vyd", "[Team]\nTeamName=ROVERS\n\n[Jotter]\nold\n\n");
    gTeamFile = env.Path("t.Vyd");
    IniSetFile(gTeamFile, "Team");
    IniWriteKey("TeamName", "CITY");       // pending in the INI layer
    ASSERT_TRUE(DataTextSave("[Jotter]", "new"));
    EXPECT_EQ(IniReadKey("TeamName"), "CITY");
    IniWriteKey("LeaguePos", 3);
    QString text;
    ASSERT_TRUE(DataTextRetrieve("[Jotter]", text, true));
    EXPECT_EQ(text, "new");
    EXPECT_EQ(env.ReadFile("t.Vyd"), QByteArray("[Team]\r\nTeamName=CITY\r\nLeaguePos=3\r\n\r\n[Jotter]\r\nnew\r\n\r\n"));
}

// A save of several files whose journal cannot be written names the team file, the file the
// manager knows, and leaves every file as it was.
TEST(TeamFile, ASetWhoseJournalCannotBeWrittenNamesTheTeamFile)
{
    TeamFileEnv env;
    gTeamFile = env.CopyTestFile("operator.Vyd", "Files/ROVERS.Vyd");
    const QByteArray team = env.ReadFile("Files/ROVERS.Vyd");
    ASSERT_TRUE(QDir().mkpath(TeamJournalPath(gTeamFile)));
    QString refused;
    EXPECT_EQ(SaveTeamFilesTogether({{gTeamFile, team + "[Marker]\r\n"}, {env.Path("Files/ROVERS.Fxt"), "[Fixtures]\r\n"}},
                                    &refused),
              platform::SetWrite::NotSaved);
    EXPECT_EQ(refused, gTeamFile);
    EXPECT_EQ(env.ReadFile("Files/ROVERS.Vyd"), team);
    EXPECT_FALSE(QFile::exists(env.Path("Files/ROVERS.Fxt")));
    gTeamFile.clear();
}

TEST(TeamFile, FailedTextSaveIsReported)
{
    TeamFileEnv env;
    ScriptedModal modal;
    modal.MsgBox("FILE SAVE ERROR");
    EXPECT_FALSE(DataTextSave("[Jotter]", "x", env.Path("no folder/t.Aux")));
    EXPECT_EQ(modal.seen[0].title, "Gafferly");
}

} // namespace

namespace {
TEST(TeamFile, UnchangedSectionIsNotRewritten)
{
    TeamFileEnv env;
    env.WriteFile("t.Vyd", "[Squad Details]\n1,A\n\n[Jotter]\nx\n\n");
    const QString path = env.Path("t.Vyd");
    ASSERT_TRUE(DataTextSave("[Squad Details]", "1,A", path));
    // Read-only now: an attempt to rewrite it would fail with a box the script does not expect.
    QFile(path).setPermissions(QFileDevice::ReadOwner);
    ScriptedModal none;
    EXPECT_TRUE(DataTextSave("[Squad Details]", "1,A", path));
    EXPECT_EQ(env.ReadFile("t.Vyd"), QByteArray("[Squad Details]\r\n1,A\r\n\r\n[Jotter]\r\nx\r\n\r\n"));
}
} // namespace

namespace {
// A free-text section is found without decoding the whole file; it must come out as if the file
// had been cut into lines first. Random files over the characters that matter decide.
// The check looks at the bytes; it must agree with the file cut into lines.
TEST(TeamFile, TeamFileCheckAgreesWithTheFileCutIntoLines)
{
    auto reference = [](const QByteArray& bytes) {
        const QStringList lines = TextFileLines(bytes);
        const qsizetype header = lines.indexOf(QStringLiteral("[Squad Details]"));
        return header >= 0 && header != lines.size() - 1;
    };
    const QByteArray pieces[] = {"[Squad Details]", "\r", "\n", "\r\n", "x", "\xe9", "\x81", " ", "["};
    quint32 seed = 4242;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7fff; };
    for (int round = 0; round < 2000; ++round) {
        QByteArray bytes;
        const int length = int(next() % 8);
        for (int i = 0; i < length; ++i)
            bytes += pieces[next() % std::size(pieces)];
        EXPECT_EQ(LooksLikeTeamFile(bytes), reference(bytes)) << bytes.toHex().constData();
    }
}

TEST(TeamFile, TextSectionsReadAsFromTheFileCutIntoLines)
{
    TestEnv env;
    auto reference = [](const QByteArray& bytes, const QString& header, QString& text) {
        // A line ends at CR LF, LF or CR alone, as the keys of the same files are read.
        QStringList lines = platform::FromCp1252(bytes).split(QRegularExpression("\r\n|\n|\r"));
        if (bytes.endsWith('\r') || bytes.endsWith('\n'))
            lines.removeLast();
        text.clear();
        bool found = false;
        int at = 0;
        while (at < lines.size() && lines[at].compare(header, Qt::CaseInsensitive) != 0)
            ++at;
        if (at == lines.size())
            at = -1;
        for (int i = at + 1; at >= 0 && i < lines.size() && !lines[i].startsWith('['); ++i) {
            text += lines[i] + "\r\n";
            found = true;
        }
        while (text.size() >= 3 && text.endsWith("\r\n"))
            text.chop(2);
        text.replace(QRegularExpression("(^|\n)\x01( ?\\[)"), "\\1\\2");
        return found;
    };
    const char alphabet[] = {'a', '[', ']', '\r', '\n', '\x01', '\xe9', '\x81', ' ', 'H', 'h'};
    quint32 seed = 12345;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7fff; };
    const QString path = env.Path("t.Vyd");
    for (int round = 0; round < 300; ++round) {
        QByteArray bytes;
        const int length = int(next() % 60);
        for (int i = 0; i < length; ++i)
            bytes += next() % 4 == 0 ? QByteArray("[H]") : QByteArray(1, alphabet[next() % sizeof alphabet]);
        env.WriteFile("t.Vyd", QString());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        for (const QString& header :
             {QStringLiteral("[H]"), QStringLiteral("[H]a"), QStringLiteral("\u00e9"), QStringLiteral("[H\u0100]"),
              QStringLiteral("a"), QString(), QStringLiteral("a\n[H]"), QStringLiteral("\r")}) {
            QString expected, actual;
            const bool expectedFound = reference(bytes, header, expected);
            EXPECT_EQ(DataTextRetrieve(header, actual, false, path), expectedFound) << bytes.toHex().constData();
            EXPECT_EQ(actual, expected) << bytes.toHex().constData();
        }
    }
}
} // namespace

namespace {

// A journal beside the team in the data folder names the auxiliary file named after the team
// (the team file's own name differs): a write of the profile functions to that file finds it and
// holds it to the team's check, which reads the team's names from the team file's bytes, never
// through the profile functions that are writing. The set is finished; the write, made from the
// file the journal replaced, is refused and told.
TEST(TeamFile, AJournalFoundByAProfileWriteIsCheckedApartFromTheProfiles)
{
    TeamFileEnv env;
    env.CopyTestFile("operator.Vyd", "Files/T1.Vyd");  // the team ROVERS
    env.WriteFile("Files/ROVERS.Aux", "[Backup Settings]\nPenaltyPlayerNo=00\n");
    const QByteArray staged = "[Backup Settings]\r\nPenaltyPlayerNo=07\r\n";
    QFile stagedFile(env.Path("Files/ROVERS.Aux.~Ab12Cd~"));
    ASSERT_TRUE(stagedFile.open(QIODevice::WriteOnly));
    ASSERT_EQ(stagedFile.write(staged), staged.size());
    stagedFile.close();
    QFile journal(env.Path("Files/T1.Vyd.journal"));
    ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
    journal.write("Gafferly file set\n~Ab12Cd~ ROVERS.Aux " + QByteArray::number(staged.size()) + " " +
                  QCryptographicHash::hash(staged, QCryptographicHash::Sha1).toHex() + "\nend\n");
    journal.close();

    ScriptedModal modal;
    modal.MsgBox("ERROR WRITING TO INI FILE");
    IniWrite(env.Path("Files/ROVERS.Aux"), "Backup Settings", "YouthPlayerName", "KEANE");
    platform::ProfileFlush(env.Path("Files/ROVERS.Aux"));
    EXPECT_EQ(env.ReadFile("Files/ROVERS.Aux"), staged);
    EXPECT_FALSE(QFile::exists(env.Path("Files/T1.Vyd.journal")));
    EXPECT_EQ(modal.seen.size(), 1u);
}

} // namespace
