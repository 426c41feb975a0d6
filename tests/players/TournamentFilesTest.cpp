/*
 * Tests the functions that open tournament files into a Workspace. openTournament recomputes the
 * handicap of each player with an index for the given course setting. It stamps that course on
 * every record, rebuilds the name, handicap and group indexes, and writes the men, ladies and
 * group counts to the settings record. openTournamentWithItsCourse takes the course from the
 * file's records, openTournamentFromPath picks the data folder from a path, and
 * listTournamentFiles and tournamentNameTaken scan the folder. Failures come back as a Status that
 * fileErrorMessage turns into text.
 */
#include "players/TournamentFiles.h"

#include "data/RecordCodec.h"
#include "data/Startup.h"
#include "data/Workspace.h"
#include "tests/support/Players.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

using namespace fairlog;
using fairlog::test::makePlayer;
using fairlog::test::playerRecords;
using fairlog::test::ScriptedDialogs;
using fairlog::test::TempDir;

namespace {

// Builds a course setting whose first two slope entries per sex are 113 and whose third is the one
// given.
Course course(const char* name, int menSlope, int ladiesSlope)
{
    Course c;
    c.course_name = name;
    c.men_slopes = {113, 113, static_cast<std::int16_t>(menSlope)};
    c.ladies_slopes = {113, 113, static_cast<std::int16_t>(ladiesSlope)};
    return c;
}

// A data folder with its settings and two course settings: 1 "VALLEY" on
// slope 113, 2 "HILLS" with men's slope 130 and ladies' slope 120.
struct DataFolder {
    TempDir dir;
    Workspace ws{dir.path()};
    ScriptedDialogs dialogs;

    DataFolder()
    {
        start_load(ws);
        EXPECT_TRUE(ws.appendCourse(course("VALLEY", 113, 113)));
        EXPECT_TRUE(ws.appendCourse(course("HILLS", 130, 120)));
    }
    Player stored(const std::string& file, int n) const
    {
        // Decodes record n, counting from 1, straight from the file.
        return decode<Player>(dir.read(file).substr((n - 1) * Player::kSize, Player::kSize));
    }
    Settings storedSettings() const
    {
        // Decodes only the first Settings::kSize bytes of tntnet.txt.
        return decode<Settings>(dir.read("tntnet.txt").substr(0, Settings::kSize));
    }
};

} // namespace

TEST(OpenTournament, RecomputesHandicapsStampsTheCourseAndBuildsIndexes)
{
    DataFolder f;
    Player man = makePlayer({.last = "ZORN", .handicap = 5, .index = 10.0f, .course = 1});
    // Only ZORN is in a group, so groupSlots gets one entry.
    man.group_number = 3;
    man.group_slot = 2;
    f.dir.write("CLUB.TNT",
                playerRecords(
                    {man, makePlayer({.last = "ADAMS", .handicap = 4, .sex = 1, .index = 20.0f, .course = 1}),
                     makePlayer({.last = "NOINDEX", .handicap = 7, .course = 1})}));

    ASSERT_TRUE(openTournament(f.ws, "CLUB.TNT", 2, &f.dialogs));

    EXPECT_EQ(f.stored("CLUB.TNT", 1).handicap, 12); // round(130 x 10 / 113 + 0.001)
    EXPECT_EQ(f.stored("CLUB.TNT", 2).handicap, 21); // round(120 x 20 / 113 + 0.001)
    EXPECT_EQ(f.stored("CLUB.TNT", 3).handicap, 7);  // no index: kept
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(f.stored("CLUB.TNT", n).course_number, 2);
    EXPECT_EQ(f.ws.tournamentName, "CLUB.TNT");
    EXPECT_EQ(f.ws.courseNumber, 2);
    EXPECT_EQ(f.ws.course.course_name.trimmed(), "HILLS");
    ASSERT_EQ(f.ws.nameIndex.size(), 3u);
    // The name index is sorted by name, so ADAMS, record 2, comes first.
    EXPECT_EQ(f.ws.nameIndex.front().record, 2); // ADAMS first
    // The handicap index is ascending, so its last key is the highest handicap, 21.
    EXPECT_EQ(f.ws.handicapIndex.back().key, 21);
    ASSERT_EQ(f.ws.groupSlots.size(), 1u);
    const Settings s = f.storedSettings();
    EXPECT_EQ(s.men_count, 2);
    EXPECT_EQ(s.ladies_count, 1);
    // With ZORN the only grouped player, in group 3, the stored group count is 3.
    EXPECT_EQ(s.group_count, 3);
    EXPECT_EQ(f.dialogs.busyDepth, 0);
    // The busy indicator was used and ended balanced.
    EXPECT_GT(f.dialogs.busyCount, 0);
}

