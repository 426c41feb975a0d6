#pragma once

#include "data/Records.h"
#include "data/Status.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fairlog {

class Workspace;

// Every player record of the open tournament file, read at once, for an
// operation that changes many of them (an arrangement, the flights, a run's
// stored results, opening a file on its course). save() writes them back as
// the whole file through the safe write, so an interruption or a full disk
// leaves the file as it was or as it should be, never a mix of both.
class AllPlayers {
public:
    // Reads the open tournament file; status() tells how that went (no file
    // open, or one another program changed, reads as no players).
    explicit AllPlayers(Workspace& ws);

    const Status& status() const { return status_; }
    int count() const { return static_cast<int>(players_->size()); }
    // Record n, from 1.
    Player& operator[](int n) { return own()[static_cast<std::size_t>(n - 1)]; }
    const Player& operator[](int n) const { return (*players_)[static_cast<std::size_t>(n - 1)]; }
    std::vector<Player>& players() { return own(); }
    const std::vector<Player>& players() const { return *players_; }
    auto begin() { return own().begin(); }
    auto end() { return own().end(); }

    // Writes the whole file when any record changed (nothing otherwise); the
    // ranking orders note the changed totals, as after writePlayer. On
    // failure the file on disk is as it was. `changed`, when given, gets the
    // number of records that differed.
    //
    // A written table becomes the workspace's decoded records as well, so
    // the screens that follow a save do not decode the file again. Taken
    // through any accessor after the save, the table is this object's own
    // copy; a reference taken before the save is only read after it.
    Status save(int* changed = nullptr);
    // The players as they stand, shared: a table that reads them after a
    // save sees what the file holds. A change here afterwards is made in a
    // copy.
    std::shared_ptr<const std::vector<Player>> shared() const { return players_; }
    // Whether record n was found sound (outOfRangeField) when it was read,
    // or when this table was last saved; false when that is not known. It
    // says nothing of a change made here since.
    bool foundSound(int n) const
    {
        return n >= 1 && static_cast<std::size_t>(n) <= sound_.size() && sound_[static_cast<std::size_t>(n - 1)];
    }

private:
    std::vector<Player>& own();

    Workspace& ws_;
    Status status_;
    std::shared_ptr<std::vector<Player>> players_ = std::make_shared<std::vector<Player>>();
    std::vector<bool> sound_;
    // The generation of the held bytes the players were read from (see
    // RecordFile::generation).
    std::uint64_t generation_ = 0;
};

} // namespace fairlog
