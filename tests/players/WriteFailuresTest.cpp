// Every screen operation that writes, against a file layer that refuses to
// write: each says so in words and leaves every file as it was.
#include "data/Indexes.h"
#include "players/CloseOut.h"
#include "players/CompetitionStatus.h"
#include "players/CourseSettings.h"
#include "players/Flights.h"
#include "players/PlayerMaintenance.h"
#include "players/ProgramSettings.h"
#include "players/TournamentFiles.h"
#include "scoring/ScoreEntry.h"
#include "tests/support/FailingWrites.h"
#include "tests/support/PlayerFile.h"
#include "tests/support/ScriptedPorts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>

namespace fairlog {
namespace {

using test::FailingWrites;

// Every file of the folder with its bytes; a backup copy of what was there
// ("CLUB.bak") changes nothing the user works with.
std::map<std::string, std::string> filesOf(const test::TempDir& dir)
{
    // Keyed by file name, so two snapshots compare file by file whatever order the directory
    // listing returns them in.
    std::map<std::string, std::string> files;
    // Only the folder's top level is read, and anything ending in ".bak" is left out so a backup
    // made during a refused write is not counted as a change.
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        if (e.path().extension() != ".bak")
            files[e.path().filename().string()] = dir.read(e.path().filename().string());
    return files;
}

// The names of the files that differ.
std::string changed(const std::map<std::string, std::string>& a, const std::map<std::string, std::string>& b)
{
    // Each differing name is followed by a space, so an empty result means the two snapshots are
    // identical; the test compares against "" for that reason.
    std::string names;
    for (const auto& [name, bytes] : a)
        if (!b.count(name) || b.at(name) != bytes)
            names += name + " ";
    // The first loop catches files changed or removed; this one catches files present only in `b`,
    // such as a file newly created.
    for (const auto& [name, bytes] : b)
        if (!a.count(name))
            names += name + " ";
    return names;
}

// Three players, one scored, flight limits set, a second course unused.
struct Club : test::PlayerFile {
    // Scripted and fixed ports handed to the screens that take them (ProgramSettings takes mail
    // and random, ScoreEntry takes the clock).
    test::ScriptedRandom random;
    test::FixedMailAccount mail;
    test::FixedClock clock;

