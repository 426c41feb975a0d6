/*
 * Decides whether the file layer may write a path, from two process-wide sources: an optional
 * WritePort pointer, swapped atomically, and a registry of folders opened read-only, guarded by a
 * mutex. writeAllowed asks the registry first and the port second, so a read-only folder's refusal
 * wins over the port's error number.
 */
#include "data/WritePort.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <mutex>
#include <vector>

namespace fairlog {
namespace {

namespace fs = std::filesystem;

// Mail and FTP write their logs off the screen's thread.
std::atomic<const WritePort*> installed{nullptr};

struct ReadOnlyFolders {
    std::mutex mutex;
    std::vector<fs::path> folders;
    // Kept true while the list is non-empty, so inReadOnlyFolder can answer false without taking
    // the lock.
    std::atomic<bool> any{false};
};

ReadOnlyFolders& readOnlyFolders()
{
    static ReadOnlyFolders registry;
    return registry;
}

// The folder a path lies in, as the lock names it: absolute and normal.
fs::path folderOf(const fs::path& path)
{
    std::error_code ec;
    const fs::path full = path.is_absolute() ? path : fs::absolute(path, ec);
    return full.lexically_normal().parent_path();
}

} // namespace

void installWritePort(const WritePort* port)
{
    installed.store(port);
}

int writeRefusal(const fs::path& path)
{
    const WritePort* port = installed.load();
    return port ? port->refusal(path) : 0;
}

void markReadOnlyFolder(const fs::path& folder)
{
    ReadOnlyFolders& r = readOnlyFolders();
    const std::lock_guard<std::mutex> hold(r.mutex);
    // Each call adds an entry, so a folder marked twice stays read-only until it has been unmarked
    // twice.
    r.folders.push_back(folder.lexically_normal());
    r.any.store(true);
}

void unmarkReadOnlyFolder(const fs::path& folder)
{
    ReadOnlyFolders& r = readOnlyFolders();
    const std::lock_guard<std::mutex> hold(r.mutex);
    const auto at = std::find(r.folders.begin(), r.folders.end(), folder.lexically_normal());
    if (at != r.folders.end())
        r.folders.erase(at);
    r.any.store(!r.folders.empty());
}

bool inReadOnlyFolder(const fs::path& path)
{
    ReadOnlyFolders& r = readOnlyFolders();
    if (!r.any.load())
        return false;
    // Worked out before the lock is taken, since making a path absolute reads the working
    // directory.
    const fs::path folder = folderOf(path);
    const std::lock_guard<std::mutex> hold(r.mutex);
    for (const fs::path& f : r.folders) {
        std::error_code ec;
        // Equivalence catches the same folder spelled differently, such as through a link; an
        // error, such as a folder that does not exist, counts as no match.
        if (f == folder || fs::equivalent(f, folder, ec))
            return true;
    }
    return false;
}

Status writeAllowed(const fs::path& path)
{
    if (inReadOnlyFolder(path)) {
        const fs::path folder = folderOf(path);
        Status refused = Status::fail(FileError::ReadOnlyFolder, EROFS, {}, folder.string());
        refused.detail = fileErrorMessage(refused);
        return refused;
    }
    if (const int refused = writeRefusal(path))
        return statusFromErrno(refused, path.string());
    return Status::ok();
}

} // namespace fairlog
