#include "results/ReportPlayers.h"

#include "data/RecordRanges.h"
#include "data/Workspace.h"

#include <algorithm>

namespace fairlog {

namespace {

// What a result may read of a damaged record: who the player is, nothing played.
Player withoutResults(const Player& p)
{
    Player kept;
    kept.first_name = p.first_name;
    kept.last_name = p.last_name;
    kept.in_competition = p.in_competition;
    // A damaged flight number would give every run thousands of flights.
    kept.flight = p.flight >= 0 && p.flight <= kHighestFlight ? p.flight : std::int16_t{0};
    kept.handicap = p.handicap;
    kept.sex = p.sex;
    kept.group_slot = p.group_slot;
    kept.group_number = p.group_number;
    kept.group_position = p.group_position;
    kept.course_number = p.course_number;
    return kept;
}

thread_local const PlayersLent* lent = nullptr;

} // namespace

PlayerTable::PlayerTable(Workspace& ws)
{
    if (const PlayersLent* shared = PlayersLent::of(ws)) {
        players_ = shared->players_;
        ws.damagedPlayers = shared->damaged_;
        return;
    }
    players_ = std::make_shared<std::vector<Player>>();
    Workspace::Operation operation(ws);
    const int n = count_players(ws);
    // Each record goes straight into its place (none is made empty first)
    // and is checked while it is at hand.
    players_->reserve(static_cast<std::size_t>(n) + 1);
    players_->emplace_back();
    ws.damagedPlayers.clear();
    for (int r = 1; r <= n; ++r) {
        players_->push_back(ws.playerAt(r));
        setAsideIfDamaged(ws, r);
    }
}

PlayerTable::PlayerTable(Workspace& ws, const std::vector<Player>& records)
    : players_(std::make_shared<std::vector<Player>>())
{
    players_->reserve(records.size() + 1);
    players_->emplace_back();
    players_->insert(players_->end(), records.begin(), records.end());
    ws.damagedPlayers.clear();
    for (int r = 1; r <= count(); ++r)
        setAsideIfDamaged(ws, r);
}

Player& PlayerTable::edit(int record)
{
    if (players_.use_count() > 1)
        players_ = std::make_shared<std::vector<Player>>(*players_);
    return players_->at(static_cast<std::size_t>(record));
}

void PlayerTable::setAsideIfDamaged(Workspace& ws, int record)
{
    Player& p = (*players_)[static_cast<std::size_t>(record)];
    if (const auto field = outOfRangeField(p)) {
        ws.damagedPlayers[record] = *field;
        p = withoutResults(p);
    }
}

const Player& PlayerTable::at(int record) const
{
    static const Player empty{};
    if (record < 1 || record > count())
        return empty;
    return (*players_)[static_cast<std::size_t>(record)];
}

int PlayerTable::highestFlight() const
{
    int highest = 0;
    for (const Player& p : *players_)
        highest = std::max(highest, static_cast<int>(p.flight));
    return highest;
}

PlayersLent::PlayersLent(const Workspace& ws, const PlayerTable& table)
    : ws_(ws), players_(table.players_), damaged_(ws.damagedPlayers), before_(lent)
{
    lent = this;
}

PlayersLent::~PlayersLent()
{
    lent = before_;
}

const PlayersLent* PlayersLent::of(const Workspace& ws)
{
    for (const PlayersLent* l = lent; l; l = l->before_)
        if (&l->ws_ == &ws)
            return l;
    return nullptr;
}

CurrentRecordKeeper::CurrentRecordKeeper(Workspace& ws) : ws_(ws), current_(ws.currentPlayer())
{
}

CurrentRecordKeeper::~CurrentRecordKeeper()
{
    if (current_ >= 1 && ws_.hasTournamentFile())
        ws_.tournamentFile().read(current_);
}

const Course& readAttachedCourse(Workspace& ws)
{
    if (ws.courseNumber >= 1)
        ws.readCourse(ws.courseNumber);
    else
        ws.course = Course{};
    return ws.course;
}

std::vector<FlightPass> flightPasses(const FlightFilter& filter, const std::vector<int>& records,
                                     const PlayerTable& players)
{
    if (filter.isTotalField())
        return {FlightPass{0, false, records}};
    if (filter.isFlight()) {
        FlightPass pass{filter.flight, false, {}};
        for (int r : records)
            if (players.at(r).flight == filter.flight)
                pass.records.push_back(r);
        return {std::move(pass)};
    }
    const int flights = players.highestFlight();
    std::vector<FlightPass> passes(static_cast<std::size_t>(flights));
    for (int f = 1; f <= flights; ++f)
        passes[static_cast<std::size_t>(f - 1)] = {f, f > 1, {}};
    for (int r : records) {
        const int f = players.at(r).flight;
        if (f >= 1 && f <= flights)
            passes[static_cast<std::size_t>(f - 1)].records.push_back(r);
    }
    return passes;
}

} // namespace fairlog
