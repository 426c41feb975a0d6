#pragma once

#include <string>
#include <utility>

class QFileDevice;

namespace fairlog {

// What a file or record operation reports back. The code follows the
// categories the screens turn into messages; `detail` carries the system's
// own words for logs and "Error #" messages.
enum class FileError {
    None = 0,
    BadName,       // "Bad Filename!"
    NotFound,      // "File Not Found!"
    AlreadyOpen,   // "File Already Open!"
    AlreadyExists, // "Filename in Use!"
    Other,         // "Error #" + number
};

struct Status {
    FileError error = FileError::None;
    int number = 0; // the system's error number (errno), else Qt's kind of file error
    std::string detail;

    static Status ok() { return {}; }
    static Status fail(FileError e, int number = 0, std::string detail = {})
    {
        return Status{e, number, std::move(detail)};
    }
    explicit operator bool() const { return error == FileError::None; }
};

// The message the file screens show for a failed status; empty for success
// and for an "Error #" with number 0, which is not reported.
std::string fileErrorMessage(const Status& status);

// A failure with the system's error number (errno values: ENOENT is "not
// found", EEXIST "in use", ENAMETOOLONG and EINVAL a bad name).
Status statusFromErrno(int err, const std::string& what);

// A failed operation on `file`. `systemError` is the errno the operation left
// (0 when the platform sets none); without one, Qt's kind of error decides.
Status statusOf(const QFileDevice& file, int systemError, const std::string& what);

} // namespace fairlog
