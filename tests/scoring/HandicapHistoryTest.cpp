/*
 * Tests the handicap history screen and the statistics graph against a tournament file kept in a
 * temporary directory. Club sets up a workspace with settings, one course and a loaded tournament
 * file; add appends a player and rebuilds the indexes. A HandicapHistory is opened, a player is
 * chosen, then a row is chosen and its boxes filled before edit. Edit writes the corrected player
 * back and recomputes the differential, the index and the course handicap; sort reorders the rows
 * for display only. A StatisticsGraph is built from one Player and steps through its series with
 * spinUp and spinDown.
 */
#include "scoring/HandicapHistory.h"

#include "data/Indexes.h"
#include "data/Records.h"
#include "data/Status.h"
#include "data/WholeFile.h"
#include "data/Workspace.h"
#include "scoring/StatisticsGraph.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <vector>

using namespace fairlog;
using fairlog::test::ScriptedDialogs;
using fairlog::test::TempDir;

namespace {

// A loaded tournament file on one course: men 71.5/125, ladies 73.0/113.
struct Club {
    TempDir dir;
    Workspace ws{dir.path()};
    ScriptedDialogs dialogs;

    // Only slot 2 of the ratings and slopes is set, and every expected differential below is
    // worked from these figures.
    Club()
    {
        EXPECT_TRUE(ws.openSettingsFile());
        EXPECT_TRUE(ws.openCourseFile());
        Course c;
        c.course_name = "PINE VALLEY";
        c.men_ratings[2] = 71.5f;
        c.men_slopes[2] = 125;
        c.ladies_ratings[2] = 73.0f;
        c.ladies_slopes[2] = 113;
        EXPECT_TRUE(ws.appendCourse(c));
        EXPECT_TRUE(ws.openTournamentFile("CLUB.TNT"));
        ws.courseNumber = 1;
        ws.loaded = true;
    }

    // Appends the player and returns count_players, which the tests use as the new player's record
    // number: the first player added is record 1, the third is record 3.
    int add(const std::string& last, const Player& history = Player{})
    {
        Player p = history;
        p.last_name = last;
        p.first_name = "PAT";
        EXPECT_TRUE(ws.appendPlayer(p));
        EXPECT_TRUE(build_indexes(ws));
        return count_players(ws);
    }
};

// Twenty entries, newest first: scores 80 + i, differentials 10 + i, putts
// 30 + i, dates "05-<i>-26".
Player fullHistory(int sex = 0)
{
    Player p;
    p.sex = static_cast<std::int16_t>(sex);
    for (std::size_t i = 0; i < 20; ++i) {
        p.hist_scores[i] = static_cast<std::int16_t>(80 + i);
        p.hist_differentials[i] = static_cast<float>(10 + i);
        p.hist_putts[i] = static_cast<std::int16_t>(30 + i);
        p.hist_greens[i] = static_cast<std::int16_t>(i);
        p.hist_dates[i] = "05-" + std::to_string(10 + i) + "-26";
    }
    // The tests below read 42 back through games() and expect a correction to leave it alone.
    p.scores_posted = 42;
    p.esc_limit = 7;
    return p;
}

// The player list is alphabetical, not in record order, so this finds a record's list row; it
// gives -1 when the record is not listed.
int rowOf(const HandicapHistory& h, int record)
{
    for (std::size_t i = 0; i < h.players().size(); ++i)
        if (h.players()[i].record == record)
            return static_cast<int>(i);
    return -1;
}

} // namespace

