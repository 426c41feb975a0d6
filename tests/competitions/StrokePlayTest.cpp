/*
 * Checks the stroke-play rankings (Standard, Callaway, Hidden Hole) and their printed, HTML and
 * grid output. The fixture loads the eight-player club and prints through a printer setup with a
 * fixed font name. Other tests build small clubs of their own and call build_indexes before any
 * run. Some tests also check values that the Callaway and Hidden Hole runs and scoring_summary
 * write back to players and settings. Later tests cover page breaks, cancelled printing, readings
 * of the players that are lent, and records damaged on file, which are reported once and left out
 * of every result.
 */
#include "competitions/StrokePlay.h"
#include "competitions/Callaway.h"
#include "competitions/HoleSummary.h"
#include "data/AllPlayers.h"
#include "results/ReportPlayers.h"

#include "tests/competitions/ClubFixture.h"

#include <gtest/gtest.h>

#include <limits>

namespace fairlog::test {
namespace {

// First heading line of a printed ranking, repeated after every page break.
const std::string kH1 = "*  GR  NT  NAME                                                        GRS HC NET*";
const std::string kH2 = "* --- ---  ----                                                        --- -- ---*";
// Hole-number line. It prints only under the first page's headings; a continued page goes straight
// from the second heading to the entries.
const std::string kHoleNumbers = "          1  2  3  4  5  6  7  8  9     10 11 12 13 14 15 16 17 18";

// Builds a run of n spaces for the fixed-width columns in expected lines.
std::string blanks(int n)
{
    return std::string(static_cast<std::size_t>(n), ' ');
}

class StrokePlay : public ::testing::Test {
protected:
    void SetUp() override { club.addEightPlayers(); }

    // Prints through the fixture's printer and checks the run's status code. The default expects
    // Done; tests that expect another code pass it.
    ResultsOutput print(const RunSelection& sel, RunStatus::Code expected = RunStatus::Code::Done)
    {
        ResultsOutput out(&printer);
        EXPECT_EQ(club.run(sel, out).code, expected);
        return out;
    }

