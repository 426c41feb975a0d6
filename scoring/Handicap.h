#pragma once

#include <array>
#include <cstdint>

namespace fairlog {

class Dialogs;
struct Course;
struct Player;
struct Settings;

// Handicap arithmetic shared by score entry, player maintenance and the
// tournament-file screen. Rounding is to the nearest whole number, halves to
// even; the small biases (0.01 or 0.001) are part of each rule.
namespace handicap {

inline constexpr double kPlayerScreenBias = 0.01;
inline constexpr double kOpenFileBias = 0.001;

int course_handicap(double index, int slope, double bias);
double index_from_handicap(int handicap, int slope);
int apply_allowance(int handicap, int percentage, double bias);
int change_allowance(int handicap, int oldPercentage, int newPercentage);

// The player's course handicap from their handicap_index on the course's
// column-3 slope for their sex, with their sex's allowance applied.
int playingHandicap(const Player& player, const Course& course, const Settings& settings, double bias);

// 18 when any of the nine ranks is above 9, else 9.
int rank_mode(const std::int16_t* nineRanks);
// Strokes given on a hole (negative: added for a plus handicap); a hole
// without a rank (below 1) gets none.
int strokes_on_hole(int handicap, int rank, int mode);

// The strokes the player receives on each hole of the course (negative:
// added for a plus handicap), each nine by its own rank mode, as ranker
// gives them; the stroke dots of the scorecards and the marker's page.
std::array<std::int16_t, 18> strokesByHole(const Player& player, const Course& course);

// The player's column-3 slope, handicap ranks, pars and allowance for their
// sex: the ladies' ones when sex is 1, the men's ones for 0 and for any other
// value (the player screen shows such a player as a man). These are the only
// places that choose by sex; score entry, the results runs and everything
// else take a player's pars and ranks from here. A slope or percentage
// stored as 0 counts as 113 or 100, as the screens store them.
int slopeFor(const Course& course, const Player& player);
const std::array<std::int16_t, 18>& ranksFor(const Course& course, const Player& player);
const std::array<std::int16_t, 18>& parsFor(const Course& course, const Player& player);
int percentageFor(const Settings& settings, const Player& player);

// Net score of hole (1..18) for gross g: stores it in player.net_hole_scores
// (never below 0; an empty hole, g = 0, is 0) and returns true; refuses with "Enter Course Hole Pars/Ratings
// First!" when the hole has no rank, leaving the stored net as it was.
bool ranker(Player& player, const Course& course, int hole, int gross, Dialogs& dialogs);

} // namespace handicap
} // namespace fairlog
