/*
 * Runs the "report" command. selectionOf turns the option words into a RunSelection and refuses
 * combinations the results screen does not offer. The tournament is then opened for results,
 * optionally with --course, and runCompetition fills a ResultsOutput that printOutput shows.
 * Dialogs take preset answers and print their messages to the error stream with a "fairlog-cli: "
 * prefix. Each run status becomes an exit code: an empty result exits 0 with a note, while
 * failures and stops are refused.
 */
#include "cli/CommandFolder.h"
#include "cli/Commands.h"
#include "cli/OutputTo.h"
#include "competitions/ChooserReach.h"
#include "competitions/RoundRobin.h"
#include "competitions/RunCompetition.h"
#include "data/HeadlessDialogs.h"
#include "data/Ports.h"
#include "data/Status.h"
#include "results/PrinterSetup.h"
#include "results/ResultsOutput.h"

#include <ostream>

namespace fairlog::cli {
namespace {

// Competition, sort and grouping by the words the command line takes for them.
template <typename T>
T chosen(const std::string& word, const std::vector<std::string>& words, std::initializer_list<T> values)
{
    // Finds the word's position and returns the value at the same position; a word not in the list
    // gives the first value.
    for (std::size_t i = 0; i < words.size(); ++i)
        if (words[i] == word)
            return *(values.begin() + i);
    return *values.begin();
}

// Each of these lists must follow the order of the values passed to chosen: "robin", seventh here,
// maps to Competition::RoundRobin, seventh there.
const std::vector<std::string> kCompetitions = {"standard", "callaway", "skins", "quota",
                                                "hidden",   "bestball", "robin"};
const std::vector<std::string> kSorts = {"gross", "net", "grossnet"};
const std::vector<std::string> kGroupings = {"individual", "groups", "multi"};

// The selection the options describe; an error text when it is off.
std::string selectionOf(const Arguments& args, RunSelection& sel)
{
    sel.competition =
        chosen(args.text("--competition"), kCompetitions,
               {Competition::Standard, Competition::Callaway, Competition::Skins, Competition::QuotaPoints,
                Competition::HiddenHole, Competition::BestBall, Competition::RoundRobin});
    sel.sort = chosen(args.text("--sort"), kSorts, {SortFor::Gross, SortFor::Net, SortFor::GrossNet});
    sel.grouping = chosen(args.text("--grouping"), kGroupings,
                          {Grouping::Individual, Grouping::GroupTotals, Grouping::MultipleRounds});
    const std::string flight = args.text("--flight");
    // One to six digits only, so std::stoi can neither throw nor overflow on the flight number.
    const bool number =
        !flight.empty() && flight.size() <= 6 && flight.find_first_not_of("0123456789") == std::string::npos;
    if (flight == "total")
        sel.flight = FlightFilter::totalField();
    else if (flight == "all")
        sel.flight = FlightFilter::allFlights();
    else if (number && std::stoi(flight) >= 1 && std::stoi(flight) <= kHighestChooserFlight)
        sel.flight = FlightFilter::one(std::stoi(flight));
    else
        return "unknown flight '" + flight + "' (total, all or 1 to 299)";
    // --highlight is limited to 0 to 7, so the narrowing cast loses nothing.
    sel.highlight_score = static_cast<std::int16_t>(args.whole("--highlight").value_or(0));
    sel.addToTotals = args.has("--add-to-totals");
    const std::string to = args.text("--to");
    // "text" and "pdf:FILE" both run to Print; only printOutput tells them apart.
    sel.destination = to == "html"   ? Destination::Html
                      : to == "grid" ? Destination::Display
                                     : Destination::Print;

    const bool robin = sel.competition == Competition::RoundRobin;
    if (robin && sel.grouping == Grouping::Individual)
        return "the round robin takes --grouping groups or multi";
    if (!robin && (args.has("--add-to-totals") || args.has("--yes")))
        return "--add-to-totals and --yes are for --competition robin";
    // Checked last, after the round robin rules, so those get their own messages.
    if (!chooserReaches(sel.competition, sel.sort, sel.grouping))
        return "the results screen does not offer " + competitionCaption(sel.competition) +
               " with the sort " + sortCaption(sel.sort) + " and the grouping " +
               groupingCaption(sel.grouping);
    return {};
}

int run(const Invocation& call)
{
    RunSelection selection;
    if (const std::string problem = selectionOf(call.args, selection); !problem.empty())
        return call.usageError(problem);
    // --course is bounded to 1..32767, which fits an int; without it the tournament's own course
    // is used.
    const std::optional<std::uint64_t> course = call.args.whole("--course");
    CommandFolder folder =
        openTournamentForResults(call, course ? std::optional<int>(static_cast<int>(*course)) : std::nullopt);
    if (!folder)
        return folder.exitCode;
    Workspace& ws = *folder.ws;

    // Unattended questions take their first answer; --yes answers the round
    // robin's "Totals Already Updated. Exit?" with No, so the points are
    // added again.
    HeadlessDialogs dialogs({Dialogs::Answer::Yes, Dialogs::Answer::Ok}, &call.err, "fairlog-cli: ");
    // All other questions still take the preset first answers.
    if (call.args.has("--yes"))
        dialogs.answerTo(kTotalsAlreadyUpdated, Dialogs::Answer::No);
    const std::string font = call.args.has("--font") ? call.args.text("--font") : "DejaVu Sans Mono";
    FixedPrinterSetup printer(font);
    ResultsOutput output(&printer);
    // Text (and html for a report without a page) reads the printed text alone.
    if (const std::string to = call.args.text("--to"); to == "text" || to == "html")
        output.keepPrintedTextOnly();
    SystemClock clock;
    const RunStatus status = runCompetition(ws, selection, output, dialogs, clock);
    switch (status.code) {
    // An empty result is not an error: it exits 0 with an explanation.
    case RunStatus::Code::NothingProduced:
        call.out << "Nothing is produced for this selection.\n";
        // Only the Hidden Hole season by net can be empty because its lowest-scores count is
        // unset, so only that case gets the hint.
        if (selection.competition == Competition::HiddenHole &&
            selection.grouping == Grouping::MultipleRounds && selection.sort == SortFor::Net)
            call.out
                << "The Hidden Hole season counts the lowest scores: set how many in the default settings "
                   "(Seasonal Summary) first.\n";
        return 0;
    case RunStatus::Code::NoRecords:
        call.out << "The tournament file holds no players; nothing is produced.\n";
        return 0;
    case RunStatus::Code::FileFailed:
        return call.refuse("the results could not be stored: " + fileErrorMessage(status.file));
    case RunStatus::Code::Cancelled: return call.refuse(kNoFontSelected);
    case RunStatus::Code::NoFontSelected: return call.refuse(runMessage(status)->text);
    case RunStatus::Code::Stopped:
        return call.refuse("the round's points were added to the totals already; nothing was done "
                           "(--yes adds them again)");
    case RunStatus::Code::Done:
    case RunStatus::Code::HtmlSaved: break;
    }
    // Done and HtmlSaved both lead here; printOutput picks the path or the text.
    return printOutput(call, output);
}

} // namespace

// --course is optional; --add-to-totals and --yes are refused outside the round robin by
// selectionOf.
const Command kReportCommand = {
    "report",
    "run a competition as the results screen does; html writes the page into DIR and prints its path, text "
    "prints the printed report (a form feed between pages), grid prints the Display grid, pdf:FILE renders "
    "the printed report; combinations the results screen cannot be set to (Best Ball with individual, Skins "
    "with multi) are refused. The round robin (--grouping groups|multi) has no page: html prints it as "
    "text. --add-to-totals adds the round's points to the totals; when they were added already the run "
    "stops (exit 1) unless --yes says to add them again",
    {
        dataFolder(),
        tournamentFile(),
        oneOf("--competition", kCompetitions, "unknown competition '{}'").require(),
        oneOf("--sort", kSorts, "unknown sort '{}'").require(),
        oneOf("--grouping", kGroupings, "unknown grouping '{}'").require(),
        text("--flight", "total|all|N").require(),
        oneOf("--to", {"html", "text", "grid", "pdf:FILE"}, "unknown destination '{}'").require(),
        whole("--highlight", "N", 0, 7, "--highlight takes 0 to 7"),
        text("--font", "NAME"),
        whole("--course", "N", 1, 32767, "--course takes a course record number"),
        flag("--add-to-totals"),
        flag("--yes"),
    },
    {},
    Command::Needs::GuiForPdf,
    run,
};

} // namespace fairlog::cli
