#pragma once

#include "data/Status.h"

#include <QString>

#include <functional>

class QPageLayout;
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

// Draws pages with `paint` into a PDF held in memory, laid out as `layout` at
// `resolution` dots per inch, and writes it to `path` through the safe write:
// never over one of the club's data files, never through a link.
Status writePdfPages(const std::function<Status(QPagedPaintDevice&)>& paint, const QPageLayout& layout,
                     int resolution, const QString& title, const QString& path);

// Writes the document as a PDF file (Letter paper), as the command line does.
Status writePdf(const PrintDocument& document, const QString& path);

} // namespace fairlog::render
