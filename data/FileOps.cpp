/*
 * Carries out the record-file operations the screens use on a Workspace. These are turning a
 * Status into the message shown to the user, deleting a player or course record through
 * compactWithout while keeping a backup, reopening the settings, course and tournament files, and
 * rebuilding the sorted indexes and counts. Deleting a player closes the tournament file, compacts
 * it and reopens it before the indexes are rebuilt or cleared, so they reflect the file as it now
 * stands. Both build_indexes and the empty-file branch of delete_player end by writing the
 * settings record.
 */
#include "data/FileOps.h"

#include "data/RecordCodec.h"
#include "data/Workspace.h"

#include <algorithm>
#include <fcntl.h>
#include <unistd.h>

namespace fairlog {

std::string fileErrorMessage(const Status& status)
{
    switch (status.error) {
    case FileError::None: return {};
    case FileError::BadName: return "Bad Filename!";
    case FileError::NotFound: return "File Not Found!";
    case FileError::AlreadyOpen: return "File Already Open!";
    case FileError::AlreadyExists: return "Filename in Use!";
    case FileError::Other: break;
    }
    // An Other status with number 0 gives no message. Number 13, for example, gives "Error #13".
    if (status.number == 0)
        return {};
    return "Error #" + std::to_string(status.number);
}

void clear_player(Workspace& ws)
{
    ws.player = Player{};
}

bool file_exists(const std::filesystem::path& path)
{
    // The file is actually opened for reading, so a file that exists but cannot be read counts as
    // missing.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

std::string backupNameFor(const std::string& tournamentName)
{
    // The last four characters are taken as the extension. CLUB.TNT keeps CLUB, and a name of four
    // characters or fewer gives just ".bak".
    const std::size_t keep = tournamentName.size() > 4 ? tournamentName.size() - 4 : 0;
    return tournamentName.substr(0, keep) + ".bak";
}

Status delete_player(Workspace& ws, int n)
{
    const std::string name = ws.tournamentName;
    // The tournament file is closed before compactWithout rewrites it. The player buffer is
    // cleared because record n no longer exists.
    ws.tournamentFile().close();
    clear_player(ws);
    Status result = compactWithout(ws.pathFor(name), Player::kSize, n, ws.pathFor(backupNameFor(name)));
    // Reopen whatever is on disk now, old or new, so the screens keep working.
    ws.tournamentFile().open(ws.pathFor(name));
    // With players left, build_indexes rebuilds from the new file and stamps ws.courseNumber into
    // each record. With none, the indexes are emptied and all three counts are stored as zero.
    if (ws.count_players() > 0) {
        build_indexes(ws, ws.courseNumber);
    } else {
        ws.clearIndexes();
        ws.settings.men_count = 0;
        ws.settings.ladies_count = 0;
        ws.settings.group_count = 0;
        ws.writeSettings();
    }
    return result;
}

Status delete_course(Workspace& ws, int n)
{
    // The course file is closed during compaction and reopened whatever the result.
    ws.courseFile().close();
    Status result =
        compactWithout(ws.pathFor(kCourseFileName), Course::kSize, n, ws.pathFor(kCourseBackupName));
    ws.openCourseFile();
    return result;
}

void reopen_files(Workspace& ws)
{
    ws.settingsFile().sync();
    ws.courseFile().sync();
    ws.tournamentFile().sync();
    ws.settingsFile().close();
    ws.courseFile().close();
    // Whether the tournament file was open is recorded before closing it, so a tournament that was
    // closed stays closed.
    const bool hadTournament = ws.tournamentFile().isOpen();
    ws.tournamentFile().close();

    ws.openSettingsFile();
    ws.readSettings();
    // Any value other than N becomes Y.
    if (!ws.settings.help_tips.is("N")) {
        ws.settings.help_tips = "Y";
    }
    if (hadTournament && !ws.tournamentName.empty())
        ws.tournamentFile().open(ws.pathFor(ws.tournamentName));
    ws.openCourseFile();
}

void build_indexes(Workspace& ws, std::optional<int> stampCourseNumber)
{
    const int count = ws.count_players();
    ws.clearIndexes();
    ws.nameIndex.resize(count);
    ws.handicapIndex.resize(count);
    ws.grossOrder.resize(count);
    ws.netOrder.resize(count);
    // highestGroup starts at 1 when there are players, so group_count is at least 1 even when
    // every record holds group 0.
    int highestGroup = count > 0 ? 1 : 0;
    int men = 0;
    int ladies = 0;
    for (int i = 1; i <= count; ++i) {
        Player p = ws.playerAt(i);
        if (stampCourseNumber) {
            p.course_number = static_cast<std::int16_t>(*stampCourseNumber);
            ws.writePlayer(i, p);
        }
        highestGroup = std::max<int>(highestGroup, p.group_number);
        if (p.group_slot > 0)
            ws.groupSlots.push_back({i, p.group_slot});
        // The name key is the first five stored bytes of the last name, padding included. Names
        // that share those bytes therefore sort as equal.
        ws.nameIndex[i - 1] = {i, p.last_name.raw().substr(0, 5)};
        ws.handicapIndex[i - 1] = {i, p.handicap};
        ws.netOrder[i - 1] = {i, p.net_total};
        ws.grossOrder[i - 1] = {i, p.gross_total};
        // sex 0 counts as a man; every other value counts as a lady.
        if (p.sex == 0)
            ++men;
        else
            ++ladies;
    }
    shell_sort(ws.nameIndex);
    shell_sort(ws.handicapIndex);
    shell_sort(ws.grossOrder);
    shell_sort(ws.netOrder);
    sortGroupSlots(ws.groupSlots);
    ws.settings.group_count = static_cast<std::int16_t>(highestGroup);
    ws.settings.men_count = static_cast<std::int16_t>(men);
    ws.settings.ladies_count = static_cast<std::int16_t>(ladies);
    ws.writeSettings();
}

} // namespace fairlog
