// fairlog-cli report with "Multiple Rounds" and the round robin, on a
// demonstration club of its own (two rounds stored, a round-robin round set).

#include "cli/CommandFrame.h"
#include "cli/Demo.h"
#include "data/Startup.h"
#include "data/Workspace.h"
#include "tests/support/TempDir.h"
#include "tests/support/Widgets.h"

#include <cstdio>

#include <gtest/gtest.h>
#include <sstream>

using namespace fairlog;

namespace {

// Exit code with everything the command wrote to its output and error streams, captured in memory.
struct Outcome {
    int code;
    std::string out;
    std::string err;
};

// Each test gets a fresh demo club in its own temporary folder, prepared the same way before the
// test body runs.
class SeasonReport : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(cli::createDemoClub(dir.path()), "");
        // Two close-outs with --add-to-season store two rounds in the season totals, which the
        // "multi" grouping reports read.
        for (int i = 0; i < 2; ++i)
            ASSERT_EQ(command("close-out", {"--add-to-season"}).code, 0);
        // Arranges round 1 as a round robin over the first eight records; the robin tests below
        // report on these groups.
        ASSERT_EQ(command("groups", {"--arrange", "robin", "--total", "8", "--round", "1"}).code, 0);
    }

    // Runs the command in this process, with --data and --file CLUB.TNT placed before the test's
    // own options.
    Outcome command(const std::string& name, std::vector<std::string> args)
    {
        std::vector<std::string> all = {"--data", dir.path().string(), "--file", "CLUB.TNT"};
        all.insert(all.end(), args.begin(), args.end());
        std::ostringstream out, err;
        const int code = cli::runCommand(name, all, out, err);
        return {code, out.str(), err.str()};
    }

    Outcome report(std::vector<std::string> args) { return command("report", std::move(args)); }

    // robin_total of the first eight records.
    std::vector<float> totals()
    {
        // A new Workspace reopens the file on each call, so the totals are read back after a
        // command has written them.
        Workspace ws(dir.path());
        EXPECT_TRUE(ws.openTournamentFile("CLUB.TNT"));
        std::vector<float> t;
        // Records are counted from 1, so this reads records 1 to 8, the players in the robin
        // groups.
        for (int r = 1; r <= 8; ++r)
            t.push_back(ws.playerAt(r).robin_total);
        return t;
    }

    test::TempDir dir;
};

TEST_F(SeasonReport, MultipleRoundsWritesTheSeasonPage)
{
    const Outcome run = report({"--competition", "standard", "--sort", "gross", "--grouping", "multi",
                                "--flight", "total", "--to", "html"});
    ASSERT_EQ(run.code, 0) << run.err;
    // For an html report the output stream holds only the path of the page written, followed by a
    // newline.
    EXPECT_EQ(run.out, (dir.path() / "Standard-M  G.htm").string() + "\n");
    EXPECT_NE(dir.read("Standard-M  G.htm").find("STANDARD-M "), std::string::npos);

    // A text report goes to the output stream instead, with its heading in it.
    const Outcome text = report({"--competition", "hidden", "--sort", "grossnet", "--grouping", "multi",
                                 "--flight", "all", "--to", "text"});
    ASSERT_EQ(text.code, 0) << text.err;
    EXPECT_NE(text.out.find("   HIDDEN HOLE-M ALL FLIGHTS  "), std::string::npos) << text.out;
}

