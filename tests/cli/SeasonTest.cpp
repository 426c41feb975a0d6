/*
 * Tests the close-out and history commands on a small data folder that each test builds itself.
 * Folder writes the settings, one course and a tournament file of two players, then reopens that
 * file through a Workspace whenever a test needs a record's stored fields. Commands run in this
 * process and return their exit code and streams. The tests check which close-out options act
 * together, that refusals exit 1 and usage errors exit 2 with the file left byte for byte as it
 * was, and how a season of three closed-out rounds is ranked.
 */
#include "cli/CommandFrame.h"

#include "data/Indexes.h"
#include "data/Records.h"
#include "data/Startup.h"
#include "data/Status.h"
#include "data/WholeFile.h"
#include "data/Workspace.h"
#include "tests/support/Players.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace fairlog;

namespace {

// A data folder with one course (men 70.0/113) and "CLUB.TNT" of two players:
// ADAMS with a scored round and a short history, BAKER without a score.
struct Folder {
    test::TempDir dir;

    // roundsStored sets ADAMS's stored round count, so a test can start with the season totals
    // already full.
    explicit Folder(int roundsStored = 0)
    {
        Workspace ws(dir.path());
        // start_load returns an empty string when it succeeds; the settings are changed and
        // written only after it.
        EXPECT_EQ(start_load(ws), "");
        ws.settings.calc_handicaps = "Y";
        ws.settings.allow_stats = "Y";
        EXPECT_TRUE(ws.writeSettings());
        Course c;
        c.course_name = "PINE VALLEY";
        // With rating 70.0 and slope 113, a score's differential is the score less 70: (90 − 70.0)
        // × 113 / 113 = 20, and 95 gives 25, as the history rows show.
        c.men_ratings[2] = 70.0f;
        c.men_slopes[2] = 113;
        for (std::size_t h = 0; h < 18; ++h)
            c.men_pars[h] = 4;
        EXPECT_TRUE(ws.appendCourse(c));
        EXPECT_TRUE(ws.openTournamentFile("CLUB.TNT"));
        Player a = test::makePlayer({.last = "ADAMS", .first = "ALAN", .handicap = 20, .course = 1});
        a.esc_limit = 9;
        // Eighteen holes of 5 add up to 90 while gross_total says 90.5; the close-out test finds
        // 90 in the season totals and in the posted score.
        a.gross_hole_scores.fill(5);
        a.gross_total = 90.5;
        a.round_date = "06-14-26";
        a.rounds_stored = static_cast<std::int16_t>(roundsStored);
        a.putts = 33;
        a.hist_scores[0] = 95;
        a.hist_differentials[0] = 25.0f;
        a.hist_putts[0] = 35;
        a.hist_dates[0] = "06-07-26";
        // One score posted, matching the single history entry set just above.
        a.scores_posted = 1;
        EXPECT_TRUE(ws.appendPlayer(a));
        // BAKER has no scores, yet close-out still counts a stored round for him.
        EXPECT_TRUE(
            ws.appendPlayer(test::makePlayer({.last = "BAKER", .first = "BETH", .sex = 1, .course = 1})));
    }

    std::vector<std::string> with(std::vector<std::string> args) const
    {
        std::vector<std::string> all = {"--data", dir.path().string(), "--file", "CLUB.TNT"};
        all.insert(all.end(), args.begin(), args.end());
        return all;
    }

    // n counts records from 1; each call reads the file anew through its own Workspace.
    Player player(int n) const
    {
        Workspace ws(dir.path());
        EXPECT_TRUE(ws.openTournamentFile("CLUB.TNT"));
        return ws.playerAt(n);
    }
};

struct CommandRun {
    int code;
    std::string out;
    std::string err;
};

CommandRun run(const std::string& command, const std::vector<std::string>& args)
{
    std::ostringstream out, err;
    const int code = cli::runCommand(command, args, out, err);
    return {code, out.str(), err.str()};
}

} // namespace

