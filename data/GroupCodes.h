#pragma once

#include "data/Status.h"

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace fairlog {

class Workspace;

// The codes with which each playing group's marker enters the group's
// scores from a phone. They are kept beside the tournament file in
// "NAME.live" (CLUB.TNT -> CLUB.live), so a server started again accepts the
// same codes; the file is written through the safe write.
//
// A code is six characters from letters and digits that cannot be taken for
// one another (no 0/O, no 1/I/L), drawn from the system's random source.
inline constexpr std::string_view kCodeLetters = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";
inline constexpr int kCodeLength = 6;

struct GroupCodes {
    std::map<int, std::string> byGroup; // group_number -> code
    // The codes of the round last closed out: a phone still using one is told
    // the round is closed rather than that its code is wrong.
    std::vector<std::string> closed;

    bool operator==(const GroupCodes&) const = default;
};

// "CLUB.live" for "CLUB.TNT".
std::string liveFileName(const std::string& tournamentName);

std::string newGroupCode();
// `count` new codes, drawn at once (they may repeat one another).
std::vector<std::string> newGroupCodes(std::size_t count);

// A typed code as the file keeps it: blanks dropped, letters in upper case.
std::string normalCode(std::string_view typed);

// The group whose code `typed` is (after normalCode), compared with every
// code in constant time, so the time taken tells nothing about how near a
// guess came; 0 for none.
int groupOfCode(const GroupCodes& codes, std::string_view typed);
// True when `typed` is a code of the round last closed out.
bool isClosedCode(const GroupCodes& codes, std::string_view typed);

// The codes of the open tournament file; none when it has no "NAME.live".
// A file that cannot be read, or whose lines are not codes, is a failure.
Status readGroupCodes(const Workspace& ws, GroupCodes& codes);
Status writeGroupCodes(const Workspace& ws, const GroupCodes& codes);

// Every playing group of the open file with a code: a group that has one
// keeps it, a new group gets one, a group that is gone loses its code. The
// file is written only when that changed something.
Status ensureGroupCodes(Workspace& ws, GroupCodes& codes);
// A new arrangement: every group gets a new code (the old ones are refused
// as wrong from now on).
Status renewGroupCodes(Workspace& ws);
// The same, for the groups the caller already knows the file holds.
Status renewGroupCodes(Workspace& ws, const std::set<int>& groups);
// The round was closed out: its codes are kept as closed ones and every
// group gets a new code for the next round.
Status closeGroupCodes(Workspace& ws);

} // namespace fairlog