TEST_F(SeasonReport, RobinAddsToTotalsOnceUnlessToldYes)
{
    const std::vector<std::string> grouped = {"--competition", "robin",    "--sort", "net",  "--grouping",
                                              "groups",        "--flight", "total",  "--to", "grid"};
    auto with = [&grouped](std::vector<std::string> extra) {
        std::vector<std::string> all = grouped;
        all.insert(all.end(), extra.begin(), extra.end());
        return all;
    };
    Outcome run = report(with({"--add-to-totals"}));
    ASSERT_EQ(run.code, 0) << run.err;
    // rfind with position 0 can only match at the start, so the check is that the output begins
    // with this heading.
    EXPECT_EQ(run.out.rfind(" Net  Round Robin Grouped\nPT\tTP\tPlayer's Name", 0), 0u) << run.out;
    const std::vector<float> once = totals();
    float sum = 0;
    for (float t : once)
        sum += t;
    EXPECT_EQ(sum, 4.0f); // four pairs, one point each

    // A second add without --yes is refused with exit code 1, and the totals are left as they
    // were.
    run = report(with({"--add-to-totals"}));
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("added to the totals already"), std::string::npos) << run.err;
    EXPECT_EQ(totals(), once);

    // With --yes the same points are added again, so each total doubles; a player with 1.0 now has
    // 2.0.
    run = report(with({"--add-to-totals", "--yes"}));
    ASSERT_EQ(run.code, 0) << run.err;
    std::vector<float> twice = once;
    for (float& t : twice)
        t *= 2;
    EXPECT_EQ(totals(), twice);

    // Without the box the points are stored and the totals stay.
    run = report(grouped);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(totals(), twice);
}

TEST_F(SeasonReport, RobinPrintsToPdf)
{
    test::uiApp();
    const std::string pdf = (dir.path() / "robin.pdf").string();
    const Outcome run = report({"--competition", "robin", "--sort", "gross", "--grouping", "groups",
                                "--flight", "total", "--to", "pdf:" + pdf});
    ASSERT_EQ(run.code, 0) << run.err;
    std::string text;
    // If popen returns null the text stays empty, and every check below fails with the empty text
    // shown.
    if (FILE* p = ::popen(("pdftotext -layout '" + pdf + "' -").c_str(), "r")) {
        char buf[4096];
        // fread returns 0 at the end of the stream, which ends the loop.
        while (std::size_t n = std::fread(buf, 1, sizeof buf, p))
            text.append(buf, n);
        ::pclose(p);
    }
    EXPECT_NE(text.find("LAKESIDE GOLF CLUB"), std::string::npos) << text;
    EXPECT_NE(text.find("ROUND ROBIN GROUPED"), std::string::npos) << text;
    EXPECT_NE(text.find("SCR HC PTS"), std::string::npos) << text;
    EXPECT_NE(text.find("1.0"), std::string::npos) << text;
}

TEST_F(SeasonReport, RobinHtmlPrintsAndUsageIsChecked)
{
    const Outcome run = report({"--competition", "robin", "--sort", "gross", "--grouping", "multi",
                                "--flight", "total", "--to", "html"});
    ASSERT_EQ(run.code, 0) << run.err;
    // A robin html report writes its page to the output stream, so the output begins with the
    // heading rather than a file path.
    EXPECT_EQ(run.out.rfind(" LAKESIDE GOLF CLUB  GROSS  ROUND ROBIN TOTALS     ", 0), 0u) << run.out;

    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // Usage errors exit with code 2: robin needs the groups or multi grouping, --add-to-totals is
    // only for robin, and --yes may be given once.
    const Case cases[] = {
        {{"--competition", "robin", "--sort", "net", "--grouping", "individual", "--flight", "total", "--to",
          "grid"},
         "groups or multi"},
        {{"--competition", "standard", "--sort", "net", "--grouping", "multi", "--flight", "total", "--to",
          "grid", "--add-to-totals"},
         "for --competition robin"},
        {{"--competition", "robin", "--sort", "net", "--grouping", "groups", "--flight", "total", "--to",
          "grid", "--yes", "--yes"},
         "given twice"},
    };
    for (const Case& c : cases) {
        const Outcome bad = report(c.args);
        EXPECT_EQ(bad.code, 2) << c.says;
        EXPECT_NE(bad.err.find(c.says), std::string::npos) << bad.err;
    }
}

} // namespace
