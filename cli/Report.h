#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace fairlog::cli {

// fairlog-cli report: runs a competition from a data folder into an HTML page,
// the printed page as text or PDF, or the Display grid as text, through the
// same chooser selection and runs as the program. Returns the exit code:
// 0 done (also when the selection produces nothing, with a note), 1 a file or
// run failure, 2 a usage error.
int runReport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

extern const char* const kReportUsage;

} // namespace fairlog::cli
