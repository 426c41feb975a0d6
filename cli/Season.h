#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace fairlog::cli {

// fairlog-cli close-out: runs the close-out of a tournament file with the
// boxes given as flags (no question is asked). Prints "Done" or why nothing
// was changed; returns 0 when done, 1 when refused or failed, 2 for a usage
// error.
int runCloseOut(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// fairlog-cli history: prints one player's 20 history rows and the four
// figures of the handicap history screen. Returns 0, 1 (no such player, file
// problem) or 2 (usage).
int runHistory(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

extern const char* const kSeasonUsage;

} // namespace fairlog::cli
