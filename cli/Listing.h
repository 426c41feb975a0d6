#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace fairlog::cli {

// fairlog-cli listing: a player listing, a label sheet or a handicap summary
// from a data folder, made by the "Selection" screen's own "&Continue".
// Returns the exit code: 0 done, 1 a refusal or a file failure, 2 a usage
// error.
int runListing(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

extern const char* const kListingUsage;

} // namespace fairlog::cli
