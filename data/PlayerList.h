#pragma once

#include <string>
#include <vector>

namespace fairlog {

class Workspace;

// The player list entries in name order: the last name trimmed, a blank, the
// first name as its 12 stored characters, 50 blanks and the record number
// (numberText). Prefix "XX" lists everyone; mode 1 then leaves out players
// already in a playing group; any other prefix (trimmed, at most 5
// characters) lists the players whose name key starts with it.
std::vector<std::string> list_players(Workspace& ws, const std::string& prefix, int mode);

// Record number carried in the last 5 characters of a list entry; 0 when none.
int recordFromEntry(const std::string& entry);

} // namespace fairlog
