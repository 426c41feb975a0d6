#include "data/UserSession.h"

#include <cerrno>
#include <cstring>
#include <iostream>

#include <malloc.h>
#include <pwd.h>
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
    // Blocks up to 64 MB come from the heap and stay there when freed.
    constexpr int kKept = 64 << 20;
    ::mallopt(M_MMAP_THRESHOLD, kKept);
    ::mallopt(M_TRIM_THRESHOLD, kKept);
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
