#pragma once

#include "data/Status.h"
#include "players/Flights.h"
#include "screens/ListEntry.h"
#include "screens/NumberRule.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fairlog {

class Dialogs;
class Workspace;
struct Player;

// What the boxes of the "&Name" and "A&ddress" tabs hold, as the user sees
// them (UTF-8). Names and addresses arrive in capitals through the key filter.
struct PlayerBoxes {
    int sex = 0; // position in the sex list: 0 "Man", 1 "Lady"
    std::string lastName;
    std::string firstName;
    std::string index;    // "HC Index"
    std::string handicap; // "Handicap"
    std::string flight = "1";
    bool inCompetition = true;
    std::string street;
    std::string city;
    std::string zipCode;
    std::string phone;
    std::string email;
    std::string homeCourse;
};

// The "Add/Edit Tournament Players" screen (adpl): finding, adding, editing
// and deleting the players of the open tournament file, with the handicap and
// flight worked out as they are typed. The "&Flights" tab is flights().
class PlayerMaintenance {
public:
    enum class Tab { Name, Address, Clear, Flights };
    // Where the keyboard focus goes after an action.
    enum class Focus { Unchanged, List, LastName };
    // The number boxes of the "&Name" tab.
    enum class NumberBox { Index, Handicap, Flight };

    PlayerMaintenance(Workspace& ws, Dialogs& dialogs);

    // Opening the screen; with the main screen's current player (record
    // number, 0 for none) that player is listed alone and loaded.
    Focus open(int mainScreenPlayer = 0);

    PlayerBoxes boxes;
    std::string search;
    // The player list: name, 50 blanks and the record number.
    const std::vector<ListEntry>& list() const { return list_; }
    int selectedRecord() const { return selected_; }
    // The record added last (0 before any Add), so the list can show it.
    int lastAdded() const { return lastAdded_; }
    // The "%" panel: the men's allowance percentage.
    std::string percentPanel() const;

    Flights& flights() { return flights_; }

    // Typing in any box of the "&Name" or "A&ddress" tab.
    void typed() { modified_ = true; }
    bool modified() const { return modified_; }
    bool deleted() const { return deleted_; }

    void showTab(Tab tab) { tab_ = tab; }
    Tab tab() const { return tab_; }
    // "&Add", "&Edit", "Clea&r" and "&Delete" work only on the two player
    // tabs, and never when the screen was opened to clear the scores.
    bool playerButtonsEnabled() const { return !clearing_ && (tab_ == Tab::Name || tab_ == Tab::Address); }

    // "&Tournament" > "&Clear Tournament Scores": the screen shows the
    // "&Clear" tab with the player buttons disabled.
    void openForClearing();
    bool clearing() const { return clearing_; }
    // The close-out rewrote the records: the player on screen shows (and a
    // later Edit keeps) the new index and handicap.
    void reloadSelected();

    // Leaving the search box: lists the players whose last name begins with
    // the typed text (at most 5 characters).
    Focus leaveSearch();
    // Choosing list entry `row`: reads that player into the boxes.
    Focus selectPlayer(int row);

    // What a number box accepts ("-10.0 to 54.0"), shown beside it.
    static NumberRule rule(NumberBox box);
    static std::string rangeHint(NumberBox box) { return rangeText(rule(box)); }
    // Why a number box's value cannot be stored; empty when it can. Leaving a
    // box with such a value beeps; "&Add" and "&Edit" refuse it with a message.
    std::string boxProblem(NumberBox box) const;
    // The box "&Add" or "&Edit" last refused over, for the cursor.
    std::optional<NumberBox> problemBox() const { return problemBox_; }

    // Leaving "HC Index": handicap from the index, the slope and allowance.
    void leaveIndex();
    // Choosing "Man" or "Lady" in the sex list.
    void changeSex(int sex);
    // Leaving "Handicap": with no index, the index is worked back from it.
    void leaveHandicap();
    void leaveFlight();

    // "&Add": appends the boxes as a new player; refused with a beep and a
    // note without a last name.
    Focus add();
    // "&Edit": stores the boxes into the selected player.
    Focus edit();
    // "Clea&r".
    void clear();
    // "&Delete": removes the selected player from the file.
    Focus deletePlayer();
    // "E&xit" (and the window's close box): true when the screen may close
    // (after "Save Entries?"; a value that cannot be stored keeps it open).
    bool exit();
    // Esc: the screen closes at once, nothing is asked or saved.
    void escape() {}

    // The flight tools also used from this screen; the shown player's flight
    // box follows what they wrote.
    void autoSetFlights();
    void manualFlights();

private:
    void loadBoxes(const Player& p);
    void storeBoxes(Player& p) const;
    Focus afterStore();
    void reportFailure(const Status& status);
    std::string& textOf(NumberBox box);
    // Notes or clears a box's problem; true when its value may be stored.
    bool checkBox(NumberBox box, bool beep);
    // Before storing: the first box that cannot be stored is told; false then.
    bool checkBoxes();
    // Every player, for the list shown when nothing is searched for.
    void listEveryone();

    Workspace& ws_;
    Dialogs& dialogs_;
    Flights flights_;
    std::vector<ListEntry> list_;
    Tab tab_ = Tab::Name;
    int selected_ = 0;
    int loadedHandicap_ = 0;
    int lastAdded_ = 0;
    bool modified_ = false;
    bool edited_ = false;
    bool deleted_ = false;
    bool clearing_ = false;
    std::vector<std::pair<NumberBox, std::string>> problems_;
    std::optional<NumberBox> problemBox_;
};

} // namespace fairlog
