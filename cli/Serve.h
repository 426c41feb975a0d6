#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace fairlog::cli {

// fairlog-cli serve: the live scoring server on a tournament file without a
// window, holding the data folder's lock until Ctrl+C (or SIGTERM) stops it.
// Prints the address phones use, the leaderboard's, and every group's code.
// Returns the exit code: 0 stopped, 1 a refusal, 2 a usage error.
int runServe(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// fairlog-cli scorecards: the printed scorecards of a tournament file's
// groups (or one per player) as a PDF.
int runScorecards(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

extern const char* const kLiveUsage;

} // namespace fairlog::cli
