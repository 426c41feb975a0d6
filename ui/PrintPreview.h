#pragma once

class QPrinter;
class QWidget;

namespace fairlog {
class Dialogs;
class PrintDocument;
} // namespace fairlog

namespace fairlog::ui {

// Shows a print document in a preview on `printer` (as set up by the
// organiser); its Print button sends the pages to the printer or to the PDF
// file chosen in the set-up. Printer trouble asks " Check Printer! ".
void showPrintPreview(const PrintDocument& document, QPrinter& printer, Dialogs& dialogs, QWidget* parent);

} // namespace fairlog::ui
