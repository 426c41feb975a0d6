/*
 * Runs the groupings screen without a window for the "groups" command. The options are first
 * checked against each other. The tournament file is then opened as it stands, and a
 * PlayerGroupings screen is given the same choices a user would make before Sort or Clear All.
 * Dialog questions are answered Yes/Ok in advance, and any message the screen raised is printed at
 * the end, which turns the run into a refusal with exit 1. The draw comes from a seeded generator
 * when --seed is given and from the system source otherwise, so one seed repeats the same
 * arrangement.
 */
#include "cli/CommandFolder.h"
#include "cli/Commands.h"
#include "data/HeadlessDialogs.h"
#include "data/RobinSchedule.h"
#include "data/Ports.h"
#include "groupings/PlayerGroupings.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <random>

namespace fairlog::cli {
namespace {

// A repeatable draw for --seed: the standard 64-bit Mersenne Twister, turned
// into a whole number the same way on every platform.
class SeededRandom : public Random {
public:
    explicit SeededRandom(std::uint64_t seed) : gen_(seed) {}
    // Takes the top 53 bits of one 64-bit draw as a fraction u in [0, 1) and scales it onto the hi
    // - lo + 1 whole numbers from lo to hi. For lo 1, hi 6 and u 0.5 the result is 1 + int(6 *
    // 0.5) = 4.
    int uniform(int lo, int hi) override
    {
        const double u = static_cast<double>(gen_() >> 11) * (1.0 / 9007199254740992.0); // [0, 1)
        return lo + static_cast<int>(static_cast<double>(hi - lo + 1) * u);
    }

private:
    std::mt19937_64 gen_;
};

// The problem with the options taken together; empty when there is none.
std::string checkTogether(const Arguments& args)
{
    // The rules are checked in order, and the first one broken gives the only problem reported.
    const std::string arrange = args.text("--arrange");
    const bool robin = arrange == "robin";
    const bool manLady = args.has("--man-lady");
    const bool total = args.has("--total");
    if (arrange == "clear" && (args.has("--size") || manLady || args.has("--seed")))
        return "clear takes no --size, --man-lady or --seed";
    if ((total || args.has("--round")) && !robin)
        return "--total and --round belong to --arrange robin";
    // --total and --round come as a pair, either both or neither, so run can read --round without
    // a check once --total is present.
    if (total != args.has("--round"))
        return "--total and --round are given together";
    if (manLady && (robin || arrange == "mixed"))
        return "--man-lady works with handicap, random, multi-asc and multi-desc";
    // Without --size the size counts as 2 here, so a round robin given no --size passes this rule.
    if (robin && args.whole("--size").value_or(2) != 2)
        return "a round robin plays in groups of 2";
    if (args.has("--seed") && arrange != "random" && arrange != "mixed")
        return "--seed belongs to --arrange random and mixed";
    return {};
}

// "handicap" and any word not listed fall to ByHandicap; "clear" never reaches here because run
// handles it first.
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

int run(const Invocation& call)
{
    const Arguments& args = call.args;
    if (const std::string problem = checkTogether(args); !problem.empty())
        return call.usageError(problem);
    // An empty tournament file is refused rather than arranged.
    CommandFolder folder = openTournamentAsItStands(call, false, EmptyFile::Refused);
    if (!folder)
        return folder.exitCode;
    Workspace& ws = *folder.ws;
    const std::string& fileName = folder.fileName;

    // "Reset all Groups?" and "This Resets All Groups. Continue?" are answered
    // Yes, as an unattended run must; messages are said at the end.
    HeadlessDialogs dialogs({Dialogs::Answer::Yes, Dialogs::Answer::Ok});
    SystemRandom clockSeeded;
    const std::optional<std::uint64_t> seed = args.whole("--seed");
    SeededRandom seeded(seed.value_or(0));
    // Any --seed, 0 included, selects the seeded generator; value_or(0) only lets that object be
    // built when it goes unused.
    Random& random = seed ? static_cast<Random&>(seeded) : static_cast<Random&>(clockSeeded);
    SystemClock clock;
    PlayerGroupings screen(ws, dialogs, random, clock);
    screen.open();

    // Prints every message the dialogs collected through call.say(), then gives back the exit code
    // it was handed.
    auto refused = [&](int code) {
        for (const auto& m : dialogs.messages)
            call.say() << m << "\n";
        return code;
    };

    const std::string arrange = args.text("--arrange");
    // Clear All takes no layout options; a message from the screen means it refused, otherwise the
    // file name is confirmed.
    if (arrange == "clear") {
        screen.clearAll();
        if (!dialogs.messages.empty())
            return refused(1);
        call.out << "All groups cleared in " << fileName << "\n";
        return 0;
    }

    // The choices go in the screen's order: arrangement, then pairing, then group size.
    screen.chooseArrangement(arrangementOf(arrange));
    if (args.has("--man-lady"))
        screen.choosePairing(Pairing::ManLady);
    if (const auto size = args.whole("--size"))
        screen.setGroupSize(static_cast<int>(*size));
    if (const auto total = args.whole("--total")) {
        // Checked here rather than limited as the screen's boxes are on leaving:
        // a value on the command line is taken as given or refused.
        const std::uint64_t round = *args.whole("--round");
        const int n = count_players(ws);
        ArrangeOutcome::Code problem = ArrangeOutcome::Code::Done;
        // With 10 players, --total 12 gives BadRobinTotal and --total 1 does too. With --total 6,
        // --round must lie from 1 to robinRounds(6). Either problem ends the run with exit 2 and
        // the screen's own message.
        if (*total < 2 || *total > static_cast<std::uint64_t>(n))
            problem = ArrangeOutcome::Code::BadRobinTotal;
        else if (round < 1 || round > static_cast<std::uint64_t>(robinRounds(static_cast<int>(*total))))
            problem = ArrangeOutcome::Code::BadRobinRound;
        if (problem != ArrangeOutcome::Code::Done) {
            call.say() << arrangeMessage(problem, n, static_cast<int>(*total)) << "\n";
            return 2;
        }
        // Both values go into the boxes as text, just as typed on the screen.
        screen.totalBox = std::to_string(*total);
        screen.roundBox = std::to_string(round);
    }
    // Who takes part in a round robin, as the screen says it before arranging.
    if (const std::string note = screen.robinNote(); !note.empty())
        call.out << note << "\n";
    dialogs.beeps = 0;
    screen.sort();
    const auto& outcome = screen.lastOutcome();
    if (!outcome)
        return refused(2); // Total or Round outside the schedule the file allows
    // Fewer than two players is refused with a fixed text rather than a dialog message.
    if (outcome->code == ArrangeOutcome::Code::TooFewRecords)
        return call.refuse("an arrangement needs at least two players");
    if (!dialogs.messages.empty())
        return refused(1);
    // The summary counts the entries in groupSlots and reports the group count the arrangement
    // produced.
    call.out << fileName << ": " << ws.groupSlots.size() << " players in groups of " << screen.groupSize()
             << ", group_count " << outcome->groupCount << "\n";
    return 0;
}

} // namespace

// --arrange is required. The --seed bound is a 19-digit value that still fits a 64-bit unsigned
// number.
const Command kGroupsCommand = {
    "groups",
    "arrange the players into groups as the groupings screen's Sort does (clear: as Clear All); --size "
    "defaults to the size of the stored grouping (4 without one), --total and --round to the stored round "
    "robin schedule, --seed makes the random draw repeatable",
    {
        dataFolder(),
        tournamentFile(),
        oneOf("--arrange", {"handicap", "random", "robin", "multi-asc", "multi-desc", "mixed", "clear"},
              "unknown arrangement '{}'")
            .require(),
        whole("--size", "2|3|4", 2, 4, "--size takes 2, 3 or 4", 1),
        flag("--man-lady"),
        whole("--total", "T", 0, 99999, "--total takes a whole number", 5),
        whole("--round", "R", 0, 99999, "--round takes a whole number", 5),
        whole("--seed", "N", 0, 9999999999999999999ULL, "--seed takes a whole number", 19),
    },
    {},
    Command::Needs::Nothing,
    run,
};

} // namespace fairlog::cli