TEST(HandicapHistory, OpeningIsGuardedAndListsThePlayersAlphabetically)
{
    Club club;
    // mayOpen refuses while no file is loaded and says so; with a file loaded but no players it
    // refuses with one beep.
    club.ws.loaded = false;
    EXPECT_FALSE(HandicapHistory::mayOpen(club.ws, club.dialogs));
    EXPECT_EQ(club.dialogs.lastText(), "Load a Tournament File First!");
    club.ws.loaded = true;
    EXPECT_FALSE(HandicapHistory::mayOpen(club.ws, club.dialogs));
    EXPECT_EQ(club.dialogs.beeps, 1);

    club.add("zorn");
    club.add("Baker");
    club.add("adams");
    ASSERT_TRUE(HandicapHistory::mayOpen(club.ws, club.dialogs));
    HandicapHistory h(club.ws, club.dialogs);
    h.open();
    ASSERT_EQ(h.players().size(), 3u);
    // The list is ordered by name without regard to case, adams, Baker, zorn, so the records come
    // out as 3, 2, 1; each entry's text starts with the last name, then the first.
    EXPECT_EQ(h.players()[0].record, 3);
    EXPECT_EQ(h.players()[1].record, 2);
    EXPECT_EQ(h.players()[2].record, 1);
    EXPECT_EQ(h.players()[0].text.substr(0, 10), "adams PAT ");
}

TEST(HandicapHistory, ShowsTheRowsAndTheFourFigures)
{
    Club club;
    Player p = fullHistory();
    // A score of 0 makes row 2 show as empty. Putts of 0 in row 3 still show "0" here, while the
    // sorted view further down shows them empty.
    p.hist_scores[1] = 0; // an empty row between filled ones
    p.hist_putts[2] = 0;
    p.hist_differentials[3] = 16.7f;
    p.esc_limit = 0;
    club.add("ADAMS", p);
    HandicapHistory h(club.ws, club.dialogs);
    h.open();
    ASSERT_TRUE(h.choosePlayer(0));
    // A row holds the date, differential, score and putts, in that order.
    EXPECT_EQ(h.row(1), (HandicapHistory::Row{"05-10-26", "10", "80", "30"}));
    EXPECT_EQ(h.row(2), HandicapHistory::Row{});
    EXPECT_EQ(h.row(3), (HandicapHistory::Row{"05-12-26", "12", "82", "0"}));
    EXPECT_EQ(h.row(4)[HandicapHistory::Differ], "16.7");
    EXPECT_EQ(h.row(20), (HandicapHistory::Row{"05-29-26", "29", "99", "49"}));
    // Scores 80, 82..99: 1709 / 19 = 89.9; putts 30, 31, 33..49: 758 / 19 = 39.9.
    EXPECT_EQ(h.averageScore(), "90");
    EXPECT_EQ(h.averagePutts(), "40");
    EXPECT_EQ(h.games(), "42");
    EXPECT_EQ(h.esc(), "10");

    // Choosing a row fills the score and putts boxes from that entry.
    h.chooseRow(3);
    EXPECT_EQ(h.chosenRow(), 3);
    EXPECT_EQ(h.scoreBox, "82");
    EXPECT_EQ(h.puttsBox, "0");
}

TEST(HandicapHistory, RemovingRowThreeMovesTheLaterEntriesUp)
{
    Club club;
    const int record = club.add("ADAMS", fullHistory());
    HandicapHistory h(club.ws, club.dialogs);
    h.open();
    ASSERT_TRUE(h.choosePlayer(rowOf(h, record)));
    h.chooseRow(3);
    // A blank score box removes the entry: later entries move up one place, the last slot is
    // cleared, and scores_posted drops by one.
    h.scoreBox = " ";
    ASSERT_TRUE(h.edit());

    const Player p = club.ws.playerAt(record);
    // Entry index 2 held 82 and was removed, so it now holds the next entry's 83.
    EXPECT_EQ(p.hist_scores[1], 81);
    EXPECT_EQ(p.hist_scores[2], 83);
    EXPECT_EQ(p.hist_scores[18], 99);
    EXPECT_EQ(p.hist_scores[19], 0);
    EXPECT_FLOAT_EQ(p.hist_differentials[2], 13.0f);
    EXPECT_FLOAT_EQ(p.hist_differentials[19], 0.0f);
    EXPECT_EQ(p.hist_dates[2].trimmed(), "05-13-26");
    EXPECT_TRUE(p.hist_dates[19].isBlank());
    EXPECT_EQ(p.hist_putts[2], 33);
    EXPECT_EQ(p.hist_greens[2], 3);
    EXPECT_EQ(p.hist_greens[19], 0);
    EXPECT_EQ(p.scores_posted, 41); // lowered once
    // 19 entries: the best 9 are 10, 11, 13..19 = 133; 133 / 9 x 10 x 0.96 = 141.9.
    EXPECT_FLOAT_EQ(p.handicap_index, 14.1f);
    EXPECT_EQ(p.handicap, 16); // 14.1 x 125 / 113 = 15.6

    EXPECT_EQ(h.row(3)[HandicapHistory::Score], "83");
    EXPECT_EQ(h.row(20), HandicapHistory::Row{});
    EXPECT_EQ(h.games(), "41");
    // A successful edit clears the chosen row.
    EXPECT_EQ(h.chosenRow(), 0);
}

