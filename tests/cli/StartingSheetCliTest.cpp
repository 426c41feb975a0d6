/*
 * Runs the starting-sheet command in process through cli::runCommand and checks its exit code and
 * both output streams. sheet prefixes every run with the club's data folder and CLUB.TNT, and
 * arranged first runs the groups command so that the sheet has groups to print. The tests check
 * three things: malformed options exit 2 with a usage text, a tournament file without players
 * exits 1, and each of the four destinations (html, text, grid, pdf) gives its expected output.
 */
#include "cli/CommandFrame.h"

#include "tests/groupings/GroupingsFixture.h"
#include "tests/support/Widgets.h"

#include <gtest/gtest.h>

#include <sstream>

namespace fairlog {
namespace {

// The exit code of one run, with everything it wrote to standard output and to the error stream.
struct SheetRun {
    int code = 0;
    std::string out;
    std::string err;
};

// Each case passes only the options under test; args is taken by value and appended after the four
// fixed arguments, so the data folder and file always come first.
SheetRun sheet(const test::GroupingsClub& club, std::vector<std::string> args)
{
    std::vector<std::string> all = {"--data", club.dir.path().string(), "--file", "CLUB.TNT"};
    all.insert(all.end(), args.begin(), args.end());
    std::ostringstream out, err;
    SheetRun r;
    r.code = cli::runCommand("starting-sheet", all, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

// Six players by handicap in groups of four: P06 .. P03, then P02 and P01.
void arranged(test::GroupingsClub& club)
{
    // Six players are added, then the groups command arranges them by handicap; a non-zero exit
    // fails with the command's own error text attached.
    club.addField(6);
    std::ostringstream out, err;
    ASSERT_EQ(
        cli::runCommand("groups",
                        {"--data", club.dir.path().string(), "--file", "CLUB.TNT", "--arrange", "handicap"},
                        out, err),
        0)
        << err.str();
}

TEST(StartingSheetCommand, UsageErrorsExitTwoAndAnEmptyFileIsRefused)
{
    test::GroupingsClub club;
    club.addField(2);
    // Each list is wrong in one way: no destination, an unknown destination, a first date field of
    // 13, a date with too few fields, an event spanning two lines, an unaccepted colour value and
    // a destination given twice.
    const std::vector<std::vector<std::string>> wrong = {
        {},
        {"--to", "fax"},
        {"--to", "html", "--date", "13-01-26"},
        {"--to", "html", "--date", "0704"},
        {"--to", "html", "--event", "TWO\nLINES"},
        {"--to", "html", "--colour", "red"},
        {"--to", "html", "--to", "text"},
    };
    for (const auto& args : wrong) {
        const SheetRun r = sheet(club, args);
        // The last argument labels a failing case, and the empty list has none to show.
        EXPECT_EQ(r.code, 2) << (args.empty() ? "" : args.back());
        EXPECT_NE(r.err.find("Usage:"), std::string::npos) << r.err;
    }
    // The message for 13-01-26 names the range 01 to 12, so the first date field is read as the
    // month.
    EXPECT_NE(sheet(club, {"--to", "html", "--date", "13-01-26"}).err.find("month 01 to 12"),
              std::string::npos);

    // A second club to which no players are added, so its CLUB.TNT holds nobody and the command
    // refuses with exit 1.
    test::GroupingsClub empty;
    const SheetRun r = sheet(empty, {"--to", "html"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "fairlog-cli starting-sheet: CLUB.TNT holds no players\n");
}

TEST(StartingSheetCommand, EveryDestination)
{
    // The application object supplies the fonts that the pdf destination needs.
    test::uiApp();
    test::GroupingsClub club;
    arranged(club);

    const SheetRun html = sheet(club, {"--event", "spring open", "--date", "07-04-26", "--to", "html"});
    ASSERT_EQ(html.code, 0) << html.err;
    // The html destination writes Groups.htm into the data folder and prints only that path on
    // standard output.
    EXPECT_EQ(html.out, (club.dir.path() / "Groups.htm").string() + "\n");
    const std::string page = club.dir.read("Groups.htm");
    // The event is printed in upper case, padded with non-breaking spaces before the date, and the
    // header lines end in CR LF.
    EXPECT_NE(page.find("\r\nSPRING OPEN&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp; DATE: 07-04-26\r\n"),
              std::string::npos);
    // With six players in groups of four, group 2 starts at 06:08 AM, eight minutes after group 1
    // at 06:00 AM.
    EXPECT_NE(page.find(R"(06:08 AM"  GROUP"  2)"), std::string::npos);

    const SheetRun text = sheet(club, {"--event", "CLUB DAY", "--to", "text"});
    ASSERT_EQ(text.code, 0) << text.err;
    // Only the text up to the end of the first group's line is compared, so later lines can change
    // without breaking this check.
    EXPECT_EQ(text.out.substr(0, text.out.find("\n", text.out.find("06:00 AM"))),
              "   FAIRLOG  CLUB DAY\n"
              "   NAME                        FLT  HC INDEX IC\n"
              "   ----                        ---  -- ----- --\n"
              "   06:00 AM  GROUP  1");

    const SheetRun grid = sheet(club, {"--to", "grid"});
    ASSERT_EQ(grid.code, 0) << grid.err;
    // The grid destination writes tab-separated columns, with the group number padded to width and
    // followed by its start time.
    EXPECT_NE(grid.out.find("\t\t            GROUP   2  06:08 AM\t"), std::string::npos) << grid.out;

    const std::string pdf = (club.dir.path() / "sheet.pdf").string();
    // A "pdf:" prefix carries the file path; the test only checks that the file exists and is not
    // empty.
    const SheetRun printed = sheet(club, {"--to", "pdf:" + pdf});
    ASSERT_EQ(printed.code, 0) << printed.err;
    EXPECT_TRUE(std::filesystem::file_size(pdf) > 0);
}

} // namespace
} // namespace fairlog
