// Group totals and best ball: group cards, group sums, and their reports on
// every destination.

#include "competitions/GroupTotals.h"
#include "competitions/RunSupport.h"

#include "tests/competitions/ClubFixture.h"
#include "tests/competitions/ReportPages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace fairlog::test {
namespace {

// The fixture course's pars with some holes played in other scores.
Card playing(const std::map<int, int>& scores)
{
    // Holes are numbered from 1 and the card is indexed from 0. A score of 0 stands for a hole not
    // played.
    Card c = kPars;
    for (const auto& [hole, strokes] : scores)
        c[static_cast<std::size_t>(hole - 1)] = static_cast<std::int16_t>(strokes);
    return c;
}

// The slot gives each group four consecutive slots: group 3, position 2 gives 4 × 2 + 2 = 10.
void putInGroup(Club& club, int r, int g, int pos)
{
    Player p = club.ws.playerAt(r);
    p.group_number = static_cast<std::int16_t>(g);
    p.group_position = static_cast<std::int16_t>(pos);
    p.group_slot = static_cast<std::int16_t>(4 * (g - 1) + pos);
    // ASSERT inside a void helper only returns from the helper, so the calling test carries on
    // after a failed write.
    ASSERT_TRUE(club.ws.writePlayer(r, p));
}

// Each hole takes three characters: blanks for 0, otherwise the number right-aligned, so 4 gives "
// 4" and 12 gives " 12".
std::string holesText(const Card& c)
{
    std::string s;
    for (const auto v : c)
        s += (v == 0 ? std::string("   ") : (v < 10 ? "  " : " ") + std::to_string(v));
    return s;
}

std::string memberRow(const std::string& name, const std::string& g, const std::string& hc,
                      const std::string& net)
{
    // A member row leaves the two marker cells blank and fills name, gross, handicap and net.
    return row(
        kF5,
        {{"left", "&nbsp;"}, {"left", "&nbsp;"}, {"", name}, {"Right", g}, {"right", hc}, {"right", net}});
}

std::string summaryRow(bool gross, const std::string& label, const std::string& score)
{
    // A gross summary puts G in the first cell and the score under gross; a net summary puts N in
    // the second cell and the score under net.
    return row(kF5, {{"left", gross ? "G" : "&nbsp;"},
                     {"left", gross ? "&nbsp;" : "N"},
                     {"", label},
                     {"Right", gross ? score : "&nbsp;"},
                     {"right", "&nbsp;"},
                     {"right", gross ? "&nbsp;" : score}});
}

TEST(GroupCards, BestBallTakesTheLowestAndStandardAdds)
{
    // Three counted members: 4, 5, 6 on hole 1; 3, 3, 7 on hole 2; hole 3 not
    // played by one of them; 20, 21 and 22 on hole 4.
    Club club;
    club.add("One", "A", 1, 0, playing({{1, 4}, {2, 3}, {3, 0}, {4, 20}}));
    club.add("Two", "B", 1, 0, playing({{1, 5}, {2, 3}, {3, 3}, {4, 21}}));
    club.add("Three", "C", 1, 0, playing({{1, 6}, {2, 7}, {3, 3}, {4, 22}}));
    for (int r = 1; r <= 3; ++r)
        putInGroup(club, r, 1, r);
    EXPECT_TRUE(build_indexes(club.ws));
    const PlayerTable players(club.ws);

    // Best ball takes each hole's lowest member score, and one unplayed hole makes that hole 0 for
    // the group.
    const auto best = buildGroupCards(club.ws.groupSlots, players, CardKind::BestBall, true, 18);
    ASSERT_EQ(best.size(), 1u);
    EXPECT_EQ(best[0].group, 1);
    EXPECT_EQ(best[0].holes[0], 4);
    EXPECT_EQ(best[0].holes[1], 3);
    EXPECT_EQ(best[0].holes[2], 0) << "a member who has not played the hole makes it 0";
    // The 20 is kept on the card but counts nothing: 4 + 3 + 0 plus 56 for holes 5 to 18 gives 63.
    EXPECT_EQ(best[0].holes[3], 20) << "the lowest of 20 and more stays on the card";
    // 4 + 3 + 0 and the pars of holes 5 to 18 (56); hole 4 adds nothing.
    EXPECT_EQ(best[0].total, 63);

    // Standard adds members' holes: 4 + 5 + 6 = 15, 3 + 3 + 7 = 13, 0 + 3 + 3 = 6, 20 + 21 + 22 =
    // 63. Here hole 4 does count, and holes 5 to 18 add three times 56.
    const auto standard = buildGroupCards(club.ws.groupSlots, players, CardKind::Standard, true, 18);
    ASSERT_EQ(standard.size(), 1u);
    EXPECT_EQ(standard[0].holes[0], 15);
    EXPECT_EQ(standard[0].holes[1], 13);
    EXPECT_EQ(standard[0].holes[2], 6);
    EXPECT_EQ(standard[0].holes[3], 63);
    EXPECT_EQ(standard[0].total, 15 + 13 + 6 + 63 + 3 * 56);
}

TEST(GroupCards, CardsWithoutHoleScoresOrShortOfTheRoundRankAfterPlayedOnesMarked)
{
    // Group 1: a total of 85 without hole scores (a card of zeros); group 2:
    // a full round of pars (72); group 3: a front nine of 4s (36).
    Club club;
    // This player has gross and net totals of 85 but an all-zero card.
    Player total =
        makePlayer({.last = "Total", .first = "T", .flight = 1, .course = 1, .inCompetition = "Y"});
    total.gross_total = 85;
    total.net_total = 85;
    EXPECT_TRUE(club.ws.appendPlayer(total));
    club.add("Full", "F", 1, 0, kPars);
    Card front{};
    for (std::size_t h = 0; h < 9; ++h)
        front[h] = 4;
    club.add("Front", "N", 1, 0, front);
    // Record r goes alone into group r at position 1.
    for (int r = 1; r <= 3; ++r)
        putInGroup(club, r, r, 1);
    EXPECT_TRUE(build_indexes(club.ws));

    const PlayerTable players(club.ws);
    const auto cards = buildGroupCards(club.ws.groupSlots, players, CardKind::BestBall, true, 18);
    ASSERT_EQ(cards.size(), 3u);
    // Group 1 has no holes and group 3 only nine, so both are incomplete; group 2's full round is
    // complete.
    EXPECT_FALSE(cards[0].complete);
    EXPECT_EQ(cards[0].holes, (std::array<int, 18>{})) << "nobody played: 0 on every hole";
    EXPECT_TRUE(cards[1].complete);
    EXPECT_FALSE(cards[2].complete);

    // For both card kinds the complete group ranks first, and the incomplete ones follow in group
    // order with "(INCOMPLETE)" added. The card without holes shows no score; the front nine shows
    // 36.
    for (const Competition c : {Competition::BestBall, Competition::Standard}) {
        ResultsOutput out;
        club.run(club.selection(c, SortFor::Gross, FlightFilter::totalField(), Destination::Display,
                                Grouping::GroupTotals),
                 out);
        const GridSink& g = out.grid();
        std::vector<std::string> summaries;
        // Grid rows are 1-based up to currentRow. Summary rows are found by the "SUMMARY" prefix
        // in column 2, with their score taken from column 4.
        for (int r = 1; r <= g.currentRow(); ++r)
            if (g.cell(r, 2).rfind("SUMMARY", 0) == 0)
                summaries.push_back(g.cell(r, 2) + " " + g.cell(r, 4));
        EXPECT_EQ(summaries,
                  (std::vector<std::string>{"SUMMARY GROUP  2 72", "SUMMARY GROUP  1 (INCOMPLETE) ",
                                            "SUMMARY GROUP  3 (INCOMPLETE) 36"}))
            << static_cast<int>(c);
    }
}

// Five groups; the first counted member is in group 2:
//   group 1: Evans Ed (hc 20, out of competition, 71 with a 3 on hole 1)
//   group 2: Adams Tom (hc 4: 5 on 1, 2 on 3; 72, net 68) and
//            Brown Bill (hc 10: 6 on 1, 3 on 2; 73, net 63)
//   group 3: Clark Carl (hc 0, 72) and Green Gus (hc 6, in competition, no score)
//   group 4: Davis Dan (hc 0, 72)
//   group 5: Hill Hal (in competition, no score)
class GroupTotals : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The last argument false puts Evans out of competition. Green and Hill are added without
        // a card.
        club.add("Evans", "Ed", 1, 20, playing({{1, 3}}), false);
        club.add("Adams", "Tom", 1, 4, playing({{1, 5}, {3, 2}}));
        club.add("Brown", "Bill", 1, 10, playing({{1, 6}, {2, 3}}));
        club.add("Clark", "Carl", 1, 0, kPars);
        club.add("Green", "Gus", 1, 6);
        club.add("Davis", "Dan", 1, 0, kPars);
        club.add("Hill", "Hal", 1, 15);
        // Each triple is record number, group and position.
        const int groups[][3] = {{1, 1, 1}, {2, 2, 1}, {3, 2, 2}, {4, 3, 1}, {5, 3, 2}, {6, 4, 1}, {7, 5, 1}};
        for (const auto& g : groups)
            putInGroup(club, g[0], g[1], g[2]);
        EXPECT_TRUE(build_indexes(club.ws));
    }

    // Every run uses All Flights and Group Totals and checks the returned status code. The output
    // comes back by value for the test to inspect.
    ResultsOutput run(Competition c, SortFor s, Destination d,
                      RunStatus::Code expected = RunStatus::Code::Done)
    {
        // The printer setup is passed in so that Print runs find the "Mono" font.
        ResultsOutput out(&printer);
        EXPECT_EQ(
            club.run(club.selection(c, s, FlightFilter::allFlights(), d, Grouping::GroupTotals), out).code,
            expected);
        return out;
    }

    Club club;
    FixedPrinterSetup printer{std::string("Mono")};
};

