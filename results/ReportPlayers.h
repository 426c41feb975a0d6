#pragma once

#include "data/Records.h"
#include "results/FlightFilter.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fairlog {

class Workspace;

// What every report reads of the open file: each player record once, the
// attached course, the passes over the flights; and the current record kept.

// Every player record of the open file, read once: element r is record r
// (element 0 stays an empty record, as do places past the end). A damaged
// record (a value out of its range) is held without its scores and season,
// so no result lists it, and is noted in ws.damagedPlayers.
class PlayerTable {
public:
    explicit PlayerTable(Workspace& ws);
    // The same of records read already (record r is records[r - 1]).
    PlayerTable(Workspace& ws, const std::vector<Player>& records);
    int count() const { return static_cast<int>(players_->size()) - 1; }
    // An empty record for 0 or a number past the end.
    const Player& at(int record) const;
    // A table shares its records with the tables made while it is lent (see
    // PlayersLent); the first edit makes them its own.
    Player& edit(int record);
    // The highest flight above 0 of any record; 0 when none.
    int highestFlight() const;

private:
    friend class PlayersLent;
    // A damaged record is held without its results and noted in ws.damagedPlayers.
    void setAsideIfDamaged(Workspace& ws, int record);

    std::shared_ptr<std::vector<Player>> players_;
};

// While it lives, every PlayerTable made of `ws` holds the records of
// `table` (and notes the same damaged records) instead of reading each one
// again: for a caller that makes several runs one after the other, none of
// which writes a player record (the main screen's gross and net boards).
class PlayersLent {
public:
    PlayersLent(const Workspace& ws, const PlayerTable& table);
    ~PlayersLent();
    PlayersLent(const PlayersLent&) = delete;
    PlayersLent& operator=(const PlayersLent&) = delete;

    // The records lent for `ws`; null when none are.
    static const PlayersLent* of(const Workspace& ws);

private:
    friend class PlayerTable;
    const Workspace& ws_;
    std::shared_ptr<std::vector<Player>> players_;
    std::map<int, std::string> damaged_;
    const PlayersLent* before_;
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

// The course setting attached to the open file, read into the course buffer.
const Course& readAttachedCourse(Workspace& ws);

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

} // namespace fairlog
