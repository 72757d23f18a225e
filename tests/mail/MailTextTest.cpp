/*
 * Checks mail text and validation helpers without contacting a server. It covers the subject and
 * CR LF body built from OrdersMailFacts for each kind of squad, which strings count as one plain
 * mail address, and SmtpSend's refusal of bad relay settings or header values before any
 * connection is made.
 */
#include "export/MailOrders.h"
#include "platform/Mail.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The international flag changes the greeting line and the version block, which gets an extra
// blank line and a lowercase 'v' ("v1.2.3" in place of "V1.2.3"). The representative flag adds "
// REP SQUAD" to both the subject and the Team line.
TEST(MailText, SubjectAndBodyOfEachKindOfSquad)
{
    struct Case {
        bool international, representative;
        const char* subject;
        const char* body;
    };
    const Case cases[] = {
        {false, false, "PREMIER - ROVERS",
         "Dear Alder,\r\n\r\nPlease find attached my orders...\r\n\r\n\tSession # 14\r\n\tLeague = Premier\r\n\tTeam = Rovers"
         "\r\n\r\nKindest Regards\r\nAlan Smith   \r\n\r\nGafferly Version - V1.2.3\r\n\r\nDat Engine - V2.3"},
        {true, false, "PREMIER - ROVERS",
         "Dear Alder,\r\n\r\nPlease find attached my International/Rep orders...\r\n\r\n\tSession # 14\r\n\tLeague = Premier"
         "\r\n\tTeam = Rovers\r\n\r\nKindest Regards\r\nAlan Smith   \r\n\r\n\r\nGafferly Version - v1.2.3\r\n"
         "Dat Engine - V2.3"},
        {true, true, "PREMIER - ROVERS REP SQUAD",
         "Dear Alder,\r\n\r\nPlease find attached my International/Rep orders...\r\n\r\n\tSession # 14\r\n\tLeague = Premier"
         "\r\n\tTeam = Rovers REP SQUAD\r\n\r\nKindest Regards\r\nAlan Smith   \r\n\r\n\r\nGafferly Version - v1.2.3\r\n"
         "Dat Engine - V2.3"},
    };
    for (const Case& c : cases) {
        // Positional fields, in order: international, representative, session number, league,
        // team, user name, program version and Dat Engine version.
        const OrdersMailFacts facts{c.international, c.representative, 14, "Premier", "Rovers", "Alan Smith", "1.2.3",
                                    "V2.3"};
        EXPECT_EQ(OrdersMailSubject(facts), c.subject);
        EXPECT_EQ(OrdersMailBody(facts), c.body);
    }
}

TEST(MailText, OnlyPlainSingleAddressesPass)
{
    // The rejected strings cover line breaks that could start a new header, a trailing LF, lists,
    // the display-name form, the URL query characters ? and &, and a hyphen leading the local or
    // domain part.
    const std::pair<const char*, bool> cases[] = {
        {"orders@brackenfold.example", true},
        {"first.last+tag@mail.example.org", true},
        {"", false},
        {"no-at-sign.example", false},
        {"a@b.example\r\nBcc: x@y.example", false},
        {"a@b.example\n", false},
        {"a@b.example, c@d.example", false},
        {"Name <a@b.example>", false},
        {"a@b.example?bcc=c@d.example", false},
        {"a@b.example&cc=c@d.example", false},
        {"-x@b.example", false},
        {"a@-b.example", false},
    };
    // The address is streamed with a failure, so it shows which case broke.
    for (const auto& [address, plain] : cases)
        EXPECT_EQ(platform::IsPlainMailAddress(QString::fromLatin1(address)), plain) << address;
}

TEST(MailText, RelaySettingsAndHeadersAreCheckedBeforeAnyConnection)
{
    // Port 9 on loopback: a connection attempt would fail with another message.
    platform::SmtpRelay relay{"127.0.0.1", 9, "relay@x.example", "pw", "", 2, 5};
    // A message that passes every check, so each case below fails only because of the one field it
    // changes.
    platform::MailMessage ok{"Alan", "to@x.example", "", "Subject", "Body", {}};
    struct Case {
        const char* name;
        // Each change edits one field of the relay or the message.
        std::function<void(platform::SmtpRelay&, platform::MailMessage&)> change;
        const char* description;
    };
    const Case cases[] = {
        {"host with a path", [](auto& r, auto&) { r.host = "relay.example/x"; }, "host"},
        {"host with credentials", [](auto& r, auto&) { r.host = "user@relay.example"; }, "host"},
        {"host with a final line break", [](auto& r, auto&) { r.host = "relay.example\n"; }, "host"},
        {"port out of range", [](auto& r, auto&) { r.port = 70000; }, "port"},
        {"recipient with line break", [](auto&, auto& m) { m.to = "to@x.example\r\nBcc: e@y.example"; }, "recipient"},
        {"sender name with line break", [](auto&, auto& m) { m.fromName = "Alan\nBcc: e@y.example"; }, "sender"},
        {"subject with line break", [](auto&, auto& m) { m.subject = "S\rBcc: e@y.example"; }, "subject"},
        {"missing attachment", [](auto&, auto& m) { m.attachments = {"/nonexistent/file.Vyi"}; }, "attachment"},
    };
    for (const Case& c : cases) {
        // Fresh copies for each case keep one change from carrying over into the next.
        platform::SmtpRelay r = relay;
        platform::MailMessage m = ok;
        c.change(r, m);
        const platform::MailError e = platform::SmtpSend(r, m);
        // A nonzero number shows the send was refused. The keyword in the description shows which
        // check refused it, which also tells it apart from the connection error on port 9.
        EXPECT_NE(e.number, 0) << c.name;
        EXPECT_TRUE(e.description.contains(c.description)) << c.name << ": " << e.description.toStdString();
    }
}

} // namespace
