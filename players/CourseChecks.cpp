/*
 * Checks one side (men's or ladies') of a course setting before it is stored, and reports the
 * first problem together with the box the cursor should go to. courseRule gives each kind of box
 * its range and note, and the screen's own box checks use the same rules. checkCourseSide works in
 * a fixed order. It first tests every hole's par and rank against its range, then the third rating
 * and slope column. It then asks whether the side is used at all and whether each played nine is
 * complete, and last checks the numbering of the handicap ranks through checkRanks and
 * checkPermutation.
 */
#include "players/CourseChecks.h"

#include <algorithm>
#include <vector>

namespace fairlog {
namespace {

using Box = CourseSettings::Box;
using Field = CourseSettings::Field;
using Side = CourseSettings::Side;

constexpr int kHoles = 18;

std::string sideWord(Side side)
{
    return side == Side::Men ? "Men's" : "Ladies'";
}

std::string holeWord(int hole)
{
    return "hole " + std::to_string(hole + 1);
}

// Zero passes whenever the rule allows a blank or a zero, so a rank box, whose rule only allows
// blanks, still accepts 0. The 1e-6 margin lets values that went through float storage sit on the
// bounds.
bool within(double value, const NumberRule& rule)
{
    return (value == 0 && (rule.zeroAllowed || rule.blankAllowed)) ||
           (value >= rule.min - 1e-6 && value <= rule.max + 1e-6);
}

// A nine (0 front, 1 back) counts as played when any of its nine pars is nonzero; nineRanked does
// the same over the ranks.
bool ninePlayed(const CourseSide& side, int nine)
{
    for (int h = nine * 9; h < nine * 9 + 9; ++h)
        if (side.pars[static_cast<std::size_t>(h)] != 0)
            return true;
    return false;
}

bool nineRanked(const CourseSide& side, int nine)
{
    for (int h = nine * 9; h < nine * 9 + 9; ++h)
        if (side.holes[static_cast<std::size_t>(h)] != 0)
            return true;
    return false;
}

// Example: {2, 5, 7} gives "2, 5 and 7"; a single number stands alone.
std::string joined(const std::vector<int>& numbers)
{
    std::string text;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0)
            text += i + 1 == numbers.size() ? " and " : ", ";
        text += std::to_string(numbers[i]);
    }
    return text;
}

// Holes `first` to `last` must carry the ranks 1 to `last - first + 1` once
// each. The problem names the duplicate and missing ranks; its box is the
// first hole whose rank is a duplicate or blank.
std::optional<CourseProblem> checkPermutation(const CourseSide& side, Side which, int first, int last,
                                              const std::string& part)
{
    const int n = last - first + 1;
    // Counts each rank 1 to n by its own value; index 0 is unused so a rank indexes directly.
    std::vector<int> seen(static_cast<std::size_t>(n + 1), 0);
    int firstBad = -1;
    for (int h = first; h <= last; ++h) {
        const int rank = side.holes[static_cast<std::size_t>(h)];
        // Out-of-range ranks, blank 0 included, mark the hole but are not counted.
        if (rank < 1 || rank > n) {
            if (firstBad < 0)
                firstBad = h;
            continue;
        }
        // A second sighting of a rank marks this hole unless an earlier hole was already marked.
        if (++seen[static_cast<std::size_t>(rank)] > 1 && firstBad < 0)
            firstBad = h;
    }
    std::vector<int> twice, missing;
    for (int r = 1; r <= n; ++r) {
        if (seen[static_cast<std::size_t>(r)] > 1)
            twice.push_back(r);
        if (seen[static_cast<std::size_t>(r)] == 0)
            missing.push_back(r);
    }
    if (twice.empty() && missing.empty() && firstBad < 0)
        return std::nullopt;
    // Example: front ranks 1,3,3,4,5,6,7,8,9 mark hole index 2 and give "Men's handicap holes of
    // the front nine: rank 3 is given more than once; rank 2 is missing."
    std::string message = sideWord(which) + " handicap holes" + part + ":";
    if (!twice.empty())
        message += std::string(" rank") + (twice.size() > 1 ? "s " : " ") + joined(twice) +
                   (twice.size() > 1 ? " are" : " is") + " given more than once;";
    if (!missing.empty())
        message += std::string(" rank") + (missing.size() > 1 ? "s " : " ") + joined(missing) +
                   (missing.size() > 1 ? " are" : " is") + " missing;";
    if (twice.empty() && missing.empty())
        message += " a rank is outside 1 to " + std::to_string(n) + ";";
    // The last clause's ';' becomes the full stop.
    message.back() = '.';
    message += " Number the holes 1 to 18, or 1 to 9 on each nine.";
    // std::max keeps the box inside the checked range when no hole was marked.
    return CourseProblem{Box{which, Field::Hole, std::max(firstBad, first)}, message};
}

