// Opening a tournament file and running the results, against the floor of
// reading and writing the same file once, for clubs of 300 and 5,000 scored
// players. Run: build/bin/fairlog_bench (configure with -DFAIRLOG_BUILD_BENCH=ON).
#include "competitions/PrinterSetup.h"
#include "competitions/ResultsOutput.h"
#include "competitions/RunCompetition.h"
#include "data/Dialogs.h"
#include "data/FileOps.h"
#include "data/Ports.h"
#include "data/RecordCodec.h"
#include "data/RecordFile.h"
#include "data/Startup.h"
#include "data/Workspace.h"
#include "players/TournamentFiles.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <map>

using namespace fairlog;

namespace {

// A club folder with one course and `players` scored players, made once per size.
const std::filesystem::path& clubOf(int players)
{
    static std::map<int, std::filesystem::path> made;
    if (auto it = made.find(players); it != made.end())
        return it->second;
    const auto dir = std::filesystem::temp_directory_path() / ("fairlog-bench-" + std::to_string(players));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Workspace ws(dir);
    start_load(ws);
    Course c;
    c.course_name = "BENCH";
    for (int h = 0; h < 18; ++h) {
        c.men_pars[h] = c.ladies_pars[h] = static_cast<std::int16_t>(h % 3 == 0 ? 5 : 4);
        c.men_hcp_holes[h] = c.ladies_hcp_holes[h] = static_cast<std::int16_t>(h + 1);
    }
    c.men_slopes = c.ladies_slopes = {113, 113, 125};
    c.men_ratings = c.ladies_ratings = {0, 0, 71.5f};
    ws.appendCourse(c);
    ws.openTournamentFile("BENCH.TNT");
    unsigned seed = 7;
    auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<unsigned>(n));
    };
    std::string bytes;
    for (int i = 0; i < players; ++i) {
        Player p;
        p.last_name = "Player" + std::to_string(next(100000));
        p.first_name = "F" + std::to_string(i);
        p.sex = static_cast<std::int16_t>(next(2));
        p.handicap_index = static_cast<float>(next(360)) / 10.0f;
        p.flight = static_cast<std::int16_t>(1 + next(4));
        p.in_competition = "Y";
        p.course_number = 1;
        int gross = 0;
        for (int h = 0; h < 18; ++h) {
            p.gross_hole_scores[h] = static_cast<std::int16_t>(c.men_pars[h] + next(4) - 1);
            p.net_hole_scores[h] = p.gross_hole_scores[h];
            gross += p.gross_hole_scores[h];
        }
        p.gross_total = gross + next(1000) / 10000.0;
        p.net_total = gross - next(20) + next(1000) / 10000.0;
        bytes += encode(p);
    }
    writeWholeFile(dir / "BENCH.TNT", bytes);
    return made[players] = dir;
}

void BM_FloorReadWriteOnce(benchmark::State& state)
{
    const auto& dir = clubOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        RecordFile f(Player::kSize);
        f.open(dir / "BENCH.TNT");
        const int n = f.count();
        for (int i = 1; i <= n; ++i) {
            const Player p = decode<Player>(f.read(i));
            f.write(i, encode(p));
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
        openTournament(ws, "BENCH.TNT", 1);
        benchmark::DoNotOptimize(ws.grossOrder.data());
    }
    state.SetComplexityN(state.range(0));
}

class QuietDialogs : public Dialogs {
public:
    Answer ask(const std::string&, const std::string&, Buttons, Icon) override { return Answer::Ok; }
    std::optional<std::string> input(const std::string&, const std::string&, const std::string&) override
    {
        return std::nullopt;
    }
    void beep() override {}
    void popupNote(const std::string&) override {}
    void setBusy(bool) override {}
};

// One competition run: range(0) players, range(1) the run (below), range(2)
// the destination (0 Display, 1 Print, 2 HTML).
void BM_Run(benchmark::State& state)
{
    const auto& dir = clubOf(static_cast<int>(state.range(0)));
    Workspace ws(dir);
    start_load(ws);
    openTournament(ws, "BENCH.TNT", 1);
    ws.loaded = true;
    QuietDialogs dialogs;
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

BENCHMARK_MAIN();
