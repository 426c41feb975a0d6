#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

class QFileDevice;

namespace fairlog {

// Puts what was written to `file` on the disk itself, not only in the
// system's cache, so it survives a power cut. This file and DiskSync.cpp
// (with UserSession, the user's runtime folder and terminal) are the one
// place in the program that knows which operating system it runs on.
bool syncToDisk(QFileDevice& file);

// Which file on the disk an open handle or a path stands for, and its length.
// Two identities of the same file compare equal in `device` and `file`; a file
// replaced by another under the same name (moved into place, or deleted and
// made again) does not.
// `modified` and `changed` are the times of the last write to the contents and
// of the last change of any kind (nanoseconds since 1970, UTC); 0 where the
// platform does not tell them.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t file = 0;
    std::int64_t length = 0;
    std::int64_t modified = 0;
    std::int64_t changed = 0;
    bool sameFile(const FileIdentity& other) const { return device == other.device && file == other.file; }
    bool operator==(const FileIdentity&) const = default;
};

// Of the file an open handle reads and writes; nothing when it cannot be told.
std::optional<FileIdentity> identityOf(QFileDevice& file);
// Of the file a path names now; nothing when there is none.
std::optional<FileIdentity> identityOf(const std::filesystem::path& path);

// The system's own lock on an open file, which it lets go when the process
// ends, however it ends. Taken: this handle holds it now; Held: another
// handle (of this or another process) holds it; Unsupported: the file system
// keeps no such locks.
enum class HandleLock { Taken, Held, Unsupported };
HandleLock lockWithoutWaiting(QFileDevice& file);

// Gives the file `from` the further name `to` unless something is there
// already: 0, or the error number (EEXIST when `to` exists).
int linkWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to);

// This process's number; whether process `pid` runs on this machine; the file
// name of its program ("fairlog"), empty when it cannot be told.
std::int64_t thisProcess();
bool processRuns(std::int64_t pid);
std::string programOf(std::int64_t pid);

// A descriptor that becomes readable when the user presses Ctrl+C or the
// system asks the process to stop (SIGINT, SIGTERM), so a long-running
// command can end cleanly from its event loop; -1 when it cannot be set up.
// The first call installs the handlers.
int stopRequestDescriptor();

} // namespace fairlog
