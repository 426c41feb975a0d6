/*
 * Drives MimeMailSender against a local MailServer that records each accepted message as a JSON
 * object. Each test checks both what the sender reports and what the server received. A fresh
 * server is started per case, with options that make it refuse, defer, cap recipients, stay silent
 * or require TLS and a login. A Sender helper pins the clock and collects every status update. Its
 * result, lastStatus(), sentCount() and the collected statuses are compared with server record
 * fields such as helo, rcpt, subject, body, attachments and the raw data.
 */
#include "communication/MimeMailSender.h"
#include "tests/communication/MailServer.h"

#include <QJsonDocument>

#include <gtest/gtest.h>
#include <set>

using namespace fairlog;
using namespace fairlog::test;

namespace {

// Fixed broken-down time handed to the sender as its clock, so the Date header expected below is
// reproducible. std::tm counts years from 1900 and months from zero. The weekday is set by hand
// because nothing here normalises the fields.
std::tm fixedDate()
{
    std::tm t{};
    t.tm_year = 126;
    t.tm_mon = 5;
    t.tm_mday = 14;
    t.tm_wday = 0;
    t.tm_hour = 9;
    t.tm_min = 30;
    return t;
}

// Wraps one MimeMailSender with the fixed clock and a status callback, so a test sees every status
// text in order with its kind; the failures checked below end with kind 2.
struct Sender {
    MimeMailSender mail;
    // Every status update as a (text, kind) pair, appended in the order the sender reports them.
    std::vector<std::pair<std::string, int>> statuses;
    Sender()
    {
        mail.setClock(&fixedDate);
        // The callback captures this, so it reports into this Sender object and relies on it
        // staying alive while mail is used.
        mail.setStatusUpdate([this](const std::string& t, int kind) { statuses.emplace_back(t, kind); });
    }
    // Defaults give a subject, a body and a sender address with a domain, so tests spell out only
    // what they vary; the display name passed on is always the same.
    bool send(const std::string& server, const std::string& to, const std::string& subject = "Results",
              const std::string& body = "See the pages.", const std::string& from = "organiser@lakeside.test")
    {
        return mail.sendEmail(server, "Lakeside Golf Club", from, to, subject, body);
    }
    // Only the status texts, with the kinds dropped, so whole sequences can be compared at once.
    std::vector<std::string> texts() const
    {
        std::vector<std::string> out;
        for (const auto& s : statuses)
            out.push_back(s.first);
        return out;
    }
};

} // namespace

