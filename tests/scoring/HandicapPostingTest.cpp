#include "scoring/HandicapPosting.h"

#include "data/Records.h"
#include "scoring/HandicapMethod.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace fairlog;
using namespace fairlog::handicap;

namespace {

// Par 4 on every hole; rating and slope of column 3 as given for both sexes.
Course course(float rating = 72.0f, int slope = 113)
{
    Course c;
    for (std::size_t h = 0; h < 18; ++h)
        c.men_pars[h] = c.ladies_pars[h] = 4;
    c.men_ratings[2] = c.ladies_ratings[2] = rating;
    c.men_slopes[2] = c.ladies_slopes[2] = static_cast<std::int16_t>(slope);
    return c;
}

Settings settings(const char* calcHandicaps = "Y", const char* groupNines = "N")
{
    Settings s;
    s.calc_handicaps = calcHandicaps;
    s.group_nines = groupNines;
    return s;
}

// A history of the given differentials, newest first, each with score 80.
Player withHistory(const std::vector<float>& differentials)
{
    Player p;
    for (std::size_t i = 0; i < differentials.size(); ++i) {
        p.hist_scores[i] = 80;
        p.hist_differentials[i] = differentials[i];
        p.hist_dates[i] = "01-0" + std::to_string(i % 9 + 1) + "-26";
    }
    p.scores_posted = static_cast<std::int16_t>(differentials.size());
    return p;
}

// Holes played with the same score: holes 1 to `holes`.
void played(Player& p, int holes, int score, const char* date = "06-14-26")
{
    p.gross_hole_scores.fill(0);
    for (int h = 0; h < holes; ++h)
        p.gross_hole_scores[static_cast<std::size_t>(h)] = static_cast<std::int16_t>(score);
    p.gross_total = holes * score + 0.25; // with a tie-break fraction
    p.round_date = date;
}

} // namespace

TEST(HandicapPosting, RoundSizeAndThreshold)
{
    struct Case {
        bool ninth, eighteenth;
        double total;
        RoundSize size;
        int threshold;
    };
    for (const Case c :
         {Case{true, true, 0, RoundSize::Eighteen, 9}, Case{true, false, 0, RoundSize::Nine, 4},
          Case{false, true, 0, RoundSize::Nine, 4}, Case{false, false, 61, RoundSize::Eighteen, 9},
          Case{false, false, 45, RoundSize::Nine, 4}, Case{false, false, 60, RoundSize::Undecided, 0},
          Case{false, false, 20, RoundSize::Undecided, 0}}) {
        Player p;
        p.gross_hole_scores[8] = c.ninth ? 4 : 0;
        p.gross_hole_scores[17] = c.eighteenth ? 4 : 0;
        p.gross_total = c.total;
        EXPECT_EQ(roundSize(p), c.size) << c.total;
        EXPECT_EQ(escThreshold(roundSize(p)), c.threshold);
    }
}

TEST(HandicapPosting, IndexAverageTakesTheBestOfThePostedScores)
{
    // Differentials 1..n: the best k average (k + 1) / 2, times ten.
    struct Case {
        int n;
        int best;
    };
    for (const Case c : {Case{4, 0}, Case{5, 1}, Case{6, 1}, Case{7, 2}, Case{8, 2}, Case{9, 3}, Case{10, 3},
                         Case{11, 4}, Case{12, 4}, Case{13, 5}, Case{14, 5}, Case{15, 6}, Case{16, 6},
                         Case{17, 7}, Case{18, 8}, Case{19, 9}, Case{20, 10}}) {
        std::vector<float> d;
        for (int i = c.n; i >= 1; --i)
            d.push_back(static_cast<float>(i));
        const float expected = c.best == 0 ? 0.0f : 5.0f * static_cast<float>(c.best + 1);
        EXPECT_FLOAT_EQ(index_average(withHistory(d)), expected) << c.n;
    }
    // An entry counts when it has a score: a differential of exactly 0.0 is a
    // real posting, an entry whose score was corrected to 0 is none.
    Player p = withHistory({12.3f, 20.0f, 21.0f, 22.0f, 23.0f, 24.0f});
    p.hist_scores[0] = 0;
    EXPECT_EQ(countingEntries(p), 5);
    EXPECT_FLOAT_EQ(index_average(p), 200.0f);
    p.hist_differentials[5] = 0.0f;
    EXPECT_EQ(countingEntries(p), 5);
    EXPECT_FLOAT_EQ(index_average(p), 0.0f);
    p.hist_differentials[5] = 24.0f;
    p.hist_scores[1] = 0;
    EXPECT_EQ(countingEntries(p), 4);
    EXPECT_FLOAT_EQ(index_average(p), 0.0f);
}

