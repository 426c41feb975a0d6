/*
 * Tests the World Handicap System scoring, both through the free functions in whs and through the
 * HandicapMethod objects that methodFor and methodOf return. The helpers above the tests build a
 * par-72 course with tee data only in column 3, settings that switch WHS on, a player whose
 * history holds given differentials newest first, and one round's hole-by-hole gross. The tests
 * start with single formulas: course handicap, hole maximum, differential and index from the
 * record. They end with post_round, which posts a round and then updates the record, index,
 * handicap and low index, and can hold a nine until a second one pairs with it. The last tests
 * check where the low index sits in the encoded record and how the method flag picks between WHS
 * and the legacy method.
 */
#include "scoring/Whs.h"

#include "data/RecordCodec.h"
#include "data/Records.h"
#include "scoring/Handicap.h"
#include "scoring/HandicapMethod.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace fairlog;
using namespace fairlog::handicap;

namespace {

// Par 72 for both sexes: par 4 except hole 8 (par 3) and hole 9 (par 5);
// the front nine ranked with the odd numbers (hole 1 ranked 1, hole 8 ranked
// 15), the back nine with the even ones; rating and slope of column 3 as given.
Course course(float rating = 72.0f, int slope = 113)
{
    Course c;
    for (std::size_t h = 0; h < 18; ++h) {
        // Indexes are zero-based, so h == 7 is hole 8 and h == 8 is hole 9; sixteen par 4s plus 3
        // and 5 make 72.
        c.men_pars[h] = c.ladies_pars[h] = h == 7 ? 3 : h == 8 ? 5 : 4;
        // For h = 0 the rank is 1, for h = 7 it is 15 and for h = 8 it is 17; h = 9 gets 2 and h =
        // 17 gets 18, so each rank 1..18 appears once.
        const std::size_t rank = h < 9 ? 2 * h + 1 : 2 * (h - 9) + 2;
        c.men_hcp_holes[h] = c.ladies_hcp_holes[h] = static_cast<std::int16_t>(rank);
    }
    // Only index 2 is filled, and a default Player's results below come from it: 10.4 on 128 with
    // 71.5 against par 71 gives 12.
    c.men_ratings[2] = c.ladies_ratings[2] = rating;
    c.men_slopes[2] = c.ladies_slopes[2] = static_cast<std::int16_t>(slope);
    return c;
}

// Only an uppercase "W" in method_flag selects WHS (see TheFolderChoosesTheMethod); passing "Y"
// makes post_round hold a nine and pair it with the next.
Settings whsSettings(const char* groupNines = "N")
{
    Settings s;
    s.calc_handicaps = "Y";
    s.group_nines = groupNines;
    s.method_flag = "W";
    s.men_pct = s.ladies_pct = 100;
    return s;
}

// A history of the given differentials, newest first, each with score 85 and
// dated a week apart in 2026.
Player withHistory(const std::vector<float>& differentials)
{
    // Callers pass at most 20 values, one for each history slot that makeIndex's counts flags.
    Player p;
    for (std::size_t i = 0; i < differentials.size(); ++i) {
        p.hist_scores[i] = 85;
        p.hist_differentials[i] = differentials[i];
        // Entry 0 gets "06-09-26" and entry 8 gets "06-01-26"; the soft-cap test measures the low
        // index's age from entry 0's date.
        p.hist_dates[i] =
            i < 9 ? "06-0" + std::to_string(9 - i) + "-26" : "05-1" + std::to_string(i % 10) + "-26";
    }
    // makeIndex reads this count to know how many entries are filled, so it must match the
    // vector's size.
    p.scores_posted = static_cast<std::int16_t>(differentials.size());
    return p;
}

// Twenty differentials: the eight given as the lowest, twelve of 40.0 above them.
std::vector<float> lowestEightOf20(const std::vector<float>& eight)
{
    std::vector<float> d(12, 40.0f);
    // Putting the eight at position 3 leaves three 40.0 values newer than them, so the counts
    // flags have to follow the values and not the positions.
    d.insert(d.begin() + 3, eight.begin(), eight.end());
    return d;
}

void played(Player& p, std::initializer_list<int> holes, const char* date = "06-14-26")
{
    // Clearing first means a nine-hole call leaves holes 10 to 18 at zero instead of keeping an
    // earlier round's scores.
    p.gross_hole_scores.fill(0);
    int total = 0;
    std::size_t h = 0;
    for (const int s : holes) {
        p.gross_hole_scores[h++] = static_cast<std::int16_t>(s);
        total += s;
    }
    // The adjusted scores expected below are whole numbers, so 81.25 is expected to count as 81.
    p.gross_total = total + 0.25; // with a tie-break fraction
    p.round_date = date;
}

} // namespace

