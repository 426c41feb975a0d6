/*
 * Supplies what the multiple-round season reports lay out and rank alike. A run turns (key,
 * record) lists into ordered record lists, moves players with more full rounds ahead, and prints
 * each entry as a name line, then round-value lines, then G and NET appended to the last of those.
 * The heading lines and the file-name word are shared, so every season report lines up under the
 * same columns.
 */
#include "competitions/SeasonLayout.h"

#include "competitions/RunSupport.h"
#include "competitions/ShortRounds.h"
#include "data/CodePage.h"
#include "data/Records.h"
#include "results/NumberFormats.h"
#include "results/ReportText.h"

#include <algorithm>
#include <utility>

namespace fairlog {
namespace {

// Rounds 1 to 13 fill the first printed line.
constexpr std::size_t kValuesOnFirstLine = 13;

} // namespace

std::vector<std::string> seasonHeadingLines()
{
    // The 50 and 49 blanks carry GRS and NET out to the columns the totals are tabbed to (64
    // onward).
    return {"   GR  NT  NAME" + std::string(50, ' ') + "GRS   NET",
            "  --- ---  ----" + std::string(49, ' ') + "----  ----"};
}

std::string seasonWordWithFlight(const std::string& word, const FlightFilter& flight)
{
    if (flight.isFlight())
        return word + plainNumberTrimmed(flight.flight);
    // All Flights names its file as flight 1; any other filter leaves the word unchanged.
    if (flight.isAllFlights())
        return word + plainNumberTrimmed(1);
    return word;
}

int mostRoundsStored(const PlayerTable& players)
{
    int most = 0;
    // An empty table gives 0.
    for (int r = 1; r <= players.count(); ++r)
        most = std::max<int>(most, players.at(r).rounds_stored);
    return most;
}

// Exchanging neighbours until none is out of order leaves equal keys in the
// sequence given; a stable sort gives that order in n log n.
std::vector<int> rankedRecords(std::vector<std::pair<double, int>> list, bool descending)
{
    if (descending)
        std::stable_sort(list.begin(), list.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
    else
        std::stable_sort(list.begin(), list.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int> records;
    records.reserve(list.size());
    for (const auto& e : list)
        records.push_back(e.second);
    return records;
}

std::vector<int> moreRoundsFirst(std::vector<int> records, const std::function<int(int)>& rounds)
{
    // Each record's rounds counted once, not at every comparison.
    std::vector<std::pair<int, int>> keyed;
    keyed.reserve(records.size());
    for (int r : records)
        keyed.emplace_back(rounds(r), r);
    // Descending by rounds and stable, so players with equal counts keep the order they arrived
    // in.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        records[i] = keyed[i].second;
    return records;
}

int mostRounds(const std::vector<FlightPass>& passes, const std::function<int(int)>& rounds)
{
    int most = 0;
    for (const FlightPass& pass : passes)
        for (int r : pass.records)
            most = std::max(most, rounds(r));
    return most;
}

PaperLine seasonNameLine(const std::string& place, const Player& p, const std::string& mark)
{
    PaperLine line;
    line.bold().text("  " + place).tab(12).text(cp1252ToUtf8(lastFirst(p)));
    if (!mark.empty())
        line.plain().text(markAfterName(mark));
    line.pageCheck();
    return line;
}

std::vector<PaperLine> roundValueLines(const std::vector<long>& values, bool split)
{
    std::vector<PaperLine> lines(1);
    lines.back().tab(10);
    for (std::size_t i = 0; i < values.size(); ++i) {
        // The fourteenth value starts a second line; without `split` all values stay on one line.
        if (split && i == kValuesOnFirstLine) {
            lines.back().pageCheck();
            lines.emplace_back().tab(10);
        }
        lines.back().text(integerField(values[i], 4));
    }
    // With exactly 13 values an empty second line is still opened, so addSeasonTotals puts G and
    // NET on a line of their own.
    if (split && values.size() == kValuesOnFirstLine) {
        lines.back().pageCheck();
        lines.emplace_back().tab(10);
    }
    return lines;
}

void addSeasonTotals(std::vector<PaperLine>& lines, long g, long net)
{
    // Appends to whatever line is last, so it must follow roundValueLines.
    lines.back().bold().text(" ").tab(64).text(integerField(g, 5) + integerField(net, 6)).pageCheck();
}

} // namespace fairlog
