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

// Every player record of the open file, read once: at(r) is record r (an
// empty record for 0 and places past the end). A damaged record (a value out
// of its range) is held without its scores and season, so no result lists
// it, and is noted in ws.damagedPlayers.
class PlayerTable {
public:
    // The workspace's decoded records, shared, not copied.
    explicit PlayerTable(Workspace& ws);
    PlayerTable(const PlayerTable&) = delete;
    PlayerTable& operator=(const PlayerTable&) = delete;
    PlayerTable(PlayerTable&&) = default;
    PlayerTable& operator=(PlayerTable&&) = default;
    int count() const { return count_; }
    const Player& at(int record) const
    {
        static const Player empty{};
        if (record < 1 || record > count_)
            return empty;
        const auto r = static_cast<std::size_t>(record);
        if (r < edited_.size() && edited_[r])
            return *edited_[r];
        return (*records_)[r - 1];
    }
    // Record `record` (1 to count()) to change; this table's copy alone
    // changes, never the records it shares.
    Player& edit(int record);
    // This table's own copy of `record` (a damaged record set aside, or one
    // edited); null while it shares the record.
    Player* ownCopy(int record);
    // The records the table shares are let go of, for a caller that changes
    // them all (an AllPlayers of the same workspace, which then need not
    // copy them) and gives them back with shareInstead; until then only the
    // table's own copies may be read.
    void letGo() { records_.reset(); }
    // The table shares `records` from now on: the same players, as a whole
    // change of them left them. Its own copies stay its own. False, and
    // nothing changed, when they are fewer than this table's.
    bool shareInstead(std::shared_ptr<const std::vector<Player>> records);
    // The highest flight above 0 of any record; 0 when none.
    int highestFlight() const;

private:
    friend class PlayersLent;
    // A damaged record is held without its results and noted in ws.damagedPlayers.
    void setAsideIfDamaged(Workspace& ws, int record);

    std::shared_ptr<const std::vector<Player>> records_;
    int count_ = 0;
    // The records changed here, by record number (null for one unchanged);
    // none until the first. The copies live in editedCopies_, whose room for
    // every record is made at the first change, so they never move.
    std::vector<Player*> edited_;
    std::vector<Player> editedCopies_;
};

// While it lives, every PlayerTable made of `ws` holds the records of
// `table` (and notes the same damaged records) instead of reading and
// checking each one again: for a caller that makes several runs one after
// the other, none of which writes a player record (the main screen's gross
// and net boards).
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
    std::shared_ptr<const std::vector<Player>> records_;
    int count_;
    // The lent table's own changes (its damaged records set aside).
    std::map<int, Player> edited_;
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
