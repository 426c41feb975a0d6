/*
 * Reads typed start times into minutes after midnight and writes minutes back as clock text.
 * Digits are completed to hhmm by completedToHhmm, and times before 6:00 are moved to the
 * afternoon; startTimeMinutes adds the validation a box needs and then defers to time_to_minutes
 * so the check and the saved value agree.
 */
#include "data/TimeText.h"

#include <cstdio>
#include <string>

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
        // Stops once past 100,000,000, so a long digit run can never overflow an int.
        if (v > 100000000)
            break;
    }
    return v;
}

// Typed digits completed to hhmm: "7" is 0700, "13" is 0130, "11" is 1100, "830" is 0830.
std::string completedToHhmm(std::string d)
{
    if (d.size() == 1)
        d = "0" + d + "00";
    else if (d.size() == 2)
        d = valueOf(d) > 12 ? "0" + d + "0" : d + "00";
    else if (d.size() == 3)
        d = "0" + d;
    return d;
}

} // namespace

int time_to_minutes(std::string_view text)
{
    std::string d = digitsOf(text);
    if (d.size() > 9)
        d.resize(9);
    if (valueOf(d) <= 0)
        return 0;
    d = completedToHhmm(d);
    // Only the first two and last two digits are read, so "123456" gives 12:56.
    int minutes = 60 * valueOf(d.substr(0, 2)) + valueOf(d.substr(d.size() - 2));
    // For example "345" becomes 0345, 225 minutes, then 945, which is 3:45 PM.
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
    // 12:00 and 12:01 show as noon; 12:02 is PM.
    if (h == 12 && m < 2)
        suffix = " N ";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d", h, m);
    return buf + suffix;
}

std::optional<int> startTimeMinutes(std::string_view text)
{
    std::string t(text);
    while (!t.empty() && t.back() == ' ')
        t.pop_back();
    // The suffix the box itself shows; the digits decide, as on saving.
    for (const char* suffix : {" AM", " PM", " N"}) {
        const std::string_view sv(suffix);
        if (t.size() >= sv.size() && t.compare(t.size() - sv.size(), sv.size(), sv) == 0) {
            t.resize(t.size() - sv.size());
            break;
        }
    }
    std::string d;
    for (char c : t) {
        if (c >= '0' && c <= '9')
            d += c;
        else if (c != ':' && c != '.' && c != ' ')
            return std::nullopt;
    }
    if (d.empty())
        return t.find_first_not_of(' ') == std::string::npos ? std::optional<int>(0) : std::nullopt;
    if (d.size() > 4)
        return std::nullopt;
    if (valueOf(d) == 0)
        return 0;
    d = completedToHhmm(d); // as time_to_minutes reads them
    const int h = valueOf(d.substr(0, 2));
    const int m = valueOf(d.substr(2));
    // Hour 0 is refused, so 0:30 fails here, as do minutes over 59.
    if (h < 1 || h > 23 || m > 59)
        return std::nullopt;
    const int minutes = time_to_minutes(d);
    // 1800 gives 1080 minutes, one past 5:59 PM, and is refused.
    if (minutes < 6 * 60 || minutes > 17 * 60 + 59)
        return std::nullopt;
    return minutes;
}

std::optional<std::string> tidyStartTime(std::string_view text)
{
    const auto minutes = startTimeMinutes(text);
    if (!minutes)
        return std::nullopt;
    return *minutes > 0 ? minutes_to_time(*minutes) : std::string();
}

} // namespace fairlog