TEST(OpenTournament, AppliesTheAllowanceOnlyToTheSexWhosePercentageIsNotFull)
{
    DataFolder f;
    f.ws.settings.men_pct = 80;
    f.dir.write("CLUB.TNT", playerRecords({makePlayer({.last = "MAN", .index = 10.0f}),
                                           makePlayer({.last = "LADY", .sex = 1, .index = 20.0f})}));

    ASSERT_TRUE(openTournament(f.ws, "CLUB.TNT", 2));

    EXPECT_EQ(f.stored("CLUB.TNT", 1).handicap, 10); // 12 at 80%: round(9.6 + 0.001)
    // The ladies' percentage is still full, so 120 × 20 / 113 rounds to 21.
    EXPECT_EQ(f.stored("CLUB.TNT", 2).handicap, 21);
}

TEST(OpenTournament, AnEmptyFileStoresZeroCounts)
{
    DataFolder f;
    // Stale counts, which an empty file overwrites with zeros.
    f.ws.settings.men_count = 4;
    f.ws.settings.ladies_count = 2;
    f.ws.settings.group_count = 3;
    f.dir.write("EMPTY.TNT", "");

    ASSERT_TRUE(openTournament(f.ws, "EMPTY.TNT", 1));

    const Settings s = f.storedSettings();
    EXPECT_EQ(s.men_count, 0);
    EXPECT_EQ(s.ladies_count, 0);
    EXPECT_EQ(s.group_count, 0);
    EXPECT_EQ(f.ws.courseNumber, 1);
    EXPECT_TRUE(f.ws.hasTournamentFile());
    EXPECT_TRUE(f.ws.nameIndex.empty());
}

TEST(OpenTournament, ATrailingPartialRecordIsKeptAsideAndTheWholeRecordsUsed)
{
    DataFolder f;
    // One whole record followed by one stray byte.
    const std::string found = playerRecords({makePlayer({.last = "ONLY", .index = 10.0f})}) + "x";
    f.dir.write("ODD.TNT", found);

    ASSERT_TRUE(openTournament(f.ws, "ODD.TNT", 2));

    EXPECT_EQ(count_players(f.ws), 1);
    EXPECT_EQ(f.stored("ODD.TNT", 1).handicap, 12);
    // The file is cut back to its whole records, and the original bytes are kept in the .damaged
    // copy.
    EXPECT_EQ(f.dir.read("ODD.TNT").size(), Player::kSize);
    EXPECT_EQ(f.dir.read("ODD.TNT.damaged"), found);
    const auto notices = f.ws.takeNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0],
              "ODD.TNT is damaged: its length, 1563 bytes, is not a whole number of 1562-byte "
              "records. The damaged file is kept as ODD.TNT.damaged; the 1 whole record it holds is used.");
}

