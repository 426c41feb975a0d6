/*
 * Appends segments to a printed line. Each segment takes the line's current bold state, and each
 * builder returns the line so calls can be chained.
 */
#include "competitions/ReportItem.h"

#include "competitions/NumberFormats.h"

namespace fairlog {

PaperLine& PaperLine::text(std::string_view utf8)
{
    // Empty text adds no segment, whereas number() always adds one.
    if (!utf8.empty())
        segments_.push_back({PrintSegment::Kind::Text, std::string(utf8), 0, bold_});
    return *this;
}

PaperLine& PaperLine::number(long value)
{
    segments_.push_back({PrintSegment::Kind::Number, printedNumber(value), 0, bold_});
    return *this;
}

PaperLine& PaperLine::tab(int column)
{
    segments_.push_back({PrintSegment::Kind::Tab, {}, column, bold_});
    return *this;
}

} // namespace fairlog
