/*
 * Tests the CSV export against a small club of three players. playersCsv and scoresCsv are
 * compared line by line after the byte-order mark. exportPlayers and exportScores are checked for
 * their messages, for refusing the club's data file names, for leaving an unchanged file in place,
 * and for reporting a folder that does not exist. A last test exports formula-like and
 * leading-zero cells and imports them into an empty file, where they must come back exactly as
 * stored.
 */
#include "data/Indexes.h"
#include "spreadsheet/CsvFile.h"
#include "spreadsheet/ImportPlan.h"
#include "spreadsheet/PlayerColumns.h"
#include "spreadsheet/PlayerExport.h"
#include "tests/support/PlayerFile.h"

#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

using namespace fairlog;
using namespace fairlog::test;

namespace {

// Requires the UTF-8 byte-order mark, skips its 3 bytes and splits on CR LF. A trailing piece
// without CR LF is kept with a "<no CR LF>" marker, so an unterminated last line fails the
// comparison instead of being lost.
std::vector<std::string> linesOf(const std::string& csv)
{
    EXPECT_EQ(csv.rfind("\xEF\xBB\xBF", 0), 0u) << "byte-order mark";
    std::vector<std::string> lines;
    std::size_t at = 3;
    while (at < csv.size()) {
        const std::size_t end = csv.find("\r\n", at);
        if (end == std::string::npos) {
            lines.push_back(csv.substr(at) + "<no CR LF>");
            break;
        }
        lines.push_back(csv.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

// Three players: one with front-nine scores and Callaway values, one with a plus handicap and a
// full round, and one with no scores at all.
struct Club : PlayerFile {
    Club()
    {
        Player p;
        p.last_name = "D\xC9J\xC0";
        p.first_name = "J\xD6RG";
        // The export writes sex 1 as F; the other two players keep the default and come out as M.
        p.sex = 1;
        p.handicap_index = 12.4f;
        p.handicap = 14;
        p.flight = 2;
        p.in_competition = "Y";
        p.street = "1 MAIN ST, APT \"B\"";
        p.city = "RYE";
        p.email = "Jorg@Example.org";
        p.home_course = "LAKESIDE";
        for (int h = 0; h < 18; ++h) {
            // Only the front nine is played; the back nine's zero gross and net scores become
            // empty cells in the scores export.
            p.gross_hole_scores[h] = static_cast<std::int16_t>(h < 9 ? 5 : 0);
            p.net_hole_scores[h] = static_cast<std::int16_t>(h < 9 ? 4 : 0);
        }
        p.net_hole_scores[0] = 0; // a net of 0 on a played hole is a score
        // Totals carry a fraction that the export rounds to whole strokes: 45.0312 becomes 45,
        // 32.0312 becomes 32 and 41.004 becomes 41, while PLUS's 71.97 and 74.97 become 72 and 75.
        p.gross_total = 45.0312;
        p.net_total = 32.0312;
        p.callaway_net = 41.004;
        p.callaway_deduction = 4;
        EXPECT_TRUE(ws.appendPlayer(p));
        Player q;
        q.last_name = "PLUS";
        q.handicap_index = -2.3f;
        q.handicap = -3;
        q.in_competition = "N";
        q.gross_total = 71.97; // "R" subtracts the tie fraction
        q.net_total = 74.97;
        q.gross_hole_scores.fill(4);
        q.net_hole_scores.fill(4);
        // PLUS has a quota gross of 36 and exports its quota net as 0, while DÉJÀ, with no quota,
        // exports both quota cells empty.
        q.quota_gross = 36;
        EXPECT_TRUE(ws.appendPlayer(q));
        Player r;
        r.last_name = "NOSCORE";
        // NOSCORE has no scores, so scoresCsv leaves him out and writes a header and two rows.
        EXPECT_TRUE(ws.appendPlayer(r));
    }
};

} // namespace

TEST(PlayerExport, PlayersWithTheColumnsTheImportReads)
{
    Club club;
    // Quotes are doubled inside the quoted street. An empty text field gives an empty cell. In
    // this export a flight of 0 is blank, yet the scores export writes PLUS's flight as 0.
    // NOSCORE's unset index is blank, while his handicap shows 0.
    EXPECT_EQ(linesOf(playersCsv(club.ws)),
              (std::vector<std::string>{
                  "Last Name,First Name,Sex,Handicap Index,Handicap,Flight,In Competition,Street,City,Zip "
                  "Code,Phone,Email,Home Course",
                  "DÉJÀ,JÖRG,F,12.4,14,2,Y,\"1 MAIN ST, APT \"\"B\"\"\",RYE,,,Jorg@Example.org,LAKESIDE",
                  "PLUS,,M,-2.3,-3,,N,,,,,,",
                  "NOSCORE,,M,,0,,N,,,,,,",
              }));
}

TEST(PlayerExport, ScoresOfScoredPlayersInWholeStrokes)
{
    Club club;
    const auto lines = linesOf(scoresCsv(club.ws));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0],
              "Last Name,First Name,Flight,Handicap,Gross 1,Gross 2,Gross 3,Gross 4,Gross 5,Gross 6,"
              "Gross 7,Gross 8,Gross 9,Gross 10,Gross 11,Gross 12,Gross 13,Gross 14,Gross 15,Gross 16,"
              "Gross 17,Gross 18,Net 1,Net 2,Net 3,Net 4,Net 5,Net 6,Net 7,Net 8,Net 9,Net 10,Net 11,"
              "Net 12,Net 13,Net 14,Net 15,Net 16,Net 17,Net 18,Gross,Net,Callaway Net,Callaway "
              "Deduction,Quota Gross,Quota Net");
    // Hole 1's net 0 is written as 0 because its gross is 5; the back-nine nets, zero with a zero
    // gross, are blank.
    EXPECT_EQ(lines[1], "DÉJÀ,JÖRG,2,14,5,5,5,5,5,5,5,5,5,,,,,,,,,,0,4,4,4,4,4,4,4,4,,,,,,,,,,45,32,41,4,,");
    EXPECT_EQ(lines[2], "PLUS,,0,-3,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,"
                        "72,75,,,36,0");
}

TEST(PlayerExport, WritesOnlyWhatChangedAndNeverOverADataFile)
{
    Club club;
    const auto file = club.dir / "players.csv";
    EXPECT_TRUE(exportPlayers(club.ws, club.dialogs, file));
    // The message counts all three players, NOSCORE included.
    EXPECT_EQ(club.dialogs.lastText(), "3 players written to " + file.string() + ".");
    EXPECT_EQ(club.dir.read("players.csv"), playersCsv(club.ws));
    struct stat first {};
    ::stat(file.c_str(), &first);
    EXPECT_TRUE(exportPlayers(club.ws, club.dialogs, file));
    struct stat second {};
    ::stat(file.c_str(), &second);
    // The inode stays the same only if the file was left in place; replacing it with a newly
    // written file would usually give a new inode.
    EXPECT_EQ(first.st_ino, second.st_ino) << "the same bytes are not written again";

    EXPECT_TRUE(exportScores(club.ws, club.dialogs, club.dir / "scores.csv"));
    EXPECT_EQ(club.dialogs.lastText(),
              "2 scored players written to " + (club.dir / "scores.csv").string() + ".");

    const std::string before = club.dir.read("CLUB.TNT");
    // The names are in mixed case and include a backup and text files. Each must be refused with
    // one message and a false result, and CLUB.TNT is compared afterwards to show nothing was
    // written over it.
    for (const char* name : {"CLUB.TNT", "club.bak", "tntnet.txt", "TNTCRS.TXT"}) {
        club.dialogs.shown.clear();
        EXPECT_FALSE(exportPlayers(club.ws, club.dialogs, club.dir / name));
        EXPECT_EQ(club.dialogs.texts(),
                  std::vector<std::string>{std::string(name) +
                                           " is one of the club's data files; choose another name"});
    }
    EXPECT_EQ(club.dir.read("CLUB.TNT"), before);

    // A folder that does not exist: the failure is told, not a success.
    club.dialogs.shown.clear();
    EXPECT_FALSE(exportScores(club.ws, club.dialogs, club.dir / "missing" / "scores.csv"));
    ASSERT_EQ(club.dialogs.shown.size(), 1u);
    // Comparing rfind at position 0 checks only the beginning of the message, since the system's
    // reason for the failure follows the colon.
    EXPECT_EQ(club.dialogs.lastText().rfind("The file " + (club.dir / "missing" / "scores.csv").string() +
                                                " could not be written: ",
                                            0),
              0u);
}

// What a spreadsheet would run as a formula is written as text, numbers stay
// numbers, and postcodes and phone numbers keep their leading zero; the
// import reads every one of them back as it was.
TEST(PlayerExport, NothingRunsAsAFormulaAndLeadingZerosStay)
{
    PlayerFile f;
    // The stored fields are joined with '|'. The expected cells show the formula guard, quoting
    // around cells holding commas or quotes, the ="..." wrapper on leading zeros ("01234", "0 1
    // 2", "007"), and plain numbers such as "12345" and "0" left alone.
    const std::vector<std::pair<std::string, std::string>> players = {
        // street, city, zip, phone as stored; the exported cells after the name
        {"=HYPERLINK(\"HTTP://X.T\",\"W\")|@SUM(A1)|01234|+44 1234 56",
         "\"'=HYPERLINK(\"\"HTTP://X.T\"\",\"\"W\"\")\",'@SUM(A1),\"=\"\"01234\"\"\",'+44 1234 56"},
        {"-1 CROSS ST|+CITY|12345|0", "'-1 CROSS ST,'+CITY,12345,0"},
        {"-|RYE|0 1 2|007", "'-,RYE,\"=\"\"0 1 2\"\"\",\"=\"\"007\"\"\""},
    };
    // Returns the n-th '|'-separated piece, counting from 0; for the last piece find gives npos,
    // and npos minus at as the length takes the rest of the text.
    auto field = [](const std::string& all, int n) {
        std::size_t at = 0;
        for (int i = 0; i < n; ++i)
            at = all.find('|', at) + 1;
        return all.substr(at, all.find('|', at) - at);
    };
    int n = 0;
    for (const auto& [stored, cells] : players) {
        Player p;
        p.last_name = "P" + std::to_string(++n);
        p.handicap_index = -1.2f; // a plus index
        p.handicap = -1;
        p.street = field(stored, 0);
        p.city = field(stored, 1);
        p.zip_code = field(stored, 2);
        p.phone = field(stored, 3);
        ASSERT_TRUE(f.ws.appendPlayer(p));
    }
    const std::string csv = playersCsv(f.ws);
    const auto lines = linesOf(csv);
    ASSERT_EQ(lines.size(), 4u);
    // Each player row ends in two empty cells for email and home course; the default sex is
    // written as M and the default in-competition value as N.
    for (std::size_t i = 0; i < players.size(); ++i)
        EXPECT_EQ(lines[i + 1], "P" + std::to_string(i + 1) + ",,M,-1.2,-1,,N," + players[i].second + ",,")
            << i;

    PlayerFile back;
    const CsvTable table = readCsv(csv);
    // The plan uses the mapping guessed from the exported header, so this also checks that the
    // export's captions read back as their own columns.
    ASSERT_TRUE(applyImport(back.ws, planImport(back.ws, table, guessMapping(table.header))));
    ASSERT_EQ(count_players(back.ws), 3);
    for (int i = 1; i <= 3; ++i) {
        const Player& p = back.at(i);
        // Stored text is compared trimmed; the result must equal the '|'-joined original for every
        // player.
        EXPECT_EQ(p.street.trimmed() + "|" + p.city.trimmed() + "|" + p.zip_code.trimmed() + "|" +
                      p.phone.trimmed(),
                  players[static_cast<std::size_t>(i - 1)].first)
            << i;
    }
}
