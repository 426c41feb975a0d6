#pragma once

#include "data/Status.h"

#include <string>

namespace fairlog {

class Random;
class Workspace;

// The automatic arrangements of the groupings screen.
enum class Arrangement {
    ByHandicap,
    RandomSort,
    RoundRobin,
    MultiRoundAscending,
    MultiRoundDescending,
    MixedFlight
};
// "Standard" places the arrangement's order as it is; "Man/Lady" alternates
// men and ladies (By Handicap, Random Sort and Multi-Round only).
enum class Pairing { Standard, ManLady };

struct ArrangeRequest {
    Arrangement arrangement = Arrangement::ByHandicap;
    Pairing pairing = Pairing::Standard;
    int groupSize = 4;  // 2 to 4
    int robinTotal = 0; // Round Robin: players taking part (the first records)
    int robinRound = 0; // Round Robin: the round wanted
};

struct ArrangeOutcome {
    enum class Code {
        Done,
        TooFewRecords,      // fewer than two records: nothing changed
        BadRobinTotal,      // not from 2 to the records: nothing changed
        BadRobinRound,      // not a round of the schedule (robinRounds): nothing changed
        NoMultiRoundScores, // fewer than two seasonal totals: the groups are left cleared
        FlightsDisagree,    // highest flight is not the group size: the groups are left cleared
        TooManyPlayers,     // the groups would need slots past 32,767: nothing changed
    };
    Code code = Code::Done;
    // group_count as saved by a finished arrangement.
    int groupCount = 0;
    // The records are written as one whole file (on failure it is as it
    // was), then the settings record; the failure and how many writes failed.
    Status failure;
    int failedWrites = 0;
};

// Runs an arrangement on the open tournament file. Every record's group_slot
// and group_number go to 0 first (Round Robin also stores its total and round
// in every record), then the arrangement places its players: group_slot,
// group_number and group_position. The records are written back as one whole
// file, so an interruption leaves the old groups or the new ones. GroupSlots
// is brought up to date, and a finished arrangement saves group_count as the
// group the next player would open.
ArrangeOutcome arrangeGroups(Workspace& ws, const ArrangeRequest& request, Random& random);

// "&Clear All": group_slot, group_number, group_position and robin_players
// become 0 in every record, written as one whole file; GroupSlots is emptied.
// On failure the file keeps its groups, and `failedWrites` is 1.
Status clearAllGroups(Workspace& ws, int* failedWrites = nullptr);

// The message for an outcome that did not finish (empty for Done and for
// TooFewRecords, which only beeps). `records`, `total` and `groupSize` fill in
// the ranges.
std::string arrangeMessage(ArrangeOutcome::Code code, int records, int total, int groupSize = 4);

// The message for a failed record or settings write.
std::string writeFailureMessage(const Status& failure, int failedWrites);

} // namespace fairlog
