/*
 * Converts between the Windows-1252 bytes that records hold and UTF-8, by way of code points.
 * UTF-8 input goes through one decoder, decode, which is strict for decodeUtf8 and lenient
 * everywhere else. Code points leave through appendUtf8 as UTF-8, or through toByte as single
 * bytes. Runs of plain ASCII are copied as they stand, since both encodings agree on them.
 */
#include "data/CodePage.h"

#include <algorithm>

#include <cstdint>
#include <cstring>

namespace fairlog {
namespace {

// 0x80..0x9F of Windows-1252; 0 marks the five unassigned bytes.
constexpr char32_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Stands in for what malformed UTF-8 held; it has no single-byte form.
constexpr char32_t kMalformed = 0xFFFD;

// Writes one to four bytes depending on the size of the code point; for example, U+00E9 is below
// 0x800 and gives 0xC0 | (0xE9 >> 6) = 0xC3, then 0x80 | (0xE9 & 0x3F) = 0xA9.
void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes UTF-8. Strictly, malformed text gives nothing; otherwise a stray or
// broken byte gives kMalformed and the decoding goes on after it, and a
// sequence cut off at the end gives one kMalformed.
std::optional<std::u32string> decode(std::string_view utf8, bool strict)
{
    std::u32string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<std::uint8_t>(utf8[i]);
        std::size_t extra = 0;
        char32_t c = b;
        // Strict decoding takes only 0xF0 to 0xF7 as a four-byte lead; a higher byte falls to the
        // stray-byte branch and fails.
        if (b >= 0xF0 && (b < 0xF8 || !strict)) {
            extra = 3;
            c = b & 0x07;
        } else if (b >= 0xE0 && b < 0xF0) {
            extra = 2;
            c = b & 0x0F;
        } else if (b >= 0xC0 && b < 0xE0) {
            extra = 1;
            c = b & 0x1F;
        } else if (b >= 0x80) { // a stray continuation byte, or no lead byte at all
            if (strict)
                return std::nullopt;
            out += kMalformed;
            ++i;
            continue;
        }
        // The last byte this sequence needs is at i + extra; when that is past the end, the whole
        // tail gives one kMalformed and decoding stops.
        if (extra && i + extra >= utf8.size()) {
            if (strict)
                return std::nullopt;
            out += kMalformed;
            break;
        }
        bool ok = true;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto cb = static_cast<std::uint8_t>(utf8[i + k]);
            if ((cb & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            c = (c << 6) | (cb & 0x3F);
        }
        // Only the lead byte is skipped, so 0xC3 followed by 'A' gives kMalformed and then 'A'.
        if (!ok) {
            if (strict)
                return std::nullopt;
            out += kMalformed;
            ++i;
            continue;
        }
        out += c;
        i += extra + 1;
    }
    return out;
}

// Anything not found in kHigh becomes '?', including kMalformed and the C1 code points.
char toByte(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] != 0 && kHigh[i] == c)
            return static_cast<char>(0x80 + i);
    return '?';
}

} // namespace

bool hasCp1252Form(char32_t c)
{
    // '?' is its own byte, so it is told apart from the '?' that toByte gives for a character it
    // cannot map.
    return c != kMalformed && (c == '?' || toByte(c) != '?');
}

std::string lettersWithoutCp1252(std::string_view utf8)
{
    // Lenient decoding never gives nothing, so the dereference below holds; malformed bytes are
    // listed as kMalformed.
    const std::optional<std::u32string> text = decode(utf8, false);
    std::u32string found;
    for (char32_t c : *text)
        if (!hasCp1252Form(c) && found.find(c) == std::u32string::npos)
            found += c;
    return encodeUtf8(found);
}

void appendCp1252AsUtf8(std::string& out, std::string_view bytes)
{
    std::size_t at = 0;
    while (at < bytes.size()) {
        // Plain ASCII is the same in both: copied a run at a time, found
        // eight bytes at a time.
        std::size_t end = at;
        constexpr std::uint64_t kHighBits = 0x8080808080808080u;
        // Whole eight-byte words are tested for any high bit; the byte loop below then finds the
        // exact non-ASCII byte within the word where this loop stopped, and covers a tail shorter
        // than eight.
        for (std::uint64_t eight = 0; end + 8 <= bytes.size(); end += 8) {
            std::memcpy(&eight, bytes.data() + end, 8);
            if (eight & kHighBits)
                break;
        }
        while (end < bytes.size() && static_cast<std::uint8_t>(bytes[end]) < 0x80)
            ++end;
        out.append(bytes.data() + at, end - at);
        if (end == bytes.size())
            break;
        const auto b = static_cast<std::uint8_t>(bytes[end]);
        char32_t c = b;
        // An unassigned byte from 0x80 to 0x9F passes through as the C1 code point of the same
        // number, which toByte later turns into '?'.
        if (b < 0xA0)
            c = kHigh[b - 0x80] ? kHigh[b - 0x80] : char32_t(b);
        appendUtf8(out, c);
        at = end + 1;
    }
}

std::string cp1252ToUtf8(std::string_view bytes)
{
    std::string out;
    // Each non-ASCII byte grows to two or three bytes; the reserve allows one extra byte in eight,
    // and the string grows past it when needed.
    out.reserve(bytes.size() + bytes.size() / 8);
    appendCp1252AsUtf8(out, bytes);
    return out;
}

std::string utf8ToCp1252(std::string_view utf8)
{
    // Plain ASCII is the same in both.
    if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<std::uint8_t>(c) < 0x80; }))
        return std::string(utf8);
    const std::optional<std::u32string> text = decode(utf8, false); // never nothing when lenient
    std::string out;
    out.reserve(text->size());
    for (char32_t c : *text)
        out += toByte(c);
    return out;
}

std::optional<std::u32string> decodeUtf8(std::string_view utf8)
{
    return decode(utf8, true);
}

std::string encodeUtf8(std::u32string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text)
        appendUtf8(out, c);
    return out;
}

std::string printableText(std::string_view utf8)
{
    std::u32string text = *decode(utf8, false);
    // Tab and newline are below 0x20, so they are replaced as well.
    for (char32_t& c : text)
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F))
            c = kMalformed;
    return encodeUtf8(text);
}

} // namespace fairlog
