#include "competitions/RunSelection.h"

#include "competitions/NumberFormats.h"

namespace fairlog {

std::string competitionCaption(Competition c)
{
    switch (c) {
    case Competition::Standard: return "Standard";
    case Competition::Callaway: return "Callaway";
    case Competition::Skins: return "Skins";
    case Competition::QuotaPoints: return "Quota Points";
    case Competition::HiddenHole: return "Hidden Hole";
    case Competition::BestBall: return "Best Ball";
    case Competition::RoundRobin: return "Round Robin";
    }
    return {};
}

std::string sortCaption(SortFor s)
{
    switch (s) {
    case SortFor::Gross: return "Gross";
    case SortFor::Net: return "Net";
    case SortFor::GrossNet: return "Gross/Net";
    }
    return {};
}

std::string groupingCaption(Grouping g)
{
    switch (g) {
    case Grouping::Individual: return "Individual";
    case Grouping::GroupTotals: return "Group Totals";
    case Grouping::MultipleRounds: return "Multiple Rounds";
    }
    return {};
}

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
    return "  Flight" + plainNumber(flight);
}

} // namespace fairlog
