/*
 * Tests the path from a CSV file into the tournament file. readCsv reads the file, guessMapping
 * maps its header, planImport decides for each row whether to add, update or skip it with a note,
 * and applyImport writes the result. The PlayerImport screen wraps these as load and run with its
 * messages. The cases check that an imported row makes the same record the player screen's Add
 * makes, and that exports round-trip. They also cover a file too large to write, which must leave
 * the old file as it was, updates that keep the case of untouched fields, and how the written
 * records are reused afterwards.
 */
#include "data/CodePage.h"
#include "data/NumberText.h"
#include "data/RecordCodec.h"
#include "players/PlayerMaintenance.h"
#include "spreadsheet/ImportPlan.h"
#include "spreadsheet/PlayerExport.h"
#include "spreadsheet/PlayerImport.h"
#include "tests/support/PlayerFile.h"

#include <algorithm>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace fairlog;
using namespace fairlog::test;

namespace {

// Imports `csv` with the columns its header names; returns the summary and notes.
std::vector<std::string> importInto(PlayerFile& f, const std::string& csv)
{
    // Both planning and summary come from the same plan object, so the summary describes exactly
    // what applyImport wrote.
    const CsvTable table = readCsv(csv);
    const ImportPlan plan = planImport(f.ws, table, guessMapping(table.header));
    EXPECT_TRUE(applyImport(f.ws, plan));
    std::vector<std::string> lines = {importSummary(plan)};
    for (const auto& line : importNotes(plan))
        lines.push_back(line);
    return lines;
}

// A record's player fields on one line, text as stored.
std::string describe(const Player& p)
{
    // 64 bytes is enough for the five numeric and flag fields. Text fields are trimmed and
    // converted from Windows-1252 to UTF-8, so the expectations can be written in UTF-8, e.g.
    // "SMITH|ANN|1|0.0|20|1|Y||||||".
    char numbers[64];
    std::snprintf(numbers, sizeof numbers, "%d|%.1f|%d|%d|%s", p.sex, static_cast<double>(p.handicap_index),
                  p.handicap, p.flight, p.in_competition.raw().c_str());
    return cp1252ToUtf8(p.last_name.trimmed() + "|" + p.first_name.trimmed() + "|" + numbers + "|" +
                        p.street.trimmed() + "|" + p.city.trimmed() + "|" + p.zip_code.trimmed() + "|" +
                        p.phone.trimmed() + "|" + p.email.trimmed() + "|" + p.home_course.trimmed());
}

std::vector<std::string> everyone(PlayerFile& f)
{
    std::vector<std::string> out;
    // Records are numbered from 1, in file order.
    for (int n = 1; n <= count_players(f.ws); ++n)
        out.push_back(describe(f.at(n)));
    return out;
}

// Opens the club's settings, its course file and `file` in `ws`, on course 1.
bool openClubFile(Workspace& ws, const std::string& file)
{
    // Settings are opened and read before the course and tournament files, and the first failure
    // returns false. Course 1 is selected only when all three files are open.
    if (!ws.openSettingsFile())
        return false;
    ws.readSettings();
    if (!ws.openCourseFile() || !ws.openTournamentFile(file))
        return false;
    ws.courseNumber = 1;
    return true;
}

struct FileCase {
    const char* name;
    std::string csv;
    std::vector<std::string> summary;
    std::vector<std::string> records;
};

} // namespace

