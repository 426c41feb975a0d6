/*
 * Builds the player listing: listingOpening sets the page headings and page break, playerEntry
 * turns one player record into a grid row and/or printed lines, and playerListing walks the
 * players in name or handicap order, keeps the chosen ones, adds their entries and a closing total
 * to run.out, and closes it. The run must open before any entry is added, and close() gives the
 * final status.
 */
#include "listings/PlayerListing.h"

#include "data/CodePage.h"
#include "data/NumberText.h"
#include "data/Records.h"
#include "data/Workspace.h"
#include "listings/ListingRun.h"
#include "results/NumberFormats.h"
#include "results/ReportPlayers.h"
#include "results/ReportText.h"

namespace fairlog {
namespace {

ReportOpening listingOpening(const ListingRun& run)
{
    ReportOpening o;
    o.headings = GridSink::Headings::Results;
    // The organisation's name in upper case and the run's date head the paper's top; the heading
    // and rule lines are repeated on later pages through pageHeadings.
    o.paperTop.emplace_back().bold().text("   " + upperUtf8(run.organisation) + "  " + run.date).pageCheck();
    o.paperTop.emplace_back().bold().text(kListingHeading).pageCheck();
    o.paperTop.emplace_back().bold().text(kListingRule).pageCheck();
    o.pageBreak = kListingPageBreak;
    o.pageHeadings = {kListingHeading, kListingRule};
    return o;
}

ReportItem playerEntry(const ReportFaces& faces, const Player& p, bool doubleSpace)
{
    // Only the last name loses its trailing blanks, so the grid and paper text put a single space
    // between last and first name.
    const std::string last = cp1252ToUtf8(trimRight(p.last_name.raw()));
    const std::string first = cp1252ToUtf8(p.first_name.raw());
    const std::string inCompetition = cp1252ToUtf8(p.in_competition.raw());
    ReportItem item;
    // Each face is filled only when the output's faces ask for it, so a run without a grid builds
    // no GridRow and one without paper builds no printed lines.
    if (faces.grid)
        item.grid = GridRow{{2, plainNumberTrimmed(p.flight) + " " + last + " " + first},
                            {3, inCompetition},
                            {5, handicapText(p.handicap)}};
    if (faces.paper) {
        item.paper.emplace_back()
            .text("   " + last + " " + first)
            .tab(32)
            .text(integerField(p.flight, 3))
            .tab(37)
            .text(handicapField(p.handicap, 2))
            .tab(41)
            .text(indexField(p.handicap_index, 4))
            .text("  " + inCompetition)
            .tab(67)
            .text(cp1252ToUtf8(p.phone.raw()))
            .pageCheck();
        // The double-spacing empty line is a paper line only; the grid row is never doubled.
        if (doubleSpace)
            item.paper.emplace_back().pageCheck();
    }
    return item;
}

} // namespace

RunStatus playerListing(ListingRun& run, ListingKind kind, const PlayerChoice& choice, bool doubleSpace)
{
    const std::vector<int> walk = kind == ListingKind::ByHandicap ? handicapOrder(run.ws) : nameOrder(run.ws);
    const std::vector<int> listed = choosePlayers(walk, run.players, choice);
    // A run that fails to open returns its code before any entry is added.
    if (const RunStatus::Code opened = run.open(listingOpening(run)); opened != RunStatus::Code::Done)
        return RunStatus::of(opened);
    const ReportFaces faces = run.out.faces();
    for (int r : listed)
        run.out.add(playerEntry(faces, run.players.at(r), doubleSpace));

    // The flight's players for one flight, every player record otherwise.
    const bool oneFlight = choice.by == PlayerSelection::ByFlight;
    // For one flight the total counts the listed players; otherwise it counts every player record,
    // even those the selection left out.
    const int total = oneFlight ? static_cast<int>(listed.size()) : run.players.count();
    std::string totalCell = "Total -" + plainNumber(total) + "  ";
    if (!oneFlight) {
        int inCompetition = 0;
        // A record counts as in competition unless its flag is exactly "N"; e.g. 40 records with 3
        // marked "N" give the grid cell "Total -40  In Comp.37".
        for (int r = 1; r <= run.players.count(); ++r)
            if (!run.players.at(r).in_competition.is("N"))
                ++inCompetition;
        totalCell += "In Comp." + plainNumber(inCompetition);
    }
    ReportItem closing;
    closing.grid = GridRow{{2, totalCell}};
    // The printed closing line carries the total alone, without the in-competition count.
    closing.paper.emplace_back().text("   Total -" + plainNumber(total)).pageCheck();
    run.out.add(closing);
    return run.out.close();
}

} // namespace fairlog
