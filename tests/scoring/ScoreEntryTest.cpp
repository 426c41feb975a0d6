#include "scoring/ScoreEntry.h"

#include "data/Indexes.h"
#include "data/NumberText.h"
#include "data/Ports.h"
#include "data/Records.h"
#include "data/Workspace.h"
#include "scoring/Statistics.h"
#include "screens/ListEntry.h"
#include "tests/support/Players.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedPorts.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace fairlog {
namespace {

using test::FixedClock;
using test::ScriptedDialogs;
using test::TempDir;
using Kind = FocusTarget::Kind;

// Men: par 4 everywhere, ranks 1..18 in hole order (front nine ranked 1-9,
// so it is allocated per nine). Ladies: par 5, ranks reversed.
Course testCourse()
{
    Course c;
    c.course_name = "PINE VALLEY BLUE";
    for (int h = 0; h < 18; ++h) {
        c.men_pars[h] = 4;
        c.ladies_pars[h] = 5;
        c.men_hcp_holes[h] = static_cast<std::int16_t>(h + 1);
        c.ladies_hcp_holes[h] = static_cast<std::int16_t>(18 - h);
    }
    c.men_par_total = 72;
    c.ladies_par_total = 90;
    return c;
}

Player makePlayer(const std::string& last, const std::string& first, int handicap, int sex = 0)
{
    return test::makePlayer(
        {.last = last, .first = first, .handicap = handicap, .sex = sex, .flight = 1, .course = 1});
}

class ScoreEntryTest : public ::testing::Test {
protected:
    // Records in file order: 1 Smith (12), 2 Adams (0), 3 Jones (lady, 20).
    void SetUp() override
    {
        EXPECT_TRUE(ws.openSettingsFile());
        ws.readSettings();
        EXPECT_TRUE(ws.openCourseFile());
        EXPECT_TRUE(ws.appendCourse(testCourse()));
        EXPECT_TRUE(ws.openTournamentFile("CLUB.TNT"));
        EXPECT_TRUE(ws.appendPlayer(makePlayer("Smith", "Tom", 12)));
        EXPECT_TRUE(ws.appendPlayer(makePlayer("Adams", "Ann", 0)));
        EXPECT_TRUE(ws.appendPlayer(makePlayer("Jones", "Jane", 20, 1)));
        ws.courseNumber = 1;
        ws.readCourse(1);
        EXPECT_TRUE(build_indexes(ws));
        entry.show();
    }

    // Types each hole's score and leaves the box, as the cursor walks on.
    void enterHoles(int first, const std::vector<int>& scores)
    {
        int h = first;
        for (int s : scores) {
            if (s > 0) {
                entry.typeInHole(h, std::to_string(s));
                entry.leaveHoleBox(h);
            }
            ++h;
        }
    }

    Player stored(int record) { return ws.playerAt(record); }

