/*
 * Checks the main screen's gate: mayOpen lets each command through only when the workspace holds
 * what that command needs (a course, a tournament file that is both open and marked loaded, or
 * players). A refusal either shows one warning titled "Attention" or beeps once. Each case builds
 * its state from nothing: start_load, then a course, then the file, then a player, and only then
 * constructs the screen. A last test checks that quit_program leaves the tournament, course and
 * settings files closed.
 */
#include "screens/MainScreen.h"

#include "data/Records.h"
#include "data/Startup.h"
#include "data/Workspace.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace fairlog {
namespace {

using Command = MainScreen::Command;

// What each command needs before its screen opens.
TEST(MainScreen, CommandsNeedACourseAFileOrPlayers)
{
    // Each state adds to the one before it: Course appends one course record, LoadedEmptyFile also
    // opens CLUB.TNT and sets the loaded flag, and LoadedWithPlayers also appends one player.
    enum class State { Empty, Course, LoadedEmptyFile, LoadedWithPlayers };
    struct Case {
        State state;
        Command command;
        bool opens;
        // An empty message is used for cases that open, where no text is expected; nullptr marks a
        // refusal that beeps instead of showing a warning.
        const char* message; // shown when refused; nullptr for a beep
    };
    const char* const load = "Load a Tournament File First!";
    const Case cases[] = {
        {State::Empty, Command::SelectTournamentFile, false, "Enter Course Rating First"},
        {State::Course, Command::SelectTournamentFile, true, ""},
        {State::Course, Command::Players, false, load},
        {State::Course, Command::CompetitionStatus, false, load},
        {State::Course, Command::SortedScores, false, load},
        {State::LoadedEmptyFile, Command::Players, true, ""},
        {State::LoadedEmptyFile, Command::CompetitionStatus, true, ""},
        {State::LoadedEmptyFile, Command::SortedScores, false, nullptr},
        {State::LoadedWithPlayers, Command::SortedScores, true, ""},
        {State::Course, Command::ExportScores, false, load},
        {State::LoadedEmptyFile, Command::ImportPlayers, true, ""},
        {State::LoadedEmptyFile, Command::HandicapHistory, false, nullptr},
        {State::LoadedEmptyFile, Command::StatisticsGraph, true, ""},
        {State::LoadedWithPlayers, Command::PlayerListings, true, ""},
        {State::Empty, Command::DefaultSettings, true, ""},
        {State::Empty, Command::CourseSettings, true, ""},
    };
    for (const Case& c : cases) {
        // The trace is the command's number times ten plus the state's, so command 3 in state 2
        // prints 32; with four states no two cases share a value.
        SCOPED_TRACE(static_cast<int>(c.command) * 10 + static_cast<int>(c.state));
        // A fresh directory for each case, so no file written by an earlier case is seen by the
        // next.
        test::TempDir dir;
        Workspace ws{dir.path()};
        test::ScriptedDialogs dialogs;
        start_load(ws);
        if (c.state != State::Empty) {
            ASSERT_TRUE(ws.appendCourse(Course{}));
        }
        if (c.state == State::LoadedEmptyFile || c.state == State::LoadedWithPlayers) {
            ASSERT_TRUE(ws.openTournamentFile("CLUB.TNT"));
            // Opening the file is not enough for the screen; the flag is set by hand here, and
            // AFileOpenedButNotShownIsNotLoaded checks the case where it is left unset.
            ws.loaded = true;
        }
        if (c.state == State::LoadedWithPlayers) {
            ASSERT_TRUE(ws.appendPlayer(Player{}));
        }

        MainScreen screen(ws, dialogs);
        EXPECT_EQ(screen.mayOpen(c.command), c.opens);
        // Both an opened command and a beep refusal leave no dialog, so the beep count tells them
        // apart: zero when the command opens, one when it is refused.
        if (c.opens || !c.message) {
            EXPECT_TRUE(dialogs.shown.empty());
            EXPECT_EQ(dialogs.beeps, c.opens ? 0 : 1);
        } else {
            ASSERT_EQ(dialogs.shown.size(), 1u);
            EXPECT_EQ(dialogs.shown[0].text, c.message);
            EXPECT_EQ(dialogs.shown[0].title, "Attention");
            EXPECT_EQ(dialogs.shown[0].icon, Dialogs::Icon::Warning);
        }
    }
}

TEST(MainScreen, AFileOpenedButNotShownIsNotLoaded)
{
    test::TempDir dir;
    Workspace ws{dir.path()};
    test::ScriptedDialogs dialogs;
    start_load(ws);
    ASSERT_TRUE(ws.openTournamentFile("CLUB.TNT"));
    // The file is open but ws.loaded is never set, so Players is refused with the same message as
    // when no file is open.
    MainScreen screen(ws, dialogs);
    EXPECT_FALSE(screen.mayOpen(Command::Players));
    EXPECT_EQ(dialogs.lastText(), "Load a Tournament File First!");
}

TEST(QuitProgram, ClosesEveryFile)
{
    test::TempDir dir;
    Workspace ws{dir.path()};
    start_load(ws);
    ASSERT_TRUE(ws.openTournamentFile("CLUB.TNT"));
    // quit_program must close all three files, including those start_load opened, not only the
    // tournament file.
    quit_program(ws);
    EXPECT_FALSE(ws.hasTournamentFile());
    EXPECT_FALSE(ws.courseFile().isOpen());
    EXPECT_FALSE(ws.settingsFile().isOpen());
}

} // namespace
} // namespace fairlog
