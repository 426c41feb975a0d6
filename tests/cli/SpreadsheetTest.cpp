/*
 * Tests the export and import commands against a demo club of 40 players, run in this process.
 * Export writes player and score spreadsheets and prints the paths it wrote. Import reads a
 * spreadsheet, prints a summary of rows added, updated and skipped, and exits 1 when any row was
 * skipped or the import was refused, 0 when every row went in, and 2 for usage mistakes. Every
 * refused run is checked to leave CLUB.TNT byte for byte as it was.
 */
#include "cli/CommandFrame.h"
#include "cli/Demo.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>

using namespace fairlog;

namespace {

struct Outcome {
    int code;
    std::string out;
    std::string err;
};

Outcome run(const std::string& command, std::vector<std::string> args)
{
    std::ostringstream out, err;
    const int code = cli::runCommand(command, args, out, err);
    return {code, out.str(), err.str()};
}

} // namespace

TEST(CliSpreadsheet, ExportThenImportWithASkippedRow)
{
    test::TempDir dir;
    ASSERT_EQ(cli::createDemoClub(dir.path()), "");
    const std::string data = dir.path().string();
    const std::string players = (dir / "players.csv").string();
    const std::string scores = (dir / "scores.csv").string();

    Outcome r =
        run("export", {"--data", data, "--file", "CLUB.TNT", "--players", players, "--scores", scores});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, players + "\n" + scores + "\n");
    // The first 13 characters are a three-byte prefix followed by the ten characters of "Last
    // Name,".
    EXPECT_EQ(dir.read("players.csv").substr(0, 13), "\xEF\xBB\xBFLast Name,");
    // 40 players, 37 of them with a score.
    const std::string exported = dir.read("players.csv");
    // One header line plus one line per row: 40 players give 41 lines, and 37 scored players give
    // 38.
    EXPECT_EQ(std::count(exported.begin(), exported.end(), '\n'), 41);
    const std::string scored = dir.read("scores.csv");
    EXPECT_EQ(std::count(scored.begin(), scored.end(), '\n'), 38);

    // Semicolon separators, decimal commas and CRLF line endings. One name is new, one matches a
    // player already in the file, and one index is no number.
    dir.write("new.csv", "Surname;First name;HCP Index;Gender\r\nNewman;Nina;18,2;F\r\nAbbott;Alan;9,0;M\r\n"
                         "Oddone;Otto;lots;M\r\n");
    const std::string before = dir.read("CLUB.TNT");
    const std::vector<std::string> importArgs = {"--data",   data,     "--file",
                                                 "CLUB.TNT", "--from", (dir / "new.csv").string()};
    const std::string summary = (dir / "new.csv").string() +
                                ": 3 rows, semicolon separated, UTF-8\n"
                                "Added 1, updated 1, skipped 1.\n"
                                "Line 4: skipped: index \"lots\" is not a number from -10.0 to 54.0\n";
    std::vector<std::string> dry = importArgs;
    dry.push_back("--dry-run");
    // A skipped row makes even the dry run exit 1, with the same summary and the file untouched.
    r = run("import", dry);
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, summary + "Dry run: the tournament file is unchanged.\n");
    EXPECT_EQ(dir.read("CLUB.TNT"), before);

    r = run("import", importArgs);
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, summary);
    // The file grows by 1562 bytes for the one player added, the same growth as the forced import
    // at the end.
    EXPECT_EQ(dir.read("CLUB.TNT").size(), before.size() + 1562);

    // Everything imported cleanly: exit 0.
    dir.write("clean.csv", "Last Name,First Name\nNewman,Nina\n");
    r = run("import", {"--data", data, "--file", "CLUB.TNT", "--from", (dir / "clean.csv").string()});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, (dir / "clean.csv").string() +
                         ": 1 row, comma separated, UTF-8\nAdded 0, updated 1, skipped 0.\n");
}

