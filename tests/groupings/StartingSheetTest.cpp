/*
 * Checks that startingSheetContent turns (record, slot) pairs, the player records and the settings
 * into a sheet. It keeps only the groups that have players, in slot order, each with its tee time
 * and its players' details. Settings left at zero fall back to a 6:00 AM start, a 7.5-minute
 * interval and the organisation name "Fairlog". Pairs naming a record that does not exist add
 * nothing.
 */
#include "groupings/StartingSheet.h"

#include "data/Records.h"
#include "data/Startup.h"
#include "tests/support/Players.h"

#include <gtest/gtest.h>

namespace fairlog {
namespace {

// The index is the handicap less 0.4 (8 gives 7.6). The flight is 2 above a handicap of 10, and
// the slot follows groups of four: group 3, position 2 is slot 10.
Player grouped(const char* last, const char* first, int group, int position, int handicap)
{
    return test::makePlayer({.last = last,
                             .first = first,
                             .handicap = handicap,
                             .index = static_cast<float>(handicap) - 0.4f,
                             .flight = handicap > 10 ? 2 : 1,
                             .inCompetition = "Y",
                             .group = group,
                             .position = position,
                             .slot = 4 * (group - 1) + position});
}

TEST(StartingSheet, GroupsInSlotOrderWithTheirTeeTimesAndPlayers)
{
    std::vector<Player> players = {
        grouped("NORTH", "ANN", 3, 2, 14),  // 1
        grouped("WEST", "BOB", 1, 1, 8),    // 2
        Player{},                           // 3: not grouped
        grouped("EAST", "CLARA", 3, 1, 22), // 4
        grouped("SOUTH", "DAVE", 1, 3, -2), // 5: the last name gets a Windows-1252 letter below
    };
    // The byte \xC6 is read as Windows-1252 and comes out in the name as the UTF-8 letter U+00C6.
    players[4].last_name = "SOUTH\xC6";
    players[1].in_competition = "N";
    // Pairs are (record, slot). Slots 1 and 3 fall in group 1 and slots 9 and 10 in group 3;
    // record 9 is beyond the five players and is skipped.
    const SlotList slots = {{2, 1}, {5, 3}, {4, 9}, {1, 10}, {9, 11}}; // record 9 does not exist
    Settings settings;
    settings.start_time = 480;
    settings.tee_interval = 10.0f;
    settings.organisation_name = organisationCodes("Oak & Elm Club");

    const StartingSheet sheet = startingSheetContent(slots, players, settings);
    EXPECT_EQ(sheet.organisation, "Oak & Elm Club");
    ASSERT_EQ(sheet.groups.size(), 2u);
    EXPECT_EQ(sheet.groups[0].number, 1);
    EXPECT_EQ(sheet.groups[0].teeMinutes, 480);
    EXPECT_EQ(sheet.groups[0].teeTime, "08:00 AM");
    EXPECT_EQ(sheet.groups[1].number, 3);
    // Group 3 tees off at 480 + 2 * 10 = 500 minutes, which is 08:20 AM.
    EXPECT_EQ(sheet.groups[1].teeTime, "08:20 AM");

    ASSERT_EQ(sheet.groups[0].players.size(), 2u);
    const SheetPlayer& bob = sheet.groups[0].players[0];
    EXPECT_EQ(bob.record, 2);
    // name() joins the last name, a space and the first name padded to twelve characters: "BOB"
    // plus nine spaces.
    EXPECT_EQ(bob.name(), "WEST BOB         ");
    EXPECT_EQ(bob.flight, 1);
    EXPECT_EQ(bob.handicap, 8);
    EXPECT_FLOAT_EQ(bob.handicapIndex, 7.6f);
    EXPECT_EQ(bob.inCompetition, "N");
    EXPECT_EQ(sheet.groups[0].players[1].name(), "SOUTH\u00C6 DAVE        ");
    EXPECT_EQ(sheet.groups[0].players[1].handicap, -2);

    ASSERT_EQ(sheet.groups[1].players.size(), 2u);
    EXPECT_EQ(sheet.groups[1].players[0].record, 4);
    EXPECT_EQ(sheet.groups[1].players[1].record, 1);
    EXPECT_EQ(sheet.groups[1].players[1].flight, 2);
}

TEST(StartingSheet, UnsetTimesUseTheDefaultsAndNoGroupsGiveAnEmptySheet)
{
    std::vector<Player> players = {grouped("A", "B", 2, 1, 5)};
    const StartingSheet sheet = startingSheetContent({{1, 5}}, players, Settings{});
    ASSERT_EQ(sheet.groups.size(), 1u);
    // With unset times, group 2 is at 360 + 7.5 = 367.5, plus 0.01, which rounds to 368: 06:08 AM.
    EXPECT_EQ(sheet.groups[0].teeTime, "06:08 AM");
    EXPECT_EQ(sheet.organisation, "Fairlog");
    EXPECT_TRUE(startingSheetContent({}, players, Settings{}).groups.empty());
}

} // namespace
} // namespace fairlog