// Awkward files into a file that already holds SMITH ANN (men's slope 125):
// what is added, updated, cut and skipped, and why.
TEST(PlayerImport, AwkwardFiles)
{
    // Twenty-four letters, cut to the 15 that are kept: "WOLFESCHLEGELST".
    const std::string longName = "WOLFESCHLEGELSTEINHAUSEN";
    const std::vector<FileCase> cases = {
        {"semicolons, Windows-1252, decimal comma",
         "Surname;Given name;Hcp. Index;Gender;E-Mail\r\nM\xFCller;J\xF6rg;12,4;M;Jorg@Example.org\r\n"
         "d\xE9j\xE0;\xE9mile;;F;\r\n",
         {"Added 2, updated 0, skipped 0."},
         {"SMITH|ANN|1|0.0|20|1|Y||||||", "MÜLLER|JÖRG|0|12.4|14|1|Y|||||Jorg@Example.org|",
          "DÉJÀ|ÉMILE|1|0.0|0|1|Y||||||"}},
        {"tabs with a byte-order mark, quoted commas and line breaks",
         "\xEF\xBB\xBFLast Name\tFirst Name\tAddress\tTown\tPhone\n"
         "Ng\tLi\t\"12 High St, Flat 2\"\t\"Rye\nEast\"\t555 1234\n",
         {"Added 1, updated 0, skipped 0."},
         {"SMITH|ANN|1|0.0|20|1|Y||||||", "NG|LI|0|0.0|0|1|Y|12 HIGH ST, FLAT 2|RYE EAST||555 1234||"}},
        {"a name alone: the defaults of the player screen",
         "last\nPark\n",
         {"Added 1, updated 0, skipped 0."},
         {"SMITH|ANN|1|0.0|20|1|Y||||||", "PARK||0|0.0|0|1|Y||||||"}},
        {"bad rows are skipped with their line",
         "Last,First,Index,Sex,Flight,In Competition\n"
         ",Nobody,10,M,1,Y\n"
         "Able,Amy,abc,F,,\n"
         "Baker,Ben,54.1,M,,\n"
         "Cole,Cy,10,X,,\n"
         "Dunn,Di,10,F,12,\n"
         "Eyre,Ed,10,M,,maybe\n"
         "\xC5\x81ukasz,Ola,10,F,,\n"
         "\"Fox\nHill\",Fay,-10,F,2,n\n",
         {"Added 1, updated 0, skipped 7.", "Line 2: skipped: no last name",
          "Line 3: skipped: index \"abc\" is not a number from -10.0 to 54.0",
          "Line 4: skipped: index \"54.1\" is not a number from -10.0 to 54.0",
          "Line 5: skipped: sex \"X\" is not M or F",
          "Line 6: skipped: flight \"12\" is not a whole number from 1 to 9",
          "Line 7: skipped: in competition \"maybe\" is not Y or N",
          "Line 8: skipped: Last Name \"Łukasz\" has letters Windows-1252 cannot hold (Ł)"},
         {"SMITH|ANN|1|0.0|20|1|Y||||||", "FOX HILL|FAY|1|-10.0|-10|2|N||||||"}},
        {"too long fields are cut",
         "Last,First,Email\n" + longName + ",Maximiliane Sophie," + std::string(41, 'x') + "@x\n",
         {"Added 1, updated 0, skipped 0.",
          "Line 2: added; Last Name cut to 15 characters, First Name cut to 12 characters, Email cut to 40 "
          "characters"},
         {"SMITH|ANN|1|0.0|20|1|Y||||||",
          "WOLFESCHLEGELST|MAXIMILIANE|0|0.0|0|1|Y|||||" + std::string(40, 'x') + "|"}},
        {"a control character refuses its row, in a column read or not, and is never shown",
         "Last,First,City,Notes\nBell,Bo,Rye\x1B[31m,\nCox,Cy,Rye,\x07\nDay,Di,Rye,\x7F\nEyre,Ed,Rye,ok\n",
         {"Added 1, updated 0, skipped 3.", "Line 2: skipped: City holds a control character (U+001B)",
          "Line 3: skipped: column 4 holds a control character (U+0007)",
          "Line 4: skipped: column 4 holds a control character (U+007F)"},
         {"SMITH|ANN|1|0.0|20|1|Y||||||", "EYRE|ED|0|0.0|0|1|Y||RYE||||"}},
        {"duplicate names update the player, in the file and in the spreadsheet",
         "Last,First,Email,City\nsmith,ann,ann@club.example,\nNew,Nick,,Rye\nNEW,NICK,nick@club.example,\n",
         {"Added 1, updated 2, skipped 0."},
         {"SMITH|ANN|1|0.0|20|1|Y|||||ann@club.example|", "NEW|NICK|0|0.0|0|1|Y|||||nick@club.example|"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh file for each case, with SMITH ANN as record 1, so every case starts from the
        // same records.
        PlayerFile f(125);
        f.addPlayer("SMITH", "ANN", 20, true, 1);
        EXPECT_EQ(importInto(f, c.csv), c.summary);
        EXPECT_EQ(everyone(f), c.records);
        // The name index must grow with every add and stay the same on updates, so its size always
        // equals the player count.
        EXPECT_EQ(static_cast<int>(f.ws.nameIndex.size()), count_players(f.ws));
    }
}

// A row makes the record the player screen's "&Add" makes when the same is
// typed: handicap from the index through the engine with the allowance, the
// index worked back from a handicap typed without one, flights from the limits.
TEST(PlayerImport, RowsBecomePlayersAsAddMakesThem)
{
    // One row of the spreadsheet, written as CSV cell text.
    struct Row {
        int sex;
        const char* index;
        const char* handicap;
        const char* flight;
    };
    // "+1.5" is a plus index written with a plus sign. "\"36,4\"" is a quoted cell holding a
    // decimal comma. A flight of "0" means no flight was typed. {0, "12.4", "30", ""} gives a
    // handicap next to an index; the typed side below never enters that handicap.
    const std::vector<Row> rows = {
        {0, "12.4", "", ""}, {1, "12.4", "", ""}, {0, "", "18", ""},        {0, "12.4", "30", ""},
        {0, "+1.5", "", ""}, {0, "25", "", ""},   {0, "40", "", ""},        {0, "12.4", "", "5"},
        {1, "", "", ""},     {0, "0", "7", ""},   {1, "\"36,4\"", "", "0"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.index) + "/" + r.handicap + "/" + r.flight);
        // Both files get the same men's allowance and flight limits, written to the settings file
        // before the import or the screen reads them.
        auto prepare = [](PlayerFile& f) {
            f.ws.settings.men_pct = 90;
            f.ws.settings.flight_limits = {10, 20, 30, 0, 0, 0, 0, 0, 0};
            EXPECT_TRUE(f.ws.writeSettings());
        };
        // Each row is imported into one file and typed into another with the same two slopes.
        PlayerFile imported(125, 118);
        prepare(imported);
        importInto(imported, std::string("Last,First,Sex,Index,Handicap,Flight\nKING,KAY,") +
                                 (r.sex ? "F" : "M") + "," + r.index + "," + r.handicap + "," + r.flight +
                                 "\n");

        PlayerFile typed(125, 118);
        prepare(typed);
        PlayerMaintenance screen(typed.ws, typed.dialogs);
        screen.open();
        screen.changeSex(r.sex);
        screen.boxes.lastName = "KING";
        screen.boxes.firstName = "KAY";
        std::string index = r.index;
        // The typed side turns the raw cell text into what the index box accepts: a plus sign
        // becomes a minus sign, a decimal comma becomes a point, and the CSV quotes are removed.
        if (!index.empty() && index[0] == '+')
            index = "-" + index.substr(1);
        std::replace(index.begin(), index.end(), ',', '.');
        index.erase(std::remove(index.begin(), index.end(), '"'), index.end());
        screen.boxes.index = index;
        screen.leaveIndex();
        // The handicap box is filled only when the index is 0 or blank, since otherwise the
        // handicap comes from the index.
        if (*r.handicap && leadingNumber(index) == 0) {
            screen.boxes.handicap = r.handicap;
            screen.leaveHandicap();
        }
        // Leaving the flight box untouched lets both sides take the flight from the limits.
        if (*r.flight && std::string(r.flight) != "0")
            screen.boxes.flight = r.flight;
        screen.add();

        ASSERT_EQ(count_players(imported.ws), 1);
        ASSERT_EQ(count_players(typed.ws), 1);
        EXPECT_EQ(describe(imported.at(1)), describe(typed.at(1)));
        // Comparing the encoded bytes also catches differences in fields that describe does not
        // print.
        EXPECT_EQ(encode(imported.at(1)), encode(typed.at(1)));
    }
}

TEST(PlayerImport, UpdatingAScoredPlayerKeepsHisRoundAndNetsFollowTheHandicap)
{
    // The two BROWN BO records share a name, so a row for that name cannot pick one of them.
    PlayerFile f(113);
    f.addPlayer("SMITH", "ANN", 20, true, 1);
    f.addPlayer("BROWN", "BO", 10);
    f.addPlayer("BROWN", "BO", 12);
    Player p = f.at(1);
    p.gross_hole_scores.fill(5);
    p.net_hole_scores.fill(4);
    p.gross_total = 90.03;
    p.net_total = 72.03;
    p.hist_scores[0] = 88;
    // The scored round and the history entry are written to disk before the import, so the update
    // must read them back and keep them.
    ASSERT_TRUE(f.ws.writePlayer(1, p));

    // Index 10.0 on slope 113: handicap 10.
    EXPECT_EQ(importInto(f, "Last,First,Index\nSmith,Ann,10.0\nBrown,Bo,5\n"),
              (std::vector<std::string>{"Added 0, updated 1, skipped 1.",
                                        "Line 3: skipped: more than one player of the file has this name; "
                                        "change him on the player screen"}));
    // Handicap, totals and history are checked on the record read back from the file after the
    // import.
    const Player after = f.at(1);
    EXPECT_EQ(after.handicap, 10);
    // The gross total keeps its fraction, while the recomputed net total below is a whole 71.
    EXPECT_EQ(after.gross_total, 90.03);
    EXPECT_EQ(after.hist_scores[0], 88);
    // The nets as an Edit of the handicap makes them: hole 1 (rank 1) gets two
    // strokes with the nines ranked 1 to 9, every other hole one.
    EXPECT_EQ(after.net_total, 71);
    EXPECT_EQ(after.net_hole_scores[0], 3);
    EXPECT_EQ(after.net_hole_scores[17], 4);
    // The net order index is updated with the new net, ending with record 1 at 71.
    EXPECT_EQ(f.ws.netOrder.back(), (IndexEntry<double>{1, 71}));
}

// Players made on the player screen, exported and imported into an empty file
// of the same club, come back as the same records; imported again into their
// own file they change nothing and the file is not written.
TEST(PlayerImport, ExportThenImportGivesTheSamePlayers)
{
    // Five players are made through the screen with mixed options (plus index, handicap without an
    // index, neither, not in competition) and non-ASCII text, then exported.
    PlayerFile f(125, 118);
    f.ws.settings.ladies_pct = 80;
    f.ws.settings.flight_limits = {9, 18, 0, 0, 0, 0, 0, 0, 0};
    ASSERT_TRUE(f.ws.writeSettings());
    PlayerMaintenance screen(f.ws, f.dialogs);
    screen.open();
    auto add = [&](int sex, const char* last, const char* first, const char* index, const char* handicap,
                   bool inCompetition, const char* street, const char* email) {
        screen.changeSex(sex);
        screen.boxes.lastName = last;
        screen.boxes.firstName = first;
        screen.boxes.index = index;
        screen.leaveIndex();
        // A blank handicap argument keeps whatever leaveIndex put in the box.
        screen.boxes.handicap = handicap[0] ? handicap : screen.boxes.handicap;
        screen.leaveHandicap();
        screen.boxes.inCompetition = inCompetition;
        screen.boxes.street = street;
        // A city with a comma, quotes and non-ASCII letters tests CSV quoting and the code page
        // conversion in both directions.
        screen.boxes.city = "SÄO BRÁS, \"WEST\"";
        screen.boxes.zipCode = "8150-101";
        screen.boxes.phone = "+351 289 000";
        screen.boxes.email = email;
        screen.boxes.homeCourse = "LAKESIDE";
        screen.add();
    };
    add(0, "O'BRIEN", "SEÁN", "12.4", "", true, "1 MAIN ST, APT 2", "Sean.OBrien@Example.ie");
    add(1, "STRAßE", "ÅSA", "31.7", "", false, "", "");
    add(0, "KING", "KAY", "", "17", true, "", "kay@example.org");
    add(0, "PLUS", "PETE", "-2.3", "", true, "", "");
    add(1, "NOINDEX", "NORA", "", "", true, "", "");
    ASSERT_EQ(count_players(f.ws), 5);
    const std::string csv = playersCsv(f.ws);

    // An empty file of the same club.
    Workspace fresh(f.dir.path());
    // The fresh workspace works on the same directory, so it reads the same settings and course
    // file.
    ASSERT_TRUE(openClubFile(fresh, "EMPTY.TNT"));
    const CsvTable table = readCsv(csv);
    const ImportPlan plan = planImport(fresh, table, guessMapping(table.header));
    EXPECT_EQ(importSummary(plan), "Added 5, updated 0, skipped 0.");
    EXPECT_TRUE(importNotes(plan).empty());
    ASSERT_TRUE(applyImport(fresh, plan));
    // The imported file must be byte for byte the file the screen wrote.
    EXPECT_EQ(f.dir.read("EMPTY.TNT"), f.dir.read("CLUB.TNT"));

    struct stat before {};
    ASSERT_EQ(::stat((f.dir / "CLUB.TNT").c_str(), &before), 0);
    // A second import into the original file matches all five players by name, so all five count
    // as updates even though nothing changes.
    const ImportPlan again = planImport(f.ws, table, guessMapping(table.header));
    EXPECT_EQ(importSummary(again), "Added 0, updated 5, skipped 0.");
    ASSERT_TRUE(applyImport(f.ws, again));
    struct stat after {};
    ASSERT_EQ(::stat((f.dir / "CLUB.TNT").c_str(), &after), 0);
    // The same inode shows the file was not written again.
    EXPECT_EQ(before.st_ino, after.st_ino);
}

TEST(PlayerImport, FiveThousandRows)
{
    PlayerFile f(125);
    std::string csv = "Last Name,First Name,Sex,Handicap Index,Email\r\n";
    // Sex is F on every third row, 1666 of 5000. The index is i % 360 / 10, then a point, then i %
    // 10: row 1 gives "0.1" and row 5000 gives "32.0", whose handicap 35 matches 32 × 125 / 113 ≈
    // 35.4.
    for (int i = 1; i <= 5000; ++i)
        csv += "Member" + std::to_string(i) + ",Pat," + (i % 3 ? "M" : "F") + "," +
               std::to_string(i % 360 / 10) + "." + std::to_string(i % 10) + ",m" + std::to_string(i) +
               "@club.example\r\n";
    EXPECT_EQ(importInto(f, csv), std::vector<std::string>{"Added 5000, updated 0, skipped 0."});
    ASSERT_EQ(count_players(f.ws), 5000);
    EXPECT_EQ(describe(f.at(1)), "MEMBER1|PAT|0|0.1|0|1|Y|||||m1@club.example|");
    EXPECT_EQ(describe(f.at(5000)), "MEMBER5000|PAT|0|32.0|35|1|Y|||||m5000@club.example|");
    EXPECT_EQ(f.ws.nameIndex.size(), 5000u);
    // The import also keeps the settings' counts of men and ladies in step with the players added.
    EXPECT_EQ(f.ws.settings.men_count + f.ws.settings.ladies_count, 5000);
    EXPECT_EQ(f.ws.settings.ladies_count, 1666);
}

// The tournament file grows past what the system lets this process write: the
// new file cannot be completed, so the old one stays, and the screen says so
// without a word of success.
TEST(PlayerImport, AnInterruptedImportLeavesTheFileAsItWas)
{
    // Two players; the CSV updates SMITH ANN and adds ten new ones.
    PlayerFile f(113);
    f.addPlayer("SMITH", "ANN", 20, true, 1);
    f.addPlayer("JONES", "JO", 5);
    const std::string before = f.dir.read("CLUB.TNT");
    std::string csv = "Last,First\nSmith,Ann\n";
    for (int i = 0; i < 10; ++i)
        csv += "New" + std::to_string(i) + ",Ned\n";
    f.dir.write("members.csv", csv);

    // load reads and plans the file; nothing is written until run.
    PlayerImport screen(f.ws, f.dialogs);
    ASSERT_TRUE(screen.load(f.dir / "members.csv"));
    EXPECT_EQ(screen.summary(), "Added 10, updated 1, skipped 0.");

    // Writes beyond 8 KiB fail (EFBIG); the signal that would end the process is ignored.
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit low = old;
    low.rlim_cur = 8192;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &low), 0);
    // The lowered limit covers only run; it is restored before the file is read back or anything
    // else is written.
    const bool imported = screen.run();
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);

    // After the failure the screen still allows a retry, the file and the in-memory count and name
    // index are unchanged, one message is shown, and no partial file is left next to it.
    EXPECT_FALSE(imported);
    EXPECT_TRUE(screen.importEnabled()); // a failed import may be tried again
    EXPECT_EQ(f.dir.read("CLUB.TNT"), before);
    EXPECT_EQ(count_players(f.ws), 2);
    EXPECT_EQ(f.ws.nameIndex.size(), 2u);
    ASSERT_EQ(f.dialogs.shown.size(), 1u);
    EXPECT_EQ(
        f.dialogs.lastText().rfind("The players could not be imported; the tournament file is as it was.", 0),
        0u);
    EXPECT_FALSE(std::filesystem::exists(f.dir / "CLUB.TNT.part"));

    // With room again the same import goes through, once.
    EXPECT_TRUE(screen.run());
    // The retry writes 2 + 10 = 12 players; the import is then disabled, and a third run is
    // refused with one beep.
    EXPECT_EQ(count_players(f.ws), 12);
    EXPECT_EQ(f.dialogs.lastText(), "Players imported. Added 10, updated 1, skipped 0.");
    EXPECT_FALSE(screen.importEnabled());
    EXPECT_FALSE(screen.run());
    EXPECT_EQ(f.dialogs.beeps, 1);
}

