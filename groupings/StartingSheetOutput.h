#pragma once

#include "groupings/StartingSheet.h"
#include "results/ReportItem.h"
#include "results/ResultsOutput.h"
#include "results/RunStatus.h"

#include <filesystem>
#include <functional>
#include <vector>

namespace fairlog {

class Dialogs;
class PrinterSetup;
class Workspace;

// The starting sheet (prngrp) on the results channel: the Display grid
// prepared for the groupings, the printed sheet with its title lines on every
// page, and the page "Groups.htm".

inline constexpr const char* kStartingSheetFile = "Groups.htm";

// The top of the sheet for each destination.
ReportOpening startingSheetOpening(const StartingSheet& sheet);

// Everything after the top: a heading per group with its tee time, the
// players under it, an empty row or line before every heading but the first.
// The players' lines carry only the `faces` asked for.
std::vector<ReportItem> startingSheetItems(const StartingSheet& sheet, const ReportFaces& faces = {});

// Writes the sheet into `out` (Display, Print or HTML into `folder`), the
// grid prepared for a file of `playerRecords` records. Done or HtmlSaved when
// it was produced; Cancelled, NoFontSelected or FileFailed otherwise.
RunStatus writeStartingSheet(const StartingSheet& sheet, SheetDestination destination, ResultsOutput& out,
                             int playerRecords, const std::filesystem::path& folder);

// What "&Continue" hands the sheet to: writes it on the channel for the open
// file, shows "HTML File Saved", "Select a Printer Font" or the error box,
// and gives a produced grid or document to `show` (the Display screen, the
// printer).
class ChannelSheetWriter : public StartingSheetWriter {
public:
    using Show = std::function<void(const ResultsOutput&)>;

    ChannelSheetWriter(Workspace& ws, Dialogs& dialogs, PrinterSetup* printer, Show show = {});

    void write(const StartingSheet& sheet, SheetDestination destination) override;

    const ResultsOutput& output() const { return out_; }
    const RunStatus& lastStatus() const { return status_; }

private:
    Workspace& ws_;
    Dialogs& dialogs_;
    PrinterSetup* printer_;
    Show show_;
    ResultsOutput out_;
    RunStatus status_;
};

} // namespace fairlog
