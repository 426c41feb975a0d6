#include "scoring/Handicap.h"

#include "data/Dialogs.h"
#include "data/NumberText.h"
#include "data/Records.h"

#include <algorithm>

namespace fairlog::handicap {

namespace {

// Sex 1 is a lady; 0, and anything else a foreign file may hold, a man.
bool isLady(const Player& player)
{
    return player.sex == 1;
}

// A stored percentage of 0 (or less) stands for the full handicap.
int effectivePercentage(int percentage)
{
    return percentage > 0 ? percentage : 100;
}

// A course saved with a blank slope holds 113; an empty course buffer must
// not turn every index into a zero handicap or divide by zero.
int effectiveSlope(int slope)
{
    return slope > 0 ? slope : 113;
}

} // namespace

int course_handicap(double index, int slope, double bias)
{
    return static_cast<int>(roundHalfEven(static_cast<double>(slope) * index / 113.0 + bias));
}

double index_from_handicap(int handicap, int slope)
{
    const double tenths = 113.0 / effectiveSlope(slope) * handicap * 10.0;
    return static_cast<double>(roundHalfEven(tenths)) / 10.0;
}

int apply_allowance(int handicap, int percentage, double bias)
{
    if (percentage == 100)
        return handicap;
    return static_cast<int>(roundHalfEven(percentage / 100.0 * handicap + bias));
}

int change_allowance(int handicap, int oldPercentage, int newPercentage)
{
    const int from = effectivePercentage(oldPercentage);
    const int to = effectivePercentage(newPercentage);
    return static_cast<int>(roundHalfEven(static_cast<double>(handicap) * to / from + 0.001));
}

int playingHandicap(const Player& player, const Course& course, const Settings& settings, double bias)
{
    const int full = course_handicap(player.handicap_index, slopeFor(course, player), bias);
    return apply_allowance(full, percentageFor(settings, player), bias);
}

int rank_mode(const std::int16_t* nineRanks)
{
    for (int i = 0; i < 9; ++i) {
        if (nineRanks[i] > 9)
            return 18;
    }
    return 9;
}

int strokes_on_hole(int handicap, int rank, int mode)
{
    // A hole without a rank takes no strokes; allocating by rank 0 would give
    // a stroke on every hole whatever the handicap.
    if (rank < 1)
        return 0;
    const int d = handicap;
    if (d < 0)
        return -d >= rank ? -1 : 0;
    const int half = mode == 9 ? 9 : 18; // strokes per round of the nine or the 18
    int strokes = 0;
    if (d > 2 * half)
        strokes = 2 + (d - 2 * half >= rank ? 1 : 0);
    else if (d > half)
        strokes = 1 + (d - half >= rank ? 1 : 0);
    else
        strokes = d >= rank ? 1 : 0;
    return std::min(strokes, 3);
}

int slopeFor(const Course& course, const Player& player)
{
    return effectiveSlope(isLady(player) ? course.ladies_slopes[2] : course.men_slopes[2]);
}

const std::array<std::int16_t, 18>& ranksFor(const Course& course, const Player& player)
{
    return isLady(player) ? course.ladies_hcp_holes : course.men_hcp_holes;
}

const std::array<std::int16_t, 18>& parsFor(const Course& course, const Player& player)
{
    return isLady(player) ? course.ladies_pars : course.men_pars;
}

int percentageFor(const Settings& settings, const Player& player)
{
    return effectivePercentage(isLady(player) ? settings.ladies_pct : settings.men_pct);
}

bool ranker(Player& player, const Course& course, int hole, int gross, Dialogs& dialogs)
{
    if (hole < 1 || hole > 18)
        return false;
    const auto& ranks = ranksFor(course, player);
    const int rank = ranks[hole - 1];
    if (rank < 1) {
        dialogs.message("Enter Course Hole Pars/Ratings First!", "Attention", Dialogs::Icon::Warning);
        return false;
    }
    const int mode = rank_mode(ranks.data() + (hole <= 9 ? 0 : 9));
    // An empty hole stays 0 even when a plus handicap would add a stroke to it.
    const int net = gross > 0 ? gross - strokes_on_hole(player.handicap, rank, mode) : 0;
    player.net_hole_scores[hole - 1] = static_cast<std::int16_t>(std::max(net, 0));
    return true;
}

std::array<std::int16_t, 18> strokesByHole(const Player& player, const Course& course)
{
    const auto& ranks = ranksFor(course, player);
    std::array<std::int16_t, 18> strokes{};
    for (std::size_t first : {std::size_t{0}, std::size_t{9}}) {
        const int mode = rank_mode(ranks.data() + first);
        for (std::size_t i = first; i < first + 9; ++i)
            strokes[i] = static_cast<std::int16_t>(strokes_on_hole(player.handicap, ranks[i], mode));
    }
    return strokes;
}

} // namespace fairlog::handicap
