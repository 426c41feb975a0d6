/*
 * Checks that ratingText gives a rating with one decimal, or empty text for zero and for values
 * that round to 0.0. Also checks that storeSides adds up the 18 pars of each side and gives blank
 * slopes the standard 113, and that menSide and ladiesSide read those values back.
 */
#include "data/CourseValues.h"
#include "data/Records.h"

#include <gtest/gtest.h>

namespace fairlog {
namespace {

TEST(CourseValues, RatingText)
{
    EXPECT_EQ(ratingText(70.26), "70.3");
    EXPECT_EQ(ratingText(72), "72.0");
    EXPECT_EQ(ratingText(0), "");
    // 0.04 would show as 0.0, so it gives empty text just as 0 does.
    EXPECT_EQ(ratingText(0.04), "");
    EXPECT_EQ(ratingText(static_cast<double>(68.7F)), "68.7");
}

TEST(CourseValues, StoredSidesGetTheStandardSlopeAndTheParTotals)
{
    CourseSide men;
    men.pars.fill(4);
    men.holes[0] = 1;
    men.ratings = {0.0F, 0.0F, 70.3F};
    men.slopes = {0, 0, 128};
    CourseSide ladies;
    ladies.pars.fill(5);
    ladies.pars[17] = 3;

    Course c;
    c.course_name = "LAKES";
    storeSides(c, men, ladies);
    EXPECT_EQ(c.course_name.trimmed(), "LAKES");
    EXPECT_EQ(c.men_par_total, 72);
    // Seventeen fives and a closing 3 give 85 + 3 = 88.
    EXPECT_EQ(c.ladies_par_total, 88);
    EXPECT_EQ(c.men_slopes, (std::array<std::int16_t, 3>{113, 113, 128}));
    EXPECT_EQ(c.ladies_slopes, (std::array<std::int16_t, 3>{113, 113, 113}));
    EXPECT_EQ(c.men_hcp_holes[0], 1);
    EXPECT_EQ(c.men_ratings[2], 70.3F);

    // Read back, every value is as stored; only the blank slopes came back standard.
    CourseSide expectedMen = men;
    expectedMen.slopes = {113, 113, 128};
    EXPECT_EQ(menSide(c), expectedMen);
    EXPECT_EQ(ladiesSide(c).pars, ladies.pars);
}

} // namespace
} // namespace fairlog
