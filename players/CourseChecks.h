#pragma once

#include "data/CourseValues.h"
#include "players/CourseSettings.h"
#include "screens/NumberRule.h"

#include <optional>
#include <string>

namespace fairlog {

// What a course setting may hold, checked before it is stored: pars 2 to 7
// (0 for every hole of a nine not played), handicap ranks numbering each nine
// 1 to 9 or the eighteen 1 to 18, ratings 20.0 to 85.0 and slopes 55 to 155
// (blank or 0 keeps its meaning: no rating, the standard slope). A side with
// no pars and no ranks at all is not used and passes.

// The rule of one kind of box, and the text shown beside it.
NumberRule courseRule(CourseSettings::Field field);
std::string courseRangeHint(CourseSettings::Field field);

// What is wrong with one side of a setting, and the box the cursor goes to.
struct CourseProblem {
    CourseSettings::Box box;
    std::string message;
};

// The first problem of a side, nothing when it may be stored. `sideName` is
// "Men's" or "Ladies'".
std::optional<CourseProblem> checkCourseSide(const CourseSide& side, CourseSettings::Side which);

} // namespace fairlog
