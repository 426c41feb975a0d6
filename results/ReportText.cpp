/*
 * Text helpers for the results reports. They upper-case Windows-1252 bytes, and UTF-8 by a round
 * trip through that code page. They also escape text for HTML, trim trailing padding, and join a
 * player's two fixed-width name fields in either order. Each helper works on its own copy and
 * returns a new string. The name helpers trim both fields the same way trimRight does, then join
 * them with one space.
 */
#include "results/ReportText.h"

#include "data/CodePage.h"
#include "data/Records.h"

#include <cstdint>
#include <string_view>

namespace fairlog {

std::string upperCp1252(std::string_view bytes)
{
    std::string out(bytes);
    for (char& ch : out) {
        const auto b = static_cast<std::uint8_t>(ch);
        // ASCII lower case moves down by 0x20, e.g. 'a' (0x61) becomes 'A' (0x41). Bytes outside
        // the listed cases, such as digits and letters already upper case, pass through unchanged.
        if (b >= 'a' && b <= 'z')
            ch = static_cast<char>(b - 0x20);
        else if (b >= 0xE0 && b <= 0xFE && b != 0xF7)
            ch = static_cast<char>(b - 0x20);
        else if (b == 0x9A || b == 0x9C || b == 0x9E) // š œ ž
            ch = static_cast<char>(b - 0x10);
        else if (b == 0xFF) // ÿ
            ch = static_cast<char>(0x9F);
    }
    return out;
}

std::string upperUtf8(std::string_view utf8)
{
    // Converted to Windows-1252, upper-cased byte by byte, then converted back, so accented
    // letters follow the same table as upperCp1252.
    return cp1252ToUtf8(upperCp1252(utf8ToCp1252(utf8)));
}

std::string htmlEscape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        switch (ch) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += ch;
        }
    }
    return out;
}

std::string trimRight(std::string_view text)
{
    std::size_t e = text.size();
    // Spaces and NULs both count as padding; an all-blank text gives an empty string.
    while (e > 0 && (text[e - 1] == ' ' || text[e - 1] == '\0'))
        --e;
    return std::string(text.substr(0, e));
}

namespace {

// The stored name without its trailing blanks (or NULs).
template <std::size_t N>
std::string_view rightTrimmed(const FixedText<N>& name)
{
    // Scans back from the fixed width N, so a name that fills the field keeps all N bytes. The
    // view points into the record, which must outlive it.
    std::size_t e = N;
    while (e > 0 && (name.bytes[e - 1] == ' ' || name.bytes[e - 1] == '\0'))
        --e;
    return {name.bytes.data(), e};
}

std::string joined(std::string_view a, std::string_view b)
{
    std::string s;
    s.reserve(a.size() + 1 + b.size());
    s.append(a).append(1, ' ').append(b);
    return s;
}

} // namespace

std::string lastFirst(const Player& p)
{
    return joined(rightTrimmed(p.last_name), rightTrimmed(p.first_name));
}

std::string firstLast(const Player& p)
{
    return joined(rightTrimmed(p.first_name), rightTrimmed(p.last_name));
}

} // namespace fairlog
