#include "mail/MailTestEnv.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Records envelope, headers and every leaf part (decoded) of each message; login must match.
const char* const kServerScript = R"PY(
import base64, email, email.policy, json, os, socket, ssl, sys
from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult

cert, key, account, password, outdir = sys.argv[1:6]

class Handler:
    count = 0
    async def handle_DATA(self, server, session, envelope):
        msg = email.message_from_bytes(envelope.content, policy=email.policy.default)
        parts = []
        for part in msg.walk():
            if part.is_multipart():
                continue
            parts.append({"filename": part.get_filename() or "",
                          "type": part.get_content_type(),
                          "data": base64.b64encode(part.get_payload(decode=True)).decode()})
        Handler.count += 1
        login = session.auth_data.login.decode() if session.auth_data else ""
        record = {"mail_from": envelope.mail_from, "rcpt_tos": envelope.rcpt_tos, "login": login,
                  "from_name": msg["From"].addresses[0].display_name,
                  "from_addr": msg["From"].addresses[0].addr_spec, "to": str(msg["To"]), "cc": str(msg["Cc"] or ""),
                  "subject": str(msg["Subject"]), "parts": parts,
                  "raw": base64.b64encode(envelope.original_content).decode()}
        path = os.path.join(outdir, "msg%04d.json" % Handler.count)
        with open(path + ".tmp", "w") as f:
            json.dump(record, f)
        os.rename(path + ".tmp", path)
        return "250 OK"

def check(server, session, envelope, mechanism, auth_data):
    ok = auth_data.login == account.encode() and auth_data.password == password.encode()
    return AuthResult(success=ok, handled=False, auth_data=auth_data)

# The whole connection is TLS from the start; aiosmtpd only counts STARTTLS as TLS, hence
# auth_require_tls=False (it warns about that on stderr).
ctx = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
ctx.load_cert_chain(cert, key)
s = socket.socket(); s.bind(("127.0.0.1", 0)); port = s.getsockname()[1]; s.close()
controller = Controller(Handler(), hostname="127.0.0.1", port=port, ssl_context=ctx,
                        authenticator=check, auth_required=True, auth_require_tls=False)
controller.start()
print(port, flush=True)
sys.stdin.read()
controller.stop()
)PY";

} // namespace

MailEnv::MailEnv()
{
    // Kept with a trailing slash, so file names can be appended to it directly.
    gAppDir = ProgramDir() + QLatin1Char('/');
    CopyDataFile(QStringLiteral("Deployment.ini"));
    // The folder is created before its path goes into gExportDir, so the orders files written
    // below have somewhere to go.
    QDir().mkpath(Path(QStringLiteral("To Brackenfold")));
    gExportDir = Path(QStringLiteral("To Brackenfold"));
    gTeamFile = Path(QStringLiteral("ROVERS.Vyd"));
    gTeamName = QStringLiteral("Rovers");
    gUserName = QStringLiteral("Alan Smith");
    gSessionNo = 14;
    // The version file holds only its version tag line.
    WriteFile(QStringLiteral("Gafferly.Dat"), QStringLiteral("[V2.3]\n"));
    // The default team has a [Contacts] address, so the team-level orders address is present
    // unless a test rewrites the team.
    WriteTeam(QStringLiteral("orders@operator.example"));

    // Every byte value and bare CR/LF, so that any re-encoding of the files shows.
    for (int i = 0; i < 256; ++i)
        rtfBytes.append(static_cast<char>(i));
    // Lines made of "." and "..", and a reversed "\n\r" ending, are what SMTP dot-stuffing and
    // line-end conversion would alter, so a byte comparison of the received attachment shows any
    // such change.
    rtfBytes += "{\\rtf1 orders}\r\n.\r\n..\n\r";
    // The VYI content also has a lone "." line, and its last line has no line ending.
    vyiBytes = "PRE7\r\nline 2\r\n.\r\nlast line without end";
    rtfPath = gExportDir + QStringLiteral("/Rovers.Rtf");
    vyiPath = gExportDir + QStringLiteral("/PRE7.Vyi");
    // A failed open is recorded as a test failure rather than ending construction.
    for (auto [path, bytes] : {std::pair{rtfPath, rtfBytes}, std::pair{vyiPath, vyiBytes}}) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
}

// Delegates to the free function, so fixtures built on a plain TestEnv can write the same file.
void MailEnv::WriteDeployment(const QString& host, int port, const QString& account, const QString& password,
                              const QString& caFile) const
{
    WriteRelayDeployment(*this, host, port, account, password, caFile);
}

