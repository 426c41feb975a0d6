#include "cli/Report.h"

#include "cli/CommandFolder.h"
#include "cli/ConsoleDialogs.h"
#include "competitions/ChooserReach.h"
#include "competitions/RoundRobin.h"
#include "competitions/RunCompetition.h"
#include "data/Ports.h"
#include "data/Startup.h"
#include "data/Status.h"
#include "data/Workspace.h"
#include "players/TournamentFiles.h"
#include "render/PrintRenderer.h"
#include "render/QtText.h"
#include "results/PrinterSetup.h"
#include "results/ResultsOutput.h"

#include <map>
#include <optional>
#include <ostream>

namespace fairlog::cli {

const char* const kReportUsage =
    "  report --data DIR --file NAME.TNT\n"
    "         --competition standard|callaway|skins|quota|hidden|bestball|robin\n"
    "         --sort gross|net|grossnet --grouping individual|groups|multi\n"
    "         --flight total|all|N --to html|text|grid|pdf:FILE\n"
    "         [--highlight N] [--font NAME] [--course N]\n"
    "         [--add-to-totals] [--yes]    (robin: --grouping groups|multi)\n"
    "               run a competition as the results screen does; html writes\n"
    "               the page into DIR and prints its path, text prints the\n"
    "               printed report (a form feed between pages), grid prints\n"
    "               the Display grid, pdf:FILE renders the printed report;\n"
    "               combinations the results screen cannot be set to (Best\n"
    "               Ball with individual, Skins with multi) are refused.\n"
    "               The round robin has no page: html prints it as text.\n"
    "               --add-to-totals adds the round's points to the totals;\n"
    "               when they were added already the run stops (exit 1)\n"
    "               unless --yes says to add them again\n";

namespace {

struct Options {
    std::string data;
    std::string file;
    RunSelection selection;
    std::string to;
    std::string pdfPath;
    std::string font = "DejaVu Sans Mono";
    std::optional<int> course;
    bool yes = false; // "Totals Already Updated. Exit?" answered No: add again
};

// The console's answers, except that --yes answers the round robin's
// "Totals Already Updated. Exit?" with No, so the points are added again.
class ReportDialogs : public ConsoleDialogs {
public:
    explicit ReportDialogs(bool addAgain) : addAgain_(addAgain) {}
    Answer ask(const std::string& text, const std::string& title, Buttons buttons, Icon icon) override
    {
        if (addAgain_ && text == kTotalsAlreadyUpdated)
            return Answer::No;
        return ConsoleDialogs::ask(text, title, buttons, icon);
    }

private:
    bool addAgain_;
};

std::optional<int> wholeIn(const std::string& text, int lo, int hi)
{
    if (text.empty() || text.size() > 6)
        return std::nullopt;
    int v = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        v = v * 10 + (c - '0');
    }
    if (v < lo || v > hi)
        return std::nullopt;
    return v;
}

// Fills `o` from the arguments; an error text when they are off.
std::string parse(const std::vector<std::string>& args, Options& o)
{
    static const std::map<std::string, Competition> competitions = {
        {"standard", Competition::Standard}, {"callaway", Competition::Callaway},
        {"skins", Competition::Skins},       {"quota", Competition::QuotaPoints},
        {"hidden", Competition::HiddenHole}, {"bestball", Competition::BestBall},
        {"robin", Competition::RoundRobin}};
    static const std::map<std::string, SortFor> sorts = {
        {"gross", SortFor::Gross}, {"net", SortFor::Net}, {"grossnet", SortFor::GrossNet}};
    static const std::map<std::string, Grouping> groupings = {{"individual", Grouping::Individual},
                                                              {"groups", Grouping::GroupTotals},
                                                              {"multi", Grouping::MultipleRounds}};

    std::map<std::string, std::string> given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--add-to-totals" || a == "--yes") {
            if (given.count(a))
                return a + " is given twice";
            given[a] = {};
            continue;
        }
        if (a.rfind("--", 0) != 0 || i + 1 >= args.size())
            return "'" + a + "' needs a value";
        if (given.count(a))
            return a + " is given twice";
        given[a] = args[++i];
    }
    for (const char* required :
         {"--data", "--file", "--competition", "--sort", "--grouping", "--flight", "--to"})
        if (!given.count(required))
            return std::string(required) + " is missing";
    for (const auto& [key, value] : given) {
        if (key == "--data") {
            o.data = value;
        } else if (key == "--file") {
            o.file = value;
        } else if (key == "--competition") {
            auto it = competitions.find(value);
            if (it == competitions.end())
                return "unknown competition '" + value + "'";
            o.selection.competition = it->second;
        } else if (key == "--sort") {
            auto it = sorts.find(value);
            if (it == sorts.end())
                return "unknown sort '" + value + "'";
            o.selection.sort = it->second;
        } else if (key == "--grouping") {
            auto it = groupings.find(value);
            if (it == groupings.end())
                return "unknown grouping '" + value + "'";
            o.selection.grouping = it->second;
        } else if (key == "--flight") {
            if (value == "total")
                o.selection.flight = FlightFilter::totalField();
            else if (value == "all")
                o.selection.flight = FlightFilter::allFlights();
            else if (auto n = wholeIn(value, 1, kHighestChooserFlight))
                o.selection.flight = FlightFilter::one(*n);
            else
                return "unknown flight '" + value + "' (total, all or 1 to 299)";
        } else if (key == "--to") {
            if (value == "html" || value == "text" || value == "grid") {
                o.to = value;
            } else if (value.rfind("pdf:", 0) == 0 && value.size() > 4) {
                o.to = "pdf";
                o.pdfPath = value.substr(4);
            } else {
                return "unknown destination '" + value + "'";
            }
        } else if (key == "--highlight") {
            auto n = wholeIn(value, 0, 7);
            if (!n)
                return "--highlight takes 0 to 7";
            o.selection.highlight_score = static_cast<std::int16_t>(*n);
        } else if (key == "--font") {
            o.font = value;
        } else if (key == "--course") {
            auto n = wholeIn(value, 1, 32767);
            if (!n)
                return "--course takes a course record number";
            o.course = *n;
        } else if (key == "--add-to-totals") {
            o.selection.addToTotals = true;
        } else if (key == "--yes") {
            o.yes = true;
        } else {
            return "unknown option " + key;
        }
    }
    const RunSelection& sel = o.selection;
    const bool robin = sel.competition == Competition::RoundRobin;
    if (robin && sel.grouping == Grouping::Individual)
        return "the round robin takes --grouping groups or multi";
    if (!robin && (given.count("--add-to-totals") || given.count("--yes")))
        return "--add-to-totals and --yes are for --competition robin";
    if (!chooserReaches(sel.competition, sel.sort, sel.grouping))
        return "the results screen does not offer " + competitionCaption(sel.competition) +
               " with the sort " + sortCaption(sel.sort) + " and the grouping " +
               groupingCaption(sel.grouping);
    o.selection.destination = o.to == "html"   ? Destination::Html
                              : o.to == "grid" ? Destination::Display
                                               : Destination::Print;
    return {};
}

} // namespace

