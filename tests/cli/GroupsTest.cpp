/*
 * Runs the "groups" command through cli::runCommand on a fixture club and checks its exit code,
 * its two output streams and the group fields it leaves in the records. Usage errors exit 2 and
 * write nothing. Arrangements fill each record's group slot and robin player count, and "clear"
 * empties them again. A round robin over an odd count leaves one player alone. The same seed
 * repeats a random draw. Refusals of the data exit 1. Tests that call the command more than once
 * run on the state the earlier calls left in the same folder.
 */
#include "cli/CommandFrame.h"

#include "tests/groupings/GroupingsFixture.h"

#include <gtest/gtest.h>

#include <sstream>

namespace fairlog {
namespace {

// The outcome of one run: its exit code and all the text written to each stream.
struct CommandRun {
    int code = 0;
    std::string out;
    std::string err;
};

// Prepends the fixture's folder and CLUB.TNT, so callers pass only the command's own options; an
// extra --data from a caller is then a second one.
CommandRun groups(const test::GroupingsClub& club, std::vector<std::string> args)
{
    std::vector<std::string> all = {"--data", club.dir.path().string(), "--file", "CLUB.TNT"};
    all.insert(all.end(), args.begin(), args.end());
    std::ostringstream out, err;
    CommandRun r;
    // The streams are passed in, so each message can be compared whole.
    r.code = cli::runCommand("groups", all, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

TEST(GroupsCommand, UsageErrorsExitTwo)
{
    test::GroupingsClub club;
    club.addField(8);
    // Every list here must be refused as a usage error. The last three check the player and round
    // limits, whose messages are checked below.
    const std::vector<std::vector<std::string>> wrong = {
        {},
        {"--arrange", "alphabet"},
        {"--arrange", "handicap", "--size", "5"},
        {"--arrange", "robin", "--man-lady"},
        {"--arrange", "mixed", "--man-lady"},
        {"--arrange", "robin", "--total", "6"},
        {"--arrange", "handicap", "--total", "6", "--round", "1"},
        {"--arrange", "robin", "--size", "4"},
        {"--arrange", "handicap", "--seed", "3"},
        {"--arrange", "clear", "--size", "2"},
        {"--arrange", "random", "--seed", "x"},
        {"--arrange", "handicap", "--colour", "red"},
        {"--arrange", "robin", "--total", "7", "--round", "8"},
        {"--arrange", "robin", "--total", "1", "--round", "1"},
        {"--arrange", "robin", "--total", "10", "--round", "1"},
        {"--arrange", "robin", "--total", "6", "--round", "6"},
    };
    for (const auto& args : wrong) {
        const CommandRun r = groups(club, args);
        // The last argument names the failing case; the empty list has no label.
        EXPECT_EQ(r.code, 2) << (args.empty() ? "" : args.back());
        EXPECT_NE(r.err, "");
    }
    // Eight players: a total of 10 is refused. A total of 7 allows rounds 1 to 7, and a total of 6
    // only rounds 1 to 5.
    EXPECT_EQ(groups(club, {"--arrange", "robin", "--total", "10", "--round", "1"}).err,
              "fairlog-cli groups: There are only 8 players\n");
    EXPECT_EQ(groups(club, {"--arrange", "robin", "--total", "7", "--round", "8"}).err,
              "fairlog-cli groups: Round must be from 1 to 7.\n");
    EXPECT_EQ(groups(club, {"--arrange", "robin", "--total", "6", "--round", "6"}).err,
              "fairlog-cli groups: Round must be from 1 to 5.\n");
    // No record has a slot, so each refusal comes before anything is written.
    for (int r = 1; r <= 8; ++r)
        EXPECT_EQ(club.at(r).group_slot, 0) << "nothing written";
}

TEST(GroupsCommand, ArrangesAsSortDoes)
{
    test::GroupingsClub club;
    club.addField(11);
    CommandRun r = groups(club, {"--arrange", "handicap"});
    ASSERT_EQ(r.code, 0) << r.err;
    // Eleven players in groups of 4 need 3 groups (4 + 4 + 3). Record 11 heads group 1, and record
    // 1 is last in the short third group.
    EXPECT_EQ(r.out, "CLUB.TNT: 11 players in groups of 4, group_count 3\n");
    EXPECT_EQ(club.placeOf(11), (std::pair<int, int>{1, 1}));
    EXPECT_EQ(club.placeOf(1), (std::pair<int, int>{3, 3}));

    // Round 2 over the first six records rearranges the file just arranged by handicap.
    r = groups(club, {"--arrange", "robin", "--total", "6", "--round", "2"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(club.placeOf(2), (std::pair<int, int>{1, 1}));
    EXPECT_EQ(club.placeOf(1), (std::pair<int, int>{1, 2}));
    EXPECT_EQ(club.placeOf(6), (std::pair<int, int>{3, 1}));
    // Record 11 is outside the six, yet it still holds the robin count 6.
    EXPECT_EQ(club.at(11).robin_players, 6);

    r = groups(club, {"--arrange", "clear"});
    ASSERT_EQ(r.code, 0) << r.err;
    for (int p = 1; p <= 11; ++p) {
        EXPECT_EQ(club.at(p).group_slot, 0);
        EXPECT_EQ(club.at(p).robin_players, 0);
    }
}

TEST(GroupsCommand, AnOddRoundRobinGivesOnePlayerABye)
{
    // Seven records, the third out of competition; five take part.
    test::GroupingsClub club;
    for (int i = 1; i <= 7; ++i)
        club.add({.last = "P0" + std::to_string(i), .inCompetition = i != 3});
    // The records were added directly, so the indexes are built before the command reads them.
    EXPECT_TRUE(build_indexes(club.ws));
    const CommandRun r = groups(club, {"--arrange", "robin", "--total", "5", "--round", "1"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "Records 1 to 5 take part\n"
                     "Out of competition: P03 FP03\n"
                     "Left out: P06 FP06, P07 FP07\n"
                     "CLUB.TNT: 5 players in groups of 2, group_count 4\n");
    // Round 1: (5, 2), (4, 3), then 1 alone.
    const std::pair<int, int> places[] = {{3, 1}, {1, 2}, {2, 2}, {2, 1}, {1, 1}, {0, 0}, {0, 0}};
    // Records 6 and 7 lie beyond the total and are left without a group or place.
    for (int p = 1; p <= 7; ++p)
        EXPECT_EQ(club.placeOf(p), places[p - 1]) << "record " << p;
    EXPECT_EQ(club.at(1).robin_players, 5);
}

TEST(GroupsCommand, SeedRepeatsTheDraw)
{
    test::GroupingsClub club;
    club.addField(13);
    // Snapshots every record's slot, in record order.
    auto slots = [&club] {
        std::vector<int> s;
        for (int r = 1; r <= 13; ++r)
            s.push_back(club.at(r).group_slot);
        return s;
    };
    ASSERT_EQ(groups(club, {"--arrange", "random", "--seed", "42", "--size", "3"}).code, 0);
    const auto first = slots();
    // Clearing between the draws makes the second draw start from the same empty state as the
    // first.
    ASSERT_EQ(groups(club, {"--arrange", "clear"}).code, 0);
    ASSERT_EQ(groups(club, {"--arrange", "random", "--seed", "42", "--size", "3"}).code, 0);
    EXPECT_EQ(slots(), first);
}

TEST(GroupsCommand, RefusalsExitOne)
{
    test::GroupingsClub club;
    // An empty file is refused by name. Only the message is checked here.
    EXPECT_EQ(groups(club, {"--arrange", "handicap"}).err, "fairlog-cli groups: CLUB.TNT holds no players\n");

    club.addField(1);
    EXPECT_EQ(groups(club, {"--arrange", "handicap"}).code, 1);

    club.addField(5);
    // "mixed" with groups of 2 is refused, because the flights do not agree with the group size.
    CommandRun r = groups(club, {"--arrange", "mixed", "--size", "2"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "fairlog-cli groups: Number of flights does not agree with number in group\n");
    r = groups(club, {"--arrange", "multi-desc"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "fairlog-cli groups: No Multiple Round Scores Saved\n");
    // The helper already passes --data, so this is a second one. That is a usage error (2), not a
    // missing folder (1).
    EXPECT_EQ(groups(club, {"--data", "/nonexistent-folder", "--arrange", "handicap"}).code, 2)
        << "--data given twice";
}

} // namespace
} // namespace fairlog
