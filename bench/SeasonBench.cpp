// The season rankings and both round-robin modes, for clubs of 300 and 5,000
// players with 26 stored rounds and every player in the round robin. Compare
// with BM_FloorReadWriteOnce (ClubBench.cpp): reading and writing every
// record once.
#include "bench/BenchClub.h"
#include "competitions/RunCompetition.h"
#include "data/Ports.h"
#include "data/RecordCodec.h"
#include "data/RecordFile.h"
#include "data/Startup.h"
#include "data/WholeFile.h"
#include "data/Workspace.h"
#include "groupings/Arrangements.h"
#include "players/TournamentFiles.h"
#include "results/PrinterSetup.h"
#include "results/ResultsOutput.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>

using namespace fairlog;
using fairlog::bench::mustWork;

namespace {

// The bench club with a full season stored (26 rounds, sums to match, many
// equal sums) and round 1 of a round robin of every player paired.
const std::filesystem::path& seasonClubOf(int players)
{
    static std::map<int, std::filesystem::path> made;
    if (auto it = made.find(players); it != made.end())
        return it->second;
    const std::filesystem::path& dir = bench::clubOf(players, "season");
    RecordFile f(Player::kSize);
    bench::mustWork(f.open(dir / "BENCH.TNT"));
    const int n = f.count();
    std::vector<Player> all;
    for (int r = 1; r <= n; ++r)
        all.push_back(decode<Player>(f.read(r)));
    f.close();
    bench::storeSeason(all);
    for (Player& p : all) {
        p.robin_players = static_cast<std::int16_t>(n - n % 2);
        p.robin_round = 1;
    }
    for (const Placement& place : robinPlacement(robsort(n - n % 2, 1)).placed) {
        Player& p = all[static_cast<std::size_t>(place.record - 1)];
        p.group_number = static_cast<std::int16_t>(place.group);
        p.group_position = static_cast<std::int16_t>(place.position);
        p.group_slot = static_cast<std::int16_t>(slotOf(place.group, place.position));
    }
    std::string bytes;
    for (const Player& p : all)
        bytes += encode(p);
    mustWork(writeWholeFile(dir / "BENCH.TNT", bytes));
    return made[players] = dir;
}

const char* const kRunNames[] = {"standard-net", "quota-gross",       "callaway-grossnet",
                                 "hidden-net",   "robin-grouped-add", "robin-totals"};

// One run: range(0) players, range(1) the run (kRunNames), range(2) the
// destination (0 Display, 1 Print, 2 HTML; the round robin prints for HTML).
void BM_SeasonRun(benchmark::State& state)
{
    Workspace ws(seasonClubOf(static_cast<int>(state.range(0))));
    start_load(ws);
    ws.settings.lowest_scores = 10;
    mustWork(openTournament(ws, "BENCH.TNT", 1));
    ws.loaded = true;
    HeadlessDialogs dialogs = bench::quietDialogs(); // answers Ok: the round robin adds again
    SystemClock clock;
    FixedPrinterSetup printer(std::string("monospace"));
    RunSelection sel;
    sel.grouping = Grouping::MultipleRounds;
    sel.flight = FlightFilter::allFlights();
    switch (state.range(1)) {
    case 0:
        sel.competition = Competition::Standard;
        sel.sort = SortFor::Net;
        break;
    case 1:
        sel.competition = Competition::QuotaPoints;
        sel.sort = SortFor::Gross;
        break;
    case 2:
        sel.competition = Competition::Callaway;
        sel.sort = SortFor::GrossNet;
        break;
    case 3:
        sel.competition = Competition::HiddenHole;
        sel.sort = SortFor::Net;
        sel.flight = FlightFilter::totalField();
        break;
    case 4:
        sel.competition = Competition::RoundRobin;
        sel.sort = SortFor::Net;
        sel.grouping = Grouping::GroupTotals;
        sel.addToTotals = true;
        break;
    default:
        sel.competition = Competition::RoundRobin;
        sel.sort = SortFor::Net;
        break;
    }
    sel.destination = static_cast<Destination>(state.range(2));
    for (auto _ : state) {
        ResultsOutput out(&printer);
        const RunStatus status = runCompetition(ws, sel, out, dialogs, clock);
        if (!status.produced())
            state.SkipWithError("the run produced nothing");
        benchmark::DoNotOptimize(status);
    }
    static const char* destinations[] = {"display", "print", "html"};
    state.SetLabel(std::string(kRunNames[state.range(1)]) + "/" + destinations[state.range(2)]);
}

} // namespace

BENCHMARK(BM_SeasonRun)
    ->ArgsProduct({{300, 5000}, {0, 1, 2, 3, 4, 5}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);
