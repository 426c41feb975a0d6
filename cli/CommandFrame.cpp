#include "cli/CommandFrame.h"

#include <algorithm>
#include <ostream>

namespace fairlog::cli {
namespace {

constexpr std::size_t kWidth = 79;      // the usage text's widest line
constexpr std::size_t kHelpColumn = 15; // where the help of each command begins

const Option* optionOf(const Command& command, const std::string& flag)
{
    for (const Option& o : command.options)
        if (o.flag == flag)
            return &o;
    return nullptr;
}

bool allDigits(const std::string& text)
{
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool allowedValue(const std::string& allowed, const std::string& value)
{
    const std::size_t colon = allowed.find(':');
    if (colon == std::string::npos)
        return value == allowed;
    return value.size() > colon + 1 && value.compare(0, colon + 1, allowed, 0, colon + 1) == 0;
}

bool taken(const Option& o, const std::string& value)
{
    switch (o.takes) {
    case Option::Takes::Nothing:
    case Option::Takes::Text: return true;
    case Option::Takes::OneOf:
        return std::any_of(o.allowed.begin(), o.allowed.end(),
                           [&value](const std::string& a) { return allowedValue(a, value); });
    case Option::Takes::Whole: break;
    }
    if (!allDigits(value) || value.size() > o.digits)
        return false;
    const std::uint64_t n = std::stoull(value);
    return n >= o.lo && n <= o.hi;
}

// Reads `args` into `a`; the problem in words when they are off.
std::string parse(const Command& command, const std::vector<std::string>& args, Arguments& a)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        if (word.rfind("--", 0) != 0) {
            if (command.words.empty())
                return "unexpected '" + word + "'";
            a.words.push_back(word);
            continue;
        }
        const Option* o = optionOf(command, word);
        if (!o)
            return "unknown option '" + word + "'";
        if (!o->repeatable && a.has(word))
            return word + " is given twice";
        if (o->takes == Option::Takes::Nothing) {
            a.add(word, {});
            continue;
        }
        if (i + 1 >= args.size())
            return "'" + word + "' needs a value";
        a.add(word, args[++i]);
    }
    for (const Option& o : command.options)
        if (o.required && !a.has(o.flag))
            return o.flag + " is missing";
    for (const Option& o : command.options)
        for (const std::string& value : a.all(o.flag))
            if (!taken(o, value))
                return refusalOf(o, value);
    return {};
}

std::string synopsisOf(const Option& o)
{
    std::string s = o.flag;
    if (o.takes == Option::Takes::OneOf) {
        for (std::size_t i = 0; i < o.allowed.size(); ++i)
            s += (i == 0 ? " " : "|") + o.allowed[i];
    } else if (o.takes != Option::Takes::Nothing) {
        s += " " + o.shown;
    }
    if (!o.required)
        s = "[" + s + "]";
    return o.repeatable ? s + "..." : s;
}

// The synopsis items of a command: its options, then its words, split where
// they offer a choice (" | ").
std::vector<std::string> synopsisItems(const Command& command)
{
    std::vector<std::string> items;
    for (const Option& o : command.options)
        items.push_back(synopsisOf(o));
    for (std::size_t at = 0; at < command.words.size();) {
        const std::size_t bar = command.words.find(" | ", at);
        items.push_back(command.words.substr(at, bar == std::string::npos ? bar : bar + 2 - at));
        at = bar == std::string::npos ? command.words.size() : bar + 3;
    }
    return items;
}

// `items` after `head`, as many to a line as fit; later lines start under
// the first item. An item wider than a line breaks after a '|' and goes on
// under its value.
std::string layOut(const std::string& head, const std::vector<std::string>& items)
{
    std::string text;
    std::string line = head;
    bool empty = true; // no item on the line yet
    for (const std::string& item : items) {
        if (!empty && line.size() + 1 + item.size() > kWidth) {
            text += line + "\n";
            line = std::string(head.size(), ' ');
            empty = true;
        }
        if (!empty)
            line += " ";
        const std::size_t valueColumn = line.size() + item.find(' ') + 1;
        std::string rest = item;
        while (line.size() + rest.size() > kWidth) {
            const std::size_t bar = rest.rfind('|', kWidth - line.size() - 1);
            if (bar == std::string::npos)
                break;
            text += line + rest.substr(0, bar + 1) + "\n";
            line = std::string(valueColumn, ' ');
            rest = rest.substr(bar + 1);
        }
        line += rest;
        empty = false;
    }
    return text + line;
}

// `words` wrapped at the help column, the first part on the end of `last`
// when it leaves room.
std::string helpLines(std::string last, const std::string& words)
{
    std::string text;
    if (last.size() + 1 < kHelpColumn) {
        last.resize(kHelpColumn, ' ');
    } else {
        text = last + "\n";
        last = std::string(kHelpColumn, ' ');
    }
    bool empty = true;
    for (std::size_t at = 0; at < words.size();) {
        std::size_t end = words.find(' ', at);
        if (end == std::string::npos)
            end = words.size();
        const std::string word = words.substr(at, end - at);
        at = end + 1;
        if (!empty && last.size() + 1 + word.size() > kWidth) {
            text += last + "\n";
            last = std::string(kHelpColumn, ' ');
            empty = true;
        }
        last += (empty ? "" : " ") + word;
        empty = false;
    }
    return text + last + "\n";
}

int topUsageError(const std::string& problem, std::ostream& err)
{
    err << "fairlog-cli: " << problem << "\n\n" << usageText();
    return 2;
}

bool asksForHelp(const std::vector<std::string>& words)
{
    return std::any_of(words.begin() + 1, words.end(),
                       [](const std::string& w) { return w == "--help" || w == "-h"; });
}

} // namespace

