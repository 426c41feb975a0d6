#include "data/TimeText.h"

#include <cstdio>

namespace fairlog {
namespace {

std::string digitsOf(std::string_view text)
{
    std::string d;
    for (char c : text)
        if (c >= '0' && c <= '9')
            d += c;
    return d;
}

int valueOf(const std::string& digits)
{
    int v = 0;
    for (char c : digits) {
        v = v * 10 + (c - '0');
        if (v > 100000000)
            break;
    }
    return v;
}

} // namespace

int time_to_minutes(std::string_view text)
{
    std::string d = digitsOf(text);
    if (d.size() > 9)
        d.resize(9);
    if (valueOf(d) <= 0)
        return 0;
    if (d.size() == 1)
        d = "0" + d + "00";
    else if (d.size() == 2)
        d = valueOf(d) > 12 ? "0" + d + "0" : d + "00";
    else if (d.size() == 3)
        d = "0" + d;
    int minutes = 60 * valueOf(d.substr(0, 2)) + valueOf(d.substr(d.size() - 2));
    if (minutes < 360)
        minutes += 720;
    return minutes;
}

std::string minutes_to_time(int minutes)
{
    int h = minutes / 60;
    const int m = minutes - 60 * h;
    std::string suffix = (h < 6 || h > 11) ? " PM" : " AM";
    if (h > 12) {
        h -= 12;
        suffix = " PM";
    }
    if (h == 12 && m < 2)
        suffix = " N ";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d", h, m);
    return buf + suffix;
}

std::string tidyStartTime(std::string_view text)
{
    std::string d = digitsOf(text);
    if (d.empty())
        return {};
    if (d.size() > 4)
        d.resize(4);
    int h = 0;
    int m = 0;
    if (d.size() <= 2) {
        h = valueOf(d);
    } else {
        h = valueOf(d.substr(0, d.size() - 2));
        m = valueOf(d.substr(d.size() - 2));
    }
    // Out-of-range parts are carried as a clock would.
    h = (h + m / 60) % 24;
    m %= 60;
    const char* suffix = h < 12 ? "AM" : "PM";
    int shown = h % 12;
    if (shown == 0)
        shown = 12;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d %s", shown, m, suffix);
    return buf;
}

} // namespace fairlog
