// The operations that rewrite many records write the tournament file whole.
// Each is measured against BM_FloorWholeFile: reading the file and writing it
// once whole through the safe write (a new file beside it, put on the disk,
// moved into place), for clubs of 300 and 5,000 players.
#include "bench/BenchClub.h"
#include "competitions/Callaway.h"
#include "competitions/QuotaPoints.h"
#include "competitions/RunCompetition.h"
#include "data/HeadlessDialogs.h"
#include "data/Indexes.h"
#include "data/RecordCodec.h"
#include "data/Startup.h"
#include "data/WholeFile.h"
#include "data/Workspace.h"
#include "groupings/Arrange.h"
#include "players/CompetitionStatus.h"
#include "players/Flights.h"
#include "players/TournamentFiles.h"
#include "results/ReportPlayers.h"
#include "results/ResultsOutput.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>

using namespace fairlog;
using fairlog::bench::mustWork;

namespace {

// The draw of an arrangement, cheap and the same every run.
class SameDraw : public Random {
public:
    int uniform(int lo, int hi) override { return lo + (next_++ % (hi - lo + 1)); }

private:
    int next_ = 0;
};

void BM_FloorWholeFile(benchmark::State& state)
{
    const auto path = bench::clubOf(static_cast<int>(state.range(0)), "whole") / "BENCH.TNT";
    char flip = 'a';
    for (auto _ : state) {
        std::string bytes;
        mustWork(readWholeFile(path, bytes));
        bytes[Player::kSize / 2] = flip = flip == 'a' ? 'b' : 'a';
        mustWork(writeWholeFile(path, bytes));
    }
}

// A club of range(0) players grouped by handicap, opened on its course.
struct Club {
    std::filesystem::path dir;
    std::string grouped;
    Workspace ws;
    HeadlessDialogs dialogs{{Dialogs::Answer::Yes, Dialogs::Answer::Ok}};
    SameDraw draw;
    explicit Club(int players) : dir(bench::clubOf(players, "whole-ops")), ws(dir)
    {
        // Every benchmark starts from the club as made, whatever ran before.
        static std::map<int, std::string> made;
        if (!made.count(players))
            mustWork(readWholeFile(dir / "BENCH.TNT", made[players]));
        mustWork(writeWholeFile(dir / "BENCH.TNT", made[players]));
        start_load(ws);
        reopen();
        ArrangeRequest robin{Arrangement::RoundRobin, Pairing::Standard, 2, players - players % 2, 1};
        mustWork(arrangeGroups(ws, robin, draw).failure);
        mustWork(readWholeFile(dir / "BENCH.TNT", grouped));
    }
    void reopen() { mustWork(openTournament(ws, "BENCH.TNT", 1)); }
    // Back to the grouped file, so that every run changes it again. The
    // file is dated a minute back, as when a club opens its file and then
    // presses the button: its times then vouch for its bytes and the
    // operation need not read it again.
    void reset()
    {
        mustWork(writeWholeFile(dir / "BENCH.TNT", grouped));
        std::filesystem::last_write_time(dir / "BENCH.TNT",
                                         std::filesystem::file_time_type::clock::now() - std::chrono::minutes(1));
        reopen();
    }
};

bool robinRun(Club& club, Dialogs& dialogs, bool addToTotals)
{
    RunSelection robin;
    robin.competition = Competition::RoundRobin;
    robin.grouping = Grouping::GroupTotals;
    robin.addToTotals = addToTotals;
    ResultsOutput out;
    bench::FixedClock clock;
    return runCompetition(club.ws, robin, out, dialogs, clock).code == RunStatus::Code::Done;
}

const char* const kOperations[] = {"clear-all", "flights-auto", "flights-manual", "status",      "robin-add",
                                   "callaway",  "hidden",       "quota",          "robin-report"};

// range(0) players, range(1) the operation (kOperations). What comes before
// the button (opening the screen, picking the players) is not timed.
void BM_WholeWrite(benchmark::State& state)
{
    Club club(static_cast<int>(state.range(0)));
    std::optional<Flights> flights;
    std::optional<CompetitionStatus> status;
    std::optional<PlayerTable> table;
    HeadlessDialogs exitNo{{Dialogs::Answer::No, Dialogs::Answer::Ok}}; // "Totals Already Updated. Exit?"
    struct Step {
        std::function<void()> prepare;
        std::function<bool()> run;
    };
    const Step steps[] = {
        {[] {}, [&] { return static_cast<bool>(clearAllGroups(club.ws)); }},
        {[&] {
             flights.emplace(club.ws, club.dialogs);
             flights->open();
             for (int i = 0; i < 4; ++i)
                 flights->spinUp();
         },
         [&] { return flights->autoSet(); }},
        {[&] {
             club.ws.settings.flight_limits = {8, 16, 24, 0, 0, 0, 0, 0, 0};
             flights.emplace(club.ws, club.dialogs);
             flights->open();
         },
         [&] { return flights->manual(); }},
        {[&] {
             status.emplace(club.ws, club.dialogs);
             status->displayIn();
             for (int row = 1; row < static_cast<int>(status->upper().size());)
                 row += status->pick(row) ? 2 : 1;
         },
         [&] {
             status->save();
             return true;
         }},
        {[] {}, [&] { return robinRun(club, exitNo, true); }},
        {[] {},
         [&] {
             Status failure;
             benchmark::DoNotOptimize(callaway_adjust(club.ws, club.dialogs, &failure));
             return static_cast<bool>(failure);
         }},
        {[] {},
         [&] {
             Status failure;
             benchmark::DoNotOptimize(hidden_hole_adjust(club.ws, club.dialogs, &failure));
             return static_cast<bool>(failure);
         }},
        {[&] { table.emplace(club.ws); },
         [&] {
             Status failure;
             benchmark::DoNotOptimize(quota_points_tally(club.ws, *table, true, failure));
             return static_cast<bool>(failure);
         }},
        // The round robin's report alone, its points stored already: what
        // "robin-add" takes besides writing the file.
        {[&] { (void)robinRun(club, exitNo, false); }, [&] { return robinRun(club, exitNo, false); }},
    };
    const Step& step = steps[state.range(1)];
    for (auto _ : state) {
        state.PauseTiming();
        club.reset();
        step.prepare();
        state.ResumeTiming();
        const bool done = step.run();
        state.PauseTiming();
        std::string now;
        mustWork(readWholeFile(club.dir / "BENCH.TNT", now));
        if (!done || (state.range(1) != 8 && now == club.grouped)) {
            state.SkipWithError("the operation failed or wrote nothing");
            break;
        }
        state.ResumeTiming();
    }
    state.SetLabel(kOperations[state.range(1)]);
}

} // namespace

BENCHMARK(BM_FloorWholeFile)->Arg(300)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeWrite)->ArgsProduct({{300, 5000}, {0, 1, 2, 3, 4, 5, 6, 7, 8}})->Unit(benchmark::kMillisecond);