TEST(HandicapHistory, CorrectingAScoreRecomputesDifferentialIndexAndHandicap)
{
    // Each case fills entry 1 by correction and gives the other 19 entries one equal differential,
    // so the best-of figures come from the numbers in the case.
    struct Case {
        const char* what;
        int sex;
        float others; // the differential of the 19 other entries
        int score;
        float differential;
        float index;
        int handicap;
    };
    for (const Case c : {
             // (90 - 71.5) x 113 / 125 x 10 = 167.24 -> 16.7; best 10: 196.7 x 0.96
             Case{"man, 90", 0, 20.0f, 90, 16.7f, 18.8f, 21},
             // 1.0 on the ladies' 73.0/113 and nine of 47.35: 427.15 x 0.96 -> 41.0 -> 40.4
             Case{"lady capped", 1, 47.35f, 74, 1.0f, 40.4f, 40},
             // -5.3 on slope 125 is -5.9: plus handicaps stop at -3
             Case{"plus five", 0, -5.5f, 66, -5.0f, -5.3f, -3},
         }) {
        Club club;
        Player history = fullHistory(c.sex);
        for (std::size_t i = 1; i < 20; ++i)
            history.hist_differentials[i] = c.others;
        const int record = club.add("ADAMS", history);
        HandicapHistory h(club.ws, club.dialogs);
        h.open();
        ASSERT_TRUE(h.choosePlayer(0));
        h.chooseRow(1);
        h.scoreBox = std::to_string(c.score);
        h.puttsBox = "29";
        ASSERT_TRUE(h.edit()) << c.what;
        const Player p = club.ws.playerAt(record);
        EXPECT_EQ(p.hist_scores[0], c.score) << c.what;
        EXPECT_EQ(p.hist_putts[0], 29) << c.what;
        EXPECT_FLOAT_EQ(p.hist_differentials[0], c.differential) << c.what;
        EXPECT_FLOAT_EQ(p.handicap_index, c.index) << c.what;
        EXPECT_EQ(p.handicap, c.handicap) << c.what;
        // A correction leaves scores_posted as it was; only removing an entry lowers it.
        EXPECT_EQ(p.scores_posted, 42) << c.what;
        EXPECT_EQ(h.row(1)[HandicapHistory::Score], std::to_string(c.score));
    }
}

TEST(HandicapHistory, AShortHistoryIsCorrectedWithoutANewIndex)
{
    Club club;
    Player p;
    p.hist_scores[0] = 95;
    p.hist_differentials[0] = 21.0f;
    // With a single entry the differential is still recomputed, (90 - 71.5) x 113 / 125 = 16.72 to
    // 16.7, but the stored index and handicap are kept.
    p.handicap_index = 18.0f;
    p.handicap = 20;
    p.scores_posted = 1;
    const int record = club.add("ADAMS", p);
    HandicapHistory h(club.ws, club.dialogs);
    h.open();
    h.choosePlayer(0);
    h.chooseRow(1);
    h.scoreBox = "90";
    ASSERT_TRUE(h.edit());
    const Player after = club.ws.playerAt(record);
    EXPECT_FLOAT_EQ(after.hist_differentials[0], 16.7f);
    EXPECT_FLOAT_EQ(after.handicap_index, 18.0f);
    EXPECT_EQ(after.handicap, 20);

    // Five entries, one corrected to a score of 0: four count, so the index
    // and the course handicap stay as they were.
    Player five;
    for (std::size_t i = 0; i < 5; ++i) {
        five.hist_scores[i] = static_cast<std::int16_t>(90 + i);
        five.hist_differentials[i] = 16.0f + static_cast<float>(i);
    }
    five.handicap_index = 15.4f;
    five.handicap = 17;
    const int fifth = club.add("BAKER", five);
    h.open();
    ASSERT_TRUE(h.choosePlayer(rowOf(h, fifth)));
    h.chooseRow(3);
    h.scoreBox = "0";
    ASSERT_TRUE(h.edit());
    const Player corrected = club.ws.playerAt(fifth);
    EXPECT_EQ(corrected.hist_scores[2], 0);
    EXPECT_FLOAT_EQ(corrected.handicap_index, 15.4f);
    EXPECT_EQ(corrected.handicap, 17);
    // When no new index is made, there is no explanation line.
    EXPECT_TRUE(h.explanation().empty());
}

