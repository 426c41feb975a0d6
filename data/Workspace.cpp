/*
 * Opens the settings, course and tournament record files in the data folder and turns each damage
 * report into a notice for the user. It keeps one shared table of decoded player records, tied to
 * the tournament file's generation so that a table decoded from other bytes is never served.
 * Writes that fail with FileError::Changed bring the workspace back in line with the disk: the
 * settings are read again, or the indexes are rebuilt. Whole-file writes first pass one check
 * (file open, writing allowed, record limit, same file on disk) and then go to the RecordFile.
 */
#include "data/Workspace.h"

#include "data/Indexes.h"
#include "data/RecordCodec.h"
#include "data/RecordRanges.h"

#include <algorithm>
#include <cerrno>

namespace fairlog {

// Each RecordFile is given its record length, which it uses to count records and to find a length
// that is not a whole number of them.
Workspace::Workspace(std::filesystem::path dataDir)
    : dataDir_(std::move(dataDir)), settingsFile_(Settings::kSize), courseFile_(Course::kSize),
      tournamentFile_(Player::kSize)
{
}

std::filesystem::path Workspace::pathFor(std::string_view fileName) const
{
    return dataDir_ / std::filesystem::path(std::string(fileName));
}

void Workspace::noteDamage(const RecordFile& file)
{
    const auto& d = file.damage();
    if (!d)
        return;
    const std::string name = file.path().filename().string();
    // For example, with wholeRecords 2 and a copy kept aside, the notice ends "the 2 whole records
    // it holds are used."
    std::string text = name + " is damaged: its length, " + std::to_string(d->length) +
                       " bytes, is not a whole number of " + std::to_string(file.recordSize()) +
                       "-byte records. ";
    if (d->kept)
        text += "The damaged file is kept as " + d->keptAs + "; " +
                (d->wholeRecords == 0 ? std::string("it holds no whole record, so the file starts anew.")
                 : d->wholeRecords == 1
                     ? std::string("the 1 whole record it holds is used.")
                     : "the " + std::to_string(d->wholeRecords) + " whole records it holds are used.");
    else
        text += "No copy of it could be kept aside (" + fileErrorMessage(d->kept) +
                "), so nothing is written to it.";
    notices_.push_back(std::move(text));
}

std::vector<std::string> Workspace::takeNotices()
{
    std::vector<std::string> out;
    // The swap hands the notices over without copying them and leaves the workspace's list empty.
    out.swap(notices_);
    return out;
}

void Workspace::afterChange(const Status& written, RecordFile& file)
{
    // Only a Changed failure means the file was opened again as it now is, so only then can new
    // damage be there to report.
    if (written.error == FileError::Changed)
        noteDamage(file);
}

Status Workspace::openSettingsFile()
{
    Status s = settingsFile_.open(pathFor(kSettingsFileName));
    if (s)
        noteDamage(settingsFile_);
    return s;
}

void Workspace::readSettings()
{
    settings = decode<Settings>(settingsFile_.read(1));
}

Status Workspace::writeSettings()
{
    Status written = settingsFile_.write(1, encode(settings));
    if (written.error == FileError::Changed) {
        afterChange(written, settingsFile_);
        // The buffer is read again only after a Changed failure, so that it shows what the other
        // program stored.
        readSettings();
    }
    return written;
}

Status Workspace::openCourseFile()
{
    Status s = courseFile_.open(pathFor(kCourseFileName));
    if (s)
        noteDamage(courseFile_);
    return s;
}

Course Workspace::courseAt(int n)
{
    return decode<Course>(courseFile_.read(n));
}

Status Workspace::writeCourse(int n, const Course& c)
{
    Status written = courseFile_.write(n, encode(c));
    afterChange(written, courseFile_);
    return written;
}

Status Workspace::openTournamentFile(const std::string& name)
{
    closeTournamentFile();
    Status s = tournamentFile_.open(pathFor(name));
    if (s) {
        tournamentName = name;
        noteDamage(tournamentFile_);
    }
    return s;
}

void Workspace::closeTournamentFile()
{
    tournamentFile_.close();
    clearIndexes();
}

Player Workspace::playerAt(int n)
{
    const Player& p = decodedPlayer(n);
    // decodedPlayer leaves the current record alone, so playerAt moves it here, and only for a
    // real record number.
    if (n >= 1)
        tournamentFile_.setCurrent(n);
    return p;
}

const Player& Workspace::decodedPlayer(int n)
{
    static const Player kNone{};
    const int current = tournamentFile_.current();
    const std::string_view bytes = tournamentFile_.view(n);
    // view() may move the current record; putting it back keeps decodedPlayer from moving it.
    tournamentFile_.setCurrent(current);
    if (bytes.empty())
        return kNone;
    // A new generation gets a new table rather than a cleared one, because a table handed out by
    // decodedPlayers must stay as it was.
    if (!decoded_ || decodedGeneration_ != tournamentFile_.generation()) {
        decodedGeneration_ = tournamentFile_.generation();
        decoded_ = std::make_shared<std::vector<Player>>();
        isDecoded_.clear();
        isSound_.clear();
    }
    const auto at = static_cast<std::size_t>(n - 1);
    if (at < isDecoded_.size() && isDecoded_[at])
        return (*decoded_)[at];
    // The players a table holds (decodedPlayers) are never changed under it.
    if (decoded_.use_count() > 1)
        decoded_ = std::make_shared<std::vector<Player>>(*decoded_);
    if (at >= decoded_->size()) {
        const std::string_view held = tournamentFile_.bytes();
        // The table grows to at least record n and to every whole record held, so the first
        // request decodes the whole file in one pass. For example, 10 records held and n = 3 on an
        // empty table gives size 10.
        const std::size_t size = std::max(at + 1, held.size() / Player::kSize);
        // Each new place is made decoded, rather than made empty now and
        // decoded on a later pass over memory gone cold: a record is decoded
        // (and checked) in one place that stays in the cache, every field
        // written anew each time, and copied into its place.
        decoded_->reserve(size);
        isDecoded_.resize(size, false);
        isSound_.resize(size, false);
        Player record;
        for (std::size_t i = decoded_->size(); i < size; ++i) {
            if ((i + 1) * Player::kSize > held.size()) {
                // A place past the last whole record held gets an empty record that is not marked
                // decoded.
                decoded_->emplace_back();
                continue;
            }
            decodeInto(held.substr(i * Player::kSize, Player::kSize), record);
            decoded_->push_back(record);
            isDecoded_[i] = true;
            isSound_[i] = !outOfRangeField(record);
        }
        if (isDecoded_[at])
            return (*decoded_)[at];
    }
    // Reached when record n is in the table but not decoded (a write marked it stale) or lies past
    // the held records: it is decoded from its own view.
    Player& slot = (*decoded_)[at];
    decodeInto(bytes, slot);
    isDecoded_[at] = true;
    isSound_[at] = !outOfRangeField(slot);
    return slot;
}

const Player* Workspace::heldDecoded(int n) const
{
    const auto at = static_cast<std::size_t>(n - 1);
    // Only a record decoded from the bytes held now is given out; any other case asks the caller
    // to decode.
    if (n < 1 || !decoded_ || decodedGeneration_ != tournamentFile_.generation() || at >= isDecoded_.size() ||
        !isDecoded_[at])
        return nullptr;
    return &(*decoded_)[at];
}

void Workspace::adoptDecoded(std::shared_ptr<std::vector<Player>> players, std::vector<bool> sound)
{
    isDecoded_.assign(players->size(), true);
    // Sound flags are taken only with one per player; otherwise every record counts as unknown,
    // and knownSound sends it to be checked.
    if (sound.size() == players->size())
        isSound_ = std::move(sound);
    else
        isSound_.assign(players->size(), false);
    decoded_ = std::move(players);
    decodedGeneration_ = tournamentFile_.generation();
}

std::shared_ptr<std::vector<Player>> Workspace::decodedForWhole(std::size_t count, std::vector<bool>& sound)
{
    if (!decoded_ || decodedGeneration_ != tournamentFile_.generation() || decoded_->size() != count ||
        isDecoded_.size() != count || std::find(isDecoded_.begin(), isDecoded_.end(), false) != isDecoded_.end())
        return nullptr;
    sound = isSound_;
    // While another holder shares the table, it stays the workspace's own, and the caller copies
    // it before changing it.
    if (decoded_.use_count() > 1)
        return decoded_;
    // Given up whole: decoded_ is left null, so the next decodedPlayer starts a fresh table.
    isDecoded_.clear();
    isSound_.clear();
    return std::move(decoded_);
}

bool Workspace::knownSound(const std::vector<Player>& table, int n) const
{
    const auto at = static_cast<std::size_t>(n - 1);
    // The table is recognised by its address, so a copy of it is never taken as known sound.
    return n >= 1 && &table == decoded_.get() && decodedGeneration_ == tournamentFile_.generation() &&
           at < isSound_.size() && isDecoded_[at] && isSound_[at];
}

bool Workspace::holdsAsDecoded(const std::shared_ptr<std::vector<Player>>& players) const
{
    return players && players == decoded_ && decodedGeneration_ == tournamentFile_.generation() &&
           isDecoded_.size() == players->size() &&
           std::find(isDecoded_.begin(), isDecoded_.end(), false) == isDecoded_.end();
}

std::shared_ptr<const std::vector<Player>> Workspace::decodedPlayers()
{
    const int count = count_players(*this);
    for (int n = 1; n <= count; ++n)
        (void)decodedPlayer(n);
    // Never null: with no players, or no table made, an empty table is returned.
    if (count == 0 || !decoded_)
        return std::make_shared<const std::vector<Player>>();
    return decoded_;
}

Status Workspace::writePlayer(int n, const Player& p)
{
    // Checked before anything is written, so a record past kMaxPlayers never reaches the file.
    if (n > kMaxPlayers)
        return tooManyPlayers(tournamentName);
    Status written = tournamentFile_.write(n, encode(p));
    // Decoded again when next read: the record holds what was stored.
    if (static_cast<std::size_t>(n - 1) < isDecoded_.size()) {
        isDecoded_[static_cast<std::size_t>(n - 1)] = false;
        isSound_[static_cast<std::size_t>(n - 1)] = false;
    }
    if (written) {
        grossOrder.recordWritten(n, p.gross_total);
        netOrder.recordWritten(n, p.net_total);
    } else {
        // followTournamentChange acts on a Changed failure only; other failures leave the indexes
        // as they were.
        followTournamentChange(written);
    }
    return written;
}

void Workspace::followTournamentChange(const Status& failed)
{
    if (failed.error != FileError::Changed)
        return;
    afterChange(failed, tournamentFile_);
    // The indexes follow the file as it now is (or nothing, when it is gone).
    if (tournamentFile_.isOpen())
        (void)build_indexes(*this);
    else
        clearIndexes();
}

Status Workspace::readTournamentWhole(std::string& bytes)
{
    bytes.clear();
    if (Status s = checkTournamentWhole(); !s)
        return s;
    // Read whole in one call, unless an operation has read it already.
    RecordFile::Operation read(tournamentFile_);
    bytes = tournamentFile_.bytes();
    return Status::ok();
}

Status Workspace::checkTournamentWhole()
{
    if (!tournamentFile_.isOpen())
        return Status::fail(FileError::NotFound, ENOENT, "no tournament file is open");
    if (Status same = tournamentFile_.stillTheSameFile(); !same) {
        followTournamentChange(same);
        return same;
    }
    return Status::ok();
}

Status Workspace::mayWriteTournamentWhole(std::size_t records)
{
    if (!tournamentFile_.isOpen())
        return Status::fail(FileError::NotFound, ENOENT, "no tournament file is open");
    if (Status refused = tournamentFile_.mayWrite(); !refused)
        return refused;
    if (records > static_cast<std::size_t>(kMaxPlayers))
        return tooManyPlayers(tournamentName);
    if (Status same = tournamentFile_.stillTheSameFile(); !same) {
        followTournamentChange(same);
        return same;
    }
    return Status::ok();
}

Status Workspace::writeTournamentWhole(std::string bytes)
{
    // The record count rounds down, so trailing bytes short of a whole record are not counted
    // against kMaxPlayers.
    if (Status may = mayWriteTournamentWhole(bytes.size() / Player::kSize); !may)
        return may;
    // The callers write only what changed.
    return tournamentFile_.replaceWhole(std::move(bytes));
}

Status Workspace::writeTournamentWhole(std::string bytes, std::shared_ptr<std::vector<Player>> decoded)
{
    const bool wholeRecords = bytes.size() % Player::kSize == 0;
    const std::size_t records = bytes.size() / Player::kSize;
    Status written = writeTournamentWhole(std::move(bytes));
    // The decoded players are adopted only when they match the written bytes record for record and
    // the file holds what was written.
    if (written && decoded && wholeRecords && decoded->size() == records &&
        tournamentFile_.holdsWhatWasWrittenWhole())
        adoptDecoded(std::move(decoded));
    return written;
}

Status Workspace::writeTournamentChanged(int from, const std::function<bool(int n, char* record)>& update)
{
    // The limit is checked against the records held now, since replaceHeldWhole keeps the file's
    // records.
    if (Status may = mayWriteTournamentWhole(tournamentFile_.bytes().size() / Player::kSize); !may)
        return may;
    return tournamentFile_.replaceHeldWhole(from, update);
}

Status Workspace::rewritePlayer()
{
    const int n = tournamentFile_.current();
    // A current record below 1 means none was read or written since the file was opened.
    if (n < 1)
        return Status::fail(FileError::Other, 0, "no current player record");
    return writePlayer(n, player);
}

void Workspace::clearIndexes()
{
    nameIndex.clear();
    handicapIndex.clear();
    grossOrder.clear();
    netOrder.clear();
    groupSlots.clear();
}

void clear_player(Workspace& ws)
{
    ws.player = Player{};
}

Status reopen_files(Workspace& ws)
{
    Status first = Status::ok();
    auto keep = [&first](Status s) {
        // Only the first failure is kept; later steps still run, so every file is closed and
        // opened again.
        if (first && !s)
            first = std::move(s);
    };
    // Each file is synced before it is closed, so what was written is on the disk before the
    // reopen.
    keep(ws.settingsFile().sync());
    keep(ws.courseFile().sync());
    keep(ws.tournamentFile().sync());
    ws.settingsFile().close();
    ws.courseFile().close();
    const bool hadTournament = ws.tournamentFile().isOpen();
    ws.tournamentFile().close();

    keep(ws.openSettingsFile());
    ws.readSettings();
    // Any value other than "N" becomes "Y".
    if (!ws.settings.help_tips.is("N")) {
        ws.settings.help_tips = "Y";
    }
    if (hadTournament && !ws.tournamentName.empty())
        keep(ws.tournamentFile().open(ws.pathFor(ws.tournamentName)));
    keep(ws.openCourseFile());
    return first;
}

} // namespace fairlog
