#include "data/RecordFile.h"

#include "data/DiskSync.h"
#include "data/WritePort.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace fairlog {
namespace {

// How long a file must have gone unwritten before it was read for its times
// to stand for its bytes: well beyond the coarsest file system clock (two
// seconds on FAT).
constexpr std::int64_t kSettled = 3'000'000'000; // nanoseconds

std::int64_t nowOnFileClock()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace

RecordFile::RecordFile(std::size_t recordSize) : recordSize_(recordSize), file_(std::make_unique<QFile>())
{
}

RecordFile::~RecordFile()
{
    close();
}

Status RecordFile::open(const std::filesystem::path& path)
{
    return openFile(path, nullptr);
}

Status RecordFile::openFile(const std::filesystem::path& path, std::string* known)
{
    close();
    path_ = path;
    current_ = 0;
    writtenGeneration_ = 0;
    settled_.reset();
    damage_.reset();
    writesRefused_.reset();
    checkedForWrite_ = false;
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
    if (known && static_cast<std::int64_t>(known->size()) == length_) {
        // Just written here: the disk holds these bytes.
        bytes_ = std::move(*known);
        ++generation_;
        writtenGeneration_ = generation_;
    } else {
        readHeld();
    }
    checkWholeRecords();
    return Status::ok();
}

void RecordFile::readHeld()
{
    settled_.reset();
    const std::int64_t began = nowOnFileClock();
    // Read or compared through to the end: the held bytes are the disk's.
    auto heldAsOnDisk = [&] {
        const auto id = identityOf(*file_);
        if (id && id->length == static_cast<std::int64_t>(bytes_.size()) && id->modified != 0 &&
            id->modified < began - kSettled)
            settled_ = id;
    };
    // Usually the disk holds what is held here: the file is compared piece by
    // piece, and only a file found different is read anew, whole.
    const std::size_t size = static_cast<std::size_t>(std::max<qint64>(file_->size(), 0));
    std::size_t same = 0;
    if (size == bytes_.size() && file_->seek(0)) {
        std::string piece(std::min<std::size_t>(size, 256 * 1024), '\0');
        while (same < size) {
            const std::size_t want = std::min(piece.size(), size - same);
            const qint64 r = file_->read(piece.data(), static_cast<qint64>(want));
            if (r <= 0 || std::memcmp(piece.data(), bytes_.data() + same, static_cast<std::size_t>(r)) != 0)
                break;
            same += static_cast<std::size_t>(r);
        }
        if (same == size) {
            heldAsOnDisk();
            return;
        }
    }
    std::string now(size, '\0');
    std::size_t got = 0;
    if (file_->seek(0)) {
        while (got < now.size()) {
            const qint64 r = file_->read(now.data() + got, static_cast<qint64>(now.size() - got));
            if (r <= 0)
                break;
            got += static_cast<std::size_t>(r);
        }
    }
    now.resize(got);
    if (now != bytes_) {
        bytes_ = std::move(now);
        ++generation_;
    }
    if (got == size)
        heldAsOnDisk();
}

bool RecordFile::untouchedSinceRead()
{
    if (!settled_)
        return false;
    const auto id = identityOf(*file_);
    return id && *id == *settled_;
}

std::string RecordFile::readFromDisk(int n)
{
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

void RecordFile::hold(int n, const std::string& bytes)
{
    settled_.reset();
    const std::size_t at = static_cast<std::size_t>(n - 1) * recordSize_;
    if (bytes_.size() < at + recordSize_)
        bytes_.resize(at + recordSize_, '\0');
    bytes_.replace(at, recordSize_, bytes);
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
        else {
            length_ = whole;
            bytes_.resize(static_cast<std::size_t>(whole));
            settled_.reset();
        }
    }
    if (!d.kept)
        writesRefused_ = failure(FileError::Damaged, 0, "damaged, and no copy could be kept aside");
    damage_ = std::move(d);
}

void RecordFile::close()
{
    file_->close();
    bytes_.clear();
    bytes_.shrink_to_fit();
    settled_.reset();
    ++generation_;
}

bool RecordFile::isOpen() const
{
    return file_->isOpen();
}

int RecordFile::count() const
{
    if (!file_->isOpen())
        return 0;
    const std::size_t length = operations_ > 0 ? bytes_.size() : static_cast<std::size_t>(file_->size());
    return static_cast<int>(length / recordSize_);
}

std::string_view RecordFile::view(int n)
{
    if (n < 1)
        return {};
    current_ = n;
    if (!file_->isOpen())
        return {};
    const std::size_t at = static_cast<std::size_t>(n - 1) * recordSize_;
    if (operations_ == 0) {
        // Outside an operation the disk says what the record holds now.
        const std::string now = readFromDisk(n);
        if (now.empty())
            return {};
        if (at + recordSize_ > bytes_.size() || bytes_.compare(at, recordSize_, now) != 0) {
            hold(n, now);
            ++generation_;
        }
    }
    // A partial trailing record is not a record.
    if (at + recordSize_ > bytes_.size())
        return {};
    return std::string_view(bytes_).substr(at, recordSize_);
}

std::string RecordFile::read(int n)
{
    return std::string(view(n));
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
    // Within an operation the file is checked before its first write only.
    if (operations_ == 0 || !checkedForWrite_) {
        if (Status same = stillTheSameFile(); !same)
            return same;
        checkedForWrite_ = operations_ > 0;
    }
    // Nothing changes: nothing is written, so a file that may only be read
    // serves every operation that stores what it already holds.
    if (n <= count() && view(n) == bytes)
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
            // A part written still counts in the length the file now has,
            // and what is held is what the disk now holds.
            length_ = std::max<std::int64_t>(length_, file_->size());
            readHeld();
            return failed;
        }
        put += static_cast<std::size_t>(r);
    }
    hold(n, bytes);
    length_ = std::max<std::int64_t>(length_, at + static_cast<std::int64_t>(recordSize_));
    return Status::ok();
}

Status RecordFile::replaceWhole(std::string bytes)
{
    const std::filesystem::path path = path_;
    const int current = current_;
    // The open handle would keep the old file; it is opened again on
    // whichever file is in place afterwards.
    close();
    const Status written = replaceWholeFile(path, bytes);
    const Status reopened = openFile(path, written ? &bytes : nullptr);
    current_ = current;
    return written ? reopened : written;
}

Status RecordFile::replaceHeldWhole(int from, const std::function<bool(int n, char* record)>& update)
{
    std::string bytes = std::move(bytes_);
    bytes_.clear();
    settled_.reset();
    const std::size_t records = bytes.size() / recordSize_;
    for (std::size_t i = from > 1 ? static_cast<std::size_t>(from - 1) : 0; i < records; ++i)
        (void)update(static_cast<int>(i) + 1, bytes.data() + i * recordSize_);
    // On failure the file is read again: the disk still holds the old bytes.
    return replaceWhole(std::move(bytes));
}

RecordFile::Operation::Operation(RecordFile& file) : file_(file)
{
    if (file_.operations_++ == 0) {
        file_.checkedForWrite_ = false;
        if (file_.isOpen() && !file_.untouchedSinceRead())
            file_.readHeld();
    }
}

RecordFile::Operation::~Operation()
{
    --file_.operations_;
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
