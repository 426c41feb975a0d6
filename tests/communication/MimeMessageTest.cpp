/*
 * Checks the MIME building blocks for an outgoing mail: Base64 and quoted-printable encoding,
 * encoded header words and parameters, Content-ID tokens, dates and recipient splitting. It also
 * compares the whole composed message byte for byte. sampleDate supplies a fixed broken-down time,
 * so date headers come out the same on every run.
 */
#include "communication/MimeMessage.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

using namespace fairlog;

namespace {

std::tm sampleDate()
{
    // The struct is zeroed first, so tm_gmtoff is 0 and the date prints as +0000. tm_wday is set
    // by hand because nothing here normalises the struct.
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
    // Each encoded text ends in CRLF, even for empty input.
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
    m.body = "Line one\nLine <two> & \"more\"";
    m.attachments = {{"results.htm", (dir / "Results.htm").string(), "Results.htm"}};
    m.date = sampleDate();
    m.messageId = "0123abcd@lakeside.test";
    // The plain part turns LF into CRLF. The HTML part escapes <, >, & and quotes and adds <br> at
    // each line end. The attachment's Content-ID joins its first field with the domain of the
    // sender's address.
    EXPECT_EQ(composeMessage(m),
              "From: \"Lakeside Golf Club\" <organiser@lakeside.test>\r\n"
              "Date: Tue, 03 Mar 2026 14:05:09 +0000\r\n"
              "Message-ID: <0123abcd@lakeside.test>\r\n"
              "To: undisclosed-recipients:;\r\n"
              "Subject: Results\r\n"
              "MIME-Version: 1.0\r\n"
              "Content-Type: multipart/related; boundary=\"NextMimePart\"; type=\"multipart/alternative\"\r\n"
              "\r\n"
              "Text displayed only to non-MIME-compliant mailers\r\n"
              "--NextMimePart\r\n"
              "Content-Type: multipart/alternative; boundary=\"AlternativeMimePart\"\r\n"
              "\r\n"
              "--AlternativeMimePart\r\n"
              "Content-Type: text/plain; charset=utf-8\r\n"
              "Content-Transfer-Encoding: 7bit\r\n"
              "\r\n"
              "Line one\r\nLine <two> & \"more\"\r\n"
              "\r\n"
              "--AlternativeMimePart\r\n"
              "Content-Type: text/html; charset=utf-8\r\n"
              "Content-Transfer-Encoding: 7bit\r\n"
              "\r\n"
              "Line one<br>\r\nLine &lt;two&gt; &amp; &quot;more&quot;\r\n"
              "\r\n"
              "--AlternativeMimePart--\r\n"
              "\r\n"
              "--NextMimePart\r\n"
              "Content-Type: application/octet-stream; name=\"Results.htm\"\r\n"
              "Content-ID: <results.htm@lakeside.test>\r\n"
              "Content-Transfer-Encoding: base64\r\n"
              "Content-Disposition: attachment; filename=\"Results.htm\"\r\n"
              "\r\n"
              "YWJjZA==\r\n"
              "\r\n"
              "--NextMimePart--\r\n");

    // Without attachments the closing boundary still ends the message.
    m.attachments.clear();
    const std::string bare = composeMessage(m);
    EXPECT_NE(bare.find("--AlternativeMimePart--\r\n\r\n--NextMimePart--\r\n"), std::string::npos);
    // The closing boundary line, 18 characters long, is the last of the message.
    EXPECT_EQ(bare.substr(bare.size() - 18), "--NextMimePart--\r\n");

    // A page the user pasted is the HTML part itself, as it is.
    m.body = "<HTML><body>Winners</body></HTML>";
    // A body that is an HTML page makes the outer type text/html, with no plain alternative.
    const std::string page = composeMessage(m);
    EXPECT_NE(
        page.find("Content-Type: multipart/related; boundary=\"NextMimePart\"; type=\"text/html\"\r\n\r\n"
                  "Text displayed only to non-MIME-compliant mailers\r\n--NextMimePart\r\n"
                  "Content-Type: text/html; charset=us-ascii\r\nContent-Transfer-Encoding: 7bit\r\n\r\n"
                  "<HTML><body>Winners</body></HTML>\r\n\r\n--NextMimePart--\r\n"),
        std::string::npos)
        << page;
}

TEST(MimeMessage, TextOutsideAsciiIsEncoded)
{
    EXPECT_EQ(headerText("Plain"), "Plain");
    // Non-ASCII header text becomes a UTF-8 Base64 encoded word.
    EXPECT_EQ(headerText("Résultats"), "=?UTF-8?B?UsOpc3VsdGF0cw==?=");
    MailContent m;
    m.fromName = "Club Müller";
    m.fromAddress = "a@b.test";
    m.subject = "Straße";
    m.body = "Café = 1";
    m.date = sampleDate();
    // The body is not ASCII, so its plain part switches to quoted-printable, where "=" itself
    // becomes =3D.
    const std::string s = composeMessage(m);
    EXPECT_NE(s.find("From: =?UTF-8?B?Q2x1YiBNw7xsbGVy?= <a@b.test>\r\n"), std::string::npos);
    EXPECT_NE(s.find("Subject: =?UTF-8?B?U3RyYcOfZQ==?=\r\n"), std::string::npos);
    EXPECT_NE(
        s.find("Content-Type: text/plain; charset=utf-8\r\nContent-Transfer-Encoding: quoted-printable\r\n"
               "\r\nCaf=C3=A9 =3D 1\r\n"),
        std::string::npos);
    // Long lines are soft-broken under 77 characters.
    const std::string qp = quotedPrintable(std::string(200, 'e') + "é");
    // Walks the CRLF-separated lines; each must be at most 76 characters long.
    for (std::size_t at = 0, next; (next = qp.find("\r\n", at)) != std::string::npos; at = next + 2)
        EXPECT_LE(next - at, 76u);
    // No line of a body can be taken for a boundary.
    EXPECT_EQ(quotedPrintable("--NextMimePart--\n-- \nx-y"), "=2D-NextMimePart--\r\n=2D-=20\r\nx-y");
    // A line starting with "--" needs encoding; a single leading "-" does not.
    EXPECT_TRUE(needsEncoding("a\n--NextMimePart"));
    EXPECT_FALSE(needsEncoding("a - b\n-1"));
}

// Attachment names reach the headers encoded, never raw; Content-IDs are
// tokens; dates carry their zone.
TEST(MimeMessage, NamesIdsAndDates)
{
    const std::vector<std::pair<std::string, std::string>> names = {
        {"Standard GN.htm", "filename=\"Standard GN.htm\""},
        {"O\"Neil \\ Co.htm", "filename*=utf-8''O%22Neil%20%5C%20Co.htm"},
        {"Müller Ø €.htm", "filename*=utf-8''M%C3%BCller%20%C3%98%20%E2%82%AC.htm"},
        {"a\r\nBcc: x@y.test\".htm", "filename*=utf-8''a%0D%0ABcc%3A%20x%40y.test%22.htm"},
        {std::string("nul\0.htm", 8), "filename*=utf-8''nul%00.htm"},
    };
    // Simple names stay quoted. Quotes, backslashes, non-ASCII bytes, CR, LF and NUL switch to the
    // percent-encoded filename* form, so none of them reaches the header raw.
    for (const auto& [name, parameter] : names)
        EXPECT_EQ(headerParameter("filename", name), parameter) << name;
    EXPECT_EQ(idToken("standard gn.htm"), "standard%20gn.htm");
    // Leading, doubled and trailing dots are encoded; a single dot between other characters stays.
    EXPECT_EQ(idToken(".a..b."), "%2Ea.%2Eb%2E");
    EXPECT_EQ(idToken("x<y>@z\r\n"), "x%3Cy%3E%40z%0D%0A");

    std::tm t = sampleDate();
    EXPECT_EQ(mailDate(t), "Tue, 03 Mar 2026 14:05:09 +0000");
    // mailDate takes the zone from tm_gmtoff: 5400 seconds prints +0130, and -18000 prints -0500.
    t.tm_gmtoff = 3600 + 1800;
    EXPECT_EQ(mailDate(t), "Tue, 03 Mar 2026 14:05:09 +0130");
    t.tm_gmtoff = -5 * 3600;
    EXPECT_EQ(mailDate(t), "Tue, 03 Mar 2026 14:05:09 -0500");

    EXPECT_EQ(messageDomain("organiser@lakeside.test"), "lakeside.test");
    // No @, an empty domain, an address literal, a leading hyphen, an empty label or a space all
    // fall back to localhost.
    for (const char* odd : {"organiser", "o@", "o@[127.0.0.1]", "o@-x.test", "o@a..b", "o@a b"})
        EXPECT_EQ(messageDomain(odd), "localhost") << odd;
    // The token is 32 lowercase hex characters, and two calls give different tokens.
    const std::string token = randomMessageToken();
    EXPECT_EQ(token.size(), 32u);
    EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(randomMessageToken(), token);
}

TEST(MimeMessage, RecipientsGreetingAndContentIds)
{
    using V = std::vector<std::string>;
    // Commas split when present, otherwise semicolons; empty and blank entries are dropped.
    EXPECT_EQ(splitRecipients(",ann@x.test,bob@y.test"), (V{"ann@x.test", "bob@y.test"}));
    EXPECT_EQ(splitRecipients("ann@x.test;bob@y.test"), (V{"ann@x.test", "bob@y.test"}));
    EXPECT_EQ(splitRecipients("ann@x.test; ;bob@y.test;"), (V{"ann@x.test", "bob@y.test"}));
    EXPECT_EQ(splitRecipients("a@x.test,b;c@y.test"), (V{"a@x.test", "b;c@y.test"})); // commas win
    // The greeting uses the address's domain, or the whole text when there is no @.
    EXPECT_EQ(greetingName("organiser@lakeside.test"), "lakeside.test");
    EXPECT_EQ(greetingName("organiser"), "organiser");
    // A Content-ID is the lowercased base name, whichever separator the path uses. A drive prefix
    // with no separator turns its colon into "_".
    EXPECT_EQ(contentIdFor("/home/club/Standard GN.htm"), "standard gn.htm");
    EXPECT_EQ(contentIdFor("C:\\Club\\Skins.HTM"), "skins.htm");
    EXPECT_EQ(contentIdFor("c:Skins.htm"), "c_skins.htm");
    // With true, getFilename drops both the folder and the extension.
    EXPECT_EQ(getFilename("/a/b/Page.htm", true), "Page");
}
