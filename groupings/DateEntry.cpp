/*
 * Turns a typed event date into "mm-dd-yy" and fills the parts not typed from today's date, which
 * is read at the fixed positions 0, 3 and 6.
 */
#include "groupings/DateEntry.h"

#include "data/NumberText.h"

#include <cstdio>

namespace fairlog {
namespace {

// Reads up to length characters starting at from as a number; a start past the end gives 0.
int partValue(std::string_view text, std::size_t from, std::size_t length)
{
    if (from >= text.size())
        return 0;
    return static_cast<int>(leadingNumber(text.substr(from, length)));
}

} // namespace

DateEntry convertDateEntry(std::string_view typed, std::string_view today)
{
    int month = partValue(today, 0, 2);
    int day = partValue(today, 3, 2);
    int year = partValue(today, 6, 2);
    if (typed == "D" || typed == "d") {
        // today as it stands
    } else if (typed.size() == 1 || typed.size() == 2) {
        day = partValue(typed, 0, 2);
    } else if (typed.size() == 4) {
        month = partValue(typed, 0, 2);
        day = partValue(typed, 2, 2);
    } else if (typed.size() == 6) {
        month = partValue(typed, 0, 2);
        day = partValue(typed, 2, 2);
        year = partValue(typed, 4, 2);
    } else {
        return {true, std::string(typed)};
    }
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return {true, std::string(8, ' ')};
    char buf[32];
    // Example: typed "0704" with today "03-15-24" gives 07-04-24. The double modulo keeps the year
    // between 0 and 99.
    std::snprintf(buf, sizeof buf, "%02d-%02d-%02d", month, day, ((year % 100) + 100) % 100);
    return {false, buf};
}

} // namespace fairlog