TEST_F(GroupTotals, BestBallGrossPage)
{
    // Group 2's card: 5, 3 and 2 on holes 1 to 3, pars after: 71. Groups 3
    // and 4 tie on 72 and keep ascending group number. Group 1 has nobody
    // counted and group 5 nobody who played: neither is ranked nor listed.
    run(Competition::BestBall, SortFor::Gross, Destination::Html, RunStatus::Code::HtmlSaved);
    const std::vector<std::string> expected =
        standardPrologue(sortLine("BEST BALL ", "")) + std::vector<std::string>{
                                                           sixColumnHeading(),
                                                           memberRow("Adams Tom", "72", "4", "68"),
                                                           memberRow("Brown Bill", "73", "10", "63"),
                                                           summaryRow(true, "SUMMARY GROUP  2", "71"),
                                                           sixSpacer(),
                                                           memberRow("Clark Carl", "72", "0", "72"),
                                                           memberRow("Green Gus", "0", "6", "0"),
                                                           summaryRow(true, "SUMMARY GROUP  3", "72"),
                                                           sixSpacer(),
                                                           memberRow("Davis Dan", "72", "0", "72"),
                                                           summaryRow(true, "SUMMARY GROUP  4", "72"),
                                                           sixSpacer(),
                                                       };
    // The page is read back from the file named by the competition caption and the sort letter.
    EXPECT_EQ(club.htmlLines("Best Ball G.htm"), expected);
    // The run leaves no file of this name in the club directory.
    EXPECT_FALSE(std::filesystem::exists(club.dir.path() / "jqjqjq.txt"));
}

