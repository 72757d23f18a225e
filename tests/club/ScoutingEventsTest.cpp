// The scouting event log: its order, its lines in the auxiliary file, and reading them back.
#include "club/ScoutingEvents.h"
#include "core/LoadSaveIni.h"
#include "core/TeamFile.h"
#include "platform/ProfileFile.h"
#include "support/QtPrinters.h"
#include "support/ScriptedModal.h"
#include "support/TestEnv.h"

#include <QFile>
#include <gtest/gtest.h>

using club::ScoutEventRec;
using club::ScoutingLog;

namespace {

QStringList TeamsAndSessions(const ScoutingLog& log)
{
    QStringList out;
    for (int i = 1; i <= log.Count(); ++i)
        out << log.At(i).Team + QString::number(log.At(i).Session) + ":" + log.At(i).Notes;
    return out;
}

TEST(ScoutingEvents, LogIsOrderedByTeamCodeThenSessionKeepingTheOrderOfEqualOnes)
{
    ScoutingLog log;
    EXPECT_EQ(log.Add({"Rovers", 5, false, 0, "a"}), 1);
    EXPECT_EQ(log.Add({"Albion", 9, false, 0, "b"}), 1);
    EXPECT_EQ(log.Add({"Rovers", 2, false, 0, "c"}), 2);
    EXPECT_EQ(log.Add({"Rovers", 2, false, 0, "d"}), 3);
    EXPECT_EQ(log.Add({"albion", 1, false, 0, "e"}), 5);  // lower case after every upper case
    EXPECT_EQ(TeamsAndSessions(log), QStringList({"Albion9:b", "Rovers2:c", "Rovers2:d", "Rovers5:a", "albion1:e"}));
}

TEST(ScoutingEvents, AnEditKeepsItsPlaceUnlessTeamOrSessionChange)
{
    ScoutingLog log;
    log.Add({"Albion", 1, false, 0, "x"});
    log.Add({"City", 4, false, 0, "y"});
    log.Add({"Rovers", 2, false, 0, "z"});
    log.Selected = 2;
    EXPECT_EQ(log.ReplaceSelected({"City", 4, true, 30, "new notes"}), 2);
    EXPECT_EQ(log.Selected, 2);
    log.Selected = 2;
    EXPECT_EQ(log.ReplaceSelected({"Tigers", 4, true, 30, "moved"}), 3);
    EXPECT_EQ(log.Selected, 0);
    EXPECT_EQ(TeamsAndSessions(log), QStringList({"Albion1:x", "Rovers2:z", "Tigers4:moved"}));
    log.Selected = 1;
    log.DeleteSelected();
    EXPECT_EQ(TeamsAndSessions(log), QStringList({"Rovers2:z", "Tigers4:moved"}));
}

TEST(ScoutingEvents, PlainEventsKeepTheLineFormat)
{
    EXPECT_EQ(club::ScoutEventLine({"Rovers", 3, true, 40, "fast wingers"}), "Rovers|3|40|TRUE|fast wingers\r\n");
    EXPECT_EQ(club::ScoutEventLine({"City", 12, false, 0, ""}), "City|12|0|FALSE|\r\n");
    EXPECT_EQ(club::ScoutEventLine({"City", 1, false, 5, "100% sure, 3-4-3"}), "City|1|5|FALSE|100% sure, 3-4-3\r\n");
}

// Notes that the plain form would lose or change read back exactly as typed.
TEST(ScoutingEvents, AnyNoteAndLargeSpendsReadBackAsTyped)
{
    const char* notes[] = {"left|right", "line one\nline two", "first\r\n[Jotter]\r\nsecond", "007", "true",
                           "FALSE",      "12.5",               "%7C stays",                    "ends with bar|",
                           "  padded  ", ""};
    for (const char* note : notes) {
        const ScoutEventRec event{"Rovers", 16, true, 999999, QString::fromUtf8(note)};
        const std::vector<ScoutEventRec> back = club::ParseScoutEvents(club::ScoutEventLine(event).chopped(2));
        ASSERT_EQ(back.size(), 1u) << note;
        EXPECT_EQ(back[0], event) << note;
    }
}

// Lines as older logs hold them.
TEST(ScoutingEvents, OlderLinesReadAsBefore)
{
    struct Case {
        const char* body;
        QStringList events;  // team session spend got notes
    };
    const Case cases[] = {
        {"Rovers|3|40|TRUE|fast wingers", {"Rovers 3 40 1 fast wingers"}},
        // a line without "|" is a further event of the line before, the whole line its notes
        {"City|2|10|FALSE|tall\r\nand slow", {"City 2 10 0 tall", "City 2 10 0 and slow"}},
        // fewer fields: the fields in between come from the line before, the last text is the notes
        {"City|2|10|TRUE|x\r\nAlbion|7", {"City 2 10 1 x", "Albion 2 10 1 7"}},
        // more than five fields: left out
        {"City|2|10|TRUE|a|b\r\nAlbion|1|0|FALSE|ok", {"Albion 1 0 0 ok"}},
        // a session that is no number keeps the one before
        {"City|2|10|TRUE|x\r\nAlbion|soon|5|FALSE|y", {"City 2 10 1 x", "Albion 2 5 0 y"}},
        // notes that read as numbers or booleans come back converted, as they always did
        {"City|2|10|TRUE|007\r\nCity|3|0|FALSE|true", {"City 2 10 1 7", "City 3 0 0 True"}},
        // a line with no team is skipped
        {"|1|2|TRUE|x", {}},
    };
    for (const Case& c : cases) {
        QStringList got;
        for (const ScoutEventRec& e : club::ParseScoutEvents(QString::fromLatin1(c.body)))
            got << QStringLiteral("%1 %2 %3 %4 %5").arg(e.Team).arg(e.Session).arg(e.Spend).arg(int(e.GotNumbers)).arg(e.Notes);
        EXPECT_EQ(got, c.events) << c.body;
    }
}

// An escape is a byte of the file: the bytes where the code page differs from Latin-1 read as
// its characters, and the event saves back to the same bytes.
TEST(ScoutingEvents, EscapedBytesReadThroughTheCodePage)
{
    struct Case {
        const char* escaped;
        char16_t character;
    };
    const Case cases[] = {{"%8C", u'\u0152'}, {"%80", u'\u20AC'}, {"%9F", u'\u0178'}, {"%E9", u'\u00E9'},
                          {"%41", u'A'},      {"%7C", u'|'},      {"%81", u'\u0081'}};
    for (const Case& c : cases) {
        const QString line = QStringLiteral("TOWN%1|3|0|FALSE|x%1|%").arg(QLatin1String(c.escaped));
        const std::vector<ScoutEventRec> back = club::ParseScoutEvents(line);
        ASSERT_EQ(back.size(), 1u) << c.escaped;
        EXPECT_EQ(back[0].Team, QStringLiteral("TOWN") + QChar(c.character)) << c.escaped;
        EXPECT_EQ(back[0].Notes, QStringLiteral("x") + QChar(c.character)) << c.escaped;
    }

    TestEnv env;
    const QString aux = env.Path("ROVERS.Aux");
    env.WriteFile("ROVERS.Aux", "[ScoutingEvents]\r\nTOWN%8C|3|0|FALSE|%80 each|%\r\n");
    ScoutingLog log;
    log.Load(aux);
    log.Changed = true;
    log.SaveWhenChanged(aux);
    EXPECT_TRUE(env.ReadFile("ROVERS.Aux").contains("TOWN\x8C|3|0|FALSE|\x80 each\r\n"));
}

TEST(ScoutingEvents, TheAuxiliaryFileIsWrittenOnlyWhenTheLogChanged)
{
    TestEnv env;
    const QString aux = env.Path("ROVERS.Aux");
    const QString before = "[Backup Settings]\r\nPenaltyPlayerNo=7\r\n\r\n[ScoutingEvents]\r\n"
                           "Rovers|5|0|FALSE|b\r\nAlbion|9|10|TRUE|a\r\n";
    env.WriteFile("ROVERS.Aux", before);

    ScoutingLog log;
    log.Load(aux);
    EXPECT_EQ(TeamsAndSessions(log), QStringList({"Albion9:a", "Rovers5:b"}));
    EXPECT_FALSE(log.Changed);
    log.SaveWhenChanged(aux);
    QFile file(aux);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLatin1(file.readAll()), before);
    file.close();

