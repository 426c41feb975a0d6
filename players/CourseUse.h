#pragma once

#include "data/Status.h"

#include <string>
#include <vector>

namespace fairlog {

class Workspace;

// The tournament files of the data folder (in the order of the file list)
// with a player record attached to course setting `n`.
std::vector<std::string> filesUsingCourse(Workspace& ws, int n);

// Deletes course setting `n` without moving any tournament file to another
// course. A setting that a tournament file uses is not deleted: the status is
// FileError::Other with number 0 and the files named in `usedBy`. Otherwise
// the files attached to a later setting, whose record number goes down by one,
// are renumbered first (the open one included, and the current course number
// with it); when anything fails, every file is put back as it was.
Status deleteUnusedCourse(Workspace& ws, int n, std::vector<std::string>& usedBy);

} // namespace fairlog
