#include "scoring/StatisticsGraph.h"

#include "data/Dialogs.h"
#include "data/NumberText.h"
#include "data/Records.h"
#include "data/Workspace.h"
#include "screens/MainScreen.h"

#include <cmath>

namespace fairlog {

bool StatisticsGraph::mayOpen(Workspace& ws, Dialogs& dialogs, int selectedRecord, Player& player)
{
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
    default: return " Number of Putts ";
    }
}

std::array<int, StatisticsGraph::kPoints> StatisticsGraph::points() const
{
    std::array<int, kPoints> values{};
    for (std::size_t j = 0; j < kPoints; ++j) {
        const std::size_t entry = kPoints - 1 - j;
        switch (series_) {
        case Differentials: {
            const float d = player_.hist_differentials[entry];
            values[j] = std::isfinite(d) ? static_cast<int>(roundHalfEven(d)) : 0;
            break;
        }
        case Fairways: values[j] = player_.hist_fairways[entry]; break;
        case SandSaves: values[j] = player_.hist_sand_saves[entry]; break;
        case Greens: values[j] = player_.hist_greens[entry]; break;
        default: values[j] = player_.hist_putts[entry]; break;
        }
    }
    return values;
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
