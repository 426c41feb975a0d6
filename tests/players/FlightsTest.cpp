/*
 * Tests the flights tab, which puts players who are in competition into handicap flights. Flights
 * come either from nine typed limits (manual) or from splitting the sorted handicaps into groups
 * (autoSet). FlightsTab adds players through PlayerFile, counts the stored players per flight, and
 * turns the flights-wanted spinner up until it reads a count. Limits are stored in
 * ws.settings.flight_limits as nine int16 values, with 0 for an unused box, and the tests read
 * them from both the workspace and the saved settings file.
 */
#include "players/Flights.h"

#include "tests/support/PlayerFile.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace fairlog {
namespace {

using test::PlayerFile;

struct FlightsTab : PlayerFile {
    Flights flights{ws, dialogs};

    std::map<int, int> playersPerFlight()
    {
        std::map<int, int> count;
        // This counts every record, including players out of competition, who show up under their
        // own flight.
        for (int i = 1; i <= count_players(ws); ++i)
            ++count[at(i).flight];
        return count;
    }
    void spinTo(int f)
    {
        // Spinning up wraps from 9 back to 1, as the spin test shows, so any count from 1 to 9 is
        // reached.
        while (flights.flightsWanted() != f)
            flights.spinUp();
    }
};

TEST(Flights, FlightForHandicapBracketsByThePairOfLimits)
{
    const std::array<std::int16_t, 9> rising = {10, 20, 30, 0, 0, 0, 0, 0, 0};
    const struct {
        int handicap;
        std::optional<int> flight;
    } cases[] = {{-4, 1}, {10, 1}, {11, 2}, {20, 2}, {25, 3}, {30, 3}, {31, std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(flight_for_handicap(rising, c.handicap), c.flight) << c.handicap;

    // Limits that do not rise: the first bracketing pair wins over flight 1.
    const std::array<std::int16_t, 9> falling = {10, 5, 20, 0, 0, 0, 0, 0, 0};
    // 8 is above 5 and not above 20, so the pair (5, 20) gives flight 3, even though 8 is also
    // under 10. 4 lies in no pair and gets flight 1.
    EXPECT_EQ(flight_for_handicap(falling, 8), 3);
    EXPECT_EQ(flight_for_handicap(falling, 4), 1);
}

TEST(Flights, ManualReassignsPlayersInCompetitionFromTheSavedLimits)
{
    FlightsTab t;
    const int handicaps[] = {10, 11, 30, 31};
    for (int h : handicaps)
        t.addPlayer("P", "X", h);
    t.addPlayer("OUT", "X", 10, false);
    for (int i = 1; i <= 5; ++i) {
        Player p = t.at(i);
        // Every player starts in flight 5, so any player the manual run leaves alone keeps that
        // flight.
        p.flight = 5;
        EXPECT_TRUE(t.ws.writePlayer(i, p));
    }
    t.flights.open();
    t.flights.limits = {"10", "20", "30", "", "", "", "", "", ""};
    // Leaving any limit box stores all nine values.
    t.flights.leaveLimitBox();
    EXPECT_EQ(t.savedSettings().flight_limits, (std::array<std::int16_t, 9>{10, 20, 30, 0, 0, 0, 0, 0, 0}));

    // No: nothing changes.
    t.dialogs.answers.push_back(Dialogs::Answer::No);
    EXPECT_FALSE(t.flights.manual());
    EXPECT_EQ(t.dialogs.lastText(), "Update Players' Flights?");
    EXPECT_EQ(t.at(1).flight, 5);

    // The second call has no queued answer and goes ahead with the reassignment.
    EXPECT_TRUE(t.flights.manual());
    EXPECT_EQ(t.at(1).flight, 1);
    EXPECT_EQ(t.at(2).flight, 2);
    EXPECT_EQ(t.at(3).flight, 3);
    EXPECT_EQ(t.at(4).flight, 5); // above every limit: keeps his flight
    EXPECT_EQ(t.at(5).flight, 5); // not in competition

    // After "&Manual" the spin panel counts the records of flight F.
    t.spinTo(5);
    EXPECT_EQ(t.flights.perFlightText(), "2");
}

TEST(Flights, ManualWithoutPlayersBeeps)
{
    FlightsTab t;
    t.flights.open();
    // With no players, manual beeps and asks nothing.
    EXPECT_FALSE(t.flights.manual());
    EXPECT_EQ(t.dialogs.beeps, 1);
    EXPECT_TRUE(t.dialogs.shown.empty());
}

TEST(Flights, AutoSetMakesEqualFlightsInHandicapOrder)
{
    FlightsTab t;
    // Ten players in competition, added out of handicap order, and one out.
    const int handicaps[] = {18, 2, 25, 7, 12, 30, 4, 15, 9, 21};
    for (int h : handicaps)
        t.addPlayer("P", "X", h);
    const int out = t.addPlayer("OUT", "X", 1, false);
    t.flights.open();
    // Only the ten players in competition are counted.
    EXPECT_EQ(t.flights.playersShown(), 10);
    t.spinTo(3);
    // 10 / 3 shows as 3: the division drops the remainder.
    EXPECT_EQ(t.flights.perFlightText(), "3");

    EXPECT_TRUE(t.flights.autoSet());
    EXPECT_EQ(t.dialogs.lastText(), "Automatically Set all Flights?");
    // Sorted: 2 4 7 | 9 12 15 | 18 21 25 30.
    const std::map<int, int> expected = {{0, 1}, {1, 3}, {2, 3}, {3, 4}};
    EXPECT_EQ(t.playersPerFlight(), expected);
    // A player out of competition is set to flight 0.
    EXPECT_EQ(t.at(out).flight, 0);
    EXPECT_EQ(t.at(2).flight, 1); // handicap 2
    EXPECT_EQ(t.at(1).flight, 3); // handicap 18
    EXPECT_EQ(t.at(6).flight, 3); // handicap 30
    const std::array<std::int16_t, 9> limits = {7, 15, 25, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(t.ws.settings.flight_limits, limits);
    EXPECT_EQ(t.savedSettings().flight_limits, limits);
    EXPECT_EQ(t.flights.limits[0], "7");
    EXPECT_EQ(t.flights.limits[2], "25");
    EXPECT_EQ(t.flights.limits[3], "");
}

TEST(Flights, AutoSetWithFewerPlayersThanFlightsPutsAllInFlightOne)
{
    FlightsTab t;
    // With two players and three flights, both players go to flight 1, and the earlier limits are
    // cleared to all zeros.
    t.ws.settings.flight_limits = {5, 10, 15, 0, 0, 0, 0, 0, 0};
    EXPECT_TRUE(t.ws.writeSettings());
    t.addPlayer("A", "X", 12);
    t.addPlayer("B", "X", 3);
    t.flights.open();
    t.spinTo(3);
    EXPECT_TRUE(t.flights.autoSet());
    EXPECT_EQ(t.at(1).flight, 1);
    EXPECT_EQ(t.at(2).flight, 1);
    EXPECT_EQ(t.savedSettings().flight_limits, (std::array<std::int16_t, 9>{}));
    for (const auto& box : t.flights.limits)
        EXPECT_EQ(box, "");
}

TEST(Flights, AutoSetRefusals)
{
    FlightsTab t;
    t.addPlayer("A", "X", 12);
    t.flights.open();
    t.spinTo(2);
    // One player: a beep and nothing else.
    EXPECT_FALSE(t.flights.autoSet());
    EXPECT_EQ(t.dialogs.beeps, 1);
    EXPECT_TRUE(t.dialogs.shown.empty());

    t.addPlayer("B", "X", 3);
    t.ws.settings.flight_limits = {5, 10, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_TRUE(t.ws.writeSettings());
    t.flights.open(); // F back to 0
    // With no flight count chosen, the tab warns instead of asking.
    EXPECT_FALSE(t.flights.autoSet());
    EXPECT_EQ(t.dialogs.lastText(), "Select Number of Flights");
    EXPECT_EQ(t.dialogs.shown.back().icon, Dialogs::Icon::Warning);

    t.spinTo(2);
    t.dialogs.answers.push_back(Dialogs::Answer::No);
    // Answering No leaves the flights and the saved limits unchanged.
    EXPECT_FALSE(t.flights.autoSet());
    EXPECT_EQ(t.at(1).flight, 1);
    EXPECT_EQ(t.savedSettings().flight_limits[1], 10);
}

TEST(Flights, SpinWrapsAndShowsPlayersPerFlight)
{
    FlightsTab t;
    for (int i = 0; i < 7; ++i)
        t.addPlayer("P", "X", i);
    t.flights.open();
    EXPECT_EQ(t.flights.flightsWanted(), 0);
    EXPECT_EQ(t.flights.perFlightText(), "");
    // Spinning down from 0 gives 9, and 7 / 9 shows as 0. Spinning up then gives 1, which shows 7,
    // and 2, which shows 7 / 2 = 3.
    t.flights.spinDown();
    EXPECT_EQ(t.flights.flightsWanted(), 9);
    EXPECT_EQ(t.flights.perFlightText(), "0");
    t.flights.spinUp();
    EXPECT_EQ(t.flights.flightsWanted(), 1);
    EXPECT_EQ(t.flights.perFlightText(), "7");
    t.flights.spinUp();
    EXPECT_EQ(t.flights.perFlightText(), "3");
    t.flights.spinDown();
    // Spinning down goes 2, 1, then 9, skipping 0.
    t.flights.spinDown();
    EXPECT_EQ(t.flights.flightsWanted(), 9);
}

TEST(Flights, LeavingALimitBoxSavesAllNine)
{
    FlightsTab t;
    t.flights.open();
    t.flights.limits = {"8", "", "x", "16", "", "", "", "", "40"};
    // Both a blank box and "x" are stored as 0, and reopening shows a 0 as a blank box.
    t.flights.leaveLimitBox();
    EXPECT_EQ(t.savedSettings().flight_limits, (std::array<std::int16_t, 9>{8, 0, 0, 16, 0, 0, 0, 0, 40}));
    t.flights.open();
    EXPECT_EQ(t.flights.limits[0], "8");
    EXPECT_EQ(t.flights.limits[1], "");
    EXPECT_EQ(t.flights.limits[8], "40");
}

} // namespace
} // namespace fairlog
