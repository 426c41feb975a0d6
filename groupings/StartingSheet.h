#pragma once

#include "data/Indexes.h"

#include <string>
#include <vector>

namespace fairlog {

class Workspace;
struct Player;
struct Settings;

// What the starting sheet lists, whatever it is shown on: the grouped players
// in GroupSlots order under a heading per group. Texts are UTF-8.
struct SheetPlayer {
    int record = 0;
    std::string lastName;  // trailing blanks removed
    std::string firstName; // the 12 stored characters
    int flight = 0;
    int handicap = 0;
    float handicapIndex = 0;
    std::string inCompetition; // the stored flag, one character
    // Last name, one blank, first name: the name column of every face.
    std::string name() const { return lastName + " " + firstName; }
};

struct SheetGroup {
    int number = 0;      // group_number of its players
    int teeMinutes = 0;  // minutes after midnight
    std::string teeTime; // minutes_to_time of teeMinutes
    std::vector<SheetPlayer> players;
};

struct StartingSheet {
    std::string organisation; // org_title
    std::string event;        // "Tournament Name and Date": the name
    std::string date;         //   and the date, as the boxes hold them
    std::vector<SheetGroup> groups;
};

// The sheet for the grouping in `groupSlots`, with `players` holding record r
// at players[r - 1]. A new group starts wherever the group number changes;
// its tee time is that of its group (the first group's is the start time
// when it is group 1). Slots naming no record are passed over.
StartingSheet startingSheetContent(const SlotList& groupSlots, const std::vector<Player>& players,
                                   const Settings& settings);

// The same for the open tournament file, reading only the grouped records.
StartingSheet startingSheetContent(Workspace& ws);

// Where "&Continue" sends the starting sheet.
enum class SheetDestination { Display, Print, Html };

// Produces the starting sheet on its destination (the Display grid, the
// printer, or "Groups.htm"). The groupings screen hands its sheet to the
// writer it was given; the writer lives with the results output.
class StartingSheetWriter {
public:
    virtual ~StartingSheetWriter() = default;
    virtual void write(const StartingSheet& sheet, SheetDestination destination) = 0;
};

} // namespace fairlog
