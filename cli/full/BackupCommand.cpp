#include "backup/Backup.h"
#include "cli/CommandFolder.h"
#include "cli/full/KeptLogins.h"
#include "cli/Commands.h"
#include "data/HeadlessDialogs.h"
#include "players/TournamentFiles.h"

#include <ostream>

namespace fairlog::cli {
namespace {

// Backup and restore: the three files copied to or from another folder.
int copyFiles(const Invocation& call, bool restore)
{
    const std::string folderOption = restore ? "--from" : "--to";
    CommandFolder folder = openDataFolder(call);
    if (!folder)
        return folder.exitCode;
    Workspace& ws = *folder.ws;
    // A backup never carries the FTP password along.
    if (!restore)
        keepFtpPasswordOutOfSettings(call, ws);
    const std::string file = call.args.text("--file");
    const TournamentLocation where = openTournamentFromPath(file, ws.dataDir());
    // A restore may bring back a file the data folder lost.
    const bool named = where.status || (restore && where.status.error == FileError::NotFound);
    if (!named || !samePlace(where.dataDir, ws.dataDir()))
        return call.refuse(file + ": " +
                           (named ? std::string("not in the data folder") : fileErrorMessage(where.status)));
    ws.tournamentName = where.fileName;
    // Nothing is asked; each message is said but the closing "Done!", which
    // goes to the output.
    HeadlessDialogs dialogs({Dialogs::Answer::No, Dialogs::Answer::Cancel}, &call.err, "fairlog-cli: ");
    dialogs.answerTo("Done!", Dialogs::Answer::Ok);
    Backup backup(ws, dialogs, restore ? Backup::Mode::Restore : Backup::Mode::Save, true);
    const FolderChoice other = checkedFolder(call.args.text(folderOption), restore);
    if (!other) {
        call.say() << other.problem << "\n";
        return other.missing ? 1 : 2;
    }
    backup.act(other.path);
    if (!backup.done())
        return 1;
    call.out << "Done!\n";
    return 0;
}

int runBackup(const Invocation& call)
{
    return copyFiles(call, false);
}

int runRestore(const Invocation& call)
{
    return copyFiles(call, true);
}

} // namespace

const Command kBackupCommand = {
    "backup",
    "copy the course, settings and tournament files into FOLDER (no questions)",
    {
        dataFolder(),
        tournamentFile(),
        text("--to", "FOLDER").require(),
    },
    {},
    Command::Needs::Core,
    runBackup,
};

const Command kRestoreCommand = {
    "restore",
    "copy the course, settings and tournament files back from FOLDER (no questions)",
    {
        dataFolder(),
        tournamentFile(),
        text("--from", "FOLDER").require(),
    },
    {},
    Command::Needs::Core,
    runRestore,
};

} // namespace fairlog::cli
