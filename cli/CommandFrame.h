#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fairlog::cli {

// One option of a command. The parser, its errors ("is given twice", "needs
// a value", "is missing", a refused value), --help and the usage text are all
// read from these descriptions; a command's run sees only checked values.
struct Option {
    enum class Takes {
        Nothing, // a flag
        Text,    // any text
        OneOf,   // one of `allowed`
        Whole,   // a whole number from `lo` to `hi`, at most `digits` digits
    };

    std::string flag; // "--sort"
    Takes takes = Takes::Text;
    std::string shown; // Text and Whole: the value as the usage names it ("DIR", "N")
    bool required = false;
    bool repeatable = false;
    // OneOf: the values taken; a value with a colon stands for its part up
    // to the colon followed by anything ("pdf:FILE": "pdf:report.pdf").
    std::vector<std::string> allowed;
    std::uint64_t lo = 0;
    std::uint64_t hi = 0;
    std::size_t digits = 6;
    // OneOf and Whole: the problem said for a value not taken; "{}" stands
    // for the value.
    std::string refusal;

    Option& require()
    {
        required = true;
        return *this;
    }
    Option& repeat()
    {
        repeatable = true;
        return *this;
    }
};

Option flag(std::string flag);
Option text(std::string flag, std::string shown);
Option oneOf(std::string flag, std::vector<std::string> allowed, std::string refusal);
Option whole(std::string flag, std::string shown, std::uint64_t lo, std::uint64_t hi, std::string refusal,
             std::size_t digits = 6);

// The options nearly every command takes: --data DIR and --file NAME.TNT,
// both required.
Option dataFolder();
Option tournamentFile();

// The option's refusal of `value` in words.
std::string refusalOf(const Option& o, const std::string& value);

// The checked arguments of one run.
class Arguments {
public:
    bool has(const std::string& flag) const;
    // The value given; empty when the option was not given.
    std::string text(const std::string& flag) const;
    // The number of a Whole option; nothing when it was not given.
    std::optional<std::uint64_t> whole(const std::string& flag) const;
    // Every value of a repeatable option, in the order given.
    std::vector<std::string> all(const std::string& flag) const;
    // The words that are no option, for a command that takes them.
    std::vector<std::string> words;

    void add(std::string flag, std::string value) { given_.emplace_back(std::move(flag), std::move(value)); }

private:
    std::vector<std::pair<std::string, std::string>> given_;
};

struct Command;

// One run of a command: what it was given and where it speaks.
struct Invocation {
    const Command& command;
    Arguments args;
    std::ostream& out;
    std::ostream& err;

    // "fairlog-cli NAME: " on the error output, for the rest of the line.
    std::ostream& say() const;
    // `problem` and the command's usage on the error output; exit code 2.
    int usageError(const std::string& problem) const;
    // `problem` on the error output; exit code 1.
    int refuse(const std::string& problem) const;
};

// A fairlog-cli command: its name, what it does, its options and the run.
struct Command {
    // The Qt application object the run needs: none, the core one (event
    // loop, keyring) or the GUI one (fonts for PDF; offscreen by default);
    // GuiForPdf: the GUI one when "--to pdf:FILE" asks for a PDF, the core
    // one otherwise (the GUI one costs a font scan).
    enum class Needs { Nothing, Core, Gui, GuiForPdf };

    std::string name;
    std::string help; // one paragraph; the usage text wraps it
    std::vector<Option> options;
    std::string words; // the usage of the plain words it takes ("DIR"); empty for none
    Needs needs = Needs::Nothing;
    int (*run)(const Invocation& call) = nullptr;
};

// Every command of the program, in the order the usage text lists them.
// Each program defines its own table: the whole one is
// cli/full/AllCommands.cpp, fairlog-cli's own is in cli/CliMain.cpp.
const std::vector<const Command*>& commands();
const Command* findCommand(const std::string& name);

// The usage text: every command's lines, then --help and --version.
std::string usageText();
// The lines of one command: its synopsis, wrapped, and its help beneath.
std::string usageOf(const Command& command);

// Parses and checks `args` against the command's options and runs it; a usage
// error exits 2 after saying why and showing the command's usage.
int runCommand(const Command& command, const std::vector<std::string>& args, std::ostream& out,
               std::ostream& err);
// The same by name (the tests' way in); an unknown name is a usage error.
int runCommand(const std::string& name, const std::vector<std::string>& args, std::ostream& out,
               std::ostream& err);

// What fairlog-cli answers before running anything: no command, --help,
// --version, an unknown command, or COMMAND --help. The exit code when it
// answered; otherwise nothing, and `command` is the one to run.
std::optional<int> answerBeforeRunning(const std::vector<std::string>& words, std::ostream& out,
                                       std::ostream& err, const Command*& command);

// True when the command `words` give asks for a PDF ("--to pdf:FILE").
bool asksForPdf(const std::vector<std::string>& words);

} // namespace fairlog::cli
