#pragma once

#include "data/Status.h"

#include <functional>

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

// The same for pages a renderer of their own draws (the scorecards):
// `paint` draws them on the printer it is given.
void showPrintPreview(const std::function<Status(QPrinter&)>& paint, QPrinter& printer, Dialogs& dialogs,
                      QWidget* parent);

} // namespace fairlog::ui
