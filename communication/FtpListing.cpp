/*
 * Turns FTP folder listings into entries, turns entries into the screen's lines, and resolves
 * remote paths without asking the server. parseMlsd and parseList both split the answer with
 * lines() and leave out the "." and ".." names through skipped(). listingLines then puts the
 * folders first. resolveRemotePath keeps a stack of path parts, and parentRemotePath reuses it by
 * walking "..".
 */
#include "communication/FtpListing.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <sstream>

namespace fairlog {
namespace {

// Splits on "\n" and strips one trailing "\r", so CRLF answers read like LF ones. Empty lines are
// dropped, which lets the parsers read line[0] safely.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            out.push_back(line);
    }
    return out;
}

std::string lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The text after the n-th run of blanks.
std::string afterFields(const std::string& line, int n)
{
    // For example, afterFields("a  b c", 1) skips "a" and then both blanks, giving "b c". A line
    // with fewer fields than n gives an empty string.
    std::size_t i = 0;
    for (int f = 0; f < n; ++f) {
        while (i < line.size() && line[i] != ' ')
            ++i;
        while (i < line.size() && line[i] == ' ')
            ++i;
    }
    return i < line.size() ? line.substr(i) : std::string();
}

bool skipped(const std::string& name)
{
    return name.empty() || name == "." || name == "..";
}

} // namespace

std::vector<FtpEntry> parseMlsd(const std::string& text)
{
    std::vector<FtpEntry> out;
    for (const std::string& line : lines(text)) {
        // The facts end at the first blank and everything after it is the name, so names holding
        // blanks survive. A line without a blank is skipped.
        const auto space = line.find(' ');
        if (space == std::string::npos)
            continue;
        const std::string facts = lower(line.substr(0, space));
        const std::string name = line.substr(space + 1);
        // type=cdir and type=pdir name the folder itself and its parent. The facts were
        // lowercased, so "TYPE=Dir" matches as well.
        if (skipped(name) || facts.find("type=cdir") != std::string::npos ||
            facts.find("type=pdir") != std::string::npos)
            continue;
        const bool folder = facts.find("type=dir") != std::string::npos;
        out.push_back({name, folder});
    }
    return out;
}

std::vector<FtpEntry> parseList(const std::string& text)
{
    std::vector<FtpEntry> out;
    for (const std::string& line : lines(text)) {
        // Unix listings begin with a "total N" summary line, which names no entry.
        if (lower(line).rfind("total ", 0) == 0)
            continue;
        FtpEntry e;
        // A leading digit means a DOS date. Unix lines begin with a type letter such as 'd', '-'
        // or 'l'.
        if (std::isdigit(static_cast<unsigned char>(line[0]))) {
            // DOS layout: date, time, <DIR> or size, name.
            const std::string third = afterFields(line, 2);
            e.folder = third.rfind("<DIR>", 0) == 0;
            e.name = afterFields(line, 3);
        } else {
            e.folder = line[0] == 'd';
            // Eight fields come before the name: permissions, links, owner, group, size and three
            // date parts.
            e.name = afterFields(line, 8);
            // A symbolic link shows "name -> target"; only the name is kept.
            if (line[0] == 'l') {
                const auto arrow = e.name.find(" -> ");
                if (arrow != std::string::npos)
                    e.name.resize(arrow);
            }
        }
        if (!skipped(e.name))
            out.push_back(e);
    }
    return out;
}

std::vector<std::string> listingLines(const std::vector<FtpEntry>& entries)
{
    // Folders and files gathered apart and joined once: linear in the listing.
    std::vector<std::string> out;
    std::vector<std::string> files;
    out.reserve(entries.size());
    for (const FtpEntry& e : entries) {
        if (e.folder)
            out.push_back(e.name + "/");
        else
            files.push_back(e.name);
    }
    std::move(files.begin(), files.end(), std::back_inserter(out));
    return out;
}

std::string resolveRemotePath(const std::string& cwd, const std::string& path)
{
    std::vector<std::string> parts;
    auto walk = [&parts](const std::string& p) {
        std::size_t start = 0;
        // Using "<=" lets an empty part after a final slash be read too. Empty parts from repeated
        // slashes and "." are dropped, and ".." at the root stays at the root.
        while (start <= p.size()) {
            auto end = p.find('/', start);
            if (end == std::string::npos)
                end = p.size();
            const std::string part = p.substr(start, end - start);
            if (part == "..") {
                if (!parts.empty())
                    parts.pop_back();
            } else if (!part.empty() && part != ".") {
                parts.push_back(part);
            }
            start = end + 1;
        }
    };
    // A relative path starts from cwd's parts. For example, cwd "/a/b" with path "../c" gives the
    // parts a, b, then a, then a, c: "/a/c".
    if (path.empty() || path.front() != '/')
        walk(cwd);
    walk(path);
    std::string out;
    for (const std::string& p : parts)
        out += "/" + p;
    // No parts left means the root.
    return out.empty() ? "/" : out;
}

std::string parentRemotePath(const std::string& path)
{
    return resolveRemotePath(path, "..");
}

} // namespace fairlog