    log.Add({"City", 2, false, 1, "a note\nover two lines"});
    log.Changed = true;
    log.SaveWhenChanged(aux);
    IniFlushCache();
    ScoutingLog again;
    again.Load(aux);
    EXPECT_EQ(again.Events(), log.Events());
    QString body;
    ASSERT_TRUE(DataTextRetrieve("[ScoutingEvents]", body, false, aux));
    EXPECT_EQ(body, "Albion|9|10|TRUE|a\r\nCity|2|1|FALSE|a note%0Aover two lines|%\r\nRovers|5|0|FALSE|b");
    EXPECT_EQ(IniRead(aux, "Backup Settings", "PenaltyPlayerNo", ""), "7");
}

// The auxiliary file changed by another program after the team was read (its backup and a line
// of the log): a log the manager did not change leaves it as it is; a changed one asks first,
// No or Escape keeps that program's file byte for byte, and Yes writes the log beside that
// program's backup. A file nobody else changed takes the log without a question.
TEST(ScoutingEvents, ALogSavedOverAFileAnotherProgramChangedAsksFirst)
{
    struct Case {
        const char* name;
        bool otherChanged, logChanged;
        int answer;  // to the question; 0: none expected
    };
    const Case cases[] = {
        {"nothing of his", true, false, 0},
        {"no", true, true, platform::vbNo},
        {"escape", true, true, ScriptedModal::kEscape},
        {"yes", true, true, platform::vbYes},
        {"nobody else changed it", false, true, 0},
    };
    const QByteArray loaded = "[Backup Settings]\r\nPenaltyPlayerNo=7\r\n\r\n[ScoutingEvents]\r\nRovers|5|0|FALSE|b\r\n";
    const QByteArray other = "[Backup Settings]\r\nPenaltyPlayerNo=9\r\n\r\n[ScoutingEvents]\r\nRovers|5|0|FALSE|c\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEnv env;
        const QString aux = env.Path("ROVERS.Aux");
        env.WriteFile("ROVERS.Aux", loaded);
        platform::ProfileMarkLoaded(aux);
        ScoutingLog log;
        log.Load(aux);
        if (c.otherChanged) {
            env.WriteFile("ROVERS.Aux.other", other);
            ASSERT_TRUE(QFile::remove(aux) && QFile::rename(aux + ".other", aux));
        }
        if (c.logChanged) {
            log.Add({"City", 2, false, 1, "mine"});
            log.Changed = true;
        }
        {
            ScriptedModal modal;
            if (c.answer != 0)
                modal.MsgBox("TEAM FILE CHANGED\r\rThe file '" + aux + "' has been changed by another program", c.answer);
            log.SaveWhenChanged(aux);
            EXPECT_TRUE(modal.Done());
        }
        const QByteArray onDisk = env.ReadFile("ROVERS.Aux");
        if (!c.logChanged || (c.answer != 0 && c.answer != platform::vbYes)) {
            EXPECT_EQ(onDisk, c.otherChanged ? other : loaded);
            continue;
        }
        EXPECT_TRUE(onDisk.contains("City|2|1|FALSE|mine\r\n")) << onDisk.toStdString();
        EXPECT_TRUE(onDisk.contains(c.otherChanged ? "PenaltyPlayerNo=9\r\n" : "PenaltyPlayerNo=7\r\n"))
            << onDisk.toStdString();
    }
}

