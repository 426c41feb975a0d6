#pragma once

#include "data/Records.h"

#include <initializer_list>
#include <string>

namespace fairlog::test {

// What a test says about a player; everything else is as in a new record.
// Name the fields it needs: makePlayer({.last = "SMITH", .handicap = 12}).
struct PlayerSpec {
    std::string last{};
    std::string first{};
    int handicap = 0;
    int sex = 0; // 1: a lady
    float index = 0;
    int flight = 0;
    int course = 0;              // course_number
    std::string inCompetition{}; // "Y" or "N"; blank when not given
    int group = 0;               // group_number
    int position = 0;            // group_position
    int slot = 0;                // group_slot
};

Player makePlayer(const PlayerSpec& spec);

// Player records as a tournament file holds them, one after the other.
std::string playerRecords(std::initializer_list<Player> players);

} // namespace fairlog::test
