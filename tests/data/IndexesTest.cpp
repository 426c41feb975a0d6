#include "data/Indexes.h"
#include "data/RankingOrder.h"
#include "data/Workspace.h"
#include "screens/ListEntry.h"
#include "tests/support/Players.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

using namespace fairlog;

namespace {

std::vector<int> records(const auto& list)
{
    std::vector<int> r;
    for (const auto& e : list)
        r.push_back(e.record);
    return r;
}

} // namespace

TEST(ShellSort, FollowsTheProgramsPassesIncludingTheOrderOfEqualKeys)
{
    // The gap-2 pass moves record 1 past record 2, whose key is equal: a
    // stable sort would give 3, 1, 2, 4.
    std::vector<IndexEntry<int>> list = {{1, 5}, {2, 5}, {3, 1}, {4, 9}};
    shell_sort(list);
    EXPECT_EQ(records(list), (std::vector<int>{3, 2, 1, 4}));

    std::vector<IndexEntry<int>> five = {{1, 5}, {2, 9}, {3, 5}, {4, 1}, {5, 5}};
    shell_sort(five);
    EXPECT_EQ(records(five), (std::vector<int>{4, 1, 3, 5, 2}));

    std::vector<IndexEntry<int>> one = {{7, 3}};
    shell_sort(one);
    EXPECT_EQ(records(one), std::vector<int>{7});
    std::vector<IndexEntry<int>> none;
    shell_sort(none);
    EXPECT_TRUE(none.empty());
}

TEST(ShellSort, NameKeysCompareByCharacterCode)
{
    NameIndexList list = {{1, "adams"}, {2, "Lim  "}, {3, "Zorn "}, {4, "Li   "}, {5, "\xe9tie "}};
    shell_sort(list);
    // Upper case before lower case; Li (padded) before Lim; é (0xE9) after ASCII.
    EXPECT_EQ(records(list), (std::vector<int>{4, 2, 3, 1, 5}));
}

TEST(BuildIndexes, FillsEveryListAndTheCounts)
{
    fairlog::test::TempDir dir;
    Workspace ws(dir.path());
    EXPECT_TRUE(ws.openSettingsFile());
    EXPECT_TRUE(ws.openTournamentFile("CLUB.TNT"));
    struct Row {
        const char* last;
        int sex, handicap, group, slot;
        double gross, net;
    };
    for (const Row& r : {Row{"Zorn", 0, 12, 2, 3, 80.1, 68.1}, Row{"adams", 1, 5, 1, 1, 75.2, 70.2},
                         Row{"Lim", 0, 20, 0, 0, 0, 0}, Row{"Li", 1, 8, 2, 1, 90.3, 82.3}}) {
        Player p = test::makePlayer(
            {.last = r.last, .handicap = r.handicap, .sex = r.sex, .group = r.group, .slot = r.slot});
        p.gross_total = r.gross;
        p.net_total = r.net;
        EXPECT_TRUE(ws.appendPlayer(p));
    }
    EXPECT_TRUE(build_indexes(ws, 3));
    EXPECT_EQ(records(ws.nameIndex), (std::vector<int>{4, 3, 1, 2}));
    EXPECT_EQ(ws.nameIndex[0].key, "Li   ");
    EXPECT_EQ(records(ws.handicapIndex), (std::vector<int>{2, 4, 1, 3}));
    EXPECT_EQ(records(ws.grossOrder), (std::vector<int>{3, 2, 1, 4}));
    EXPECT_EQ(records(ws.netOrder), (std::vector<int>{3, 1, 2, 4}));
    EXPECT_EQ(records(ws.groupSlots), (std::vector<int>{2, 4, 1})); // equal slots keep file order
    EXPECT_EQ(ws.settings.men_count, 2);
    EXPECT_EQ(ws.settings.ladies_count, 2);
    EXPECT_EQ(ws.settings.group_count, 2);
    EXPECT_EQ(ws.playerAt(4).course_number, 3);

    const auto all = list_players(ws, "XX", 0);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].text, "Li " + std::string(12, ' ') + std::string(50, ' ') + " 4");
    EXPECT_EQ(all[0].record, 4);
    EXPECT_EQ(list_players(ws, "XX", 1).size(), 1u);   // only the ungrouped Lim
    EXPECT_EQ(list_players(ws, " Li ", 0).size(), 2u); // prefix, trimmed: Li and Lim
    EXPECT_EQ(list_players(ws, "Lim", 0).size(), 1u);
    EXPECT_EQ(list_players(ws, "li", 0).size(), 0u);         // case counts
    EXPECT_EQ(list_players(ws, "Zornington", 0).size(), 0u); // cut to "Zorni", longer than "Zorn"
    EXPECT_EQ(list_players(ws, "adamsville", 0).size(), 1u); // cut to "adams"
}

TEST(RankingOrder, IsTheShellSortOfTheTotalsAsTheyStoodAtTheLastRebuild)
{
    RankingOrder order;
    order.assign({5, 5, 9, 9});
    EXPECT_EQ(records(order), (std::vector<int>{1, 2, 3, 4}));

    // Record 3 drops to 1: the sort now also turns records 1 and 2 round,
    // though neither changed (see ShellSort above), so a rebuild cannot be
    // one entry taken out and put back.
    order.recordWritten(3, 1);
    EXPECT_EQ(records(order), (std::vector<int>{1, 2, 3, 4})); // not rebuilt yet
    order.rebuild();
    order.recordWritten(4, 0); // written after the rebuild, before anyone looked
    order.recordWritten(5, 2); // a new record
    EXPECT_EQ(records(order), (std::vector<int>{3, 2, 1, 4}));
    EXPECT_EQ(order.recordCount(), 5);

    order.rebuild();
    EXPECT_EQ(records(order), (std::vector<int>{4, 3, 5, 2, 1}));
    EXPECT_EQ(order.front().key, 0);

    // A handicap change re-sorts the order as it stands.
    order.recordWritten(1, 0);
    order.resortWith(1, 0);
    EXPECT_EQ(records(order), (std::vector<int>{4, 1, 3, 5, 2}));
}
