/*
 * Reads and words the number boxes of screens under a NumberRule: exactNumber takes the trimmed
 * text as one number, then checkedNumber applies the rule's plus sign, decimals, zero and range in
 * that order, and rangeText and rangeMessage word the range for the form.
 */
#include "screens/NumberRule.h"

#include "data/NumberScan.h"

#include <cmath>
#include <cstdio>

namespace fairlog {
namespace {

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::string fixed(double value, int decimals)
{
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
    return buf;
}

// Decimals written after the point of an exact number's text.
int decimalsOf(std::string_view text)
{
    const auto point = text.find('.');
    return point == std::string_view::npos ? 0 : static_cast<int>(text.size() - point - 1);
}

} // namespace

std::string rangeText(const NumberRule& rule)
{
    auto shown = [&rule](double v) {
        // With plusBelowZero, a minimum of -10 with one decimal shows as "+10.0".
        return rule.plusBelowZero && v < 0 ? "+" + fixed(-v, rule.decimals) : fixed(v, rule.decimals);
    };
    std::string text = shown(rule.min) + " to " + shown(rule.max);
    if (!rule.note.empty())
        text += " " + rule.note;
    return text;
}

std::optional<double> exactNumber(std::string_view text)
{
    const std::string_view t = trimmed(text);
    const NumberScan scan = scanNumber(t);
    // No box holds a number longer than twelve digits.
    if (scan.end != t.size() || scan.digits == 0 || scan.digits > 12)
        return std::nullopt;
    return scan.value;
}

std::optional<double> checkedNumber(std::string_view text, const NumberRule& rule)
{
    const std::string_view t = trimmed(text);
    if (t.empty())
        return rule.blankAllowed ? std::optional<double>(0.0) : std::nullopt;
    auto value = exactNumber(t);
    if (!value)
        return std::nullopt;
    // The value's own sign is dropped, so "+1.2" stores -1.2; a typed "+0" stays 0.
    if (rule.plusBelowZero && t.front() == '+' && *value != 0)
        *value = -std::fabs(*value);
    if (decimalsOf(t) > rule.decimals) {
        if (!rule.roundsExtra)
            return std::nullopt;
        // With one decimal, "70.26" has two: scaled by 10 to 702.6, rounded to 703, and divided
        // back to 70.3.
        const double scale = std::pow(10.0, rule.decimals);
        *value = std::round(*value * scale) / scale;
    }
    // Checked after rounding and before the range, so "0.04" with roundsExtra and one decimal
    // rounds to 0 and passes even under a range of 20.0 to 85.0.
    if (*value == 0 && rule.zeroAllowed)
        return 0.0;
    // A hair of tolerance, so 85.0 typed is within a range ending at 85.0.
    const double slack = 1e-9;
    if (*value < rule.min - slack || *value > rule.max + slack)
        return std::nullopt;
    return *value;
}

std::string rangeMessage(std::string_view what, const NumberRule& rule)
{
    return std::string(what) + " must be " + rangeText(rule) + ".";
}

} // namespace fairlog
