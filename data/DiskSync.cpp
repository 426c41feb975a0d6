#include "data/DiskSync.h"

#include <QFileDevice>
#include <QtGlobal>

#if defined(Q_OS_WIN)
#include <io.h>
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace fairlog {

bool syncToDisk(QFileDevice& file)
{
    if (!file.isOpen() || !file.flush())
        return false;
    const int fd = file.handle();
    if (fd < 0)
        return false;
#if defined(Q_OS_WIN)
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    return handle != INVALID_HANDLE_VALUE && FlushFileBuffers(handle) != 0;
#else
    int result = 0;
#if defined(Q_OS_DARWIN)
    // fsync leaves the data in the drive's cache on this system.
    result = ::fcntl(fd, F_FULLFSYNC);
    if (result != 0)
        result = ::fsync(fd);
#elif defined(Q_OS_LINUX)
    result = ::fdatasync(fd);
#else
    result = ::fsync(fd);
#endif
    // Devices and pipes cannot be synced, and have nothing to lose.
    return result == 0 || errno == EINVAL;
#endif
}

} // namespace fairlog
