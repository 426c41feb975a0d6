#pragma once

#include <array>
#include <string>
#include <vector>

namespace fairlog {

// The Display screen's results grid as data: 7 columns, a fixed heading row
// (row 0), a caption, and cells by row and column. Texts are UTF-8. The Qt
// Display form shows it as it stands; the command line prints textDump().
class GridSink {
public:
    static constexpr int kColumns = 7;
    static constexpr int kMinimumRows = 19; // heading row included
    static constexpr int kNameColumn = 2;   // the wide column

    // Which words head columns 0 and 1.
    enum class Headings {
        Results,    // "GR", "NT"
        RoundRobin, // "PT", "TP" while a Round Robin run is in progress
        Groupings,  // none: the player groupings
    };

    using Row = std::array<std::string, kColumns>;

    GridSink() { setgrid(0); }

    // Prepares an empty grid for a file of `playerRecords` records: three rows
    // per record but at least 19 rows, the heading row reading "GR", "NT",
    // "Player's Name", "IC", "GR", "HC", "NT" (columns 0 and 1 as `headings`).
    // The entry row goes back to the top.
    void setgrid(int playerRecords, Headings headings = Headings::Results);

    const std::string& caption() const { return caption_; }
    void setCaption(std::string caption) { caption_ = std::move(caption); }

    int rowCount() const { return rowCount_; }
    // Heading of a column: the text of row 0.
    const std::string& heading(int column) const { return cell(0, column); }
    void setHeading(int column, std::string text) { setCell(0, column, std::move(text)); }

    // Empty text outside the grid.
    const std::string& cell(int row, int column) const;
    // Rows are added when an entry runs past the prepared ones, so no result
    // is ever dropped.
    void setCell(int row, int column, std::string text);

    // Whose row it is: the player record of an entry, the flight of a
    // flight heading (0 for other rows). Not shown; read by the live
    // leaderboard.
    struct RowTag {
        int record = 0;
        int flight = 0;
    };
    RowTag tag(int row) const;
    void setTag(int row, RowTag tag);

    // Moves to the next entry row (1 for the first entry under the heading)
    // and returns it.
    int nextRow();
    // The last entry row written; 0 before the first.
    int currentRow() const { return current_; }

    // Plain text for the command line: the caption, then the heading row and
    // every entry row up to the last one written, cells separated by tabs.
    std::string textDump() const;

private:
    // Writes into `row`, counted in the grid from then on.
    Row& rowToWrite(int row);

    std::string caption_;
    // The rows written so far; those past them up to rowCount_ are empty.
    std::vector<Row> rows_;
    int rowCount_ = 0;
    std::vector<RowTag> tags_;
    int current_ = 0;
};

} // namespace fairlog