    Club()
    {
        addPlayer("ADAMS", "ANN", 5);
        addPlayer("BAKER", "BOB", 10);
        addPlayer("COOK", "CARL", 15);
        // The score is written straight through the workspace, so `at(1)` is copied, edited and
        // written back as record 1.
        Player a = at(1);
        a.gross_total = 85;
        a.net_total = 80;
        // Setup writes are expected to succeed: no FailingWrites is active while a Club is built.
        EXPECT_TRUE(ws.writePlayer(1, a));
        // Two limits are set and the remaining seven are zero.
        ws.settings.flight_limits = {8, 20, 0, 0, 0, 0, 0, 0, 0};
        EXPECT_TRUE(ws.writeSettings());
        Course spare;
        spare.course_name = "SPARE";
        // Appended after the existing course, so it becomes course record 2, which the
        // course-settings Delete and the "another course" opening use.
        EXPECT_TRUE(ws.appendCourse(spare));
        // Built last, after every direct write, so the indexes cover the final set of players and
        // courses.
        EXPECT_TRUE(build_indexes(ws));
    }
};

// The row of a player's list that holds `record`.
template <typename List>
int rowOf(const List& list, int record)
{
    const auto it =
        std::find_if(list.begin(), list.end(), [&](const ListEntry& e) { return e.record == record; });
    // -1 when no entry holds `record`, which `pick` in the competition-status case is then
    // expected to reject.
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

} // namespace

// Each case gets its own Club, runs its setup with writes allowed, snapshots the folder, then runs
// the operation while writes to one file are refused.
TEST(WriteFailures, EveryOperationThatWritesSaysSoAndChangesNothing)
{
    struct Case {
        const char* what;
        const char* file; // the file whose write is refused
        // Runs before the snapshot and outside FailingWrites, so whatever it writes is part of the
        // baseline the operation must leave untouched.
        std::function<void(Club&)> before;
        // Operations that report only through dialogs return Status::ok(), which sends the check
        // to the dialog texts instead of the status.
        std::function<Status(Club&)> operation; // a status when the operation returns one
    };
    auto none = [](Club&) {};
    const Case cases[] = {
        {"program settings: Save", "tntnet.txt", none,
         [](Club& c) {
             ProgramSettings screen{c.ws, c.dialogs, c.mail, c.random};
             screen.open();
             screen.boxes.organisation = "PINE VALLEY GOLF CLUB";
             EXPECT_FALSE(screen.save());
             return Status::ok();
         }},
        {"flight limits: leaving a box", "tntnet.txt", none,
         [](Club& c) {
             Flights flights{c.ws, c.dialogs};
             flights.open();
             // Index 2 is the third limit box; leaving it is what triggers the write to
             // tntnet.txt.
             flights.limits[2] = "30";
             EXPECT_FALSE(flights.leaveLimitBox());
             return Status::ok();
         }},
        {"flights: Auto Set", "CLUB.TNT", none,
         [](Club& c) {
             Flights flights{c.ws, c.dialogs};
             flights.open();
             flights.spinUp();
             flights.spinUp();
             EXPECT_FALSE(flights.autoSet());
             return Status::ok();
         }},
        {"flights: Manual", "CLUB.TNT", none,
         [](Club& c) {
             Flights flights{c.ws, c.dialogs};
             flights.open();
             EXPECT_FALSE(flights.manual());
             return Status::ok();
         }},
        {"course settings: Save a new setting", "tntcrs.txt", none,
         [](Club& c) {
             CourseSettings screen{c.ws, c.dialogs};
             screen.open();
             screen.setName("HILLS");
             EXPECT_FALSE(screen.save());
             return Status::ok();
         }},
        {"course settings: Delete", "tntcrs.txt", none,
         [](Club& c) {
             CourseSettings screen{c.ws, c.dialogs};
             screen.open();
             // Finds the row holding course record 2 (SPARE); `row` stays -1 if the list lacks it.
             int row = -1;
             for (std::size_t i = 0; i < screen.entries().size(); ++i)
                 if (screen.entries()[i].record == 2)
                     row = static_cast<int>(i);
             screen.chooseEntry(row);
             screen.deleteSelected();
             return Status::ok();
         }},
        {"players: Add", "CLUB.TNT", none,
         [](Club& c) {
             PlayerMaintenance pm{c.ws, c.dialogs};
             pm.open();
             pm.boxes.lastName = "DAVIS";
             pm.boxes.firstName = "DAN";
             pm.typed();
             pm.add();
             return Status::ok();
         }},
        {"players: Edit", "CLUB.TNT", none,
         [](Club& c) {
             PlayerMaintenance pm{c.ws, c.dialogs};
             // Opened on record 2, BAKER, so Edit and Delete act on an existing player.
             pm.open(2);
             pm.boxes.firstName = "ROBERT";
             pm.typed();
             pm.edit();
             return Status::ok();
         }},
        {"players: Delete", "CLUB.TNT", none,
         [](Club& c) {
             PlayerMaintenance pm{c.ws, c.dialogs};
             pm.open(2);
             pm.deletePlayer();
             return Status::ok();
         }},
        {"competition status: Save", "CLUB.TNT", none,
         [](Club& c) {
             CompetitionStatus cs{c.ws, c.dialogs};
             cs.displayIn();
             EXPECT_TRUE(cs.pick(rowOf(cs.upper(), 2)));
             cs.save();
             return Status::ok();
         }},
        {"score entry: Save", "CLUB.TNT", none,
         [](Club& c) {
             ScoreEntry se{c.ws, c.dialogs, c.clock};
             se.show();
             EXPECT_TRUE(se.selectRecord(2));
             se.typeInTotal("90");
             se.leaveTotalBox();
             // Any outcome other than Saved passes, since only the refusal and the untouched files
             // matter here.
             EXPECT_NE(se.save(), ScoreEntry::SaveResult::Saved);
             return Status::ok();
         }},
        {"close-out: clear the scores", "CLUB.TNT", none,
         [](Club& c) {
             CloseOut screen{c.ws, c.dialogs};
             screen.open();
             screen.setClearScores(true);
             EXPECT_FALSE(screen.run());
             return Status::ok();
         }},
        {"opening the file on another course", "CLUB.TNT", none,
         [](Club& c) { return openTournament(c.ws, "CLUB.TNT", 2, &c.dialogs); }},
        {"opening the file with changed allowances", "CLUB.TNT",
         [](Club& c) {
             // Every player's handicap becomes 10 and men_pct becomes 80, so opening course 1 has
             // changed allowances to apply while CLUB.TNT is refused.
             for (int r = 1; r <= 3; ++r) {
                 Player p = c.at(r);
                 p.handicap_index = 10;
                 p.handicap = 10;
                 EXPECT_TRUE(c.ws.writePlayer(r, p));
             }
             c.ws.settings.men_pct = 80;
             EXPECT_TRUE(c.ws.writeSettings());
         },
         [](Club& c) { return openTournament(c.ws, "CLUB.TNT", 1, &c.dialogs); }},
    };
    for (const Case& c : cases) {
        Club club;
        c.before(club);
        // Taken after `before`, so setup changes are the baseline.
        const auto before = filesOf(club.dir);
        Status status;
        {
            // The scope ends FailingWrites before the folder is read again, so only the
            // operation's own writes are refused.
            FailingWrites readOnly({c.file});
            status = c.operation(club);
        }
        // On failure the message lists the differing file names next to the case description.
        EXPECT_EQ(changed(filesOf(club.dir), before), "") << c.what;
        const std::string expected = std::string(c.file) + " is read-only";
        if (status) {
            const auto shown = club.dialogs.texts();
            EXPECT_TRUE(
                std::any_of(shown.begin(), shown.end(),
                            [&](const std::string& t) { return t.find(expected) != std::string::npos; }))
                << c.what << ": " << (shown.empty() ? std::string("nothing said") : shown.back());
        } else {
            EXPECT_EQ(fileErrorMessage(status), expected) << c.what;
        }
    }
}

} // namespace fairlog
