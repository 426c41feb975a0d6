#pragma once

#include <array>
#include <optional>
#include <string>

namespace fairlog {

struct Course;
struct Player;
struct Settings;

// The World Handicap System (the Rules of Handicapping from 2020 on), the
// second handicap method beside the legacy one of HandicapPosting.h. Values of
// one decimal are worked in whole tenths so that no binary fraction decides a
// rounding; every rounding is to the nearest, halves away from zero.
namespace handicap::whs {

// A one-decimal value as whole tenths (12.3f -> 123, -2.1f -> -21).
int tenths(double value);
// Whole tenths as text: 123 -> "12.3", -21 -> "-2.1", 540 -> "54.0".
std::string tenthsText(long tenths);

// The 18-hole par of the player's tees: the sum of their hole pars.
int coursePar(const Course& course, const Player& who);

// index x slope / 113 + (rating - par), to the nearest whole number, halves
// away from zero (a plus handicap's halves go further below zero). The
// (rating - par) term needs both a rating and a par: a course without them
// has only the slope term.
int courseHandicap(double index, int slope, double rating, int par);
// The same with the column-3 slope and rating and the par of the player's tees.
int courseHandicap(double index, const Player& who, const Course& course);
// The course handicap worked back to an index, to one decimal.
double indexFromHandicap(int handicap, int slope, double rating, int par);
double indexFromHandicap(int handicap, const Player& who, const Course& course);

// The most a hole (0..17) counts in the adjusted gross score: net double
// bogey, par + 2 + the strokes the player receives there; par + 5 for a player
// without an index. 0 for a hole without a par (no cap).
int holeMaximum(const Player& player, const Course& course, int hole);
// The gross total, whole, less what the holes scored above their maximum.
int adjustedScore(const Player& player, const Course& course);

// The day's playing conditions calculation the close-out asks for.
inline constexpr int kLowestPcc = -1;
inline constexpr int kHighestPcc = 3;
// (adjusted gross - rating - pcc) x 113 / slope, to one decimal.
float differential(int score, double rating, int slope, int pcc);

// What an exceptional score does to every differential of the record, in
// tenths: -20 for a differential 10.0 or more below the index at the time of
// play, -10 for 7.0 to 9.9 below, else 0.
int exceptionalReduction(double indexAtPlay, float differential);

inline constexpr int kHighestIndex10 = 540; // 54.0
inline constexpr int kSoftCap10 = 30;       // an increase beyond 3.0 counts half
inline constexpr int kHardCap10 = 50;       // never more than 5.0 above the low index
inline constexpr int kLowIndexDays = 365;

// How many of the lowest differentials make the index, and the adjustment in
// tenths, for n differentials in the record; none below 3.
struct Counting {
    int lowest = 0;
    int adjustment10 = 0;
};
std::optional<Counting> counting(int n);

// The low index stored in the record (tenths), when it holds one.
std::optional<int> storedLowIndex(const Player& player);
void setLowIndex(Player& player, int index10, const std::string& date);

// Every step by which the record's differentials make the index.
struct IndexMaking {
    int scores = 0;           // differentials in the record
    Counting counted;         // the lowest ones averaged and the adjustment
    long sum10 = 0;           // sum of the counted differentials, tenths
    int computed10 = 0;       // their average with the adjustment, rounded
    std::optional<int> low10; // the low index the caps compare with
    enum class Cap { None, Soft, Hard } cap = Cap::None;
    bool atMost = false;           // cut to 54.0
    int index10 = 0;               // the index
    std::array<bool, 20> counts{}; // history entries averaged
};
// Nothing below three differentials. The caps apply with 20 differentials
// and a low index reached within 365 days before the newest score.
std::optional<IndexMaking> makeIndex(const Player& player);
// "average of the lowest 8 of 20 = 12.34 → 12.3; soft cap from low 10.0 → 11.5"
std::string explain(const IndexMaking& making);

// The close-out's posting: the adjusted score by net double bogey, nine-hole
// rounds held and paired as under the legacy method, the differential with
// the day's PCC, an exceptional score lowering the record, and (with
// calc_handicaps "Y") the new index, capped against the low index, the low
// index kept, and the course handicap with the allowance. The round's
// statistics move into their histories; the caller writes the record.
void post_round(Player& player, const Course& course, const Settings& settings, int pcc);

// After the history was edited by hand: the index from the record as it now
// stands and the course handicap from it. False with fewer than three
// differentials, nothing changed.
bool recomputeIndex(Player& player, const Course& course, const Settings& settings);

// The course handicap from the player's index with the allowance applied.
int playingHandicap(const Player& player, const Course& course, const Settings& settings, double bias);

} // namespace handicap::whs
} // namespace fairlog
