#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace fairlog {

class Dialogs;
class Workspace;

// The flight whose pair of limits brackets the handicap: flight 1 when it is
// at most the first limit, then the first f from 2 to 9 whose limit is at
// least h while the limit before it is below h (a later match wins over
// flight 1, so limits that do not rise still give an answer). nullopt when no
// flight fits: the player keeps the flight he had.
std::optional<int> flight_for_handicap(const std::array<std::int16_t, 9>& limits, int handicap);

// The "&Flights" tab of the player screen ("Automatic Flight Allocation"):
// the nine limit boxes, the spin panel with the number of flights, the
// players count, and the two tools "Auto&Set" and "&Manual".
class Flights {
public:
    Flights(Workspace& ws, Dialogs& dialogs);

    // Fills the limit boxes from the settings and counts the players in
    // competition; the spin value and the "&Manual" mark start over.
    void open();

    // Box texts of "Fl #1" to "Fl #9" (blank for a limit of 0).
    std::array<std::string, 9> limits;

    // Leaving any limit box stores all nine (blank = 0) and saves the settings.
    // False (after saying why) when the limits could not be stored.
    bool leaveLimitBox();

    // The spin panel: F from 1 to 9 (0 until first changed), wrapping round.
    void spinUp();
    void spinDown();
    int flightsWanted() const { return flights_; }
    // The panel under the spin: players per flight as it reads for F.
    const std::string& perFlightText() const { return perFlight_; }

    // The players panel: in competition when the screen opened, all records
    // after an Add or Edit.
    int playersShown() const { return playersShown_; }
    void setPlayersShown(int n) { playersShown_ = n; }

    // "Auto&Set": equally large flights in handicap order; true when flights
    // were written.
    bool autoSet();
    // "&Manual": every player in competition re-assigned from the saved
    // limits; true when flights were written.
    bool manual();
    bool manualUsed() const { return manualUsed_; }

private:
    void showLimits();
    void updatePerFlight();

    Workspace& ws_;
    Dialogs& dialogs_;
    int flights_ = 0;
    int playersShown_ = 0;
    bool manualUsed_ = false;
    std::string perFlight_;
};

} // namespace fairlog
