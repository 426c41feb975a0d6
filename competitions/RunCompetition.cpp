/*
 * Maps a run selection to one CompetitionRun and calls that run's report through a table indexed
 * by the enum's value. A compile-time check keeps the table in the enum's order, so the lookup in
 * runCompetition always finds the run it was asked for.
 */
#include "competitions/RunCompetition.h"

#include "competitions/GroupTotals.h"
#include "competitions/QuotaPoints.h"
#include "competitions/RoundRobin.h"
#include "competitions/SeasonRuns.h"
#include "competitions/Skins.h"
#include "competitions/StrokePlay.h"

#include <array>
#include <cstddef>

namespace fairlog {

CompetitionRun dispatch(const RunSelection& s)
{
    // The GrossNet sort chooses the combined runs for individual and season reports of the stroke
    // competitions.
    const bool grossNet = s.sort == SortFor::GrossNet;
    switch (s.competition) {
    case Competition::Standard:
    case Competition::Callaway:
    case Competition::HiddenHole:
        switch (s.grouping) {
        case Grouping::Individual: return grossNet ? CompetitionRun::GrossNet : CompetitionRun::StrokePlay;
        case Grouping::GroupTotals:
            // For group totals, Standard uses the card run while Callaway and Hidden Hole use the
            // sum run.
            return s.competition == Competition::Standard ? CompetitionRun::GroupCard
                                                          : CompetitionRun::GroupSum;
        case Grouping::MultipleRounds:
            if (grossNet)
                return CompetitionRun::SeasonGrossNet;
            if (s.competition == Competition::Standard)
                return CompetitionRun::Season;
            // Callaway and Hidden Hole seasons exist on net scores only.
            if (s.sort == SortFor::Gross)
                return CompetitionRun::Nothing;
            return s.competition == Competition::Callaway ? CompetitionRun::Season
                                                          : CompetitionRun::HiddenSeason;
        }
        // This break is reached only by a grouping outside the listed values, and it falls through
        // to Nothing.
        break;
    case Competition::Skins: return CompetitionRun::Skins;
    case Competition::QuotaPoints:
        switch (s.grouping) {
        case Grouping::Individual: return CompetitionRun::QuotaPoints;
        case Grouping::GroupTotals: return CompetitionRun::QuotaPointsGroup;
        // Quota Points seasons share the Season run.
        case Grouping::MultipleRounds: return CompetitionRun::Season;
        }
        break;
    // Best Ball always uses the group card run, whatever the grouping or sort.
    case Competition::BestBall: return CompetitionRun::GroupCard;
    case Competition::RoundRobin: return CompetitionRun::RoundRobin;
    }
    return CompetitionRun::Nothing;
}

namespace {

// The run of each CompetitionRun, in the enum's order: a new run is one more
// line here, and a run left out or out of place does not compile.
struct RunEntry {
    CompetitionRun run;
    CompetitionRunFunction function;
};
// The array's size is Nothing's value, so Nothing must stay the last enumerator. A surplus
// initialiser fails to compile.
constexpr std::array<RunEntry, static_cast<std::size_t>(CompetitionRun::Nothing)> kRuns = {{
    {CompetitionRun::StrokePlay, stroke_play_report},
    {CompetitionRun::GrossNet, gross_net_report},
    {CompetitionRun::GroupCard, group_card_report},
    {CompetitionRun::GroupSum, group_sum_report},
    {CompetitionRun::Season, season_report},
    {CompetitionRun::SeasonGrossNet, season_gross_net_report},
    {CompetitionRun::HiddenSeason, hidden_season_report},
    {CompetitionRun::Skins, skins_report},
    {CompetitionRun::QuotaPoints, quota_points_report},
    {CompetitionRun::QuotaPointsGroup, quota_points_group_report},
    {CompetitionRun::RoundRobin, round_robin_report},
}};

// An entry left out leaves a value-initialised one ({StrokePlay, nullptr}) at
// the end of the array, out of place.
constexpr bool everyRunInPlace()
{
    // Each entry is compared with its own index. Leaving out GrossNet, for example, moves
    // GroupCard to index 1, and the check fails.
    for (std::size_t i = 0; i < kRuns.size(); ++i)
        if (kRuns[i].run != static_cast<CompetitionRun>(i))
            return false;
    return true;
}
static_assert(everyRunInPlace(), "kRuns holds every CompetitionRun but Nothing, in the enum's order");

} // namespace

RunStatus runCompetition(Workspace& ws, const RunSelection& selection, ResultsOutput& out, Dialogs& dialogs,
                         const Clock& clock)
{
    const CompetitionRun run = dispatch(selection);
    if (run == CompetitionRun::Nothing)
        return RunStatus::of(RunStatus::Code::NothingProduced);
    // Nothing has been handled above, and every other value has its entry at its own index, as the
    // static_assert proves.
    return kRuns[static_cast<std::size_t>(run)].function(ws, selection, out, dialogs, clock);
}

} // namespace fairlog
