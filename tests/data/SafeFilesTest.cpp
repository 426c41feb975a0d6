// What the file layer does when the disk holds something other than what the
// program left there: damaged files, files changed by another program,
// writes that fail, leftovers of an interrupted write.
#include "data/Indexes.h"
#include "data/RecordCodec.h"
#include "data/RecordDeletion.h"
#include "data/Startup.h"
#include "data/Status.h"
#include "data/WholeFile.h"
#include "data/Workspace.h"
#include "tests/support/FailingWrites.h"
#include "tests/support/Players.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

using namespace fairlog;
using fairlog::test::FailingWrites;
using fairlog::test::makePlayer;
using fairlog::test::playerRecords;
using fairlog::test::TempDir;

namespace {

bool mentions(const std::vector<std::string>& texts, const std::string& part)
{
    for (const std::string& t : texts)
        if (t.find(part) != std::string::npos)
            return true;
    return false;
}

Settings clubSettings()
{
    Settings s;
    s.flight_limits[0] = 12;
    s.start_time = 540;
    s.men_pct = 90;
    s.help_tips = "N";
    return s;
}

std::string twoCourses()
{
    Course a, b;
    a.course_name = "VALLEY";
    b.course_name = "HILLS";
    return encode(a) + encode(b);
}

} // namespace

// A record file whose length is not a whole number of records is damaged: the
// user hears of it by the file's name, the file as found is kept aside before
// anything is written, and its whole records are used.
TEST(DamagedFiles, AreKeptAsideSaidAndTheirWholeRecordsUsed)
{
    struct Case {
        const char* file;
        std::string bytes;
        int wholeRecords;
    };
    const std::string settings = encode(clubSettings());
    const Case cases[] = {
        {"tntnet.txt", settings.substr(0, 100), 0},
        {"tntnet.txt", settings + std::string(50, 'x'), 1},
        {"tntcrs.txt", twoCourses() + std::string(100, 'x'), 2},
        {"CLUB.TNT", playerRecords({makePlayer({.last = "ONLY", .handicap = 9})}) + "x", 1},
    };
    for (const Case& c : cases) {
        TempDir dir;
        dir.write(c.file, c.bytes);
        Workspace ws(dir.path());
        ASSERT_EQ(start_load(ws), "") << c.file;
        if (std::string(c.file) == "CLUB.TNT") {
            ASSERT_TRUE(ws.openTournamentFile("CLUB.TNT"));
        }

        const std::vector<std::string> notices = ws.takeNotices();
        ASSERT_EQ(notices.size(), 1u) << c.file;
        EXPECT_NE(notices[0].find(std::string(c.file) + " is damaged"), std::string::npos) << notices[0];
        EXPECT_NE(notices[0].find("kept as " + std::string(c.file) + ".damaged"), std::string::npos)
            << notices[0];
        EXPECT_EQ(dir.read(std::string(c.file) + ".damaged"), c.bytes) << c.file;
        const std::string used = c.wholeRecords == 0   ? "it holds no whole record, so the file starts anew."
                                 : c.wholeRecords == 1 ? "the 1 whole record it holds is used."
                                                       : "the 2 whole records it holds are used.";
        EXPECT_NE(notices[0].find(used), std::string::npos) << notices[0];

        if (std::string(c.file) == "tntnet.txt" && c.wholeRecords == 1) {
            EXPECT_EQ(ws.settings.flight_limits[0], 12);
            EXPECT_EQ(ws.settings.start_time, 540);
            EXPECT_EQ(ws.settings.men_pct, 90);
        }
        if (std::string(c.file) == "tntcrs.txt") {
            EXPECT_EQ(ws.courseCount(), 2);
            EXPECT_EQ(ws.courseAt(2).course_name.trimmed(), "HILLS");
        }
        if (std::string(c.file) == "CLUB.TNT") {
            EXPECT_EQ(count_players(ws), 1);
            EXPECT_EQ(ws.playerAt(1).last_name.trimmed(), "ONLY");
        }
        EXPECT_EQ(dir.read(c.file).size() % (std::string(c.file) == "tntnet.txt"   ? Settings::kSize
                                             : std::string(c.file) == "tntcrs.txt" ? Course::kSize
                                                                                   : Player::kSize),
                  0u);
    }
}

