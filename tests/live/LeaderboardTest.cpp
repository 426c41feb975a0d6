// The leaderboard ranks as the printed results do.

#include "competitions/RunCompetition.h"
#include "data/HeadlessDialogs.h"
#include "live/Leaderboard.h"
#include "results/PrinterSetup.h"
#include "results/ResultsOutput.h"
#include "scoring/HoleEntry.h"
#include "tests/live/LiveApp.h"
#include "tests/support/PlayerFile.h"
#include "tests/support/ScriptedPorts.h"

#include <gtest/gtest.h>

namespace fairlog::test {
namespace {

struct BoardClub : PlayerFile {
    FixedClock clock;
    // Both queued answers are Cancel, for any question enterHole asks.
    HeadlessDialogs quiet{{Dialogs::Answer::Cancel, Dialogs::Answer::Cancel}};

    // A name, flight, in competition, and its 18 holes (0: not played).
    void play(const std::string& last, int flight, bool inCompetition, int each, int extraOn18, int holes = 18)
    {
        EXPECT_TRUE(ws.appendPlayer(makePlayer({.last = last, .first = "X", .flight = flight, .course = 1,
                                                .inCompetition = inCompetition ? "Y" : "N"})));
        // The player just appended is the last record, so its record number is the player count.
        const int r = count_players(ws);
        for (int h = 1; h <= holes; ++h)
            EXPECT_TRUE(enterHole(ws, ws.courseAt(1), r, h, each + (h == 18 ? extraOn18 : 0), quiet, clock));
    }
};

// Flattens the board, section by section, into one line per entry. Each line holds the flight, the
// position, first and last name, holes played, the score to par (or - when there is none) and the
// mark.
std::vector<std::string> names(const Board& b)
{
    std::vector<std::string> out;
    for (const auto& s : b.sections)
        for (const auto& e : s.entries)
            out.push_back(std::to_string(s.flight) + " " + e.position + " " + e.name + " thru " +
                          std::to_string(e.thru) + " " + (e.hasToPar ? std::to_string(e.toPar) : "-") + " " + e.mark);
    return out;
}

TEST(Leaderboard, RanksAsTheReportWithTiesFlightsShortRoundsAndPlayersOutOfCompetition)
{
    // Creates the single application object before anything is built.
    liveApp();
    BoardClub club;
    club.ws.settings.retro_method = " "; // no tie-break: equal totals stay tied
    ASSERT_TRUE(club.ws.writeSettings());
    club.play("ALPHA", 1, true, 4, 0);     // 72, par
    club.play("BRAVO", 1, true, 4, 0);     // 72, tied
    club.play("CHARLIE", 1, true, 4, 1);   // 73
    club.play("DELTA", 1, false, 4, -2);   // 70, out of competition
    club.play("ECHO", 1, true, 4, 0, 9);   // a front nine
    club.play("FOXTROT", 2, true, 4, -1);  // 71, the second flight
    ASSERT_TRUE(build_indexes(club.ws));

    const Board board = buildBoard(club.ws, BoardView::Gross, club.quiet, club.clock);
    // ALPHA and BRAVO share T1, so CHARLIE is 3, not 2. ECHO, level after nine holes, ranks below
    // the full rounds and is marked 9 HOLES. DELTA's 70 gets no position and follows the ranked
    // players. FOXTROT heads a section of its own.
    EXPECT_EQ(names(board), (std::vector<std::string>{
                                "1 T1 X ALPHA thru 18 0 ",
                                "1 T1 X BRAVO thru 18 0 ",
                                "1 3 X CHARLIE thru 18 1 ",
                                "1 4 X ECHO thru 9 0 9 HOLES",
                                "1  X DELTA thru 18 -2 NOT IN COMPETITION",
                                "2 1 X FOXTROT thru 18 -1 ",
                            }));

    // The printed results list the same players in the same order.
    RunSelection sel;
    sel.flight = FlightFilter::allFlights();
    sel.destination = Destination::Print;
    FixedPrinterSetup printer(std::string("DejaVu Sans Mono"));
    ResultsOutput out(&printer);
    (void)runCompetition(club.ws, sel, out, club.quiet, club.clock);
    const std::string text = out.document().textDump(false);
    std::size_t at = 0;
    // Each name is searched for from where the previous one was found, so the test passes only if
    // the printed text has the names in the board's order.
    for (const char* name : {"ALPHA", "BRAVO", "CHARLIE", "ECHO", "DELTA", "FOXTROT"}) {
        const auto found = text.find(name, at);
        ASSERT_NE(found, std::string::npos) << name << "\n" << text;
        at = found;
    }
    // The board's JSON carries the tied position as pos T1.
    EXPECT_NE(boardJson(board, BoardView::Gross).find("\"pos\":\"T1\""), std::string::npos);
}

} // namespace
} // namespace fairlog::test
