/*
 * Checks the skins judgement and its reports. The first test feeds judgeSkins cards that score
 * only hole 1 and reads the returned per-hole HoleSkin values. A hole is won only by a lone lowest
 * score: a 0 counts as not played, and 19 or more never wins. The other tests add players to a
 * Club fixture, rebuild its indexes and run a Skins selection to the display grid, printer or HTML
 * page. They then compare captions, cells, printed lines and file names.
 */
#include "competitions/Skins.h"

#include "tests/competitions/ClubFixture.h"

#include <gtest/gtest.h>

namespace fairlog::test {
namespace {

// Cards whose first hole holds the given scores, the other holes a 0.
std::vector<SkinCard> firstHole(std::initializer_list<int> scores)
{
    // Every card is value-initialised, so holes 2 to 18 hold 0 and never produce a skin.
    std::vector<SkinCard> cards;
    // Record numbers start at 1 because the counter is raised before use; {4, 4, 3} gives the 3 to
    // record 3.
    int record = 0;
    for (int s : scores) {
        Card c{};
        c[0] = static_cast<std::int16_t>(s);
        cards.push_back({++record, c});
    }
    return cards;
}

TEST(Skins, TiesWinNothingAndTheLoneLowestWins)
{
    struct Case {
        std::initializer_list<int> scores;
        // Holds the winning score and then the winner's 1-based record number; {0, 0} means the
        // hole has no skin.
        HoleSkin skin;
    } cases[] = {
        {{4, 3, 3}, {0, 0}}, // shared lowest: no skin
        {{4, 4, 3}, {3, 3}}, // the 3 wins
        {{3, 4, 4}, {3, 1}}, // order of the walk does not matter
        {{0, 0, 5}, {5, 3}}, // holes not played never count
        {{0, 0, 0}, {0, 0}}, // nobody played: no skin
        {{19, 20}, {0, 0}},  // 19 or more never wins
        {{19, 5}, {5, 2}},   // a 19 before the winner does not spoil it
        {{5, 19}, {5, 1}},   {{2, 2, 2, 1}, {1, 4}},
    };
    // Each case also proves that the unplayed holes 2 to 18 all come back as an empty HoleSkin.
    for (const Case& c : cases) {
        const auto skins = judgeSkins(firstHole(c.scores));
        // The initializer_list cannot be streamed, so its first score identifies the failing case.
        EXPECT_EQ(skins[0], c.skin) << "first scores " << *c.scores.begin();
        for (std::size_t h = 1; h < 18; ++h)
            EXPECT_EQ(skins[h], HoleSkin{});
    }
}

TEST(Skins, OnlyPlayersInCompetitionTakePart)
{
    Club club;
    Card a{}, b{}, c{};
    a[0] = 4;
    b[0] = 5;
    c[0] = 2; // lowest, but not in competition
    a[1] = 4;
    b[1] = 4; // a tie on hole 2
    club.add("Able", "A", 1, 0, a);
    club.add("Baker", "B", 1, 0, b);
    // The last argument false keeps Cole out of competition, so his 2 on hole 1 is ignored and the
    // 4 wins.
    club.add("Cole", "C", 1, 0, c, false);
    // Indexes are rebuilt after the players are added and before the run.
    EXPECT_TRUE(build_indexes(club.ws));
    ResultsOutput out;
    club.run(
        club.selection(Competition::Skins, SortFor::Gross, FlightFilter::totalField(), Destination::Display),
        out);
    const GridSink& g = out.grid();
    EXPECT_EQ(g.caption(), "Gross Skins Competition   Total Field");
    EXPECT_EQ(g.heading(0), "Hol");
    EXPECT_EQ(g.heading(1), "Hol");
    // Hole 2 is a 4 to 4 tie, so hole 1 is the only row.
    ASSERT_EQ(g.currentRow(), 1);
    // In a gross run the hole number stands in column 0 and the gross score in column 4.
    const std::vector<std::string> row = {"1", "", " Able A", "Y", "4", "", ""};
    for (int col = 0; col < 7; ++col)
        EXPECT_EQ(g.cell(1, col), row[static_cast<std::size_t>(col)]);
}

TEST(Skins, NetSkinCanBeatEveryGrossScore)
{
    Club club;
    Card low = kPars, high = kPars;
    // Both players take 5 on hole 1; only the stroke received there breaks the gross tie.
    high[0] = 5; // a 5 on the hardest hole, with a stroke: net 4
    low[0] = 5;
    high[1] = 4;
    club.add("Scratch", "S", 1, 0, low);
    club.add("Hacker", "H", 1, 1, high); // one stroke, on the hole ranked 1
    EXPECT_TRUE(build_indexes(club.ws));
    ResultsOutput out;
    club.run(
        club.selection(Competition::Skins, SortFor::Net, FlightFilter::totalField(), Destination::Display),
        out);
    const GridSink& g = out.grid();
    EXPECT_EQ(g.caption(), "Net Skins Competition   Total Field");
    ASSERT_EQ(g.currentRow(), 1);
    // In a net run the hole number moves to column 1 and the net score to column 6, leaving the
    // gross column (4) blank.
    EXPECT_EQ(g.cell(1, 1), "1");
    EXPECT_EQ(g.cell(1, 2), " Hacker H");
    EXPECT_EQ(g.cell(1, 6), "4");
    EXPECT_EQ(g.cell(1, 4), "");
}

TEST(Skins, SortGrossNetCountsAsNet)
{
    Club club;
    club.addEightPlayers();
    ResultsOutput out;
    const RunStatus s = club.run(
        club.selection(Competition::Skins, SortFor::GrossNet, FlightFilter::totalField(), Destination::Html),
        out);
    // The GrossNet sort is treated as net: the page is saved as "Skins N.htm", not the gross file.
    EXPECT_EQ(s.code, RunStatus::Code::HtmlSaved);
    EXPECT_EQ(out.page().fileName(), "Skins N.htm");
}

TEST(Skins, PrintedLayoutAndFlightHeadings)
{
    Club club;
    club.addEightPlayers();
    FixedPrinterSetup printer{std::string("Mono")};
    ResultsOutput out(&printer);
    club.run(
        club.selection(Competition::Skins, SortFor::Gross, FlightFilter::allFlights(), Destination::Print),
        out);
    const auto lines = out.document().dumpLines();
    const std::vector<std::string> head = {
        "*  OAK & ELM CLUB*",
        "*  SKINS ALL FLIGHTS  12-11-2026*",
        "*  HOLE  NAME                                 GRS    NET*",
        "*  ----  ----                                 ---    ---*",
        "    1   Adams Tom" + std::string(27, ' ') + "  4",
    };
    // Five heading lines, ten flight-1 skins, a blank, the flight heading and the first flight-2
    // skin need at least 18 lines.
    ASSERT_GE(lines.size(), 18u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 5), head);
    // Ten skins in flight 1, then the heading of flight 2.
    EXPECT_EQ(lines[14], "");
    EXPECT_EQ(lines[15], "   Flight 2");
    EXPECT_EQ(lines[16], "    2   Davis Dan" + std::string(27, ' ') + "  4");

