/*
 * Drives the close-out screen over a scratch tournament file with four choices: add the round to
 * the season totals, clear current scores, post to handicap or statistics history, and wipe the
 * season. Each test checks what a combination of those choices does to the stored players. The
 * Club fixture writes settings and a course, adds scored players, and run opens the screen, sets
 * the choices and runs it. Scripted dialogs record every question and message and supply queued
 * answers. Some tests call upscore directly with the same four choices, and the last test drives
 * the player screen alongside.
 */
#include "players/CloseOut.h"
#include "players/PlayerMaintenance.h"

#include "data/RecordCodec.h"
#include "data/SeasonRounds.h"
#include "tests/support/PlayerFile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>

namespace fairlog {
namespace {

using test::PlayerFile;
using Answer = Dialogs::Answer;

struct Club : PlayerFile {
    CloseOut screen{ws, dialogs};

    Club()
    {
        // Handicaps and statistics both start on, so the third box shows the combined caption.
        // Tests that need another caption change these settings in memory.
        ws.settings.calc_handicaps = "Y";
        ws.settings.allow_stats = "Y";
        ws.settings.group_nines = "N";
        EXPECT_TRUE(ws.writeSettings());
        // Rating 70.0 over slope 113 for both sexes, par 4 everywhere.
        Course c = ws.courseAt(1);
        // With this rating a posted 90 gives a differential of (90 - 70) x 113 / 113 = 20.0, the
        // value PostingBeforeClearing expects.
        c.men_ratings[2] = c.ladies_ratings[2] = 70.0f;
        EXPECT_TRUE(ws.writeCourse(1, c));
        ws.readCourse(1);
        ws.loaded = true;
    }

    // A player with a scored 18-hole round of fives (90) and the other fields given.
    int addScored(const std::string& last, double gross, int roundsStored = 0)
    {
        const int n = addPlayer(last, "PAT", 20);
        Player p = at(n);
        // A gross of 0 stands for a player who did not play: the hole scores keep what addPlayer
        // gave them, and both totals stay 0.
        if (gross > 0) {
            p.gross_hole_scores.fill(5);
            p.net_hole_scores.fill(4);
        }
        p.gross_total = gross;
        // Net is gross less the handicap of 20, so 90.25 gives 70.25.
        p.net_total = gross > 0 ? gross - 20 : 0;
        p.rounds_stored = static_cast<std::int16_t>(roundsStored);
        p.esc_limit = 10;
        p.round_date = "06-14-26";
        EXPECT_TRUE(ws.writePlayer(n, p));
        return n;
    }

    std::string file() const { return dir.read("CLUB.TNT"); }