TEST(HandicapPosting, AScratchRoundCountsAsTheFifthScore)
{
    // Four scores plus a 72 on 72.0/113: five counting entries, index 0.0.
    Player p = withHistory({10.0f, 12.0f, 14.0f, 16.0f});
    p.handicap_index = 12.0f;
    p.handicap = 12;
    p.esc_limit = 7;
    played(p, 18, 4);
    post_round(p, course(72.0f, 113), settings());
    EXPECT_EQ(p.hist_scores[0], 72);
    EXPECT_FLOAT_EQ(p.hist_differentials[0], 0.0f);
    EXPECT_EQ(countingEntries(p), 5);
    EXPECT_FLOAT_EQ(p.handicap_index, 0.0f);
    EXPECT_EQ(p.handicap, 0);
    // The scratch round is the one that makes the index, and the history
    // screen's line says so.
    const IndexExplanation how = methodOf(MethodKind::Legacy).explain(p);
    EXPECT_TRUE(how.counts[0]);
    EXPECT_EQ(std::count(how.counts.begin(), how.counts.end(), true), 1);
    EXPECT_EQ(how.line.rfind("lowest 1 of 5 ", 0), 0u) << how.line;
}

TEST(HandicapPosting, ALimitOfTwoIsAlwaysDoubleBogey)
{
    // Five scores in the history keep the limit the player holds; par 4
    // everywhere.
    struct Case {
        const char* what;
        int handicap;
        int esc;
        std::vector<int> holes; // holes 1, 2, ... as scored
        int adjusted;
    };
    const std::vector<int> front = {6, 7, 4, 4, 4, 4, 4, 4, 4}; // 41: the 7 is one over
    for (const Case& c : {
             Case{"handicap 8, front nine", 8, 2, front, 40},
             Case{"handicap 11, eighteen 5s", 11, 2, std::vector<int>(18, 5), 90},
             Case{"handicap 11, a 7 on a par 4", 11, 2, std::vector<int>(18, 7), 18 * 6},
             // Limits 7 to 10 stay flat caps above the threshold...
             Case{"handicap 8 on a nine, limit 7", 8, 7, {9, 8, 7, 4, 4, 4, 4, 4, 4}, 45},
             // ... and par plus the limit at or below it.
             Case{"handicap 3 on a nine, limit 7", 3, 7, {12, 11, 4, 4, 4, 4, 4, 4, 4}, 50},
         }) {
        Player p = withHistory(std::vector<float>(5, 30.0f));
        p.handicap = static_cast<std::int16_t>(c.handicap);
        p.esc_limit = static_cast<std::int16_t>(c.esc);
        int total = 0;
        for (std::size_t h = 0; h < c.holes.size(); ++h) {
            p.gross_hole_scores[h] = static_cast<std::int16_t>(c.holes[h]);
            total += c.holes[h];
        }
        p.gross_total = total;
        post_round(p, course(), settings("N"));
        EXPECT_EQ(p.hist_scores[0], c.adjusted) << c.what;
    }
}

TEST(HandicapPosting, ANinePostedAloneIsMeasuredAgainstHalfTheRating)
{
    // 45 on 70.2/120: (45 - 35.1) x 113 / 120 = 9.32.
    Course frontOnly = course(35.1f, 120);
    for (std::size_t h = 9; h < 18; ++h)
        frontOnly.men_pars[h] = frontOnly.ladies_pars[h] = 0;
    struct Case {
        const char* what;
        Course course;
        const char* groupNines;
        int holes;
        float differential;
    };
    for (const Case& c : {
             Case{"two nines, group_nines N", course(70.2f, 120), "N", 9, 9.3f},
             Case{"two nines, group_nines blank", course(70.2f, 120), "", 9, 9.3f},
             // A nine-hole course keeps its own rating.
             Case{"nine-hole course", frontOnly, "N", 9, 9.3f},
             // Eighteen holes take the whole rating.
             Case{"eighteen holes", course(70.2f, 120), "N", 18, 18.6f},
         }) {
        Player p = withHistory(std::vector<float>(6, 20.0f));
        p.handicap = 30;
        p.esc_limit = 10;
        played(p, c.holes, 5);
        post_round(p, c.course, settings("Y", c.groupNines));
        EXPECT_EQ(p.hist_scores[0], 5 * c.holes) << c.what;
        EXPECT_FLOAT_EQ(p.hist_differentials[0], c.differential) << c.what;
    }
}

