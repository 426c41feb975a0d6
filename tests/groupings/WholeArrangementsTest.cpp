// The arrangements write the tournament file whole: a disk that fills up at
// any moment leaves every group as it was or as the arrangement makes it,
// never some players moved and others not.
#include "data/RecordCodec.h"
#include "groupings/Arrange.h"
#include "groupings/PlayerGroupings.h"
#include "tests/groupings/GroupingsFixture.h"
#include "tests/support/FailingWrites.h"

#include <gtest/gtest.h>

#include <functional>

namespace fairlog::test {

TEST(WholeArrangements, ADiskFillingUpAtAnyMomentLeavesTheGroupsAsTheyWereOrAsTheyShouldBe)
{
    struct Case {
        const char* what;
        std::function<Status(GroupingsClub&)> run;
    };
    const Case cases[] = {
        {"by handicap",
         [](GroupingsClub& c) { return arrangeGroups(c.ws, {Arrangement::ByHandicap, Pairing::Standard, 2}, c.random).failure; }},
        {"round robin",
         [](GroupingsClub& c) {
             return arrangeGroups(c.ws, {Arrangement::RoundRobin, Pairing::Standard, 2, 8, 3}, c.random).failure;
         }},
        {"clear all", [](GroupingsClub& c) { return clearAllGroups(c.ws); }},
    };
    for (const Case& k : cases) {
        // What the whole operation leaves, written without a fault.
        std::string before, after;
        {
            GroupingsClub club;
            club.addField(9);
            ASSERT_TRUE(arrangeGroups(club.ws, {Arrangement::ByHandicap, Pairing::Standard, 3}, club.random).failure);
            before = club.dir.read("CLUB.TNT");
            ASSERT_TRUE(k.run(club)) << k.what;
            after = club.dir.read("CLUB.TNT");
            ASSERT_NE(before, after) << k.what;
        }
        for (int allowed = 0; allowed < 9; ++allowed) {
            GroupingsClub club;
            club.addField(9);
            ASSERT_TRUE(arrangeGroups(club.ws, {Arrangement::ByHandicap, Pairing::Standard, 3}, club.random).failure);
            ASSERT_EQ(club.dir.read("CLUB.TNT"), before);
            Status s;
            {
                FullAfter disk("CLUB.TNT", allowed);
                s = k.run(club);
            }
            const std::string now = club.dir.read("CLUB.TNT");
            EXPECT_TRUE(now == before || now == after) << k.what << ", full after " << allowed << " writes";
            EXPECT_EQ(s ? after : before, now) << k.what << ": " << fileErrorMessage(s);
            if (!s) {
                EXPECT_EQ(fileErrorMessage(s), "CLUB.TNT could not be written: the disk is full") << k.what;
            }
            // The group list shows the file as it is.
            SlotList slots;
            for (int r = 1; r <= 9; ++r)
                if (club.at(r).group_slot > 0)
                    slots.push_back({r, club.at(r).group_slot});
            sortGroupSlots(slots);
            EXPECT_EQ(club.ws.groupSlots, slots) << k.what << ", full after " << allowed << " writes";
        }
    }
}

// Groups of two take two slots a player: past 16,383 players the slots would
// pass 32,767, so the arrangement is refused and nothing changes.
TEST(WholeArrangements, GroupsPastTheSlotLimitAreRefusedNamingIt)
{
    GroupingsClub club;
    Player p = makePlayer({.last = "Many", .handicap = 9, .inCompetition = "Y"});
    std::string bytes;
    for (int i = 0; i < 16400; ++i)
        bytes += encode(p);
    club.dir.write("CLUB.TNT", bytes);
    ASSERT_TRUE(club.ws.openTournamentFile("CLUB.TNT"));
    ASSERT_TRUE(build_indexes(club.ws));
    PlayerGroupings screen{club.ws, club.dialogs, club.random, club.clock};
    screen.open();
    screen.setGroupSize(2);
    screen.sort();
    EXPECT_EQ(club.dialogs.lastText(),
              "Too many players for groups of 2: a tournament file numbers its group places up to 32,767.");
    EXPECT_EQ(club.dir.read("CLUB.TNT"), bytes);
    // Groups of four fit.
    screen.setGroupSize(4);
    screen.sort();
    EXPECT_EQ(club.at(16400).group_slot, 16400);
}

} // namespace fairlog::test
