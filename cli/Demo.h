#pragma once

#include <filesystem>
#include <string>

namespace fairlog::cli {

// Creates a demonstration club in `dir`: settings, two course settings and a
// tournament file "CLUB.TNT" of 40 players with a scored round, all made by
// the same operations the screens perform. Returns an error text, or empty.
std::string createDemoClub(const std::filesystem::path& dir);

} // namespace fairlog::cli
