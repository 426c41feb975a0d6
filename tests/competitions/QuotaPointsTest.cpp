// Quota points: the points table, the tally stored in the records, and the
// individual and group reports on every destination.

#include "competitions/QuotaPoints.h"
#include "competitions/RunSupport.h"

#include "tests/competitions/ClubFixture.h"
#include "tests/competitions/ReportPages.h"
#include "tests/support/FailingWrites.h"

#include <gtest/gtest.h>

#include <map>

namespace fairlog::test {
namespace {

// The fixture course's pars with some holes changed: {hole, strokes over par}.
Card overPar(const std::map<int, int>& changes)
{
    // Starts from the fixture pars and changes only the listed holes. Holes are numbered from 1,
    // so hole 18 writes index 17, and every listed hole must fall within the card. For example,
    // {{18, 3}} adds three strokes to the par of hole 18 and leaves the other seventeen holes at
    // par.
    Card c = kPars;
    for (const auto& [hole, over] : changes)
        c[static_cast<std::size_t>(hole - 1)] =
            static_cast<std::int16_t>(kPars[static_cast<std::size_t>(hole - 1)] + over);
    return c;
}

// Adds the same number of strokes to every hole: everyHole(1) is a round of bogeys, everyHole(-1)
// a round of birdies and everyHole(2) a round of double bogeys. On the fixture pars, all bogeys
// give a gross of 90.
Card everyHole(int over)
{
    Card c = kPars;
    for (auto& s : c)
        s = static_cast<std::int16_t>(s + over);
    return c;
}

// Builds default settings except for the six table values and quota_worse, the points for any
// score worse than the table reaches.
Settings withTable(std::array<std::int16_t, 6> values, float worse)
{
    Settings s;
    s.quota_values = values;
    s.quota_worse = worse;
    return s;
}

// The set and negative cases show how the six values map: the first is double bogey, the second
// bogey, the third par, the fifth eagle and the sixth double eagle. Worse than double bogey takes
// quota_worse rounded half to even, so 2.5 gives 2 and -3.5 gives -4. A score four under par finds
// no entry and gives 0.
TEST(QuotaTable, PointsPerHole)
{
    struct Case {
        const char* what;
        Settings settings;
        int score;
        int par;
        int points;
    };
    // The standard table scores double eagle 5, eagle 4, birdie 3, par 2, bogey 1 and double bogey
    // 0, as the standard cases check.
    const Settings standard = withTable({0, 0, 0, 0, 0, 0}, 2.5f);
    const Settings set = withTable({0, 1, 2, 4, 8, 10}, 0);
    const Settings negative = withTable({-2, -1, 0, 1, 2, 3}, -3.5f);
    const Case cases[] = {
        {"standard par", standard, 4, 4, 2},
        {"standard birdie", standard, 3, 4, 3},
        {"standard eagle", standard, 2, 4, 4},
        {"standard double eagle", standard, 2, 5, 5},
        {"standard bogey", standard, 5, 4, 1},
        {"standard double bogey", standard, 6, 4, 0},
        {"standard triple bogey: quota_worse rounded, halves to even", standard, 7, 4, 2},
        {"a hole not played", standard, 0, 4, 0},
        {"hole in one on a par 4 is a double eagle", set, 1, 4, 10},
        {"hole in one on a par 5 is better than a double eagle", set, 1, 5, 0},
        {"set eagle", set, 1, 3, 8},
        {"set par", set, 4, 4, 2},
        {"negative bogey", negative, 5, 4, -1},
        {"negative double bogey", negative, 6, 4, -2},
        {"negative quadruple bogey", negative, 8, 4, -4},
    };
    // Each case builds its own QuotaTable, so no case's settings carry into the next; the streamed
    // text names the failing case.
    for (const Case& c : cases)
        EXPECT_EQ(QuotaTable(c.settings).hole(c.score, c.par), c.points) << c.what;

    // A round of bogeys and worse sums below zero.
    EXPECT_EQ(QuotaTable(negative).round(everyHole(1), kPars), -18);
    // round() sums the hole points over the card against the pars: eighteen pars at 2 give 36, and
    // eighteen bogeys at -1 give the -18 above.
    EXPECT_EQ(QuotaTable(standard).round(kPars, kPars), 36);
}

// A small field on the standard table (par 2, birdie 3, bogey 1, worse 0):
//   1 Davis Dan   fl 2 hc 0  birdie on 1, triple on 18: gross 74, 35 points
//   2 Adams Tom   fl 1 hc 0  bogey on 18:               gross 73, 35 points
//   3 Brown Bill  fl 1 hc 2  all bogeys: gross 90, 18 points; net pars on
//                            holes 1 and 10 give 20 net points
//   4 Clark Carl  fl 2 hc 0  birdies on 2 and 3:        gross 70, 38 points
//   5 Evans Ed    fl 1 hc 0  all birdies, not in competition
//   6 Green Gus   fl 3 hc 0  no score
//   7 Hill Hal    fl 1 hc 0  all double bogeys: 0 points
class Quota : public ::testing::Test {
protected:
    // Records are numbered 1 to 7 in the order they are added, as the tests' playerAt calls show.
    // A false sixth argument puts a player out of competition, and a call with no card leaves a
    // player with no score.
    void SetUp() override
    {
        club.add("Davis", "Dan", 2, 0, overPar({{1, -1}, {18, 3}}));
        club.add("Adams", "Tom", 1, 0, overPar({{18, 1}}));
        club.add("Brown", "Bill", 1, 2, everyHole(1));
        club.add("Clark", "Carl", 2, 0, overPar({{2, -1}, {3, -1}}));
        club.add("Evans", "Ed", 1, 0, everyHole(-1), false);
        club.add("Green", "Gus", 3, 0);
        club.add("Hill", "Hal", 1, 0, everyHole(2));
        // The indexes must be built before a run; tests that add or regroup records build them
        // again.
        EXPECT_TRUE(build_indexes(club.ws));
    }

