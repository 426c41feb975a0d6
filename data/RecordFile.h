#pragma once

#include "data/Status.h"

#include <cstddef>
#include <filesystem>
#include <string>

namespace fairlog {

// A random-access file of fixed-length records, numbered from 1. It keeps the
// number of the record last read or written (the current record), and a read
// beyond the end yields no bytes, which the codec turns into an empty record.
class RecordFile {
public:
    explicit RecordFile(std::size_t recordSize);
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    // Opens for reading and writing, creating an empty file when there is none.
    Status open(const std::filesystem::path& path);
    void close();
    bool isOpen() const { return fd_ >= 0; }
    const std::filesystem::path& path() const { return path_; }

    // Length div record size: a trailing partial record is not counted.
    int count() const;

    // Bytes of record n; empty when n is beyond the end or the read fails.
    std::string read(int n);
    Status write(int n, const std::string& bytes);
    Status append(const std::string& bytes) { return write(count() + 1, bytes); }
    // Flushes what was written to the disk.
    Status sync();

    int current() const { return current_; }
    std::size_t recordSize() const { return recordSize_; }

private:
    std::size_t recordSize_;
    int fd_ = -1;
    int current_ = 0;
    std::filesystem::path path_;
};

// Copies `path` into `backup` (replacing it), then rewrites `path` without
// record n. The new file is written beside the old one and moved into place
// only when complete and flushed, so an interruption leaves either the old
// or the new file, never a half one. The caller closes its handle first.
Status compactWithout(const std::filesystem::path& path, std::size_t recordSize, int n,
                      const std::filesystem::path& backup);

// Writes `bytes` to `path` through a temporary file moved into place.
Status writeWholeFile(const std::filesystem::path& path, const std::string& bytes);
Status readWholeFile(const std::filesystem::path& path, std::string& bytes);

Status statusFromErrno(int err, const std::string& what);

} // namespace fairlog
