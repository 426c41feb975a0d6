#pragma once

class QFileDevice;

namespace fairlog {

// Puts what was written to `file` on the disk itself, not only in the
// system's cache, so it survives a power cut. The one place in the program
// that knows which operating system it runs on.
bool syncToDisk(QFileDevice& file);

} // namespace fairlog
