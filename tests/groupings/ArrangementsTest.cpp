/*
 * Checks the arrangement functions one by one against hand-worked tables, and checks the round
 * robin and the random draw against whole-cycle properties and a simple stepping model. Order
 * functions return 1-based record numbers. Placements are {record, group, position} triples, and
 * groupCount names the group the next placed player would open. field builds players that carry
 * only sex, flight and the in-competition flag. ScriptedRandom hands out its values in order, so
 * each expected order can be traced by hand.
 */
#include "groupings/Arrangements.h"

#include "data/Records.h"
#include "tests/support/ScriptedPorts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

namespace fairlog {
namespace {

// A player's record number is his 1-based place in the returned vector; the order functions name
// players this way.
std::vector<Player> field(const std::vector<std::pair<int, int>>& sexAndFlight, bool inCompetition = true)
{
    std::vector<Player> players;
    for (const auto& [sex, flight] : sexAndFlight) {
        Player p;
        p.sex = static_cast<std::int16_t>(sex);
        p.flight = static_cast<std::int16_t>(flight);
        p.in_competition = inCompetition ? "Y" : "N";
        players.push_back(p);
    }
    return players;
}

TEST(RoundRobin, PairsOfARound)
{
    struct Case {
        int total;
        int round;
        std::vector<RobinPair> pairs;
    };
    // Each pair lists the higher record first, and pairs are ordered by the lower record. For
    // total 6, round 2, records 1–2, 3–5 and 4–6 meet.
    const Case cases[] = {
        {6, 2, {{2, 1}, {5, 3}, {6, 4}}}, {4, 1, {{4, 1}, {3, 2}}}, {4, 2, {{2, 1}, {4, 3}}},
        {4, 3, {{3, 1}, {4, 2}}},         {2, 1, {{2, 1}}},
        // An odd Total: the pairing of T + 1 without the pair of the empty
        // place; record 1 has the bye in round 1.
        {5, 1, {{5, 2}, {4, 3}}},         {5, 5, {{5, 1}, {4, 2}}}, {3, 2, {{2, 1}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(robsort(c.total, c.round), c.pairs) << "T=" << c.total << " R=" << c.round;
    EXPECT_EQ(robinBye(5, 1), 1);
    EXPECT_EQ(robinBye(5, 5), 3);
    // An even total has no bye, reported as 0; a round outside the schedule also gives 0.
    EXPECT_EQ(robinBye(6, 1), 0);
    // Outside the schedule there is no pairing.
    EXPECT_TRUE(robsort(6, 0).empty());
    // Totals 6 and 5 both have five rounds, so round 6 lies past both schedules; a single record
    // has no partner.
    EXPECT_TRUE(robsort(6, 6).empty());
    EXPECT_TRUE(robsort(5, 6).empty());
    EXPECT_TRUE(robsort(1, 1).empty());
    EXPECT_EQ(robinBye(5, 6), 0);

    // The bye forms the last group, alone.
    const GroupPlan plan = robinPlacement(robsort(5, 1), robinBye(5, 1));
    // Each pair fills a group, higher record first. The bye, record 1, sits alone in group 3,
    // which takes no partner, so the next player would open group 4.
    EXPECT_EQ(plan.placed, (std::vector<Placement>{{5, 1, 1}, {2, 1, 2}, {4, 2, 1}, {3, 2, 2}, {1, 3, 1}}));
    EXPECT_EQ(plan.groupCount, 4);
}

TEST(RoundRobin, AFullCycleMeetsEveryPairOnce)
{
    for (int total : {2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 20, 33, 34}) {
        std::set<std::pair<int, int>> met;
        std::set<int> byes;
        // Even totals need total - 1 rounds. Odd totals need one more, so each record sits out
        // exactly once.
        ASSERT_EQ(robinRounds(total), total % 2 == 0 ? total - 1 : total);
        for (int round = 1; round <= robinRounds(total); ++round) {
            const auto pairs = robsort(total, round);
            ASSERT_EQ(static_cast<int>(pairs.size()), total / 2);
            if (total % 2 != 0) {
                // insert returns false for a record already seen, so a record sitting out twice
                // fails here.
                EXPECT_TRUE(byes.insert(robinBye(total, round)).second) << "T=" << total << ": a second bye";
            }
            std::set<int> playing;
            int lastLower = 0;
            for (const auto& p : pairs) {
                ASSERT_GT(p.first, p.second);
                ASSERT_GT(p.second, lastLower) << "groups follow the lower record number";
                lastLower = p.second;
                playing.insert(p.first);
                playing.insert(p.second);
                // Pairs are stored low-high, so the same two records count as one meeting.
                EXPECT_TRUE(met.insert({p.second, p.first}).second)
                    << "T=" << total << ": " << p.second << "-" << p.first << " meet twice";
            }
            if (total % 2 != 0) {
                EXPECT_EQ(playing.count(robinBye(total, round)), 0u) << "the bye does not play";
            }
            EXPECT_EQ(static_cast<int>(playing.size()), total - total % 2) << "everyone else plays each round";
        }
        // Over the cycle all T(T-1)/2 pairs must appear; for 5 that is ten pairs, from five rounds
        // of two.
        EXPECT_EQ(static_cast<int>(met.size()), total * (total - 1) / 2) << "T=" << total;
        if (total % 2 != 0) {
            EXPECT_EQ(static_cast<int>(byes.size()), total) << "every player has one bye";
        }
    }
}

// The draw as the rule states it, stepping r + 1 until a free record.
std::vector<int> walkedDraw(int n, const std::vector<int>& draws)
{
    // Indexed by record from 1 to n; slot 0 stays unused.
    std::vector<bool> given(static_cast<std::size_t>(n) + 1);
    std::vector<int> order;
    for (int j = 0; j < n; ++j) {
        int r = draws[static_cast<std::size_t>(j)];
        while (given[static_cast<std::size_t>(r)])
            r = r == n ? 1 : r + 1;
        given[static_cast<std::size_t>(r)] = true;
        order.push_back(r);
    }
    return order;
}

TEST(RandomOrder, TakesTheNextFreeRecordWrappingRound)
{
    test::ScriptedRandom random;
    // Trace: 3 is free. The second 3 steps to 4. The first 4 steps to 5. The next 4 passes 5 and
    // wraps to 1. The last value, 1, steps to 2.
    random.values = {3, 3, 4, 4, 1};
    EXPECT_EQ(randsort(5, random), (std::vector<int>{3, 4, 5, 1, 2}));

    // Against the stepping walk over many draws and sizes.
    std::mt19937 gen(11);
    for (int n : {2, 3, 7, 50, 301}) {
        // Draws run from 1 to n - 1, so record n is reached only by stepping on from a taken
        // record.
        std::uniform_int_distribution<int> draw(1, n - 1);
        std::vector<int> draws(static_cast<std::size_t>(n));
        for (int& d : draws)
            d = draw(gen);
        test::ScriptedRandom scripted;
        scripted.values.assign(draws.begin(), draws.end());
        const auto order = randsort(n, scripted);
        EXPECT_EQ(order, walkedDraw(n, draws)) << "n=" << n;
        // An empty script shows randsort used exactly n values.
        EXPECT_TRUE(scripted.values.empty()) << "one draw per place";
    }
    test::ScriptedRandom single;
    // One record gives {1} even though no value is scripted.
    EXPECT_EQ(randsort(1, single), (std::vector<int>{1}));
}

TEST(MultiRound, SeasonTotalsRoundedWithTiesInRecordOrder)
{
    std::vector<Player> players(6);
    const double sums[] = {150.0, 0.0, 149.6, 151.0, 150.4, 148.5};
    for (std::size_t i = 0; i < players.size(); ++i)
        players[i].season_gross_sum = sums[i];
    // 149.6 and 150.4 round to 150 like record 1; 148.5 rounds to 148; record 2 has no total.
    EXPECT_EQ(scorsort(players, false), (std::vector<int>{6, 1, 3, 5, 4}));
    // The descending order keeps ties in record order too: 1, 3, 5 sit between 151 and 148.
    EXPECT_EQ(scorsort(players, true), (std::vector<int>{4, 1, 3, 5, 6}));
}

TEST(MixedFlight, FlightsTakenInTurn)
{
    // Records 1-3 flight 1, 4-5 flight 2; an identity draw keeps record order.
    const auto players = field({{0, 1}, {0, 1}, {0, 2}, {0, 1}, {0, 2}, {0, 3}});
    test::ScriptedRandom random;
    random.values = {1, 2, 3, 4, 5, 5};
    // The draw 1 to 5, then 5 stepping to 6, keeps record order. Flight 1 holds 1, 2, 4, flight 2
    // holds 3, 5 and flight 3 holds 6. Taking flights in turn gives 1, 3, 6, then 2, 5, then 4
    // from flight 1 alone.
    EXPECT_EQ(rflight(players, random), (std::vector<int>{1, 3, 6, 2, 5, 4}));
    EXPECT_EQ(highestFlight(players), 3);

    auto notPlaying = players;
    notPlaying[0].in_competition = "N";
    test::ScriptedRandom again;
    again.values = {1, 2, 3, 4, 5, 5};
    // Record 1 is out of competition and dropped, so flight 1 starts with 2. Turns give 2, 3, 6,
    // then 4, 5.
    EXPECT_EQ(rflight(notPlaying, again), (std::vector<int>{2, 3, 6, 4, 5}));
}

TEST(ManLady, AlternatesUntilTheNextPlaceFindsNobody)
{
    struct Case {
        std::vector<std::pair<int, int>> sexes; // (sex, flight) in record order
        std::vector<int> order;
    };
    // Each order starts with sex 0 and then takes the next record of the other sex. It stops when
    // the sex needed next has nobody left, so the third case leaves record 5 out. With no sex 0 at
    // all, as in the last case, nothing is taken.
    const Case cases[] = {
        {{{0, 1}, {0, 1}, {1, 1}, {1, 1}}, {1, 3, 2, 4}},
        {{{0, 1}, {0, 1}, {0, 1}, {1, 1}, {1, 1}}, {1, 4, 2, 5, 3}},
        {{{0, 1}, {0, 1}, {1, 1}, {1, 1}, {1, 1}}, {1, 3, 2, 4}},
        {{{1, 1}, {1, 1}}, {}},
    };
    for (const Case& c : cases) {
        const auto players = field(c.sexes);
        std::vector<int> sequence(players.size());
        for (std::size_t i = 0; i < sequence.size(); ++i)
            sequence[i] = static_cast<int>(i) + 1;
        EXPECT_EQ(alternateSexes(sequence, players), c.order);
    }
    auto players = field({{0, 1}, {0, 1}, {1, 1}, {1, 1}});
    players[0].in_competition = "N";
    // Record 1 is out of competition and skipped: 2 then 3, and no sex 0 remains to precede record
    // 4.
    EXPECT_EQ(alternateSexes({1, 2, 3, 4}, players), (std::vector<int>{2, 3}));
}

TEST(StandardPlacement, FillsGroupsOfTheSizeAndSkipsThoseNotPlaying)
{
    auto players = field(std::vector<std::pair<int, int>>(11, {0, 1}));
    std::vector<int> sequence;
    for (int r = 11; r >= 1; --r)
        sequence.push_back(r);
    // Sequence 11 down to 1 in groups of four: 11 opens group 1, 7 opens group 2, and 1 is third
    // in group 3.
    const GroupPlan eleven = standardPlacement(sequence, players, 4);
    ASSERT_EQ(eleven.placed.size(), 11u);
    EXPECT_EQ(eleven.placed[0], (Placement{11, 1, 1}));
    EXPECT_EQ(eleven.placed[4], (Placement{7, 2, 1}));
    EXPECT_EQ(eleven.placed[10], (Placement{1, 3, 3}));
    EXPECT_EQ(eleven.groupCount, 3);

    // Eight players fill two groups exactly.
    const GroupPlan eight = standardPlacement({1, 2, 3, 4, 5, 6, 7, 8}, players, 4);
    EXPECT_EQ(eight.groupCount, 3) << "the group the next player would open";

    players[1].in_competition = "N";
    const GroupPlan pairs = standardPlacement({1, 2, 3, 4}, players, 2);
    // Record 2 is out of competition, so 3 takes the place beside 1 and 4 opens group 2. Group 2
    // still has room, so groupCount stays 2.
    EXPECT_EQ(pairs.placed, (std::vector<Placement>{{1, 1, 1}, {3, 1, 2}, {4, 2, 1}}));
    EXPECT_EQ(pairs.groupCount, 2);

    // Without a bye, round 1 of four gives the pairs 4–1 and 3–2. That makes two full groups, so
    // groupCount is 3.
    const GroupPlan robin = robinPlacement(robsort(4, 1));
    EXPECT_EQ(robin.placed, (std::vector<Placement>{{4, 1, 1}, {1, 1, 2}, {3, 2, 1}, {2, 2, 2}}));
    EXPECT_EQ(robin.groupCount, 3);
}

} // namespace
} // namespace fairlog