    // Every selection here is a quota points run, and the grouping defaults to individual
    // rankings.
    RunSelection sel(SortFor s, FlightFilter f, Destination d, Grouping g = Grouping::Individual)
    {
        return club.selection(Competition::QuotaPoints, s, f, d, g);
    }

    // Runs into a fresh output on the fixture's printer setup and checks the status code. HTML
    // runs return HtmlSaved and are read back from the club folder, while grid and paper results
    // stay in the returned output.
    ResultsOutput run(const RunSelection& s, RunStatus::Code expected = RunStatus::Code::Done)
    {
        ResultsOutput out(&printer);
        EXPECT_EQ(club.run(s, out).code, expected);
        return out;
    }

    // Puts record r into group g at position pos.
    void group(int r, int g, int pos)
    {
        // Reads the whole record, changes the three group fields and writes it back. The slot
        // packs four positions per group, so group 2, position 2 is slot 6. A failed ASSERT here
        // ends only this helper, not the calling test.
        Player p = club.ws.playerAt(r);
        p.group_number = static_cast<std::int16_t>(g);
        p.group_position = static_cast<std::int16_t>(pos);
        p.group_slot = static_cast<std::int16_t>(4 * (g - 1) + pos);
        ASSERT_TRUE(club.ws.writePlayer(r, p));
    }

    Club club;
    FixedPrinterSetup printer{std::string("Mono")};
};

TEST_F(Quota, TallyStoresThePointsAndRanksEqualPointsInGrossOrder)
{
    // The tally updates this table alongside the file, and a later test relies on the two being
    // able to differ.
    PlayerTable players(club.ws);
    Status failure;
    // With true the tally writes gross points into quota_gross. The returned order runs from most
    // points down and leaves out record 5 (not in competition) and record 6 (no score). The Status
    // is true on success.
    const auto order = quota_points_tally(club.ws, players, true, failure);
    ASSERT_TRUE(failure);
    // Adams (gross 73) and Davis (74) tie on 35: GrossOrder decides, not record order.
    std::vector<std::pair<int, int>> got;
    for (const QuotaPlace& q : order)
        got.emplace_back(q.record, q.points);
    // Record 4 has sixteen pars and two birdies, 32 + 6 = 38. Record 2 has seventeen pars and a
    // bogey, 34 + 1 = 35. Record 1 has sixteen pars, a birdie and a triple bogey worth 2, 32 + 3 +
    // 2 = 35. Record 7 scores 0 and is still ranked.
    EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{4, 38}, {2, 35}, {1, 35}, {3, 18}, {7, 0}}));
    EXPECT_EQ(club.ws.playerAt(3).quota_gross, 18);
    // A gross tally does not write the net points, so record 3 still holds 0 here.
    EXPECT_EQ(club.ws.playerAt(3).quota_net, 0);

    // The net tally runs on the same table and file, so it starts from the gross points just
    // stored.
    const auto net = quota_points_tally(club.ws, players, false, failure);
    EXPECT_EQ(club.ws.playerAt(3).quota_net, 20);
    EXPECT_EQ(club.ws.playerAt(3).quota_gross, 18) << "the net tally leaves the gross points alone";
    EXPECT_EQ(club.ws.playerAt(5).quota_net, 0) << "a player out of competition is not tallied";
}

