#pragma once

#include "data/Status.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace fairlog {

class Clock;
class Workspace;

// One player's lines on a scorecard: the holes with par and handicap rank
// for the player's sex, and the strokes received on each (a dot each).
struct ScorecardPlayer {
    std::string name; // "First Last", UTF-8
    int handicap = 0; // the course handicap, as stored
    std::array<std::int16_t, 18> pars{};
    std::array<std::int16_t, 18> ranks{};
    std::array<std::int16_t, 18> strokes{};
};

// One printed card: a playing group (or one player of it).
struct Scorecard {
    std::string organisation; // UTF-8
    std::string event;
    std::string date;
    std::string course;
    int group = 0;            // 0 for a player without a group
    std::string teeTime;      // "8:15 AM"; empty without a group
    std::string code;         // the group's code for the marker's page
    std::string address;      // the marker's page of the group, when a server address is known
    std::vector<ScorecardPlayer> players;
};

enum class ScorecardEach { Group, Player };

// The cards of the open tournament file: one per playing group in group
// order (ungrouped players follow, each on a card of their own), or one per
// player. Every group gets its code first (kept ones stay, see
// ensureGroupCodes); `baseAddress` ("http://192.168.1.20:8080", may be
// empty) makes each card's address of the marker's page. `event` blank:
// the tournament file's name.
Status makeScorecards(Workspace& ws, ScorecardEach each, const std::string& event, const std::string& baseAddress,
                      const Clock& clock, std::vector<Scorecard>& cards);

} // namespace fairlog
