#include "cli/Groups.h"

#include "cli/CommandFolder.h"
#include "data/Dialogs.h"
#include "data/Indexes.h"
#include "data/Ports.h"
#include "data/Startup.h"
#include "data/Status.h"
#include "data/WholeFile.h"
#include "data/Workspace.h"
#include "groupings/PlayerGroupings.h"
#include "players/TournamentFiles.h"

#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <random>

namespace fairlog::cli {

const char* const kGroupsUsage = "  groups --data DIR --file NAME.TNT\n"
                                 "         --arrange handicap|random|robin|multi-asc|multi-desc|mixed|clear\n"
                                 "         [--size 2|3|4] [--man-lady] [--total T --round R] [--seed N]\n"
                                 "               arrange the players into groups as the groupings screen's\n"
                                 "               Sort does (clear: as Clear All); --size defaults to the\n"
                                 "               size of the stored grouping (4 without one), --total and\n"
                                 "               --round to the stored round robin schedule, --seed makes\n"
                                 "               the random draw repeatable\n";

namespace {

// A repeatable draw for --seed: the standard 64-bit Mersenne Twister, turned
// into a whole number the same way on every platform.
class SeededRandom : public Random {
public:
    explicit SeededRandom(std::uint64_t seed) : gen_(seed) {}
    int uniform(int lo, int hi) override
    {
        const double u = static_cast<double>(gen_() >> 11) * (1.0 / 9007199254740992.0); // [0, 1)
        return lo + static_cast<int>(static_cast<double>(hi - lo + 1) * u);
    }

private:
    std::mt19937_64 gen_;
};

// Answers Yes to "Reset all Groups?" and "This Resets All Groups. Continue?"
// as an unattended run must, and keeps every message for the caller.
class CommandDialogs : public Dialogs {
public:
    std::vector<std::string> messages;
    int beeps = 0;

    Answer ask(const std::string& text, const std::string&, Buttons buttons, Icon) override
    {
        if (buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel)
            return Answer::Yes;
        messages.push_back(text);
        return Answer::Ok;
    }
    std::optional<std::string> input(const std::string&, const std::string&, const std::string&) override
    {
        return std::nullopt;
    }
    void beep() override { ++beeps; }
    void popupNote(const std::string&) override {}
    void setBusy(bool) override {}
};

struct Options {
    std::string data;
    std::string file;
    std::string arrange;
    std::optional<int> size;
    bool manLady = false;
    std::optional<int> total;
    std::optional<int> round;
    std::optional<std::uint64_t> seed;
};

std::optional<std::uint64_t> digitsValue(const std::string& text, std::size_t maxDigits)
{
    if (text.empty() || text.size() > maxDigits)
        return std::nullopt;
    std::uint64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        v = v * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return v;
}

std::string parse(const std::vector<std::string>& args, Options& o)
{
    std::map<std::string, std::string> given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (given.count(a) || (a == "--man-lady" && o.manLady))
            return a + " is given twice";
        if (a == "--man-lady") {
            o.manLady = true;
            continue;
        }
        if (a.rfind("--", 0) != 0)
            return "unexpected '" + a + "'";
        if (i + 1 >= args.size())
            return "'" + a + "' needs a value";
        given[a] = args[++i];
    }
    for (const char* required : {"--data", "--file", "--arrange"})
        if (!given.count(required))
            return std::string(required) + " is missing";
    for (const auto& [key, value] : given) {
        if (key == "--data") {
            o.data = value;
        } else if (key == "--file") {
            o.file = value;
        } else if (key == "--arrange") {
            static const char* const known[] = {"handicap",   "random", "robin", "multi-asc",
                                                "multi-desc", "mixed",  "clear"};
            bool ok = false;
            for (const char* k : known)
                ok = ok || value == k;
            if (!ok)
                return "unknown arrangement '" + value + "'";
            o.arrange = value;
        } else if (key == "--size") {
            const auto v = digitsValue(value, 1);
            if (!v || *v < 2 || *v > 4)
                return "--size takes 2, 3 or 4";
            o.size = static_cast<int>(*v);
        } else if (key == "--total" || key == "--round") {
            const auto v = digitsValue(value, 5);
            if (!v)
                return key + " takes a whole number";
            (key == "--total" ? o.total : o.round) = static_cast<int>(*v);
        } else if (key == "--seed") {
            const auto v = digitsValue(value, 19);
            if (!v)
                return "--seed takes a whole number";
            o.seed = *v;
        } else {
            return "unknown option " + key;
        }
    }
    const bool robin = o.arrange == "robin";
    if (o.arrange == "clear" && (o.size || o.manLady || o.seed))
        return "clear takes no --size, --man-lady or --seed";
    if ((o.total || o.round) && !robin)
        return "--total and --round belong to --arrange robin";
    if (o.total.has_value() != o.round.has_value())
        return "--total and --round are given together";
    if (o.manLady && (robin || o.arrange == "mixed"))
        return "--man-lady works with handicap, random, multi-asc and multi-desc";
    if (robin && o.size && *o.size != 2)
        return "a round robin plays in groups of 2";
    if (o.seed && o.arrange != "random" && o.arrange != "mixed")
        return "--seed belongs to --arrange random and mixed";
    return {};
}

Arrangement arrangementOf(const std::string& name)
{
    if (name == "random")
        return Arrangement::RandomSort;
    if (name == "robin")
        return Arrangement::RoundRobin;
    if (name == "multi-asc")
        return Arrangement::MultiRoundAscending;
    if (name == "multi-desc")
        return Arrangement::MultiRoundDescending;
    if (name == "mixed")
        return Arrangement::MixedFlight;
    return Arrangement::ByHandicap;
}

} // namespace

