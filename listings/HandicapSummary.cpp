/*
 * Builds the printed handicap summary. summaryParts turns the chosen kind into which parts appear:
 * the name-and-totals line, the score history or the statistics. summaryBlock assembles one
 * player's lines from the stored fields and converts them to UTF-8 at the end. handicapSummary
 * takes record numbers 1 to the player count, lets choosePlayers filter them and opens the print
 * channel with a bold course-and-date title. It then adds one report item per chosen player and
 * closes the channel.
 */
#include "listings/HandicapSummary.h"

#include "data/CodePage.h"
#include "data/NumberText.h"
#include "data/Records.h"
#include "data/Workspace.h"
#include "listings/ListingRun.h"
#include "results/NumberFormats.h"
#include "results/ReportPlayers.h"
#include "results/ReportText.h"

#include <array>

namespace fairlog {
namespace {

// Twenty history slots, walked four to a line, give five score lines.
constexpr std::size_t kHistory = 20;
constexpr const char* kIndent = "     ";

// The first `width` characters of a stored field, padded when shorter.
template <std::size_t N>
std::string firstChars(const FixedText<N>& field, std::size_t width)
{
    std::string s = field.raw();
    s.resize(width, ' ');
    return s;
}

std::string nameLine(const Player& p)
{
    return kIndent + firstChars(p.first_name, 10) + " " + firstChars(p.last_name, 15);
}

// "08-14-26   9.4 ": the date, two blanks, the differential and a blank; an
// empty slot is blanks of the same width.
std::string historyEntry(const Player& p, std::size_t i)
{
    // A zero score marks an unused slot; its 15 blanks equal 8 date characters, two blanks, the
    // four-wide differential and a trailing blank.
    if (p.hist_scores[i] == 0)
        return std::string(15, ' ');
    return firstChars(p.hist_dates[i], 8) + "  " + oneDecimalField(p.hist_differentials[i], 4) + " ";
}

void addStatistic(std::vector<SummaryLine>& lines, const char* caption,
                  const std::array<std::int16_t, 20>& values)
{
    // The caption line is bold, the row of twenty three-character values under it is not.
    lines.push_back({caption, true});
    std::string line = kIndent;
    for (std::int16_t v : values)
        line += integerField(v, 3);
    lines.push_back({line, false});
}

} // namespace

SummaryParts summaryParts(ListingKind kind)
{
    switch (kind) {
    case ListingKind::SummaryAndStats: return {true, false, true};
    case ListingKind::SummaryScores: return {true, true, false};
    case ListingKind::ScoresAndStats: return {true, true, true};
    case ListingKind::StatsOnly: return {false, false, true};
    // The plain "Handicap Summary" kind, and any listing-mode kind, print the summary line alone.
    default: return {true, false, false};
    }
}

std::vector<SummaryLine> summaryBlock(const Player& p, ListingKind kind, bool allowStats)
{
    const SummaryParts parts = summaryParts(kind);
    std::vector<SummaryLine> lines;
    if (parts.summaryLine) {
        lines.push_back(
            {nameLine(p) + "ESC:" + plainNumber(p.esc_limit) + "  GAMES:" + integerField(p.scores_posted, 3) +
                 " HCINDEX: " + indexField(p.handicap_index, 4) + "   HCAP: " + handicapField(p.handicap, 2),
             true});
        // An empty line separates the summary line from the score or statistics lines below it.
        lines.push_back({});
    } else {
        lines.push_back({nameLine(p), true});
    }
    if (parts.scores) {
        for (std::size_t first = 0; first < kHistory; first += 4) {
            std::string line = kIndent;
            for (std::size_t i = first; i < first + 4; ++i) {
                // Entries are joined by two blanks, so a full score line is 5 + 4 * 15 + 3 * 2 =
                // 71 characters.
                if (i > first)
                    line += "  ";
                line += historyEntry(p, i);
            }
            lines.push_back({line, false});
        }
    }
    // Statistics need both the kind and the allow_stats setting; "Stats Only" with the setting off
    // prints the name line alone.
    if (parts.statistics && allowStats) {
        addStatistic(lines, "     FAIRWAYS HIT", p.hist_fairways);
        addStatistic(lines, "     SAND SAVES", p.hist_sand_saves);
        addStatistic(lines, "     GREENS IN REGULATION", p.hist_greens);
        addStatistic(lines, "     PUTTS", p.hist_putts);
    }
    // Conversion comes last, after every width was set on single-byte text, so multi-byte UTF-8
    // characters cannot upset the padding.
    for (SummaryLine& l : lines)
        l.text = cp1252ToUtf8(l.text);
    return lines;
}

RunStatus handicapSummary(ListingRun& run, ListingKind kind, const PlayerChoice& choice)
{
    // The walk is plain record order, so "Sort All" prints in file order and "All Flights" goes
    // flight by flight within it.
    std::vector<int> recordOrder(static_cast<std::size_t>(run.players.count()));
    for (int r = 1; r <= run.players.count(); ++r)
        recordOrder[static_cast<std::size_t>(r - 1)] = r;
    const std::vector<int> chosen = choosePlayers(recordOrder, run.players, choice);

    const std::string course = cp1252ToUtf8(readAttachedCourse(run.ws).course_name.trimmed());
    ReportOpening opening;
    opening.paperTop.emplace_back()
        .bold()
        .text(kIndent + course + "    " + "        " + run.date)
        .pageCheck();
    opening.pageBreak = kSummaryPageBreak;
    opening.hasPage = false;
    const RunStatus::Code opened =
        run.out.open(Destination::Print, opening, run.players.count(), run.ws.dataDir());
    if (opened != RunStatus::Code::Done)
        return RunStatus::of(opened);

    const bool allowStats = run.ws.settings.allow_stats.is("Y");
    for (int r : chosen) {
        ReportItem block;
        for (const SummaryLine& l : summaryBlock(run.players.at(r), kind, allowStats))
            block.paper.emplace_back().bold(l.bold).text(l.text).pageCheck();
        run.out.add(block);
    }
    return run.out.close();
}

} // namespace fairlog
