/*
 * Decides which cards count as full rounds: the current round is judged against the most holes
 * anyone scored, while stored rounds carry a short mark in short_rounds bits that fullRounds
 * consults and roundsMark turns into a label.
 */
#include "data/SeasonRounds.h"

#include "data/Records.h"

#include <algorithm>
#include <cstdint>

namespace fairlog {

namespace {

std::uint32_t bitOf(std::size_t k)
{
    // Rounds from the 33rd on have no bit, so storedShort reports them full and markStoredRound
    // leaves the mask unchanged.
    return k < 32 ? std::uint32_t{1} << k : 0;
}

} // namespace

int holesPlayed(const Player& p)
{
    return static_cast<int>(
        std::count_if(p.gross_hole_scores.begin(), p.gross_hole_scores.end(), [](auto v) { return v > 0; }));
}

int fullRoundOf(const std::vector<Player>& players)
{
    int most = 0;
    for (const Player& p : players)
        if (p.gross_total > 0)
            most = std::max(most, holesPlayed(p));
    return most;
}

bool shortCard(const Player& p, int fullHoles)
{
    if (!(p.gross_total > 0))
        return false;
    const int holes = holesPlayed(p);
    return holes > 0 && holes < fullHoles;
}

bool storedShort(const Player& p, std::size_t k)
{
    return (static_cast<std::uint32_t>(p.short_rounds) & bitOf(k)) != 0;
}

void markStoredRound(Player& p, std::size_t k, bool isShort)
{
    std::uint32_t mask = static_cast<std::uint32_t>(p.short_rounds);
    mask = isShort ? mask | bitOf(k) : mask & ~bitOf(k);
    p.short_rounds = static_cast<std::int32_t>(mask);
}

int fullRounds(const Player& p)
{
    int n = 0;
    for (std::size_t k = 0; k < p.season_gross.size(); ++k)
        if (p.season_gross[k] > 0 && !storedShort(p, k))
            ++n;
    return n;
}

std::string roundsMark(int full, int most)
{
    if (full >= most)
        return {};
    return std::to_string(full) + " OF " + std::to_string(most) + " ROUNDS";
}

} // namespace fairlog
