#pragma once

#include "groupings/Arrange.h"
#include "groupings/StartingSheet.h"
#include "screens/ListEntry.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace fairlog {

class Clock;
class Dialogs;
class Random;
class Workspace;

// The "Player Groupings" screen (grps): the players not in a group, the
// group shown with its four rows and tee time, players clicked in and out,
// the automatic arrangements, "&Clear All", the event name and date, and
// "&Continue" to the starting sheet. Everything it changes in a record is
// written at once.
class PlayerGroupings {
public:
    PlayerGroupings(Workspace& ws, Dialogs& dialogs, Random& random, const Clock& clock);

    // "&Players" > "&Organize Groups": beeps and refuses without players.
    static bool mayOpen(Workspace& ws, Dialogs& dialogs);

    void open();

    // The list and grid entries show the name of a player entry (last name,
    // one blank, first name; UTF-8). Record 0 is an empty row.
    // Players not in any group, sorted by their whole entry text.
    const std::vector<ListEntry>& ungrouped() const { return ungrouped_; }
    // Rows " 1" to " 4" of the group shown.
    const std::array<ListEntry, 4>& rows() const { return rows_; }

    // The group number panel and its spin button.
    int shownGroup() const { return shown_; }
    // The highest group the spin reaches: (records + 1) / 2, halves to even.
    int groupLimit() const;
    void groupUp();
    void groupDown();
    // The tee-time and interval panels.
    std::string teeTimeText() const;
    std::string intervalText() const;

    // Clicking player `record` of the list puts him into the first empty row
    // of the group shown; false when every row is filled (or he is not listed).
    bool clickPlayer(int record);
    // Clicking row 0 to 3: a filled row sends its player back to the list; an
    // empty one beeps. False when nothing changed.
    bool clickRow(int row);

    // "Automatic Selection".
    Arrangement arrangement() const { return arrangement_; }
    void chooseArrangement(Arrangement a);
    Pairing pairing() const { return pairing_; }
    void choosePairing(Pairing p);
    // Group size spin: up 2 -> 3 -> 4 -> 2, down 4 -> 3 -> 2 -> 4.
    int groupSize() const { return size_; }
    void sizeUp();
    void sizeDown();
    void setGroupSize(int size);

    // "Total" and "Round" (Round Robin only): digits as typed.
    bool robinBoxesShown() const { return arrangement_ == Arrangement::RoundRobin; }
    std::string totalBox;
    std::string roundBox;
    // Leaving "Total" with more than the records says "There are only N
    // players" (the number stays as typed; "&Sort" refuses it); leaving
    // "Round" limits it to the rounds of the schedule (robinRounds).
    void leaveTotal();
    void leaveRound();
    // Who takes part, before arranging: "Records 1 to T take part", then the
    // names of those among them out of competition and of the records after
    // T, who are left out (eight names at most, then how many more). Empty
    // when Total is not a number of players the file holds.
    std::string robinNote() const;

    // The "Men" and "Lad" panels ("Man/Lady" only).
    bool countsShown() const { return pairing_ == Pairing::ManLady; }
    int menCount() const;
    int ladiesCount() const;

    // "&Sort" and "&Clear All".
    void sort();
    void clearAll();
    // What the last "&Sort" came to (nullopt before one ran, or when it
    // stopped at a question or a refused Total or Round).
    const std::optional<ArrangeOutcome>& lastOutcome() const { return lastOutcome_; }

    // "Tournament Name and Date": the name as typed (the box makes capitals),
    // and the date box, converted when it is left after typing.
    std::string eventName;
    const std::string& dateBox() const { return date_; }
    void typeDate(const std::string& text);
    void leaveDate();

    SheetDestination destination = SheetDestination::Display;
    // "&Continue": beeps without players; otherwise recounts and hands the
    // starting sheet to `writer` (when there is one). True when a sheet was made.
    bool continueSheet(StartingSheetWriter* writer);
    const std::optional<StartingSheet>& lastSheet() const { return lastSheet_; }

    // "E&xit" (or closing the window): recounts when a player was clicked
    // into a group on this visit. Esc closes without it.
    void exit();
    bool clickedIn() const { return clickedIn_; }

private:
    int records() const;
    void fillList();
    void showRows();
    void showGroup(int group);
    void recount();
    void reportFailure(const Status& status, int failedWrites);
    bool robinValuesAcceptable();

    Workspace& ws_;
    Dialogs& dialogs_;
    Random& random_;
    const Clock& clock_;
    std::vector<ListEntry> ungrouped_;
    std::vector<std::string> keys_; // the list's sort text of each entry, as stored bytes
    std::array<ListEntry, 4> rows_{};
    int shown_ = 1;
    Arrangement arrangement_ = Arrangement::ByHandicap;
    Pairing pairing_ = Pairing::Standard;
    int size_ = 4;
    std::string date_;
    bool dateTyped_ = false;
    bool clickedIn_ = false;
    std::optional<ArrangeOutcome> lastOutcome_;
    std::optional<StartingSheet> lastSheet_;
};

} // namespace fairlog
