// The automatic arrangements, opening the groupings screen and the starting
// sheet's content, for clubs of 300 and 5,000 players. Compare with
// BM_FloorReadWriteOnce (ClubBench.cpp): reading and writing every record once.
#include "bench/BenchClub.h"
#include "data/Dialogs.h"
#include "data/Indexes.h"
#include "data/Ports.h"
#include "data/RecordCodec.h"
#include "data/RecordFile.h"
#include "data/Startup.h"
#include "data/Status.h"
#include "data/WholeFile.h"
#include "data/Workspace.h"
#include "groupings/Arrange.h"
#include "groupings/Arrangements.h"
#include "groupings/PlayerGroupings.h"
#include "groupings/StartingSheet.h"
#include "groupings/StartingSheetOutput.h"
#include "players/TournamentFiles.h"
#include "results/PrinterSetup.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <map>

using namespace fairlog;
using fairlog::bench::mustWork;

namespace {

// A draw that costs next to nothing, so the arrangement's own work shows.
class BenchRandom : public Random {
public:
    int uniform(int lo, int hi) override
    {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return lo + static_cast<int>((state_ >> 33) % static_cast<unsigned long long>(hi - lo + 1));
    }

private:
    unsigned long long state_ = 12345;
};

using bench::quietDialogs;

// A club of `players` in four flights, men and ladies, with season totals;
// every tenth player out of competition.
const std::filesystem::path& groupingClubOf(int players)
{
    static std::map<int, std::filesystem::path> made;
    if (auto it = made.find(players); it != made.end())
        return it->second;
    const auto dir = bench::freshFolder("groupings-" + std::to_string(players));
    Workspace ws(dir);
    start_load(ws);
    bench::Draw next(11);
    std::string bytes;
    for (int i = 0; i < players; ++i) {
        Player p;
        p.last_name = "Player" + std::to_string(next(100000));
        p.first_name = "F" + std::to_string(i);
        p.sex = static_cast<std::int16_t>(next(2));
        p.handicap = static_cast<std::int16_t>(next(36));
        p.flight = static_cast<std::int16_t>(1 + i % 4);
        p.in_competition = i % 10 == 9 ? "N" : "Y";
        p.season_gross_sum = 200 + next(200) + next(10) / 10.0;
        bytes += encode(p);
    }
    mustWork(writeWholeFile(dir / "BENCH.TNT", bytes));
    return made[players] = dir;
}

struct Opened {
    Workspace ws;
    explicit Opened(int players) : ws(groupingClubOf(players))
    {
        start_load(ws);
        mustWork(openTournamentAsIs(ws, "BENCH.TNT"));
        ws.loaded = true;
    }
};

const char* const kArrangementNames[] = {
    "handicap", "random", "robin", "multi-asc", "multi-desc", "mixed", "handicap-manlady", "random-manlady"};

// One arrangement on a cleared file, so that every placed record is written:
// range(0) players, range(1) the arrangement (kArrangementNames). The file is
// dated a minute back and opened again first, as when a club opens its file
// and then presses "&Sort" (as WholeWritesBench.cpp does).
void BM_Arrange(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Opened club(n);
    BenchRandom random;
    ArrangeRequest request;
    switch (state.range(1)) {
    case 0: request.arrangement = Arrangement::ByHandicap; break;
    case 1: request.arrangement = Arrangement::RandomSort; break;
    case 2:
        request.arrangement = Arrangement::RoundRobin;
        request.robinTotal = n - n % 2;
        request.robinRound = request.robinTotal / 2;
        break;
    case 3: request.arrangement = Arrangement::MultiRoundAscending; break;
    case 4: request.arrangement = Arrangement::MultiRoundDescending; break;
    case 5: request.arrangement = Arrangement::MixedFlight; break;
    case 6:
        request.arrangement = Arrangement::ByHandicap;
        request.pairing = Pairing::ManLady;
        break;
    default:
        request.arrangement = Arrangement::RandomSort;
        request.pairing = Pairing::ManLady;
        break;
    }
    const auto file = groupingClubOf(n) / "BENCH.TNT";
    for (auto _ : state) {
        state.PauseTiming();
        benchmark::DoNotOptimize(clearAllGroups(club.ws));
        std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now() - std::chrono::minutes(1));
        mustWork(openTournamentAsIs(club.ws, "BENCH.TNT"));
        state.ResumeTiming();
        const ArrangeOutcome outcome = arrangeGroups(club.ws, request, random);
        if (outcome.code != ArrangeOutcome::Code::Done)
            state.SkipWithError("arrangement refused");
        benchmark::DoNotOptimize(outcome.groupCount);
    }
    state.SetLabel(kArrangementNames[state.range(1)]);
}

