#pragma once

#include "data/Status.h"

#include <filesystem>

namespace fairlog {

// The file layer asks this port before it writes anything to the disk: a
// record, a whole file, a file kept aside, a file cut short or removed, the
// folder's lock. The program runs without one, and every write goes to the
// disk. Tests install one that refuses writes to chosen files with the
// system's error number a read-only file or folder or a full disk gives,
// which file modes cannot do for a test running as the administrator.
class WritePort {
public:
    virtual ~WritePort() = default;
    // The error number (EROFS, ENOSPC ...) a write to `path` fails with, or 0
    // to let it through.
    virtual int refusal(const std::filesystem::path& path) const = 0;
};

// Installs `port` for the whole program; nullptr takes it away again.
void installWritePort(const WritePort* port);

// What the installed port says about a write to `path`: 0 to write.
int writeRefusal(const std::filesystem::path& path);

// A data folder whose directory cannot be written is opened for reading only
// (FolderLock marks it for as long as it is held): no file in it is written,
// created, moved or removed by this program.
void markReadOnlyFolder(const std::filesystem::path& folder);
void unmarkReadOnlyFolder(const std::filesystem::path& folder);
bool inReadOnlyFolder(const std::filesystem::path& path);

// The one question every write asks first: ok, or why `path` may not be
// written now (a file of a folder opened read-only, FileError::ReadOnlyFolder;
// the installed port's refusal with its error number).
Status writeAllowed(const std::filesystem::path& path);

} // namespace fairlog
