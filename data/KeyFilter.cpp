#include "data/KeyFilter.h"

#include <cwctype>

namespace fairlog {
namespace {

bool isDigit(char32_t c)
{
    return c >= U'0' && c <= U'9';
}

char32_t upper(char32_t c)
{
    if (c >= U'a' && c <= U'z')
        return c - 32;
    // Latin-1 letters (é -> É), leaving ß and ÿ alone as their capitals lie outside.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return c - 32;
    return c;
}

} // namespace

KeyDecision key_filter(int mode, char32_t ch)
{
    if (ch == kEnter)
        return {false, ch, false};
    if (ch == kBackspace)
        return {true, ch, false};
    switch (mode) {
    case 0: return {true, upper(ch), false};
    case 1:
        if (isDigit(ch) || ch == kTab)
            return {true, ch, false};
        return {false, ch, true};
    case 2:
        if (isDigit(ch) || ch == U'.' || ch == U'-')
            return {true, ch, false};
        return {false, ch, true};
    case 3:
        if (isDigit(ch))
            return {false, ch, true};
        return {true, upper(ch), false};
    default: return {true, ch, false};
    }
}

} // namespace fairlog
