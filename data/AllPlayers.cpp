#include "data/AllPlayers.h"

#include "data/RecordCodec.h"
#include "data/RecordRanges.h"
#include "data/Workspace.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <type_traits>

namespace fairlog {

AllPlayers::AllPlayers(Workspace& ws) : ws_(ws)
{
    Workspace::Operation operation(ws_);
    status_ = ws_.checkTournamentWhole();
    if (!status_)
        return;
    // A record the workspace has decoded already is copied (or the whole
    // table shared, below); any other is decoded straight from the held
    // bytes into this table (the workspace gets the table's records when
    // they are saved).
    const std::string& held = ws_.tournamentFile_.bytes();
    const std::size_t n = held.size() / Player::kSize;
    // Records all decoded already are taken over whole, or shared while
    // another table holds them and copied only when one of them changes.
    if (auto whole = ws_.decodedForWhole(n, sound_)) {
        players_ = std::move(whole);
        generation_ = ws_.tournamentFile_.generation();
        return;
    }
    players_->reserve(n);
    sound_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const int record = static_cast<int>(i) + 1;
        if (const Player* decoded = ws_.heldDecoded(record)) {
            players_->push_back(*decoded);
            sound_[i] = ws_.knownSound(*ws_.decoded_, record);
        } else {
            Player& p = players_->emplace_back();
            decodeInto(std::string_view(held).substr(i * Player::kSize, Player::kSize), p);
            sound_[i] = !outOfRangeField(p);
        }
    }
    generation_ = ws_.tournamentFile_.generation();
}

std::vector<Player>& AllPlayers::own()
{
    // Shared with the workspace alone, the records are taken over from it
    // (it decodes again when next asked, or gets them back on a save).
    if (players_.use_count() == 2 && ws_.decoded_ == players_) {
        ws_.decoded_.reset();
        ws_.isDecoded_.clear();
    }
    if (players_.use_count() > 1)
        players_ = std::make_shared<std::vector<Player>>(*players_);
    return *players_;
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
    // compared with the record held (encodesTo). Nothing here asks the disk
    // (the write checks the file once).
    static_assert(std::is_trivially_copyable_v<Player>);
    const bool sameBytes = generation_ == ws_.tournamentFile_.generation();
    // Still the workspace's own decoded records: none was changed here.
    if (sameBytes && ws_.holdsAsDecoded(players_))
        return Status::ok();
    const std::vector<Player>& players = *players_;
    const std::size_t count = players.size();
    // A file of as many whole records as there are players is changed in
    // place: each record from the first that differs is compared with its
    // player and, where they differ, encoded anew at its place in the held
    // bytes, in one go, which are then written. Any other file is made anew
    // at the first difference: the held records before it, then every
    // record in its turn, as held or as encoded anew, as many as there are
    // players.
    const bool inPlace = count == heldCount && held.size() == count * Player::kSize;
    std::vector<int> changed;
    // What is known sound of the players as saved: an unchanged one as it
    // was read, a changed one checked now, while it is in the cache.
    std::vector<bool> sound(count, false);
    // Whether player i is what the held record at `at` (none: past the
    // held records) holds.
    const auto asHeld = [&](std::size_t i, const char* at) {
        const int n = static_cast<int>(i) + 1;
        const Player* decoded = sameBytes && at ? ws_.heldDecoded(n) : nullptr;
        const bool asDecoded = decoded && std::memcmp(&players[i], decoded, sizeof(Player)) == 0;
        sound[i] = asDecoded ? ws_.knownSound(*ws_.decoded_, n) : !outOfRangeField(players[i]);
        return asDecoded || (at && encodesTo(at, players[i]));
    };
    std::size_t first = 0;
    while (first < count && first < heldCount && asHeld(first, held.data() + first * Player::kSize))
        ++first;
    if (first == count && count == heldCount) {
        // Every record is as held: the table is what the bytes decode to.
        if (sameBytes)
            ws_.adoptDecoded(players_, sound);
        sound_ = std::move(sound);
        return Status::ok();
    }
    Status written = Status::ok();
    if (inPlace) {
        written = ws_.writeTournamentChanged(static_cast<int>(first) + 1, [&](int n, char* at) {
            const auto i = static_cast<std::size_t>(n - 1);
            if (asHeld(i, at))
                return false;
            encodeInto(at, players[i]);
            changed.push_back(n);
            return true;
        });
    } else {
        std::string bytes;
        bytes.reserve(count * Player::kSize);
        bytes.assign(held, 0, first * Player::kSize);
        std::array<char, Player::kSize> record;
        for (std::size_t i = first; i < count; ++i) {
            const char* const heldRecord = i < heldCount ? held.data() + i * Player::kSize : nullptr;
            if (asHeld(i, heldRecord)) {
                bytes.append(heldRecord, Player::kSize);
                continue;
            }
            encodeInto(record.data(), players[i]);
            bytes.append(record.data(), Player::kSize);
            changed.push_back(static_cast<int>(i) + 1);
        }
        written = ws_.writeTournamentWhole(std::move(bytes));
    }
    if (changedCount)
        *changedCount = static_cast<int>(changed.size());
    if (!written)
        return written;
    generation_ = ws_.tournamentFile_.generation();
    // Every field is stored byte for byte, so the new bytes decode to these
    // very players.
    if (ws_.tournamentFile_.holdsWhatWasWrittenWhole())
        ws_.adoptDecoded(players_, sound);
    sound_ = std::move(sound);
    for (int n : changed) {
        const Player& p = players[static_cast<std::size_t>(n - 1)];
        ws_.grossOrder.recordWritten(n, p.gross_total);
        ws_.netOrder.recordWritten(n, p.net_total);
    }
    return Status::ok();
}

} // namespace fairlog
