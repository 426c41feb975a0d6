#include "competitions/Callaway.h"

#include "competitions/RunSupport.h"
#include "competitions/ShortRounds.h"
#include "data/AllPlayers.h"
#include "data/Dialogs.h"
#include "data/NumberText.h"
#include "data/RecordRanges.h"
#include "data/Workspace.h"
#include "scoring/Handicap.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace fairlog::callaway {
namespace {

// `halves` half-holes of the worst holes: 3 gives the worst hole plus half
// the second worst.
double halvesOf(int halves, const std::array<int, 6>& worst)
{
    double sum = 0;
    const int full = std::min(halves / 2, 6);
    for (int k = 0; k < full; ++k)
        sum += worst[static_cast<std::size_t>(k)];
    if (halves % 2 == 1 && full < 6)
        sum += worst[static_cast<std::size_t>(full)] / 2.0;
    return sum;
}

// `quarters` quarter-holes: 5 gives the worst hole plus a quarter of the second.
double quartersOf(int quarters, const std::array<int, 6>& worst)
{
    double sum = 0;
    const int full = std::min(quarters / 4, 6);
    for (int k = 0; k < full; ++k)
        sum += worst[static_cast<std::size_t>(k)];
    if (quarters % 4 != 0 && full < 6)
        sum += worst[static_cast<std::size_t>(full)] * (quarters % 4) / 4.0;
    return sum;
}

double sumOfWorst(int n, const std::array<int, 6>& worst)
{
    double sum = 0;
    for (int k = 0; k < n && k < 6; ++k)
        sum += worst[static_cast<std::size_t>(k)];
    return sum;
}

} // namespace

double deduction18(int t, const std::array<int, 6>& worst)
{
    if (t < 73)
        return 0;
    double d = 0;
    if (t <= 75) {
        // Half the worst hole, halves upward; 73 takes 2 off it, 74 one.
        d = std::floor(worst[0] / 2.0 + 0.5) + (t - 75);
    } else if (t <= 130) {
        // Five-score bands from 76: one worst hole, then half a hole more per band;
        // the band's scores adjust by -2 .. +2.
        const int band = (t - 76) / 5;
        d = halvesOf(band + 2, worst) + ((t - 76) % 5 - 2);
    } else if (t <= 135) {
        d = sumOfWorst(6, worst) + 1 + ((t - 131) - 2);
    } else {
        d = sumOfWorst(6, worst) + 1;
    }
    return std::min(d, 50.0);
}

double deduction9(int t, const std::array<int, 6>& worst)
{
    if (t < 37)
        return 0;
    struct Band {
        int first;
        int last;
        int quarters;
    };
    // Bands of three scores adjust by -1, 0, +1; bands of one or two by
    // -1/2 (and +1/2).
    static constexpr Band kBands[] = {{37, 37, 1}, {38, 40, 2},  {41, 42, 3},  {43, 45, 4},
                                      {46, 47, 5}, {48, 50, 6},  {51, 52, 7},  {53, 55, 8},
                                      {56, 57, 9}, {58, 60, 10}, {61, 62, 11}, {63, 65, 12}};
    double d = sumOfWorst(3, worst) + 1;
    for (const Band& b : kBands) {
        if (t < b.first || t > b.last)
            continue;
        double adjustment = 0;
        if (b.last - b.first == 2)
            adjustment = t - (b.first + 1);
        else
            adjustment = t == b.first ? -0.5 : 0.5;
        d = quartersOf(b.quarters, worst) + adjustment;
        break;
    }
    return std::min(d, 25.0);
}

Result compute(const std::array<std::int16_t, 18>& scores, const std::array<std::int16_t, 18>& pars)
{
    Result r;
    std::array<int, 18> values{};
    for (std::size_t h = 0; h < 18; ++h) {
        int v = scores[h] > 0 ? scores[h] : 0;
        if (v > 0 && pars[h] > 0 && v > 2 * pars[h]) {
            r.excess += v - 2 * pars[h];
            v = 2 * pars[h];
        }
        values[h] = v;
        r.adjustedTotal += v;
    }
    r.eighteenHoles = scores[8] > 0 && scores[17] > 0;
    // Only the first 16 holes (17 for nine holes) can be deducted.
    const std::size_t open = r.eighteenHoles ? 16 : 17;
    // The six highest, highest first (the rest need no order).
    std::partial_sort(values.begin(), values.begin() + 6, values.begin() + static_cast<std::ptrdiff_t>(open),
                      std::greater<int>());
    std::array<int, 6> worst{};
    for (std::size_t k = 0; k < worst.size(); ++k)
        worst[k] = values[k];
    r.deduction = r.eighteenHoles ? deduction18(r.adjustedTotal, worst) : deduction9(r.adjustedTotal, worst);
    r.roundedDeduction = static_cast<int>(roundHalfEven(r.deduction + 0.01));
    r.net = r.adjustedTotal - r.roundedDeduction + 0.002 * r.deduction;
    return r;
}

} // namespace fairlog::callaway

