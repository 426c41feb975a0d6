/*
 * Drives the screen where a tournament file is picked, deleted or newly named, and a course
 * setting chosen. Choosing a course writes its number into the workspace and reads it at once.
 * Clicking a file opens it as is and selects the course its first player names. pressContinue then
 * opens the selected file with the chosen course, or creates the named one, and marks the
 * workspace loaded. escape puts back the open file's own course.
 */
#include "players/TournamentFileSelect.h"

#include "data/Dialogs.h"
#include "data/FixedText.h"
#include "data/Indexes.h"
#include "data/RecordFile.h"
#include "data/WholeFile.h"
#include "data/Workspace.h"

#include <system_error>

namespace fairlog {
namespace {

// Case-insensitive check of the last three characters: "golf.tnt" gives "TNT" and passes, and
// names shorter than three characters fail.
bool endsInTnt(const std::string& name)
{
    if (name.size() < 3)
        return false;
    std::string tail = name.substr(name.size() - 3);
    for (char& c : tail)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 32);
    return tail == "TNT";
}

} // namespace

TournamentFileSelect::TournamentFileSelect(Workspace& ws, Dialogs& dialogs) : ws_(ws), dialogs_(dialogs)
{
}

void TournamentFileSelect::open()
{
    selected_.clear();
    newName_.clear();
    refreshFiles();
    courses_ = courseEntries(ws_);
    // With no courses, the choice stays at -1, which pressContinue treats as no course setting.
    courseChoice_ = -1;
    if (!courses_.empty())
        chooseCourse(0);
}

void TournamentFileSelect::refreshFiles()
{
    files_ = listTournamentFiles(ws_.dataDir());
}

// A one-shot request: reading it clears it.
bool TournamentFileSelect::takeNewNameFocus()
{
    const bool wanted = focusNewName_;
    focusNewName_ = false;
    return wanted;
}

void TournamentFileSelect::chooseCourse(int index)
{
    if (index < 0 || index >= static_cast<int>(courses_.size()))
        return;
    courseChoice_ = index;
    const int n = courses_[static_cast<std::size_t>(index)].record;
    ws_.courseNumber = n;
    // A record of 0 or below sets the course number without reading a course.
    if (n > 0)
        ws_.readCourse(n);
}

void TournamentFileSelect::chooseCourseNumber(int record)
{
    // A file attached to a setting that is gone keeps the choice as it was.
    if (const int row = rowOfRecord(courses_, record); row >= 0)
        chooseCourse(row);
}

void TournamentFileSelect::clickFile(const std::string& name)
{
    selected_ = trimBlanks(name);
    const Status opened = openTournamentAsIs(ws_, selected_);
    // Notices are shown whether or not the open succeeded.
    showNotices(dialogs_, ws_);
    if (Status s = opened; !s) {
        showFileError(dialogs_, s);
        selected_.clear();
        refreshFiles();
        return;
    }
    // The first player record names the course the file is attached to.
    if (count_players(ws_) > 0)
        chooseCourseNumber(ws_.playerAt(1).course_number);
}

void TournamentFileSelect::leaveNewNameBox()
{
    selected_.clear();
    // Closed and unnamed: nothing may write to a file no longer selected.
    ws_.closeTournamentFile();
    ws_.tournamentName.clear();
}

void TournamentFileSelect::deleteFile()
{
    const std::string name = ws_.tournamentName;
    if (name.empty()) {
        dialogs_.beep();
        return;
    }
    if (dialogs_.ask("Are You Sure You Want To Delete " + name + "?", "Attention!", Dialogs::Buttons::YesNo,
                     Dialogs::Icon::Critical) != Dialogs::Answer::Yes)
        return;
    // The file is closed before its name is checked and before removal.
    ws_.closeTournamentFile();
    if (!isPlainFileName(name)) {
        showFileError(dialogs_, Status::fail(FileError::BadName, 0, name));
        return;
    }
    // On failure the tournament name stays set, so the file remains named.
    if (Status removed = removeFile(ws_.pathFor(name)); !removed) {
        showFileError(dialogs_, removed);
        refreshFiles();
        return;
    }
    ws_.tournamentName.clear();
    selected_.clear();
    refreshFiles();
}

TournamentFileSelect::Outcome TournamentFileSelect::pressContinue()
{
    const bool noNewName = trimBlanks(newName_).empty();
    // Selecting a file takes precedence over a typed new name, and a missing course matters only
    // when a new file would be made.
    if (noNewName && selected_.empty())
        return dialogs_.askYesNo("No File Selected. Exit Anyway?") ? Outcome::Leave : Outcome::Stay;
    if (courseChoice_ < 0 && !noNewName)
        return dialogs_.askYesNo("No Course Setting. Exit Anyway?") ? Outcome::Leave : Outcome::Stay;
    const bool done = !selected_.empty() ? openSelected() : createNew();
    if (!done)
        return Outcome::Stay;
    // Marked loaded only after the open or create succeeded.
    ws_.loaded = true;
    return Outcome::Opened;
}

bool TournamentFileSelect::openSelected()
{
    if (!endsInTnt(selected_)) {
        dialogs_.beep();
        return false;
    }
    // The file opens with the course currently chosen on the screen.
    const Status opened = openTournament(ws_, selected_, ws_.courseNumber, &dialogs_);
    showNotices(dialogs_, ws_);
    if (Status s = opened; !s) {
        showFileError(dialogs_, s);
        selected_.clear();
        refreshFiles();
        return false;
    }
    return true;
}

std::string TournamentFileSelect::newNamePreview() const
{
    if (trimBlanks(newName_).empty())
        return {};
    const auto name = completeTournamentName(newName_);
    if (!name)
        return "Not a file name: use up to 8 letters and digits";
    return "Makes " + *name;
}

bool TournamentFileSelect::createNew()
{
    if (trimBlanks(newName_).empty()) {
        dialogs_.beep();
        return false;
    }
    const auto name = completeTournamentName(newName_);
    if (!name) {
        showFileError(dialogs_, Status::fail(FileError::BadName, 0, newName_));
        focusNewName_ = true;
        return false;
    }
    // A taken name empties the box and asks for focus on it again.
    if (tournamentNameTaken(ws_.dataDir(), *name)) {
        dialogs_.message("Filename In Use", "Attention", Dialogs::Icon::Warning);
        newName_.clear();
        focusNewName_ = true;
        return false;
    }
    // A failed create leaves no file open and no name set.
    if (Status s = ws_.openTournamentFile(*name); !s) {
        ws_.closeTournamentFile();
        ws_.tournamentName.clear();
        showFileError(dialogs_, s);
        return false;
    }
    // A new file: empty indexes and counts of 0 in the settings.
    const Status counted = build_indexes(ws_);
    showNotices(dialogs_, ws_);
    refreshFiles();
    if (!counted) {
        showFileError(dialogs_, counted);
        return false;
    }
    return true;
}

void TournamentFileSelect::escape()
{
    // Choosing a course only attaches it through "Continue". Leaving with the
    // open file's records naming another course would make later entries
    // mix two courses in one file, so the file's own course becomes current.
    if (!ws_.hasTournamentFile() || count_players(ws_) == 0)
        return;
    const int attached = ws_.playerAt(1).course_number;
    if (attached == ws_.courseNumber)
        return;
    ws_.courseNumber = attached;
    // A course number outside 1..courseCount() leaves a default Course in the workspace.
    ws_.course = attached >= 1 && attached <= ws_.courseCount() ? ws_.courseAt(attached) : Course{};
}

} // namespace fairlog
