/*
 * Defines the import and export commands as Command table entries, each with a run function that
 * takes an Invocation. Import reads the source file first and opens the tournament file as it
 * stands. It then parses the CSV text, guesses the column mapping, plans the import and prints a
 * summary with notes. The plan is applied only without --dry-run. Export writes the players CSV,
 * the scores CSV or both, depending on which options are given.
 */
#include "cli/CommandFolder.h"
#include "cli/Commands.h"
#include "data/RecordFile.h"
#include "players/TournamentFiles.h"
#include "spreadsheet/CsvFile.h"
#include "spreadsheet/ImportPlan.h"
#include "spreadsheet/PlayerExport.h"

#include <ostream>

namespace fairlog::cli {
namespace {

int runImport(const Invocation& call)
{
    const std::string from = call.args.text("--from");
    std::string bytes;
    // The source is read before the data folder is opened, so an unreadable file is refused before
    // the tournament is opened.
    if (const Status s = readWholeFile(from, bytes); !s)
        return call.refuse(from + ": " + s.detail);
    // The file as it is, with the course its records name; no record is changed.
    CommandFolder folder = openTournamentAsItStands(call, true);
    if (!folder)
        return folder.exitCode;
    Workspace& ws = *folder.ws;

    const CsvTable table = readCsv(bytes);
    // Bytes that are not text are refused before any mapping or plan is made.
    if (!table.notText.empty())
        return call.refuse(from + " is not a spreadsheet's text: " + table.notText +
                           "; nothing was imported");
    // Without --force, a quote that is never closed is refused. With --force, it is only printed
    // as a note further down.
    if (table.openQuote && !call.args.has("--force"))
        return call.refuse(openQuoteText(*table.openQuote) +
                           "; nothing was imported (--force imports the file as it was read)");
    const std::vector<PlayerColumn> mapping = guessMapping(table.header);
    // The plan is built even for a dry run, so the summary shows what would happen.
    const ImportPlan plan = planImport(ws, table, mapping);
    call.out << from << ": " << table.rows.size() << (table.rows.size() == 1 ? " row, " : " rows, ")
             << separatorName(table.separator) << " separated, " << encodingName(table.encoding) << "\n";
    if (table.openQuote)
        call.out << openQuoteText(*table.openQuote) << "\n";
    call.out << importSummary(plan) << "\n";
    for (const std::string& line : importNotes(plan))
        call.out << line << "\n";
    if (call.args.has("--dry-run"))
        call.out << "Dry run: the tournament file is unchanged.\n";
    else if (const Status s = applyImport(ws, plan); !s)
        return call.refuse("the players could not be imported; " + call.args.text("--file") +
                           " is as it was: " + s.detail);
    // Exit code 1 reports skipped rows, even when the other rows were imported and even on a dry
    // run.
    return plan.skipped == 0 ? 0 : 1;
}

int runExport(const Invocation& call)
{
    // The targets run in this order, and the pointer comparison with targets[0] below selects
    // playersCsv for "--players".
    const char* const targets[] = {"--players", "--scores"};
    if (!call.args.has("--players") && !call.args.has("--scores"))
        return call.usageError("--players or --scores is missing");

    CommandFolder folder = openTournamentAsItStands(call, true);
    if (!folder)
        return folder.exitCode;
    Workspace& ws = *folder.ws;
    int result = 0;
    for (const char* target : targets) {
        if (!call.args.has(target))
            continue;
        const std::string file = call.args.text(target);
        const std::string content = target == targets[0] ? playersCsv(ws) : scoresCsv(ws);
        if (const Status s = writeCsvFile(file, content); !s) {
            // A failed write does not stop the other target. result keeps the highest code that
            // outputFailure returns.
            result = std::max(result, outputFailure(call, file, s));
            continue;
        }
        call.out << file << "\n";
    }
    return result;
}

} // namespace

// Only --from is required beyond the folder and file, and --dry-run and --force are plain flags.
const Command kImportCommand = {
    "import",
    "add (or update, by last and first name) the players of a spreadsheet file; prints what was added, "
    "updated and skipped and why; exit 1 when a row was skipped; a file with a quote never closed is "
    "refused unless --force",
    {
        dataFolder(),
        tournamentFile(),
        text("--from", "players.csv").require(),
        flag("--dry-run"),
        flag("--force"),
    },
    {},
    Command::Needs::Nothing,
    runImport,
};

// Neither output option is required by the table, so runExport itself refuses when both are
// missing.
const Command kExportCommand = {
    "export",
    "write the players (the columns import reads) or the round's scores as spreadsheet files",
    {
        dataFolder(),
        tournamentFile(),
        text("--players", "FILE.csv"),
        text("--scores", "FILE.csv"),
    },
    {},
    Command::Needs::Nothing,
    runExport,
};

} // namespace fairlog::cli