    Club club;
    // The font name is carried into the PrintDocument, as the first test's fontName check shows.
    FixedPrinterSetup printer{std::string("DejaVu Sans Mono")};
};

TEST_F(StrokePlay, PrintedGrossRankingEndsWithTheHoleSummary)
{
    const ResultsOutput out = print(club.selection(Competition::Standard, SortFor::Gross,
                                                   FlightFilter::totalField(), Destination::Print));
    const PrintDocument& doc = out.document();
    EXPECT_EQ(doc.fontName(), "DejaVu Sans Mono");
    const std::vector<std::string> expected = {
        "*  OAK & ELM CLUB*",
        "*  STANDARD  TOTAL FIELD  12-11-2026*",
        kH1,
        kH2,
        kHoleNumbers,
        "*   1      Davis Dan* Elm Ridge",
        "          4  4  2  5  4  4  3  4  4*  34*  4  4  3  5  4  4  3  5  4*  36 70 *  *  70*",
        "*   2      Adams Tom*",
        "          4  5  3  5  4  5  3  5  4*  38*  4  4  3  6  4  4  3  5  4*  37 75 * 4*  71*",
        "*   3      O'Brien & Co Pat*",
        "          4  5  3  6  4  4  3  5  5*  39*  4  5  3  5  4  4  5  4  4*  38 77 *12*  65*",
        "*   4      Hill Hal*",
        "          5  5  3  5  5  5  4  5  4*  41*  5  4  3  6  5  5  3  5  5*  41 82 *15*  67*",
        "*   5      Brown Bill*",
        "          5  5  7  6  5  4  3  5  5*  45*  5  4  4  6  5  4  3  6  4*  41 86 *10*  76*",
        "*   6      Clark Carl*",
        "          5  6  4  6  5  5  4  6  5*  46*  5  5  4  7  5  5  4  6  5*  46 92 *18*  74*",
        "*          Evans Ed* (NOT IN COMPETITION)",
        "          6  5  4  6  5  5  4  6  5*  46*  5  6  4  7  5  5  5  7  5*  49 95 *20*  75*",
        // Seven scored players (Evans counts here too): hole 1 is 33 / 7 = 4.7.
        "",
        "*           AVERAGE STROKES PER HOLE - PLAYERS: 7*",
        "",
        blanks(9) + "  4.7  5.0  3.7  5.6  4.6  4.6  3.4  5.1  4.6   41.3",
        blanks(9) + "  4.6  4.6  3.4  6.0  4.6  4.4  3.7  5.4  4.4   82.4",
        "",
        "           PARS: 58    BIRDIES: 3    EAGLES 0",
    };
    EXPECT_EQ(doc.dumpLines(), expected);
    // Five heading lines, seven two-line entries and a seven-line summary make 26 lines, numbered
    // 3 to 28 on one page.
    ASSERT_EQ(doc.pages().size(), 1u);
    EXPECT_EQ(doc.pages()[0].lines.front().number, 3);
    EXPECT_EQ(doc.pages()[0].lines.back().number, 28);

    // The summary went into the settings record as well.
    Workspace fresh{club.dir.path()};
    EXPECT_TRUE(fresh.openSettingsFile());
    fresh.readSettings();
    EXPECT_EQ(fresh.settings.per_hole_average_players, 7);
    EXPECT_FLOAT_EQ(fresh.settings.per_hole_averages[0], 4.7f);
    // Index 12 is hole 13, the fourth value of the back-nine average row (6.0).
    EXPECT_FLOAT_EQ(fresh.settings.per_hole_averages[12], 6.0f);
}

TEST_F(StrokePlay, PrintedNetRankingHasNoSummaryAndHighlightsNetScores)
{
    RunSelection sel =
        club.selection(Competition::Standard, SortFor::Net, FlightFilter::totalField(), Destination::Print);
    sel.highlight_score = 3;
    const auto lines = print(sel).document().dumpLines();
    // Five heading lines and seven two-line entries, with nothing after them: a net sort prints no
    // scoring summary.
    ASSERT_EQ(lines.size(), 5u + 14u);
    // Net order: O'Brien, Hill, Davis, Adams ... The place stands under NT.
    EXPECT_EQ(lines[11], "*       4  Adams Tom*");
    // Adams nets 3 on holes 1, 3, 7, 10, 11, 12, 16: those gross scores print bold.
    EXPECT_EQ(
        lines[12],
        "        *  4*  5*  3*  5  4  5*  3*  5  4*  38  4  4  3*  6  4  4*  3*  5  4*  37 75 * 4*  71*");
}

TEST_F(StrokePlay, HighlightOnGrossScores)
{
    RunSelection sel =
        club.selection(Competition::Standard, SortFor::Gross, FlightFilter::totalField(), Destination::Print);
    sel.highlight_score = 3;
    const auto lines = print(sel).document().dumpLines();
    // Davis's 2 on hole 3 stays unmarked: only gross scores equal to highlight_score (3) are
    // marked.
    EXPECT_EQ(lines[6],
              "          4  4  2  5  4  4*  3*  4  4*  34*  4  4*  3*  5  4  4*  3*  5  4*  36 70 *  *  70*");
}

TEST_F(StrokePlay, CallawayPrintShowsTheDoubleParExcess)
{
    const auto lines = print(club.selection(Competition::Callaway, SortFor::Gross, FlightFilter::totalField(),
                                            Destination::Print))
                           .document()
                           .dumpLines();
    // Brown is fifth on gross; his 7 on a par 3 lost one stroke to the cap.
    EXPECT_EQ(lines[13], "*   5      Brown Bill*" + blanks(47) + " RED: 1");
    // The net is 86 − 1 excess − 11 deduction = 74.
    EXPECT_TRUE(lines[14].ends_with("*  41 86 *11*  74*")) << lines[14];
}

TEST_F(StrokePlay, GrossNetPrintShowsTheExcessOnGrossPrizesOnly)
{
    const auto lines = print(club.selection(Competition::Callaway, SortFor::GrossNet,
                                            FlightFilter::totalField(), Destination::Print))
                           .document()
                           .dumpLines();
    // Davis G1, Adams N1, O'Brien G2, Hill N2, Brown G3 ...
    EXPECT_EQ(lines[5], "*   1       Davis Dan* Elm Ridge");
    EXPECT_EQ(lines[7], "*       1   Adams Tom*");
    EXPECT_EQ(lines[13], "*   3       Brown Bill*  RED: 1");
    // On a gross-net print the gross column lines up one place to the left of the plain Callaway
    // layout.
    EXPECT_EQ(lines[14],
              "          5  5  7  6  5  4  3  5  5*  45*  5  4  4  6  5  4  3  6  4* 41  86 *11*  74*");
}

TEST_F(StrokePlay, AdjustProceduresWriteTheirValuesBack)
{
    ResultsOutput out;
    club.run(
        club.selection(Competition::Callaway, SortFor::Net, FlightFilter::totalField(), Destination::Display),
        out);
    // A display run still writes the Callaway values into the player records.
    const Player brown = club.ws.playerAt(2);
    EXPECT_EQ(brown.callaway_deduction, 11);
    EXPECT_EQ(brown.callaway_excess, 1);
    // The fraction after the whole net is written together with it by callaway_adjust.
    EXPECT_DOUBLE_EQ(brown.callaway_net, 74.022);
    const Player hill = club.ws.playerAt(8);
    EXPECT_EQ(hill.callaway_deduction, 8);
    EXPECT_DOUBLE_EQ(hill.callaway_net, 74.015);
    EXPECT_EQ(club.ws.playerAt(7).callaway_net, 0.0); // Green has no score

    // Evans is not in competition: Hidden Hole leaves what he had.
    Player evans = club.ws.playerAt(5);
    evans.hidden_handicap = 9;
    evans.hidden_net = 86;
    EXPECT_TRUE(club.ws.writePlayer(5, evans));
    club.run(club.selection(Competition::HiddenHole, SortFor::Net, FlightFilter::totalField(),
                            Destination::Display),
             out);
    // Hidden Hole leaves the stored values of a player out of competition as they were.
    EXPECT_EQ(club.ws.playerAt(5).hidden_handicap, 9);
    EXPECT_EQ(club.ws.playerAt(5).hidden_net, 86.0);
    const Player brown2 = club.ws.playerAt(2);
    EXPECT_EQ(brown2.hidden_handicap, 11);
    EXPECT_DOUBLE_EQ(brown2.hidden_net, 86 - 11 + 0.154);
    // ... and he is not in the Hidden Hole net ranking.
    const GridSink& grid = out.grid();
    EXPECT_EQ(grid.caption(), "Net Sort - Hidden Hole  Total Field");
    // Six rows: of the eight players, Evans is out of competition and Green has no score.
    EXPECT_EQ(grid.currentRow(), 6);
    for (int r = 1; r <= grid.currentRow(); ++r)
        EXPECT_NE(grid.cell(r, 2), " Evans Ed");
}

TEST_F(StrokePlay, CallawayOrderKeepsRecordOrderForIdenticalValues)
{
    Club twins;
    const Card card = {5, 5, 4, 5, 4, 4, 3, 5, 4, 4, 4, 3, 5, 4, 4, 3, 5, 4};
    twins.add("Zed", "Zack", 1, 0, card);
    twins.add("Amos", "Al", 1, 0, card);
    twins.add("Early", "Ed", 1, 0, {4, 4, 3, 5, 4, 4, 3, 5, 4, 4, 4, 3, 5, 4, 4, 3, 5, 4});
    EXPECT_TRUE(build_indexes(twins.ws));
    // callaway_adjust is called directly and returns the ranked OrderList.
    const OrderList order = callaway_adjust(twins.ws, twins.dialogs);
    ASSERT_EQ(order.size(), 3u);
    // The best card (record 3) leads, then the identical cards in record order, 1 before 2.
    EXPECT_EQ(order[0].record, 3);
    EXPECT_EQ(order[1].record, 1);
    EXPECT_EQ(order[2].record, 2);
}

TEST_F(StrokePlay, APlusHandicapShowsItsPlusSignEverywhere)
{
    // Davis plays off plus 2 (stored -2): his net is 72.
    Player davis = club.ws.playerAt(4);
    davis.handicap = -2;
    davis.net_total = 72;
    // The total is written as 72 by hand to stand with the handicap of −2.
    EXPECT_TRUE(club.ws.writePlayer(4, davis));
    const RunSelection gross = club.selection(Competition::Standard, SortFor::Gross,
                                              FlightFilter::totalField(), Destination::Display);
    ResultsOutput grid;
    club.run(gross, grid);
    EXPECT_EQ(grid.grid().cell(1, 2), " Davis Dan");
    // The grid shows the stored −2 as "+2".
    EXPECT_EQ(grid.grid().cell(1, 5), "+2");

    RunSelection paper = gross;
    paper.destination = Destination::Print;
    const auto lines = print(paper).document().dumpLines();
    ASSERT_GT(lines.size(), 6u);
    // The printed handicap and net stand in the last nine characters of Davis's score line.
    EXPECT_EQ(lines[6].substr(lines[6].size() - 9), "*+2*  72*") << lines[6];

    RunSelection html = gross;
    html.destination = Destination::Html;
    ResultsOutput page;
    club.run(html, page);
    const auto rows = club.htmlLines("Standard G.htm");
    ASSERT_GT(rows.size(), 9u);
    // In the HTML page the plus handicap sits inside a bold coloured cell of row 9.
    EXPECT_NE(rows[9].find(R"(<td align="right"><b><font size="5" color="#008080">+2</font>)"),
              std::string::npos)
        << rows[9];
}

TEST_F(StrokePlay, DisplayGridOfTheNetRanking)
{
    ResultsOutput out;
    club.run(
        club.selection(Competition::Standard, SortFor::Net, FlightFilter::totalField(), Destination::Display),
        out);
    const GridSink& grid = out.grid();
    EXPECT_EQ(grid.caption(), "Net Sort - Standard  Total Field");
    // The grid holds 24 rows, but only 7 are filled, as currentRow shows.
    EXPECT_EQ(grid.rowCount(), 24);
    const std::vector<std::string> first = {"", "1", " O'Brien & Co Pat", "Y", "77", "12", "65"};
    for (int c = 0; c < 7; ++c)
        EXPECT_EQ(grid.cell(1, c), first[static_cast<std::size_t>(c)]);
    const std::vector<std::string> brown = {"", "6", " Brown Bill", "Y", "86", "10", "76"};
    for (int c = 0; c < 7; ++c)
        EXPECT_EQ(grid.cell(6, c), brown[static_cast<std::size_t>(c)]);
    // Evans (net 75) is out of competition: last, without a place.
    const std::vector<std::string> evans = {"", "", " Evans Ed (NOT IN COMPETITION)", "N", "95", "20", "75"};
    for (int c = 0; c < 7; ++c)
        EXPECT_EQ(grid.cell(7, c), evans[static_cast<std::size_t>(c)]);
    // Rows for the seven scored players; Green has no score and gets no row.
    EXPECT_EQ(grid.currentRow(), 7);
}

TEST_F(StrokePlay, AllFlightsGridHeadings)
{
    ResultsOutput out;
    club.run(club.selection(Competition::Standard, SortFor::Gross, FlightFilter::allFlights(),
                            Destination::Display),
             out);
    const GridSink& grid = out.grid();
    EXPECT_EQ(grid.caption(), "Gross Sort - Standard  All Flights");
    // Flight 1: Adams, Brown, Evans (out of competition: no place); flight 2:
    // Davis, O'Brien, Hill, Clark; flight 3 empty.
    EXPECT_EQ(grid.cell(1, 2), " Adams Tom");
    EXPECT_EQ(grid.cell(2, 0), "2");
    EXPECT_EQ(grid.cell(3, 0), "");
    EXPECT_EQ(grid.cell(3, 2), " Evans Ed (NOT IN COMPETITION)");
    // Each later flight opens with its own heading row in the name column.
    EXPECT_EQ(grid.cell(4, 2), " Flight # 2");
    EXPECT_EQ(grid.cell(5, 0), "1");
    EXPECT_EQ(grid.cell(5, 2), " Davis Dan");
    EXPECT_EQ(grid.cell(8, 2), " Clark Carl");
    // Flight 3 has no players but still gets a heading, and the grid ends on it.
    EXPECT_EQ(grid.cell(9, 2), " Flight # 3");
    EXPECT_EQ(grid.currentRow(), 9);
}

TEST_F(StrokePlay, GrossNetGridPutsFirstNameFirst)
{
    ResultsOutput out;
    club.run(
        club.selection(Competition::Standard, SortFor::GrossNet, FlightFilter::one(1), Destination::Display),
        out);
    const GridSink& grid = out.grid();
    EXPECT_EQ(grid.caption(), "Gross/Net Sort - Standard   Flight 1");
    // Flight 1: gross Adams 75, Brown 86; net Adams 71, Brown 76. Evans (net
    // 75) is out of competition: no prize, listed after the prizes.
    EXPECT_EQ(grid.cell(1, 0), "1");
    // A gross/net sort writes names first name first; column 0 holds the gross prize and column 1
    // the net prize.
    EXPECT_EQ(grid.cell(1, 2), " Tom Adams");
    EXPECT_EQ(grid.cell(2, 1), "1");
    EXPECT_EQ(grid.cell(2, 2), " Bill Brown");
    // A player out of competition gets neither prize column and follows the prizes.
    EXPECT_EQ(grid.cell(3, 0), "");
    EXPECT_EQ(grid.cell(3, 1), "");
    EXPECT_EQ(grid.cell(3, 2), " Ed Evans (NOT IN COMPETITION)");
    EXPECT_EQ(grid.cell(3, 3), "N");
    EXPECT_EQ(grid.currentRow(), 3);
}

TEST(GrossNet, OnePlayerIsGrossPrizeOne)
{
    Club club;
    club.add("Solo", "Sam", 1, 10, {5, 5, 4, 5, 4, 4, 3, 5, 4, 4, 4, 3, 5, 4, 4, 3, 5, 4});
    EXPECT_TRUE(build_indexes(club.ws));
    ResultsOutput out;
    club.run(club.selection(Competition::Standard, SortFor::GrossNet, FlightFilter::totalField(),
                            Destination::Display),
             out);
    EXPECT_EQ(out.grid().currentRow(), 1);
    EXPECT_EQ(out.grid().cell(1, 0), "1");
    // The only player takes gross prize 1, so the net prize column stays empty.
    EXPECT_EQ(out.grid().cell(1, 1), "");
}

TEST(GrossNet, BestOnBothListsIsListedOnceAsGrossPrize)
{
    Club club;
    // Ace is best gross (72) and best net (72 - 4 = 68); among the others Cal
    // (80 - 10 = 70) is best net and Bea (88 - 14 = 74) the best gross left.
    const Card par = {4, 4, 3, 5, 4, 4, 3, 5, 4, 4, 4, 3, 5, 4, 4, 3, 5, 4};
    Card bea = par, cal = par;
    // Adding one stroke to holes 1 to 16 of par 72 gives 88.
    for (std::size_t h = 0; h < 16; ++h)
        bea[h] = static_cast<std::int16_t>(bea[h] + 1); // 88
    // Adding one stroke to holes 1 to 8 gives 80.
    for (std::size_t h = 0; h < 8; ++h)
        cal[h] = static_cast<std::int16_t>(cal[h] + 1); // 80
    club.add("Ace", "A", 1, 4, par);
    club.add("Bea", "B", 1, 14, bea); // net 74
    club.add("Cal", "C", 1, 10, cal); // net 70
    EXPECT_TRUE(build_indexes(club.ws));
    ResultsOutput out;
    club.run(club.selection(Competition::Standard, SortFor::GrossNet, FlightFilter::totalField(),
                            Destination::Display),
             out);
    const GridSink& g = out.grid();
    ASSERT_EQ(g.currentRow(), 3);
    EXPECT_EQ(g.cell(1, 2), " A Ace");
    EXPECT_EQ(g.cell(1, 0), "1");
    EXPECT_EQ(g.cell(2, 2), " C Cal"); // best net among the others
    EXPECT_EQ(g.cell(2, 1), "1");
    EXPECT_EQ(g.cell(3, 2), " B Bea"); // then the best gross left
    EXPECT_EQ(g.cell(3, 0), "2");
}

// A file of `n` players whose gross (68 + i) and net (the same) rank them in
// record order: all pars but hole 18, which holds i.
void addNumberedPlayers(Club& club, int n)
{
    for (int i = 1; i <= n; ++i) {
        Card card = kPars;
        card[17] = static_cast<std::int16_t>(i);
        // A leading zero keeps every name at two digits, so Player01 to Player30 line up.
        club.add("Player" + std::string(i < 10 ? "0" : "") + std::to_string(i), "No", 1, 0, card);
    }
    // The helper rebuilds the indexes itself, so callers can run right after it.
    EXPECT_TRUE(build_indexes(club.ws));
}

TEST(PrintedPages, StrokePlayBreaksAtLine58AndRepeatsTheHeadings)
{
    Club club;
    addNumberedPlayers(club, 30);
    FixedPrinterSetup printer{std::string("Mono")};
    ResultsOutput out(&printer);
    club.run(
        club.selection(Competition::Standard, SortFor::Net, FlightFilter::totalField(), Destination::Print),
        out);
    const PrintDocument& doc = out.document();
    ASSERT_EQ(doc.pages().size(), 2u);
    // Title, headings and hole numbers on lines 3-7, then 25 entries of two lines.
    EXPECT_EQ(doc.pages()[0].lines.size(), 55u);
    EXPECT_EQ(doc.pages()[0].lines.back().number, 57);
    const auto lines = doc.dumpLines();
    EXPECT_EQ(lines[53], "*      25  Player25 No*");
    // After the form feed the new page holds a blank line and the two headings, but no hole-number
    // line.
    EXPECT_EQ(lines[55], "\f");
    EXPECT_EQ(lines[56], "");
    EXPECT_EQ(lines[57], kH1);
    EXPECT_EQ(lines[58], kH2);
    EXPECT_EQ(lines[59], "*      26  Player26 No*");
    EXPECT_EQ(doc.pages()[1].lines[3].number, 6);
    // 55 lines of page 1 and the form feed, 3 heading lines, and entries 26 to 30 at two lines
    // each.
    EXPECT_EQ(lines.size(), 56u + 3u + 10u); // no summary on a net ranking
}

TEST(PrintedPages, GrossNetBreaksAtLine53EvenInsideAnEntry)
{
    Club club;
    addNumberedPlayers(club, 30);
    FixedPrinterSetup printer{std::string("Mono")};
    ResultsOutput out(&printer);
    club.run(club.selection(Competition::Standard, SortFor::GrossNet, FlightFilter::totalField(),
                            Destination::Print),
             out);
    const PrintDocument& doc = out.document();
    const auto lines = doc.dumpLines();
    // The gross/net title puts more spaces before the date than the plain title.
    EXPECT_EQ(lines[1], "*  STANDARD  TOTAL FIELD     12-11-2026*");
    // Entries from line 8: the 23rd (Player23, gross prize 12) starts on line 52;
    // the check after that line finds 53 and turns the page.
    ASSERT_EQ(doc.pages().size(), 2u);
    EXPECT_EQ(doc.pages()[0].lines.back().number, 52);
    EXPECT_EQ(lines[49], "*  12       Player23 No*");
    // The page turns between Player23's name line and his score line, which is carried to the next
    // page.
    EXPECT_EQ(lines[50], "\f");
    EXPECT_EQ(lines[51], "");
    EXPECT_EQ(lines[52], kH1);
    EXPECT_EQ(lines[53], kH2);
    EXPECT_EQ(lines[54],
              "          4  4  3  5  4  4  3  5  4*  36*  4  4  3  5  4  4  3  5 23* 55  91 *  *  91*");
    EXPECT_EQ(lines[55], "*      12   Player24 No*");
}

TEST(PrintedPages, CancelAndMissingFontEndTheRunWithoutOutput)
{
    Club club;
    club.addEightPlayers();
    const RunSelection sel =
        club.selection(Competition::Standard, SortFor::Gross, FlightFilter::totalField(), Destination::Print);
    // A printer setup with no value stands for a cancelled print dialog.
    FixedPrinterSetup cancelled{std::nullopt};
    ResultsOutput a(&cancelled);
    EXPECT_EQ(club.run(sel, a).code, RunStatus::Code::Cancelled);
    EXPECT_FALSE(a.isOpen());
    // An empty font name gives NoFontSelected with its message text and title.
    FixedPrinterSetup noFont{std::string()};
    ResultsOutput b(&noFont);
    const RunStatus s = club.run(sel, b);
    EXPECT_EQ(s.code, RunStatus::Code::NoFontSelected);
    EXPECT_EQ(runMessage(s)->text, "No Font Selected");
    EXPECT_EQ(runMessage(s)->title, "Attention");
    EXPECT_FALSE(b.isOpen());
    // The run only returns the status; showing the message is left to the caller.
    EXPECT_TRUE(club.dialogs.shown.empty()); // the core shows nothing itself
    // The busy indicator is balanced back to zero even on an early return.
    EXPECT_EQ(club.dialogs.busyDepth, 0);
}

TEST(ScoringSummary, FlightUsesMensParsAndNoRecordsBeeps)
{
    Club empty;
    // With no player records the summary is all zeros and beeps once.
    EXPECT_EQ(scoring_summary(empty.ws, 0, empty.dialogs), HoleCounts{});
    EXPECT_EQ(empty.dialogs.beeps, 1);

    Club club;
    const Card par = kPars;
    club.add("Man", "M", 1, 0, par);
    club.add("Lady", "L", 1, 0, par, true);
    Course c = club.ws.courseAt(1);
    for (auto& p : c.ladies_pars)
        p = static_cast<std::int16_t>(p + 1); // the lady's card is a birdie on every hole
    EXPECT_TRUE(club.ws.writeCourse(1, c));
    Player lady = club.ws.playerAt(2);
    lady.sex = 1;
    EXPECT_TRUE(club.ws.writePlayer(2, lady));
    EXPECT_TRUE(build_indexes(club.ws));
    // The counts run pars, birdies, eagles. Flight 0 takes the lady's own pars, giving 18 pars and
    // 18 birdies.
    EXPECT_EQ(scoring_summary(club.ws, 0, club.dialogs), (HoleCounts{18, 18, 0}));
    // For flight 1 everyone is measured on men's pars, so both cards count 36 pars.
    EXPECT_EQ(scoring_summary(club.ws, 1, club.dialogs), (HoleCounts{36, 0, 0}));
    EXPECT_EQ(club.ws.settings.per_hole_average_players, 2);
    EXPECT_EQ(scoring_summary(club.ws, 2, club.dialogs), HoleCounts{});
    // A flight with no players resets the stored averages to zero players and zero values.
    EXPECT_EQ(club.ws.settings.per_hole_average_players, 0);
    EXPECT_EQ(club.ws.settings.per_hole_averages[0], 0.0f);
}

TEST(ScoringSummary, OnlySexOneTakesTheLadiesPars)
{
    // A stored sex other than 0 or 1 (a foreign file) is a man, as on the
    // player screen: his card of men's pars counts 18 pars and loses nothing
    // to the Callaway double-par limit, which the ladies' pars of 1 would cut.
    Club club;
    club.add("Odd", "O", 1, 0, kPars);
    Course c = club.ws.courseAt(1);
    c.ladies_pars.fill(1);
    EXPECT_TRUE(club.ws.writeCourse(1, c));
    Player odd = club.ws.playerAt(1);
    odd.sex = 2;
    EXPECT_TRUE(club.ws.writePlayer(1, odd));
    EXPECT_TRUE(build_indexes(club.ws));
    EXPECT_EQ(scoring_summary(club.ws, 0, club.dialogs), (HoleCounts{18, 0, 0}));
    // callaway_adjust must measure the card on the same men's pars as the summary.
    callaway_adjust(club.ws, club.dialogs);
    EXPECT_EQ(club.ws.playerAt(1).callaway_excess, 0);
}

// Runs made while a reading of the players is lent use that reading (and
// its damaged records); an edit stays in its own table; afterwards tables
// read the file again.
TEST(LentPlayers, RunsShareOneReadingWhileItIsLent)
{
    Club club;
    club.addEightPlayers();
    Player brown = club.ws.playerAt(2);
    brown.gross_total = 1e12;
    ASSERT_TRUE(club.ws.writePlayer(2, brown));
    // Renders the Standard gross grid to text for comparison.
    const auto grossGrid = [&club] {
        ResultsOutput out;
        club.run(club.selection(Competition::Standard, SortFor::Gross, FlightFilter::totalField(),
                                Destination::Display),
                 out);
        return out.grid().textDump();
    };
    // Brown's total is damaged before the reading, so the first run marks record 2 as damaged.
    const std::string before = grossGrid();
    {
        const PlayerTable reading(club.ws);
        // While the reading is lent, runs use it instead of reading the file again.
        const PlayersLent lent(club.ws, reading);
        Player adams = club.ws.playerAt(1);
        adams.last_name = "Zimmer";
        ASSERT_TRUE(club.ws.writePlayer(1, adams));
        // Adams's new name on file does not appear while the reading is lent.
        EXPECT_EQ(grossGrid(), before);
        // The damaged mark on record 2 is kept while the reading is lent.
        EXPECT_EQ(club.ws.damagedPlayers.count(2), 1U);

        // A PlayerTable made from the workspace here shares the lent reading; edit changes only
        // this table.
        PlayerTable borrowed(club.ws);
        borrowed.edit(3).last_name = "Edited";
        EXPECT_EQ(PlayerTable(club.ws).at(3).last_name.trimmed(), reading.at(3).last_name.trimmed());
        EXPECT_EQ(borrowed.at(3).last_name.trimmed(), "Edited");
    }
    // Leaving the scope clears the lent reading, so the next run reads the file and finds Zimmer.
    EXPECT_EQ(PlayersLent::of(club.ws), nullptr);
    EXPECT_NE(grossGrid().find("Zimmer"), std::string::npos);
}

} // namespace
} // namespace fairlog::test

namespace fairlog::test {
namespace {

// A record a damaged file left with a number no round gives is reported by
// name and left out of the results, never printed as garbage.
TEST(DamagedRecords, AreReportedAndLeftOutOfTheResults)
{
    struct Case {
        const char* field;
        void (*damage)(Player&);
        Competition competition;
        SortFor sort;
        // Most cases run over the total field; the flight cases choose All Flights.
        FlightFilter flights = FlightFilter::totalField();
    };
    const Case cases[] = {
        {"gross_total", [](Player& p) { p.gross_total = 1e12; }, Competition::Standard, SortFor::Gross},
        {"gross_total", [](Player& p) { p.gross_total = 1e12; }, Competition::Callaway, SortFor::Net},
        {"net_total", [](Player& p) { p.net_total = std::numeric_limits<double>::quiet_NaN(); },
         Competition::Standard, SortFor::Net},
        {"season_gross_sum", [](Player& p) { p.season_gross_sum = -1e300; }, Competition::Standard,
         SortFor::Gross},
        {"hidden_net", [](Player& p) { p.hidden_net = std::numeric_limits<double>::infinity(); },
         Competition::HiddenHole, SortFor::Net},
        // All Flights would walk 29,697 flights, nearly all of them empty.
        {"flight", [](Player& p) { p.flight = 29697; }, Competition::Standard, SortFor::Gross,
         FlightFilter::allFlights()},
        {"flight", [](Player& p) { p.flight = -3; }, Competition::Standard, SortFor::Gross,
         FlightFilter::allFlights()},
    };
    // Each case starts a new club so that only one damage is present, always on record 2 (Brown).
    for (const Case& c : cases) {
        Club club;
        club.addEightPlayers();
        Player brown = club.ws.playerAt(2);
        c.damage(brown);
        ASSERT_TRUE(club.ws.writePlayer(2, brown));
        ResultsOutput out;
        club.run(club.selection(c.competition, c.sort, c.flights, Destination::Display), out);
        const GridSink& grid = out.grid();
        // Fewer than 100 rows shows that a damaged flight number produces no headings for empty
        // flights.
        EXPECT_LT(grid.rowCount(), 100) << c.field; // no heading for flights nobody plays in
        for (int r = 0; r < grid.rowCount(); ++r)
            for (int col = 0; col < 7; ++col)
                EXPECT_EQ(grid.cell(r, col).find("Brown"), std::string::npos) << c.field << " row " << r;
        // The message names the file, the record number, the player and the damaged field.
        EXPECT_EQ(club.dialogs.lastText(), "CLUB.TNT: record 2 (Brown Bill) is damaged: its " +
                                               std::string(c.field) +
                                               " is out of range. It is left out of the "
                                               "results.")
            << c.field;
    }
}

// A record is checked once, when it is decoded or stored, not by every run:
// a damage stored with every record at once (a whole save, after runs that
// found the record sound) is found by the next run all the same.
TEST(DamagedRecords, AreFoundAfterAWholeSave)
{
    // The three competitions that rank by net are each checked on their own club.
    for (const Competition competition : {Competition::Standard, Competition::Callaway, Competition::HiddenHole}) {
        Club club;
        club.addEightPlayers();
        const auto names = [&club, competition] {
            ResultsOutput out;
            club.run(club.selection(competition, SortFor::Net, FlightFilter::totalField(), Destination::Display),
                     out);
            std::string shown;
            for (int r = 0; r < out.grid().rowCount(); ++r)
                shown += out.grid().cell(r, 2);
            return shown;
        };
        // Before the save Brown appears and no record is marked damaged.
        EXPECT_NE(names().find("Brown"), std::string::npos) << static_cast<int>(competition);
        EXPECT_TRUE(club.ws.damagedPlayers.empty());
        {
            AllPlayers all(club.ws);
            all[2].season_net[3] = 1e300;
            // The damage is written by one save of every record, through AllPlayers.
            ASSERT_TRUE(all.save());
        }
        EXPECT_EQ(names().find("Brown"), std::string::npos) << static_cast<int>(competition);
        // The next run finds the damage and marks record 2.
        EXPECT_EQ(club.ws.damagedPlayers.count(2), 1U) << static_cast<int>(competition);
        EXPECT_EQ(club.dialogs.lastText(), "CLUB.TNT: record 2 (Brown Bill) is damaged: its season_net is out "
                                           "of range. It is left out of the results.");
    }
}

} // namespace
} // namespace fairlog::test
