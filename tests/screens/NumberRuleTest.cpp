/*
 * Checks that checkedNumber accepts a text only when all of it, apart from surrounding blanks, is
 * one number within the rule's bounds, and returns that number or nothing. The four rules differ
 * in their flags. For example, rating rounds "70.26" to 70.3 and takes blank or "0" as 0.0
 * although 0 is below its minimum of 20, while index refuses "12.34" and pct refuses both blank
 * and "0". The same rules then show how rangeText and rangeMessage print the bounds.
 */
#include "screens/NumberRule.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

namespace fairlog {

TEST(NumberRule, WholeTextMustBeANumberWithinItsRange)
{
    NumberRule rating{20.0, 85.0, 1, true, true, true, "(blank: not rated)"};
    NumberRule index{-10.0, 54.0, 1, false, true, false, ""};
    NumberRule port{1, 65535, 0, false, true, true, "(blank: 21)"};
    NumberRule pct{1, 100, 0, false, false, false, ""};
    struct Case {
        const NumberRule& rule;
        const char* text;
        std::optional<double> value;
    };
    const Case cases[] = {
        {rating, "70.26", 70.3},
        {rating, "abc7.5.5", std::nullopt},
        {rating, "7.5", std::nullopt},
        {rating, " 85 ", 85.0},
        {rating, "", 0.0},
        {rating, "0", 0.0},
        {rating, "85.1", std::nullopt},
        {index, "-10.0", -10.0},
        {index, "abc-+99.9.9", std::nullopt},
        {index, "-99.9", std::nullopt},
        {index, "12.34", std::nullopt},
        {index, "54", 54.0},
        {index, "-", std::nullopt},
        {port, "21sec", std::nullopt},
        {port, "65535", 65535.0},
        {port, "65536", std::nullopt},
        {pct, "250", std::nullopt},
        {pct, "", std::nullopt},
        {pct, "0", std::nullopt},
        {pct, "100", 100.0},
    };
    // On refusal checkedNumber returns std::nullopt, so a refused text and an accepted 0.0 compare
    // differently.
    for (const Case& c : cases)
        EXPECT_EQ(checkedNumber(c.text, c.rule), c.value) << c.text;

    // The bounds are printed with one decimal, the rule's decimals, and the suffix is appended
    // only when the rule has one; index has none, so nothing follows "54.0".
    EXPECT_EQ(rangeText(rating), "20.0 to 85.0 (blank: not rated)");
    EXPECT_EQ(rangeText(index), "-10.0 to 54.0");
    // For pct, with no decimals, the message prints "1 to 100" without a decimal point.
    EXPECT_EQ(rangeMessage("Percentage", pct), "Percentage must be 1 to 100.");
}

} // namespace fairlog
