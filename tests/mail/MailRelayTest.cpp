/*
 * Tests sending the orders through the mail relay, against one LoopbackSmtpServer that the whole
 * suite shares and starts once. Each test clears the server's stored messages and writes a
 * deployment file with the server's port, account, password and CA file. It then calls
 * SendOrderFiles or CreateExportFiles with a scripted message box. The server keeps each received
 * mail as a JSON object whose parts hold base64 data, which Part decodes. The cases cover
 * delivery, non-ASCII file names, missing addresses, refused input, incomplete page definitions,
 * debug logging and the password's absence from files.
 */
#include "core/Generic.h"
#include "core/Globals.h"
#include "export/ExportEnv.h"
#include "export/ExportFiles.h"
#include "export/MailOrders.h"
#include "export/SendOrders.h"
#include "platform/System.h"
#include "mail/MailTestEnv.h"
#include "support/ScriptedModal.h"
#include "support/TabKeys.h"

#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// The account and password the server accepts, held as QStrings for the deployment file and for
// text searches.
const QString kAccount = QString::fromLatin1(LoopbackSmtpServer::kAccount);
const QString kPassword = QString::fromLatin1(LoopbackSmtpServer::kPassword);

class MailRelayTest : public ::testing::Test {
protected:
    // The start result is stored, not asserted, so every test reports a failed start in SetUp
    // together with the server's error.
    static void SetUpTestSuite()
    {
        server = new LoopbackSmtpServer();
        started = server->Start();
    }
    static void TearDownTestSuite()
    {
        // The server is stopped before it is deleted, and the pointer is reset afterwards.
        server->Stop();
        delete server;
        server = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(started) << server->error.toStdString();
        // Earlier tests' messages are cleared, so each test counts only its own.
        server->Clear();
        env.WriteDeployment("127.0.0.1", server->Port(), kAccount, kPassword, server->CaFile());
        gRelayMail = true;
        gSendMail = true;  // the relay wins over the mail client
        // The copy address that the success box promises and that the Cc header carries.
        gRelayMailCC = "alan@manager.example";
    }

    // Sends through the export's sending step, expecting one box whose text begins with start.
    SeenBox Send(const QString& start)
    {
        ScriptedModal modal;
        modal.MsgBox(start);
        SendOrderFiles(env.rtfPath, env.vyiPath);
        // Returns an empty SeenBox when no box was shown, so callers can read its fields without a
        // size check.
        return modal.seen.empty() ? SeenBox{} : modal.seen.front();
    }

    // Decodes the base64 data of one part. In the messages checked here, parts 0, 1 and 2 are the
    // body, the document and the orders file.
    static QByteArray Part(const QJsonObject& message, int index)
    {
        return QByteArray::fromBase64(message["parts"].toArray()[index].toObject()["data"].toString().toLatin1());
    }

    // static inline lets the suite-wide server live in the class without a separate definition.
    static inline LoopbackSmtpServer* server = nullptr;
    static inline bool started = false;
    MailEnv env;
};

// One SMTP transaction. The login and envelope sender are the relay account, both recipients are
// on the envelope, and the To and Cc headers each hold one of them.
TEST_F(MailRelayTest, DeliversOneMessageWithCopySenderSubjectBodyAndBothFiles)
{
    const SeenBox box = Send("EMAIL CREATED");
    EXPECT_EQ(box.text, "EMAIL CREATED\r\rI have successfully sent the email to Brackenfold. You should have received a copy "
                        "of the email.\r\rIf you can't see the email please check your junk/spam folders. Please whitelist " +
                            kAccount + " as NOT spam.");
    EXPECT_EQ(box.title, gAppTitle);
    EXPECT_EQ(platform::IconOf(box.style), platform::vbInformation);

    const auto messages = server->Messages();
    ASSERT_EQ(messages.size(), 1u);
    const QJsonObject& m = messages.front();
    EXPECT_EQ(m["login"].toString(), kAccount);
    EXPECT_EQ(m["mail_from"].toString(), kAccount);
    EXPECT_EQ(m["rcpt_tos"].toArray(), QJsonArray({"orders@operator.example", "alan@manager.example"}));
    EXPECT_EQ(m["to"].toString(), "orders@operator.example");
    EXPECT_EQ(m["cc"].toString(), "alan@manager.example");
    // The display name is the manager's name plus a fixed suffix, while the address stays the
    // relay account.
    EXPECT_EQ(m["from_name"].toString(), "Alan Smith via VY-Orders relay");
    EXPECT_EQ(m["from_addr"].toString(), kAccount);
    // The subject joins league and team in upper case: Premier and Rovers give "PREMIER - ROVERS".
    EXPECT_EQ(m["subject"].toString(), "PREMIER - ROVERS");

    const QJsonArray parts = m["parts"].toArray();
    // Exactly three parts, the body text and then two attachments, each compared byte for byte
    // with what the environment wrote.
    ASSERT_EQ(parts.size(), 3);
    const QString version =
        QString("%1.%2.%3").arg(GAFFERLY_VERSION_MAJOR).arg(GAFFERLY_VERSION_MINOR).arg(GAFFERLY_VERSION_REVISION);
    QByteArray expectedBody =
        OrdersMailBody({false, false, 14, "Premier", "Rovers", "Alan Smith", version, "V2.3"}).toUtf8();
    EXPECT_EQ(Part(m, 0), expectedBody);
    EXPECT_EQ(parts[1].toObject()["filename"].toString(), "Rovers.Rtf");
    EXPECT_EQ(Part(m, 1), env.rtfBytes);
    EXPECT_EQ(parts[2].toObject()["filename"].toString(), "PRE7.Vyi");
    EXPECT_EQ(Part(m, 2), env.vyiBytes);

    // The files stay where the export wrote them.
    EXPECT_TRUE(QFile::exists(env.rtfPath));
    EXPECT_TRUE(QFile::exists(env.vyiPath));
}

