#pragma once

#include <string>

namespace fairlog {

// Which players a run reports: the whole field, every flight in turn, or one
// flight (1 to 299 on the chooser).
struct FlightFilter {
    enum class Kind { TotalField, AllFlights, Flight };

    Kind kind = Kind::TotalField;
    int flight = 0; // the flight number when kind is Flight

    static FlightFilter totalField() { return {}; }
    static FlightFilter allFlights() { return {Kind::AllFlights, 0}; }
    static FlightFilter one(int flight) { return {Kind::Flight, flight}; }

    bool isTotalField() const { return kind == Kind::TotalField; }
    bool isAllFlights() const { return kind == Kind::AllFlights; }
    bool isFlight() const { return kind == Kind::Flight; }

    // The chooser's caption: "Total Field", "All Flights", or " 3".
    std::string caption() const;
    // The word the reports put in their titles: " Total Field", " All Flights",
    // or "  Flight" and the number with its leading blank ("  Flight 3").
    std::string titleWord() const;

    bool operator==(const FlightFilter&) const = default;
};

} // namespace fairlog
