/*
 * Posts a played round to a player's 20-entry handicap history under the legacy method and derives
 * the index and course handicap from it. post_round sizes the round and caps each hole to get the
 * adjusted score. It then lets pairNines hold or join nine-hole rounds, and pushPosting and
 * postStatistics shift the newest values into slot 0 of the histories. With five counting entries
 * or more, the differentials become an index and a course handicap, and nextLimit18 or nextLimit9
 * set the next per-hole maximum. recomputeIndex repeats the index step after a hand edit.
 */
#include "scoring/HandicapPosting.h"

#include "data/NumberText.h"
#include "data/Records.h"
#include "scoring/Handicap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace fairlog::handicap {

namespace {

constexpr std::size_t kHistory = 20;

// Clamps to the 16-bit range before narrowing, so 40000 becomes 32767 instead of wrapping.
std::int16_t toInt16(long value)
{
    return static_cast<std::int16_t>(std::clamp<long>(value, std::numeric_limits<std::int16_t>::min(),
                                                      std::numeric_limits<std::int16_t>::max()));
}

// Moves every entry one place towards the old end (the oldest falls off) and
// puts `value` in front as the newest.
template <class T>
void pushNewest(std::array<T, kHistory>& history, const T& value)
{
    // Shifts entries 0..18 into 1..19, overwriting the oldest in slot 19, then slot 0 takes the
    // new value.
    std::move_backward(history.begin(), history.end() - 1, history.end());
    history[0] = value;
}

// Next per-hole maximum after a nine posted alone: 2 for handicaps 1 to 4, 7 to 10 for 5 to 24
// (e.g. 12 gives 7 + 7/5 = 8), otherwise unchanged.
int nextLimit9(int handicap, int current)
{
    if (handicap >= 1 && handicap <= 4)
        return 2;
    if (handicap >= 5 && handicap <= 24)
        return 7 + (handicap - 5) / 5;
    return current;
}

} // namespace

int nextLimit18(int handicap, int current)
{
    if (handicap >= 1 && handicap <= 9)
        return 2; // par + 2 for players at or below the threshold
    // Integer division: e.g. 25 gives 7 + 15/10 = 8, and 49 gives 10.
    if (handicap >= 10 && handicap <= 49)
        return 7 + (handicap - 10) / 10;
    return current;
}

int bestOf(int n)
{
    // Indexed by n: 5 and 6 take 1, each two more entries add one up to 6 of 16, then 17 to 20 add
    // one each; n above 20 is clamped to 20.
    static constexpr std::array<int, 21> kBest = {0, 0, 0, 0, 0, 1, 1, 2, 2, 3, 3,
                                                  4, 4, 5, 5, 6, 6, 7, 8, 9, 10};
    return kBest[static_cast<std::size_t>(std::clamp(n, 0, 20))];
}

RoundSize roundSize(const Player& player)
{
    const bool ninth = player.gross_hole_scores[8] > 0;
    const bool eighteenth = player.gross_hole_scores[17] > 0;
    if (ninth && eighteenth)
        return RoundSize::Eighteen;
    if (ninth || eighteenth)
        return RoundSize::Nine;
    if (player.gross_total > 60)
        return RoundSize::Eighteen;
    if (player.gross_total > 20 && player.gross_total < 60)
        return RoundSize::Nine;
    return RoundSize::Undecided;
}

int escThreshold(RoundSize size)
{
    switch (size) {
    case RoundSize::Eighteen: return 9;
    case RoundSize::Nine: return 4;
    case RoundSize::Undecided: break;
    }
    return 0;
}

float ratingFor(const Course& course, const Player& player)
{
    return player.sex == 1 ? course.ladies_ratings[2] : course.men_ratings[2];
}

bool parsOnBothNines(const Course& course, const Player& player)
{
    const auto& pars = parsFor(course, player);
    const auto scored = [](std::int16_t par) { return par > 0; };
    return std::any_of(pars.begin(), pars.begin() + 9, scored) &&
           std::any_of(pars.begin() + 9, pars.end(), scored);
}

float postingRating(const Course& course, const Player& player, bool nineAlone)
{
    const float rating = ratingFor(course, player);
    // A nine posted alone on a nine-hole course keeps the full rating, because its pars fill one
    // nine only.
    return nineAlone && parsOnBothNines(course, player) ? rating / 2.0f : rating;
}