// A file named in the manager's own letters: every line of the message is ASCII, and the
// attachment's name decodes to the file's; a long one too, in pieces on lines of their own.
TEST_F(MailRelayTest, AFileNameInTheManagersOwnLettersKeepsEveryHeaderAscii)
{
    for (const QString& name : {QString::fromUtf8("L\u00D6WEN.Rtf"), QString::fromUtf8("\u00C9TOILE ROUGE \u00C0 M\u00DCNCHEN "
                                                                                        "\u00C7A \u20AC.Rtf")}) {
        server->Clear();
        // Each name holds a copy of the document in the export folder and is sent in its place.
        const QString path = gExportDir + QLatin1Char('/') + name;
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(env.rtfBytes), env.rtfBytes.size());
        }
        ScriptedModal modal;
        modal.MsgBox("EMAIL CREATED");
        SendOrderFiles(path, env.vyiPath);
        ASSERT_TRUE(modal.Done());

        const auto messages = server->Messages();
        ASSERT_EQ(messages.size(), 1u);
        // raw is the whole message as the server received it, decoded from base64.
        const QByteArray raw = QByteArray::fromBase64(messages[0]["raw"].toString().toLatin1());
        ASSERT_FALSE(raw.isEmpty());
        // No byte on any line may exceed 0x7f, so the accented name can appear only in encoded
        // form.
        for (const QByteArray& line : raw.split('\n'))
            EXPECT_FALSE(std::any_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) > 0x7f; }))
                << line.toStdString();
        const QJsonArray parts = messages[0]["parts"].toArray();
        ASSERT_EQ(parts.size(), 3);
        // The name the server decodes from the headers equals the original, so the encoding
        // round-trips.
        EXPECT_EQ(parts[1].toObject()["filename"].toString(), name);
        EXPECT_EQ(Part(messages[0], 1), env.rtfBytes);
        EXPECT_EQ(parts[2].toObject()["filename"].toString(), "PRE7.Vyi");
        EXPECT_EQ(Part(messages[0], 2), env.vyiBytes);
        // A plain name keeps its plain parameter.
        EXPECT_TRUE(raw.contains("filename=\"PRE7.Vyi\"")) << raw.toStdString();
    }
}

// With no copy address and an empty team address, the message goes only to the default recipient,
// and the box drops its sentence about a copy.
TEST_F(MailRelayTest, WithoutCopyAddressOrTeamAddressUsesDefaultAndPromisesNoCopy)
{
    gRelayMailCC.clear();
    env.WriteTeam("");
    // Quotes, a backslash and letters outside ASCII in the manager's name reach the sender text intact.
    const QString names[] = {"Alan \"Zed\" O'Brien \\ Jr", QString::fromUtf8("Zoë Ødegård")};
    for (const QString& name : names) {
        server->Clear();
        // gUserName becomes the sender's display name.
        gUserName = name;
        const SeenBox box = Send("EMAIL CREATED");
        EXPECT_FALSE(box.text.contains("copy"));

        const auto messages = server->Messages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0]["rcpt_tos"].toArray(), QJsonArray({"default-orders@operator.example"}));
        EXPECT_EQ(messages[0]["cc"].toString(), "");
        EXPECT_EQ(messages[0]["from_name"].toString(), name + " via VY-Orders relay");
    }
}

