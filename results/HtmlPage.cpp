#include "results/HtmlPage.h"

#include "data/CodePage.h"
#include "data/FileNames.h"
#include "data/RecordFile.h"

namespace fairlog {

HtmlPage::HtmlPage(std::string fileName) : fileName_(std::move(fileName)), cellFont_(kHeadingFont)
{
}

void HtmlPage::line(std::string_view text)
{
    content_ += text;
    content_ += "\r\n";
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
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < content_.size()) {
        const std::size_t end = content_.find("\r\n", start);
        if (end == std::string::npos) {
            out.push_back(content_.substr(start));
            break;
        }
        out.push_back(content_.substr(start, end - start));
        start = end + 2;
    }
    return out;
}

std::string HtmlPage::fileBytes() const
{
    return "\xEF\xBB\xBF" + cp1252ToUtf8(content_);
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