TEST(PlayerImport, FilesThatHoldNoPlayersAreRefused)
{
    PlayerFile f;
    f.dir.write("header.csv", "Last Name,First Name\r\n");
    f.dir.write("empty.csv", "");
    PlayerImport screen(f.ws, f.dialogs);
    // Each refusal shows its own message and names the file by its file name alone; the missing
    // file's message is checked only as a prefix because the system's reason follows it.
    EXPECT_FALSE(screen.load(f.dir / "missing.csv"));
    EXPECT_FALSE(screen.load(f.dir / "header.csv"));
    EXPECT_FALSE(screen.load(f.dir / "empty.csv"));
    const auto texts = f.dialogs.texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].rfind("The file missing.csv cannot be read: ", 0), 0u);
    EXPECT_EQ(texts[1], "The file header.csv holds no players under its header line.");
    EXPECT_EQ(texts[2], "The file empty.csv holds no players under its header line.");

    // Bytes that are no text are refused before anything is planned.
    f.dialogs.shown.clear();
    // Sixteen bytes given with an explicit length, so the embedded NUL bytes are kept.
    f.dir.write("photo.csv", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16));
    EXPECT_FALSE(screen.load(f.dir / "photo.csv"));
    EXPECT_EQ(f.dialogs.texts(), std::vector<std::string>{"The file photo.csv is not a spreadsheet's text: it "
                                                          "holds NUL bytes. Nothing was imported."});
    // A refused load leaves an empty plan and a disabled import, so run neither writes nor adds a
    // player.
    EXPECT_TRUE(screen.plan().rows.empty());
    EXPECT_FALSE(screen.importEnabled());
    EXPECT_FALSE(screen.run());
    EXPECT_EQ(count_players(f.ws), 0);
}

