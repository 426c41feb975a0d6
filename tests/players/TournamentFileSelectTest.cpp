/*
 * Exercises the tournament file selection screen: a list of the folder's .tnt files, a course list
 * sorted by name, a box for a new file name, and Continue, Delete and Escape. Clicking a file
 * opens it into the workspace and adopts the course its records carry, but recomputes nothing.
 * Continue recomputes handicaps and stamps the chosen course, or creates a new empty file.
 * Messages go through scripted dialogs whose queued answers settle Yes/No questions, and
 * pressContinue reports whether the screen stays, opened a file or is left.
 */
#include "players/TournamentFileSelect.h"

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
using Outcome = TournamentFileSelect::Outcome;

namespace {

// Courses in record order: 1 "VALLEY" (slope 113), 2 "HILLS" (men 130,
// ladies 120), 3 "BROOK" (slope 113); the list shows BROOK, HILLS, VALLEY.
struct Screen {
    TempDir dir;
    Workspace ws{dir.path()};
    ScriptedDialogs dialogs;
    // Built from ws and dialogs, so it is declared after them.
    TournamentFileSelect screen{ws, dialogs};

    // Pass false for a folder without course settings.
    explicit Screen(bool withCourses = true)
    {
        start_load(ws);
        if (withCourses) {
            addCourse("VALLEY", 113, 113);
            addCourse("HILLS", 130, 120);
            addCourse("BROOK", 113, 113);
        }
    }
    void addCourse(const char* name, int men, int ladies)
    {
        Course c;
        c.course_name = name;
        // The tests vary only the third slope entry of each sex.
        c.men_slopes[2] = static_cast<std::int16_t>(men);
        c.ladies_slopes[2] = static_cast<std::int16_t>(ladies);
        EXPECT_TRUE(ws.appendCourse(c));
    }
    Player stored(const std::string& file, int n) const
    {
        // Cuts record n, counting from 1, out of the file on disk.
        return decode<Player>(dir.read(file).substr((n - 1) * Player::kSize, Player::kSize));
    }
    int courseChosen() const
    {
        // Maps the chosen list row to its course record number, or 0 when no row is chosen.
        return screen.courseChoice() < 0 ? 0 : screen.courses()[screen.courseChoice()].record;
    }
};

} // namespace

TEST(TournamentFileSelect, OpensWithTheFilesAndTheFirstCourseChosen)
{
    Screen s;
    s.dir.write("club.tnt", "");
    s.dir.write("NOTES.TXT", "");
    s.screen.open();

    // Only tournament files are listed, under the case they have on disk; NOTES.TXT is left out.
    EXPECT_EQ(s.screen.files(), std::vector<std::string>{"club.tnt"});
    ASSERT_EQ(s.screen.courses().size(), 3u);
    // Each row holds the padded name and ends with the record number.
    EXPECT_EQ(s.screen.courses()[0].text, "BROOK" + std::string(20, ' ') + std::string(20, ' ') + " 3");
    EXPECT_EQ(s.screen.courses()[1].record, 2);
    EXPECT_EQ(s.screen.courses()[2].record, 1);
    // Opening chooses the first row, so BROOK, record 3, becomes the current course.
    EXPECT_EQ(s.screen.courseChoice(), 0);
    EXPECT_EQ(s.ws.courseNumber, 3);
    EXPECT_EQ(s.ws.course.course_name.trimmed(), "BROOK");

    // Choosing row 1 makes HILLS, record 2, current at once.
    s.screen.chooseCourse(1);
    EXPECT_EQ(s.ws.courseNumber, 2);
    EXPECT_EQ(s.ws.course.course_name.trimmed(), "HILLS");
}

TEST(TournamentFileSelect, ClickingAFileOpensItAndChoosesItsCourse)
{
    Screen s;
    s.dir.write("CLUB.TNT",
                playerRecords({makePlayer({.last = "ONE", .handicap = 3, .index = 10.0f, .course = 2})}));
    s.dir.write("GONE.TNT",
                playerRecords({makePlayer({.last = "TWO", .handicap = 3, .index = 10.0f, .course = 9})}));
    s.screen.open();

    // The trailing space is trimmed before the file is opened.
    s.screen.clickFile("CLUB.TNT ");
    EXPECT_EQ(s.screen.selectedFile(), "CLUB.TNT");
    EXPECT_EQ(s.ws.tournamentName, "CLUB.TNT");
    EXPECT_TRUE(s.ws.hasTournamentFile());
    EXPECT_EQ(s.ws.nameIndex.size(), 1u);
    // The file's records carry course 2, so the list follows them.
    EXPECT_EQ(s.courseChosen(), 2);
    EXPECT_EQ(s.ws.course.course_name.trimmed(), "HILLS");
    EXPECT_EQ(s.stored("CLUB.TNT", 1).handicap, 3); // nothing is recomputed before Continue

    // A course number no entry has leaves the choice as it was.
    s.screen.clickFile("GONE.TNT");
    EXPECT_EQ(s.courseChosen(), 2);
    EXPECT_EQ(s.ws.courseNumber, 2);
    EXPECT_FALSE(s.ws.loaded);
}

