#include "data/WholeFile.h"

#include <QFile>
#include <QSaveFile>
#include <cerrno>

namespace fairlog {

Status readWholeFile(const std::filesystem::path& path, std::string& bytes)
{
    bytes.clear();
    QFile file(path);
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

Status writeWholeFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::string present;
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec) && readWholeFile(path, present) && present == bytes)
        return Status::ok();

    // QSaveFile writes beside the target, syncs to disk on commit and only
    // then moves the new file into place; on any failure the target is left
    // as it was and the new file removed.
    QSaveFile file(QString::fromStdU16String(path.u16string()));
    errno = 0;
    // Unbuffered: a buffered QSaveFile can lose a failed flush (a full disk,
    // a size limit) and still commit a cut file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return statusOf(file, errno, path.string());
    std::size_t put = 0;
    while (put < bytes.size()) {
        errno = 0;
        const qint64 r = file.write(bytes.data() + put, static_cast<qint64>(bytes.size() - put));
        if (r <= 0)
            return statusOf(file, errno, path.string()); // the new file is discarded unused
        put += static_cast<std::size_t>(r);
    }
    errno = 0;
    if (!file.commit())
        return statusOf(file, errno, path.string());
    return Status::ok();
}

} // namespace fairlog
