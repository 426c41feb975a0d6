// The main screen's first paint for fields of 300 and 5,000 players, drawn
// offscreen: the score panel (player list, card) alone, and the whole window
// with its leaderboard. The first paint at 5,000 players should stay within
// twice that at 300.
#include "bench/BenchClub.h"

#include "data/Ports.h"
#include "data/Startup.h"
#include "data/Workspace.h"
#include "players/TournamentFiles.h"
#include "ui/MainScreenForm.h"
#include "ui/ScoreEntryForm.h"

#include <QApplication>
#include <QPixmap>

#include <benchmark/benchmark.h>

#include <memory>

namespace fairlog::bench {
namespace {

class NoMailAccount : public MailAccountLookup {
public:
    std::optional<MailAccount> defaultAccount() const override { return std::nullopt; }
};

void openClub(Workspace& ws)
{
    start_load(ws);
    mustWork(openTournament(ws, "BENCH.TNT", 1));
    ws.loaded = true;
}

// Made, shown and drawn once: what the organiser waits for when the screen opens.
template <class Make>
void firstPaint(benchmark::State& state, Make make)
{
    benchApplication();
    const int players = static_cast<int>(state.range(0));
    Workspace ws(clubOf(players));
    openClub(ws);
    HeadlessDialogs dialogs = quietDialogs();
    FixedClock clock;
    for (auto _ : state) {
        auto screen = make(ws, dialogs, clock);
        screen->resize(1366, 700);
        screen->show();
        QApplication::processEvents();
        const QPixmap drawn = screen->grab();
        benchmark::DoNotOptimize(drawn.cacheKey());
    }
    state.SetComplexityN(players);
}

void BM_ScorePanelFirstPaint(benchmark::State& state)
{
    firstPaint(state, [](Workspace& ws, Dialogs& dialogs, Clock& clock) {
        return std::make_unique<ui::ScoreEntryForm>(ws, dialogs, clock);
    });
}

void BM_MainScreenFirstPaint(benchmark::State& state)
{
    static SystemRandom random;
    static NoMailAccount mail;
    firstPaint(state, [](Workspace& ws, Dialogs& dialogs, Clock& clock) {
        return std::make_unique<ui::MainScreenForm>(ws, ui::Services{dialogs, random, clock, mail});
    });
}

} // namespace

BENCHMARK(BM_ScorePanelFirstPaint)->Arg(300)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MainScreenFirstPaint)->Arg(300)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace fairlog::bench
