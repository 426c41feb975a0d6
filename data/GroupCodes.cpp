#include "data/GroupCodes.h"

#include "data/Records.h"
#include "data/WholeFile.h"
#include "data/Workspace.h"

#include <QRandomGenerator>

#include <cctype>
#include <set>
#include <sstream>
#include <unordered_set>
#include <vector>

namespace fairlog {
namespace {

constexpr std::string_view kHeader = "FAIRLOG GROUP CODES 1";

bool wellFormed(std::string_view code)
{
    if (code.size() != static_cast<std::size_t>(kCodeLength))
        return false;
    for (char c : code)
        if (kCodeLetters.find(c) == std::string_view::npos)
            return false;
    return true;
}

// Equal in time that depends on the lengths only.
bool sameCode(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        diff = static_cast<unsigned char>(diff | (static_cast<unsigned char>(a[i]) ^ static_cast<unsigned char>(b[i])));
    return diff == 0;
}

std::set<int> groupsOfFile(Workspace& ws)
{
    std::set<int> groups;
    for (int r = 1; r <= count_players(ws); ++r) {
        const Player& p = ws.decodedPlayer(r);
        if (p.group_number > 0)
            groups.insert(p.group_number);
    }
    return groups;
}

// A new code for each of `groups`: none the same, and none a code `codes`
// already holds for another group or keeps as closed.
void giveFreshCodes(GroupCodes& codes, const std::set<int>& groups)
{
    std::unordered_set<std::string> taken(codes.closed.begin(), codes.closed.end());
    taken.reserve(codes.closed.size() + codes.byGroup.size() + groups.size());
    for (const auto& [group, held] : codes.byGroup)
        if (!groups.contains(group))
            taken.insert(held);
    std::vector<std::string> drawn = newGroupCodes(groups.size());
    auto next = drawn.begin();
    for (int group : groups) {
        std::string code = std::move(*next++);
        while (taken.contains(code))
            code = newGroupCode();
        taken.insert(code);
        codes.byGroup[group] = std::move(code);
    }
}

} // namespace

std::string liveFileName(const std::string& tournamentName)
{
    const auto dot = tournamentName.rfind('.');
    return (dot == std::string::npos ? tournamentName : tournamentName.substr(0, dot)) + ".live";
}

std::string newGroupCode()
{
    return std::move(newGroupCodes(1).front());
}

std::vector<std::string> newGroupCodes(std::size_t count)
{
    // One call to the system's source for all of them: a draw per letter
    // made a system call per letter.
    std::vector<quint32> draws(count * kCodeLength);
    QRandomGenerator::system()->fillRange(draws.data(), static_cast<qsizetype>(draws.size()));
    std::vector<std::string> codes(count, std::string(kCodeLength, ' '));
    const auto letters = static_cast<quint64>(kCodeLetters.size());
    for (std::size_t i = 0; i < draws.size(); ++i)
        // As QRandomGenerator::bounded scales a draw into the range.
        codes[i / kCodeLength][i % kCodeLength] = kCodeLetters[(draws[i] * letters) >> 32];
    return codes;
}

std::string normalCode(std::string_view typed)
{
    std::string code;
    for (char c : typed)
        if (!std::isspace(static_cast<unsigned char>(c)) && c != '-')
            code += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return code;
}

int groupOfCode(const GroupCodes& codes, std::string_view typed)
{
    const std::string code = normalCode(typed);
    int found = 0;
    // Every code is compared, whatever matched before.
    for (const auto& [group, held] : codes.byGroup) {
        const int mask = sameCode(held, code) ? -1 : 0;
        found |= group & mask;
    }
    return found;
}

bool isClosedCode(const GroupCodes& codes, std::string_view typed)
{
    const std::string code = normalCode(typed);
    bool found = false;
    for (const auto& old : codes.closed)
        found = sameCode(old, code) || found;
    return found;
}

Status readGroupCodes(const Workspace& ws, GroupCodes& codes)
{
    codes = {};
    const auto path = ws.pathFor(liveFileName(ws.tournamentName));
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        return Status::ok();
    std::string bytes;
    if (Status s = readWholeFile(path, bytes); !s)
        return s;
    std::istringstream in(bytes);
    std::string line;
    // One stream for the words of every line: making a stream is dearer than
    // reading a line's three words.
    std::istringstream words;
    const auto damaged = [&] {
        codes = {};
        return Status::fail(FileError::Other, 0, "not a file of group codes", liveFileName(ws.tournamentName));
    };
    if (!std::getline(in, line) || line != kHeader)
        return damaged();
    while (std::getline(in, line)) {
        words.clear();
        words.str(line);
        std::string kind;
        std::string code;
        int group = 0;
        words >> kind;
        if (kind == "GROUP" && (words >> group >> code) && group > 0 && wellFormed(code))
            codes.byGroup[group] = code;
        else if (kind == "CLOSED" && (words >> code) && wellFormed(code))
            codes.closed.push_back(code);
        else
            return damaged();
    }
    return Status::ok();
}

Status writeGroupCodes(const Workspace& ws, const GroupCodes& codes)
{
    std::string bytes = std::string(kHeader) + "\n";
    for (const auto& [group, code] : codes.byGroup)
        bytes += "GROUP " + std::to_string(group) + " " + code + "\n";
    for (const auto& code : codes.closed)
        bytes += "CLOSED " + code + "\n";
    return writeWholeFile(ws.pathFor(liveFileName(ws.tournamentName)), bytes);
}

Status ensureGroupCodes(Workspace& ws, GroupCodes& codes)
{
    GroupCodes kept;
    const Status read = readGroupCodes(ws, kept);
    // A damaged file is replaced by fresh codes rather than locking every marker out.
    GroupCodes wanted;
    if (read)
        wanted.closed = kept.closed;
    for (int group : groupsOfFile(ws)) {
        const auto found = kept.byGroup.find(group);
        wanted.byGroup[group] = read && found != kept.byGroup.end() ? found->second : std::string();
    }
    std::set<int> missing;
    for (const auto& [group, code] : wanted.byGroup)
        if (code.empty())
            missing.insert(group);
    giveFreshCodes(wanted, missing);
    codes = wanted;
    if (read && wanted == kept)
        return Status::ok();
    return writeGroupCodes(ws, wanted);
}

namespace {

// Every group of the file gets a new code; `closed` are the codes a phone is
// told are closed. A file without groups that never had codes gets none.
Status newCodesForEveryGroup(Workspace& ws, std::vector<std::string> closed, const std::set<int>& groups)
{
    GroupCodes next;
    next.closed = std::move(closed);
    giveFreshCodes(next, groups);
    if (next.byGroup.empty() && next.closed.empty() &&
        !std::filesystem::exists(ws.pathFor(liveFileName(ws.tournamentName))))
        return Status::ok();
    return writeGroupCodes(ws, next);
}

// The codes as the file keeps them; a damaged file counts as none, since
// it is replaced whole.
GroupCodes keptCodes(const Workspace& ws)
{
    GroupCodes codes;
    if (!readGroupCodes(ws, codes))
        codes = {};
    return codes;
}

} // namespace

Status renewGroupCodes(Workspace& ws)
{
    return renewGroupCodes(ws, groupsOfFile(ws));
}

Status renewGroupCodes(Workspace& ws, const std::set<int>& groups)
{
    return newCodesForEveryGroup(ws, keptCodes(ws).closed, groups);
}

Status closeGroupCodes(Workspace& ws)
{
    std::vector<std::string> closed;
    for (const auto& [group, code] : keptCodes(ws).byGroup)
        closed.push_back(code);
    return newCodesForEveryGroup(ws, std::move(closed), groupsOfFile(ws));
}

} // namespace fairlog
