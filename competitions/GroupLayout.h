#pragma once

#include "competitions/StrokeLayout.h"
#include "results/ReportItem.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace fairlog {

class PlayerTable;
struct Player;
struct RunContext;

// What the group results (quota points by group, group cards, group sums)
// share: who is listed under a group, and the pieces every group report lays
// out alike.

// A group's score or points and its number, as ranked. An incomplete group
// (a member's card short of the field's round) ranks after the complete ones.
struct GroupScore {
    int group = 0;
    int score = 0;
    bool complete = true;
};

// Sorts groups by score, lowest first (or highest first), equal scores
// keeping the order in which they were met; complete groups first.
void rankGroups(std::vector<GroupScore>& groups, bool highestFirst);

// The records of every player whose group_number is one of `groups`, in
// record order, by group: one pass over the file whatever the number of groups.
std::unordered_map<int, std::vector<int>> membersOf(const PlayerTable& players,
                                                    const std::vector<GroupScore>& groups);

// The grid's name of a listed member: the last name without its trailing
// blanks, a blank, and the first name as stored (12 characters). UTF-8.
std::string memberGridName(const Player& p);

// The empty grid row after a group and the page's row of six empty cells.
ReportItem groupSpacer();

// "SUMMARY GROUP" and the number as plain number text, `gap` between them
// (" GROUP " gives "SUMMARY GROUP  3", " GROUP" gives "SUMMARY GROUP 3").
std::string summaryLabel(std::string_view gap, int group);

// The top of the group results of Callaway, Hidden Hole, Standard and Best
// Ball: the caption "Gross Sort -" (or "Net Sort -") with `word` and
// `flightWord`, the given title lines, the NAME heading lines, and the page
// with its six-column heading row. `repeated` are the heading lines a new
// page starts with (page-break line 53).
ReportOpening groupOpening(const RunContext& run, bool gross, const std::string& word,
                           const std::string& flightWord, std::vector<PaperLine> title,
                           std::vector<std::string> repeated);

// The NAME heading lines of the first page of those reports.
std::vector<std::string> groupHeadings();

// A listed member: in the grid its name, in_competition and G, HC and NET; on
// paper a blank, the first 9 characters of the last name, a blank, the
// initial, `afterInitial`, the 18 `holes` (width 3) and G, HC and NET under
// their headings; on the page its name and the three numbers. Only the
// `faces` asked for are made.
ReportItem groupMember(const ReportFaces& faces, const Player& p, const StrokeColumns& col,
                       const std::array<std::int16_t, 18>& holes, std::string_view afterInitial);

// A group's summary in the grid (label; the score under GR or NT, an empty
// cell for 0; `column5` between) and on the page (the label with the score
// under GRS or NET). Paper lines are the run's own.
ReportItem groupSummary(bool gross, const std::string& label, int score, const std::string& column5,
                        std::vector<PaperLine> paper);

} // namespace fairlog
