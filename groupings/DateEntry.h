#pragma once

#include <string>
#include <string_view>

namespace fairlog {

// What leaving the event date box makes of what was typed.
struct DateEntry {
    bool beep = false;
    std::string text; // the box's new text
};

// Converts a typed event date, with today as "mm-dd-yy": "D" is today; d and
// dd are that day of this month; mmdd that day of this year; mmddyy that
// date. The result is "mm-dd-yy". Three, five or more than six characters,
// or none, beep and leave the text as typed; a month outside 1 to 12 or a
// day outside 1 to 31 beeps and gives eight blanks.
DateEntry convertDateEntry(std::string_view typed, std::string_view today);

} // namespace fairlog