// An update keeps, with its own capitals, every field the file does not
// change; what the file changes is stored as the player screen stores it.
TEST(PlayerImport, AnUpdateKeepsTheCaseOfWhatTheFileDoesNotChange)
{
    PlayerFile f(125);
    // The record is stored in mixed case, as typed, without going through the player screen.
    Player p = makePlayer({.last = "Smith", .first = "Ann", .handicap = 20, .flight = 1, .course = 1});
    p.city = "Rye Harbour";
    p.street = "1 Main St";
    p.email = "Ann@Club.example";
    p.home_course = "Lakeside";
    ASSERT_TRUE(f.ws.appendPlayer(p));
    // The player was appended directly, so the indexes are rebuilt for the import to find SMITH
    // ANN by name.
    ASSERT_TRUE(build_indexes(f.ws));
    EXPECT_EQ(importInto(f, "Last,First,City,Street,Phone,Email\nSMITH,ANN,RYE HARBOUR,2 High St,555 1234,"
                            "ann@club.example\n"),
              std::vector<std::string>{"Added 0, updated 1, skipped 0."});
    // City and email differ from the stored values only in case, so they keep the stored capitals.
    // Street and phone change and are stored in capitals. Home course, not in the file, is kept.
    EXPECT_EQ(everyone(f),
              std::vector<std::string>{
                  "Smith|Ann|0|0.0|20|1|N|2 HIGH ST|Rye Harbour||555 1234|Ann@Club.example|Lakeside"});
}