// Opening puts each player on the handicap his index gives; a scored player's
// net follows, hole by hole, as after a handicap change on the player screen.
TEST(OpenTournament, AChangedHandicapRecomputesTheNetOfAScoredPlayer)
{
    DataFolder f;
    Course ranked = course("RANKED", 113, 113);
    // Holes are ranked 1 to 18, in order, all par 4.
    for (int h = 0; h < 18; ++h) {
        ranked.men_hcp_holes[h] = static_cast<std::int16_t>(h + 1);
        ranked.men_pars[h] = 4;
    }
    ASSERT_TRUE(f.ws.appendCourse(ranked));
    Player totalOnly = makePlayer({.last = "TOTAL", .handicap = 10, .index = 2.0f, .course = 3});
    totalOnly.gross_total = 85;
    totalOnly.net_total = 75;
    Player holes = makePlayer({.last = "HOLES", .handicap = 10, .index = 2.0f, .course = 3});
    for (int h = 0; h < 18; ++h) {
        holes.gross_hole_scores[h] = 5;
        holes.net_hole_scores[h] = static_cast<std::int16_t>(h < 10 ? 4 : 5);
    }
    holes.gross_total = 90;
    holes.net_total = 80;
    Player unchanged = makePlayer({.last = "SAME", .handicap = 2, .index = 2.0f, .course = 3});
    unchanged.gross_total = 85;
    unchanged.net_total = 84; // as stored, untouched: the handicap stays
    f.dir.write("CLUB.TNT", playerRecords({totalOnly, holes, unchanged}));

    ASSERT_TRUE(openTournament(f.ws, "CLUB.TNT", 3));

    const Player t = f.stored("CLUB.TNT", 1);
    EXPECT_EQ(t.handicap, 2);
    // Index 2.0 on slope 113 gives handicap 2, so the net total becomes 85 − 2 = 83.
    EXPECT_EQ(t.net_total, 83);
    const Player h = f.stored("CLUB.TNT", 2);
    EXPECT_EQ(h.handicap, 2);
    // Strokes fall on the holes ranked 1 and 2, which net 4; the rest net 5, so the net total is
    // 90 − 2 = 88.
    EXPECT_EQ(h.net_hole_scores[0], 4);
    EXPECT_EQ(h.net_hole_scores[1], 4);
    EXPECT_EQ(h.net_hole_scores[2], 5);
    EXPECT_EQ(h.net_total, 88);
    // The handicap stayed at 2, so the stored net of 84 is left as it was, although 85 − 2 would
    // be 83.
    EXPECT_EQ(f.stored("CLUB.TNT", 3).net_total, 84);
}

// A course file that lost the setting a tournament plays on is said, not
// shown as a blank course.
TEST(OpenTournament, ACourseSettingTheCourseFileLacksIsSaid)
{
    TempDir dir;
    // An empty course file holds no course setting.
    dir.write("tntcrs.txt", "");
    dir.write("CLUB.TNT", playerRecords({makePlayer({.last = "ANN", .handicap = 7, .course = 1})}));
    Workspace ws(dir.path());
    ASSERT_EQ(start_load(ws), "");
    // Null dialogs are accepted here; the problem becomes a notice instead.
    ASSERT_TRUE(openTournamentWithItsCourse(ws, "CLUB.TNT", nullptr));
    const auto notices = ws.takeNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0],
              "CLUB.TNT plays on course setting 1, which tntcrs.txt does not hold (it holds 0). The "
              "handicaps are kept as stored; choose the course setting again or restore tntcrs.txt.");
    EXPECT_EQ(ws.playerAt(1).handicap, 7);
}

TEST(OpenTournament, FailuresLeaveNoFileOpenAndNameTheError)
{
    DataFolder f;
    f.dir.write("CLUB.TNT", playerRecords({makePlayer({.last = "ONE", .index = 10.0f})}));
    // Open successfully first, so each failure below is seen to close the file.
    ASSERT_TRUE(openTournament(f.ws, "CLUB.TNT", 2));
    std::filesystem::create_directory(f.dir / "FOLDER.TNT");

    struct Case {
        const char* name;
        const char* message;
    };
    // A missing file is "File Not Found!"; a path, a wrong extension or a folder is "Bad
    // Filename!".
    for (const Case& c : {Case{"MISSING.TNT", "File Not Found!"}, Case{"../CLUB.TNT", "Bad Filename!"},
                          Case{"NOTES.TXT", "Bad Filename!"}, Case{"FOLDER.TNT", "Bad Filename!"}}) {
        const Status s = openTournament(f.ws, c.name, 2);
        EXPECT_FALSE(s) << c.name;
        EXPECT_EQ(fileErrorMessage(s), c.message) << c.name;
        EXPECT_FALSE(f.ws.hasTournamentFile()) << c.name;
        EXPECT_EQ(f.ws.tournamentName, "") << c.name;
    }
    EXPECT_FALSE(std::filesystem::exists(f.dir / "MISSING.TNT"));

    // showFileError shows the failure as a warning titled with the program name.
    showFileError(f.dialogs, openTournament(f.ws, "MISSING.TNT", 2));
    ASSERT_EQ(f.dialogs.shown.size(), 1u);
    EXPECT_EQ(f.dialogs.shown[0].text, "File Not Found!");
    EXPECT_EQ(f.dialogs.shown[0].title, "Fairlog");
    EXPECT_EQ(f.dialogs.shown[0].icon, Dialogs::Icon::Warning);
}