// Opening the screen on a grouped file: the ungrouped list and group shown.
void BM_OpenGroupingsScreen(benchmark::State& state)
{
    Opened club(static_cast<int>(state.range(0)));
    BenchRandom random;
    HeadlessDialogs dialogs = quietDialogs(Dialogs::Answer::Yes);
    SystemClock clock;
    arrangeGroups(club.ws, ArrangeRequest{}, random);
    for (auto _ : state) {
        PlayerGroupings screen(club.ws, dialogs, random, clock);
        screen.open();
        benchmark::DoNotOptimize(screen.ungrouped().data());
    }
}

// "&Continue" up to the sheet's content: the recount and every grouped line.
void BM_StartingSheetContent(benchmark::State& state)
{
    Opened club(static_cast<int>(state.range(0)));
    BenchRandom random;
    arrangeGroups(club.ws, ArrangeRequest{}, random);
    for (auto _ : state) {
        mustWork(build_indexes(club.ws));
        const StartingSheet sheet = startingSheetContent(club.ws);
        benchmark::DoNotOptimize(sheet.groups.data());
    }
}

// "&Continue" to the end: the recount, the content and the sheet written to
// range(1): 0 the Display grid, 1 the printer, 2 Groups.htm.
void BM_StartingSheet(benchmark::State& state)
{
    Opened club(static_cast<int>(state.range(0)));
    BenchRandom random;
    HeadlessDialogs dialogs = quietDialogs(Dialogs::Answer::Yes);
    SystemClock clock;
    FixedPrinterSetup printer(std::string("monospace"));
    arrangeGroups(club.ws, ArrangeRequest{}, random);
    PlayerGroupings screen(club.ws, dialogs, random, clock);
    screen.open();
    screen.eventName = "CLUB DAY";
    screen.destination = static_cast<SheetDestination>(state.range(1));
    ChannelSheetWriter writer(club.ws, dialogs, &printer);
    for (auto _ : state) {
        if (!screen.continueSheet(&writer) || !writer.lastStatus().produced())
            state.SkipWithError("no sheet");
        benchmark::DoNotOptimize(writer.output().isOpen());
    }
    static const char* destinations[] = {"display", "print", "html"};
    state.SetLabel(destinations[state.range(1)]);
}

// The random order alone, without the file: the draw's "next free record"
// search must stay near linear where stepping r + 1 would go quadratic.
void BM_RandomOrder(benchmark::State& state)
{
    BenchRandom random;
    for (auto _ : state)
        benchmark::DoNotOptimize(randsort(static_cast<int>(state.range(0)), random).data());
    state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(BM_RandomOrder)->RangeMultiplier(8)->Range(512, 262144)->Complexity();
BENCHMARK(BM_Arrange)->ArgsProduct({{300, 5000}, {0, 1, 2, 3, 4, 5, 6, 7}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenGroupingsScreen)->Arg(300)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartingSheetContent)->Arg(300)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartingSheet)->ArgsProduct({{300, 5000}, {0, 1, 2}})->Unit(benchmark::kMillisecond);
