#pragma once

#include "screens/ListEntry.h"

#include <string>
#include <vector>

namespace fairlog {

class Dialogs;
class Workspace;

// "Reverses the Competition Status of Players": lists the players in (or out
// of) competition, lets the organiser pick some into a second list, and on
// "&Save" flips the in_competition mark of every picked player.
class CompetitionStatus {
public:
    enum class Mode { None, In, Out };

    static constexpr const char* kHeading = "Player Name/Gross";

    CompetitionStatus(Workspace& ws, Dialogs& dialogs);

    // "Display &In" / "Display &Out".
    void displayIn();
    void displayOut();
    // "&Redo List": starts the picking over in the current mode.
    void redoList();
    // Clicking (or Enter on) an upper entry moves it to the lower list. The
    // heading is not a player and cannot be picked. False when nothing moved.
    bool pick(int upperRow);
    // Clicking a lower entry drops it from the picks.
    bool unpick(int lowerRow);
    // "&Save": reverses the mark of every picked player, then lists again.
    void save();

    Mode mode() const { return mode_; }
    // The upper list starts with the heading, which stands for no record.
    // A player's entry: the first 10 characters of the last name, a blank,
    // the first name as 12 characters, the gross score (nothing for 0), 22
    // blanks and the record number.
    const std::vector<ListEntry>& upper() const { return upper_; }
    const std::vector<ListEntry>& lower() const { return lower_; }
    int picked() const { return picked_; }
    bool isHeading(int upperRow) const;

private:
    void rebuild();

    Workspace& ws_;
    Dialogs& dialogs_;
    Mode mode_ = Mode::None;
    std::vector<ListEntry> upper_;
    std::vector<ListEntry> lower_;
    int picked_ = 0;
};

} // namespace fairlog
