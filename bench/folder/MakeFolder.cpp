// fairlog_bench_folder DIR PLAYERS: writes a club folder for the whole-process
// bench (bench/process.sh): settings, the course "BENCH" and "BENCH.TNT" with
// PLAYERS scored players, each with 26 stored rounds.
#include "bench/BenchClub.h"

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: fairlog_bench_folder DIR PLAYERS\n");
        return 2;
    }
    int players = 0;
    try {
        players = std::stoi(argv[2]);
    } catch (const std::exception&) {
        players = 0;
    }
    if (players < 1 || players > 32767) {
        std::fprintf(stderr, "fairlog_bench_folder: PLAYERS must be 1 to 32767\n");
        return 2;
    }
    const std::filesystem::path dir(argv[1]);
    std::filesystem::create_directories(dir);
    std::vector<fairlog::Player> all = fairlog::bench::scoredPlayers(players);
    fairlog::bench::storeSeason(all);
    fairlog::bench::makeClubFolder(dir, all);
    return 0;
}
