#include "competitions/RunSupport.h"

#include "data/Workspace.h"
#include "scoring/Retro.h"

#include <algorithm>

namespace fairlog {

PlayerTable::PlayerTable(Workspace& ws)
{
    const int n = ws.count_players();
    players_.resize(static_cast<std::size_t>(n) + 1);
    for (int r = 1; r <= n; ++r)
        players_[static_cast<std::size_t>(r)] = ws.playerAt(r);
}

const Player& PlayerTable::at(int record) const
{
    static const Player empty{};
    if (record < 1 || record > count())
        return empty;
    return players_[static_cast<std::size_t>(record)];
}

int PlayerTable::highestFlight() const
{
    int highest = 0;
    for (const Player& p : players_)
        highest = std::max(highest, static_cast<int>(p.flight));
    return highest;
}

CurrentRecordKeeper::CurrentRecordKeeper(Workspace& ws) : ws_(ws), current_(ws.currentPlayer())
{
}

CurrentRecordKeeper::~CurrentRecordKeeper()
{
    if (current_ >= 1 && ws_.hasTournamentFile())
        ws_.tournamentFile().read(current_);
}

void ensureOrders(Workspace& ws)
{
    const auto n = static_cast<std::size_t>(ws.count_players());
    if (ws.grossOrder.size() != n || ws.netOrder.size() != n)
        rebuild_orders(ws);
}

const Course& readAttachedCourse(Workspace& ws)
{
    if (ws.courseNumber >= 1)
        ws.readCourse(ws.courseNumber);
    else
        ws.course = Course{};
    return ws.course;
}

int parOf(const Course& course, const Player& p, std::size_t h)
{
    return p.sex != 0 ? course.ladies_pars[h] : course.men_pars[h];
}

std::vector<std::vector<int>> recordsByFlight(const OrderList& order, const PlayerTable& players, int flights)
{
    std::vector<std::vector<int>> buckets(static_cast<std::size_t>(std::max(flights, 0)) + 1);
    for (const auto& e : order) {
        if (e.record == 0)
            continue;
        const int f = players.at(e.record).flight;
        if (f >= 1 && f <= flights)
            buckets[static_cast<std::size_t>(f)].push_back(e.record);
    }
    return buckets;
}

} // namespace fairlog
