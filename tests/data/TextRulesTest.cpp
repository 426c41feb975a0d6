/*
 * Tests the text rules for typing and showing values. Start times become minutes after midnight,
 * with an hour such as 3 or 5 taken as afternoon, and are shown as hh:mm with AM, PM or N. Numbers
 * are read from their leading digits, rounded half to even and held within two thousand million;
 * floats get the fewest decimals; plus handicaps are stored below zero; key_filter decides per
 * input mode whether a key is taken, changed or refused with a beep.
 */
#include "data/KeyFilter.h"
#include "data/NumberText.h"
#include "data/TimeText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

using namespace fairlog;

TEST(TimeText, TypedStartTimesToMinutesAndBack)
{
    struct Case {
        const char* typed;
        int minutes;
        const char* shown; // when the screen is opened again
    };
    // "345" is 3 hours 45 minutes taken as afternoon: 15 * 60 + 45 = 945, shown as 03:45 PM. A
    // typed AM does not override this, and "45" reads as 4:50 PM, 16 * 60 + 50 = 1010. 12:00 and
    // 12:01 show N while 12:02 shows PM.
    const Case cases[] = {
        {"345", 945, "03:45 PM"},  {"1030", 630, "10:30 AM"}, {"12", 720, "12:00 N "},
        {"9", 540, "09:00 AM"},    {"45", 1010, "04:50 PM"},  {"10", 600, "10:00 AM"},
        {"0", 0, nullptr},         {"", 0, nullptr},          {"03:45 AM", 945, "03:45 PM"},
        {"559", 1079, "05:59 PM"}, {"600", 360, "06:00 AM"},  {"1201", 721, "12:01 N "},
        {"1202", 722, "12:02 PM"}, {"1145", 705, "11:45 AM"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(time_to_minutes(c.typed), c.minutes) << c.typed;
        // Blank and zero times have no shown form to check.
        if (c.shown) {
            EXPECT_EQ(minutes_to_time(c.minutes), c.shown) << c.typed;
        }
    }
}

TEST(TimeText, StartTimeBoxShowsWhatWillBeStoredAndRefusesOtherTimes)
{
    // Leaving the box shows the time saving stores (the afternoon rule
    // included), so the box never changes between leaving it and reopening.
    struct Case {
        const char* typed;
        std::optional<std::string> shown; // nothing: refused
        int minutes;
    };
    // 24-hour entries such as 1530 and 1759 are also accepted, blank or 0 leaves the box empty
    // with zero minutes, and 1800 is refused as past 5:59 PM.
    const Case cases[] = {
        {"430", "04:30 PM", 990},
        {"345", "03:45 PM", 945},
        {"9", "09:00 AM", 540},
        {"1530", "03:30 PM", 930},
        {"12", "12:00 N ", 720},
        {"1030", "10:30 AM", 630},
        {"3:45", "03:45 PM", 945},
        {"600", "06:00 AM", 360},
        {"1759", "05:59 PM", 1079},
        {"04:30 PM", "04:30 PM", 990},
        {"12:00 N ", "12:00 N ", 720},
        {"", "", 0},
        {"0", "", 0},
        // Not a time, or outside 6:00 AM to 5:59 PM.
        {"9999", std::nullopt, 0},
        {"1800", std::nullopt, 0},
        {"030", std::nullopt, 0},
        {"775", std::nullopt, 0},
        {"12345", std::nullopt, 0},
        {"ab", std::nullopt, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tidyStartTime(c.typed), c.shown) << c.typed;
        if (c.shown) {
            EXPECT_EQ(startTimeMinutes(c.typed), c.minutes) << c.typed;
            // Feeding the shown text back must give the same minutes, which keeps the box
            // unchanged on reopening.
            EXPECT_EQ(startTimeMinutes(*c.shown), c.minutes) << "reopened: " << c.typed;
        }
    }
}

TEST(NumberText, LeadingNumberAndRoundingHalvesToEven)
{
    EXPECT_EQ(leadingNumber("12abc"), 12);
    EXPECT_EQ(leadingNumber("  -7"), -7);
    EXPECT_DOUBLE_EQ(leadingNumber("7.5"), 7.5);
    EXPECT_EQ(leadingNumber(""), 0);
    // Text that does not start with a number, after leading spaces, reads as 0.
    EXPECT_EQ(leadingNumber("x12"), 0);
    // Halves go to the even neighbour: 12.5 to 12, 13.5 to 14, -2.5 to -2; anything past the half,
    // like 9.601, rounds normally.
    EXPECT_EQ(roundHalfEven(12.5), 12);
    EXPECT_EQ(roundHalfEven(13.5), 14);
    EXPECT_EQ(roundHalfEven(-2.5), -2);
    EXPECT_EQ(roundHalfEven(9.601), 10);
    EXPECT_EQ(wholeNumber("2.5"), 2);
    // The fewest decimals that give the float back, never an exponent, at
    // most nine.
    const struct {
        float value;
        const char* text;
    } floats[] = {{7.5f, "7.5"},     {2.8f, "2.8"},         {10.0f, "10"},         {-3.2f, "-3.2"},
                  {54.0f, "54"},     {0.1f, "0.1"},         {28.15f, "28.15"},     {1e-12f, "0.000000000"},
                  {123456.7f, "123456.7"}, {-0.05f, "-0.05"}};
    // 1e-12 rounds to zero at the nine-decimal cap yet keeps all nine places; 28.15 needs two
    // decimals to read back as the same float.
    for (const auto& c : floats)
        EXPECT_EQ(floatText(c.value), c.text) << c.value;
}

// A damaged record's total (1e300, infinity, NaN) must not turn into a number
// whose sums and differences overflow: it is held at two thousand million.
TEST(NumberText, RoundingHoldsValuesBeyondAnyScore)
{
    const struct {
        double value;
        long expected;
    } cases[] = {{1e300, 2'000'000'000},
                 {-1e300, -2'000'000'000},
                 {std::numeric_limits<double>::infinity(), 2'000'000'000},
                 {-std::numeric_limits<double>::infinity(), -2'000'000'000},
                 {std::numeric_limits<double>::quiet_NaN(), 0},
                 {1'999'999'999.0, 1'999'999'999},
                 {-3e9, -2'000'000'000}};
    for (const auto& c : cases)
        EXPECT_EQ(roundHalfEven(c.value), c.expected) << c.value;
    // Held at -2,000,000,000, the value leaves 147,483,648 of room above the 32-bit minimum, so
    // subtracting 66,788 stays exact.
    EXPECT_EQ(roundHalfEven(-1e300) - 66'788, -2'000'066'788L);
}

TEST(NumberText, PlusHandicapsShowAPlusSignAndReadBackBelowZero)
{
    struct Case {
        double stored;
        const char* handicap; // the whole number
        const char* index;
    };
    const Case cases[] = {
        {-1.2, "+1", "+1.2"}, {-1, "+1", "+1.0"}, {0, "0", "0.0"},       {12.4, "12", "12.4"},
        {-0.04, "0", "0.0"},  {54, "54", "54.0"}, {-10, "+10", "+10.0"},
    };
    for (const Case& c : cases) {
        // A stored -1.2 rounds to -1 and shows as +1 and +1.2; -0.04 rounds to zero and shows with
        // no sign.
        EXPECT_EQ(handicapText(roundHalfEven(c.stored)), c.handicap) << c.stored;
        EXPECT_EQ(indexText(c.stored), c.index) << c.stored;
        // Reading the index text back gives the stored value to one decimal; adding 0.0 turns the
        // negative zero from rounding -0.4 into plain zero.
        EXPECT_DOUBLE_EQ(plusNumber(c.index), std::round(c.stored * 10) / 10 + 0.0) << c.index;
    }
    // Typed: a plus sign or, as ever, a minus sign is a plus value.
    EXPECT_DOUBLE_EQ(plusNumber(" +2.5"), -2.5);
    EXPECT_DOUBLE_EQ(plusNumber("-2.5"), -2.5);
    EXPECT_DOUBLE_EQ(plusNumber("2.5"), 2.5);
    EXPECT_EQ(std::signbit(plusNumber("+0")), false);
    EXPECT_EQ(plusNumber(""), 0);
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
    // Upper raises é (0xE9) to É (0xC9) as well as ASCII letters. In this table refused keys beep
    // except Enter, which Digits and FreeText refuse silently; Decimal takes - but not +, while
    // SignedDigits and SignedDecimal take +.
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
        {M::SignedDigits, U'+', true, U'+', false},  {M::SignedDecimal, U'+', true, U'+', false},
        {M::SignedDecimal, U'.', true, U'.', false}, {M::SignedDecimal, U'x', false, U'x', true},
        {M::Decimal, U'+', false, U'+', true},
    };
    for (const Case& c : cases) {
        const KeyDecision d = key_filter(c.mode, c.in);
        const int mode = static_cast<int>(c.mode);
        EXPECT_EQ(d.accept, c.accept) << mode << " " << int(c.in);
        EXPECT_EQ(d.beep, c.beep) << mode << " " << int(c.in);
        // The output character is only checked for accepted keys.
        if (d.accept) {
            EXPECT_EQ(d.ch, c.out) << mode << " " << int(c.in);
        }
    }
}
