#include "data/KeyFilter.h"
#include "data/NumberText.h"
#include "data/TimeText.h"

#include <gtest/gtest.h>

using namespace fairlog;

TEST(TimeText, TypedStartTimesToMinutesAndBack)
{
    struct Case {
        const char* typed;
        int minutes;
        const char* shown; // when the screen is opened again
    };
    const Case cases[] = {
        {"345", 945, "03:45 PM"},  {"1030", 630, "10:30 AM"}, {"12", 720, "12:00 N "},
        {"9", 540, "09:00 AM"},    {"45", 1010, "04:50 PM"},  {"10", 600, "10:00 AM"},
        {"0", 0, nullptr},         {"", 0, nullptr},          {"03:45 AM", 945, "03:45 PM"},
        {"559", 1079, "05:59 PM"}, {"600", 360, "06:00 AM"},  {"1201", 721, "12:01 N "},
        {"1202", 722, "12:02 PM"}, {"1145", 705, "11:45 AM"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(time_to_minutes(c.typed), c.minutes) << c.typed;
        if (c.shown) {
            EXPECT_EQ(minutes_to_time(c.minutes), c.shown) << c.typed;
        }
    }
}

TEST(TimeText, StartTimeBoxIsTidiedWhenLeft)
{
    struct Case {
        const char* typed;
        const char* tidied;
    };
    for (const Case& c :
         {Case{"345", "03:45 AM"}, Case{"9", "09:00 AM"}, Case{"1530", "03:30 PM"}, Case{"12", "12:00 PM"},
          Case{"1030", "10:30 AM"}, Case{"3:45", "03:45 AM"}, Case{"", ""}, Case{"ab", ""}}) {
        EXPECT_EQ(tidyStartTime(c.typed), c.tidied) << c.typed;
    }
}

TEST(NumberText, LeadingNumberAndRoundingHalvesToEven)
{
    EXPECT_EQ(leadingNumber("12abc"), 12);
    EXPECT_EQ(leadingNumber("  -7"), -7);
    EXPECT_DOUBLE_EQ(leadingNumber("7.5"), 7.5);
    EXPECT_EQ(leadingNumber(""), 0);
    EXPECT_EQ(leadingNumber("x12"), 0);
    EXPECT_EQ(roundHalfEven(12.5), 12);
    EXPECT_EQ(roundHalfEven(13.5), 14);
    EXPECT_EQ(roundHalfEven(-2.5), -2);
    EXPECT_EQ(roundHalfEven(9.601), 10);
    EXPECT_EQ(wholeNumber("2.5"), 2);
    EXPECT_EQ(floatText(7.5f), "7.5");
    EXPECT_EQ(floatText(2.8f), "2.8");
}

TEST(KeyFilter, ModesAcceptRefuseAndTransform)
{
    using M = KeyMode;
    struct Case {
        KeyMode mode;
        char32_t in;
        bool accept;
        char32_t out;
        bool beep;
    };
    const Case cases[] = {
        {M::Upper, U'a', true, U'A', false},         {M::Upper, U'7', true, U'7', false},
        {M::Upper, 0xE9, true, 0xC9, false},         {M::Digits, U'7', true, U'7', false},
        {M::Digits, U'a', false, U'a', true},        {M::Digits, U'.', false, U'.', true},
        {M::Digits, U'-', false, U'-', true},        {M::Digits, kTab, true, kTab, false},
        {M::Decimal, U'.', true, U'.', false},       {M::Decimal, U'-', true, U'-', false},
        {M::Decimal, U'x', false, U'x', true},       {M::UpperNoDigits, U'b', true, U'B', false},
        {M::UpperNoDigits, U'4', false, U'4', true}, {M::SignedDigits, U'-', true, U'-', false},
        {M::SignedDigits, U'9', true, U'9', false},  {M::SignedDigits, U'.', false, U'.', true},
        {M::SignedDigits, U'a', false, U'a', true},  {M::FreeText, U'a', true, U'a', false},
        {M::FreeText, U'@', true, U'@', false},      {M::Digits, kEnter, false, kEnter, false},
        {M::FreeText, kEnter, false, kEnter, false}, {M::Decimal, kBackspace, true, kBackspace, false},
    };
    for (const Case& c : cases) {
        const KeyDecision d = key_filter(c.mode, c.in);
        const int mode = static_cast<int>(c.mode);
        EXPECT_EQ(d.accept, c.accept) << mode << " " << int(c.in);
        EXPECT_EQ(d.beep, c.beep) << mode << " " << int(c.in);
        if (d.accept) {
            EXPECT_EQ(d.ch, c.out) << mode << " " << int(c.in);
        }
    }
}