// The expected course handicap is index × slope / 113 + (rating − par), rounded half away from
// zero; for 54.0 on 155, 74.07 + 2.8 = 76.87 gives 77.
TEST(Whs, CourseHandicapRoundsHalvesAwayFromZero)
{
    struct Case {
        const char* what;
        double index;
        int slope;
        double rating;
        int par;
        int expected;
    };
    for (const Case c : {
             Case{"10.4 on 128, 71.5 / 72: 11.28", 10.4, 128, 71.5, 72, 11},
             Case{"plus 2.1 on 130, 73.0 / 72: -1.42", -2.1, 130, 73.0, 72, -1},
             Case{"a half goes up: 5.5", 5.0, 113, 72.5, 72, 6},
             Case{"a plus half goes below zero: -1.5", -1.0, 113, 71.5, 72, -2},
             Case{"54.0 on 155, 74.8 / 72", 54.0, 155, 74.8, 72, 77},
             Case{"no rating: the slope term alone", 10.4, 128, 0.0, 72, 12},
             Case{"no par: the slope term alone", 10.4, 128, 71.5, 0, 12},
         })
        EXPECT_EQ(whs::courseHandicap(c.index, c.slope, c.rating, c.par), c.expected) << c.what;

    // On a course record: the player's tees, the 18-hole par of their pars.
    Player man;
    Course c = course(71.5f, 128);
    // Hole 9 drops from par 5 to 4 for men only, so men and ladies get different pars on the same
    // course.
    c.men_pars[8] = 4; // par 71 for men, 72 for ladies
    EXPECT_EQ(whs::coursePar(c, man), 71);
    EXPECT_EQ(whs::courseHandicap(10.4, man, c), 12); // 11.78 + 0.5
    Player lady;
    lady.sex = 1;
    // The lady plays to par 72: 11.78 − 0.5 = 11.28, which rounds to 11.
    EXPECT_EQ(whs::courseHandicap(10.4, lady, c), 11);

    // indexFromHandicap inverts the formula and rounds to a tenth; for the second case, −1 − 1.0 =
    // −2.0, and −2.0 × 113 / 130 = −1.74, which rounds to −1.7.
    EXPECT_DOUBLE_EQ(whs::indexFromHandicap(11, 128, 71.5, 72), 10.2); // 11.5 x 113 / 128 = 10.15
    EXPECT_DOUBLE_EQ(whs::indexFromHandicap(-1, 130, 73.0, 72), -1.7);
}

