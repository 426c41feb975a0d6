#pragma once

#include <filesystem>
#include <memory>
#include <string>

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
// folder. The lock is a file in the folder naming the process number, the
// program and the host, written whole through the safe write (so it is never
// found empty) and held with the system's own lock on the file for as long
// as the program lives. A lock file that no process holds (its program ended,
// however it ended), or one that is empty or unreadable, is taken over.
// Held until the object goes.
class FolderLock {
public:
    FolderLock();
    ~FolderLock();
    FolderLock(FolderLock&&) noexcept;
    FolderLock& operator=(FolderLock&&) noexcept;

    // Takes the lock of `folder`. False when another program or command holds
    // it, or the lock cannot be made; refusal() then says so in words. A
    // folder whose directory cannot be written is opened for reading only:
    // take() succeeds, readOnly() is true, and every write to a file of the
    // folder is refused (FileError::ReadOnlyFolder) while the object lives.
    bool take(const std::filesystem::path& folder);
    bool held() const;
    bool readOnly() const { return readOnly_; }
    const std::string& refusal() const { return refusal_; }
    // The name of the program holding the lock when take() failed ("fairlog",
    // "fairlog-cli"); empty when unknown.
    const std::string& holder() const { return holder_; }

private:
    void release();

    struct Held;
    std::unique_ptr<Held> held_;
    std::filesystem::path readOnlyFolder_;
    bool readOnly_ = false;
    std::string refusal_;
    std::string holder_;
};

// The sentence for a data folder that is opened for reading only.
std::string readOnlyFolderText(const std::filesystem::path& folder);

} // namespace fairlog