TEST_F(GroupTotals, StandardGrossNetIsTheNetReport)
{
    // Net cards add the members' net holes: group 2 is 68 + 63 = 131.
    run(Competition::Standard, SortFor::GrossNet, Destination::Html, RunStatus::Code::HtmlSaved);
    const std::vector<std::string> expected =
        standardPrologue(sortLine("STANDARD-G", "")) + std::vector<std::string>{
                                                           sixColumnHeading(),
                                                           memberRow("Clark Carl", "72", "0", "72"),
                                                           memberRow("Green Gus", "0", "6", "0"),
                                                           summaryRow(false, "SUMMARY GROUP  3", "72"),
                                                           sixSpacer(),
                                                           memberRow("Davis Dan", "72", "0", "72"),
                                                           summaryRow(false, "SUMMARY GROUP  4", "72"),
                                                           sixSpacer(),
                                                           memberRow("Adams Tom", "72", "4", "68"),
                                                           memberRow("Brown Bill", "73", "10", "63"),
                                                           summaryRow(false, "SUMMARY GROUP  2", "131"),
                                                           sixSpacer(),
                                                       };
    EXPECT_EQ(club.htmlLines("Standard-GN.htm"), expected);
}

TEST_F(GroupTotals, GridAndPrintedCards)
{
    // Best Ball by Net to the grid, with the seven-column layout checked on the first five rows.
    const ResultsOutput grid = run(Competition::BestBall, SortFor::Net, Destination::Display);
    const GridSink& g = grid.grid();
    EXPECT_EQ(g.caption(), "Net Sort -Best Ball ");
    EXPECT_EQ(g.heading(0), "GR");
    // Net best ball: group 2 takes the lower net score of Adams (strokes on
    // holes 1, 2, 10, 11) and Brown (holes 1 to 5, 10 to 14) on each hole: 62.
    const std::vector<std::vector<std::string>> rows = {
        {"", "", "Adams Tom         ", "Y", "72", "4", "68"},
        {"", "", "Brown Bill        ", "Y", "73", "10", "63"},
        {"", "", "SUMMARY GROUP  2", " ", "", " ", "62"},
        {"", "", "", "", "", "", ""},
        {"", "", "Clark Carl        ", "Y", "72", "0", "72"},
    };
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 7; ++c)
            EXPECT_EQ(g.cell(static_cast<int>(r) + 1, c), rows[r][static_cast<std::size_t>(c)])
                << "row " << r + 1;
    // Eleven rows: group 2 takes two members, a summary and a spacer (4), group 3 the same (4),
    // and group 4 one member, a summary and a spacer (3).
    EXPECT_EQ(g.currentRow(), 11);

    const ResultsOutput paper = run(Competition::BestBall, SortFor::Gross, Destination::Print);
    const auto lines = paper.document().dumpLines();
    // The gap of 63 spaces keeps the GRS HC NET headings aligned with the columns on the member
    // lines.
    const std::string gap(63, ' ');
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ(lines[0], "* OAK & ELM CLUB*");
    EXPECT_EQ(lines[1], "*  BEST BALL      12-11-2026*");
    EXPECT_EQ(lines[2], "* NAME" + gap + "GRS HC NET*");
    EXPECT_EQ(lines[3], "* ----" + gap + "--- -- ---*");
    // A member line holds the surname padded to ten characters, the initial, the 18 hole cells,
    // then starred gross, handicap and net.
    EXPECT_EQ(lines[4], " Adams     T." + holesText(playing({{1, 5}, {3, 2}})) + "*  72 * 4*  68*");
    EXPECT_EQ(lines[5], " Brown     B." + holesText(playing({{1, 6}, {2, 3}})) + "*  73 *10*  63*");
    // The summary line shows the group number and the best-ball card 5, 3, 2 followed by pars,
    // totalling 71.
    EXPECT_EQ(lines[6], "*   2 SUMMARY " + holesText(playing({{1, 5}, {2, 3}, {3, 2}})) + "  71*");
    EXPECT_EQ(lines[7], "");
}

