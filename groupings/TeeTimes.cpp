/*
 * Turns the settings' first tee time and interval into a group's tee time in minutes or as text,
 * using the defaults wherever a setting is 0. applyTeeTimeDefaults writes those defaults into the
 * settings, while the settings overload only uses them for its own result.
 */
#include "groupings/TeeTimes.h"

#include "data/NumberText.h"
#include "data/Records.h"
#include "data/TimeText.h"

namespace fairlog {

void applyTeeTimeDefaults(Settings& settings)
{
    if (settings.start_time == 0)
        settings.start_time = kDefaultStartTime;
    if (settings.tee_interval == 0.0f)
        settings.tee_interval = kDefaultTeeInterval;
}

int teeTimeMinutes(int startTime, double interval, int group)
{
    // The 0.01 breaks exact halves upward: group 4 at 7.5 minutes gives 382.5, which alone would
    // round to 382, but 382.51 gives 383.
    return static_cast<int>(roundHalfEven((group - 1) * interval + 0.01 + startTime));
}

int teeTimeMinutes(const Settings& settings, int group)
{
    const int start = settings.start_time != 0 ? settings.start_time : kDefaultStartTime;
    const float interval = settings.tee_interval != 0.0f ? settings.tee_interval : kDefaultTeeInterval;
    return teeTimeMinutes(start, static_cast<double>(interval), group);
}

std::string teeTime(const Settings& settings, int group)
{
    return minutes_to_time(teeTimeMinutes(settings, group));
}

} // namespace fairlog
