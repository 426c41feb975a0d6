/*
 * Builds a web page in memory as a list of large string pieces. line and row each ask for room for
 * their whole text, so one line never spans two pieces. content joins the pieces, lines splits
 * that on CR LF, and fileBytes turns each piece from Windows-1252 into UTF-8 behind a byte-order
 * mark. save checks the file name before writing those bytes into the folder.
 */
#include "results/HtmlPage.h"

#include "data/CodePage.h"
#include "data/FileNames.h"
#include "data/RecordFile.h"

#include <algorithm>

namespace fairlog {

HtmlPage::HtmlPage(std::string fileName) : fileName_(std::move(fileName)), cellFont_(kHeadingFont)
{
}

std::string& HtmlPage::room(std::size_t size)
{
    // A new piece reserves kPiece bytes, or the whole text when that is longer, so appending
    // within the capacity checked here never reallocates a piece.
    if (pieces_.empty() || pieces_.back().size() + size > pieces_.back().capacity()) {
        pieces_.emplace_back();
        pieces_.back().reserve(std::max(kPiece, size));
    }
    return pieces_.back();
}

void HtmlPage::line(std::string_view text)
{
    std::string& piece = room(text.size() + 2);
    piece += text;
    piece += "\r\n";
}

std::string HtmlPage::content() const
{
    std::size_t size = 0;
    for (const std::string& piece : pieces_)
        size += piece.size();
    std::string all;
    all.reserve(size);
    for (const std::string& piece : pieces_)
        all += piece;
    return all;
}

void HtmlPage::row(const std::vector<Cell>& cells, std::string_view ending)
{
    // Written straight into the page, the line's length found first.
    constexpr std::string_view kFirst = "<tr><td align =\"";
    constexpr std::string_view kNext = "</b></td><td><b>";
    constexpr std::string_view kNextAligned = "</b></td><td align=\"";
    constexpr std::string_view kOpenBold = "\"><b>";
    constexpr std::string_view kCloseFont = "</font>";
    std::size_t size = ending.size() + 2;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Cell& c = cells[i];
        // The first cell and any aligned cell open with an align attribute. Sizing by the longer
        // of the two openings counts the first cell a few bytes high, which only leaves spare
        // room.
        size += i == 0 || !c.align.empty() ? std::max(kFirst.size(), kNextAligned.size()) + c.align.size() +
                                                 kOpenBold.size()
                                           : kNext.size();
        size += cellFont_.size() + c.text.size() + kCloseFont.size();
    }
    std::string& r = room(size);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Cell& c = cells[i];
        if (i == 0 || !c.align.empty()) {
            r += i == 0 ? kFirst : kNextAligned;
            r += c.align;
            r += kOpenBold;
        } else {
            r += kNext;
        }
        r += cellFont_;
        r += c.text;
        r += kCloseFont;
    }
    r += ending;
    r += "\r\n";
}

std::vector<std::string> HtmlPage::lines() const
{
    const std::string all = content();
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < all.size()) {
        const std::size_t end = all.find("\r\n", start);
        if (end == std::string::npos) {
            // A last line without CR LF still counts; a trailing CR LF adds no empty line.
            out.push_back(all.substr(start));
            break;
        }
        out.push_back(all.substr(start, end - start));
        start = end + 2;
    }
    return out;
}

std::string HtmlPage::fileBytes() const
{
    std::size_t size = 0;
    for (const std::string& piece : pieces_)
        size += piece.size();
    // The UTF-8 byte-order mark; the extra eighth reserved is room for characters that take more
    // bytes in UTF-8.
    std::string bytes = "\xEF\xBB\xBF";
    bytes.reserve(3 + size + size / 8);
    for (const std::string& piece : pieces_)
        appendCp1252AsUtf8(bytes, piece);
    return bytes;
}

bool HtmlPage::isPlainFileName(std::string_view name)
{
    return ::fairlog::isPlainFileName(name);
}

Status HtmlPage::save(const std::filesystem::path& folder) const
{
    // A name with a path separator, a drive colon, "." or ".." is refused before anything is
    // written, and the failure carries the name.
    if (!isPlainFileName(fileName_))
        return Status::fail(FileError::BadName, 0, fileName_);
    return writeOutputFile(folder / std::filesystem::path(fileName_), fileBytes());
}

} // namespace fairlog