TEST(TournamentFileSelect, ClickingAFileThatWentAwayReportsItAndCreatesNothing)
{
    Screen s;
    s.dir.write("CLUB.TNT", "");
    s.screen.open();
    // Removed after open(), so the list is now out of date.
    std::filesystem::remove(s.dir / "CLUB.TNT");

    s.screen.clickFile("CLUB.TNT");

    EXPECT_EQ(s.dialogs.lastText(), "File Not Found!");
    EXPECT_EQ(s.dialogs.shown.back().title, "Fairlog");
    EXPECT_EQ(s.dialogs.shown.back().icon, Dialogs::Icon::Warning);
    // The failed click clears the selection, refreshes the list and creates no file.
    EXPECT_EQ(s.screen.selectedFile(), "");
    EXPECT_TRUE(s.screen.files().empty());
    EXPECT_FALSE(std::filesystem::exists(s.dir / "CLUB.TNT"));
    EXPECT_FALSE(s.ws.hasTournamentFile());
}

TEST(TournamentFileSelect, ContinueOpensTheSelectedFileWithTheChosenCourse)
{
    Screen s;
    s.dir.write(
        "CLUB.TNT",
        playerRecords({makePlayer({.last = "MAN", .handicap = 3, .index = 10.0f, .course = 1}),
                       makePlayer({.last = "LADY", .handicap = 3, .sex = 1, .index = 20.0f, .course = 1}),
                       makePlayer({.last = "NONE", .handicap = 7, .course = 1})}));
    s.screen.open();
    s.screen.clickFile("CLUB.TNT");
    s.screen.chooseCourse(1); // HILLS, record 2

    EXPECT_EQ(s.screen.pressContinue(), Outcome::Opened);

    EXPECT_TRUE(s.ws.loaded);
    // Continue applies HILLS: 130 × 10 / 113 ≈ 11.50 rounds to 12, 120 × 20 / 113 ≈ 21.24 rounds
    // to 21, and the player with no index keeps 7.
    EXPECT_EQ(s.stored("CLUB.TNT", 1).handicap, 12);
    EXPECT_EQ(s.stored("CLUB.TNT", 2).handicap, 21);
    EXPECT_EQ(s.stored("CLUB.TNT", 3).handicap, 7);
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(s.stored("CLUB.TNT", n).course_number, 2);
    // Men and ladies counts are refreshed from the opened records.
    EXPECT_EQ(s.ws.settings.men_count, 2);
    EXPECT_EQ(s.ws.settings.ladies_count, 1);
    EXPECT_TRUE(s.dialogs.shown.empty());
}

TEST(TournamentFileSelect, ContinueCreatesTheNewFile)
{
    Screen s;
    // A stale count, which a new empty file must reset.
    s.ws.settings.men_count = 5;
    s.screen.open();
    s.screen.chooseCourse(1);
    // Trimmed, upper-cased, cut to eight characters and given .TNT: "  league2024 " becomes
    // LEAGUE20.TNT.
    s.screen.setNewName("  league2024 ");

    EXPECT_EQ(s.screen.pressContinue(), Outcome::Opened);

    EXPECT_TRUE(std::filesystem::exists(s.dir / "LEAGUE20.TNT"));
    EXPECT_EQ(s.dir.read("LEAGUE20.TNT"), "");
    EXPECT_EQ(s.ws.tournamentName, "LEAGUE20.TNT");
    EXPECT_TRUE(s.ws.hasTournamentFile());
    EXPECT_EQ(s.ws.courseNumber, 2);
    EXPECT_TRUE(s.ws.loaded);
    EXPECT_EQ(s.ws.settings.men_count, 0);
    EXPECT_EQ(s.screen.files(), std::vector<std::string>{"LEAGUE20.TNT"});
}

