// Cards that cannot be ranked with complete ones: rounds shorter than the
// field's, and Callaway and Hidden Hole totals without hole scores.

#include "competitions/ShortRounds.h"
#include "competitions/RunSupport.h"
#include "competitions/StrokePlay.h"

#include "tests/competitions/ClubFixture.h"

#include <gtest/gtest.h>

namespace fairlog::test {
namespace {

Card frontNineOf(std::int16_t strokes)
{
    Card c{};
    for (std::size_t h = 0; h < 9; ++h)
        c[h] = strokes;
    return c;
}

// A total typed without hole scores, its net the total less the handicap.
void addTotalOnly(Club& club, const std::string& last, int handicap, int total)
{
    Player p = makePlayer(
        {.last = last, .first = "T", .handicap = handicap, .flight = 1, .course = 1, .inCompetition = "Y"});
    p.gross_total = total;
    p.net_total = total - handicap;
    EXPECT_TRUE(club.ws.appendPlayer(p));
}

// The names of the grid's entry rows, in order.
std::vector<std::string> names(const GridSink& g)
{
    std::vector<std::string> out;
    for (int r = 1; r <= g.currentRow(); ++r)
        out.push_back(g.cell(r, 2));
    return out;
}

// An 18-hole field (Adams 75 net 71, Brown 86 net 76 and the rest of the
// fixture club) with three front nines of 36, 51 and 54 and a total of 85.
class ShortRounds : public ::testing::Test {
protected:
    void SetUp() override
    {
        club.add("Adams", "Tom", 1, 4, {4, 5, 3, 5, 4, 5, 3, 5, 4, 4, 4, 3, 6, 4, 4, 3, 5, 4});
        club.add("Brown", "Bill", 1, 10, {5, 5, 7, 6, 5, 4, 3, 5, 5, 5, 4, 4, 6, 5, 4, 3, 6, 4});
        club.add("Kowalski", "Kevin", 1, 0, frontNineOf(4));                                      // 36
        club.add("Vaughn", "Val", 1, 15, {8, 5, 2, 7, 5, 9, 3, 4, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0}); // 51
        club.add("Gordon", "Grace", 1, 14, frontNineOf(6));                                       // 54
        addTotalOnly(club, "Quinn", 12, 85);
        EXPECT_TRUE(build_indexes(club.ws));
    }

    ResultsOutput run(Competition c, SortFor s, Destination d = Destination::Display)
    {
        ResultsOutput out(&printer);
        club.run(club.selection(c, s, FlightFilter::totalField(), d), out);
        return out;
    }

    Club club;
    FixedPrinterSetup printer{std::string("DejaVu Sans Mono")};
};

TEST_F(ShortRounds, FrontNinesRankAfterEveryFullRoundGrossAndNet)
{
    struct Case {
        SortFor sort;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        // A total alone counts as a full round in Standard.
        {SortFor::Gross,
         {" Adams Tom", " Quinn T", " Brown Bill", " Kowalski Kevin", " Vaughn Val", " Gordon Grace"}},
        {SortFor::Net,
         {" Adams Tom", " Quinn T", " Brown Bill", " Kowalski Kevin", " Vaughn Val", " Gordon Grace"}},
    };
    for (const Case& c : cases) {
        const ResultsOutput out = run(Competition::Standard, c.sort);
        const GridSink& g = out.grid();
        EXPECT_EQ(names(g), c.order);
        const int column = c.sort == SortFor::Gross ? 0 : 1;
        // Places run on; the short rounds say why they stand where they do.
        for (int r = 1; r <= 6; ++r) {
            EXPECT_EQ(g.cell(r, column), std::to_string(r));
            EXPECT_EQ(g.cell(r, 3), r <= 3 ? "Y" : "Y 9 HOLES") << r;
        }
    }

    // Gross/Net: the prizes go to full rounds first.
    const ResultsOutput prizes = run(Competition::Standard, SortFor::GrossNet);
    EXPECT_EQ(names(prizes.grid()),
              (std::vector<std::string>{" Tom Adams", " T Quinn", " Bill Brown", " Kevin Kowalski",
                                        " Val Vaughn", " Grace Gordon"}));
}

TEST_F(ShortRounds, TheMarkShowsOnPaperAndOnThePage)
{
    const ResultsOutput printed = run(Competition::Standard, SortFor::Gross, Destination::Print);
    const auto lines = printed.document().dumpLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "*   4      Kowalski Kevin* (9 HOLES)"), lines.end());

    run(Competition::Standard, SortFor::Gross, Destination::Html);
    const auto page = club.htmlLines("Standard G.htm");
    const auto row = std::find_if(page.begin(), page.end(), [](const std::string& l) {
        return l.find("Kowalski") != std::string::npos;
    });
    ASSERT_NE(row, page.end());
    EXPECT_NE(row->find("Kowalski Kevin (9 HOLES)</font>"), std::string::npos) << *row;
}