void WriteRelayDeployment(const TestEnv& env, const QString& host, int port, const QString& account,
                          const QString& password, const QString& caFile)
{
    // The three-string arg call fills %3 to %5 in one pass, so the account, password and CA path
    // are inserted as given. Host and port take separate calls because the port is an int.
    env.WriteFile(QStringLiteral("Deployment.ini"),
                  QStringLiteral("[Operator]\nEMail=orders@brackenfold.example\nOrdersEMail=default-orders@operator.example\n\n"
                                 "[Relay]\nHost=%1\nPort=%2\nAccount=%3\nPassword=%4\nCAFile=%5\n")
                      .arg(host)
                      .arg(port)
                      .arg(account, password, caFile));
}

void MailEnv::WriteTeam(const QString& contactsEmail) const
{
    // Only TeamNo and LeagueName are written; any other team or league key is absent.
    QString text = QStringLiteral("[Team]\nTeamNo=7\n\n[League]\nLeagueName=Premier\n");
    // An empty address leaves the [Contacts] section out entirely, rather than writing an empty
    // email key.
    if (!contactsEmail.isEmpty())
        text += QStringLiteral("\n[Contacts]\nemail=") + contactsEmail + QLatin1Char('\n');
    WriteFile(QStringLiteral("ROVERS.Vyd"), text);
}

bool LoopbackSmtpServer::Start()
{
    const QString dir = m_dir.path();
    // The out folder has to exist before the script runs, because the script writes each message
    // there.
    QDir().mkpath(dir + QStringLiteral("/out"));
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-days", "2",
                   "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", dir + "/key.pem",
                   "-out", dir + "/cert.pem"});
    // A timeout after 20 seconds counts as a failure, just like a nonzero exit, and the reason is
    // taken from openssl's stderr.
    if (!openssl.waitForFinished(20000) || openssl.exitCode() != 0) {
        error = QStringLiteral("openssl: ") + QString::fromLocal8Bit(openssl.readAllStandardError());
        return false;
    }
    QFile script(dir + QStringLiteral("/server.py"));
    if (!script.open(QIODevice::WriteOnly))
        return false;
    // The script reads cert, key, account, password and output folder from argv in the same order
    // the start call below passes them.
    script.write(kServerScript);
    script.close();

    // Debian's own interpreter: the one that has aiosmtpd.
    m_process.start(QStringLiteral("/usr/bin/python3"),
                    {script.fileName(), dir + "/cert.pem", dir + "/key.pem", QString::fromLatin1(kAccount),
                     QString::fromLatin1(kPassword), dir + "/out"});
    if (!m_process.waitForStarted(10000)) {
        error = m_process.errorString();
        return false;
    }
    // A complete line arrives only after controller.start() returns and the port is printed, so
    // reading it means the server is listening. If the process exits or stays silent for 10
    // seconds, Start fails and reports stderr.
    while (!m_process.canReadLine()) {
        if (!m_process.waitForReadyRead(10000)) {
            error = QStringLiteral("server did not start: ") + QString::fromLocal8Bit(m_process.readAllStandardError());
            return false;
        }
    }
    // toInt yields 0 for text that is not a number, so a bad first line makes Start return false.
    m_port = m_process.readLine().trimmed().toInt();
    return m_port > 0;
}

void LoopbackSmtpServer::Stop()
{
    // Returning early here lets Stop run after a failed Start, or be called twice.
    if (m_process.state() == QProcess::NotRunning)
        return;
    // Closing stdin ends the script's sys.stdin.read(), so it stops the controller and exits. It
    // is killed if it has not exited within 5 seconds.
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(2000);
    }
}

std::vector<QJsonObject> LoopbackSmtpServer::Messages() const
{
    std::vector<QJsonObject> messages;
    const QDir out(m_dir.path() + QStringLiteral("/out"));
    // The pattern excludes the .tmp files still being written, and the script's rename makes each
    // JSON file appear whole. The zero-padded msg%04d names sort by name in arrival order.
    for (const QString& name : out.entryList({QStringLiteral("msg*.json")}, QDir::Files, QDir::Name)) {
        QFile f(out.filePath(name));
        // A file that cannot be opened is skipped, and JSON that does not parse becomes an empty
        // object.
        if (f.open(QIODevice::ReadOnly))
            messages.push_back(QJsonDocument::fromJson(f.readAll()).object());
    }
    return messages;
}

void LoopbackSmtpServer::Clear() const
{
    const QDir out(m_dir.path() + QStringLiteral("/out"));
    // The script's counter is not reset, so numbering continues after Clear and name order still
    // matches arrival order.
    for (const QString& name : out.entryList(QDir::Files))
        QFile::remove(out.filePath(name));
}

// Binding to port 0 lets the kernel pick a free loopback port. The socket is closed without ever
// listening, so nothing answers on that port. Returns 0 if bind or getsockname fails.
int UnusedLoopbackPort()
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    int port = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        port = ntohs(addr.sin_port);
    ::close(s);
    return port;
}
