#pragma once

#include "competitions/RunSignature.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace fairlog {

// The skin of one hole: the winning score (0 = no skin) and the winner's
// record number.
struct HoleSkin {
    int score = 0;
    int record = 0;
    bool operator==(const HoleSkin&) const = default;
};

// A player's card for judging skins: record number and hole scores.
using SkinCard = std::pair<int, std::array<std::int16_t, 18>>;

// Judges the 18 holes: a hole is won by the one player who alone has its
// lowest score from 1 to 18; a shared lowest score wins nothing and nothing
// carries over. Scores of 0 (not played) never count.
std::array<HoleSkin, 18> judgeSkins(const std::vector<SkinCard>& cards);

// The Skins run: the holes won by the players in competition, on gross scores
// for the sort Gross and on net scores otherwise, for the whole field, one
// flight, or each flight in turn (All Flights).
RunStatus skins_report(Workspace& ws, const RunSelection& selection, ResultsOutput& out, Dialogs& dialogs,
                       const Clock& clock);

} // namespace fairlog
