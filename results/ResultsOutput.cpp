/*
 * Routes every results report into one of three sinks held in a variant: a display grid, a print
 * document or an HTML page. open() picks the sink and writes the report's top. add() and
 * addPrinted() write each item in the form that sink takes. close() saves a page into the folder
 * remembered at open. While the variant holds monostate nothing is open, and an add falls through
 * to the const overload, which then writes nothing.
 */
#include "results/ResultsOutput.h"

#include "results/PrinterSetup.h"

#include <type_traits>
#include <utility>

namespace fairlog {

Destination ResultsOutput::destination() const
{
    if (std::holds_alternative<PrintDocument>(sink_))
        return Destination::Print;
    if (std::holds_alternative<HtmlPage>(sink_))
        return Destination::Html;
    return Destination::Display;
}

ReportFaces ResultsOutput::faces() const
{
    // A closed output shows no face at all; an open one shows the faces of its destination.
    if (!isOpen())
        return {false, false, false};
    return ReportFaces::of(destination());
}

RunStatus::Code ResultsOutput::open(Destination destination, const ReportOpening& opening, int playerRecords,
                                    const std::filesystem::path& folder)
{
    // A report with no HTML page falls back to print, so asking for HTML may bring up the printer
    // dialogs instead.
    if (destination == Destination::Html && !opening.hasPage)
        destination = Destination::Print;
    switch (destination) {
    case Destination::Display: {
        GridSink grid;
        grid.setgrid(playerRecords, opening.headings);
        grid.setCaption(opening.caption);
        for (const GridCell& c : opening.headingCells)
            grid.setHeading(c.column, c.text);
        sink_ = std::move(grid);
        break;
    }
    case Destination::Print: {
        // Without a printer set-up object the run ends as Cancelled and sink_ is left as it was.
        if (!printer_)
            return RunStatus::Code::Cancelled;
        PrintFont font;
        // A fixed font skips the font dialog but still asks for the printer. Otherwise nullopt
        // from the font dialog means cancelled, and an empty name means it closed without a font.
        if (opening.fixedFont) {
            if (!printer_->choosePrinter())
                return RunStatus::Code::Cancelled;
            font = *opening.fixedFont;
        } else {
            const std::optional<std::string> chosen = printer_->chooseFont();
            if (!chosen)
                return RunStatus::Code::Cancelled;
            if (chosen->empty())
                return RunStatus::Code::NoFontSelected;
            font.name = *chosen;
        }
        PrintDocument doc(font.name, font.size, opening.firstLine);
        if (printedTextOnly_)
            doc.keepTextOnly();
        doc.setPageBreak(opening.pageBreak, opening.pageHeadings, opening.pageTopLine);
        // The document must already be in sink_ here, because print() fetches it through
        // document().
        sink_ = std::move(doc);
        print(opening.paperTop);
        break;
    }
    case Destination::Html: {
        HtmlPage page(opening.fileName);
        page.setCellFont(opening.cellFont);
        sink_ = std::move(page);
        folder_ = folder;
        // The HTML top goes in as an item through add(), after sink_ holds the page, so its lines
        // take the same path as the rows.
        add({std::nullopt, {}, opening.htmlTop});
        break;
    }
    }
    return RunStatus::Code::Done;
}

namespace {

// The item's grid row, its cells copied, or moved from an item given up.
template <class Item>
void writeRow(GridSink& grid, Item& item)
{
    // Items with no grid part add no row.
    if (!item.grid)
        return;
    const int row = grid.nextRow();
    for (auto& c : *item.grid) {
        if constexpr (std::is_const_v<Item>)
            grid.setCell(row, c.column, c.text);
        else
            grid.setCell(row, c.column, std::move(c.text));
    }
    // The tag ties the row to a player record or a flight heading; a row with neither gets no tag.
    if (item.record > 0 || item.flightHeading > 0)
        grid.setTag(row, {item.record, item.flightHeading});
}

} // namespace

void ResultsOutput::add(ReportItem&& item)
{
    // Only the grid and print paths gain from moving; a page copies its lines anyway, so that item
    // goes to the const overload.
    if (GridSink* grid = std::get_if<GridSink>(&sink_))
        writeRow(*grid, item);
    else if (std::holds_alternative<PrintDocument>(sink_))
        print(std::move(item.paper));
    else
        add(std::as_const(item));
}

void ResultsOutput::add(const ReportItem& item)
{
    if (GridSink* grid = std::get_if<GridSink>(&sink_)) {
        writeRow(*grid, item);
    } else if (std::holds_alternative<PrintDocument>(sink_)) {
        print(item.paper);
    } else if (HtmlPage* page = std::get_if<HtmlPage>(&sink_)) {
        for (const HtmlLine& l : item.html) {
            // A line without cells is written as a plain line, one with cells as a table row
            // carrying its text.
            if (l.cells.empty())
                page->line(l.text);
            else
                page->row(l.cells, l.text);
        }
    }
}

void ResultsOutput::addPrinted(const std::function<std::vector<PaperLine>()>& lines)
{
    // lines() is called only for a print document, so the grid and the page never pay for making
    // them.
    if (std::holds_alternative<PrintDocument>(sink_))
        print(lines());
}

namespace {

// Each line at its place: a new page first where it starts one, the page
// check after it where it asks for one.
template <class Lines, class Put>
void printLines(PrintDocument& doc, Lines& lines, Put put)
{
    for (auto& line : lines) {
        // The new page starts before the line's segments, and pageCheck runs after endLine, so the
        // check sees the line already placed.
        if (line.beginsPage())
            doc.startPage();
        put(line);
        doc.endLine();
        if (line.checksPage())
            doc.pageCheck();
    }
    // Bold is switched off after each batch, so the next batch starts in plain text.
    doc.setBold(false);
}

} // namespace

void ResultsOutput::print(const std::vector<PaperLine>& lines)
{
    PrintDocument& doc = document();
    printLines(doc, lines, [&doc](const PaperLine& line) {
        for (const PrintSegment& s : line.segments())
            doc.add(s);
    });
}

void ResultsOutput::print(std::vector<PaperLine>&& lines)
{
    PrintDocument& doc = document();
    // takeSegments moves the segments out of each line the caller gave up.
    printLines(doc, lines, [&doc](PaperLine& line) { doc.add(line.takeSegments()); });
}

RunStatus ResultsOutput::close()
{
    if (const HtmlPage* page = std::get_if<HtmlPage>(&sink_)) {
        // A failed save becomes FileFailed carrying its status. The page stays in sink_, so
        // htmlPath still answers.
        if (Status s = page->save(folder_); !s)
            return RunStatus::fileFailed(std::move(s));
        return RunStatus::of(RunStatus::Code::HtmlSaved);
    }
    return RunStatus::of(RunStatus::Code::Done);
}

std::filesystem::path ResultsOutput::htmlPath() const
{
    // folder_ joined with the page's own file name; empty when the output is not a page.
    if (const HtmlPage* page = std::get_if<HtmlPage>(&sink_))
        return folder_ / std::filesystem::path(page->fileName());
    return {};
}

} // namespace fairlog
