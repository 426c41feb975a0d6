#include "competitions/RunCompetition.h"

#include "competitions/Skins.h"
#include "competitions/StrokePlay.h"

namespace fairlog {

CompetitionRun dispatch(const RunSelection& s)
{
    const bool grossNet = s.sort == SortFor::GrossNet;
    switch (s.competition) {
    case Competition::Standard:
    case Competition::Callaway:
    case Competition::HiddenHole:
        switch (s.grouping) {
        case Grouping::Individual: return grossNet ? CompetitionRun::GrossNet : CompetitionRun::StrokePlay;
        case Grouping::GroupTotals:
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
        break;
    case Competition::Skins: return CompetitionRun::Skins;
    case Competition::QuotaPoints:
        switch (s.grouping) {
        case Grouping::Individual: return CompetitionRun::QuotaPoints;
        case Grouping::GroupTotals: return CompetitionRun::QuotaPointsGroup;
        case Grouping::MultipleRounds: return CompetitionRun::Season;
        }
        break;
    case Competition::BestBall: return CompetitionRun::GroupCard;
    case Competition::RoundRobin: return CompetitionRun::RoundRobin;
    }
    return CompetitionRun::Nothing;
}

bool isAvailable(CompetitionRun run)
{
    return run == CompetitionRun::StrokePlay || run == CompetitionRun::GrossNet ||
           run == CompetitionRun::Skins;
}

RunStatus runCompetition(Workspace& ws, const RunSelection& selection, ResultsOutput& out, Dialogs& dialogs,
                         const Clock& clock)
{
    const CompetitionRun run = dispatch(selection);
    switch (run) {
    case CompetitionRun::StrokePlay: return stroke_play_report(ws, selection, out, dialogs, clock);
    case CompetitionRun::GrossNet: return gross_net_report(ws, selection, out, dialogs, clock);
    case CompetitionRun::Skins: return skins_report(ws, selection, out, dialogs, clock);
    case CompetitionRun::Nothing: return RunStatus::of(RunStatus::Code::NothingProduced);
    default: return RunStatus::of(RunStatus::Code::NotAvailable);
    }
}

} // namespace fairlog