// The screen warns of a quote never closed when it reads the file, and
// imports the file as it was read only when asked to.
TEST(PlayerImport, AQuoteNeverClosedIsImportedOnlyWhenTheUserSaysSo)
{
    PlayerFile f;
    f.dir.write("open.csv", "Last Name,First Name,City\nSmith,\"John,Rye\nJones,Bob,Hove\nKing,Kay,Rye\n");
    const std::string quote =
        "Row 2: a quote opened at column 2 is never closed; rows 2 to 4 were read as one field";
    PlayerImport screen(f.ws, f.dialogs);
    // load still succeeds; the warning shows at once, and the summary carries the same text, so
    // rows 2 to 4 count as one added player.
    ASSERT_TRUE(screen.load(f.dir / "open.csv"));
    EXPECT_EQ(f.dialogs.texts(),
              std::vector<std::string>{quote + ". Correct the file, or import it as it was read."});
    EXPECT_EQ(screen.summary(), quote + ". Added 1, updated 0, skipped 0.");
    // The scripted dialog answers the question run asks; with No, run returns false and nothing is
    // imported.
    f.dialogs.answers = {Dialogs::Answer::No};
    EXPECT_FALSE(screen.run());
    EXPECT_EQ(f.dialogs.lastText(), quote + ".\nImport the file as it was read all the same?");
    EXPECT_EQ(count_players(f.ws), 0);
    f.dialogs.answers = {Dialogs::Answer::Yes};
    EXPECT_TRUE(screen.run());
    EXPECT_EQ(count_players(f.ws), 1);
}

