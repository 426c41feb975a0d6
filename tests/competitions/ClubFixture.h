#pragma once

#include "competitions/RunCompetition.h"
#include "competitions/RunSelection.h"
#include "data/Indexes.h"
#include "data/Records.h"
#include "data/Startup.h"
#include "data/Workspace.h"
#include "results/PrinterSetup.h"
#include "results/ResultsOutput.h"
#include "scoring/Handicap.h"
#include "tests/support/Players.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedPorts.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace fairlog::test {

using Card = std::array<std::int16_t, 18>;

// Pars of the fixture course, men and ladies alike: 36 out, 36 in.
inline constexpr std::array<std::int16_t, 18> kPars = {4, 4, 3, 5, 4, 4, 3, 5, 4, 4, 4, 3, 5, 4, 4, 3, 5, 4};

// A data folder with one course (the pars above; the front nine ranked
// 1, 3, .. 17 and the back nine 2, 4, .. 18, so both nines allocate as 18
// holes), settings with the organisation "Oak & Elm Club", no tie-break
// method, Hidden Hole holes 3, 5, 8, 12, 13, 17 with multiplier 1.5, and an
// open, loaded "CLUB.TNT".
struct Club {
    TempDir dir;
    Workspace ws{dir.path()};
    ScriptedDialogs dialogs;
    FixedClock clock;

    Club()
    {
        EXPECT_TRUE(ws.openSettingsFile());
        ws.readSettings();
        ws.settings.men_pct = 100;
        ws.settings.ladies_pct = 100;
        ws.settings.help_tips = "Y";
        ws.settings.retro_method = " ";
        ws.settings.organisation_name = organisationCodes("Oak & Elm Club");
        ws.settings.hidden_holes = {3, 5, 8, 12, 13, 17};
        ws.settings.hidden_multiplier = 1.5f;
        EXPECT_TRUE(ws.writeSettings());
        EXPECT_TRUE(ws.openCourseFile());
        Course c;
        c.course_name = "OAK AND ELM";
        for (std::size_t h = 0; h < 18; ++h) {
            const auto rank = static_cast<std::int16_t>(h < 9 ? 2 * h + 1 : 2 * (h - 9) + 2);
            c.men_hcp_holes[h] = c.ladies_hcp_holes[h] = rank;
            c.men_pars[h] = c.ladies_pars[h] = kPars[h];
        }
        c.men_par_total = c.ladies_par_total = 72;
        c.men_slopes = c.ladies_slopes = {113, 113, 113};
        EXPECT_TRUE(ws.appendCourse(c));
        ws.readCourse(1);
        EXPECT_TRUE(ws.openTournamentFile("CLUB.TNT"));
        ws.courseNumber = 1;
        ws.loaded = true;
    }

    // Appends a player whose nets come from the handicap engine and whose
    // totals are the plain sums (no tie-break fraction). No scores: no round.
    int add(const std::string& last, const std::string& first, int flight, int handicap,
            std::array<std::int16_t, 18> scores = {}, bool inCompetition = true, const std::string& home = {})
    {
        Player p = makePlayer({.last = last,
                               .first = first,
                               .handicap = handicap,
                               .flight = flight,
                               .course = 1,
                               .inCompetition = inCompetition ? "Y" : "N"});
        p.home_course = home;
        int gross = 0, net = 0;
        for (int h = 1; h <= 18; ++h) {
            const int g = scores[static_cast<std::size_t>(h - 1)];
            p.gross_hole_scores[static_cast<std::size_t>(h - 1)] = static_cast<std::int16_t>(g);
            handicap::ranker(p, ws.course, h, g, dialogs);
            gross += g;
            net += p.net_hole_scores[static_cast<std::size_t>(h - 1)];
        }
        p.gross_total = gross;
        p.net_total = net;
        EXPECT_TRUE(ws.appendPlayer(p));
        return count_players(ws);
    }

    // The eight players of the fixture club, in record order:
    //   1 Adams Tom      fl 1  hc  4  gross 75 net 71
    //   2 Brown Bill     fl 1  hc 10  gross 86 net 76 (a 7 on the par-3 third)
    //   3 Clark Carl     fl 2  hc 18  gross 92 net 74
    //   4 Davis Dan      fl 2  hc  0  gross 70 net 70 (home "Elm Ridge")
    //   5 Evans Ed       fl 1  hc 20  gross 95 net 75, not in competition
    //   6 O'Brien & Co Pat fl 2 hc 12 gross 77 net 65
    //   7 Green Gus      fl 3  hc  6  no score
    //   8 Hill Hal       fl 2  hc 15  gross 82 net 67
    void addEightPlayers()
    {
        add("Adams", "Tom", 1, 4, {4, 5, 3, 5, 4, 5, 3, 5, 4, 4, 4, 3, 6, 4, 4, 3, 5, 4});
        add("Brown", "Bill", 1, 10, {5, 5, 7, 6, 5, 4, 3, 5, 5, 5, 4, 4, 6, 5, 4, 3, 6, 4});
        add("Clark", "Carl", 2, 18, {5, 6, 4, 6, 5, 5, 4, 6, 5, 5, 5, 4, 7, 5, 5, 4, 6, 5});
        add("Davis", "Dan", 2, 0, {4, 4, 2, 5, 4, 4, 3, 4, 4, 4, 4, 3, 5, 4, 4, 3, 5, 4}, true, "Elm Ridge");
        add("Evans", "Ed", 1, 20, {6, 5, 4, 6, 5, 5, 4, 6, 5, 5, 6, 4, 7, 5, 5, 5, 7, 5}, false);
        add("O'Brien & Co", "Pat", 2, 12, {4, 5, 3, 6, 4, 4, 3, 5, 5, 4, 5, 3, 5, 4, 4, 5, 4, 4});
        add("Green", "Gus", 3, 6);
        add("Hill", "Hal", 2, 15, {5, 5, 3, 5, 5, 5, 4, 5, 4, 5, 4, 3, 6, 5, 5, 3, 5, 5});
        EXPECT_TRUE(build_indexes(ws));
    }

    RunSelection selection(Competition c, SortFor s, FlightFilter f, Destination d,
                           Grouping g = Grouping::Individual) const
    {
        RunSelection sel;
        sel.competition = c;
        sel.sort = s;
        sel.grouping = g;
        sel.flight = f;
        sel.destination = d;
        return sel;
    }

    RunStatus run(const RunSelection& sel, ResultsOutput& out)
    {
        return runCompetition(ws, sel, out, dialogs, clock);
    }

    // The lines of a page written into the data folder, split at CR LF: the
    // page's UTF-8 after its byte-order mark.
    std::vector<std::string> htmlLines(const std::string& fileName) const
    {
        std::string bytes = dir.read(fileName);
        EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF") << fileName << " has no byte-order mark";
        bytes.erase(0, bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0);
        std::vector<std::string> lines;
        std::size_t start = 0;
        while (start < bytes.size()) {
            const std::size_t end = bytes.find("\r\n", start);
            if (end == std::string::npos) {
                lines.push_back(bytes.substr(start)); // unterminated: shows up as a mismatch
                break;
            }
            lines.push_back(bytes.substr(start, end - start));
            start = end + 2;
        }
        return lines;
    }
};

} // namespace fairlog::test
