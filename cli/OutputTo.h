#pragma once

#include "data/Status.h"

#include <string>

namespace fairlog {
class PrintDocument;
class ResultsOutput;
}

namespace fairlog::cli {

struct Invocation;

// What a run left in `output`, shown as --to asks: html prints the page's
// path (a report without a page prints its printed pages as text), grid the
// Display grid, text the printed pages (a form feed between pages), and
// pdf:FILE renders them into FILE and prints its path. The exit code.
int printOutput(const Invocation& call, const ResultsOutput& output);

// Draws `document` into the PDF file `file`. Defined by the program that
// links the renderer (cli/full/PdfOutput.cpp); fairlog-cli hands
// every PDF over to that program before it gets here.
Status writePdfOutput(const PrintDocument& document, const std::string& file);

} // namespace fairlog::cli
