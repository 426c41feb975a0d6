#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fairlog {

// Start-time text as typed (345, 1030, "3:45") to minutes after midnight.
// Times from 1:00 to 5:59 mean the afternoon; no digits or 0 gives 0.
int time_to_minutes(std::string_view text);

// Minutes after midnight to "hh:mm AM", "hh:mm PM" or "12:00 N " (noon).
std::string minutes_to_time(int minutes);

// The start time a box holds, in minutes after midnight, as "Sa&ve" stores
// it (time_to_minutes): digits as typed (345, 1030, 3:45) or a time as the
// box shows it ("03:45 PM"); 0 for a blank box or 0. Nothing for a time that
// is not one (9999, 0:30, 7:75) or lies outside 6:00 AM to 5:59 PM (1800).
std::optional<int> startTimeMinutes(std::string_view text);

// What the start-time box shows once it is left: the time that will be
// stored (345 -> "03:45 PM", 1030 -> "10:30 AM", 12 -> "12:00 N "), blank
// for none; nothing when startTimeMinutes refuses the text.
std::optional<std::string> tidyStartTime(std::string_view text);

// The start time's allowed values, as the box shows them beside it.
inline constexpr const char* kStartTimeRange = "6:00 AM to 5:59 PM (345 = 3:45 PM)";

} // namespace fairlog
