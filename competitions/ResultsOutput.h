#pragma once

#include "competitions/GridSink.h"
#include "competitions/HtmlPage.h"
#include "competitions/PrintDocument.h"
#include "competitions/RunSelection.h"
#include "competitions/RunStatus.h"

#include <filesystem>
#include <string>
#include <variant>

namespace fairlog {

class PrinterSetup;

// The one output channel of every results report. A run opens it once for
// its destination, fills it, and closes it:
//   Display - a GridSink the Display screen shows;
//   Print   - a PrintDocument the Qt side renders (paper or PDF);
//   HTML    - an HtmlPage written into the data folder on close.
// The caller keeps the object to show or render what the run left in it.
class ResultsOutput {
public:
    // `printer` answers the printer set-up and font dialogs of a printed run;
    // without one a printed run ends as if they were cancelled.
    explicit ResultsOutput(PrinterSetup* printer = nullptr) : printer_(printer) {}

    bool isOpen() const { return !std::holds_alternative<std::monostate>(sink_); }
    // Meaningful once open.
    Destination destination() const;

    // Opening, by the runs. The grid is prepared with setgrid for the file's
    // player records and gets the caption.
    void openDisplay(std::string caption, int playerRecords,
                     GridSink::Headings headings = GridSink::Headings::Results);
    // Asks for printer and font: Done, Cancelled or NoFontSelected.
    RunStatus::Code openPrint();
    // The page is kept in memory and written by close().
    void openHtml(std::string fileName, std::filesystem::path folder);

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
    PrinterSetup* printer_;
    std::variant<std::monostate, GridSink, PrintDocument, HtmlPage> sink_;
    std::filesystem::path folder_;
};

} // namespace fairlog
