#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fairlog {

class Workspace;
struct Course;
struct Player;

// One entry of a screen list. `record` is the record number the entry stands
// for (0 for an entry that stands for none, such as a heading or an empty
// row); `text` is what the list shows (UTF-8). Player and course entries keep
// the record number at the end of their text, where the lists have always
// shown it, but the number is taken from `record`: nothing reads it back out
// of the text.
struct ListEntry {
    int record = 0;
    std::string text;
    bool operator==(const ListEntry&) const = default;
};

// An entry that stands for record `record`: `shown` (record text, Windows-1252),
// `gap` blanks and the record number with its sign position (" 7").
ListEntry recordEntry(int record, std::string_view shown, std::size_t gap);
// The same text as stored (Windows-1252), for lists sorted by their bytes.
std::string recordEntryText(int record, std::string_view shown, std::size_t gap);

// The name a player entry starts with (stored text): the last name trimmed, a
// blank and the first name as its 12 characters.
std::string playerEntryName(const Player& p);

// The player entry of the main and player screens: playerEntryName, 50 blanks
// and the record number.
ListEntry playerEntry(int record, const Player& p);
// The same text as stored (Windows-1252).
std::string playerEntryText(int record, const Player& p);

// The order of a sorted list box: alphabetical, byte by byte, with the
// letters A to Z taken as a to z.
bool listBoxBefore(std::string_view a, std::string_view b);

// The course entry of the course and tournament-file screens: the course name
// as 25 characters, 20 blanks and the record number.
ListEntry courseEntry(int record, const Course& c);

// Every course record as a list entry, sorted alphabetically without regard
// to case, as the course lists show them.
std::vector<ListEntry> courseEntries(Workspace& ws);

// The player entries in name order. prefix "XX" lists everyone; otherwise the
// players whose name key begins with the prefix (trimmed, cut to 5
// characters, Windows-1252). Mode 1 with "XX" leaves out players already in a
// playing group.
std::vector<ListEntry> list_players(Workspace& ws, const std::string& prefix, int mode);

// Row of the entry standing for `record`; -1 when none does.
int rowOfRecord(const std::vector<ListEntry>& entries, int record);

} // namespace fairlog
