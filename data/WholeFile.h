#pragma once

#include "data/Status.h"

#include <filesystem>
#include <string>

namespace fairlog {

Status readWholeFile(const std::filesystem::path& path, std::string& bytes);

// Writes `bytes` as the whole of `path`: into a new file beside it, put on
// the disk, then moved into place, so an interruption leaves either the old
// or the new file, never a half one. A file that already holds exactly these
// bytes is not written again.
Status writeWholeFile(const std::filesystem::path& path, const std::string& bytes);

} // namespace fairlog
