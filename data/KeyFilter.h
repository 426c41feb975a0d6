#pragma once

namespace fairlog {

// The keystroke filter of the number and name boxes, applied per typed
// character. Modes: 0 upper case; 1 digits only; 2 digits, "." and "-";
// 3 upper case without digits. Backspace passes in every mode; Enter is
// always swallowed; a refused character beeps.
struct KeyDecision {
    bool accept = false;
    char32_t ch = 0;
    bool beep = false;
};

inline constexpr char32_t kBackspace = 8;
inline constexpr char32_t kTab = 9;
inline constexpr char32_t kEnter = 13;

KeyDecision key_filter(int mode, char32_t ch);

} // namespace fairlog
