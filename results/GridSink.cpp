/*
 * Keeps the results grid as rows of seven strings that grow on demand. setgrid clears the rows,
 * tags and entry row, then writes the heading row. nextRow advances the entry row. Any write past
 * the end extends both the stored rows and the reported row count. Tags sit in their own vector,
 * grown apart from the rows, so a row may carry a tag without cells or cells without a tag.
 */
#include "results/GridSink.h"

#include <algorithm>

namespace fairlog {

void GridSink::setgrid(int playerRecords, Headings headings)
{
    // Three rows per record, a negative count taken as zero, never fewer than 19: 5 records give
    // 19 rows, 10 give 30.
    rowCount_ = std::max(3 * std::max(playerRecords, 0), kMinimumRows);
    rows_.clear();
    // Room for the prepared rows, filled only as they are written.
    rows_.reserve(static_cast<std::size_t>(rowCount_));
    tags_.clear();
    current_ = 0;
    Row& h = rowToWrite(0);
    switch (headings) {
    case Headings::Results:
        h[0] = "GR";
        h[1] = "NT";
        break;
    case Headings::RoundRobin:
        h[0] = "PT";
        h[1] = "TP";
        break;
    case Headings::Groupings: break;
    }
    h[2] = "Player's Name";
    h[3] = "IC";
    h[4] = "GR";
    h[5] = "HC";
    h[6] = "NT";
}

const std::string& GridSink::cell(int row, int column) const
{
    static const std::string empty;
    if (row < 0 || row >= static_cast<int>(rows_.size()) || column < 0 || column >= kColumns)
        return empty;
    return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

void GridSink::setCell(int row, int column, std::string text)
{
    if (row < 0 || column < 0 || column >= kColumns)
        return;
    rowToWrite(row)[static_cast<std::size_t>(column)] = std::move(text);
}

GridSink::Row& GridSink::rowToWrite(int row)
{
    // Writing past the count raises it, so rowCount covers every written row, even beyond the
    // prepared ones.
    rowCount_ = std::max(rowCount_, row + 1);
    if (row >= static_cast<int>(rows_.size()))
        rows_.resize(static_cast<std::size_t>(row) + 1);
    return rows_[static_cast<std::size_t>(row)];
}

GridSink::RowTag GridSink::tag(int row) const
{
    return row >= 0 && row < static_cast<int>(tags_.size()) ? tags_[static_cast<std::size_t>(row)] : RowTag{};
}

void GridSink::setTag(int row, RowTag tag)
{
    if (row < 0)
        return;
    if (row >= static_cast<int>(tags_.size()))
        tags_.resize(static_cast<std::size_t>(row) + 1);
    tags_[static_cast<std::size_t>(row)] = tag;
}

int GridSink::nextRow()
{
    ++current_;
    rowToWrite(current_);
    return current_;
}

std::string GridSink::textDump() const
{
    std::string out = caption_ + "\n";
    // Rows after current_ are left out, even when setCell filled them.
    for (int r = 0; r <= current_ && r < rowCount(); ++r) {
        for (int c = 0; c < kColumns; ++c) {
            if (c > 0)
                out += '\t';
            out += cell(r, c);
        }
        out += '\n';
    }
    return out;
}

} // namespace fairlog