// The expected maximum is par + 2 + the strokes the handicap gives that hole. Handicap 20 gives
// every hole one stroke and ranks 1 and 2 a second, so the rank-15 par 3 allows 3 + 2 + 1 = 6.
TEST(Whs, NetDoubleBogeyCapsEachHole)
{
    struct Case {
        const char* what;
        int handicap;
        float index;
        int hole; // 0..17
        int maximum;
    };
    for (const Case c : {
             Case{"handicap 20, rank-1 par 4: two strokes", 20, 18.0f, 0, 8},
             Case{"handicap 20, rank-15 par 3: one stroke", 20, 18.0f, 7, 6},
             Case{"handicap 20, rank-17 par 5", 20, 18.0f, 8, 8},
             Case{"handicap 20, rank-2 par 4 on the back nine", 20, 18.0f, 9, 8},
             Case{"scratch", 0, 0.5f, 0, 6},
             Case{"plus 1 gives the rank-1 hole back", -1, -1.2f, 0, 5},
             Case{"no index yet: par + 5", 20, 0.0f, 0, 9},
         }) {
        Player p;
        p.handicap = static_cast<std::int16_t>(c.handicap);
        p.handicap_index = c.index;
        // holeMaximum is given the stored p.handicap, which differs from the index, and a zero
        // index switches it to par + 5 whatever the handicap.
        EXPECT_EQ(whs::holeMaximum(p, course(), c.hole), c.maximum) << c.what;
    }

    // A 9 on the rank-1 par 4 counts 8 and a 7 on the rank-15 par 3 counts 6.
    Player p;
    p.handicap = 20;
    p.handicap_index = 18.0f;
    // The front nine sums to 45 and the back nine to 36, 81 in all; only the 9 and the 7 lie over
    // their maxima.
    played(p, {9, 4, 4, 4, 4, 4, 4, 7, 5, 4, 4, 4, 4, 4, 4, 4, 4, 4});
    EXPECT_EQ(whs::adjustedScore(p, course()), 81 - 2);
    // A hole without a par is not capped.
    Course noPar = course();
    // With hole 1's par at zero, its 9 counts in full and only the 7 on hole 8 drops to 6.
    noPar.men_pars[0] = 0;
    EXPECT_EQ(whs::adjustedScore(p, noPar), 81 - 1);
}

// Each expected value is (score − rating − pcc) × 113 / slope, rounded to a tenth; 95 − 71.2 − 1 =
// 22.8, and 22.8 × 113 / 125 = 20.61, which gives 20.6.
TEST(Whs, DifferentialWithThePlayingConditions)
{
    struct Case {
        int score;
        float rating;
        int slope;
        int pcc;
        float expected;
    };
    for (const Case c :
         {Case{95, 71.2f, 125, 0, 21.5f}, Case{95, 71.2f, 125, 1, 20.6f}, Case{95, 71.2f, 125, 3, 18.8f},
          Case{95, 71.2f, 125, -1, 22.4f}, Case{70, 72.0f, 113, 0, -2.0f},
          Case{72, 72.25f, 113, 0, -0.3f}}) // -0.25: away from zero
        EXPECT_FLOAT_EQ(whs::differential(c.score, c.rating, c.slope, c.pcc), c.expected)
            << c.score << " pcc " << c.pcc;
}

// The table gives how many lowest differentials count for 3 to 20 scores, and the adjustment in
// tenths. For six scores the lowest two, 10.0 and 11.0, average 10.5, and taking off 1.0 gives
// 9.5.
TEST(Whs, TheIndexFromTheRecordsDifferentials)
{
    // Differentials 10.0, 11.0, ... (newest lowest): the lowest k average
    // 10 + (k - 1) / 2, then the adjustment.
    struct Case {
        int n;
        int lowest;
        int adjustment10;
        float index;
    };
    for (const Case c :
         {Case{3, 1, -20, 8.0f}, Case{4, 1, -10, 9.0f}, Case{5, 1, 0, 10.0f}, Case{6, 2, -10, 9.5f},
          Case{7, 2, 0, 10.5f}, Case{8, 2, 0, 10.5f}, Case{9, 3, 0, 11.0f}, Case{10, 3, 0, 11.0f},
          Case{11, 3, 0, 11.0f}, Case{12, 4, 0, 11.5f}, Case{13, 4, 0, 11.5f}, Case{14, 4, 0, 11.5f},
          Case{15, 5, 0, 12.0f}, Case{16, 5, 0, 12.0f}, Case{17, 6, 0, 12.5f}, Case{18, 6, 0, 12.5f},
          Case{19, 7, 0, 13.0f}, Case{20, 8, 0, 13.5f}}) {
        std::vector<float> d;
        for (int i = 0; i < c.n; ++i)
            d.push_back(10.0f + static_cast<float>(i));
        const auto made = whs::makeIndex(withHistory(d));
        ASSERT_TRUE(made) << c.n;
        EXPECT_EQ(made->counted.lowest, c.lowest) << c.n;
        EXPECT_EQ(made->counted.adjustment10, c.adjustment10) << c.n;
        EXPECT_FLOAT_EQ(static_cast<float>(made->index10) / 10.0f, c.index) << c.n;
        // The differentials rise with age, so exactly the first lowest entries are flagged.
        for (int i = 0; i < 20; ++i)
            EXPECT_EQ(made->counts[static_cast<std::size_t>(i)], i < c.lowest) << c.n << " entry " << i;
    }
    // Fewer than three differentials, or an empty record, make no index.
    EXPECT_FALSE(whs::makeIndex(withHistory({12.0f, 14.0f})));
    EXPECT_FALSE(whs::makeIndex(Player{}));
}