TEST(CliSpreadsheet, RefusesWhatItCannotDo)
{
    test::TempDir dir;
    ASSERT_EQ(cli::createDemoClub(dir.path()), "");
    const std::string data = dir.path().string();
    // With the demonstration's 40, one player more than a tournament file holds.
    std::string many = "Last Name,First Name\n";
    // 32767 − 40 + 1 = 32728 rows, one more than the file can take next to the demo club's 40.
    for (int i = 1; i <= 32767 - 40 + 1; ++i)
        many += "Player" + std::to_string(i) + ",Pat\n";
    dir.write("many.csv", many);
    struct Case {
        std::string command;
        std::vector<std::string> args;
        int code;
        std::string err;
    };
    const std::vector<Case> cases = {
        {"import", {"--data", data, "--file", "CLUB.TNT"}, 2, "fairlog-cli import: --from is missing\n"},
        {"import", {"--data", data, "--from", "x.csv"}, 2, "fairlog-cli import: --file is missing\n"},
        {"import",
         {"--data", data, "--file", "CLUB.TNT", "--from", "x.csv", "--overwrite"},
         2,
         "fairlog-cli import: unknown option '--overwrite'\n"},
        {"export",
         {"--data", data, "--file", "CLUB.TNT"},
         2,
         "fairlog-cli export: --players or --scores is missing\n"},
        {"import",
         {"--data", data, "--file", "NONE.TNT", "--from", (dir / "tntnet.txt").string()},
         1,
         "fairlog-cli import: NONE.TNT: File Not Found!\n"},
        {"export",
         {"--data", data, "--file", "CLUB.TNT", "--players", (dir / "CLUB.TNT").string()},
         2,
         "fairlog-cli export: CLUB.TNT is one of the club's data files; choose another name\n"},
        {"import",
         {"--data", data, "--file", "CLUB.TNT", "--from", (dir / "many.csv").string()},
         1,
         "fairlog-cli import: the players could not be imported; CLUB.TNT is as it was: CLUB.TNT would hold "
         "more than 32,767 players, the most a tournament file can hold; nothing was changed\n"},
    };
    const std::string before = dir.read("CLUB.TNT");
    for (const auto& c : cases) {
        const Outcome r = run(c.command, c.args);
        EXPECT_EQ(r.code, c.code) << r.err;
        // Only the first line of the error stream is compared with the expected message.
        EXPECT_EQ(r.err.substr(0, r.err.find('\n') + 1), c.err);
    }
    EXPECT_EQ(dir.read("CLUB.TNT"), before);
}

// A quote never closed, or a file that is no text, is refused before
// anything is planned; --force imports the quoted file as it was read.
TEST(CliSpreadsheet, AQuoteNeverClosedOrBytesThatAreNoTextAreRefused)
{
    test::TempDir dir;
    ASSERT_EQ(cli::createDemoClub(dir.path()), "");
    const std::string data = dir.path().string();
    // The quote opened at column 2 of row 2 is never closed, so it takes in the 1000 rows after
    // it: rows 2 to 1002.
    std::string rows = "Last Name,First Name,City\nSmith,\"John,Rye\n";
    for (int i = 0; i < 1000; ++i)
        rows += "Row" + std::to_string(i) + ",Pat,Hove\n";
    dir.write("open.csv", rows);
    // The length 12 is given so the string keeps its embedded zero bytes instead of ending at the
    // first one.
    dir.write("binary.csv", std::string("\x7F"
                                        "ELF\x02\x01\x01\0\0\0\x81\x9D",
                                        12));
    const std::string before = dir.read("CLUB.TNT");
    const std::vector<std::string> args = {"--data", data, "--file", "CLUB.TNT", "--from"};
    const std::string quote =
        "Row 2: a quote opened at column 2 is never closed; rows 2 to 1002 were read as one field";

    auto with = [&](std::vector<std::string> extra) {
        std::vector<std::string> a = args;
        a.insert(a.end(), extra.begin(), extra.end());
        return run("import", a);
    };
    Outcome r = with({(dir / "open.csv").string()});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "fairlog-cli import: " + quote +
                         "; nothing was imported (--force imports the file as it was read)\n");
    // --force does not get past the NUL-byte refusal, which still exits 1.
    r = with({(dir / "binary.csv").string(), "--force"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "fairlog-cli import: " + (dir / "binary.csv").string() +
                         " is not a spreadsheet's text: it holds NUL bytes; nothing was imported\n");
    EXPECT_EQ(dir.read("CLUB.TNT"), before);

    // With --force the unclosed quote is read as one field, so one player is added and its
    // over-long name is cut.
    r = with({(dir / "open.csv").string(), "--force"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, (dir / "open.csv").string() + ": 1 row, comma separated, UTF-8\n" + quote +
                         "\nAdded 1, updated 0, skipped 0.\n"
                         "Line 2: added; First Name cut to 12 characters\n");
    EXPECT_EQ(dir.read("CLUB.TNT").size(), before.size() + 1562);
}
