#include "data/AllPlayers.h"

#include "data/RecordCodec.h"
#include "data/Workspace.h"

#include <cstring>
#include <type_traits>

namespace fairlog {

AllPlayers::AllPlayers(Workspace& ws) : ws_(ws)
{
    Workspace::Operation operation(ws_);
    status_ = ws_.readTournamentWhole(read_);
    if (!status_) {
        read_.clear();
        return;
    }
    const std::size_t n = read_.size() / Player::kSize;
    read_.resize(n * Player::kSize);
    players_.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        players_.push_back(ws_.decodedPlayer(static_cast<int>(i) + 1));
    asRead_ = players_;
}

Status AllPlayers::save(int* changedCount)
{
    if (changedCount)
        *changedCount = 0;
    if (!status_)
        return status_;
    // A record whose every byte in memory is as read is unchanged; any other
    // is encoded and compared with what was read.
    static_assert(std::is_trivially_copyable_v<Player>);
    const bool sameCount = players_.size() == asRead_.size();
    std::string bytes;
    if (sameCount)
        bytes = read_;
    else
        bytes.reserve(players_.size() * Player::kSize);
    std::vector<int> changed;
    for (std::size_t i = 0; i < players_.size(); ++i) {
        if (sameCount && std::memcmp(&players_[i], &asRead_[i], sizeof(Player)) == 0)
            continue;
        const std::string record = encode(players_[i]);
        const bool differs = record != std::string_view(read_).substr(i * Player::kSize, Player::kSize);
        if (differs)
            changed.push_back(static_cast<int>(i) + 1);
        if (!sameCount)
            bytes += record;
        else if (differs)
            bytes.replace(i * Player::kSize, Player::kSize, record);
    }
    if (changedCount)
        *changedCount = static_cast<int>(changed.size());
    if (changed.empty())
        return Status::ok();
    Status written = ws_.writeTournamentWhole(bytes);
    if (!written)
        return written;
    read_ = std::move(bytes);
    asRead_ = players_;
    for (int n : changed) {
        const Player& p = players_[static_cast<std::size_t>(n - 1)];
        ws_.grossOrder.recordWritten(n, p.gross_total);
        ws_.netOrder.recordWritten(n, p.net_total);
    }
    return Status::ok();
}

} // namespace fairlog
