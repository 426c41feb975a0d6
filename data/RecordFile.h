#pragma once

#include "data/Status.h"
// Whole-file reads and safe writes are the other half of the file layer.
#include "data/WholeFile.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

class QFile;

namespace fairlog {

// A random-access file of fixed-length records, numbered from 1. It keeps the
// number of the record last read or written (the current record), and a read
// beyond the end yields no bytes, which the codec turns into an empty record.
// Other programs may have the file open at the same time; nothing is locked.
class RecordFile {
public:
    explicit RecordFile(std::size_t recordSize);
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    // Opens for reading and writing, creating an empty file when there is
    // none; a file that may only be read is opened for reading, and writes
    // then report their failure.
    Status open(const std::filesystem::path& path);
    void close();
    bool isOpen() const;
    const std::filesystem::path& path() const { return path_; }

    // Length div record size: a trailing partial record is not counted.
    int count() const;

    // Bytes of record n; empty when n is beyond the end or the read fails.
    std::string read(int n);
    Status write(int n, const std::string& bytes);
    Status append(const std::string& bytes) { return write(count() + 1, bytes); }
    // Puts what was written on the disk itself.
    Status sync();

    int current() const { return current_; }
    std::size_t recordSize() const { return recordSize_; }

private:
    std::size_t recordSize_;
    std::unique_ptr<QFile> file_;
    int current_ = 0;
    std::filesystem::path path_;
};

// True when a file of that name can be opened for reading.
bool file_exists(const std::filesystem::path& path);

// Ok when the existing file at `path` can be opened for reading and writing.
Status checkReadWrite(const std::filesystem::path& path);

} // namespace fairlog
