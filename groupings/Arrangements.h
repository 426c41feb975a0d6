#pragma once

#include "data/RobinSchedule.h"
#include "data/Indexes.h"

#include <optional>
#include <vector>

namespace fairlog {

class Random;
struct Player;

// The orders the automatic arrangements place players in. `players` holds
// every record of the tournament file, record r at players[r - 1]; the
// results are record numbers.

// A random order of the records 1 to n: each place draws r from 1 to n - 1
// and takes the first record from r on not yet given, wrapping from n round
// to 1. (The free record is found through a "next free" forest rather than
// by stepping r + 1 at a time, which is the same answer without the
// quadratic walk.)
std::vector<int> randsort(int n, Random& random);

// "By Handicap": HandicapIndex order.
std::vector<int> hcapsort(const HandicapIndexList& handicapIndex);

// "Multi-Round": the records with a seasonal gross sum above 0, by that sum
// rounded to whole strokes, ascending or descending; equal sums keep record
// order.
std::vector<int> scorsort(const std::vector<Player>& players, bool descending);

// "Round Robin": the pairs of a round come from robsort and robinBye
// (data/RobinSchedule.h).

// "Mixed Flight": the players in competition of flights 1 to 4, one list per
// flight in the random order of randsort, taken a flight at a time (1, 2, 3,
// 4, 1, ...) skipping lists that are used up.
std::vector<int> rflight(const std::vector<Player>& players, Random& random);

// The highest flight over every record (Mixed Flight wants it to equal the
// group size).
int highestFlight(const std::vector<Player>& players);

// "Man/Lady": the players in competition of `sequence`, men on the odd places
// and ladies on the even ones, each taken in sequence order; the order ends
// where the next place finds its list used up.
std::vector<int> alternateSexes(const std::vector<int>& sequence, const std::vector<Player>& players);

// Where an arrangement puts each player it places.
struct Placement {
    int record = 0;
    int group = 0;
    int position = 0;
    bool operator==(const Placement&) const = default;
};

struct GroupPlan {
    std::vector<Placement> placed;
    int groupCount = 1; // the group the next player would open
};

// The standard placement: the players in competition of `sequence` fill
// groups of `groupSize` in order, positions from 1.
GroupPlan standardPlacement(const std::vector<int>& sequence, const std::vector<Player>& players,
                            int groupSize);

// One group of two per pair, then the bye (when there is one) alone in the
// last group; group_count is the number of groups + 1.
GroupPlan robinPlacement(const std::vector<RobinPair>& pairs, int bye = 0);

// group_slot of a position in a group: 4 × (group - 1) + position.
inline int slotOf(int group, int position)
{
    return 4 * (group - 1) + position;
}

} // namespace fairlog
