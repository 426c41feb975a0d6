#pragma once

#include "data/DataFolder.h"
#include "data/Status.h"
#include "data/Workspace.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace fairlog::cli {

struct Invocation;

// What a command works on: its data folder, locked for as long as this lives
// so that no other program or command writes there meanwhile, the workspace
// on it and, once opened, the tournament file's plain name.
struct CommandFolder {
    std::filesystem::path path;
    FolderLock lock;
    std::unique_ptr<Workspace> ws;
    // The command is one operation on the folder's files (see
    // Workspace::Operation): they are read once and checked before writing.
    std::unique_ptr<Workspace::Operation> operation;
    std::string fileName;
    int exitCode = 0; // 0 when ready; otherwise the command's exit code, the reason said
    explicit operator bool() const { return exitCode == 0; }
};

// Checks `given` and takes the folder's lock (no workspace yet): exit code 2
// for a path that names no folder, 1 when it is missing, cannot be made
// (`create`: a missing folder is made) or another holds the lock.
CommandFolder takeDataFolder(const Invocation& call, const std::string& given, bool create = false);

// --data locked and read (start_load), with what the user should know about
// its files (damaged ones, what was kept aside) printed.
CommandFolder openDataFolder(const Invocation& call);

// What a command does with a file that holds no players: works on it, or
// refuses ("NAME.TNT holds no players", exit code 1).
enum class EmptyFile { Taken, Refused };

// --data locked and read, then the tournament file --file names (a plain name
// of the folder, or a path to a file in it however written) opened as it
// stands: no record changed, no handicap recomputed, what the user should
// know about it printed. `withItsCourse` attaches the course its records name
// (record 1's, or the first of the course list for an empty file; a number
// that names no setting reads as an empty course).
CommandFolder openTournamentAsItStands(const Invocation& call, bool withItsCourse,
                                       EmptyFile empty = EmptyFile::Taken);

// The same, the file opened as the results screen opens it: with course
// `course`, or the course its records name, each course handicap computed
// again.
CommandFolder openTournamentForResults(const Invocation& call, std::optional<int> course);

// A file the user asked for (--to pdf:FILE, --players FILE, a download) was
// not written: says why, and gives the exit code: 2 for a name of the club's
// data files, 1 for any other failure.
int outputFailure(const Invocation& call, const std::string& target, const Status& status);

// Text given on the command line that the club's files cannot hold (a letter
// outside Windows-1252) would be stored or matched as "?": the problem in
// words naming the option and the letters, or empty when all of it fits.
std::string unstorableText(const std::string& option, const std::string& value);

} // namespace fairlog::cli
