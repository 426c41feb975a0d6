#include "data/RecordFile.h"

#include "data/DiskSync.h"
#include "data/WritePort.h"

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
    damage_.reset();
    writesRefused_.reset();
    file_->setFileName(QString::fromStdU16String(path.u16string()));
    // Unbuffered: every record goes straight to the file, and a read always
    // sees the latest bytes.
    errno = 0;
    // In a folder opened for reading only nothing is made or written.
    if (inReadOnlyFolder(path)) {
        // A file that is not there reads as empty, and is not made.
        std::error_code ec;
        if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) {
            length_ = 0;
            return Status::ok();
        }
        if (!file_->open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            return statusOf(*file_, errno, path.string());
    } else if (!file_->open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
        const Status failed = statusOf(*file_, errno, path.string());
        if (!file_->open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            return failed;
    }
    length_ = file_->size();
    checkWholeRecords();
    return Status::ok();
}

void RecordFile::checkWholeRecords()
{
    const auto size = static_cast<std::int64_t>(recordSize_);
    if (length_ % size == 0)
        return;
    RecordFileDamage d;
    d.length = length_;
    d.wholeRecords = static_cast<int>(length_ / size);
    const std::filesystem::path copy = damagedCopyName(path_);
    d.keptAs = copy.filename().string();
    std::string bytes;
    d.kept = readWholeFile(path_, bytes);
    if (d.kept)
        d.kept = writeWholeFile(copy, bytes);
    if (d.kept && file_->isWritable()) {
        // The copy is safe on the disk: the file keeps its whole records only.
        const std::int64_t whole = d.wholeRecords * size;
        errno = 0;
        if (Status allowed = writeAllowed(path_); !allowed)
            d.kept = allowed;
        else if (!file_->resize(whole))
            d.kept = statusOf(*file_, errno, path_.string());
        else
            length_ = whole;
    }
    if (!d.kept)
        writesRefused_ = failure(FileError::Damaged, 0, "damaged, and no copy could be kept aside");
    damage_ = std::move(d);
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

Status RecordFile::failure(FileError e, int number, const std::string& words) const
{
    return Status::fail(e, number, path_.string() + ": " + words, path_.filename().string());
}

Status RecordFile::stillTheSameFile()
{
    const auto held = identityOf(*file_);
    const auto onDisk = identityOf(path_);
    if (held && onDisk && held->sameFile(*onDisk) && held->length == length_)
        return Status::ok();
    if (!held && onDisk)
        return Status::ok(); // the platform cannot tell; nothing to compare
    // Another program replaced, removed or resized the file: what this
    // program holds no longer says where a record lies. Open it again as it
    // is now (not making a removed one anew).
    const std::filesystem::path path = path_;
    close();
    if (onDisk)
        (void)open(path);
    return failure(FileError::Changed, 0, "changed by another program since it was opened");
}

Status RecordFile::write(int n, const std::string& bytes)
{
    if (n < 1 || bytes.size() != recordSize_)
        return Status::fail(FileError::BadName, 0, "bad record number or size");
    current_ = n;
    if (!file_->isOpen()) {
        if (Status allowed = writeAllowed(path_); !allowed)
            return allowed;
        return failure(FileError::Other, EBADF, "file is not open");
    }
    if (writesRefused_)
        return *writesRefused_;
    if (Status same = stillTheSameFile(); !same)
        return same;
    // Nothing changes: nothing is written, so a file that may only be read
    // serves every operation that stores what it already holds.
    if (n <= count() && read(n) == bytes)
        return Status::ok();
    current_ = n;
    if (Status allowed = writeAllowed(path_); !allowed)
        return allowed;
    if (!file_->isWritable())
        return failure(FileError::Other, EACCES, "the file may only be read");
    const qint64 at = static_cast<qint64>(n - 1) * static_cast<qint64>(recordSize_);
    errno = 0;
    if (!file_->seek(at))
        return statusOf(*file_, errno, path_.string());
    std::size_t put = 0;
    while (put < recordSize_) {
        errno = 0;
        const qint64 r = file_->write(bytes.data() + put, static_cast<qint64>(recordSize_ - put));
        if (r <= 0) {
            const Status failed = statusOf(*file_, errno, path_.string());
            // A part written still counts in the length the file now has.
            length_ = std::max<std::int64_t>(length_, file_->size());
            return failed;
        }
        put += static_cast<std::size_t>(r);
    }
    length_ = std::max<std::int64_t>(length_, at + static_cast<std::int64_t>(recordSize_));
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
    QFile file(QString::fromStdU16String(path.u16string()));
    return file.open(QIODevice::ReadOnly);
}

Status checkReadWrite(const std::filesystem::path& path)
{
    QFile file(QString::fromStdU16String(path.u16string()));
    errno = 0;
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        return statusOf(file, errno, path.string());
    return Status::ok();
}

std::filesystem::path damagedCopyName(const std::filesystem::path& path)
{
    const std::string base = path.filename().string() + ".damaged";
    std::filesystem::path candidate = path.parent_path() / base;
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(candidate, ec) && n < 10000; ++n)
        candidate = path.parent_path() / (base + std::to_string(n));
    return candidate;
}

} // namespace fairlog
