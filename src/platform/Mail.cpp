#include "platform/Mail.h"

#include <QDateTime>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUuid>

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace platform {
namespace {

bool HasLineBreak(const QString& text)
{
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
}

bool IsPrintableAscii(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    return true;
}

// Header text outside printable ASCII goes as UTF-8 encoded words, cut on character
// boundaries so that no word grows past the header line limit.
QByteArray EncodeHeaderText(const QString& text)
{
    if (IsPrintableAscii(text))
        return text.toLatin1();
    QByteArray out;
    QString chunk;
    auto flush = [&] {
        if (chunk.isEmpty())
            return;
        if (!out.isEmpty())
            out += "\r\n ";
        out += "=?UTF-8?B?" + chunk.toUtf8().toBase64() + "?=";
        chunk.clear();
    };
    for (int i = 0; i < text.size(); ++i) {
        QString ch(text[i]);
        if (text[i].isHighSurrogate() && i + 1 < text.size())
            ch += text[++i];
        if ((chunk + ch).toUtf8().size() > 42)
            flush();
        chunk += ch;
    }
    flush();
    return out;
}

QByteArray QuotedDisplayName(const QString& name)
{
    if (!IsPrintableAscii(name))
        return EncodeHeaderText(name);
    QString escaped = name;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    escaped.replace(QLatin1Char('"'), QLatin1String("\\\""));
    return '"' + escaped.toLatin1() + '"';
}

bool IsPlainHost(const QString& host)
{
    // Anchored patterns: "$" alone would let a final line break through.
    static const QRegularExpression name(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?")));
    static const QRegularExpression ipv6(QRegularExpression::anchoredPattern(QStringLiteral("[0-9A-Fa-f:.]+")));
    return name.match(host).hasMatch() || (host.contains(QLatin1Char(':')) && ipv6.match(host).hasMatch());
}

void InitCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

MailError Refuse(int number, const QString& description) { return MailError{number, description}; }

struct CurlDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
    void operator()(curl_mime* m) const { curl_mime_free(m); }
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

// Checks everything that comes from files or settings before a connection is made.
MailError CheckMessage(const SmtpRelay& relay, const MailMessage& message)
{
    if (!IsPlainHost(relay.host))
        return Refuse(CURLE_URL_MALFORMAT, QStringLiteral("The relay host '%1' is not a valid host name.").arg(relay.host));
    if (relay.port < 1 || relay.port > 65535)
        return Refuse(CURLE_URL_MALFORMAT, QStringLiteral("The relay port %1 is not valid.").arg(relay.port));
    if (!IsPlainMailAddress(relay.account))
        return Refuse(CURLE_BAD_FUNCTION_ARGUMENT, QStringLiteral("The relay account is not a valid mail address."));
    if (!IsPlainMailAddress(message.to))
        return Refuse(CURLE_BAD_FUNCTION_ARGUMENT,
                      QStringLiteral("The recipient '%1' is not a valid mail address.").arg(message.to.simplified()));
    if (!message.cc.isEmpty() && !IsPlainMailAddress(message.cc))
        return Refuse(CURLE_BAD_FUNCTION_ARGUMENT,
                      QStringLiteral("The copy address '%1' is not a valid mail address.").arg(message.cc.simplified()));
    if (HasLineBreak(message.fromName))
        return Refuse(CURLE_BAD_FUNCTION_ARGUMENT, QStringLiteral("The sender name holds a line break."));
    if (HasLineBreak(message.subject))
        return Refuse(CURLE_BAD_FUNCTION_ARGUMENT, QStringLiteral("The subject holds a line break."));
    for (const QString& path : message.attachments) {
        const QFileInfo info(path);
        if (!info.isFile() || !info.isReadable())
            return Refuse(CURLE_READ_ERROR, QStringLiteral("The attachment '%1' cannot be read.").arg(path));
    }
    return {};
}

} // namespace

bool IsPlainMailAddress(const QString& address)
{
    // local@domain, with none of the characters that separate addresses, start a header
    // parameter or a mailto query, or an option of a command.
    static const QRegularExpression plain(QRegularExpression::anchoredPattern(
        QStringLiteral("[A-Za-z0-9!#$'*+/=^_`{|}~.-]+@[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?")));
    return !address.startsWith(QLatin1Char('-')) && plain.match(address).hasMatch();
}

MailError SmtpSend(const SmtpRelay& relay, const MailMessage& message)
{
    if (MailError refused = CheckMessage(relay, message); !refused.ok())
        return refused;

    InitCurlOnce();
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl)
        return Refuse(CURLE_FAILED_INIT, QString::fromLatin1(curl_easy_strerror(CURLE_FAILED_INIT)));
    CURL* c = curl.get();

    const QString hostPart = relay.host.contains(QLatin1Char(':')) ? QLatin1Char('[') + relay.host + QLatin1Char(']')
                                                                   : relay.host;
    const QByteArray url = QStringLiteral("smtps://%1:%2").arg(hostPart).arg(relay.port).toLatin1();
    const QByteArray account = relay.account.toUtf8();
    QByteArray password = relay.password.toUtf8();
    const QByteArray caFile = QFile::encodeName(relay.caFile);
    const QByteArray envelopeFrom = '<' + account + '>';
    char errorText[CURL_ERROR_SIZE] = {0};

    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtps");
    curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!relay.caFile.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, caFile.constData());
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, static_cast<long>(relay.connectTimeoutSeconds));
    curl_easy_setopt(c, CURLOPT_TIMEOUT, static_cast<long>(relay.transferTimeoutSeconds));
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_USERNAME, account.constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, envelopeFrom.constData());

    curl_slist* rcpt = curl_slist_append(nullptr, ('<' + message.to.toUtf8() + '>').constData());
    if (!message.cc.isEmpty())
        rcpt = curl_slist_append(rcpt, ('<' + message.cc.toUtf8() + '>').constData());
    std::unique_ptr<curl_slist, CurlDeleter> recipients(rcpt);
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, recipients.get());

    const QByteArray domain = account.mid(account.indexOf('@') + 1);
    QList<QByteArray> headerLines = {
        "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1(),
        "Message-ID: <" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces) + '@' + domain + '>',
        "From: " + QuotedDisplayName(message.fromName) + " <" + account + '>',
        "To: <" + message.to.toUtf8() + '>',
        "Subject: " + EncodeHeaderText(message.subject),
    };
    if (!message.cc.isEmpty())
        headerLines.insert(3, "Cc: <" + message.cc.toUtf8() + '>');
    curl_slist* h = nullptr;
    for (const QByteArray& line : headerLines)
        h = curl_slist_append(h, line.constData());
    std::unique_ptr<curl_slist, CurlDeleter> headers(h);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());

    std::unique_ptr<curl_mime, CurlDeleter> mime(curl_mime_init(c));
    const QByteArray body = message.body.toUtf8();
    curl_mimepart* text = curl_mime_addpart(mime.get());
    curl_mime_data(text, body.constData(), static_cast<size_t>(body.size()));
    curl_mime_type(text, "text/plain; charset=UTF-8");
    // Base64 keeps the body exact: the blanks at the end of a line survive every transport.
    curl_mime_encoder(text, "base64");
    for (const QString& path : message.attachments) {
        curl_mimepart* part = curl_mime_addpart(mime.get());
        const CURLcode rc = curl_mime_filedata(part, QFile::encodeName(path).constData());
        if (rc != CURLE_OK)
            return Refuse(rc, QStringLiteral("The attachment '%1' cannot be read.").arg(path));
        curl_mime_type(part, "application/octet-stream");
        curl_mime_encoder(part, "base64");
    }
    curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());

    const CURLcode rc = curl_easy_perform(c);
    password.fill('\0');
    if (rc == CURLE_OK)
        return {};
    QString description = QString::fromUtf8(errorText).trimmed();
    if (description.isEmpty())
        description = QString::fromLatin1(curl_easy_strerror(rc));
    return Refuse(static_cast<int>(rc), description);
}