float differential(int score, float rating, int slope)
{
    // E.g. score 90, rating 72.0, slope 130: 18 × 113 / 130 × 10 = 156.46 tenths, rounded to 156,
    // giving 15.6.
    const double tenths = (score - static_cast<double>(rating)) * 113.0 / slope * 10.0;
    return static_cast<float>(static_cast<double>(roundHalfEven(tenths)) / 10.0);
}

bool entryCounts(const Player& player, std::size_t entry)
{
    // A damaged differential must not upset the ordering of the best ones.
    return player.hist_scores[entry] != 0 && std::isfinite(player.hist_differentials[entry]);
}

int countingEntries(const Player& player)
{
    int n = 0;
    for (std::size_t i = 0; i < kHistory; ++i)
        n += entryCounts(player, i) ? 1 : 0;
    return n;
}

float index_average(const Player& player)
{
    // Packs the counting differentials at the front, so sorting only the first n leaves out the
    // zero padding.
    std::array<float, kHistory> posted{};
    int n = 0;
    for (std::size_t i = 0; i < kHistory; ++i)
        if (entryCounts(player, i))
            posted[static_cast<std::size_t>(n++)] = player.hist_differentials[i];
    const int k = bestOf(n);
    if (k == 0)
        return 0.0f;
    std::sort(posted.begin(), posted.begin() + n);
    float sum = 0.0f;
    for (int i = 0; i < k; ++i)
        sum += posted[static_cast<std::size_t>(i)];
    // E.g. with five entries the lowest one, 12.3, gives 123.0; scaling by ten lets
    // indexFromAverage truncate to a tenth with floor.
    return sum / static_cast<float>(k) * 10.0f;
}

float indexFromAverage(float average)
{
    // E.g. 123.0 × 0.96 = 118.08, floored to 118, gives 11.8; this truncates, so 118.99 would give
    // 11.8 as well.
    return std::floor(average * 0.96f) / 10.0f;
}

float indexCap(const Player& player, bool eighteenHoles)
{
    if (player.sex == 1)
        return eighteenHoles ? 40.4f : 20.2f;
    return eighteenHoles ? 36.4f : 18.2f;
}

int handicapFromIndex(float index, int slope)
{
    // E.g. index 11.8 on slope 130: 11.8 × 130 / 113 ≈ 13.58, rounded to 14.
    return static_cast<int>(roundHalfEven(static_cast<double>(index) * slope / 113.0));
}

void postStatistics(Player& player)
{
    // A putts count below 1 counts as none and is not pushed.
    const std::int16_t putts = player.putts >= 1 ? player.putts : std::int16_t{0};
    if (putts > 0)
        pushNewest(player.hist_putts, putts);
    if (player.greens > 0)
        pushNewest(player.hist_greens, player.greens);
    if (player.sand_saves > 0)
        pushNewest(player.hist_sand_saves, player.sand_saves);
    if (player.fairways > 0)
        pushNewest(player.hist_fairways, player.fairways);
    player.putts = player.sand_saves = player.fairways = player.greens = 0;
}

NinePairing pairNines(Player& p, RoundSize size, const Settings& settings, int& adjusted, int& putts)
{
    // Nine-hole rounds under "Group Nines": the first is held, the second
    // completes an 18-hole posting with it.
    if (size != RoundSize::Nine || !settings.group_nines.is("Y"))
        return NinePairing::Alone;
    // With no nine held yet, or with no score this round, the round is held rather than paired; a
    // missing score leaves any held score in place.
    if (p.held_nine_score < 1 || adjusted < 1) {
        if (adjusted > 0)
            p.held_nine_score = toInt16(adjusted);
        p.held_nine_putts = toInt16(putts);
        p.held_nine_sand_saves = p.sand_saves;
        p.held_nine_fairways = p.fairways;
        p.held_nine_greens = p.greens;
        p.putts = p.sand_saves = p.fairways = p.greens = 0;
        return NinePairing::Held;
    }
    // The second nine adds the held nine's score and putts through the references, so the caller
    // posts one 18-hole total.
    adjusted += p.held_nine_score;
    putts += p.held_nine_putts;
    p.sand_saves = toInt16(p.sand_saves + p.held_nine_sand_saves);
    p.fairways = toInt16(p.fairways + p.held_nine_fairways);
    p.greens = toInt16(p.greens + p.held_nine_greens);
    return NinePairing::Paired;
}

void clearHeldNine(Player& p)
{
    p.held_nine_score = p.held_nine_putts = p.held_nine_sand_saves = 0;
    p.held_nine_fairways = p.held_nine_greens = 0;
}

