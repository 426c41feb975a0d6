/*
 * Formats numbers into right-aligned report fields. Zero gives an all-blank field. Decimals use a
 * point in any locale and drop a leading zero. Negative handicaps and indexes show a plus sign
 * instead of a minus.
 */
#include "results/NumberFormats.h"

#include <charconv>
#include <system_error>

namespace fairlog {
namespace {

std::string rightAligned(std::string text, int width)
{
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

std::string decimalField(double value, int width, int decimals)
{
    // Zero prints as blanks, not "0.0"; a negative width gives an empty string.
    if (value == 0)
        return std::string(static_cast<std::size_t>(width > 0 ? width : 0), ' ');
    // As printf's "%.*f" gives it, with a point whatever the locale.
    char buf[400];
    const auto made = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    // When the number does not fit the buffer, the text is empty and the field all blanks.
    std::string text(buf, made.ec == std::errc() ? made.ptr : buf);
    // No digit before the point for values below one: ".5", "-.5".
    if (text.rfind("0.", 0) == 0)
        text.erase(0, 1);
    else if (text.rfind("-0.", 0) == 0)
        text.erase(1, 1);
    // Text wider than the field is kept whole: 1234.5 in width 4 stays "1234.5".
    return rightAligned(text, width);
}

} // namespace

std::string integerField(long value, int width)
{
    std::string text;
    appendIntegerField(text, value, width);
    return text;
}

void appendIntegerField(std::string& out, long value, int width)
{
    const auto room = static_cast<std::size_t>(width > 0 ? width : 0);
    if (value == 0) {
        out.append(room, ' ');
        return;
    }
    char digits[24];
    const auto made = std::to_chars(digits, digits + sizeof digits, value);
    const auto length = static_cast<std::size_t>(made.ptr - digits);
    // A number longer than the field is written whole, widening it.
    if (length < room)
        out.append(room - length, ' ');
    out.append(digits, length);
}

std::string oneDecimalField(double value, int width)
{
    return decimalField(value, width, 1);
}

std::string twoDecimalField(double value, int width)
{
    return decimalField(value, width, 2);
}

std::string handicapField(long handicap, int width)
{
    if (handicap >= 0)
        return integerField(handicap, width);
    // A negative handicap shows its size after a plus: -3 in width 4 gives "  +3".
    return rightAligned("+" + std::to_string(-handicap), width);
}

std::string indexField(double index, int width)
{
    std::string text = oneDecimalField(index, width);
    // Only the sign changes: -2.5 becomes "+2.5", the padding untouched.
    if (const auto minus = text.find('-'); minus != std::string::npos)
        text[minus] = '+';
    return text;
}

std::string plainNumber(long value)
{
    // A blank stands where a minus would: 7 gives " 7", -7 gives "-7".
    return value < 0 ? std::to_string(value) : " " + std::to_string(value);
}

std::string plainNumberTrimmed(long value)
{
    return std::to_string(value);
}

std::string printedNumber(long value)
{
    return plainNumber(value) + " ";
}

} // namespace fairlog
