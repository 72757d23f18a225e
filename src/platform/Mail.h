#pragma once
// Sending mail: through an SMTP relay (implicit TLS, login, attachments) or by handing a new
// message to the desktop's mail client.
#include <QString>
#include <QStringList>

namespace platform {

struct SmtpRelay {
    QString host;
    int port = 465;
    QString account;     // login name, also the envelope sender
    QString password;    // never logged or shown
    QString caFile;      // extra trusted CA certificates; "" = the system's store
    int connectTimeoutSeconds = 20;
    int transferTimeoutSeconds = 120;
};

struct MailMessage {
    QString fromName;    // display name of the From header; the address is the relay account
    QString to;
    QString cc;          // "" = no copy
    QString subject;
    QString body;        // plain text, lines ending CR LF
    QStringList attachments;
};

struct MailError {
    int number = 0;      // 0 = sent
    QString description;
    bool notStarted = false;  // the mail client hand-over could not be started at all
    bool ok() const { return number == 0; }
};

// A single address as it may stand in a header or an SMTP command: no blanks, no line breaks,
// nothing that could start another field or a query.
bool IsPlainMailAddress(const QString& address);
// A character that may stand in such an address (ASCII letters and digits, "@" and the few signs
// of a plain address): a box for an address refuses any other where it is typed.
bool IsMailAddressChar(QChar c);

// Sends one message through the relay; blocks until the relay has taken it or refused.
// Nothing reaches the relay when the message or the settings fail the checks.
MailError SmtpSend(const SmtpRelay& relay, const MailMessage& message);

// Opens the mail client's compose window through "xdg-email", found on the PATH.
// On failure number is the hand-over's exit code, or notStarted is set.
MailError ComposeInMailClient(const QString& to, const QString& subject, const QString& body,
                              const QStringList& attachments);

} // namespace platform
