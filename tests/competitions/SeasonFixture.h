#pragma once

#include "tests/competitions/ClubFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

namespace fairlog::test {

// The fixture club with a season of three stored rounds (M = 3):
//
//   rec name        fl IC  now  gross       net         callaway    hidden      quota g    quota n
//   1   Adams Tom   1  Y   72   80 78 82    72 70 74    74 71 75    73 70 76    30 32 28   36 38 34
//                               sum 240.3   sum 216     220         219         90         108
//   2   Brown Bill  2  Y   -    90  0 88    70  0 69    72  0 70    71  0 69    20  0 22   38  0 40
//                               178         139         142         140         42         78
//   3   Clark Carl  1  N   -    75 77 76    71 73 72    73 74 72    72 73 71    34 33 35   38 37 39
//                               228         216         219         216         102        114
//   4   Davis Dan   2  Y   -    no stored rounds (zeros)
//   5   Evans Ed    1  Y   90   85 84 86    73 72 74    70 69 71    74 73 75    25 26 24   35 36 34
//                               255         219         210         222         75         105
//
// "now" is the current round's gross (Adams shoots par, Evans one over on
// every hole); Brown, Clark and Davis have no current score.
struct SeasonClub : Club {
    SeasonClub()
    {
        const Card par = kPars;
        Card bogeys = kPars;
        for (auto& s : bogeys)
            ++s;
        add("Adams", "Tom", 1, 4, par);
        add("Brown", "Bill", 2, 10);
        add("Clark", "Carl", 1, 18, {}, false);
        add("Davis", "Dan", 2, 0);
        add("Evans", "Ed", 1, 20, bogeys);
        season(1, {80, 78, 82}, 240.3, {72, 70, 74}, 216, {74, 71, 75}, {73, 70, 76}, {30, 32, 28},
               {36, 38, 34});
        season(2, {90, 0, 88}, 178, {70, 0, 69}, 139, {72, 0, 70}, {71, 0, 69}, {20, 0, 22}, {38, 0, 40});
        season(3, {75, 77, 76}, 228, {71, 73, 72}, 216, {73, 74, 72}, {72, 73, 71}, {34, 33, 35},
               {38, 37, 39});
        season(4, {}, 0, {}, 0, {}, {}, {}, {});
        season(5, {85, 84, 86}, 255, {73, 72, 74}, 219, {70, 69, 71}, {74, 73, 75}, {25, 26, 24},
               {35, 36, 34});
        EXPECT_TRUE(build_indexes(ws));
    }

    // Rewrites record r through `change`.
    void edit(int r, const std::function<void(Player&)>& change)
    {
        Player p = ws.playerAt(r);
        change(p);
        EXPECT_TRUE(ws.writePlayer(r, p));
    }

    Player at(int r) { return ws.playerAt(r); }

private:
    using List = std::initializer_list<int>;

    void season(int r, List gross, double grossSum, List net, double netSum, List callaway, List hidden,
                List quotaGross, List quotaNet)
    {
        edit(r, [&](Player& p) {
            p.rounds_stored = 3;
            auto fill = [](auto& array, List values) {
                std::size_t k = 0;
                for (int v : values)
                    array[k++] = static_cast<std::decay_t<decltype(array[0])>>(v);
            };
            auto sum = [](List values) {
                int s = 0;
                for (int v : values)
                    s += v;
                return static_cast<std::int16_t>(s);
            };
            fill(p.season_gross, gross);
            fill(p.season_net, net);
            fill(p.season_callaway, callaway);
            fill(p.season_hidden, hidden);
            fill(p.season_quota_gross, quotaGross);
            fill(p.season_quota_net, quotaNet);
            p.season_gross_sum = grossSum;
            p.season_net_sum = netSum;
            p.season_callaway_sum = sum(callaway);
            p.season_hidden_sum = sum(hidden);
            p.season_quota_gross_sum = sum(quotaGross);
            p.season_quota_net_sum = sum(quotaNet);
        });
    }
};

} // namespace fairlog::test
