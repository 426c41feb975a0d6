#include "data/WholeFile.h"

#include "data/DiskSync.h"
#include "data/WritePort.h"

#include <QFile>
#include <QRandomGenerator>
#include <cerrno>

namespace fairlog {
namespace {

namespace fs = std::filesystem;

QString qPath(const fs::path& path)
{
    return QString::fromStdU16String(path.u16string());
}

bool endsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// A new, empty file beside `path` that no one else uses: "<name>.<six
// letters>.fairlog-tmp".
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
        // Unbuffered: a buffered write can lose a failed flush (a full disk,
        // a size limit) and still move a cut file into place.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
            return Status::ok();
        failed = statusOf(file, errno, path.string());
        if (failed.error != FileError::AlreadyExists)
            return failed;
    }
    return failed;
}

} // namespace

Status readWholeFile(const fs::path& path, std::string& bytes)
{
    bytes.clear();
    QFile file(qPath(path));
    errno = 0;
    if (!file.open(QIODevice::ReadOnly))
        return statusOf(file, errno, path.string());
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

Status writeWholeFile(const fs::path& path, const std::string& bytes)
{
    std::string present;
    std::error_code ec;
    const bool exists = fs::is_regular_file(path, ec);
    if (exists && readWholeFile(path, present) && present == bytes)
        return Status::ok();
    if (const int refused = writeRefusal(path))
        return statusFromErrno(refused, path.string());

    QFile file;
    if (Status s = createUnfinished(path, file); !s)
        return s;
    auto discard = [&file](Status s) {
        file.close();
        file.remove();
        return s;
    };
    std::size_t put = 0;
    while (put < bytes.size()) {
        errno = 0;
        const qint64 r = file.write(bytes.data() + put, static_cast<qint64>(bytes.size() - put));
        if (r <= 0)
            return discard(statusOf(file, errno, path.string()));
        put += static_cast<std::size_t>(r);
    }
    errno = 0;
    if (!syncToDisk(file))
        return discard(statusOf(file, errno, path.string()));
    if (exists)
        file.setPermissions(QFile::permissions(qPath(path)));
    file.close();
    // Moving into place replaces the old file in one step.
    fs::rename(fs::path(file.fileName().toStdU16String()), path, ec);
    if (ec) {
        file.remove();
        return statusFromErrno(ec.value(), path.string());
    }
    return Status::ok();
}

std::vector<std::string> removeUnfinishedWrites(const fs::path& folder)
{
    std::vector<std::string> removed;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code fileEc;
        if (!endsWith(name, kUnfinishedSuffix) || !it->is_regular_file(fileEc))
            continue;
        if (writeRefusal(it->path()) == 0 && fs::remove(it->path(), fileEc))
            removed.push_back(name);
    }
    return removed;
}

Status removeFile(const fs::path& path)
{
    if (const int refused = writeRefusal(path))
        return statusFromErrno(refused, path.string());
    std::error_code ec;
    if (!fs::remove(path, ec))
        return ec ? statusFromErrno(ec.value(), path.string())
                  : Status::fail(FileError::NotFound, ENOENT, path.string(), fileNameOf(path.string()));
    return Status::ok();
}

} // namespace fairlog
