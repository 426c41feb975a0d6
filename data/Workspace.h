#pragma once

#include "data/Indexes.h"
#include "data/RankingOrder.h"
#include "data/RecordFile.h"
#include "data/Records.h"
#include "data/Status.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fairlog {

inline constexpr const char* kSettingsFileName = "tntnet.txt";
inline constexpr const char* kCourseFileName = "tntcrs.txt";
inline constexpr const char* kCourseBackupName = "tntcrs.bak";

class Workspace;

// The number of player records in the open tournament file (0 when none is open).
int count_players(const Workspace& ws);

// Everything the screens share: the data folder, the open files, one buffer of
// each record kind, the open tournament's name and course number, the main
// screen's loaded mark and the in-memory indexes. Screens take a Workspace&.
class Workspace {
public:
    explicit Workspace(std::filesystem::path dataDir);

    const std::filesystem::path& dataDir() const { return dataDir_; }
    std::filesystem::path pathFor(std::string_view fileName) const;

    // The shared record buffers.
    Player player;
    Settings settings;
    Course course;

    // The open tournament file ("CLUB.TNT" as named by the user; empty when none),
    // its attached course record number, and whether the main screen shows it.
    std::string tournamentName;
    int courseNumber = 0;
    bool loaded = false;

    // Player records the last pass over every player found damaged (a value
    // out of its range): record number and the field at fault. Runs leave
    // them out and report them.
    std::map<int, std::string> damagedPlayers;

    NameIndexList nameIndex;
    HandicapIndexList handicapIndex;
    RankingOrder grossOrder;
    RankingOrder netOrder;
    SlotList groupSlots;

    RecordFile& settingsFile() { return settingsFile_; }
    RecordFile& courseFile() { return courseFile_; }
    RecordFile& tournamentFile() { return tournamentFile_; }

    // Settings record 1.
    Status openSettingsFile();
    void readSettings();
    // Writes the settings buffer. When another program changed the file since
    // it was opened, nothing is written and the buffer is read again.
    Status writeSettings();

    // Course records.
    Status openCourseFile();
    int courseCount() const { return courseFile_.count(); }
    Course courseAt(int n);
    void readCourse(int n) { course = courseAt(n); }
    Status writeCourse(int n, const Course& c);
    Status appendCourse(const Course& c) { return writeCourse(courseCount() + 1, c); }

    // Tournament file (player records).
    Status openTournamentFile(const std::string& name);
    void closeTournamentFile();
    bool hasTournamentFile() const { return tournamentFile_.isOpen(); }
    Player playerAt(int n);
    // Record n of the open tournament file without a copy, decoded once for
    // as long as the file's bytes are the ones held (see
    // RecordFile::generation); the current record does not move. Valid until
    // the next write or operation; an empty record beyond the end.
    const Player& decodedPlayer(int n);
    // Every record of the open tournament file, decoded (record n is element
    // n - 1), shared rather than copied: what a later write or a change of
    // the file makes is decoded into another table, so the one returned
    // stays as it was for as long as it is held.
    std::shared_ptr<const std::vector<Player>> decodedPlayers();
    // True when record n of `table` is the workspace's decoded record and was
    // found sound (outOfRangeField) when it was decoded or stored; false when
    // that is not known, and the record must be checked.
    bool knownSound(const std::vector<Player>& table, int n) const;
    void readPlayer(int n) { player = playerAt(n); }
    // Writes record n; the ranking orders note its totals (see RankingOrder).
    // When another program changed the file since it was opened, nothing is
    // written (FileError::Changed), the file is open again as it now is and
    // the indexes are rebuilt: record numbers held by a screen may now name
    // other players, so the screen lists its players again.
    Status writePlayer(int n, const Player& p);
    Status appendPlayer(const Player& p) { return writePlayer(count_players(*this) + 1, p); }
    // Writes the player buffer back to the record last read or written.
    Status rewritePlayer();
    int currentPlayer() const { return tournamentFile_.current(); }

