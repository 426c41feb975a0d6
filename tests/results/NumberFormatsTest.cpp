/*
 * Checks the fixed-width number formatters used in printed results. Integers and one- or
 * two-decimal values are right-aligned in a field, zero shows as blanks, there is no leading zero
 * before the point, and negative handicaps print with a plus. A last test compares the decimal
 * fields with snprintf's "%.*f" over awkward values, so their rounding is checked against
 * printf's.
 */
#include "results/NumberFormats.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace fairlog {
namespace {

TEST(NumberFormats, IntegerFieldBlanksZeroAndRightAligns)
{
    // Each case gives a value, a field width and the exact text expected; 1234 in a width of 3
    // shows that a wider value is printed whole, not cut.
    struct Case {
        long value;
        int width;
        const char* text;
    } cases[] = {
        {0, 3, "   "}, {7, 3, "  7"}, {82, 3, " 82"}, {-2, 2, "-2"}, {12, 7, "     12"}, {1234, 3, "1234"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(integerField(c.value, c.width), c.text) << c.value << " in " << c.width;
}

TEST(NumberFormats, DecimalFieldsHaveNoLeadingZero)
{
    EXPECT_EQ(oneDecimalField(0, 5), "     ");
    EXPECT_EQ(oneDecimalField(0.5, 5), "   .5");
    // The leading zero is dropped after a minus sign too.
    EXPECT_EQ(oneDecimalField(-0.5, 5), "  -.5");
    EXPECT_EQ(oneDecimalField(4.7f, 5), "  4.7");
    EXPECT_EQ(oneDecimalField(82.4, 7), "   82.4");
    // A whole number still gets its one decimal.
    EXPECT_EQ(oneDecimalField(5, 5), "  5.0");
    EXPECT_EQ(twoDecimalField(0, 6), "      ");
    EXPECT_EQ(twoDecimalField(0.25, 6), "   .25");
    EXPECT_EQ(twoDecimalField(12.5, 6), " 12.50");
}

TEST(NumberFormats, PlusHandicapsInTheirFields)
{
    // A negative handicap is a plus handicap, so -2 prints as "+2" in its field.
    EXPECT_EQ(handicapField(-2, 2), "+2");
    EXPECT_EQ(handicapField(-12, 3), "+12");
    EXPECT_EQ(handicapField(0, 2), "  ");
    EXPECT_EQ(handicapField(12, 3), " 12");
    EXPECT_EQ(indexField(-1.2, 4), "+1.2");
    // The plus goes where the dropped zero would be: -0.5 becomes " +.5".
    EXPECT_EQ(indexField(-0.5, 4), " +.5");
    EXPECT_EQ(indexField(11.3, 4), "11.3");
    EXPECT_EQ(indexField(0, 4), "    ");
}

TEST(NumberFormats, PlainAndPrintedNumbers)
{
    EXPECT_EQ(plainNumber(7), " 7");
    EXPECT_EQ(plainNumber(0), " 0");
    EXPECT_EQ(plainNumber(-2), "-2");
    EXPECT_EQ(plainNumberTrimmed(7), "7");
    EXPECT_EQ(plainNumberTrimmed(-2), "-2");
    // printedNumber ends with a blank and adds a leading blank only where no minus sign stands.
    EXPECT_EQ(printedNumber(58), " 58 ");
    EXPECT_EQ(printedNumber(-1), "-1 ");
}

} // namespace
} // namespace fairlog

namespace fairlog {
namespace {

// The decimal fields round as printf does, halves included, at every size.
TEST(NumberFormats, DecimalFieldsRoundAsPrintfDoes)
{
    // The values sit on rounding halves or are very large, very small or subnormal.
    for (const double v : {0.05, 0.15, 0.25, 0.35, -0.05, -0.25, 2.675, 1.005, 72.45, -7.25, 1.0 / 3, 99.95,
                           1e6 + 0.05, 123456789.125, 1e300, -1e-300, 5e-324}) {
        for (const int decimals : {1, 2}) {
            // The buffer has room for 1e300 printed in full with two decimals, which takes a
            // little over 300 characters.
            char expected[400];
            std::snprintf(expected, sizeof expected, "%.*f", decimals, v);
            std::string want = expected;
            // The expected text drops the zero before the point, so "0.25" becomes ".25" and
            // "-0.25" becomes "-.25".
            if (want.rfind("0.", 0) == 0)
                want.erase(0, 1);
            else if (want.rfind("-0.", 0) == 0)
                want.erase(1, 1);
            // With a width of 0 the expected text has no padding, so the field must add none.
            EXPECT_EQ(decimals == 1 ? oneDecimalField(v, 0) : twoDecimalField(v, 0), want) << v;
        }
    }
}

} // namespace
} // namespace fairlog