TEST(CliSeason, CloseOutRunsWithTheBoxesGiven)
{
    Folder folder;
    // All three boxes: the round goes into the season totals, the scores are posted to the
    // history, then cleared.
    const CommandRun r = run("close-out", folder.with({"--add-to-season", "--clear-scores", "--post"}));
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "Done\n");
    const Player a = folder.player(1);
    EXPECT_EQ(a.rounds_stored, 1);
    EXPECT_DOUBLE_EQ(a.season_gross[0], 90.0);
    EXPECT_DOUBLE_EQ(a.gross_total, 0.0);
    // The posted round takes history slot 0 with its 33 putts, which moves the older 95 down to
    // row 2.
    EXPECT_EQ(a.hist_scores[0], 90);
    EXPECT_EQ(a.hist_putts[0], 33);
    EXPECT_EQ(folder.player(2).rounds_stored, 1);

    // The player is named as last,first and found despite the mixed case.
    const CommandRun h = run("history", folder.with({"--player", "adams,Alan"}));
    EXPECT_EQ(h.code, 0) << h.err;
    // Twenty rows are always listed, empty ones numbered only. The averages come from the two
    // rounds: (90 + 95) / 2 = 92.5 is shown as 92, and (33 + 35) / 2 = 34.
    std::string expected = "Display/Edit Scores and Handicaps: ADAMS ALAN\n"
                           " Row  Date        Differ  Score  Putts\n"
                           "   1  06-14-26        20     90     33\n"
                           "   2  06-07-26        25     95     35\n";
    // Row numbers are right-aligned to four characters: one-digit rows get three spaces, two-digit
    // rows two.
    for (int row = 3; row <= 20; ++row)
        expected += (row < 10 ? "   " : "  ") + std::to_string(row) + "\n";
    expected += "Avg. Score  92\n"
                "Avg. Putts  34\n"
                "Games       2\n"
                "ESC         10\n";
    EXPECT_EQ(h.out, expected);
}

TEST(CliSeason, PostCountsOnlyWhereTheScreenWouldEnableIt)
{
    Folder folder;
    // --post without --clear-scores still exits 0 with "Done". Only a warning goes to the error
    // stream, and nothing is posted or cleared.
    const CommandRun r = run("close-out", folder.with({"--post"}));
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "Done\n");
    EXPECT_NE(r.err.find("--post counts only with --clear-scores"), std::string::npos);
    EXPECT_EQ(folder.player(1).hist_scores[0], 95); // nothing posted
    EXPECT_DOUBLE_EQ(folder.player(1).gross_total, 90.5);
}

TEST(CliSeason, RefusalsAndUsage)
{
    // With 26 rounds already stored, --add-to-season is refused. The message goes to the output
    // stream with exit code 1, and the file is unchanged.
    Folder full(26);
    const std::string before = full.dir.read("CLUB.TNT");
    const CommandRun r = run("close-out", full.with({"--add-to-season"}));
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out.rfind("The Multi/Seasonal Totals Already Hold 26 Rounds!", 0), 0u) << r.out;
    EXPECT_EQ(full.dir.read("CLUB.TNT"), before);

    // A file whose course setting is not in the course file posts nothing.
    Folder lost;
    {
        Workspace ws(lost.dir.path());
        EXPECT_TRUE(ws.openTournamentFile("CLUB.TNT"));
        for (int n = 1; n <= 2; ++n) {
            Player p = ws.playerAt(n);
            // The folder holds one course only, so course setting 4 points at nothing.
            p.course_number = 4;
            EXPECT_TRUE(ws.writePlayer(n, p));
        }
    }
    const std::string lostBefore = lost.dir.read("CLUB.TNT");
    // The refusal comes before anything is cleared, so the file bytes match the copy taken
    // beforehand.
    const CommandRun posted = run("close-out", lost.with({"--clear-scores", "--post"}));
    EXPECT_EQ(posted.code, 1);
    EXPECT_EQ(posted.out, "Course setting 4 is not in the course file; nothing was posted or cleared.\n");
    EXPECT_EQ(lost.dir.read("CLUB.TNT"), lostBefore);

    struct Case {
        bool history;
        std::vector<std::string> args;
        int code;
        const char* says;
    };
    // Usage mistakes exit 2. A missing folder, file or player exits 1. history runs when the
    // history flag is set, close-out otherwise.
    const Case cases[] = {
        {false, full.with({"--clear-scores", "--clear-scores"}), 2, "--clear-scores is given twice"},
        {false, full.with({"--everything"}), 2, "unknown option '--everything'"},
        {false, {"--file", "CLUB.TNT"}, 2, "--data is missing"},
        {false,
         {"--data", (full.dir.path() / "nowhere").string(), "--file", "CLUB.TNT"},
         1,
         "no data folder"},
        {false, {"--data", full.dir.path().string(), "--file", "OTHER.TNT"}, 1, "File Not Found!"},
        {true, full.with({}), 2, "--player is missing"},
        {true, full.with({"--player", ",ALAN"}), 2, "needs a last name"},
        {true, full.with({"--player", "ZORN"}), 1, "no player ZORN"},
    };
    for (const Case& c : cases) {
        const CommandRun bad = run(c.history ? "history" : "close-out", c.args);
        EXPECT_EQ(bad.code, c.code) << c.says;
        EXPECT_NE(bad.err.find(c.says), std::string::npos) << bad.err;
    }
    // None of the refused or mistaken runs wrote to the file.
    EXPECT_EQ(full.dir.read("CLUB.TNT"), before);
}

