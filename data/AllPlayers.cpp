#include "data/AllPlayers.h"

#include "data/RecordCodec.h"
#include "data/Workspace.h"

#include <cstring>
#include <type_traits>

namespace fairlog {

AllPlayers::AllPlayers(Workspace& ws) : ws_(ws)
{
    Workspace::Operation operation(ws_);
    status_ = ws_.checkTournamentWhole();
    if (!status_)
        return;
    // The players are copied from the workspace's decoded records: the file's
    // bytes are not copied, and a record decoded already is not decoded again.
    const std::size_t n = ws_.tournamentFile_.bytes().size() / Player::kSize;
    players_.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        players_.push_back(ws_.decodedPlayer(static_cast<int>(i) + 1));
    generation_ = ws_.tournamentFile_.generation();
}

Status AllPlayers::save(int* changedCount)
{
    if (changedCount)
        *changedCount = 0;
    if (!status_)
        return status_;
    const std::string& held = ws_.tournamentFile_.bytes();
    const std::size_t heldCount = held.size() / Player::kSize;
    // While the held bytes are the ones the players were read from (this
    // program's own record writes keep them so), a player whose every byte
    // is as the workspace decoded that record is unchanged. Any other is
    // encoded and compared with the record on the disk.
    static_assert(std::is_trivially_copyable_v<Player>);
    const bool sameBytes = generation_ == ws_.tournamentFile_.generation();
    const bool sameCount = players_.size() == heldCount;
    std::vector<int> changed;
    std::vector<std::string> records(players_.size());
    for (std::size_t i = 0; i < players_.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        if (sameBytes && i < heldCount && std::memcmp(&players_[i], &ws_.decodedPlayer(n), sizeof(Player)) == 0)
            continue;
        std::string record = encode(players_[i]);
        if (i < heldCount && record == std::string_view(held).substr(i * Player::kSize, Player::kSize))
            continue;
        changed.push_back(n);
        records[i] = std::move(record);
    }
    if (changedCount)
        *changedCount = static_cast<int>(changed.size());
    if (changed.empty() && sameCount)
        return Status::ok();
    // The new file: the held records, with the changed ones put in their
    // places, as many as there are players.
    std::string bytes;
    bytes.reserve(players_.size() * Player::kSize);
    for (std::size_t i = 0; i < players_.size(); ++i) {
        if (!records[i].empty())
            bytes += records[i];
        else
            bytes.append(held, i * Player::kSize, Player::kSize);
    }
    records.clear();
    Status written = ws_.writeTournamentWhole(bytes);
    if (!written)
        return written;
    generation_ = ws_.tournamentFile_.generation();
    for (int n : changed) {
        const Player& p = players_[static_cast<std::size_t>(n - 1)];
        ws_.grossOrder.recordWritten(n, p.gross_total);
        ws_.netOrder.recordWritten(n, p.net_total);
    }
    return Status::ok();
}

} // namespace fairlog
