#include "players/TournamentFiles.h"

#include "data/AllPlayers.h"
#include "data/DataFolder.h"
#include "data/Dialogs.h"
#include "data/Indexes.h"
#include "data/RecordFile.h"
#include "data/Status.h"
#include "data/Workspace.h"
#include "scoring/Handicap.h"
#include "scoring/HandicapMethod.h"
#include "scoring/Retro.h"
#include "screens/ListEntry.h"

#include <algorithm>
#include <cerrno>
#include <optional>

namespace fairlog {
namespace {

namespace fs = std::filesystem;

std::string foldCase(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 32);
    return s;
}

bool lessIgnoringCase(const std::string& a, const std::string& b)
{
    const std::string fa = foldCase(a);
    const std::string fb = foldCase(b);
    return fa != fb ? fa < fb : a < b;
}

// The file must be there and be a file. One that may only be read opens:
// records are written only when they change, so opening, reports and
// listings work on it as long as nothing needs storing, and a write that is
// needed says the file is read-only.
Status checkTournamentFile(const fs::path& path)
{
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (!fs::exists(st))
        return Status::fail(FileError::NotFound, ENOENT, path.string(), fileNameOf(path.string()));
    if (!fs::is_regular_file(st))
        return Status::fail(FileError::BadName, 0, path.string() + " is not a file",
                            fileNameOf(path.string()));
    return Status::ok();
}

Status checkName(const std::string& name)
{
    if (!isPlainFileName(name) || !hasTournamentExtension(name))
        return Status::fail(FileError::BadName, 0, name);
    return Status::ok();
}

// A tournament file named through a link stands for the file the link leads
// to: its real folder and name. Nothing for a name that is no link.
std::optional<fs::path> linkTarget(const fs::path& path)
{
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(path, ec)))
        return std::nullopt;
    fs::path real = fs::canonical(path, ec);
    if (ec)
        return std::nullopt;
    return real;
}

// `name` of the data folder, with a link resolved: the real file's name when
// it lies in the same folder; a refusal when it lies elsewhere, since only
// the data folder is locked and written.
Status resolveInFolder(Workspace& ws, std::string& name)
{
    const auto real = linkTarget(ws.pathFor(name));
    if (!real)
        return Status::ok();
    if (!samePlace(real->parent_path(), ws.dataDir()))
        return Status::fail(FileError::BadName, 0,
                            name + " is a link to " + real->string() + ", which is not in the data folder",
                            name);
    name = real->filename().string();
    return checkName(name);
}

void leaveNoFileOpen(Workspace& ws)
{
    ws.closeTournamentFile();
    ws.tournamentName.clear();
}

} // namespace

std::vector<std::string> listTournamentFiles(const fs::path& dataDir)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(dataDir, ec), end; !ec && it != end; it.increment(ec)) {
        // Files of the folder itself: a link would lead the writes elsewhere.
        std::error_code fileEc;
        if (!fs::is_regular_file(it->symlink_status(fileEc)))
            continue;
        std::string name = it->path().filename().string();
        if (hasTournamentExtension(name) && isPlainFileName(name))
            names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end(), lessIgnoringCase);
    return names;
}

bool tournamentNameTaken(const fs::path& dataDir, const std::string& name)
{
    if (file_exists(dataDir / name))
        return true;
    const std::string wanted = foldCase(name);
    std::error_code ec;
    for (fs::directory_iterator it(dataDir, ec), end; !ec && it != end; it.increment(ec))
        if (foldCase(it->path().filename().string()) == wanted)
            return true;
    return false;
}

Status openTournamentAsIs(Workspace& ws, const std::string& given)
{
    leaveNoFileOpen(ws);
    std::string name = given;
    if (Status s = checkName(name); !s)
        return s;
    if (Status s = resolveInFolder(ws, name); !s)
        return s;
    if (Status s = checkTournamentFile(ws.pathFor(name)); !s)
        return s;
    if (Status s = ws.openTournamentFile(name); !s) {
        leaveNoFileOpen(ws);
        return s;
    }
    if (Status s = build_indexes(ws); !s) {
        leaveNoFileOpen(ws);
        return s;
    }
    return Status::ok();
}

namespace {

// Opens the file `given` names (checked, found in the folder), nothing more.
Status openNamed(Workspace& ws, const std::string& given, std::string& name)
{
    leaveNoFileOpen(ws);
    name = given;
    if (Status s = checkName(name); !s)
        return s;
    if (Status s = resolveInFolder(ws, name); !s)
        return s;
    if (Status s = checkTournamentFile(ws.pathFor(name)); !s)
        return s;
    if (Status s = ws.openTournamentFile(name); !s) {
        leaveNoFileOpen(ws);
        return s;
    }
    return Status::ok();
}

// The open file `name` put on course setting `courseNumber`.
Status putOnCourse(Workspace& ws, const std::string& name, int courseNumber);

// Opens the file `given` names and puts it on course setting `courseNumber`,
// or on the one its records name when there is none.
Status openOnCourse(Workspace& ws, const std::string& given, std::optional<int> courseNumber, Dialogs* dialogs)
{
    std::optional<BusyGuard> busy;
    if (dialogs)
        busy.emplace(*dialogs);
    std::string name;
    if (Status s = openNamed(ws, given, name); !s)
        return s;
    return putOnCourse(ws, name, courseNumber ? *courseNumber : itsCourseNumber(ws));
}

} // namespace

Status openTournament(Workspace& ws, const std::string& given, int courseNumber, Dialogs* dialogs)
{
    return openOnCourse(ws, given, courseNumber, dialogs);
}

