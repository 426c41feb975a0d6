/*
 * Checks the tee-time arithmetic and the date-box conversion. A group's minute is the start plus
 * (group - 1) intervals, plus 0.01, then rounded, and it is shown as a 12-hour time with noon as
 * "12:00 N ". Typed dates become month-day-year, with missing parts taken from the current date.
 * Bad entries blank the box or leave it unchanged, and both beep.
 */
#include "groupings/DateEntry.h"
#include "groupings/TeeTimes.h"

#include "data/Records.h"

#include <gtest/gtest.h>

namespace fairlog {
namespace {

TEST(TeeTime, GroupsFollowTheStartAtTheInterval)
{
    struct Case {
        int start;
        float interval;
        int group;
        int minutes;
        const char* shown;
    };
    // Examples: 765 + 3 * 10 = 795 minutes is 13:15, shown as 01:15 PM; 1200 + 9 = 1209 is 20:09,
    // shown as 08:09 PM.
    const Case cases[] = {
        {0, 0.0f, 1, 360, "06:00 AM"},   // both unset: 6:00 AM and 7.5 minutes
        {0, 0.0f, 2, 368, "06:08 AM"},   // 367.51 rounds up
        {0, 0.0f, 3, 375, "06:15 AM"},   // 375.01
        {360, 7.5f, 5, 390, "06:30 AM"}, // 390.01
        {705, 7.5f, 3, 720, "12:00 N "}, // noon
        {765, 10.0f, 4, 795, "01:15 PM"}, {945, 8.0f, 1, 945, "03:45 PM"}, {1200, 9.0f, 2, 1209, "08:09 PM"},
    };
    for (const Case& c : cases) {
        Settings s;
        s.start_time = static_cast<std::int16_t>(c.start);
        s.tee_interval = c.interval;
        EXPECT_EQ(teeTimeMinutes(s, c.group), c.minutes) << c.start << " + " << c.group;
        EXPECT_EQ(teeTime(s, c.group), c.shown) << c.start << " + " << c.group;
    }
    // The 0.01 lifts a half minute over the even rounding: 367.5 alone would give 368 too,
    // but 382.5 (group 3 at 11.25) would give 382.
    EXPECT_EQ(teeTimeMinutes(360, 11.25, 3), 383);

    Settings unset;
    // The defaults fill only a zero start and a zero interval; values already set stay unchanged.
    applyTeeTimeDefaults(unset);
    EXPECT_EQ(unset.start_time, 360);
    EXPECT_EQ(unset.tee_interval, 7.5f);
    Settings set;
    set.start_time = 600;
    set.tee_interval = 9.0f;
    applyTeeTimeDefaults(set);
    EXPECT_EQ(set.start_time, 600);
    EXPECT_EQ(set.tee_interval, 9.0f);
}

TEST(EventDate, TypedEntriesBecomeMonthDayYear)
{
    struct Case {
        const char* typed;
        const char* result;
        bool beep;
    };
    // Using "12-11-26" as the current date: "D" means today. One or two digits give a day in the
    // current month and year, four give month and day, and six give the whole date. A month or day
    // out of range gives eight blanks. Any other length, including text already in dashed form,
    // leaves the box unchanged.
    const Case cases[] = {
        {"D", "12-11-26", false},
        {"7", "12-07-26", false},
        {"15", "12-15-26", false},
        {"0704", "07-04-26", false},
        {"070425", "07-04-25", false},
        {"123199", "12-31-99", false},
        {"1332", "        ", true}, // month 13
        {"0", "        ", true},    // day 0
        {"32", "        ", true},   // day 32
        {"0032", "        ", true}, // month 0
        {"XY", "        ", true},   // no number: day 0
        {"", "", true},             // nothing typed: beep, box unchanged
        {"123", "123", true},
        {"12345", "12345", true},
        {"0704261", "0704261", true},
        {"07-04-26", "07-04-26", true},
    };
    for (const Case& c : cases) {
        // The second argument is the current date that supplies the missing month and year.
        const DateEntry d = convertDateEntry(c.typed, "12-11-26");
        EXPECT_EQ(d.text, c.result) << '"' << c.typed << '"';
        EXPECT_EQ(d.beep, c.beep) << '"' << c.typed << '"';
    }
}

} // namespace
} // namespace fairlog
