/*
 * Builds the subject and body of the orders mail and sends it by one of two routes. SendMailRelay
 * reads the relay settings from the deployment's [Relay] section and sends over SMTP to the team's
 * recipient, with an optional copy address. SendMailMapi hands the message to the manager's mail
 * client instead, guarded by a session flag kept in this file. Each route shows one box for the
 * outcome and returns nothing, so callers cannot tell success from failure.
 */
#include "export/MailOrders.h"

#include "core/Deployment.h"
#include "core/Generic.h"
#include "core/Globals.h"
#include "core/LoadSaveIni.h"
#include "platform/Cp1252.h"
#include "platform/Mail.h"
#include "platform/Modal.h"
#include "platform/System.h"
#include "platform/WindowServices.h"

#include <QDir>
#include <QStringList>

namespace {

// Box texts break their lines with CR or LF, while the mail body is joined with CRLF.
const QString CR = QStringLiteral("\r");
const QString CRLF = QStringLiteral("\r\n");
const QString LF = QStringLiteral("\n");

// The whole state of the mail-client session: set by MapiSignOn and cleared by MapiSignOff.
bool gMapiSessionOpen = false;

void SetStatus(const QString& text) { platform::SetStatusText(text); }

// A Port that is missing or not a number leaves SmtpRelay's own default port. The password alone
// is not trimmed, so any spaces in it survive.
platform::SmtpRelay RelayFromDeployment()
{
    const QString section = QStringLiteral("Relay");
    platform::SmtpRelay relay;
    relay.host = DeploymentValue(section, QStringLiteral("Host")).trimmed();
    bool ok = false;
    const int port = DeploymentValue(section, QStringLiteral("Port")).trimmed().toInt(&ok);
    if (ok)
        relay.port = port;
    relay.account = DeploymentValue(section, QStringLiteral("Account")).trimmed();
    relay.password = DeploymentValue(section, QStringLiteral("Password"));
    const QString caFile = DeploymentValue(section, QStringLiteral("CAFile")).trimmed();
    // A relative CA file is one that ships beside the program.
    if (!caFile.isEmpty())
        relay.caFile = QDir::isAbsolutePath(caFile) ? caFile : gAppDir + caFile;
    return relay;
}

} // namespace

QString OrdersMailSubject(const OrdersMailFacts& facts)
{
    // Upper-casing follows code page 1252. League "Northern League" with team "Lions" gives
    // "NORTHERN LEAGUE - LIONS", plus " REP SQUAD" for a representative squad.
    QString subject = platform::ToUpperCp1252(facts.leagueName + QStringLiteral(" - ") + facts.teamName);
    if (facts.representative)
        subject += QStringLiteral(" REP SQUAD");
    return subject;
}

// Both layouts list session, league and team. The international one adds " REP SQUAD" to the team
// line, puts an extra blank line before the version and writes a lowercase "v". The user name is
// followed by three spaces in both layouts.
QString OrdersMailBody(const OrdersMailFacts& facts)
{
    const QString tab = QStringLiteral("\t");
    QStringList lines = {QStringLiteral("Dear Alder,"), QString()};
    if (!facts.international) {
        lines << QStringLiteral("Please find attached my orders...") << QString()
              << tab + QStringLiteral("Session # ") + QString::number(facts.sessionNo)
              << tab + QStringLiteral("League = ") + facts.leagueName
              << tab + QStringLiteral("Team = ") + facts.teamName << QString() << QStringLiteral("Kindest Regards")
              << facts.userName + QStringLiteral("   ") << QString()
              << QStringLiteral("Gafferly Version - V") + facts.programVersion << QString()
              << QStringLiteral("Dat Engine - ") + facts.datVersion;
    } else {
        lines << QStringLiteral("Please find attached my International/Rep orders...") << QString()
              << tab + QStringLiteral("Session # ") + QString::number(facts.sessionNo)
              << tab + QStringLiteral("League = ") + facts.leagueName
              << tab + QStringLiteral("Team = ") + facts.teamName +
                     (facts.representative ? QStringLiteral(" REP SQUAD") : QString())
              << QString() << QStringLiteral("Kindest Regards") << facts.userName + QStringLiteral("   ") << QString()
              << QString() << QStringLiteral("Gafferly Version - v") + facts.programVersion
              << QStringLiteral("Dat Engine - ") + facts.datVersion;
    }
    return lines.join(CRLF);
}

QString OrdersRecipient(const QString& teamFile)
{
    // A blank [Contacts] email falls back to the deployment's [Operator] OrdersEMail. If both are
    // blank, the recipient is empty and is passed on as it is.
    QString to = IniRead(teamFile, QStringLiteral("Contacts"), QStringLiteral("email")).trimmed();
    if (to.isEmpty())
        to = DeploymentValue(QStringLiteral("Operator"), QStringLiteral("OrdersEMail")).trimmed();
    return to;
}

