#pragma once

#include <array>
#include <string>
#include <vector>

namespace fairlog {

class PlayerTable;

// What the "Selection" screen offers and what the printouts are asked for.

// The two ways the screen opens: listing mode ("AL", from "&Display/Print
// Player Listings") and handicap mode ("HAN", from "&Print Handicaps" and
// "&Print Statistics").
enum class ListingMode { Listing, Handicap };

// The selection list.
enum class PlayerSelection { ByFlight, All, SinglePlayer, AllFlights };

// The kind list: four in listing mode, five in handicap mode.
enum class ListingKind {
    Alphabetical,
    ByHandicap,
    MailingLabels,
    HandicapLabels,
    HandicapSummary,
    SummaryAndStats,
    SummaryScores,
    ScoresAndStats,
    StatsOnly,
};

// The label sizes, in the order of the size list.
enum class LabelSize {
    TwoAcross1,    // 4"x1"x2 Page
    TwoAcross133,  // 4"x1.33"x2 Page
    TwoAcross15,   // 4"x1.5"x2 Page
    ThreeAcross,   // 2.6"x1"x3 Page
    Continuous1,   // 3-4"x1" Cont.
    Continuous133, // 3-4"x1.33" Cont.
    Continuous15,  // 3-4"x1.5" Cont.
    A4Across3x7,   // 63.5 x 38.1 mm, 21 on an A4 sheet
    A4Across2x7,   // 99.1 x 38.1 mm, 14 on an A4 sheet
    A4Across2x8,   // 99.1 x 33.9 mm, 16 on an A4 sheet
};
inline constexpr std::array<LabelSize, 10> kLabelSizes = {
    LabelSize::TwoAcross1,  LabelSize::TwoAcross133,  LabelSize::TwoAcross15, LabelSize::ThreeAcross,
    LabelSize::Continuous1, LabelSize::Continuous133, LabelSize::Continuous15, LabelSize::A4Across3x7,
    LabelSize::A4Across2x7, LabelSize::A4Across2x8};
// The size the list starts on: the first inch size on Letter paper, the
// first A4 sheet on A4 paper.
LabelSize firstLabelSize(bool a4Paper);

// The entries of each list for a mode, in the order shown.
std::vector<PlayerSelection> selectionsFor(ListingMode mode);
std::vector<ListingKind> kindsFor(ListingMode mode);

// The captions, exactly as the lists show them ("Mailing Labels " keeps its
// trailing blank).
std::string selectionCaption(PlayerSelection s);
std::string kindCaption(ListingKind k);
std::string labelSizeCaption(LabelSize s);

bool isLabelKind(ListingKind k);
bool isSummaryKind(ListingKind k);

// Which players a printout takes.
struct PlayerChoice {
    PlayerSelection by = PlayerSelection::All;
    int flight = 0; // "Sort by Flight"
    int player = 0; // "Single Player": the record chosen
};

// The records of `walk` (an index order) that `choice` takes, in the order
// the printout lists them: one flight; everybody; flight 1, then 2, up to the
// highest flight of the file, each in the walk's order; or the player chosen.
// Record numbers outside the file are passed over.
std::vector<int> choosePlayers(const std::vector<int>& walk, const PlayerTable& players,
                               const PlayerChoice& choice);

} // namespace fairlog
