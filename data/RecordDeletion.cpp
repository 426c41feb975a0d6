#include "data/RecordDeletion.h"

#include "data/Indexes.h"
#include "data/WholeFile.h"
#include "data/Workspace.h"

namespace fairlog {

std::string backupNameFor(const std::string& tournamentName)
{
    const std::size_t keep = tournamentName.size() > 4 ? tournamentName.size() - 4 : 0;
    return tournamentName.substr(0, keep) + ".bak";
}

Status compactWithout(const std::filesystem::path& path, std::size_t recordSize, int n,
                      const std::filesystem::path& backup)
{
    std::string old;
    if (Status s = readWholeFile(path, old); !s)
        return s;
    const std::size_t records = old.size() / recordSize;
    std::string kept;
    kept.reserve(old.size());
    for (std::size_t i = 1; i <= records; ++i)
        if (static_cast<int>(i) != n)
            kept.append(old, (i - 1) * recordSize, recordSize);
    // The backup first: whatever happens next, one complete copy is on disk.
    if (Status s = writeWholeFile(backup, old); !s)
        return s;
    return writeWholeFile(path, kept);
}

Status delete_player(Workspace& ws, int n)
{
    // Another program changed the file since it was opened: record n may be
    // another player now, so nothing is deleted. The file is open again as
    // it is, and the indexes follow it; the change is what the user hears of.
    if (Status same = ws.tournamentFile().stillTheSameFile(); !same) {
        if (!ws.tournamentFile().isOpen())
            ws.clearIndexes();
        else if (Status rebuilt = build_indexes(ws); !rebuilt)
            same.detail += "; " + rebuilt.detail;
        return same;
    }
    const std::string name = ws.tournamentName;
    ws.tournamentFile().close();
    clear_player(ws);
    Status result = compactWithout(ws.pathFor(name), Player::kSize, n, ws.pathFor(backupNameFor(name)));
    // Reopen whatever is on disk now, old or new, so the screens keep working.
    Status reopened = ws.tournamentFile().open(ws.pathFor(name));
    if (result && !reopened)
        result = std::move(reopened);
    Status indexed = Status::ok();
    if (count_players(ws) > 0) {
        indexed = build_indexes(ws, ws.courseNumber);
    } else {
        ws.clearIndexes();
        ws.settings.men_count = 0;
        ws.settings.ladies_count = 0;
        ws.settings.group_count = 0;
        indexed = ws.writeSettings();
    }
    if (result && !indexed)
        result = std::move(indexed);
    return result;
}

Status delete_course(Workspace& ws, int n)
{
    // As for a player: a course file changed by another program is opened
    // again, and no setting is deleted by a number that may name another.
    if (Status same = ws.courseFile().stillTheSameFile(); !same)
        return same;
    ws.courseFile().close();
    Status result =
        compactWithout(ws.pathFor(kCourseFileName), Course::kSize, n, ws.pathFor(kCourseBackupName));
    Status reopened = ws.openCourseFile();
    if (result && !reopened)
        result = std::move(reopened);
    return result;
}

} // namespace fairlog
