/*
 * Drives the player maintenance screen through a Screen fixture built on PlayerFile, which
 * supplies the workspace, the scripted dialogs and a course with chosen men's and ladies' slopes.
 * A test calls open first, fills the boxes, calls typed() to record that entries were typed, then
 * triggers add, edit, deletePlayer, exit, clear or one of the leave handlers. It then checks the
 * stored records through at(), the saved settings, the name, handicap and net indexes, and the
 * dialog log. Handicaps shown on the screen come from the index, the slope over 113 and the sex's
 * percentage, and a negative handicap shows with a plus sign.
 */
#include "players/PlayerMaintenance.h"

#include "data/CodePage.h"
#include "scoring/Retro.h"
#include "tests/support/PlayerFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace fairlog {
namespace {

using test::PlayerFile;
using Focus = PlayerMaintenance::Focus;

// pm is built after the PlayerFile base, so ws and dialogs already exist; both slopes default to
// 113, where index and handicap agree before the percentage.
struct Screen : PlayerFile {
    PlayerMaintenance pm{ws, dialogs};
    explicit Screen(int menSlope = 113, int ladiesSlope = 113) : PlayerFile(menSlope, ladiesSlope) {}

    // Lists everybody and loads the player with record number `record`.
    void select(int record)
    {
        pm.search = "XX";
        pm.leaveSearch();
        const auto& list = pm.list();
        // The list is ordered by name, so the entry is found by record number and its position is
        // handed to selectPlayer.
        const auto it =
            std::find_if(list.begin(), list.end(), [&](const ListEntry& e) { return e.record == record; });
        ASSERT_NE(it, list.end());
        pm.selectPlayer(static_cast<int>(it - list.begin()));
    }
};

// A blank last name is refused with a beep and a note, no record is written and the typed first
// name stays.
TEST(PlayerMaintenance, AddWithoutLastNameIsRefusedWithNoteAndBeep)
{
    Screen s;
    s.pm.open();
    s.pm.boxes.firstName = "JOHN";
    s.pm.boxes.lastName = "   ";
    s.pm.add();
    EXPECT_EQ(s.dialogs.beeps, 1);
    ASSERT_FALSE(s.dialogs.notes.empty());
    EXPECT_EQ(s.dialogs.notes.back(), "Enter a Last Name!");
    EXPECT_EQ(count_players(s.ws), 0);
    EXPECT_EQ(s.pm.boxes.firstName, "JOHN");
}

TEST(PlayerMaintenance, AddStoresTheBoxesAsANewRecordAndListsIt)
{
    Screen s;
    // The last arguments make ADAMS the one lady, so the counts below come out one man and one
    // lady.
    s.addPlayer("ADAMS", "ANN", 10, true, 1);
    s.pm.open();
    auto& b = s.pm.boxes;
    // Padded and accented: stored trimmed in code page 1252 and shown back as typed in UTF-8.
    b.lastName = " GÉRARD ";
    b.firstName = "STRAß";
    b.index = "";
    // A typed "-3" stores -3 and later shows as "+3".
    b.handicap = "-3";
    b.flight = "";
    b.inCompetition = false;
    b.street = "1 MAIN ST";
    b.city = "ZÜRICH";
    b.zipCode = "8000";
    b.phone = "555-1234";
    b.email = "Gerard@Example.org";
    b.homeCourse = "PINE VALLEY";
    s.pm.typed();
    EXPECT_EQ(s.pm.add(), Focus::LastName);

    ASSERT_EQ(count_players(s.ws), 2);
    const Player p = s.at(2);
    EXPECT_EQ(p.last_name.trimmed(), utf8ToCp1252("GÉRARD"));
    EXPECT_EQ(p.first_name.trimmed(), utf8ToCp1252("STRAß"));
    EXPECT_EQ(p.city.trimmed(), utf8ToCp1252("ZÜRICH"));
    EXPECT_EQ(p.handicap, -3);
    EXPECT_EQ(p.flight, 1); // blank flight stores 1
    EXPECT_TRUE(p.in_competition.is("N"));
    EXPECT_EQ(p.email.trimmed(), "Gerard@Example.org");
    EXPECT_EQ(p.course_number, 1);
    EXPECT_EQ(p.sex, 0);

    // Counts and indexes from every record, saved.
    EXPECT_EQ(s.savedSettings().men_count, 1);
    EXPECT_EQ(s.savedSettings().ladies_count, 1);
    ASSERT_EQ(s.ws.nameIndex.size(), 2u);
    // The name index is in name order, so ADAMS (record 1) comes first.
    EXPECT_EQ(s.ws.nameIndex[0].record, 1); // ADAMS before GÉRARD
    // The handicap index starts with the lowest, record 2 at -3, below ADAMS at 10.
    EXPECT_EQ(s.ws.handicapIndex[0].record, 2);

    // The screen is cleared for the next entry, and the list shows the new player.
    EXPECT_EQ(s.pm.boxes.lastName, "");
    EXPECT_EQ(s.pm.boxes.flight, "1");
    EXPECT_FALSE(s.pm.modified());
    // lastAdded gives the record number of the player just stored.
    EXPECT_EQ(s.pm.lastAdded(), 2);
    ASSERT_EQ(s.pm.list().size(), 2u);
    EXPECT_EQ(s.pm.list()[1].record, 2);
    EXPECT_EQ(s.pm.flights().playersShown(), 2);

    // Selecting it gives back the accents as typed.
    s.pm.selectPlayer(1);
    EXPECT_EQ(s.pm.boxes.lastName, "GÉRARD");
    EXPECT_EQ(s.pm.boxes.firstName, "STRAß");
    EXPECT_EQ(s.pm.boxes.handicap, "+3"); // a plus handicap shows its plus sign
    EXPECT_EQ(s.pm.boxes.index, "");
    EXPECT_FALSE(s.pm.boxes.inCompetition);
}

TEST(PlayerMaintenance, OpenRepairsPercentagesAndLoadsTheMainScreensPlayer)
{
    Screen s;
    s.addPlayer("BAKER", "BOB", 12);
    s.addPlayer("COOK", "CARL", 8, false);
    // Zero percentages are repaired to 100 on open and written back to the saved settings.
    s.ws.settings.men_pct = 0;
    s.ws.settings.ladies_pct = 0;
    // open(2) lists everyone and selects record 2, the main screen's player.
    EXPECT_EQ(s.pm.open(2), Focus::LastName);
    EXPECT_EQ(s.savedSettings().men_pct, 100);
    EXPECT_EQ(s.savedSettings().ladies_pct, 100);
    EXPECT_EQ(s.pm.percentPanel(), "100");
    EXPECT_EQ(s.pm.flights().playersShown(), 1); // in competition only
    // Every player is listed, the main screen's one chosen among them.
    ASSERT_EQ(s.pm.list().size(), 2u);
    EXPECT_EQ(s.pm.selectedRecord(), 2);
    EXPECT_EQ(s.pm.boxes.lastName, "COOK");
    EXPECT_EQ(s.pm.boxes.handicap, "8");
}

TEST(PlayerMaintenance, SearchUsesTheFirstFiveLettersOnly)
{
    Screen s;
    s.addPlayer("SMITHERS", "A", 1);
    s.addPlayer("SMITH", "B", 2);
    s.addPlayer("SMYTHE", "C", 3);
    s.pm.open();
    // Only "SMITH" counts, so SMITHERS and SMITH match, SMYTHE does not, and focus moves to the
    // list.
    s.pm.search = "SMITHSON";
    EXPECT_EQ(s.pm.leaveSearch(), Focus::List);
    ASSERT_EQ(s.pm.list().size(), 2u);
    // An empty search shows every player again.
    s.pm.search = " ";
    // A blank search lists all three again and leaves the focus where it is.
    EXPECT_EQ(s.pm.leaveSearch(), Focus::Unchanged);
    EXPECT_EQ(s.pm.list().size(), 3u);
}

// One row: sex (0 man, 1 lady), the typed index, the two percentages and the handicap text
// expected.
struct IndexCase {
    int sex;
    const char* index;
    int menPct;
    int ladiesPct;
    const char* handicap;
};

TEST(PlayerMaintenance, LeavingTheIndexWorksOutTheHandicap)
{
    // Men's slope 125, ladies' 140.
    const IndexCase cases[] = {
        {0, "12.4", 100, 100, "14"}, // 13.727 + 0.01
        {0, "0.4", 100, 100, ""},    // 0 shows blank
        {0, "18.1", 80, 100, "16"},  // 20 at 80 %: 16.01
        {1, "12.4", 100, 100, "15"}, // 15.36
        {1, "12.4", 100, 90, "14"},  // 15 at 90 %: 13.51
        {0, "-2.0", 100, 100, "+2"}, // plus handicap
        {0, "+2.0", 100, 100, "+2"}, // typed as it is shown
    };
    for (const auto& c : cases) {
        Screen s(125, 140);
        s.ws.settings.men_pct = static_cast<std::int16_t>(c.menPct);
        s.ws.settings.ladies_pct = static_cast<std::int16_t>(c.ladiesPct);
        s.pm.open();
        s.pm.boxes.sex = c.sex;
        // Preset to "99" so a blank result proves leaveIndex cleared the box rather than left it.
        s.pm.boxes.handicap = "99";
        s.pm.boxes.index = c.index;
        s.pm.leaveIndex();
        EXPECT_EQ(s.pm.boxes.handicap, c.handicap) << c.index << " sex " << c.sex;
    }
}

TEST(PlayerMaintenance, ChangingSexRecomputesFromTheIndex)
{
    Screen s(125, 140);
    s.pm.open();
    s.pm.boxes.index = "12.4";
    s.pm.leaveIndex();
    EXPECT_EQ(s.pm.boxes.handicap, "14");
    // Switching to a lady recomputes from the index on the ladies' slope 140: 12.4 x 140 / 113 =
    // 15.36 gives 15; back to a man gives 14 again.
    s.pm.changeSex(1);
    EXPECT_EQ(s.pm.boxes.handicap, "15");
    EXPECT_TRUE(s.pm.modified());
    s.pm.changeSex(0);
    EXPECT_EQ(s.pm.boxes.handicap, "14");

    // Without an index a typed handicap is left alone.
    s.pm.boxes.index = "";
    s.pm.boxes.handicap = "20";
    // Without an index there is nothing to recompute from, so the typed 20 stays.
    s.pm.changeSex(1);
    EXPECT_EQ(s.pm.boxes.handicap, "20");
}

TEST(PlayerMaintenance, ATypedHandicapGivesTheIndexBack)
{
    {
        Screen s(113);
        s.ws.settings.men_pct = 90;
        s.pm.open();
        s.pm.boxes.handicap = "18";
        // With no index, 18 at slope 113 gives index 18.0, and the handicap is then worked from it
        // at 90 %: 18 x 0.9 = 16.2, shown as 16.
        s.pm.leaveHandicap();
        EXPECT_EQ(s.pm.boxes.index, "18.0");
        EXPECT_EQ(s.pm.boxes.handicap, "16");
        // Now the index is set: leaving the handicap again changes nothing.
        s.pm.boxes.handicap = "17";
        // With an index set, leaving the handicap neither recomputes the index nor overrides the
        // typed 17.
        s.pm.leaveHandicap();
        EXPECT_EQ(s.pm.boxes.handicap, "17");
        EXPECT_EQ(s.pm.boxes.index, "18.0");
    }
    {
        Screen s(130);
        s.pm.open();
        // An index of "0" counts as none: 14 x 113 / 130 = 12.17 gives "12.2", and at 100 % the
        // handicap stays 14.
        s.pm.boxes.index = "0";
        s.pm.boxes.handicap = "14";
        s.pm.leaveHandicap();
        EXPECT_EQ(s.pm.boxes.index, "12.2");
        EXPECT_EQ(s.pm.boxes.handicap, "14");
    }
}

TEST(PlayerMaintenance, FlightIsProposedFromTheSavedLimits)
{
    Screen s;
    s.pm.open();
    auto typeHandicap = [&](const char* h) {
        s.pm.boxes.index = "";
        s.pm.boxes.handicap = h;
        s.pm.leaveHandicap();
        return s.pm.boxes.flight;
    };
    // No first limit: flights are entered by hand.
    s.pm.boxes.flight = "4";
    // While the first limit is 0 the flight typed by hand is kept.
    EXPECT_EQ(typeHandicap("25"), "4");

    s.ws.settings.flight_limits = {10, 20, 30, 0, 0, 0, 0, 0, 0};
    // The flight is the first limit the handicap does not exceed: 25 is above 10 and 20 but within
    // 30, so flight 3; 10 is within 10, so 1; 11 gives 2.
    EXPECT_EQ(typeHandicap("25"), "3");
    EXPECT_EQ(typeHandicap("10"), "1");
    EXPECT_EQ(typeHandicap("11"), "2");
    s.pm.boxes.flight = "7";
    // Above every nonzero limit no flight is proposed, so the typed 7 stays.
    EXPECT_EQ(typeHandicap("35"), "7");

    // From the index too.
    s.pm.boxes.index = "15.0";
    // Index 15.0 at slope 113 gives handicap 15, which lies between 10 and 20: flight 2.
    s.pm.leaveIndex();
    EXPECT_EQ(s.pm.boxes.flight, "2");
}

TEST(PlayerMaintenance, EditRewritesThePlayerAndKeepsTheIndexesInOrder)
{
    Screen s;
    s.addPlayer("ADAMS", "ANN", 10);
    s.addPlayer("BAKER", "BOB", -2);
    s.addPlayer("COOK", "CARL", 5);
    s.ws.courseNumber = 1;
    s.pm.open();

    // A negative handicap shows, and an Edit without touching it keeps it.
    s.select(2);
    EXPECT_EQ(s.pm.boxes.handicap, "+2");
    s.pm.edit();
    EXPECT_EQ(s.at(2).handicap, -2);

    s.select(1);
    s.pm.boxes.lastName = "ZANDER";
    s.pm.boxes.handicap = "1";
    s.pm.boxes.sex = 1;
    s.pm.typed();
    // The rename puts record 1 last in the name index, keyed on its first five letters; handicap 1
    // ranks it after BAKER's -2; the sex change moves one player from the men's count to the
    // ladies'.
    EXPECT_EQ(s.pm.edit(), Focus::LastName);
    EXPECT_EQ(s.at(1).last_name.trimmed(), "ZANDER");
    EXPECT_EQ(s.at(1).handicap, 1);
    EXPECT_EQ(s.ws.nameIndex.back().record, 1);
    EXPECT_EQ(s.ws.nameIndex.back().key, "ZANDE");
    EXPECT_EQ(s.ws.handicapIndex[0].record, 2);
    EXPECT_EQ(s.ws.handicapIndex[1].record, 1);
    EXPECT_EQ(s.savedSettings().ladies_count, 1);
    EXPECT_EQ(s.savedSettings().men_count, 2);
    EXPECT_FALSE(s.pm.modified());
    EXPECT_EQ(s.pm.list().size(), 3u);
    // After the edit no player stays selected and the entry is no longer modified.
    EXPECT_EQ(s.pm.selectedRecord(), 0);
    EXPECT_EQ(s.pm.flights().playersShown(), 3);
}

TEST(PlayerMaintenance, EditWithoutAChosenPlayerStoresNothing)
{
    {
        // No player to list: the screen is only cleared.
        Screen empty;
        empty.pm.open();
        empty.pm.boxes.lastName = "NOBODY";
        // With nobody to list, edit only clears the boxes and writes nothing.
        empty.pm.edit();
        EXPECT_EQ(empty.pm.boxes.lastName, "");
        EXPECT_EQ(count_players(empty.ws), 0);
    }
    Screen s;
    s.addPlayer("ADAMS", "ANN", 10);
    s.pm.open();
    // Listed but not chosen: refused rather than written over a record.
    s.pm.boxes.lastName = "NOBODY";
    s.pm.edit();
    // With players listed but none chosen, edit warns and keeps the typed boxes instead of writing
    // over a record.
    EXPECT_EQ(s.dialogs.lastText(), "Select a Player");
    EXPECT_EQ(s.at(1).last_name.trimmed(), "ADAMS");
    EXPECT_EQ(s.pm.boxes.lastName, "NOBODY");
}

TEST(PlayerMaintenance, EditOfTheHandicapReranksAScoredPlayer)
{
    Screen s;
    s.addPlayer("ADAMS", "ANN", 0);
    s.addPlayer("BAKER", "BOB", 0);
    // Both have a front nine of fours saved with a tie fraction.
    for (int r = 1; r <= 2; ++r) {
        Player p = s.at(r);
        for (int h = 0; h < 9; ++h)
            p.gross_hole_scores[h] = p.net_hole_scores[h] = 4;
        // The hundredths in each total play the tie fraction: 36.01 and 36.02.
        p.gross_total = 36.0 + 0.01 * r;
        p.net_total = 36.0 + 0.01 * r;
        EXPECT_TRUE(s.ws.writePlayer(r, p));
    }
    // The indexes, netOrder among them, are built before the screen opens so the rerank has
    // something to change.
    EXPECT_TRUE(build_indexes(s.ws));
    s.pm.open();

    // Unchanged handicap: no rerank, the fraction stays.
    s.select(2);
    s.pm.boxes.firstName = "ROBERT";
    s.pm.edit();
    // An unchanged handicap does not rerank, so the net keeps its fraction.
    EXPECT_DOUBLE_EQ(s.at(2).net_total, 36.02);

    // The front nine is ranked 1-9 (mode 9): handicap 3 gives a stroke on holes 1-3.
    s.select(2);
    s.pm.boxes.handicap = "3";
    s.pm.edit();
    const Player p = s.at(2);
    EXPECT_EQ(p.handicap, 3);
    EXPECT_EQ(p.net_hole_scores[0], 3);
    EXPECT_EQ(p.net_hole_scores[2], 3);
    EXPECT_EQ(p.net_hole_scores[3], 4);
    // Three strokes on holes 1 to 3: 3 x 3 + 6 x 4 = 33, a whole number, while the gross keeps
    // 36.02.
    EXPECT_DOUBLE_EQ(p.net_total, 33.0);
    EXPECT_DOUBLE_EQ(p.gross_total, 36.02);
    EXPECT_EQ(s.ws.netOrder[0].record, 2);
    // The rerank rebuilds netOrder, putting record 2 first at 33.
    EXPECT_DOUBLE_EQ(s.ws.netOrder[0].key, 33.0);
}

TEST(PlayerMaintenance, DeleteMovesLaterRecordsDownAndKeepsTheBackup)
{
    Screen s;
    const char* names[] = {"ADAMS", "BAKER", "COOK", "DUNN", "EVANS"};
    for (const char* n : names)
        s.addPlayer(n, "X", 5);
    s.pm.open();

    // Nothing chosen: warned, nothing changes.
    s.pm.deletePlayer();
    EXPECT_EQ(s.dialogs.lastText(), "Select a Player");
    EXPECT_EQ(s.dialogs.shown.back().icon, Dialogs::Icon::Warning);
    EXPECT_EQ(count_players(s.ws), 5);

    s.select(3);
    // Deleting record 3 (COOK) moves DUNN and EVANS down to 3 and 4.
    EXPECT_EQ(s.pm.deletePlayer(), Focus::List);
    EXPECT_TRUE(s.pm.deleted());
    ASSERT_EQ(count_players(s.ws), 4);
    EXPECT_EQ(s.at(3).last_name.trimmed(), "DUNN");
    EXPECT_EQ(s.at(4).last_name.trimmed(), "EVANS");
    // The backup holds all five records as they were before the delete.
    EXPECT_EQ(std::filesystem::file_size(s.dir / "CLUB.bak"), 5u * Player::kSize);
    EXPECT_EQ(s.pm.list().size(), 4u);
    EXPECT_EQ(s.pm.selectedRecord(), 0);
    EXPECT_EQ(s.savedSettings().men_count, 4);
    EXPECT_EQ(s.ws.nameIndex.size(), 4u);
}

TEST(PlayerMaintenance, ExitAsksToSaveOnlyTypedEntries)
{
    {
        Screen s;
        s.addPlayer("ADAMS", "ANN", 10);
        s.pm.open();
        s.select(1);
        // Only selecting a player, with nothing typed, lets exit leave without asking.
        EXPECT_TRUE(s.pm.exit());
        EXPECT_TRUE(s.dialogs.shown.empty());
    }
    {
        Screen s;
        s.addPlayer("ADAMS", "ANN", 10);
        s.pm.open();
        s.select(1);
        s.pm.boxes.firstName = "ANNE";
        s.pm.typed();
        s.dialogs.answers.push_back(Dialogs::Answer::No);
        // No discards the typed first name: the record still reads ANN.
        EXPECT_TRUE(s.pm.exit());
        EXPECT_EQ(s.dialogs.lastText(), "Save Entries?");
        EXPECT_EQ(s.at(1).first_name.trimmed(), "ANN");
    }
    {
        Screen s;
        s.addPlayer("ADAMS", "ANN", 10);
        s.pm.open();
        s.select(1);
        s.pm.boxes.firstName = "ANNE";
        s.pm.typed();
        s.dialogs.answers.push_back(Dialogs::Answer::Yes);
        EXPECT_TRUE(s.pm.exit());
        // Yes writes the typed first name to the selected record.
        EXPECT_EQ(s.at(1).first_name.trimmed(), "ANNE");
    }
    {
        // A new player typed but never added is added on Yes.
        Screen s;
        s.pm.open();
        s.pm.boxes.lastName = "NEW";
        s.pm.typed();
        EXPECT_TRUE(s.pm.exit());
        ASSERT_EQ(count_players(s.ws), 1);
        EXPECT_EQ(s.at(1).last_name.trimmed(), "NEW");
    }
}

TEST(PlayerMaintenance, ClearEmptiesTheScreenAndTheButtonsFollowTheTab)
{
    Screen s;
    s.addPlayer("ADAMS", "ANN", 10);
    s.pm.open();
    s.select(1);
    s.pm.changeSex(1);
    // Clear empties the boxes, resets flight to 1 and sex to man, keeps the full list and leaves
    // the workspace's current player blank.
    s.pm.clear();
    EXPECT_EQ(s.pm.boxes.lastName, "");
    EXPECT_EQ(s.pm.boxes.handicap, "");
    EXPECT_EQ(s.pm.boxes.flight, "1");
    // The next player starts as a man again, not with the sex shown last.
    EXPECT_EQ(s.pm.boxes.sex, 0);
    EXPECT_TRUE(s.pm.search.empty());
    EXPECT_EQ(s.pm.list().size(), 1u);
    EXPECT_EQ(s.pm.selectedRecord(), 0);
    EXPECT_TRUE(s.ws.player.last_name.isBlank());

    // Add, edit and delete follow the tab: enabled on the player and address tabs, disabled on the
    // flights tab.
    EXPECT_TRUE(s.pm.playerButtonsEnabled());
    s.pm.showTab(PlayerMaintenance::Tab::Address);
    EXPECT_TRUE(s.pm.playerButtonsEnabled());
    s.pm.showTab(PlayerMaintenance::Tab::Flights);
    EXPECT_FALSE(s.pm.playerButtonsEnabled());
}

} // namespace
} // namespace fairlog

