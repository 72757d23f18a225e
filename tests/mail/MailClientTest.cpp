/*
 * Tests how SendOrderFiles hands the orders to a desktop mail client through xdg-email. The
 * fixture puts a shell script of that name first on PATH; it records its arguments and exits with
 * a code read from a file. Calls turns that record back into one argument list per run, and Send
 * scripts the single message box a send must show and keeps what it showed. The MAPI session flag
 * is cleared on set-up and tear-down, so each test starts with no session open.
 */
#include "export/MailOrders.h"
#include "export/SendOrders.h"
#include "mail/MailTestEnv.h"
#include "platform/Shell.h"
#include "support/ScriptedModal.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A stand-in "xdg-email" first on the PATH: it records each argument it was given, NUL-ended,
// and exits with the code in its exit file.
class MailClientTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // PATH is saved first so TearDown can restore it for later tests.
        m_oldPath = qgetenv("PATH");
        const QString bin = m_bin.path();
        QFile script(bin + "/xdg-email");
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // printf with '%s\0' writes each argument unchanged and ends it with a NUL, so spaces,
        // quotes and newlines never split an argument; >> keeps earlier runs. A missing exit file
        // gives code 0. Any other code also prints an error line on stderr, which the failure box
        // is expected to quote.
        script.write(("#!/bin/sh\nprintf '%s\\0' \"$@\" >> '" + RecordFile() + "'\n"
                      "code=$(cat '" + bin + "/exit' 2>/dev/null || echo 0)\n"
                      "[ \"$code\" = 0 ] || echo 'xdg-email: no client could open the message' >&2\n"
                      "exit $code\n").toUtf8());
        script.close();
        // Owner read, write and execute, so the shell can run the script.
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // Prepending the directory puts this script ahead of any xdg-email already installed.
        qputenv("PATH", (bin + ":").toUtf8() + m_oldPath);
        // Relay off and mail client on route SendOrderFiles to xdg-email.
        gRelayMail = false;
        gSendMail = true;
        // A session left open by an earlier test would make the send fail with MAPI ERROR.
        MapiSignOff();
    }
    void TearDown() override
    {
        qputenv("PATH", m_oldPath);
        MapiSignOff();
    }
    QString RecordFile() const { return m_bin.path() + "/args"; }
    void SetExitCode(int code) const
    {
        QFile f(m_bin.path() + "/exit");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::number(code));
    }
    // The calls the stand-in saw, each as its list of arguments.
    QList<QStringList> Calls() const
    {
        QFile f(RecordFile());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        // The record ends with a NUL, so splitting leaves an empty last string, which removeLast
        // drops.
        QStringList all = QString::fromUtf8(f.readAll()).split(QChar(0));
        all.removeLast();
        QList<QStringList> calls;
        for (const QString& a : all) {
            // Each run's list starts at --utf8, so an argument recorded before any --utf8 would
            // have no list to join.
            if (a == "--utf8")
                calls.append(QStringList());
            calls.last().append(a);
        }
        return calls;
    }
    // Scripts one box that must begin with expectedBox and be answered with answer. It then runs
    // the send and requires exactly one box to have been shown.
    void Send(const QString& expectedBox, int answer = platform::vbOK)
    {
        ScriptedModal modal;
        modal.MsgBox(expectedBox, answer);
        SendOrderFiles(env.rtfPath, env.vyiPath);
        ASSERT_EQ(modal.seen.size(), 1u);
        seen = modal.seen.front();
    }

    MailEnv env;
    SeenBox seen;
    // The script, record and exit files share this temporary directory under HOME, which is
    // removed when the fixture is destroyed.
    QTemporaryDir m_bin{QDir::homePath() + "/bin-XXXXXX"};
    QByteArray m_oldPath;
};

// The team name carries command substitution, backticks, a semicolon and both kinds of quote. The
// exact argument list, and the absence of the file that touch would create, show that no shell
// interpreted them.
TEST_F(MailClientTest, HandsAddressSubjectBodyAndBothFilesOverAsSeparateArguments)
{
    // Shell syntax in the texts must arrive as plain text.
    gTeamName = "Rovers $(touch pwned) `id`; 'q' \"dq\"";
    Send("EMAIL CREATED");
    EXPECT_EQ(seen.text, "EMAIL CREATED\r\rI have successfully created the email to Brackenfold and have placed it in "
                         "your outbox...\r\rDepending upon your eMail client you may need to perform a 'Send and "
                         "Receive' before this actually gets sent to Brackenfold...");
    EXPECT_EQ(platform::IconOf(seen.style), platform::vbInformation);

    const auto calls = Calls();
    ASSERT_EQ(calls.size(), 1);
    const QString version =
        QString("%1.%2.%3").arg(GAFFERLY_VERSION_MAJOR).arg(GAFFERLY_VERSION_MINOR).arg(GAFFERLY_VERSION_REVISION);
    const OrdersMailFacts facts{false, false, 14, "Premier", gTeamName, "Alan Smith", version, "V2.3"};
    // Address, subject, body and each attachment are separate arguments, with the recipient last.
    // Subject and body are built from the same OrdersMailFacts.
    EXPECT_EQ(calls[0], QStringList({"--utf8", "--subject", OrdersMailSubject(facts), "--body", OrdersMailBody(facts),
                                     "--attach", env.rtfPath, "--attach", env.vyiPath, "orders@operator.example"}));
    EXPECT_FALSE(QFile::exists(QDir::currentPath() + "/pwned"));
    EXPECT_FALSE(MapiSessionOpen());
}

