#include "data/UserSession.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include <malloc.h>
#include <pwd.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace fairlog {

std::filesystem::path userRuntimeFolder(const std::filesystem::path& tempDir)
{
    const uid_t uid = getuid();
    const passwd* pw = getpwuid(uid);
    const std::string user = pw && pw->pw_name ? std::string(pw->pw_name) : std::to_string(uid);
    const std::filesystem::path folder = tempDir / ("runtime-" + user);
    ::mkdir(folder.c_str(), 0700); // an existing folder is checked below
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != uid)
        return {}; // not ours
    if ((st.st_mode & 0777) != 0700 && ::chmod(folder.c_str(), 0700) != 0)
        return {};
    return folder;
}

std::string readUnshownLine(std::ostream& promptTo, const std::string& prompt)
{
    std::string line;
    if (::isatty(STDIN_FILENO)) {
        promptTo << prompt << std::flush;
        termios before{};
        const bool quiet = ::tcgetattr(STDIN_FILENO, &before) == 0;
        if (quiet) {
            termios silent = before;
            silent.c_lflag &= ~static_cast<tcflag_t>(ECHO);
            ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &silent);
        }
        std::getline(std::cin, line);
        if (quiet)
            ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &before);
        promptTo << "\n";
    } else {
        std::getline(std::cin, line);
    }
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.pop_back();
    return line;
}

void keepFreedMemoryForReuse()
{
    // Blocks up to 32 MB (the most glibc takes) come from the heap, and what
    // is freed stays there for the next file-sized buffer.
    ::mallopt(M_MMAP_THRESHOLD, 32 << 20);
    ::mallopt(M_TRIM_THRESHOLD, 256 << 20);

    // The heap grows 64 MB at a time, and that room is asked for on huge
    // pages. A 5,000-player file, its decoded records and the page written
    // from them then cost a few hundred page faults instead of 7,000, which
    // took a third of such a job. Untouched room costs no memory, and where
    // huge pages are off (or another allocator owns the heap, as under the
    // address sanitizer) nothing changes.
    ::mallopt(M_TOP_PAD, 64 << 20);
    const auto heapEnd = [] { return reinterpret_cast<std::uintptr_t>(::sbrk(0)); };
    const std::uintptr_t before = heapEnd();
    void* volatile grown = std::malloc(1 << 20);
    std::free(grown);
    constexpr std::uintptr_t kHugePage = 2 << 20;
    const std::uintptr_t from = (before + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t to = heapEnd() & ~(kHugePage - 1);
    if (to > from)
        ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

std::filesystem::path ownProgramFolder()
{
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self.parent_path();
}

std::string replaceProcessWith(const std::filesystem::path& program, char** argv)
{
    ::execv(program.c_str(), argv);
    return std::strerror(errno);
}

} // namespace fairlog
