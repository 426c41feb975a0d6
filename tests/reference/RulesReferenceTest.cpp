/*
 * Walks a RulesReference screen through its categories with spinUp and checks each one's title,
 * entry count, count of one-blank entries, and first and last entries against kTable. A second
 * test checks that spinning wraps in both directions and that a new screen starts at category 1.
 */
#include "reference/RulesReference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace fairlog {
namespace {

struct Category {
    const char* title;
    std::size_t entries;
    // Counted as entries equal to exactly " ", never as empty strings, which the test forbids.
    long blanks; // one-blank separators between rules
    const char* first;
    const char* last;
};

// Entries keep their leading and trailing blanks and their spelling.
const Category kTable[] = {
    {"Golf Equipment", 23, 3, "Clubs:", "  or between holes before tee-off on the next hole"},
    {"On the Tee ", 29, 4, "Order of Play:", "  Stroke and distance (3rd from the tee)."},
    {"On the Fairway", 37, 6, "Order of Play:", "  the hole. Ball may be cleaned with no penalty."},
    {"Hazards", 27, 5, "Grounding the Club:", " "},
    {"Interference", 34, 4, "Assisting Play:", "  hole and with no relief in line to the pin."},
    {"On the Green", 24, 4, "Hitting the Pin:", "  Add two strokes."},
    {"Miscellaneous Rules", 22, 2,
     "Advice from Other Than Partners, Caddie:", "hole, place ball where it struck course when dropped."},
    {"Cardinal Rule on Rules", 5, 1, "The rules of golf should always be",
     "     Unless there's MONEY on the game!"},
};

TEST(RulesReference, EveryCategoryInOrderWithItsEntries)
{
    RulesReference screen;
    // kTable's row order must match spinUp's order starting from category 1.
    for (const Category& c : kTable) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(screen.title(), c.title);
        const auto entries = screen.entries();
        // ASSERT stops this category on a size mismatch before front() and back() are read.
        ASSERT_EQ(entries.size(), c.entries);
        EXPECT_EQ(std::count(entries.begin(), entries.end(), " "), c.blanks);
        EXPECT_EQ(entries.front(), c.first);
        EXPECT_EQ(entries.back(), c.last);
        EXPECT_TRUE(
            std::none_of(entries.begin(), entries.end(), [](std::string_view e) { return e.empty(); }));
        screen.spinUp();
    }
    // Eight spinUps over the eight rows of kTable bring the screen back to category 1.
    EXPECT_EQ(screen.category(), 1) << "up from the last wraps to the first";

    // A few entries exactly as the organiser reads them.
    RulesReference fresh;
    // Indices are zero-based within the category; a new screen starts on Golf Equipment.
    EXPECT_EQ(fresh.entries()[4], "  Match Play : Loss of hole up to 2 maximum");
    EXPECT_EQ(fresh.entries()[8], "(Includes range-finders, wind-guages, gripping aids.)");
    // One spinUp moves to "On the Tee ", whose entries the next two checks read.
    fresh.spinUp();
    EXPECT_EQ(fresh.entries()[12], "  Match Play: Oponent may demand replay of the stroke.");
    EXPECT_EQ(fresh.entries()[27], "Penalty: ");
}

TEST(RulesReference, SpinningWrapsBothWaysAndEachOpeningStartsAtEquipment)
{
    RulesReference screen;
    EXPECT_EQ(screen.category(), 1);
    screen.spinDown();
    // spinDown from category 1 wraps to the last, 8.
    EXPECT_EQ(screen.category(), 8);
    EXPECT_EQ(screen.title(), "Cardinal Rule on Rules");
    screen.spinUp();
    EXPECT_EQ(screen.title(), "Golf Equipment");
    screen.spinUp();
    screen.spinUp();
    EXPECT_EQ(screen.title(), "On the Fairway");

    // A new screen starts at Golf Equipment regardless of where an earlier one was left.
    RulesReference reopened;
    EXPECT_EQ(reopened.title(), "Golf Equipment");
}

} // namespace
} // namespace fairlog
