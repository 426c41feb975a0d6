#pragma once

#include <string>

namespace fairlog {

// The number formats of every results report (screen, paper and web page).
// A value wider than its field is written whole: the layouts leave room for
// every value a round produces.

// 0 gives `width` blanks; anything else in decimal, right-aligned in `width`.
std::string integerField(long value, int width);
// The same appended to `out`, without a string of its own: for lines made of
// many such fields.
void appendIntegerField(std::string& out, long value, int width);

// 0 gives `width` blanks; anything else with one decimal and no leading zero
// (one half is ".5", minus one half "-.5"), right-aligned in `width`.
std::string oneDecimalField(double value, int width);

// As oneDecimalField with two decimals (".25").
std::string twoDecimalField(double value, int width);

// A leading blank for 0 and above, a minus sign below: " 7", "-2", " 0".
std::string plainNumber(long value);

// The same without the blank: "7", "-2", "0".
std::string plainNumberTrimmed(long value);

// A handicap or index in a field as integerField and oneDecimalField lay it
// out, a plus one with its plus sign ("+1", "+1.2", "+.5"; data/NumberText.h).
std::string handicapField(long handicap, int width);
std::string indexField(double index, int width);

// A number printed as a segment of its own: the plain number text and one
// trailing blank (" 7 ").
std::string printedNumber(long value);

} // namespace fairlog