// The file an import writes is not decoded again: the plan's records become
// its decoded records, each what the file holds, and the program shows what
// a fresh reading of the file shows. A record changed on disk since the plan
// (and not written by the import) makes the file be decoded afresh.
TEST(PlayerImport, TheWrittenFileKeepsThePlannedRecordsWhileTheyFit)
{
    PlayerFile f;
    f.addPlayer("ADAMS", "AMY", 12);
    f.addPlayer("BROWN", "BOB", 20);
    // A new workspace on the same directory decodes CLUB.TNT from disk, giving what a fresh
    // reading of the file shows.
    const auto freshExport = [&f] {
        Workspace fresh(f.dir.path());
        EXPECT_TRUE(openClubFile(fresh, "CLUB.TNT"));
        EXPECT_TRUE(build_indexes(fresh));
        return playersCsv(fresh);
    };

    // Adams is updated, Légaré is added, Cole is skipped for sex X, and the first Dunn row adds a
    // player that the second updates: added 2, updated 2, skipped 1.
    const CsvTable table = readCsv("Last Name,First Name,Sex,Handicap Index,Email\r\n"
                                   "Adams,Amy,F,10.2,amy@club.example\r\n"
                                   "L\xC3\xA9gar\xC3\xA9,Andr\xC3\xA9,M,14.5,\r\n"
                                   "Cole,Cy,X,3.0,\r\n"
                                   "Dunn,Di,F,22.0,\r\n"
                                   "Dunn,Di,F,21.0,di@club.example\r\n");
    const ImportPlan plan = planImport(f.ws, table, guessMapping(table.header));
    ASSERT_EQ(importSummary(plan), "Added 2, updated 2, skipped 1.");
    ASSERT_TRUE(applyImport(f.ws, plan));
    // The workspace keeps the plan's own records, the same pointer, as its decoded players.
    EXPECT_EQ(f.ws.decodedPlayers().get(), plan.records.get());
    const std::string bytes = f.dir.read("CLUB.TNT");
    ASSERT_EQ(bytes.size(), 4 * Player::kSize);
    // Each record in the file is exactly Player::kSize bytes and equals the encoding of the
    // planned record at the same position.
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(encode((*plan.records)[i]), bytes.substr(i * Player::kSize, Player::kSize)) << i;
    EXPECT_EQ(playersCsv(f.ws), freshExport());
    // The last Dunn row wins: index 21.0 and its email.
    EXPECT_EQ(describe(f.at(4)), "DUNN|DI|1|21.0|21|1|Y|||||di@club.example|");

    // Brown changed on disk after the plan: the planned records no longer
    // fit, and what is shown is the file.
    const CsvTable more = readCsv("Last Name,First Name\r\nEvans,Eve\r\n");
    // The plan is made before Brown changes on disk, so when it is applied its records no longer
    // match the file.
    const ImportPlan stale = planImport(f.ws, more, guessMapping(more.header));
    Player brown = f.at(2);
    brown.handicap = 7;
    ASSERT_TRUE(f.ws.writePlayer(2, brown));
    ASSERT_TRUE(applyImport(f.ws, stale));
    // The import then decodes the file afresh instead of keeping the planned records, so Brown's
    // handicap of 7 written on disk is what shows.
    EXPECT_NE(f.ws.decodedPlayers().get(), stale.records.get());
    EXPECT_EQ(f.at(2).handicap, 7);
    EXPECT_EQ(playersCsv(f.ws), freshExport());
}
