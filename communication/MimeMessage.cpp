#include "communication/MimeMessage.h"

#include <QFile>

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace fairlog {
namespace {

constexpr const char* kCrlf = "\r\n";
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string trim(const std::string& s)
{
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos)
        return {};
    const auto e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

// Plain base64 without line breaks.
std::string base64Run(std::string_view bytes)
{
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                           (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                           static_cast<unsigned char>(bytes[i + 2]);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        unsigned v = static_cast<unsigned>(static_cast<unsigned char>(bytes[i])) << 16;
        if (rest == 2)
            v |= static_cast<unsigned>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// A file name as a quoted header parameter.
std::string quotedName(const std::string& name)
{
    std::string shown = isAscii(name) ? name : headerText(name);
    std::string out = "\"";
    for (char c : shown) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

// The sender's name in quotes; as encoded words (which may not stand in
// quotes) when it holds letters outside ASCII.
std::string displayName(const std::string& name)
{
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

bool longLine(std::string_view text)
{
    std::size_t run = 0;
    for (char c : text) {
        run = (c == '\n' || c == '\r') ? 0 : run + 1;
        if (run > 998)
            return true;
    }
    return false;
}

} // namespace

bool holdsLineBreak(std::string_view text)
{
    return text.find_first_of("\r\n") != std::string_view::npos;
}

bool isAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string encodeBase64(std::string_view bytes)
{
    const std::string run = base64Run(bytes);
    std::string out;
    std::string line;
    for (std::size_t i = 0; i < run.size(); i += 4) {
        // A line holding more than 64 characters is ended before the next group.
        if (line.size() > 64) {
            out += line + kCrlf;
            line.clear();
        }
        line.append(run, i, 4);
    }
    out += line + kCrlf;
    return out;
}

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

std::string encodeFile(const std::string& path, const std::string& contentId, const std::string& boundary)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {};
    const std::string name = quotedName(getFilename(path));
    std::string part;
    part += kCrlf;
    part += "--" + boundary + kCrlf;
    part += "Content-Type: application/octet-stream; name=" + name + kCrlf;
    part += "Content-ID: <" + contentId + ">" + kCrlf;
    part += "Content-Transfer-Encoding: base64";
    part += kCrlf;
    part += "Content-Disposition: attachment; filename=" + name + kCrlf;
    part += kCrlf;
    part += encodeBase64(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    return part;
}

std::string mailDate(const std::tm& t)
{
    static const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s, %02d %s %04d %02d:%02d:%02d", days[((t.tm_wday % 7) + 7) % 7],
                  t.tm_mday % 100, months[((t.tm_mon % 12) + 12) % 12], (t.tm_year + 1900) % 10000,
                  t.tm_hour % 100, t.tm_min % 100, t.tm_sec % 100);
    return buf;
}

std::string headerText(const std::string& utf8)
{
    if (isAscii(utf8))
        return utf8;
    // Encoded words of whole UTF-8 characters, at most 45 bytes each (60
    // base64 characters), folded onto continuation lines.
    std::string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        std::size_t end = std::min(utf8.size(), i + 45);
        while (end < utf8.size() && end > i && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80)
            --end;
        if (!out.empty())
            out += "\r\n ";
        out += "=?UTF-8?B?" + base64Run(std::string_view(utf8).substr(i, end - i)) + "?=";
        i = end;
    }
    return out;
}

std::string crlfLines(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 40);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += kCrlf;
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else if (text[i] == '\n') {
            out += kCrlf;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string quotedPrintable(std::string_view utf8)
{
    static const char hex[] = "0123456789ABCDEF";
    const std::string text = crlfLines(utf8);
    std::string out;
    std::string line;
    auto put = [&](const std::string& piece) {
        if (line.size() + piece.size() > 75) {
            out += line + "=\r\n";
            line.clear();
        }
        line += piece;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            // A blank at a line's end would be lost on the way: encode it.
            if (!line.empty() && (line.back() == ' ' || line.back() == '\t')) {
                const char last = line.back();
                line.pop_back();
                put(std::string("=") + hex[static_cast<unsigned char>(last) >> 4] +
                    hex[static_cast<unsigned char>(last) & 15]);
            }
            out += line + kCrlf;
            line.clear();
            ++i;
        } else if ((c >= 33 && c <= 126 && c != '=') || c == ' ' || c == '\t') {
            // A leading dot is left to the transport's dot-stuffing.
            put(std::string(1, static_cast<char>(c)));
        } else {
            put(std::string("=") + hex[c >> 4] + hex[c & 15]);
        }
    }
    out += line;
    return out;
}

std::string composeMessage(const MailContent& m)
{
    const bool plainBody = isAscii(m.body) && !longLine(m.body);
    std::string s;
    s += "From: " + displayName(m.fromName) + " <" + m.fromAddress + ">" + kCrlf;
    s += "Date: " + mailDate(m.date) + kCrlf;
    s += "To: undisclosed recipients";
    s += kCrlf;
    s += "Subject: " + headerText(m.subject) + kCrlf;
    s += getMimeHeader(kMimeBoundary, plainBody);
    s += kCrlf;
    s += (plainBody ? crlfLines(m.body) : quotedPrintable(m.body)) + kCrlf;
    for (const auto& [contentId, path] : m.attachments)
        s += encodeFile(path, contentId, kMimeBoundary);
    s += kCrlf;
    s += std::string("--") + kMimeBoundary + "--" + kCrlf;
    return s;
}

std::vector<std::string> splitRecipients(const std::string& list)
{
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

std::string greetingName(const std::string& fromAddress)
{
    const auto at = fromAddress.find('@');
    return at == std::string::npos ? fromAddress : fromAddress.substr(at + 1);
}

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
