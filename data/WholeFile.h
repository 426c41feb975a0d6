#pragma once

#include "data/Status.h"

#include <filesystem>
#include <string>
#include <vector>

namespace fairlog {

Status readWholeFile(const std::filesystem::path& path, std::string& bytes);

// Writes `bytes` as the whole of `path`: into a new file beside it, put on
// the disk, then moved into place, so an interruption leaves either the old
// or the new file, never a half one. A file that already holds exactly these
// bytes is not written again. The new file keeps the old one's permissions.
Status writeWholeFile(const std::filesystem::path& path, const std::string& bytes);

// The new file of an unfinished safe write ends in this; one left behind by
// an interrupted write is removed the next time the data folder is opened.
inline constexpr const char* kUnfinishedSuffix = ".fairlog-tmp";

// Removes every unfinished safe write left in `folder`; the names removed.
// Only whoever holds the folder's lock may call it, so no write of another
// program is in progress there.
std::vector<std::string> removeUnfinishedWrites(const std::filesystem::path& folder);

// Removes the file at `path`.
Status removeFile(const std::filesystem::path& path);

} // namespace fairlog
