#pragma once

#include <string>

namespace fairlog {

// The keystroke filters of the program's text boxes. The first four are the
// numbered modes every screen's number and name boxes use (0 to 3).
enum class KeyMode {
    Upper = 0,         // every character turned into upper case (names)
    Digits = 1,        // digits only (scores, pars, counts)
    Decimal = 2,       // digits, "." and "-" (ratings, the start time)
    UpperNoDigits = 3, // upper case, digits refused
    SignedDigits,      // digits, "+" and "-" (the handicap: "+1" or "-1" is a plus handicap)
    FreeText,          // anything (addresses, mail and FTP settings)
    SignedDecimal,     // digits, ".", "+" and "-" (the handicap index: "+1.2" is a plus index)
};

// What a typed character becomes. Backspace passes in every mode; Enter is
// always swallowed; a refused character beeps. A letter the club's files
// cannot hold (outside Windows-1252: 李, Ł, ř) is refused in every mode, with
// a hint that names it, so two names never end up stored alike.
struct KeyDecision {
    bool accept = false;
    char32_t ch = 0;
    bool beep = false;
    bool unstorable = false;
};

inline constexpr char32_t kBackspace = 8;
inline constexpr char32_t kTab = 9;
inline constexpr char32_t kEnter = 13;

KeyDecision key_filter(KeyMode mode, char32_t ch);

// The hint shown beside the box when letters (UTF-8) cannot be stored.
std::string unstorableHint(const std::string& letters);

} // namespace fairlog