TEST(GroupCardPages, ANewPageRepeatsTheIndentedHeadings)
{
    Club club;
    // Thirty one-player groups of pars, enough to run past one printed page.
    for (int i = 1; i <= 30; ++i) {
        club.add("Team" + std::string(i < 10 ? "0" : "") + std::to_string(i), "Ann", 1, 0, kPars);
        putInGroup(club, i, i, 1);
    }
    EXPECT_TRUE(build_indexes(club.ws));
    FixedPrinterSetup printer{std::string("Mono")};
    ResultsOutput out(&printer);
    club.run(club.selection(Competition::Standard, SortFor::Gross, FlightFilter::totalField(),
                            Destination::Print, Grouping::GroupTotals),
             out);
    // Three lines a group from line 7: the check after group 16's member on
    // line 52 turns the page; its summary opens the next one.
    const PrintDocument& doc = out.document();
    // The page break falls after group 16's member, so exactly two pages are produced.
    ASSERT_EQ(doc.pages().size(), 2u);
    EXPECT_EQ(doc.pages()[0].lines.back().number, 52);
    const auto lines = doc.dumpLines();
    EXPECT_EQ(lines[49].rfind(" Team16    A.", 0), 0u) << lines[49];
    // The dump marks the break with a form-feed line.
    EXPECT_EQ(lines[50], "\f");
    EXPECT_EQ(lines[51], "");
    // On the continuation page the headings gain two spaces of indent and the gap shrinks by two,
    // so the columns stay where they were.
    EXPECT_EQ(lines[52], "*   NAME" + std::string(61, ' ') + "GRS HC NET*");
    EXPECT_EQ(lines[53], "*   ----" + std::string(61, ' ') + "--- -- ---*");
    EXPECT_EQ(lines[54], "*  16 SUMMARY " + holesText(kPars) + "  72*");
    EXPECT_EQ(lines[55], "");
    // Line numbers restart on the new page: its fourth line is number 6.
    EXPECT_EQ(doc.pages()[1].lines[3].number, 6);
}

