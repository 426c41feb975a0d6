#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace fairlog::cli {

// fairlog-cli import: players from a spreadsheet file into a tournament file,
// as the "Import Players (CSV)" screen does with the columns it finds. Prints
// the summary; returns 0 when no row was skipped, 1 when some were (or the
// file could not be read or written), 2 for a usage error.
int runImport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// fairlog-cli export: the players and/or the scores of a tournament file as
// spreadsheet files. Returns 0 when written, 1 on a failure, 2 for a usage error.
int runExport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

extern const char* const kSpreadsheetUsage;

} // namespace fairlog::cli
