#pragma once

#include "data/Status.h"

#include <filesystem>
#include <optional>
#include <string>

namespace fairlog {

class Workspace;

// Resets the player buffer to a new record: blank text, zero numbers.
void clear_player(Workspace& ws);

// True when a file of that name can be opened for reading.
bool file_exists(const std::filesystem::path& path);

// Removes player record n of the open tournament file. The file as it was is
// kept as "<stem>.bak"; the records after n move down by one; the indexes and
// counts are rebuilt, stamping the current course number into every record.
Status delete_player(Workspace& ws, int n);

// Removes course record n, keeping the course file as it was in "tntcrs.bak".
Status delete_course(Workspace& ws, int n);

// Closes and reopens the settings, course and tournament files so that what was
// written reaches the disk, and rereads the settings record.
void reopen_files(Workspace& ws);

// Rebuilds the five indexes and the men, ladies and group counts from the
// whole tournament file, then writes the settings record. With a course
// number, that number is written into every player record on the way.
void build_indexes(Workspace& ws, std::optional<int> stampCourseNumber = std::nullopt);

// The backup name of a tournament file: CLUB.TNT -> CLUB.bak.
std::string backupNameFor(const std::string& tournamentName);

} // namespace fairlog
