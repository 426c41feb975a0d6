#pragma once

#include "data/Status.h"

#include <cstddef>
#include <filesystem>
#include <string>

namespace fairlog {

class Workspace;

// Removes player record n of the open tournament file. The file as it was is
// kept as "<stem>.bak"; the records after n move down by one; the indexes and
// counts are rebuilt, stamping the current course number into every record.
Status delete_player(Workspace& ws, int n);

// Removes course record n, keeping the course file as it was in "tntcrs.bak".
Status delete_course(Workspace& ws, int n);

// The backup name of a tournament file: CLUB.TNT -> CLUB.bak.
std::string backupNameFor(const std::string& tournamentName);

// Copies `path` into `backup` (replacing it), then rewrites `path` without
// record n. Both are whole-file safe writes, the backup complete before the
// file changes, so a failed step leaves the file as it was. The caller closes
// its handle first.
Status compactWithout(const std::filesystem::path& path, std::size_t recordSize, int n,
                      const std::filesystem::path& backup);

} // namespace fairlog
