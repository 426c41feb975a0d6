#include "cli/CommandFolder.h"

#include "cli/CommandFrame.h"
#include "data/CodePage.h"
#include "data/Startup.h"
#include "data/Status.h"
#include "players/TournamentFiles.h"

#include <functional>
#include <ostream>

namespace fairlog::cli {
namespace {

void printNotices(const Invocation& call, Workspace& ws)
{
    for (const std::string& notice : ws.takeNotices())
        call.say() << notice << "\n";
}

// The data folder opened, then --file located in it and opened by `open`.
CommandFolder openTournamentBy(const Invocation& call,
                               const std::function<Status(Workspace&, const std::string&)>& open)
{
    CommandFolder folder = openDataFolder(call);
    if (!folder)
        return folder;
    Workspace& ws = *folder.ws;
    const std::string file = call.args.text("--file");
    const TournamentLocation where = openTournamentFromPath(file, ws.dataDir());
    Status opened = where.status;
    if (opened && !samePlace(where.dataDir, ws.dataDir())) {
        folder.exitCode = call.refuse(file + ": not in the data folder");
        return folder;
    }
    if (opened) {
        opened = open(ws, where.fileName);
        printNotices(call, ws);
    }
    if (!opened) {
        folder.exitCode = call.refuse(file + ": " + fileErrorMessage(opened));
        return folder;
    }
    folder.fileName = where.fileName;
    ws.loaded = true;
    return folder;
}

} // namespace

CommandFolder takeDataFolder(const Invocation& call, const std::string& given, bool create)
{
    CommandFolder folder;
    const FolderChoice choice = checkedFolder(given, !create);
    if (!choice) {
        call.say() << choice.problem << "\n";
        // A folder that simply is not there is a refusal, as it always was.
        folder.exitCode = choice.missing ? 1 : 2;
        return folder;
    }
    folder.path = choice.path;
    if (create) {
        std::error_code ec;
        std::filesystem::create_directories(folder.path, ec);
        if (ec) {
            folder.exitCode = call.refuse("the folder " + given + " cannot be made: " + ec.message());
            return folder;
        }
    }
    if (!folder.lock.take(folder.path))
        folder.exitCode = call.refuse(folder.lock.refusal());
    return folder;
}

CommandFolder openDataFolder(const Invocation& call)
{
    CommandFolder folder = takeDataFolder(call, call.args.text("--data"));
    if (!folder)
        return folder;
    folder.ws = std::make_unique<Workspace>(folder.path);
    folder.operation = std::make_unique<Workspace::Operation>(*folder.ws);
    const std::string problem = start_load(*folder.ws);
    printNotices(call, *folder.ws);
    if (!problem.empty())
        folder.exitCode = call.refuse(problem);
    return folder;
}

CommandFolder openTournamentAsItStands(const Invocation& call, bool withItsCourse, EmptyFile empty)
{
    CommandFolder folder = openTournamentBy(call, openTournamentAsIs);
    if (!folder)
        return folder;
    Workspace& ws = *folder.ws;
    if (withItsCourse) {
        ws.courseNumber = itsCourseNumber(ws);
        const bool courseExists = ws.courseNumber >= 1 && ws.courseNumber <= ws.courseCount();
        ws.course = courseExists ? ws.courseAt(ws.courseNumber) : Course{};
    }
    if (empty == EmptyFile::Refused && count_players(ws) == 0)
        folder.exitCode = call.refuse(folder.fileName + " holds no players");
    return folder;
}

CommandFolder openTournamentForResults(const Invocation& call, std::optional<int> course)
{
    return openTournamentBy(call, [course](Workspace& ws, const std::string& name) {
        return course ? openTournament(ws, name, *course) : openTournamentWithItsCourse(ws, name);
    });
}

int outputFailure(const Invocation& call, const std::string& target, const Status& status)
{
    const std::string words = fileErrorMessage(status);
    if (status.error == FileError::ClubFile || status.error == FileError::ReadOnlyFolder)
        call.say() << words << "\n";
    else
        call.say() << target << ": " << (words.empty() ? status.detail : words) << "\n";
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