TEST_F(ShortRounds, CallawayAndHiddenHoleListATotalAloneLastWithoutNetOrPlace)
{
    for (const Competition c : {Competition::Callaway, Competition::HiddenHole}) {
        SCOPED_TRACE(static_cast<int>(c));
        const ResultsOutput netRun = run(c, SortFor::Net);
        const GridSink& net = netRun.grid();
        ASSERT_EQ(net.currentRow(), 6);
        EXPECT_EQ(net.cell(1, 2), " Adams Tom");
        EXPECT_EQ(net.cell(6, 2), " Quinn T");
        EXPECT_EQ(net.cell(6, 1), "");
        EXPECT_EQ(net.cell(6, 3), "Y TOTAL ONLY");
        EXPECT_EQ(net.cell(6, 4), "85");
        EXPECT_EQ(net.cell(6, 5), "");
        EXPECT_EQ(net.cell(6, 6), "");
        EXPECT_EQ(club.ws.playerAt(6).callaway_net, 0);

        // Gross/Net: no prize at all, listed after the prizes.
        const ResultsOutput bothRun = run(c, SortFor::GrossNet);
        const GridSink& both = bothRun.grid();
        ASSERT_EQ(both.currentRow(), 6);
        EXPECT_EQ(both.cell(2, 1), "1");
        EXPECT_NE(both.cell(2, 2), " T Quinn");
        EXPECT_EQ(both.cell(6, 2), " T Quinn");
        EXPECT_EQ(both.cell(6, 0), "");
        EXPECT_EQ(both.cell(6, 1), "");
    }
}

TEST_F(ShortRounds, APlayerOutOfCompetitionComesLastWithoutAPlace)
{
    // Evans has the best round of the day but is out of competition: after
    // every ranked entry, the short rounds and the totals alone, without a
    // place or prize; Hidden Hole's net ranking and prizes leave him out.
    club.add("Evans", "Peter", 1, 4, {4, 4, 3, 4, 4, 4, 3, 4, 4, 4, 4, 3, 4, 4, 4, 3, 4, 4}, false);
    EXPECT_TRUE(build_indexes(club.ws));
    struct Case {
        Competition c;
        SortFor sort;
        int rows; // 0: he is not listed
    };
    const Case cases[] = {
        {Competition::Standard, SortFor::Gross, 7},      {Competition::Standard, SortFor::Net, 7},
        {Competition::Standard, SortFor::GrossNet, 7},   {Competition::Callaway, SortFor::Gross, 7},
        {Competition::Callaway, SortFor::Net, 7},        {Competition::Callaway, SortFor::GrossNet, 7},
        {Competition::HiddenHole, SortFor::Gross, 7},    {Competition::HiddenHole, SortFor::Net, 0},
        {Competition::HiddenHole, SortFor::GrossNet, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(k.c)) + " " + std::to_string(static_cast<int>(k.sort)));
        const ResultsOutput out = run(k.c, k.sort);
        const GridSink& g = out.grid();
        const std::string name = k.sort == SortFor::GrossNet ? " Peter Evans" : " Evans Peter";
        if (k.rows == 0) {
            ASSERT_EQ(g.currentRow(), 6);
            for (int r = 1; r <= 6; ++r)
                EXPECT_EQ(g.cell(r, 2).find("Evans"), std::string::npos);
            continue;
        }
        ASSERT_EQ(g.currentRow(), k.rows);
        EXPECT_EQ(g.cell(7, 2), name + " (NOT IN COMPETITION)");
        EXPECT_EQ(g.cell(7, 0), "");
        EXPECT_EQ(g.cell(7, 1), "");
        EXPECT_EQ(g.cell(7, 3), "N");
        EXPECT_EQ(g.cell(1, k.sort == SortFor::Net ? 1 : 0), "1");
        EXPECT_NE(g.cell(1, 2).find("Adams"), std::string::npos) << g.cell(1, 2);
    }

    // On paper the place is blank; on the page both place cells hold "&nbsp;".
    const auto lines = run(Competition::Standard, SortFor::Net, Destination::Print).document().dumpLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "*          Evans Peter* (NOT IN COMPETITION)"),
              lines.end());
    run(Competition::Standard, SortFor::Gross, Destination::Html);
    const auto page = club.htmlLines("Standard G.htm");
    const std::string cell = R"(<font size="5" color="#008080">)";
    EXPECT_EQ(page.back(),
              R"(<tr><td align ="left"><b>)" + cell + R"(&nbsp;</font></b></td><td align="left"><b>)" + cell +
                  R"(&nbsp;</font></b></td><td><b>)" + cell +
                  R"(Evans Peter (NOT IN COMPETITION)</font></b></td><td align="Right"><b>)" + cell +
                  R"(68</font></b></td><td align="right"><b>)" + cell +
                  R"(4</font></b></td><td align="right"><b>)" + cell + R"(64</font></b></td></tr>)");
}

TEST(ShortRoundsField, EveryoneOnNineHolesRanksAsItIs)
{
    Club club;
    club.add("Front", "F", 1, 0, frontNineOf(5)); // 45
    Card back{};
    for (std::size_t h = 9; h < 18; ++h)
        back[h] = 4; // 36
    club.add("Back", "B", 1, 0, back);
    EXPECT_TRUE(build_indexes(club.ws));
    const PlayerTable players(club.ws);
    EXPECT_EQ(fullRound(players), 9);
    ResultsOutput out;
    club.run(club.selection(Competition::Standard, SortFor::Gross, FlightFilter::totalField(),
                            Destination::Display),
             out);
    EXPECT_EQ(names(out.grid()), (std::vector<std::string>{" Back B", " Front F"}));
    EXPECT_EQ(out.grid().cell(1, 3), "Y");
    EXPECT_EQ(out.grid().cell(2, 3), "Y");
}

} // namespace
} // namespace fairlog::test
