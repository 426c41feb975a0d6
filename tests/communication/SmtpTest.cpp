#include "communication/MimeMailSender.h"
#include "tests/communication/MailServer.h"

#include <gtest/gtest.h>

using namespace fairlog;
using namespace fairlog::test;

namespace {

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

struct Sender {
    MimeMailSender mail;
    std::vector<std::pair<std::string, int>> statuses;
    Sender()
    {
        mail.setClock(&fixedDate);
        mail.setStatusUpdate([this](const std::string& t, int kind) { statuses.emplace_back(t, kind); });
    }
    bool send(const std::string& server, const std::string& to, const std::string& subject = "Results",
              const std::string& body = "See the pages.", const std::string& from = "organiser@lakeside.test")
    {
        return mail.sendEmail(server, "Lakeside Golf Club", from, to, subject, body);
    }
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
    ASSERT_TRUE(server.server->running()) << server.server->errors();
    TempDir files;
    files.write("Standard GN.htm", "<html>Winners</html>");
    files.write("tiny.bin", std::string("\x00\xff\x10\x20", 4));
    Sender s;
    ASSERT_TRUE(s.mail.addAttachment((files / "Standard GN.htm").string(), "standard gn.htm"));
    ASSERT_TRUE(s.mail.addAttachment((files / "tiny.bin").string(), "tiny.bin"));
    EXPECT_FALSE(s.mail.addAttachment((files / "gone.htm").string(), "gone.htm"));

    ASSERT_TRUE(s.send(server.address(), ",ann@club.test,bob@club.test")) << s.mail.lastStatus();
    EXPECT_EQ(s.texts(), (std::vector<std::string>{"Connecting...", "Connected", "Sending message...",
                                                   "Disconnecting...", "Mail Sent"}));
    EXPECT_TRUE(s.mail.attachments().empty());

    const auto mails = server.mails();
    ASSERT_EQ(mails.size(), 1u);
    const QJsonObject& m = mails[0];
    EXPECT_EQ(text(m, "helo"), "lakeside.test");
    EXPECT_EQ(text(m, "mail_from"), "organiser@lakeside.test");
    EXPECT_EQ(strings(m.value(QStringLiteral("rcpt"))),
              (std::vector<std::string>{"ann@club.test", "bob@club.test"}));
    EXPECT_EQ(text(m, "subject"), "Results");
    EXPECT_EQ(text(m, "body"), "See the pages.\r\n");
    const QJsonArray attachments = m.value(QStringLiteral("attachments")).toArray();
    ASSERT_EQ(attachments.size(), 2);
    EXPECT_EQ(attachments[0].toObject().value(QStringLiteral("filename")).toString(),
              QStringLiteral("Standard GN.htm"));
    EXPECT_EQ(attachments[0].toObject().value(QStringLiteral("content_id")).toString(),
              QStringLiteral("<standard gn.htm>"));
    EXPECT_EQ(QByteArray::fromBase64(
                  attachments[0].toObject().value(QStringLiteral("bytes")).toString().toLatin1()),
              QByteArray("<html>Winners</html>"));
    EXPECT_EQ(QByteArray::fromBase64(
                  attachments[1].toObject().value(QStringLiteral("bytes")).toString().toLatin1()),
              QByteArray("\x00\xff\x10\x20", 4));

    // The bytes on the wire are exactly the composed message.
    const QByteArray raw = QByteArray::fromBase64(m.value(QStringLiteral("data")).toString().toLatin1());
    EXPECT_TRUE(raw.startsWith(
        "From: \"Lakeside Golf Club\" <organiser@lakeside.test>\r\n"
        "Date: Sun, 14 Jun 2026 09:30:00\r\nTo: undisclosed recipients\r\nSubject: Results\r\n"));
    EXPECT_TRUE(raw.endsWith("AP8QIA==\r\n\r\n--NextMimePart--\r\n"));
}

TEST(Smtp, GreetsWithTheWholeAddressWhenItHasNoAtAndSplitsOnSemicolons)
{
    MailServer server;
    Sender s;
    s.mail.setOmitHeader(true);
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
    ASSERT_TRUE(s.send(server.address(), "ann@club.test", "Résultats du tournoi – Straße",
                       "Gewinner: Jürgen Weiß\nÉquipe: Les Aigles\n.dot line"));
    const auto mails = server.mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(text(mails[0], "subject"), "Résultats du tournoi – Straße");
    EXPECT_EQ(text(mails[0], "body"), "Gewinner: Jürgen Weiß\r\nÉquipe: Les Aigles\r\n.dot line\r\n");
}

TEST(Smtp, TheFirstFailureEndsTheSendAndIsNamed)
{
    MailServer server({"--refuse", "nobody"});
    Sender s;
    EXPECT_FALSE(s.send(server.address(), "ann@club.test,nobody@club.test,bob@club.test"));
    EXPECT_EQ(s.mail.lastStatus(), "Address refused: nobody@club.test (550 5.1.1 No such user here)");
    EXPECT_EQ(s.statuses.back().second, 2);
    EXPECT_TRUE(server.mails().empty());
    for (const auto& t : s.texts())
        EXPECT_NE(t, "Mail Sent");
}

TEST(Smtp, LineBreaksAndMissingPartsAreRefusedBeforeConnecting)
{
    MailServer server;
    struct Case {
        std::string to, subject, from, server, expected;
    };
    const std::string here = server.address();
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
        EXPECT_FALSE(s.send(c.server, c.to, c.subject, "Body text", c.from));
        EXPECT_EQ(s.mail.lastStatus(), c.expected);
    }
    EXPECT_TRUE(server.mails().empty());
}

TEST(Smtp, StartTlsAndLoginAgainstAVerifiedServer)
{
    MailServer server = MailServer::withTls({"--auth", "club:s3cret!"});
    ASSERT_TRUE(server.server->running()) << server.server->errors();
    TempDir logDir;
    {
        Sender s;
        s.mail.setTls({testCertificate().cert.string()});
        s.mail.setLogin("club", "s3cret!");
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
        EXPECT_EQ(log.find(QByteArray("\0club\0s3cret!", 13).toBase64().toStdString()), std::string::npos);
    }
    {
        Sender s;
        s.mail.setTls({testCertificate().cert.string()});
        s.mail.setLogin("club", "wrong");
        EXPECT_FALSE(s.send(server.address(), "ann@club.test"));
        EXPECT_EQ(s.mail.lastStatus().rfind("Login refused by the SMTP server: 535", 0), 0u)
            << s.mail.lastStatus();
    }
    {
        // Without the club's authority the server's certificate is not trusted.
        Sender s;
        s.mail.setLogin("club", "s3cret!");
        EXPECT_FALSE(s.send(server.address(), "ann@club.test"));
        EXPECT_EQ(s.mail.lastStatus().rfind("The SMTP server's certificate could not be verified", 0), 0u)
            << s.mail.lastStatus();
    }
    EXPECT_EQ(server.mails().size(), 1u);
}

TEST(Smtp, ALoginIsNeverSentWithoutTls)
{
    MailServer server;
    Sender s;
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
    s.mail.setResponseTimeout(1);
    EXPECT_FALSE(s.send(server.address(), "ann@club.test"));
    EXPECT_EQ(s.mail.lastStatus(), "SMTP Timed Out");
}
