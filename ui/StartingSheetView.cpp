/*
 * Hands each starting sheet to a ChannelSheetWriter built from the workspace, the dialogs and the
 * printer setup, and gets the writer's output back through the callback given at construction.
 * show() then puts it on a DisplayForm made on first use, or opens a print preview; HTML output
 * needs nothing more here.
 */
#include "ui/StartingSheetView.h"

#include "results/PrintDocument.h"
#include "ui/DisplayForm.h"
#include "ui/PrintPreview.h"


namespace fairlog::ui {

StartingSheetView::StartingSheetView(Workspace& ws, Dialogs& dialogs, QWidget* parent)
    : parent_(parent), dialogs_(dialogs), printer_(parent),
      writer_(ws, dialogs, &printer_, [this](const ResultsOutput& out) { show(out); })
{
}

void StartingSheetView::write(const StartingSheet& sheet, SheetDestination destination)
{
    writer_.write(sheet, destination);
}

void StartingSheetView::show(const ResultsOutput& out)
{
    switch (out.destination()) {
    case Destination::Display:
        // The form is made once, with parent_ as its Qt parent, and reused for every later sheet.
        if (!display_) {
            display_ = new DisplayForm(parent_);
            display_->setObjectName(QStringLiteral("sheetDisplay"));
        }
        display_->showGrid(out.grid());
        display_->show();
        display_->raise();
        display_->activateWindow();
        break;
    case Destination::Print: {
        showPrintPreview(out.document(), printer_.printer(), dialogs_, parent_);
        break;
    }
    case Destination::Html: break;
    }
}

} // namespace fairlog::ui
