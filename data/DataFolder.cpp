/*
 * Turns folder names the user gives into absolute, normal paths, resolving relative ones against
 * the working folder, which workingFolder checks is still there. checkedFolder builds on
 * normalPath and states each problem in words; samePlace compares two normalized paths.
 */
#include "data/DataFolder.h"


namespace fairlog {

namespace fs = std::filesystem;

FolderChoice workingFolder()
{
    std::error_code ec;
    fs::path here = fs::current_path(ec);
    // An error, an empty path, or a path that is not a directory all count as the working folder
    // being gone.
    if (ec || here.empty() || !fs::is_directory(here, ec))
        return {{},
                "the working folder no longer exists; start from an existing folder or name the data folder",
                false};
    return {here, {}, false};
}

fs::path normalPath(const fs::path& path, std::error_code& ec)
{
    ec.clear();
    fs::path full = path;
    if (!full.is_absolute()) {
        const FolderChoice here = workingFolder();
        if (!here) {
            ec = std::make_error_code(std::errc::no_such_file_or_directory);
            return {};
        }
        full = here.path / path;
    }
    std::error_code canonicalEc;
    fs::path normal = fs::weakly_canonical(full, canonicalEc);
    // When weakly_canonical fails, the path is only tidied lexically and no links are resolved.
    if (canonicalEc)
        normal = full.lexically_normal();
    // "/club/" and "/club" are the same folder.
    if (!normal.has_filename() && normal.has_parent_path() && normal != normal.root_path())
        normal = normal.parent_path();
    return normal;
}

bool samePlace(const fs::path& a, const fs::path& b)
{
    std::error_code ea, eb;
    const fs::path na = normalPath(a, ea);
    const fs::path nb = normalPath(b, eb);
    if (ea || eb)
        return false;
    if (na == nb)
        return true;
    std::error_code ec;
    // Different text can still name one place through links; equivalent reports an error, read
    // here as false, when either path does not exist.
    return fs::equivalent(na, nb, ec) && !ec;
}

FolderChoice checkedFolder(const std::string& given, bool mustExist)
{
    if (given.empty())
        return {{}, "no data folder given (the folder name is empty)", false};
    if (given.find('\0') != std::string::npos)
        return {{}, "the data folder name holds a NUL character", false};
    std::error_code ec;
    const fs::path folder = normalPath(fs::path(given), ec);
    if (ec)
        return {
            {}, "the data folder " + given + " cannot be found: the working folder no longer exists", false};
    // The status of a missing path sets ec and a not-found status, so exists reads false rather
    // than the call failing.
    const fs::file_status st = fs::status(folder, ec);
    if (fs::exists(st) && !fs::is_directory(st))
        return {{}, "the data folder " + given + " is a file, not a folder", false};
    if (mustExist && !fs::exists(st))
        return {{}, "no data folder " + given, true};
    return {folder, {}, false};
}

} // namespace fairlog
