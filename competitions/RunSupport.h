#pragma once

#include "competitions/ReportItem.h"
#include "competitions/RunSignature.h"
#include "data/Indexes.h"
#include "data/Records.h"

#include <functional>
#include <string>
#include <vector>

namespace fairlog {

// Helpers the competition runs share.

// Every player record of the open file, read once: element r is record r
// (element 0 stays an empty record, as do places past the end). A damaged
// record (a value out of its range) is held without its scores and season,
// so no result lists it, and is noted in ws.damagedPlayers.
class PlayerTable {
public:
    explicit PlayerTable(Workspace& ws);
    int count() const { return static_cast<int>(players_.size()) - 1; }
    // An empty record for 0 or a number past the end.
    const Player& at(int record) const;
    Player& edit(int record) { return players_.at(static_cast<std::size_t>(record)); }
    // The highest flight above 0 of any record; 0 when none.
    int highestFlight() const;

private:
    std::vector<Player> players_;
};

// Puts the tournament file's current record back when a run ends, so a
// screen that rewrites "the current record" still writes its own player.
class CurrentRecordKeeper {
public:
    explicit CurrentRecordKeeper(Workspace& ws);
    ~CurrentRecordKeeper();
    CurrentRecordKeeper(const CurrentRecordKeeper&) = delete;
    CurrentRecordKeeper& operator=(const CurrentRecordKeeper&) = delete;

private:
    Workspace& ws_;
    int current_;
};

// Builds GrossOrder and NetOrder when they do not match the file (a folder
// opened without the usual index build).
void ensureOrders(Workspace& ws);

// The course setting attached to the open file, read into the course buffer.
const Course& readAttachedCourse(Workspace& ws);

// The record numbers of an order in its sequence, places holding no record
// left out.
std::vector<int> recordsOf(const OrderList& order);

// One pass of a run over the players of one flight filter.
struct FlightPass {
    int flight = 0;           // 0: the whole field
    bool headed = false;      // All Flights, a flight after the first: its heading comes first
    std::vector<int> records; // the flight's records, in the sequence given
};

// The passes a flight filter asks for over `records` (a ranking order or
// record order): one pass of every record for Total Field; one pass of the
// chosen flight's records; or, for All Flights, one pass per flight from 1 to
// the highest flight of any player, empty flights included.
std::vector<FlightPass> flightPasses(const FlightFilter& filter, const std::vector<int>& records,
                                     const PlayerTable& players);

// The prize list of a gross/net report: the best gross player not yet
// listed, then the best net player not yet listed, in turn, until either
// list has nobody new. Odd places (1st, 3rd ...) are gross prizes, even ones
// net prizes. `gross` and `net` are record numbers from 1 to `records`.
std::vector<int> alternatePrizes(const std::vector<int>& gross, const std::vector<int>& net, int records);

// What a competition run works with: the open files, the selection, the
// output channel and the words every report's title carries.
struct RunContext {
    Workspace& ws;
    const RunSelection& sel;
    ResultsOutput& out;
    Dialogs& dialogs;
    std::string date;         // month-day-year, for the titles
    std::string organisation; // the settings' organisation name

    // Opens the output for the selection's destination: the grid sized for
    // the file, the page going into the data folder.
    RunStatus::Code open(const ReportOpening& opening);
    void add(const ReportItem& item);
};

// The frame of every competition run: no player record, no run
// (NoRecords); otherwise the busy pointer shows, GrossOrder and NetOrder
// match the file, and the file's current record is the same afterwards.
RunStatus startRun(Workspace& ws, const RunSelection& selection, ResultsOutput& out, Dialogs& dialogs,
                   const Clock& clock, const std::function<RunStatus(RunContext&)>& run);

} // namespace fairlog
