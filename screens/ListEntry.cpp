/*
 * Builds list-box rows. Each row is a shown name, a fixed run of spaces and the record number,
 * converted from CP-1252 to UTF-8 and paired with the record. courseEntries lists every course
 * sorted without regard to ASCII case. list_players filters the name index by a key prefix, and
 * rowOfRecord finds a record's row in such a list.
 */
#include "screens/ListEntry.h"

#include "data/CodePage.h"
#include "data/NumberText.h"
#include "data/Workspace.h"

#include <algorithm>

namespace fairlog {
// Compares byte by byte with ASCII A–Z folded to lower case and other bytes by unsigned value. So
// "apple" sorts before "Banana", and bytes above 127 sort after "z".
bool listBoxBefore(std::string_view a, std::string_view b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const auto lx = static_cast<unsigned char>(x >= 'A' && x <= 'Z' ? x + 32 : x);
        const auto ly = static_cast<unsigned char>(y >= 'A' && y <= 'Z' ? y + 32 : y);
        return lx < ly;
    });
}

std::string recordEntryText(int record, std::string_view shown, std::size_t gap)
{
    std::string text(shown);
    // The gap is appended in full after the name rather than padded to a column, so numbers line
    // up only for names of equal length.
    text.append(gap, ' ');
    text += numberText(record);
    return text;
}

ListEntry recordEntry(int record, std::string_view shown, std::size_t gap)
{
    // The row is built in CP-1252 as stored and converted only at the end.
    return {record, cp1252ToUtf8(recordEntryText(record, shown, gap))};
}

std::string playerEntryName(const Player& p)
{
    // The last name is trimmed but the first name is taken raw, so any padding after the first
    // name stays.
    return p.last_name.trimmed() + " " + p.first_name.raw();
}

std::string playerEntryText(int record, const Player& p)
{
    return recordEntryText(record, playerEntryName(p), 50);
}

ListEntry playerEntry(int record, const Player& p)
{
    return recordEntry(record, playerEntryName(p), 50);
}

ListEntry courseEntry(int record, const Course& c)
{
    return recordEntry(record, c.course_name.raw(), 20);
}

std::vector<ListEntry> courseEntries(Workspace& ws)
{
    const int count = ws.courseCount();
    std::vector<std::pair<std::string, int>> names;
    names.reserve(static_cast<std::size_t>(count));
    for (int n = 1; n <= count; ++n)
        names.emplace_back(ws.courseAt(n).course_name.raw(), n);
    // Sorted by the stored text; equal names stay in record order.
    std::stable_sort(names.begin(), names.end(),
                     [](const auto& a, const auto& b) { return listBoxBefore(a.first, b.first); });
    std::vector<ListEntry> entries;
    entries.reserve(names.size());
    for (const auto& [name, record] : names)
        entries.push_back(recordEntry(record, name, 20));
    return entries;
}

std::vector<ListEntry> list_players(Workspace& ws, const std::string& prefix, int mode)
{
    // The prefix is cut to at most 5 characters to match the 5-character keys.
    std::string t = FixedText<64>(prefix).trimmed();
    if (t.size() > 5)
        t.resize(5);
    std::vector<ListEntry> entries;
    // With no players counted, no rows come back even if the name index holds entries.
    if (count_players(ws) == 0)
        return entries;
    // The prefix "XX" lists every player instead of filtering.
    const bool everyone = t == "XX";
    entries.reserve(ws.nameIndex.size());
    for (const auto& e : ws.nameIndex) {
        if (!everyone) {
            const std::string key = FixedText<5>(e.key).trimmed();
            // Keeps keys that begin with the prefix; an empty prefix matches every key.
            if (key.compare(0, t.size(), t) != 0 || key.size() < t.size())
                continue;
        }
        const Player p = ws.playerAt(e.record);
        // Only with "XX" does mode 1 drop players whose group_slot is above 0.
        if (everyone && mode == 1 && p.group_slot > 0)
            continue;
        entries.push_back(playerEntry(e.record, p));
    }
    return entries;
}

int rowOfRecord(const std::vector<ListEntry>& entries, int record)
{
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].record == record && record != 0)
            return static_cast<int>(i);
    return -1;
}

} // namespace fairlog