int runReport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    Options o;
    if (const std::string problem = parse(args, o); !problem.empty()) {
        err << "fairlog-cli report: " << problem << "\n\nUsage:\n" << kReportUsage;
        return 2;
    }

    const CommandFolder folder = takeDataFolder(o.data, "report", err);
    if (!folder)
        return folder.exitCode;
    Workspace ws(folder.path);
    if (!loadDataFolder(ws, "report", err))
        return 1;
    const std::optional<std::string> fileName = tournamentInFolder(o.file, ws, "report", err);
    if (!fileName)
        return 1;
    ReportDialogs dialogs(o.yes);
    const Status opened =
        o.course ? openTournament(ws, *fileName, *o.course) : openTournamentWithItsCourse(ws, *fileName);
    printNotices(ws, "report", err);
    if (!opened) {
        err << "fairlog-cli report: " << o.file << ": " << fileErrorMessage(opened) << "\n";
        return 1;
    }
    ws.loaded = true;

    FixedPrinterSetup printer(o.font);
    ResultsOutput output(&printer);
    SystemClock clock;
    const RunStatus status = runCompetition(ws, o.selection, output, dialogs, clock);
    switch (status.code) {
    case RunStatus::Code::NothingProduced:
        out << "Nothing is produced for this selection.\n";
        if (o.selection.competition == Competition::HiddenHole &&
            o.selection.grouping == Grouping::MultipleRounds && o.selection.sort == SortFor::Net)
            out << "The Hidden Hole season counts the lowest scores: set how many in the default settings "
                   "(Seasonal Summary) first.\n";
        return 0;
    case RunStatus::Code::NoRecords:
        out << "The tournament file holds no players; nothing is produced.\n";
        return 0;
    case RunStatus::Code::FileFailed:
        err << "fairlog-cli report: the results could not be stored: " << fileErrorMessage(status.file)
            << "\n";
        return 1;
    case RunStatus::Code::Cancelled: err << "fairlog-cli report: " << kNoFontSelected << "\n"; return 1;
    case RunStatus::Code::NoFontSelected:
        err << "fairlog-cli report: " << runMessage(status)->text << "\n";
        return 1;
    case RunStatus::Code::Stopped:
        err << "fairlog-cli report: the round's points were added to the totals already; nothing was done "
               "(--yes adds them again)\n";
        return 1;
    case RunStatus::Code::Done:
    case RunStatus::Code::HtmlSaved: break;
    }
    if (o.to == "html" && output.destination() == Destination::Html) {
        out << output.htmlPath().string() << "\n";
    } else if (o.to == "grid") {
        out << output.grid().textDump();
    } else if (o.to == "text" || o.to == "html") {
        out << output.document().textDump(false);
    } else {
        const Status written = render::writePdf(output.document(), render::q(o.pdfPath));
        if (!written) {
            err << "fairlog-cli report: " << o.pdfPath << ": " << written.detail << "\n";
            return 1;
        }
        out << o.pdfPath << "\n";
    }
    return 0;
}

} // namespace fairlog::cli
