#pragma once

#include "competitions/RunSelection.h"

namespace fairlog {

// True when the Select Tournament Sort screen can be stepped to this
// competition, sort and grouping from its opening selection. Its stepping
// rules refuse some combinations outright (Best Ball with Individual, Skins
// with Multiple Rounds) and reach others only in a roundabout way (Quota
// Points with Gross/Net, after choosing the sort under Standard); the
// command line accepts exactly what the screen does.
bool chooserReaches(Competition competition, SortFor sort, Grouping grouping);

} // namespace fairlog
