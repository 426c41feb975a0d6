#include "data/AllPlayers.h"

#include "data/RecordCodec.h"
#include "data/Workspace.h"

namespace fairlog {

AllPlayers::AllPlayers(Workspace& ws) : ws_(ws)
{
    status_ = ws_.readTournamentWhole(read_);
    if (!status_) {
        read_.clear();
        return;
    }
    const std::size_t n = read_.size() / Player::kSize;
    read_.resize(n * Player::kSize);
    players_.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        players_.push_back(decode<Player>(std::string_view(read_).substr(i * Player::kSize, Player::kSize)));
}

Status AllPlayers::save(int* changedCount)
{
    if (changedCount)
        *changedCount = 0;
    if (!status_)
        return status_;
    std::string bytes;
    bytes.reserve(players_.size() * Player::kSize);
    std::vector<int> changed;
    for (std::size_t i = 0; i < players_.size(); ++i) {
        const std::string record = encode(players_[i]);
        if (record != std::string_view(read_).substr(i * Player::kSize, Player::kSize))
            changed.push_back(static_cast<int>(i) + 1);
        bytes += record;
    }
    if (changedCount)
        *changedCount = static_cast<int>(changed.size());
    if (changed.empty())
        return Status::ok();
    Status written = ws_.writeTournamentWhole(bytes);
    if (!written)
        return written;
    read_ = std::move(bytes);
    for (int n : changed) {
        const Player& p = players_[static_cast<std::size_t>(n - 1)];
        ws_.grossOrder.recordWritten(n, p.gross_total);
        ws_.netOrder.recordWritten(n, p.net_total);
    }
    return Status::ok();
}

} // namespace fairlog
