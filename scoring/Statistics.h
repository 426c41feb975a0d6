#pragma once

#include <array>
#include <string>

namespace fairlog {

class Dialogs;
class Workspace;

// The "Statistics" screen: the current round's fairways, greens, sand saves
// and putts of one player. Nothing is written until save().
class Statistics {
public:
    enum Box { Fairways = 0, Greens, SandSaves, Putts };

    Statistics(Workspace& ws, Dialogs& dialogs, int record);

    // Fills the boxes with the stored values above 0.
    void open();

    // "Sa&ve": reads the record again, stores the four whole numbers and
    // rewrites it. False (the user has been told) when it could not be written.
    bool save();

    int record() const { return record_; }
    std::array<std::string, 4> boxes;

private:
    Workspace& ws_;
    Dialogs& dialogs_;
    int record_;
};

} // namespace fairlog
