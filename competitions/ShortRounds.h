#pragma once

#include "competitions/RunSelection.h"
#include "data/SeasonRounds.h"

#include <string>
#include <vector>

namespace fairlog {

class PlayerTable;
struct Player;

// Cards that cannot be ranked with the complete ones: a round of fewer holes
// than the field's full round (a front nine in an 18-hole field), and, for
// Callaway and Hidden Hole, which work on hole scores, a total entered
// without them. Such cards are listed after every complete one, in their own
// order, and marked so the organiser sees why; a field in which everyone
// played nine holes ranks as it is.

// A total entered without hole scores.
bool totalOnly(const Player& p);

// The field's full round: the most holes any player with a score played
// (18, 9, or 0 when nobody has hole scores).
int fullRound(const PlayerTable& players);

// Why the player's entry comes after the complete ones: "9 HOLES" (the holes
// played), "TOTAL ONLY"; empty for a complete card.
std::string shortfallMark(Competition c, const Player& p, int fullHoles);

// A player out of competition (in_competition not "Y") takes no place, prize
// or total. Where a run lists the scored players he comes after every other
// entry, with this mark after his name in every destination; the grid's IC
// column shows in_competition alone.
bool outOfCompetition(const Player& p);
inline constexpr const char* kNotInCompetition = "NOT IN COMPETITION";
// The players in competition first, then those out of it; each part keeps
// its order.
std::vector<int> competitorsFirst(std::vector<int> records, const PlayerTable& players);

// The records with every marked card moved after the complete ones, the
// totals without hole scores after them and the players out of competition
// last; each part keeps its order.
std::vector<int> completeFirst(const std::vector<int>& records, const PlayerTable& players, Competition c,
                               int fullHoles);

// The mark as the printed line and the page's name cell carry it after the
// name: " (9 HOLES)"; empty without one.
std::string markAfterName(const std::string& mark);

// The grid's IC column: in_competition, and the mark after a blank (the
// NOT IN COMPETITION mark stands after the name instead).
std::string icCell(const Player& p, const std::string& mark);
// What the grid's name column carries after the name: the NOT IN
// COMPETITION mark; nothing for another mark.
std::string gridNameMark(const std::string& mark);

} // namespace fairlog
