// quota_points_tally and quota_points_report: the points table, the tally
// stored in the records, and the individual results.

#include "competitions/QuotaPoints.h"

#include "competitions/ReportBlocks.h"
#include "competitions/RunSupport.h"
#include "data/AllPlayers.h"
#include "data/CodePage.h"
#include "data/NumberText.h"
#include "data/Workspace.h"
#include "results/NumberFormats.h"
#include "results/ReportText.h"
#include "results/ResultsOutput.h"
#include "scoring/Handicap.h"

#include <algorithm>
#include <cmath>

namespace fairlog {

QuotaTable::QuotaTable(const Settings& settings)
{
    // quota_values: double bogey, bogey, par, birdie, eagle, double eagle.
    const auto& v = settings.quota_values;
    const bool set = std::any_of(v.begin(), v.end(), [](std::int16_t x) { return x != 0; });
    if (set)
        byDifference_ = {v[5], v[4], v[3], v[2], v[1], v[0]};
    else
        byDifference_ = {5, 4, 3, 2, 1, v[0]};
    const double worse = static_cast<double>(settings.quota_worse);
    worse_ = std::isfinite(worse) ? static_cast<int>(roundHalfEven(std::clamp(worse, -32768.0, 32767.0))) : 0;
}

int QuotaTable::hole(int score, int par) const
{
    if (score <= 0)
        return 0;
    const int d = score - par;
    if (d <= -4)
        return 0;
    if (d >= 3)
        return worse_;
    return byDifference_[static_cast<std::size_t>(d + 3)];
}

int QuotaTable::round(const std::array<std::int16_t, 18>& scores,
                      const std::array<std::int16_t, 18>& pars) const
{
    int sum = 0;
    for (std::size_t h = 0; h < 18; ++h)
        sum += hole(scores[h], pars[h]);
    return sum;
}

std::vector<QuotaPlace> quota_points_tally(Workspace& ws, PlayerTable& players, bool gross, Status& failure)
{
    const Course course = readAttachedCourse(ws);
    const QuotaTable table(ws.settings);
    // The points of the players the gross order ranks with a total, worked
    // out in file order and kept aside for the order made in its sequence.
    FileOrderPass pass(ws.grossOrder, players.count());
    std::vector<std::int16_t> values(static_cast<std::size_t>(players.count()) + 1, 0);
    for (int r = 1; r <= players.count(); ++r) {
        if (!pass.ranked(r))
            continue;
        const Player& p = players.at(r);
        if (!p.in_competition.is("Y"))
            continue;
        const int points =
            table.round(gross ? p.gross_hole_scores : p.net_hole_scores, handicap::parsFor(course, p));
        const auto value = static_cast<std::int16_t>(std::clamp(points, -32768, 32767));
        if (Player* own = players.ownCopy(r))
            (gross ? own->quota_gross : own->quota_net) = value;
        pass.count(r);
        values[static_cast<std::size_t>(r)] = value;
    }
    std::vector<QuotaPlace> order;
    order.reserve(ws.grossOrder.size());
    pass.inOrder([&](int r) { order.push_back({r, values[static_cast<std::size_t>(r)]}); });
    // The points are stored in every record at once, as one whole file. The
    // table lets go of the records it shares meanwhile, so that they are
    // changed where they are rather than copied, and then reads them as
    // changed, whether the file took them or not: a failed write is reported
    // by the run, which still shows the points.
    AllPlayers all(ws);
    Status saved = all.status();
    if (saved && all.count() >= players.count()) {
        players.letGo();
        // In file order, as they were worked out.
        for (int r = 1; r <= players.count(); ++r)
            if (pass.counted(r))
                (gross ? all[r].quota_gross : all[r].quota_net) = values[static_cast<std::size_t>(r)];
        saved = all.save();
        players.shareInstead(all.shared());
    } else {
        for (const QuotaPlace& q : order) {
            Player& p = players.edit(q.record);
            (gross ? p.quota_gross : p.quota_net) = static_cast<std::int16_t>(q.points);
        }
    }
    if (!saved && failure)
        failure = std::move(saved);
    // Highest first; equal points keep their GrossOrder sequence.
    std::stable_sort(order.begin(), order.end(),
                     [](const QuotaPlace& a, const QuotaPlace& b) { return a.points > b.points; });
    return order;
}

namespace {

constexpr int kPageBreak = 53;
constexpr const char* kHeading1 = "   GR  NT NAME                              GRS  HCP  NET";
constexpr const char* kHeading2 = "  --- --- ----                              ---  ---  ---";

ReportOpening opening(const RunContext& run, bool gross)
{
    const std::string word = "Quota Points ";
    const std::string flightWord = run.sel.flight.titleWord();
    ReportOpening o;
    o.caption = std::string(gross ? "Gross" : "Net") + " Quota Points " + flightWord;
    o.paperTop = titleBlock(run.organisation, word + flightWord, "; ", run.date);
    for (PaperLine& l : boldLines({kHeading1, kHeading2}))
        o.paperTop.push_back(std::move(l));
    o.pageBreak = kPageBreak;
    o.pageHeadings = {kHeading1, kHeading2};
    o.fileName = word + (gross ? "G" : "N") + ".htm";
    o.htmlTop =
        resultsPrologue(run.organisation, htmlSortLine(upperCp1252(word), upperCp1252(flightWord), run.date));
    o.htmlTop.push_back(namesHeadingRow("GRS", "NET", false));
    return o;
}

ReportItem entry(bool gross, const ReportFaces& faces, int record, const Player& p, int place, int points)
{
    const std::string placeText = plainNumberTrimmed(place);
    const std::string pointsText = plainNumberTrimmed(points);
    ReportItem item;
    item.record = record;
    if (faces.grid)
        item.grid = GridRow{{gross ? 0 : 1, placeText},
                            {2, " " + cp1252ToUtf8(lastFirst(p))},
                            {3, cp1252ToUtf8(p.in_competition.raw())},
                            {5, handicapText(p.handicap)},
                            {gross ? 4 : 6, pointsText}};
    if (faces.paper) {
        PaperLine& line = item.paper.emplace_back();
        line.tab(3).text(integerField(place, gross ? 3 : 7)).tab(11).text(cp1252ToUtf8(lastFirst(p)));
        if (gross)
            line.tab(45).text(integerField(points, 3) + "  " + handicapField(p.handicap, 3));
        else
            line.tab(50).text(handicapField(p.handicap, 3)).tab(55).text(integerField(points, 3));
        line.pageCheck();
    }
    if (faces.html)
        item.html.push_back(HtmlLine::row({{"left", gross ? placeText : "&nbsp;"},
                                           {"left", gross ? "&nbsp;" : placeText},
                                           {"", htmlEscape(lastFirst(p))},
                                           {"Right", gross ? pointsText : "&nbsp;"},
                                           {"right", gross ? "&nbsp;" : pointsText}}));
    return item;
}

// The TOTAL line of `sum` points over `entries` entries. After a flight of
// All Flights the grid reads " Total", and the page has a row only when the
// flight has points to show, on either sort.
ReportItem totalLine(bool gross, bool afterFlight, int sum, int entries)
{
    const std::string sumText = plainNumberTrimmed(sum);
    ReportItem item;
    item.grid = GridRow{{2, afterFlight ? " Total" : "Total"}, {gross ? 4 : 6, sumText}};
    item.paper.emplace_back()
        .tab(3)
        .tab(11)
        .text("TOTAL")
        .tab(gross ? 44 : 51)
        .text(integerField(sum, 4))
        .pageCheck();
    if (!afterFlight || sum > 0)
        item.html.push_back(HtmlLine::row({{"left", "&nbsp;"},
                                           {"left", afterFlight ? "&nbsp;" : plainNumberTrimmed(entries)},
                                           {"", "TOTAL"},
                                           {"Right", gross ? sumText : "&nbsp;"},
                                           {"right", gross ? "&nbsp;" : sumText}}));
    return item;
}

} // namespace

RunStatus quota_points_report(Workspace& ws, const RunSelection& selection, ResultsOutput& out,
                              Dialogs& dialogs, const Clock& clock)
{
    return startRun(ws, selection, out, dialogs, clock, [](RunContext& run) {
        // Gross/Net cannot be chosen for Quota Points on the chooser's own
        // steps; reached by changing the competition afterwards, it counts as Net.
        const bool gross = run.sel.sort == SortFor::Gross;
        PlayerTable players(run.ws);
        Status failure;
        const std::vector<QuotaPlace> order = quota_points_tally(run.ws, players, gross, failure);
        if (!failure)
            return RunStatus::fileFailed(std::move(failure));
        if (const auto c = run.open(opening(run, gross)); c != RunStatus::Code::Done)
            return RunStatus::of(c);

        // Players with a point or more, best first; the tally holds only
        // players in competition.
        std::vector<int> listed;
        std::vector<int> points(static_cast<std::size_t>(players.count()) + 1, 0);
        for (const QuotaPlace& q : order) {
            if (q.points < 1)
                break;
            listed.push_back(q.record);
            points[static_cast<std::size_t>(q.record)] = q.points;
        }
        const bool allFlights = run.sel.flight.isAllFlights();
        if (allFlights) {
            ReportItem gap;
            gap.paper.emplace_back();
            run.add(gap);
        }
        const ReportFaces faces = run.faces();
        int place = 0, sum = 0;
        for (const FlightPass& pass : flightPasses(run.sel.flight, listed, players)) {
            if (pass.headed) {
                run.add(totalLine(gross, true, sum, place));
                run.add(numberedFlightHeading(pass.flight));
            }
            place = 0;
            sum = 0;
            for (int r : pass.records) {
                const int pts = points[static_cast<std::size_t>(r)];
                run.add(entry(gross, faces, r, players.at(r), ++place, pts));
                sum += pts;
            }
        }
        if (allFlights ? players.highestFlight() > 0 : sum >= 1)
            run.add(totalLine(gross, allFlights, sum, place));
        return run.out.close();
    });
}

} // namespace fairlog
