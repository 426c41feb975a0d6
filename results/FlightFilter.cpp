/*
 * Builds the chooser caption and the report-title word of a flight filter; the two whole-field
 * kinds give fixed words.
 */
#include "results/FlightFilter.h"

#include "results/NumberFormats.h"

namespace fairlog {

std::string FlightFilter::caption() const
{
    switch (kind) {
    case Kind::TotalField: return "Total Field";
    case Kind::AllFlights: return "All Flights";
    case Kind::Flight: break;
    }
    return plainNumber(flight);
}

std::string FlightFilter::titleWord() const
{
    switch (kind) {
    case Kind::TotalField: return " Total Field";
    case Kind::AllFlights: return " All Flights";
    case Kind::Flight: break;
    }
    // Flight 3 gives "  Flight" plus plainNumber's " 3".
    return "  Flight" + plainNumber(flight);
}

} // namespace fairlog
