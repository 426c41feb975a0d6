#pragma once

#include <string>
#include <vector>

namespace fairlog {

class Workspace;
struct Course;

// The records of playing group `group` in their places (group_position).
std::vector<int> groupRecords(Workspace& ws, int group);

// Holes the group has entered: the most holes any of its players holds.
int groupHolesEntered(Workspace& ws, int group);

// What the marker's page shows of one group (JSON): the group, its tee
// time, and per player the name (HTML-escaped), the handicap, the pars and
// handicap ranks of the player's tees, the strokes received on each hole,
// and the gross and net scores entered so far with their totals.
std::string groupJson(Workspace& ws, const Course& course, int group);

} // namespace fairlog