MailError ComposeInMailClient(const QString& to, const QString& subject, const QString& body,
                              const QStringList& attachments)
{
    // The address goes into a mailto: address as it is, so it must not carry a query.
    if (!IsPlainMailAddress(to))
        return Refuse(1, QStringLiteral("The recipient '%1' is not a valid mail address.").arg(to.simplified()));
    if (HasLineBreak(subject))
        return Refuse(1, QStringLiteral("The subject holds a line break."));

    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    if (program.isEmpty()) {
        MailError e{2, QStringLiteral("No mail client hand-over (xdg-email) was found.")};
        e.notStarted = true;
        return e;
    }
    QStringList arguments = {QStringLiteral("--utf8"), QStringLiteral("--subject"), subject,
                             QStringLiteral("--body"), body};
    for (const QString& path : attachments)
        arguments << QStringLiteral("--attach") << QFileInfo(path).absoluteFilePath();
    arguments << to;

    auto* process = new QProcess();
    process->setProcessChannelMode(QProcess::SeparateChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    process->start(program, arguments);
    if (!process->waitForStarted(10000)) {
        MailError e{1, process->errorString()};
        e.notStarted = true;
        delete process;
        return e;
    }
    // The hand-over normally returns at once; a client it runs in the foreground keeps going
    // on its own and must not be killed.
    if (!process->waitForFinished(15000)) {
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        return {};
    }
    std::unique_ptr<QProcess> done(process);
    if (done->exitStatus() != QProcess::NormalExit)
        return Refuse(1, QStringLiteral("The mail client hand-over stopped unexpectedly."));
    if (done->exitCode() == 0)
        return {};
    QString description = QString::fromLocal8Bit(done->readAllStandardError()).simplified();
    if (description.isEmpty())
        description = QStringLiteral("The mail client could not open the message.");
    return Refuse(done->exitCode(), description);
}

} // namespace platform