    TempDir dir;
    Workspace ws{dir.path()};
    ScriptedDialogs dialogs;
    FixedClock clock;
    ScoreEntry entry{ws, dialogs, clock};
};

TEST_F(ScoreEntryTest, ListsPlayersByNameOrByPlayingGroup)
{
    ASSERT_EQ(entry.entries().size(), 3u);
    EXPECT_EQ(entry.entries()[0], (ListEntry{2, "Adams Ann" + std::string(9 + 50, ' ') + " 2"}));
    EXPECT_EQ(entry.entries()[1].record, 3);
    EXPECT_EQ(entry.entries()[2].record, 1);
    EXPECT_EQ(entry.focus(), FocusTarget::list());

    // Entry by playing group lists the grouped players in slot order, but
    // only once at least three are grouped.
    const std::vector<std::pair<int, int>> slots = {{1, 2}, {2, 3}, {3, 1}};
    for (auto [record, slot] : slots) {
        Player p = ws.playerAt(record);
        p.group_slot = static_cast<std::int16_t>(slot);
        EXPECT_TRUE(ws.writePlayer(record, p));
    }
    EXPECT_TRUE(build_indexes(ws));
    ws.settings.entry_mode = 2;
    entry.show();
    std::vector<int> order;
    for (const auto& e : entry.entries())
        order.push_back(e.record);
    EXPECT_EQ(order, (std::vector<int>{3, 1, 2}));

    Player p = ws.playerAt(3);
    p.group_slot = 0;
    EXPECT_TRUE(ws.writePlayer(3, p));
    EXPECT_TRUE(build_indexes(ws));
    entry.show();
    EXPECT_EQ(entry.entries()[0].record, 2);
    EXPECT_EQ(entry.entries().size(), 3u);
}

TEST_F(ScoreEntryTest, TheHighlightFollowsThePlayerAndMovesOnAfterASave)
{
    // The list reads Adams, Jones, Smith.
    EXPECT_EQ(entry.highlightedRow(), 0);
    struct Case {
        int row;
        bool saved;
        int highlighted;
    };
    // A saved card moves the highlight to the next player; the last stays put.
    for (const Case c : {Case{0, true, 1}, Case{1, true, 2}, Case{2, true, 2}, Case{1, false, 1}}) {
        SCOPED_TRACE(c.row);
        ASSERT_TRUE(entry.selectRow(c.row));
        EXPECT_EQ(entry.highlightedRow(), c.row);
        if (c.saved) {
            enterHoles(1, std::vector<int>(9, 4));
            ASSERT_EQ(entry.save(), ScoreEntry::SaveResult::Saved);
        }
        EXPECT_EQ(entry.highlightedRow(), c.highlighted);
    }

    // Picking another player while the shown card cannot be saved keeps the
    // highlight on the player shown.
    ASSERT_TRUE(entry.selectRow(0));
    enterHoles(10, {5}); // a back nine begun, not finished
    dialogs.answers = {Dialogs::Answer::Yes};
    EXPECT_FALSE(entry.selectRow(2));
    EXPECT_EQ(entry.selectedRecord(), 2);
    EXPECT_EQ(entry.highlightedRow(), 0);

    // No such row: a beep, and nothing changes.
    const int beeps = dialogs.beeps;
    EXPECT_FALSE(entry.selectRow(3));
    EXPECT_EQ(dialogs.beeps, beeps + 1);
    EXPECT_EQ(entry.highlightedRow(), 0);
}

TEST_F(ScoreEntryTest, SelectingShowsThePlayerAndTheStoredScore)
{
    Player p = ws.playerAt(1);
    p.gross_hole_scores[0] = 5;
    p.net_hole_scores[0] = 3;
    p.gross_total = 79.9874;
    p.net_total = 67.4;
    EXPECT_TRUE(ws.writePlayer(1, p));

    ASSERT_TRUE(entry.selectRow(2));
    EXPECT_EQ(entry.selectedRecord(), 1);
    EXPECT_EQ(entry.playerName(), "Smith Tom" + std::string(9, ' '));
    EXPECT_EQ(entry.flightText(), "1");
    EXPECT_EQ(entry.handicapText(), "12");
    EXPECT_EQ(entry.holeText(1), "5");
    EXPECT_EQ(entry.holeText(2), "");
    EXPECT_EQ(entry.holeNet(1), 3);
    EXPECT_EQ(entry.totalText(), "80");
    EXPECT_EQ(entry.netTotalText(), "67");
    EXPECT_FALSE(entry.dirty());
    EXPECT_EQ(entry.focus(), FocusTarget::onHole(1));

    // A plus handicap shows its plus sign; the record keeps it below 0.
    p.handicap = -2;
    EXPECT_TRUE(ws.writePlayer(1, p));
    ASSERT_TRUE(entry.selectRow(2));
    EXPECT_EQ(entry.handicapText(), "+2");
}

TEST_F(ScoreEntryTest, TypingWalksTheHoles)
{
    entry.selectRecord(1);
    // Hole, text typed, where the cursor then is (nullopt: stays put), whether
    // it beeps, and what the box then holds.
    struct Case {
        int hole;
        const char* text;
        std::optional<FocusTarget> moves;
        bool beeps;
        const char* kept;
    };
    const Case cases[] = {
        {1, "4", FocusTarget::onHole(2), false, "4"},
        {2, "5", FocusTarget::onHole(3), false, "5"},
        {3, "3", FocusTarget::onHole(4), false, "3"},
        {4, "1", std::nullopt, false, "1"},
        {4, "10", FocusTarget::onHole(5), false, "10"},
        {5, "19", FocusTarget::onHole(6), false, "19"},
        // A 0 is refused as typed, with the range; the box keeps what it held.
        {6, "0", FocusTarget::onHole(6), true, ""},
        {3, "0", FocusTarget::onHole(3), true, "3"},
        {7, "", std::nullopt, false, ""},
        {18, "1", std::nullopt, false, "1"},
        {18, "4", FocusTarget::save(), true, "4"},
    };
    for (const auto& c : cases) {
        const unsigned before = entry.focusRequests();
        const int beeps = dialogs.beeps;
        const std::size_t notes = dialogs.notes.size();
        entry.typeInHole(c.hole, c.text);
        SCOPED_TRACE(std::string("hole ") + std::to_string(c.hole) + " \"" + c.text + "\"");
        if (c.moves) {
            EXPECT_EQ(entry.focusRequests(), before + 1);
            EXPECT_EQ(entry.focus(), *c.moves);
        } else {
            EXPECT_EQ(entry.focusRequests(), before);
        }
        EXPECT_EQ(dialogs.beeps - beeps, c.beeps ? 1 : 0);
        EXPECT_EQ(entry.holeText(c.hole), c.kept);
        if (std::string(c.text) == "0") {
            ASSERT_EQ(dialogs.notes.size(), notes + 1);
            EXPECT_EQ(dialogs.notes.back(), "Hole " + std::to_string(c.hole) + " must be 1 to 19.");
        }
    }
    EXPECT_TRUE(entry.dirty());
}

TEST_F(ScoreEntryTest, LeavingHolesFormsNetsAndTotals)
{
    entry.selectRecord(1); // handicap 12: the front nine gets 1 stroke a hole, 2 on ranks 1-3
    enterHoles(1, {5, 4, 4, 4});
    EXPECT_EQ(entry.holeNet(1), 3);
    EXPECT_EQ(entry.holeNet(4), 3);
    EXPECT_EQ(entry.totalText(), "17");
    EXPECT_EQ(entry.netTotalText(), "10");

    // 20 or more is refused: the box is emptied and the cursor stays there.
    entry.typeInHole(5, "34");
    const int beeps = dialogs.beeps;
    entry.leaveHoleBox(5);
    EXPECT_EQ(dialogs.beeps, beeps + 1);
    EXPECT_EQ(entry.holeText(5), "");
    EXPECT_EQ(entry.holeNet(5), 0);
    EXPECT_EQ(entry.focus(), FocusTarget::onHole(5));
    EXPECT_EQ(entry.totalText(), "17");
}

TEST_F(ScoreEntryTest, FrontNineSavesWithItsFraction)
{
    ws.settings.retro_method = "R";
    entry.selectRecord(1);
    enterHoles(1, std::vector<int>(9, 4));
    EXPECT_EQ(entry.totalText(), "36");
    EXPECT_EQ(entry.netTotalText(), "24");
    EXPECT_EQ(entry.save(), ScoreEntry::SaveResult::Saved);

    // Under "R" hole 9 weighs 0.012 and each earlier hole 0.3 of that, down to hole 2.
    double weights = 0;
    for (int k = 1; k <= 8; ++k)
        weights += 0.04 * std::pow(0.3, k);
    const Player p = stored(1);
    EXPECT_NEAR(p.gross_total, 36 - 4 * weights, 1e-9);
    EXPECT_EQ(roundHalfEven(p.gross_total), 36);
    EXPECT_EQ(roundHalfEven(p.net_total), 24);
    EXPECT_LT(p.net_total, 24);
    for (int h = 0; h < 18; ++h) {
        SCOPED_TRACE(h + 1);
        EXPECT_EQ(p.gross_hole_scores[h], h < 9 ? 4 : 0);
        EXPECT_EQ(p.net_hole_scores[h], h < 3 ? 2 : (h < 9 ? 3 : 0));
    }

    // The screen is ready for the next card.
    EXPECT_EQ(entry.totalText(), "");
    EXPECT_EQ(entry.netTotalText(), "");
    EXPECT_EQ(entry.holeText(1), "");
    EXPECT_FALSE(entry.dirty());
    EXPECT_EQ(entry.focus(), FocusTarget::list());
    EXPECT_EQ(ws.player.gross_total, 0);
    EXPECT_EQ(dialogs.busyDepth, 0);
    EXPECT_GT(dialogs.busyCount, 0);
}

TEST_F(ScoreEntryTest, AStartedNineMustBeComplete)
{
    // Hole, then the scores from hole 1 (0 = left empty): the first gap gets the cursor.
    struct Case {
        std::vector<int> scores;
        int missing;
    };
    const Case cases[] = {
        {{4, 4, 4, 4, 0, 4, 4, 4, 4}, 5},
        {{4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 0, 4, 4, 4, 4}, 14},
        {{4, 4, 4, 4, 4, 4, 4, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 9},
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4}, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.missing);
        entry.show();
        entry.selectRecord(1);
        enterHoles(1, c.scores);
        const int beeps = dialogs.beeps;
        EXPECT_EQ(entry.save(), ScoreEntry::SaveResult::Refused);
        EXPECT_EQ(dialogs.beeps, beeps + 1);
        EXPECT_EQ(entry.focus(), FocusTarget::onHole(c.missing));
        EXPECT_EQ(stored(1).gross_total, 0);
        EXPECT_NE(entry.totalText(), "");
    }
    // Holes 2 to 9 are not checked while hole 1 is empty.
    entry.show();
    entry.selectRecord(1);
    enterHoles(1, {0, 4, 4});
    EXPECT_EQ(entry.save(), ScoreEntry::SaveResult::Saved);
    EXPECT_EQ(stored(1).gross_hole_scores[1], 4);
}