// Each case starts from a fresh MailEnv and breaks one thing. Every case must end in the same
// fixed error box, with a positive error number, a description that names the problem and no
// password, and the server must hold no message.
TEST_F(MailRelayTest, FailuresShowTheRelayErrorAndSendNothing)
{
    struct Case {
        const char* name;
        std::function<void(MailEnv&)> arrange;
        const char* inDescription;  // part of the description after "The error was #n  "
    };
    // A line break in the copy address, sender name or subject, a header in the recipient, and two
    // addresses in one field must all be refused before sending. "onnect" matches both connect and
    // connection.
    const Case cases[] = {
        {"wrong password",
         [](MailEnv& e) { e.WriteDeployment("127.0.0.1", server->Port(), kAccount, "wrong", server->CaFile()); },
         "Login denied"},
        {"refused connection",
         [](MailEnv& e) { e.WriteDeployment("127.0.0.1", UnusedLoopbackPort(), kAccount, kPassword, server->CaFile()); },
         "onnect"},
        {"missing attachment", [](MailEnv& e) { QFile::remove(e.vyiPath); }, "PRE7.Vyi"},
        {"server certificate not trusted",
         [](MailEnv& e) { e.WriteDeployment("127.0.0.1", server->Port(), kAccount, kPassword, ""); }, "certificate"},
        {"header in recipient", [](MailEnv& e) { e.WriteTeam("a@b.example Bcc: evil@x.example"); }, "recipient"},
        {"line break in copy address", [](MailEnv&) { gRelayMailCC = "a@b.example\nBcc: evil@x.example"; }, "copy"},
        {"line break in manager's name", [](MailEnv&) { gUserName = "Alan\r\nBcc: evil@x.example"; }, "sender"},
        {"line break in subject", [](MailEnv&) { gTeamName = "Rovers\nBcc: evil@x.example"; }, "subject"},
        {"two recipients in one", [](MailEnv&) { gRelayMailCC = "a@b.example, evil@x.example"; }, "copy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MailEnv fresh;
        // The deployment is written again for each case because an earlier case may have
        // overwritten it.
        fresh.WriteDeployment("127.0.0.1", server->Port(), kAccount, kPassword, server->CaFile());
        gRelayMail = true;
        // The copy address is reset because earlier cases change it.
        gRelayMailCC = "alan@manager.example";
        c.arrange(fresh);

        ScriptedModal modal;
        modal.MsgBox("MAIL RELAY ERROR");
        SendOrderFiles(fresh.rtfPath, fresh.vyiPath);
        ASSERT_EQ(modal.seen.size(), 1u);
        const SeenBox& box = modal.seen.front();
        EXPECT_EQ(box.title, "Gafferly Error");
        EXPECT_EQ(platform::IconOf(box.style), platform::vbCritical);
        const QString fixed = "MAIL RELAY ERROR\n\nUnfortunately, the mail relay to Brackenfold has failed and your orders "
                              "were not sent. The files have been created in your output folder and you will need to "
                              "send your orders manually.\n\nThe error was #";
        ASSERT_TRUE(box.text.startsWith(fixed)) << box.text.toStdString();
        const QString tail = box.text.mid(fixed.size());
        // After # comes a positive number with no leading zero, then two spaces, then the
        // description's first non-space character.
        EXPECT_TRUE(tail.contains(QRegularExpression("^[1-9][0-9]*  \\S"))) << tail.toStdString();
        EXPECT_TRUE(tail.contains(c.inDescription, Qt::CaseInsensitive)) << tail.toStdString();
        // The box must never echo the password.
        EXPECT_FALSE(tail.contains(kPassword));
        EXPECT_TRUE(server->Messages().empty());
        // The document is kept for sending by hand, as the box tells the manager.
        EXPECT_TRUE(QFile::exists(fresh.rtfPath));
    }
}

// Create File with page definitions that cannot give the session's layout (the two-page one for
// three matches, the three-page one for four): no orders file or document is written and nothing
// reaches the relay; the box names the file, the missing pages and the number of matches. With
// the whole file the same export sends both files, the document as written.
TEST_F(MailRelayTest, CreateFileSendsNothingWhenThePageDefinitionsLackTheLayout)
{
    // The shipped page definitions file from the repository is the complete source that the cases
    // cut from.
    QFile shipped(RepoDataDir() + "/Gafferly.Dat");
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    const QByteArray whole = shipped.readAll();
    // The definitions without one layout: from its first page's item to the next layout's.
    auto without = [&whole](const char* first, const char* next) {
        // Both markers are searched with a leading quote, so the match is on the item's quoted
        // name. from must be past the start and to after from.
        const qsizetype from = whole.indexOf(QByteArray("\"") + first), to = whole.indexOf(QByteArray("\"") + next);
        EXPECT_TRUE(from > 0 && to > from);
        // Keeps everything before the layout's first page and everything from the next layout on,
        // dropping only that layout's pages.
        return whole.left(from) + whole.mid(to);
    };
    struct Case {
        int matches;
        bool lacking;
        QByteArray definitions;
        const char* named;
    };
    // Each lacking case pairs a layout with the session size that needs it: two pages for 3
    // matches, three pages for 4. The whole file must succeed for both sizes.
    const Case cases[] = {
        {3, true, without("[pg1of2]", "[pg1of3]"), "holds no pages '[pg1of2]', '[pg2of2]' for a session of 3 matches..."},
        {4, true, without("[pg1of3]", "[pgintrntnl]"),
         "holds no pages '[pg1of3]', '[pg2of3]', '[pg3of3]' for a session of 4 matches..."},
        {3, false, whole, nullptr},
        {4, false, whole, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.matches);
        SCOPED_TRACE(c.lacking);
        server->Clear();
        ExportEnv exported(c.matches);
        WriteRelayDeployment(exported, "127.0.0.1", server->Port(), kAccount, kPassword, server->CaFile());
        // The environment's definitions file is overwritten with the case's bytes before
        // exporting.
        QFile definitions(exported.Path("Gafferly.Dat"));
        ASSERT_TRUE(definitions.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(definitions.write(c.definitions), c.definitions.size());
        definitions.close();
        gRelayMail = true;
        gRelayMailCC = "alan@manager.example";

        exported.modal.MsgBox(c.lacking ? "PAGE DEFINITIONS INCOMPLETE" : "EMAIL CREATED");
        // Creates both files and, with the relay on, sends them in the same step.
        CreateExportFiles(TabSavedForTests(), false);
        ASSERT_EQ(exported.modal.seen.size(), 1u);
        if (c.lacking) {
            EXPECT_TRUE(exported.modal.seen[0].text.contains("The file '" + exported.Path("Gafferly.Dat") + "' " + c.named))
                << exported.modal.seen[0].text.toStdString();
            // Nothing is written to the export folder at all, not even the orders file.
            EXPECT_EQ(exported.ExportFiles(), QStringList());
            EXPECT_TRUE(server->Messages().empty());
            continue;
        }
        EXPECT_EQ(exported.ExportFiles(), QStringList({"NOR7.Vyi", "ROVERS.Rtf"}));
        const auto messages = server->Messages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0]["parts"].toArray()[1].toObject()["filename"].toString(), "ROVERS.Rtf");
        // The size check shows the document is more than a near-empty file before it is compared
        // with the attachment.
        EXPECT_GT(exported.Export("ROVERS.Rtf").size(), 1000);
        EXPECT_EQ(Part(messages[0], 1), exported.Export("ROVERS.Rtf"));
        EXPECT_EQ(Part(messages[0], 2), exported.Export("NOR7.Vyi"));
    }
}

