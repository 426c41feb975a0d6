// The round robin: scoring the round's pairs and the standings.

#include "competitions/RoundRobin.h"
#include "competitions/CompetitionChooser.h"

#include "tests/competitions/ClubFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace fairlog::test {
namespace {

// Builds a run of n spaces so the expected printed headings can state their padding as a count,
// such as the 63 blanks between NAME and SCR.
std::string blanks(int n)
{
    return std::string(static_cast<std::size_t>(n), ' ');
}

// Joins n copies of s; the expected printed lines use it for hole columns, each hole being "  4"
// or a similar three-character cell.
std::string repeat(const std::string& s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

// 18 holes of 4, the difference to `total` spread one stroke a hole from
// hole 1 on; no card for 0.
Card card(int total)
{
    // A value-initialised card is all zeros, and that is what a total of 0 returns: a player
    // without a score.
    Card c{};
    if (total == 0)
        return c;
    // Eighteen fours make 72, the base that the loop below adjusts.
    c.fill(4);
    // Adds or removes one stroke per pass, moving diff toward zero. For 75, diff is 3, so holes 1
    // to 3 become 5. For 71, hole 1 becomes 3, which is the "  3" that starts Adams's printed net
    // card.
    for (int diff = total - 72, h = 0; diff != 0; ++h) {
        // h % 18 wraps past hole 18. For 92, diff is 20: every hole gets 5, then holes 1 and 2 get
        // 6.
        c[static_cast<std::size_t>(h % 18)] += static_cast<std::int16_t>(diff > 0 ? 1 : -1);
        diff += diff > 0 ? -1 : 1;
    }
    return c;
}

// The schedule of the round (6 taking part, robin_players on every record):
//   1 Adams Tom  hc  4  gross 75 net 71  slot 1  } pair 1: net 71/71, gross 75/81
//   2 Brown Bill hc 10  gross 81 net 71  slot 2  }
//   3 Clark Carl hc 18  gross 92 net 74  slot 5  } pair 2: Davis lower either way
//   4 Davis Dan  hc  0  gross 72 net 72  slot 6  }
//   5 Evans Ed   hc 12  no score         slot 9  } pair 3: Evans did not play
//   6 Ford Fay   hc  8  gross 80 net 72  slot 10 }
//   7 Gray Gil   hc  5  gross 70 net 65  not grouped
struct RobinClub : Club {
    // Records are appended in the table's order, so record numbers 1 to 7 match the rows of the
    // table above and the vectors returned by points() and totals().
    RobinClub()
    {
        addPlayer("Adams", "Tom", 4, 75, 71, 1);
        addPlayer("Brown", "Bill", 10, 81, 71, 2);
        addPlayer("Clark", "Carl", 18, 92, 74, 5);
        addPlayer("Davis", "Dan", 0, 72, 72, 6);
        // A gross and net of 0 give zero cards and zero totals: Evans has no score.
        addPlayer("Evans", "Ed", 12, 0, 0, 9);
        addPlayer("Ford", "Fay", 8, 80, 72, 10);
        // Slot 0 leaves Gray in group 0, outside every pair.
        addPlayer("Gray", "Gil", 5, 70, 65, 0);
        // Indexes are built only after every record is appended.
        EXPECT_TRUE(build_indexes(ws));
    }

    // The group comes from the slot in blocks of four: slots 1 to 4 give group 1, 5 to 8 give
    // group 2, and 9 to 12 give group 3. For example, slot 6 gives (6 - 1) / 4 + 1 = 2. Slot 0
    // gives group 0.
    void addPlayer(const std::string& last, const std::string& first, int hc, int gross, int net, int slot)
    {
        Player p = makePlayer({.last = last,
                               .first = first,
                               .handicap = hc,
                               .flight = 1,
                               .inCompetition = "Y",
                               .group = slot > 0 ? (slot - 1) / 4 + 1 : 0,
                               .slot = slot});
        p.gross_hole_scores = card(gross);
        p.net_hole_scores = card(net);
        p.gross_total = gross;
        p.net_total = net;
        // Every record, Gray included, carries the same schedule size of 6.
        p.robin_players = 6;
        p.robin_round = 1;
        EXPECT_TRUE(ws.appendPlayer(p));
    }

    // Builds a Round Robin selection over the whole field. Totals are only added when addToTotals
    // is passed as true.
    RunSelection robin(SortFor s, Grouping g, Destination d, bool addToTotals = false) const
    {
        RunSelection sel = selection(Competition::RoundRobin, s, FlightFilter::totalField(), d, g);
        sel.addToTotals = addToTotals;
        return sel;
    }

    // Reads robin_points from records 1 to 7 in record order, so expected vectors list Adams first
    // and Gray last.
    std::vector<float> points()
    {
        std::vector<float> out;
        for (int r = 1; r <= 7; ++r)
            out.push_back(ws.playerAt(r).robin_points);
        return out;
    }
    // Same as points(), but for the running robin_total.
    std::vector<float> totals()
    {
        std::vector<float> out;
        for (int r = 1; r <= 7; ++r)
            out.push_back(ws.playerAt(r).robin_total);
        return out;
    }
};

class RoundRobin : public ::testing::Test {
protected:
    RunStatus run(const RunSelection& sel, ResultsOutput& out) { return club.run(sel, out); }

    RobinClub club;
    // A named font lets print runs go ahead; the font test builds its own setup with an empty name
    // instead.
    FixedPrinterSetup printer{std::string("DejaVu Sans Mono")};
};

// Places are scored two at a time, first against second and third against fourth. A place built as
// {true, false, 0} has no score and loses to one that has a score. Two such places split the
// point. A default-constructed place earns nothing for either side.
TEST(RobinMatchPoints, LowerScoreWinsAndNoScoreNeverBeatsAScore)
{
    const RobinPlace p70{true, true, 70}, p71{true, true, 71}, p72{true, true, 72};
    const RobinPlace none{true, false, 0}, empty{};
    struct Case {
        std::vector<RobinPlace> places;
        std::vector<float> points;
    };
    const Case cases[] = {
        {{p70, p72}, {1, 0}},    {{p71, p71}, {0.5f, 0.5f}},   {{p72, p70}, {0, 1}},   {{none, p72}, {0, 1}},
        {{p72, none}, {1, 0}},   {{none, none}, {0.5f, 0.5f}}, {{p70, empty}, {0, 0}}, {{empty, p70}, {0, 0}},
        {{empty, none}, {0, 0}}, {{p70, p72, p71}, {1, 0, 0}}, // an odd last place has no opponent
    };
    for (const Case& k : cases)
        EXPECT_EQ(robinMatchPoints(k.places), k.points);
}

TEST_F(RoundRobin, GroupedOnTheGridStoresThePoints)
{
    ResultsOutput out;
    // Display mode writes to the grid rather than the printed document.
    ASSERT_EQ(run(club.robin(SortFor::Net, Grouping::GroupTotals, Destination::Display), out).code,
              RunStatus::Code::Done);
    const GridSink& g = out.grid();
    EXPECT_EQ(g.caption(), " Net  Round Robin Grouped");
    EXPECT_EQ(g.heading(0), "PT");
    EXPECT_EQ(g.heading(1), "TP");
    EXPECT_EQ(g.heading(2), "Player's Name");
    // Column 0 holds the round's points, and column 1 is blank because totals are not added on
    // this run. The remaining columns are the flag, gross 75, handicap 4 and net 71.
    const GridSink::Row adams = {"  .5", "     ", " Adams Tom         ", "Y", "75", "4", "71"};
    for (int c = 0; c < GridSink::kColumns; ++c)
        EXPECT_EQ(g.cell(1, c), adams[static_cast<std::size_t>(c)]) << c;
    // Three pairs, each followed by an empty row.
    ASSERT_EQ(g.currentRow(), 9);
    // Rows 1 to 9 are Adams, Brown, gap, Clark, Davis, gap, Evans, Ford, gap. A player with no
    // points gets a four-space cell, and a gap row gets an empty one.
    const std::vector<std::string> column0 = {"  .5", "  .5", "", "    ", " 1.0", "", "    ", " 1.0", ""};
    // Names are checked from row 2 on, so index 0 is Brown and index 7 is the final gap row.
    const std::vector<std::string> names = {" Brown Bill        ", "", " Clark Carl        ",
                                            " Davis Dan         ", "", " Evans Ed          ",
                                            " Ford Fay         ",  ""};
    for (int r = 1; r <= 9; ++r) {
        EXPECT_EQ(g.cell(r, 0), column0[static_cast<std::size_t>(r - 1)]) << r;
        if (r >= 2) {
            EXPECT_EQ(g.cell(r, 2), names[static_cast<std::size_t>(r - 2)]) << r;
        }
    }
    // Row 7 is Evans, whose missing score shows as gross 0.
    EXPECT_EQ(g.cell(7, 4), "0");

    // Net 71 and 71 share; Davis's 72 beats 74; Evans did not play and loses.
    EXPECT_EQ(club.points(), (std::vector<float>{0.5f, 0.5f, 0, 1, 0, 1, 0}));
    // Without addToTotals, neither the totals nor the robin_added flag change.
    EXPECT_EQ(club.totals(), std::vector<float>(7, 0.0f));
    EXPECT_TRUE(club.ws.playerAt(1).robin_added.isBlank());
}

TEST_F(RoundRobin, AnOddScheduleListsTheByeAloneWithoutPoints)
{
    // Five taking part, round 1: (5, 2), (4, 3), and Adams alone with the bye.
    const int slots[] = {9, 2, 6, 5, 1, 0, 0};
    for (int r = 1; r <= 7; ++r) {
        Player p = club.ws.playerAt(r);
        p.robin_players = 5;
        // Every record starts at 3 points. Only the players in the schedule are overwritten, which
        // is why Ford and Gray still show 3 afterwards.
        p.robin_points = 3.0f; // from an earlier round
        p.group_slot = static_cast<std::int16_t>(slots[r - 1]);
        p.group_number = static_cast<std::int16_t>(slots[r - 1] > 0 ? (slots[r - 1] - 1) / 4 + 1 : 0);
        EXPECT_TRUE(club.ws.writePlayer(r, p));
    }
    // Slots have changed, so the indexes are rebuilt before running.
    EXPECT_TRUE(build_indexes(club.ws));
    ResultsOutput out(&printer);
    ASSERT_EQ(run(club.robin(SortFor::Net, Grouping::GroupTotals, Destination::Display, true), out).code,
              RunStatus::Code::Done);
    const GridSink& g = out.grid();
    // There are eight rows: two pairs each followed by a gap, then the bye row and its gap.
    ASSERT_EQ(g.currentRow(), 8);
    EXPECT_EQ(g.cell(1, 2), " Evans Ed          ");
    EXPECT_EQ(g.cell(4, 2), " Davis Dan         ");
    EXPECT_EQ(g.cell(7, 2), " Adams Tom (BYE)");
    // The bye row has a blank points cell, not 0.
    EXPECT_EQ(g.cell(7, 0), "    ");
    // No prompt appears because robin_added was blank on every record before this run.
    EXPECT_TRUE(club.dialogs.shown.empty());
    // Brown beats Evans, who did not play; Davis beats Clark; the bye scores
    // nothing, and the totals take the round's points.
    EXPECT_EQ(club.points(), (std::vector<float>{0, 1, 0, 1, 0, 3, 3}));
    EXPECT_EQ(club.totals(), (std::vector<float>{0, 1, 0, 1, 0, 0, 0}));
    EXPECT_TRUE(club.ws.playerAt(1).robin_added.is("Y")) << "the guard holds with a bye on record 1";

    // This run does not add to totals, so the "Y" just stored on record 1 raises no prompt.
    ResultsOutput paper(&printer);
    run(club.robin(SortFor::Net, Grouping::GroupTotals, Destination::Print), paper);
    const auto lines = paper.document().dumpLines();
    // Three heading lines come first, followed by the eight body lines.
    ASSERT_EQ(lines.size(), 3u + 8);
    // Index 9 is the seventh body line, the bye. It shows Adams's net card, total 71 and handicap
    // 4, with no points field.
    EXPECT_EQ(lines[9], " Adams     T. (BYE)  3" + repeat("  4", 17) + "*  71 * 4");
}

TEST_F(RoundRobin, OnlyGroupsOfTwoScoreAndTheOthersAreNamed)
{
    // Gray clicked into the third group by hand: Evans, Ford and Gray are no
    // pair. The first two pairs score as they are; nobody is dropped.
    Player gray = club.ws.playerAt(7);
    // Slot 11 gives group 3, joining Evans in slot 9 and Ford in slot 10.
    gray.group_slot = 11;
    gray.group_number = 3;
    EXPECT_TRUE(club.ws.writePlayer(7, gray));
    EXPECT_TRUE(build_indexes(club.ws));
    ResultsOutput out;
    run(club.robin(SortFor::Net, Grouping::GroupTotals, Destination::Display), out);
    const GridSink& g = out.grid();
    // There are ten rows: two pairs of two, plus three in group 3, each group followed by a gap.
    ASSERT_EQ(g.currentRow(), 10);
    EXPECT_EQ(g.cell(7, 2), " Evans Ed (NOT A PAIR)");
    EXPECT_EQ(g.cell(8, 2), " Ford Fay (NOT A PAIR)");
    EXPECT_EQ(g.cell(9, 2), " Gray Gil (NOT A PAIR)");
    // Ford's win from the grouped run is gone, because group 3 earns no points.
    EXPECT_EQ(club.points(), (std::vector<float>{0.5f, 0.5f, 0, 1, 0, 0, 0}));
    EXPECT_EQ(club.dialogs.texts(),
              std::vector<std::string>{"Group 3 is not a pair of two players: it is listed without points."});
}

// On gross, Adams wins 75 against 81, Davis wins 72 against 92, and Ford wins because Evans has no
// score.
TEST_F(RoundRobin, GrossDecidesWithTheGrossSort)
{
    ResultsOutput out;
    run(club.robin(SortFor::Gross, Grouping::GroupTotals, Destination::Display), out);
    EXPECT_EQ(out.grid().caption(), " Gross  Round Robin Grouped");
    EXPECT_EQ(club.points(), (std::vector<float>{1, 0, 0, 1, 0, 1, 0}));
}

TEST_F(RoundRobin, GroupedPrinted)
{
    ResultsOutput out(&printer);
    ASSERT_EQ(run(club.robin(SortFor::Net, Grouping::GroupTotals, Destination::Print), out).code,
              RunStatus::Code::Done);
    // Body lines show the name, the initial and the net card, followed by net, handicap and
    // points. Clark, with 0 points, gets no points field. Davis's handicap of 0 prints blank.
    // Evans, with no card, gets 54 blanks, which is 18 holes of three characters.
    const std::vector<std::string> expected = {
        "* OAK & ELM CLUB  NET  ROUND ROBIN GROUPED     12-11-2026*",
        "* NAME" + blanks(63) + "SCR HC PTS*",
        "* ----" + blanks(63) + "--- -- ---*",
        " Adams     T.  3" + repeat("  4", 17) + "*  71 * 4*    .5*",
        " Brown     B.  3" + repeat("  4", 17) + "*  71 *10*    .5*",
        "",
        " Clark     C.  5  5" + repeat("  4", 16) + "*  74 *18",
        " Davis     D." + repeat("  4", 18) + "*  72 *  *   1.0*",
        "",
        " Evans     E." + blanks(54) + "*     *12",
        " Ford      F." + repeat("  4", 18) + "*  72 * 8*   1.0*",
        "",
    };
    EXPECT_EQ(out.document().dumpLines(), expected);
}

// The first adding run raises no prompt and sets robin_added to "Y" on the six scheduled records.
// Gray stays blank.
TEST_F(RoundRobin, AddToTotalsTwiceAsksFirst)
{
    ResultsOutput out;
    const RunSelection adding = club.robin(SortFor::Net, Grouping::GroupTotals, Destination::Display, true);
    run(adding, out);
    EXPECT_TRUE(club.dialogs.shown.empty());
    EXPECT_EQ(club.totals(), (std::vector<float>{0.5f, 0.5f, 0, 1, 0, 1, 0}));
    // Column 1 now shows Adams's new total.
    EXPECT_EQ(out.grid().cell(1, 1), "   .5");
    for (int r = 1; r <= 6; ++r)
        EXPECT_TRUE(club.ws.playerAt(r).robin_added.is("Y")) << r;
    EXPECT_TRUE(club.ws.playerAt(7).robin_added.isBlank());

    // Yes: the run stops and nothing changes.
    club.dialogs.answers = {Dialogs::Answer::Yes};
    ResultsOutput stopped;
    EXPECT_EQ(run(adding, stopped).code, RunStatus::Code::Stopped);
    EXPECT_FALSE(stopped.isOpen());
    ASSERT_EQ(club.dialogs.shown.size(), 1u);
    EXPECT_EQ(club.dialogs.shown[0].text, "Totals Already Updated. Exit?");
    EXPECT_EQ(club.dialogs.shown[0].title, "Attention");
    EXPECT_EQ(club.dialogs.shown[0].buttons, Dialogs::Buttons::YesNo);
    EXPECT_EQ(club.dialogs.shown[0].icon, Dialogs::Icon::Question);
    EXPECT_EQ(club.totals(), (std::vector<float>{0.5f, 0.5f, 0, 1, 0, 1, 0}));

    // No: the points are added a second time.
    club.dialogs.answers = {Dialogs::Answer::No};
    run(adding, out);
    EXPECT_EQ(club.dialogs.shown.size(), 2u);
    EXPECT_EQ(club.totals(), (std::vector<float>{1, 1, 0, 2, 0, 2, 0}));
}

// Record 1 is already marked as added with a total of 2. Because this run leaves addToTotals off,
// there is no prompt and the totals stay as they were.
TEST_F(RoundRobin, UncheckedBoxStoresPointsOnly)
{
    Player first = club.ws.playerAt(1);
    first.robin_added = "Y";
    first.robin_total = 2;
    EXPECT_TRUE(club.ws.writePlayer(1, first));
    ResultsOutput out;
    run(club.robin(SortFor::Net, Grouping::GroupTotals, Destination::Display), out);
    EXPECT_TRUE(club.dialogs.shown.empty());
    EXPECT_EQ(club.points(), (std::vector<float>{0.5f, 0.5f, 0, 1, 0, 1, 0}));
    EXPECT_EQ(club.totals(), (std::vector<float>{2, 0, 0, 0, 0, 0, 0}));
}

// MultipleRounds lists totals highest first. Adams and Clark tie on 3.5 and stay in record order.
// Davis, on 0, prints his name only.
TEST_F(RoundRobin, TotalsListsTheStandingsHighestFirst)
{
    // Records 1, 2 and 3 at 3.5, 4 and 3.5 among the four taking part.
    const float totals[] = {3.5f, 4, 3.5f, 0};
    for (int r = 1; r <= 4; ++r) {
        Player p = club.ws.playerAt(r);
        p.robin_players = 4;
        p.robin_total = totals[r - 1];
        EXPECT_TRUE(club.ws.writePlayer(r, p));
    }
    ResultsOutput out(&printer);
    ASSERT_EQ(run(club.robin(SortFor::Net, Grouping::MultipleRounds, Destination::Print), out).code,
              RunStatus::Code::Done);
    const std::vector<std::string> expected = {
        "* OAK & ELM CLUB  NET  ROUND ROBIN TOTALS     12-11-2026*",
        "* NAME*",
        "* ----                       HCAP    TOTAL*",
        " Brown           Bill        * *10*      4.0*",
        " Adams           Tom         * * 4*      3.5*",
        " Clark           Carl        * *18*      3.5*",
        " Davis           Dan",
    };
    EXPECT_EQ(out.document().dumpLines(), expected);

    ResultsOutput grid;
    run(club.robin(SortFor::Net, Grouping::MultipleRounds, Destination::Display), grid);
    EXPECT_EQ(grid.grid().caption(), " Net  Round Robin Totals");
    ASSERT_EQ(grid.grid().currentRow(), 4);
    EXPECT_EQ(grid.grid().cell(1, 1), "  4.0");
    EXPECT_EQ(grid.grid().cell(1, 2), " Brown Bill        ");
    // In totals mode the grid leaves the gross and net columns empty and fills only the total,
    // name and handicap.
    EXPECT_EQ(grid.grid().cell(1, 4), "");
    EXPECT_EQ(grid.grid().cell(1, 5), "10");
    EXPECT_EQ(grid.grid().cell(1, 6), "");
    EXPECT_EQ(club.points(), std::vector<float>(7, 0.0f)); // nothing written
}

// With record 1's robin_players at 0, nothing is listed and nothing is written, even when
// addToTotals is on.
TEST_F(RoundRobin, NoScheduleListsNothingAndWritesNothing)
{
    Player first = club.ws.playerAt(1);
    first.robin_players = 0;
    EXPECT_TRUE(club.ws.writePlayer(1, first));
    ResultsOutput out;
    EXPECT_EQ(run(club.robin(SortFor::Net, Grouping::GroupTotals, Destination::Display, true), out).code,
              RunStatus::Code::Done);
    EXPECT_EQ(out.grid().caption(), " Net  Round Robin Grouped");
    EXPECT_EQ(out.grid().currentRow(), 0);
    EXPECT_EQ(club.points(), std::vector<float>(7, 0.0f));
    EXPECT_TRUE(club.ws.playerAt(1).robin_added.isBlank());
}

TEST_F(RoundRobin, HtmlChosenPrints)
{
    ResultsOutput out(&printer);
    EXPECT_EQ(run(club.robin(SortFor::Net, Grouping::GroupTotals, Destination::Html), out).code,
              RunStatus::Code::Done);
    // Choosing Html ends up as a Print run, and no .htm file is left in the club directory.
    EXPECT_EQ(out.destination(), Destination::Print);
    EXPECT_EQ(out.document().dumpLines().front(),
              "* OAK & ELM CLUB  NET  ROUND ROBIN GROUPED     12-11-2026*");
    for (const auto& f : std::filesystem::directory_iterator(club.dir.path()))
        EXPECT_NE(f.path().extension(), ".htm") << f.path();
}

TEST_F(RoundRobin, WithoutAFontItAsksForAPrinterFont)
{
    // An empty font name makes a print run stop with NoFontSelected before any points are written.
    FixedPrinterSetup noFont{std::string()};
    CompetitionChooser chooser(club.ws, club.dialogs, club.clock, &noFont);
    for (int i = 0; i < 6; ++i)
        chooser.stepCompetition(+1); // Round Robin
    chooser.setDestination(Destination::Print);
    EXPECT_EQ(chooser.continueRun().status.code, RunStatus::Code::NoFontSelected);
    ASSERT_EQ(club.dialogs.shown.size(), 1u);
    EXPECT_EQ(club.dialogs.shown[0].text, "Select a Printer Font");
    EXPECT_EQ(club.dialogs.shown[0].title, "Attention");
    EXPECT_EQ(club.dialogs.shown[0].icon, Dialogs::Icon::Warning);
    EXPECT_EQ(club.points(), std::vector<float>(7, 0.0f));
    EXPECT_TRUE(chooser.tag().empty());
}

TEST(RoundRobinPages, NewPagesRepeatTheModesHeadings)
{
    // 20 pairs take 60 lines: the page check at line 53 starts a second page.
    Club club;
    for (int i = 0; i < 40; ++i) {
        // For i = 0, 1, 2, 3 the slots are 1, 2, 5, 6, so each group of four holds one pair in its
        // first two slots. That gives 20 pairs.
        Player p = makePlayer({.last = "Player" + std::to_string(i + 1),
                               .first = "P",
                               .inCompetition = "Y",
                               .slot = 4 * (i / 2) + 1 + i % 2});
        // Gross scores cycle from 70 to 76, so most pairs have a winner.
        p.gross_hole_scores = card(70 + i % 7);
        p.gross_total = 70 + i % 7;
        p.net_total = p.gross_total;
        p.robin_players = 40;
        EXPECT_TRUE(club.ws.appendPlayer(p));
    }
    EXPECT_TRUE(build_indexes(club.ws));
    FixedPrinterSetup printer{std::string("DejaVu Sans Mono")};
    ResultsOutput out(&printer);
    club.run(club.selection(Competition::RoundRobin, SortFor::Gross, FlightFilter::totalField(),
                            Destination::Print, Grouping::GroupTotals),
             out);
    const auto& pages = out.document().pages();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_LE(pages[0].lines.back().number, 53);
    const auto lines = out.document().dumpLines();
    // The second page begins after a form feed, a blank line and the repeated two heading lines.
    const auto second = std::find(lines.begin(), lines.end(), "\f");
    ASSERT_NE(second, lines.end());
    EXPECT_EQ(*(second + 1), "");
    EXPECT_EQ(*(second + 2), "* NAME" + blanks(63) + "SCR HC PTS*");
    EXPECT_EQ(*(second + 3), "* ----" + blanks(63) + "--- -- ---*");
}

} // namespace
} // namespace fairlog::test
