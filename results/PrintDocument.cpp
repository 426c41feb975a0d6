#include "results/PrintDocument.h"

#include "results/NumberFormats.h"

#include <algorithm>
#include <iterator>

namespace fairlog {
namespace {

// Characters, not bytes: one column per UTF-8 code point.
int columnsOf(std::string_view utf8)
{
    int n = 0;
    for (char ch : utf8)
        if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80)
            ++n;
    return n;
}

// One printed line as text, a cell per column: a character (a UTF-8 lead
// byte and the continuation bytes after it in the same piece of text) or the
// blanks a tab adds. Cells end where `ends` says; `bold` is each cell's
// weight.
struct LineCells {
    std::string bytes;
    std::vector<std::size_t> ends;
    std::vector<bool> bold;

    void addCell(std::string_view cell, bool isBold)
    {
        bytes += cell;
        ends.push_back(bytes.size());
        bold.push_back(isBold);
    }
    void addText(std::string_view utf8, bool isBold)
    {
        bool first = true;
        for (char ch : utf8) {
            if ((static_cast<unsigned char>(ch) & 0xC0) == 0x80 && !first) {
                bytes += ch;
                ends.back() = bytes.size();
            } else {
                addCell(std::string_view(&ch, 1), isBold);
            }
            first = false;
        }
    }
    // The trailing blank cells taken away.
    void trim()
    {
        while (!ends.empty()) {
            const std::size_t start = ends.size() > 1 ? ends[ends.size() - 2] : 0;
            if (ends.back() - start != 1 || bytes[start] != ' ')
                break;
            bytes.resize(start);
            ends.pop_back();
            bold.pop_back();
        }
    }
};

// The blanks a tab to `column` (counted from 1) adds after `at` columns:
// up to the column, or one when the line has passed it already.
std::size_t tabPad(std::size_t at, int column)
{
    const auto target = static_cast<std::size_t>(std::max(column, 1) - 1);
    return at <= target ? target - at : 1;
}

} // namespace

PrintDocument::PrintDocument(std::string fontName, int fontSize, int firstLine)
    : fontName_(std::move(fontName)), fontSize_(fontSize),
      firstLine_(std::clamp(firstLine, 1, kLinesPerPage - 1)), pages_(1), line_(firstLine_)
{
}

void PrintDocument::text(std::string_view utf8)
{
    if (utf8.empty())
        return;
    pending_.push_back({PrintSegment::Kind::Text, std::string(utf8), 0, bold_});
}

void PrintDocument::number(long value)
{
    pending_.push_back({PrintSegment::Kind::Number, printedNumber(value), 0, bold_});
}

void PrintDocument::tab(int column)
{
    pending_.push_back({PrintSegment::Kind::Tab, {}, column, bold_});
}

void PrintDocument::add(std::vector<PrintSegment>&& segments)
{
    if (pending_.empty())
        pending_ = std::move(segments);
    else
        pending_.insert(pending_.end(), std::make_move_iterator(segments.begin()),
                        std::make_move_iterator(segments.end()));
}

void PrintDocument::endLine()
{
    if (line_ >= kLinesPerPage)
        newPage();
    if (textOnly_) {
        lineText(pending_, false, lineScratch_);
        joinLine(lineScratch_, text_, textFormFeed_);
        textOnPage_ = true;
    } else {
        pages_.back().lines.push_back({line_, std::move(pending_)});
    }
    pending_.clear();
    ++line_;
}

void PrintDocument::setPageBreak(int breakLine, std::vector<std::string> headingLines, int topLine)
{
    breakLine_ = breakLine;
    headings_ = std::move(headingLines);
    topLine_ = std::clamp(topLine, 1, kFirstLine);
}

void PrintDocument::pageCheck()
{
    if (breakLine_ <= 0 || line_ < breakLine_)
        return;
    // Anything composed but not yet ended stays with the new page's first line.
    std::vector<PrintSegment> carried = std::move(pending_);
    pending_.clear();
    newPage();
    line_ = topLine_;
    endLine(); // the empty line at the top
    bold_ = true;
    for (const std::string& h : headings_) {
        text(h);
        endLine();
    }
    bold_ = false;
    pending_ = std::move(carried);
}