// The table a run reads shows the points the tally gave, whether the file
// took them or refused them.
TEST_F(Quota, TheRunsTableShowsThePointsSavedOrRefused)
{
    {
        // This block's table and status end before the second part, which reads the file as the
        // gross tally left it.
        PlayerTable players(club.ws);
        Status failure;
        quota_points_tally(club.ws, players, true, failure);
        ASSERT_TRUE(failure);
        EXPECT_EQ(players.at(3).quota_gross, 18);
        EXPECT_EQ(players.at(4).quota_gross, 38);
    }
    PlayerTable players(club.ws);
    // While this object lives, writes to CLUB.TNT fail, so the net tally cannot save and reports
    // false.
    test::FailingWrites refused({"CLUB.TNT"});
    Status failure;
    quota_points_tally(club.ws, players, false, failure);
    EXPECT_FALSE(failure);
    // The table still holds the refused points, so a run that reads the table reports 20 even
    // though the file kept 0.
    EXPECT_EQ(players.at(3).quota_net, 20);
    EXPECT_EQ(players.at(3).quota_gross, 18);
    EXPECT_EQ(club.ws.playerAt(3).quota_net, 0) << "the file keeps what it held";
}

TEST_F(Quota, GrossPageTotalField)
{
    // HTML runs end in HtmlSaved rather than Done, and the page is named for the competition with
    // G for gross.
    run(sel(SortFor::Gross, FlightFilter::totalField(), Destination::Html), RunStatus::Code::HtmlSaved);
    // Record 7 (0 points), record 5 (not in competition) and record 6 (no score) get no row. The
    // TOTAL row puts the count of listed players, 4, in the NET place column and their sum, 38 +
    // 35 + 35 + 18 = 126, under GRS.
    const std::vector<std::string> expected =
        standardPrologue(sortLine("QUOTA POINTS ", " TOTAL FIELD")) +
        std::vector<std::string>{
            row(kF5, {{"left", "GRS"},
                      {"left", "NET"},
                      {"", "PLAYERS' NAMES      "},
                      {"Right", "GRS"},
                      {"right", "NET"}}),
            row(kF5, {{"left", "1"},
                      {"left", "&nbsp;"},
                      {"", "Clark Carl"},
                      {"Right", "38"},
                      {"right", "&nbsp;"}}),
            row(kF5,
                {{"left", "2"}, {"left", "&nbsp;"}, {"", "Adams Tom"}, {"Right", "35"}, {"right", "&nbsp;"}}),
            row(kF5,
                {{"left", "3"}, {"left", "&nbsp;"}, {"", "Davis Dan"}, {"Right", "35"}, {"right", "&nbsp;"}}),
            row(kF5, {{"left", "4"},
                      {"left", "&nbsp;"},
                      {"", "Brown Bill"},
                      {"Right", "18"},
                      {"right", "&nbsp;"}}),
            row(kF5,
                {{"left", "&nbsp;"}, {"left", "4"}, {"", "TOTAL"}, {"Right", "126"}, {"right", "&nbsp;"}}),
        };
    EXPECT_EQ(club.htmlLines("Quota Points G.htm"), expected);
}

