// stroke_play_report: the individual ranking on gross or net.

#include "competitions/StrokePlay.h"

#include "competitions/HoleSummary.h"
#include "competitions/ReportBlocks.h"
#include "competitions/RunSupport.h"
#include "competitions/ShortRounds.h"
#include "competitions/StrokeLayout.h"
#include "data/CodePage.h"
#include "data/Workspace.h"
#include "results/NumberFormats.h"
#include "results/ReportText.h"
#include "results/ResultsOutput.h"

namespace fairlog {
namespace {

constexpr int kPageBreak = 58;

// All Flights: Callaway and Hidden Hole list the players their adjust
// procedure valued. A player must have a score now as well, so values left
// from an earlier round never list a player who has not played. A total
// without hole scores has no value of theirs and is listed after the others.
bool qualifiesInFlight(Competition c, const Player& p)
{
    if (!(p.gross_total > 0))
        return false;
    if (c == Competition::Callaway)
        return p.callaway_net > 0 || totalOnly(p);
    if (c == Competition::HiddenHole)
        return p.hidden_net > 0 || (totalOnly(p) && p.in_competition.is("Y"));
    return true;
}

// The entry of place `place` (0: no place): the place under GR (gross) or NT
// (net), the name with its mark, and on paper a second line of hole scores.
ReportItem entry(const RunSelection& sel, const ReportFaces& faces, int record, const Player& p, int place,
                 int fullHoles)
{
    const bool gross = sel.sort == SortFor::Gross;
    const StrokeColumns col = strokeColumns(sel.competition, p, fullHoles);
    const std::string placeText = place > 0 ? plainNumberTrimmed(place) : std::string();
    ReportItem item = strokeEntry(faces, placeText, gross, faces.grid ? lastFirst(p) : std::string(), p, col);
    item.record = record;
    if (!faces.paper)
        return item;

    PaperLine name;
    name.bold().text(" " + integerField(place, gross ? 3 : 7)).tab(11).text(cp1252ToUtf8(lastFirst(p)));
    name.plain().text(markAfterName(col.mark) + " " + cp1252ToUtf8(p.home_course.trimmed())).tab(68);
    if (sel.competition == Competition::Callaway && p.callaway_excess > 0)
        name.text(" RED: " + plainNumberTrimmed(p.callaway_excess));
    name.pageCheck();
    item.paper.push_back(std::move(name));

    // The back nine and G stand under GRS from column 68.
    PaperLine holes = holeScores(p, sel.highlight_score, !gross);
    holes.bold().text(" ").tab(68);
    holes.text(plainNumber(col.gross - frontNine(p)) + integerField(col.gross, 3) + " ");
    holes.plain().text(handicapField(col.hc, 2));
    holes.bold().text(" " + integerField(col.net, 3)).pageCheck();
    item.paper.push_back(std::move(holes));
    return item;
}

} // namespace

RunStatus stroke_play_report(Workspace& ws, const RunSelection& selection, ResultsOutput& out,
                             Dialogs& dialogs, const Clock& clock)
{
    return startRun(ws, selection, out, dialogs, clock, [](RunContext& run) {
        const RunSelection& sel = run.sel;
        const bool gross = sel.sort == SortFor::Gross;
        Status stored;
        const OrderList netOrder = prepareNetOrder(run, stored);
        if (!stored)
            return RunStatus::fileFailed(std::move(stored));
        const PlayerTable players(run.ws);
        if (const auto c =
                run.open(strokeOpening(run, gross ? "Gross" : "Net", gross ? "G" : "N", "  ", kPageBreak));
            c != RunStatus::Code::Done)
            return RunStatus::of(c);

        // Short rounds (and Callaway and Hidden Hole totals without hole
        // scores) come after every complete card, players out of
        // competition last.
        const int fullHoles = fullRound(players);
        const std::vector<int> order = completeFirst(recordsOf(gross ? run.ws.grossOrder : netOrder), players,
                                                     sel.competition, fullHoles);
        const bool needsHoles =
            sel.competition == Competition::Callaway || sel.competition == Competition::HiddenHole;
        const ReportFaces faces = run.faces();
        int lastFlight = 0;
        for (const FlightPass& pass : flightPasses(sel.flight, order, players)) {
            if (pass.headed)
                run.add(numberedFlightHeading(pass.flight));
            int place = 0;
            for (int r : pass.records) {
                const Player& p = players.at(r);
                const bool counts =
                    sel.flight.isAllFlights() ? qualifiesInFlight(sel.competition, p) : p.gross_total > 1;
                if (!counts)
                    continue;
                // Without hole scores there is no Callaway or Hidden Hole
                // value, and out of competition no place at all.
                const bool placed = !(needsHoles && totalOnly(p)) && !outOfCompetition(p);
                run.add(entry(sel, faces, r, p, placed ? ++place : 0, fullHoles));
            }
            lastFlight = pass.flight;
        }
        // The summary of the last flight reported (All Flights: the highest).
        if (gross)
            run.out.addPrinted([&run, lastFlight, &stored] {
                const HoleCounts counts = scoring_summary(run.ws, lastFlight, run.dialogs, &stored);
                return holeSummaryLines(run.ws.settings, counts);
            });
        if (!stored)
            return RunStatus::fileFailed(std::move(stored));
        return run.out.close();
    });
}

} // namespace fairlog