// Each explanation line gives the average of the counted entries to two places, then any
// adjustment and cap; a negative index prints with a plus sign.
TEST(Whs, TheExamplesAndHowEachIndexCameAbout)
{
    struct Case {
        const char* what;
        std::vector<float> differentials;
        float index;
        const char* line;
    };
    const Case cases[] = {
        {"lowest 8 of 20 summing to 98.7",
         lowestEightOf20({11.1f, 12.0f, 12.2f, 12.4f, 12.5f, 12.6f, 12.8f, 13.1f}), 12.3f,
         "average of the lowest 8 of 20 = 12.34 \u2192 12.3"},
        {"three, lowest 14.2",
         {18.0f, 14.2f, 20.1f},
         12.2f,
         "average of the lowest 1 of 3 = 14.20 \u2212 2.0 \u2192 12.2"},
        {"six, lowest 10.1 and 11.4",
         {15.0f, 10.1f, 16.0f, 11.4f, 17.0f, 18.0f},
         9.8f,
         "average of the lowest 2 of 6 = 10.75 \u2212 1.0 \u2192 9.8"},
        {"a plus index",
         {-1.2f, -1.3f, 2.0f, 3.0f, 4.0f},
         -1.3f,
         "average of the lowest 1 of 5 = -1.30 \u2192 +1.3"}, // a plus index
        {"never above 54.0",
         {58.3f, 60.0f, 61.0f},
         54.0f,
         "average of the lowest 1 of 3 = 58.30 \u2212 2.0 \u2192 56.3; at most 54.0"},
    };
    for (const Case& c : cases) {
        const Player p = withHistory(c.differentials);
        const auto made = whs::makeIndex(p);
        ASSERT_TRUE(made) << c.what;
        EXPECT_FLOAT_EQ(static_cast<float>(made->index10) / 10.0f, c.index) << c.what;
        EXPECT_EQ(whs::explain(*made), c.line) << c.what;
        // The line from the method object has to match the free function word for word.
        EXPECT_EQ(methodOf(MethodKind::Whs).explain(p).line, c.line) << c.what;
    }
}

