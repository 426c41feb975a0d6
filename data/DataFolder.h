#pragma once

#include <filesystem>
#include <memory>
#include <string>

class QLockFile;

namespace fairlog {

// A folder the user named (on the command line): made absolute and normal,
// or a problem in words.
struct FolderChoice {
    std::filesystem::path path;
    std::string problem;
    bool missing = false; // well named, but not there
    explicit operator bool() const { return problem.empty(); }
};

// Checks a data folder given by the user: not empty, a folder that can be
// named from the working folder, and, when `mustExist`, there already.
FolderChoice checkedFolder(const std::string& given, bool mustExist = true);

// The working folder; a problem when it no longer exists.
FolderChoice workingFolder();

// `path` absolute, without "." and ".." parts or a trailing separator, with
// symbolic links resolved as far as the path exists.
std::filesystem::path normalPath(const std::filesystem::path& path, std::error_code& ec);

// True when both paths name the same folder (or file), however written.
bool samePlace(const std::filesystem::path& a, const std::filesystem::path& b);

// The lock file in the data folder.
inline constexpr const char* kFolderLockName = "fairlog.lock";

// The data folder's lock: one program or command at a time works on a data
// folder. The lock is a file in the folder holding the process number, the
// host and the program's name; a lock left by a process that died is taken
// over. Held until the object goes.
class FolderLock {
public:
    FolderLock();
    ~FolderLock();
    FolderLock(FolderLock&&) noexcept;
    FolderLock& operator=(FolderLock&&) noexcept;

    // Takes the lock of `folder`. False when another program or command holds
    // it, or the lock cannot be made; refusal() then says so in words. A
    // folder where no file can be made (read-only) is worked on without a
    // lock: nothing can be written there, by this program or another.
    bool take(const std::filesystem::path& folder);
    bool held() const;
    const std::string& refusal() const { return refusal_; }
    // The name of the program holding the lock when take() failed ("fairlog",
    // "fairlog-cli"); empty when unknown.
    const std::string& holder() const { return holder_; }

private:
    std::unique_ptr<QLockFile> lock_;
    std::string refusal_;
    std::string holder_;
};

} // namespace fairlog
