#pragma once

#include <cstddef>
#include <optional>

namespace fairlog {

struct Course;
struct Player;
struct Settings;

// Posting a round to the handicap history and the index made from it: the
// per-hole maximum (ESC), the adjusted score, the differential, the 20-entry
// sliding history and the best-differentials index of the legacy method. The
// World Handicap System sits beside it (scoring/Whs.h); HandicapMethod.h
// chooses between the two by the settings.
namespace handicap {

// Holes in the round being posted, decided from its scores: both the 9th and
// the 18th hole scored is 18, one of them is 9; without either, the gross
// total decides (above 60 is 18, above 20 and below 60 is 9).
enum class RoundSize { Undecided = 0, Nine = 9, Eighteen = 18 };
RoundSize roundSize(const Player& player);
// Handicap strokes above which holes are capped at the plain maximum rather
// than par plus the maximum: 9 for 18 holes, 4 for 9, 0 when undecided.
int escThreshold(RoundSize size);

// Course rating of column 3 for the player's sex.
float ratingFor(const Course& course, const Player& player);
// Whether the player's pars fill both nines (a par on the front nine and one
// on the back); a nine-hole course has pars on one nine only.
bool parsOnBothNines(const Course& course, const Player& player);
// The rating a posting is measured against: column 3 for the player's sex,
// halved for a nine posted on its own on a course of two nines.
float postingRating(const Course& course, const Player& player, bool nineAlone);

// (score - rating) x 113 / slope, to one decimal, halves to even.
float differential(int score, float rating, int slope);

// How many of n posted differentials index_average takes: none below five,
// then the best 1 of 5 up to the best 10 of 20.
int bestOf(int n);

// History entries that count towards the index: those with a score. A
// differential of exactly 0.0 (a score equal to a whole-number rating on slope
// 113) is a real posting and counts.
bool entryCounts(const Player& player, std::size_t entry);
int countingEntries(const Player& player);
// The index and course handicap change only with this many counting entries.
inline constexpr int kScoresForIndex = 5;

// Ten times the average of the best differentials of the counting entries
// (the best 1 of 5 up to the best 10 of 20), or 0 with fewer than five.
// Computed in single precision.
float index_average(const Player& player);

// The index from index_average: 96 % of the average, truncated to one
// decimal, in single precision.
float indexFromAverage(float average);

// Highest index a player may hold: 36.4 for a man and 40.4 for a lady after
// 18 holes, half of that after a nine posted on its own.
float indexCap(const Player& player, bool eighteenHoles);

// The per-hole maximum (esc_limit) for the next 18-hole round from the new
// course handicap: 2 (par + 2) for 1 to 9, 7 to 10 for 10 to 49, else as it is.
int nextLimit18(int handicap, int current);

// Course handicap from an index on a slope: index x slope / 113, halves to even.
int handicapFromIndex(float index, int slope);
// The lowest course handicap the posting leaves a player with.
inline constexpr int kLowestHandicap = -3;

// The most hole `hole` (0..17) counts in the adjusted score: a limit of 2 is
// always par + 2 (double bogey); another limit is a flat cap above the
// threshold and par + the limit at or below it. Nothing for a hole without a
// par that would be capped at par + the limit.
std::optional<int> holeCap(const Player& player, const Course& course, int threshold, std::size_t hole);

// Posts the current round of `player` (the close-out's "Update Handicaps"):
// adjusts the gross score hole by hole, pairs nine-hole rounds under
// group_nines "Y", pushes score, differential, date and the round's
// statistics onto the histories, and with calc_handicaps "Y" and five or more
// scores recomputes the index, the course handicap and the next maximum. The
// round's statistics are zeroed; the caller writes the record.
void post_round(Player& player, const Course& course, const Settings& settings);

// Steps every method's posting shares.
// Nine-hole rounds under group_nines "Y": a first nine is held (its adjusted
// score and statistics go into the held fields and the round's statistics are
// zeroed: nothing more is posted); a second one completes an 18-hole posting,
// `adjusted` and `putts` taking the held nine's and the statistics adding
// theirs (clearHeldNine once posted). Any other round is posted alone.
enum class NinePairing { Alone, Held, Paired };
NinePairing pairNines(Player& player, RoundSize size, const Settings& settings, int& adjusted, int& putts);
void clearHeldNine(Player& player);
// Pushes a posting onto the score, differential and date histories (the
// round's date) and counts it in scores_posted.
void pushPosting(Player& player, int adjusted, float differential);

// Moves the round's statistics alone into their histories (each only when
// above 0) and zeroes them; no score, differential or index changes.
void postStatistics(Player& player);

// After the history was edited by hand: with five or more counting entries, the index
// from the history (capped for 18 holes) and the course handicap from it.
// False when the history is too short and nothing changed.
bool recomputeIndex(Player& player, const Course& course);

} // namespace handicap
} // namespace fairlog