TEST(TournamentFileSelect, AnExistingNameIsInUseWithOrWithoutItsExtension)
{
    // A name is taken however it is cased and whether or not it carries the extension.
    for (const char* typed : {"CLUB", "club.tnt", "CLUB.", "LEAGUE", "league.TNT"}) {
        Screen s;
        const std::string clubBytes =
            playerRecords({makePlayer({.last = "KEEP", .handicap = 9, .course = 1})});
        s.dir.write("CLUB.TNT", clubBytes);
        s.dir.write("league.tnt", "");
        s.screen.open();
        s.screen.setNewName(typed);

        // The screen stays and shows "Filename In Use". It clears the name box, asks once for
        // focus on it and leaves the existing file's bytes alone.
        EXPECT_EQ(s.screen.pressContinue(), Outcome::Stay) << typed;

        EXPECT_EQ(s.dialogs.texts(), std::vector<std::string>{"Filename In Use"}) << typed;
        EXPECT_EQ(s.dialogs.shown.back().icon, Dialogs::Icon::Warning);
        EXPECT_EQ(s.screen.newName(), "") << typed;
        // takeNewNameFocus is a one-shot request: true once, then false.
        EXPECT_TRUE(s.screen.takeNewNameFocus()) << typed;
        EXPECT_FALSE(s.screen.takeNewNameFocus());
        EXPECT_EQ(s.screen.files().size(), 2u) << typed;
        EXPECT_EQ(s.dir.read("CLUB.TNT"), clubBytes) << typed;
        EXPECT_FALSE(s.ws.loaded);
    }
}

TEST(TournamentFileSelect, NewNamesThatAreNoPlainNameAreRefused)
{
    // Paths, device names and a wrong extension are all refused.
    for (const char* typed : {"../x", "a/b", "CON", "NUL.TNT", "LEAGUE2024.DAT"}) {
        Screen s;
        s.screen.open();
        s.screen.setNewName(typed);

        EXPECT_EQ(s.screen.pressContinue(), Outcome::Stay) << typed;

        EXPECT_EQ(s.dialogs.texts(), std::vector<std::string>{"Bad Filename!"}) << typed;
        EXPECT_EQ(s.dialogs.shown.back().title, "Fairlog");
        EXPECT_EQ(s.screen.newName(), typed); // left to be corrected
        EXPECT_TRUE(s.screen.files().empty()) << typed;
        EXPECT_FALSE(s.ws.hasTournamentFile());
    }
}

TEST(TournamentFileSelect, ContinueAsksWhenThereIsNothingToOpen)
{
    {
        Screen s;
        s.screen.open();
        // The first No keeps the screen open; the Yes that follows leaves it.
        s.dialogs.answers = {Dialogs::Answer::No, Dialogs::Answer::Yes};
        EXPECT_EQ(s.screen.pressContinue(), Outcome::Stay);
        EXPECT_EQ(s.screen.pressContinue(), Outcome::Leave);
        EXPECT_EQ(s.dialogs.texts(), (std::vector<std::string>{"No File Selected. Exit Anyway?",
                                                               "No File Selected. Exit Anyway?"}));
        EXPECT_EQ(s.dialogs.shown[0].title, "Attention");
        EXPECT_EQ(s.dialogs.shown[0].buttons, Dialogs::Buttons::YesNo);
        EXPECT_EQ(s.dialogs.shown[0].icon, Dialogs::Icon::Question);
        EXPECT_FALSE(s.ws.loaded);
    }
    {
        Screen s(false); // no course settings, so no course is chosen
        s.screen.open();
        // A name is given, but with no course the question is about the course and no file is
        // created.
        s.screen.setNewName("CLUB");
        s.dialogs.answers = {Dialogs::Answer::No, Dialogs::Answer::Yes};
        EXPECT_EQ(s.screen.pressContinue(), Outcome::Stay);
        EXPECT_EQ(s.screen.pressContinue(), Outcome::Leave);
        EXPECT_EQ(s.dialogs.texts(), (std::vector<std::string>{"No Course Setting. Exit Anyway?",
                                                               "No Course Setting. Exit Anyway?"}));
        EXPECT_FALSE(std::filesystem::exists(s.dir / "CLUB.TNT"));
        EXPECT_FALSE(s.ws.loaded);
    }
    {
        // Blank after trimming counts as blank.
        Screen s;
        s.screen.open();
        s.screen.setNewName("   ");
        s.dialogs.answers = {Dialogs::Answer::No};
        EXPECT_EQ(s.screen.pressContinue(), Outcome::Stay);
        EXPECT_EQ(s.dialogs.lastText(), "No File Selected. Exit Anyway?");
    }
}

