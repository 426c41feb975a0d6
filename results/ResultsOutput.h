#pragma once

#include "results/Destination.h"
#include "results/GridSink.h"
#include "results/HtmlPage.h"
#include "results/PrintDocument.h"
#include "results/ReportItem.h"
#include "results/RunStatus.h"

#include <filesystem>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace fairlog {

class PrinterSetup;

// The one output channel of every results report (results_output). A run
// opens it once with the description of its top, emits its items, and closes
// it; the channel keeps the face of the destination asked for:
//   Display - a GridSink the Display screen shows;
//   Print   - a PrintDocument the Qt side renders (paper or PDF);
//   HTML    - an HtmlPage written into the data folder on close.
// The caller keeps the object to show or render what the run left in it.
class ResultsOutput {
public:
    // `printer` answers the printer set-up and font dialogs of a printed run;
    // without one a printed run ends as if they were cancelled.
    explicit ResultsOutput(PrinterSetup* printer = nullptr) : printer_(printer) {}

    // A printed report opened from now on keeps its text alone (see
    // PrintDocument::keepTextOnly): for a caller that reads only the text.
    void keepPrintedTextOnly() { printedTextOnly_ = true; }

    bool isOpen() const { return !std::holds_alternative<std::monostate>(sink_); }
    // Meaningful once open.
    Destination destination() const;

    // Opens `destination` with the top of the report: the grid is prepared
    // with setgrid for the file's `playerRecords` records and gets its caption
    // and headings; the printer asks for printer and font and prints the top
    // lines; the page gets its prologue and heading row and is written into
    // `folder` by close(). A report without a page prints instead. Done,
    // Cancelled or NoFontSelected (nothing is open after the last two).
    RunStatus::Code open(Destination destination, const ReportOpening& opening, int playerRecords,
                         const std::filesystem::path& folder);

    // The face of items the open destination shows; none while closed.
    ReportFaces faces() const;

    // Adds the face of the open destination: the grid row, the printed lines
    // (each followed by the page check where it is marked), or the page lines.
    void add(const ReportItem& item);
    // The same of an item given up: its grid cells are moved, not copied.
    void add(ReportItem&& item);
    // Printed lines that only paper carries and that cost work to make (the
    // hole summary stores its averages as it counts): `lines` runs only when
    // the output is printed.
    void addPrinted(const std::function<std::vector<PaperLine>()>& lines);

    // Ends the output: HtmlSaved (or FileFailed) for a page, Done otherwise.
    RunStatus close();

    GridSink& grid() { return std::get<GridSink>(sink_); }
    const GridSink& grid() const { return std::get<GridSink>(sink_); }
    PrintDocument& document() { return std::get<PrintDocument>(sink_); }
    const PrintDocument& document() const { return std::get<PrintDocument>(sink_); }
    HtmlPage& page() { return std::get<HtmlPage>(sink_); }
    const HtmlPage& page() const { return std::get<HtmlPage>(sink_); }

    // Where the page went (HTML only).
    std::filesystem::path htmlPath() const;

private:
    void print(const std::vector<PaperLine>& lines);
    // The same of lines given up: their segments are moved, not copied.
    void print(std::vector<PaperLine>&& lines);

    PrinterSetup* printer_;
    bool printedTextOnly_ = false;
    std::variant<std::monostate, GridSink, PrintDocument, HtmlPage> sink_;
    std::filesystem::path folder_;
};

} // namespace fairlog
