/*
 * Wraps the operating-system calls the data layer needs in one portable set of functions: forcing
 * written bytes to the device, telling which file a handle or path stands for, taking an exclusive
 * lock without waiting, giving a file a second name without replacing anything, checking process
 * numbers, and turning SIGINT and SIGTERM into a readable descriptor. Each function is built
 * twice, once on the Windows API and once on POSIX calls, and Q_OS_WIN chooses between them at
 * compile time. The only state the functions share is the stop pipe, which the first call to
 * stopRequestDescriptor creates and the signal handler writes to.
 */
#include "data/DiskSync.h"

#include <QFileDevice>
#include <QtGlobal>

#if defined(Q_OS_WIN)
#include <io.h>
#include <windows.h>
#else
#include <cerrno>
#include <cstdio>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fairlog {

// Qt's flush only hands its own buffer to the system, so the platform call afterwards is what
// pushes the system's cache to the device. A closed file, a failed flush or a file without a
// descriptor gives false.
bool syncToDisk(QFileDevice& file)
{
    if (!file.isOpen() || !file.flush())
        return false;
    const int fd = file.handle();
    if (fd < 0)
        return false;
#if defined(Q_OS_WIN)
    // The C runtime descriptor Qt reports is turned into the Win32 handle that FlushFileBuffers
    // needs.
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    return handle != INVALID_HANDLE_VALUE && FlushFileBuffers(handle) != 0;
#else
    int result = 0;
#if defined(Q_OS_DARWIN)
    // fsync leaves the data in the drive's cache on this system.
    result = ::fcntl(fd, F_FULLFSYNC);
    // Where F_FULLFSYNC is refused, plain fsync is tried so the call can still succeed.
    if (result != 0)
        result = ::fsync(fd);
#elif defined(Q_OS_LINUX)
    // fdatasync writes the data and only the metadata needed to read it back.
    result = ::fdatasync(fd);
#else
    result = ::fsync(fd);
#endif
    // Devices and pipes cannot be synced, and have nothing to lose.
    return result == 0 || errno == EINVAL;
#endif
}

#if defined(Q_OS_WIN)

namespace {

// The volume serial number and the 64-bit file index stand in for device and inode. For example,
// index high 1 and low 2 give (1 << 32) | 2 = 4294967298. modified and changed stay 0 here.
std::optional<FileIdentity> identityOfHandle(HANDLE handle)
{
    BY_HANDLE_FILE_INFORMATION info;
    if (handle == INVALID_HANDLE_VALUE || !GetFileInformationByHandle(handle, &info))
        return std::nullopt;
    FileIdentity id;
    id.device = info.dwVolumeSerialNumber;
    id.file = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    id.length =
        static_cast<std::int64_t>((static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
    return id;
}

} // namespace

std::optional<FileIdentity> identityOf(QFileDevice& file)
{
    const int fd = file.handle();
    if (fd < 0)
        return std::nullopt;
    return identityOfHandle(reinterpret_cast<HANDLE>(_get_osfhandle(fd)));
}

std::optional<FileIdentity> identityOf(const std::filesystem::path& path)
{
    // Opening for no access at all shares with every other user of the file.
    HANDLE handle = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return std::nullopt;
    auto id = identityOfHandle(handle);
    // The handle is closed whether or not the information could be read.
    CloseHandle(handle);
    return id;
}

HandleLock lockWithoutWaiting(QFileDevice& file)
{
    const int fd = file.handle();
    if (fd < 0)
        return HandleLock::Unsupported;
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    OVERLAPPED at{};
    // One byte at offset 0 is locked. LOCKFILE_FAIL_IMMEDIATELY makes the call return at once
    // instead of waiting.
    if (LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at))
        return HandleLock::Taken;
    // ERROR_LOCK_VIOLATION means another handle holds the lock. Any other failure is reported as
    // Unsupported.
    return GetLastError() == ERROR_LOCK_VIOLATION ? HandleLock::Held : HandleLock::Unsupported;
}

int linkWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to)
{
    // CreateHardLinkW takes the new name first, so `to` precedes `from`. It fails rather than
    // replace an existing `to`.
    if (CreateHardLinkW(to.c_str(), from.c_str(), nullptr))
        return 0;
    const DWORD e = GetLastError();
    if (e == ERROR_ALREADY_EXISTS || e == ERROR_FILE_EXISTS)
        return EEXIST;
    // A file system without links: a move that never replaces.
    if (MoveFileExW(from.c_str(), to.c_str(), 0))
        return 0;
    // MoveFileExW without MOVEFILE_REPLACE_EXISTING fails when `to` exists, and that failure maps
    // to EEXIST. Every other failure becomes EIO.
    const DWORD moved = GetLastError();
    return moved == ERROR_ALREADY_EXISTS || moved == ERROR_FILE_EXISTS ? EEXIST : EIO;
}

std::int64_t thisProcess()
{
    return static_cast<std::int64_t>(GetCurrentProcessId());
}

bool processRuns(std::int64_t pid)
{
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (!process)
        return GetLastError() == ERROR_ACCESS_DENIED;
    DWORD code = 0;
    // An ended process can still be opened while handles to it remain; its exit code tells it
    // apart from STILL_ACTIVE.
    const bool runs = GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
    CloseHandle(process);
    return runs;
}

std::string programOf(std::int64_t pid)
{
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (!process)
        return {};
    wchar_t path[MAX_PATH];
    DWORD size = MAX_PATH;
    const bool known = QueryFullProcessImageNameW(process, 0, path, &size);
    CloseHandle(process);
    if (!known)
        return {};
    // size now holds the number of characters written. stem drops the folder and the extension, so
    // C:\Apps\fairlog.exe gives fairlog.
    std::string name = std::filesystem::path(std::wstring(path, size)).stem().string();
    return name;
}

