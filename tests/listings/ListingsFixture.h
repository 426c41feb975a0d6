#pragma once

#include "data/Indexes.h"
#include "data/Records.h"
#include "data/Startup.h"
#include "data/Workspace.h"
#include "listings/ListingRun.h"
#include "results/PrinterSetup.h"
#include "results/ReportPlayers.h"
#include "tests/support/Players.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedPorts.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace fairlog::test {

// One player as the listings read him; what a test leaves alone stays blank.
struct Member {
    std::string last{};
    std::string first{};
    int flight = 1;
    int handicap = 10;
    float index = 0;
    bool inCompetition = true;
    std::string street{};
    std::string city{};
    std::string zip{};
    std::string phone{};
    int group = 0; // with position `position`
    int position = 1;
};

// A data folder for "Lakeside Golf Club" with the course "PINE VALLEY BLUE"
// and an open, loaded "CLUB.TNT"; players come in record order, then
// index() builds the indexes as opening the file does.
struct ListingClub {
    TempDir dir;
    Workspace ws{dir.path()};
    ScriptedDialogs dialogs;
    FixedClock clock;
    FixedPrinterSetup printer{std::string("Mono")};

    ListingClub()
    {
        EXPECT_TRUE(ws.openSettingsFile());
        ws.readSettings();
        ws.settings.organisation_name = organisationCodes("Lakeside Golf Club");
        ws.settings.help_tips = "Y";
        ws.settings.allow_stats = "Y";
        (void)ws.writeSettings();
        (void)ws.openCourseFile();
        Course c;
        c.course_name = "PINE VALLEY BLUE";
        c.men_slopes = c.ladies_slopes = {113, 113, 113};
        (void)ws.appendCourse(c);
        (void)ws.openTournamentFile("CLUB.TNT");
        ws.courseNumber = 1;
        ws.loaded = true;
    }

    static Player make(const Member& m)
    {
        const bool grouped = m.group > 0;
        Player p = makePlayer({.last = m.last,
                               .first = m.first,
                               .handicap = m.handicap,
                               .index = m.index,
                               .flight = m.flight,
                               .course = 1,
                               .inCompetition = m.inCompetition ? "Y" : "N",
                               .group = m.group,
                               .position = grouped ? m.position : 0,
                               .slot = grouped ? 4 * (m.group - 1) + m.position : 0});
        p.street = m.street;
        p.city = m.city;
        p.zip_code = m.zip;
        p.phone = m.phone;
        return p;
    }

    void add(const Member& m) { ASSERT_TRUE(ws.appendPlayer(make(m))); }
    void add(const Player& p) { ASSERT_TRUE(ws.appendPlayer(p)); }
    void index() { EXPECT_TRUE(build_indexes(ws)); }

    // A run of the printouts on `destination` over the file as it stands.
    struct Run {
        PlayerTable players;
        ResultsOutput out;
        ListingRun run;
        Run(ListingClub& club, Destination destination)
            : players(club.ws), out(&club.printer),
              run{club.ws, players, out, destination, club.clock.reportDate(), org_title(club.ws.settings)}
        {
        }
    };
    std::unique_ptr<Run> start(Destination destination = Destination::Print)
    {
        return std::make_unique<Run>(*this, destination);
    }
};

// The dump of a printed document, bold between asterisks, pages split by "\f".
inline std::vector<std::string> dumped(const ResultsOutput& out)
{
    return out.document().dumpLines(true);
}

} // namespace fairlog::test
