#include "cli/CommandFolder.h"

#include "data/CodePage.h"
#include "data/Startup.h"
#include "data/Status.h"
#include "data/Workspace.h"
#include "players/TournamentFiles.h"

namespace fairlog::cli {

CommandFolder takeDataFolder(const std::string& given, const std::string& command, std::ostream& err,
                             bool create)
{
    CommandFolder folder;
    const FolderChoice choice = checkedFolder(given, !create);
    if (!choice) {
        err << "fairlog-cli " << command << ": " << choice.problem << "\n";
        // A folder that simply is not there is a refusal, as it always was.
        folder.exitCode = choice.missing ? 1 : 2;
        return folder;
    }
    folder.path = choice.path;
    if (create) {
        std::error_code ec;
        std::filesystem::create_directories(folder.path, ec);
        if (ec) {
            err << "fairlog-cli " << command << ": the folder " << given
                << " cannot be made: " << ec.message() << "\n";
            folder.exitCode = 1;
            return folder;
        }
    }
    if (!folder.lock.take(folder.path)) {
        err << "fairlog-cli " << command << ": " << folder.lock.refusal() << "\n";
        folder.exitCode = 1;
    }
    return folder;
}

void printNotices(Workspace& ws, const std::string& command, std::ostream& err)
{
    for (const std::string& notice : ws.takeNotices())
        err << "fairlog-cli " << command << ": " << notice << "\n";
}

bool loadDataFolder(Workspace& ws, const std::string& command, std::ostream& err)
{
    const std::string problem = start_load(ws);
    printNotices(ws, command, err);
    if (!problem.empty()) {
        err << "fairlog-cli " << command << ": " << problem << "\n";
        return false;
    }
    return true;
}

std::optional<std::string> tournamentInFolder(const std::string& file, const Workspace& ws,
                                              const std::string& command, std::ostream& err)
{
    const TournamentLocation where = openTournamentFromPath(file, ws.dataDir());
    if (!where.status) {
        err << "fairlog-cli " << command << ": " << file << ": " << fileErrorMessage(where.status) << "\n";
        return std::nullopt;
    }
    if (!samePlace(where.dataDir, ws.dataDir())) {
        err << "fairlog-cli " << command << ": " << file << ": not in the data folder\n";
        return std::nullopt;
    }
    return where.fileName;
}

std::optional<std::string> openTournamentAsItStands(Workspace& ws, const std::string& file,
                                                    const std::string& command, std::ostream& err)
{
    if (!loadDataFolder(ws, command, err))
        return std::nullopt;
    std::optional<std::string> fileName = tournamentInFolder(file, ws, command, err);
    if (!fileName)
        return std::nullopt;
    const Status opened = openTournamentAsIs(ws, *fileName);
    printNotices(ws, command, err);
    if (!opened) {
        err << "fairlog-cli " << command << ": " << file << ": " << fileErrorMessage(opened) << "\n";
        return std::nullopt;
    }
    return fileName;
}

int outputFailure(const std::string& command, const std::string& target, const Status& status,
                  std::ostream& err)
{
    err << "fairlog-cli " << command << ": ";
    if (status.error == FileError::ClubFile || status.error == FileError::ReadOnlyFolder)
        err << fileErrorMessage(status) << "\n";
    else
        err << target << ": " << status.detail << "\n";
    return status.error == FileError::ClubFile ? 2 : 1;
}

std::string unstorableText(const std::string& option, const std::string& value)
{
    const std::string letters = lettersWithoutCp1252(value);
    if (letters.empty())
        return {};
    return option + " \"" + value + "\": \"" + letters +
           "\" cannot be stored: the club's files hold Western European (Windows-1252) letters only";
}

} // namespace fairlog::cli