TEST(OpenTournamentWithItsCourse, UsesTheCourseOfItsRecords)
{
    DataFolder f;
    f.dir.write("CLUB.TNT", playerRecords({makePlayer({.last = "ONE", .index = 10.0f, .course = 2})}));
    f.dir.write("EMPTY.TNT", "");

    ASSERT_TRUE(openTournamentWithItsCourse(f.ws, "CLUB.TNT"));
    EXPECT_EQ(f.ws.courseNumber, 2);
    EXPECT_EQ(f.stored("CLUB.TNT", 1).handicap, 12);

    // Nothing attached yet: the first course in alphabetical order.
    ASSERT_TRUE(openTournamentWithItsCourse(f.ws, "EMPTY.TNT"));
    EXPECT_EQ(f.ws.courseNumber, 2);
    EXPECT_EQ(f.ws.course.course_name.trimmed(), "HILLS");
}

TEST(OpenTournamentWithItsCourse, ACourseThatNoLongerExistsReadsAsEmptyAndKeepsHandicaps)
{
    DataFolder f;
    f.dir.write(
        "OLD.TNT",
        playerRecords({makePlayer({.last = "ONE", .handicap = 15, .index = 10.0f, .course = 5}),
                       makePlayer({.last = "TWO", .handicap = 25, .sex = 1, .index = 20.0f, .course = 5})}));

    ASSERT_TRUE(openTournamentWithItsCourse(f.ws, "OLD.TNT"));

    // Course 5 is absent, so the course reads as blank with zero slopes, and the handicaps and
    // stamped course are kept.
    EXPECT_EQ(f.ws.courseNumber, 5);
    EXPECT_TRUE(f.ws.course.course_name.isBlank());
    EXPECT_EQ(f.ws.course.men_slopes[2], 0);
    EXPECT_EQ(f.stored("OLD.TNT", 1).handicap, 15);
    EXPECT_EQ(f.stored("OLD.TNT", 2).handicap, 25);
    EXPECT_EQ(f.stored("OLD.TNT", 2).course_number, 5);
    EXPECT_EQ(count_players(f.ws), 2);
}

TEST(OpenTournamentFromPath, ChoosesTheDataFolderFromThePathGiven)
{
    TempDir data;
    TempDir other;
    data.write("CLUB.TNT", "");
    other.write("away.tnt", "");
    std::filesystem::create_directory(other / "DIR.TNT");

    // A bare name is looked up in the data folder, which stays the same.
    auto here = openTournamentFromPath("CLUB.TNT", data.path());
    EXPECT_TRUE(here.status);
    EXPECT_EQ(here.dataDir, data.path());
    EXPECT_EQ(here.fileName, "CLUB.TNT");

    // A path into another folder makes that folder the data folder.
    auto away = openTournamentFromPath((other / "away.tnt").string(), data.path());
    EXPECT_TRUE(away.status);
    EXPECT_TRUE(std::filesystem::equivalent(away.dataDir, other.path()));
    EXPECT_EQ(away.fileName, "away.tnt");

    struct Case {
        std::string argument;
        const char* message;
    };
    for (const Case& c :
         {Case{"NONE.TNT", "File Not Found!"}, Case{(other / "gone.TNT").string(), "File Not Found!"},
          Case{(other / "notes.txt").string(), "Bad Filename!"}, Case{"", "Bad Filename!"},
          Case{(other / "DIR.TNT").string(), "Bad Filename!"}}) {
        const auto where = openTournamentFromPath(c.argument, data.path());
        EXPECT_EQ(fileErrorMessage(where.status), c.message) << c.argument;
        // On every failure the data folder stays as given.
        EXPECT_EQ(where.dataDir, data.path()) << c.argument;
    }
}