// Three cases share one fixture, in order: a nonzero exit, no xdg-email on PATH, and a recipient
// carrying a query string.
TEST_F(MailClientTest, FailuresOfTheHandOver)
{
    {
        SCOPED_TRACE("hand-over reports an error");
        SetExitCode(4);
        Send("SEND FAILURE");
        // Exit code 4 appears in brackets, followed by the script's stderr line.
        EXPECT_EQ(seen.text, "SEND FAILURE\r\rYour message was not sent due an error...\r\r(4) xdg-email: no client could "
                             "open the message");
        EXPECT_EQ(platform::IconOf(seen.style), platform::vbExclamation);
        EXPECT_FALSE(MapiSessionOpen());
    }
    {
        SCOPED_TRACE("no hand-over on the PATH");
        // PATH names only a directory that does not exist, so there is no xdg-email to run.
        qputenv("PATH", QDir::homePath().toUtf8() + "/no-such-bin");
        Send("MAPI CONNECTION ERROR");
        EXPECT_TRUE(seen.text.startsWith("MAPI CONNECTION ERROR\r\rAn error has occurred...\r\rError ("));
        EXPECT_EQ(platform::IconOf(seen.style), platform::vbExclamation);
        EXPECT_FALSE(MapiSessionOpen());
    }
    {
        SCOPED_TRACE("recipient that would add a query to the address");
        // PATH and the exit code are put back and the record is removed, so an empty record proves
        // the script never ran.
        qputenv("PATH", (m_bin.path() + ":").toUtf8() + m_oldPath);
        SetExitCode(0);
        QFile::remove(RecordFile());
        env.WriteTeam("orders@operator.example?bcc=evil@x.example");
        Send("SEND FAILURE");
        EXPECT_TRUE(seen.text.contains("recipient"));
        EXPECT_TRUE(Calls().isEmpty());
    }
}

// MapiSignOn opens a session only when none is open. A send that finds one open refuses and closes
// it.
TEST_F(MailClientTest, SessionFlagRefusesASecondSessionAndSignOffAlwaysCloses)
{
    EXPECT_TRUE(MapiSignOn());
    EXPECT_TRUE(MapiSessionOpen());
    {
        // A session left open: the next send is refused and signs off, sending nothing.
        Send("MAPI ERROR");
        EXPECT_EQ(seen.text, "MAPI ERROR\r\rMAPI Session already established...");
        EXPECT_EQ(platform::IconOf(seen.style), platform::vbCritical);
        EXPECT_TRUE(Calls().isEmpty());
        EXPECT_FALSE(MapiSessionOpen());
    }
    // The refusal closed the session, so this send goes through normally.
    Send("EMAIL CREATED");
    EXPECT_EQ(Calls().size(), 1);

    MapiSignOff();
    // A second sign-off in a row is harmless and leaves the flag clear.
    MapiSignOff();
    EXPECT_FALSE(MapiSessionOpen());
    EXPECT_TRUE(MapiSignOn());
    ScriptedModal modal;
    modal.MsgBox("MAPI ERROR");
    // Signing on while a session is open shows MAPI ERROR, returns false and leaves the first
    // session open.
    EXPECT_FALSE(MapiSignOn());
    EXPECT_TRUE(MapiSessionOpen());
}

// With gSendMail off nothing goes to xdg-email. The box offers to open the export folder instead.
TEST_F(MailClientTest, NeitherOptionOffersTheExportFolder)
{
    gSendMail = false;
    QStringList opened;
    // Shell opens are only recorded here, so the test can count them.
    platform::SetShellOpenHandler([&](const QString& target) {
        opened << target;
        return true;
    });
    // Only Yes opens it: No, Escape and the close box of the real box do not.
    for (const int answer : {int(platform::vbNo), ScriptedModal::kEscape, ScriptedModal::kCloseBox, int(platform::vbYes)}) {
        Send("VIEW CREATED FILES?", answer);
        EXPECT_EQ(seen.text, "VIEW CREATED FILES?\r\rI have created your file and stored it in the folder '" + gExportDir +
                                 "'. \r\rWould you like me to open Windows Explorer so you can copy the files?");
        EXPECT_EQ(platform::ButtonsOf(seen.style), platform::vbYesNo);
    }
    // The handler is cleared before the checks because it refers to the local list.
    platform::SetShellOpenHandler({});
    // Exactly one open, caused by the Yes answer, and it targets the export folder.
    EXPECT_EQ(opened, QStringList({gExportDir}));
    EXPECT_TRUE(Calls().isEmpty());
    // Both files stay in place for the manager to copy.
    EXPECT_TRUE(QFile::exists(env.rtfPath) && QFile::exists(env.vyiPath));
}

} // namespace
