#pragma once

#include "data/FileNames.h"
#include "data/Status.h"

#include <filesystem>
#include <string>
#include <vector>

namespace fairlog {

class Dialogs;
class Workspace;

// Tournament file names in the data folder ("*.tnt" in any case), sorted
// alphabetically without regard to case.
std::vector<std::string> listTournamentFiles(const std::filesystem::path& dataDir);

// True when the data folder holds an entry of that name, compared without
// regard to case, so CLUB.TNT is taken by an existing club.tnt too.
bool tournamentNameTaken(const std::filesystem::path& dataDir, const std::string& name);

// Opens tournament file `name` of the data folder as the current one and
// builds its indexes, changing no record. On failure no tournament file is
// open and the current name is blank.
Status openTournamentAsIs(Workspace& ws, const std::string& name);

// Opens tournament file `name` of the data folder as the current one with
// course setting `courseNumber` attached: the number is written into every
// player record, each course handicap is computed again from the handicap
// index on that course's slope (allowance included), and the indexes and the
// settings counts are rebuilt. On failure no tournament file is open and the
// current name is blank. `dialogs`, when given, shows the busy pointer.
Status openTournament(Workspace& ws, const std::string& name, int courseNumber, Dialogs* dialogs = nullptr);

// Opens a tournament file with the course its records name (record 1's
// course_number; a number that no longer exists reads as an empty course).
// A file without players gets the first course of the course list.
Status openTournamentWithItsCourse(Workspace& ws, const std::string& name, Dialogs* dialogs = nullptr);
// The course the open tournament file's records name (record 1's
// course_number), or for a file without players the first of the course list.
int itsCourseNumber(Workspace& ws);

// Where a tournament file given on the command line lives: a bare name is a
// file of `dataDir`; a path in another folder makes that folder the data
// folder. status is BadName for a name that is not a plain "*.TNT" name and
// NotFound when no such file exists; dataDir is then `dataDir` unchanged.
struct TournamentLocation {
    std::filesystem::path dataDir;
    std::string fileName;
    Status status;
};
TournamentLocation openTournamentFromPath(const std::string& argument, const std::filesystem::path& dataDir);

// Shows the message for a failed file operation (warning, the program's name
// as caption); nothing for success or an unnumbered error.
void showFileError(Dialogs& dialogs, const Status& status);

// Shows what the workspace has to tell about the files it opened (a damaged
// file and the copy kept of it), one warning each.
void showNotices(Dialogs& dialogs, Workspace& ws);

} // namespace fairlog
