#pragma once

#include "screens/ListEntry.h"
#include "screens/NumberRule.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace fairlog {

class Clock;
class Dialogs;
class Workspace;

// Which control the score-entry screen wants the cursor in.
struct FocusTarget {
    enum class Kind { List, Hole, Total, Save };
    Kind kind = Kind::List;
    int hole = 0; // 1..18 when kind is Hole

    static FocusTarget list() { return {Kind::List, 0}; }
    static FocusTarget onHole(int h) { return {Kind::Hole, h}; }
    static FocusTarget total() { return {Kind::Total, 0}; }
    static FocusTarget save() { return {Kind::Save, 0}; }
    bool operator==(const FocusTarget&) const = default;
};

// The score-entry screen (scor): the player list, the selected player, the
// 18 hole boxes with their nets, the total box and the net-total panel. Box
// texts are what the user typed; nothing reaches the record until save().
class ScoreEntry {
public:
    enum class SaveResult { Saved, NothingToSave, Refused };
    enum class LabelColour { Black, Green, DarkRed };
    // An entered hole's score against its par, as a scorecard marks it.
    enum class ScoreMark { None, EagleOrBetter, Birdie, Par, Bogey, DoubleBogeyOrWorse };
    // What a hole box takes: 1 to 19 strokes, or blank.
    static const NumberRule& holeRule();

    ScoreEntry(Workspace& ws, Dialogs& dialogs, Clock& clock);

    // The screen becomes active: course, cleared boxes and panels, fresh list.
    void show();

    // The player list: last name, first name as 12 characters, 50 blanks and
    // the record number.
    const std::vector<ListEntry>& entries() const { return entries_; }
    // Row of the entry of `record`; -1 when not listed.
    int rowOf(int record) const { return rowOfRecord(entries_, record); }
    // The row the list highlights: the first player when the screen is shown,
    // the player shown once picked (also when picking another was refused),
    // and after a save the next player in the list, so Enter starts the next
    // card. -1 for an empty list.
    int highlightedRow() const { return highlighted_; }
    // Beside each entry of the list: the saved card's gross score ("75"),
    // blank for a player without one.
    const std::string& savedMark(int row) const { return saved_[static_cast<std::size_t>(row)]; }
    bool statsAllowed() const;

    // Picks the player of list row `row` (Enter, Space or a click on the
    // list), or of record `record`. With unsaved changes, asks to save them
    // first; false when that save was refused (the shown score stays), or with
    // a beep when there is no such player.
    bool selectRow(int row);
    bool selectRecord(int record);
    int selectedRecord() const { return selected_; }
    // The player the organiser has in sight: the one picked, or else the one
    // the list highlights; 0 with neither.
    int playerInSight() const;

    // The three player panels (record text, Windows-1252); blank without a player.
    const std::string& playerName() const { return name_; }
    const std::string& flightText() const { return flight_; }
    const std::string& handicapText() const { return handicap_; }

    // The cursor enters hole box h. Without a player it is refused with
    // "Select a Player" and the cursor goes back to the list (false).
    bool clickHole(int h);
    // The text of hole box h changed by typing; moves on after 2 to 19.
    void typeInHole(int h, const std::string& text);
    void leaveHoleBox(int h);
    void typeInTotal(const std::string& text);
    void leaveTotalBox();

    // "Sa&ve": a card that cannot be saved beeps and puts the cursor on the
    // first empty hole of a started nine. Saved, the card of the next player
    // in the list is shown (highlight and header move on together), the
    // cursor on the list.
    SaveResult saveAndMoveOn();
    // The save itself, also behind the questions ("Save Entries?", "Save
    // Before Clearing?)"): there a refusal says why in a message, since the
    // organiser answered Yes and expects the card kept.
    SaveResult save(bool asked = false);
    // After a save: "Saved: NAME 75 / net 70" for the status line; empty
    // once taken.
    std::string takeSavedLine();
    // The program is about to close (the main window's close box or
    // "E&xit"): with unsaved scores on the card, asks "Save Entries?"; Yes
    // saves as "Sa&ve" does, No drops them, Cancel stays. False keeps the
    // program open (Cancel, or a save that was refused).
    bool mayClose();
    // Record `record` was changed from the course (live scoring). When it is
    // the card shown, it is shown again as it now stands; with unsaved
    // entries on it the organiser is asked first, "Scores for NAME came in
    // from the course: reload?" (No keeps what was typed, to be saved over
    // it). True when the card shown was read again.
    bool changedFromCourse(int record);
    // "&Clear": true when the stored score was wiped. A shown card or a total
    // alone can be cleared; with nothing shown it beeps.
    bool clear();
    // The Par/Hcp toggle panel was clicked.
    void toggle();
    // "St&ats": the record to edit, or 0 (with a beep) without a player.
    int openStats();

    const std::string& holeText(int h) const { return holes_[static_cast<std::size_t>(h - 1)]; }
    // The entered hole's score against the player's par (None for an empty
    // hole or a course without pars).
    ScoreMark holeMark(int h) const;
    // A dot for each stroke the player receives on hole h ("●●"), or the
    // strokes a plus handicap gives back ("+1"); blank without a player.
    std::string strokeDots(int h) const;
    // Gross and net against par over the holes entered (the whole round for a
    // total alone): "E", "+3", "-2"; blank when nothing is entered.
    std::string grossToPar() const;
    std::string netToPar() const;
    int holeNet(int h) const { return nets_[static_cast<std::size_t>(h - 1)]; }
    const std::string& totalText() const { return total_; }
    const std::string& netTotalText() const { return netTotal_; }
    bool dirty() const { return dirty_; }

    // The hole-label row and its toggle.
    bool showingPars() const { return showingPars_; }
    std::string toggleCaption() const { return showingPars_ ? "Par" : "Hcp"; }
    LabelColour labelColour() const { return labelColour_; }
    const std::string& holeLabel(int h) const { return labels_[static_cast<std::size_t>(h - 1)]; }
    const std::string& totalLabel() const { return totalLabel_; }

    // Where the cursor should be, and a count that grows with every request
    // so a form can tell a new request from an old one.
    FocusTarget focus() const { return focus_; }
    unsigned focusRequests() const { return focusRequests_; }

private:
    std::string toPar(bool net) const;
    void fillList();
    // The list's saved mark of `record` as the file now holds it.
    void updateSavedMark(int record);
    void clearBoxes();
    void clearBufferScores();
    void fillLabels();
    void requestFocus(FocusTarget target);
    bool holeEmpty(int h) const;
    void setTotal(const std::string& text);

    Workspace& ws_;
    Dialogs& dialogs_;
    Clock& clock_;

    std::vector<ListEntry> entries_;
    std::vector<std::string> saved_;
    std::string savedLine_;
    std::array<std::int16_t, 18> strokes_{};
    int highlighted_ = -1;
    int selected_ = 0;
    std::string name_;
    std::string flight_;
    std::string handicap_;

    std::array<std::string, 18> holes_{};
    std::array<std::int16_t, 18> nets_{};
    std::string total_;
    std::string netTotal_;
    bool dirty_ = false;

    bool showingPars_ = true;
    LabelColour labelColour_ = LabelColour::Black;
    std::array<std::string, 18> labels_{};
    std::string totalLabel_;

    FocusTarget focus_;
    unsigned focusRequests_ = 0;
};

} // namespace fairlog
