/*
 * Sends a mail either straight to an SMTPS relay through libcurl, which is loaded at run time, or
 * by handing it to the desktop mail client through xdg-email. SmtpSend first runs CheckMessage
 * over the relay and the message. It then loads the library once through Curl() and builds the
 * recipient list, the header lines, and a MIME body of a base64 text part plus one part per
 * attachment. Every curl object is held by a unique_ptr with CurlDeleter, so each early return
 * frees what was built. The header helpers encode non-ASCII names and subjects so that no raw byte
 * or line break reaches a header.
 */
#include "platform/Mail.h"

#include <QDateTime>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUuid>

#include <curl/curl.h>
#include <dlfcn.h>

#include <memory>
#include <type_traits>

namespace platform {
namespace {

// A CR or LF in a value put into a header would start a new header line, so callers refuse such
// text.
bool HasLineBreak(const QString& text)
{
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
}

// Only 0x20 to 0x7E pass, so a tab fails as well; an empty text passes.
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
    // Printable ASCII goes out unencoded, so an empty subject gives an empty header value.
    if (IsPrintableAscii(text))
        return text.toLatin1();
    QByteArray out;
    QString chunk;
    // Closes the current chunk as one encoded word; every word after the first goes on a
    // continuation line (CRLF and a blank), so the header folds between words.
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
        // A surrogate pair stays in one chunk, so a character outside the BMP is never split
        // between two words.
        if (text[i].isHighSurrogate() && i + 1 < text.size())
            ch += text[++i];
        // 42 UTF-8 bytes give 56 base64 characters, 68 with the "=?UTF-8?B?" and "?=" around them.
        // For example, "é" is two bytes, so 21 of them fill a chunk and the 22nd starts a new
        // word.
        if ((chunk + ch).toUtf8().size() > 42)
            flush();
        chunk += ch;
    }
    flush();
    return out;
}

QByteArray QuotedDisplayName(const QString& name)
{
    // A name outside printable ASCII goes as encoded words, which are not quoted.
    if (!IsPrintableAscii(name))
        return EncodeHeaderText(name);
    // Backslash and quote are escaped inside the quotes, so a"b becomes "a\"b".
    QString escaped = name;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    escaped.replace(QLatin1Char('"'), QLatin1String("\\\""));
    return '"' + escaped.toLatin1() + '"';
}

// The attachment's Content-Disposition when its name is not plain ASCII: the name as UTF-8,
// percent-encoded as a parameter value (RFC 2231), in pieces of its own line each so that no
// line grows long; libcurl would put the name's raw bytes into the header.
QByteArray AttachmentDisposition(const QString& name)
{
    // Letters, digits and these signs go as they are; every other byte becomes %XX in upper case,
    // so "é" (UTF-8 C3 A9) becomes "%C3%A9".
    static const QByteArray kept = "!#$&+-.^_`|~";
    QList<QByteArray> pieces{QByteArray()};
    for (const char byte : name.toUtf8()) {
        const auto c = static_cast<unsigned char>(byte);
        QByteArray encoded;
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || kept.contains(byte))
            encoded = QByteArray(1, byte);
        else
            encoded = '%' + QByteArray::number(c, 16).toUpper().rightJustified(2, '0');
        // A piece is closed before it would pass 48 characters, and never inside one %XX.
        if (pieces.back().size() + encoded.size() > 48)
            pieces.append(QByteArray());
        pieces.back() += encoded;
    }
    QByteArray header = "Content-Disposition: attachment";
    // With one piece the header reads filename*=utf-8''…; with several it reads
    // filename*0*=utf-8''…, filename*1*=… and so on, with the charset only on the first.
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        header += ";\r\n filename*";
        if (pieces.size() > 1)
            header += QByteArray::number(i) + '*';
        header += '=' + (i == 0 ? QByteArray("utf-8''") : QByteArray()) + pieces[i];
    }
    return header;
}

