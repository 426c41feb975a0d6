/*
 * Checks the player listing, both printed and on the display grid. A ListingClub fixture adds
 * players in record order and builds the indexes. start() then gives a run whose output is read
 * back through dumped() or the grid. playerListing() takes a listing kind, a player selection and
 * a double-space flag, and each case accepts only a Done status before it looks at any output. The
 * printed cases reuse four fixed body lines, so they differ only in which lines appear and in what
 * order.
 */
#include "listings/PlayerListing.h"

#include "tests/listings/ListingsFixture.h"

#include <gtest/gtest.h>

namespace fairlog::test {
namespace {

// Four players in record order: two flights, one out of competition, a plus
// handicap, a player without index or phone.
struct FourPlayers : ListingClub {
    // Players are added in record order SMITH, ADAMS, BROWN, ZORN, so any listing that comes out
    // in another order shows that the listing sorted them. index() runs only after the last add.
    FourPlayers()
    {
        add({.last = "SMITH",
             .first = "JOHN",
             .flight = 2,
             .handicap = 12,
             .index = 11.3f,
             .phone = "555-0101"});
        // inCompetition false prints N in the IC column and leaves ADAMS out of the In Comp. count
        // on the grid.
        add({.last = "ADAMS",
             .first = "ANNE",
             .flight = 1,
             .handicap = 5,
             .index = 4.8f,
             .inCompetition = false});
        // A handicap of -2 is a plus handicap and prints as +2. With no index given, BROWN's INDEX
        // column stays blank.
        add({.last = "BROWN", .first = "BOB", .flight = 1, .handicap = -2, .phone = "555-0303"});
        add({.last = "ZORN", .first = "ZED", .flight = 1, .handicap = 20, .index = 19.6f});
        index();
    }
};

// Fixed-width columns: name, flight, handicap, index and the in-competition letter. The phone is
// appended at the end only when the player has one.
const char* const kAdams = "   ADAMS ANNE                    1   5   4.8  N";
const char* const kBrown =
    "   BROWN BOB                     1  +2        Y                   555-0303"; // a plus 2
const char* const kSmith = "   SMITH JOHN                    2  12  11.3  Y                   555-0101";
const char* const kZorn = "   ZORN ZED                      1  20  19.6  Y";

TEST(PlayerListing, PrintedAlphabeticallyWithTitleHeadingsAndTotal)
{
    FourPlayers club;
    auto r = club.start();
    const RunStatus s = playerListing(r->run, ListingKind::Alphabetical, {PlayerSelection::All}, false);
    EXPECT_EQ(s.code, RunStatus::Code::Done);
    // One ask covers the whole printer set-up exchange.
    EXPECT_EQ(club.printer.asked, 1) << "printer set-up and font dialogs";
    EXPECT_EQ(r->out.document().fontSize(), 12);
    EXPECT_EQ(r->out.document().pages()[0].lines[0].number, 3);
    // Three starred title and heading lines come first. The players follow in name order, not
    // record order, and then the total.
    EXPECT_EQ(dumped(r->out), (std::vector<std::string>{
                                  "*   LAKESIDE GOLF CLUB  12-11-2026*",
                                  "*   NAME                        FLT  HC INDEX IC  GROUP  PAID*",
                                  "*   ----                        ---  -- ----- --  -----  ----*",
                                  kAdams,
                                  kBrown,
                                  kSmith,
                                  kZorn,
                                  "   Total - 4",
                              }));
}

TEST(PlayerListing, OrderAndCountFollowTheSelection)
{
    FourPlayers club;
    struct Case {
        ListingKind kind;
        PlayerChoice choice;
        std::vector<std::string> body;
        std::string total;
    };
    // ByHandicap puts BROWN's plus 2 ahead of ADAMS's 5. Flight 7 has nobody, so only the headings
    // and a zero total are printed.
    const Case cases[] = {
        {ListingKind::ByHandicap, {PlayerSelection::All}, {kBrown, kAdams, kSmith, kZorn}, "   Total - 4"},
        // The flight's players only, and only they are counted.
        {ListingKind::Alphabetical, {PlayerSelection::ByFlight, 1}, {kAdams, kBrown, kZorn}, "   Total - 3"},
        {ListingKind::ByHandicap, {PlayerSelection::ByFlight, 2}, {kSmith}, "   Total - 1"},
        {ListingKind::Alphabetical, {PlayerSelection::ByFlight, 7}, {}, "   Total - 0"},
        // Flight 1 first, each flight in the walk's order.
        {ListingKind::Alphabetical,
         {PlayerSelection::AllFlights},
         {kAdams, kBrown, kZorn, kSmith},
         "   Total - 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        auto r = club.start();
        ASSERT_EQ(playerListing(r->run, c.kind, c.choice, false).code, RunStatus::Code::Done);
        std::vector<std::string> lines = dumped(r->out);
        // Every listing has three heading lines, the body and one total line, so the body runs
        // from lines[3] up to the last line.
        ASSERT_EQ(lines.size(), c.body.size() + 4);
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, lines.end() - 1), c.body);
        EXPECT_EQ(lines.back(), c.total);
    }
}

TEST(PlayerListing, OnTheDisplayGrid)
{
    FourPlayers club;
    // Display sends the listing to a grid rather than to pages.
    auto r = club.start(Destination::Display);
    ASSERT_EQ(playerListing(r->run, ListingKind::ByHandicap, {PlayerSelection::All}, true).code,
              RunStatus::Code::Done);
    const GridSink& g = r->out.grid();
    EXPECT_EQ(g.rowCount(), 19);
    EXPECT_EQ(g.heading(2), "Player's Name");
    // The double-space flag is true here, yet five rows hold exactly four players and the total.
    EXPECT_EQ(g.currentRow(), 5) << "four players and the total; no double space on screen";
    // Expected rows in handicap order. Column 2 holds the flight and name, column 3 the
    // in-competition letter and column 5 the handicap with its plus sign. Column 0 is left empty.
    const std::vector<std::array<std::string, 3>> rows = {{"1 BROWN BOB         ", "Y", "+2"},
                                                          {"1 ADAMS ANNE        ", "N", "5"},
                                                          {"2 SMITH JOHN        ", "Y", "12"},
                                                          {"1 ZORN ZED         ", "Y", "20"}};
    for (int row = 1; row <= 4; ++row) {
        const auto& want = rows[static_cast<std::size_t>(row - 1)];
        EXPECT_EQ(g.cell(row, 2), want[0]);
        EXPECT_EQ(g.cell(row, 3), want[1]);
        EXPECT_EQ(g.cell(row, 5), want[2]);
        EXPECT_EQ(g.cell(row, 0), "");
    }
    // With all players, the total row adds the in-competition count: 3, because ADAMS is out.
    EXPECT_EQ(g.cell(5, 2), "Total - 4  In Comp. 3");

    auto flight = club.start(Destination::Display);
    ASSERT_EQ(
        playerListing(flight->run, ListingKind::Alphabetical, {PlayerSelection::ByFlight, 1}, false).code,
        RunStatus::Code::Done);
    // A single flight's total ends after the count and two blanks.
    EXPECT_EQ(flight->out.grid().cell(4, 2), "Total - 3  ") << "no In Comp. for one flight";

    auto all = club.start(Destination::Display);
    ASSERT_EQ(playerListing(all->run, ListingKind::Alphabetical, {PlayerSelection::AllFlights}, false).code,
              RunStatus::Code::Done);
    // AllFlights lists the three flight-1 players first, so flight 2's SMITH lands on row 4.
    EXPECT_EQ(all->out.grid().cell(4, 2), "2 SMITH JOHN        ");
    EXPECT_EQ(all->out.grid().cell(5, 2), "Total - 4  In Comp. 3");
}

TEST(PlayerListing, DoubleSpaceLeavesALineAfterEveryPlayer)
{
    FourPlayers club;
    auto r = club.start();
    // Flight 2 with double spacing gives one blank line after SMITH, and the total follows
    // directly.
    ASSERT_EQ(playerListing(r->run, ListingKind::Alphabetical, {PlayerSelection::ByFlight, 2}, true).code,
              RunStatus::Code::Done);
    const auto lines = dumped(r->out);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, lines.end()),
              (std::vector<std::string>{kSmith, "", "   Total - 1"}));
}