TEST(HandicapPosting, IndexIsNinetySixPercentTruncatedToOneDecimal)
{
    // Five scores: the lowest alone; 12.3 gives 11.8.
    EXPECT_FLOAT_EQ(indexFromAverage(index_average(withHistory({15.0f, 12.3f, 18.2f, 20.0f, 14.4f}))), 11.8f);
    // Twenty scores: floor(sum of the lowest 10 x 0.96) / 10.
    std::vector<float> twenty;
    for (int i = 0; i < 20; ++i)
        twenty.push_back(10.0f + static_cast<float>((i * 7) % 20));               // 10..29, shuffled
    EXPECT_FLOAT_EQ(indexFromAverage(index_average(withHistory(twenty))), 13.9f); // 145 x 0.96 = 139.2
    // Single precision throughout: 13.7 and 13.8 average 13.75, and 137.5 x 0.96
    // is 132 in single precision.
    std::vector<float> seven = {13.7f, 13.8f, 20.0f, 21.0f, 22.0f, 23.0f, 24.0f};
    EXPECT_FLOAT_EQ(indexFromAverage(index_average(withHistory(seven))), 13.2f);
}

TEST(HandicapPosting, DifferentialRoundsHalvesToEven)
{
    EXPECT_FLOAT_EQ(differential(90, 71.5f, 125), 16.7f);  // 167.24
    EXPECT_FLOAT_EQ(differential(90, 71.25f, 113), 18.8f); // 187.5
    EXPECT_FLOAT_EQ(differential(90, 70.75f, 113), 19.2f); // 192.5
    EXPECT_FLOAT_EQ(differential(70, 72.0f, 113), -2.0f);
}

TEST(HandicapPosting, AdjustedScoreCapsEachHole)
{
    struct Case {
        const char* what;
        int handicap;
        int esc;
        int historyScores;
        int holeScore;
        int adjusted;
    };
    for (const Case c : {
             // Fewer than five scores: at most 10 on a hole (handicap above 9).
             Case{"new player", 20, 7, 4, 12, 18 * 10},
             // Above the threshold the hole is capped at the limit itself.
             Case{"limit 7", 20, 7, 5, 9, 18 * 7},
             // At or below it, at par plus the limit: double bogey.
             Case{"double bogey", 9, 2, 5, 7, 18 * 6},
             Case{"under the cap", 9, 2, 5, 5, 18 * 5},
         }) {
        Player p = withHistory(std::vector<float>(static_cast<std::size_t>(c.historyScores), 30.0f));
        p.handicap = static_cast<std::int16_t>(c.handicap);
        p.esc_limit = static_cast<std::int16_t>(c.esc);
        played(p, 18, c.holeScore);
        post_round(p, course(), settings("N"));
        EXPECT_EQ(p.hist_scores[0], c.adjusted) << c.what;
    }
    // A hole without a par adds nothing at or below the threshold.
    Course noPar = course();
    noPar.men_pars[0] = 0;
    Player p = withHistory(std::vector<float>(5, 30.0f));
    p.handicap = 5;
    p.esc_limit = 2;
    played(p, 18, 9);
    post_round(p, noPar, settings("N"));
    EXPECT_EQ(p.hist_scores[0], 9 + 17 * 6);
}

TEST(HandicapPosting, FourScoresKeepTheIndexAndTheFifthMakesIt)
{
    const Course c = course(70.0f, 113);
    Player three = withHistory({20.0f, 21.0f, 22.0f});
    three.handicap_index = 25.0f;
    three.handicap = 25;
    three.esc_limit = 8;
    played(three, 18, 5); // 90: differential 20.0
    post_round(three, c, settings());
    EXPECT_EQ(three.hist_scores[3], 80);
    EXPECT_EQ(three.hist_scores[4], 0);
    EXPECT_FLOAT_EQ(three.handicap_index, 25.0f);
    EXPECT_EQ(three.handicap, 25);
    EXPECT_EQ(three.esc_limit, 10); // fewer than five scores before the round

    Player four = withHistory({20.0f, 21.0f, 12.3f, 22.0f});
    four.handicap = 25;
    played(four, 18, 5);
    post_round(four, c, settings());
    EXPECT_FLOAT_EQ(four.hist_differentials[0], 20.0f);
    EXPECT_FLOAT_EQ(four.handicap_index, 11.8f);
    EXPECT_EQ(four.handicap, 12);
    EXPECT_EQ(four.esc_limit, 7);
    EXPECT_EQ(four.scores_posted, 5);
}