// Accepts a whole-string host name of letters, digits, dots and hyphens that begins and ends with
// a letter or digit, or a text holding a colon that is made only of hex digits, colons and dots
// (an IPv6 literal).
bool IsPlainHost(const QString& host)
{
    // Anchored patterns: "$" alone would let a final line break through.
    static const QRegularExpression name(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?")));
    static const QRegularExpression ipv6(QRegularExpression::anchoredPattern(QStringLiteral("[0-9A-Fa-f:.]+")));
    return name.match(host).hasMatch() || (host.contains(QLatin1Char(':')) && ipv6.match(host).hasMatch());
}

// libcurl and the libraries it brings (TLS, Kerberos, LDAP and more) are loaded when the first
// mail is sent, not at every start, where loading them was a good part of the time to the window.
struct CurlLibrary {
    // Each field has the type of a pointer to the libcurl function of the same name and is filled
    // by dlsym.
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_perform) easy_perform = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;
    decltype(&curl_mime_init) mime_init = nullptr;
    decltype(&curl_mime_free) mime_free = nullptr;
    decltype(&curl_mime_addpart) mime_addpart = nullptr;
    decltype(&curl_mime_data) mime_data = nullptr;
    decltype(&curl_mime_type) mime_type = nullptr;
    decltype(&curl_mime_encoder) mime_encoder = nullptr;
    decltype(&curl_mime_filedata) mime_filedata = nullptr;
    decltype(&curl_mime_filename) mime_filename = nullptr;
    decltype(&curl_mime_headers) mime_headers = nullptr;
    QString error;  // why it could not be loaded; empty when it was

    // On failure only error is set and some pointers stay null; SmtpSend checks error before any
    // call is made through them.
    CurlLibrary()
    {
        void* handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            error = QString::fromLocal8Bit(dlerror());
            return;
        }
        bool complete = true;
        // Looks up one symbol; complete turns false at the first null and stays false.
        auto bind = [&](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(handle, name));
            complete = complete && function;
        };
        bind(global_init, "curl_global_init");
        bind(easy_init, "curl_easy_init");
        bind(easy_setopt, "curl_easy_setopt");
        bind(easy_perform, "curl_easy_perform");
        bind(easy_cleanup, "curl_easy_cleanup");
        bind(easy_strerror, "curl_easy_strerror");
        bind(slist_append, "curl_slist_append");
        bind(slist_free_all, "curl_slist_free_all");
        bind(mime_init, "curl_mime_init");
        bind(mime_free, "curl_mime_free");
        bind(mime_addpart, "curl_mime_addpart");
        bind(mime_data, "curl_mime_data");
        bind(mime_type, "curl_mime_type");
        bind(mime_encoder, "curl_mime_encoder");
        bind(mime_filedata, "curl_mime_filedata");
        bind(mime_filename, "curl_mime_filename");
        bind(mime_headers, "curl_mime_headers");
        // curl_global_init runs only once every function has been found.
        if (!complete)
            error = QStringLiteral("The mail library libcurl.so.4 lacks a function this program needs.");
        else
            global_init(CURL_GLOBAL_DEFAULT);
    }
};

// Loaded once, on first use; thread-safe as a function's static.
const CurlLibrary& Curl()
{
    static const CurlLibrary library;
    return library;
}

MailError Refuse(int number, const QString& description) { return MailError{number, description}; }

// One deleter serves the three handle kinds through overloads. It calls through Curl(), so it is
// only used after SmtpSend has seen the library load without error.
struct CurlDeleter {
    void operator()(CURL* c) const { Curl().easy_cleanup(c); }
    void operator()(curl_mime* m) const { Curl().mime_free(m); }
    void operator()(curl_slist* l) const { Curl().slist_free_all(l); }
};

