// Which value of a player record makes it damaged: every checked field, out
// of range by size, as an infinity or as not-a-number, is named; values at
// their limits are not.
#include "data/RecordRanges.h"
#include "data/Records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace fairlog {
namespace {

// Each case pairs the name outOfRangeField must report with a setter that damages only that field,
// and the field's allowed magnitude; float fields are set through a cast.
TEST(RecordRanges, EveryCheckedFieldIsNamedWhenOutOfRange)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* field;
        std::function<void(Player&, double)> set;
        double limit;
    };
    const Case cases[] = {
        {"gross_total", [](Player& p, double v) { p.gross_total = v; }, 32767},
        {"net_total", [](Player& p, double v) { p.net_total = v; }, 32767},
        {"hidden_net", [](Player& p, double v) { p.hidden_net = v; }, 32767},
        {"callaway_net", [](Player& p, double v) { p.callaway_net = v; }, 32767},
        {"season_gross_sum", [](Player& p, double v) { p.season_gross_sum = v; }, 26 * 32768},
        {"season_net_sum", [](Player& p, double v) { p.season_net_sum = v; }, 26 * 32768},
        {"handicap_index", [](Player& p, double v) { p.handicap_index = v; }, 999},
        {"robin_points", [](Player& p, double v) { p.robin_points = static_cast<float>(v); }, 1000000},
        {"robin_total", [](Player& p, double v) { p.robin_total = static_cast<float>(v); }, 1000000},
        {"season_gross", [](Player& p, double v) { p.season_gross[25] = v; }, 32767},
        {"season_net", [](Player& p, double v) { p.season_net[7] = v; }, 32767},
        {"hist_differentials",
         [](Player& p, double v) { p.hist_differentials.back() = static_cast<float>(v); }, 999},
    };
    for (const Case& c : cases) {
        // The four bad values are twice the limit either way, infinity and NaN; for gross_total
        // that gives 65534 and -65534. A fresh default Player per value means the named field is
        // the only bad one.
        for (const double bad : {c.limit * 2, -c.limit * 2, inf, nan}) {
            Player p;
            c.set(p, bad);
            EXPECT_EQ(outOfRangeField(p), std::optional<std::string>(c.field)) << c.field << " = " << bad;
        }
        // The negative limit itself, for example -32767 or -26 * 32768 = -851968, must pass, so
        // the bound is inclusive on that side.
        Player p;
        c.set(p, -c.limit);
        EXPECT_EQ(outOfRangeField(p), std::nullopt) << c.field << " at its limit";
    }
    // Flight is an int16_t, so it is checked in its own loop: -1 and 100 are reported, while 99
    // below passes.
    for (const int flight : {-1, 100, 29697}) {
        Player p;
        p.flight = static_cast<std::int16_t>(flight);
        EXPECT_EQ(outOfRangeField(p), std::optional<std::string>("flight")) << flight;
    }
    Player p;
    p.flight = 99;
    EXPECT_EQ(outOfRangeField(p), std::nullopt);
}

} // namespace
} // namespace fairlog
