#include "data/WholeFile.h"

#include "data/DataFolder.h"
#include "data/DiskSync.h"
#include "data/FileSet.h"
#include "data/Workspace.h"
#include "data/WritePort.h"

#include <QFile>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>

namespace fairlog {
namespace {

namespace fs = std::filesystem;

QString qPath(const fs::path& path)
{
    return QString::fromStdU16String(path.u16string());
}

std::string folded(std::string s)
{
    for (char& ch : s)
        if (ch >= 'A' && ch <= 'Z')
            ch = static_cast<char>(ch - 'A' + 'a');
    return s;
}

bool endsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

bool isAlphanumeric(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The file name a path ends in once "." and ".." parts and trailing
// separators are gone ("D/CLUB.TNT/." names CLUB.TNT).
std::string lastName(const fs::path& path)
{
    fs::path normal = path.lexically_normal();
    while (!normal.empty() && !normal.has_filename() && normal.has_parent_path() && normal != normal.root_path())
        normal = normal.parent_path();
    return normal.filename().string();
}

// What a safe save of the system's libraries leaves of a file it did not
// finish: the file's name, a dot and six random letters and digits
// ("CLUB.TNT.Ab12Cd"). A tag of one kind only (".backup", ".202406") is a
// name a user gave, and is kept.
bool isUnfinishedSave(const std::string& name)
{
    if (name.size() < 8 || name[name.size() - 7] != '.')
        return false;
    bool lower = false, upper = false, digit = false;
    for (std::size_t i = name.size() - 6; i < name.size(); ++i) {
        const char c = name[i];
        lower = lower || (c >= 'a' && c <= 'z');
        upper = upper || (c >= 'A' && c <= 'Z');
        digit = digit || (c >= '0' && c <= '9');
        if (!isAlphanumeric(c))
            return false;
    }
    if (static_cast<int>(lower) + static_cast<int>(upper) + static_cast<int>(digit) < 2)
        return false;
    const std::string base = name.substr(0, name.size() - 7);
    const std::string ext = folded(fs::path(base).extension().string());
    return isClubDataFileName(base) || ext == ".htm" || ext == ".html" || ext == ".csv" || ext == ".pdf";
}

Status clubFileRefusal(const std::string& name)
{
    Status refused = Status::fail(FileError::ClubFile, 0, {}, name);
    refused.detail = fileErrorMessage(refused);
    return refused;
}

} // namespace

Status createUnfinished(const fs::path& path, QFile& file)
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    Status failed;
    for (int attempt = 0; attempt < 50; ++attempt) {
        std::string tag;
        for (int i = 0; i < 6; ++i)
            tag += kLetters[QRandomGenerator::global()->bounded(static_cast<int>(sizeof kLetters) - 1)];
        const fs::path candidate = path.parent_path() / (path.filename().string() + "." + tag + kUnfinishedSuffix);
        file.setFileName(qPath(candidate));
        errno = 0;
        // New only, so never through a link; unbuffered: a buffered write can
        // lose a failed flush (a full disk, a size limit) and still move a
        // cut file into place.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
            return Status::ok();
        failed = statusOf(file, errno, path.string());
        if (failed.error != FileError::AlreadyExists)
            return failed;
    }
    return failed;
}

Status putOnDisk(QFile& file, const std::string& bytes, const fs::path& path)
{
    std::size_t put = 0;
    while (put < bytes.size()) {
        errno = 0;
        const qint64 r = file.write(bytes.data() + put, static_cast<qint64>(bytes.size() - put));
        if (r <= 0)
            return statusOf(file, errno, path.string());
        put += static_cast<std::size_t>(r);
    }
    errno = 0;
    if (!syncToDisk(file))
        return statusOf(file, errno, path.string());
    return Status::ok();
}

Status readWholeFile(const fs::path& path, std::string& bytes)
{
    bytes.clear();
    QFile file(qPath(path));
    errno = 0;
    if (!file.open(QIODevice::ReadOnly))
        return statusOf(file, errno, path.string());
    // Room for the file as long as it is now, made once; one that grows
    // meanwhile is still read to its end.
    if (const qint64 length = file.size(); length > 0)
        bytes.reserve(static_cast<std::size_t>(length));
    char buf[65536];
    for (;;) {
        errno = 0;
        const qint64 r = file.read(buf, sizeof buf);
        if (r < 0)
            return statusOf(file, errno, path.string());
        if (r == 0)
            break;
        bytes.append(buf, static_cast<std::size_t>(r));
    }
    return Status::ok();
}

namespace {

// True when the file at `path` holds exactly `bytes`: the lengths are
// compared first, then the bytes piece by piece up to the first difference.
bool fileHolds(const fs::path& path, const std::string& bytes)
{
    QFile file(qPath(path));
    if (!file.open(QIODevice::ReadOnly) || file.size() != static_cast<qint64>(bytes.size()))
        return false;
    char buf[65536];
    std::size_t at = 0;
    for (;;) {
        const qint64 r = file.read(buf, sizeof buf);
        if (r <= 0)
            return r == 0 && at == bytes.size();
        const auto got = static_cast<std::size_t>(r);
        if (got > bytes.size() - at || std::memcmp(buf, bytes.data() + at, got) != 0)
            return false;
        at += got;
    }
}

} // namespace

namespace {

Status putInPlace(const fs::path& path, const std::string& bytes, NewFileAccess access, bool isFile)
{
    std::error_code ec;
    if (Status allowed = writeAllowed(path); !allowed)
        return allowed;

    QFile file;
    if (Status s = createUnfinished(path, file); !s)
        return s;
    auto discard = [&file](Status s) {
        file.close();
        file.remove();
        return s;
    };
    // A file for its owner only is closed to others before it holds anything.
    if (access == NewFileAccess::OwnerOnly &&
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return discard(statusOf(file, EACCES, path.string()));
    if (Status s = putOnDisk(file, bytes, path); !s)
        return discard(s);
    if (access == NewFileAccess::AsBefore && isFile)
        file.setPermissions(QFile::permissions(qPath(path)));
    file.close();
    // Moving into place replaces the old file (or a link) in one step.
    fs::rename(fs::path(file.fileName().toStdU16String()), path, ec);
    if (ec) {
        file.remove();
        return statusFromErrno(ec.value(), path.string());
    }
    return Status::ok();
}

// The entry itself, not what a link at it points to: a link is replaced.
bool isPlainFile(const fs::path& path)
{
    std::error_code ec;
    return fs::is_regular_file(fs::symlink_status(path, ec));
}

} // namespace

Status writeWholeFile(const fs::path& path, const std::string& bytes, NewFileAccess access)
{
    const bool isFile = isPlainFile(path);
    if (isFile && fileHolds(path, bytes))
        return Status::ok();
    return putInPlace(path, bytes, access, isFile);
}

Status replaceWholeFile(const fs::path& path, const std::string& bytes)
{
    return putInPlace(path, bytes, NewFileAccess::AsBefore, isPlainFile(path));
}

bool isClubDataFileName(const fs::path& path)
{
    const std::string name = folded(lastName(path));
    const std::string ext = folded(fs::path(name).extension().string());
    if (ext == ".tnt" || ext == ".bak" || ext == ".live" || name == kSettingsFileName || name == kCourseFileName ||
        name == kFolderLockName || name == kFileSetJournalName || endsWith(name, kFileSetSuffix))
        return true;
    // Copies of damaged files: "NAME.damaged", "NAME.damaged2" ...
    const std::size_t damaged = name.rfind(".damaged");
    return damaged != std::string::npos &&
           name.find_first_not_of("0123456789", damaged + 8) == std::string::npos;
}

Status writeOutputFile(const fs::path& path, const std::string& bytes)
{
    if (isClubDataFileName(path)) {
        const std::string name = lastName(path);
        return clubFileRefusal(name);
    }
    return writeWholeFile(path, bytes);
}

bool isDataFolder(const fs::path& folder)
{
    std::error_code ec;
    for (const char* name : {kSettingsFileName, kCourseFileName, kFolderLockName})
        if (fs::exists(fs::symlink_status(folder / name, ec)))
            return true;
    return false;
}

Status mayFetchInto(const fs::path& path)
{
    if (isClubDataFileName(path) && isDataFolder(path.parent_path().empty() ? fs::path(".") : path.parent_path())) {
        return clubFileRefusal(lastName(path));
    }
    return writeAllowed(path);
}

Status writeFetchedFile(const fs::path& path, const std::string& bytes)
{
    if (Status allowed = mayFetchInto(path); !allowed)
        return allowed;
    return writeWholeFile(path, bytes);
}

std::vector<std::string> removeUnfinishedWrites(const fs::path& folder)
{
    std::vector<std::string> removed;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code fileEc;
        if (!(endsWith(name, kUnfinishedSuffix) || isUnfinishedSave(name)) ||
            !fs::is_regular_file(it->symlink_status(fileEc)))
            continue;
        if (writeAllowed(it->path()) && fs::remove(it->path(), fileEc))
            removed.push_back(name);
    }
    return removed;
}

Status removeFile(const fs::path& path)
{
    if (Status allowed = writeAllowed(path); !allowed)
        return allowed;
    std::error_code ec;
    if (!fs::remove(path, ec))
        return ec ? statusFromErrno(ec.value(), path.string())
                  : Status::fail(FileError::NotFound, ENOENT, path.string(), fileNameOf(path.string()));
    return Status::ok();
}

} // namespace fairlog
