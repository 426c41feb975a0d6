#include "data/NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace fairlog {

double leadingNumber(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    double value = 0;
    bool point = false;
    double scale = 1;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            if (point) {
                scale /= 10;
                value += (c - '0') * scale;
            } else {
                value = value * 10 + (c - '0');
            }
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    return negative ? -value : value;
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
    char buf[32];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(value));
        float back = 0;
        std::sscanf(buf, "%f", &back);
        if (back == value)
            break;
    }
    return buf;
}

} // namespace fairlog