TEST_F(ScoreEntryTest, TotalOnlyScores)
{
    // Typed total, shown total, net total for handicap 12.
    struct Case {
        const char* typed;
        const char* total;
        const char* net;
        int storedGross;
    };
    const Case cases[] = {{"85", "85", "73", 85}, {"250", "200", "188", 200}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ws.settings.retro_method = "G";
        entry.selectRecord(1);
        entry.typeInTotal(c.typed);
        entry.leaveTotalBox();
        EXPECT_EQ(entry.totalText(), c.total);
        EXPECT_EQ(entry.netTotalText(), c.net);
        EXPECT_EQ(entry.focus(), FocusTarget::save());
        EXPECT_EQ(entry.save(), ScoreEntry::SaveResult::Saved);
        const Player p = stored(1);
        // No hole scores: no tie fraction under any method.
        EXPECT_EQ(p.gross_total, c.storedGross);
        EXPECT_EQ(p.net_total, c.storedGross - 12);
        for (int h = 0; h < 18; ++h)
            EXPECT_EQ(p.gross_hole_scores[h], 0);
    }
    // With holes scored the total box is left alone and the cursor not moved.
    entry.selectRecord(2);
    enterHoles(1, {4});
    const unsigned before = entry.focusRequests();
    entry.leaveTotalBox();
    EXPECT_EQ(entry.focusRequests(), before);
}

