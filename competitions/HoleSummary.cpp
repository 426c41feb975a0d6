/*
 * Works out a per-hole scoring summary for the players ranked in the gross order, stores the
 * average strokes per hole and the number of players in the settings record, and prints them.
 * scoring_summary must run first: holeSummaryLines reads only what that call stored in Settings,
 * together with the counts it returned.
 */
#include "competitions/HoleSummary.h"

#include "competitions/RunSupport.h"
#include "data/Dialogs.h"
#include "data/NumberText.h"
#include "data/Workspace.h"
#include "results/NumberFormats.h"
#include "scoring/Handicap.h"

namespace fairlog {

HoleCounts scoring_summary(Workspace& ws, int flight, Dialogs& dialogs, Status* failure)
{
    HoleCounts counts;
    const int count = count_players(ws);
    if (count == 0) {
        dialogs.beep();
        return counts;
    }
    ensureOrders(ws);
    Settings& s = ws.settings;
    // Written once, when complete: a summary that comes out as stored
    // already writes nothing.
    s.per_hole_averages.fill(0);
    const Course course = readAttachedCourse(ws);
    std::array<long, 18> sums{};
    int players = 0;
    for (const auto& e : ws.grossOrder) {
        // Entries with a key of zero or less, or a record outside 1..count, are skipped, so those
        // players add nothing to the counts or the averages.
        if (!(e.key > 0) || e.record < 1 || e.record > count)
            continue;
        const Player& p = ws.decodedPlayer(e.record);
        if (flight != 0 && p.flight != flight)
            continue;
        ++players;
        // The whole field against each player's own pars, a flight against the men's.
        const auto& pars = flight == 0 ? handicap::parsFor(course, p) : course.men_pars;
        for (std::size_t h = 0; h < 18; ++h) {
            const int score = p.gross_hole_scores[h];
            const int par = pars[h];
            // Unplayed holes (0) still add to the sums, so each average divides by every counted
            // player, whether that player played the hole or not.
            sums[h] += score;
            // A hole not played is no par, even on a course without pars.
            if (score <= 0)
                continue;
            // Only par, one under and two under are counted; any better or worse score adds to no
            // count.
            if (par == score)
                ++counts.pars;
            else if (par == score + 1)
                ++counts.birdies;
            else if (par == score + 2)
                ++counts.eagles;
        }
    }
    // Averages are rounded half to even to one decimal, for example 14 strokes over 3 players
    // gives 46.67 tenths, which rounds to 47 and is stored as 4.7; with no players the zeros
    // filled above remain.
    if (players > 0)
        for (std::size_t h = 0; h < 18; ++h)
            s.per_hole_averages[h] = static_cast<float>(
                static_cast<double>(roundHalfEven(static_cast<double>(sums[h]) / players * 10)) / 10);
    s.per_hole_average_players = static_cast<std::int16_t>(players);
    // A write failure is passed on only while the caller's status is still good, so an earlier
    // failure is kept.
    if (Status written = ws.writeSettings(); !written && failure && *failure)
        *failure = std::move(written);
    return counts;
}

std::vector<PaperLine> holeSummaryLines(const Settings& s, const HoleCounts& counts)
{
    std::vector<PaperLine> lines;
    lines.emplace_back().pageCheck();
    lines.emplace_back()
        .bold()
        .text("           AVERAGE STROKES PER HOLE - PLAYERS:")
        .number(s.per_hole_average_players)
        .pageCheck();
    lines.emplace_back().pageCheck();
    double total = 0;
    for (std::size_t nine = 0; nine < 2; ++nine) {
        PaperLine& line = lines.emplace_back().text("         ");
        double sum = 0;
        for (std::size_t h = nine * 9; h < (nine + 1) * 9; ++h) {
            line.text(oneDecimalField(s.per_hole_averages[h], 5));
            sum += s.per_hole_averages[h];
        }
        total += sum;
        // The front line closes with its nine holes, the back line with all 18.
        const double shown = nine == 0 ? sum : total;
        // The shown value is rounded to one decimal, for example a running total of 71.54 becomes
        // 715.4 tenths, then 715, and is shown as 71.5.
        line.text(oneDecimalField(static_cast<double>(roundHalfEven(shown * 10)) / 10, 7));
    }
    lines.back().pageCheck();
    lines.emplace_back().pageCheck();
    lines.emplace_back()
        .text("           PARS:")
        .number(counts.pars)
        .text("   BIRDIES:")
        .number(counts.birdies)
        .text("   EAGLES")
        .number(counts.eagles);
    return lines;
}

} // namespace fairlog
