#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace fairlog::cli {

// fairlog-cli groups: runs an automatic arrangement (or "&Clear All") on a
// tournament file as the "Player Groupings" screen's "&Sort" does. Returns the
// exit code: 0 done, 1 a refusal or a file failure, 2 a usage error.
int runGroups(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

extern const char* const kGroupsUsage;

} // namespace fairlog::cli