void pushPosting(Player& p, int adjusted, float differential)
{
    pushNewest(p.hist_scores, toInt16(adjusted));
    pushNewest(p.hist_differentials, differential);
    pushNewest(p.hist_dates, p.round_date);
    p.scores_posted = toInt16(p.scores_posted + 1L);
}

std::optional<int> holeCap(const Player& player, const Course& course, int threshold, std::size_t hole)
{
    // E.g. limit 7, handicap 12, 18-hole threshold 9: the cap is a flat 7; with handicap 8 it
    // would be par + 7.
    const int limit = player.esc_limit;
    // 2 is "double bogey" whatever the handicap and the round: a flat cap of
    // 2 strokes would cut every hole to less than par.
    if (limit == 2 || player.handicap <= threshold) {
        const int par = parsFor(course, player)[hole];
        if (par == 0)
            return std::nullopt;
        return par + limit;
    }
    return limit;
}

void post_round(Player& player, const Course& course, const Settings& settings)
{
    Player& p = player;
    const RoundSize size = roundSize(p);
    const int threshold = escThreshold(size);
    const int slope = slopeFor(course, p);

    // Fewer than five scores: the plain maximum of 10 on every hole.
    if (countingEntries(p) < kScoresForIndex)
        p.esc_limit = 10;

    // Only scored holes whose score exceeds their cap add to the excess; a hole without a par adds
    // nothing.
    int excess = 0;
    for (std::size_t h = 0; h < 18; ++h) {
        const int s = p.gross_hole_scores[h];
        const std::optional<int> cap = holeCap(p, course, threshold, h);
        if (s > 0 && cap && s > *cap)
            excess += s - *cap;
    }
    // E.g. a gross 95 with a 9 on a hole capped at 7 gives an excess of 2 and an adjusted 93.
    int adjusted = static_cast<int>(roundHalfEven(p.gross_total)) - excess;
    int putts = p.putts >= 1 ? p.putts : 0;

    const NinePairing pairing = pairNines(p, size, settings, adjusted, putts);
    if (pairing == NinePairing::Held)
        return;
    const bool paired = pairing == NinePairing::Paired;

    // An adjusted score below 1 pushes no posting but still moves the statistics and may still
    // recompute the index.
    const bool posting = adjusted >= 1;
    const bool nineAlone = size == RoundSize::Nine && pairing == NinePairing::Alone;
    if (posting)
        pushPosting(p, adjusted, differential(adjusted, postingRating(course, p, nineAlone), slope));
    p.putts = toInt16(putts);
    postStatistics(p);

    if (settings.calc_handicaps.is("Y") && countingEntries(p) >= kScoresForIndex) {
        // The nine-hole cap belongs to a nine posted on its own; a pair of
        // nines is an 18-hole score, and a player without a score this round
        // keeps the cap the history screen applies, so missing a round never
        // cuts an index to the nine-hole maximum.
        const bool eighteenHoles = size != RoundSize::Nine || paired;
        const float index = std::min(indexFromAverage(index_average(p)), indexCap(p, eighteenHoles));
        p.handicap_index = index;
        // Without a posting the index changes but the course handicap keeps its old value, apart
        // from the floor below.
        if (posting)
            p.handicap = toInt16(handicapFromIndex(index, slope));
        if (p.handicap < kLowestHandicap)
            p.handicap = kLowestHandicap;
        // A nine-hole round reaches the nine-hole rules only when group_nines is "N"; a paired,
        // grouped or undecided round keeps esc_limit.
        if (size == RoundSize::Eighteen) {
            p.esc_limit = toInt16(nextLimit18(p.handicap, p.esc_limit));
        } else if (size == RoundSize::Nine && settings.group_nines.is("N")) {
            if (p.handicap < -2)
                p.handicap = -2;
            p.esc_limit = toInt16(nextLimit9(p.handicap, p.esc_limit));
        }
    }

    // Cleared last, after the held values have been added into this posting.
    if (paired)
        clearHeldNine(p);
}

bool recomputeIndex(Player& player, const Course& course)
{
    if (countingEntries(player) < kScoresForIndex)
        return false;
    // Always uses the 18-hole cap, whatever size the entries were.
    const float index = std::min(indexFromAverage(index_average(player)), indexCap(player, true));
    player.handicap_index = index;
    const int handicap = handicapFromIndex(index, slopeFor(course, player));
    player.handicap = toInt16(std::max(handicap, kLowestHandicap));
    return true;
}

} // namespace fairlog::handicap