TEST(TournamentFileSelect, DeleteAsksThenRemovesTheCurrentFile)
{
    Screen s;
    s.dir.write("CLUB.TNT", playerRecords({makePlayer({.last = "ONE", .handicap = 3, .course = 1})}));
    s.dir.write("OTHER.TNT", "");
    // Set beforehand to show that deleting does not clear it.
    s.ws.loaded = true;
    s.screen.open();
    s.screen.clickFile("CLUB.TNT");

    // No leaves both the file and the open workspace as they were.
    s.dialogs.answers = {Dialogs::Answer::No};
    s.screen.deleteFile();
    ASSERT_EQ(s.dialogs.shown.size(), 1u);
    EXPECT_EQ(s.dialogs.shown[0].text, "Are You Sure You Want To Delete CLUB.TNT?");
    EXPECT_EQ(s.dialogs.shown[0].title, "Attention!");
    EXPECT_EQ(s.dialogs.shown[0].buttons, Dialogs::Buttons::YesNo);
    EXPECT_EQ(s.dialogs.shown[0].icon, Dialogs::Icon::Critical);
    EXPECT_TRUE(std::filesystem::exists(s.dir / "CLUB.TNT"));
    EXPECT_TRUE(s.ws.hasTournamentFile());

    s.dialogs.answers = {Dialogs::Answer::Yes};
    // Yes removes the file, closes it and refreshes the list.
    s.screen.deleteFile();
    EXPECT_FALSE(std::filesystem::exists(s.dir / "CLUB.TNT"));
    EXPECT_FALSE(s.ws.hasTournamentFile());
    EXPECT_EQ(s.ws.tournamentName, "");
    EXPECT_EQ(s.screen.selectedFile(), "");
    EXPECT_EQ(s.screen.files(), std::vector<std::string>{"OTHER.TNT"});
    EXPECT_TRUE(s.ws.loaded); // the main screen keeps its mark

    // Nothing current: nothing to delete.
    s.screen.deleteFile();
    EXPECT_EQ(s.dialogs.shown.size(), 2u);
    EXPECT_EQ(s.dialogs.beeps, 1);
}

TEST(TournamentFileSelect, LeavingTheNewNameBoxClosesTheSelectedFile)
{
    Screen s;
    s.dir.write("CLUB.TNT", "");
    s.screen.open();
    s.screen.clickFile("CLUB.TNT");

    // Leaving the name box closes the selected file but keeps it on disk.
    s.screen.leaveNewNameBox();

    EXPECT_EQ(s.screen.selectedFile(), "");
    EXPECT_FALSE(s.ws.hasTournamentFile());
    EXPECT_EQ(s.ws.tournamentName, "");
    EXPECT_TRUE(std::filesystem::exists(s.dir / "CLUB.TNT"));
}

TEST(TournamentFileSelect, EscapeKeepsTheClickedFileWithItsOwnCourse)
{
    Screen s;
    s.dir.write("CLUB.TNT",
                playerRecords({makePlayer({.last = "ONE", .handicap = 3, .index = 10.0f, .course = 2})}));
    s.screen.open();
    s.screen.clickFile("CLUB.TNT");
    s.screen.chooseCourse(2); // VALLEY, never attached with Continue

    // Escape puts back the clicked file's own course, 2, and does not recompute its handicap.
    s.screen.escape();

    EXPECT_EQ(s.ws.tournamentName, "CLUB.TNT");
    EXPECT_TRUE(s.ws.hasTournamentFile());
    EXPECT_EQ(s.ws.courseNumber, 2);
    EXPECT_EQ(s.ws.course.course_name.trimmed(), "HILLS");
    EXPECT_EQ(s.stored("CLUB.TNT", 1).course_number, 2);
    EXPECT_EQ(s.stored("CLUB.TNT", 1).handicap, 3);

    // An empty file has no course of its own: the choice stands.
    Screen e;
    e.dir.write("NEW.TNT", "");
    e.screen.open();
    e.screen.clickFile("NEW.TNT");
    e.screen.chooseCourse(1);
    e.screen.escape();
    // Row 1 is HILLS, record 2, which escape keeps.
    EXPECT_EQ(e.ws.courseNumber, 2);
}
