/*
 * Works the World Handicap System in whole tenths. Hole maxima give the adjusted score, and that
 * score with rating, slope and PCC gives a differential. recordEntries collects the history's
 * scored differentials, and makeIndex averages the lowest of them, then applies the soft and hard
 * caps against a stored low index and the 54.0 ceiling. post_round chains these for a finished
 * round: it pairs or holds nines, pushes the posting, lowers the record after an exceptional
 * score, renews a lapsed low, recomputes the index and handicap, and updates the low index and
 * legacy maximum. Results go into the Player passed in; nothing is written to file here.
 */
#include "scoring/Whs.h"

#include "data/CourseValues.h"
#include "data/NumberText.h"
#include "data/Records.h"
#include "scoring/Handicap.h"
#include "scoring/HandicapPosting.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

namespace fairlog::handicap::whs {

namespace {

std::int16_t toInt16(long value)
{
    // Clamps into the int16 range before the cast, so an out-of-range value saturates instead of
    // wrapping.
    return static_cast<std::int16_t>(std::clamp<long>(value, std::numeric_limits<std::int16_t>::min(),
                                                      std::numeric_limits<std::int16_t>::max()));
}

// n / d to the nearest whole number, halves away from zero; d above 0.
long divideRounded(long n, long d)
{
    // Adding d to 2|n| before dividing by 2d rounds halves up in magnitude: n=25, d=10 gives
    // (50+10)/20 = 3, and n=-25 gives -3.
    const long q = (2 * std::labs(n) + d) / (2 * d);
    return n < 0 ? -q : q;
}

// A date as the round and the history hold it, "MM-DD-YY" (or with "/"), as
// a day number; nothing for any other text.
std::optional<long> dayNumber(const std::string& text)
{
    // Needs exactly 8 characters with the same separator at positions 2 and 5, so "MM-DD/YY" is
    // refused.
    if (text.size() != 8 || (text[2] != '-' && text[2] != '/') || text[5] != text[2])
        return std::nullopt;
    for (const std::size_t i : {0u, 1u, 3u, 4u, 6u, 7u})
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
    auto two = [&](std::size_t i) { return (text[i] - '0') * 10 + (text[i + 1] - '0'); };
    // Two-digit years are read as 2000 to 2099. ok() below checks month and day, so "02-30-24"
    // gives nothing.
    const std::chrono::year_month_day date{std::chrono::year(2000 + two(6)),
                                           std::chrono::month(static_cast<unsigned>(two(0))),
                                           std::chrono::day(static_cast<unsigned>(two(3)))};
    if (!date.ok())
        return std::nullopt;
    // A day count since the Unix epoch turns date gaps into plain subtraction.
    return std::chrono::sys_days(date).time_since_epoch().count();
}

// The stored low index counts against a newest score dated `newest` unless it
// was reached more than 365 days before; dates that cannot be read do not
// make it lapse.
bool lowLapsed(const Player& player, const std::string& newest)
{
    const auto reached = dayNumber(player.low_index_date.trimmed());
    const auto latest = dayNumber(newest);
    // Lapses only when both dates read and the gap exceeds kLowIndexDays, so exactly 365 days
    // still counts.
    return reached && latest && *latest - *reached > kLowIndexDays;
}

// The differentials of the record: every entry with a score.
struct Entry {
    int differential10;
    std::size_t place;
};

std::vector<Entry> recordEntries(const Player& player)
{
    std::vector<Entry> entries;
    for (std::size_t i = 0; i < player.hist_scores.size(); ++i) {
        const float d = player.hist_differentials[i];
        // Non-finite differentials are left out along with unscored slots. place keeps the history
        // slot so that counts and lowerRecord can map back to it.
        if (player.hist_scores[i] > 0 && std::isfinite(d))
            entries.push_back({tenths(d), i});
    }
    return entries;
}

// An exceptional score lowers every differential of the record.
void lowerRecord(Player& player, int reduction10)
{
    if (reduction10 == 0)
        return;
    for (const Entry& e : recordEntries(player))
        player.hist_differentials[e.place] = static_cast<float>(e.differential10 + reduction10) / 10.0f;
}

// A low index reached more than 365 days before the newest score no longer
// counts; the index in use until this score was held within the year, so it
// takes its place, dated with the score.
void renewLapsedLow(Player& player, double indexAtPlay)
{
    // Does nothing unless a well-formed low index is stored and it has lapsed against the date in
    // slot 0.
    if (!storedLowIndex(player) || !lowLapsed(player, player.hist_dates[0].trimmed()))
        return;
    // An index of 0 at play is taken as no index, so the lapsed low is erased rather than
    // replaced.
    if (indexAtPlay != 0) {
        setLowIndex(player, tenths(indexAtPlay), player.hist_dates[0].trimmed());
    } else {
        player.low_index = "";
        player.low_index_date = "";
    }
}

void putIndex(Player& player, const Course& course, const Settings& settings, int index10)
{
    player.handicap_index = static_cast<float>(index10) / 10.0f;
    player.handicap = toInt16(playingHandicap(player, course, settings, kOpenFileBias));
}

} // namespace

int tenths(double value)
{
    if (!std::isfinite(value))
        return 0;
    // Clamps to ±1e6 before scaling so the value fits in lround, which rounds halves away from
    // zero. Non-finite input gives 0.
    return static_cast<int>(std::lround(std::clamp(value, -1.0e6, 1.0e6) * 10.0));
}

std::string tenthsText(long value)
{
    const long whole = std::labs(value);
    // Sign and magnitude are split, so -21 prints as "-2.1" and -5 as "-0.5".
    return (value < 0 ? "-" : "") + std::to_string(whole / 10) + "." + std::to_string(whole % 10);
}

int coursePar(const Course& course, const Player& who)
{
    return parSum(parsFor(course, who));
}

int courseHandicap(double index, int slope, double rating, int par)
{
    // A slope of 0 or less falls back to kStandardSlope.
    const long s = slope > 0 ? slope : kStandardSlope;
    const int rating10 = tenths(rating);
    // Worked over 1130 in tenths. Index 10.0, slope 130, rating 72.5 and par 72 give (100*130 +
    // 113*5)/1130 = 13565/1130, which rounds to 12.
    const long term = rating10 > 0 && par > 0 ? 113L * (rating10 - 10L * par) : 0;
    return static_cast<int>(divideRounded(tenths(index) * s + term, 1130));
}

int courseHandicap(double index, const Player& who, const Course& course)
{
    return courseHandicap(index, slopeFor(course, who), ratingFor(course, who), coursePar(course, who));
}

double indexFromHandicap(int handicap, int slope, double rating, int par)
{
    const long s = slope > 0 ? slope : kStandardSlope;
    const int rating10 = tenths(rating);
    const long term10 = rating10 > 0 && par > 0 ? rating10 - 10L * par : 0;
    // Inverts courseHandicap into tenths of index. Handicap 12, slope 130, rating 72.5 and par 72
    // give (120-5)*113/130 = 12995/130, which rounds to 100, so 10.0.
    return static_cast<double>(divideRounded((10L * handicap - term10) * 113, s)) / 10.0;
}

double indexFromHandicap(int handicap, const Player& who, const Course& course)
{
    return indexFromHandicap(handicap, slopeFor(course, who), ratingFor(course, who), coursePar(course, who));
}

int holeMaximum(const Player& player, const Course& course, int hole)
{
    const auto h = static_cast<std::size_t>(hole);
    const int par = parsFor(course, player)[h];
    // A hole without a positive par is uncapped, and adjustedScore skips it.
    if (par <= 0)
        return 0;
    // An index of exactly 0 is taken as no index.
    if (player.handicap_index == 0)
        return par + 5;
    const auto& ranks = ranksFor(course, player);
    // rank_mode receives the ranks of the nine that holds the hole, starting at slot 0 or 9.
    const int mode = rank_mode(ranks.data() + (hole < 9 ? 0 : 9));
    return par + 2 + strokes_on_hole(player.handicap, ranks[h], mode);
}

int adjustedScore(const Player& player, const Course& course)
{
    int excess = 0;
    for (int h = 0; h < 18; ++h) {
        const int score = player.gross_hole_scores[static_cast<std::size_t>(h)];
        const int most = holeMaximum(player, course, h);
        // Only holes with both a score and a cap count, each adding what it went over its cap.
        if (score > 0 && most > 0 && score > most)
            excess += score - most;
    }
    // The gross total is rounded, halves to even, and the summed excess is taken off it.
    return static_cast<int>(roundHalfEven(player.gross_total)) - excess;
}

float differential(int score, double rating, int slope, int pcc)
{
    const long s = slope > 0 ? slope : kStandardSlope;
    // Score 85, rating 72.5, slope 130 and pcc 0 give (850-725)*113 = 14125, and 14125/130 rounds
    // to 109, so 10.9.
    const long n = (10L * score - tenths(rating) - 10L * pcc) * 113;
    return static_cast<float>(divideRounded(n, s)) / 10.0f;
}

int exceptionalReduction(double indexAtPlay, float differential)
{
    // Compared in tenths: index 20.0 and differential 11.5 are 85 apart, which gives a -10
    // reduction.
    const int below = tenths(indexAtPlay) - tenths(differential);
    if (below >= 100)
        return -20;
    if (below >= 70)
        return -10;
    return 0;
}

std::optional<Counting> counting(int n)
{
    // From 20 differentials upward, the default case counts the lowest 8.
    if (n < 3)
        return std::nullopt;
    switch (n) {
    case 3: return Counting{1, -20};
    case 4: return Counting{1, -10};
    case 5: return Counting{1, 0};
    case 6: return Counting{2, -10};
    case 7:
    case 8: return Counting{2, 0};
    case 9:
    case 10:
    case 11: return Counting{3, 0};
    case 12:
    case 13:
    case 14: return Counting{4, 0};
    case 15:
    case 16: return Counting{5, 0};
    case 17:
    case 18: return Counting{6, 0};
    case 19: return Counting{7, 0};
    default: return Counting{8, 0};
    }
}

std::optional<int> storedLowIndex(const Player& player)
{
    const std::string text = player.low_index.trimmed();
    if (text.empty())
        return std::nullopt;
    // Only what this method writes: an optional minus, digits, one decimal.
    std::size_t i = text[0] == '-' ? 1 : 0;
    const std::size_t point = text.find('.');
    if (point == std::string::npos || point == i || point + 2 != text.size())
        return std::nullopt;
    for (; i < text.size(); ++i)
        if (i != point && (text[i] < '0' || text[i] > '9'))
            return std::nullopt;
    // The format is checked first, so leadingNumber only sees well-formed text.
    return tenths(leadingNumber(text));
}

void setLowIndex(Player& player, int index10, const std::string& date)
{
    player.low_index = tenthsText(index10);
    player.low_index_date = date;
}

std::optional<IndexMaking> makeIndex(const Player& player)
{
    std::vector<Entry> entries = recordEntries(player);
    // The table is chosen by the number of usable entries, not by the 20 slots.
    const auto table = counting(static_cast<int>(entries.size()));
    if (!table)
        return std::nullopt;
    IndexMaking m;
    m.scores = static_cast<int>(entries.size());
    m.counted = *table;
    // Lowest first; of equal ones the newer counts.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.differential10 < b.differential10; });
    // The first counted.lowest sorted entries are summed and marked in counts by their history
    // slot.
    for (int k = 0; k < m.counted.lowest; ++k) {
        const Entry& e = entries[static_cast<std::size_t>(k)];
        m.sum10 += e.differential10;
        m.counts[e.place] = true;
    }
    const long k = m.counted.lowest;
    // The adjustment is added once per counted differential, so dividing by k gives the average
    // plus the adjustment. Three entries whose lowest is 150 give (150-20)/1 = 130, so 13.0.
    m.computed10 = static_cast<int>(divideRounded(m.sum10 + m.counted.adjustment10 * k, k));
    m.index10 = m.computed10;

    // A lapsed or malformed low index leaves low10 empty, so neither cap applies.
    if (const auto low = storedLowIndex(player); low && !lowLapsed(player, player.hist_dates[0].trimmed()))
        m.low10 = low;
    // Computed 16.0 against low 10.0 gives over = 160-100-30 = 30, halved to 15, so 14.5. The hard
    // cap cuts only above 15.0.
    if (m.scores >= 20 && m.low10 && m.index10 - *m.low10 > kSoftCap10) {
        const int over = m.index10 - *m.low10 - kSoftCap10;
        m.index10 = *m.low10 + kSoftCap10 + static_cast<int>(divideRounded(over, 2));
        m.cap = IndexMaking::Cap::Soft;
        if (m.index10 > *m.low10 + kHardCap10) {
            m.index10 = *m.low10 + kHardCap10;
            m.cap = IndexMaking::Cap::Hard;
        }
    }
    // The 54.0 ceiling applies whether or not a cap did.
    if (m.index10 > kHighestIndex10) {
        m.index10 = kHighestIndex10;
        m.atMost = true;
    }
    return m;
}

std::string explain(const IndexMaking& m)
{
    const long k = m.counted.lowest;
    // The average is shown to hundredths. A sum of 987 over 8 gives 9870/8, which rounds to 1234
    // and prints as "12.34" with a zero pad below 10. k is at least 1 for any result of makeIndex.
    const long hundredths = divideRounded(m.sum10 * 10, k);
    const long whole = std::labs(hundredths);
    std::string average = (hundredths < 0 ? "-" : "") + std::to_string(whole / 100) + "." +
                          (whole % 100 < 10 ? "0" : "") + std::to_string(whole % 100);
    std::string line =
        "average of the lowest " + std::to_string(k) + " of " + std::to_string(m.scores) + " = " + average;
    if (m.counted.adjustment10 != 0)
        line += " \u2212 " + tenthsText(-m.counted.adjustment10);
    // The indexes as the screens show them, a plus one with its plus sign.
    const auto shown = [](long index10) { return indexText(static_cast<double>(index10) / 10.0); };
    line += " \u2192 " + shown(m.computed10);
    if (m.cap != IndexMaking::Cap::None && m.low10) {
        line += std::string(m.cap == IndexMaking::Cap::Soft ? "; soft" : "; hard") + " cap from low " +
                shown(*m.low10) + " \u2192 " + shown(m.index10);
    }
    if (m.atMost)
        line += "; at most " + tenthsText(kHighestIndex10);
    return line;
}

int playingHandicap(const Player& player, const Course& course, const Settings& settings, double bias)
{
    // Reads the stored handicap_index, so putIndex sets the index before it asks for this.
    const int full = courseHandicap(player.handicap_index, player, course);
    return apply_allowance(full, percentageFor(settings, player), bias);
}

void post_round(Player& player, const Course& course, const Settings& settings, int pcc)
{
    Player& p = player;
    // The index from before this round is kept for the exceptional-score test and the renewal of
    // the low index.
    const double indexAtPlay = p.handicap_index;
    int adjusted = adjustedScore(p, course);
    // Putts below 1 are stored as 0.
    int putts = p.putts >= 1 ? p.putts : 0;

    const RoundSize size = roundSize(p);
    const NinePairing pairing = pairNines(p, size, settings, adjusted, putts);
    // A held nine ends here, before the putts and statistics are touched.
    if (pairing == NinePairing::Held)
        return;

    // An adjusted score below 1 posts no differential and recomputes no index, but the statistics
    // still move.
    const bool posting = adjusted >= 1;
    if (posting) {
        // Only a nine that stands alone, not one paired, is flagged to postingRating.
        const bool nineAlone = size == RoundSize::Nine && pairing == NinePairing::Alone;
        const float d = differential(adjusted, postingRating(course, p, nineAlone), slopeFor(course, p),
                                     std::clamp(pcc, kLowestPcc, kHighestPcc));
        pushPosting(p, adjusted, d);
        // Without an index at play, no exceptional reduction is made.
        if (indexAtPlay != 0)
            lowerRecord(p, exceptionalReduction(indexAtPlay, d));
    }
    p.putts = toInt16(putts);
    postStatistics(p);

    if (posting && settings.calc_handicaps.is("Y")) {
        // The low index is renewed before makeIndex, so the caps compare with the renewed value.
        renewLapsedLow(p, indexAtPlay);
        if (const auto made = makeIndex(p)) {
            putIndex(p, course, settings, made->index10);
            // A new low, dated with the newest score, is stored when none counted or the new index
            // is below it.
            if (!made->low10 || made->index10 < *made->low10)
                setLowIndex(p, made->index10, p.hist_dates[0].trimmed());
        }
        // This method caps holes by net double bogey; the legacy maximum is
        // kept as that method would leave it, so that a folder switched back
        // posts its next round with a usable maximum.
        p.esc_limit = toInt16(countingEntries(p) < kScoresForIndex
                                  ? 10
                                  : nextLimit18(p.handicap, p.esc_limit > 0 ? p.esc_limit : 10));
    }
    // A paired nine's held half is cleared only after the posting has used it.
    if (pairing == NinePairing::Paired)
        clearHeldNine(p);
}

bool recomputeIndex(Player& player, const Course& course, const Settings& settings)
{
    const auto made = makeIndex(player);
    // Unlike post_round, this leaves the low index and the legacy maximum untouched.
    if (!made)
        return false;
    putIndex(player, course, settings, made->index10);
    return true;
}

} // namespace fairlog::handicap::whs
