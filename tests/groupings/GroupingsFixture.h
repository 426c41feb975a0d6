#pragma once

#include "data/Indexes.h"
#include "data/Records.h"
#include "data/Status.h"
#include "data/WholeFile.h"
#include "data/Workspace.h"
#include "tests/support/Players.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedPorts.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace fairlog::test {

// One player as the groupings see him.
struct Golfer {
    std::string last;
    int handicap = 10;
    bool inCompetition = true;
    int sex = 0;
    int flight = 1;
    double seasonGross = 0;
};

// A data folder with settings and an open "CLUB.TNT" holding the given
// players in record order, indexes built.
struct GroupingsClub {
    TempDir dir;
    Workspace ws{dir.path()};
    ScriptedDialogs dialogs;
    ScriptedRandom random;
    FixedClock clock;

    GroupingsClub()
    {
        EXPECT_TRUE(ws.openSettingsFile());
        ws.readSettings();
        // The settings record is there, as a loaded folder has it: a command
        // run on the folder then finds the file as this workspace left it.
        EXPECT_TRUE(ws.writeSettings());
        EXPECT_TRUE(ws.openCourseFile());
        EXPECT_TRUE(ws.openTournamentFile("CLUB.TNT"));
        ws.loaded = true;
    }

    void add(const Golfer& g)
    {
        Player p = makePlayer({.last = g.last,
                               .first = "F" + g.last,
                               .handicap = g.handicap,
                               .sex = g.sex,
                               .index = static_cast<float>(g.handicap) + 0.5f,
                               .flight = g.flight,
                               .inCompetition = g.inCompetition ? "Y" : "N"});
        p.season_gross_sum = g.seasonGross;
        EXPECT_TRUE(ws.appendPlayer(p));
    }

    // `n` players in competition named P01, P02, ... with handicaps n, n - 1, ... 1.
    void addField(int n)
    {
        for (int i = 1; i <= n; ++i) {
            Golfer g;
            g.last = std::string("P") + (i < 10 ? "0" : "") + std::to_string(i);
            g.handicap = n + 1 - i;
            add(g);
        }
        Status s = build_indexes(ws);
        EXPECT_TRUE(s) << s.detail;
    }

    // Record r as it is on disk now, also after a command replaced the file.
    Player at(int r)
    {
        (void)ws.tournamentFile().stillTheSameFile();
        return ws.playerAt(r);
    }

    // (group, position) of record r as stored, with its slot checked against them.
    std::pair<int, int> placeOf(int r)
    {
        const Player p = at(r);
        EXPECT_EQ(p.group_slot, p.group_number > 0 ? 4 * (p.group_number - 1) + p.group_position : 0)
            << "record " << r;
        return {p.group_number, p.group_number > 0 ? p.group_position : 0};
    }

    // The settings record as stored on disk.
    Settings storedSettings()
    {
        Workspace fresh(dir.path());
        EXPECT_TRUE(fresh.openSettingsFile());
        fresh.readSettings();
        return fresh.settings;
    }
};

} // namespace fairlog::test
