/*
 * Holds the single output sink of a results run as a variant: a grid, a print document or an HTML
 * page, or nothing before opening. Opening replaces the sink, and close() writes only the page.
 */
#include "competitions/ResultsOutput.h"

#include "competitions/PrinterSetup.h"

namespace fairlog {

Destination ResultsOutput::destination() const
{
    // An unopened output, still holding monostate, also reports Display.
    if (std::holds_alternative<PrintDocument>(sink_))
        return Destination::Print;
    if (std::holds_alternative<HtmlPage>(sink_))
        return Destination::Html;
    return Destination::Display;
}

void ResultsOutput::openDisplay(std::string caption, int playerRecords, GridSink::Headings headings)
{
    GridSink grid;
    grid.setgrid(playerRecords, headings);
    grid.setCaption(std::move(caption));
    sink_ = std::move(grid);
}

RunStatus::Code ResultsOutput::openPrint()
{
    // Without a printer the run ends as if the dialogs had been cancelled.
    if (!printer_)
        return RunStatus::Code::Cancelled;
    const std::optional<std::string> font = printer_->chooseFont();
    if (!font)
        return RunStatus::Code::Cancelled;
    // A missing answer means the dialog was cancelled, while an empty font name means no font was
    // chosen.
    if (font->empty())
        return RunStatus::Code::NoFontSelected;
    sink_ = PrintDocument(*font);
    return RunStatus::Code::Done;
}

void ResultsOutput::openHtml(std::string fileName, std::filesystem::path folder)
{
    sink_ = HtmlPage(std::move(fileName));
    folder_ = std::move(folder);
}

RunStatus ResultsOutput::close()
{
    if (const HtmlPage* page = std::get_if<HtmlPage>(&sink_)) {
        // The page is written only here, so an HTML run that never calls close() leaves no file.
        if (Status s = page->save(folder_); !s)
            return RunStatus::fileFailed(std::move(s));
        return RunStatus::of(RunStatus::Code::HtmlSaved);
    }
    return RunStatus::of(RunStatus::Code::Done);
}

std::filesystem::path ResultsOutput::htmlPath() const
{
    if (const HtmlPage* page = std::get_if<HtmlPage>(&sink_))
        return folder_ / std::filesystem::path(page->fileName());
    // An empty path is returned for every sink other than a page.
    return {};
}

} // namespace fairlog
