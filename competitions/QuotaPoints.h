#pragma once

#include "competitions/RunSignature.h"
#include "data/Status.h"

#include <array>
#include <cstdint>
#include <vector>

namespace fairlog {

class PlayerTable;
struct Settings;

// Quota Points: every hole earns points by its score against par, from the
// points table of the settings; the points are stored in the player record
// (quota_gross or quota_net) and ranked highest first.

// The points table. With every quota_values entry 0 the table is the
// standard one (par 2, birdie 3, eagle 4, double eagle 5, bogey 1); a double
// bogey always earns quota_values[0] and a triple bogey or worse quota_worse
// rounded, halves to even. Better than a double eagle earns nothing.
class QuotaTable {
public:
    explicit QuotaTable(const Settings& settings);

    // Points of one hole; a hole without a score (0 or less) earns nothing.
    int hole(int score, int par) const;
    // The sum over the 18 holes; negative table values can make it negative.
    int round(const std::array<std::int16_t, 18>& scores, const std::array<std::int16_t, 18>& pars) const;

private:
    // Points for score - par from -3 (double eagle) to +2 (double bogey).
    std::array<int, 6> byDifference_{};
    int worse_ = 0;
};

// One place of quota_points_order.
struct QuotaPlace {
    int record = 0;
    int points = 0;
};

// quota_points_tally: the points of every player in competition with a score
// (gross hole scores when `gross`, net hole scores otherwise), stored in
// quota_gross or quota_net of `players` and written to the file where they
// changed. Returns quota_points_order: highest points first, equal points in
// GrossOrder sequence. A failed write is kept in `failure` (the first one);
// the other players are still written.
std::vector<QuotaPlace> quota_points_tally(Workspace& ws, PlayerTable& players, bool gross, Status& failure);

// The individual results: Total Field, one flight, or every flight with its
// heading and TOTAL line.
RunStatus quota_points_report(Workspace& ws, const RunSelection& selection, ResultsOutput& out,
                              Dialogs& dialogs, const Clock& clock);

// The totals of the playing groups, highest first; each group's members in
// record order, then its summary. Groups whose total is 0 or less are left out.
RunStatus quota_points_group_report(Workspace& ws, const RunSelection& selection, ResultsOutput& out,
                                    Dialogs& dialogs, const Clock& clock);

} // namespace fairlog
