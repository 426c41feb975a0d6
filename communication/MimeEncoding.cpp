/*
 * Encodes text for mail messages: base64 bodies broken into lines, encoded-word headers,
 * quoted-printable bodies with CRLF line ends, RFC 2231 parameters and percent-escaped id tokens.
 * base64Run is the shared core of encodeBase64 and headerText, and crlfLines prepares the text for
 * quotedPrintable. needsEncoding flags a "--" at a line start or a line over 998 characters.
 */
#include "communication/MimeEncoding.h"

#include <algorithm>
#include <cstdio>

namespace fairlog {
namespace {

constexpr const char* kCrlf = "\r\n";
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kHex[] = "0123456789ABCDEF";

std::string percent(unsigned char c)
{
    // For example, 0xE9 gives "%E9": the high nibble 14 picks 'E' and the low nibble 9 picks '9'.
    return std::string("%") + kHex[c >> 4] + kHex[c & 15];
}

bool isLetterOrDigit(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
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

std::string base64Run(std::string_view bytes)
{
    std::string out;
    // Each started group of three bytes takes four characters: 5 bytes need (5+2)/3*4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // Three bytes are packed into 24 bits and read out as four 6-bit indexes.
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
        // A tail of one or two bytes is padded with zero bits. One byte gives two characters and
        // "==", two bytes give three characters and "=".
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

std::string headerText(const std::string& utf8)
{
    if (isAscii(utf8))
        return utf8;
    // Encoded words of whole UTF-8 characters, at most 45 bytes each (60
    // base64 characters), folded onto continuation lines.
    std::string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        // 45 bytes is a multiple of three, so no padding appears inside a word unless it is
        // shortened.
        std::size_t end = std::min(utf8.size(), i + 45);
        // Steps back over UTF-8 continuation bytes (10xxxxxx) so that no character is split
        // between words.
        while (end < utf8.size() && end > i && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80)
            --end;
        // Each later word goes on a continuation line that starts with a blank.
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
        // A lone CR, a lone LF and a CRLF each become one CRLF.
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
    const std::string text = crlfLines(utf8);
    std::string out;
    std::string line;
    auto encoded = [](unsigned char c) { return std::string("=") + kHex[c >> 4] + kHex[c & 15]; };
    auto put = [&](std::string piece) {
        // A soft break "=" keeps each line within 76 characters: at most 75 plus the "=".
        if (line.size() + piece.size() > 75) {
            out += line + "=\r\n";
            line.clear();
        }
        // A line beginning "--" could be read as a part's boundary.
        if (line.empty() && piece == "-")
            piece = encoded('-');
        line += piece;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            // A blank at a line's end would be lost on the way: encode it.
            if (!line.empty() && (line.back() == ' ' || line.back() == '\t')) {
                const auto last = static_cast<unsigned char>(line.back());
                line.pop_back();
                put(encoded(last));
            }
            out += line + kCrlf;
            line.clear();
            // Skips the LF of the pair already written.
            ++i;
        } else if ((c >= 33 && c <= 126 && c != '=') || c == ' ' || c == '\t') {
            // A leading dot is left to the transport's dot-stuffing.
            put(std::string(1, static_cast<char>(c)));
        } else {
            // All other bytes, "=" included, become "=XX".
            put(encoded(c));
        }
    }
    // The last line gets no CRLF added.
    out += line;
    return out;
}

bool needsEncoding(std::string_view text)
{
    std::size_t run = 0;
    bool lineStart = true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A "--" at a line start could be read as a part's boundary.
        if (lineStart && c == '-' && i + 1 < text.size() && text[i + 1] == '-')
            return true;
        // run counts the characters since the last line break; more than 998 exceeds the mail line
        // limit.
        lineStart = c == '\n' || c == '\r';
        run = lineStart ? 0 : run + 1;
        if (run > 998)
            return true;
    }
    return false;
}

std::string headerParameter(const std::string& name, const std::string& utf8)
{
    // Quotes and backslashes, which a quoted value would have to escape, go
    // the encoded way too: some mail readers mistake an escaped quote.
    const bool plain = std::all_of(utf8.begin(), utf8.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return c >= 0x20 && c < 0x7F && c != '"' && c != '\\';
    });
    if (plain)
        return name + "=\"" + utf8 + "\"";
    // Otherwise the RFC 2231 form is used: "name*=utf-8''", then every byte outside letters,
    // digits and the listed marks is percent-escaped. For example, "ä" (UTF-8 C3 A4) gives
    // "%C3%A4".
    std::string out = name + "*=utf-8''";
    for (char ch : utf8) {
        const auto c = static_cast<unsigned char>(ch);
        if (isLetterOrDigit(c) || std::string_view("!#$&+-.^_`|~").find(ch) != std::string_view::npos)
            out += ch;
        else
            out += percent(c);
    }
    return out;
}

std::string idToken(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // A dot stands alone between other characters, never first or last.
        const bool innerDot = c == '.' && i > 0 && i + 1 < text.size() && text[i - 1] != '.';
        if (isLetterOrDigit(c) || c == '-' || c == '_' || innerDot)
            out += static_cast<char>(c);
        else
            out += percent(c);
    }
    return out;
}

} // namespace fairlog