Option flag(std::string flag)
{
    Option o;
    o.flag = std::move(flag);
    o.takes = Option::Takes::Nothing;
    return o;
}

Option text(std::string flag, std::string shown)
{
    Option o;
    o.flag = std::move(flag);
    o.shown = std::move(shown);
    return o;
}

Option oneOf(std::string flag, std::vector<std::string> allowed, std::string refusal)
{
    Option o;
    o.flag = std::move(flag);
    o.takes = Option::Takes::OneOf;
    o.allowed = std::move(allowed);
    o.refusal = std::move(refusal);
    return o;
}

Option whole(std::string flag, std::string shown, std::uint64_t lo, std::uint64_t hi, std::string refusal,
             std::size_t digits)
{
    Option o = text(std::move(flag), std::move(shown));
    o.takes = Option::Takes::Whole;
    o.lo = lo;
    o.hi = hi;
    o.digits = digits;
    o.refusal = std::move(refusal);
    return o;
}

Option dataFolder()
{
    return text("--data", "DIR").require();
}

Option tournamentFile()
{
    return text("--file", "NAME.TNT").require();
}

std::string refusalOf(const Option& o, const std::string& value)
{
    std::string text = o.refusal;
    if (const std::size_t at = text.find("{}"); at != std::string::npos)
        text.replace(at, 2, value);
    return text;
}

bool Arguments::has(const std::string& flag) const
{
    return std::any_of(given_.begin(), given_.end(), [&flag](const auto& g) { return g.first == flag; });
}

std::string Arguments::text(const std::string& flag) const
{
    for (const auto& [f, value] : given_)
        if (f == flag)
            return value;
    return {};
}

std::optional<std::uint64_t> Arguments::whole(const std::string& flag) const
{
    if (!has(flag))
        return std::nullopt;
    return std::stoull(text(flag));
}

std::vector<std::string> Arguments::all(const std::string& flag) const
{
    std::vector<std::string> values;
    for (const auto& [f, value] : given_)
        if (f == flag)
            values.push_back(value);
    return values;
}

std::ostream& Invocation::say() const
{
    return err << "fairlog-cli " << command.name << ": ";
}

int Invocation::usageError(const std::string& problem) const
{
    say() << problem << "\n\nUsage:\n" << usageOf(command);
    return 2;
}

int Invocation::refuse(const std::string& problem) const
{
    say() << problem << "\n";
    return 1;
}

const Command* findCommand(const std::string& name)
{
    for (const Command* c : commands())
        if (c->name == name)
            return c;
    return nullptr;
}

std::string usageOf(const Command& command)
{
    return helpLines(layOut("  " + command.name + " ", synopsisItems(command)), command.help);
}

std::string usageText()
{
    std::string text = "Usage: fairlog-cli COMMAND [OPTIONS]\n"
                       "\n"
                       "Headless companion of Fairlog, the golf club organiser's program.\n"
                       "\n"
                       "Commands:\n";
    for (const Command* c : commands())
        text += usageOf(*c);
    return text + helpLines("  --help", "show this text") +
           helpLines("  --version", "show the program version");
}

int runCommand(const Command& command, const std::vector<std::string>& args, std::ostream& out,
               std::ostream& err)
{
    Invocation call{command, {}, out, err};
    if (const std::string problem = parse(command, args, call.args); !problem.empty())
        return call.usageError(problem);
    return command.run(call);
}

int runCommand(const std::string& name, const std::vector<std::string>& args, std::ostream& out,
               std::ostream& err)
{
    const Command* command = findCommand(name);
    if (!command)
        return topUsageError("unknown command '" + name + "'", err);
    return runCommand(*command, args, out, err);
}

std::optional<int> answerBeforeRunning(const std::vector<std::string>& words, std::ostream& out,
                                       std::ostream& err, const Command*& command)
{
    if (words.empty())
        return topUsageError("no command given", err);
    const std::string& name = words.front();
    if (name == "--help" || name == "-h") {
        out << usageText();
        return 0;
    }
    if (name == "--version") {
        out << "fairlog-cli " << FAIRLOG_VERSION << "\n";
        return 0;
    }
    command = findCommand(name);
    if (!command)
        return topUsageError("unknown command '" + name + "'", err);
    // "fairlog-cli COMMAND --help": that command's usage alone.
    if (asksForHelp(words)) {
        out << "Usage:\n" << usageOf(*command);
        return 0;
    }
    return std::nullopt;
}

bool asksForPdf(const std::vector<std::string>& words)
{
    const auto to = std::find(words.begin(), words.end(), "--to");
    return to != words.end() && to + 1 != words.end() && to[1].rfind("pdf:", 0) == 0;
}

} // namespace fairlog::cli
