#pragma once
// Mailing the orders files to the operator: through the relay, or through the manager's own
// mail client. Each reports success or failure in a box; the files are never touched.
#include <QString>

struct OrdersMailFacts {
    bool international = false;    // international or representative squad
    bool representative = false;
    int sessionNo = 0;
    QString leagueName;
    QString teamName;
    QString userName;
    QString programVersion;        // "1.0.0"
    QString datVersion;
};

QString OrdersMailSubject(const OrdersMailFacts& facts);
// Lines end CR LF; no line end after the last.
QString OrdersMailBody(const OrdersMailFacts& facts);

// [Contacts] email of the team file, else the operator's order address of the deployment.
QString OrdersRecipient(const QString& teamFile);

void SendMailRelay(const QString& subject, const QString& body, const QString& attachment1, const QString& attachment2);
void SendMailMapi(const QString& subject, const QString& body, const QString& attachment1, const QString& attachment2);

// The mail-client session: sign-on is refused while a session is open; sign-off always closes it.
bool MapiSignOn();
void MapiSignOff();
bool MapiSessionOpen();
