/*
 * Builds a per-run player table over the workspace's decoded records and splits records into
 * per-flight passes. PlayerTable shares the decoded records and keeps private copies only of the
 * records it edits, such as damaged records cut back to the player's identity. PlayersLent
 * snapshots a table on a per-thread stack, so a table built later for the same workspace on that
 * thread reuses its records, edits and damage list instead of decoding again. Lent snapshots must
 * end in reverse order of creation, as scoped objects do.
 */
#include "results/ReportPlayers.h"

#include "data/RecordRanges.h"
#include "data/Workspace.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace fairlog {

namespace {

// What a result may read of a damaged record: who the player is, nothing played.
Player withoutResults(const Player& p)
{
    // Only identity, grouping and handicap fields are carried over; every other field keeps the
    // value a default Player gives it.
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

// The newest live PlayersLent on this thread, each one linking to the one before it.
thread_local const PlayersLent* lent = nullptr;

} // namespace

PlayerTable::PlayerTable(Workspace& ws)
{
    if (const PlayersLent* shared = PlayersLent::of(ws)) {
        records_ = shared->records_;
        count_ = shared->count_;
        // Replaying through edit() gives this table its own copies, so its edits never reach the
        // lender's.
        for (const auto& [record, p] : shared->edited_)
            edit(record) = p;
        ws.damagedPlayers = shared->damaged_;
        return;
    }
    Workspace::Operation operation(ws);
    records_ = ws.decodedPlayers();
    // Never more records than were decoded, even when the count says otherwise.
    count_ = std::min(count_players(ws), static_cast<int>(records_->size()));
    ws.damagedPlayers.clear();
    for (int r = 1; r <= count_; ++r)
        if (!ws.knownSound(*records_, r))
            setAsideIfDamaged(ws, r);
}

Player& PlayerTable::edit(int record)
{
    if (record < 1 || record > count_)
        throw std::out_of_range("no player record " + std::to_string(record));
    if (edited_.empty()) {
        // Slots are indexed by record number, so slot 0 stays unused.
        edited_.resize(static_cast<std::size_t>(count_) + 1, nullptr);
        // Each record is copied at most once, so room for count_ copies means emplace_back never
        // moves them and the pointers in edited_ stay valid.
        editedCopies_.reserve(static_cast<std::size_t>(count_));
    }
    Player*& copy = edited_[static_cast<std::size_t>(record)];
    if (!copy)
        copy = &editedCopies_.emplace_back((*records_)[static_cast<std::size_t>(record) - 1]);
    return *copy;
}

Player* PlayerTable::ownCopy(int record)
{
    const auto r = static_cast<std::size_t>(record);
    // Null for a record never edited, including whenever nothing has been edited yet and edited_
    // is empty.
    return record >= 1 && r < edited_.size() ? edited_[r] : nullptr;
}

bool PlayerTable::shareInstead(std::shared_ptr<const std::vector<Player>> records)
{
    // Edited copies stay in use, and a shorter vector would leave records unreadable.
    if (!records || records->size() < static_cast<std::size_t>(count_))
        return false;
    records_ = std::move(records);
    return true;
}

void PlayerTable::setAsideIfDamaged(Workspace& ws, int record)
{
    if (const auto field = outOfRangeField(at(record))) {
        // Only a record whose out-of-range field is found is listed and cut down to its identity.
        ws.damagedPlayers[record] = *field;
        Player& p = edit(record);
        p = withoutResults(p);
    }
}

int PlayerTable::highestFlight() const
{
    int highest = 0;
    for (int r = 1; r <= count_; ++r)
        highest = std::max(highest, static_cast<int>(at(r).flight));
    return highest;
}

PlayersLent::PlayersLent(const Workspace& ws, const PlayerTable& table)
    : ws_(ws), records_(table.records_), count_(table.count_), damaged_(ws.damagedPlayers), before_(lent)
{
    for (std::size_t r = 0; r < table.edited_.size(); ++r)
        if (table.edited_[r])
            edited_.emplace(static_cast<int>(r), *table.edited_[r]);
    lent = this;
}

PlayersLent::~PlayersLent()
{
    lent = before_;
}

const PlayersLent* PlayersLent::of(const Workspace& ws)
{
    // The newest snapshot for the same workspace wins.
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
    // Rereads the remembered record so the file's current record is the one it was before the run.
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
    // Every record's flight, read in file order (the records one after
    // another rather than in the sequence given).
    const auto count = static_cast<std::size_t>(players.count());
    std::vector<std::int16_t> flightOf(count + 1, 0);
    std::int16_t highest = 0;
    for (std::size_t r = 1; r <= count; ++r) {
        flightOf[r] = players.at(static_cast<int>(r)).flight;
        highest = std::max(highest, flightOf[r]);
    }
    const auto flightOfRecord = [&](int r) {
        return r >= 1 && static_cast<std::size_t>(r) <= count ? flightOf[static_cast<std::size_t>(r)]
                                                                : players.at(r).flight;
    };
    if (filter.isFlight()) {
        FlightPass pass{filter.flight, false, {}};
        for (int r : records)
            if (flightOfRecord(r) == filter.flight)
                pass.records.push_back(r);
        return {std::move(pass)};
    }
    const int flights = highest;
    // Example: a highest flight of 3 and records with flights 2, 0, 1, 2 in that order give flight
    // 1 holding the third record, flight 2 the first and fourth, and an empty flight 3. The
    // flight-0 record is in no pass.
    std::vector<FlightPass> passes(static_cast<std::size_t>(flights));
    for (int f = 1; f <= flights; ++f)
        passes[static_cast<std::size_t>(f - 1)] = {f, f > 1, {}};
    for (int r : records) {
        const int f = flightOfRecord(r);
        if (f >= 1 && f <= flights)
            passes[static_cast<std::size_t>(f - 1)].records.push_back(r);
    }
    return passes;
}

} // namespace fairlog
