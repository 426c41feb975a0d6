#pragma once

#include <string>
#include <string_view>

namespace fairlog {

// Start-time text as typed (345, 1030, "3:45") to minutes after midnight.
// Times from 1:00 to 5:59 mean the afternoon; no digits or 0 gives 0.
int time_to_minutes(std::string_view text);

// Minutes after midnight to "hh:mm AM", "hh:mm PM" or "12:00 N " (noon).
std::string minutes_to_time(int minutes);

// What the start-time box shows once it is left: the digits as a time of day,
// "hh:mm AM/PM" on a 24-hour reading (345 -> "03:45 AM", 1530 -> "03:30 PM").
// Blank when there are no digits.
std::string tidyStartTime(std::string_view text);

} // namespace fairlog
