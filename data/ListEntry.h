#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fairlog {

class Workspace;
struct Course;
struct Player;

// One entry of a screen list. `record` is the record number the entry stands
// for (0 for an entry that stands for none, such as a heading); `text` is what
// the list shows (UTF-8). The text keeps the record number at its end, where
// the lists have always shown it, but the number is taken from `record`:
// nothing reads it back out of the text.
struct ListEntry {
    int record = 0;
    std::string text;
    bool operator==(const ListEntry&) const = default;
};

// An entry that stands for record `record`: `shown` (record text, Windows-1252),
// `gap` blanks and the record number with its sign position (" 7").
ListEntry recordEntry(int record, std::string_view shown, std::size_t gap);

// The player entry of the main and player screens: last name trimmed, a blank,
// the first name as 12 characters, 50 blanks and the record number.
ListEntry playerEntry(int record, const Player& p);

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
