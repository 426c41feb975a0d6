#pragma once

#include "data/Status.h"
#include "results/ReportItem.h"

#include <vector>

namespace fairlog {

class Dialogs;
class Workspace;
struct Settings;

struct HoleCounts {
    int pars = 0;
    int birdies = 0;
    int eagles = 0;
    bool operator==(const HoleCounts&) const = default;
};

// Counts the pars, birdies and eagles of the scored players (flight 0: all of
// them against their own pars; a flight: that flight's players against the
// men's pars) and stores the average strokes of each hole and the number of
// players counted in the settings record. Beeps and changes nothing when the
// file has no player records. `failure`, when given, receives a failed
// write of the settings.
HoleCounts scoring_summary(Workspace& ws, int flight, Dialogs& dialogs, Status* failure = nullptr);

// The printed hole summary after a gross ranking: the number of players
// counted, the average strokes of each nine with their sums, and the counts.
std::vector<PaperLine> holeSummaryLines(const Settings& settings, const HoleCounts& counts);

} // namespace fairlog