TEST(HandicapHistory, EditIsRefusedWithoutARowOutOfRangeAndAfterSort)
{
    Club club;
    Player history = fullHistory();
    history.hist_differentials[0] = 25.0f;
    history.hist_differentials[5] = 0.0f;
    history.hist_putts[7] = 0;
    const int record = club.add("ADAMS", history);
    const std::string before = club.dir.read("CLUB.TNT");
    HandicapHistory h(club.ws, club.dialogs);
    h.open();
    h.choosePlayer(0);

    // Edit with no row chosen only beeps.
    EXPECT_FALSE(h.edit());
    EXPECT_EQ(club.dialogs.beeps, 1);

    h.chooseRow(2);
    // A score must be 0 to 200 and putts 0 to 99; each out-of-range box is refused with its own
    // message.
    h.scoreBox = "250";
    EXPECT_FALSE(h.edit());
    EXPECT_EQ(club.dialogs.lastText(), "Enter a Score from 0 to 200!");
    h.scoreBox = "85";
    h.puttsBox = "120";
    EXPECT_FALSE(h.edit());
    EXPECT_EQ(club.dialogs.lastText(), "Enter Putts from 0 to 99!");

    // Sorted: differentials 11..19 (without the 0 of entry 6) and 20..29 with 25 twice.
    h.sort();
    EXPECT_TRUE(h.sorted());
    EXPECT_EQ(h.row(1), (HandicapHistory::Row{"05-11-26", "11", "81", "31"}));
    EXPECT_EQ(h.row(5)[HandicapHistory::Differ], "16");
    EXPECT_EQ(h.row(6)[HandicapHistory::Putts], "");    // putts 0 shows empty
    // The two 25s belong to entries 1 and 16, with scores 80 and 95, and after sorting they keep
    // their history order.
    EXPECT_EQ(h.row(14)[HandicapHistory::Score], "80"); // equal 25s keep their order
    EXPECT_EQ(h.row(15)[HandicapHistory::Score], "95");
    EXPECT_EQ(h.row(19)[HandicapHistory::Differ], "29");
    // Entry 6 has a differential of 0 and is left out of the sorted view, so only 19 rows are
    // filled.
    EXPECT_EQ(h.row(20), HandicapHistory::Row{});
    h.chooseRow(1);
    h.scoreBox = "85";
    h.puttsBox = "30";
    EXPECT_FALSE(h.edit());
    EXPECT_EQ(club.dialogs.lastText(), "Sorted for Display Only!\nChoose the Player Again Before Editing.");
    // An edit refused after sorting leaves the tournament file byte for byte as it was.
    EXPECT_EQ(club.dir.read("CLUB.TNT"), before);

    // Shown again, the rows are the history's places and editing works.
    h.choosePlayer(0);
    h.chooseRow(1);
    h.scoreBox = "85";
    EXPECT_TRUE(h.edit());
    EXPECT_EQ(club.ws.playerAt(record).hist_scores[0], 85);
}

