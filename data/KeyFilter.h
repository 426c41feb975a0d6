#pragma once

namespace fairlog {

// The keystroke filters of the program's text boxes. The first four are the
// numbered modes every screen's number and name boxes use (0 to 3).
enum class KeyMode {
    Upper = 0,         // every character turned into upper case (names)
    Digits = 1,        // digits only (scores, pars, counts)
    Decimal = 2,       // digits, "." and "-" (ratings, the start time)
    UpperNoDigits = 3, // upper case, digits refused
    SignedDigits,      // digits and "-" (the handicap: a plus handicap is negative)
    FreeText,          // anything (addresses, mail and FTP settings)
};

// What a typed character becomes. Backspace passes in every mode; Enter is
// always swallowed; a refused character beeps.
struct KeyDecision {
    bool accept = false;
    char32_t ch = 0;
    bool beep = false;
};

inline constexpr char32_t kBackspace = 8;
inline constexpr char32_t kTab = 9;
inline constexpr char32_t kEnter = 13;

KeyDecision key_filter(KeyMode mode, char32_t ch);

} // namespace fairlog
