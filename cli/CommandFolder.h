#pragma once

#include "data/DataFolder.h"
#include "data/Status.h"

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

namespace fairlog {
class Workspace;
}

namespace fairlog::cli {

// A command's data folder: the --data path checked and made normal, and the
// folder's lock held for as long as the object lives, so no other program or
// command writes there meanwhile.
struct CommandFolder {
    std::filesystem::path path;
    FolderLock lock;
    int exitCode = 0; // 0 when ready; 2 for a path that names no folder, 1 when another holds the lock
    explicit operator bool() const { return exitCode == 0; }
};

// Checks `given` (--data) and takes the folder's lock; says why not on `err`
// ("fairlog-cli COMMAND: ..."). With `create`, a folder that is not there yet
// is made.
CommandFolder takeDataFolder(const std::string& given, const std::string& command, std::ostream& err,
                             bool create = false);

// start_load on the folder, then what the user should know about its files
// (damaged ones, what was kept aside) on `err`. False after saying why the
// folder cannot be used.
bool loadDataFolder(Workspace& ws, const std::string& command, std::ostream& err);

// Prints the workspace's waiting notices on `err`.
void printNotices(Workspace& ws, const std::string& command, std::ostream& err);

// The tournament file named by --file: a plain name of the data folder, or a
// path to a file in it however written ("./CLUB.TNT", "../club/CLUB.TNT").
// The plain file name, or nothing after saying why on `err`.
std::optional<std::string> tournamentInFolder(const std::string& file, const Workspace& ws,
                                              const std::string& command, std::ostream& err);

// start_load on the folder, then the tournament file named by --file opened
// as it stands (no record changed, no handicap recomputed), with what the user
// should know about it printed. The plain file name, or nothing after saying
// why on `err`.
std::optional<std::string> openTournamentAsItStands(Workspace& ws, const std::string& file,
                                                    const std::string& command, std::ostream& err);

// A file the user asked for (--to pdf:FILE, --players FILE, a download) was
// not written: says why on `err` ("fairlog-cli COMMAND: ..."), and gives the
// exit code: 2 for a name of the club's data files, 1 for any other failure.
int outputFailure(const std::string& command, const std::string& target, const Status& status,
                  std::ostream& err);

// Text given on the command line that the club's files cannot hold (a letter
// outside Windows-1252) would be stored or matched as "?": the problem in
// words naming the option and the letters, or empty when all of it fits.
std::string unstorableText(const std::string& option, const std::string& value);

} // namespace fairlog::cli