TEST(Smtp, DeliversTheComposedMessageToEveryRecipient)
{
    MailServer server;
    // Stops here with the server's own error output if it failed to start, instead of failing
    // every later check.
    ASSERT_TRUE(server.server->running()) << server.server->errors();
    TempDir files;
    files.write("Standard GN.htm", "<html>Winners</html>");
    // Four raw bytes, including a zero byte, checked later to come back from the attachment
    // encoding unchanged.
    files.write("tiny.bin", std::string("\x00\xff\x10\x20", 4));
    Sender s;
    // The second argument becomes the content id; it is expected back with its space
    // percent-encoded and the sender's domain appended.
    ASSERT_TRUE(s.mail.addAttachment((files / "Standard GN.htm").string(), "standard gn.htm"));
    ASSERT_TRUE(s.mail.addAttachment((files / "tiny.bin").string(), "tiny.bin"));
    // A file that does not exist is refused at once and not queued, so only two attachments reach
    // the server.
    EXPECT_FALSE(s.mail.addAttachment((files / "gone.htm").string(), "gone.htm"));

    // The leading comma leaves an empty entry, which must be skipped rather than sent as a blank
    // recipient.
    ASSERT_TRUE(s.send(server.address(), ",ann@club.test,bob@club.test")) << s.mail.lastStatus();
    EXPECT_EQ(s.texts(), (std::vector<std::string>{"Connecting...", "Connected", "Sending message...",
                                                   "Disconnecting...", "Mail Sent"}));
    // A successful send clears the attachment list, so a later message starts without them.
    EXPECT_TRUE(s.mail.attachments().empty());

    const auto mails = server.mails();
    ASSERT_EQ(mails.size(), 1u);
    const QJsonObject& m = mails[0];
    // The HELO name is the domain part of the sender address.
    EXPECT_EQ(text(m, "helo"), "lakeside.test");
    EXPECT_EQ(text(m, "mail_from"), "organiser@lakeside.test");
    EXPECT_EQ(strings(m.value(QStringLiteral("rcpt"))),
              (std::vector<std::string>{"ann@club.test", "bob@club.test"}));
    EXPECT_EQ(text(m, "subject"), "Results");
    // The body arrives with a CRLF line ending appended.
    EXPECT_EQ(text(m, "body"), "See the pages.\r\n");
    const QJsonArray attachments = m.value(QStringLiteral("attachments")).toArray();
    ASSERT_EQ(attachments.size(), 2);
    EXPECT_EQ(attachments[0].toObject().value(QStringLiteral("filename")).toString(),
              QStringLiteral("Standard GN.htm"));
    EXPECT_EQ(attachments[0].toObject().value(QStringLiteral("content_id")).toString(),
              QStringLiteral("<standard%20gn.htm@lakeside.test>"));
    EXPECT_EQ(QByteArray::fromBase64(
                  attachments[0].toObject().value(QStringLiteral("bytes")).toString().toLatin1()),
              QByteArray("<html>Winners</html>"));
    EXPECT_EQ(QByteArray::fromBase64(
                  attachments[1].toObject().value(QStringLiteral("bytes")).toString().toLatin1()),
              QByteArray("\x00\xff\x10\x20", 4));

    // The bytes on the wire are exactly the composed message.
    const QByteArray raw = QByteArray::fromBase64(m.value(QStringLiteral("data")).toString().toLatin1());
    // The header block opens with From and then Date, the Date rendered from the fixed clock with
    // a +0000 offset.
    EXPECT_TRUE(raw.startsWith("From: \"Lakeside Golf Club\" <organiser@lakeside.test>\r\n"
                               "Date: Sun, 14 Jun 2026 09:30:00 +0000\r\nMessage-ID: <"));
    // The Message-ID ends with the sender domain and is followed directly by To and Subject. To is
    // the undisclosed-recipients group, so the header never lists the recipients.
    EXPECT_NE(raw.indexOf("@lakeside.test>\r\nTo: undisclosed-recipients:;\r\nSubject: Results\r\n"), -1);
    EXPECT_TRUE(m.value(QStringLiteral("defects")).toArray().isEmpty()) << raw.toStdString();
    // The raw message ends with encoded attachment data and the closing boundary of the multipart
    // body.
    EXPECT_TRUE(raw.endsWith("AP8QIA==\r\n\r\n--NextMimePart--\r\n"));
}

TEST(Smtp, GreetsWithTheWholeAddressWhenItHasNoAtAndSplitsOnSemicolons)
{
    MailServer server;
    Sender s;
    // With the header omitted, the data is the body alone with CRLF appended.
    s.mail.setOmitHeader(true);
    // A sender address without '@' is used whole as the HELO name, and semicolons separate
    // recipients just as commas do.
    ASSERT_TRUE(s.send(server.address(), "ann@club.test;bob@club.test", "x", "Just the body", "organiser"));
    const auto mails = server.mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(text(mails[0], "helo"), "organiser");
    EXPECT_EQ(strings(mails[0].value(QStringLiteral("rcpt"))).size(), 2u);
    EXPECT_EQ(QByteArray::fromBase64(mails[0].value(QStringLiteral("data")).toString().toLatin1()),
              QByteArray("Just the body\r\n"));
}

TEST(Smtp, SubjectAndBodyOutsideAsciiArriveIntact)
{
    MailServer server;
    Sender s;
    // LF line breaks must come back as CRLF, a line starting with a dot must come back as typed,
    // and subject and body keep their non-ASCII characters.
    ASSERT_TRUE(s.send(server.address(), "ann@club.test", "Résultats du tournoi – Straße",
                       "Gewinner: Jürgen Weiß\nÉquipe: Les Aigles\n.dot line"));
    const auto mails = server.mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(text(mails[0], "subject"), "Résultats du tournoi – Straße");
    EXPECT_EQ(text(mails[0], "body"), "Gewinner: Jürgen Weiß\r\nÉquipe: Les Aigles\r\n.dot line\r\n");
}

