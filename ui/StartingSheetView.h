#pragma once

#include "groupings/StartingSheetOutput.h"
#include "ui/QtPrinterSetup.h"

class QWidget;

namespace fairlog {
class Dialogs;
class Workspace;
} // namespace fairlog

namespace fairlog::ui {

class DisplayForm;

// Where the groupings screen's "&Continue" sends the starting sheet: the
// Display screen beside it, a print preview whose Print button sends the
// pages to the printer set up, or "Groups.htm" in the data folder.
class StartingSheetView : public StartingSheetWriter {
public:
    StartingSheetView(Workspace& ws, Dialogs& dialogs, QWidget* parent);

    void write(const StartingSheet& sheet, SheetDestination destination) override;

    const ChannelSheetWriter& writer() const { return writer_; }
    // The Display screen once a sheet was shown on it (owned by the parent).
    DisplayForm* display() const { return display_; }

private:
    void show(const ResultsOutput& out);

    QWidget* parent_;
    Dialogs& dialogs_;
    QtPrinterSetup printer_;
    ChannelSheetWriter writer_;
    DisplayForm* display_ = nullptr;
};

} // namespace fairlog::ui
