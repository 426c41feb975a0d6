// hidden_season_report: Hidden Hole on Net over the season, counting each
// player's lowest rounds only.

#include "competitions/SeasonRuns.h"
#include "data/AllPlayers.h"

#include "competitions/ReportBlocks.h"
#include "competitions/RunSupport.h"
#include "competitions/SeasonLayout.h"
#include "competitions/ShortRounds.h"
#include "data/CodePage.h"
#include "data/Dialogs.h"
#include "data/NumberText.h"
#include "data/Workspace.h"
#include "results/NumberFormats.h"
#include "results/ReportText.h"
#include "results/ResultsOutput.h"

#include <algorithm>

namespace fairlog {
namespace {

// Shared by the caption, both titles and the file name, so the HTML file is named " Hidden Hole-M
// N.htm" with its leading space kept.
const std::string kWord = " Hidden Hole-M";

// A stored round: its Hidden Hole value and its gross, rounded.
struct StoredRound {
    long hidden = 0;
    // Rounded half to even from the stored season gross, so the recount adds whole strokes.
    long gross = 0;
};

// The rounds that count, lowest Hidden Hole value first (of equal values the
// earlier round first), values below 1 passed over, at most `lowest`.
std::vector<StoredRound> lowestRounds(const Player& p, int lowest)
{
    std::vector<StoredRound> rounds;
    // season_hidden and season_gross are read at the same index k, so a round's gross must sit at
    // the same position as its Hidden Hole value.
    for (std::size_t k = 0; k < p.season_hidden.size(); ++k)
        if (p.season_hidden[k] >= 1)
            rounds.push_back({p.season_hidden[k], roundHalfEven(p.season_gross[k])});
    // stable_sort keeps stored order among equal values: values 7, 5, 7, 4 sort to 4, 5, 7 (the
    // first), 7; with lowest 2 that leaves 4 and 5, with lowest 3 it leaves 4, 5 and the first 7.
    std::stable_sort(rounds.begin(), rounds.end(),
                     [](const StoredRound& a, const StoredRound& b) { return a.hidden < b.hidden; });
    // A negative `lowest` counts as 0 and gives an empty list; fewer stored rounds than `lowest`
    // are all kept.
    if (rounds.size() > static_cast<std::size_t>(std::max(lowest, 0)))
        rounds.resize(static_cast<std::size_t>(std::max(lowest, 0)));
    return rounds;
}

// "  Flight" and the number for one flight; "  Flight All" otherwise.
std::string flightWord(const FlightFilter& f)
{
    return f.isFlight() ? "  Flight" + plainNumber(f.flight) : "  Flight All";
}

// The paper top carries the season headings in bold, while the same headings repeat plain after
// each page break at kSeasonPageBreak.
ReportOpening opening(const RunContext& run)
{
    const std::string flight = flightWord(run.sel.flight);
    ReportOpening o;
    o.caption = "Net Sort - " + kWord + flight;
    o.paperTop = titleBlock(run.organisation, kWord + flight, " ", run.date);
    for (PaperLine& l : boldLines(seasonHeadingLines()))
        o.paperTop.push_back(std::move(l));
    o.pageBreak = kSeasonPageBreak;
    o.pageHeadings = seasonHeadingLines();
    o.fileName = kWord + " N.htm";
    o.htmlTop =
        resultsPrologue(run.organisation, htmlSortLine(upperCp1252(kWord), upperCp1252(flight), run.date));
    o.htmlTop.push_back(namesHeadingRow("GRS", "NET", true));
    return o;
}

// Grid column 5 stays empty; g is the season gross sum rounded half to even, and net is the stored
// Hidden Hole sum as it stands.
ReportItem entry(const ReportFaces& faces, const Player& p, int place, int lowest, const std::string& mark)
{
    const std::string placeText = plainNumberTrimmed(place);
    const long g = roundHalfEven(p.season_gross_sum);
    const long net = p.season_hidden_sum;
    ReportItem item;
    if (faces.grid)
        item.grid = GridRow{{1, placeText},
                            {2, " " + cp1252ToUtf8(lastFirst(p))},
                            {3, icCell(p, mark)},
                            {4, plainNumberTrimmed(g)},
                            {6, plainNumberTrimmed(net)}};

    if (faces.paper) {
        item.paper.push_back(seasonNameLine(integerField(place, 7), p, mark));
        std::vector<long> values;
        // Paper lists the counted rounds' Hidden Hole values, lowest first, worked out again from
        // the season arrays rather than taken from the sums.
        for (const StoredRound& r : lowestRounds(p, lowest))
            values.push_back(r.hidden);
        std::vector<PaperLine> lines = roundValueLines(values, lowest > 12);
        // The sums are appended to the last line that roundValueLines returns, so that call must
        // give at least one line.
        lines.back().bold().tab(63).text(" " + integerField(g, 5) + integerField(net, 6)).pageCheck();
        for (PaperLine& l : lines)
            item.paper.push_back(std::move(l));
    }

    if (faces.html) {
        item.html.push_back(HtmlLine::row({{"left", "&nbsp;"},
                                           {"left", placeText},
                                           {"", htmlEscape(lastFirst(p)) + markAfterName(mark)},
                                           {"Right", plainNumberTrimmed(g)},
                                           {"right", "&nbsp;"},
                                           {"right", plainNumberTrimmed(net)}}));
    }
    return item;
}

// One flight's sums: on the grid and on paper, not on the page.
ReportItem flightTotal(long g, long net)
{
    ReportItem item;
    item.grid = GridRow{{2, "Total"}, {4, plainNumberTrimmed(g)}, {6, plainNumberTrimmed(net)}};
    // The sums go at tab 65; unlike the entries' lines, this line has no page check.
    item.paper.emplace_back().bold().text(" ").tab(65).text(integerField(g, 5) + integerField(net, 6));
    return item;
}

} // namespace

namespace {

// The recount on the records as read once into `players`; the table follows
// what is written.
Status recount(Workspace& ws, PlayerTable& players, int lowest)
{
    // Every changed sum is stored at once, as one whole file.
    AllPlayers all(ws);
    // When the file cannot be read, no sum is changed and that status is returned.
    if (!all.status())
        return all.status();
    std::vector<int> changed;
    for (int r = 1; r <= players.count(); ++r) {
        const Player& now = players.at(r);
        // Only players in competition with a gross total above zero are recounted; all others keep
        // their stored sums.
        if (!(now.gross_total > 0) || !now.in_competition.is("Y"))
            continue;
        const std::vector<StoredRound> counted = lowestRounds(now, lowest);
        // No Hidden Hole value stored at all: nothing to recount, and the
        // sums (which the Standard season ranks on) stay as they are.
        if (counted.empty())
            continue;
        long hidden = 0, gross = 0;
        for (const StoredRound& s : counted) {
            hidden += s.hidden;
            gross += s.gross;
        }
        // Sums that already match are left out of `changed`, but the file is still saved below
        // even when nothing changed.
        if (now.season_hidden_sum == hidden && now.season_gross_sum == static_cast<double>(gross))
            continue;
        // Records beyond the file as read are passed over, because `all` holds no entry for them.
        if (r > all.count())
            continue;
        changed.push_back(r);
        all[r].season_hidden_sum = static_cast<std::int16_t>(hidden);
        all[r].season_gross_sum = static_cast<double>(gross);
    }
    // The table is edited only after a successful save, so after a failure it still matches the
    // file as it was read.
    if (Status s = all.save(); !s)
        return s;
    // The table follows what is written.
    for (int r : changed) {
        // The values are copied back from `all` after the int16 conversion, so the table holds
        // exactly what was written.
        players.edit(r).season_hidden_sum = all[r].season_hidden_sum;
        players.edit(r).season_gross_sum = all[r].season_gross_sum;
    }
    return Status::ok();
}

} // namespace

// Builds its own table, so the recount can run outside a report.
Status lowest_rounds_recount(Workspace& ws, int lowest)
{
    PlayerTable players(ws);
    return recount(ws, players, lowest);
}

RunStatus hidden_season_report(Workspace& ws, const RunSelection& selection, ResultsOutput& out,
                               Dialogs& dialogs, const Clock& clock)
{
    return startRun(ws, selection, out, dialogs, clock, [](RunContext& run) {
        const int lowest = run.ws.settings.lowest_scores;
        // With no count of lowest rounds set, the run beeps and stops before the file is touched.
        if (lowest < 1) {
            run.dialogs.beep();
            return RunStatus::of(RunStatus::Code::NothingProduced);
        }
        PlayerTable players(run.ws);
        // The recount comes before the report opens, so the ranking below uses the freshly counted
        // sums.
        if (Status s = recount(run.ws, players, lowest); !s)
            return RunStatus::fileFailed(std::move(s));
        if (const auto c = run.open(opening(run)); c != RunStatus::Code::Done)
            return RunStatus::of(c);

        std::vector<std::pair<double, int>> list;
        for (int r = 1; r <= players.count(); ++r)
            list.emplace_back(players.at(r).season_hidden_sum, r);
        const FlightFilter& ff = run.sel.flight;
        std::vector<int> listed = rankedRecords(std::move(list), false);
        // Filtering after ranking keeps the ranked order of the rest and drops players who are out
        // of competition, have no positive sum, or are outside a chosen flight.
        std::erase_if(listed, [&](int r) {
            const Player& p = players.at(r);
            return !p.in_competition.is("Y") || p.season_hidden_sum < 1 ||
                   (ff.isFlight() && p.flight != ff.flight);
        });
        // Players with more full rounds come first.
        const std::function<int(int)> rounds = [&](int r) { return fullRounds(players.at(r)); };
        listed = moreRoundsFirst(std::move(listed), rounds);
        // mostFull is the highest full-round count among the listed players; roundsMark gets it
        // together with each player's own count.
        const int mostFull = mostRounds({FlightPass{0, false, listed}}, rounds);
        const ReportFaces faces = run.faces();
        int place = 0;
        long sumG = 0, sumNet = 0;
        // place goes up for every listed player, so equal sums still get consecutive places.
        for (int r : listed) {
            const Player& p = players.at(r);
            run.add(entry(faces, p, ++place, lowest, roundsMark(rounds(r), mostFull)));
            // Each gross is rounded half to even before it is added, so the total agrees with the
            // values shown on the entries.
            sumG += roundHalfEven(p.season_gross_sum);
            sumNet += p.season_hidden_sum;
        }
        // Only a single flight gets a total line; All Flights closes without one.
        if (ff.isFlight())
            run.add(flightTotal(sumG, sumNet));
        return run.out.close();
    });
}

} // namespace fairlog
