#pragma once

#include "competitions/RunSignature.h"

namespace fairlog {

// Individual stroke play: Standard, Callaway and Hidden Hole. The Callaway
// and Hidden Hole values are computed by callaway_adjust and
// hidden_hole_adjust (Callaway.h), the hole summary by scoring_summary
// (HoleSummary.h).

// The individual ranking on Gross or Net, for the selection's competition
// (Standard, Callaway or Hidden Hole), flight filter and destination. A
// printed Gross ranking ends with the hole summary.
RunStatus stroke_play_report(Workspace& ws, const RunSelection& selection, ResultsOutput& out,
                             Dialogs& dialogs, const Clock& clock);

// Gross and net prizes taken in turn so that nobody is listed twice.
RunStatus gross_net_report(Workspace& ws, const RunSelection& selection, ResultsOutput& out, Dialogs& dialogs,
                           const Clock& clock);

} // namespace fairlog
