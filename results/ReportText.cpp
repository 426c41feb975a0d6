#include "results/ReportText.h"

#include "data/CodePage.h"
#include "data/Records.h"

#include <cstdint>

namespace fairlog {

std::string upperCp1252(std::string_view bytes)
{
    std::string out(bytes);
    for (char& ch : out) {
        const auto b = static_cast<std::uint8_t>(ch);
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
    while (e > 0 && (text[e - 1] == ' ' || text[e - 1] == '\0'))
        --e;
    return std::string(text.substr(0, e));
}

std::string lastFirst(const Player& p)
{
    return trimRight(p.last_name.raw()) + " " + trimRight(p.first_name.raw());
}

std::string firstLast(const Player& p)
{
    return trimRight(p.first_name.raw()) + " " + trimRight(p.last_name.raw());
}

} // namespace fairlog