namespace {

Status putOnCourse(Workspace& ws, const std::string& name, int courseNumber)
{
    Workspace::Operation operation(ws);
    ws.courseNumber = courseNumber;
    // A course number that no longer names a setting reads as an empty one;
    // it has no slope, so the stored handicaps are kept rather than recomputed
    // against nothing.
    const bool courseExists = courseNumber >= 1 && courseNumber <= ws.courseCount();
    ws.course = courseExists ? ws.courseAt(courseNumber) : Course{};
    if (!courseExists && courseNumber > 0 && count_players(ws) > 0)
        ws.addNotice(name + " plays on course setting " + std::to_string(courseNumber) + ", which " +
                     std::string(kCourseFileName) + " does not hold (it holds " +
                     std::to_string(ws.courseCount()) +
                     "). The handicaps are kept as stored; choose the course setting again or restore " +
                     std::string(kCourseFileName) + ".");
    const bool allowance = ws.settings.men_pct != 100 || ws.settings.ladies_pct != 100;
    const handicap::HandicapMethod& method = handicap::methodFor(ws.settings);

    auto courseHandicapOf = [&](const Player& p) {
        int h = method.courseHandicap(p.handicap_index, p, ws.course, handicap::kOpenFileBias);
        if (allowance)
            h = handicap::apply_allowance(h, handicap::percentageFor(ws.settings, p), handicap::kOpenFileBias);
        return h;
    };
    auto changes = [&](const Player& p) {
        return p.course_number != courseNumber ||
               (p.handicap_index != 0 && courseExists && courseHandicapOf(p) != p.handicap);
    };
    auto putOn = [&](Player& p) {
        p.course_number = static_cast<std::int16_t>(courseNumber);
        if (p.handicap_index != 0 && courseExists) {
            const int h = courseHandicapOf(p);
            // A scored player's net follows the new handicap, as after a
            // handicap change on the player screen, tie fraction included.
            const bool changed = h != p.handicap;
            p.handicap = static_cast<std::int16_t>(h);
            if (changed && p.gross_total > 0)
                rerankWithFraction(p, ws.course, ws.settings);
        }
    };
    // A file already on its course (the usual case) is left as it is,
    // without a copy of its records.
    bool anyChange = false;
    for (int n = 1; n <= count_players(ws) && !anyChange; ++n)
        anyChange = changes(ws.decodedPlayer(n));
    if (anyChange) {
        // Every record at once, as one whole file: an interruption leaves
        // the file as it was or wholly on its course.
        AllPlayers all(ws);
        if (!all.status()) {
            leaveNoFileOpen(ws);
            return all.status();
        }
        for (Player& p : all)
            putOn(p);
        if (Status s = all.save(); !s) {
            leaveNoFileOpen(ws);
            return s;
        }
    }
    // Indexes and the men, ladies and group counts; all 0 for an empty file.
    if (Status s = build_indexes(ws); !s) {
        leaveNoFileOpen(ws);
        return s;
    }
    return Status::ok();
}

} // namespace

Status openTournamentWithItsCourse(Workspace& ws, const std::string& given, Dialogs* dialogs)
{
    return openOnCourse(ws, given, std::nullopt, dialogs);
}

int itsCourseNumber(Workspace& ws)
{
    if (count_players(ws) > 0)
        return ws.playerAt(1).course_number;
    // Nothing attached yet: the course the selection screen would offer first.
    const auto courses = courseEntries(ws);
    return courses.empty() ? 0 : courses.front().record;
}

TournamentLocation openTournamentFromPath(const std::string& argument, const fs::path& dataDir)
{
    const fs::path given(argument);
    TournamentLocation where{dataDir, given.filename().string(), Status::ok()};
    if (Status s = checkName(where.fileName); !s) {
        where.status = s;
        return where;
    }
    fs::path folder = dataDir;
    if (given.has_parent_path()) {
        // "./CLUB.TNT", "../club/CLUB.TNT" and "club/" all name a folder
        // however they are written.
        std::error_code ec;
        folder = normalPath(given.parent_path(), ec);
        if (ec) {
            where.status = statusFromErrno(ec.value(), argument);
            return where;
        }
    }
    std::error_code ec;
    const fs::file_status st = fs::status(folder / where.fileName, ec);
    if (!fs::exists(st)) {
        where.status = Status::fail(FileError::NotFound, ENOENT, (folder / where.fileName).string());
        return where;
    }
    if (!fs::is_regular_file(st)) {
        where.status = Status::fail(FileError::BadName, 0, (folder / where.fileName).string());
        return where;
    }
    // A link is followed: the folder of the real file is the data folder,
    // and the real file is the one written (never the link replaced).
    if (const auto real = linkTarget(folder / where.fileName)) {
        if (Status s = checkName(real->filename().string()); !s) {
            where.status = Status::fail(FileError::BadName, 0, real->string());
            return where;
        }
        folder = real->parent_path();
        where.fileName = real->filename().string();
    }
    where.dataDir = folder;
    return where;
}

void showFileError(Dialogs& dialogs, const Status& status)
{
    const std::string text = fileErrorMessage(status);
    if (!text.empty())
        dialogs.message(text, kProgramName, Dialogs::Icon::Warning);
}

void showNotices(Dialogs& dialogs, Workspace& ws)
{
    for (const std::string& text : ws.takeNotices())
        dialogs.message(text, "Attention", Dialogs::Icon::Warning);
}

} // namespace fairlog
