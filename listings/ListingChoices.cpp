/*
 * Supplies the selection screen's lists and captions for each mode, sorts kinds into label and
 * summary kinds, and turns a PlayerChoice into record numbers. The lists and captions are fixed.
 * choosePlayers is the one part that reads player data: it filters an index order it is given by
 * the file's range and by flight.
 */
#include "listings/ListingChoices.h"

#include "results/ReportPlayers.h"

namespace fairlog {

std::vector<PlayerSelection> selectionsFor(ListingMode mode)
{
    // Only listing mode offers "All Flights"; handicap mode offers the first three selections.
    if (mode == ListingMode::Listing)
        return {PlayerSelection::ByFlight, PlayerSelection::All, PlayerSelection::SinglePlayer,
                PlayerSelection::AllFlights};
    return {PlayerSelection::ByFlight, PlayerSelection::All, PlayerSelection::SinglePlayer};
}

std::vector<ListingKind> kindsFor(ListingMode mode)
{
    if (mode == ListingMode::Listing)
        return {ListingKind::Alphabetical, ListingKind::ByHandicap, ListingKind::MailingLabels,
                ListingKind::HandicapLabels};
    return {ListingKind::HandicapSummary, ListingKind::SummaryAndStats, ListingKind::SummaryScores,
            ListingKind::ScoresAndStats, ListingKind::StatsOnly};
}

std::string selectionCaption(PlayerSelection s)
{
    switch (s) {
    case PlayerSelection::ByFlight: return "Sort by Flight";
    case PlayerSelection::All: return "Sort All";
    case PlayerSelection::SinglePlayer: return "Single Player";
    case PlayerSelection::AllFlights: return "All Flights";
    }
    // Reached only for a value outside the enumeration, which gets an empty caption; the same
    // holds for the two caption functions below.
    return {};
}

std::string kindCaption(ListingKind k)
{
    switch (k) {
    case ListingKind::Alphabetical: return "Alphabetical";
    case ListingKind::ByHandicap: return "By Handicap";
    case ListingKind::MailingLabels: return "Mailing Labels ";
    case ListingKind::HandicapLabels: return "Handicap Labels";
    case ListingKind::HandicapSummary: return "Handicap Summary";
    case ListingKind::SummaryAndStats: return "Summary & Stats";
    case ListingKind::SummaryScores: return "Summary/Scores";
    case ListingKind::ScoresAndStats: return "Scores & Stats";
    case ListingKind::StatsOnly: return "Stats Only";
    }
    return {};
}

std::string labelSizeCaption(LabelSize s)
{
    switch (s) {
    case LabelSize::TwoAcross1: return "4\"x1\"x2 Page";
    case LabelSize::TwoAcross133: return "4\"x1.33\"x2 Page";
    case LabelSize::TwoAcross15: return "4\"x1.5\"x2 Page";
    case LabelSize::ThreeAcross: return "2.6\"x1\"x3 Page";
    case LabelSize::Continuous1: return "3-4\"x1\" Cont.";
    case LabelSize::Continuous133: return "3-4\"x1.33\" Cont.";
    case LabelSize::Continuous15: return "3-4\"x1.5\" Cont.";
    case LabelSize::A4Across3x7: return "63.5 x 38.1 mm x3 A4 (21)";
    case LabelSize::A4Across2x7: return "99.1 x 38.1 mm x2 A4 (14)";
    case LabelSize::A4Across2x8: return "99.1 x 33.9 mm x2 A4 (16)";
    }
    return {};
}

LabelSize firstLabelSize(bool a4Paper)
{
    return a4Paper ? LabelSize::A4Across3x7 : LabelSize::TwoAcross1;
}

bool isLabelKind(ListingKind k)
{
    return k == ListingKind::MailingLabels || k == ListingKind::HandicapLabels;
}

bool isSummaryKind(ListingKind k)
{
    return k == ListingKind::HandicapSummary || k == ListingKind::SummaryAndStats ||
           k == ListingKind::SummaryScores || k == ListingKind::ScoresAndStats || k == ListingKind::StatsOnly;
}

std::vector<int> choosePlayers(const std::vector<int>& walk, const PlayerTable& players,
                               const PlayerChoice& choice)
{
    // Record numbers run from 1 to the count, so 0 (the PlayerChoice default) and anything past
    // the file are dropped.
    auto inFile = [&players](int r) { return r >= 1 && r <= players.count(); };
    std::vector<int> chosen;
    switch (choice.by) {
    // The single player ignores the walk, so a player missing from it, such as one without a group
    // slot, is still taken.
    case PlayerSelection::SinglePlayer:
        if (inFile(choice.player))
            chosen.push_back(choice.player);
        break;
    case PlayerSelection::All:
        // Nothing removes duplicates: a record listed twice in the walk is taken twice.
        for (int r : walk)
            if (inFile(r))
                chosen.push_back(r);
        break;
    // The flight is compared exactly; ListingSelection::acceptsContinue refuses flight 0 before a
    // run reaches this.
    case PlayerSelection::ByFlight:
        for (int r : walk)
            if (inFile(r) && players.at(r).flight == choice.flight)
                chosen.push_back(r);
        break;
    case PlayerSelection::AllFlights:
        // Records are taken pass by pass, in the order flightPasses hands them back, each still
        // checked against the file.
        for (const FlightPass& pass : flightPasses(FlightFilter::allFlights(), walk, players))
            for (int r : pass.records)
                if (inFile(r))
                    chosen.push_back(r);
        break;
    }
    return chosen;
}

} // namespace fairlog
