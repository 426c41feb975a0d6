#pragma once

#include <array>
#include <string>
#include <vector>

namespace fairlog {

class Dialogs;
class Workspace;
struct Player;

// The statistics graph of one player: the posted rounds of the last 20
// entries of one history, oldest first, chosen by a spin from differentials
// to putts and round again.
class StatisticsGraph {
public:
    static constexpr int kHelpTopic = 250;
    static constexpr int kPoints = 20;
    static constexpr int kSeries = 5;
    enum Series { Differentials = 1, Fairways, SandSaves, Greens, Putts };

    // The main screen's guard: "Load a Tournament File First!" without a
    // file, "Select a Player" without a chosen player. On success the
    // player's record is read again into `player`.
    static bool mayOpen(Workspace& ws, Dialogs& dialogs, int selectedRecord, Player& player);

    explicit StatisticsGraph(const Player& player);

    int series() const { return series_; }
    // The caption panel of the series shown.
    std::string caption() const;
    // One point for each posted round (a history slot with a score), oldest
    // first, the newest last; empty slots are left out. Differentials are
    // rounded to whole numbers, halves to even.
    std::vector<int> points() const;
    // What the chart says instead of, or beside, its points: "No statistics
    // posted yet" without a posted round, and for a round statistic that none
    // of them holds, that it was not recorded; empty otherwise.
    std::string note() const;

    void spinUp();   // 5 wraps to 1
    void spinDown(); // 1 wraps to 5

private:
    const Player& player_;
    int series_ = Differentials;
};

} // namespace fairlog
