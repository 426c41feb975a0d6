#include "bench/BenchClub.h"

#include "data/RecordCodec.h"
#include "data/RecordFile.h"
#include "data/Startup.h"
#include "data/Workspace.h"

#include <map>

namespace fairlog::bench {

const std::filesystem::path& clubOf(int players, const std::string& tag)
{
    static std::map<std::pair<int, std::string>, std::filesystem::path> made;
    const auto key = std::make_pair(players, tag);
    if (auto it = made.find(key); it != made.end())
        return it->second;
    const auto dir =
        std::filesystem::temp_directory_path() / ("fairlog-bench-" + tag + "-" + std::to_string(players));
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
    return made[key] = dir;
}

} // namespace fairlog::bench
