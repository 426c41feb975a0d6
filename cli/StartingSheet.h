#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace fairlog::cli {

// fairlog-cli starting-sheet: the starting sheet of a tournament file's
// grouping as the "Player Groupings" screen's "&Continue" produces it: html
// writes Groups.htm into the data folder and prints its path, text prints the
// printed sheet (a form feed between pages), grid the Display grid, pdf:FILE
// renders the printed sheet. Returns the exit code: 0 done, 1 a refusal or a
// file failure, 2 a usage error.
int runStartingSheet(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

extern const char* const kStartingSheetUsage;

} // namespace fairlog::cli
