#include "communication/MimeMessage.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

using namespace fairlog;

namespace {

std::tm sampleDate()
{
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 2; // March
    t.tm_mday = 3;
    t.tm_wday = 2; // Tuesday
    t.tm_hour = 14;
    t.tm_min = 5;
    t.tm_sec = 9;
    return t;
}

} // namespace

TEST(MimeMessage, Base64GroupsPaddingAndLines)
{
    struct Case {
        std::string bytes;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"abcd", "YWJjZA==\r\n"}, // one full group, then one byte padded with "=="
        {"abcde", "YWJjZGU=\r\n"},
        {"abc", "YWJj\r\n"},
        {"", "\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(encodeBase64(c.bytes), c.expected) << c.bytes;

    // Full lines carry 68 characters: 17 groups of 51 bytes.
    const std::string text = encodeBase64(std::string(120, 'x'));
    const auto first = text.find("\r\n");
    EXPECT_EQ(first, 68u);
    EXPECT_EQ(text.find("\r\n", first + 2), 68u + 2 + 68);
    EXPECT_EQ(text.size(), 160u + 3 * 2);
}

TEST(MimeMessage, ComposesTheWholeMessageWithAnAttachment)
{
    test::TempDir dir;
    dir.write("Results.htm", "abcd");
    MailContent m;
    m.fromName = "Lakeside Golf Club";
    m.fromAddress = "organiser@lakeside.test";
    m.subject = "Results";
    m.body = "Line one\nLine two";
    m.attachments = {{"results.htm", (dir / "Results.htm").string()}};
    m.date = sampleDate();
    EXPECT_EQ(composeMessage(m),
              "From: \"Lakeside Golf Club\" <organiser@lakeside.test>\r\n"
              "Date: Tue, 03 Mar 2026 14:05:09\r\n"
              "To: undisclosed recipients\r\n"
              "Subject: Results\r\n"
              "MIME-Version: 1.0\r\n"
              "Content-Type: multipart/related; boundary=\"NextMimePart\"; type=\"text/html\"\r\n"
              "\r\n"
              "Text displayed only to non-MIME-compliant mailers\r\n"
              "--NextMimePart\r\n"
              "Content-Type: text/html; charset=us-ascii\r\n"
              "Content-Transfer-Encoding: 7bit\r\n"
              "\r\n"
              "Line one\r\nLine two\r\n"
              "\r\n"
              "--NextMimePart\r\n"
              "Content-Type: application/octet-stream; name=\"Results.htm\"\r\n"
              "Content-ID: <results.htm>\r\n"
              "Content-Transfer-Encoding: base64\r\n"
              "Content-Disposition: attachment; filename=\"Results.htm\"\r\n"
              "\r\n"
              "YWJjZA==\r\n"
              "\r\n"
              "--NextMimePart--\r\n");

    // Without attachments the closing boundary still ends the message.
    m.attachments.clear();
    const std::string bare = composeMessage(m);
    EXPECT_NE(bare.find("Line two\r\n\r\n--NextMimePart--\r\n"), std::string::npos);
    EXPECT_EQ(bare.substr(bare.size() - 18), "--NextMimePart--\r\n");
}

TEST(MimeMessage, TextOutsideAsciiIsEncoded)
{
    EXPECT_EQ(headerText("Plain"), "Plain");
    EXPECT_EQ(headerText("Résultats"), "=?UTF-8?B?UsOpc3VsdGF0cw==?=");
    MailContent m;
    m.fromName = "Club Müller";
    m.fromAddress = "a@b.test";
    m.subject = "Straße";
    m.body = "Café = 1";
    m.date = sampleDate();
    const std::string s = composeMessage(m);
    EXPECT_NE(s.find("From: =?UTF-8?B?Q2x1YiBNw7xsbGVy?= <a@b.test>\r\n"), std::string::npos);
    EXPECT_NE(s.find("Subject: =?UTF-8?B?U3RyYcOfZQ==?=\r\n"), std::string::npos);
    EXPECT_NE(
        s.find("Content-Type: text/html; charset=UTF-8\r\nContent-Transfer-Encoding: quoted-printable\r\n"
               "\r\nCaf=C3=A9 =3D 1\r\n"),
        std::string::npos);
    // Long lines are soft-broken under 77 characters.
    const std::string qp = quotedPrintable(std::string(200, 'e') + "é");
    for (std::size_t at = 0, next; (next = qp.find("\r\n", at)) != std::string::npos; at = next + 2)
        EXPECT_LE(next - at, 76u);
}

TEST(MimeMessage, RecipientsGreetingAndContentIds)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(splitRecipients(",ann@x.test,bob@y.test"), (V{"ann@x.test", "bob@y.test"}));
    EXPECT_EQ(splitRecipients("ann@x.test;bob@y.test"), (V{"ann@x.test", "bob@y.test"}));
    EXPECT_EQ(splitRecipients("ann@x.test; ;bob@y.test;"), (V{"ann@x.test", "bob@y.test"}));
    EXPECT_EQ(splitRecipients("a@x.test,b;c@y.test"), (V{"a@x.test", "b;c@y.test"})); // commas win
    EXPECT_EQ(greetingName("organiser@lakeside.test"), "lakeside.test");
    EXPECT_EQ(greetingName("organiser"), "organiser");
    EXPECT_EQ(contentIdFor("/home/club/Standard GN.htm"), "standard gn.htm");
    EXPECT_EQ(contentIdFor("C:\\Club\\Skins.HTM"), "skins.htm");
    EXPECT_EQ(contentIdFor("c:Skins.htm"), "c_skins.htm");
    EXPECT_EQ(getFilename("/a/b/Page.htm", true), "Page");
    EXPECT_EQ(mailDate(sampleDate()), "Tue, 03 Mar 2026 14:05:09");
}
