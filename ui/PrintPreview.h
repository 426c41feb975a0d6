#pragma once

#include "data/Status.h"

#include <functional>

class QPagedPaintDevice;
class QPrinter;
class QWidget;

namespace fairlog {
class Dialogs;
class PrintDocument;
} // namespace fairlog

namespace fairlog::ui {

// Draws pages on the device it is given (the printer, or a PDF in memory).
using PaintPages = std::function<Status(QPagedPaintDevice&)>;

// Shows a print document in a preview on `printer` (as set up by the
// organiser); its Print button sends the pages to the printer or to the PDF
// file chosen in the set-up. Printer trouble asks " Check Printer! ".
void showPrintPreview(const PrintDocument& document, QPrinter& printer, Dialogs& dialogs, QWidget* parent);

// The same for pages a renderer of their own draws (the scorecards).
void showPrintPreview(const PaintPages& paint, QPrinter& printer, Dialogs& dialogs, QWidget* parent);

// One print job: on the printer, or, when the set-up names a PDF file, drawn
// in memory and written to that file through the safe write (refused over
// one of the club's data files, a link at the file replaced).
Status printPages(const PaintPages& paint, QPrinter& printer);

} // namespace fairlog::ui