TEST_F(ScoreEntryTest, NothingToSaveAndNoPlayer)
{
    EXPECT_EQ(entry.save(), ScoreEntry::SaveResult::NothingToSave);
    entry.typeInTotal("80");
    const int beeps = dialogs.beeps;
    EXPECT_EQ(entry.save(), ScoreEntry::SaveResult::Refused);
    EXPECT_EQ(dialogs.beeps, beeps + 1);

    // A hole box clicked without a player is refused and the cursor goes to the list.
    entry.show();
    entry.typeInTotal("80");
    EXPECT_FALSE(entry.clickHole(3));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "Select a Player");
    EXPECT_EQ(dialogs.shown[0].title, "Attention");
    EXPECT_EQ(dialogs.shown[0].icon, Dialogs::Icon::Warning);
    EXPECT_EQ(entry.totalText(), "");
    EXPECT_FALSE(entry.dirty());
    EXPECT_EQ(entry.focus(), FocusTarget::list());
    EXPECT_EQ(entry.openStats(), 0);

    entry.selectRecord(2);
    EXPECT_TRUE(entry.clickHole(3));
    EXPECT_EQ(entry.openStats(), 2);
}

TEST_F(ScoreEntryTest, UnsavedChangesAreOfferedForSaving)
{
    entry.selectRecord(1);
    enterHoles(1, {4});
    dialogs.answers = {Dialogs::Answer::No};
    ASSERT_TRUE(entry.selectRecord(2));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "Save Before Clearing?)");
    EXPECT_EQ(dialogs.shown[0].title, "Attention");
    EXPECT_EQ(dialogs.shown[0].buttons, Dialogs::Buttons::YesNo);
    EXPECT_EQ(stored(1).gross_total, 0);
    EXPECT_EQ(entry.selectedRecord(), 2);

    // Yes saves the shown score, then shows the next player.
    entry.typeInTotal("90");
    dialogs.answers = {Dialogs::Answer::Yes};
    ASSERT_TRUE(entry.selectRecord(3));
    EXPECT_EQ(stored(2).gross_total, 90);
    EXPECT_EQ(entry.selectedRecord(), 3);
    EXPECT_EQ(entry.focus(), FocusTarget::onHole(1));

    // A save refused for a missing hole keeps the shown player and score.
    enterHoles(1, {4, 4});
    dialogs.answers = {Dialogs::Answer::Yes};
    EXPECT_FALSE(entry.selectRecord(1));
    EXPECT_EQ(entry.selectedRecord(), 3);
    EXPECT_EQ(entry.holeText(2), "4");
    EXPECT_EQ(entry.focus(), FocusTarget::onHole(3));

    // A player shown without changes is left without asking.
    entry.show();
    entry.selectRecord(1);
    const auto asked = dialogs.shown.size();
    entry.selectRecord(2);
    EXPECT_EQ(dialogs.shown.size(), asked);
}

