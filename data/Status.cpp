#include "data/Status.h"

#include <QFileDevice>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

namespace fairlog {

std::string fileErrorMessage(const Status& status)
{
    switch (status.error) {
    case FileError::None: return {};
    case FileError::BadName: return "Bad Filename!";
    case FileError::NotFound: return "File Not Found!";
    case FileError::AlreadyOpen: return "File Already Open!";
    case FileError::AlreadyExists: return "Filename in Use!";
    case FileError::Other: break;
    }
    if (status.number == 0)
        return {};
    return "Error #" + std::to_string(status.number);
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
    return Status::fail(e, err, what + ": " + std::strerror(err));
}

Status statusOf(const QFileDevice& file, int systemError, const std::string& what)
{
    if (systemError != 0)
        return statusFromErrno(systemError, what);
    const std::string words = what + ": " + file.errorString().toStdString();
    const auto kind = file.error();
    if (kind == QFileDevice::OpenError && !QFileInfo::exists(file.fileName()))
        return Status::fail(FileError::NotFound, ENOENT, words);
    // Qt's error kinds start at 1; any failure must carry a number to be shown.
    return Status::fail(FileError::Other, kind == QFileDevice::NoError ? EIO : static_cast<int>(kind), words);
}

} // namespace fairlog
