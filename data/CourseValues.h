#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace fairlog {

struct Course;

// The slope rating of a course of standard difficulty; a slope left blank is
// stored as this.
inline constexpr std::int16_t kStandardSlope = 113;

// One sex's half of a course setting: the pars and handicap ranks of the 18
// holes, and the three rating and slope columns.
struct CourseSide {
    std::array<std::int16_t, 18> pars{};
    std::array<std::int16_t, 18> holes{};
    std::array<float, 3> ratings{};
    std::array<std::int16_t, 3> slopes{};
    bool operator==(const CourseSide&) const = default;
};

CourseSide menSide(const Course& c);
CourseSide ladiesSide(const Course& c);

// Stores both halves into a course record, the name aside: each slope of 0
// becomes the standard slope, and the par totals are the sums of the pars.
void storeSides(Course& c, const CourseSide& men, const CourseSide& ladies);

int parSum(const std::array<std::int16_t, 18>& pars);

// A course rating as its box shows it: one decimal ("##.#"), blank for 0.
std::string ratingText(double value);

} // namespace fairlog