// The expected index is never more than 3.0 above the low index plus half of any rise beyond that,
// and never more than 5.0 above it. For 14.1 over 10.0 that is 13.0 + 0.55, shown as 13.6.
TEST(Whs, SoftAndHardCapsAgainstTheLowIndex)
{
    struct Case {
        const char* what;
        float average; // of the lowest eight
        int scores;
        const char* low;
        const char* lowDate;
        float index;
        const char* line;
    };
    const Case cases[] = {
        {"soft cap: 14.0 over low 10.0", 14.0f, 20, "10.0", "01-15-26", 13.5f,
         "average of the lowest 8 of 20 = 14.00 \u2192 14.0; soft cap from low 10.0 \u2192 13.5"},
        {"hard cap: 18.0 over low 10.0", 18.0f, 20, "10.0", "01-15-26", 15.0f,
         "average of the lowest 8 of 20 = 18.00 \u2192 18.0; hard cap from low 10.0 \u2192 15.0"},
        {"an odd tenth over the soft cap goes up", 14.1f, 20, "10.0", "01-15-26", 13.6f,
         "average of the lowest 8 of 20 = 14.10 \u2192 14.1; soft cap from low 10.0 \u2192 13.6"},
        {"3.0 up is not capped", 13.0f, 20, "10.0", "01-15-26", 13.0f,
         "average of the lowest 8 of 20 = 13.00 \u2192 13.0"},
        {"no caps before 20 differentials", 18.0f, 19, "10.0", "01-15-26", 18.0f, nullptr},
        {"a low more than 365 days old lapses", 18.0f, 20, "10.0", "06-08-25", 18.0f,
         "average of the lowest 8 of 20 = 18.00 \u2192 18.0"},
        {"365 days old still counts", 18.0f, 20, "10.0", "06-09-25", 15.0f, nullptr},
        {"no low index yet", 18.0f, 20, "", "", 18.0f, nullptr},
    };
    for (const Case& c : cases) {
        // The other entries are 30.0, so the lowest eight are exactly the eight set to the
        // average.
        std::vector<float> d(static_cast<std::size_t>(c.scores), 30.0f);
        for (std::size_t i = 0; i < 8; ++i)
            d[i] = c.average;
        Player p = withHistory(d); // the newest score is dated 06-09-26
        p.low_index = c.low;
        p.low_index_date = c.lowDate;
        const auto made = whs::makeIndex(p);
        ASSERT_TRUE(made) << c.what;
        EXPECT_FLOAT_EQ(static_cast<float>(made->index10) / 10.0f, c.index) << c.what;
        if (c.line) {
            EXPECT_EQ(whs::explain(*made), c.line) << c.what;
        }
    }
}

TEST(Whs, PostingARound)
{
    // Nineteen differentials of 15.0 with a low index of 12.0; the round makes
    // the twentieth.
    Player p = withHistory(std::vector<float>(19, 15.0f));
    p.handicap_index = 15.0f;
    p.handicap = 15;
    p.esc_limit = 9;
    p.low_index = "12.0";
    p.low_index_date = "03-01-26";
    // 85 with a 9 on the rank-1 par 4 (capped at 4 + 2 + 1 = 7): 83.
    played(p, {9, 5, 5, 5, 5, 4, 4, 4, 4, 4, 5, 5, 5, 4, 4, 5, 4, 4});
    p.putts = 33;
    const Course c = course(71.0f, 125);
    Settings s = whsSettings();
    // The allowance applies to the new course handicap, as the comment on the expected handicap
    // traces.
    s.men_pct = 90;
    // The last argument is the playing conditions adjustment, subtracted from the score before
    // scaling.
    methodFor(s).postRound(p, c, s, 1);

    EXPECT_EQ(p.hist_scores[0], 83);
    EXPECT_FLOAT_EQ(p.hist_differentials[0], 9.9f); // (83 - 71.0 - 1) x 113 / 125 = 9.94
    EXPECT_EQ(p.hist_dates[0].trimmed(), "06-14-26");
    EXPECT_EQ(p.hist_putts[0], 33);
    EXPECT_EQ(p.scores_posted, 20);
    // Putts move into the history with the round and the current count is cleared.
    EXPECT_EQ(p.putts, 0);
    // 9.9 is 5.1 below the index: not exceptional. Lowest 8 of 20: 9.9 and
    // seven of 15.0 average 14.36, 2.4 above the low: no cap.
    EXPECT_FLOAT_EQ(p.hist_differentials[1], 15.0f);
    EXPECT_FLOAT_EQ(p.handicap_index, 14.4f);
    // 14.4 x 125 / 113 + (71.0 - 72) = 14.93 -> 15, at 90 %: 13.5 -> 14.
    EXPECT_EQ(p.handicap, 14);
    EXPECT_EQ(p.esc_limit, 7); // the legacy maximum follows the course handicap
    // The low index stays the lower one.
    EXPECT_EQ(p.low_index.trimmed(), "12.0");
    EXPECT_EQ(p.low_index_date.trimmed(), "03-01-26");

    // A lower index becomes the low index, dated with the round.
    Player better = withHistory(std::vector<float>(5, 10.0f));
    better.handicap_index = 10.0f;
    played(better, {5, 5, 5, 5, 4, 4, 4, 3, 5, 4, 4, 4, 4, 4, 4, 4, 4, 4}, "07-01-26");
    // 76 gives a differential of 4.0, which is 6.0 below the index of 10.0, short of the 7.0 an
    // exceptional score needs, so nothing is lowered.
    methodFor(s).postRound(better, course(72.0f, 113), s, 0);
    EXPECT_FLOAT_EQ(better.hist_differentials[0], 4.0f); // 76 on 72.0
    EXPECT_FLOAT_EQ(better.handicap_index, 6.0f);        // lowest 2 of 6: 7.0, less 1.0
    EXPECT_EQ(better.low_index.trimmed(), "6.0");
    EXPECT_EQ(better.low_index_date.trimmed(), "07-01-26");

    // Without calculated handicaps the round is posted and nothing else.
    Player plain = withHistory(std::vector<float>(5, 10.0f));
    plain.handicap_index = 20.0f;
    played(plain, {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5});
    Settings off = whsSettings();
    off.calc_handicaps = "N";
    // With calc_handicaps "N" the score and its differential go into the record and the index and
    // low index are left alone.
    whs::post_round(plain, course(), off, 0);
    EXPECT_EQ(plain.hist_scores[0], 90);
    EXPECT_FLOAT_EQ(plain.handicap_index, 20.0f);
    EXPECT_TRUE(plain.low_index.isBlank());
}