TEST(Smtp, ARefusedRecipientIsNamedAndTheOthersGetTheMessage)
{
    // The server is told to refuse the recipient named by this option with a 550 reply.
    MailServer server({"--refuse", "nobody"});
    Sender s;
    // The last address differs from the first only in case and is counted once, so the total is
    // three players, not four.
    EXPECT_FALSE(s.send(server.address(), "ann@club.test,nobody@club.test,bob@club.test,ANN@club.test"));
    EXPECT_EQ(s.mail.lastStatus(),
              "Sent to 2 of 3 players. Refused: nobody@club.test (550 5.1.1 No such user here)");
    // Kind 2 marks the final status as a failure even though two players got the mail.
    EXPECT_EQ(s.statuses.back().second, 2);
    EXPECT_EQ(s.mail.sentCount(), 2);
    const auto mails = server.mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(strings(mails[0].value(QStringLiteral("rcpt"))),
              (std::vector<std::string>{"ann@club.test", "bob@club.test"}));
    // A partial delivery must never report the plain success text.
    for (const auto& t : s.texts())
        EXPECT_NE(t, "Mail Sent");
}

// 40 recipients against a server that takes 25 per message: every one gets
// the mail, in as many messages as the batch asks, over one connection; a
// batch larger than the server takes shrinks to what it took; a recipient the
// server cannot take now is tried once more in the next one.
TEST(Smtp, RecipientsGoInBatchesThatTheServerTakes)
{
    // Builds n addresses, each followed by a comma, so every list also ends in an empty entry that
    // must be skipped.
    auto club = [](int n) {
        std::string to;
        for (int i = 1; i <= n; ++i)
            to += "p" + std::to_string(i) + "@club.test,";
        return to;
    };
    const std::string forty = club(40);
    struct Case {
        int batch;
        std::vector<std::string> server;
        std::string to;
        std::vector<int> messages; // recipients of each message the server took
        std::string status;
    };
    // Worked numbers: a batch of 30 is cut back to the 25 the server took, giving the same split
    // as a batch of 25. Ninety recipients under a batch of 100 go as 25, 25, 25, 15. With
    // --defer-always the deferred address also fails its second try and is reported with the 451
    // reply.
    const std::vector<Case> cases = {
        {25, {"--max-recipients", "25"}, forty, {25, 15}, "Mail Sent"},
        {30, {"--max-recipients", "25"}, forty, {25, 15}, "Mail Sent"},
        {10, {"--max-recipients", "25"}, forty, {10, 10, 10, 10}, "Mail Sent"},
        {100, {"--max-recipients", "25"}, club(90), {25, 25, 25, 15}, "Mail Sent"},
        {25, {"--defer", "slow"}, "ann@club.test,slow@club.test,bob@club.test", {2, 1}, "Mail Sent"},
        {25,
         {"--defer", "slow", "--defer-always"},
         "ann@club.test,slow@club.test,bob@club.test",
         {2},
         "Sent to 2 of 3 players. Refused: slow@club.test (451 4.7.1 Try again later)"},
    };
    for (const auto& c : cases) {
        // Labels failures with the batch size and first server option, because several cases share
        // the same option.
        SCOPED_TRACE("batch " + std::to_string(c.batch) + " " + c.server[0]);
        MailServer server(c.server);
        Sender s;
        s.mail.setBatchSize(c.batch);
        EXPECT_EQ(s.send(server.address(), c.to), c.status == "Mail Sent");
        EXPECT_EQ(s.mail.lastStatus(), c.status);
        const auto mails = server.mails();
        std::vector<int> got;
        std::set<std::string> everyone;
        for (const auto& m : mails) {
            const auto rcpt = strings(m.value(QStringLiteral("rcpt")));
            got.push_back(static_cast<int>(rcpt.size()));
            everyone.insert(rcpt.begin(), rcpt.end());
            // The same client port on every recorded message shows they all went over a single
            // connection.
            EXPECT_EQ(m.value(QStringLiteral("peer_port")), mails[0].value(QStringLiteral("peer_port")))
                << "one connection";
        }
        EXPECT_EQ(got, c.messages);
        // The distinct addresses the server took must equal the sender's own count of players
        // served.
        EXPECT_EQ(static_cast<int>(everyone.size()), s.mail.sentCount());
    }
}