TEST(HandicapPosting, CapsFloorAndNextMaximum)
{
    // Nineteen equal differentials d and a poor round on top, so the index is
    // floor(d x 9.6) / 10 and the course handicap on slope 113 its rounding.
    struct Case {
        const char* what;
        int sex;
        int holes;
        const char* groupNines;
        float d;
        float index;
        int handicap;
        int esc;
    };
    for (const Case c : {
             Case{"handicap 5", 0, 18, "N", 5.5f, 5.2f, 5, 2},
             Case{"handicap 15", 0, 18, "N", 16.0f, 15.3f, 15, 7},
             Case{"handicap 25", 0, 18, "N", 26.5f, 25.4f, 25, 8},
             Case{"handicap 35", 0, 18, "N", 36.5f, 35.0f, 35, 9},
             Case{"man 38.0", 0, 18, "N", 39.6f, 36.4f, 36, 9},
             Case{"lady 41.0", 1, 18, "N", 42.75f, 40.4f, 40, 10},
             Case{"handicap 0", 0, 18, "N", 0.3f, 0.2f, 0, 6},
             Case{"plus five", 0, 18, "N", -5.5f, -5.3f, -3, 6},
             Case{"nine, man", 0, 9, "N", 20.0f, 18.2f, 18, 9},
             Case{"nine, lady", 1, 9, "N", 21.5f, 20.2f, 20, 10},
             Case{"nine, handicap 3", 0, 9, "N", 3.3f, 3.1f, 3, 2},
             Case{"nine, handicap 7", 0, 9, "N", 7.5f, 7.2f, 7, 7},
             Case{"nine, handicap 12", 0, 9, "N", 12.5f, 12.0f, 12, 8},
             Case{"nine, plus three", 0, 9, "N", -3.5f, -3.4f, -2, 6},
             // Blank: nine-hole rounds are posted without a new maximum.
             Case{"nine, blank", 0, 9, "", 12.5f, 12.0f, 12, 6},
         }) {
        Player p = withHistory(std::vector<float>(19, c.d));
        p.sex = static_cast<std::int16_t>(c.sex);
        p.handicap = 30;
        p.esc_limit = 6;
        played(p, c.holes, 9);
        post_round(p, course(0.0f, 113), settings("Y", c.groupNines));
        EXPECT_FLOAT_EQ(p.handicap_index, c.index) << c.what;
        EXPECT_EQ(p.handicap, c.handicap) << c.what;
        EXPECT_EQ(p.esc_limit, c.esc) << c.what;
    }
}

TEST(HandicapPosting, NoRecomputationWithoutCalculatedHandicaps)
{
    Player p = withHistory(std::vector<float>(10, 10.0f));
    p.handicap_index = 20.0f;
    p.handicap = 20;
    p.esc_limit = 7;
    played(p, 18, 5);
    post_round(p, course(), settings("N"));
    EXPECT_EQ(p.hist_scores[0], 90); // still posted
    EXPECT_FLOAT_EQ(p.handicap_index, 20.0f);
    EXPECT_EQ(p.handicap, 20);
    EXPECT_EQ(p.esc_limit, 7);
}

TEST(HandicapPosting, NineHoleRoundsAreHeldAndPairedUnderGroupNines)
{
    const Course c = course(70.0f, 113);
    Player p = withHistory(std::vector<float>(6, 30.0f));
    p.handicap = 30;
    p.handicap_index = 25.0f;
    p.esc_limit = 8;
    played(p, 9, 5, "06-01-26"); // 45
    p.putts = 16;
    p.fairways = 3;
    p.greens = 2;
    post_round(p, c, settings("Y", "Y"));
    EXPECT_EQ(p.held_nine_score, 45);
    EXPECT_EQ(p.held_nine_putts, 16);
    EXPECT_EQ(p.held_nine_fairways, 3);
    EXPECT_EQ(p.held_nine_greens, 2);
    EXPECT_EQ(p.putts, 0);
    EXPECT_EQ(p.hist_scores[6], 0); // nothing posted
    EXPECT_EQ(p.scores_posted, 6);
    EXPECT_FLOAT_EQ(p.handicap_index, 25.0f);

    played(p, 9, 4, "06-08-26"); // 36
    p.putts = 15;
    p.greens = 4;
    post_round(p, c, settings("Y", "Y"));
    EXPECT_EQ(p.hist_scores[0], 81);
    EXPECT_FLOAT_EQ(p.hist_differentials[0], 11.0f);
    EXPECT_EQ(p.hist_dates[0].trimmed(), "06-08-26");
    EXPECT_EQ(p.hist_putts[0], 31);
    EXPECT_EQ(p.hist_greens[0], 6);
    EXPECT_EQ(p.hist_fairways[0], 3);
    EXPECT_EQ(p.scores_posted, 7);
    EXPECT_EQ(p.held_nine_score, 0);
    EXPECT_EQ(p.held_nine_putts, 0);
    EXPECT_EQ(p.held_nine_fairways, 0);
    EXPECT_EQ(p.held_nine_greens, 0);
    // A pair is an 18-hole score: the 18-hole cap, not the nine-hole one.
    EXPECT_FLOAT_EQ(p.handicap_index, 19.6f); // best 2 of 7: 11.0 and 30.0

    // Without Group Nines the nine is posted on its own.
    Player alone = withHistory(std::vector<float>(6, 20.0f));
    alone.handicap = 30;
    alone.esc_limit = 8;
    played(alone, 9, 5);
    post_round(alone, c, settings("Y", "N"));
    EXPECT_EQ(alone.hist_scores[0], 45);
    EXPECT_EQ(alone.held_nine_score, 0);
}

