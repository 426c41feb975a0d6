#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fairlog {

// What a number box of a screen accepts. Every screen's logic class names the
// rule of each of its boxes; the form shows rangeText() beside the box and
// the logic refuses a value outside it before anything is stored.
struct NumberRule {
    double min = 0;
    double max = 0;
    // Decimals shown in the range and allowed in the box. More are refused,
    // or rounded away when `roundsExtra` (a rating typed 70.26 is 70.3).
    int decimals = 0;
    bool roundsExtra = false;
    // A blank box is allowed and counts as 0.
    bool blankAllowed = false;
    // 0 is allowed besides the range (0 keeps a meaning of its own).
    bool zeroAllowed = false;
    // Said after the range: "(blank: none)".
    std::string note;
    // A handicap or index: a value below 0 is a plus one, shown and typed
    // with a plus sign ("+10.0 to 54.0"; "+1.2" is -1.2 stored).
    bool plusBelowZero = false;
};

// "2 to 7", "-10.0 to 54.0", "20.0 to 85.0 (blank: none)"; "+10.0 to 54.0"
// for a plusBelowZero rule.
std::string rangeText(const NumberRule& rule);

// The whole text of a box read as one number: blanks around it, an optional
// sign, digits and at most one decimal point. Anything else (letters, a
// second point or sign, digits after a blank) gives nothing: "abc7.5.5" and
// "21sec" are not numbers. A blank text gives nothing too.
std::optional<double> exactNumber(std::string_view text);

// The value of a box under its rule, or nothing when the rule refuses it.
// A blank box gives 0 when the rule allows it.
std::optional<double> checkedNumber(std::string_view text, const NumberRule& rule);

// The message for a refused value: "`what` must be " and the range, ending
// with a full stop ("Par must be 2 to 7.").
std::string rangeMessage(std::string_view what, const NumberRule& rule);

} // namespace fairlog