// Checks everything that comes from files or settings before a connection is made.
MailError CheckMessage(const SmtpRelay& relay, const MailMessage& message)
{
    // The checks run in this order and the first one that fails is returned, with a curl code as
    // its number.
    if (!IsPlainHost(relay.host))
        return Refuse(CURLE_URL_MALFORMAT, QStringLiteral("The relay host '%1' is not a valid host name.").arg(relay.host));
    if (relay.port < 1 || relay.port > 65535)
        return Refuse(CURLE_URL_MALFORMAT, QStringLiteral("The relay port %1 is not valid.").arg(relay.port));
    if (!IsPlainMailAddress(relay.account))
        return Refuse(CURLE_BAD_FUNCTION_ARGUMENT, QStringLiteral("The relay account is not a valid mail address."));
    if (!IsPlainMailAddress(message.to))
        return Refuse(CURLE_BAD_FUNCTION_ARGUMENT,
                      QStringLiteral("The recipient '%1' is not a valid mail address.").arg(message.to.simplified()));
    // An empty copy address is allowed and means no Cc.
    if (!message.cc.isEmpty() && !IsPlainMailAddress(message.cc))
        return Refuse(CURLE_BAD_FUNCTION_ARGUMENT,
                      QStringLiteral("The copy address '%1' is not a valid mail address.").arg(message.cc.simplified()));
    if (HasLineBreak(message.fromName))
        return Refuse(CURLE_BAD_FUNCTION_ARGUMENT, QStringLiteral("The sender name holds a line break."));
    if (HasLineBreak(message.subject))
        return Refuse(CURLE_BAD_FUNCTION_ARGUMENT, QStringLiteral("The subject holds a line break."));
    for (const QString& path : message.attachments) {
        const QFileInfo info(path);
        // Each attachment must be a readable regular file, so a folder or a missing path is
        // refused before any connection is made.
        if (!info.isFile() || !info.isReadable())
            return Refuse(CURLE_READ_ERROR, QStringLiteral("The attachment '%1' cannot be read.").arg(path));
    }
    // A default MailError is the success value, as SmtpSend's own return on CURLE_OK is.
    return {};
}

} // namespace

bool IsPlainMailAddress(const QString& address)
{
    // local@domain, with none of the characters that separate addresses, start a header
    // parameter or a mailto query, or an option of a command.
    static const QRegularExpression plain(QRegularExpression::anchoredPattern(
        QStringLiteral("[A-Za-z0-9!#$'*+/=^_`{|}~.-]+@[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?")));
    // Exactly one "@" is possible, because neither half of the pattern allows it. The set has no
    // blank, comma, angle bracket, "?", "&" or "%", and a leading "-" is refused so that the
    // address cannot be read as an option of xdg-email.
    return !address.startsWith(QLatin1Char('-')) && plain.match(address).hasMatch();
}

bool IsMailAddressChar(QChar c)
{
    // True for every character the address pattern allows, with "@" included.
    static const QString signs = QStringLiteral("!#$'*+/=^_`{|}~.-@");
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || signs.contains(c);
}