std::optional<CourseProblem> checkRanks(const CourseSide& side, Side which)
{
    const bool front = ninePlayed(side, 0);
    const bool back = ninePlayed(side, 1);
    // A nine not played may go without ranks: the nine played is then ranked 1 to 9.
    if (front != back && !nineRanked(side, front ? 1 : 0)) {
        // Example: pars only on holes 1-9 and no rank on holes 10-18 checks holes 1-9 for ranks 1
        // to 9.
        const int nine = front ? 0 : 1;
        return checkPermutation(side, which, nine * 9, nine * 9 + 8,
                                front ? " of the front nine" : " of the back nine");
    }
    // Otherwise the largest rank picks the numbering: up to 9 means each nine is ranked 1 to 9 and
    // the front nine's problem is reported first, anything larger means 1 to 18 across all
    // eighteen holes.
    const auto most = *std::max_element(side.holes.begin(), side.holes.end());
    if (most <= 9) {
        if (auto p = checkPermutation(side, which, 0, 8, " of the front nine"))
            return p;
        return checkPermutation(side, which, 9, 17, " of the back nine");
    }
    return checkPermutation(side, which, 0, kHoles - 1, "");
}

} // namespace

// Rating and slope accept a 0 as well as a blank; the rank rule only marks blanks as allowed,
// which within already lets a 0 through.
NumberRule courseRule(Field field)
{
    NumberRule rule;
    switch (field) {
    case Field::Par:
        rule.min = 2;
        rule.max = 7;
        rule.blankAllowed = true;
        rule.zeroAllowed = true;
        rule.note = "(blank for a nine not played)";
        break;
    case Field::Hole:
        rule.min = 1;
        rule.max = 18;
        rule.blankAllowed = true;
        rule.note = "(or 1 to 9 on each nine)";
        break;
    case Field::Rating:
        rule.min = 20.0;
        rule.max = 85.0;
        rule.decimals = 1;
        rule.roundsExtra = true;
        rule.blankAllowed = true;
        rule.zeroAllowed = true;
        rule.note = "(blank: not rated)";
        break;
    case Field::Slope:
        rule.min = 55;
        rule.max = 155;
        rule.blankAllowed = true;
        rule.zeroAllowed = true;
        rule.note = "(blank: 113)";
        break;
    }
    return rule;
}

std::string courseRangeHint(Field field)
{
    return rangeText(courseRule(field));
}

std::optional<CourseProblem> checkCourseSide(const CourseSide& side, Side which)
{
    const std::string word = sideWord(which);
    const NumberRule par = courseRule(Field::Par);
    const NumberRule rank = courseRule(Field::Hole);
    // Ranges are checked hole by hole, the par before the rank of the same hole, so the cursor
    // lands on the earliest out-of-range box.
    for (int h = 0; h < kHoles; ++h) {
        const auto i = static_cast<std::size_t>(h);
        if (!within(side.pars[i], par))
            return CourseProblem{{which, Field::Par, h}, rangeMessage(word + " par of " + holeWord(h), par)};
        if (!within(side.holes[i], rank))
            return CourseProblem{{which, Field::Hole, h},
                                 rangeMessage(word + " handicap hole of " + holeWord(h), rank)};
    }
    // Only the third column of ratings and slopes is checked, the one the screen edits; its
    // problem points at box 0.
    if (!within(side.ratings[2], courseRule(Field::Rating)))
        return CourseProblem{{which, Field::Rating, 0},
                             rangeMessage(word + " course rating", courseRule(Field::Rating))};
    if (!within(side.slopes[2], courseRule(Field::Slope)))
        return CourseProblem{{which, Field::Slope, 0},
                             rangeMessage(word + " slope rating", courseRule(Field::Slope))};

    // A side with no par and no rank is unused and passes, whatever its rating.
    const bool used = std::any_of(side.pars.begin(), side.pars.end(), [](auto v) { return v != 0; }) ||
                      std::any_of(side.holes.begin(), side.holes.end(), [](auto v) { return v != 0; });
    if (!used)
        return std::nullopt;
    // A nine is played on every hole or on none.
    for (int nine = 0; nine < 2; ++nine) {
        if (!ninePlayed(side, nine))
            continue;
        for (int h = nine * 9; h < nine * 9 + 9; ++h)
            if (side.pars[static_cast<std::size_t>(h)] == 0)
                return CourseProblem{{which, Field::Par, h},
                                     word + " par of " + holeWord(h) +
                                         " is missing. Enter a par of 2 to 7 on every hole of the nine, "
                                         "or leave the whole nine blank when it is not played."};
    }
    // Reached only when some rank is set but no par is: ranks alone don't make a side usable.
    if (!ninePlayed(side, 0) && !ninePlayed(side, 1))
        return CourseProblem{{which, Field::Par, 0},
                             word + " pars are missing. Enter a par of 2 to 7 on every hole played."};
    return checkRanks(side, which);
}

} // namespace fairlog
