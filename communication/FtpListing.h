#pragma once

#include "data/FileNames.h"

#include <string>
#include <vector>

namespace fairlog {

struct FtpEntry {
    std::string name;
    bool folder = false;
};

// Entries of a machine listing (MLSD): "type=dir;size=0; name" lines. The
// folder itself and its parent are left out.
std::vector<FtpEntry> parseMlsd(const std::string& text);

// Entries of a LIST answer in the Unix ("drwxr-xr-x 2 u g 0 Jan 1 10:00 name")
// or the DOS ("01-01-24  10:00AM  <DIR>  name") layout.
std::vector<FtpEntry> parseList(const std::string& text);

// The lines of the remote list: folders first (with "/" appended), then the
// files, each group in the server's order.
std::vector<std::string> listingLines(const std::vector<FtpEntry>& entries);

// An absolute remote path for `path` seen from folder `cwd` ("/" based):
// "..", "." and repeated slashes are resolved.
std::string resolveRemotePath(const std::string& cwd, const std::string& path);

// The parent folder of an absolute path ("/" stays "/").
std::string parentRemotePath(const std::string& path);

// Names that stand as local file names pass isPlainFileName (data/FileNames.h).

} // namespace fairlog