// Callaway groups: Kent alone in group 1 (72); Long and Moss in group 3, each
// 72 after a hole beyond double par (excess 2 and 3); Nash, out of
// competition, alone in group 2.
class CallawayGroups : public ::testing::Test {
protected:
    void SetUp() override
    {
        club.add("Kent", "Kim", 1, 0, kPars);
        club.add("Long", "Lou", 1, 0, playing({{1, 3}, {2, 3}, {3, 8}, {4, 4}}));
        club.add("Moss", "Max", 1, 0, playing({{1, 3}, {2, 3}, {4, 13}, {5, 3}, {6, 3}, {9, 3}}));
        // Nash is out of competition, so group 2 is neither ranked nor listed.
        club.add("Nash", "Ned", 1, 0, kPars, false);
        putInGroup(club, 1, 1, 1);
        putInGroup(club, 2, 3, 1);
        putInGroup(club, 3, 3, 2);
        putInGroup(club, 4, 2, 1);
        EXPECT_TRUE(build_indexes(club.ws));
    }

    ResultsOutput run(SortFor s, Destination d, RunStatus::Code expected = RunStatus::Code::Done)
    {
        ResultsOutput out(&printer);
        EXPECT_EQ(club.run(club.selection(Competition::Callaway, s, FlightFilter::totalField(), d,
                                          Grouping::GroupTotals),
                           out)
                      .code,
                  expected);
        return out;
    }

    Club club;
    FixedPrinterSetup printer{std::string("Mono")};
};

TEST_F(CallawayGroups, NetPageShowsTheDoubleParExcess)
{
    run(SortFor::Net, Destination::Html, RunStatus::Code::HtmlSaved);
    // The net summary for group 3 is 72 + 72 = 144, and its reduction of 5 is Long's excess 2 plus
    // Moss's excess 3.
    const std::vector<std::string> expected = standardPrologue(sortLine("CALLAWAYT ", "  ")) +
                                              std::vector<std::string>{
                                                  sixColumnHeading(),
                                                  memberRow("Kent Kim", "72", "0", "72"),
                                                  summaryRow(false, "SUMMARY GROUP 1", "72"),
                                                  sixSpacer(),
                                                  memberRow("Long Lou", "74", "0", "72"),
                                                  memberRow("Moss Max", "75", "0", "72"),
                                                  summaryRow(false, "SUMMARY GROUP 3   RED:5", "144"),
                                                  sixSpacer(),
                                              };
    EXPECT_EQ(club.htmlLines("CallawayT N.htm"), expected);
    // The run writes the computed excess back into record 3 of the workspace.
    EXPECT_EQ(club.ws.playerAt(3).callaway_excess, 3) << "the Callaway values were computed first";
}

