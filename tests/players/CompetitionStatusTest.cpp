/*
 * Tests the competition status screen, which lists the players who are in or out of competition in
 * an upper list, moves picked rows to a lower list, and on save reverses each picked player's
 * in_competition flag. StatusScreen builds a player file through PlayerFile and hands its
 * workspace and dialogs to a CompetitionStatus. Each test adds players, sets gross totals through
 * the workspace, drives displayIn or displayOut, pick, unpick, save and redoList, and then reads
 * the lists, the mode and the stored records back.
 */
#include "players/CompetitionStatus.h"

#include "tests/support/PlayerFile.h"

#include <gtest/gtest.h>

namespace fairlog {
namespace {

using test::PlayerFile;
using Mode = CompetitionStatus::Mode;

struct StatusScreen : PlayerFile {
    // The base class is built before this member, so ws and dialogs already exist when the screen
    // takes them.
    CompetitionStatus cs{ws, dialogs};

    // Reads the stored player, changes only gross_total and writes the whole record back. Records
    // are numbered from 1 in the order addPlayer was called.
    void setGross(int record, double gross)
    {
        Player p = at(record);
        p.gross_total = gross;
        EXPECT_TRUE(ws.writePlayer(record, p));
    }
    // Upper-list row of the player with that record number; -1 when absent.
    int rowOf(int record) const
    {
        // Row 0 is the heading, whose record is 0, so a real player record never matches it.
        for (std::size_t i = 0; i < cs.upper().size(); ++i)
            if (cs.upper()[i].record == record)
                return static_cast<int>(i);
        return -1;
    }
};

TEST(CompetitionStatus, ListsThePlayersOfTheModeInNameOrder)
{
    StatusScreen s;
    // The trailing comments are the record numbers that addPlayer hands out; the false argument
    // adds a player who is out of competition.
    s.addPlayer("WILLIAMSONS", "ROBERT", 5);   // 1
    s.addPlayer("ADAMS", "ANN", 5);            // 2
    s.addPlayer("OUTSIDER", "OLLY", 5, false); // 3
    s.setGross(1, 74.150304);
    s.setGross(3, 80.0);

    // Until a display call is made there is no mode and no list.
    EXPECT_EQ(s.cs.mode(), Mode::None);
    EXPECT_TRUE(s.cs.upper().empty());

    s.cs.displayIn();
    ASSERT_EQ(s.cs.upper().size(), 3u);
    // Row 0 is the heading, carrying record 0.
    EXPECT_EQ(s.cs.upper()[0], (ListEntry{0, "Player Name/Gross"}));
    // Last name cut to 10, the 12-character first name, the gross, 22 blanks, the record.
    EXPECT_EQ(s.cs.upper()[1], (ListEntry{2, "ADAMS      ANN         " + std::string(22, ' ') + " 2"}));
    // ADAMS sorts ahead of WILLIAMSON. His gross of 74.150304 shows as 74, while ANN, whose gross
    // was never set, gets no text in that place, so her row is two characters shorter.
    EXPECT_EQ(s.cs.upper()[2], (ListEntry{1, "WILLIAMSON ROBERT      74" + std::string(22, ' ') + " 1"}));

    // The out list holds the heading and OUTSIDER, record 3.
    s.cs.displayOut();
    EXPECT_EQ(s.cs.mode(), Mode::Out);
    ASSERT_EQ(s.cs.upper().size(), 2u);
    EXPECT_EQ(s.cs.upper()[1].record, 3);
}

TEST(CompetitionStatus, SavingReversesThePickedPlayers)
{
    StatusScreen s;
    s.addPlayer("ADAMS", "ANN", 5);
    s.addPlayer("BAKER", "BOB", 5);
    s.addPlayer("COOK", "CARL", 5);
    s.setGross(2, 81.0);
    s.cs.displayIn();

    // The heading is not a player.
    EXPECT_FALSE(s.cs.pick(0));
    // A refused pick leaves the count at 0.
    EXPECT_EQ(s.cs.picked(), 0);

    EXPECT_TRUE(s.cs.pick(s.rowOf(1)));
    EXPECT_TRUE(s.cs.pick(s.rowOf(2)));
    EXPECT_TRUE(s.cs.pick(s.rowOf(3)));
    EXPECT_EQ(s.cs.picked(), 3);
    // Each picked row leaves the upper list, so after three picks only the heading is left.
    EXPECT_EQ(s.cs.upper().size(), 1u);
    // Dropping COOK from the picks leaves him as he is.
    EXPECT_TRUE(s.cs.unpick(2));
    EXPECT_EQ(s.cs.picked(), 2);
    EXPECT_EQ(s.rowOf(3), -1); // back only when the lists are rebuilt

    // ANN and BOB were added in competition, so saving turns them to N, while the unpicked COOK
    // keeps Y.
    s.cs.save();
    EXPECT_TRUE(s.at(1).in_competition.is("N"));
    EXPECT_TRUE(s.at(2).in_competition.is("N"));
    EXPECT_TRUE(s.at(3).in_competition.is("Y"));
    EXPECT_EQ(s.cs.picked(), 0);
    EXPECT_TRUE(s.cs.lower().empty());
    EXPECT_EQ(s.rowOf(1), -1);
    // Saving rebuilds the in list: ADAMS has gone and COOK is back.
    EXPECT_NE(s.rowOf(3), -1);

    s.cs.displayOut();
    ASSERT_EQ(s.cs.upper().size(), 3u);
    // The out list is now the heading, ADAMS and BAKER, and BAKER's row carries his gross of 81.
    EXPECT_NE(s.cs.upper()[2].text.find("BOB         81"), std::string::npos);

    // And back in again.
    s.cs.pick(1);
    s.cs.save();
    EXPECT_TRUE(s.at(1).in_competition.is("Y"));
}

TEST(CompetitionStatus, RedoStartsThePicksOverAndSaveWithoutPicksDoesNothing)
{
    StatusScreen s;
    s.addPlayer("ADAMS", "ANN", 5);
    s.addPlayer("BAKER", "BOB", 5);
    s.cs.displayIn();
    // Saving with nothing picked leaves ADAMS as he was.
    s.cs.save();
    EXPECT_TRUE(s.at(1).in_competition.is("Y"));

    s.cs.pick(1);
    // redoList drops the pick and rebuilds the in list: the heading plus both players, still in
    // mode In.
    s.cs.redoList();
    EXPECT_EQ(s.cs.picked(), 0);
    EXPECT_TRUE(s.cs.lower().empty());
    EXPECT_EQ(s.cs.upper().size(), 3u);
    EXPECT_EQ(s.cs.mode(), Mode::In);
}

TEST(CompetitionStatus, NoPlayersBeeps)
{
    StatusScreen s;
    // With an empty file the display beeps once, builds no list, and a pick of row 0 is still
    // refused.
    s.cs.displayIn();
    EXPECT_EQ(s.dialogs.beeps, 1);
    EXPECT_TRUE(s.cs.upper().empty());
    EXPECT_FALSE(s.cs.pick(0));
}

} // namespace
} // namespace fairlog
