/*
 * Moves a course record's men's and ladies' values into and out of CourseSide pairs, fills in
 * blank slopes and par totals when storing, and formats ratings.
 */
#include "data/CourseValues.h"

#include "data/NumberText.h"
#include "data/Records.h"

#include <cstdio>

namespace fairlog {

CourseSide menSide(const Course& c)
{
    return {c.men_pars, c.men_hcp_holes, c.men_ratings, c.men_slopes};
}

CourseSide ladiesSide(const Course& c)
{
    return {c.ladies_pars, c.ladies_hcp_holes, c.ladies_ratings, c.ladies_slopes};
}

void storeSides(Course& c, const CourseSide& men, const CourseSide& ladies)
{
    c.men_pars = men.pars;
    c.men_hcp_holes = men.holes;
    c.ladies_pars = ladies.pars;
    c.ladies_hcp_holes = ladies.holes;
    c.men_ratings = men.ratings;
    c.ladies_ratings = ladies.ratings;
    for (std::size_t i = 0; i < 3; ++i) {
        // A slope of 0 means it was left blank, so it is stored as kStandardSlope, 113.
        c.men_slopes[i] = men.slopes[i] == 0 ? kStandardSlope : men.slopes[i];
        c.ladies_slopes[i] = ladies.slopes[i] == 0 ? kStandardSlope : ladies.slopes[i];
    }
    c.men_par_total = static_cast<std::int16_t>(parSum(c.men_pars));
    c.ladies_par_total = static_cast<std::int16_t>(parSum(c.ladies_pars));
}

int parSum(const std::array<std::int16_t, 18>& pars)
{
    int sum = 0;
    for (auto p : pars)
        sum += p;
    return sum;
}

std::string ratingText(double value)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", value);
    // The test is on the text as printed, after rounding to one decimal, not on the value itself.
    if (leadingNumber(buf) == 0)
        return {};
    return buf;
}

} // namespace fairlog