// The expected reduction is 1.0 when the differential is 7.0 to 9.9 below the index at play and
// 2.0 when it is 10.0 or more below: 8.0 against 17.9 is 9.9 below, giving 1.0.
TEST(Whs, AnExceptionalScoreLowersTheWholeRecord)
{
    // A round of 80 on 72.0 / 113: differential 8.0.
    struct Case {
        float indexAtPlay;
        float lowered;
    };
    for (const Case c :
         {Case{14.9f, 0.0f}, Case{15.0f, 1.0f}, Case{17.9f, 1.0f}, Case{18.0f, 2.0f}, Case{30.0f, 2.0f}}) {
        Player p = withHistory({20.0f, 21.0f, 19.5f, 22.0f, 18.0f, 25.0f});
        p.handicap_index = c.indexAtPlay;
        // The gross total is set directly with no hole scores, so 80 − 72.0 gives the differential
        // of 8.0.
        p.gross_total = 80;
        p.round_date = "06-20-26";
        whs::post_round(p, course(72.0f, 113), whsSettings(), 0);
        EXPECT_FLOAT_EQ(p.hist_differentials[0], 8.0f - c.lowered) << c.indexAtPlay;
        EXPECT_FLOAT_EQ(p.hist_differentials[1], 20.0f - c.lowered) << c.indexAtPlay;
        EXPECT_FLOAT_EQ(p.hist_differentials[6], 25.0f - c.lowered) << c.indexAtPlay;
        EXPECT_FLOAT_EQ(p.hist_differentials[7], 0.0f) << c.indexAtPlay; // empty places stay empty
        // The index comes from the lowered record: lowest 2 of 7.
        EXPECT_FLOAT_EQ(p.handicap_index, (8.0f + 18.0f) / 2 - c.lowered) << c.indexAtPlay;
    }
    // Without an index at the time of play there is nothing to be exceptional against.
    Player fresh = withHistory({20.0f, 21.0f});
    fresh.gross_total = 75;
    fresh.round_date = "06-20-26";
    whs::post_round(fresh, course(72.0f, 113), whsSettings(), 0);
    EXPECT_FLOAT_EQ(fresh.hist_differentials[1], 20.0f);
    // A zero index counts as no index, so 3.0 stays as it is and the earlier entries are not
    // lowered.
    EXPECT_FLOAT_EQ(fresh.handicap_index, 1.0f); // lowest 1 of 3: 3.0, less 2.0
}

