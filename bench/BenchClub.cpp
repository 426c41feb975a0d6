/*
 * Builds the benchmarks' fixed data: an offscreen QApplication, a fresh folder under the system's
 * temporary folder, one course, and players whose names, flights and scores come from Draw seeded
 * with 7. A season history seeded with 3 can be added to them. makeClubFolder writes the players
 * straight into BENCH.TNT, and clubOf builds each folder once per size and tag and then hands back
 * the cached path.
 */
#include "bench/BenchClub.h"

#include "data/RecordCodec.h"
#include "data/RecordFile.h"
#include "data/Startup.h"
#include "data/Workspace.h"

#include <QApplication>

#include <map>

namespace fairlog::bench {

void benchApplication()
{
    // Static, because a QApplication keeps using argc and argv for its whole lifetime.
    static int argc = 1;
    static char name[] = "fairlog_bench";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance())
        return;
    // A platform already set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never deleted; the object lasts until the process ends.
    new QApplication(argc, argv);
}

std::filesystem::path freshFolder(const std::string& name)
{
    const auto dir = std::filesystem::temp_directory_path() / ("fairlog-bench-" + name);
    // Clears an earlier run's contents; these overloads throw on failure.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

Course benchCourse()
{
    Course c;
    c.course_name = "BENCH";
    for (std::size_t h = 0; h < 18; ++h) {
        // Holes 1, 4, 7, 10, 13 and 16 are par 5 and the rest par 4: 6 × 5 + 12 × 4 = 78.
        c.men_pars[h] = c.ladies_pars[h] = static_cast<std::int16_t>(h % 3 == 0 ? 5 : 4);
        c.men_hcp_holes[h] = c.ladies_hcp_holes[h] = static_cast<std::int16_t>(h + 1);
    }
    c.men_slopes = c.ladies_slopes = {113, 113, 125};
    c.men_ratings = c.ladies_ratings = {0, 0, 71.5f};
    return c;
}

std::vector<Player> scoredPlayers(int players)
{
    const Course c = benchCourse();
    Draw next(7);
    std::vector<Player> all;
    all.reserve(static_cast<std::size_t>(players));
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
            // Each hole scores from par − 1 to par + 2, and the net score equals the gross.
            p.gross_hole_scores[h] = static_cast<std::int16_t>(c.men_pars[h] + next(4) - 1);
            p.net_hole_scores[h] = p.gross_hole_scores[h];
            gross += p.gross_hole_scores[h];
        }
        // Adds 0 to 0.0999 to the total: gross 80 and draw 537 give 80.0537. The net total
        // subtracts 0 to 19 before its own fraction.
        p.gross_total = gross + next(1000) / 10000.0;
        p.net_total = gross - next(20) + next(1000) / 10000.0;
        all.push_back(p);
    }
    return all;
}

void storeSeason(std::vector<Player>& all)
{
    Draw next(3);
    for (Player& p : all) {
        p.rounds_stored = 26;
        p.season_gross_sum = p.season_net_sum = 0;
        p.season_quota_gross_sum = p.season_quota_net_sum = p.season_callaway_sum = p.season_hidden_sum = 0;
        for (std::size_t k = 0; k < 26; ++k) {
            // Gross runs from 70 to 94. The 16-bit sums are cast back after every addition.
            const int gross = 70 + next(25);
            p.season_gross[k] = gross;
            p.season_net[k] = gross - next(20);
            p.season_callaway[k] = static_cast<std::int16_t>(gross - next(15));
            p.season_hidden[k] = static_cast<std::int16_t>(gross - next(10));
            p.season_quota_gross[k] = static_cast<std::int16_t>(next(40));
            p.season_quota_net[k] = static_cast<std::int16_t>(next(45));
            p.season_gross_sum += p.season_gross[k];
            p.season_net_sum += p.season_net[k];
            p.season_callaway_sum = static_cast<std::int16_t>(p.season_callaway_sum + p.season_callaway[k]);
            p.season_hidden_sum = static_cast<std::int16_t>(p.season_hidden_sum + p.season_hidden[k]);
            p.season_quota_gross_sum =
                static_cast<std::int16_t>(p.season_quota_gross_sum + p.season_quota_gross[k]);
            p.season_quota_net_sum = static_cast<std::int16_t>(p.season_quota_net_sum + p.season_quota_net[k]);
        }
    }
}

void makeClubFolder(const std::filesystem::path& dir, const std::vector<Player>& players)
{
    Workspace ws(dir);
    start_load(ws);
    mustWork(ws.appendCourse(benchCourse()));
    mustWork(ws.openTournamentFile("BENCH.TNT"));
    ws.closeTournamentFile();
    std::string bytes;
    bytes.reserve(players.size() * Player::kSize);
    for (const Player& p : players)
        bytes += encode(p);
    // The whole file is overwritten with the encoded players after the workspace has opened and
    // closed it.
    mustWork(writeWholeFile(dir / "BENCH.TNT", bytes));
}

const std::filesystem::path& clubOf(int players, const std::string& tag)
{
    // References returned from this map stay valid, because std::map never moves its nodes.
    static std::map<std::pair<int, std::string>, std::filesystem::path> made;
    const auto key = std::make_pair(players, tag);
    if (auto it = made.find(key); it != made.end())
        return it->second;
    const auto dir = freshFolder(tag + "-" + std::to_string(players));
    makeClubFolder(dir, scoredPlayers(players));
    return made[key] = dir;
}

} // namespace fairlog::bench