namespace fairlog {
namespace {

// Sorts an order ascending by net; equal nets keep the sequence they were
// appended in. The order gets one place per record, the unused ones (record
// 0, net 0) first.
OrderList netOrderOf(OrderList order, int records)
{
    order.resize(static_cast<std::size_t>(records));
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
    return order;
}

} // namespace

namespace {

void keepFirstFailure(Status* failure, Status s)
{
    if (failure && *failure && !s)
        *failure = std::move(s);
}

} // namespace

OrderList callaway_adjust(Workspace& ws, Dialogs& dialogs, Status* failure)
{
    const int count = count_players(ws);
    if (count == 0) {
        dialogs.beep();
        return {};
    }
    const Course course = readAttachedCourse(ws);
    OrderList order;
    order.reserve(static_cast<std::size_t>(count));
    // The values are stored in every record at once, as one whole file.
    AllPlayers all(ws);
    keepFirstFailure(failure, all.status());
    for (int r = 1; r <= all.count(); ++r) {
        Player& p = all[r];
        if (!(p.gross_total > 0) || (!all.foundSound(r) && outOfRangeField(p)))
            continue;
        const callaway::Result c = callaway::compute(p.gross_hole_scores, handicap::parsFor(course, p));
        p.callaway_excess = static_cast<std::int16_t>(c.excess);
        p.callaway_deduction = static_cast<std::int16_t>(c.roundedDeduction);
        // A total without hole scores has no Callaway net: 0, never a winning value.
        p.callaway_net = totalOnly(p) ? 0.0 : c.net;
        order.push_back({r, p.callaway_net});
    }
    if (all.status())
        keepFirstFailure(failure, all.save());
    return netOrderOf(std::move(order), count);
}

OrderList hidden_hole_adjust(Workspace& ws, Dialogs& dialogs, Status* failure)
{
    const int count = count_players(ws);
    if (count == 0) {
        dialogs.beep();
        return {};
    }
    ensureOrders(ws);
    const Course course = readAttachedCourse(ws);
    const Settings& s = ws.settings;
    OrderList order;
    order.reserve(static_cast<std::size_t>(count));
    AllPlayers all(ws);
    keepFirstFailure(failure, all.status());
    // The values of the players the gross order ranks with a total, worked
    // out in file order and kept aside for the order made in its sequence.
    FileOrderPass pass(ws.grossOrder, all.count());
    std::vector<double> nets(static_cast<std::size_t>(all.count()) + 1, 0.0);
    for (int r = 1; r <= all.count(); ++r) {
        if (!pass.ranked(r))
            continue;
        Player& p = all[r];
        if (!p.in_competition.is("Y") || (!all.foundSound(r) && outOfRangeField(p)))
            continue;
        const auto& pars = handicap::parsFor(course, p);
        int over = 0;
        for (const std::int16_t hole : s.hidden_holes) {
            if (hole < 1 || hole > 18)
                continue;
            const auto h = static_cast<std::size_t>(hole - 1);
            over += std::clamp(p.gross_hole_scores[h] - pars[h], 0, std::max<int>(pars[h], 0));
        }
        const long handicap = roundHalfEven(over * static_cast<double>(s.hidden_multiplier) + 0.01);
        p.hidden_handicap = static_cast<std::int16_t>(handicap);
        p.hidden_net = p.gross_total - static_cast<double>(handicap) + 0.014 * static_cast<double>(handicap);
        // A total without hole scores has no hidden holes to count: no net.
        if (totalOnly(p))
            p.hidden_net = 0;
        pass.count(r);
        nets[static_cast<std::size_t>(r)] = p.hidden_net;
    }
    pass.inOrder([&](int r) { order.push_back({r, nets[static_cast<std::size_t>(r)]}); });
    if (all.status())
        keepFirstFailure(failure, all.save());
    return netOrderOf(std::move(order), count);
}

} // namespace fairlog
