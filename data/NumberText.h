#pragma once

#include <string>
#include <string_view>

namespace fairlog {

// The number at the start of a box's text, as the screens read numbers:
// leading blanks skipped, an optional sign, digits with one decimal point;
// blank or non-numeric text gives 0 ("12abc" gives 12, "-7" gives -7).
double leadingNumber(std::string_view text);

// Nearest whole number, halves to the even one (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
// Values beyond +-2e9 count as +-2e9, not-a-number as 0.
long roundHalfEven(double value);

// A whole-number setting from a box: leadingNumber, rounded halves to even.
inline int wholeNumber(std::string_view text)
{
    return static_cast<int>(roundHalfEven(leadingNumber(text)));
}

// A whole number as the lists show record numbers: a blank takes the place of
// the sign of a positive number (7 -> " 7", -7 -> "-7").
std::string numberText(long value);

// Shortest plain text for a stored single-precision value, never with an
// exponent (7.5f -> "7.5", 10.0f -> "10", 0.5f -> "0.5").
std::string floatText(float value);

// A handicap or handicap index below 0 is a plus one: it is shown with a
// plus sign ("+1", "+1.2") everywhere a person reads it, and stored negative
// as ever. handicapText: a whole number ("+1", "0", "12"); indexText: one
// decimal ("+1.2", "0.0", "12.4").
std::string handicapText(long handicap);
std::string indexText(double index);
// A box of such a value read back: as leadingNumber, but a leading plus sign
// makes it a plus value (below 0); a minus sign still does too.
double plusNumber(std::string_view text);

} // namespace fairlog
