/*
 * Builds the text of an outgoing mail and the short strings the sender needs around it.
 * composeMessage writes the headers, then a multipart/related body. Its first part is either a
 * pasted HTML page or a multipart/alternative holding the plain text and an HTML rendering of it.
 * One base64 part per attachment and the closing boundary follow. The encodings are the
 * MimeEncoding functions, and splitRecipients, greetingName, messageDomain and randomMessageToken
 * are what MimeMailSender uses to address and identify the message.
 */
#include "communication/MimeMessage.h"

#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace fairlog {
namespace {

constexpr const char* kCrlf = "\r\n";

// Strips spaces and tabs only; a blank string gives "".
std::string trim(const std::string& s)
{
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos)
        return {};
    const auto e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

// The sender's name in quotes; as encoded words (which may not stand in
// quotes) when it holds letters outside ASCII.
std::string displayName(const std::string& name)
{
    // An ASCII name is quoted with quotes and backslashes escaped: Ann "Ace" becomes "Ann
    // \"Ace\"".
    if (!isAscii(name))
        return headerText(name);
    std::string out = "\"";
    for (char c : name) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

// One part of the alternative: its boundary, headers and text, UTF-8 in
// 7 bits when it is plain ASCII, else quoted-printable.
std::string textPart(const char* type, const std::string& text)
{
    // Plain means ASCII with no line starting "--" and none over 998 characters; such text goes as
    // 7bit with CR LF line ends.
    const bool plain = isAscii(text) && !needsEncoding(text);
    std::string part;
    part += kCrlf;
    part += std::string("--") + kAlternativeBoundary + kCrlf;
    part += std::string("Content-Type: ") + type + "; charset=utf-8" + kCrlf;
    part += std::string("Content-Transfer-Encoding: ") + (plain ? "7bit" : "quoted-printable") + kCrlf;
    part += kCrlf;
    part += (plain ? crlfLines(text) : quotedPrintable(text)) + kCrlf;
    return part;
}

} // namespace

// Used for a pasted page: ascii picks us-ascii and 7bit, otherwise UTF-8 and quoted-printable. The
// text before the first boundary is shown only by mail readers that do not read MIME.
std::string getMimeHeader(const std::string& boundary, bool ascii)
{
    std::string h;
    h += "MIME-Version: 1.0";
    h += kCrlf;
    h += "Content-Type: multipart/related; boundary=\"" + boundary + "\"; type=\"text/html\"";
    h += kCrlf;
    h += kCrlf;
    h += "Text displayed only to non-MIME-compliant mailers";
    h += kCrlf;
    h += "--" + boundary + kCrlf;
    if (ascii) {
        h += "Content-Type: text/html; charset=us-ascii";
        h += kCrlf;
        h += "Content-Transfer-Encoding: 7bit";
    } else {
        h += "Content-Type: text/html; charset=UTF-8";
        h += kCrlf;
        h += "Content-Transfer-Encoding: quoted-printable";
    }
    h += kCrlf;
    return h;
}

// Both '/' and '\\' count as separators. omitExtension cuts at the last dot: "dir/a.b.htm" gives
// "a.b".
std::string getFilename(const std::string& path, bool omitExtension)
{
    const auto slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (omitExtension) {
        const auto dot = name.rfind('.');
        if (dot != std::string::npos)
            name.resize(dot);
    }
    return name;
}

// An attachment that cannot be opened or fully read gives "", so its part is left out; sendEmail
// checks each file for reading just before composing.
std::string encodeFile(const MailAttachment& attachment, const std::string& domain,
                       const std::string& boundary)
{
    QFile file(QString::fromStdString(attachment.path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {};
    std::string part;
    part += kCrlf;
    part += "--" + boundary + kCrlf;
    part += "Content-Type: application/octet-stream; " + headerParameter("name", attachment.name) + kCrlf;
    part += "Content-ID: <" + idToken(attachment.contentId) + "@" + domain + ">" + kCrlf;
    part += "Content-Transfer-Encoding: base64";
    part += kCrlf;
    part += "Content-Disposition: attachment; " + headerParameter("filename", attachment.name) + kCrlf;
    part += kCrlf;
    part += encodeBase64(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    return part;
}

std::string mailDate(const std::tm& t)
{
    static const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // tm_gmtoff is in seconds east of UTC: 7200 gives "+0200" and -18000 gives "-0500". The clamp
    // keeps it within four digits.
    const long offset =
        std::clamp<long>(t.tm_gmtoff / 60, -(99 * 60 + 59), 99 * 60 + 59); // minutes east of UTC
    const long size = offset < 0 ? -offset : offset;
    char buf[64];
    // The modulo on each field keeps the table indexes in range and each number within its width,
    // even for a tm holding values out of range.
    std::snprintf(buf, sizeof buf, "%s, %02d %s %04d %02d:%02d:%02d %c%02ld%02ld",
                  days[((t.tm_wday % 7) + 7) % 7], t.tm_mday % 100, months[((t.tm_mon % 12) + 12) % 12],
                  (t.tm_year + 1900) % 10000, t.tm_hour % 100, t.tm_min % 100, t.tm_sec % 100,
                  offset < 0 ? '-' : '+', size / 60, size % 60);
    return buf;
}

// True when the first non-whitespace characters are "<html" in any case, e.g. "  <HTML><body>".
bool isPastedPage(std::string_view body)
{
    const auto start = body.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos || body.size() - start < 5)
        return false;
    std::string head(body.substr(start, 5));
    std::transform(head.begin(), head.end(), head.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return head == "<html";
}

// Escapes the HTML-special characters and puts "<br>" before each LF: "a<b\nc" gives
// "a&lt;b<br>\r\nc" without the CR, that is "a&lt;b<br>\nc".
std::string textAsHtml(std::string_view text)
{
    std::string out;
    const std::string lines = crlfLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        switch (lines[i]) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\r': out += "<br>"; break;
        default: out += lines[i];
        }
    }
    return out;
}

// A missing messageId is made here from a random token at the sender's domain.
std::string composeMessage(const MailContent& m)
{
    const std::string domain = messageDomain(m.fromAddress);
    std::string s;
    s += "From: " + displayName(m.fromName) + " <" + m.fromAddress + ">" + kCrlf;
    s += "Date: " + mailDate(m.date) + kCrlf;
    s += "Message-ID: <" + (m.messageId.empty() ? randomMessageToken() + "@" + domain : m.messageId) + ">" +
         kCrlf;
    // Recipients go only into the envelope, so no one sees the other addresses.
    s += "To: undisclosed-recipients:;";
    s += kCrlf;
    s += "Subject: " + headerText(m.subject) + kCrlf;
    if (isPastedPage(m.body)) {
        // A page the user pasted goes out as the HTML part itself.
        const bool plainBody = isAscii(m.body) && !needsEncoding(m.body);
        s += getMimeHeader(kMimeBoundary, plainBody);
        s += kCrlf;
        s += (plainBody ? crlfLines(m.body) : quotedPrintable(m.body)) + kCrlf;
    } else {
        s += "MIME-Version: 1.0";
        s += kCrlf;
        s += std::string("Content-Type: multipart/related; boundary=\"") + kMimeBoundary +
             "\"; type=\"multipart/alternative\"" + kCrlf;
        s += kCrlf;
        s += "Text displayed only to non-MIME-compliant mailers";
        s += kCrlf;
        s += std::string("--") + kMimeBoundary + kCrlf;
        s += std::string("Content-Type: multipart/alternative; boundary=\"") + kAlternativeBoundary + "\"" +
             kCrlf;
        s += textPart("text/plain", m.body);
        s += textPart("text/html", textAsHtml(m.body));
        s += kCrlf;
        s += std::string("--") + kAlternativeBoundary + "--" + kCrlf;
    }
    // Attachments are parts of the outer multipart/related, after the text part.
    for (const MailAttachment& a : m.attachments)
        s += encodeFile(a, domain, kMimeBoundary);
    s += kCrlf;
    s += std::string("--") + kMimeBoundary + "--" + kCrlf;
    return s;
}

std::vector<std::string> splitRecipients(const std::string& list)
{
    // Commas win: a list holding any comma is split only at commas, so "a@x;b@y,c@z" gives
    // "a@x;b@y" and "c@z". Blank entries are skipped, and an empty list gives none.
    const char separator = list.find(',') != std::string::npos ? ',' : ';';
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= list.size()) {
        auto end = list.find(separator, start);
        if (end == std::string::npos)
            end = list.size();
        std::string entry = trim(list.substr(start, end - start));
        if (!entry.empty())
            out.push_back(entry);
        start = end + 1;
    }
    return out;
}

// Takes everything after the first '@', or the whole address when it has none.
std::string greetingName(const std::string& fromAddress)
{
    const auto at = fromAddress.find('@');
    return at == std::string::npos ? fromAddress : fromAddress.substr(at + 1);
}

// Takes the part after the last '@', and "localhost" when it is not a host name of at most 253
// characters.
std::string messageDomain(const std::string& fromAddress)
{
    const auto at = fromAddress.rfind('@');
    const std::string domain = at == std::string::npos ? std::string() : fromAddress.substr(at + 1);
    // Labels of letters, digits and inner hyphens, joined by single dots.
    bool ok = !domain.empty() && domain.size() <= 253;
    std::size_t label = 0;
    for (std::size_t i = 0; ok && i <= domain.size(); ++i) {
        // A dot put after the end closes the last label, so "club.example-" fails like "a-.b", and
        // so does a trailing dot.
        const char c = i < domain.size() ? domain[i] : '.';
        if (c == '.') {
            ok = label > 0 && domain[i - 1] != '-';
            label = 0;
        } else {
            ok = std::isalnum(static_cast<unsigned char>(c)) || (c == '-' && label > 0);
            ++label;
        }
    }
    return ok ? domain : "localhost";
}

// Four 32-bit random values as 8 hex digits each: 32 lower-case hex digits.
std::string randomMessageToken()
{
    static const char hex[] = "0123456789abcdef";
    std::string token;
    for (int i = 0; i < 4; ++i) {
        const quint32 v = QRandomGenerator::system()->generate();
        for (int shift = 28; shift >= 0; shift -= 4)
            token += hex[(v >> shift) & 15];
    }
    return token;
}

// A path gives its file name, while anything else keeps its text with ':' turned to '_'. Both are
// lower-cased: "C:/Web/Results.htm" gives "results.htm", and "Round:1" gives "round_1".
std::string contentIdFor(const std::string& entry)
{
    std::string id;
    if (entry.find_first_of("/\\") != std::string::npos) {
        id = getFilename(entry);
    } else {
        id = entry;
        std::replace(id.begin(), id.end(), ':', '_');
    }
    std::transform(id.begin(), id.end(), id.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return id;
}

} // namespace fairlog
