/*
 * Drives the groupings screen as a user would, on a club built by GroupingsFixture, and checks
 * both the screen's state and what reaches disk after each action. Each test fills the club, opens
 * the screen, then uses spins, boxes, clicks and sort. A sort writes group number, position and
 * slot to the players and the group count to settings; placeOf, at and storedSettings read these
 * back from disk. Scripted dialog answers and random values are queued before the call that
 * consumes them, in the order the screen asks.
 */
#include "groupings/PlayerGroupings.h"

#include "tests/groupings/GroupingsFixture.h"
#include "tests/support/RecordingSheetWriter.h"

#include <gtest/gtest.h>

namespace fairlog {
namespace {

using test::Golfer;

class PlayerGroupingsTest : public ::testing::Test {
protected:
    // club is declared before screen, so the workspace, dialogs, random source and clock exist
    // when screen is built from them; reordering the two members would hand screen unbuilt
    // objects.
    test::GroupingsClub club;
    PlayerGroupings screen{club.ws, club.dialogs, club.random, club.clock};

    // Record numbers in the screen's list of ungrouped players, in the list's order.
    std::vector<int> listed() const
    {
        std::vector<int> records;
        for (const auto& e : screen.ungrouped())
            records.push_back(e.record);
        return records;
    }
    // Record numbers in the shown group's rows; an empty row reads 0.
    std::vector<int> shownRows() const
    {
        std::vector<int> records;
        for (const auto& e : screen.rows())
            records.push_back(e.record);
        return records;
    }
};

TEST_F(PlayerGroupingsTest, ElevenByHandicapMakeFourFourThree)
{
    club.addField(11); // record r has handicap 12 - r
    screen.open();
    EXPECT_EQ(screen.arrangement(), Arrangement::ByHandicap);
    EXPECT_EQ(screen.groupSize(), 4);
    screen.sort();
    EXPECT_TRUE(club.dialogs.shown.empty()) << "nothing grouped yet, so nothing asked";
    // Indexed by record. Ascending handicap fills the groups: record 11 (handicap 1) opens group
    // 1, and record 1 (handicap 11) is third in group 3.
    const std::pair<int, int> expected[] = {{3, 3}, {3, 2}, {3, 1}, {2, 4}, {2, 3}, {2, 2},
                                            {2, 1}, {1, 4}, {1, 3}, {1, 2}, {1, 1}};
    for (int r = 1; r <= 11; ++r)
        EXPECT_EQ(club.placeOf(r), expected[r - 1]) << "record " << r;
    // The groups hold 4, 4 and 3 players. Group 3 still has room, so the count is 3.
    EXPECT_EQ(club.storedSettings().group_count, 3);
    EXPECT_EQ(screen.shownGroup(), 3);
    // The screen then shows the last group: records 3, 2, 1 and an empty fourth row.
    EXPECT_EQ(shownRows(), (std::vector<int>{3, 2, 1, 0}));
    EXPECT_TRUE(screen.ungrouped().empty());
    ASSERT_EQ(club.ws.groupSlots.size(), 11u);
    // groupSlots follow group order, so the first slot is record 11.
    EXPECT_EQ(club.ws.groupSlots.front().record, 11);
}

TEST_F(PlayerGroupingsTest, EightPlayersLeaveTheEmptyThirdGroupShown)
{
    club.addField(8);
    screen.open();
    screen.sort();
    // Eight players fill two groups exactly, so the count names the empty third group, which is
    // the one shown.
    EXPECT_EQ(club.storedSettings().group_count, 3);
    EXPECT_EQ(screen.shownGroup(), 3);
    EXPECT_EQ(shownRows(), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(screen.teeTimeText(), "06:15 AM");
}

TEST_F(PlayerGroupingsTest, ClickingPlayersInAndOutWritesAndRecounts)
{
    club.addField(6);
    Golfer out;
    out.last = "AARON";
    out.inCompetition = false;
    club.add(out); // record 7
    EXPECT_TRUE(build_indexes(club.ws));
    screen.open();
    EXPECT_EQ(screen.shownGroup(), 1);
    // AARON sorts before P01, so the list follows last names, not records. An entry's text is the
    // last name, then the first name.
    EXPECT_EQ(listed(), (std::vector<int>{7, 1, 2, 3, 4, 5, 6})) << "sorted by name";
    EXPECT_EQ(screen.ungrouped().front().text, "AARON FAARON");

    // Arrangements leave the player out of competition alone ...
    screen.sort();
    // The six in competition go by handicap: 6, 5, 4, 3 fill group 1, and 2 and 1 open group 2,
    // which is then shown.
    EXPECT_EQ(club.placeOf(7), (std::pair<int, int>{0, 0}));
    EXPECT_EQ(listed(), (std::vector<int>{7}));
    EXPECT_EQ(screen.shownGroup(), 2);
    screen.groupDown();
    EXPECT_EQ(screen.shownGroup(), 1);
    // ... but he can be clicked into a group by hand.
    screen.groupUp();
    EXPECT_EQ(screen.shownGroup(), 2);
    EXPECT_EQ(shownRows(), (std::vector<int>{2, 1, 0, 0}));
    // A click puts the player in the first empty row of the shown group, here the third row of
    // group 2, and writes it at once.
    EXPECT_TRUE(screen.clickPlayer(7));
    EXPECT_EQ(club.placeOf(7), (std::pair<int, int>{2, 3}));
    EXPECT_TRUE(screen.ungrouped().empty());
    EXPECT_EQ(shownRows(), (std::vector<int>{2, 1, 7, 0}));
    EXPECT_EQ(club.ws.groupSlots.back().record, 7) << "recounted";
    EXPECT_TRUE(screen.clickedIn());

    // A filled row goes back to the list; an empty row beeps.
    EXPECT_TRUE(screen.clickRow(1));
    EXPECT_EQ(club.placeOf(1), (std::pair<int, int>{0, 0}));
    EXPECT_EQ(club.at(1).group_position, 0);
    EXPECT_EQ(listed(), (std::vector<int>{1}));
    EXPECT_EQ(shownRows(), (std::vector<int>{2, 0, 7, 0}));
    // Rows count from 0, so row 1 held record 1. Taking him out drops the slots from 7 to 6.
    EXPECT_EQ(club.ws.groupSlots.size(), 6u);
    EXPECT_FALSE(screen.clickRow(1));
    EXPECT_FALSE(screen.clickRow(3));
    // Each click on an empty row beeps once.
    EXPECT_EQ(club.dialogs.beeps, 2);

    // The next click fills the first empty row; a full group takes nobody.
    EXPECT_TRUE(screen.clickPlayer(1));
    // Row 1 is now the first empty row, so record 1 goes back to position 2.
    EXPECT_EQ(club.placeOf(1), (std::pair<int, int>{2, 2}));
    EXPECT_TRUE(screen.clickRow(0));
    EXPECT_TRUE(screen.clickPlayer(2));
    EXPECT_EQ(club.placeOf(2), (std::pair<int, int>{2, 1}));
    screen.groupDown();
    EXPECT_EQ(shownRows(), (std::vector<int>{6, 5, 4, 3}));
    EXPECT_TRUE(screen.clickRow(2));
    EXPECT_TRUE(screen.clickPlayer(4));
    screen.groupUp();
    EXPECT_TRUE(screen.clickRow(0));
    screen.groupDown();
    // Record 4 went back into the row it had left, and record 2 was taken out of group 2. Group 1
    // is therefore full when record 2 is clicked.
    EXPECT_FALSE(screen.clickPlayer(2)) << "all four rows are filled";
    EXPECT_EQ(club.placeOf(2), (std::pair<int, int>{0, 0}));
}

TEST_F(PlayerGroupingsTest, GroupSpinStopsAtHalfTheRecordsAndRaisesTheCount)
{
    club.addField(5); // limit (5 + 1) / 2 = 3
    // Both settings at zero give a 06:00 start and a 7.5-minute interval, as the next lines show.
    club.ws.settings.start_time = 0;
    club.ws.settings.tee_interval = 0;
    screen.open();
    EXPECT_EQ(screen.intervalText(), "7.5");
    EXPECT_EQ(screen.teeTimeText(), "06:00 AM");
    EXPECT_EQ(screen.groupLimit(), 3);
    screen.groupUp();
    // Group 2 starts 7.5 minutes later, at 06:07:30, shown rounded to 06:08.
    EXPECT_EQ(screen.teeTimeText(), "06:08 AM");
    for (int i = 0; i < 4; ++i)
        screen.groupUp();
    EXPECT_EQ(screen.shownGroup(), 3);
    // Spinning up raises the stored count, and the spin stops at the limit of 3.
    EXPECT_EQ(club.storedSettings().group_count, 3);
    for (int i = 0; i < 4; ++i)
        screen.groupDown();
    EXPECT_EQ(screen.shownGroup(), 1);
    EXPECT_EQ(club.storedSettings().group_count, 3) << "going down keeps the count";

    // Six records reach group 4: 3.5 rounds to the even 4.
    club.addField(1);
    // The limit follows the record count at once, without reopening the screen.
    EXPECT_EQ(screen.groupLimit(), 4);
}

TEST_F(PlayerGroupingsTest, GroupSizeSpinWrapsRound)
{
    club.addField(4);
    screen.open();
    // The size runs from 2 to 4 and wraps in both directions, starting at 4.
    const int up[] = {2, 3, 4, 2};
    for (int expected : up) {
        screen.sizeUp();
        EXPECT_EQ(screen.groupSize(), expected);
    }
    const int down[] = {4, 3, 2, 4};
    for (int expected : down) {
        screen.sizeDown();
        EXPECT_EQ(screen.groupSize(), expected);
    }
}

TEST_F(PlayerGroupingsTest, RoundRobinSixOfEightRoundTwo)
{
    club.addField(8);
    screen.open();
    screen.choosePairing(Pairing::ManLady);
    screen.chooseArrangement(Arrangement::RoundRobin);
    // Choosing Round Robin resets the pairing to Standard.
    EXPECT_EQ(screen.pairing(), Pairing::Standard);
    EXPECT_TRUE(screen.robinBoxesShown());
    EXPECT_EQ(screen.groupSize(), 2);
    // Total starts as the record count and Round as 1.
    EXPECT_EQ(screen.totalBox, "8");
    EXPECT_EQ(screen.roundBox, "1");
    screen.choosePairing(Pairing::ManLady);
    EXPECT_EQ(screen.pairing(), Pairing::Standard) << "Round Robin pairs as it stands";

    // Leaving the boxes: a Total above the records is said, not changed; an
    // odd one stands (T rounds); Round stays within the schedule.
    struct Case {
        const char* total;
        const char* round;
        const char* roundLeft;
        const char* message; // empty: none
    };
    // Round is pulled down to the schedule's length. A Total of 9 has nine rounds, so Round 9
    // stands. A Total of 7 is odd and has seven rounds, so Round 9 becomes 7. A Total of 6 has
    // five rounds, so Round 9 becomes 5.
    const Case boxes[] = {{"9", "9", "9", "There are only 8 players"},
                          {"7", "9", "7", ""},
                          {"6", "9", "5", ""},
                          {"6", "2", "2", ""}};
    for (const Case& c : boxes) {
        club.dialogs.shown.clear();
        screen.totalBox = c.total;
        screen.roundBox = c.round;
        screen.leaveTotal();
        screen.leaveRound();
        EXPECT_EQ(screen.totalBox, c.total);
        EXPECT_EQ(screen.roundBox, c.roundLeft) << c.total;
        EXPECT_EQ(club.dialogs.texts(), std::string(c.message).empty() ? std::vector<std::string>{}
                                                                        : std::vector<std::string>{c.message});
    }

    screen.sort();
    // Indexed by record. Round 2 of six pairs 2–1, 5–3 and 6–4, higher record first, into groups 1
    // to 3. Records 7 and 8 lie beyond the Total and stay ungrouped.
    const std::pair<int, int> expected[] = {{1, 2}, {1, 1}, {2, 2}, {3, 2}, {2, 1}, {3, 1}, {0, 0}, {0, 0}};
    for (int r = 1; r <= 8; ++r) {
        EXPECT_EQ(club.placeOf(r), expected[r - 1]) << "record " << r;
        // All eight records carry the schedule's Total and Round, including the two left out.
        EXPECT_EQ(club.at(r).robin_players, 6);
        EXPECT_EQ(club.at(r).robin_round, 2);
    }
    // Three full pairs leave group 4 as the next to open, so both the count and the shown group
    // are 4.
    EXPECT_EQ(club.storedSettings().group_count, 4);
    EXPECT_EQ(screen.shownGroup(), 4);
    EXPECT_EQ(listed(), (std::vector<int>{7, 8}));

    // Opening again finds the schedule.
    PlayerGroupings again(club.ws, club.dialogs, club.random, club.clock);
    again.open();
    // A new screen reads the schedule back from the stored players: arrangement, Total, Round and
    // pair size.
    EXPECT_EQ(again.arrangement(), Arrangement::RoundRobin);
    EXPECT_EQ(again.totalBox, "6");
    EXPECT_EQ(again.roundBox, "2");
    EXPECT_EQ(again.groupSize(), 2);
    EXPECT_EQ(again.shownGroup(), 4);

    // A round outside the schedule is refused with its range, nothing written.
    again.roundBox = "0";
    again.sort();
    // A Total of 6 has five rounds, and 0 lies below them.
    EXPECT_EQ(club.dialogs.lastText(), "Round must be from 1 to 5.");
    // No outcome is recorded, and record 2 keeps its place in group 1.
    EXPECT_FALSE(again.lastOutcome().has_value());
    EXPECT_EQ(club.placeOf(2), (std::pair<int, int>{1, 1}));
}

TEST_F(PlayerGroupingsTest, RoundRobinSaysWhoTakesPart)
{
    // Twelve records, the second and fourth out of competition.
    for (int i = 1; i <= 12; ++i)
        club.add({.last = std::string("P") + (i < 10 ? "0" : "") + std::to_string(i),
                  .inCompetition = i != 2 && i != 4});
    EXPECT_TRUE(build_indexes(club.ws));
    screen.open();
    EXPECT_EQ(screen.robinNote(), "") << "not a round robin";
    screen.chooseArrangement(Arrangement::RoundRobin);
    // Total counts records, not players: records 2 and 4 fall inside 1 to 12 but are named apart
    // as out of competition.
    EXPECT_EQ(screen.robinNote(), "Records 1 to 12 take part\nOut of competition: P02 FP02, P04 FP04");
    struct Case {
        const char* total;
        const char* note;
    };
    // With a Total of 3, record 4 is out of competition but beyond 3, so it counts as left out.
    // The list names eight players and counts the rest, here P12. A Total above the record count
    // or below 2 gives no note.
    const Case cases[] = {
        {"3", "Records 1 to 3 take part\nOut of competition: P02 FP02\n"
              "Left out: P04 FP04, P05 FP05, P06 FP06, P07 FP07, P08 FP08, P09 FP09, P10 FP10, P11 FP11 and 1 more"},
        {"11", "Records 1 to 11 take part\nOut of competition: P02 FP02, P04 FP04\nLeft out: P12 FP12"},
        {"13", ""},
        {"1", ""},
    };
    for (const Case& c : cases) {
        screen.totalBox = c.total;
        EXPECT_EQ(screen.robinNote(), c.note) << c.total;
    }
}

TEST_F(PlayerGroupingsTest, RoundRobinTotalNeedsFourRecords)
{
    club.addField(3);
    screen.open();
    screen.chooseArrangement(Arrangement::RoundRobin);
    // With three records, choosing Round Robin beeps and leaves Total empty. A sort then states
    // the range: 2 up to the record count.
    EXPECT_EQ(club.dialogs.beeps, 1);
    EXPECT_EQ(screen.totalBox, "");
    screen.sort();
    EXPECT_EQ(club.dialogs.lastText(), "Total must be from 2 to 3.");
}

TEST_F(PlayerGroupingsTest, MixedFlightTakesOneOfEachFlight)
{
    for (int f : {1, 2, 1, 2, 1}) {
        Golfer g;
        g.last = "F" + std::to_string(f) + "X";
        g.flight = f;
        club.add(g);
    }
    EXPECT_TRUE(build_indexes(club.ws));
    screen.open();
    screen.chooseArrangement(Arrangement::MixedFlight);
    screen.sort();
    // Groups of four against two flights are refused before anything is written.
    EXPECT_EQ(club.dialogs.lastText(), "Number of flights does not agree with number in group");
    EXPECT_EQ(club.dialogs.shown.back().title, "Attention");
    EXPECT_EQ(club.ws.groupSlots.size(), 0u);

    screen.sizeDown();
    screen.sizeDown();
    ASSERT_EQ(screen.groupSize(), 2);
    // The draw keeps record order, since the last 4 steps to 5. Flight 1 holds 1, 3, 5 and flight
    // 2 holds 2, 4. Taking flights in turn gives 1, 2, 3, 4, 5 in pairs, so record 5 opens group 3
    // alone.
    club.random.values = {1, 2, 3, 4, 4};
    screen.sort();
    ASSERT_EQ(club.ws.groupSlots.size(), 5u);
    std::vector<std::pair<int, int>> groupAndFlight;
    for (const auto& slot : club.ws.groupSlots) {
        const Player p = club.at(slot.record);
        groupAndFlight.emplace_back(p.group_number, p.flight);
    }
    EXPECT_EQ(groupAndFlight, (std::vector<std::pair<int, int>>{{1, 1}, {1, 2}, {2, 1}, {2, 2}, {3, 1}}));
    EXPECT_EQ(club.storedSettings().group_count, 3);

    // A mismatch after a grouping leaves the groups cleared.
    screen.sizeUp();
    // The reset question comes before the flight check. Yes clears the groups, then size 3 against
    // two flights is refused, which leaves all five players ungrouped.
    club.dialogs.answers = {Dialogs::Answer::Yes};
    screen.groupDown();
    screen.groupDown();
    screen.sort();
    EXPECT_EQ(club.dialogs.lastText(), "Number of flights does not agree with number in group");
    EXPECT_TRUE(club.ws.groupSlots.empty());
    EXPECT_EQ(screen.ungrouped().size(), 5u);
}

TEST_F(PlayerGroupingsTest, ManLadyAlternatesAndIsStored)
{
    // Men are records 1-3 and ladies 4-6; handicap order 6, 5, ... 1.
    for (int i = 1; i <= 6; ++i) {
        Golfer g;
        g.last = "P" + std::to_string(i);
        g.handicap = 7 - i;
        g.sex = i <= 3 ? 0 : 1;
        club.add(g);
    }
    EXPECT_TRUE(build_indexes(club.ws));
    screen.open();
    screen.sizeDown();
    ASSERT_EQ(screen.groupSize(), 3);
    screen.choosePairing(Pairing::ManLady);
    // Choosing Man/Lady shows the count of each sex.
    EXPECT_TRUE(screen.countsShown());
    EXPECT_EQ(screen.menCount(), 3);
    EXPECT_EQ(screen.ladiesCount(), 3);
    screen.sort();
    EXPECT_EQ(screen.groupSize(), 4) << "Man/Lady groups of three become four";
    // By handicap the sequence is 6, 5, 4, 3, 2, 1. Alternating from a man gives 3, 6, 2, 5, 1, 4,
    // so group 1 takes 3, 6, 2, 5 and group 2 takes 1 and 4.
    const std::pair<int, int> expected[] = {{2, 1}, {1, 3}, {1, 1}, {2, 2}, {1, 4}, {1, 2}};
    for (int r = 1; r <= 6; ++r)
        EXPECT_EQ(club.placeOf(r), expected[r - 1]) << "record " << r;
    // Group 2 still has room, so the count is 2.
    EXPECT_EQ(club.storedSettings().group_count, 2);
}

TEST_F(PlayerGroupingsTest, MultiRoundNeedsTwoSeasonTotals)
{
    const double totals[] = {0, 310.2, 0, 0, 0};
    for (int i = 0; i < 5; ++i) {
        Golfer g;
        g.last = "P" + std::to_string(i + 1);
        g.seasonGross = totals[i];
        club.add(g);
    }
    EXPECT_TRUE(build_indexes(club.ws));
    screen.open();
    // Record 3 now sits in a group, so the sort first asks whether to reset.
    screen.clickPlayer(3);
    club.dialogs.answers = {Dialogs::Answer::Yes};
    screen.chooseArrangement(Arrangement::MultiRoundDescending);
    screen.sort();
    // Only record 2 has a season total and two are needed, so the arrangement stops after the
    // reset.
    EXPECT_EQ(club.dialogs.texts(),
              (std::vector<std::string>{"Reset all Groups?", "No Multiple Round Scores Saved"}));
    EXPECT_EQ(club.placeOf(3), (std::pair<int, int>{0, 0})) << "the groups stay cleared";

    Player p = club.at(5);
    p.season_gross_sum = 300.0;
    ASSERT_TRUE(club.ws.writePlayer(5, p));
    screen.sizeDown();
    screen.sizeDown();
    screen.sort();
    // Descending season totals put record 2 (310.2) and then record 5 (300) in the first pair.
    // Records with no total stay listed.
    EXPECT_EQ(club.placeOf(2), (std::pair<int, int>{1, 1}));
    EXPECT_EQ(club.placeOf(5), (std::pair<int, int>{1, 2}));
    EXPECT_EQ(listed(), (std::vector<int>{1, 3, 4}));
}

TEST_F(PlayerGroupingsTest, ResetQuestionAndClearAll)
{
    club.addField(6);
    screen.open();
    screen.chooseArrangement(Arrangement::RoundRobin);
    screen.sort();
    screen.groupDown();
    screen.groupDown();
    screen.groupDown();
    ASSERT_EQ(screen.shownGroup(), 1);
    const Player before = club.at(6);

    // No to the reset question stops the sort before anything is written.
    club.dialogs.answers = {Dialogs::Answer::No};
    screen.chooseArrangement(Arrangement::ByHandicap);
    screen.sort();
    EXPECT_EQ(club.dialogs.lastText(), "Reset all Groups?");
    EXPECT_EQ(club.at(6).group_slot, before.group_slot) << "No stops";

    club.dialogs.answers = {Dialogs::Answer::No};
    screen.clearAll();
    EXPECT_EQ(club.dialogs.shown.back().text, "This Resets All Groups. Continue?");
    EXPECT_EQ(club.dialogs.shown.back().icon, Dialogs::Icon::Critical);
    EXPECT_EQ(club.at(6).group_slot, before.group_slot);

    screen.groupUp();
    club.dialogs.answers = {Dialogs::Answer::Yes};
    screen.clearAll();
    for (int r = 1; r <= 6; ++r) {
        const Player p = club.at(r);
        EXPECT_EQ(p.group_slot, 0);
        EXPECT_EQ(p.group_number, 0);
        EXPECT_EQ(p.group_position, 0);
        EXPECT_EQ(p.robin_players, 0);
        EXPECT_EQ(p.robin_round, 1) << "the round stays for the next schedule";
    }
    EXPECT_TRUE(club.ws.groupSlots.empty());
    // After the clear the screen returns to group 1, although group 2 was shown.
    EXPECT_EQ(screen.shownGroup(), 1);
    EXPECT_EQ(screen.ungrouped().size(), 6u);
}

TEST_F(PlayerGroupingsTest, OpeningReadsTheGroupSizeOffTheStoredGrouping)
{
    club.addField(9);
    // With nine players, size 2 gives a count of 5, size 3 gives 4 (three full groups) and size 4
    // gives 3. A new screen reads the size back and shows the stored count.
    for (int size : {2, 3, 4}) {
        PlayerGroupings first(club.ws, club.dialogs, club.random, club.clock);
        first.open();
        first.setGroupSize(size);
        first.sort(); // "Reset all Groups?" takes the scripted Yes

        PlayerGroupings next(club.ws, club.dialogs, club.random, club.clock);
        next.open();
        EXPECT_EQ(next.groupSize(), size);
        EXPECT_EQ(next.shownGroup(), club.ws.settings.group_count);
    }
}

TEST_F(PlayerGroupingsTest, EventDateIsConvertedWhenLeftAfterTyping)
{
    club.addField(2);
    screen.open();
    screen.leaveDate();
    EXPECT_EQ(club.dialogs.beeps, 0) << "nothing typed, nothing to convert";
    // Four digits give month and day. The year matches the one the fixed clock supplies for "D"
    // below.
    screen.typeDate("0704");
    screen.leaveDate();
    EXPECT_EQ(screen.dateBox(), "07-04-26");
    screen.leaveDate();
    EXPECT_EQ(screen.dateBox(), "07-04-26");
    EXPECT_EQ(club.dialogs.beeps, 0);
    // Month 13 cannot convert, so the box is blanked to eight spaces and the screen beeps.
    screen.typeDate("1332");
    screen.leaveDate();
    EXPECT_EQ(screen.dateBox(), "        ");
    EXPECT_EQ(club.dialogs.beeps, 1);
}

TEST_F(PlayerGroupingsTest, ContinueRecountsAndHandsOnTheSheet)
{
    test::RecordingSheetWriter writer;
    // With no players the screen may not open and no sheet can be handed on; each refusal beeps
    // once.
    EXPECT_FALSE(PlayerGroupings::mayOpen(club.ws, club.dialogs));
    EXPECT_FALSE(screen.continueSheet(&writer));
    EXPECT_EQ(club.dialogs.beeps, 2);
    EXPECT_TRUE(writer.written.empty());

    club.addField(5);
    ASSERT_TRUE(PlayerGroupings::mayOpen(club.ws, club.dialogs));
    screen.open();
    screen.sort();
    screen.eventName = "SPRING CUP";
    // "D" takes the date from the fixed clock.
    screen.typeDate("D");
    screen.leaveDate();
    screen.destination = SheetDestination::Html;
    ASSERT_TRUE(screen.continueSheet(&writer));
    ASSERT_EQ(writer.written.size(), 1u);
    const auto& [sheet, destination] = writer.written.front();
    EXPECT_EQ(destination, SheetDestination::Html);
    EXPECT_EQ(sheet.event, "SPRING CUP");
    EXPECT_EQ(sheet.date, "12-11-26");
    // Five players in groups of four: four in group 1 and one in group 2.
    ASSERT_EQ(sheet.groups.size(), 2u);
    EXPECT_EQ(sheet.groups[1].players.size(), 1u);
    EXPECT_EQ(club.ws.settings.group_count, 2) << "the recount stores the highest group";
}

} // namespace
} // namespace fairlog