TEST_F(Quota, NetAllFlightsTotalsAFlightOnlyWhenItHasPoints)
{
    // No TOTAL row before flight 1, none for flight 3, where nobody scored.
    run(sel(SortFor::Net, FlightFilter::allFlights(), Destination::Html), RunStatus::Code::HtmlSaved);
    // Net rows leave the GRS place and points columns blank and put the place and points in the
    // two NET columns.
    auto netRow = [](const std::string& place, const std::string& name, const std::string& pts) {
        return row(kF5,
                   {{"left", "&nbsp;"}, {"left", place}, {"", name}, {"Right", "&nbsp;"}, {"right", pts}});
    };
    auto flight = [](const std::string& f) {
        // Flight headings end with a blank before </tr>, unlike the other rows.
        return row(kF5, {{"left", " "}, {"left", "&nbsp;"}, {"", "Flight # " + f}}, "</b></td> </tr>");
    };
    // Flight 1 totals 35 + 20 = 55 without record 7's 0. Flight 3 gets its heading but no TOTAL
    // row.
    const std::vector<std::string> expected = standardPrologue(sortLine("QUOTA POINTS ", " ALL FLIGHTS")) +
                                              std::vector<std::string>{
                                                  row(kF5, {{"left", "GRS"},
                                                            {"left", "NET"},
                                                            {"", "PLAYERS' NAMES      "},
                                                            {"Right", "GRS"},
                                                            {"right", "NET"}}),
                                                  netRow("1", "Adams Tom", "35"),
                                                  netRow("2", "Brown Bill", "20"),
                                                  netRow("&nbsp;", "TOTAL", "55"),
                                                  flight("2"),
                                                  netRow("1", "Clark Carl", "38"),
                                                  netRow("2", "Davis Dan", "35"),
                                                  netRow("&nbsp;", "TOTAL", "73"),
                                                  flight("3"),
                                              };
    EXPECT_EQ(club.htmlLines("Quota Points N.htm"), expected);
}

