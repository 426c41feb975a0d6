#include "results/HtmlPage.h"

#include "data/CodePage.h"
#include "data/FileNames.h"
#include "data/RecordFile.h"

#include <algorithm>

namespace fairlog {

HtmlPage::HtmlPage(std::string fileName) : fileName_(std::move(fileName)), cellFont_(kHeadingFont)
{
}

void HtmlPage::line(std::string_view text)
{
    if (pieces_.empty() || pieces_.back().size() + text.size() + 2 > pieces_.back().capacity()) {
        pieces_.emplace_back();
        pieces_.back().reserve(std::max(kPiece, text.size() + 2));
    }
    pieces_.back() += text;
    pieces_.back() += "\r\n";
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
    std::string r;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Cell& c = cells[i];
        if (i == 0)
            r += "<tr><td align =\"" + c.align + "\"><b>";
        else if (c.align.empty())
            r += "</b></td><td><b>";
        else
            r += "</b></td><td align=\"" + c.align + "\"><b>";
        r += cellFont_;
        r += c.text;
        r += "</font>";
    }
    r += ending;
    line(r);
}

std::vector<std::string> HtmlPage::lines() const
{
    const std::string all = content();
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < all.size()) {
        const std::size_t end = all.find("\r\n", start);
        if (end == std::string::npos) {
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
    if (!isPlainFileName(fileName_))
        return Status::fail(FileError::BadName, 0, fileName_);
    return writeOutputFile(folder / std::filesystem::path(fileName_), fileBytes());
}

} // namespace fairlog