TEST_F(CallawayGroups, GridAndPaperShowTheReductionOnTheNetSortOnly)
{
    const ResultsOutput net = run(SortFor::Net, Destination::Display);
    EXPECT_EQ(net.grid().caption(), "Net Sort -CallawayT   ");
    EXPECT_EQ(net.grid().cell(6, 2), "SUMMARY GROUP 3   RED:5");
    // On the net sort the handicap cell of the summary holds two spaces.
    EXPECT_EQ(net.grid().cell(6, 5), "  ");
    EXPECT_EQ(net.grid().cell(6, 6), "144");

    const ResultsOutput gross = run(SortFor::Gross, Destination::Display);
    EXPECT_EQ(gross.grid().cell(6, 2), "SUMMARY GROUP 3");
    // The gross sort drops the reduction label and adds the members' gross totals: 74 + 75 = 149.
    EXPECT_EQ(gross.grid().cell(6, 4), "149");

    const auto netLines = run(SortFor::Net, Destination::Print).document().dumpLines();
    EXPECT_EQ(netLines[0], "* OAK & ELM CLUB*");
    EXPECT_EQ(netLines[1], "* CALLAWAYT     12-11-2026*");
    EXPECT_EQ(netLines[4], " Kent      K. " + holesText(kPars) + "*  72 *  *  72*");
    EXPECT_EQ(netLines[8], " Moss      M. " +
                               holesText(playing({{1, 3}, {2, 3}, {4, 13}, {5, 3}, {6, 3}, {9, 3}})) +
                               "*  75 *  *  72*");
    // at() places each text at the given column, so the summary text starts at column 1 and the
    // score at column 76.
    EXPECT_EQ(netLines[9],
              "*" + at({{1, "   3 SUMMARY  3       DOUBLE PAR REDUCTION   5"}, {76, "144"}}) + "*");
    const auto grossLines = run(SortFor::Gross, Destination::Print).document().dumpLines();
    EXPECT_EQ(grossLines[9], "*" + at({{1, "   3 SUMMARY   3"}, {69, "149"}}) + "*");
}

TEST(HiddenHoleGroups, GrossTotalsAndTheirPage)
{
    Club club;
    club.add("Kent", "Kim", 1, 0, kPars);
    club.add("Long", "Lou", 1, 0, playing({{3, 5}}));
    putInGroup(club, 1, 1, 1);
    putInGroup(club, 2, 1, 2);
    EXPECT_TRUE(build_indexes(club.ws));
    ResultsOutput out;
    EXPECT_EQ(club.run(club.selection(Competition::HiddenHole, SortFor::Gross, FlightFilter::totalField(),
                                      Destination::Display, Grouping::GroupTotals),
                       out)
                  .code,
              RunStatus::Code::Done);
    EXPECT_EQ(out.grid().caption(), "Gross Sort -Hidden HoleT   ");
    // Hidden hole 3 played two over par at 1.5 a stroke: HC 3 beside Long.
    EXPECT_EQ(out.grid().cell(2, 5), "3");
    EXPECT_EQ(out.grid().cell(3, 2), "SUMMARY GROUP 1");
    // Kent's 72 plus Long's 74, the 5 on hole 3 being two over par, gives 146.
    EXPECT_EQ(out.grid().cell(3, 4), "146");
}

TEST(GroupLimits, CallawayKeepsThreeHundredGroupsAndQuotaPointsTwoHundredNinetyNine)
{
    // 301 groups of one player each, all alike: the groups met last are left out.
    Club club;
    // 301 identical groups, one player each, in group order.
    for (int g = 1; g <= 301; ++g) {
        club.add("P" + std::to_string(g), "A", 1, 0, kPars);
        putInGroup(club, g, g, 1);
    }
    EXPECT_TRUE(build_indexes(club.ws));
    struct Case {
        Competition c;
        int groups;
    };
    for (const Case k : {Case{Competition::Callaway, 300}, Case{Competition::QuotaPoints, 299}}) {
        ResultsOutput out;
        ASSERT_EQ(club.run(club.selection(k.c, SortFor::Gross, FlightFilter::totalField(),
                                          Destination::Display, Grouping::GroupTotals),
                           out)
                      .code,
                  RunStatus::Code::Done);
        // Member, summary and empty row for each group.
        const GridSink& g = out.grid();
        // Three grid rows per kept group: 900 for Callaway's 300 groups, 897 for Quota Points'
        // 299.
        EXPECT_EQ(g.currentRow(), 3 * k.groups) << competitionCaption(k.c);
        // The last summary is the second-to-last row and names the highest group number kept,
        // showing the groups left out are the last ones.
        EXPECT_EQ(g.cell(3 * k.groups - 1, 2).rfind("SUMMARY GROUP", 0), 0u);
        EXPECT_NE(g.cell(3 * k.groups - 1, 2).find(std::to_string(k.groups)), std::string::npos);
    }
}

} // namespace
} // namespace fairlog::test
