/*
 * Backs the statistics graph. mayOpen runs the main screen's guard, checks the selected record and
 * copies that player. A StatisticsGraph then keeps a reference to the player and a series number
 * from 1 to 5. caption(), points() and note() all read the current series, which spinUp and
 * spinDown cycle with wraparound. The Player passed to the constructor must outlive the graph,
 * since only a reference is held.
 */
#include "scoring/StatisticsGraph.h"

#include "data/Dialogs.h"
#include "data/NumberText.h"
#include "data/Records.h"
#include "data/Workspace.h"
#include "screens/MainScreen.h"

#include <algorithm>
#include <cmath>

namespace fairlog {

bool StatisticsGraph::mayOpen(Workspace& ws, Dialogs& dialogs, int selectedRecord, Player& player)
{
    // The main screen's own check runs first, so its message is shown before the player selection
    // is looked at.
    if (!MainScreen(ws, dialogs).mayOpen(MainScreen::Command::StatisticsGraph))
        return false;
    if (selectedRecord < 1 || selectedRecord > count_players(ws)) {
        dialogs.message("Select a Player", "Attention", Dialogs::Icon::Warning);
        return false;
    }
    player = ws.playerAt(selectedRecord);
    return true;
}

StatisticsGraph::StatisticsGraph(const Player& player) : player_(player)
{
}

std::string StatisticsGraph::caption() const
{
    switch (series_) {
    case Differentials: return " Differentials ";
    case Fairways: return " Fairways Hit ";
    case SandSaves: return " Sand Saves ";
    case Greens: return " Greens In Regulation ";
    // Any series number other than the four named ones, Putts included, gets this caption.
    default: return " Number of Putts ";
    }
}

std::vector<int> StatisticsGraph::points() const
{
    std::vector<int> values;
    // Walks the history from slot 19 down to slot 0, so with slot 0 as the newest entry the oldest
    // point comes first. Slots with a zero score are skipped.
    for (int entry = kPoints - 1; entry >= 0; --entry) {
        const auto i = static_cast<std::size_t>(entry);
        if (player_.hist_scores[i] == 0)
            continue;
        switch (series_) {
        case Differentials: {
            const float d = player_.hist_differentials[i];
            // A non-finite differential plots as 0 instead of being cast.
            values.push_back(std::isfinite(d) ? static_cast<int>(roundHalfEven(d)) : 0);
            break;
        }
        case Fairways: values.push_back(player_.hist_fairways[i]); break;
        case SandSaves: values.push_back(player_.hist_sand_saves[i]); break;
        case Greens: values.push_back(player_.hist_greens[i]); break;
        default: values.push_back(player_.hist_putts[i]); break;
        }
    }
    return values;
}

std::string StatisticsGraph::note() const
{
    const std::vector<int> values = points();
    if (values.empty())
        return "No statistics posted yet";
    // Differentials never get the "none recorded" note, since 0 is a real value for them. Other
    // series get it only when every point is 0.
    if (series_ == Differentials || std::any_of(values.begin(), values.end(), [](int v) { return v != 0; }))
        return {};
    std::string what = caption();
    // Drops the single padding space on each side of the caption, so " Sand Saves " becomes "Sand
    // Saves".
    what = what.substr(1, what.size() - 2);
    const std::string rounds = values.size() == 1 ? "the posted round" : "the " + std::to_string(values.size()) +
                                                                            " posted rounds";
    return what + ": none recorded in " + rounds;
}

void StatisticsGraph::spinUp()
{
    series_ = series_ == kSeries ? 1 : series_ + 1;
}

void StatisticsGraph::spinDown()
{
    series_ = series_ == 1 ? kSeries : series_ - 1;
}

} // namespace fairlog
