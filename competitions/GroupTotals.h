#pragma once

#include "competitions/RunSignature.h"
#include "data/Indexes.h"

#include <array>
#include <vector>

namespace fairlog {

class PlayerTable;

// Group totals and best ball: the playing groups ranked on one score each,
// lowest first, every group shown as its members and a summary line.

// The card of one group: its 18 combined hole values and its score.
// `complete` is false when a counted member's card is shorter than the
// field's full round or holds a total alone: such a card ranks after the
// complete ones, marked.
struct GroupCard {
    int group = 0;
    int total = 0;
    std::array<int, 18> holes{};
    bool complete = true;
};

enum class CardKind {
    BestBall, // each hole the lowest value of the group (from 20); the score
              // adds the holes below 20
    Standard, // each hole the sum of the group's values; the score adds all
};

// The cards of the grouping in `groupSlots`, one per group that has a counted
// member (in competition, with a score), in the order the groups are met.
// Members count with their gross hole scores when `gross`, their net hole
// scores otherwise; a hole not played is 0. A member with a total alone (no
// hole scores) adds nothing to the card; a card nobody added to is 0 on every
// hole. `fullHoles` is the field's full round (ShortRounds.h).
std::vector<GroupCard> buildGroupCards(const SlotList& groupSlots, const PlayerTable& players, CardKind kind,
                                       bool gross, int fullHoles);

// Standard with Group Totals and Best Ball: the group cards, lowest score
// first, equal scores in ascending group number; incomplete cards after all
// complete ones.
RunStatus group_card_report(Workspace& ws, const RunSelection& selection, ResultsOutput& out,
                            Dialogs& dialogs, const Clock& clock);

// Callaway and Hidden Hole with Group Totals: the groups' sums of their
// members' gross totals, or of their Callaway or Hidden Hole nets, after the
// competition's own computation; at most 300 groups.
RunStatus group_sum_report(Workspace& ws, const RunSelection& selection, ResultsOutput& out, Dialogs& dialogs,
                           const Clock& clock);

} // namespace fairlog
