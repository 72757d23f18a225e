/*
 * Exercises the new-season start-up flow end to end: writing the report and new-season .Vyi file,
 * sending them by relay, by mail client or not at all, failed steps, saving and reloading the
 * answers, and the frmStartUp form. One LoopbackSmtpServer is shared by the whole suite. Each test
 * gets a fresh MailEnv, its own team file, and a script named xdg-email placed first on PATH that
 * appends its arguments to a file, so both delivery routes can be observed. ScriptedModal queues
 * the message boxes and dialog actions each test expects, in order.
 */
#include "core/UserSettings.h"
#include "export/MailOrders.h"
#include "export/StartUp.h"
#include "export/VyiFile.h"
#include "export/ui/frmStartUp.h"
#include "mail/MailTestEnv.h"
#include "platform/ProfileFile.h"
#include "platform/System.h"
#include "support/ScriptedModal.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

const QString kAccount = QString::fromLatin1(LoopbackSmtpServer::kAccount);

// TeamName3 is empty, and the team list the form gets stops there: it holds UNITED and CITY but
// not Athletic. AccountBal comes back as the form's balance.
const char* kTeam =
    "[League]\nLeagueName=Premier\n\n[Team]\nTeamName=ROVERS\nTeamNo=7\nSessionNo=16\n\n"
    "[TeamList]\nTeamName1=United\nTeamName2=City\nTeamName3=\nTeamName4=Athletic\n\n"
    "[LastSession]\nAccountBal=1234.5\n\n[Contacts]\nemail=orders@operator.example\n";

StartUpAnswers Sample()
{
    StartUpAnswers a;
    a.name = "Alan Smith";
    a.phone = "01234 567890";
    a.email = "alan@manager.example";
    a.team = "Rovers fc";
    a.nickname = "The Rovers";
    a.motto = "Onwards";
    a.colours = "Blue and white";
    a.ground = "Mill Lane";
    a.aspiration = "Hoping for promotion";
    a.derby1 = "CITY";
    a.derby2 = kNoTeam;
    a.manager = "UNITED";
    // derby2 and improved are left at kNoTeam, and the other picks name teams from kTeam's list.
    a.managerReason = "Won everything there was to win this year";  // longer than 30
    a.improved = kNoTeam;
    a.performance = "CITY";
    a.performanceReason = "5-0 away";
    a.comments = "Thanks for the season.\r\nCheque is in the post \u00a3";
    a.payment = "12.50";
    a.joinPool = true;
    a.moveUp = true;
    return a;
}

// An absent file reads as "<missing>", so comparisons with real content fail. It also lets
// ClientArgs show that the mail client never ran.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

class StartUpTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The server is created once per suite. started records whether it came up: tests that
        // need it assert on it, and the rest guard their server checks with it.
        server = new LoopbackSmtpServer();
        started = server->Start();
    }
    static void TearDownTestSuite()
    {
        server->Stop();
        delete server;
        server = nullptr;
    }
    void SetUp() override
    {
        // The fixture's own team file is replaced by kTeam, which has the team list, balance and
        // contacts these tests read.
        env.WriteFile("ROVERS.Vyd", kTeam);
        gAuxFile = env.Path("ROVERS.Aux");
        gTeamName = "Rovers";
        // MailEnv's orders files are removed, so the export folder starts empty and ExportFiles
        // shows only what the code under test writes.
        QFile::remove(env.vyiPath);
        QFile::remove(env.rtfPath);
        // Both flags false means no mail method is chosen, which produces the "EMAIL TO
        // BRACKENFOLD?" question.
        gRelayMail = false;
        gSendMail = false;
        MapiSignOff();
        // A stand-in mail client that records its arguments.
        m_oldPath = qgetenv("PATH");
        QFile script(m_bin.path() + "/xdg-email");
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // Each argument goes on its own line of the args file, so a test can split the file on
        // '\n' and look for whole arguments.
        script.write(("#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + m_bin.path() + "/args'\n").toUtf8());
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // Prepending the folder makes this script the xdg-email found on PATH.
        qputenv("PATH", (m_bin.path() + ":").toUtf8() + m_oldPath);
        if (started) {
            server->Clear();
            // Deployment.ini points the relay at the running server, with the account and password
            // it accepts.
            env.WriteDeployment("127.0.0.1", server->Port(), kAccount, LoopbackSmtpServer::kPassword, server->CaFile());
        }
    }
    void TearDown() override
    {
        // PATH is restored, so the script does not stay on it after the test.
        qputenv("PATH", m_oldPath);
        MapiSignOff();
    }
    QString ClientArgs() const { return QString::fromUtf8(ReadAll(m_bin.path() + "/args")); }
    // The report's name comes from the league and team in upper case: league Premier and team
    // "Rovers fc" give "PREMIER - ROVERS FC.txt".
    QString ReportPath() const { return env.Path("To Brackenfold/PREMIER - ROVERS FC.txt"); }
    QStringList ExportFiles() const { return QDir(gExportDir).entryList(QDir::Files, QDir::Name); }

    static inline LoopbackSmtpServer* server = nullptr;
    static inline bool started = false;
    MailEnv env;
    QTemporaryDir m_bin{QDir::homePath() + "/bin-XXXXXX"};
    QByteArray m_oldPath;
};

} // namespace

