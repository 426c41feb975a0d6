// season_report: one ranking on a seasonal sum.

#include "competitions/SeasonRuns.h"

#include "competitions/ReportBlocks.h"
#include "competitions/RunSupport.h"
#include "competitions/SeasonLayout.h"
#include "competitions/ShortRounds.h"
#include "data/CodePage.h"
#include "data/NumberText.h"
#include "data/Workspace.h"
#include "results/NumberFormats.h"
#include "results/ReportText.h"
#include "results/ResultsOutput.h"

#include <array>

namespace fairlog {
namespace {

// Which sum a selection ranks on, and what an entry shows.
enum class Ranking { StandardGross, StandardNet, CallawayNet, QuotaGross, QuotaNet };

Ranking rankingOf(const RunSelection& sel)
{
    // Any sort other than Gross, Net and Gross/Net included, ranks on the net side.
    const bool gross = sel.sort == SortFor::Gross;
    switch (sel.competition) {
    // Callaway always ranks on its net sum, whatever the sort.
    case Competition::Callaway: return Ranking::CallawayNet;
    case Competition::QuotaPoints: return gross ? Ranking::QuotaGross : Ranking::QuotaNet;
    // Every competition other than Callaway and Quota Points ranks as Standard.
    default: return gross ? Ranking::StandardGross : Ranking::StandardNet;
    }
}

bool isQuota(Ranking k)
{
    return k == Ranking::QuotaGross || k == Ranking::QuotaNet;
}

// Quota Points has no trailing blank, so a flight number joins it directly, as in "Quota
// Points-M2".
std::string competitionWord(Ranking k)
{
    switch (k) {
    case Ranking::CallawayNet: return "Callaway-M ";
    case Ranking::QuotaGross:
    case Ranking::QuotaNet: return "Quota Points-M";
    default: return "Standard-M ";
    }
}

// A player's ranking key, G and NET and the values of his 26 rounds.
struct Figures {
    long key = 0;
    long g = 0;
    long net = 0;
    std::array<long, 26> rounds{};
};

template <class Array>
std::array<long, 26> roundsOf(const Array& values, bool rounded)
{
    // The source must hold at least 26 values; doubles are rounded half to even, and other values
    // are cast as stored.
    std::array<long, 26> out{};
    for (std::size_t k = 0; k < out.size(); ++k)
        out[k] = rounded ? roundHalfEven(static_cast<double>(values[k])) : static_cast<long>(values[k]);
    return out;
}

Figures figuresOf(Ranking k, const Player& p)
{
    Figures f;
    // The Standard and Callaway rankings show the gross sum rounded half to even; the quota
    // rankings show the quota gross sum instead.
    const long grossSum = roundHalfEven(p.season_gross_sum);
    switch (k) {
    case Ranking::StandardGross:
        f.key = f.g = grossSum;
        f.net = roundHalfEven(p.season_net_sum);
        f.rounds = roundsOf(p.season_gross, true);
        break;
    case Ranking::StandardNet:
        f.g = grossSum;
        f.key = f.net = roundHalfEven(p.season_net_sum);
        f.rounds = roundsOf(p.season_net, true);
        break;
    case Ranking::CallawayNet:
        f.g = grossSum;
        // The Callaway sum is converted as stored, without rounding.
        f.key = f.net = p.season_callaway_sum;
        f.rounds = roundsOf(p.season_callaway, false);
        break;
    case Ranking::QuotaGross:
        // The quota sums are converted as stored; the quota key is the gross or net points sum.
        f.key = f.g = p.season_quota_gross_sum;
        f.net = p.season_quota_net_sum;
        f.rounds = roundsOf(p.season_quota_gross, false);
        break;
    case Ranking::QuotaNet:
        f.g = p.season_quota_gross_sum;
        f.key = f.net = p.season_quota_net_sum;
        f.rounds = roundsOf(p.season_quota_net, false);
        break;
    }
    // Quota Points ranks the players in competition only.
    if (isQuota(k) && !p.in_competition.is("Y"))
        f.key = 0;
    return f;
}

ReportOpening opening(const RunContext& run, Ranking k)
{
    const bool gross = run.sel.sort == SortFor::Gross;
    const std::string word = competitionWord(k);
    const std::string flightWord = run.sel.flight.titleWord();
    ReportOpening o;
    // The caption is, for example, "Net Sort - Callaway-M " followed by the flight word.
    o.caption = std::string(gross ? "Gross" : "Net") + " Sort - " + word + flightWord;

    o.paperTop = titleBlock(run.organisation, word + flightWord, "  ", run.date);
    for (PaperLine& l : boldLines(seasonHeadingLines()))
        o.paperTop.push_back(std::move(l));
    o.pageBreak = kSeasonPageBreak;
    o.pageHeadings = seasonHeadingLines();

    const std::string fileWord = seasonWordWithFlight(word, run.sel.flight);
    // Worked: "Standard-M " with flight 2 and a Net sort gives "Standard-M 2 N.htm".
    o.fileName = fileWord + " " + (gross ? "G" : "N") + ".htm";
    o.htmlTop = resultsPrologue(run.organisation,
                                htmlSortLine(upperCp1252(fileWord), upperCp1252(flightWord), run.date));
    o.htmlTop.push_back(namesHeadingRow("GRS", "NET", true));
    return o;
}

// `mark`: "2 OF 3 ROUNDS" for a player with fewer full rounds than the most,
// or NOT IN COMPETITION (place 0: none).
ReportItem entry(bool gross, const ReportFaces& faces, const Player& p, int place, const Figures& f, int most,
                 const std::string& mark)
{
    // Place 0, used for a player out of competition, prints no number.
    const std::string placeText = place > 0 ? plainNumberTrimmed(place) : std::string();
    const std::string g = plainNumberTrimmed(f.g);
    const std::string net = plainNumberTrimmed(f.net);
    ReportItem item;
    // The place goes in grid column 0 for a gross sort and column 1 otherwise. Unlike the
    // gross/net report, no HC cell is filled.
    if (faces.grid)
        item.grid = GridRow{{gross ? 0 : 1, placeText},
                            {2, " " + cp1252ToUtf8(lastFirst(p)) + gridNameMark(mark)},
                            {3, icCell(p, mark)},
                            {4, g},
                            {6, net}};

    if (faces.paper) {
        // The place is a field 3 wide for a gross sort and 7 wide otherwise, which puts it under
        // GR or NT.
        item.paper.push_back(seasonNameLine(integerField(place, gross ? 3 : 7), p, mark));
        // Rounds 1 to 13 always; past 13 stored rounds a second line for 14 to 26.
        const bool split = most > 12;
        // The values are the first 13 rounds, or all 26 once more than 12 rounds are stored.
        const std::vector<long> values(f.rounds.begin(), f.rounds.begin() + (split ? 26 : 13));
        std::vector<PaperLine> lines = roundValueLines(values, split);
        addSeasonTotals(lines, f.g, f.net);
        for (PaperLine& l : lines)
            item.paper.push_back(std::move(l));
    }

    if (faces.html) {
        // Only one of the two place cells is filled.
        const std::string pagePlace = place > 0 ? placeText : "&nbsp;";
        item.html.push_back(HtmlLine::row({{"left", gross ? pagePlace : "&nbsp;"},
                                           {"left", gross ? "&nbsp;" : pagePlace},
                                           {"", htmlEscape(lastFirst(p)) + markAfterName(mark)},
                                           {"Right", g},
                                           {"right", "&nbsp;"},
                                           {"right", net}}));
    }
    return item;
}

// Flights after the first: " Flight #f" in the grid, the same words in bold
// on paper, a "Flight #f" page row.
ReportItem flightHeading(int f)
{
    // The shared heading's paper lines are replaced by a single bold line.
    ReportItem item = numberedFlightHeading(f);
    item.paper.clear();
    item.paper.emplace_back().bold().text("   Flight #" + plainNumber(f)).pageCheck();
    return item;
}

// The sums of G and NET under a flight, then a spacer row on the page.
ReportItem flightTotal(long g, long net)
{
    ReportItem item;
    item.grid = GridRow{{2, " Total"}, {4, plainNumberTrimmed(g)}, {6, plainNumberTrimmed(net)}};
    item.paper.emplace_back()
        .bold()
        .text("   Total")
        .tab(64)
        .text(integerField(g, 5) + integerField(net, 6))
        .pageCheck();
    // The totals row is followed by a second row that is all blank cells, serving as a spacer.
    item.html.push_back(HtmlLine::row({{"left", "&nbsp;"},
                                       {"left", "&nbsp;"},
                                       {"", "Total"},
                                       {"Right", plainNumberTrimmed(g)},
                                       {"right", "&nbsp;"},
                                       {"right", plainNumberTrimmed(net)}}));
    item.html.push_back(HtmlLine::row({{"left", "&nbsp;"},
                                       {"left", "&nbsp;"},
                                       {"", "&nbsp;"},
                                       {"Right", "&nbsp;"},
                                       {"right", "&nbsp;"},
                                       {"right", "&nbsp;"}}));
    return item;
}

} // namespace

RunStatus season_report(Workspace& ws, const RunSelection& selection, ResultsOutput& out, Dialogs& dialogs,
                        const Clock& clock)
{
    return startRun(ws, selection, out, dialogs, clock, [](RunContext& run) {
        const Ranking k = rankingOf(run.sel);
        const bool gross = run.sel.sort == SortFor::Gross;
        const PlayerTable players(run.ws);
        const int most = mostRoundsStored(players);
        if (const auto c = run.open(opening(run, k)); c != RunStatus::Code::Done)
            return RunStatus::of(c);

        // The figures are indexed by record number; slot 0 is unused.
        std::vector<Figures> figures(static_cast<std::size_t>(players.count()) + 1);
        std::vector<std::pair<double, int>> list;
        for (int r = 1; r <= players.count(); ++r) {
            Figures& f = figures[static_cast<std::size_t>(r)];
            f = figuresOf(k, players.at(r));
            // Only players with a key of at least 1 are ranked.
            if (f.key >= 1)
                list.emplace_back(static_cast<double>(f.key), r);
        }
        // Quota ranks high points first, and stroke sums rank low first. Both sorts are stable, so
        // ties keep file order.
        std::vector<int> ranked = rankedRecords(std::move(list), isQuota(k));
        // Players without a positive seasonal gross sum are removed after sorting, whatever their
        // key.
        std::erase_if(ranked, [&](int r) { return !(players.at(r).season_gross_sum > 0); });
        // Stroke sums rank players with more full rounds first; quota points
        // (more is better) rank as they are.
        const std::function<int(int)> rounds = [&](int r) { return fullRounds(players.at(r)); };
        if (!isQuota(k))
            ranked = moreRoundsFirst(std::move(ranked), rounds);
        // Players out of competition are listed last, without a place, and
        // count in no total.
        ranked = competitorsFirst(std::move(ranked), players);
        const std::vector<FlightPass> passes = flightPasses(run.sel.flight, ranked, players);
        // Quota rankings do not compare full rounds, so 0 is passed as the most.
        const int mostFull = isQuota(k) ? 0 : mostRounds(passes, rounds);
        const ReportFaces faces = run.faces();

        for (const FlightPass& pass : passes) {
            if (pass.headed)
                run.add(flightHeading(pass.flight));
            // Places and sums restart in each flight.
            int place = 0;
            long sumG = 0, sumNet = 0;
            for (int r : pass.records) {
                const Player& p = players.at(r);
                const Figures& f = figures[static_cast<std::size_t>(r)];
                if (outOfCompetition(p)) {
                    // The entry gets place 0 and is left out of the flight's G and NET sums.
                    run.add(entry(gross, faces, p, 0, f, most, kNotInCompetition));
                    continue;
                }
                // Only competitors take a place, so places run 1, 2, 3... with no gaps.
                run.add(entry(gross, faces, p, ++place, f, most, roundsMark(rounds(r), mostFull)));
                sumG += f.g;
                sumNet += f.net;
            }
            // A total row follows each flight only when All Flights is selected.
            if (run.sel.flight.isAllFlights())
                run.add(flightTotal(sumG, sumNet));
        }
        return run.out.close();
    });
}

} // namespace fairlog