TEST_F(Quota, AllFlightsGridAndPaperCloseEveryFlight)
{
    // A grid run ends in Done, the default the helper expects.
    const ResultsOutput grid = run(sel(SortFor::Gross, FlightFilter::allFlights(), Destination::Display));
    const GridSink& g = grid.grid();
    EXPECT_EQ(g.caption(), "Gross Quota Points  All Flights");
    // Flight 1's total is 35 + 18 = 53, and the fifth column holds the handicap. Unlike the HTML
    // page, the grid closes flight 3 with a Total of 0.
    const std::vector<std::vector<std::string>> rows = {
        {"1", "", " Adams Tom", "Y", "35", "0", ""},  {"2", "", " Brown Bill", "Y", "18", "2", ""},
        {"", "", " Total", "", "53", "", ""},         {"", "", " Flight # 2", "", "", "", ""},
        {"1", "", " Clark Carl", "Y", "38", "0", ""}, {"2", "", " Davis Dan", "Y", "35", "0", ""},
        {"", "", " Total", "", "73", "", ""},         {"", "", " Flight # 3", "", "", "", ""},
        {"", "", " Total", "", "0", "", ""},
    };
    // currentRow equals the number of rows written, and grid rows count from 1, so list entry r is
    // grid row r + 1.
    ASSERT_EQ(g.currentRow(), static_cast<int>(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 7; ++c)
            EXPECT_EQ(g.cell(static_cast<int>(r) + 1, c), rows[r][static_cast<std::size_t>(c)])
                << "row " << r + 1;

    // On paper a handicap shows only when it is not zero (record 3's 2, at column 50), and flight
    // 3 closes with a TOTAL that has no figure. Column numbers passed to at() count from 1.
    const ResultsOutput paper = run(sel(SortFor::Net, FlightFilter::allFlights(), Destination::Print));
    const std::vector<std::string> expected = {
        "*  OAK & ELM CLUB*",
        "*  QUOTA POINTS  ALL FLIGHTS; 12-11-2026*",
        "*   GR  NT NAME                              GRS  HCP  NET*",
        "*  --- --- ----                              ---  ---  ---*",
        "",
        at({{3, "      1"}, {11, "Adams Tom"}, {55, " 35"}}),
        at({{3, "      2"}, {11, "Brown Bill"}, {50, "  2"}, {55, " 20"}}),
        at({{11, "TOTAL"}, {51, "  55"}}),
        "   Flight # 2",
        at({{3, "      1"}, {11, "Clark Carl"}, {55, " 38"}}),
        at({{3, "      2"}, {11, "Davis Dan"}, {55, " 35"}}),
        at({{11, "TOTAL"}, {51, "  73"}}),
        "   Flight # 3",
        at({{11, "TOTAL"}}),
    };
    EXPECT_EQ(paper.document().dumpLines(), expected);
}

TEST_F(Quota, PrintedGrossRankingRepeatsItsHeadingsAtLine53)
{
    // Fifty more flight 1 players at par score 36 points each; their names are zero-padded to two
    // digits.
    for (int i = 1; i <= 50; ++i)
        club.add("Player" + std::string(i < 10 ? "0" : "") + std::to_string(i), "No", 1, 0, kPars);
    EXPECT_TRUE(build_indexes(club.ws));
    // The field totals 50 × 36 = 1800 plus 38 + 35 + 35 + 18 = 126, which is the 1926 on the last
    // line.
    const ResultsOutput out = run(sel(SortFor::Gross, FlightFilter::totalField(), Destination::Print));
    const PrintDocument& doc = out.document();
    // Four top lines from line 3, entries from line 7: the check after the
    // entry on line 52 turns the page.
    ASSERT_EQ(doc.pages().size(), 2u);
    EXPECT_EQ(doc.pages()[0].lines.back().number, 52);
    const auto lines = doc.dumpLines();
    EXPECT_EQ(lines[49].rfind("   46     Player", 0), 0u) << lines[49];
    // After the form feed, page two repeats the blank line and the two column heading lines but
    // not the club and title lines.
    EXPECT_EQ(lines[50], "\f");
    EXPECT_EQ(lines[51], "");
    EXPECT_EQ(lines[52], "*   GR  NT NAME                              GRS  HCP  NET*");
    EXPECT_EQ(lines[53], "*  --- --- ----                              ---  ---  ---*");
    EXPECT_EQ(lines[54].rfind("   47     Player", 0), 0u) << lines[54];
    // Page two's fourth line is numbered 6.
    EXPECT_EQ(doc.pages()[1].lines[3].number, 6);
    EXPECT_EQ(lines.back(), at({{11, "TOTAL"}, {44, "1926"}}));
}

TEST_F(Quota, GroupPageNetCountsOnlyPlayersWhoPlayedInCompetition)
{
    // Group 1: Davis, Adams (70). Group 2: Brown (20) and Evans, out of
    // competition with 40 stored from an earlier round: listed, not counted.
    // Group 3: Hill (0) and Green, who has not played but carries 50 from an
    // earlier round: the group has no points and is left out. Group 4: Clark.
    Player evans = club.ws.playerAt(5);
    // Stored points that this run's tally does not touch. They show whether the group page sums
    // every member's stored points or only those of players who played in competition.
    evans.quota_gross = 7;
    evans.quota_net = 40;
    ASSERT_TRUE(club.ws.writePlayer(5, evans));
    Player green = club.ws.playerAt(6);
    green.quota_net = 50;
    ASSERT_TRUE(club.ws.writePlayer(6, green));
    // Group 1 holds records 1 and 2, group 2 records 3 and 5, group 3 records 7 and 6, and group 4
    // record 4.
    group(1, 1, 1);
    group(2, 1, 2);
    group(3, 2, 1);
    group(5, 2, 2);
    group(7, 3, 1);
    group(6, 3, 2);
    group(4, 4, 1);
    // The indexes are rebuilt because the group fields changed.
    EXPECT_TRUE(build_indexes(club.ws));

    // Groups are ordered by their counted net total, 70, 38 and 20. Group 3 has nothing counted
    // and gets no rows at all.
    run(sel(SortFor::Net, FlightFilter::totalField(), Destination::Html, Grouping::GroupTotals),
        RunStatus::Code::HtmlSaved);
    // Member rows carry gross points under GRS, a single blank under HCP and net points under NET,
    // with both place columns blank.
    auto memberRow = [](const std::string& name, const std::string& g, const std::string& n) {
        return row(
            kF5,
            {{"left", "&nbsp;"}, {"left", "&nbsp;"}, {"", name}, {"Right", g}, {"right", " "}, {"right", n}});
    };
    auto summary = [](const std::string& label, const std::string& total) {
        return row(kF5, {{"left", "&nbsp;"},
                         {"left", "N"},
                         {"", label},
                         {"Right", "&nbsp;"},
                         {"right", "&nbsp;"},
                         {"right", total}});
    };
    // Group runs add T to the competition name, both in the sort line and in the file name "Quota
    // PointsT N.htm".
    const std::vector<std::string> expected =
        standardPrologue(sortLine("QUOTA POINTST ", "")) + std::vector<std::string>{
                                                               sixColumnHeading(),
                                                               memberRow("Davis Dan", "0", "35"),
                                                               memberRow("Adams Tom", "0", "35"),
                                                               summary("SUMMARY GROUP  1", "70"),
                                                               sixSpacer(),
                                                               memberRow("Clark Carl", "0", "38"),
                                                               summary("SUMMARY GROUP  4", "38"),
                                                               sixSpacer(),
                                                               memberRow("Brown Bill", "0", "20"),
                                                               memberRow("Evans Ed", "7", "40"),
                                                               summary("SUMMARY GROUP  2", "20"),
                                                               sixSpacer(),
                                                           };
    EXPECT_EQ(club.htmlLines("Quota PointsT N.htm"), expected);

    const ResultsOutput grid =
        run(sel(SortFor::Gross, FlightFilter::allFlights(), Destination::Display, Grouping::GroupTotals));
    const GridSink& g = grid.grid();
    EXPECT_EQ(g.caption(), "Gross Sort -Quota PointsT ");
    // Gross: group 1 70, group 4 38, group 2 18; the flight filter changes nothing.
    EXPECT_EQ(g.cell(1, 2), "Davis Dan         ");
    EXPECT_EQ(g.cell(1, 4), "35");
    EXPECT_EQ(g.cell(3, 2), "SUMMARY GROUP  1");
    EXPECT_EQ(g.cell(3, 4), "70");
    EXPECT_EQ(g.cell(3, 5), "  ");
    EXPECT_EQ(g.cell(3, 6), "");
    EXPECT_EQ(g.cell(4, 2), "");
    EXPECT_EQ(g.cell(9, 2), "Evans Ed          ");
    EXPECT_EQ(g.cell(9, 4), "7");
    EXPECT_EQ(g.cell(10, 2), "SUMMARY GROUP  2");
    // Only record 3's 18 counts: record 5's stored 7 is shown in row 9 but not added.
    EXPECT_EQ(g.cell(10, 4), "18");
    EXPECT_EQ(g.currentRow(), 11);
}

TEST_F(Quota, PrintedGroupsRepeatTheirHeadingsAcrossAPage)
{
    // Twenty groups of two, each group five lines: two members, the summary's
    // two lines and an empty line.
    for (int i = 1; i <= 40; ++i)
        club.add("Member" + std::string(i < 10 ? "0" : "") + std::to_string(i), "No", 1, 0, kPars);
    // i = 1 puts record 8 in group 1, position 1; i = 2 puts record 9 in group 1, position 2; i =
    // 3 puts record 10 in group 2, position 1; and so on.
    for (int i = 1; i <= 40; ++i)
        group(7 + i, (i + 1) / 2, 2 - i % 2);
    EXPECT_TRUE(build_indexes(club.ws));
    const ResultsOutput out =
        run(sel(SortFor::Net, FlightFilter::totalField(), Destination::Print, Grouping::GroupTotals));
    const auto lines = out.document().dumpLines();
    EXPECT_EQ(lines[1], "*  QUOTA POINTST   12-11-2026*");
    // The first member line already follows the headings, and each pair at par gives its group 36
    // + 36 = 72.
    EXPECT_EQ(lines[4], at({{11, "Member01 No"}, {52, " 36"}}));
    EXPECT_EQ(lines[6], "*        1 SUMMARY*");
    EXPECT_EQ(lines[7], "*" + at({{52, " 72"}}) + "*");
    EXPECT_EQ(lines[8], "");
    // Lines 7 to 52 on page one: nine groups and a member of the tenth.
    ASSERT_EQ(out.document().pages().size(), 3u);
    const auto page2 = std::find(lines.begin(), lines.end(), "\f");
    ASSERT_NE(page2, lines.end());
    // Member19 opens group 10 and is the last line before the form feed. Its partner follows the
    // repeated headings, which list GRS and NET only, with no HCP.
    EXPECT_EQ(*(page2 - 1), at({{11, "Member19 No"}, {52, " 36"}}));
    EXPECT_EQ(*(page2 + 1), "");
    EXPECT_EQ(*(page2 + 2), "*   GR  NT NAME                              GRS    NET*");
    EXPECT_EQ(*(page2 + 3), "*  --- --- ----                              ---    ---*");
    EXPECT_EQ(*(page2 + 4), at({{11, "Member20 No"}, {52, " 36"}}));
}

} // namespace
} // namespace fairlog::test