// The auxiliary file's lines end as any of its readers and writers take them: CR LF, LF or CR
// alone. A section the keys' reader finds is the one the log reads and replaces, so no event is
// hidden from the log and brought back by a later rewrite.
TEST(ScoutingEvents, TheLogReadsAndReplacesItsSectionWhateverEndsTheLines)
{
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"LF before the header", "[NewSeason]\r\nTeamName=ROVERS\n[ScoutingEvents]\r\nUNITED|2|5|FALSE|hidden note\r\n"},
        {"LF throughout", "[NewSeason]\nTeamName=ROVERS\n\n[ScoutingEvents]\nUNITED|2|5|FALSE|hidden note\n"},
        {"CR alone", "[NewSeason]\rTeamName=ROVERS\r\r[ScoutingEvents]\rUNITED|2|5|FALSE|hidden note\r"},
        {"mixed in the body", "[NewSeason]\r\nTeamName=ROVERS\r\n[ScoutingEvents]\nUNITED|2|5|FALSE|hidden note\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEnv env;
        const QString aux = env.Path("ROVERS.Aux");
        {
            QFile f(aux);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.bytes);
        }
        ScoutingLog log;
        log.Load(aux);
        EXPECT_EQ(TeamsAndSessions(log), QStringList({"UNITED2:hidden note"}));

        log.Add({"ALBION", 3, true, 0, "new"});
        log.Changed = true;
        log.SaveWhenChanged(aux);
        const QByteArray saved = env.ReadFile("ROVERS.Aux");
        EXPECT_EQ(saved.count("[ScoutingEvents]"), 1) << saved.toStdString();
        EXPECT_EQ(IniRead(aux, "NewSeason", "TeamName", ""), "ROVERS");

        // A later save of another section leaves the log as it was saved.
        IniWrite(aux, "NewSeason", "TeamName", "CITY");
        IniFlushCache();
        ScoutingLog again;
        again.Load(aux);
        EXPECT_EQ(TeamsAndSessions(again), QStringList({"ALBION3:new", "UNITED2:hidden note"}));
    }
}

} // namespace