TEST(Whs, ALapsedLowIndexGivesWayToTheIndexInUse)
{
    // The low index 8.0 is from 2024; the index in use, 14.0, takes its place
    // for this round, so 18.0 is soft-capped against 14.0.
    Player p = withHistory(std::vector<float>(19, 18.0f));
    p.handicap_index = 14.0f;
    p.low_index = "8.0";
    p.low_index_date = "05-01-24";
    p.gross_total = 90;
    p.round_date = "06-20-26";
    whs::post_round(p, course(72.0f, 113), whsSettings(), 0);
    // Twenty differentials of 18.0 average 18.0, 4.0 above 14.0: 3.0 plus half of the remaining
    // 1.0.
    EXPECT_FLOAT_EQ(p.handicap_index, 17.5f); // 14.0 + 3.0 + 0.5
    EXPECT_EQ(p.low_index.trimmed(), "14.0");
    EXPECT_EQ(p.low_index_date.trimmed(), "06-20-26");
}

// The first nine is held in held_nine_score and does not count as posted; the second nine is added
// to it and posts one eighteen-hole score dated with the second nine.
TEST(Whs, NineHoleRoundsPairIntoOnePosting)
{
    Player p = withHistory(std::vector<float>(6, 20.0f));
    p.handicap = 20;
    p.handicap_index = 18.0f;
    played(p, {9, 5, 5, 5, 5, 5, 5, 5, 5}, "06-01-26"); // 49, the 9 counts 8: 48
    whs::post_round(p, course(70.0f, 113), whsSettings("Y"), 0);
    EXPECT_EQ(p.held_nine_score, 48);
    EXPECT_EQ(p.scores_posted, 6);
    played(p, {5, 5, 5, 5, 5, 5, 5, 5, 5}, "06-08-26"); // 45
    whs::post_round(p, course(70.0f, 113), whsSettings("Y"), 0);
    EXPECT_EQ(p.hist_scores[0], 93);
    // 48 + 45 = 93 against a rating of 70.0 on slope 113 gives 23.0.
    EXPECT_FLOAT_EQ(p.hist_differentials[0], 23.0f);
    EXPECT_EQ(p.hist_dates[0].trimmed(), "06-08-26");
    EXPECT_EQ(p.held_nine_score, 0);
    EXPECT_EQ(p.scores_posted, 7);
}

TEST(Whs, ANinePostedAloneIsMeasuredAgainstHalfTheRating)
{
    // 45 on 70.2/120 with PCC 0: (45 - 35.1) x 113 / 120 = 9.32; no
    // exceptional score against an index of 10.0.
    Player p = withHistory(std::vector<float>(6, 10.0f));
    p.handicap = 11;
    p.handicap_index = 10.0f;
    played(p, {5, 5, 5, 5, 5, 5, 5, 5, 5}, "06-08-26");
    // With "N" the nine is posted at once against half the rating, 35.1.
    whs::post_round(p, course(70.2f, 120), whsSettings("N"), 0);
    EXPECT_EQ(p.hist_scores[0], 45);
    EXPECT_FLOAT_EQ(p.hist_differentials[0], 9.3f);
}

