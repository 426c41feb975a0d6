// season_gross_net_report: gross and net prizes on the seasonal sums, taken
// in turn so that nobody is listed twice.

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

#include <algorithm>

namespace fairlog {
namespace {

// Any competition other than Callaway and Hidden Hole is titled Standard. The blanks are part of
// the title and file name; Hidden Hole's word has no trailing blank.
std::string competitionWord(Competition c)
{
    switch (c) {
    case Competition::Callaway: return " Callaway-M ";
    case Competition::HiddenHole: return " Hidden Hole-M";
    default: return " Standard-M ";
    }
}

// The net list's key, NET, HC and the value of round k, by competition.
double netKey(Competition c, const Player& p)
{
    // Callaway and Hidden Hole key on their own seasonal sums; every other competition keys on the
    // plain net sum.
    switch (c) {
    case Competition::Callaway: return p.season_callaway_sum;
    case Competition::HiddenHole: return p.season_hidden_sum;
    default: return p.season_net_sum;
    }
}

long netShown(Competition c, const Player& p)
{
    // Only Standard rounds half to even: a net sum of 71.5 shows as 72 and 70.5 as 70. Every other
    // competition has its key cut toward zero by the cast, so 71.5 shows as 71.
    return c == Competition::Standard ? roundHalfEven(p.season_net_sum) : static_cast<long>(netKey(c, p));
}

long handicapShown(Competition c, const Player& p)
{
    // The HC column shows the Callaway deduction, the Hidden Hole handicap, or otherwise the plain
    // handicap.
    switch (c) {
    case Competition::Callaway: return p.callaway_deduction;
    case Competition::HiddenHole: return p.hidden_handicap;
    default: return p.handicap;
    }
}

long roundValue(Competition c, const Player& p, std::size_t k)
{
    // Only the gross round values are rounded half to even; Callaway and Hidden Hole rounds are
    // returned as stored. The caller keeps k at 25 or below.
    switch (c) {
    case Competition::Callaway: return p.season_callaway[k];
    case Competition::HiddenHole: return p.season_hidden[k];
    default: return roundHalfEven(p.season_gross[k]);
    }
}

ReportOpening opening(const RunContext& run)
{
    const std::string word = competitionWord(run.sel.competition);
    const std::string flightWord = run.sel.flight.titleWord();
    ReportOpening o;
    // The window caption, for example "Gross/Net Sort -  Standard-M " followed by the flight's
    // title word.
    o.caption = "Gross/Net Sort - " + word + flightWord;

    // The printed top is the organisation in capitals, then the competition and flight words in
    // capitals with the date, then the two season heading lines in bold.
    o.paperTop.emplace_back().bold().text("   " + upperUtf8(run.organisation));
    o.paperTop.emplace_back().bold().text("  " + upperUtf8(word + flightWord) + "  " + run.date);
    for (PaperLine& l : boldLines(seasonHeadingLines()))
        o.paperTop.push_back(std::move(l));
    // A new page starts after kSeasonPageBreak lines, and the unbolded heading lines repeat on it.
    o.pageBreak = kSeasonPageBreak;
    o.pageHeadings = seasonHeadingLines();

    const std::string fileWord = seasonWordWithFlight(word, run.sel.flight);
    // With flight 3, " Standard-M " becomes " Standard-M 3", so the file is " Standard-M 3
    // GN.htm".
    o.fileName = fileWord + " GN.htm";
    o.htmlTop = resultsPrologue(run.organisation,
                                htmlSortLine(upperCp1252(fileWord), upperCp1252(flightWord), run.date));
    o.htmlTop.push_back(namesHeadingRow("GRS", "NET", true));
    return o;
}

// `place` counts from 0: even places are gross prizes, odd ones net prizes,
// two places to a prize number; -1 takes none (a player out of competition).
ReportItem entry(Competition c, const ReportFaces& faces, const Player& p, int place, int most,
                 const std::string& mark)
{
    // Worked: place 0 is gross prize 1, place 1 net prize 1, place 2 gross prize 2, place 3 net
    // prize 2. For place -1, -1 % 2 is -1 in C++, so the entry takes the net side with prize 0 and
    // empty prize text.
    const bool grossPrize = place % 2 == 0;
    const int prize = place < 0 ? 0 : place / 2 + 1;
    const std::string prizeText = prize > 0 ? plainNumberTrimmed(prize) : std::string();
    const std::string pagePrize = prize > 0 ? prizeText : "&nbsp;";
    const long g = roundHalfEven(p.season_gross_sum);
    const long net = netShown(c, p);
    ReportItem item;
    // A gross prize number goes in grid column 0 and a net one in column 1. Column 3 holds the
    // entry's mark cell and column 5 the HC text.
    if (faces.grid)
        item.grid = GridRow{{grossPrize ? 0 : 1, prizeText},
                            {2, " " + cp1252ToUtf8(firstLast(p)) + gridNameMark(mark)},
                            {3, icCell(p, mark)},
                            {4, plainNumberTrimmed(g)},
                            {5, handicapText(handicapShown(c, p))},
                            {6, plainNumberTrimmed(net)}};

    if (faces.paper) {
        PaperLine name;
        // A tab to column 3 for a gross prize, or 7 for a net one, sets the three-wide number
        // under GR or NT.
        name.bold().text("  ").tab(grossPrize ? 3 : 7).text(integerField(prize, 3));
        name.tab(12).text(cp1252ToUtf8(lastFirst(p)));
        if (!mark.empty())
            name.plain().text(markAfterName(mark));
        name.pageCheck();
        item.paper.push_back(std::move(name));
        // Rounds up to the one after the last stored (M + 1): at most 13 on the
        // first line, the rest (up to round 26) on a second.
        const std::size_t last = static_cast<std::size_t>(std::clamp(most + 1, 0, most > 12 ? 25 : 12));
        std::vector<long> values;
        for (std::size_t k = 0; k <= last; ++k)
            values.push_back(roundValue(c, p, k));
        // The split follows the same most > 12 test as the clamp above, so a second line appears
        // only when round values past the thirteenth are taken.
        std::vector<PaperLine> lines = roundValueLines(values, most > 12);
        // G and NET are appended to the last round line.
        addSeasonTotals(lines, g, net);
        for (PaperLine& l : lines)
            item.paper.push_back(std::move(l));
    }

    if (faces.html) {
        // The page has a cell for each prize kind and fills only one of them. The fifth cell stays
        // blank because the page shows no HC.
        item.html.push_back(HtmlLine::row({{"left", grossPrize ? pagePrize : "&nbsp;"},
                                           {"left", grossPrize ? "&nbsp;" : pagePrize},
                                           {"", htmlEscape(lastFirst(p)) + markAfterName(mark)},
                                           {"Right", plainNumberTrimmed(g)},
                                           {"right", "&nbsp;"},
                                           {"right", plainNumberTrimmed(net)}}));
    }
    return item;
}

// Flights after the first: "   Flight f" in the grid; on paper between two
// blank lines; a one-cell page row.
ReportItem flightHeading(int f)
{
    const std::string text = "   Flight" + plainNumber(f);
    ReportItem item;
    item.grid = GridRow{{2, text}};
    item.paper.emplace_back().text(" ");
    item.paper.emplace_back().text(text);
    // Only the trailing blank line carries a page check.
    item.paper.emplace_back().text(" ").pageCheck();
    item.html.push_back(HtmlLine::row({{"left", "&nbsp;" + text}}));
    return item;
}

} // namespace

RunStatus season_gross_net_report(Workspace& ws, const RunSelection& selection, ResultsOutput& out,
                                  Dialogs& dialogs, const Clock& clock)
{
    return startRun(ws, selection, out, dialogs, clock, [](RunContext& run) {
        const Competition c = run.sel.competition;
        // M is found over every record before any filtering, so all entries print the same number
        // of round values.
        const PlayerTable players(run.ws);
        const int most = mostRoundsStored(players);
        // If the output fails to open, the run ends with that code before any list is built.
        if (const auto code = run.open(opening(run)); code != RunStatus::Code::Done)
            return RunStatus::of(code);

        std::vector<std::pair<double, int>> grossList, netList;
        for (int r = 1; r <= players.count(); ++r) {
            const Player& p = players.at(r);
            // A player with no positive seasonal gross sum is on neither list.
            if (!(p.season_gross_sum > 0))
                continue;
            // Hidden Hole ranks only players whose in-competition field is "Y".
            if (c == Competition::HiddenHole && !p.in_competition.is("Y"))
                continue;
            grossList.emplace_back(p.season_gross_sum, r);
            // No value stored for the competition: not in the net list, which
            // it would otherwise head with a key of 0.
            if (netKey(c, p) > 0)
                netList.emplace_back(netKey(c, p), r);
        }
        // Players with more full rounds first on both lists.
        const std::function<int(int)> rounds = [&](int r) { return fullRounds(players.at(r)); };
        // Both lists are sorted ascending (low sums first) and stably, so equal sums keep file
        // order. Players with more full rounds are then moved ahead, and the result is split into
        // flight passes.
        const auto grossPasses = flightPasses(
            run.sel.flight, moreRoundsFirst(rankedRecords(std::move(grossList), false), rounds), players);
        const auto netPasses = flightPasses(
            run.sel.flight, moreRoundsFirst(rankedRecords(std::move(netList), false), rounds), players);
        // The most full rounds any gross-list player has. A player with fewer gets a rounds mark
        // beside the name.
        const int mostFull = mostRounds(grossPasses, rounds);
        const ReportFaces faces = run.faces();
        for (std::size_t i = 0; i < grossPasses.size(); ++i) {
            if (grossPasses[i].headed)
                run.add(flightHeading(grossPasses[i].flight));
            // Players out of competition take no prize: listed after the
            // prizes, in gross order.
            const auto competing = [&](std::vector<int> records) {
                std::erase_if(records, [&](int r) { return outOfCompetition(players.at(r)); });
                return records;
            };
            // Prizes alternate between the competing gross and net lists. Worked: gross [4, 7, 2]
            // and net [7, 9] give [4, 7, 2, 9]. Record 7 is skipped the second time, and the loop
            // stops when gross runs out, so a competitor not yet reached on the other list gets no
            // line.
            const std::vector<int> prizes = alternatePrizes(competing(grossPasses[i].records),
                                                            competing(netPasses[i].records), players.count());
            // The index into the prize list is the place, so even indices print as gross prizes
            // and odd ones as net prizes.
            for (std::size_t place = 0; place < prizes.size(); ++place) {
                const int r = prizes[place];
                run.add(entry(c, faces, players.at(r), static_cast<int>(place), most,
                              roundsMark(rounds(r), mostFull)));
            }
            // Players out of competition follow the prizes in the gross pass's order, with place
            // -1 and no prize number.
            for (int r : grossPasses[i].records)
                if (outOfCompetition(players.at(r)))
                    run.add(entry(c, faces, players.at(r), -1, most, kNotInCompetition));
        }
        // The run's status is whatever closing the output reports.
        return run.out.close();
    });
}

} // namespace fairlog