    FixedPrinterSetup printer2{std::string("Mono")};
    ResultsOutput net(&printer2);
    // The second run covers a net sort limited to flight 2, which changes the title line.
    club.run(club.selection(Competition::Skins, SortFor::Net, FlightFilter::one(2), Destination::Print), net);
    const auto netLines = net.document().dumpLines();
    EXPECT_EQ(netLines[1], "*  SKINS  FLIGHT 2  12-11-2026*");
    EXPECT_EQ(netLines[4], "    1   O'Brien & Co Pat" + std::string(27, ' ') + "  3");
}

TEST(Skins, OneFlightPageAndAllFlightsCaption)
{
    Club club;
    club.addEightPlayers();
    ResultsOutput page;
    club.run(club.selection(Competition::Skins, SortFor::Gross, FlightFilter::one(1), Destination::Html),
             page);
    const auto lines = club.htmlLines("Skins G.htm");
    ASSERT_GE(lines.size(), 9u);
    EXPECT_EQ(lines[6], "<br>");
    EXPECT_EQ(lines[7],
              "SORT:&nbsp;&nbsp;SKINS  Gross&nbsp;&nbsp;&nbsp;  FLIGHT 1"
              "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp; DATE: 12-11-2026");
    // Ten lines of page header and caption come before one line for each of the ten skins in
    // flight 1.
    EXPECT_EQ(lines.size(), 10u + 10u); // the ten skins of flight 1

    ResultsOutput grid;
    club.run(
        club.selection(Competition::Skins, SortFor::Net, FlightFilter::allFlights(), Destination::Display),
        grid);
    EXPECT_EQ(grid.grid().caption(), "Net Skins Competition ");
    // Across all flights the grid gives the flight heading its own row, here row 8, in the name
    // column.
    EXPECT_EQ(grid.grid().cell(8, 2), " Flight 2");
}

} // namespace
} // namespace fairlog::test
