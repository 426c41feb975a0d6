#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fairlog {

// One piece of a printed line.
struct PrintSegment {
    enum class Kind {
        Text,   // text as it stands
        Number, // a printed number: its plain number text and one blank (" 7 ")
        Tab,    // move to `column` (counted from 1) of the line
    };
    Kind kind = Kind::Text;
    std::string text; // UTF-8; empty for a tab
    int column = 0;   // tabs only
    bool bold = false;

    bool operator==(const PrintSegment&) const = default;
};

// A printed line and the line of its page it stands on (the page is 60
// lines high; printing starts at line 3).
struct PrintLine {
    int number = 0;
    std::vector<PrintSegment> segments;
};

struct PrintPage {
    std::vector<PrintLine> lines;
};

// Text of a line placed at its column, after tabs are applied: what a
// renderer draws at x = (column - 1) character widths of the fixed-pitch font.
struct PlacedText {
    int column = 1;
    std::string text;
    bool bold = false;

    bool operator==(const PlacedText&) const = default;
};

// A printed report as data: pages of lines of segments, in the fixed-pitch
// font the organiser chose, at 12 points (or in a font fixed by the report,
// such as the labels' Courier New 11). The Qt side renders it on a printer
// or into a PDF; tests and the command line read textDump().
//
// Line counting follows the printer page: 60 lines a page, the first at line
// 3 unless the report starts higher (labels use the whole page). A run that
// states a page-break line calls pageCheck() after each entry line: once the
// current line has reached the break line a new page starts with an empty
// line at the first line and the run's heading lines in bold below it (the
// title block is not repeated). A line that would fall below the last line of
// the page goes onto a new page at the first line without headings, as the
// printer's own overflow does for runs that check no pages.
class PrintDocument {
public:
    static constexpr int kLinesPerPage = 60;
    static constexpr int kFirstLine = 3;
    static constexpr int kFontSize = 12;

    explicit PrintDocument(std::string fontName = {}, int fontSize = kFontSize, int firstLine = kFirstLine);

    // The font the organiser picked (or the report's own); set again at the
    // top of every page.
    const std::string& fontName() const { return fontName_; }
    int fontSize() const { return fontSize_; }
    // The line every page starts on.
    int firstLine() const { return firstLine_; }

    // Composing the current line. Text and numbers take the current bold state.
    void setBold(bool on) { bold_ = on; }
    bool bold() const { return bold_; }
    void text(std::string_view utf8);
    void number(long value); // a printed number
    void tab(int column);
    // A segment composed elsewhere, as it stands (its own bold).
    void add(const PrintSegment& segment) { pending_.push_back(segment); }
    // Segments composed elsewhere and given up, as they stand.
    void add(std::vector<PrintSegment>&& segments);
    // Ends the current line (an empty one when nothing was added) and moves
    // down one line.
    void endLine();

    // The run's page handling: its page-break line (58 or 53) and the column
    // heading lines repeated on every new page. Without it pageCheck() does
    // nothing. A new page starts with an empty line at `topLine` and the
    // heading lines below it: line 3 for the results reports; the starting
    // sheet puts its empty line at 2 so that its title lines stand at 3 to 5
    // as on the first page.
    void setPageBreak(int breakLine, std::vector<std::string> headingLines, int topLine = kFirstLine);
    void pageCheck();
    // Starts a new page at its first line, for a report that counts its own
    // pages (label rows). On a page still empty it only goes back to the
    // first line.
    void startPage();

    // The line the next endLine() prints on.
    int currentLine() const { return line_; }
    const std::vector<PrintPage>& pages() const { return pages_; }

    // The line's text placed at its columns. A tab to a column the line has
    // already passed leaves one blank.
    static std::vector<PlacedText> layout(const PrintLine& line);

    // Every line as plain text, trailing blanks removed; bold text between
    // asterisks when markBold ("*  GR  NT*"); a line holding "\f" between
    // pages.
    std::vector<std::string> dumpLines(bool markBold = true) const;
    // The same as one text: lines end in "\n", and a form feed starts each
    // page after the first.
    std::string textDump(bool markBold = false) const;

    // For a caller that reads nothing but textDump(false) (the command
    // line's text): from now on each line is turned into that text as it
    // ends, and its pieces are let go instead of kept in pages(). A large
    // report then holds its text alone, and the lines' memory is used again
    // line after line. Such a document has no lines to render or dump line
    // by line: pages() and dumpLines() hold none, and textDump() gives the
    // text without bold marks whatever it is asked.
    void keepTextOnly() { textOnly_ = true; }

private:
    void newPage();
    bool pageHasLines() const { return textOnly_ ? textOnPage_ : !pages_.back().lines.empty(); }
    // One line as dumpLines() gives it, into `text`.
    static void lineText(const std::vector<PrintSegment>& segments, bool markBold, std::string& text);
    // textDump()'s joining of the lines: `line` after those in `out`.
    static void joinLine(const std::string& line, std::string& out, bool& formFeed);

    std::string fontName_;
    int fontSize_ = kFontSize;
    int firstLine_ = kFirstLine;
    std::vector<PrintPage> pages_;
    std::vector<PrintSegment> pending_;
    bool bold_ = false;
    int line_ = kFirstLine;
    int breakLine_ = 0;
    int topLine_ = kFirstLine;
    std::vector<std::string> headings_;
    // keepTextOnly(): the text so far, whether a form feed is owed before
    // the next line, whether the current page has a line, and the line being
    // turned into text.
    bool textOnly_ = false;
    std::string text_;
    bool textFormFeed_ = false;
    bool textOnPage_ = false;
    std::string lineScratch_;
};

} // namespace fairlog
