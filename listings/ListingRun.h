#pragma once

#include "results/Destination.h"
#include "results/ReportItem.h"
#include "results/ResultsOutput.h"
#include "results/RunStatus.h"

#include <string>
#include <vector>

namespace fairlog {

class PlayerTable;
class Workspace;

// What a listing, label sheet or handicap summary works with: the open file,
// every player read once, the output channel and the words of its titles.
struct ListingRun {
    Workspace& ws;
    const PlayerTable& players;
    ResultsOutput& out;
    Destination destination = Destination::Print;
    std::string date;         // today, month-day-year with the four-digit year
    std::string organisation; // the settings' organisation name, UTF-8

    // Opens the output on the run's destination.
    RunStatus::Code open(const ReportOpening& opening);
};

// The indexes the printouts walk, rebuilt first when they do not match the
// file (a folder opened without the usual index build).
void ensureListingIndexes(Workspace& ws);

// Record numbers in NameIndex, HandicapIndex and GroupSlots order.
std::vector<int> nameOrder(const Workspace& ws);
std::vector<int> handicapOrder(const Workspace& ws);
std::vector<int> slotOrder(const Workspace& ws);

} // namespace fairlog