TEST_F(StartUpTest, ReportAndNewSeasonFileAgainstTheirGoldenFiles)
{
    ScriptedModal modal;
    // The first box is answered No, so nothing is sent, and the second is the reminder that names
    // both files.
    modal.MsgBox("EMAIL TO BRACKENFOLD?", platform::vbNo).MsgBox("REMEMBER: When you send the file");
    CreateStartUpFiles(Sample(), 1234.5);
    EXPECT_EQ(ReadAll(ReportPath()), ReadAll(TestDataDir() + "/startup_report.txt"));
    EXPECT_EQ(ReadAll(env.vyiPath), ReadAll(TestDataDir() + "/startup_newseason.Vyi"));
    // seen[1] is the reminder box, which lists the report path, the .Vyi path and the export
    // folder.
    EXPECT_EQ(modal.seen[1].text, "REMEMBER: When you send the file to Brackenfold you should send the file '" + ReportPath() +
                                      "' and the vyi file (' " + env.vyiPath + "').\r\n\r\nThe files are stored in '" +
                                      gExportDir + "'");
    // Neither delivery route was used: no message reached the server, and the mail client's args
    // file was never written.
    EXPECT_TRUE(server->Messages().empty());
    EXPECT_TRUE(ClientArgs().contains("<missing>"));

    // Nothing ticked: the block holds its heading only; a second Create replaces the report and
    // its own new-season file without asking.
    StartUpAnswers bare = Sample();
    bare.joinPool = bare.moveUp = false;
    bare.comments.clear();
    modal.MsgBox("EMAIL TO BRACKENFOLD?", platform::vbNo).MsgBox("REMEMBER");
    CreateStartUpFiles(bare, 0);
    // With no tick boxes and no comments, the block ends right after its heading and underline.
    EXPECT_TRUE(ReadAll(ReportPath()).endsWith("OTHER BITS\r\n----- ----\r\n\r\n\r\n"));
}

