#pragma once

#include "competitions/RunSelection.h"
#include "results/RunStatus.h"

namespace fairlog {

class Clock;
class Dialogs;
class ResultsOutput;
class Workspace;

// Every competition run is a free function of this shape, named as the
// program names it (stroke_play_report, skins_report ...): it reads the
// selection and the open files, writes its report into the output, and says
// how it ended. A run's header includes this one and declares the run.
using CompetitionRunFunction = RunStatus (*)(Workspace& ws, const RunSelection& selection, ResultsOutput& out,
                                             Dialogs& dialogs, const Clock& clock);

} // namespace fairlog
