// The command frame: options parsed and checked from their descriptions, the
// usage text laid out from them.

#include "cli/CommandFrame.h"

#include <gtest/gtest.h>

#include <sstream>

namespace fairlog::cli {
namespace {

// Says what it was given: each option's value and the plain words.
int echo(const Invocation& call)
{
    // Writes the fields in a fixed order separated by "|": --name, then --count or 99 when it is
    // absent, then --quiet as 1 or 0, then each --tag followed by a comma, then each plain word
    // after a "+". For example, "A|3|1|x,y,+w1+w2".
    call.out << call.args.text("--name") << "|" << call.args.whole("--count").value_or(99) << "|"
             << call.args.has("--quiet") << "|";
    for (const std::string& tag : call.args.all("--tag"))
        call.out << tag << ",";
    for (const std::string& w : call.args.words)
        call.out << "+" << w;
    return 0;
}

// Holds one option of each kind: a required text, a choice whose error template puts the given
// value at {}, a bounded whole number, a flag and a repeatable text. "WORD..." lets plain words
// through.
const Command kEcho = {
    "echo",
    "say what was given",
    {
        text("--name", "NAME").require(),
        oneOf("--to", {"text", "pdf:FILE"}, "unknown destination '{}'"),
        whole("--count", "1..9", 1, 9, "--count takes 1 to 9", 1),
        flag("--quiet"),
        text("--tag", "TAG").repeat(),
    },
    "WORD...",
    Command::Needs::Nothing,
    echo,
};

struct Outcome {
    int code;
    std::string out;
    std::string firstErrorLine;
};

// Keeps only the first error line, since an error is followed by a blank line and the command's
// usage.
Outcome run(const Command& command, const std::vector<std::string>& args)
{
    std::ostringstream out, err;
    const int code = runCommand(command, args, out, err);
    const std::string e = err.str();
    return {code, out.str(), e.substr(0, e.find('\n'))};
}

TEST(CommandFrame, OptionsAreCheckedFromTheirDescriptions)
{
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string out;   // when it ran
        std::string error; // when it did not
    };
    // Tags and words keep their order even when they sit between options. Giving any non-repeat
    // option twice, including a flag, is refused. "07" gets the range message even though it would
    // read as 7, and "pdf:" with nothing after the colon is refused.
    const Case cases[] = {
        {{"--name", "A", "w1", "--count", "3", "--quiet", "--tag", "x", "--tag", "y", "w2"},
         0,
         "A|3|1|x,y,+w1+w2",
         ""},
        {{"--name", "A", "--to", "pdf:out.pdf"}, 0, "A|99|0|", ""},
        {{"--count", "3"}, 2, "", "fairlog-cli echo: --name is missing"},
        {{"--name", "A", "--name", "B"}, 2, "", "fairlog-cli echo: --name is given twice"},
        {{"--name", "A", "--quiet", "--quiet"}, 2, "", "fairlog-cli echo: --quiet is given twice"},
        {{"--name", "A", "--count"}, 2, "", "fairlog-cli echo: '--count' needs a value"},
        {{"--name", "A", "--colour", "red"}, 2, "", "fairlog-cli echo: unknown option '--colour'"},
        {{"--name", "A", "--to", "fax"}, 2, "", "fairlog-cli echo: unknown destination 'fax'"},
        {{"--name", "A", "--to", "pdf:"}, 2, "", "fairlog-cli echo: unknown destination 'pdf:'"},
        {{"--name", "A", "--count", "0"}, 2, "", "fairlog-cli echo: --count takes 1 to 9"},
        {{"--name", "A", "--count", "07"}, 2, "", "fairlog-cli echo: --count takes 1 to 9"},
        {{"--name", "A", "--count", "x"}, 2, "", "fairlog-cli echo: --count takes 1 to 9"},
    };
    for (const Case& c : cases) {
        const Outcome r = run(kEcho, c.args);
        EXPECT_EQ(r.code, c.code) << c.error;
        EXPECT_EQ(r.out, c.out) << c.error;
        EXPECT_EQ(r.firstErrorLine, c.error);
    }
    // A command that takes no plain words refuses one.
    Command noWords = kEcho;
    // Clearing words drops "WORD...", after which any plain word is an error.
    noWords.words.clear();
    EXPECT_EQ(run(noWords, {"--name", "A", "stray"}).firstErrorLine, "fairlog-cli echo: unexpected 'stray'");
}

TEST(CommandFrame, UsageIsLaidOutFromTheDescriptions)
{
    // The --kind choices run past one line. Wrapped option lines start under the first option, the
    // choice list continues at the help column, and help that no longer fits beside the options
    // takes its own lines at that column.
    Command wide = kEcho;
    wide.options.push_back(oneOf("--kind",
                                 {"alphabetical", "handicap", "mailing", "handicap-labels", "summary",
                                  "summary-stats", "summary-scores", "scores-stats"},
                                 "unknown kind '{}'"));
    wide.help = "a help text long enough to run over the end of one line of the usage text and so wrap";
    EXPECT_EQ(usageOf(wide),
              "  echo --name NAME [--to text|pdf:FILE] [--count 1..9] [--quiet] [--tag TAG]...\n"
              "       [--kind alphabetical|handicap|mailing|handicap-labels|summary|\n"
              "               summary-stats|summary-scores|scores-stats] WORD...\n"
              "               a help text long enough to run over the end of one line of the\n"
              "               usage text and so wrap\n");
    // A short command fits on one line: "  demo DIR" is 10 characters, padded with 5 spaces to the
    // help column at 15.
    Command small{"demo", "make one", {}, "DIR", Command::Needs::Nothing, echo};
    EXPECT_EQ(usageOf(small), "  demo DIR     make one\n");

    // An error shows the command's own usage after the problem.
    std::ostringstream out, err;
    // An unknown option gives code 2, then the message, a blank line, "Usage:" and only this
    // command's line.
    EXPECT_EQ(runCommand(small, {"--x"}, out, err), 2);
    EXPECT_EQ(err.str(), "fairlog-cli demo: unknown option '--x'\n\nUsage:\n  demo DIR     make one\n");
}

TEST(CommandFrame, HelpVersionAndUnknownCommandsAnswerBeforeAnyRun)
{
    struct Case {
        std::vector<std::string> words;
        int code;
        std::string outStart;
        std::string errStart;
    };
    // Each case is answered without running a command. No words or an unknown command give 2 and
    // an error, and an unknown command stays an error even with --help. -h, --version and a
    // command followed by -h give 0.
    const Case cases[] = {
        {{}, 2, "", "fairlog-cli: no command given\n\nUsage: fairlog-cli COMMAND"},
        {{"-h"}, 0, "Usage: fairlog-cli COMMAND", ""},
        {{"--version"}, 0, "fairlog-cli " FAIRLOG_VERSION "\n", ""},
        {{"nosuch"}, 2, "", "fairlog-cli: unknown command 'nosuch'\n"},
        {{"nosuch", "--help"}, 2, "", "fairlog-cli: unknown command 'nosuch'\n"},
        {{"history", "--data", "x", "-h"}, 0, "Usage:\n  history --data DIR", ""},
    };
    for (const Case& c : cases) {
        std::ostringstream out, err;
        const Command* command = nullptr;
        EXPECT_EQ(answerBeforeRunning(c.words, out, err, command), c.code);
        EXPECT_EQ(out.str().rfind(c.outStart, 0), 0u) << out.str();
        EXPECT_EQ(err.str().rfind(c.errStart, 0), 0u) << err.str();
    }
    std::ostringstream out, err;
    const Command* command = nullptr;
    // When nothing is answered, the result is nullopt and command is set to the named command.
    EXPECT_EQ(answerBeforeRunning({"history", "--data", "x"}, out, err, command), std::nullopt);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->name, "history");
}

} // namespace
} // namespace fairlog::cli