TEST(DamagedFiles, WithoutACopyKeptAsideNothingIsWritten)
{
    TempDir dir;
    const std::string cut = encode(clubSettings()) + "xyz";
    dir.write("tntnet.txt", cut);
    FailingWrites noCopy({"tntnet.txt.damaged"}, ENOSPC);
    Workspace ws(dir.path());
    (void)start_load(ws);
    const std::vector<std::string> notices = ws.takeNotices();
    EXPECT_TRUE(mentions(notices, "No copy of it could be kept aside"))
        << (notices.empty() ? "" : notices[0]);
    EXPECT_EQ(dir.read("tntnet.txt"), cut);
    ws.settings.start_time = 600;
    const Status s = ws.writeSettings();
    EXPECT_EQ(s.error, FileError::Damaged);
    EXPECT_EQ(dir.read("tntnet.txt"), cut);
}

// Another program replaced, cut or lengthened the open file: a record number
// held here may now be another player's, so nothing is written; the file is
// opened again as it is and the indexes follow it.
TEST(ChangedFiles, AWriteToAFileAnotherProgramChangedIsRefused)
{
    struct Case {
        const char* what;
        std::string after; // the file as the other program leaves it
        bool replace;      // moved into place (a new file) rather than written over
    };
    const std::string ann = playerRecords({makePlayer({.last = "ANN"})});
    const std::string bea = playerRecords({makePlayer({.last = "BEA"})});
    const std::string cleo = playerRecords({makePlayer({.last = "CLEO"})});
    const Case cases[] = {
        {"an earlier player deleted (compacted)", bea + cleo, true},
        {"a player added", ann + bea + cleo + cleo, false},
        {"cut in place", ann, false},
    };
    for (const Case& c : cases) {
        TempDir dir;
        dir.write("CLUB.TNT", ann + bea + cleo);
        Workspace ws(dir.path());
        ASSERT_EQ(start_load(ws), "");
        ASSERT_TRUE(ws.openTournamentFile("CLUB.TNT"));
        ASSERT_TRUE(build_indexes(ws));
        if (c.replace) {
            ASSERT_TRUE(writeWholeFile(dir / "CLUB.TNT", c.after));
        } else {
            std::filesystem::resize_file(dir / "CLUB.TNT", 0);
            dir.write("CLUB.TNT", c.after);
        }

        Player scored = ws.playerAt(2);
        scored.gross_total = 103;
        const Status s = ws.writePlayer(2, scored);
        EXPECT_EQ(s.error, FileError::Changed) << c.what;
        EXPECT_EQ(fileErrorMessage(s),
                  "CLUB.TNT was changed by another program since it was opened; nothing was "
                  "written. It has been opened again as it is now.")
            << c.what;
        EXPECT_EQ(dir.read("CLUB.TNT"), c.after) << c.what;
        EXPECT_EQ(count_players(ws), static_cast<int>(c.after.size() / Player::kSize)) << c.what;
        EXPECT_EQ(ws.nameIndex.size(), c.after.size() / Player::kSize) << c.what;
        // Opened again: the next write goes where it is meant to.
        Player again = ws.playerAt(1);
        again.gross_total = 103;
        EXPECT_TRUE(ws.writePlayer(1, again)) << c.what;
        EXPECT_EQ(decode<Player>(dir.read("CLUB.TNT").substr(0, Player::kSize)).gross_total, 103) << c.what;
    }
}

