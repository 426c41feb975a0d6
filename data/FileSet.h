#pragma once

#include "data/Status.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace fairlog {

// The journal of a file set being replaced, in the data folder, and the
// ending of each new file waiting beside the one it replaces.
inline constexpr const char* kFileSetJournalName = "fairlog.journal";
inline constexpr const char* kFileSetSuffix = ".fairlog-new";

// Files of one folder replaced together (a restore: the tournament, course
// and settings files): every new file is first written whole beside its
// target ("NAME.fairlog-new"), then the journal naming them is put in place,
// then each is moved over its target and the journal goes. Until the journal
// is in place nothing has changed; once it is, the set is finished even when
// the program is stopped on the way (settleFileSet). Files that already hold
// their new bytes are left alone. Each pair is a plain file name and its bytes.
Status replaceFileSet(const std::filesystem::path& folder,
                      const std::vector<std::pair<std::string, std::string>>& files);

// When the folder is opened: a replacement that got as far as its journal is
// finished, one that did not is undone (its new files removed). Empty when
// the folder holds no unfinished set; else what was done, in words. Only
// whoever holds the folder's lock may call it.
std::string settleFileSet(const std::filesystem::path& folder);

} // namespace fairlog
