/*
 * Produces the "listing" command. The --kind and --select options are turned into a Choice and
 * checked together. A ListingSelection screen is then set up as its controls would be, and its
 * Continue runs on the file opened as it stands. For a single player, the screen's own search is
 * typed and the match is picked from its found list. The result is printed through printOutput, or
 * a refusal says why nothing came out: exit 1 for refusals, 2 for option conflicts.
 */
#include "cli/CommandFolder.h"
#include "cli/Commands.h"
#include "cli/OutputTo.h"
#include "data/CodePage.h"
#include "data/HeadlessDialogs.h"
#include "data/Ports.h"
#include "listings/ListingSelection.h"
#include "results/PrinterSetup.h"

#include <algorithm>
#include <optional>
#include <ostream>

namespace fairlog::cli {
namespace {

// Ties each --kind word to the screen mode it opens in and the kind chosen there. kindNames reads
// the words from this same table, so the accepted words and the mapping stay in step.
struct KindName {
    const char* name;
    ListingMode mode;
    ListingKind kind;
};
const KindName kKinds[] = {
    {"alphabetical", ListingMode::Listing, ListingKind::Alphabetical},
    {"handicap", ListingMode::Listing, ListingKind::ByHandicap},
    {"mailing", ListingMode::Listing, ListingKind::MailingLabels},
    {"handicap-labels", ListingMode::Listing, ListingKind::HandicapLabels},
    {"summary", ListingMode::Handicap, ListingKind::HandicapSummary},
    {"summary-stats", ListingMode::Handicap, ListingKind::SummaryAndStats},
    {"summary-scores", ListingMode::Handicap, ListingKind::SummaryScores},
    {"scores-stats", ListingMode::Handicap, ListingKind::ScoresAndStats},
    {"stats-only", ListingMode::Handicap, ListingKind::StatsOnly},
};

// One Option serves both the command's option list and refusalOf in choiceOf, so a malformed
// flight: value is refused with the same text as an unknown word.
const Option kSelect = oneOf("--select", {"flight:N", "all", "all-flights", "player:LAST[,FIRST]"},
                             "unknown selection '{}' (flight:N, all, all-flights or player:LAST[,FIRST])")
                           .require();

// Works on ASCII only: every byte outside a–z, including UTF-8 sequences, passes unchanged, so
// "müller" becomes "MüLLER".
std::string upper(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

std::vector<std::string> kindNames()
{
    std::vector<std::string> names;
    for (const KindName& k : kKinds)
        names.emplace_back(k.name);
    return names;
}

// What the options ask the selection screen for.
struct Choice {
    ListingMode mode = ListingMode::Listing;
    ListingKind kind = ListingKind::Alphabetical;
    PlayerSelection selection = PlayerSelection::All;
    // The flight digits exactly as they go into the screen's flight box.
    std::string flight;
    std::string last;
    // Empty when no comma was given; "SMITH," gives an empty first name that is still compared.
    std::optional<std::string> first;
};

// The choice the options describe; an error text when it is off.
std::string choiceOf(const Arguments& args, Choice& c)
{
    // --kind is a required oneOf taken from kKinds, so exactly one entry matches and sets mode and
    // kind.
    const std::string kind = args.text("--kind");
    for (const KindName& k : kKinds)
        if (kind == k.name) {
            c.mode = k.mode;
            c.kind = k.kind;
        }
    const std::string value = args.text("--select");
    // "all" is tested nowhere because it keeps the default All; rfind(prefix, 0) == 0 tests
    // whether the value starts with the prefix.
    if (value == "all-flights") {
        c.selection = PlayerSelection::AllFlights;
    } else if (value.rfind("flight:", 0) == 0) {
        c.flight = value.substr(7);
        // Up to three digits: "flight:12" gives flight "12", while "flight:1234" or "flight:1a" is
        // refused.
        if (c.flight.size() > 3 || c.flight.find_first_not_of("0123456789") != std::string::npos)
            return refusalOf(kSelect, value);
        c.selection = PlayerSelection::ByFlight;
    } else if (value.rfind("player:", 0) == 0) {
        // The whole value is checked before it is split into names.
        if (std::string problem = unstorableText("--select", value); !problem.empty())
            return problem;
        c.selection = PlayerSelection::SinglePlayer;
        const std::string name = value.substr(7);
        // Splits at the first comma: "O'NEIL,ANN" gives last "O'NEIL" and first "ANN"; with no
        // comma the whole text is the last name.
        const std::size_t comma = name.find(',');
        c.last = name.substr(0, comma);
        if (comma != std::string::npos)
            c.first = name.substr(comma + 1);
        if (c.last.empty())
            return "player: needs a last name";
    }
    // Only the alphabetical and by-handicap kinds count as listings for the grid and double-space
    // rules.
    const bool listing = c.kind == ListingKind::Alphabetical || c.kind == ListingKind::ByHandicap;
    const bool grid = args.text("--to") == "grid";
    if (args.has("--size") && !isLabelKind(c.kind))
        return "--size goes with mailing and handicap-labels";
    if (grid && !listing)
        return "only alphabetical and handicap listings go to the grid; the rest is printed";
    if (args.has("--double-space") && (!listing || grid || c.selection == PlayerSelection::SinglePlayer))
        return "--double-space goes with a printed alphabetical or handicap listing";
    if (c.selection == PlayerSelection::AllFlights && c.mode == ListingMode::Handicap)
        return "all-flights goes with the listings and labels";
    if (c.selection == PlayerSelection::SinglePlayer && c.mode == ListingMode::Listing &&
        c.kind != ListingKind::HandicapLabels)
        return "player: goes with handicap-labels and the summaries";
    return {};
}

// The one player --select player: names, found as on the screen: by the
// first letters of the last name, then picked out by the whole name. The row
// of the found list, or nothing after saying why.
std::optional<int> playerRow(const Invocation& call, Workspace& ws, ListingSelection& screen, const Choice& c)
{
    // Indexes into screen.found(), not record numbers.
    std::vector<int> rows;
    // Types the last name in capitals first and tries the text as given only when that finds no
    // match.
    for (const std::string& typed : {upper(c.last), c.last}) {
        screen.typeSearch(typed);
        screen.leaveSearch();
        // Each search is typed and left as on the screen before its found list is read.
        for (std::size_t i = 0; i < screen.found().size(); ++i) {
            const Player p = ws.playerAt(screen.found()[i].record);
            // Stored names are trimmed, converted from CP-1252 to UTF-8 and put in capitals, as is
            // the given name, so ASCII letter case never matters. A first name is compared only
            // when one was given.
            if (upper(cp1252ToUtf8(p.last_name.trimmed())) == upper(c.last) &&
                (!c.first || upper(cp1252ToUtf8(p.first_name.trimmed())) == upper(*c.first)))
                rows.push_back(static_cast<int>(i));
        }
        if (!rows.empty())
            break;
    }
    // Two matches usually means the first name was left out, so that message asks for it.
    if (rows.size() == 1)
        return rows.front();
    call.refuse((rows.empty() ? "no player named " : "more than one player named ") + c.last +
                (c.first ? ", " + *c.first : std::string()) +
                (rows.empty() ? "" : "; give the first name too"));
    return std::nullopt;
}

int run(const Invocation& call)
{
    Choice c;
    if (const std::string problem = choiceOf(call.args, c); !problem.empty())
        return call.usageError(problem);
    // The file as it stands: a printout changes no record.
    CommandFolder folder = openTournamentAsItStands(call, true, EmptyFile::Refused);
    if (!folder)
        return folder.exitCode;
    Workspace& ws = *folder.ws;

    // A run from the command line asks nothing; its messages are said at the end.
    HeadlessDialogs dialogs({Dialogs::Answer::No, Dialogs::Answer::Ok});
    FixedPrinterSetup printer(std::string("DejaVu Sans Mono"));
    SystemClock clock;
    ListingSelection screen(ws, dialogs, clock, &printer, c.mode);
    screen.chooseSelection(c.selection);
    screen.chooseKind(c.kind);
    screen.choosePrint(call.args.text("--to") != "grid");
    // --size 1 to 10 picks kLabelSizes[size - 1]; without it index 0 is used.
    screen.chooseLabelSize(kLabelSizes[static_cast<std::size_t>(call.args.whole("--size").value_or(1) - 1)]);
    screen.doubleSpace = call.args.has("--double-space");
    screen.flightBox = c.flight;
    if (c.selection == PlayerSelection::SinglePlayer) {
        const std::optional<int> row = playerRow(call, ws, screen, c);
        if (!row)
            return 1;
        screen.choosePlayer(*row);
    }

    const ListingSelection::ContinueResult result = screen.continueRun();
    // A NothingProduced status that carries its own text is a normal empty result, so it goes to
    // the output and exits 0.
    if (result.status.code == RunStatus::Code::NothingProduced && !result.status.text.empty()) {
        call.out << result.status.text << "\n"; // no labels of this kind: nothing to print
        return 0;
    }
    for (const std::string& m : dialogs.messages)
        call.say() << m << "\n";
    if (result.status.code == RunStatus::Code::NothingProduced) {
        // Beeps with no message mean the screen rejected the kind silently, so a reason is given
        // here.
        if (dialogs.messages.empty() && dialogs.beeps > 0)
            call.say() << "the selection screen does not accept this kind with this selection\n";
        return 1;
    }
    // Any other status that produced nothing ends in exit 1, with the dialog messages already
    // printed.
    if (!result.status.produced())
        return 1;
    return printOutput(call, screen.output());
}

} // namespace

// GuiForPdf marks that the pdf:FILE destination needs the renderer.
const Command kListingCommand = {
    "listing",
    "a player listing, mailing or handicap labels (--size: the label size list, 1 for 4\"x1\"x2 Page) or a "
    "handicap summary, as the Selection screen's Continue makes it; text prints the printed pages (a form "
    "feed between pages), grid the Display grid of a listing, pdf:FILE renders the pages",
    {
        dataFolder(),
        tournamentFile(),
        oneOf("--kind", kindNames(), "unknown kind '{}'").require(),
        kSelect,
        whole("--size", "1..10", 1, 10, "--size takes 1 to 10", 1),
        flag("--double-space"),
        oneOf("--to", {"text", "grid", "pdf:FILE"}, "unknown destination '{}'").require(),
    },
    {},
    Command::Needs::GuiForPdf,
    run,
};

} // namespace fairlog::cli
