#pragma once

#include "competitions/RunSelection.h"
#include "competitions/RunStatus.h"
#include "data/Indexes.h"

#include <string>

namespace fairlog {

class Clock;
class Dialogs;
class ResultsOutput;
class Workspace;

// Individual stroke play: Standard, Callaway and Hidden Hole.

// The run's name for itself in titles and file names: "Standard ",
// "Callaway ", "Hidden Hole " (with the trailing blank).
std::string competitionWord(Competition c);

// Computes the Callaway values (callaway_deduction, callaway_excess,
// callaway_net) of every player with a score, writes them into the records
// and returns the Callaway net order: one place per record, ascending by net,
// equal nets in record order, unused places (record 0) first. Beeps and
// returns an empty order when the file has no player records.
OrderList callaway_adjust(Workspace& ws, Dialogs& dialogs);

// Computes the Hidden Hole values (hidden_handicap, hidden_net) of every
// player in competition with a score, writes them into the records and
// returns the Hidden Hole net order (as above; equal nets in GrossOrder
// sequence). Beeps and returns an empty order when there are no records.
OrderList hidden_hole_adjust(Workspace& ws, Dialogs& dialogs);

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
// file has no player records.
HoleCounts scoring_summary(Workspace& ws, int flight, Dialogs& dialogs);

// The individual ranking on Gross or Net, for the selection's competition
// (Standard, Callaway or Hidden Hole), flight filter and destination. A
// printed Gross ranking ends with the hole summary.
RunStatus stroke_play_report(Workspace& ws, const RunSelection& selection, ResultsOutput& out,
                             Dialogs& dialogs, const Clock& clock);

// Gross and net prizes taken in turn so that nobody is listed twice.
RunStatus gross_net_report(Workspace& ws, const RunSelection& selection, ResultsOutput& out, Dialogs& dialogs,
                           const Clock& clock);

} // namespace fairlog