TEST(HandicapPosting, TheTwentyFirstPostingDropsTheOldest)
{
    Player p;
    for (std::size_t i = 0; i < 20; ++i) {
        p.hist_scores[i] = static_cast<std::int16_t>(70 + i);
        p.hist_differentials[i] = static_cast<float>(i);
        p.hist_dates[i] = "D" + std::to_string(i);
        p.hist_putts[i] = static_cast<std::int16_t>(30 + i);
        p.hist_greens[i] = static_cast<std::int16_t>(i);
        p.hist_sand_saves[i] = static_cast<std::int16_t>(i);
        p.hist_fairways[i] = static_cast<std::int16_t>(i);
    }
    p.scores_posted = 20;
    p.handicap = 30;
    p.esc_limit = 10;
    played(p, 18, 5);
    p.putts = 33;
    p.sand_saves = 2;
    p.fairways = 7;
    // greens 0: that history does not move.
    post_round(p, course(), settings("N"));
    EXPECT_EQ(p.hist_scores[0], 90);
    EXPECT_EQ(p.hist_scores[1], 70);
    EXPECT_EQ(p.hist_scores[19], 88);
    EXPECT_FLOAT_EQ(p.hist_differentials[19], 18.0f);
    EXPECT_EQ(p.hist_dates[0].trimmed(), "06-14-26");
    EXPECT_EQ(p.hist_dates[19].trimmed(), "D18");
    EXPECT_EQ(p.hist_putts[0], 33);
    EXPECT_EQ(p.hist_putts[19], 48);
    EXPECT_EQ(p.hist_sand_saves[0], 2);
    EXPECT_EQ(p.hist_fairways[19], 18);
    EXPECT_EQ(p.hist_greens[0], 0);
    EXPECT_EQ(p.hist_greens[19], 19);
    EXPECT_EQ(p.scores_posted, 21);
    EXPECT_EQ(p.putts + p.sand_saves + p.fairways + p.greens, 0);
}

TEST(HandicapPosting, APlayerWithoutAScoreGetsNoEntryButKeepsTheStatistics)
{
    Player p = withHistory(std::vector<float>(8, 25.0f));
    p.handicap_index = 30.0f;
    p.handicap = 27;
    p.putts = 30;
    post_round(p, course(), settings());
    EXPECT_EQ(p.hist_scores[8], 0);
    EXPECT_EQ(p.scores_posted, 8);
    EXPECT_EQ(p.hist_putts[0], 30);
    // The index is recomputed from the history as it stands; missing a round
    // does not cut it to the nine-hole maximum.
    EXPECT_FLOAT_EQ(p.handicap_index, 24.0f);
    EXPECT_EQ(p.handicap, 27); // no posting, no new course handicap
}

TEST(HandicapPosting, StatisticsAlone)
{
    Player p = withHistory({12.0f});
    played(p, 18, 5);
    p.putts = 31;
    p.greens = 5;
    postStatistics(p);
    EXPECT_EQ(p.hist_putts[0], 31);
    EXPECT_EQ(p.hist_greens[0], 5);
    EXPECT_EQ(p.hist_fairways[0], 0);
    EXPECT_EQ(p.hist_scores[0], 80); // scores untouched
    EXPECT_EQ(p.scores_posted, 1);
    EXPECT_EQ(p.putts + p.greens, 0);
}
