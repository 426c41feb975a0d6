#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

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
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t file = 0;
    std::int64_t length = 0;
    bool sameFile(const FileIdentity& other) const { return device == other.device && file == other.file; }
};

// Of the file an open handle reads and writes; nothing when it cannot be told.
std::optional<FileIdentity> identityOf(QFileDevice& file);
// Of the file a path names now; nothing when there is none.
std::optional<FileIdentity> identityOf(const std::filesystem::path& path);

// A descriptor that becomes readable when the user presses Ctrl+C or the
// system asks the process to stop (SIGINT, SIGTERM), so a long-running
// command can end cleanly from its event loop; -1 when it cannot be set up.
// The first call installs the handlers.
int stopRequestDescriptor();

} // namespace fairlog
