#pragma once

#include "results/Destination.h"
#include "results/GridSink.h"
#include "results/HtmlPage.h"
#include "results/PrintDocument.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fairlog {

// How a results run describes what it shows. A run never writes to a grid,
// a printer or a page itself: it describes each piece of its report once,
// with the grid cells, the printed lines and the page's table rows side by
// side, and hands it to ResultsOutput, which keeps the face of the
// destination the organiser chose and drops the others.
//
//   ReportOpening  the caption and heading words of the grid, the title
//                  block and heading lines of the paper, the file name,
//                  prologue and heading row of the page;
//   ReportItem     everything after it: an entry, a flight heading, a total,
//                  a spacer, closing lines.
//
// A face left empty shows nothing at that destination; an item with only a
// printed face is a paper-only line.

// A grid cell: its column (0 to 6) and its text, UTF-8.
struct GridCell {
    int column = 0;
    std::string text;
};
using GridRow = std::vector<GridCell>;

// One printed line, composed like the printer's current line: bold is
// switched on and off between segments and every segment keeps the state it
// was added in. pageCheck() marks the run's page check after the line;
// startsPage() puts the line at the top of a new page (a report that counts
// its own pages, as label sheets do).
class PaperLine {
public:
    PaperLine& bold(bool on = true)
    {
        bold_ = on;
        return *this;
    }
    PaperLine& plain() { return bold(false); }
    // UTF-8; empty text adds nothing.
    PaperLine& text(std::string_view utf8);
    // A printed number: its plain number text and one blank.
    PaperLine& number(long value);
    // Moves to `column` (counted from 1).
    PaperLine& tab(int column);
    PaperLine& pageCheck()
    {
        pageCheck_ = true;
        return *this;
    }

    PaperLine& startsPage()
    {
        startsPage_ = true;
        return *this;
    }

    const std::vector<PrintSegment>& segments() const { return segments_; }
    // The segments given up, for a line printed once.
    std::vector<PrintSegment> takeSegments() { return std::move(segments_); }
    bool checksPage() const { return pageCheck_; }
    bool beginsPage() const { return startsPage_; }

private:
    std::vector<PrintSegment> segments_;
    bool bold_ = false;
    bool pageCheck_ = false;
    bool startsPage_ = false;
};

// A printer font a report sets itself instead of asking for one.
struct PrintFont {
    std::string name;
    int size = PrintDocument::kFontSize;
};

// One line of a results page: a table row of cells in the page's pattern,
// or a line of markup written as it stands.
struct HtmlLine {
    std::vector<HtmlPage::Cell> cells; // empty for a markup line
    std::string text;                  // the markup, or the row's ending

    static HtmlLine row(std::vector<HtmlPage::Cell> cells, std::string_view ending = HtmlPage::kRowEnd)
    {
        return {std::move(cells), std::string(ending)};
    }
    static HtmlLine markup(std::string_view text) { return {{}, std::string(text)}; }
};

// Which faces of its items a run makes. An output open for a destination
// shows one face only (ResultsOutput::faces), so a run building an entry
// for the screen skips the printed lines and the page row; the default,
// every face, is for a caller that keeps the items themselves.
struct ReportFaces {
    bool grid = true;
    bool paper = true;
    bool html = true;

    static ReportFaces of(Destination d)
    {
        return {d == Destination::Display, d == Destination::Print, d == Destination::Html};
    }
    bool operator==(const ReportFaces&) const = default;
};

// One piece of a report after its opening.
struct ReportItem {
    // The next grid row and the cells written into it (an empty row leaves
    // the row blank); nullopt: the piece takes no row.
    std::optional<GridRow> grid;
    // The printed lines.
    std::vector<PaperLine> paper;
    // The page's lines.
    std::vector<HtmlLine> html;
    // The player record an entry stands for, and the flight a flight heading
    // opens; 0 for every other piece. They travel to the grid's row tags, so
    // what reads a run's rows (the live leaderboard) knows whose row it is.
    int record = 0;
    int flightHeading = 0;
};

// The top of a report, for each destination.
struct ReportOpening {
    // Display screen: the caption, the words over columns 0 and 1, and any
    // heading a run puts in their place ("Hol" over the skins' holes).
    std::string caption;
    GridSink::Headings headings = GridSink::Headings::Results;
    GridRow headingCells;

    // Printer: the lines printed once at the top (title block, heading lines,
    // hole numbers). With a page-break line (58 or 53), each marked page check
    // that finds the line reached starts a new page under `pageHeadings` in
    // bold; 0 leaves the pages to the printer's own overflow.
    std::vector<PaperLine> paperTop;
    int pageBreak = 0;
    std::vector<std::string> pageHeadings;
    // A report in a font of its own (labels: Courier New 11) shows only the
    // printer set-up, no font dialog. Every page starts at `firstLine`.
    std::optional<PrintFont> fixedFont;
    int firstLine = PrintDocument::kFirstLine;
    // The line of a new page's empty top line, the headings following it:
    // 3 for the results reports, 2 where the repeated lines are a title
    // block that stands at line 3 as on the first page.
    int pageTopLine = PrintDocument::kFirstLine;

    // HTML page: its file name (a plain name, written into the data folder),
    // the lines before the first entry (prologue and heading row), and the
    // font tag that opens every cell's contents.
    std::string fileName;
    std::vector<HtmlLine> htmlTop;
    std::string cellFont{HtmlPage::kHeadingFont};
    // False for a report with no page of its own: asking for a page prints it.
    bool hasPage = true;
};

} // namespace fairlog