TEST(CliSeason, ASeasonTableRanksFullSeasonsFirst)
{
    // Three rounds closed out one by one: ADAMS 80 + 82 + 79, BAKER 78 + 81
    // (missed the second), COLE a nine of 36, then 77 + 80.
    Folder folder;
    {
        Workspace ws(folder.dir.path());
        EXPECT_TRUE(ws.openTournamentFile("CLUB.TNT"));
        // COLE becomes record 3, after ADAMS and BAKER.
        EXPECT_TRUE(ws.appendPlayer(
            test::makePlayer({.last = "COLE", .first = "CARL", .course = 1, .inCompetition = "Y"})));
    }
    // A card of `holes` holes adding up to `total` (0: no card).
    const auto card = [](Player& p, int total, int holes) {
        p.gross_hole_scores.fill(0);
        for (int h = 0; h < holes; ++h)
            p.gross_hole_scores[static_cast<std::size_t>(h)] =
                static_cast<std::int16_t>(total / holes + (h < total % holes ? 1 : 0));
        p.gross_total = total;
        p.net_total = total;
    };
    // Indexed as [round][player][total, holes]; {0, 0} is a round with no card.
    const int rounds[3][3][2] = {
        {{80, 18}, {78, 18}, {36, 9}}, {{82, 18}, {0, 0}, {77, 18}}, {{79, 18}, {81, 18}, {80, 18}}};
    for (const auto& round : rounds) {
        {
            Workspace ws(folder.dir.path());
            EXPECT_TRUE(ws.openTournamentFile("CLUB.TNT"));
            for (int n = 1; n <= 3; ++n) {
                Player p = ws.playerAt(n);
                p.in_competition = "Y";
                card(p, round[n - 1][0], round[n - 1][1]);
                EXPECT_TRUE(ws.writePlayer(n, p));
            }
        }
        // Each round is added to the season and cleared before the next round's cards are written.
        const CommandRun closed = run("close-out", folder.with({"--add-to-season", "--clear-scores"}));
        ASSERT_EQ(closed.code, 0) << closed.err;
    }
    EXPECT_EQ(folder.player(3).short_rounds, 1); // the nine of round 1
    EXPECT_EQ(folder.player(2).short_rounds, 0); // a missed round is no short card

    const CommandRun page =
        run("report", folder.with({"--competition", "standard", "--sort", "gross", "--grouping", "multi",
                                   "--flight", "total", "--to", "grid"}));
    ASSERT_EQ(page.code, 0) << page.err;
    // ADAMS has all three rounds, 80 + 82 + 79 = 241, and ranks first. BAKER (78 + 81 = 159) and
    // COLE (36 + 77 + 80 = 193) each count 2 of 3 rounds; COLE's nine counts in the sum but not as
    // a round.
    EXPECT_EQ(page.out, "Gross Sort - Standard-M  Total Field\n"
                        "GR\tNT\tPlayer's Name\tIC\tGR\tHC\tNT\n"
                        "1\t\t ADAMS ALAN\tY\t241\t\t241\n"
                        "2\t\t BAKER BETH\tY 2 OF 3 ROUNDS\t159\t\t159\n"
                        "3\t\t COLE CARL\tY 2 OF 3 ROUNDS\t193\t\t193\n");
}
