// round_robin_report: the round's matches ("Grouped") or the standings
// ("Totals").

#include "competitions/RoundRobin.h"

#include "competitions/RunSupport.h"
#include "data/AllPlayers.h"
#include "data/CodePage.h"
#include "data/Dialogs.h"
#include "data/NumberText.h"
#include "data/Workspace.h"
#include "results/NumberFormats.h"
#include "results/ReportText.h"
#include "results/ResultsOutput.h"

#include <algorithm>
#include <optional>

namespace fairlog {
namespace {

constexpr int kPageBreak = 53;

std::vector<std::string> headingLines(bool grouped)
{
    if (grouped)
        return {" NAME" + std::string(63, ' ') + "SCR HC PTS", " ----" + std::string(63, ' ') + "--- -- ---"};
    return {" NAME" + std::string(62, ' '), " ----                       HCAP    TOTAL"};
}

ReportOpening opening(const RunContext& run, bool grouped)
{
    const std::string sortWord = run.sel.sort == SortFor::Gross ? " Gross " : " Net ";
    const std::string mode = grouped ? "Grouped" : "Totals";
    ReportOpening o;
    o.caption = sortWord + " Round Robin " + mode;
    o.headings = GridSink::Headings::RoundRobin;

    const std::string& name = run.organisation;
    const std::size_t from = std::min(name.find_first_not_of(' '), name.size());
    const std::string organisation = trimRight(name.substr(from));
    o.paperTop.emplace_back().bold().text(" " + upperUtf8(organisation) + " " +
                                          upperUtf8(sortWord + " Round Robin " + mode) + "     " + run.date);
    const std::vector<std::string> headings = headingLines(grouped);
    for (const std::string& h : headings)
        o.paperTop.emplace_back().bold().text(h);
    o.pageBreak = kPageBreak;
    o.pageHeadings = headings;
    // No page of its own: asking for one prints the report.
    o.hasPage = false;
    return o;
}

// A player's round-robin points of the round and in all.
struct RobinPoints {
    float round;
    float total;
    static RobinPoints of(const Player& p) { return {p.robin_points, p.robin_total}; }
};

// The grid's name: the first name as stored, or trimmed when a mark follows.
// `cells`: the room the caller's row needs.
GridRow gridRow(const Player& p, RobinPoints points, const std::string& afterName, std::size_t cells)
{
    std::string name = " ";
    appendCp1252AsUtf8(name, trimRight(p.last_name.raw()));
    name += ' ';
    appendCp1252AsUtf8(name, afterName.empty() ? p.first_name.raw() : trimRight(p.first_name.raw()));
    name += afterName;
    GridRow row;
    row.reserve(cells);
    row.push_back({0, oneDecimalField(points.round, 4)});
    row.push_back({1, oneDecimalField(points.total, 5)});
    row.push_back({2, std::move(name)});
    row.push_back({3, cp1252ToUtf8(p.in_competition.raw())});
    return row;
}

// A player of the round's groups: his points, name (with `mark`, "BYE" or
// "NOT A PAIR", after it), hole values and score.
ReportItem matchEntry(const ReportFaces& faces, const Player& p, RobinPoints points, bool gross,
                      const std::string& mark)
{
    const std::string afterName = mark.empty() ? std::string() : " (" + mark + ")";
    const long score = roundHalfEven(gross ? p.gross_total : p.net_total);
    ReportItem item;
    if (faces.grid) {
        item.grid = gridRow(p, points, afterName, 7);
        item.grid->push_back({4, plainNumberTrimmed(roundHalfEven(p.gross_total))});
        item.grid->push_back({5, handicapText(p.handicap)});
        item.grid->push_back({6, plainNumberTrimmed(roundHalfEven(p.net_total))});
    }

    if (faces.paper) {
        PaperLine line;
        line.text(" " + cp1252ToUtf8(p.last_name.raw().substr(0, 9)) + " " +
                  cp1252ToUtf8(p.first_name.raw().substr(0, 1)) + "." + afterName);
        std::string holes;
        for (std::size_t h = 0; h < 18; ++h)
            holes += integerField(gross ? p.gross_hole_scores[h] : p.net_hole_scores[h], 3);
        line.text(holes);
        line.bold().text(" " + integerField(score, 3) + " ");
        line.plain().text(handicapField(p.handicap, 2));
        line.bold().text(" " + oneDecimalField(points.round, 5)).pageCheck();
        item.paper.push_back(std::move(line));
    }
    return item;
}

// After each group: an empty grid row and an empty line.
ReportItem pairSpacer()
{
    ReportItem item;
    item.grid = GridRow{};
    item.paper.emplace_back();
    return item;
}

ReportItem standingEntry(const ReportFaces& faces, const Player& p)
{
    ReportItem item;
    if (faces.grid) {
        item.grid = gridRow(p, RobinPoints::of(p), {}, 5);
        item.grid->push_back({5, handicapText(p.handicap)});
    }
    if (faces.paper) {
        PaperLine line;
        line.text(" " + cp1252ToUtf8(p.last_name.raw()) + " " + cp1252ToUtf8(p.first_name.raw()));
        line.bold().text(" ");
        line.plain().text(handicapField(p.handicap, 2));
        line.bold().text("    " + oneDecimalField(p.robin_total, 5)).pageCheck();
        item.paper.push_back(std::move(line));
    }
    return item;
}

// The round's groups in group order (from group_slot), each with its
// players in slot order; equal slots keep record order.
std::vector<std::vector<int>> roundGroups(const PlayerTable& players)
{
    std::vector<std::pair<int, int>> slots;
    for (int r = 1; r <= players.count(); ++r)
        if (players.at(r).group_slot > 0)
            slots.emplace_back(players.at(r).group_slot, r);
    std::stable_sort(slots.begin(), slots.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::vector<int>> groups;
    int lastGroup = 0;
    for (const auto& [slot, record] : slots) {
        const int group = (slot - 1) / 4 + 1;
        if (groups.empty() || group != lastGroup)
            groups.emplace_back();
        groups.back().push_back(record);
        lastGroup = group;
    }
    return groups;
}

// "Group 3 is not a pair" / "Groups 3 and 5 are not pairs", and what follows.
std::string notPairsMessage(const std::vector<int>& groups)
{
    std::string list;
    for (std::size_t i = 0; i < groups.size(); ++i)
        list += (i == 0 ? "" : i + 1 == groups.size() ? " and " : ", ") + std::to_string(groups[i]);
    if (groups.size() == 1)
        return "Group " + list + " is not a pair of two players: it is listed without points.";
    return "Groups " + list + " are not pairs of two players: they are listed without points.";
}

// What a round leaves in a record: its points, and with "Add to Totals" the
// total and its mark.
struct RobinChange {
    int record = 0;
    RobinPoints now;
    FixedText<1> added;
};

RunStatus scoreMatches(RunContext& run, std::optional<PlayerTable>& table, AllPlayers& all, int taking,
                       int round)
{
    const PlayerTable& players = *table;
    const bool gross = run.sel.sort == SortFor::Gross;
    const int bye = robinBye(taking, round);
    std::vector<int> notPairs;
    std::vector<RobinChange> changes;
    // Without a schedule on record 1 there is no round to score.
    const std::vector<std::vector<int>> groups =
        taking > 0 ? roundGroups(players) : std::vector<std::vector<int>>{};
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const std::vector<int>& group = groups[g];
        // Only a group of two is a match; a bye or any other group scores
        // nothing and moves no one's place.
        std::vector<float> points(group.size(), 0.0f);
        std::string mark;
        if (group.size() == 2) {
            std::vector<RobinPlace> places;
            for (int r : group) {
                const Player& p = players.at(r);
                places.push_back(
                    {true, p.gross_total > 0, roundHalfEven(gross ? p.gross_total : p.net_total)});
            }
            points = robinMatchPoints(places);
        } else if (group.size() == 1 && group.front() == bye) {
            mark = kByeMark;
        } else {
            mark = kNotAPairMark;
            notPairs.push_back(static_cast<int>(g) + 1);
        }
        for (std::size_t k = 0; k < group.size(); ++k) {
            const int r = group[k];
            // The table's record as this round leaves it: the points of the
            // round, and with "Add to Totals" the total and its mark.
            const Player& p = players.at(r);
            const RobinPoints now{points[k], run.sel.addToTotals ? p.robin_total + points[k] : p.robin_total};
            const bool markAdded = run.sel.addToTotals && !p.robin_added.is("Y");
            if ((now.round != p.robin_points || now.total != p.robin_total || markAdded) && r <= all.count())
                changes.push_back({r, now, run.sel.addToTotals ? FixedText<1>("Y") : p.robin_added});
            run.add(matchEntry(run.faces(), p, now, gross, mark));
        }
        run.add(pairSpacer());
    }
    // The points (and, with "Add to Totals", the totals) of every player are
    // stored at once, as one whole file: all of them or none. The table is
    // let go first, so the records it shared are changed where they are
    // rather than copied.
    table.reset();
    for (const RobinChange& c : changes) {
        Player& p = all[c.record];
        p.robin_points = c.now.round;
        p.robin_added = c.added;
        p.robin_total = c.now.total;
    }
    if (Status s = all.save(); !s)
        return RunStatus::fileFailed(std::move(s));
    if (!notPairs.empty())
        run.dialogs.message(notPairsMessage(notPairs), "Attention", Dialogs::Icon::Warning);
    return run.out.close();
}

RunStatus listStandings(RunContext& run, const PlayerTable& players, int taking)
{
    const int last = std::clamp(taking, 0, players.count());
    std::vector<int> records;
    for (int r = 1; r <= last; ++r)
        records.push_back(r);
    std::stable_sort(records.begin(), records.end(), [&players](int a, int b) {
        return players.at(a).robin_total > players.at(b).robin_total;
    });
    for (int r : records)
        run.add(standingEntry(run.faces(), players.at(r)));
    return run.out.close();
}

} // namespace

std::vector<float> robinMatchPoints(const std::vector<RobinPlace>& places)
{
    std::vector<float> points(places.size(), 0.0f);
    for (std::size_t k = 1; k < places.size(); k += 2) {
        const RobinPlace& a = places[k - 1];
        const RobinPlace& b = places[k];
        // An empty place: no match, no point for the one who is there.
        if (!a.present || !b.present)
            continue;
        float pa = 0.5f;
        if (a.played != b.played)
            pa = a.played ? 1.0f : 0.0f;
        else if (a.played && a.score != b.score)
            pa = a.score < b.score ? 1.0f : 0.0f;
        points[k - 1] = pa;
        points[k] = 1.0f - pa;
    }
    return points;
}

RunStatus round_robin_report(Workspace& ws, const RunSelection& selection, ResultsOutput& out,
                             Dialogs& dialogs, const Clock& clock)
{
    if (count_players(ws) == 0)
        return RunStatus::of(RunStatus::Code::NoRecords);
    CurrentRecordKeeper keep(ws);
    const Player first = ws.playerAt(1);
    const int taking = first.robin_players;
    const int round = first.robin_round;
    const bool grouped = selection.grouping != Grouping::MultipleRounds;
    if (selection.addToTotals && first.robin_added.is("Y") &&
        dialogs.ask(kTotalsAlreadyUpdated, "Attention", Dialogs::Buttons::YesNo, Dialogs::Icon::Question) ==
            Dialogs::Answer::Yes)
        return RunStatus::of(RunStatus::Code::Stopped);
    return startRun(ws, selection, out, dialogs, clock, [grouped, taking, round](RunContext& run) {
        // Every record read once: the table shares the workspace's decoded
        // records, and the points go back into a copy of them.
        std::optional<PlayerTable> players(std::in_place, run.ws);
        AllPlayers all(run.ws);
        if (!all.status())
            return RunStatus::fileFailed(all.status());
        if (const auto c = run.open(opening(run, grouped)); c != RunStatus::Code::Done)
            return c == RunStatus::Code::NoFontSelected ? RunStatus::noFont(kSelectPrinterFont)
                                                        : RunStatus::of(c);
        return grouped ? scoreMatches(run, players, all, taking, round) : listStandings(run, *players, taking);
    });
}

} // namespace fairlog
