/*
 * Builds the orders of record numbers that the arrangements place, and turns an order, or a round
 * robin's pairs, into a GroupPlan of (record, group, position). The ordering functions read the
 * players only to filter or sort them, and randsort also supplies rflight's shuffle.
 * standardPlacement and alternateSexes both skip record numbers outside the file and players not
 * in competition, so an order can pass through both in turn.
 */
#include "groupings/Arrangements.h"

#include "data/NumberText.h"
#include "data/Ports.h"
#include "data/Records.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace fairlog {
namespace {

bool inCompetition(const Player& p)
{
    return p.in_competition.is("Y");
}

// An index entry left over from a longer file names no record.
bool isRecord(int r, const std::vector<Player>& players)
{
    return r >= 1 && static_cast<std::size_t>(r) <= players.size();
}

} // namespace

std::vector<int> randsort(int n, Random& random)
{
    std::vector<int> order;
    if (n <= 0)
        return order;
    order.reserve(static_cast<std::size_t>(n));
    // nextFree[v] leads to the first record from v on that is not given yet;
    // n + 1 stands for "none up to n", where the search wraps round to 1.
    std::vector<int> nextFree(static_cast<std::size_t>(n) + 2);
    // Every entry starts as its own root: each record is free, and n + 1 is the sentinel that is
    // never taken.
    std::iota(nextFree.begin(), nextFree.end(), 0);
    auto find = [&nextFree](int v) {
        while (nextFree[static_cast<std::size_t>(v)] != v) {
            int& up = nextFree[static_cast<std::size_t>(v)];
            up = nextFree[static_cast<std::size_t>(up)]; // halve the path as we go
            v = up;
        }
        return v;
    };
    for (int place = 1; place <= n; ++place) {
        // r never reaches n, so record n is only given by a walk from below it; when n is 1 the
        // draw is 1.
        const int r = n > 1 ? random.uniform(1, n - 1) : 1;
        int v = find(r);
        // Wrap: every record from r to n is given, so the search restarts at 1; while place is at
        // most n, at least one record is still free.
        if (v == n + 1)
            v = find(1);
        order.push_back(v);
        // Linking the record to the next one lets later finds skip it. For example, with n = 3,
        // drawing 2 and then 2 gives 2 and then 3, and a third draw of 2 reaches 4 and wraps to 1.
        nextFree[static_cast<std::size_t>(v)] = v + 1;
    }
    return order;
}

std::vector<int> hcapsort(const HandicapIndexList& handicapIndex)
{
    std::vector<int> order;
    order.reserve(handicapIndex.size());
    for (const auto& e : handicapIndex)
        order.push_back(e.record);
    return order;
}

std::vector<int> scorsort(const std::vector<Player>& players, bool descending)
{
    std::vector<std::pair<long, int>> totals; // (rounded sum, record)
    for (std::size_t i = 0; i < players.size(); ++i)
        if (players[i].season_gross_sum > 0)
            totals.emplace_back(roundHalfEven(players[i].season_gross_sum), static_cast<int>(i) + 1);
    if (descending)
        std::stable_sort(totals.begin(), totals.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
    else
        std::stable_sort(totals.begin(), totals.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int> order;
    order.reserve(totals.size());
    for (const auto& t : totals)
        order.push_back(t.second);
    return order;
}

int highestFlight(const std::vector<Player>& players)
{
    int highest = 0;
    for (const Player& p : players)
        highest = std::max<int>(highest, p.flight);
    return highest;
}

std::vector<int> rflight(const std::vector<Player>& players, Random& random)
{
    std::array<std::vector<int>, 4> flights;
    // Shuffles every record, then keeps those in competition with a flight from 1 to 4, each
    // flight keeping the shuffled order.
    for (int r : randsort(static_cast<int>(players.size()), random)) {
        const Player& p = players[static_cast<std::size_t>(r) - 1];
        if (inCompetition(p) && p.flight >= 1 && p.flight <= 4)
            flights[static_cast<std::size_t>(p.flight) - 1].push_back(r);
    }
    std::vector<int> order;
    std::array<std::size_t, 4> next{};
    for (bool any = true; any;) {
        any = false;
        for (std::size_t f = 0; f < 4; ++f) {
            if (next[f] < flights[f].size()) {
                order.push_back(flights[f][next[f]++]);
                any = true;
            }
        }
    }
    return order;
}

std::vector<int> alternateSexes(const std::vector<int>& sequence, const std::vector<Player>& players)
{
    std::vector<int> men;
    std::vector<int> ladies;
    for (int r : sequence) {
        if (!isRecord(r, players))
            continue;
        const Player& p = players[static_cast<std::size_t>(r) - 1];
        if (inCompetition(p))
            (p.sex == 0 ? men : ladies).push_back(r);
    }
    std::vector<int> order;
    order.reserve(std::min(men.size(), ladies.size()) * 2 + 1);
    // Even places take men (sex 0) and odd places take ladies; with 3 men and 1 lady the order is
    // man, lady, man, and it stops where place 3 finds no second lady.
    for (std::size_t place = 0;; ++place) {
        const std::vector<int>& from = place % 2 == 0 ? men : ladies;
        const std::size_t k = place / 2;
        if (k >= from.size())
            break;
        order.push_back(from[k]);
    }
    return order;
}

GroupPlan standardPlacement(const std::vector<int>& sequence, const std::vector<Player>& players,
                            int groupSize)
{
    GroupPlan plan;
    int group = 1;
    int position = 0;
    for (int r : sequence) {
        if (!isRecord(r, players) || !inCompetition(players[static_cast<std::size_t>(r) - 1]))
            continue;
        ++position;
        plan.placed.push_back({r, group, position});
        if (position >= groupSize) {
            ++group;
            position = 0;
        }
    }
    // With groups of 4, eight players end on group 3 and six players on group 2.
    plan.groupCount = group;
    return plan;
}

GroupPlan robinPlacement(const std::vector<RobinPair>& pairs, int bye)
{
    GroupPlan plan;
    int group = 0;
    for (const RobinPair& pair : pairs) {
        ++group;
        plan.placed.push_back({pair.first, group, 1});
        plan.placed.push_back({pair.second, group, 2});
    }
    if (bye > 0)
        plan.placed.push_back({bye, ++group, 1});
    // For example, three pairs and a bye fill groups 1 to 4, and groupCount is 5.
    plan.groupCount = group + 1;
    return plan;
}

} // namespace fairlog
