#include "data/Workspace.h"

#include "data/RecordCodec.h"

namespace fairlog {

Workspace::Workspace(std::filesystem::path dataDir)
    : dataDir_(std::move(dataDir)), settingsFile_(Settings::kSize), courseFile_(Course::kSize),
      tournamentFile_(Player::kSize)
{
}

std::filesystem::path Workspace::pathFor(std::string_view fileName) const
{
    return dataDir_ / std::filesystem::path(std::string(fileName));
}

Status Workspace::openSettingsFile()
{
    return settingsFile_.open(pathFor(kSettingsFileName));
}

void Workspace::readSettings()
{
    settings = decode<Settings>(settingsFile_.read(1));
}

Status Workspace::writeSettings()
{
    return settingsFile_.write(1, encode(settings));
}

Status Workspace::openCourseFile()
{
    return courseFile_.open(pathFor(kCourseFileName));
}

Course Workspace::courseAt(int n)
{
    return decode<Course>(courseFile_.read(n));
}

Status Workspace::writeCourse(int n, const Course& c)
{
    return courseFile_.write(n, encode(c));
}

Status Workspace::openTournamentFile(const std::string& name)
{
    closeTournamentFile();
    Status s = tournamentFile_.open(pathFor(name));
    if (s)
        tournamentName = name;
    return s;
}

void Workspace::closeTournamentFile()
{
    tournamentFile_.close();
    clearIndexes();
}

Player Workspace::playerAt(int n)
{
    return decode<Player>(tournamentFile_.read(n));
}

Status Workspace::writePlayer(int n, const Player& p)
{
    Status written = tournamentFile_.write(n, encode(p));
    if (written) {
        grossOrder.recordWritten(n, p.gross_total);
        netOrder.recordWritten(n, p.net_total);
    }
    return written;
}

Status Workspace::rewritePlayer()
{
    const int n = tournamentFile_.current();
    if (n < 1)
        return Status::fail(FileError::Other, 0, "no current player record");
    return writePlayer(n, player);
}

void Workspace::clearIndexes()
{
    nameIndex.clear();
    handicapIndex.clear();
    grossOrder.clear();
    netOrder.clear();
    groupSlots.clear();
}

void clear_player(Workspace& ws)
{
    ws.player = Player{};
}

void reopen_files(Workspace& ws)
{
    ws.settingsFile().sync();
    ws.courseFile().sync();
    ws.tournamentFile().sync();
    ws.settingsFile().close();
    ws.courseFile().close();
    const bool hadTournament = ws.tournamentFile().isOpen();
    ws.tournamentFile().close();

    ws.openSettingsFile();
    ws.readSettings();
    if (!ws.settings.help_tips.is("N")) {
        ws.settings.help_tips = "Y";
    }
    if (hadTournament && !ws.tournamentName.empty())
        ws.tournamentFile().open(ws.pathFor(ws.tournamentName));
    ws.openCourseFile();
}

} // namespace fairlog