TEST(PlayerListing, SixtyPlayersRunOverTwoPagesUnderTheHeadings)
{
    ListingClub club;
    // Zero-padding P01 to P09 makes name order match number order. The fields left out print as
    // flight 1, handicap 10 and Y.
    for (int i = 1; i <= 60; ++i)
        club.add({.last = std::string("P") + (i < 10 ? "0" : "") + std::to_string(i), .first = "X"});
    club.index();
    auto r = club.start();
    ASSERT_EQ(playerListing(r->run, ListingKind::Alphabetical, {PlayerSelection::All}, false).code,
              RunStatus::Code::Done);
    const auto& pages = r->out.document().pages();
    // Fifty-two players fill page 1, so the remaining eight go onto a second page.
    ASSERT_EQ(pages.size(), 2u);
    // Title and headings on lines 3 to 5, players on 6 to 57.
    ASSERT_EQ(pages[0].lines.size(), 3u + 52u);
    EXPECT_EQ(pages[0].lines.back().number, 57);
    const auto lines = dumped(r->out);
    // The dump marks the page break with a form-feed line.
    const auto feed = std::find(lines.begin(), lines.end(), "\f");
    ASSERT_NE(feed, lines.end());
    // P52 is the last player on page 1.
    EXPECT_EQ(*(feed - 1), "   P52 X                         1  10        Y");
    EXPECT_EQ(std::vector<std::string>(feed + 1, feed + 5),
              (std::vector<std::string>{"", "*   NAME                        FLT  HC INDEX IC  GROUP  PAID*",
                                        "*   ----                        ---  -- ----- --  -----  ----*",
                                        "   P53 X                         1  10        Y"}));
    EXPECT_EQ(pages[1].lines[0].number, 3);
    EXPECT_EQ(pages[1].lines[3].number, 6);
    // A single total counts the players of both pages.
    EXPECT_EQ(lines.back(), "   Total - 60");
}

} // namespace
} // namespace fairlog::test
