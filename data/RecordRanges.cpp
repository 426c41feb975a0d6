#include "data/RecordRanges.h"

#include "data/CodePage.h"
#include "data/Records.h"

#include <array>
#include <cmath>

namespace fairlog {
namespace {

constexpr double kTotal = 32767;          // a round's total, as the 16-bit season arrays keep it
constexpr double kSeasonSum = 26 * 32768; // 26 stored rounds
constexpr double kIndex = 999;            // a handicap index or differential
constexpr double kRobin = 1000000;        // round-robin points

bool within(double v, double limit)
{
    return std::isfinite(v) && std::fabs(v) <= limit;
}

// Every value within its limit, checked without a branch per value (a NaN or
// an infinity is never within one): the usual answer, found quickly.
template <class Values>
bool allWithin(const Values& values, double limit)
{
    bool ok = true;
    for (const auto v : values)
        ok &= std::fabs(static_cast<double>(v)) <= limit;
    return ok;
}

} // namespace

std::optional<std::string> outOfRangeField(const Player& p)
{
    if (p.flight >= 0 && p.flight <= kHighestFlight && allWithin(p.season_gross, kTotal) &&
        allWithin(p.season_net, kTotal) && allWithin(p.hist_differentials, kIndex) &&
        allWithin(std::array<double, 4>{p.gross_total, p.net_total, p.hidden_net, p.callaway_net}, kTotal) &&
        allWithin(std::array<double, 2>{p.season_gross_sum, p.season_net_sum}, kSeasonSum) &&
        allWithin(std::array<double, 1>{p.handicap_index}, kIndex) &&
        allWithin(std::array<double, 2>{p.robin_points, p.robin_total}, kRobin))
        return std::nullopt;
    struct Check {
        const char* name;
        double value;
        double limit;
    };
    const Check checks[] = {
        {"gross_total", p.gross_total, kTotal},
        {"net_total", p.net_total, kTotal},
        {"hidden_net", p.hidden_net, kTotal},
        {"callaway_net", p.callaway_net, kTotal},
        {"season_gross_sum", p.season_gross_sum, kSeasonSum},
        {"season_net_sum", p.season_net_sum, kSeasonSum},
        {"handicap_index", p.handicap_index, kIndex},
        {"robin_points", p.robin_points, kRobin},
        {"robin_total", p.robin_total, kRobin},
    };
    // A flight number, 0 for none; a damaged one would make a run walk
    // thousands of empty flights.
    if (p.flight < 0 || p.flight > kHighestFlight)
        return std::string("flight");
    for (const Check& c : checks)
        if (!within(c.value, c.limit))
            return std::string(c.name);
    for (double v : p.season_gross)
        if (!within(v, kTotal))
            return std::string("season_gross");
    for (double v : p.season_net)
        if (!within(v, kTotal))
            return std::string("season_net");
    for (float v : p.hist_differentials)
        if (!within(v, kIndex))
            return std::string("hist_differentials");
    return std::nullopt;
}

std::string damagedRecordText(const std::string& fileName, int record, const Player& p, const std::string& field)
{
    std::string name = cp1252ToUtf8(p.last_name.trimmed());
    const std::string first = cp1252ToUtf8(p.first_name.trimmed());
    if (!first.empty())
        name += (name.empty() ? "" : " ") + first;
    return fileName + ": record " + std::to_string(record) + (name.empty() ? "" : " (" + name + ")") +
           " is damaged: its " + field + " is out of range. It is left out of the results.";
}

} // namespace fairlog
