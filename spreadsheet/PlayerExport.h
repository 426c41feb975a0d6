#pragma once

#include "data/Status.h"

#include <filesystem>
#include <string>

namespace fairlog {

class Dialogs;
class Workspace;

// Every player of the open tournament file in record order, with the columns
// the import reads (so an export imported into an empty file gives the same
// players): UTF-8 with the byte-order mark spreadsheets look for, comma
// separated, quoted where needed, CR LF line ends. No cell is run as a
// formula by a spreadsheet (formulaSafe), and a postcode or phone number
// with a leading zero stays text (keptAsText); the import reads both back.
std::string playersCsv(Workspace& ws);

// One row per scored player (a gross total above 0) in record order: name,
// flight, handicap, the 18 gross and 18 net hole scores (blank for a hole not
// played), the gross and net totals in whole strokes, and the Callaway and
// quota values where a run has stored them.
std::string scoresCsv(Workspace& ws);

// Writes `content` to `path` through the safe write for files the user asks
// for: never over one of the club's data files (FileError::ClubFile); a file
// that already holds exactly these bytes is left alone.
Status writeCsvFile(const std::filesystem::path& path, const std::string& content);

// The menu commands: write the file and say how it went. True when written.
bool exportPlayers(Workspace& ws, Dialogs& dialogs, const std::filesystem::path& path);
bool exportScores(Workspace& ws, Dialogs& dialogs, const std::filesystem::path& path);

} // namespace fairlog