MailError SmtpSend(const SmtpRelay& relay, const MailMessage& message)
{
    if (MailError refused = CheckMessage(relay, message); !refused.ok())
        return refused;

    const CurlLibrary& lib = Curl();
    if (!lib.error.isEmpty())
        return Refuse(CURLE_FAILED_INIT, lib.error);
    std::unique_ptr<CURL, CurlDeleter> curl(lib.easy_init());
    if (!curl)
        return Refuse(CURLE_FAILED_INIT, QString::fromLatin1(lib.easy_strerror(CURLE_FAILED_INIT)));
    CURL* c = curl.get();

    const QString hostPart = relay.host.contains(QLatin1Char(':')) ? QLatin1Char('[') + relay.host + QLatin1Char(']')
                                                                   : relay.host;
    const QByteArray url = QStringLiteral("smtps://%1:%2").arg(hostPart).arg(relay.port).toLatin1();
    const QByteArray account = relay.account.toUtf8();
    // Not const, so that it can be zeroed once the transfer is done.
    QByteArray password = relay.password.toUtf8();
    const QByteArray caFile = QFile::encodeName(relay.caFile);
    const QByteArray envelopeFrom = '<' + account + '>';
    // libcurl writes its detailed message here during easy_perform; it is read only after that
    // call returns.
    char errorText[CURL_ERROR_SIZE] = {0};

    lib.easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
    lib.easy_setopt(c, CURLOPT_URL, url.constData());
    // Only smtps is allowed, TLS is required for all of the session, and both the certificate and
    // the host name are verified.
    lib.easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtps");
    lib.easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    lib.easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    lib.easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!relay.caFile.isEmpty())
        lib.easy_setopt(c, CURLOPT_CAINFO, caFile.constData());
    lib.easy_setopt(c, CURLOPT_CONNECTTIMEOUT, static_cast<long>(relay.connectTimeoutSeconds));
    lib.easy_setopt(c, CURLOPT_TIMEOUT, static_cast<long>(relay.transferTimeoutSeconds));
    // Keeps libcurl from using signals for its timeouts.
    lib.easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    lib.easy_setopt(c, CURLOPT_USERNAME, account.constData());
    lib.easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    lib.easy_setopt(c, CURLOPT_MAIL_FROM, envelopeFrom.constData());

    // The envelope recipients are in angle brackets; the Cc address, when given, is added as a
    // second recipient.
    curl_slist* rcpt = lib.slist_append(nullptr, ('<' + message.to.toUtf8() + '>').constData());
    if (!message.cc.isEmpty())
        rcpt = lib.slist_append(rcpt, ('<' + message.cc.toUtf8() + '>').constData());
    std::unique_ptr<curl_slist, CurlDeleter> recipients(rcpt);
    lib.easy_setopt(c, CURLOPT_MAIL_RCPT, recipients.get());

    // The part after "@" names the Message-ID's domain; CheckMessage has made sure the account
    // holds one.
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
        h = lib.slist_append(h, line.constData());
    std::unique_ptr<curl_slist, CurlDeleter> headers(h);
    // For a MIME post, libcurl sends these lines as the mail's own header.
    lib.easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());

    std::unique_ptr<curl_mime, CurlDeleter> mime(lib.mime_init(c));
    const QByteArray body = message.body.toUtf8();
    curl_mimepart* text = lib.mime_addpart(mime.get());
    lib.mime_data(text, body.constData(), static_cast<size_t>(body.size()));
    lib.mime_type(text, "text/plain; charset=UTF-8");
    // Base64 keeps the body exact: the blanks at the end of a line survive every transport.
    lib.mime_encoder(text, "base64");
    for (const QString& path : message.attachments) {
        curl_mimepart* part = lib.mime_addpart(mime.get());
        const CURLcode rc = lib.mime_filedata(part, QFile::encodeName(path).constData());
        // On failure the unique_ptrs free the handle, the lists and the MIME tree already built.
        if (rc != CURLE_OK)
            return Refuse(rc, QStringLiteral("The attachment '%1' cannot be read.").arg(path));
        lib.mime_type(part, "application/octet-stream");
        lib.mime_encoder(part, "base64");
        // A plain name goes as libcurl writes it, filename="...".
        const QString name = QFileInfo(path).fileName();
        if (!IsPrintableAscii(name)) {
            // Clears the name libcurl took from the path, so that the only file name is the one in
            // the header added below.
            lib.mime_filename(part, nullptr);
            curl_slist* disposition = lib.slist_append(nullptr, AttachmentDisposition(name).constData());
            // The final 1 hands the list to the part, which frees it with the MIME tree.
            lib.mime_headers(part, disposition, 1);
        }
    }
    lib.easy_setopt(c, CURLOPT_MIMEPOST, mime.get());

    const CURLcode rc = lib.easy_perform(c);
    password.fill('\0');
    if (rc == CURLE_OK)
        return {};
    // libcurl's detailed text is preferred; the generic text of the code is used only when that
    // text is empty.
    QString description = QString::fromUtf8(errorText).trimmed();
    if (description.isEmpty())
        description = QString::fromLatin1(lib.easy_strerror(rc));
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
        // notStarted marks that nothing was handed over at all.
        e.notStarted = true;
        return e;
    }
    QStringList arguments = {QStringLiteral("--utf8"), QStringLiteral("--subject"), subject,
                             QStringLiteral("--body"), body};
    for (const QString& path : attachments)
        arguments << QStringLiteral("--attach") << QFileInfo(path).absoluteFilePath();
    arguments << to;

    // Allocated on the heap because it may outlive this call when the client keeps running.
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
        // The process deletes itself once it ends, so nothing here holds it any longer.
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        return {};
    }
    // From here on the process has ended and is freed when the call returns.
    std::unique_ptr<QProcess> done(process);
    if (done->exitStatus() != QProcess::NormalExit)
        return Refuse(1, QStringLiteral("The mail client hand-over stopped unexpectedly."));
    if (done->exitCode() == 0)
        return {};
    // Standard error, folded to one line, is used as the reason; a fixed text is used when it is
    // empty.
    QString description = QString::fromLocal8Bit(done->readAllStandardError()).simplified();
    if (description.isEmpty())
        description = QStringLiteral("The mail client could not open the message.");
    return Refuse(done->exitCode(), description);
}

} // namespace platform
