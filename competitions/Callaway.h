#pragma once

#include "data/Indexes.h"
#include "data/Status.h"

#include <array>
#include <cstdint>

// Callaway and Hidden Hole: the stroke-play competitions that give every
// player a handicap of the round's own, and store it in the player records
// for the runs that show it (individual, group and seasonal results).

namespace fairlog {

class Dialogs;
class Workspace;

// Computes the Callaway values (callaway_deduction, callaway_excess,
// callaway_net) of every player with a score, writes them into the records
// and returns the Callaway net order: one place per record, ascending by net,
// equal nets in record order, unused places (record 0) first. Beeps and
// returns an empty order when the file has no player records. A damaged
// record (RecordRanges.h) is left alone. `failure`, when given, receives the
// first write that failed; the values are computed all the same.
OrderList callaway_adjust(Workspace& ws, Dialogs& dialogs, Status* failure = nullptr);

// Computes the Hidden Hole values (hidden_handicap, hidden_net) of every
// player in competition with a score, writes them into the records and
// returns the Hidden Hole net order (as above; equal nets in GrossOrder
// sequence). Beeps and returns an empty order when there are no records.
// Damaged records and `failure` as above.
OrderList hidden_hole_adjust(Workspace& ws, Dialogs& dialogs, Status* failure = nullptr);

} // namespace fairlog

namespace fairlog::callaway {

// The Callaway handicap of one round: the worst holes of the round, picked
// from a table by the adjusted total, are taken off the total.

struct Result {
    int adjustedTotal = 0;     // hole scores, each at most twice its par
    int excess = 0;            // strokes cut off by that double-par limit
    bool eighteenHoles = true; // which table applied
    double deduction = 0;      // the table's deduction, unrounded (quarters and halves)
    int roundedDeduction = 0;  // halves upward
    // adjusted total - rounded deduction + 0.002 x unrounded deduction: of two
    // equal nets the smaller deduction ranks first.
    double net = 0;
};

// `scores`: strokes per hole, 0 = not played; `pars`: the player's pars, 0 =
// no limit on that hole. The 18-hole table applies when holes 9 and 18 both
// hold a score, the 9-hole table otherwise. Holes 17 and 18 (18 holes) and
// hole 18 (9 holes) are never deducted.
Result compute(const std::array<std::int16_t, 18>& scores, const std::array<std::int16_t, 18>& pars);

// The deduction for an adjusted total. `worst` holds the holes that may be
// deducted, highest first (missing ones count 0). Capped at 50 (18 holes) or
// 25 (9 holes); 0 below 73 (18 holes) or 37 (9 holes).
double deduction18(int adjustedTotal, const std::array<int, 6>& worst);
double deduction9(int adjustedTotal, const std::array<int, 6>& worst);

} // namespace fairlog::callaway
