#include "data/WritePort.h"

#include <atomic>

namespace fairlog {
namespace {

// Mail and FTP write their logs off the screen's thread.
std::atomic<const WritePort*> installed{nullptr};

} // namespace

void installWritePort(const WritePort* port)
{
    installed.store(port);
}

int writeRefusal(const std::filesystem::path& path)
{
    const WritePort* port = installed.load();
    return port ? port->refusal(path) : 0;
}

} // namespace fairlog