void PrintDocument::startPage()
{
    if (!pageHasLines()) {
        line_ = firstLine_;
        return;
    }
    newPage();
}

void PrintDocument::newPage()
{
    pages_.emplace_back();
    line_ = firstLine_;
    // A form feed starts each page after the first.
    textFormFeed_ = true;
    textOnPage_ = false;
}

std::vector<PlacedText> PrintDocument::layout(const PrintLine& line)
{
    std::vector<PlacedText> out;
    int column = 1;
    for (const PrintSegment& s : line.segments) {
        if (s.kind == PrintSegment::Kind::Tab) {
            if (column <= s.column)
                column = s.column;
            else
                column += 1;
            continue;
        }
        if (s.text.empty())
            continue;
        if (!out.empty() && out.back().bold == s.bold &&
            out.back().column + columnsOf(out.back().text) == column)
            out.back().text += s.text;
        else
            out.push_back({column, s.text, s.bold});
        column += columnsOf(s.text);
    }
    return out;
}

void PrintDocument::lineText(const std::vector<PrintSegment>& segments, bool markBold, std::string& text)
{
    text.clear();
    if (!markBold) {
        // One column per character, counted as the cells below are: a tab
        // pads to its column (or adds one blank past it).
        std::size_t columns = 0;
        for (const PrintSegment& s : segments) {
            if (s.kind == PrintSegment::Kind::Tab) {
                const std::size_t pad = tabPad(columns, s.column);
                text.append(pad, ' ');
                columns += pad;
                continue;
            }
            bool first = true;
            for (char ch : s.text) {
                if (first || (static_cast<unsigned char>(ch) & 0xC0) != 0x80)
                    ++columns;
                first = false;
            }
            text += s.text;
        }
        // A trailing blank is always a cell of its own.
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        return;
    }
    // One cell per column, so tab gaps take the bold state of their tab.
    LineCells cells;
    for (const PrintSegment& s : segments) {
        if (s.kind == PrintSegment::Kind::Tab) {
            const std::size_t pad = tabPad(cells.ends.size(), s.column);
            for (std::size_t i = 0; i < pad; ++i)
                cells.addCell(" ", s.bold);
            continue;
        }
        cells.addText(s.text, s.bold);
    }
    cells.trim();
    bool on = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i < cells.ends.size(); ++i) {
        if (cells.bold[i] != on) {
            text += '*';
            on = cells.bold[i];
        }
        text.append(cells.bytes, start, cells.ends[i] - start);
        start = cells.ends[i];
    }
    if (on)
        text += '*';
}

std::vector<std::string> PrintDocument::dumpLines(bool markBold) const
{
    std::vector<std::string> out;
    for (std::size_t p = 0; p < pages_.size(); ++p) {
        if (p > 0)
            out.emplace_back("\f");
        for (const PrintLine& line : pages_[p].lines)
            lineText(line.segments, markBold, out.emplace_back());
    }
    return out;
}

void PrintDocument::joinLine(const std::string& line, std::string& out, bool& formFeed)
{
    // A line that is a lone form feed reads as one, as it does among
    // dumpLines(): it is owed to the next line rather than a line of its own.
    if (line == "\f") {
        formFeed = true;
        return;
    }
    if (formFeed)
        out += '\f';
    formFeed = false;
    out += line;
    out += '\n';
}

std::string PrintDocument::textDump(bool markBold) const
{
    if (textOnly_)
        return textFormFeed_ ? text_ + '\f' : text_;
    // dumpLines() joined, without keeping its lines: a form feed starts the
    // first line after a page break.
    std::string out;
    std::string text;
    bool formFeed = false;
    for (std::size_t p = 0; p < pages_.size(); ++p) {
        if (p > 0)
            formFeed = true;
        for (const PrintLine& line : pages_[p].lines) {
            lineText(line.segments, markBold, text);
            joinLine(text, out, formFeed);
        }
    }
    if (formFeed)
        out += '\f';
    return out;
}

} // namespace fairlog
