/*
 * Returns a per-user folder under tempDir, created if absent, only when it is a real folder owned
 * by this user with mode 0700; otherwise an empty path.
 */
#include "data/UserFolder.h"

#include <string>

#include <pwd.h>
#include <sys/stat.h>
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
    // lstat is used so a symbolic link at that name is refused.
    if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != uid)
        return {}; // not ours
    if ((st.st_mode & 0777) != 0700 && ::chmod(folder.c_str(), 0700) != 0)
        return {};
    return folder;
}

} // namespace fairlog
