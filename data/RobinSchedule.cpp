/*
 * Builds round-robin schedules from one pairing rule, partnerOf, which robsort and robinBye apply
 * per round; an odd field pairs as one more place, and whoever meets that empty place has the bye.
 */
#include "data/RobinSchedule.h"

namespace fairlog {

int robinRounds(int total)
{
    if (total < 2)
        return 0;
    return total % 2 == 0 ? total - 1 : total;
}

namespace {

// Player i's partner in round `round` of an even schedule of `places`.
int partnerOf(int i, int places, int round)
{
    // With places 4 and round 1, player 2 gives 0 and wraps to 4 - 2 + 1 = 3, while player 1 gives
    // itself and so meets place 4.
    int partner = round - i + 1;
    if (partner < 1)
        partner = places - i + round;
    return partner == i ? places : partner;
}

} // namespace

std::vector<RobinPair> robsort(int total, int round)
{
    std::vector<RobinPair> pairs;
    if (round < 1 || round > robinRounds(total))
        return pairs;
    const int places = total + total % 2; // an odd schedule's empty place T + 1
    pairs.reserve(static_cast<std::size_t>(places / 2));
    for (int i = 1; i < places; ++i) {
        const int partner = partnerOf(i, places, round);
        if (partner > i && partner <= total)
            pairs.push_back({partner, i});
    }
    return pairs;
}

int robinBye(int total, int round)
{
    if (total % 2 == 0 || round < 1 || round > robinRounds(total))
        return 0;
    for (int i = 1; i <= total; ++i)
        if (partnerOf(i, total + 1, round) == total + 1)
            return i;
    return 0;
}

} // namespace fairlog