    // The whole open tournament file, as one read (see AllPlayers). When
    // another program changed the file since it was opened, nothing is read
    // (FileError::Changed) and the file and indexes follow it, as writePlayer
    // does.
    Status readTournamentWhole(std::string& bytes);
    // The check readTournamentWhole makes, without the copy: ok when the
    // open file is the one on disk, its bytes held (see RecordFile::bytes).
    Status checkTournamentWhole();
    // The one place a tournament file is written whole (close-out, import,
    // the arrangements, AllPlayers): `bytes` replace the open file through the
    // safe write, and the file is opened again with the same current record.
    // On failure the file on disk is as it was. The caller brings the
    // indexes up to date.
    Status writeTournamentWhole(std::string bytes);
    // The same, `decoded` holding the players the bytes were encoded from,
    // one a record: once written, they are the file's decoded records
    // (every field is stored byte for byte), and nothing is decoded again.
    Status writeTournamentWhole(std::string bytes, std::shared_ptr<std::vector<Player>> decoded);
    // The same for a file that keeps its records: the held bytes, each
    // record from `from` (one that changes) first offered to `update` at its
    // place (RecordFile::replaceHeldWhole), replace the file whole.
    Status writeTournamentChanged(int from, const std::function<bool(int n, char* record)>& update);

    void clearIndexes();

    // One operation on the open files (a run, a listing, an arrangement, a
    // command): the files are looked at once when it starts, records are
    // read from memory and decoded once, and the writes check each file once,
    // before the first of them (see RecordFile::Operation). Operations nest.
    class Operation {
    public:
        explicit Operation(Workspace& ws)
            : settings_(ws.settingsFile_), course_(ws.courseFile_), tournament_(ws.tournamentFile_)
        {
        }

    private:
        RecordFile::Operation settings_;
        RecordFile::Operation course_;
        RecordFile::Operation tournament_;
    };

    // What the user should be told about the files opened since the last
    // call (a damaged file, what was kept aside), in words; emptied by the call.
    std::vector<std::string> takeNotices();
    void addNotice(std::string text) { notices_.push_back(std::move(text)); }

private:
    void noteDamage(const RecordFile& file);
    void afterChange(const Status& written, RecordFile& file);
    void followTournamentChange(const Status& failed);
    // Ok when the open tournament file may be written whole now.
    Status mayWriteTournamentWhole(std::size_t records);

    friend int count_players(const Workspace& ws);
    friend class AllPlayers;

    // Record n as decoded from the bytes held now, without asking the disk;
    // null when it was not decoded from them.
    const Player* heldDecoded(int n) const;
    // `players` become the decoded records of the bytes held now: they are
    // what those bytes decode to (a whole write made the bytes from them).
    // `sound`, when it has a flag for every player, tells which were found
    // sound (see knownSound).
    void adoptDecoded(std::shared_ptr<std::vector<Player>> players, std::vector<bool> sound = {});
    // The decoded records of the bytes held now, null unless all `count` are
    // decoded. Nothing else holding them, the workspace gives them up (and
    // decodes again when next asked); otherwise they are shared, and a
    // holder that changes them copies them first.
    // `sound` gets their flags of knownSound.
    std::shared_ptr<std::vector<Player>> decodedForWhole(std::size_t count, std::vector<bool>& sound);
    // True while `players` are the decoded records of the bytes held now.
    bool holdsAsDecoded(const std::shared_ptr<std::vector<Player>>& players) const;


    std::filesystem::path dataDir_;
    RecordFile settingsFile_;
    RecordFile courseFile_;
    RecordFile tournamentFile_;
    std::vector<std::string> notices_;
    // The decoded players, by record number from 1 (a record is decoded
    // when first asked for), and the generation of the bytes they hold.
    std::shared_ptr<std::vector<Player>> decoded_;
    std::vector<bool> isDecoded_;
    // Beside each decoded record: found sound when decoded. A record is
    // checked while the decode has it in the cache, so that the runs'
    // check of every player does not read the whole table once more.
    std::vector<bool> isSound_;
    std::uint64_t decodedGeneration_ = 0;
};

inline int count_players(const Workspace& ws)
{
    return ws.tournamentFile_.count();
}

// Resets the player buffer to a new record: blank text, zero numbers.
void clear_player(Workspace& ws);

// Closes and reopens the settings, course and tournament files so that what was
// written reaches the disk, and rereads the settings record. The first file
// that could not be put on the disk or opened again, if any.
Status reopen_files(Workspace& ws);

} // namespace fairlog
