#pragma once

#include "screens/ListEntry.h"

#include <array>
#include <string>
#include <vector>

namespace fairlog {

class Dialogs;
class Workspace;

// "Display/Edit Scores and Handicaps": one player's last 20 postings with
// their dates, differentials and putts, corrected or removed entry by entry;
// every change recomputes the entry's differential, the index and the course
// handicap by the folder's handicap method and is written at once.
class HandicapHistory {
public:
    static constexpr int kRows = 20;
    enum Column { Date = 0, Differ, Score, Putts };
    using Row = std::array<std::string, 4>;

    HandicapHistory(Workspace& ws, Dialogs& dialogs);

    // The main screen's guard: "Load a Tournament File First!" without a file,
    // a beep when it holds no players.
    static bool mayOpen(Workspace& ws, Dialogs& dialogs);

    // Lists every player alphabetically; nobody is shown yet.
    void open();
    // The player entries of the main screen, in list-box order.
    const std::vector<ListEntry>& players() const { return players_; }

    // Shows the history of list entry `row`.
    bool choosePlayer(int row);
    int shownRecord() const { return record_; }

    // Grid row r (1..20): date, differential, score, putts; blank cells for
    // an empty entry.
    const Row& row(int r) const { return rows_[static_cast<std::size_t>(r - 1)]; }
    const std::string& averageScore() const { return averageScore_; }
    const std::string& averagePutts() const { return averagePutts_; }
    const std::string& games() const { return games_; }
    const std::string& esc() const { return esc_; }
    // Whether grid row r (1..20) holds a differential that makes the index,
    // and one line saying how the folder's handicap method made it from them;
    // blank when the history makes no index.
    bool counts(int r) const { return counts_[static_cast<std::size_t>(r - 1)]; }
    const std::string& explanation() const { return explanation_; }

    // A click on grid row r: it becomes the chosen row and its score and
    // putts go into the edit boxes.
    void chooseRow(int r);
    int chosenRow() const { return chosen_; }
    std::string scoreBox;
    std::string puttsBox;

    // "&Edit": stores the boxes into the chosen entry, or removes the entry
    // when the score box is blank. False (with a beep or a message) when
    // nothing was written.
    bool edit();

    // "&Sort": the entries with a differential, lowest first; display only.
    // "&Edit" is refused until the player is shown again.
    void sort();
    bool sorted() const { return sorted_; }

    static constexpr int kHighestScore = 200;
    static constexpr int kHighestPutts = 99;

private:
    void show();
    void clearGrid();

    Workspace& ws_;
    Dialogs& dialogs_;
    std::vector<ListEntry> players_;
    int record_ = 0;
    int chosen_ = 0;
    bool sorted_ = false;
    std::array<Row, kRows> rows_{};
    std::array<bool, kRows> counts_{};
    std::string explanation_;
    std::string averageScore_;
    std::string averagePutts_;
    std::string games_;
    std::string esc_;
};

} // namespace fairlog