// The server's own words when it refuses the sender or the message.
TEST(Smtp, TheServersRefusalIsShownInItsOwnWords)
{
    struct Case {
        std::vector<std::string> server;
        std::string status;
    };
    // The sender-refusal status ends with advice placed after the server's reply. The size case
    // sets a limit small enough that the message itself is refused.
    const std::vector<Case> cases = {
        {{"--refuse-sender"},
         "The server refused the sender address organiser@lakeside.test: 553 5.7.1 "
         "<organiser@lakeside.test>: "
         "Sender address rejected: not owned by user club. Use the address of the account you log in with."},
        {{"--refuse-data"}, "The server refused the message: 554 5.7.1 Message rejected as spam"},
        {{"--max-size", "200"},
         "The server refused the message: 552 Error: message size exceeds fixed maximum message size"},
    };
    for (const auto& c : cases) {
        MailServer server(c.server);
        Sender s;
        EXPECT_FALSE(s.send(server.address(), "ann@club.test,bob@club.test"));
        EXPECT_EQ(s.mail.lastStatus(), c.status);
        // Every refusal ends as a failure, and the server records no message.
        EXPECT_EQ(s.statuses.back().second, 2);
        EXPECT_TRUE(server.mails().empty());
    }
    // With a part of the club served already, the refusal says so.
    MailServer server({"--refuse", "p3"});
    Sender s;
    // With batches of two, the first message reaches p1 and p2. In the second, p3 is refused but
    // p4 still gets it, giving three of four.
    s.mail.setBatchSize(2);
    EXPECT_FALSE(s.send(server.address(), "p1@club.test,p2@club.test,p3@club.test,p4@club.test"));
    EXPECT_EQ(s.mail.lastStatus(),
              "Sent to 3 of 4 players. Refused: p3@club.test (550 5.1.1 No such user here)");
}

