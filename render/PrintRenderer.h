#pragma once

#include "data/Status.h"

#include <QString>

class QPagedPaintDevice;

namespace fairlog {
class Dialogs;
class PrintDocument;
} // namespace fairlog

namespace fairlog::render {

// Draws a print document on any paged device (the screens hand in their
// printer, the command line a PDF writer): 60 lines to the page's
// printable height, each line's text at its character column in the fixed-
// pitch font the organiser chose (or the report's own), at the document's
// size, bold where the run says.
// When the device cannot be painted on, asks " Check Printer! " (OK tries
// again, Cancel gives up) when `dialogs` is given.
Status renderPrintDocument(const PrintDocument& document, QPagedPaintDevice& device,
                           Dialogs* dialogs = nullptr);

// Writes the document as a PDF file (Letter paper), as the command line does,
// through the safe write: never over one of the club's data files.
Status writePdf(const PrintDocument& document, const QString& path);

} // namespace fairlog::render
