#include "data/NumberText.h"

#include "data/NumberScan.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace fairlog {

NumberScan scanNumber(std::string_view text, std::size_t from)
{
    std::size_t i = from;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    NumberScan scan;
    bool point = false;
    double scale = 1;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            ++scan.digits;
            if (point) {
                scale /= 10;
                scan.value += (c - '0') * scale;
            } else {
                scan.value = scan.value * 10 + (c - '0');
            }
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (negative)
        scan.value = -scan.value;
    scan.end = i;
    return scan;
}

double leadingNumber(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    return scanNumber(text, i).value;
}

long roundHalfEven(double value)
{
    // A number read from a damaged file may be anything: nothing outside two
    // thousand million reaches the arithmetic, and not-a-number counts as 0.
    constexpr double kLimit = 2e9;
    if (std::isnan(value))
        return 0;
    value = std::clamp(value, -kLimit, kLimit);
    // lrint rounds halves to even in the default rounding mode.
    return std::lrint(value);
}

std::string numberText(long value)
{
    char buf[24];
    std::snprintf(buf, sizeof buf, value < 0 ? "%ld" : " %ld", value);
    return buf;
}

std::string floatText(float value)
{
    // Fixed notation with as few decimals as give the value back: a number
    // box never shows an exponent (10 is "10", not "1e+01").
    // Written and read back without the locale: the point is always ".".
    std::array<char, 64> buf{};
    char* end = buf.data();
    for (int decimals = 0; decimals <= 9; ++decimals) {
        end = std::to_chars(buf.data(), buf.data() + buf.size(), static_cast<double>(value),
                            std::chars_format::fixed, decimals)
                  .ptr;
        float back = 0;
        std::from_chars(buf.data(), end, back);
        if (back == value)
            break;
    }
    return std::string(buf.data(), end);
}

std::string handicapText(long handicap)
{
    return handicap < 0 ? "+" + std::to_string(-handicap) : std::to_string(handicap);
}

std::string indexText(double index)
{
    // Rounded to tenths first, so -0.04 is "0.0" and never "+0.0".
    const long tenths = roundHalfEven(index * 10.0);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s%ld.%ld", tenths < 0 ? "+" : "", std::labs(tenths) / 10,
                  std::labs(tenths) % 10);
    return buf;
}

double plusNumber(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first != std::string_view::npos && text[first] == '+') {
        const double value = leadingNumber(text.substr(first + 1));
        return value == 0 ? 0.0 : -std::fabs(value);
    }
    return leadingNumber(text);
}

} // namespace fairlog