namespace fairlog {
namespace {

TEST(PlayerMaintenance, NumberBoxesRefuseValuesOutsideTheirRange)
{
    using Box = PlayerMaintenance::NumberBox;
    struct Case {
        Box box;
        std::string typed;
        std::string problem; // empty: stored
    };
    // "+10.1" is a plus index beyond 10.0; "-10.0" is accepted as plus 10; "12.34" has two
    // decimals; a flight of 0 is stored.
    const Case cases[] = {
        {Box::Index, "abc-+99.9.9", "HC Index must be +10.0 to 54.0."},
        {Box::Index, "-99.9", "HC Index must be +10.0 to 54.0."},
        {Box::Index, "+10.1", "HC Index must be +10.0 to 54.0."},
        {Box::Index, "+1.2", ""},
        {Box::Index, "54.1", "HC Index must be +10.0 to 54.0."},
        {Box::Index, "12.34", "HC Index must be +10.0 to 54.0."},
        {Box::Index, "-10.0", ""},
        {Box::Handicap, "-110", "Handicap must be +10 to 60."},
        {Box::Handicap, "+11", "Handicap must be +10 to 60."},
        {Box::Handicap, "+10", ""},
        {Box::Handicap, "61", "Handicap must be +10 to 60."},
        {Box::Handicap, "54", ""},
        {Box::Flight, "12", "Flight must be 1 to 9."},
        {Box::Flight, "0", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // A fresh screen per case with ADAMS at handicap 10 and flight 1, so a refused edit can be
        // checked against those values.
        Screen s;
        s.addPlayer("ADAMS", "ANN", 10);
        s.pm.open();
        auto& b = s.pm.boxes;
        b.lastName = "NEW";
        (c.box == Box::Index ? b.index : c.box == Box::Handicap ? b.handicap : b.flight) = c.typed;
        s.pm.typed();
        if (c.box == Box::Index)
            s.pm.leaveIndex();
        else if (c.box == Box::Handicap)
            s.pm.leaveHandicap();
        else
            s.pm.leaveFlight();
        EXPECT_EQ(s.pm.boxProblem(c.box), c.problem);
        s.pm.add();
        // A refused value blocks the add, so only ADAMS stays.
        EXPECT_EQ(count_players(s.ws), c.problem.empty() ? 2 : 1);
        if (c.problem.empty())
            continue;
        EXPECT_EQ(s.dialogs.lastText(), c.problem);
        // problemBox names the box to return to, and the boxes keep the entry.
        EXPECT_EQ(s.pm.problemBox(), c.box);
        EXPECT_EQ(b.lastName, "NEW") << "the entry stays to be mended";

        // Nor does an edit store it, nor "E&xit" leave with it after Yes.
        s.select(1);
        (c.box == Box::Index ? b.index : c.box == Box::Handicap ? b.handicap : b.flight) = c.typed;
        s.pm.typed();
        s.pm.edit();
        s.dialogs.answers.push_back(Dialogs::Answer::Yes);
        // After Yes to saving, exit with a refused value returns false and stays on the screen.
        EXPECT_FALSE(s.pm.exit());
        EXPECT_EQ(s.at(1).handicap, 10);
        EXPECT_EQ(s.at(1).flight, 1);
    }
    // rangeHint is the range part of the index message.
    EXPECT_EQ(PlayerMaintenance::rangeHint(Box::Index), "+10.0 to 54.0");
}

} // namespace
} // namespace fairlog