TEST(StatisticsGraph, OpeningNeedsAFileAndAPlayer)
{
    Club club;
    Player chosen;
    club.ws.loaded = false;
    // mayOpen needs a loaded file and a nonzero record; record 0 gives an "Attention" warning, and
    // on success the chosen player is filled from that record.
    EXPECT_FALSE(StatisticsGraph::mayOpen(club.ws, club.dialogs, 1, chosen));
    EXPECT_EQ(club.dialogs.lastText(), "Load a Tournament File First!");
    club.ws.loaded = true;
    const int record = club.add("ADAMS", fullHistory());
    EXPECT_FALSE(StatisticsGraph::mayOpen(club.ws, club.dialogs, 0, chosen));
    EXPECT_EQ(club.dialogs.lastText(), "Select a Player");
    EXPECT_EQ(club.dialogs.shown.back().title, "Attention");
    EXPECT_EQ(club.dialogs.shown.back().icon, Dialogs::Icon::Warning);
    ASSERT_TRUE(StatisticsGraph::mayOpen(club.ws, club.dialogs, record, chosen));
    EXPECT_EQ(chosen.hist_scores[0], 80);
}

TEST(StatisticsGraph, OldestFirstWithDifferentialsRoundedHalfToEven)
{
    Player p;
    // Points round half to even: 12.5 gives 12, 13.5 gives 14 and -2.5 gives -2.
    p.hist_differentials[0] = 12.5f; // newest
    p.hist_differentials[1] = 13.5f;
    p.hist_differentials[2] = -2.5f;
    p.hist_scores = {90, 91, 70};
    p.hist_putts[0] = 31;
    p.hist_fairways[1] = 9;
    p.hist_sand_saves[0] = 2;
    p.hist_greens[2] = 4;
    StatisticsGraph g(p);
    EXPECT_EQ(g.series(), StatisticsGraph::Differentials);
    EXPECT_EQ(g.caption(), " Differentials ");
    // Only the three posted rounds, newest last.
    EXPECT_EQ(g.points(), (std::vector<int>{-2, 14, 12}));
    EXPECT_EQ(g.note(), "");

    struct Step {
        bool up;
        int series;
        const char* caption;
        int last, middle, first; // points 3, 2, 1
    };
    // spinUp walks the series 1 to 5 and wraps from Putts back to Differentials; spinDown from
    // Differentials wraps to Putts.
    for (const Step s :
         {Step{true, 2, " Fairways Hit ", 0, 9, 0}, Step{true, 3, " Sand Saves ", 2, 0, 0},
          Step{true, 4, " Greens In Regulation ", 0, 0, 4}, Step{true, 5, " Number of Putts ", 31, 0, 0},
          Step{true, 1, " Differentials ", 12, 14, -2}, Step{false, 5, " Number of Putts ", 31, 0, 0}}) {
        s.up ? g.spinUp() : g.spinDown();
        EXPECT_EQ(g.series(), s.series);
        EXPECT_EQ(g.caption(), s.caption);
        EXPECT_EQ(g.points(), (std::vector<int>{s.first, s.middle, s.last})) << s.caption;
    }
}

TEST(StatisticsGraph, SaysWhenNothingIsPostedOrAStatisticWasNotRecorded)
{
    Player p;
    StatisticsGraph g(p);
    EXPECT_TRUE(g.points().empty());
    EXPECT_EQ(g.note(), "No statistics posted yet");
    p.hist_scores[0] = 88;
    p.hist_scores[1] = 90;
    p.hist_putts[1] = 33;
    // A note appears only for Fairways, Sand Saves and Greens, each recorded nowhere in the two
    // posted rounds; putts were recorded once, and Differentials get no note even though both are
    // zero.
    const std::pair<int, std::string> notes[] = {
        {StatisticsGraph::Differentials, ""},
        {StatisticsGraph::Fairways, "Fairways Hit: none recorded in the 2 posted rounds"},
        {StatisticsGraph::SandSaves, "Sand Saves: none recorded in the 2 posted rounds"},
        {StatisticsGraph::Greens, "Greens In Regulation: none recorded in the 2 posted rounds"},
        {StatisticsGraph::Putts, ""},
    };
    for (const auto& [series, note] : notes) {
        // The series wrap around, so spinning up always reaches the one wanted.
        while (g.series() != series)
            g.spinUp();
        EXPECT_EQ(g.points().size(), 2U) << series;
        EXPECT_EQ(g.note(), note) << series;
    }
}
