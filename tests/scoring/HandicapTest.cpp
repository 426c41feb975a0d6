/*
 * Checks the handicap arithmetic and the per-hole stroke allocation that turn a player's index and
 * a course's slope, ranks and pars into playing handicaps and net hole scores. The course builders
 * give men and ladies different data, so every sex-dependent lookup shows which side it read.
 * Small pure functions (course handicap, allowance, strokes on a hole, rank mode) are checked
 * against tables of worked values. ranker is driven hole by hole with a scripted dialog sink that
 * records every warning it would have shown.
 */
#include "scoring/Handicap.h"

#include "data/Records.h"
#include "tests/support/Players.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <numeric>

namespace fairlog {
namespace {

using namespace handicap;

// Front nine odd ranks, back nine even ranks (mode 18 on both nines); ladies
// ranked the other way round.
Course eighteenRankCourse()
{
    Course c;
    for (int h = 0; h < 9; ++h) {
        c.men_hcp_holes[h] = static_cast<std::int16_t>(2 * h + 1);
        c.men_hcp_holes[h + 9] = static_cast<std::int16_t>(2 * h + 2);
        c.ladies_hcp_holes[h] = static_cast<std::int16_t>(2 * h + 2);
        c.ladies_hcp_holes[h + 9] = static_cast<std::int16_t>(2 * h + 1);
    }
    for (int h = 0; h < 18; ++h) {
        c.men_pars[h] = 4;
        c.ladies_pars[h] = 5;
    }
    // Only the third entry differs from 113, and slopeFor returns 130 for men and 120 for ladies,
    // so that third entry is the one it reads.
    c.men_slopes = {113, 113, 130};
    c.ladies_slopes = {113, 113, 120};
    return c;
}

// Each nine ranked 1 to 9.
Course nineRankCourse()
{
    // Ranks 1 to 9 repeated on both nines make rank_mode report 9, so strokes are spread
    // separately over each nine.
    Course c;
    for (int h = 0; h < 9; ++h) {
        c.men_hcp_holes[h] = static_cast<std::int16_t>(h + 1);
        c.men_hcp_holes[h + 9] = static_cast<std::int16_t>(h + 1);
    }
    return c;
}

// Only handicap and sex are set here; every other field keeps the value test::makePlayer gives it.
Player playerWith(int handicap, int sex = 0)
{
    return test::makePlayer({.handicap = handicap, .sex = sex});
}

TEST(HandicapTest, ArithmeticRules)
{
    struct Case {
        const char* what;
        double got;
        double want;
    };
    // Whole-number and decimal results share one table.
    auto row = [](const char* what, double got, double want) { return Case{what, got, want}; };
    // A course handicap is index times slope over 113, plus the bias, rounded. For example, 12.4 x
    // 125 / 113 = 13.72 gives 14, and 19.0 x 110 / 113 = 18.4956 reaches 19 only with the larger
    // player-screen bias. index_from_handicap goes the other way to one decimal: 14 x 113 / 130 =
    // 12.17 gives 12.2. An allowance scales the handicap by its percentage and rounds, so 18 x 0.9
    // = 16.2 gives 16.
    const Case cases[] = {
        row("index 12.4 on slope 125, player screen", course_handicap(12.4f, 125, kPlayerScreenBias), 14),
        row("index 12.4 on slope 125, opening a file", course_handicap(12.4f, 125, kOpenFileBias), 14),
        row("index 10.0 on slope 113, player screen", course_handicap(10.0f, 113, kPlayerScreenBias), 10),
        row("index 10.0 on slope 113, opening a file", course_handicap(10.0f, 113, kOpenFileBias), 10),
        row("exact half 12.5 goes up with the bias", course_handicap(11.3f, 125, kOpenFileBias), 13),
        row("18.4956 goes up with bias 0.01", course_handicap(19.0f, 110, kPlayerScreenBias), 19),
        row("18.4956 stays down with bias 0.001", course_handicap(19.0f, 110, kOpenFileBias), 18),
        row("plus index", course_handicap(-2.0f, 130, kPlayerScreenBias), -2),
        row("opening: man 10.0 on 130", course_handicap(10.0f, 130, kOpenFileBias), 12),
        row("opening: lady 20.0 on 120", course_handicap(20.0f, 120, kOpenFileBias), 21),
        row("handicap 14 back to an index on 130", index_from_handicap(14, 130), 12.2),
        row("handicap 18 back to an index on 113", index_from_handicap(18, 113), 18.0),
        row("plus handicap back to an index", index_from_handicap(-3, 130), -2.6),
        row("handicap 20 at 80 %", apply_allowance(20, 80, kPlayerScreenBias), 16),
        row("handicap 18 at 90 %", apply_allowance(18, 90, kPlayerScreenBias), 16),
        row("13.5 at 90 % rounds up with the bias", apply_allowance(15, 90, kOpenFileBias), 14),
        row("100 % leaves the handicap alone", apply_allowance(17, 100, kPlayerScreenBias), 17),
        row("plus handicap at 90 %", apply_allowance(-3, 90, kPlayerScreenBias), -3),
        row("12 from 100 % to 80 %", change_allowance(12, 100, 80), 10),
        row("10 from 80 % to 100 % (12.501)", change_allowance(10, 80, 100), 13),
        row("a stored 0 % counts as 100 %", change_allowance(12, 0, 80), 10),
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(c.got, c.want) << c.what;
}

TEST(HandicapTest, PlayingHandicapUsesTheSexesSlopeAndAllowance)
{
    const Course course = eighteenRankCourse();
    Settings settings;
    settings.men_pct = 100;
    settings.ladies_pct = 100;
    Player man = playerWith(0, 0);
    man.handicap_index = 10.0f;
    Player lady = playerWith(0, 1);
    lady.handicap_index = 20.0f;

    EXPECT_EQ(slopeFor(course, man), 130);
    EXPECT_EQ(slopeFor(course, lady), 120);
    // 10.0 x 130 / 113 = 11.50 rounds to 12, and 20.0 x 120 / 113 = 21.24 rounds to 21, so each
    // sex uses its own slope.
    EXPECT_EQ(playingHandicap(man, course, settings, kOpenFileBias), 12);
    EXPECT_EQ(playingHandicap(lady, course, settings, kOpenFileBias), 21);

    settings.ladies_pct = 80; // 21 * 0.8 = 16.8
    // The man stays at 12, so the ladies' percentage touches only ladies and is applied after the
    // course handicap has been rounded.
    EXPECT_EQ(playingHandicap(lady, course, settings, kOpenFileBias), 17);
    EXPECT_EQ(playingHandicap(man, course, settings, kOpenFileBias), 12);

    // An empty course buffer and percentages never saved: slope 113, 100 %.
    const Course blank;
    const Settings fresh;
    EXPECT_EQ(slopeFor(blank, man), 113);
    EXPECT_EQ(percentageFor(fresh, lady), 100);
    // On slope 113 an index of 10.0 passes through as 10. When converting back, a slope of 0 also
    // counts as 113, so 18 stays 18.0.
    EXPECT_EQ(playingHandicap(man, blank, fresh, kPlayerScreenBias), 10);
    EXPECT_DOUBLE_EQ(index_from_handicap(18, 0), 18.0);
}

TEST(HandicapTest, OneRuleChoosesBySex)
{
    // Sex 1 is a lady; 0 and any other stored value take the men's pars,
    // ranks, slope and allowance, everywhere in the program.
    const Course course = eighteenRankCourse();
    Settings settings;
    settings.men_pct = 90;
    settings.ladies_pct = 80;
    // Every accessor is checked for each value, so no lookup can follow a different rule from the
    // others.
    for (const int sex : {0, 1, 2, -1}) {
        const Player p = playerWith(0, sex);
        const bool lady = sex == 1;
        EXPECT_EQ(parsFor(course, p)[0], lady ? 5 : 4) << sex;
        EXPECT_EQ(ranksFor(course, p)[0], lady ? 2 : 1) << sex;
        EXPECT_EQ(slopeFor(course, p), lady ? 120 : 130) << sex;
        EXPECT_EQ(percentageFor(settings, p), lady ? 80 : 90) << sex;
    }
}

TEST(HandicapTest, StrokesOnHole)
{
    struct Case {
        int handicap, mode, rank, strokes;
    };
    // In mode 18 each hole gets handicap / 18 strokes, plus one more on ranks up to the remainder.
    // For example, 20 gives 2 on ranks 1 and 2 and 1 elsewhere, and 40 gives 3 on ranks 1 to 4 and
    // 2 elsewhere. A handicap of -2 takes a stroke back on ranks 1 and 2. Mode 9 spreads the same
    // way over nine ranks, so 12 gives 2 on ranks 1 to 3 and 1 on the rest.
    const Case cases[] = {
        {20, 18, 1, 2},  {20, 18, 2, 2}, {20, 18, 3, 1},  {20, 18, 18, 1}, {-2, 18, 1, -1},
        {-2, 18, 2, -1}, {-2, 18, 3, 0}, {12, 9, 1, 2},   {12, 9, 3, 2},   {12, 9, 4, 1},
        {12, 9, 9, 1},   {40, 18, 4, 3}, {40, 18, 5, 2},  {40, 18, 18, 2}, {18, 18, 18, 1},
        {17, 18, 18, 0}, {0, 18, 1, 0},  {9, 9, 9, 1},    {8, 9, 9, 0},    {-1, 9, 1, -1},
        {-1, 9, 2, 0},   {60, 18, 1, 3}, {60, 18, 18, 3}, {40, 9, 9, 3}, // never more than 3
    };
    for (const Case& c : cases)
        EXPECT_EQ(strokes_on_hole(c.handicap, c.rank, c.mode), c.strokes)
            << "handicap " << c.handicap << " mode " << c.mode << " rank " << c.rank;
}

TEST(HandicapTest, StrokesOverTheRoundAddUpToTheHandicap)
{
    auto roundTotal = [](int d, int mode) {
        int total = 0;
        for (int r = 1; r <= mode; ++r)
            total += strokes_on_hole(d, r, mode);
        // A mode-9 allocation covers one nine only, so the total is doubled for the second nine;
        // that is why a mode-9 handicap d adds up to 2d over the round.
        return mode == 9 ? 2 * total : total;
    };
    for (int d = -18; d <= 54; ++d)
        EXPECT_EQ(roundTotal(d, 18), d) << d;
    for (int d = -9; d <= 27; ++d)
        EXPECT_EQ(roundTotal(d, 9), 2 * d) << d;
    // 12 in mode 9 is 3 x 2 + 6 x 1 = 12 strokes a nine, 24 over both.
    EXPECT_EQ(roundTotal(12, 9), 24);
    EXPECT_EQ(roundTotal(70, 18), 54); // capped at 3 a hole
}

TEST(HandicapTest, RankMode)
{
    // rank_mode is given a pointer to the first rank of a nine, and + 9 starts the back nine.
    const Course ranked18 = eighteenRankCourse();
    const Course ranked9 = nineRankCourse();
    EXPECT_EQ(rank_mode(ranked18.men_hcp_holes.data()), 18); // odd ranks 1..17 only
    EXPECT_EQ(rank_mode(ranked18.men_hcp_holes.data() + 9), 18);
    EXPECT_EQ(rank_mode(ranked9.men_hcp_holes.data()), 9);
    EXPECT_EQ(rank_mode(ranked9.men_hcp_holes.data() + 9), 9);
}

TEST(HandicapTest, RankerNetScores)
{
    const Course course = eighteenRankCourse(); // men: hole 1 rank 1, hole 10 rank 2, hole 2 rank 3
    test::ScriptedDialogs dialogs;

    Player p = playerWith(20);
    // ranker takes a 1-based hole number and writes into net_hole_scores at that number minus one.
    // Hole 1 is rank 1, so handicap 20 gives it two strokes: 5 - 2 = 3.
    ASSERT_TRUE(ranker(p, course, 1, 5, dialogs));
    EXPECT_EQ(p.net_hole_scores[0], 3);
    ASSERT_TRUE(ranker(p, course, 2, 5, dialogs));
    // Hole 2 is rank 3, past the remainder of 2, so it gets one stroke: 5 - 1 = 4.
    EXPECT_EQ(p.net_hole_scores[1], 4);
    ASSERT_TRUE(ranker(p, course, 10, 1, dialogs)); // 2 strokes on a 1: net 0, not -1
    EXPECT_EQ(p.net_hole_scores[9], 0);
    ASSERT_TRUE(ranker(p, course, 3, 0, dialogs)); // empty hole
    EXPECT_EQ(p.net_hole_scores[2], 0);

    // Handicap 1 on the same holes: men rank hole 1 as 1 and hole 10 as 2,
    // ladies the other way round.
    Player lady = playerWith(1, 1);
    Player man = playerWith(1, 0);
    for (int hole : {1, 10}) {
        ASSERT_TRUE(ranker(lady, course, hole, 5, dialogs));
        ASSERT_TRUE(ranker(man, course, hole, 5, dialogs));
    }
    // The man's single stroke falls on hole 1 (rank 1) and not on hole 10 (rank 2); the lady's
    // goes the other way.
    EXPECT_EQ(man.net_hole_scores[0], 4);
    EXPECT_EQ(lady.net_hole_scores[0], 5);
    EXPECT_EQ(man.net_hole_scores[9], 5);
    EXPECT_EQ(lady.net_hole_scores[9], 4);

    // Plus handicap: a stroke added on the two hardest holes only; an empty
    // hole stays 0.
    Player plus = playerWith(-2);
    // Handicap -2 gives -1 stroke on ranks 1 and 2, so those 4s become 5 while the rank-3 hole
    // stays 4.
    ASSERT_TRUE(ranker(plus, course, 1, 4, dialogs));  // rank 1
    ASSERT_TRUE(ranker(plus, course, 10, 4, dialogs)); // rank 2
    ASSERT_TRUE(ranker(plus, course, 2, 4, dialogs));  // rank 3
    ASSERT_TRUE(ranker(plus, course, 11, 0, dialogs)); // rank 4, not played
    EXPECT_EQ(plus.net_hole_scores[0], 5);
    EXPECT_EQ(plus.net_hole_scores[9], 5);
    EXPECT_EQ(plus.net_hole_scores[1], 4);
    EXPECT_EQ(plus.net_hole_scores[10], 0);
    // Replaying a hole overwrites its earlier net score: hole 1 drops from 5 to 0 once its score
    // is 0.
    ASSERT_TRUE(ranker(plus, course, 1, 0, dialogs)); // rank 1, not played
    EXPECT_EQ(plus.net_hole_scores[0], 0);

    // Every hole used above has a rank, so no warning was recorded.
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST(HandicapTest, RankerMode9SpreadsTheHandicapOverEachNine)
{
    const Course course = nineRankCourse();
    test::ScriptedDialogs dialogs;
    Player p = playerWith(12);
    for (int h = 1; h <= 18; ++h)
        ASSERT_TRUE(ranker(p, course, h, 5, dialogs));
    const int net = std::accumulate(p.net_hole_scores.begin(), p.net_hole_scores.end(), 0);
    // Handicap 12 in mode 9 gives 12 strokes on each nine, 24 in all, so eighteen 5s net 90 - 24.
    EXPECT_EQ(net, 90 - 24);
    EXPECT_EQ(p.net_hole_scores[0], 3);  // rank 1 of the front nine
    EXPECT_EQ(p.net_hole_scores[11], 3); // rank 3 of the back nine
    EXPECT_EQ(p.net_hole_scores[12], 4); // rank 4 of the back nine
}

TEST(HandicapTest, RankerRefusesAHoleWithoutRank)
{
    Course course = eighteenRankCourse();
    course.men_hcp_holes[4] = 0;
    test::ScriptedDialogs dialogs;
    Player p = playerWith(10);
    p.net_hole_scores[4] = 7;

    // Hole 5 has a men's rank of 0, so ranker returns false, leaves the stored 7 in place and
    // records exactly one warning with this text, title and icon.
    EXPECT_FALSE(ranker(p, course, 5, 4, dialogs));
    EXPECT_EQ(p.net_hole_scores[4], 7);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "Enter Course Hole Pars/Ratings First!");
    EXPECT_EQ(dialogs.shown[0].title, "Attention");
    EXPECT_EQ(dialogs.shown[0].icon, Dialogs::Icon::Warning);

    // The ladies' ranks are complete, so a lady's hole 5 is fine.
    Player lady = playerWith(10, 1);
    EXPECT_TRUE(ranker(lady, course, 5, 4, dialogs));
    // The count is still 1, so a successful hole records no dialog.
    EXPECT_EQ(dialogs.shown.size(), 1u);

    // A course without any ranks refuses every hole.
    const Course unranked;
    for (int h = 1; h <= 18; ++h)
        EXPECT_FALSE(ranker(p, unranked, h, 4, dialogs));
    // The 18 refusals on the unranked course add one dialog each to the earlier one, making 19.
    EXPECT_EQ(dialogs.shown.size(), 19u);
}

} // namespace
} // namespace fairlog
