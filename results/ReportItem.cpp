#include "results/ReportItem.h"

#include "results/NumberFormats.h"

namespace fairlog {

PaperLine& PaperLine::text(std::string_view utf8)
{
    if (utf8.empty())
        return *this;
    // Text running on in the same weight joins the text before it: the line
    // prints the same, with fewer pieces to carry.
    if (!segments_.empty() && segments_.back().kind == PrintSegment::Kind::Text &&
        segments_.back().bold == bold_)
        segments_.back().text += utf8;
    else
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
