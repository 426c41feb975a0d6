/*
 * key_filter settles Enter and Backspace first, then refuses in every mode any character without a
 * Windows-1252 form, flagging it unstorable, and only then applies the mode's own rules; Upper and
 * FreeText accept everything storable.
 */
#include "data/KeyFilter.h"

#include "data/CodePage.h"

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

KeyDecision key_filter(KeyMode mode, char32_t ch)
{
    // Refused without a beep, so Enter never reaches the box.
    if (ch == kEnter)
        return {false, ch, false};
    if (ch == kBackspace)
        return {true, ch, false};
    // The unstorable flag lets the caller show unstorableHint instead of only beeping.
    if (!hasCp1252Form(ch))
        return {false, ch, true, true};
    switch (mode) {
    case KeyMode::Upper: return {true, upper(ch), false};
    case KeyMode::Digits:
        // Tab passes in both whole-number modes but in neither decimal mode.
        if (isDigit(ch) || ch == kTab)
            return {true, ch, false};
        return {false, ch, true};
    case KeyMode::Decimal:
        if (isDigit(ch) || ch == U'.' || ch == U'-')
            return {true, ch, false};
        return {false, ch, true};
    case KeyMode::UpperNoDigits:
        if (isDigit(ch))
            return {false, ch, true};
        return {true, upper(ch), false};
    case KeyMode::SignedDigits:
        if (isDigit(ch) || ch == U'-' || ch == U'+' || ch == kTab)
            return {true, ch, false};
        return {false, ch, true};
    case KeyMode::SignedDecimal:
        if (isDigit(ch) || ch == U'.' || ch == U'-' || ch == U'+')
            return {true, ch, false};
        return {false, ch, true};
    case KeyMode::FreeText: break;
    }
    return {true, ch, false};
}

std::string unstorableHint(const std::string& letters)
{
    return "\"" + letters +
           "\" cannot be stored: the club's files hold Western European (Windows-1252) letters only";
}

} // namespace fairlog
