#pragma once

#include <filesystem>

namespace fairlog {

// The user's private folder for a session's runtime files, where Qt makes its
// own when XDG_RUNTIME_DIR is not set: "runtime-USER" in `tempDir`, made
// (readable by the user alone) when missing. Empty when it is not a folder of
// the user's own (a link, another user's) or cannot be made private. With
// DiskSync, the one place in the program that knows the operating system.
std::filesystem::path userRuntimeFolder(const std::filesystem::path& tempDir);

} // namespace fairlog