    bool run(bool add, bool clear, bool post, bool wipe)
    {
        // The choices are set after open. post is set after setClearScores, the call that decides
        // whether the post box is enabled.
        screen.open();
        screen.choice.addToSeason = add;
        screen.setClearScores(clear);
        screen.choice.post = post;
        screen.choice.clearSeason = wipe;
        return screen.run();
    }
};

// Returns the file's inode number, or 0 if stat fails. A replacement written as a new file and
// renamed over the old one would carry another inode.
ino_t inodeOf(const std::filesystem::path& path)
{
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_ino;
}

} // namespace

TEST(CloseOut, TheThirdBoxFollowsTheSettings)
{
    struct Case {
        const char* allowStats;
        const char* calcHandicaps;
        const char* caption;
        bool visible;
        bool enabled; // with "Clear All Current Scores" checked
    };
    // Each row gives allow_stats and calc_handicaps, then the expected caption, whether the box
    // shows and whether it can be ticked. A blank calc_handicaps still shows the combined caption
    // but leaves the box disabled.
    for (const Case c :
         {Case{"N", "Y", "Update Handicaps", true, true}, Case{"Y", "N", "Update Statistics", true, true},
          Case{"N", "N", "", false, false}, Case{"Y", "Y", "Update Handicaps/Stats", true, true},
          Case{"", "", "Update Handicaps/Stats", true, false},
          Case{"Y", "", "Update Handicaps/Stats", true, false}}) {
        // Each row gets a fresh Club, because each row changes the settings in memory only.
        Club club;
        club.ws.settings.allow_stats = c.allowStats;
        club.ws.settings.calc_handicaps = c.calcHandicaps;
        club.screen.open();
        EXPECT_EQ(club.screen.postVisible(), c.visible) << c.allowStats << c.calcHandicaps;
        if (c.visible) {
            EXPECT_EQ(club.screen.postCaption(), c.caption);
        }
        // The box stays disabled until Clear All Current Scores is checked, and it is disabled
        // again once that box is unchecked.
        EXPECT_FALSE(club.screen.postEnabled());
        club.screen.setClearScores(true);
        EXPECT_EQ(club.screen.postEnabled(), c.enabled) << c.allowStats << c.calcHandicaps;
        club.screen.setClearScores(false);
        EXPECT_FALSE(club.screen.postEnabled());
    }
}

TEST(CloseOut, AddingStoresTheRoundInTheSameSlotForEveryone)
{
    Club club;
    // Stored counts of 3, 1 and 2. All three players get the round in slot 3 and a count of 4, so
    // the second player's slots 1 and 2 stay 0.
    const int a = club.addScored("ADAMS", 85.5, 3);
    const int b = club.addScored("BAKER", 92.25, 1);
    const int c = club.addScored("COLE", 0, 2); // did not play
    {
        Player p = club.at(a);
        // Fractional season sums show that each old sum is rounded before the new round is added.
        p.season_gross_sum = 250.4;
        p.season_net_sum = 190.6;
        p.quota_gross = 31;
        p.quota_net = 36;
        p.hidden_net = 70.5;
        p.callaway_net = 73.5;
        p.season_hidden_sum = 200;
        EXPECT_TRUE(club.ws.writePlayer(a, p));
        Player q = club.at(c);
        q.season_gross_sum = 170.5;
        EXPECT_TRUE(club.ws.writePlayer(c, q));
    }
    ASSERT_TRUE(club.run(true, false, false, false));
    // No question for adding alone; the two scored players' rounds went in.
    EXPECT_EQ(club.dialogs.texts(), std::vector<std::string>{"Done: 2 rounds stored"});

    const Player pa = club.at(a);
    EXPECT_EQ(pa.rounds_stored, 4);
    EXPECT_DOUBLE_EQ(pa.season_gross[3], 86.0); // 85.5 rounds to even
    // The sum takes the old 250.4 rounded to 250, plus the unrounded 85.5 rather than the 86
    // stored in the slot.
    EXPECT_DOUBLE_EQ(pa.season_gross_sum, 250.0 + 85.5);
    EXPECT_DOUBLE_EQ(pa.season_net[3], 66.0); // 65.5
    // Likewise, 190.6 rounds to 191, and the net of 85.5 - 20 = 65.5 is added as it is.
    EXPECT_DOUBLE_EQ(pa.season_net_sum, 191.0 + 65.5);
    EXPECT_EQ(pa.season_quota_gross[3], 31);
    EXPECT_EQ(pa.season_quota_gross_sum, 31);
    EXPECT_EQ(pa.season_quota_net[3], 36);
    // Hidden and Callaway values are rounded half to even in the slot, 70.5 to 70 and 73.5 to 74.
    // Their sums add the rounded values: 200 + 70 = 270 and 0 + 74 = 74.
    EXPECT_EQ(pa.season_hidden[3], 70);
    EXPECT_EQ(pa.season_hidden_sum, 270);
    EXPECT_EQ(pa.season_callaway[3], 74);
    EXPECT_EQ(pa.season_callaway_sum, 74);
    EXPECT_DOUBLE_EQ(pa.gross_total, 85.5); // the round itself stays

    const Player pb = club.at(b);
    EXPECT_EQ(pb.rounds_stored, 4);
    EXPECT_DOUBLE_EQ(pb.season_gross[3], 92.0);
    EXPECT_DOUBLE_EQ(pb.season_gross[1], 0.0);
    EXPECT_DOUBLE_EQ(pb.season_gross[2], 0.0);

    const Player pc = club.at(c);
    // The player who did not play is still counted up to 4, with 0 in slot 3.
    EXPECT_EQ(pc.rounds_stored, 4);
    EXPECT_DOUBLE_EQ(pc.season_gross[3], 0.0);
    EXPECT_DOUBLE_EQ(pc.season_gross_sum, 170.0); // only the rounding of the old sum
}

TEST(CloseOut, AddingMarksTheCardsShortOfTheFieldsRound)
{
    // An 18-hole field: a front nine is a short card, a missed round and a
    // total without hole scores are not; a full round clears an old mark
    // left in its slot; clearing the season clears every mark.
    Club club;
    const int full = club.addScored("ADAMS", 90.25, 2);
    const int nine = club.addScored("BAKER", 45.0, 2);
    const int missed = club.addScored("COLE", 0, 2);
    const int total = club.addScored("DAVIS", 88.0, 2);
    const auto edit = [&](int n, const std::function<void(Player&)>& change) {
        Player p = club.at(n);
        change(p);
        EXPECT_TRUE(club.ws.writePlayer(n, p));
    };
    // short_rounds holds one bit per season slot. The new round lands in slot 2 and clears that
    // slot's old bit, so 0b101 becomes 0b001.
    edit(full, [](Player& p) { p.short_rounds = 0b101; });
    // Front nine only: nine fives, with zeros on the back nine.
    edit(nine, [](Player& p) {
        p.gross_hole_scores.fill(0);
        for (std::size_t h = 0; h < 9; ++h)
            p.gross_hole_scores[h] = 5;
    });
    edit(total, [](Player& p) { p.gross_hole_scores.fill(0); });
    ASSERT_TRUE(club.run(true, false, false, false));
    EXPECT_EQ(club.at(full).short_rounds, 0b001);
    // Each player had 2 stored rounds, so the new round is slot 2, and a short card sets bit 2,
    // which is 0b100.
    EXPECT_EQ(club.at(nine).short_rounds, 0b100);
    EXPECT_EQ(club.at(missed).short_rounds, 0);
    EXPECT_EQ(club.at(total).short_rounds, 0);
    EXPECT_EQ(fullRounds(club.at(nine)), 0); // rounds 1 and 2 hold no gross
    // Wiping the season asks a question, and the queued Ok lets the wipe go ahead.
    club.dialogs.answers.push_back(Answer::Ok);
    ASSERT_TRUE(club.run(false, false, false, true));
    EXPECT_EQ(club.at(full).short_rounds, 0);
    EXPECT_EQ(club.at(nine).short_rounds, 0);
}

TEST(CloseOut, ClearingWipesTheRoundAndRaisesTheRobinRound)
{
    Club club;
    const int a = club.addScored("ADAMS", 90.25);
    const int b = club.addScored("BAKER", 88.0);
    {
        Player p = club.at(a);
        // robin_players of 8 and robin_round 3. Clearing raises this player to round 4, while the
        // second player, whose robin_players is left unset, stays at 3.
        p.robin_players = 8;
        p.robin_round = 3;
        p.robin_added = "Y";
        // Set so the test can check that clearing blanks these text fields as well as the numbers.
        p.reserved_148 = "X";
        p.quota_gross = 30;
        p.callaway_deduction = 6;
        p.callaway_excess = 2;
        p.hidden_handicap = 12;
        p.putts = 31;
        p.robin_total = 7.5f;
        EXPECT_TRUE(club.ws.writePlayer(a, p));
        Player q = club.at(b);
        q.robin_round = 3;
        EXPECT_TRUE(club.ws.writePlayer(b, q));
    }
    // calc_handicaps "N" with statistics off: the third box is hidden and
    // nothing is posted even when it was ticked.
    club.ws.settings.calc_handicaps = "N";
    club.ws.settings.allow_stats = "N";
    ASSERT_TRUE(club.run(false, true, true, false));
    EXPECT_EQ(club.dialogs.shown.at(0).text, "Be Sure to Print or Save Before Clearing!\nContinue?");
    EXPECT_EQ(club.dialogs.shown.at(0).title, "Attention");
    EXPECT_EQ(club.dialogs.shown.at(0).buttons, Dialogs::Buttons::OkCancel);
    EXPECT_EQ(club.dialogs.shown.at(0).icon, Dialogs::Icon::Question);
    EXPECT_EQ(club.dialogs.lastText(), "Done: scores cleared");

    const Player pa = club.at(a);
    for (std::size_t h = 0; h < 18; ++h) {
        EXPECT_EQ(pa.gross_hole_scores[h], 0);
        EXPECT_EQ(pa.net_hole_scores[h], 0);
    }
    EXPECT_DOUBLE_EQ(pa.gross_total, 0);
    EXPECT_DOUBLE_EQ(pa.net_total, 0);
    EXPECT_EQ(pa.quota_gross, 0);
    EXPECT_EQ(pa.callaway_deduction + pa.callaway_excess + pa.hidden_handicap, 0);
    EXPECT_TRUE(pa.robin_added.isBlank());
    EXPECT_TRUE(pa.reserved_148.isBlank());
    EXPECT_EQ(pa.robin_round, 4);
    EXPECT_FLOAT_EQ(pa.robin_total, 7.5f);
    EXPECT_EQ(pa.putts, 31); // statistics wait for a posting
    EXPECT_EQ(pa.round_date.trimmed(), "06-14-26");
    EXPECT_EQ(pa.hist_scores[0], 0);
    EXPECT_EQ(pa.scores_posted, 0);
    EXPECT_EQ(club.at(b).robin_round, 3); // no schedule, no new round
    // The orders follow the cleared file.
    for (const auto& e : club.ws.grossOrder)
        EXPECT_DOUBLE_EQ(e.key, 0.0);
}

TEST(CloseOut, PostingBeforeClearing)
{
    Club club;
    const int a = club.addScored("ADAMS", 90.25);
    // This player has no gross score but 28 putts. The putts are posted and then cleared, and the
    // score history gets nothing.
    const int b = club.addScored("BAKER", 0);
    {
        Player q = club.at(b);
        q.putts = 28;
        EXPECT_TRUE(club.ws.writePlayer(b, q));
    }
    ASSERT_TRUE(club.run(false, true, true, false));
    const Player pa = club.at(a);
    // The posted score is 90 with a differential of 20.0, and the round's date goes with it into
    // slot 0 of the history.
    EXPECT_EQ(pa.hist_scores[0], 90);
    EXPECT_FLOAT_EQ(pa.hist_differentials[0], 20.0f);
    EXPECT_EQ(pa.hist_dates[0].trimmed(), "06-14-26");
    EXPECT_EQ(pa.scores_posted, 1);
    EXPECT_DOUBLE_EQ(pa.gross_total, 0);
    const Player pb = club.at(b);
    EXPECT_EQ(pb.hist_scores[0], 0); // no score, no entry
    EXPECT_EQ(pb.hist_putts[0], 28);
    EXPECT_EQ(pb.putts, 0);

    // Unticked, the third box posts nothing.
    Club other;
    // Same kind of player and same choices, except post, which is left unticked.
    const int c = other.addScored("COLE", 90.25);
    ASSERT_TRUE(other.run(false, true, false, false));
    EXPECT_EQ(other.at(c).hist_scores[0], 0);
}

TEST(CloseOut, UpdateStatisticsPostsTheStatisticsAlone)
{
    Club club;
    club.ws.settings.allow_stats = "Y";
    club.ws.settings.calc_handicaps = "N";
    const int a = club.addScored("ADAMS", 90.25);
    {
        Player p = club.at(a);
        p.putts = 31;
        p.greens = 6;
        // A handicap index is set so the test can show that a statistics-only posting leaves it
        // alone.
        p.handicap_index = 18.0f;
        EXPECT_TRUE(club.ws.writePlayer(a, p));
    }
    club.screen.open();
    EXPECT_EQ(club.screen.postCaption(), "Update Statistics");
    ASSERT_TRUE(club.run(false, true, true, false));
    const Player pa = club.at(a);
    EXPECT_EQ(pa.hist_putts[0], 31);
    EXPECT_EQ(pa.hist_greens[0], 6);
    EXPECT_EQ(pa.putts + pa.greens, 0);
    EXPECT_EQ(pa.hist_scores[0], 0);
    EXPECT_EQ(pa.scores_posted, 0);
    EXPECT_FLOAT_EQ(pa.handicap_index, 18.0f);
}

TEST(CloseOut, WipingTheSeasonAfterAddingLeavesItEmpty)
{
    Club club;
    // Five stored rounds plus the one added make six, and the wipe in the same run removes them
    // all.
    const int a = club.addScored("ADAMS", 90.25, 5);
    {
        Player p = club.at(a);
        p.season_gross[0] = 88;
        p.season_quota_net_sum = 40;
        // Round-robin points are not season totals and survive the wipe.
        p.robin_points = 3.0f;
        EXPECT_TRUE(club.ws.writePlayer(a, p));
    }
    ASSERT_TRUE(club.run(true, false, false, true));
    const Player pa = club.at(a);
    EXPECT_EQ(pa.rounds_stored, 0);
    EXPECT_DOUBLE_EQ(pa.season_gross[0], 0);
    EXPECT_DOUBLE_EQ(pa.season_gross[5], 0);
    EXPECT_DOUBLE_EQ(pa.season_gross_sum, 0);
    EXPECT_EQ(pa.season_quota_net_sum, 0);
    EXPECT_FLOAT_EQ(pa.robin_points, 3.0f);
    EXPECT_DOUBLE_EQ(pa.gross_total, 90.25); // not cleared: that box was not ticked
}

TEST(CloseOut, RefusalsChangeNothing)
{
    // Cancel on the question.
    Club club;
    club.addScored("ADAMS", 90.25, 2);
    const std::string before = club.file();
    club.dialogs.answers.push_back(Answer::Cancel);
    // With every box ticked, Cancel on the first question leaves the file byte-for-byte as it was,
    // and no other message follows.
    EXPECT_FALSE(club.run(true, true, true, true));
    EXPECT_EQ(club.file(), before);
    EXPECT_EQ(club.dialogs.texts().size(), 1u);

    // Nothing ticked: nothing to do, and the file is not even rewritten.
    const ino_t inode = inodeOf(club.dir / "CLUB.TNT");
    EXPECT_TRUE(club.run(false, false, false, false));
    EXPECT_EQ(club.dialogs.lastText(), "Nothing to do");
    EXPECT_EQ(inodeOf(club.dir / "CLUB.TNT"), inode);

    // 26 stored rounds: adding refuses before anything is asked.
    Club full;
    // One player at 26 stored rounds is enough for adding to be refused. The refusal comes before
    // any question and changes no byte of the file.
    full.addScored("ADAMS", 90.25, 26);
    full.addScored("BAKER", 80.25, 3);
    const std::string fullBefore = full.file();
    EXPECT_FALSE(full.run(true, true, false, false));
    EXPECT_EQ(full.dialogs.texts(),
              std::vector<std::string>{"The Multi/Seasonal Totals Already Hold 26 Rounds!\n"
                                       "Clear Multi/Seasonal Totals before adding another round; nothing was "
                                       "changed."});
    EXPECT_EQ(full.file(), fullBefore);
    // Called directly, upscore refuses the same way, returning SeasonFull without writing.
    EXPECT_EQ(upscore(full.ws, {true, false, false, false}).code, CloseOutResult::Code::SeasonFull);
    EXPECT_EQ(full.file(), fullBefore);
    // Clearing the totals in the same close-out makes room: the round is
    // added and then cleared with the rest.
    full.dialogs.answers.push_back(Answer::Ok);
    // With wipe ticked the add goes through: the question is answered Ok, and every count ends at
    // 0.
    EXPECT_TRUE(full.run(true, false, false, true));
    EXPECT_EQ(full.at(1).rounds_stored, 0);
    EXPECT_EQ(full.at(2).rounds_stored, 0);

    // Posting needs the file's course setting: refused before anything is
    // asked, with nothing posted or cleared; clearing without posting runs.
    Club lost;
    lost.addScored("ADAMS", 90.25, 2);
    // Points the workspace at course setting 3, which is absent from the course file, so any
    // close-out that posts is refused before the question.
    lost.ws.courseNumber = 3;
    const std::string lostBefore = lost.file();
    EXPECT_FALSE(lost.run(true, true, true, false));
    EXPECT_EQ(lost.dialogs.texts(),
              std::vector<std::string>{
                  "Course setting 3 is not in the course file; nothing was posted or cleared."});
    EXPECT_EQ(lost.file(), lostBefore);
    const CloseOutResult refused = upscore(lost.ws, {true, true, true, false});
    EXPECT_EQ(refused.message(),
              "Course setting 3 is not in the course file; nothing was posted or cleared.");
    EXPECT_EQ(lost.file(), lostBefore);
    // Clearing alone, without posting, runs on the missing course and zeroes the gross total.
    EXPECT_TRUE(upscore(lost.ws, {false, true, false, false}).ok());
    EXPECT_DOUBLE_EQ(lost.at(1).gross_total, 0);

    // No players: a beep after the question.
    Club empty;
    // With no players, the question comes first, then a beep and no further message.
    EXPECT_FALSE(empty.run(false, true, false, false));
    EXPECT_EQ(empty.dialogs.beeps, 1);
    EXPECT_EQ(empty.dialogs.lastText(), "Be Sure to Print or Save Before Clearing!\nContinue?");
}

TEST(CloseOut, AnInterruptedCloseOutLeavesTheFileAsItWas)
{
    Club club;
    for (const char* name : {"ADAMS", "BAKER", "COLE"})
        club.addScored(name, 90.25, 1);
    const std::string before = club.file();
    ASSERT_EQ(before.size(), 3 * Player::kSize);

    // The file system stops every file at 2000 bytes: the new file cannot be
    // completed, whoever writes it.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // SIGXFSZ is ignored so that a write past the limit fails with an error instead of killing the
    // test process.
    auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    limited.rlim_cur = 2000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    const bool done = club.run(true, true, true, false);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(done);
    EXPECT_EQ(club.file(), before);
    ASSERT_FALSE(club.dialogs.shown.empty());
    const auto& told = club.dialogs.shown.back();
    EXPECT_EQ(told.text.rfind("Close-Out Not Done: ", 0), 0u) << told.text;
    EXPECT_NE(told.text.find("The tournament file is as it was."), std::string::npos);
    EXPECT_EQ(told.icon, Dialogs::Icon::Warning);
    for (const auto& s : club.dialogs.shown)
        EXPECT_NE(s.text, "Done");
    // The open file still reads the players as they were.
    EXPECT_EQ(count_players(club.ws), 3);
    // Player 2 still has the gross of 90.25 and one stored round, so neither the add nor the clear
    // took effect.
    EXPECT_DOUBLE_EQ(club.at(2).gross_total, 90.25);
    EXPECT_EQ(club.at(2).rounds_stored, 1);
}

TEST(CloseOut, ThePlayerScreenOpenedForClearing)
{
    Club club;
    const int a = club.addScored("ADAMS", 90.25);
    PlayerMaintenance pm(club.ws, club.dialogs);
    // Opened for clearing, the screen starts on the Clear tab, and on every tab the player buttons
    // stay disabled.
    pm.openForClearing();
    pm.open(a);
    EXPECT_EQ(pm.tab(), PlayerMaintenance::Tab::Clear);
    for (auto tab : {PlayerMaintenance::Tab::Name, PlayerMaintenance::Tab::Address,
                     PlayerMaintenance::Tab::Clear, PlayerMaintenance::Tab::Flights}) {
        pm.showTab(tab);
        EXPECT_FALSE(pm.playerButtonsEnabled());
    }
    EXPECT_EQ(pm.boxes.handicap, "20");

    // Something typed, then the close-out posts a round and a new handicap.
    pm.boxes.firstName = "PATRICK";
    pm.typed();
    Player p = club.at(a);
    // Five earlier posted 80s at 10.0, together with the 90 at 20.0 that the close-out posts, make
    // six differentials.
    for (std::size_t i = 0; i < 5; ++i) {
        p.hist_scores[i] = 80;
        p.hist_differentials[i] = 10.0f;
    }
    EXPECT_TRUE(club.ws.writePlayer(a, p));
    ASSERT_TRUE(club.run(false, true, true, false));
    // The reload takes the new handicap and index from the file but keeps the name still being
    // typed.
    pm.reloadSelected();
    EXPECT_EQ(pm.boxes.handicap, "10"); // the best of 6 (10.0) x 0.96 = 9.6
    EXPECT_EQ(pm.boxes.index, "9.6");
    EXPECT_EQ(pm.boxes.firstName, "PATRICK");
    // An Edit now keeps the new handicap.
    pm.edit();
    EXPECT_EQ(club.at(a).handicap, 10);
    EXPECT_EQ(club.at(a).first_name.trimmed(), "PATRICK");
}

} // namespace fairlog
