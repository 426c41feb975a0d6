#pragma once

#include "competitions/RunSelection.h"
#include "results/ReportItem.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace fairlog {

class PlayerTable;
struct FlightPass;
struct Player;

// What the three multiple-round runs (SeasonRuns.h) lay out alike: the
// printed column heading, the page's heading row, the file name and the
// printed lines of an entry.

inline constexpr int kSeasonPageBreak = 58;

// The two bold heading lines, repeated on every new page: GR at columns 4
// and 5, NT at 8 and 9, NAME from 12, GRS at 66 to 68, NET at 72 to 74.
std::vector<std::string> seasonHeadingLines();

// The competition word with the flight number in effect appended (one
// flight; All Flights counts as flight 1): "Standard-M 3", "Quota Points-M2".
std::string seasonWordWithFlight(const std::string& word, const FlightFilter& flight);

// M: the largest rounds_stored of any record.
int mostRoundsStored(const PlayerTable& players);

// A ranking list of (key, record) sorted by key, ascending or descending;
// equal keys keep the sequence given. Returns the records in that order.
std::vector<int> rankedRecords(std::vector<std::pair<double, int>> list, bool descending);

// A season table does not reward missing rounds: players with more rounds
// (`rounds` gives a record's count) come first, those with the same count in
// the order given.
std::vector<int> moreRoundsFirst(std::vector<int> records, const std::function<int(int)>& rounds);
// The most rounds any of the passes' records has.
int mostRounds(const std::vector<FlightPass>& passes, const std::function<int(int)>& rounds);

// Printed line 1 of an entry: bold, two blanks, then `place` as composed by
// the run, a tab to column 12 and the last and first names, then the entry's
// mark ("2 OF 3 ROUNDS") in brackets; page check.
PaperLine seasonNameLine(const std::string& place, const Player& p, const std::string& mark = {});

// The round-by-round lines of an entry: each starts with a tab to column 10
// and holds values as fields of width 4 (0 blank). With `split` and at least
// 13 values the first line ends after the 13th value (page check) and the
// rest go onto a second line. The run adds its G and NET to the last line.
std::vector<PaperLine> roundValueLines(const std::vector<long>& values, bool split);

// Ends the last line of `lines` with G and NET under GRS and NET: in bold, a
// blank, a tab to column 64, G as a field of width 5 and NET of width 6; page
// check.
void addSeasonTotals(std::vector<PaperLine>& lines, long g, long net);

} // namespace fairlog
