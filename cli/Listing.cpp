#include "cli/Listing.h"

#include "cli/CommandFolder.h"
#include "data/CodePage.h"
#include "data/Dialogs.h"
#include "data/Indexes.h"
#include "data/Ports.h"
#include "data/Startup.h"
#include "data/Workspace.h"
#include "listings/ListingSelection.h"
#include "players/TournamentFiles.h"
#include "render/PrintRenderer.h"
#include "render/QtText.h"
#include "results/PrinterSetup.h"

#include <algorithm>
#include <map>
#include <optional>
#include <ostream>

namespace fairlog::cli {

const char* const kListingUsage =
    "  listing --data DIR --file NAME.TNT\n"
    "          --kind alphabetical|handicap|mailing|handicap-labels|summary|\n"
    "                 summary-stats|summary-scores|scores-stats|stats-only\n"
    "          --select flight:N|all|all-flights|player:LAST[,FIRST]\n"
    "          [--size 1..7] [--double-space] --to text|grid|pdf:FILE\n"
    "               a player listing, mailing or handicap labels (--size: the\n"
    "               label size list, 1 for 4\"x1\"x2 Page) or a handicap summary,\n"
    "               as the Selection screen's Continue makes it; text prints\n"
    "               the printed pages (a form feed between pages), grid the\n"
    "               Display grid of a listing, pdf:FILE renders the pages\n";

namespace {

struct KindName {
    const char* name;
    ListingMode mode;
    ListingKind kind;
};
constexpr KindName kKinds[] = {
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

struct Options {
    std::string data;
    std::string file;
    ListingMode mode = ListingMode::Listing;
    ListingKind kind = ListingKind::Alphabetical;
    PlayerSelection selection = PlayerSelection::All;
    std::string flight;
    std::string last;
    std::optional<std::string> first;
    LabelSize size = LabelSize::TwoAcross1;
    bool doubleSpace = false;
    std::string to;
    std::string pdfPath;
};

// Keeps every message and beep for the caller; a run from the command line
// asks nothing.
class CollectingDialogs : public Dialogs {
public:
    std::vector<std::string> messages;
    int beeps = 0;
    Answer ask(const std::string& text, const std::string&, Buttons buttons, Icon) override
    {
        messages.push_back(text);
        return (buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel) ? Answer::No : Answer::Ok;
    }
    std::optional<std::string> input(const std::string&, const std::string&, const std::string&) override
    {
        return std::nullopt;
    }
    void beep() override { ++beeps; }
    void popupNote(const std::string&) override {}
    void setBusy(bool) override {}
};

bool allDigits(const std::string& s)
{
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string upper(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

std::string parse(const std::vector<std::string>& args, Options& o)
{
    std::map<std::string, std::string> given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (given.count(a) || (a == "--double-space" && o.doubleSpace))
            return a + " is given twice";
        if (a == "--double-space") {
            o.doubleSpace = true;
            continue;
        }
        if (a.rfind("--", 0) != 0)
            return "unexpected '" + a + "'";
        if (i + 1 >= args.size())
            return "'" + a + "' needs a value";
        given[a] = args[++i];
    }
    for (const char* required : {"--data", "--file", "--kind", "--select", "--to"})
        if (!given.count(required))
            return std::string(required) + " is missing";
    for (const auto& [key, value] : given) {
        if (key == "--data") {
            o.data = value;
        } else if (key == "--file") {
            o.file = value;
        } else if (key == "--kind") {
            const auto it = std::find_if(std::begin(kKinds), std::end(kKinds),
                                         [&value](const KindName& k) { return value == k.name; });
            if (it == std::end(kKinds))
                return "unknown kind '" + value + "'";
            o.mode = it->mode;
            o.kind = it->kind;
        } else if (key == "--select") {
            if (value == "all") {
                o.selection = PlayerSelection::All;
            } else if (value == "all-flights") {
                o.selection = PlayerSelection::AllFlights;
            } else if (value.rfind("flight:", 0) == 0 && allDigits(value.substr(7)) && value.size() <= 10) {
                o.selection = PlayerSelection::ByFlight;
                o.flight = value.substr(7);
            } else if (value.rfind("player:", 0) == 0 && value.size() > 7) {
                if (std::string problem = unstorableText("--select", value); !problem.empty())
                    return problem;
                o.selection = PlayerSelection::SinglePlayer;
                const std::string name = value.substr(7);
                const std::size_t comma = name.find(',');
                o.last = name.substr(0, comma);
                if (comma != std::string::npos)
                    o.first = name.substr(comma + 1);
                if (o.last.empty())
                    return "player: needs a last name";
            } else {
                return "unknown selection '" + value +
                       "' (flight:N, all, all-flights or player:LAST[,FIRST])";
            }
        } else if (key == "--size") {
            if (value.size() != 1 || value[0] < '1' || value[0] > '7')
                return "--size takes 1 to 7";
            o.size = kLabelSizes[static_cast<std::size_t>(value[0] - '1')];
        } else if (key == "--to") {
            if (value == "text" || value == "grid") {
                o.to = value;
            } else if (value.rfind("pdf:", 0) == 0 && value.size() > 4) {
                o.to = "pdf";
                o.pdfPath = value.substr(4);
            } else {
                return "unknown destination '" + value + "'";
            }
        } else {
            return "unknown option " + key;
        }
    }
    const bool listing = o.kind == ListingKind::Alphabetical || o.kind == ListingKind::ByHandicap;
    if (given.count("--size") && !isLabelKind(o.kind))
        return "--size goes with mailing and handicap-labels";
    if (o.to == "grid" && !listing)
        return "only alphabetical and handicap listings go to the grid; the rest is printed";
    if (o.doubleSpace && (!listing || o.to == "grid" || o.selection == PlayerSelection::SinglePlayer))
        return "--double-space goes with a printed alphabetical or handicap listing";
    if (o.selection == PlayerSelection::AllFlights && o.mode == ListingMode::Handicap)
        return "all-flights goes with the listings and labels";
    if (o.selection == PlayerSelection::SinglePlayer && o.mode == ListingMode::Listing &&
        o.kind != ListingKind::HandicapLabels)
        return "player: goes with handicap-labels and the summaries";
    return {};
}

} // namespace

int runListing(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    Options o;
    if (const std::string problem = parse(args, o); !problem.empty()) {
        err << "fairlog-cli listing: " << problem << "\n\nUsage:\n" << kListingUsage;
        return 2;
    }
    const CommandFolder folder = takeDataFolder(o.data, "listing", err);
    if (!folder)
        return folder.exitCode;
    Workspace ws(folder.path);
    // The file as it stands: a printout changes no record.
    const std::optional<std::string> fileName = openTournamentAsItStands(ws, o.file, "listing", err);
    if (!fileName)
        return 1;
    ws.loaded = true;
    if (count_players(ws) > 0) {
        const int course = ws.playerAt(1).course_number;
        ws.courseNumber = course >= 1 && course <= ws.courseCount() ? course : 0;
    }

    CollectingDialogs dialogs;
    if (!ListingSelection::mayOpen(ws, dialogs)) {
        err << "fairlog-cli listing: " << *fileName << " holds no players\n";
        return 1;
    }
    FixedPrinterSetup printer(std::string("DejaVu Sans Mono"));
    SystemClock clock;
    ListingSelection screen(ws, dialogs, clock, &printer, o.mode);
    screen.chooseSelection(o.selection);
    screen.chooseKind(o.kind);
    screen.choosePrint(o.to != "grid");
    screen.chooseLabelSize(o.size);
    screen.doubleSpace = o.doubleSpace;
    screen.flightBox = o.flight;
    if (o.selection == PlayerSelection::SinglePlayer) {
        // Found as on the screen, by the first letters of the last name, then
        // picked out by the whole name.
        std::vector<int> rows;
        for (const std::string& typed : {upper(o.last), o.last}) {
            screen.typeSearch(typed);
            screen.leaveSearch();
            for (std::size_t i = 0; i < screen.found().size(); ++i) {
                const Player p = ws.playerAt(screen.found()[i].record);
                if (upper(cp1252ToUtf8(p.last_name.trimmed())) == upper(o.last) &&
                    (!o.first || upper(cp1252ToUtf8(p.first_name.trimmed())) == upper(*o.first)))
                    rows.push_back(static_cast<int>(i));
            }
            if (!rows.empty())
                break;
        }
        if (rows.size() != 1) {
            err << "fairlog-cli listing: "
                << (rows.empty() ? "no player named " : "more than one player named ") << o.last
                << (o.first ? ", " + *o.first : std::string())
                << (rows.empty() ? "" : "; give the first name too") << "\n";
            return 1;
        }
        screen.choosePlayer(rows.front());
    }

    const ListingSelection::ContinueResult result = screen.continueRun();
    if (result.status.code == RunStatus::Code::NothingProduced && !result.status.text.empty()) {
        out << result.status.text << "\n"; // no labels of this kind: nothing to print
        return 0;
    }
    for (const std::string& m : dialogs.messages)
        err << "fairlog-cli listing: " << m << "\n";
    if (result.status.code == RunStatus::Code::NothingProduced) {
        if (dialogs.messages.empty() && dialogs.beeps > 0)
            err << "fairlog-cli listing: the selection screen does not accept this kind with this "
                   "selection\n";
        return 1;
    }
    if (!result.status.produced())
        return 1;
    if (o.to == "grid") {
        out << screen.output().grid().textDump();
    } else if (o.to == "text") {
        out << screen.output().document().textDump(false);
    } else {
        const Status written = render::writePdf(screen.output().document(), render::q(o.pdfPath));
        if (!written) {
            err << "fairlog-cli listing: " << o.pdfPath << ": " << written.detail << "\n";
            return 1;
        }
        out << o.pdfPath << "\n";
    }
    return 0;
}

} // namespace fairlog::cli
