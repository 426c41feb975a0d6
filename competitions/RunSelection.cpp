/*
 * Turns the Competition, SortFor and Grouping values into the captions the chooser shows beside
 * its spin buttons, one switch per enumeration.
 */
#include "competitions/RunSelection.h"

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
    // An enum class can hold a value outside its enumerators; such a value leaves the switch
    // unmatched and gets an empty caption.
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

} // namespace fairlog