TEST_F(ScoreEntryTest, RoundDateOnlyWhenHandicapsAreCalculated)
{
    for (const char* calc : {"Y", "N", ""}) {
        SCOPED_TRACE(calc);
        Player p = ws.playerAt(1);
        p.round_date = "01-01-20";
        EXPECT_TRUE(ws.writePlayer(1, p));
        ws.settings.calc_handicaps = calc;
        EXPECT_TRUE(ws.writeSettings()); // save() rereads the settings from the file
        entry.selectRecord(1);
        entry.typeInTotal("80");
        entry.leaveTotalBox();
        ASSERT_EQ(entry.save(), ScoreEntry::SaveResult::Saved);
        EXPECT_EQ(stored(1).round_date.raw(), std::string(calc) == "Y" ? "12-11-26" : "01-01-20");
    }
}

TEST_F(ScoreEntryTest, OrdersFollowSaveAndClear)
{
    auto records = [](const OrderList& order) {
        std::vector<int> r;
        for (const auto& e : order)
            r.push_back(e.record);
        return r;
    };
    const std::pair<int, const char*> totals[] = {{1, "80"}, {2, "75"}};
    for (auto [record, total] : totals) {
        entry.selectRecord(record);
        entry.typeInTotal(total);
        entry.leaveTotalBox();
        ASSERT_EQ(entry.save(), ScoreEntry::SaveResult::Saved);
    }
    // Unscored players sort first; then 75 before 80 gross. Net: Smith 68, Adams 75.
    EXPECT_EQ(records(ws.grossOrder), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(records(ws.netOrder), (std::vector<int>{3, 1, 2}));

    // Smith's card of 4s (72 and a fraction) moves him ahead of Adams, and
    // clearing it puts him back among the unscored.
    entry.selectRecord(1);
    enterHoles(1, std::vector<int>(18, 4));
    ASSERT_EQ(entry.save(), ScoreEntry::SaveResult::Saved);
    EXPECT_EQ(records(ws.grossOrder), (std::vector<int>{3, 1, 2}));
    entry.selectRecord(1);
    entry.clear();
    EXPECT_EQ(dialogs.lastText(), "Clear Score?");
    EXPECT_EQ(records(ws.grossOrder).back(), 2);
    EXPECT_EQ(records(ws.netOrder).back(), 2);
    EXPECT_EQ(ws.grossOrder[1].key, 0);

    // A total-only score is cleared like a card.
    entry.selectRecord(2);
    EXPECT_EQ(entry.totalText(), "75");
    const auto asked = dialogs.shown.size();
    entry.clear();
    EXPECT_EQ(dialogs.shown.size(), asked + 1);
    EXPECT_EQ(dialogs.lastText(), "Clear Score?");
    EXPECT_EQ(stored(2).gross_total, 0);
    EXPECT_EQ(stored(2).net_total, 0);
    EXPECT_EQ(ws.grossOrder.back().key, 0);
    // With nothing shown there is nothing to clear.
    const int beeps = dialogs.beeps;
    entry.clear();
    EXPECT_EQ(dialogs.beeps, beeps + 1);
    EXPECT_EQ(dialogs.shown.size(), asked + 1);
}

TEST_F(ScoreEntryTest, ClearAsksThenWipesTheStoredScore)
{
    entry.selectRecord(2);
    enterHoles(1, std::vector<int>(18, 4));
    ASSERT_EQ(entry.save(), ScoreEntry::SaveResult::Saved);
    Player before = stored(2);
    before.putts = 31;
    EXPECT_TRUE(ws.writePlayer(2, before));
    ASSERT_EQ(ws.grossOrder.back().record, 2);

    entry.selectRecord(2);
    EXPECT_EQ(entry.holeText(10), "4");
    dialogs.answers = {Dialogs::Answer::No};
    entry.clear();
    EXPECT_EQ(dialogs.lastText(), "Clear Score?");
    EXPECT_EQ(stored(2).gross_total, 72);
    EXPECT_EQ(entry.holeText(1), "4");

    entry.clear(); // Yes
    const Player p = stored(2);
    EXPECT_EQ(p.gross_total, 0);
    EXPECT_EQ(p.net_total, 0);
    EXPECT_EQ(p.gross_hole_scores[17], 0);
    EXPECT_EQ(p.net_hole_scores[0], 0);
    EXPECT_EQ(p.putts, 31);
    EXPECT_EQ(entry.holeText(1), "");
    EXPECT_EQ(entry.totalText(), "");
    EXPECT_EQ(ws.grossOrder.back().record, 3);
    EXPECT_EQ(ws.grossOrder.front().record, 1);
    EXPECT_EQ(dialogs.busyDepth, 0);
}

TEST_F(ScoreEntryTest, TheToggleShowsParsOrRanks)
{
    EXPECT_EQ(entry.toggleCaption(), "Par");
    EXPECT_EQ(entry.labelColour(), ScoreEntry::LabelColour::Black);
    entry.selectRecord(3); // a lady: par 5, ranks reversed
    EXPECT_EQ(entry.holeLabel(1), "5");
    EXPECT_EQ(entry.totalLabel(), "90");

    entry.toggle();
    EXPECT_EQ(entry.toggleCaption(), "Hcp");
    EXPECT_EQ(entry.labelColour(), ScoreEntry::LabelColour::DarkRed);
    EXPECT_EQ(entry.holeLabel(1), "18");
    EXPECT_EQ(entry.holeLabel(18), "1");
    EXPECT_EQ(entry.totalLabel(), "");

    // A hole without a par keeps the label it had.
    ws.course.men_pars[6] = 0;
    entry.selectRecord(1);
    EXPECT_EQ(entry.holeLabel(7), "7");
    entry.toggle();
    EXPECT_EQ(entry.toggleCaption(), "Par");
    EXPECT_EQ(entry.labelColour(), ScoreEntry::LabelColour::Green);
    EXPECT_EQ(entry.holeLabel(7), "7");
    EXPECT_EQ(entry.holeLabel(8), "4");
    EXPECT_EQ(entry.totalLabel(), "68");
}

TEST_F(ScoreEntryTest, ACourseWithoutRanksStillTakesGrossScores)
{
    ws.course.men_hcp_holes.fill(0);
    entry.selectRecord(1);
    enterHoles(1, {4});
    EXPECT_EQ(dialogs.lastText(), "Enter Course Hole Pars/Ratings First!");
    EXPECT_EQ(entry.totalText(), "4");
    EXPECT_EQ(entry.netTotalText(), "");
}

TEST_F(ScoreEntryTest, ShowingTheScreenAgainStartsClean)
{
    ws.settings.allow_stats = "Y";
    entry.selectRecord(1);
    enterHoles(1, {4});
    entry.show();
    EXPECT_TRUE(entry.statsAllowed());
    EXPECT_EQ(entry.selectedRecord(), 0);
    EXPECT_EQ(entry.playerName(), "");
    EXPECT_EQ(entry.holeText(1), "");
    EXPECT_FALSE(entry.dirty());
    EXPECT_EQ(ws.player.gross_hole_scores[0], 0);
    ws.settings.allow_stats = "N";
    EXPECT_FALSE(entry.statsAllowed());
}

TEST_F(ScoreEntryTest, StatisticsAreStoredOnTheirOwnSave)
{
    Player p = ws.playerAt(2);
    p.putts = 30;
    EXPECT_TRUE(ws.writePlayer(2, p));

    Statistics stats(ws, dialogs, 2);
    stats.open();
    EXPECT_EQ(stats.boxes[Statistics::Putts], "30");
    EXPECT_EQ(stats.boxes[Statistics::Fairways], "");
    stats.boxes[Statistics::Fairways] = "9";
    // Leaving with Esc writes nothing.
    EXPECT_EQ(stored(2).fairways, 0);

    // A score typed but not yet saved survives the statistics, and the
    // statistics survive the score's save.
    entry.selectRecord(2);
    enterHoles(1, std::vector<int>(9, 5));
    Statistics again(ws, dialogs, entry.openStats());
    again.open();
    again.boxes = {"7", "5", "2", "33"};
    ASSERT_TRUE(again.save());
    EXPECT_EQ(stored(2).greens, 5);
    EXPECT_EQ(entry.holeText(9), "5");
    ASSERT_EQ(entry.save(), ScoreEntry::SaveResult::Saved);
    const Player s = stored(2);
    EXPECT_EQ(s.fairways, 7);
    EXPECT_EQ(s.greens, 5);
    EXPECT_EQ(s.sand_saves, 2);
    EXPECT_EQ(s.putts, 33);
    EXPECT_EQ(roundHalfEven(s.gross_total), 45);
}

TEST_F(ScoreEntryTest, ClosingWithAHalfCardAsksToSaveIt)
{
    // Nothing typed: the program closes without a question.
    EXPECT_TRUE(entry.mayClose());
    EXPECT_TRUE(dialogs.shown.empty());

    struct Case {
        Dialogs::Answer answer;
        bool closes;
        int storedGross;
    };
    // Cancel stays with the card; No drops it; Yes saves it as "Sa&ve" does.
    for (const Case& c : {Case{Dialogs::Answer::Cancel, false, 0}, Case{Dialogs::Answer::No, true, 0},
                          Case{Dialogs::Answer::Yes, true, 36}}) {
        entry.show();
        entry.selectRecord(2);
        enterHoles(1, std::vector<int>(9, 4));
        dialogs.answers = {c.answer};
        EXPECT_EQ(entry.mayClose(), c.closes);
        EXPECT_EQ(dialogs.shown.back().text, "Save Entries?");
        EXPECT_EQ(dialogs.shown.back().buttons, Dialogs::Buttons::YesNoCancel);
        EXPECT_EQ(roundHalfEven(stored(2).gross_total), c.storedGross);
    }

    // A save refused for a missing hole keeps the program open on that hole.
    entry.show();
    entry.selectRecord(1);
    enterHoles(1, {4, 4});
    dialogs.answers = {Dialogs::Answer::Yes};
    EXPECT_FALSE(entry.mayClose());
    EXPECT_EQ(entry.focus(), FocusTarget::onHole(3));
    // ... and says why, rather than a bare beep after the Yes.
    EXPECT_EQ(dialogs.shown.back().text, "Hole 3 has no score: enter it, or clear the card");

    // The same after "Save Before Clearing?)" answered Yes.
    dialogs.answers = {Dialogs::Answer::Yes};
    EXPECT_FALSE(entry.selectRecord(2));
    EXPECT_EQ(dialogs.shown.back().text, "Hole 3 has no score: enter it, or clear the card");
    EXPECT_EQ(entry.selectedRecord(), 1);
}

TEST_F(ScoreEntryTest, ASavedCardIsMarkedInTheListAndTheNextCardComesUp)
{
    // The list reads Adams, Jones, Smith; nobody has a card yet.
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(entry.savedMark(row), "");
    ASSERT_TRUE(entry.selectRow(2)); // Smith, handicap 12
    enterHoles(1, std::vector<int>(18, 4));
    const int beeps = dialogs.beeps;
    ASSERT_EQ(entry.saveAndMoveOn(), ScoreEntry::SaveResult::Saved);
    EXPECT_EQ(dialogs.beeps, beeps);
    EXPECT_EQ(entry.savedMark(2), "72");
    EXPECT_EQ(entry.takeSavedLine(), "Saved: Tom Smith 72 / net 57");
    EXPECT_EQ(entry.takeSavedLine(), "");
    // The last in the list: the card stays, emptied, the cursor on the list.
    EXPECT_EQ(entry.selectedRecord(), 1);
    EXPECT_EQ(entry.focus(), FocusTarget::list());

    // Saved from the first row, the second player's card comes up with the
    // highlight; the cursor stays on the list.
    ASSERT_TRUE(entry.selectRow(0));
    enterHoles(1, std::vector<int>(9, 5));
    ASSERT_EQ(entry.saveAndMoveOn(), ScoreEntry::SaveResult::Saved);
    EXPECT_EQ(entry.savedMark(0), "45");
    EXPECT_EQ(entry.highlightedRow(), 1);
    EXPECT_EQ(entry.selectedRecord(), 3);
    EXPECT_EQ(entry.playerName(), "Jones Jane" + std::string(8, ' '));
    EXPECT_EQ(entry.focus(), FocusTarget::list());
    EXPECT_FALSE(entry.dirty());

    // A card cleared loses its mark; a card changed from the course shows its new one.
    ASSERT_TRUE(entry.selectRow(0));
    dialogs.answers = {Dialogs::Answer::Yes};
    ASSERT_TRUE(entry.clear());
    EXPECT_EQ(entry.savedMark(0), "");
    Player p = ws.playerAt(3);
    p.gross_total = 80.25;
    ASSERT_TRUE(ws.writePlayer(3, p));
    entry.changedFromCourse(3);
    EXPECT_EQ(entry.savedMark(1), "80");
    // A new showing reads the marks from the file.
    entry.show();
    EXPECT_EQ(entry.savedMark(1), "80");
    EXPECT_EQ(entry.savedMark(2), "72");
}

TEST_F(ScoreEntryTest, HolesAreMarkedAgainstParWithStrokeDotsAndTotalsToPar)
{
    using Mark = ScoreEntry::ScoreMark;
    ASSERT_TRUE(entry.selectRecord(1)); // Smith, 12: two strokes on ranks 1-3, one on 4-12
    EXPECT_EQ(entry.strokeDots(1), "\u25CF\u25CF");
    EXPECT_EQ(entry.strokeDots(4), "\u25CF");
    EXPECT_EQ(entry.strokeDots(12), "\u25CF");
    EXPECT_EQ(entry.strokeDots(13), "");
    EXPECT_EQ(entry.grossToPar(), "");
    // Par 4 everywhere (men).
    const std::pair<int, Mark> holes[] = {{1, Mark::EagleOrBetter}, {2, Mark::EagleOrBetter}, {3, Mark::Birdie},
                                          {4, Mark::Par},           {5, Mark::Bogey},         {6, Mark::DoubleBogeyOrWorse},
                                          {9, Mark::DoubleBogeyOrWorse}};
    const int scores[] = {1, 2, 3, 4, 5, 6, 9};
    for (std::size_t i = 0; i < std::size(holes); ++i) {
        entry.typeInHole(holes[i].first, std::to_string(scores[i]));
        entry.leaveHoleBox(holes[i].first);
    }
    for (const auto& [hole, mark] : holes)
        EXPECT_EQ(entry.holeMark(hole), mark) << "hole " << hole;
    EXPECT_EQ(entry.holeMark(7), Mark::None);
    // 30 strokes over seven holes of par 28; net, hole by hole never below
    // 0: 0 + 0 + 1 + 3 + 4 + 5 + 8 = 21, 7 under.
    EXPECT_EQ(entry.grossToPar(), "+2");
    EXPECT_EQ(entry.netToPar(), "-7");

    // A lady plays par 5: a 4 is a birdie for her; a plus handicap gives strokes back.
    dialogs.answers = {Dialogs::Answer::No};
    ASSERT_TRUE(entry.selectRecord(3));
    entry.typeInHole(1, "4");
    EXPECT_EQ(entry.holeMark(1), Mark::Birdie);
    Player plus = ws.playerAt(2);
    plus.handicap = -2;
    ASSERT_TRUE(ws.writePlayer(2, plus));
    dialogs.answers = {Dialogs::Answer::No};
    ASSERT_TRUE(entry.selectRecord(2));
    EXPECT_EQ(entry.strokeDots(1), "+1");
    EXPECT_EQ(entry.strokeDots(3), "");

    // A total alone is measured against the whole round.
    entry.typeInTotal("80");
    entry.leaveTotalBox();
    EXPECT_EQ(entry.grossToPar(), "+8");
    EXPECT_EQ(entry.netToPar(), "+10");
}

TEST_F(ScoreEntryTest, StatisticsRefuseValuesOutsideTheirRange)
{
    // Player 2 has a front nine: nine fairways and greens at most.
    entry.selectRecord(2);
    enterHoles(1, std::vector<int>(9, 5));
    ASSERT_EQ(entry.save(), ScoreEntry::SaveResult::Saved);
    struct Case {
        int record;
        Statistics::Box box;
        const char* typed;
        std::string problem; // empty: stored
    };
    const Case cases[] = {
        {2, Statistics::Greens, "10", "Greens Hit in Regulation must be 0 to 9."},
        {2, Statistics::Fairways, "9", ""},
        {1, Statistics::Greens, "99", "Greens Hit in Regulation must be 0 to 18."},
        {1, Statistics::Fairways, "18", ""},
        {1, Statistics::SandSaves, "19", "Bunker Sand Saves must be 0 to 18."},
        {1, Statistics::Putts, "200", "Number of Putts must be 0 to 99."},
        {1, Statistics::Putts, "99", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Statistics stats(ws, dialogs, c.record);
        stats.open();
        stats.boxes[static_cast<std::size_t>(c.box)] = c.typed;
        stats.leaveBox(c.box);
        EXPECT_EQ(stats.boxProblem(c.box), c.problem);
        const Player before = stored(c.record);
        EXPECT_EQ(stats.save(), c.problem.empty());
        if (c.problem.empty())
            continue;
        EXPECT_EQ(dialogs.lastText(), c.problem);
        EXPECT_EQ(stats.problemBox(), c.box);
        EXPECT_EQ(stored(c.record).greens, before.greens);
        EXPECT_EQ(stored(c.record).putts, before.putts);
        EXPECT_EQ(stored(c.record).sand_saves, before.sand_saves);
    }
}

} // namespace
} // namespace fairlog
