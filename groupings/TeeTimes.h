#pragma once

#include <string>

namespace fairlog {

struct Settings;

// The first tee time and the interval while the settings leave them unset.
inline constexpr int kDefaultStartTime = 360; // 6:00 AM
inline constexpr float kDefaultTeeInterval = 7.5f;

// Puts the defaults into the settings buffer where start_time or
// tee_interval is 0, as the groupings screen does when it opens.
void applyTeeTimeDefaults(Settings& settings);

// Minutes after midnight at which group `group` (from 1) tees off: the start
// plus (group - 1) intervals, plus 0.01, rounded halves to even, so a 7.5
// minute interval gives 367.51 -> 368 for group 2.
int teeTimeMinutes(int startTime, double interval, int group);

// The same from the settings (defaults where unset), shown as minutes_to_time.
int teeTimeMinutes(const Settings& settings, int group);
std::string teeTime(const Settings& settings, int group);

} // namespace fairlog