// The relay's debug lines are written only when the program was started with DEBUG.
TEST_F(MailRelayTest, SendingLogsOnlyInDebugMode)
{
    // The log name is derived from platform::Now() and computed once before both sends.
    const QString log = gAppDir + DebugLogFileName(platform::Now());
    for (const bool debug : {false, true}) {
        QFile::remove(log);
        gDebugMode = debug;
        Send("EMAIL CREATED");
        // Debug mode is cleared right after the send so later sends never log.
        gDebugMode = false;
        // The log was removed before the send, so it exists afterwards exactly when debug mode was
        // on.
        EXPECT_EQ(QFile::exists(log), debug) << debug;
    }
}

TEST_F(MailRelayTest, PasswordIsWrittenNowhereByTheProgram)
{
    Send("EMAIL CREATED");
    // An unused port makes the second send fail with the relay error box, so both the success and
    // the failure paths have run.
    env.WriteDeployment("127.0.0.1", UnusedLoopbackPort(), kAccount, kPassword, server->CaFile());
    Send("MAIL RELAY ERROR");
    // Only the first send delivered a message.
    ASSERT_EQ(server->Messages().size(), 1u);

    // Debug log, settings and anything else under HOME, apart from the deployment file itself.
    QDirIterator it(QDir::homePath(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    // Counting the files read keeps the search from passing by reading none; more than two must be
    // checked.
    int checked = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        if (path == env.Path("Deployment.ini"))
            continue;
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        EXPECT_FALSE(f.readAll().contains(kPassword.toLatin1())) << path.toStdString();
        ++checked;
    }
    EXPECT_GT(checked, 2);
}

} // namespace
