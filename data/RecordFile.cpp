#include "data/RecordFile.h"

#include "data/DiskSync.h"

#include <QFile>
#include <cerrno>

namespace fairlog {

RecordFile::RecordFile(std::size_t recordSize) : recordSize_(recordSize), file_(std::make_unique<QFile>())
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
    file_->setFileName(path);
    // Unbuffered: every record goes straight to the file, as other programs
    // sharing it expect, and a read always sees the latest bytes.
    errno = 0;
    if (file_->open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return Status::ok();
    const Status failed = statusOf(*file_, errno, path.string());
    if (file_->open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return Status::ok();
    return failed;
}

void RecordFile::close()
{
    file_->close();
}

bool RecordFile::isOpen() const
{
    return file_->isOpen();
}

int RecordFile::count() const
{
    if (!file_->isOpen())
        return 0;
    return static_cast<int>(static_cast<std::size_t>(file_->size()) / recordSize_);
}

std::string RecordFile::read(int n)
{
    if (n < 1)
        return {};
    current_ = n;
    if (!file_->isOpen())
        return {};
    const qint64 at = static_cast<qint64>(n - 1) * static_cast<qint64>(recordSize_);
    if (!file_->seek(at))
        return {};
    std::string bytes(recordSize_, '\0');
    std::size_t got = 0;
    while (got < recordSize_) {
        const qint64 r = file_->read(bytes.data() + got, static_cast<qint64>(recordSize_ - got));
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
    if (!file_->isOpen())
        return Status::fail(FileError::Other, EBADF, path_.string() + ": file is not open");
    if (!file_->isWritable())
        return Status::fail(FileError::Other, EACCES, path_.string() + ": the file may only be read");
    const qint64 at = static_cast<qint64>(n - 1) * static_cast<qint64>(recordSize_);
    errno = 0;
    if (!file_->seek(at))
        return statusOf(*file_, errno, path_.string());
    std::size_t put = 0;
    while (put < recordSize_) {
        errno = 0;
        const qint64 r = file_->write(bytes.data() + put, static_cast<qint64>(recordSize_ - put));
        if (r <= 0)
            return statusOf(*file_, errno, path_.string());
        put += static_cast<std::size_t>(r);
    }
    return Status::ok();
}

Status RecordFile::sync()
{
    if (!file_->isOpen())
        return Status::ok();
    errno = 0;
    if (!syncToDisk(*file_))
        return statusOf(*file_, errno, path_.string());
    return Status::ok();
}

bool file_exists(const std::filesystem::path& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly);
}

Status checkReadWrite(const std::filesystem::path& path)
{
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        return statusOf(file, errno, path.string());
    return Status::ok();
}

} // namespace fairlog
