#pragma once

#include "competitions/RunSignature.h"

namespace fairlog {

// The competition runs the chooser can dispatch to.
enum class CompetitionRun {
    StrokePlay,       // stroke_play_report
    GrossNet,         // gross_net_report
    GroupCard,        // group_card_report
    GroupSum,         // group_sum_report
    Season,           // season_report
    SeasonGrossNet,   // season_gross_net_report
    HiddenSeason,     // hidden_season_report
    Skins,            // skins_report
    QuotaPoints,      // quota_points_report
    QuotaPointsGroup, // quota_points_group_report
    RoundRobin,       // round_robin_report
    Nothing,          // the selection produces no report; stays last
};

// The dispatch table of the "&Continue" command.
CompetitionRun dispatch(const RunSelection& selection);

// Runs the selection into `out` (the single entry point for the chooser, the
// command line and tests). The selection's destination decides what `out`
// holds afterwards; Callaway and Hidden Hole store their values in the
// player records on the way. The busy pointer shows while it runs, and the
// file's current record is the same afterwards.
RunStatus runCompetition(Workspace& ws, const RunSelection& selection, ResultsOutput& out, Dialogs& dialogs,
                         const Clock& clock);

} // namespace fairlog
