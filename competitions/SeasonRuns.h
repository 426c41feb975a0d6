#pragma once

#include "competitions/RunSignature.h"

namespace fairlog {

// The multiple-round rankings: the players ranked on the seasonal sums the
// close-out keeps (players/CloseOut.h), with each player's round-by-round
// values on the printed second line.

// One ranking on a seasonal sum: Standard on Gross or Net, Callaway on Net,
// Quota Points on either (more points rank first, players in competition
// only). Players without stored rounds are never listed.
RunStatus season_report(Workspace& ws, const RunSelection& selection, ResultsOutput& out, Dialogs& dialogs,
                        const Clock& clock);

// Gross and net prizes on the seasonal sums taken in turn, nobody listed
// twice: Standard, Callaway and Hidden Hole with the Gross/Net sort.
RunStatus season_gross_net_report(Workspace& ws, const RunSelection& selection, ResultsOutput& out,
                                  Dialogs& dialogs, const Clock& clock);

// Hidden Hole on Net over the season: first lowest_rounds_recount, then the
// ranking on the recounted sums. With no number of lowest scores set it
// beeps and does nothing (NothingProduced).
RunStatus hidden_season_report(Workspace& ws, const RunSelection& selection, ResultsOutput& out,
                               Dialogs& dialogs, const Clock& clock);

// Recounts the seasonal Hidden Hole and gross sums of every player in
// competition with a score this round from his `lowest` lowest Hidden Hole
// rounds (values below 1 passed over; of equal values the earlier round
// first) and writes them back. A record is written only when its sums
// change; the first failed write stops the recount and is returned.
Status lowest_rounds_recount(Workspace& ws, int lowest);

} // namespace fairlog
