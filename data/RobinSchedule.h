#pragma once

#include <vector>

namespace fairlog {

// The round robin's schedule, which the groupings screen arranges
// (groupings/Arrangements.h) and the round-robin run scores
// (competitions/RoundRobin.h).

// The schedule of T players (the records 1 to T, T from 2): T - 1 rounds for
// an even T; for an odd T, T rounds in each of which one player has a bye
// (the pairing of T + 1 players with place T + 1 left empty). Over the rounds
// every pair meets once and, for an odd T, every player has one bye.
int robinRounds(int total);

// The pairs of round `round` (1 to robinRounds(total)), the bye left out:
// players i and j below T' meet when i + j - 1 - R is a multiple of T' - 1,
// the one who would meet himself meets T' (T' = T, or T + 1 for an odd T).
// Groups are numbered in ascending order of the pair's lower record number;
// `first` is the higher record and plays at position 1. Nothing outside the
// schedule.
struct RobinPair {
    int first = 0;
    int second = 0;
    bool operator==(const RobinPair&) const = default;
};
std::vector<RobinPair> robsort(int total, int round);

// The player with the bye in round `round` of an odd T; 0 for an even T and
// outside the schedule.
int robinBye(int total, int round);

} // namespace fairlog
