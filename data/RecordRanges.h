#pragma once

#include <optional>
#include <string>

namespace fairlog {

struct Player;

// The highest flight number a record may hold (0 is no flight).
inline constexpr int kHighestFlight = 99;

// A player record holds its numbers in their fields' types; the floating
// ones can hold anything, and a damaged file holds values no round ever gave
// (1e300, not-a-number). The name of the first field whose value is out of
// its range (the flight from 0 to 99, totals within the 16-bit range the
// season arrays keep, season sums 26 times that, the handicap index and
// differentials within +-999, the round-robin points within +-1,000,000);
// nothing for a sound record. Such a record is damaged: it is reported, and
// left out of results.
std::optional<std::string> outOfRangeField(const Player& p);

// Numbers for the user: a damaged player record, named by record number and
// name, with the field at fault.
std::string damagedRecordText(const std::string& fileName, int record, const Player& p, const std::string& field);

} // namespace fairlog
