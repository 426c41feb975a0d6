#pragma once

#include "listings/ListingChoices.h"
#include "results/RunStatus.h"

namespace fairlog {

struct ListingRun;

// The two heading lines of the printed player listing, repeated in bold at
// the top of every page; GROUP and PAID stay empty for handwriting.
inline constexpr const char* kListingHeading =
    "   NAME                        FLT  HC INDEX IC  GROUP  PAID ";
inline constexpr const char* kListingRule = "   ----                        ---  -- ----- --  -----  ---- ";
// The printed listing turns the page once this line is reached.
inline constexpr int kListingPageBreak = 58;

// The player listing, "Alphabetical" (NameIndex order) or "By Handicap"
// (HandicapIndex order), on the Display grid or printed, every chosen player
// whether in competition or not, closed by its "Total -" line. Printed with
// `doubleSpace`, an empty line follows every player.
RunStatus playerListing(ListingRun& run, ListingKind kind, const PlayerChoice& choice, bool doubleSpace);

} // namespace fairlog
