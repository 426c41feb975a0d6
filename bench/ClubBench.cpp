// Opening a tournament file and running the results, against the floor of
// reading and writing the same file once, for clubs of 300 and 5,000 scored
// players. Run: build/bin/fairlog_bench (configure with -DFAIRLOG_BUILD_BENCH=ON).
#include "bench/BenchClub.h"
#include "competitions/RunCompetition.h"
#include "data/Ports.h"
#include "data/RecordCodec.h"
#include "data/RecordFile.h"
#include "data/Startup.h"
#include "data/UserSession.h"
#include "data/Workspace.h"
#include "players/TournamentFiles.h"
#include "results/PrinterSetup.h"
#include "results/ResultsOutput.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

using namespace fairlog;
using fairlog::bench::mustWork;

namespace {

using bench::clubOf;
using bench::quietDialogs;

// Every record read and written once, one byte of each changed (a byte of a
// reserved field, turn by turn), so that every write really reaches the file:
// an unchanged record would not be written at all.
void BM_FloorReadWriteOnce(benchmark::State& state)
{
    const auto& dir = clubOf(static_cast<int>(state.range(0)), "floor");
    char flip = 'a';
    for (auto _ : state) {
        RecordFile f(Player::kSize);
        bench::mustWork(f.open(dir / "BENCH.TNT"));
        const int n = f.count();
        flip = flip == 'a' ? 'b' : 'a';
        for (int i = 1; i <= n; ++i) {
            Player p = decode<Player>(f.read(i));
            p.reserved_1416 = std::string(1, flip);
            bench::mustWork(f.write(i, encode(p)));
        }
        benchmark::DoNotOptimize(n);
    }
    state.SetComplexityN(state.range(0));
}

void BM_OpenTournamentFile(benchmark::State& state)
{
    const auto& dir = clubOf(static_cast<int>(state.range(0)));
    Workspace ws(dir);
    start_load(ws);
    for (auto _ : state) {
        mustWork(openTournament(ws, "BENCH.TNT", 1));
        benchmark::DoNotOptimize(ws.grossOrder.data());
    }
    state.SetComplexityN(state.range(0));
}

// One competition run: range(0) players, range(1) the run (below), range(2)
// the destination (0 Display, 1 Print, 2 HTML).
void BM_Run(benchmark::State& state)
{
    const auto& dir = clubOf(static_cast<int>(state.range(0)));
    Workspace ws(dir);
    start_load(ws);
    mustWork(openTournament(ws, "BENCH.TNT", 1));
    ws.loaded = true;
    HeadlessDialogs dialogs = quietDialogs();
    SystemClock clock;
    FixedPrinterSetup printer(std::string("monospace"));
    RunSelection sel;
    switch (state.range(1)) {
    case 0:
        sel.competition = Competition::Standard;
        sel.sort = SortFor::Gross;
        break;
    case 1:
        sel.competition = Competition::Standard;
        sel.sort = SortFor::GrossNet;
        break;
    case 2:
        sel.competition = Competition::Callaway;
        sel.sort = SortFor::Net;
        break;
    case 3:
        sel.competition = Competition::HiddenHole;
        sel.sort = SortFor::GrossNet;
        break;
    default:
        sel.competition = Competition::Skins;
        sel.sort = SortFor::Net;
        break;
    }
    sel.flight = FlightFilter::allFlights();
    sel.destination = static_cast<Destination>(state.range(2));
    for (auto _ : state) {
        ResultsOutput out(&printer);
        benchmark::DoNotOptimize(runCompetition(ws, sel, out, dialogs, clock));
    }
    static const char* names[] = {"standard-gross", "standard-grossnet", "callaway-net", "hidden-grossnet",
                                  "skins-net"};
    static const char* destinations[] = {"display", "print", "html"};
    state.SetLabel(std::string(names[state.range(1)]) + "/" + destinations[state.range(2)]);
}

} // namespace

BENCHMARK(BM_Run)->ArgsProduct({{300, 5000}, {0, 1, 2, 3, 4}, {0, 1, 2}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorReadWriteOnce)->Arg(300)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenTournamentFile)->Arg(300)->Arg(5000)->Unit(benchmark::kMillisecond);

// The programs keep freed memory for their next buffers; so does the bench.
int main(int argc, char** argv)
{
    fairlog::keepFreedMemoryForReuse();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
