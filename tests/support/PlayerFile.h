#pragma once

#include "data/Indexes.h"
#include "data/Records.h"
#include "data/Workspace.h"
#include "tests/support/Players.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace fairlog::test {

// A data folder with one course (slopes of column 3 as given, holes ranked 1
// to 18 for both sexes) and an open, empty "CLUB.TNT" attached to it.
struct PlayerFile {
    TempDir dir;
    Workspace ws{dir.path()};
    ScriptedDialogs dialogs;

    explicit PlayerFile(int menSlope = 113, int ladiesSlope = 113)
    {
        EXPECT_TRUE(ws.openSettingsFile());
        ws.readSettings();
        ws.settings.men_pct = 100;
        ws.settings.ladies_pct = 100;
        EXPECT_TRUE(ws.writeSettings());
        EXPECT_TRUE(ws.openCourseFile());
        Course c;
        c.course_name = "PINE VALLEY";
        c.men_slopes = {113, 113, static_cast<std::int16_t>(menSlope)};
        c.ladies_slopes = {113, 113, static_cast<std::int16_t>(ladiesSlope)};
        for (int h = 0; h < 18; ++h) {
            c.men_hcp_holes[h] = static_cast<std::int16_t>(h + 1);
            c.ladies_hcp_holes[h] = static_cast<std::int16_t>(h + 1);
            c.men_pars[h] = c.ladies_pars[h] = 4;
        }
        EXPECT_TRUE(ws.appendCourse(c));
        EXPECT_TRUE(ws.openTournamentFile("CLUB.TNT"));
        ws.courseNumber = 1;
    }

    // Appends a player straight to the file and rebuilds the indexes.
    int addPlayer(const std::string& last, const std::string& first, int handicap, bool inCompetition = true,
                  int sex = 0)
    {
        EXPECT_TRUE(ws.appendPlayer(makePlayer({.last = last,
                                    .first = first,
                                    .handicap = handicap,
                                    .sex = sex,
                                    .flight = 1,
                                    .course = 1,
                                    .inCompetition = inCompetition ? "Y" : "N"})));
        EXPECT_TRUE(build_indexes(ws));
        return count_players(ws);
    }

    Player at(int n) { return ws.playerAt(n); }

    // The settings record as it is on disk.
    Settings savedSettings()
    {
        Workspace fresh{dir.path()};
        EXPECT_TRUE(fresh.openSettingsFile());
        fresh.readSettings();
        return fresh.settings;
    }
};

} // namespace fairlog::test
