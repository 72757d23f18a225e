#pragma once
// A program folder with an open team, its two orders files and a deployment file, and a real
// SMTP server over implicit TLS on loopback that writes each message it takes as JSON.
#include "core/Globals.h"
#include "export/DatFile.h"
#include "support/TestEnv.h"

#include <QByteArray>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <vector>

struct MailEnv : TestEnv {
    MailEnv();
    // Writes Deployment.ini with the relay keys given (the rest as shipped).
    void WriteDeployment(const QString& host, int port, const QString& account, const QString& password,
                         const QString& caFile) const;
    void WriteTeam(const QString& contactsEmail) const;  // "" = no [Contacts] section

    QString rtfPath;
    QString vyiPath;
    QByteArray rtfBytes;
    QByteArray vyiBytes;
};

class LoopbackSmtpServer {
public:
    static constexpr const char* kAccount = "relay@brackenfold.example";
    static constexpr const char* kPassword = "Tr1cky pa55:word!";

    bool Start();   // false with a reason in error
    void Stop();
    int Port() const { return m_port; }
    QString CaFile() const { return m_dir.path() + QStringLiteral("/cert.pem"); }
    // Every message taken since the last Clear, in order.
    std::vector<QJsonObject> Messages() const;
    void Clear() const;
    QString error;

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    int m_port = 0;
};

// Writes the program folder's Deployment.ini with the relay keys given (the rest as shipped).
void WriteRelayDeployment(const TestEnv& env, const QString& host, int port, const QString& account,
                          const QString& password, const QString& caFile);

// A port on 127.0.0.1 that nothing listens on.
int UnusedLoopbackPort();
