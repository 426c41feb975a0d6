#pragma once

#include "data/Records.h"
#include "data/Workspace.h"

namespace fairlog {

// Keeps the workspace's shared buffers and current record as they were, so
// a screen the organiser has open goes on with its own player and course
// while a board is made or a phone's hole is stored.
class BufferKeeper {
public:
    explicit BufferKeeper(Workspace& ws) : ws_(ws), player_(ws.player), course_(ws.course), current_(ws.currentPlayer()) {}
    ~BufferKeeper()
    {
        ws_.player = player_;
        ws_.course = course_;
        if (current_ >= 1 && ws_.hasTournamentFile())
            ws_.tournamentFile().read(current_);
    }
    BufferKeeper(const BufferKeeper&) = delete;
    BufferKeeper& operator=(const BufferKeeper&) = delete;

private:
    Workspace& ws_;
    Player player_;
    Course course_;
    int current_;
};

} // namespace fairlog
