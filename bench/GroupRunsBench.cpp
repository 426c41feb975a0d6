// The runs of the quota points and group competitions (individual and group
// quota points, best ball, Standard group totals, Callaway and Hidden Hole
// group sums) for clubs of 300 and 5,000 scored players grouped in fours, to
// every destination. Compare with BM_FloorReadWriteOnce (ClubBench.cpp):
// reading and writing every record once.
#include "bench/BenchClub.h"
#include "competitions/RunCompetition.h"
#include "data/Dialogs.h"
#include "data/Indexes.h"
#include "data/Ports.h"
#include "data/RecordCodec.h"
#include "data/Startup.h"
#include "data/WholeFile.h"
#include "data/Workspace.h"
#include "players/TournamentFiles.h"
#include "results/PrinterSetup.h"
#include "results/ResultsOutput.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>

using namespace fairlog;
using fairlog::bench::mustWork;

namespace {

// A club of `players` scored players in groups of four, one course, every
// tenth player out of competition; made once per size.
const std::filesystem::path& groupedClubOf(int players)
{
    // Caches one built club folder per player count, so each size is written to disk at most once
    // per process. Later calls return a reference to the same map entry, and std::map references
    // stay valid as other sizes are inserted.
    static std::map<int, std::filesystem::path> made;
    if (auto it = made.find(players); it != made.end())
        return it->second;
    const auto dir = bench::freshFolder("grouped-" + std::to_string(players));
    Workspace ws(dir);
    start_load(ws);
    const Course c = bench::benchCourse();
    mustWork(ws.appendCourse(c));
    // Six hidden holes and a 1.5 multiplier are set in the workspace settings and saved with
    // writeSettings before any player is written.
    ws.settings.hidden_holes = {2, 5, 8, 11, 14, 17};
    ws.settings.hidden_multiplier = 1.5f;
    mustWork(ws.writeSettings());
    bench::Draw next(5);
    std::string bytes;
    for (int i = 0; i < players; ++i) {
        Player p;
        p.last_name = "Player" + std::to_string(next(100000));
        p.first_name = "F" + std::to_string(i);
        p.sex = static_cast<std::int16_t>(next(2));
        p.flight = static_cast<std::int16_t>(1 + next(4));
        p.handicap = static_cast<std::int16_t>(next(30));
        // Players with i = 9, 19, 29 and so on are marked out of competition, one in every ten.
        p.in_competition = i % 10 == 9 ? "N" : "Y";
        p.course_number = 1;
        // Integer division makes the groups: i = 0..3 is group 1 and i = 4..7 is group 2, with
        // positions 1 to 4 inside each group. 300 players make 75 full groups and 5,000 make
        // 1,250. The slot i + 1 follows the record order.
        p.group_number = static_cast<std::int16_t>(i / 4 + 1);
        p.group_position = static_cast<std::int16_t>(i % 4 + 1);
        p.group_slot = static_cast<std::int16_t>(i + 1);
        int gross = 0;
        for (std::size_t h = 0; h < 18; ++h) {
            // Each gross hole score is set relative to the course's men's par for that hole, and
            // the net hole score is then taken from that gross score.
            p.gross_hole_scores[h] = static_cast<std::int16_t>(c.men_pars[h] + next(5) - 1);
            p.net_hole_scores[h] = static_cast<std::int16_t>(p.gross_hole_scores[h] - next(2));
            gross += p.gross_hole_scores[h];
        }
        // The small drawn fraction is added to the integer hole sum. The net total subtracts the
        // handicap from the gross sum, not from the net hole scores.
        p.gross_total = gross + next(1000) / 10000.0;
        p.net_total = gross - p.handicap + next(1000) / 10000.0;
        bytes += encode(p);
    }
    mustWork(writeWholeFile(dir / "BENCH.TNT", bytes));
    // Records the folder only after the whole file has been written, then returns the reference
    // stored in the map.
    return made[players] = dir;
}

using bench::quietDialogs;

struct GroupRun {
    const char* name;
    Competition competition;
    SortFor sort;
    Grouping grouping;
};
// state.range(1) indexes this array without a check. The six entries must match the {0, 1, 2, 3,
// 4, 5} list in the BENCHMARK registration.
constexpr GroupRun kRuns[] = {
    {"quota-gross-all-flights", Competition::QuotaPoints, SortFor::Gross, Grouping::Individual},
    {"quota-groups-net", Competition::QuotaPoints, SortFor::Net, Grouping::GroupTotals},
    {"best-ball-gross", Competition::BestBall, SortFor::Gross, Grouping::GroupTotals},
    {"standard-groups-net", Competition::Standard, SortFor::Net, Grouping::GroupTotals},
    {"callaway-groups-net", Competition::Callaway, SortFor::Net, Grouping::GroupTotals},
    {"hidden-groups-gross", Competition::HiddenHole, SortFor::Gross, Grouping::GroupTotals},
};

// range(0) players, range(1) the run (kRuns), range(2) the destination
// (0 Display, 1 Print, 2 HTML).
void BM_GroupRun(benchmark::State& state)
{
    // The club is built and the tournament opened before the timed loop, so only the first call
    // for a size pays the build cost, and it pays it outside the timing.
    const auto& dir = groupedClubOf(static_cast<int>(state.range(0)));
    Workspace ws(dir);
    start_load(ws);
    mustWork(openTournament(ws, "BENCH.TNT", 1));
    ws.loaded = true;
    HeadlessDialogs dialogs = quietDialogs();
    SystemClock clock;
    FixedPrinterSetup printer(std::string("monospace"));
    const GroupRun& r = kRuns[state.range(1)];
    RunSelection sel;
    sel.competition = r.competition;
    sel.sort = r.sort;
    sel.grouping = r.grouping;
    sel.flight = FlightFilter::allFlights();
    // The cast relies on the enumeration order 0 Display, 1 Print, 2 HTML, which matches the
    // `destinations` labels below.
    sel.destination = static_cast<Destination>(state.range(2));
    for (auto _ : state) {
        // A new output is made each iteration, so every run starts empty and the cost of making it
        // is timed.
        ResultsOutput out(&printer);
        const RunStatus status = runCompetition(ws, sel, out, dialogs, clock);
        // After SkipWithError the range-for loop ends at its next check, and the case is reported
        // as an error.
        if (!status.produced())
            state.SkipWithError("run produced nothing");
        benchmark::DoNotOptimize(out.isOpen());
    }
    static const char* destinations[] = {"display", "print", "html"};
    state.SetLabel(std::string(r.name) + "/" + destinations[state.range(2)]);
}

} // namespace

// 2 sizes × 6 runs × 3 destinations register 36 cases.
BENCHMARK(BM_GroupRun)
    ->ArgsProduct({{300, 5000}, {0, 1, 2, 3, 4, 5}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);
