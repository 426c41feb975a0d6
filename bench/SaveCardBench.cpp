// Saving one card on the score-entry screen, for fields of 300 and 5,000
// players: the cost of one save must not grow with the field. The orders'
// sort waits until someone looks at them (a results run); its cost is
// measured on its own.
#include "bench/BenchClub.h"

#include "data/Indexes.h"
#include "data/Ports.h"
#include "data/Startup.h"
#include "data/Workspace.h"
#include "players/TournamentFiles.h"
#include "scoring/ScoreEntry.h"

#include <benchmark/benchmark.h>

namespace fairlog::bench {
namespace {

// Picks the next player, types a full card (untimed), then times "Sa&ve".
void BM_SaveOneCard(benchmark::State& state)
{
    const int players = static_cast<int>(state.range(0));
    Workspace ws(clubOf(players, "save"));
    start_load(ws);
    ws.settings.retro_method = "R";
    ws.settings.calc_handicaps = "Y";
    mustWork(openTournament(ws, "BENCH.TNT", 1));
    ws.loaded = true;
    HeadlessDialogs dialogs = quietDialogs();
    FixedClock clock;
    ScoreEntry entry(ws, dialogs, clock);
    entry.show();
    int record = 0;
    int card = 0;
    for (auto _ : state) {
        state.PauseTiming();
        record = record % players + 1;
        ++card;
        entry.selectRecord(record);
        for (int h = 1; h <= 18; ++h) {
            entry.typeInHole(h, std::to_string(3 + (h * 7 + card) % 5));
            entry.leaveHoleBox(h);
        }
        state.ResumeTiming();
        if (entry.save() != ScoreEntry::SaveResult::Saved)
            state.SkipWithError("the card was not saved");
    }
    state.SetComplexityN(players);
}

// The sort of GrossOrder and NetOrder that a save leaves for the next look.
void BM_OrdersSortedAfterASave(benchmark::State& state)
{
    const int players = static_cast<int>(state.range(0));
    Workspace ws(clubOf(players));
    start_load(ws);
    mustWork(openTournament(ws, "BENCH.TNT", 1));
    for (auto _ : state) {
        rebuildOrders(ws);
        benchmark::DoNotOptimize(ws.grossOrder.list().data());
        benchmark::DoNotOptimize(ws.netOrder.list().data());
    }
    state.SetComplexityN(players);
}

} // namespace
} // namespace fairlog::bench

BENCHMARK(fairlog::bench::BM_SaveOneCard)->Arg(300)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(fairlog::bench::BM_OrdersSortedAfterASave)->Arg(300)->Arg(5000)->Unit(benchmark::kMicrosecond);
