#pragma once

#include "data/Indexes.h"
#include "data/Records.h"

#include <vector>

namespace fairlog {

class Workspace;

// Helpers the competition runs share.

// Every player record of the open file, read once: element r is record r
// (element 0 stays an empty record, as do places past the end).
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

// The player's par of hole h (0-based): ladies' pars unless sex is 0.
int parOf(const Course& course, const Player& p, std::size_t h);

// Places of `order` grouped by the flight of their player, flights 1 to
// `flights`, each keeping the order's sequence. Places holding no record and
// players outside 1..flights are left out.
std::vector<std::vector<int>> recordsByFlight(const OrderList& order, const PlayerTable& players,
                                              int flights);

} // namespace fairlog
