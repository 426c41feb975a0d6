#include "data/RecordFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fairlog {

Status statusFromErrno(int err, const std::string& what)
{
    FileError e = FileError::Other;
    switch (err) {
    case ENOENT: e = FileError::NotFound; break;
    case EEXIST: e = FileError::AlreadyExists; break;
    case ENAMETOOLONG:
    case EINVAL: e = FileError::BadName; break;
    default: break;
    }
    return Status::fail(e, err, what + ": " + std::strerror(err));
}

RecordFile::RecordFile(std::size_t recordSize) : recordSize_(recordSize)
{
}

RecordFile::~RecordFile()
{
    close();
}

Status RecordFile::open(const std::filesystem::path& path)
{
    close();
    path_ = path;
    current_ = 0;
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        // A read-only file can still be read; writes will then report failure.
        const int err = errno;
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd_ < 0)
            return statusFromErrno(err, path.string());
    }
    return Status::ok();
}

void RecordFile::close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

int RecordFile::count() const
{
    if (fd_ < 0)
        return 0;
    struct stat st {};
    if (::fstat(fd_, &st) != 0)
        return 0;
    return static_cast<int>(static_cast<std::size_t>(st.st_size) / recordSize_);
}

std::string RecordFile::read(int n)
{
    if (n < 1)
        return {};
    current_ = n;
    if (fd_ < 0)
        return {};
    std::string bytes(recordSize_, '\0');
    const off_t at = static_cast<off_t>(n - 1) * static_cast<off_t>(recordSize_);
    std::size_t got = 0;
    while (got < recordSize_) {
        const ssize_t r = ::pread(fd_, bytes.data() + got, recordSize_ - got, at + static_cast<off_t>(got));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            break;
        got += static_cast<std::size_t>(r);
    }
    // A partial trailing record is not a record.
    if (got < recordSize_)
        return {};
    return bytes;
}

Status RecordFile::write(int n, const std::string& bytes)
{
    if (n < 1 || bytes.size() != recordSize_)
        return Status::fail(FileError::BadName, 0, "bad record number or size");
    current_ = n;
    if (fd_ < 0)
        return Status::fail(FileError::Other, EBADF, "file is not open");
    const off_t at = static_cast<off_t>(n - 1) * static_cast<off_t>(recordSize_);
    std::size_t put = 0;
    while (put < recordSize_) {
        const ssize_t r = ::pwrite(fd_, bytes.data() + put, recordSize_ - put, at + static_cast<off_t>(put));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return statusFromErrno(r < 0 ? errno : EIO, path_.string());
        put += static_cast<std::size_t>(r);
    }
    return Status::ok();
}

Status RecordFile::sync()
{
    if (fd_ >= 0 && ::fsync(fd_) != 0 && errno != EINVAL && errno != EBADF)
        return statusFromErrno(errno, path_.string());
    return Status::ok();
}

Status readWholeFile(const std::filesystem::path& path, std::string& bytes)
{
    bytes.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return statusFromErrno(errno, path.string());
    char buf[65536];
    for (;;) {
        const ssize_t r = ::read(fd, buf, sizeof buf);
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0) {
            const int err = errno;
            ::close(fd);
            return statusFromErrno(err, path.string());
        }
        if (r == 0)
            break;
        bytes.append(buf, static_cast<std::size_t>(r));
    }
    ::close(fd);
    return Status::ok();
}

Status writeWholeFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::filesystem::path tmp = path;
    tmp += ".part";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return statusFromErrno(errno, tmp.string());
    std::size_t put = 0;
    while (put < bytes.size()) {
        const ssize_t r = ::write(fd, bytes.data() + put, bytes.size() - put);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0) {
            const int err = r < 0 ? errno : EIO;
            ::close(fd);
            ::unlink(tmp.c_str());
            return statusFromErrno(err, tmp.string());
        }
        put += static_cast<std::size_t>(r);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        const int err = errno;
        ::unlink(tmp.c_str());
        return statusFromErrno(err, tmp.string());
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(tmp.c_str());
        return statusFromErrno(err, path.string());
    }
    return Status::ok();
}

Status compactWithout(const std::filesystem::path& path, std::size_t recordSize, int n,
                      const std::filesystem::path& backup)
{
    std::string old;
    if (Status s = readWholeFile(path, old); !s)
        return s;
    const std::size_t records = old.size() / recordSize;
    std::string kept;
    kept.reserve(old.size());
    for (std::size_t i = 1; i <= records; ++i)
        if (static_cast<int>(i) != n)
            kept.append(old, (i - 1) * recordSize, recordSize);
    // The backup first: whatever happens next, one complete copy is on disk.
    if (Status s = writeWholeFile(backup, old); !s)
        return s;
    return writeWholeFile(path, kept);
}

} // namespace fairlog