void SendMailRelay(const QString& subject, const QString& body, const QString& attachment1, const QString& attachment2)
{
    const platform::SmtpRelay relay = RelayFromDeployment();
    platform::MailMessage message;
    // The recipient always comes from the open team file; only the copy address comes from the
    // global setting.
    message.to = OrdersRecipient(gTeamFile);
    message.cc = gRelayMailCC.trimmed();
    message.fromName = gUserName + QStringLiteral(" via VY-Orders relay");
    message.subject = subject;
    message.body = body;
    message.attachments = {attachment1, attachment2};

    platform::SetBusyPointer();
    SetStatus(QStringLiteral("Sending email to Brackenfold..."));
    platform::DoEvents();
    // In debug mode the recipient and relay are logged before sending and the result after; the
    // password is not logged.
    if (gDebugMode)
        DebugLog(QStringLiteral("SendMailRelay"),
                 QStringLiteral("Sending to %1 through %2:%3").arg(message.to, relay.host).arg(relay.port));
    const platform::MailError result = platform::SmtpSend(relay, message);
    if (gDebugMode)
        DebugLog(QStringLiteral("SendMailRelay"),
                 result.ok() ? QStringLiteral("Sent")
                             : QStringLiteral("Failed #%1 %2").arg(result.number).arg(result.description));
    SetStatus(QString());
    platform::SetNormalPointer();

    // On failure the written files stay in the export folder and the manager is told to send them
    // by hand. This box uses a fixed title rather than gAppTitle.
    if (!result.ok()) {
        platform::MsgBox(QStringLiteral("MAIL RELAY ERROR") + LF + LF +
                             QStringLiteral("Unfortunately, the mail relay to Brackenfold has failed and your orders were not "
                                            "sent. The files have been created in your output folder and ") +
                             QStringLiteral("you will need to send your orders manually.") + LF + LF +
                             QStringLiteral("The error was #") + QString::number(result.number) + QStringLiteral("  ") +
                             result.description,
                         platform::vbCritical, QStringLiteral("Gafferly Error"));
        return;
    }
    // Without a copy address the manager gets no copy, so the box does not promise one.
    const QString copy = message.cc.isEmpty() ? QString() : QStringLiteral("You should have received a copy of the email.");
    platform::MsgBox(QStringLiteral("EMAIL CREATED") + CR + CR + QStringLiteral("I have successfully sent the email to Brackenfold. ") +
                         copy + CR + CR + QStringLiteral("If you can't see the email please check your junk/spam folders. ") +
                         QStringLiteral("Please whitelist ") + relay.account + QStringLiteral(" as NOT spam."),
                     platform::vbInformation, gAppTitle);
}

bool MapiSessionOpen() { return gMapiSessionOpen; }

// Refuses with a box while a session is open, otherwise marks one open. No mail client is
// contacted here.
bool MapiSignOn()
{
    if (gMapiSessionOpen) {
        platform::MsgBox(QStringLiteral("MAPI ERROR") + CR + CR + QStringLiteral("MAPI Session already established..."),
                         platform::vbCritical, gAppTitle);
        return false;
    }
    gMapiSessionOpen = true;
    return true;
}

void MapiSignOff() { gMapiSessionOpen = false; }

void SendMailMapi(const QString& subject, const QString& body, const QString& attachment1, const QString& attachment2)
{
    // SignOff after a refused sign-on clears the flag, so the next send is able to sign on again.
    if (!MapiSignOn()) {
        MapiSignOff();
        return;
    }
    const QString to = OrdersRecipient(gTeamFile);
    if (!gMapiSessionOpen) {
        platform::MsgBox(QStringLiteral("MAPI ERROR") + CR + CR + QStringLiteral("Unable to establish MAPI session. ") +
                             QStringLiteral("Sorry, but your email has not been sent."),
                         platform::vbCritical, gAppTitle);
        return;
    }
    // The two attachment paths go as given. The session is signed off straight after, whatever the
    // result.
    const platform::MailError result = platform::ComposeInMailClient(to, subject, body, {attachment1, attachment2});
    MapiSignOff();
    // notStarted separates a client that could not be reached from a message the client refused;
    // both boxes show the error number and text.
    if (result.notStarted) {
        platform::MsgBox(QStringLiteral("MAPI CONNECTION ERROR") + CR + CR + QStringLiteral("An error has occurred...") + CR + CR +
                             QStringLiteral("Error (") + QString::number(result.number) + QStringLiteral(") ") + result.description,
                         platform::vbExclamation, gAppTitle);
        return;
    }
    if (!result.ok()) {
        platform::MsgBox(QStringLiteral("SEND FAILURE") + CR + CR + QStringLiteral("Your message was not sent due an error...") + CR +
                             CR + QStringLiteral("(") + QString::number(result.number) + QStringLiteral(") ") + result.description,
                         platform::vbExclamation, gAppTitle);
        return;
    }
    // Success means the message reached the client's outbox, not that it was delivered.
    platform::MsgBox(QStringLiteral("EMAIL CREATED") + CR + CR + QStringLiteral("I have successfully created the email to Brackenfold ") +
                         QStringLiteral("and have placed it in your outbox...") + CR + CR +
                         QStringLiteral("Depending upon your eMail client you may need to perform ") +
                         QStringLiteral("a 'Send and Receive' before this actually gets sent to Brackenfold..."),
                     platform::vbInformation, gAppTitle);
}