// Deleting by record number in a file another program changed would delete
// whoever now has that number: nothing is deleted.
TEST(ChangedFiles, NoRecordIsDeletedFromAFileAnotherProgramChanged)
{
    const std::string ann = playerRecords({makePlayer({.last = "ANN"})});
    const std::string bea = playerRecords({makePlayer({.last = "BEA"})});
    TempDir dir;
    dir.write("CLUB.TNT", ann + bea);
    Workspace ws(dir.path());
    ASSERT_EQ(start_load(ws), "");
    ASSERT_TRUE(ws.openTournamentFile("CLUB.TNT"));
    ASSERT_TRUE(build_indexes(ws));
    ASSERT_TRUE(writeWholeFile(dir / "CLUB.TNT", bea)); // ANN deleted elsewhere

    EXPECT_EQ(delete_player(ws, 1).error, FileError::Changed);
    EXPECT_EQ(dir.read("CLUB.TNT"), bea);
    EXPECT_FALSE(std::filesystem::exists(dir / "CLUB.bak"));
    EXPECT_EQ(ws.nameIndex.size(), 1u);

    Course a, b;
    a.course_name = "VALLEY";
    b.course_name = "HILLS";
    ASSERT_TRUE(ws.appendCourse(a));
    ASSERT_TRUE(ws.appendCourse(b));
    ASSERT_TRUE(writeWholeFile(dir / "tntcrs.txt", encode(b)));
    EXPECT_EQ(delete_course(ws, 1).error, FileError::Changed);
    EXPECT_EQ(dir.read("tntcrs.txt"), encode(b));
    EXPECT_EQ(ws.courseCount(), 1);
}

TEST(ChangedFiles, SettingsChangedByAnotherProgramAreReadAgainNotOverwritten)
{
    TempDir dir;
    Workspace ws(dir.path());
    ASSERT_EQ(start_load(ws), "");
    ASSERT_TRUE(writeWholeFile(dir / "tntnet.txt", encode(clubSettings())));
    ws.settings.start_time = 600;
    EXPECT_EQ(ws.writeSettings().error, FileError::Changed);
    EXPECT_EQ(ws.settings.start_time, 540);
    EXPECT_EQ(decode<Settings>(dir.read("tntnet.txt")).start_time, 540);
}

// The system's error numbers are said in words, naming the file.
TEST(FileMessages, NameTheFileAndSayWhatHappened)
{
    struct Case {
        int number;
        const char* text;
    };
    const Case cases[] = {
        {EROFS, "CLUB.TNT is read-only"},
        {EACCES, "CLUB.TNT is read-only"},
        {ENOSPC, "CLUB.TNT could not be written: the disk is full"},
        {EIO, "CLUB.TNT could not be read or written: the disk reported an error"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        dir.write("CLUB.TNT", playerRecords({makePlayer({.last = "ANN"})}));
        Workspace ws(dir.path());
        ASSERT_EQ(start_load(ws), "");
        ASSERT_TRUE(ws.openTournamentFile("CLUB.TNT"));
        FailingWrites failing({"CLUB.TNT"}, c.number);
        Player p = ws.playerAt(1);
        p.handicap = 7;
        const Status record = ws.writePlayer(1, p);
        EXPECT_EQ(fileErrorMessage(record), c.text);
        EXPECT_EQ(fileErrorMessage(writeWholeFile(dir / "CLUB.TNT", "")), c.text);
        EXPECT_EQ(fileErrorMessage(statusFromErrno(c.number, (dir / "CLUB.TNT").string())), c.text);
        EXPECT_EQ(ws.playerAt(1).handicap, 0);
    }
}

TEST(UnfinishedWrites, AreRemovedWhenTheFolderIsOpened)
{
    TempDir dir;
    const std::vector<std::string> leftovers = {
        std::string("CLUB.TNT.a1b2c3") + kUnfinishedSuffix, std::string("tntnet.txt.zz9zz9") + kUnfinishedSuffix,
        // What the system libraries' safe save leaves when it is stopped.
        "CLUB.TNT.Xy3kQ9", "tntcrs.txt.a8B2cD", "Groups.htm.q7W2e1"};
    // Names a user gave: one kind of letters only, or not a file of the club.
    const std::vector<std::string> kept = {"notes.tmp", "tntcrs.txt.backup", "CLUB.TNT.202406",
                                           "CLUB.TNT.OLDONE", "notes.doc.Ab12Cd"};
    for (const std::string& name : leftovers)
        dir.write(name, "half");
    for (const std::string& name : kept)
        dir.write(name, "kept");
    Workspace ws(dir.path());
    ASSERT_EQ(start_load(ws), "");
    for (const std::string& name : leftovers)
        EXPECT_FALSE(std::filesystem::exists(dir / name)) << name;
    for (const std::string& name : kept)
        EXPECT_EQ(dir.read(name), "kept") << name;
}