int runGroups(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    Options o;
    if (const std::string problem = parse(args, o); !problem.empty()) {
        err << "fairlog-cli groups: " << problem << "\n\nUsage:\n" << kGroupsUsage;
        return 2;
    }
    const CommandFolder folder = takeDataFolder(o.data, "groups", err);
    if (!folder)
        return folder.exitCode;
    Workspace ws(folder.path);
    const std::optional<std::string> fileName = openTournamentAsItStands(ws, o.file, "groups", err);
    if (!fileName)
        return 1;
    ws.loaded = true;

    CommandDialogs dialogs;
    if (!PlayerGroupings::mayOpen(ws, dialogs)) {
        err << "fairlog-cli groups: " << *fileName << " holds no players\n";
        return 1;
    }
    SystemRandom clockSeeded;
    SeededRandom seeded(o.seed.value_or(0));
    Random& random = o.seed ? static_cast<Random&>(seeded) : static_cast<Random&>(clockSeeded);
    SystemClock clock;
    PlayerGroupings screen(ws, dialogs, random, clock);
    screen.open();

    auto refused = [&](int code) {
        for (const auto& m : dialogs.messages)
            err << "fairlog-cli groups: " << m << "\n";
        return code;
    };

    if (o.arrange == "clear") {
        screen.clearAll();
        if (!dialogs.messages.empty())
            return refused(1);
        out << "All groups cleared in " << *fileName << "\n";
        return 0;
    }

    screen.chooseArrangement(arrangementOf(o.arrange));
    if (o.manLady)
        screen.choosePairing(Pairing::ManLady);
    if (o.size)
        screen.setGroupSize(*o.size);
    if (o.total) {
        // Checked here rather than limited as the screen's boxes are on leaving:
        // a value on the command line is taken as given or refused.
        const int n = count_players(ws);
        ArrangeOutcome::Code problem = ArrangeOutcome::Code::Done;
        if (*o.total < 2 || *o.total > n || *o.total % 2 != 0)
            problem = ArrangeOutcome::Code::BadRobinTotal;
        else if (*o.round < 1 || *o.round > *o.total - 1)
            problem = ArrangeOutcome::Code::BadRobinRound;
        if (problem != ArrangeOutcome::Code::Done) {
            err << "fairlog-cli groups: " << arrangeMessage(problem, n, *o.total) << "\n";
            return 2;
        }
        screen.totalBox = std::to_string(*o.total);
        screen.roundBox = std::to_string(*o.round);
    }
    dialogs.beeps = 0;
    screen.sort();
    const auto& outcome = screen.lastOutcome();
    if (!outcome) {
        // Total or Round outside the schedule the file allows.
        for (const auto& m : dialogs.messages)
            err << "fairlog-cli groups: " << m << "\n";
        return 2;
    }
    if (outcome->code == ArrangeOutcome::Code::TooFewRecords) {
        err << "fairlog-cli groups: an arrangement needs at least two players\n";
        return 1;
    }
    if (!dialogs.messages.empty())
        return refused(1);
    out << *fileName << ": " << ws.groupSlots.size() << " players in groups of " << screen.groupSize()
        << ", group_count " << outcome->groupCount << "\n";
    return 0;
}

} // namespace fairlog::cli
