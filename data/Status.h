#pragma once

#include <string>
#include <utility>

class QFileDevice;

namespace fairlog {

// What a file or record operation reports back. The code follows the
// categories the screens turn into messages; `detail` carries the system's
// own words and the full path for logs.
enum class FileError {
    None = 0,
    BadName,       // "Bad Filename!"
    NotFound,      // "File Not Found!"
    AlreadyOpen,   // "File Already Open!"
    AlreadyExists, // "Filename in Use!"
    Changed,       // the file on disk is no longer the one opened (replaced or resized by another program)
    Damaged,       // a damaged file that could not be kept aside, so it is not written
    ClubFile,      // an output named like one of the club's data files: refused, nothing written
    ReadOnlyFolder, // the data folder cannot be written: it was opened for reading only (`file` is the folder)
    TooManyPlayers, // a tournament file would hold more players than its records can number
    Other,         // said in words from the error number
};

// Every status must be looked at: a write that fails unheard loses data.
struct [[nodiscard]] Status {
    FileError error = FileError::None;
    int number = 0; // the system's error number (errno), else Qt's kind of file error
    std::string detail;
    std::string file; // the file's own name ("CLUB.TNT"), for the messages

    static Status ok() { return {}; }
    static Status fail(FileError e, int number = 0, std::string detail = {}, std::string file = {})
    {
        return Status{e, number, std::move(detail), std::move(file)};
    }
    explicit operator bool() const { return error == FileError::None; }
};

// A tournament file holds at most this many players: the records number
// their playing-group slots, and the settings count men and ladies, in 16
// bits.
inline constexpr int kMaxPlayers = 32767;
// The refusal when `fileName` would hold more.
Status tooManyPlayers(const std::string& fileName);

// The message the screens show for a failed status; empty for success and
// for an unnumbered "other" error, which is not reported. The four named
// kinds keep their short texts ("File Not Found!"); every other failure
// names the file and says what happened in words ("CLUB.TNT is read-only",
// "CLUB.TNT could not be written: the disk is full").
std::string fileErrorMessage(const Status& status);

// A failure with the system's error number (errno values: ENOENT is "not
// found", EEXIST "in use", ENAMETOOLONG and EINVAL a bad name). `what` is the
// path of the file concerned.
Status statusFromErrno(int err, const std::string& what);

// A failed operation on `file`. `systemError` is the errno the operation left
// (0 when the platform sets none); without one, Qt's kind of error decides.
Status statusOf(const QFileDevice& file, int systemError, const std::string& what);

// The file name part of a path, as messages name files.
std::string fileNameOf(const std::string& path);

} // namespace fairlog
