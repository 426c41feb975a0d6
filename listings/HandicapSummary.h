#pragma once

#include "listings/ListingChoices.h"
#include "results/RunStatus.h"

#include <string>
#include <vector>

namespace fairlog {

struct ListingRun;
struct Player;

// The printed handicap summary turns the page once this line is reached.
inline constexpr int kSummaryPageBreak = 54;

// What each kind prints for a player.
struct SummaryParts {
    bool summaryLine = true; // false: the name line alone ("Stats Only")
    bool scores = false;     // the 20 history entries, four a line
    bool statistics = false; // the four statistics blocks (only when allow_stats is "Y")
};
SummaryParts summaryParts(ListingKind kind);

// The lines of one player's block, UTF-8, with which of them are bold.
struct SummaryLine {
    std::string text;
    bool bold = false;
};
std::vector<SummaryLine> summaryBlock(const Player& p, ListingKind kind, bool allowStats);

// The handicap summary, always printed: the course setting's name and the
// date in bold, then a block per chosen player in record order.
RunStatus handicapSummary(ListingRun& run, ListingKind kind, const PlayerChoice& choice);

} // namespace fairlog