// Which way the files leave, by the chosen method and the answers.
TEST_F(StartUpTest, DispatchByMailMethod)
{
    // The server's reason for failing to start is shown with the failure.
    ASSERT_TRUE(started) << server->error.toStdString();
    struct Case {
        const char* name;
        bool relay, client;
        std::vector<std::pair<const char*, int>> boxes;
        bool viaRelay, viaClient;
    } cases[] = {
        {"relay", true, true, {{"EMAIL CREATED\r\rI have successfully sent", platform::vbOK}}, true, false},
        {"mail client", false, true, {{"EMAIL CREATED\r\rI have successfully created", platform::vbOK}}, false, true},
        {"none, yes", false, false,
         {{"EMAIL TO BRACKENFOLD?\r\rI have created your file", platform::vbYes}, {"EMAIL CREATED", platform::vbOK}},
         false, true},
        {"none, no", false, false, {{"EMAIL TO BRACKENFOLD?", platform::vbNo}, {"REMEMBER", platform::vbOK}}, false, false},
        {"none, escape", false, false,
         {{"EMAIL TO BRACKENFOLD?", ScriptedModal::kEscape}, {"REMEMBER", platform::vbOK}}, false, false},
        {"none, close box", false, false,
         {{"EMAIL TO BRACKENFOLD?", ScriptedModal::kCloseBox}, {"REMEMBER", platform::vbOK}}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing both outputs for each case makes the checks below count only that case's
        // deliveries.
        QFile::remove(m_bin.path() + "/args");
        server->Clear();
        gRelayMail = c.relay;
        gSendMail = c.client;
        // An upper-case user name, as SaveStartUpAnswers leaves gUserName.
        gUserName = "ALAN SMITH";
        {
            // The modal's scope ends before the results are read.
            ScriptedModal modal;
            for (const auto& [text, answer] : c.boxes)
                modal.MsgBox(text, answer);
            CreateStartUpFiles(Sample(), 0);
        }
        const auto messages = server->Messages();
        // A fatal assertion, because messages[0] is read below only when one message is expected.
        ASSERT_EQ(messages.size(), c.viaRelay ? 1u : 0u);
        EXPECT_EQ(ClientArgs().contains("--subject"), c.viaClient);
        if (c.viaRelay) {
            EXPECT_EQ(messages[0]["subject"].toString(), "New Season Start-up for PREMIER - ROVERS");
            const QJsonArray parts = messages[0]["parts"].toArray();
            ASSERT_EQ(parts.size(), 3);  // the body, then the two files
            EXPECT_EQ(parts[1].toObject()["filename"].toString(), "PREMIER - ROVERS FC.txt");
            EXPECT_EQ(parts[2].toObject()["filename"].toString(), "PRE7.Vyi");
            // The decoded attachments must equal the files on disk byte for byte.
            EXPECT_EQ(QByteArray::fromBase64(parts[1].toObject()["data"].toString().toLatin1()), ReadAll(ReportPath()));
            EXPECT_EQ(QByteArray::fromBase64(parts[2].toObject()["data"].toString().toLatin1()), ReadAll(env.vyiPath));
        }
        if (c.viaClient) {
            const QStringList args = ClientArgs().split('\n');
            EXPECT_TRUE(args.contains("New Season Start-up for PREMIER - ROVERS"));
            EXPECT_TRUE(args.contains(ReportPath()));
            EXPECT_TRUE(args.contains(env.vyiPath));
        }
    }
    const QString version =
        QString("%1.%2.%3").arg(GAFFERLY_VERSION_MAJOR).arg(GAFFERLY_VERSION_MINOR).arg(GAFFERLY_VERSION_REVISION);
    // The league comes out upper-cased, and the user name is gUserName as set in the loop; the
    // version line is made from the build's version macros.
    EXPECT_EQ(StartUpMailBody("Premier"), "Dear Alder,\r\n\r\nPlease find attached my New Season Start-Up...\r\n\r\n"
                                          "\tLeague = PREMIER\r\n\tTeam = Rovers\r\n\r\nKindest Regards\r\nALAN SMITH   "
                                          "\r\n\r\nGafferly Version - V" + version);
}

TEST_F(StartUpTest, NothingIsWrittenOrSentWhenAStepFails)
{
    // The relay is on, so any file that did get written would be sent, and an empty server here
    // shows that nothing got that far.
    gRelayMail = true;
    {
        SCOPED_TRACE("no team name");
        StartUpAnswers a = Sample();
        a.team.clear();
        ScriptedModal modal;
        modal.MsgBox("ERROR: You must specify the team name.");
        CreateStartUpFiles(a, 0);
        // The empty team name is refused with an exclamation icon.
        EXPECT_EQ(platform::IconOf(modal.seen[0].style), platform::vbExclamation);
    }
    {
        SCOPED_TRACE("payment too wide");
        StartUpAnswers a = Sample();
        // Seven characters do not fit the CASHSENT field, which holds 7.50 as the six-character "
        // 7.50".
        a.payment = "1000.00";
        ScriptedModal modal;
        modal.MsgBox("ERROR\r\rAn error occurred whilst trying to create the new season .Vyi file");
        CreateStartUpFiles(a, 0);
        EXPECT_TRUE(modal.seen[0].text.contains("CASHSENT"));
    }
    // Neither failure left a file in the export folder.
    EXPECT_TRUE(ExportFiles().isEmpty());
    {
        SCOPED_TRACE("the session's orders file is kept");
        env.WriteFile("To Brackenfold/PRE7.Vyi", "session orders\n");
        ScriptedModal modal;
        // No, Escape and the close box of the real box: the report alone is written, nothing sent.
        for (const int answer : {int(platform::vbNo), ScriptedModal::kEscape, ScriptedModal::kCloseBox}) {
            SCOPED_TRACE(answer);
            QFile::remove(ReportPath());
            modal.MsgBox("REPLACE ORDERS FILE?", answer).MsgBox("NEW SEASON FILE NOT CREATED");
            CreateStartUpFiles(Sample(), 0);
            EXPECT_TRUE(modal.Done());
            EXPECT_EQ(ReadAll(env.vyiPath), "session orders\r\n");
            EXPECT_EQ(ExportFiles(), QStringList({"PRE7.Vyi", "PREMIER - ROVERS FC.txt"}));
            if (started)
                EXPECT_TRUE(server->Messages().empty());
        }
        // Yes replaces the orders file with the new-season file, and the relay sends it.
        modal.MsgBox("REPLACE ORDERS FILE?", platform::vbYes).MsgBox("EMAIL CREATED");
        CreateStartUpFiles(Sample(), 0);
        EXPECT_TRUE(ReadAll(env.vyiPath).startsWith("NEWSEASONVYI\r\n"));
    }
    // Over the whole test only the final Yes sent a message.
    if (started)
        EXPECT_EQ(server->Messages().size(), 1u);
}

// Answers saved within 29 days either side of the given date count as recent. At 30 days the
// season-specific answers (payment, reasons, comments, derby pick, aspiration) are cleared, while
// team, motto and the tick boxes are kept.
TEST_F(StartUpTest, SavedAnswersComeBackWithinThirtyDays)
{
    const QDate saved(2026, 6, 1);
    StartUpAnswers a = Sample();
    a.aspiration = "Avoid relegation";
    a.runPool = true;
    SaveStartUpAnswers(a, saved);
    // Saving also stores the phone in the user settings and upper-cases gUserName.
    EXPECT_EQ(ReadSetting(setting::UserPhone), "01234 567890");
    EXPECT_EQ(gUserName, "ALAN SMITH");

    struct Case {
        int days;
        bool recent;
    } cases[] = {{0, true}, {29, true}, {-29, true}, {30, false}, {-30, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days);
        const StartUpForm form = LoadStartUpAnswers(saved.addDays(c.days));
        EXPECT_EQ(form.recent, c.recent);
        const StartUpAnswers& b = form.answers;
        EXPECT_EQ(b.team, "Rovers fc");
        EXPECT_EQ(b.motto, "Onwards");
        EXPECT_TRUE(b.joinPool && b.runPool && b.moveUp && !b.redo);
        EXPECT_EQ(b.payment, c.recent ? "12.50" : "0.00");
        EXPECT_EQ(b.managerReason, c.recent ? a.managerReason : "");
        // A key holds one line: the box's line breaks come back as blanks.
        EXPECT_EQ(b.comments, c.recent ? "Thanks for the season.  Cheque is in the post \u00a3" : "");
        EXPECT_EQ(b.derby1, c.recent ? "CITY" : kNoTeam);
        EXPECT_EQ(b.aspiration, c.recent ? "Avoid relegation" : "");
        EXPECT_EQ(form.teams, QStringList({"UNITED", "CITY"}));
        EXPECT_EQ(form.balance, 1234.5);
    }
    // An empty string, trailing characters or another date layout all count as not recent.
    EXPECT_FALSE(StartUpAnswersRecent("", saved));
    EXPECT_FALSE(StartUpAnswersRecent("06/01/2026x", saved));
    EXPECT_FALSE(StartUpAnswersRecent("2026-06-01", saved));

    // Without saved answers the team name is the team file's.
    platform::ProfileForget(gAuxFile);
    QFile::remove(gAuxFile);
    // With the saved answers gone, the team name comes from kTeam's TeamName.
    EXPECT_EQ(LoadStartUpAnswers(saved).answers.team, "ROVERS");
}

TEST_F(StartUpTest, FormFillsItsListsAndClosesWithTheAnswersSaved)
{
    StartUpAnswers a = Sample();
    SaveStartUpAnswers(a, platform::Now().date());
    ScriptedModal modal;
    modal.Dialog([&](QDialog* d) {
        auto* form = static_cast<frmStartUp*>(d);
        EXPECT_EQ(form->windowTitle(), "New Season Start-Up");
        // Three entries: the " None" choice first, then UNITED and CITY from the team list.
        EXPECT_EQ(form->cboManager->count(), 3);
        EXPECT_EQ(form->cboManager->itemText(0), " None");
        EXPECT_EQ(form->cboManager->currentText(), "UNITED");
        EXPECT_EQ(form->cboImproved->currentIndex(), 0);
        EXPECT_EQ(form->cboAspiration->currentText(), "Hoping for promotion");
        // The balance 1234.5 is shown with the pound sign and two decimals.
        EXPECT_EQ(form->labCurrent->text(), "\u00a31234.50");
        EXPECT_TRUE(form->chkMoveUp->isChecked());
        form->txtPayment->setText("7.5");
        // Validation pads the payment to two decimals and turns an empty box into 0.00.
        form->txtPayment_Validate();
        EXPECT_EQ(form->txtPayment->text(), "7.50");
        form->txtPayment->setText("");
        form->txtPayment_Validate();
        EXPECT_EQ(form->txtPayment->text(), "0.00");
        form->txtNickname->setText("The Hoops");
        // Close saves the answers, so the nickname changed here is what the next load returns.
        form->cmdClose->click();
        return d->result();
    });
    LoadStartUpForm();
    EXPECT_EQ(LoadStartUpAnswers(platform::Now().date()).answers.nickname, "The Hoops");
}

// The form does its work as it goes: Escape and the close box do what Close does, keeping the
// answers typed, and create or send nothing.
TEST_F(StartUpTest, EscapeAndTheCloseBoxSaveTheAnswersAsCloseDoes)
{
    for (const int leave : {ScriptedModal::kEscape, ScriptedModal::kCloseBox}) {
        SCOPED_TRACE(leave);
        SaveStartUpAnswers(Sample(), platform::Now().date());
        ScriptedModal modal;
        // The form is edited and then left by Escape or the close box, never by Close.
        modal.Dialog(leave, [](QDialog* d) {
            auto* form = static_cast<frmStartUp*>(d);
            form->txtNickname->setText("The Hoops");
            form->txtPayment->setText("7.5");
            form->chkRedo->setChecked(true);
        });
        LoadStartUpForm();
        EXPECT_TRUE(modal.Done());
        const StartUpAnswers kept = LoadStartUpAnswers(platform::Now().date()).answers;
        EXPECT_EQ(kept.nickname, "The Hoops");
        // The payment is stored with two decimals even though the box was never validated.
        EXPECT_EQ(kept.payment, "7.50");
        EXPECT_TRUE(kept.redo);
        EXPECT_TRUE(ExportFiles().isEmpty());
        EXPECT_TRUE(ClientArgs().contains("<missing>"));
        if (started)
            EXPECT_TRUE(server->Messages().empty());
    }
}

TEST_F(StartUpTest, FormAnswersReachTheFilesWholeAndOneLineEach)
{
    SaveStartUpAnswers(Sample(), platform::Now().date());
    const QString reason = "Beat the leaders away with ten men in the snow!";  // 47 characters
    ScriptedModal modal;
    modal.Dialog([&](QDialog* d) {
        auto* form = static_cast<frmStartUp*>(d);
        form->txtPerformance->clear();
        // Typed key by key, so the reason passes through the box's input handling.
        QTest::keyClicks(form->txtPerformance, reason);
        // A paste of three copied lines is refused by a one-line box...
        form->txtName->clear();
        // A paste that holds line breaks is refused whole, leaving the box empty.
        form->txtName->insert("AB\r\nCASHSENT\r\n999.00");
        EXPECT_EQ(form->txtName->text(), "");
        form->txtMotto->clear();
        form->txtMotto->insert(QString("Up\tthe\001Rovers"));
        EXPECT_EQ(form->txtMotto->text(), "");
        // ...and one kept from before the box refused them still reaches the files as one line.
        form->txtName->setText("AB\r\nCASHSENT\r\n999.00");
        form->txtMotto->setText(QString("Up\tthe\001Rovers"));
        // A decimal comma pasted into the payment is its decimal point.
        QGuiApplication::clipboard()->setText("7,5");
        form->txtPayment->selectAll();
        QTest::keyClick(form->txtPayment, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(form->txtPayment->text(), "7.5");
        form->txtComments->clear();
        QTest::keyClicks(form->txtComments, "Fourth");
        // Shift+Return puts a line break in the comments, which the report keeps.
        QTest::keyClick(form->txtComments, Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(form->txtComments, "Fifth");
        // Create writes the files and answers the two boxes queued below; Close then saves the
        // answers.
        form->cmdCreate->click();
        form->cmdClose->click();
        return d->result();
    });
    modal.MsgBox("EMAIL TO BRACKENFOLD?", platform::vbNo).MsgBox("REMEMBER");
    LoadStartUpForm();
    EXPECT_TRUE(modal.Done());

    const QByteArray vyi = ReadAll(env.vyiPath);
    const QList<QByteArray> lines = vyi.split('\n');
    // 27 keys with one value line each, the NEWSEASONVYI header line, and the empty piece after
    // the final '\n': 54 + 2 = 56.
    EXPECT_EQ(lines.size(), 2 * 27 + 2) << vyi.toStdString();
    // The name's embedded "CASHSENT" did not become a key line of its own.
    EXPECT_EQ(vyi.count("CASHSENT\r\n"), 1);
    EXPECT_TRUE(vyi.contains("\r\nCASHSENT\r\n  7.50\r\n"));
    // Each CR LF became two spaces, and the value is padded to 30: the 20 characters "AB  CASHSENT
    // 999.00" plus 10 spaces.
    EXPECT_TRUE(vyi.contains("\r\nUSERNAME\r\nAB  CASHSENT  999.00          \r\n"));
    // The tab and the control character became spaces, and the text was upper-cased: 13 characters
    // plus 37 spaces fill 50.
    EXPECT_TRUE(vyi.contains("\r\nTEAMMOTTO\r\nUP THE ROVERS" + QByteArray(37, ' ') + "\r\n"));
    // The reason whole in the report, cut to its field in the file.
    EXPECT_TRUE(vyi.contains("\r\nPERFORMANCEOFYEARREA\r\nBEAT THE LEADERS AWAY WITH TEN\r\n"));
    const QString report = QString::fromLatin1(ReadAll(ReportPath()));
    EXPECT_TRUE(report.contains("\r\nPERFORMANCE OF THE SEASON : CITY - " + reason + "\r\n")) << report.toStdString();
    // In the report the name's line breaks are blanks as well, followed by the two tabs before
    // PHONE.
    EXPECT_TRUE(report.contains("\r\nNAME  : AB  CASHSENT  999.00\t\tPHONE"));
    // The comment's line break is written as CR LF in the report.
    EXPECT_TRUE(report.contains("\r\nFourth\r\nFifth")) << report.toStdString();
}
