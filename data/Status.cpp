/*
 * Turns file failures into Status values and Status values into the words the screens show.
 * statusFromErrno and statusOf classify a system errno or, lacking one, Qt's file error into a
 * FileError kind plus a number, keeping the full path in detail and only the file name in file;
 * fileErrorMessage then picks a fixed text by kind, or for Other builds a sentence from the number
 * through inWords.
 */
#include "data/Status.h"

#include <QFileDevice>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace fairlog {
namespace {

// The system's words for an error number, starting in lower case so they
// read on in a sentence.
std::string systemWords(int number)
{
    std::string words = std::strerror(number);
    // Only the first letter is lowered, and not when the second is also a capital, so a word in
    // all capitals keeps its case.
    if (!words.empty() && words[0] >= 'A' && words[0] <= 'Z' && !(words.size() > 1 && words[1] >= 'A' && words[1] <= 'Z'))
        words[0] = static_cast<char>(words[0] - 'A' + 'a');
    return words;
}

std::string inWords(const Status& status)
{
    const std::string file = status.file.empty() ? std::string("the file") : status.file;
    switch (status.number) {
    case EACCES:
    case EPERM:
    case EROFS: return file + " is read-only";
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return file + " could not be written: the disk is full";
    case EFBIG: return file + " could not be written: the file would be too large";
    case EIO: return file + " could not be read or written: the disk reported an error";
    case EISDIR: return file + " is a folder, not a file";
    case EBUSY:
    case ETXTBSY: return file + " is in use by another program";
    case EMFILE:
    case ENFILE: return file + " could not be opened: too many files are open";
    case EBADF: return file + " is not open";
    default: break;
    }
    // Numbers without a plain sentence fall back to the system's own words after the file name.
    return file + ": " + systemWords(status.number);
}

} // namespace

std::string fileNameOf(const std::string& path)
{
    std::string name = std::filesystem::path(path).filename().string();
    // A path ending in a separator has no file name part, so the whole path is used.
    return name.empty() ? path : name;
}

std::string fileErrorMessage(const Status& status)
{
    switch (status.error) {
    case FileError::None: return {};
    case FileError::BadName: return "Bad Filename!";
    case FileError::NotFound: return "File Not Found!";
    case FileError::AlreadyOpen: return "File Already Open!";
    case FileError::AlreadyExists: return "Filename in Use!";
    case FileError::Changed:
        return (status.file.empty() ? std::string("The file") : status.file) +
               " was changed by another program since it was opened; nothing was written. It has been "
               "opened again as it is now.";
    case FileError::Damaged:
        return (status.file.empty() ? std::string("The file") : status.file) +
               " is damaged and no copy of it could be kept aside, so nothing is written to it.";
    case FileError::ClubFile:
        return (status.file.empty() ? std::string("The file") : status.file) +
               " is one of the club's data files; choose another name";
    case FileError::ReadOnlyFolder:
        return "The folder " + status.file + " cannot be written; files are shown but nothing can be changed";
    case FileError::TooManyPlayers:
        return (status.file.empty() ? std::string("The tournament file") : status.file) +
               " would hold more than 32,767 players, the most a tournament file can hold; nothing was changed";
    case FileError::Other: break;
    }
    // An Other status without a number has nothing to say and shows no message.
    if (status.number == 0)
        return {};
    return inWords(status);
}

Status tooManyPlayers(const std::string& fileName)
{
    Status s = Status::fail(FileError::TooManyPlayers, EFBIG, {}, fileName);
    // No system words exist for this refusal, so detail carries the message itself.
    s.detail = fileErrorMessage(s);
    return s;
}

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
    return Status::fail(e, err, what + ": " + std::strerror(err), fileNameOf(what));
}

Status statusOf(const QFileDevice& file, int systemError, const std::string& what)
{
    if (systemError != 0)
        return statusFromErrno(systemError, what);
    const std::string words = what + ": " + file.errorString().toStdString();
    const auto kind = file.error();
    // Reported as NotFound with ENOENT so the screen shows "File Not Found!" rather than Qt's
    // text.
    if (kind == QFileDevice::OpenError && !QFileInfo::exists(file.fileName()))
        return Status::fail(FileError::NotFound, ENOENT, words, fileNameOf(what));
    // Without the system's number, Qt's kind of error decides the words.
    const int number = kind == QFileDevice::PermissionsError ? EACCES : EIO;
    // A PermissionsError becomes EACCES and reads "is read-only"; every other kind reads as a disk
    // error through EIO.
    return Status::fail(FileError::Other, number, words, fileNameOf(what));
}

} // namespace fairlog
