#pragma once

namespace fairlog {
class ResultsOutput;
}

namespace fairlog::cli {

struct Invocation;

// What a run left in `output`, shown as --to asks: html prints the page's
// path (a report without a page prints its printed pages as text), grid the
// Display grid, text the printed pages (a form feed between pages), and
// pdf:FILE renders them into FILE and prints its path. The exit code.
int printOutput(const Invocation& call, const ResultsOutput& output);

} // namespace fairlog::cli