TEST(TournamentFileList, ListsTournamentFilesOfAnyCaseOnly)
{
    TempDir dir;
    for (const char* name : {"beta.tnt", "ALPHA.TNT", "Gamma.Tnt", "notes.txt", "CLUB.bak", "tntcrs.txt"})
        dir.write(name, "");
    std::filesystem::create_directory(dir / "FOLDER.TNT");

    // Only non-folder entries ending .tnt in any case, sorted without regard to case.
    EXPECT_EQ(listTournamentFiles(dir.path()),
              (std::vector<std::string>{"ALPHA.TNT", "beta.tnt", "Gamma.Tnt"}));
    EXPECT_TRUE(tournamentNameTaken(dir.path(), "BETA.TNT"));
    // A folder with the name still counts as taken.
    EXPECT_TRUE(tournamentNameTaken(dir.path(), "FOLDER.TNT"));
    EXPECT_FALSE(tournamentNameTaken(dir.path(), "DELTA.TNT"));
}

// A tournament file named through a link stands for the file it leads to:
// that file's folder is the data folder, and a write replaces that file,
// never the link.
TEST(OpenTournamentFromPath, ALinkIsFollowedToTheRealFileAndItsFolder)
{
    TempDir data, other;
    data.write("CLUB.TNT", "");
    other.write("REAL.TNT", "");
    other.write("notes.txt", "");
    std::filesystem::create_symlink(other / "REAL.TNT", data / "LINK.TNT");
    std::filesystem::create_symlink(data / "CLUB.TNT", data / "ALIAS.TNT");
    std::filesystem::create_symlink(other / "notes.txt", data / "NOTES.TNT");

    const auto away = openTournamentFromPath("LINK.TNT", data.path());
    ASSERT_TRUE(away.status);
    EXPECT_TRUE(std::filesystem::equivalent(away.dataDir, other.path()));
    // The link's target name is used, not the link's name.
    EXPECT_EQ(away.fileName, "REAL.TNT");
    const auto alias = openTournamentFromPath((data / "ALIAS.TNT").string(), data.path());
    ASSERT_TRUE(alias.status);
    EXPECT_TRUE(std::filesystem::equivalent(alias.dataDir, data.path()));
    EXPECT_EQ(alias.fileName, "CLUB.TNT");
    // A link whose target is not a tournament file is refused.
    EXPECT_EQ(fileErrorMessage(openTournamentFromPath("NOTES.TNT", data.path()).status), "Bad Filename!");
}

TEST(OpenTournament, ALinkInTheFolderOpensItsFileAndWritesLeaveTheLinkALink)
{
    DataFolder f;
    TempDir other;
    f.dir.write("CLUB.TNT", playerRecords({makePlayer({.last = "Ames", .index = 10.0f}),
                                           makePlayer({.last = "Bell", .index = 20.0f})}));
    other.write("REAL.TNT", playerRecords({makePlayer({.last = "Cole"})}));
    std::filesystem::create_symlink(f.dir / "CLUB.TNT", f.dir / "ALIAS.TNT");
    std::filesystem::create_symlink(other / "REAL.TNT", f.dir / "AWAY.TNT");

    ASSERT_TRUE(openTournament(f.ws, "ALIAS.TNT", 2));
    // Opened under the target's name, while the link itself stays a link.
    EXPECT_EQ(f.ws.tournamentName, "CLUB.TNT");
    EXPECT_TRUE(std::filesystem::is_symlink(f.dir / "ALIAS.TNT"));
    EXPECT_EQ(f.stored("CLUB.TNT", 2).course_number, 2);
    // Records written through the target read the same through the link.
    EXPECT_EQ(f.stored("ALIAS.TNT", 2).course_number, 2);

    // A link out of the data folder would write where no lock holds.
    const std::string away = other.read("REAL.TNT");
    EXPECT_EQ(fileErrorMessage(openTournament(f.ws, "AWAY.TNT", 1)), "Bad Filename!");
    EXPECT_FALSE(f.ws.hasTournamentFile());
    EXPECT_EQ(other.read("REAL.TNT"), away);
    // Links are not listed, only the real file.
    EXPECT_EQ(listTournamentFiles(f.dir.path()), std::vector<std::string>{"CLUB.TNT"});
}
