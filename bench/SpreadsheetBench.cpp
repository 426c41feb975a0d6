// Importing and exporting the players of a club of 300 and 5,000 through a
// spreadsheet file, to set beside BM_FloorReadWriteOnce (reading and writing
// every record of a tournament file of the same size once).
#include "data/RecordFile.h"
#include "data/Startup.h"
#include "data/Workspace.h"
#include "spreadsheet/CsvFile.h"
#include "spreadsheet/ImportPlan.h"
#include "spreadsheet/PlayerExport.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>

using namespace fairlog;

namespace {

// A club folder with one course, a spreadsheet of `players` members and a
// tournament file holding them, made once per size.
const std::filesystem::path& membersOf(int players)
{
    static std::map<int, std::filesystem::path> made;
    if (auto it = made.find(players); it != made.end())
        return it->second;
    const auto dir =
        std::filesystem::temp_directory_path() / ("fairlog-bench-csv-" + std::to_string(players));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Workspace ws(dir);
    start_load(ws);
    ws.settings.flight_limits = {9, 18, 27, 0, 0, 0, 0, 0, 0};
    (void)ws.writeSettings();
    Course c;
    c.course_name = "BENCH";
    c.men_slopes = c.ladies_slopes = {113, 113, 125};
    (void)ws.appendCourse(c);
    std::string csv = "Last Name,First Name,Sex,Handicap Index,Street,City,Zip Code,Phone,Email\r\n";
    for (int i = 0; i < players; ++i)
        csv += "Member" + std::to_string(i) + ",\"Pat, Jr\"," + (i % 3 ? "M" : "F") + "," +
               std::to_string(i % 36) + "." + std::to_string(i % 10) + ",1 Main St,Rye,12345,555 0100,m" +
               std::to_string(i) + "@club.example\r\n";
    (void)writeWholeFile(dir / "members.csv", csv);
    return made[players] = dir;
}

void openEmpty(Workspace& ws, const std::string& name)
{
    std::filesystem::remove(ws.pathFor(name));
    (void)ws.openTournamentFile(name);
    ws.courseNumber = 1;
}

void BM_ImportPlayers(benchmark::State& state)
{
    const auto& dir = membersOf(static_cast<int>(state.range(0)));
    Workspace ws(dir);
    start_load(ws);
    for (auto _ : state) {
        state.PauseTiming();
        openEmpty(ws, "IMPORT.TNT");
        state.ResumeTiming();
        std::string bytes;
        (void)readWholeFile(dir / "members.csv", bytes);
        const CsvTable table = readCsv(bytes);
        const ImportPlan plan = planImport(ws, table, guessMapping(table.header));
        benchmark::DoNotOptimize(applyImport(ws, plan));
    }
    state.SetLabel(std::to_string(count_players(ws)) + " players");
}

void BM_ExportPlayers(benchmark::State& state)
{
    const auto& dir = membersOf(static_cast<int>(state.range(0)));
    Workspace ws(dir);
    start_load(ws);
    openEmpty(ws, "EXPORT.TNT");
    std::string bytes;
    (void)readWholeFile(dir / "members.csv", bytes);
    const CsvTable table = readCsv(bytes);
    (void)applyImport(ws, planImport(ws, table, guessMapping(table.header)));
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(dir / "export.csv");
        state.ResumeTiming();
        benchmark::DoNotOptimize(writeCsvFile(dir / "export.csv", playersCsv(ws)));
    }
}

} // namespace

BENCHMARK(BM_ImportPlayers)->Arg(300)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportPlayers)->Arg(300)->Arg(5000)->Unit(benchmark::kMillisecond);