#else

namespace {

// Times become nanoseconds since 1970. For example, 5 s and 250 ns give 5 * 1000000000 + 250 =
// 5000000250.
FileIdentity identityFrom(const struct stat& st)
{
    FileIdentity id;
    id.device = static_cast<std::uint64_t>(st.st_dev);
    id.file = static_cast<std::uint64_t>(st.st_ino);
    id.length = static_cast<std::int64_t>(st.st_size);
    constexpr std::int64_t kNano = 1000000000;
    id.modified = static_cast<std::int64_t>(st.st_mtim.tv_sec) * kNano + st.st_mtim.tv_nsec;
    id.changed = static_cast<std::int64_t>(st.st_ctim.tv_sec) * kNano + st.st_ctim.tv_nsec;
    return id;
}

} // namespace

std::optional<FileIdentity> identityOf(QFileDevice& file)
{
    const int fd = file.handle();
    struct stat st {};
    // A negative descriptor and a failing fstat both give nothing.
    if (fd < 0 || ::fstat(fd, &st) != 0)
        return std::nullopt;
    return identityFrom(st);
}

std::optional<FileIdentity> identityOf(const std::filesystem::path& path)
{
    struct stat st {};
    // stat follows symbolic links, so a link reports the identity of its target.
    if (::stat(path.c_str(), &st) != 0)
        return std::nullopt;
    return identityFrom(st);
}

HandleLock lockWithoutWaiting(QFileDevice& file)
{
    const int fd = file.handle();
    if (fd < 0)
        return HandleLock::Unsupported;
    // LOCK_NB makes flock fail with EWOULDBLOCK instead of waiting. The system drops the lock when
    // the process ends.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return HandleLock::Taken;
    return errno == EWOULDBLOCK ? HandleLock::Held : HandleLock::Unsupported;
}

int linkWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to)
{
    // link fails with EEXIST rather than replace `to`.
    if (::link(from.c_str(), to.c_str()) == 0)
        return 0;
    const int linkError = errno;
    // Only errors meaning "this file system cannot make links" fall through to renaming. EEXIST
    // and every other error are returned unchanged.
    if (linkError == EEXIST || (linkError != EPERM && linkError != EOPNOTSUPP && linkError != EXDEV &&
                                linkError != EMLINK && linkError != ENOTSUP))
        return linkError;
    // A file system without links (a memory stick): a move that never replaces.
#if defined(Q_OS_LINUX) && defined(RENAME_NOREPLACE)
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    // EINVAL or ENOSYS mean RENAME_NOREPLACE is not available here, so the check-then-rename below
    // is used instead.
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
#endif
    struct stat st {};
    // lstat also sees a dangling symbolic link at `to`, which stat would report as absent.
    if (::lstat(to.c_str(), &st) == 0)
        return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

std::int64_t thisProcess()
{
    return static_cast<std::int64_t>(::getpid());
}

bool processRuns(std::int64_t pid)
{
    // A pid of 0 or below, or one that does not fit pid_t, would make kill address a process group
    // or some other process. Such numbers therefore count as not running.
    if (pid <= 0 || pid != static_cast<pid_t>(pid))
        return false;
    // Signal 0 only checks that the process exists. EPERM means it exists but belongs to another
    // user.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

std::string programOf(std::int64_t pid)
{
#if defined(Q_OS_LINUX)
    char target[4096];
    const std::string link = "/proc/" + std::to_string(pid) + "/exe";
    // readlink adds no terminator, so the returned length n bounds the string.
    const ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
    if (n <= 0)
        return {};
    std::string path(target, static_cast<std::size_t>(n));
    // A program file replaced while it runs.
    const std::string deleted = " (deleted)";
    // For example, /usr/bin/fairlog (deleted) becomes /usr/bin/fairlog, and the function returns
    // fairlog.
    if (path.size() > deleted.size() && path.compare(path.size() - deleted.size(), deleted.size(), deleted) == 0)
        path.resize(path.size() - deleted.size());
    return std::filesystem::path(path).filename().string();
#else
    (void)pid;
    // On other Unix systems the name is reported as empty, meaning it cannot be told.
    return {};
#endif
}

#endif

#if defined(Q_OS_WIN)

int stopRequestDescriptor()
{
    // Windows gets no stop descriptor, so -1 is returned.
    return -1;
}

#else

namespace {
// Index 0 is the read end and index 1 the write end. Both are -1 until stopRequestDescriptor makes
// the pipe, and the signal handler shares them.
int stopPipe[2] = {-1, -1};

extern "C" void noteStopRequest(int)
{
    // errno is saved and restored so the code the signal interrupted does not see the write's
    // errno.
    const int saved = errno;
    const char byte = 1;
    // Only what a signal handler may do: one write to the pipe.
    [[maybe_unused]] const auto n = ::write(stopPipe[1], &byte, 1);
    errno = saved;
}
} // namespace

int stopRequestDescriptor()
{
    // Later calls return the same read end without installing the handlers again.
    if (stopPipe[0] >= 0)
        return stopPipe[0];
    // The write end is made non-blocking so that, once the pipe is full, the handler's write fails
    // instead of blocking. Both ends close on exec so child programs do not inherit them.
    if (::pipe(stopPipe) != 0)
        return -1;
    ::fcntl(stopPipe[1], F_SETFL, O_NONBLOCK);
    ::fcntl(stopPipe[0], F_SETFD, FD_CLOEXEC);
    ::fcntl(stopPipe[1], F_SETFD, FD_CLOEXEC);
    struct sigaction action {};
    action.sa_handler = noteStopRequest;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets slow system calls interrupted by the signal resume instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
    return stopPipe[0];
}

#endif

} // namespace fairlog
