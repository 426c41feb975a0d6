/*
 * Builds player list lines from the workspace's name index, and reads a record number back from
 * such a line: list_players puts numberText of the record at the end of each line, and
 * recordFromEntry recovers it from the last five characters.
 */
#include "data/PlayerList.h"

#include "data/FixedText.h"
#include "data/NumberText.h"
#include "data/Workspace.h"

#include <cstdio>

namespace fairlog {

int recordFromEntry(const std::string& entry)
{
    // The line ends in blanks and then the number, so "    7" scans as 7; a tail with no number
    // leaves 0.
    const std::string tail = entry.size() > 5 ? entry.substr(entry.size() - 5) : entry;
    int value = 0;
    std::sscanf(tail.c_str(), "%d", &value);
    return value;
}

std::vector<std::string> list_players(Workspace& ws, const std::string& prefix, int mode)
{
    std::string t = FixedText<64>(prefix).trimmed();
    if (t.size() > 5)
        t.resize(5);
    std::vector<std::string> entries;
    if (ws.count_players() == 0)
        return entries;
    const bool everyone = t == "XX";
    entries.reserve(ws.nameIndex.size());
    for (const auto& e : ws.nameIndex) {
        if (!everyone) {
            const std::string key = FixedText<5>(e.key).trimmed();
            if (key.compare(0, t.size(), t) != 0 || key.size() < t.size())
                continue;
        }
        const Player p = ws.playerAt(e.record);
        if (everyone && mode == 1 && p.group_slot > 0)
            continue;
        entries.push_back(p.last_name.trimmed() + " " + p.first_name.raw() + std::string(50, ' ') +
                          numberText(e.record));
    }
    return entries;
}

} // namespace fairlog