// What a mail reader sees: standard headers without defects, the typed text
// as plain text with its line breaks and as escaped HTML, and attachments
// under their own names however odd, none dropped.
TEST(Smtp, MailReadersGetStandardHeadersTheTextAndEveryAttachment)
{
    MailServer server;
    TempDir files;
    TempDir other;
    // A name with non-ASCII letters, quotes, a CRLF and a header-like tail, which must stay inside
    // the encoded filename and never start a header line of its own.
    const std::string odd = "Müller Ø € \"Q\"\r\nBcc: x@y.test.htm";
    files.write(odd, "odd");
    files.write("Results.htm", "first");
    other.write("RESULTS.HTM", "second");
    Sender s;
    // contentIdFor derives the content id from the odd name.
    ASSERT_TRUE(s.mail.addAttachment((files / odd).string(), contentIdFor(odd)));
    ASSERT_TRUE(s.mail.addAttachment((files / "Results.htm").string(), "results.htm"));
    // A second file whose name differs only in case, given the same content id. It arrives renamed
    // with a (2) suffix and its own id, so neither attachment is dropped.
    ASSERT_TRUE(s.mail.addAttachment((other / "RESULTS.HTM").string(), "results.htm"));
    ASSERT_TRUE(s.send(server.address(), "ann@club.test", "Scores", "Round one\nSee <scores> & more"))
        << s.mail.lastStatus();
    const auto mails = server.mails();
    ASSERT_EQ(mails.size(), 1u);
    const QJsonObject& m = mails[0];
    EXPECT_TRUE(m.value(QStringLiteral("defects")).toArray().isEmpty())
        << QJsonDocument(m.value(QStringLiteral("defects")).toArray()).toJson().toStdString();
    // The typed text goes as a plain and an HTML alternative, and the attachments follow inside
    // one related container.
    EXPECT_EQ(text(m, "structure"),
              "multipart/related(multipart/alternative(text/plain,text/html),"
              "application/octet-stream,application/octet-stream,application/octet-stream)");
    EXPECT_EQ(text(m, "to"), "undisclosed-recipients:;");
    EXPECT_EQ(text(m, "date"), "Sun, 14 Jun 2026 09:30:00 +0000");
    const std::string id = text(m, "message_id");
    // The Message-ID is an angle-bracketed 32-character token, an '@' and the sender domain: 1 +
    // 32 + 1 + 13 + 1 = 48 characters.
    EXPECT_EQ(id.size(), 1 + 32 + 1 + std::string("lakeside.test").size() + 1) << id;
    EXPECT_EQ(id.substr(id.size() - 15), "@lakeside.test>");
    EXPECT_EQ(text(m, "body"), "Round one\r\nSee <scores> & more\r\n");
    // The HTML part escapes <, > and &, and puts <br> before each line break.
    EXPECT_EQ(text(m, "html"), "Round one<br>\r\nSee &lt;scores&gt; &amp; more\r\n");

    const QJsonArray attachments = m.value(QStringLiteral("attachments")).toArray();
    ASSERT_EQ(attachments.size(), 3);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {odd, "odd"}, {"Results.htm", "first"}, {"RESULTS (2).HTM", "second"}};
    std::set<std::string> ids;
    for (int i = 0; i < 3; ++i) {
        const QJsonObject a = attachments[i].toObject();
        EXPECT_EQ(a.value(QStringLiteral("filename")).toString().toStdString(), expected[i].first);
        EXPECT_EQ(
            QByteArray::fromBase64(a.value(QStringLiteral("bytes")).toString().toLatin1()).toStdString(),
            expected[i].second);
        ids.insert(a.value(QStringLiteral("content_id")).toString().toStdString());
    }
    EXPECT_EQ(ids.size(), 3u);
    EXPECT_EQ(ids.count("<results%20%282%29.htm@lakeside.test>"), 1u);
    // No header line of the message holds what the odd name brought.
    const QByteArray raw = QByteArray::fromBase64(m.value(QStringLiteral("data")).toString().toLatin1());
    EXPECT_EQ(raw.indexOf("\r\nBcc:"), -1);
    // The odd name goes as an RFC 2231 extended parameter of percent-encoded UTF-8, which keeps
    // its CRLF out of the header lines.
    EXPECT_NE(raw.indexOf(
                  "filename*=utf-8''M%C3%BCller%20%C3%98%20%E2%82%AC%20%22Q%22%0D%0ABcc%3A%20x%40y.test.htm"),
              -1);
}

TEST(Smtp, LineBreaksAndMissingPartsAreRefusedBeforeConnecting)
{
    MailServer server;
    struct Case {
        std::string to, subject, from, server, expected;
    };
    // The working server address is used by cases whose other inputs are at fault, so only those
    // inputs can cause the refusal.
    const std::string here = server.address();
    // The CR LF in the address shows as two question marks in the status. An empty list and one
    // holding only commas and spaces both count as no address. A server name with a slash or a
    // query is not taken as a host name.
    const std::vector<Case> cases = {
        {"ann@club.test", "Results\r\nBcc: all@club.test", "o@l.test", here,
         "The subject holds a line break; nothing was sent"},
        {"ann@club.test\r\nRCPT TO:<x@y.test>", "Results", "o@l.test", here,
         "The address \"ann@club.test??RCPT TO:<x@y.test>\" is not a single address; nothing was sent"},
        {"", "Results", "o@l.test", here, "Missing Email Address"},
        {", ,", "Results", "o@l.test", here, "Missing Email Address"},
        {"ann@club.test", "Results", "o@l.test", "mail.test/evil?x",
         "The SMTP address \"mail.test/evil?x\" is not a server name; nothing was sent"},
    };
    for (const auto& c : cases) {
        Sender s;
        // Each case fails before any connection is made, so the server records nothing.
        EXPECT_FALSE(s.send(c.server, c.to, c.subject, "Body text", c.from));
        EXPECT_EQ(s.mail.lastStatus(), c.expected);
    }
    // An attachment gone between choosing and sending is never left out of
    // a message reported as sent.
    TempDir files;
    files.write("Skins.htm", "skins");
    Sender s;
    ASSERT_TRUE(s.mail.addAttachment((files / "Skins.htm").string(), "skins.htm"));
    // The file is removed after it was queued; the send must fail on reading it rather than go out
    // without it.
    std::filesystem::remove(files / "Skins.htm");
    EXPECT_FALSE(s.send(here, "ann@club.test"));
    EXPECT_EQ(s.mail.lastStatus(),
              "The attachment \"Skins.htm\" cannot be read (No such file or directory); nothing was sent");
    // No message reached the server from any of the refused sends above.
    EXPECT_TRUE(server.mails().empty());
}

