#pragma once

#include "results/Destination.h"
#include "results/FlightFilter.h"

#include <cstdint>
#include <string>

namespace fairlog {

// What the organiser asks the results screen for. The numbers of Competition,
// SortFor and Grouping are the values the runs test; the captions are what
// the chooser shows beside its spin buttons.

enum class Competition {
    Standard = 1,
    Callaway = 2,
    Skins = 3,
    QuotaPoints = 4,
    HiddenHole = 5,
    BestBall = 6,
    RoundRobin = 7,
};

enum class SortFor {
    Gross = 1,
    Net = 2,
    GrossNet = 3,
};

enum class Grouping {
    Individual = 1,
    GroupTotals = 2,
    MultipleRounds = 3,
};

// "Standard", "Callaway", ... "Round Robin".
std::string competitionCaption(Competition c);
// "Gross", "Net", "Gross/Net".
std::string sortCaption(SortFor s);
// "Individual", "Group Totals", "Multiple Rounds".
std::string groupingCaption(Grouping g);

inline constexpr int kHighestChooserFlight = 299;

// The whole selection the competition runs read.
struct RunSelection {
    Competition competition = Competition::Standard;
    SortFor sort = SortFor::Gross;
    Grouping grouping = Grouping::Individual;
    FlightFilter flight;
    Destination destination = Destination::Display;
    // 0 to 7; hole scores equal to it print in bold in the printed individual
    // report. 0 highlights nothing.
    std::int16_t highlight_score = 0;
    // "Add to Totals?": read only by the Round Robin run.
    bool addToTotals = false;

    bool operator==(const RunSelection&) const = default;
};

} // namespace fairlog
