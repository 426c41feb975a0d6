#include "scoring/Retro.h"

#include "data/Indexes.h"
#include "data/NumberText.h"
#include "data/Records.h"
#include "data/Workspace.h"
#include "scoring/Handicap.h"

#include <algorithm>
#include <array>

namespace fairlog {

namespace {

struct Fraction {
    double gross = 0;
    double net = 0;
};

// Last to first: each scored hole from 18 down to 2 weighs 0.3 of the one
// after it, starting at 0.012; unscored holes use up no factor.
Fraction lastToFirst(const Player& p)
{
    Fraction f;
    double w = 0.04;
    for (int h = 18; h >= 2; --h) {
        if (p.gross_hole_scores[h - 1] > 0) {
            w *= 0.3;
            f.gross += p.gross_hole_scores[h - 1] * w;
            f.net += p.net_hole_scores[h - 1] * w;
        }
    }
    return f;
}

// Totals of the last 1, 3, 6 and 9 scored holes, then of the 10th, 10th-12th,
// 10th-15th and 10th-18th counted backwards from hole 18.
Fraction blockTotals(const Player& p)
{
    std::array<int, 18> gross{};
    std::array<int, 18> net{};
    int scored = 0;
    for (int h = 18; h >= 1; --h) {
        if (p.gross_hole_scores[h - 1] > 0) {
            gross[scored] = p.gross_hole_scores[h - 1];
            net[scored] = p.net_hole_scores[h - 1];
            ++scored;
        }
    }
    // Sum of the scored holes from..to (1-based as walked); 0 unless all were played.
    auto sum = [scored](const std::array<int, 18>& s, int from, int to) {
        if (scored < to)
            return 0;
        int total = 0;
        for (int i = from; i <= to; ++i)
            total += s[i - 1];
        return total;
    };
    auto weighted = [&](const std::array<int, 18>& s) {
        return 0.003 * sum(s, 1, 9) + 0.001 * sum(s, 1, 6) + 0.0005 * sum(s, 1, 3) + 0.0001 * sum(s, 1, 1) +
               0.00006 * sum(s, 10, 18) + 0.00002 * sum(s, 10, 15) + 0.000005 * sum(s, 10, 12) +
               0.000001 * sum(s, 10, 10);
    };
    return {weighted(gross), weighted(net)};
}

// Hardest hole first: rank 1 weighs 0.02 and each further rank half as much
// (rounded from rank 14 on). Equal ranks of a per-nine course weigh the same.
constexpr std::array<double, 18> kRankWeights = {
    0.02,         0.01,          0.005,         0.0025,        0.00125,        0.000625,        0.0003125,
    0.00015625,   0.000078125,   0.0000390625,  0.00001953125, 0.000009765625, 0.0000048828125, 0.0000024414,
    0.0000012207, 0.00000061035, 0.00000030516, 0.00000015259,
};

Fraction handicapHoles(const Player& p, const Course& course)
{
    const auto& ranks = handicap::ranksFor(course, p);
    Fraction f;
    for (int h = 1; h <= 18; ++h) {
        if (p.gross_hole_scores[h - 1] <= 0)
            continue;
        const int rank = ranks[h - 1];
        const double w = rank >= 1 && rank <= 18 ? kRankWeights[rank - 1] : 0.0;
        f.gross += p.gross_hole_scores[h - 1] * w;
        f.net += p.net_hole_scores[h - 1] * w;
    }
    return f;
}

} // namespace

void retro(Player& player, const Course& course, std::string_view method)
{
    if (method == "R") {
        const Fraction f = lastToFirst(player);
        player.gross_total -= f.gross;
        player.net_total -= f.net;
    } else if (method == "G") {
        const Fraction f = blockTotals(player);
        player.gross_total += f.gross;
        player.net_total += f.net;
    } else if (method == "H") {
        const Fraction f = handicapHoles(player, course);
        player.gross_total += f.gross;
        player.net_total += f.net;
    }
}

void retro(Player& player, const Course& course, const Settings& settings)
{
    retro(player, course, settings.retro_method.trimmed());
}

void rerank(Player& player, const Course& course)
{
    const auto& ranks = handicap::ranksFor(course, player);
    int mode = 9;
    if (player.gross_hole_scores[8] > 0)
        mode = handicap::rank_mode(ranks.data());
    else if (player.gross_hole_scores[17] > 0)
        mode = handicap::rank_mode(ranks.data() + 9);

    int total = 0;
    bool anyHole = false;
    for (int h = 1; h <= 18; ++h) {
        anyHole = anyHole || player.gross_hole_scores[h - 1] > 0;
        // Unplayed holes stay 0, also under a plus handicap.
        const int gross = player.gross_hole_scores[h - 1];
        const int net =
            gross > 0 ? gross - handicap::strokes_on_hole(player.handicap, ranks[h - 1], mode) : 0;
        player.net_hole_scores[h - 1] = static_cast<std::int16_t>(std::max(net, 0));
        total += player.net_hole_scores[h - 1];
    }
    if (!anyHole && player.gross_total > 0) {
        // A total alone has no holes to net: its net is the total less the handicap.
        player.net_total = static_cast<double>(roundHalfEven(player.gross_total) - player.handicap);
        return;
    }
    player.net_total = total;
}

void rerankWithFraction(Player& player, const Course& course, const Settings& settings)
{
    rerank(player, course);
    Player fraction = player;
    fraction.gross_total = 0;
    fraction.net_total = 0;
    retro(fraction, course, settings);
    player.net_total += fraction.net_total;
}

Status rerank(Workspace& ws, int record)
{
    rerank(ws.player, ws.course);
    Status written = ws.writePlayer(record, ws.player);
    ws.netOrder.resortWith(record, ws.player.net_total);
    return written;
}

} // namespace fairlog
