#include "cli/Spreadsheet.h"

#include "cli/CommandFolder.h"
#include "data/RecordFile.h"
#include "data/Startup.h"
#include "data/Workspace.h"
#include "players/TournamentFiles.h"
#include "spreadsheet/CsvFile.h"
#include "spreadsheet/ImportPlan.h"
#include "spreadsheet/PlayerExport.h"

#include <map>
#include <ostream>
#include <set>

namespace fairlog::cli {

const char* const kSpreadsheetUsage =
    "  import --data DIR --file NAME.TNT --from players.csv [--dry-run] [--force]\n"
    "               add (or update, by last and first name) the players of a\n"
    "               spreadsheet file; prints what was added, updated and\n"
    "               skipped and why; exit 1 when a row was skipped; a file\n"
    "               with a quote never closed is refused unless --force\n"
    "  export --data DIR --file NAME.TNT [--players FILE.csv] [--scores FILE.csv]\n"
    "               write the players (the columns import reads) or the\n"
    "               round's scores as spreadsheet files\n";

namespace {

using Options = std::map<std::string, std::string>;

// Reads "--name value" pairs and the flags in `flags`; an error text when off.
std::string parse(const std::vector<std::string>& args, const std::set<std::string>& valued,
                  const std::set<std::string>& flags, Options& o)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (o.count(a))
            return a + " is given twice";
        if (flags.count(a)) {
            o[a] = "yes";
            continue;
        }
        if (!valued.count(a))
            return "unknown option '" + a + "'";
        if (i + 1 >= args.size())
            return "'" + a + "' needs a value";
        o[a] = args[++i];
    }
    for (const char* required : {"--data", "--file"})
        if (!o.count(required))
            return std::string(required) + " is missing";
    return {};
}

// Opens the tournament file as it is, with the course its records name; no
// record is changed.
bool openClub(Workspace& ws, const Options& o, const std::string& command, std::ostream& err)
{
    if (!openTournamentAsItStands(ws, o.at("--file"), command, err))
        return false;
    ws.courseNumber = itsCourseNumber(ws);
    const bool courseExists = ws.courseNumber >= 1 && ws.courseNumber <= ws.courseCount();
    ws.course = courseExists ? ws.courseAt(ws.courseNumber) : Course{};
    return true;
}

int usage(const std::string& command, const std::string& problem, std::ostream& err)
{
    err << "fairlog-cli " << command << ": " << problem << "\n\nUsage:\n" << kSpreadsheetUsage;
    return 2;
}

} // namespace

int runImport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    Options o;
    if (const std::string problem = parse(args, {"--data", "--file", "--from"}, {"--dry-run", "--force"}, o);
        !problem.empty())
        return usage("import", problem, err);
    if (!o.count("--from"))
        return usage("import", "--from is missing", err);

    std::string bytes;
    if (const Status s = readWholeFile(o["--from"], bytes); !s) {
        err << "fairlog-cli import: " << o["--from"] << ": " << s.detail << "\n";
        return 1;
    }
    const CommandFolder folder = takeDataFolder(o["--data"], "import", err);
    if (!folder)
        return folder.exitCode;
    Workspace ws(folder.path);
    if (!openClub(ws, o, "import", err))
        return 1;

    const CsvTable table = readCsv(bytes);
    if (!table.notText.empty()) {
        err << "fairlog-cli import: " << o["--from"] << " is not a spreadsheet's text: " << table.notText
            << "; nothing was imported\n";
        return 1;
    }
    if (table.openQuote && !o.count("--force")) {
        err << "fairlog-cli import: " << openQuoteText(*table.openQuote)
            << "; nothing was imported (--force imports the file as it was read)\n";
        return 1;
    }
    const std::vector<PlayerColumn> mapping = guessMapping(table.header);
    const ImportPlan plan = planImport(ws, table, mapping);
    out << o["--from"] << ": " << table.rows.size() << (table.rows.size() == 1 ? " row, " : " rows, ")
        << separatorName(table.separator) << " separated, " << encodingName(table.encoding) << "\n";
    if (table.openQuote)
        out << openQuoteText(*table.openQuote) << "\n";
    out << importSummary(plan) << "\n";
    for (const std::string& line : importNotes(plan))
        out << line << "\n";
    if (o.count("--dry-run")) {
        out << "Dry run: the tournament file is unchanged.\n";
    } else if (const Status s = applyImport(ws, plan); !s) {
        err << "fairlog-cli import: the players could not be imported; " << o["--file"]
            << " is as it was: " << s.detail << "\n";
        return 1;
    }
    return plan.skipped == 0 ? 0 : 1;
}

int runExport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    Options o;
    if (const std::string problem = parse(args, {"--data", "--file", "--players", "--scores"}, {}, o);
        !problem.empty())
        return usage("export", problem, err);
    if (!o.count("--players") && !o.count("--scores"))
        return usage("export", "--players or --scores is missing", err);
    for (const char* target : {"--players", "--scores"})
        if (o.count(target) && isClubDataFileName(o[target])) {
            err << "fairlog-cli export: " << o[target] << " is a name of the club's data files\n";
            return 1;
        }

    const CommandFolder folder = takeDataFolder(o["--data"], "export", err);
    if (!folder)
        return folder.exitCode;
    Workspace ws(folder.path);
    if (!openClub(ws, o, "export", err))
        return 1;
    int result = 0;
    for (const char* target : {"--players", "--scores"}) {
        if (!o.count(target))
            continue;
        const bool players = std::string(target) == "--players";
        const std::string content = players ? playersCsv(ws) : scoresCsv(ws);
        if (const Status s = writeCsvFile(o[target], content); !s) {
            err << "fairlog-cli export: " << o[target] << ": " << s.detail << "\n";
            result = 1;
            continue;
        }
        out << o[target] << "\n";
    }
    return result;
}

} // namespace fairlog::cli
