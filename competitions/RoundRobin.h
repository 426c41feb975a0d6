#pragma once

#include "competitions/RunSignature.h"
#include "data/RobinSchedule.h"

#include <vector>

namespace fairlog {

// The round robin: every player meets every other once, in pairs of two
// decided by the round's score. The groupings screen pairs the players of a
// round (robsort, placed by groupings/Arrangements.h); the close-out advances
// the round. The schedule itself is data/RobinSchedule.h.

// One place of the round's pairs (places 1 and 2 are the first pair, 3 and 4
// the second ...): whether a player stands there, whether he has a score
// this round, and the score.
struct RobinPlace {
    bool present = false;
    bool played = false;
    long score = 0;
};

// The points of each place. The lower score of a pair wins 1 point and the
// other 0; equal scores give 0.5 each. A player who did not play never beats
// one who did: he loses to a scored opponent, and two without a score get
// 0.5 each. A player whose opponent's place is empty gets no point and is not
// beaten. An odd last place has no opponent.
std::vector<float> robinMatchPoints(const std::vector<RobinPlace>& places);

// round_robin_report. "Group Totals" (mode "Grouped") scores the current
// pairs on gross (Gross sort) or net, group by group: only a group of exactly
// two is a match. The bye of an odd schedule is listed alone with " (BYE)"
// after the name, any other group " (NOT A PAIR)" after each name and named
// in a message; neither scores. It stores each player's robin_points and,
// with "Add to Totals?", adds them to robin_total and marks robin_added; when
// record 1 is marked already it first asks "Totals Already Updated. Exit?"
// (Yes stops the run: Stopped). "Multiple Rounds" (mode "Totals") lists the
// standings by robin_total, highest first, and changes nothing. The report
// goes to the grid or, for Print and HTML alike, to the printer; without a
// printer font it ends with "Select a Printer Font".
RunStatus round_robin_report(Workspace& ws, const RunSelection& selection, ResultsOutput& out,
                             Dialogs& dialogs, const Clock& clock);

inline constexpr const char* kTotalsAlreadyUpdated = "Totals Already Updated. Exit?";
inline constexpr const char* kByeMark = "BYE";
inline constexpr const char* kNotAPairMark = "NOT A PAIR";

} // namespace fairlog
