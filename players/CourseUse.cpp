/*
 * Finds and updates the tournament files that refer to a course setting by record number, working
 * on their raw bytes. Each player record holds a 16-bit course number at a fixed offset; files are
 * read whole, patched in a copy and written back whole. Deleting a setting first renumbers the
 * files that point past it and then deletes the record. If any step fails, the files written so
 * far are restored.
 */
#include "players/CourseUse.h"

#include "data/RecordDeletion.h"
#include "data/Records.h"
#include "data/WholeFile.h"
#include "data/Workspace.h"
#include "players/TournamentFiles.h"

#include <cstdint>
#include <cstring>

namespace fairlog {
namespace {

constexpr std::size_t kCourseNumberAt = 162; // course_number within a player record

// Reads the 16-bit number in native byte order; callers keep `record` below size / kSize, so a
// trailing partial record is never touched.
int courseNumberOf(const std::string& bytes, std::size_t record)
{
    std::int16_t n = 0;
    std::memcpy(&n, bytes.data() + record * Player::kSize + kCourseNumberAt, sizeof n);
    return n;
}

void setCourseNumber(std::string& bytes, std::size_t record, int n)
{
    const auto value = static_cast<std::int16_t>(n);
    std::memcpy(bytes.data() + record * Player::kSize + kCourseNumberAt, &value, sizeof value);
}

// `before` is the file as read and `after` the copy patched for renumbering; comparing the two
// tells which files must be written.
struct FileBytes {
    std::string name;
    std::string before;
    std::string after;
};

// Every tournament file of the folder as it is on the disk.
std::vector<FileBytes> readTournamentFiles(Workspace& ws, Status& failed)
{
    std::vector<FileBytes> files;
    for (const std::string& name : listTournamentFiles(ws.dataDir())) {
        FileBytes f{name, {}, {}};
        // One unreadable file stops the scan: `failed` takes its status and no files are returned.
        if (Status s = readWholeFile(ws.pathFor(name), f.before); !s) {
            failed = std::move(s);
            return {};
        }
        f.after = f.before;
        files.push_back(std::move(f));
    }
    return files;
}

// Writes `bytes` as tournament file `name`, the open one closed and opened
// again around it so it never writes through a handle on the old file.
Status rewriteTournamentFile(Workspace& ws, const std::string& name, const std::string& bytes)
{
    // Only the tournament open in the workspace needs its handle closed; other files are written
    // directly.
    const bool isOpen = ws.hasTournamentFile() && ws.tournamentName == name;
    if (isOpen)
        ws.tournamentFile().close();
    Status written = writeWholeFile(ws.pathFor(name), bytes);
    if (isOpen) {
        Status reopened = ws.tournamentFile().open(ws.pathFor(name));
        // A reopen failure is returned only when the write itself succeeded, so a write error
        // takes precedence.
        if (written && !reopened)
            written = std::move(reopened);
    }
    return written;
}

} // namespace

// A file is named once, at its first record on setting n. A read failure gives no files, so the
// list is then empty.
std::vector<std::string> filesUsingCourse(Workspace& ws, int n)
{
    Status failed;
    std::vector<std::string> used;
    for (const FileBytes& f : readTournamentFiles(ws, failed)) {
        const std::size_t records = f.before.size() / Player::kSize;
        for (std::size_t r = 0; r < records; ++r) {
            if (courseNumberOf(f.before, r) == n) {
                used.push_back(f.name);
                break;
            }
        }
    }
    return used;
}

Status deleteUnusedCourse(Workspace& ws, int n, std::vector<std::string>& usedBy)
{
    usedBy.clear();
    Status failed;
    std::vector<FileBytes> files = readTournamentFiles(ws, failed);
    // Nothing is written when a file could not be read.
    if (!failed)
        return failed;
    for (FileBytes& f : files) {
        const std::size_t records = f.before.size() / Player::kSize;
        bool uses = false;
        // Every record is scanned even after a use is found. Example: with n = 3, a record on 5
        // becomes 4 in `after`, one on 2 stays.
        for (std::size_t r = 0; r < records; ++r) {
            const int course = courseNumberOf(f.before, r);
            uses = uses || course == n;
            if (course > n)
                setCourseNumber(f.after, r, course - 1);
        }
        if (uses)
            usedBy.push_back(f.name);
    }
    if (!usedBy.empty())
        return Status::fail(FileError::Other, 0, "the course setting is used by a tournament file");

    // Later settings move down by one: their files follow them first.
    std::vector<const FileBytes*> done;
    // Writes each file already rewritten back to its bytes as read; failures of this restore are
    // not reported.
    auto putBack = [&ws, &done] {
        for (const FileBytes* f : done)
            (void)rewriteTournamentFile(ws, f->name, f->before);
    };
    for (const FileBytes& f : files) {
        // Files with no record past n are left untouched.
        if (f.after == f.before)
            continue;
        if (Status s = rewriteTournamentFile(ws, f.name, f.after); !s) {
            putBack();
            return s;
        }
        // `done` points into `files`, which is not resized from here on, so the pointers stay
        // valid.
        done.push_back(&f);
    }
    // The record goes only after every file follows; if deleting it fails, the files are put back.
    if (Status s = delete_course(ws, n); !s) {
        putBack();
        return s;
    }
    // The attached number shifts the same way: 5 becomes 4 when 3 is deleted.
    if (ws.courseNumber > n)
        --ws.courseNumber;
    else if (ws.courseNumber == n)
        ws.courseNumber = 0; // an empty file had it; it names no setting now
    return Status::ok();
}

} // namespace fairlog