TEST(Whs, TheLowIndexLivesInTheReservedBytesAtTheRecordsEnd)
{
    // A record that never used the method keeps its blank bytes.
    const std::string blank = encode(Player{});
    // An encoded record is 1562 bytes, and its last 100 stay spaces until a low index is written.
    EXPECT_EQ(blank.substr(1462), std::string(100, ' '));

    Player p;
    // The index is passed in tenths: −21 is written as "-2.1", then a space, then the date.
    whs::setLowIndex(p, -21, "06-14-26");
    const std::string bytes = encode(p);
    EXPECT_EQ(bytes.substr(1462, 13), "-2.1 06-14-26");
    // 13 bytes are used and the remaining 87 of the reserved 100 stay blank.
    EXPECT_EQ(bytes.substr(1475), std::string(87, ' '));
    const Player back = decode<Player>(bytes);
    EXPECT_EQ(whs::storedLowIndex(back), -21);
    EXPECT_EQ(back.low_index_date.trimmed(), "06-14-26");

    // Bytes this method did not write are no low index.
    for (const char* foreign : {"", "abc", "12", "1.2.3", "12.34", "-"}) {
        Player q;
        q.low_index = foreign;
        EXPECT_EQ(whs::storedLowIndex(q), std::nullopt) << foreign;
    }
}

TEST(Whs, TheFolderChoosesTheMethod)
{
    Settings s;
    // Lowercase "w" and every other flag fall back to the legacy method.
    for (const char* flag : {"", "Y", "N", "w", "X"}) {
        s.method_flag = flag;
        EXPECT_EQ(methodFor(s).kind(), MethodKind::Legacy) << flag;
    }
    s.method_flag = "W";
    EXPECT_EQ(methodFor(s).kind(), MethodKind::Whs);
    EXPECT_TRUE(methodFor(s).asksPcc());
    EXPECT_STREQ(methodFor(s).name(), "World Handicap System");
    s.method_flag = "Y";
    EXPECT_FALSE(methodFor(s).asksPcc());
    EXPECT_STREQ(methodFor(s).name(), "USGA legacy");

    // The same index and course give each method's course handicap.
    Player p;
    const Course c = course(74.0f, 130);
    // The legacy course handicap has no rating term, so 10.4 × 130 / 113 = 11.96 gives 12. WHS
    // adds 74.0 − 72 = 2 and rounds 13.96 to 14.
    EXPECT_EQ(methodOf(MethodKind::Legacy).courseHandicap(10.4, p, c, kOpenFileBias), 12); // 11.96
    EXPECT_EQ(methodOf(MethodKind::Whs).courseHandicap(10.4, p, c, kOpenFileBias), 14);    // 11.96 + 2
}

TEST(Whs, TheLegacyMethodExplainsItsIndexToo)
{
    const HandicapMethod& legacy = methodOf(MethodKind::Legacy);
    std::vector<float> d;
    for (int i = 0; i < 20; ++i)
        d.push_back(10.0f + static_cast<float>((i * 7) % 20)); // 10..29, shuffled
    const IndexExplanation made = legacy.explain(withHistory(d));
    // The lowest ten, 10 to 19, average 14.5; × 0.96 this is 13.92, which truncates to 13.9.
    EXPECT_EQ(made.line, "lowest 10 of 20 \u00d7 0.96, truncated: average 14.50 \u2192 13.9");
    int counted = 0;
    for (std::size_t i = 0; i < 20; ++i) {
        EXPECT_EQ(made.counts[i], d[i] < 20.0f) << i;
        counted += made.counts[i] ? 1 : 0;
    }
    EXPECT_EQ(counted, 10);

    Player man = withHistory({39.6f, 40.0f, 41.0f, 42.0f, 43.0f});
    // 39.6 × 0.96 = 38.016 truncates to 38.0, and the line reports the cap of 36.4 applied to it.
    EXPECT_EQ(legacy.explain(man).line,
              "lowest 1 of 5 \u00d7 0.96, truncated: average 39.60 \u2192 38.0; at most 36.4");
    // Four scores make no index, and there is nothing to explain.
    const IndexExplanation none = legacy.explain(withHistory({12.0f, 13.0f, 14.0f, 15.0f}));
    // Below five scores the legacy method gives an empty line and clears every flag.
    EXPECT_EQ(none.line, "");
    EXPECT_EQ(none.counts, (std::array<bool, 20>{}));
}
