/*
 * Runs the close-out and history commands on a folder set to one handicap method and checks what
 * they print and what they store. Folder writes the settings, one course and one player, ADAMS,
 * with today's round and a chosen history of differentials. with() prepends the folder and file to
 * a command's options. adams() reopens the file to read back what a command stored. Every case
 * builds its own Folder, so no run sees another's changes.
 */
#include "cli/CommandFrame.h"

#include "data/Records.h"
#include "data/Startup.h"
#include "data/Workspace.h"
#include "tests/support/Players.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace fairlog;

namespace {

// A folder on the World Handicap System (or the legacy method) with one
// course, men 70.0 / 113, par 72, and CLUB.TNT holding ADAMS: a round of
// fives today and a history of the differentials given.
struct Folder {
    test::TempDir dir;

    // start_load must report no error before the settings are changed and written.
    Folder(const char* methodFlag, const std::vector<float>& history)
    {
        Workspace ws(dir.path());
        EXPECT_EQ(start_load(ws), "");
        ws.settings.calc_handicaps = "Y";
        ws.settings.allow_stats = "N";
        ws.settings.method_flag = methodFlag;
        EXPECT_TRUE(ws.writeSettings());
        Course c;
        c.course_name = "PINE VALLEY";
        c.men_ratings[2] = 70.0f;
        c.men_slopes[2] = 113;
        c.men_pars.fill(4);
        for (std::size_t h = 0; h < 18; ++h)
            c.men_hcp_holes[h] = static_cast<std::int16_t>(h < 9 ? 2 * h + 1 : 2 * (h - 9) + 2);
        EXPECT_TRUE(ws.appendCourse(c));
        EXPECT_TRUE(ws.openTournamentFile("CLUB.TNT"));
        Player a =
            test::makePlayer({.last = "ADAMS", .first = "ALAN", .handicap = 20, .index = 18.0f, .course = 1});
        // Eighteen fives make the 90 stored as the gross total.
        a.gross_hole_scores.fill(5);
        a.gross_total = 90;
        a.round_date = "06-14-26";
        // The history fills from slot 0 in the order given, each row scoring 90 with 30 putts.
        for (std::size_t i = 0; i < history.size(); ++i) {
            a.hist_scores[i] = 90;
            a.hist_differentials[i] = history[i];
            a.hist_putts[i] = 30;
            // The day counts down from 07 to 01 and then starts again. For example i = 0 gives
            // 06-07-26, i = 6 gives 06-01-26 and i = 7 gives 06-07-26 once more.
            a.hist_dates[i] = "06-0" + std::to_string(7 - i % 7) + "-26";
        }
        // The posted count equals the number of history rows filled.
        a.scores_posted = static_cast<std::int16_t>(history.size());
        EXPECT_TRUE(ws.appendPlayer(a));
    }

    std::vector<std::string> with(std::vector<std::string> args) const
    {
        std::vector<std::string> all = {"--data", dir.path().string(), "--file", "CLUB.TNT"};
        all.insert(all.end(), args.begin(), args.end());
        return all;
    }

    // A fresh Workspace reads what the command wrote to the file, not what the constructor held in
    // memory.
    Player adams() const
    {
        Workspace ws(dir.path());
        EXPECT_TRUE(ws.openTournamentFile("CLUB.TNT"));
        return ws.playerAt(1);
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

TEST(CliHandicapMethod, CloseOutTakesTheDaysPcc)
{
    // The flag and --pcc options for one run. The expected differential of the new first history
    // row. The warning expected on the error stream, or none.
    struct Case {
        const char* flag;
        std::vector<std::string> pcc;
        float differential; // of 90 on 70.0 / 113
        const char* note;
    };
    // Under "W", 90 on 70.0 / 113 gives 90 - 70 = 20, and a PCC of +2 brings it to 18. Under "Y"
    // the option is accepted with a warning, and the differential stays 20.
    for (const Case& c :
         {Case{"W", {"--pcc", "+2"}, 18.0f, nullptr}, Case{"W", {}, 20.0f, nullptr},
          Case{"Y", {"--pcc", "1"}, 20.0f, "--pcc counts only under the World Handicap System"}}) {
        Folder folder(c.flag, {});
        std::vector<std::string> args = {"--clear-scores", "--post"};
        args.insert(args.end(), c.pcc.begin(), c.pcc.end());
        const CommandRun r = run("close-out", folder.with(args));
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.out, "Done\n");
        // The posted round becomes history row 0.
        EXPECT_FLOAT_EQ(folder.adams().hist_differentials[0], c.differential) << c.flag;
        if (c.note) {
            EXPECT_NE(r.err.find(c.note), std::string::npos) << r.err;
        } else {
            EXPECT_EQ(r.err, "");
        }
    }
    // Out of range (4, -2), not whole (1.5) and not a number (x): each is a usage error.
    for (const char* bad : {"4", "-2", "1.5", "x"}) {
        Folder folder("W", {});
        const CommandRun r = run("close-out", folder.with({"--clear-scores", "--post", "--pcc", bad}));
        EXPECT_EQ(r.code, 2) << bad;
        EXPECT_NE(r.err.find("--pcc takes a whole number from -1 to +3"), std::string::npos) << r.err;
        // The gross total is still 90, so --clear-scores did not run; the option is checked before
        // any change.
        EXPECT_DOUBLE_EQ(folder.adams().gross_total, 90.0) << bad; // nothing done
    }
}

TEST(CliHandicapMethod, HistoryMarksTheCountingRowsAndSaysHow)
{
    // Twelve differentials: the lowest four (10.0, 11.0, 12.5, 13.0) count.
    Folder folder("W", {15.0f, 10.0f, 16.0f, 11.0f, 17.0f, 18.0f, 12.5f, 19.0f, 20.0f, 13.0f, 21.0f, 22.0f});
    const CommandRun h = run("history", folder.with({"--player", "ADAMS"}));
    EXPECT_EQ(h.code, 0) << h.err;
    std::string expected = "Display/Edit Scores and Handicaps: ADAMS ALAN\n"
                           " Row  Date        Differ  Score  Putts\n"
                           "   1  06-07-26        15     90     30\n"
                           "   2  06-06-26        10     90     30  *\n"
                           "   3  06-05-26        16     90     30\n"
                           "   4  06-04-26        11     90     30  *\n"
                           "   5  06-03-26        17     90     30\n"
                           "   6  06-02-26        18     90     30\n"
                           "   7  06-01-26      12.5     90     30  *\n"
                           "   8  06-07-26        19     90     30\n"
                           "   9  06-06-26        20     90     30\n"
                           "  10  06-05-26        13     90     30  *\n"
                           "  11  06-04-26        21     90     30\n"
                           "  12  06-03-26        22     90     30\n";
    // Rows 13 to 20 are printed empty, so the table always shows twenty rows.
    for (int row = 13; row <= 20; ++row)
        expected += "  " + std::to_string(row) + "\n";
    // (10 + 11 + 12.5 + 13) / 4 = 46.5 / 4 = 11.625. The first figure shows two places (11.63) and
    // the result one (11.6).
    expected += "Avg. Score  90\n"
                "Avg. Putts  30\n"
                "Games       12\n"
                "ESC         10\n"
                "average of the lowest 4 of 12 = 11.63 \u2192 11.6\n";
    EXPECT_EQ(h.out, expected);
}
