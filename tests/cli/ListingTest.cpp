/*
 * Runs the "listing" command over a three-player club and checks each kind of listing, each
 * selection and each destination: text, a tab-separated grid and a PDF. Club writes the start time
 * and tee interval, adds the players and builds the indexes, so every test starts from the same
 * file. listing() prepends the folder and file, and linesOf() splits output into lines for
 * comparison. Refusals of the data exit 1, usage errors exit 2, and neither writes to standard
 * output.
 */
#include "cli/CommandFrame.h"

#include "tests/listings/ListingsFixture.h"
#include "tests/support/Widgets.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <sstream>

namespace fairlog::test {
namespace {

struct Club : ListingClub {
    Club()
    {
        // The start is 480 and the interval 10, so group 2 tees off at 490, printed on the label
        // as 08:10 AM.
        ws.settings.start_time = 480;
        ws.settings.tee_interval = 10;
        (void)ws.writeSettings();
        // JOHN SMITH is in flight 2 and group 2. The other two players are added without a flight,
        // and "flight:1" selects just those two.
        add({.last = "SMITH",
             .first = "JOHN",
             .flight = 2,
             .handicap = 12,
             .street = "1 HIGH ST",
             .city = "LAKESIDE",
             .zip = "12345",
             .group = 2});
        add({.last = "ADAMS", .first = "ANNE", .handicap = 5, .street = "2 ELM ST", .group = 1});
        add({.last = "SMITH", .first = "JANE", .handicap = 20, .group = 1, .position = 2});
        // The indexes are built after all the records are added, so the command sees every player.
        index();
    }
};

struct Result {
    int code;
    std::string out;
    std::string err;
};

Result listing(const Club& club, std::vector<std::string> args)
{
    std::vector<std::string> all = {"--data", club.dir.path().string(), "--file", "CLUB.TNT"};
    all.insert(all.end(), args.begin(), args.end());
    std::ostringstream out, err;
    const int code = cli::runCommand("listing", all, out, err);
    return {code, out.str(), err.str()};
}

// getline drops each newline; a last line without one is still kept.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    return lines;
}

TEST(ListingCommand, TheScreensPrintoutsAsTextAndGrid)
{
    Club club;
    const Result text = listing(club, {"--kind", "alphabetical", "--select", "all", "--to", "text"});
    ASSERT_EQ(text.code, 0) << text.err;
    const auto lines = linesOf(text.out);
    // Seven lines for three players. The first line is the club heading, the fourth is ADAMS, and
    // the last is the total.
    ASSERT_EQ(lines.size(), 7u);
    // rfind from position 0 returns 0 only when the line starts with the prefix.
    EXPECT_EQ(lines[0].rfind("   LAKESIDE GOLF CLUB  ", 0), 0u);
    EXPECT_EQ(lines[3], "   ADAMS ANNE                    1   5        Y");
    EXPECT_EQ(lines[6], "   Total - 3");

    const Result grid = listing(club, {"--kind", "handicap", "--select", "flight:1", "--to", "grid"});
    ASSERT_EQ(grid.code, 0) << grid.err;
    // Grid columns are tab-separated, so empty fields show as adjacent tabs.
    EXPECT_NE(grid.out.find("\t\t1 ADAMS ANNE        \tY\t\t5\t"), std::string::npos) << grid.out;
    EXPECT_NE(grid.out.find("Total - 2  "), std::string::npos);

    const Result label = listing(
        club, {"--kind", "handicap-labels", "--select", "player:smith,john", "--size", "5", "--to", "text"});
    ASSERT_EQ(label.code, 0) << label.err;
    EXPECT_EQ(label.out, "\n   GROUP #2 08:10 AM\n   JOHN SMITH\n   HANDICAP 12\n");

    const Result summary = listing(club, {"--kind", "summary", "--select", "flight:2", "--to", "text"});
    ASSERT_EQ(summary.code, 0) << summary.err;
    EXPECT_EQ(linesOf(summary.out).at(1),
              "     JOHN       SMITH          ESC: 0  GAMES:    HCINDEX:        HCAP: 12");
}

// Each case checks its exit code, a phrase on the error stream and an empty standard output.
TEST(ListingCommand, RefusalsAndUsageErrors)
{
    Club club;
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* says;
    };
    const Case cases[] = {
        {{"--kind", "alphabetical", "--select", "flight:0", "--to", "text"}, 1, "No Flight Entered"},
        {{"--kind", "handicap-labels", "--select", "player:SMITH", "--to", "text"},
         1,
         "more than one player"},
        {{"--kind", "summary", "--select", "player:NOBODY", "--to", "text"}, 1, "no player named NOBODY"},
        {{"--kind", "summary", "--select", "all-flights", "--to", "text"}, 2, "all-flights goes with"},
        {{"--kind", "mailing", "--select", "all", "--to", "grid"}, 2, "go to the grid"},
        {{"--kind", "alphabetical", "--select", "all", "--double-space", "--to", "grid"},
         2,
         "--double-space"},
        {{"--kind", "alphabetical", "--select", "player:SMITH,JOHN", "--to", "text"}, 2, "player: goes with"},
        {{"--kind", "mailing", "--select", "all", "--size", "11", "--to", "text"}, 2, "--size takes 1 to 10"},
        {{"--kind", "summary", "--select", "all", "--size", "2", "--to", "text"}, 2, "--size goes with"},
        {{"--kind", "labels", "--select", "all", "--to", "text"}, 2, "unknown kind"},
        {{"--kind", "summary", "--select", "all"}, 2, "--to is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        const Result r = listing(club, c.args);
        EXPECT_EQ(r.code, c.code);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
}

TEST(ListingCommand, LabelsToAPdf)
{
    // The widget application must exist before a PDF can be rendered.
    uiApp();
    Club club;
    const std::string pdf = (club.dir / "labels.pdf").string();
    const Result r = listing(club, {"--kind", "mailing", "--select", "all", "--to", "pdf:" + pdf});
    ASSERT_EQ(r.code, 0) << r.err;
    std::string text;
    // With -layout, pdftotext keeps labels printed side by side on one line of text.
    if (FILE* p = ::popen(("pdftotext -layout '" + pdf + "' -").c_str(), "r")) {
        char buf[4096];
        while (std::size_t n = std::fread(buf, 1, sizeof buf, p))
            text.append(buf, n);
        ::pclose(p);
    }
    // Two across: ADAMS on the left, SMITH on the right; SMITH JANE has no street.
    const auto lines = linesOf(text);
    // Finds the line holding the left-hand label's name; the right-hand label must be on that same
    // line.
    const auto names = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("ANNE ADAMS") != std::string::npos;
    });
    ASSERT_NE(names, lines.end()) << text;
    EXPECT_NE(names->find("JOHN SMITH"), std::string::npos);
    EXPECT_EQ(text.find("JANE"), std::string::npos);
    EXPECT_NE(text.find("LAKESIDE"), std::string::npos);
}

} // namespace
} // namespace fairlog::test