TEST(Smtp, StartTlsAndLoginAgainstAVerifiedServer)
{
    // A TLS server that accepts only this user name and password.
    MailServer server = MailServer::withTls({"--auth", "club:s3cret!"});
    ASSERT_TRUE(server.server->running()) << server.server->errors();
    TempDir logDir;
    {
        Sender s;
        // Trusts the test certificate authority, so the server certificate verifies.
        s.mail.setTls({testCertificate().cert.string()});
        s.mail.setLogin("club", "s3cret!");
        // Writes the SMTP dialogue of this send to the given file.
        s.mail.setSaveSession(true, logDir / "session.txt");
        ASSERT_TRUE(s.send(server.address(), "ann@club.test")) << s.mail.lastStatus();
        const auto mails = server.mails();
        ASSERT_EQ(mails.size(), 1u);
        EXPECT_TRUE(mails[0].value(QStringLiteral("tls")).toBool());
        EXPECT_EQ(text(mails[0], "login"), "club");
        // The session log has the dialogue but never the login.
        const std::string log = logDir.read("session.txt");
        EXPECT_NE(log.find("MAIL FROM:<organiser@lakeside.test>"), std::string::npos);
        EXPECT_NE(log.find("AUTH PLAIN ****"), std::string::npos);
        EXPECT_EQ(log.find("s3cret"), std::string::npos);
        // The AUTH PLAIN credential, a zero byte before the user and before the password,
        // base64-encoded, must not appear either; the log shows only the masked AUTH line.
        EXPECT_EQ(log.find(QByteArray("\0club\0s3cret!", 13).toBase64().toStdString()), std::string::npos);
    }
    {
        Sender s;
        s.mail.setTls({testCertificate().cert.string()});
        s.mail.setLogin("club", "wrong");
        EXPECT_FALSE(s.send(server.address(), "ann@club.test"));
        // rfind at position 0 only checks that the status starts with this text, leaving the
        // server's wording after the 535 code free.
        EXPECT_EQ(s.mail.lastStatus().rfind("Login refused by the SMTP server: 535", 0), 0u)
            << s.mail.lastStatus();
    }
    {
        // Without the club's authority the server's certificate is not trusted.
        Sender s;
        // Without setTls the server certificate has no trusted authority, so the connection fails
        // before any login.
        s.mail.setLogin("club", "s3cret!");
        EXPECT_FALSE(s.send(server.address(), "ann@club.test"));
        EXPECT_EQ(s.mail.lastStatus().rfind("The SMTP server's certificate could not be verified", 0), 0u)
            << s.mail.lastStatus();
    }
    // Only the first sender, with the right password and a trusted certificate, delivered.
    EXPECT_EQ(server.mails().size(), 1u);
}

TEST(Smtp, ALoginIsNeverSentWithoutTls)
{
    MailServer server;
    Sender s;
    // The plain server offers no STARTTLS, so a configured login makes the sender stop rather than
    // send credentials in the clear.
    s.mail.setLogin("club", "s3cret!");
    EXPECT_FALSE(s.send(server.address(), "ann@club.test"));
    EXPECT_EQ(s.mail.lastStatus(),
              "The SMTP server offers no STARTTLS; the login was not sent over a plain connection");
    EXPECT_TRUE(server.mails().empty());
}

TEST(Smtp, AServerThatNeverAnswersTimesOut)
{
    MailServer server({"--silent"});
    Sender s;
    // The server accepts the connection but never replies; a timeout of 1 keeps the test quick.
    s.mail.setResponseTimeout(1);
    EXPECT_FALSE(s.send(server.address(), "ann@club.test"));
    EXPECT_EQ(s.mail.lastStatus(), "SMTP Timed Out");
}
