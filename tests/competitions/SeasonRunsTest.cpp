// The multiple-round rankings of the fixture season (SeasonFixture.h): pages,
// printed reports and grids worked out by hand.

#include "competitions/SeasonRuns.h"
#include "competitions/SeasonLayout.h"

#include "tests/competitions/SeasonFixture.h"

#include <gtest/gtest.h>

namespace fairlog::test {
namespace {

const std::string kF5 = R"(<font size="5" color="#008080">)";

std::string blanks(int n)
{
    return std::string(static_cast<std::size_t>(n), ' ');
}

std::string nbsp(int n)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += "&nbsp;";
    return s;
}

struct C {
    std::string align;
    std::string text;
};

std::string row(const std::vector<C>& cells)
{
    std::string r;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i == 0)
            r += "<tr><td align =\"" + cells[i].align + "\"><b>";
        else if (cells[i].align.empty())
            r += "</b></td><td><b>";
        else
            r += "</b></td><td align=\"" + cells[i].align + "\"><b>";
        r += kF5 + cells[i].text + "</font>";
    }
    return r + "</b></td></tr>";
}

// The eight prologue lines and the heading row of every seasonal page.
std::vector<std::string> pageTop(const std::string& competition, const std::string& flight)
{
    return {
        "<html><head><meta charset=\"utf-8\"><title>Golf Scores</title></head>",
        "",
        R"(<basefont face ="arial"size = "2">)",
        R"(<body bgcolor="#ffffff"text="#000000" link="#0000ff" vlink="#800080" alink="#ff0000">)",
        R"(<b><font color="#000000"size = "3">)",
        kF5 + "OAK &amp; ELM CLUB</font><p>",
        "SORT:&nbsp;&nbsp;" + competition + "&nbsp;&nbsp;&nbsp;" + flight + nbsp(12) + " DATE: 12-11-2026",
        R"(<table width ="90%" border="1" cellspacing="0" cellpadding="0" bordercolor="#008080">)",
        row({{"left", "GRS"},
             {"left", "NET"},
             {"", "PLAYERS' NAMES      "},
             {"Right", "GRS"},
             {"right", "HCP"},
             {"right", "NET"}}),
    };
}

// A place under GRS (gross) or NET, the name, G and NET.
std::string entry(bool grossColumn, const std::string& n, const std::string& name, const std::string& g,
                  const std::string& net)
{
    return row({{"left", grossColumn ? n : "&nbsp;"},
                {"left", grossColumn ? "&nbsp;" : n},
                {"", name},
                {"Right", g},
                {"right", "&nbsp;"},
                {"right", net}});
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::string kHeading1 = "*   GR  NT  NAME" + blanks(50) + "GRS   NET*";
const std::string kHeading2 = "*  --- ---  ----" + blanks(49) + "----  ----*";

class SeasonRuns : public ::testing::Test {
protected:
    RunSelection sel(Competition c, SortFor s, FlightFilter f, Destination d) const
    {
        return club.selection(c, s, f, d, Grouping::MultipleRounds);
    }

    std::vector<std::string> page(Competition c, SortFor s, FlightFilter f, const std::string& fileName)
    {
        ResultsOutput out;
        EXPECT_EQ(club.run(sel(c, s, f, Destination::Html), out).code, RunStatus::Code::HtmlSaved);
        EXPECT_EQ(out.htmlPath(), club.dir.path() / fileName);
        return club.htmlLines(fileName);
    }

    std::vector<std::string> printed(Competition c, SortFor s, FlightFilter f = FlightFilter::totalField())
    {
        ResultsOutput out(&printer);
        EXPECT_EQ(club.run(sel(c, s, f, Destination::Print), out).code, RunStatus::Code::Done);
        return out.document().dumpLines();
    }

    ResultsOutput grid(Competition c, SortFor s, FlightFilter f = FlightFilter::totalField())
    {
        ResultsOutput out;
        EXPECT_EQ(club.run(sel(c, s, f, Destination::Display), out).code, RunStatus::Code::Done);
        return out;
    }

    void setLowest(int n)
    {
        club.ws.settings.lowest_scores = static_cast<std::int16_t>(n);
        EXPECT_TRUE(club.ws.writeSettings());
    }

    SeasonClub club;
    FixedPrinterSetup printer{std::string("DejaVu Sans Mono")};
};

TEST_F(SeasonRuns, StandardGrossPage)
{
    // Ranked on the rounded gross sums, the full seasons first: Brown, who
    // missed a round, follows with his mark. Davis has no stored rounds;
    // Clark, out of competition, comes last without a place.
    const auto expected = pageTop("STANDARD-M ", " TOTAL FIELD") +
                          std::vector<std::string>{
                              entry(true, "1", "Adams Tom", "240", "216"),
                              entry(true, "2", "Evans Ed", "255", "219"),
                              entry(true, "3", "Brown Bill (2 OF 3 ROUNDS)", "178", "139"),
                              entry(true, "&nbsp;", "Clark Carl (NOT IN COMPETITION)", "228", "216"),
                          };
    EXPECT_EQ(page(Competition::Standard, SortFor::Gross, FlightFilter::totalField(), "Standard-M  G.htm"),
              expected);
}

TEST_F(SeasonRuns, CallawayGrossNetPage)
{
    // Full seasons first on both lists, players in competition only. Gross
    // list Adams 240.3, Evans 255, then Brown 178 (two rounds); Callaway list
    // Evans 210, Adams 220, then Brown 142. Adams takes gross prize 1, Evans
    // net prize 1, Brown gross prize 2; Clark, out of competition, follows
    // without a prize.
    const auto expected = pageTop(" CALLAWAY-M ", " TOTAL FIELD") +
                          std::vector<std::string>{
                              entry(true, "1", "Adams Tom", "240", "220"),
                              entry(false, "1", "Evans Ed", "255", "210"),
                              entry(true, "2", "Brown Bill (2 OF 3 ROUNDS)", "178", "142"),
                              entry(true, "&nbsp;", "Clark Carl (NOT IN COMPETITION)", "228", "219"),
                          };
    EXPECT_EQ(
        page(Competition::Callaway, SortFor::GrossNet, FlightFilter::totalField(), " Callaway-M  GN.htm"),
        expected);
}

TEST_F(SeasonRuns, HiddenHolePageCountsTheLowestRounds)
{
    setLowest(2);
    // Recounted (in competition, scored this round): Adams 70 + 73 = 143 on
    // gross 78 + 80; Evans 73 + 74 = 147 on 84 + 85. Brown has no score this
    // round and keeps 140 and 178; Clark is not in competition. Brown has
    // two full rounds where the others have three: he follows them, marked,
    // although his sum is the lowest.
    const auto expected =
        pageTop(" HIDDEN HOLE-M", "  FLIGHT ALL") +
        std::vector<std::string>{
            entry(false, "1", "Adams Tom", "158", "143"),
            entry(false, "2", "Evans Ed", "169", "147"),
            entry(false, "3", "Brown Bill (2 OF 3 ROUNDS)", "178", "140"),
        };
    EXPECT_EQ(page(Competition::HiddenHole, SortFor::Net, FlightFilter::totalField(), " Hidden Hole-M N.htm"),
              expected);
    EXPECT_EQ(club.at(1).season_hidden_sum, 143);
    EXPECT_EQ(club.at(1).season_gross_sum, 158);
    EXPECT_EQ(club.at(2).season_hidden_sum, 140);
    EXPECT_EQ(club.at(3).season_hidden_sum, 216);
    // The arrays stay: the same run again gives the same page.
    const auto flight2 = pageTop(" HIDDEN HOLE-M", "  FLIGHT 2") +
                         std::vector<std::string>{entry(false, "1", "Brown Bill", "178", "140")};
    EXPECT_EQ(page(Competition::HiddenHole, SortFor::Net, FlightFilter::one(2), " Hidden Hole-M N.htm"),
              flight2);
}

TEST_F(SeasonRuns, FileNamesCarryTheFlightInEffect)
{
    struct Case {
        Competition c;
        SortFor s;
        FlightFilter f;
        const char* fileName;
        const char* sortWord;
    };
    const Case cases[] = {
        {Competition::Standard, SortFor::Net, FlightFilter::one(3), "Standard-M 3 N.htm", "STANDARD-M 3"},
        {Competition::Standard, SortFor::Net, FlightFilter::allFlights(), "Standard-M 1 N.htm",
         "STANDARD-M 1"},
        {Competition::QuotaPoints, SortFor::Gross, FlightFilter::one(2), "Quota Points-M2 G.htm",
         "QUOTA POINTS-M2"},
        {Competition::Standard, SortFor::GrossNet, FlightFilter::totalField(), " Standard-M  GN.htm",
         " STANDARD-M "},
        {Competition::HiddenHole, SortFor::GrossNet, FlightFilter::one(1), " Hidden Hole-M1 GN.htm",
         " HIDDEN HOLE-M1"},
    };
    for (const Case& k : cases) {
        const auto lines = page(k.c, k.s, k.f, k.fileName);
        ASSERT_GT(lines.size(), 6u) << k.fileName;
        EXPECT_EQ(lines[6].rfind(std::string("SORT:&nbsp;&nbsp;") + k.sortWord + "&nbsp;", 0), 0u)
            << lines[6];
    }
}

TEST_F(SeasonRuns, StandardGrossPrinted)
{
    const std::vector<std::string> expected = {
        "*  OAK & ELM CLUB*",
        "*  STANDARD-M  TOTAL FIELD  12-11-2026*",
        kHeading1,
        kHeading2,
        "*    1      Adams Tom*",
        blanks(9) + "  80  78  82" + blanks(40) + "*    240   216*",
        "*    2      Evans Ed*",
        blanks(9) + "  85  84  86" + blanks(40) + "*    255   219*",
        "*    3      Brown Bill* (2 OF 3 ROUNDS)",
        blanks(9) + "  90      88" + blanks(40) + "*    178   139*",
        "*           Clark Carl* (NOT IN COMPETITION)",
        blanks(9) + "  75  77  76" + blanks(40) + "*    228   216*",
    };
    EXPECT_EQ(printed(Competition::Standard, SortFor::Gross), expected);
}

TEST_F(SeasonRuns, StandardGrossNetPrinted)
{
    // Full seasons first, players in competition only. Gross list: Adams
    // 240, Evans 255, Brown 178; net list: Adams 216, Evans 219, Brown 139.
    // Clark, out of competition, follows the prizes. With M = 3 the rounds
    // run to element M + 1 = 4.
    const std::vector<std::string> expected = {
        "*   OAK & ELM CLUB*",
        "*   STANDARD-M  TOTAL FIELD  12-11-2026*",
        kHeading1,
        kHeading2,
        "*    1      Adams Tom*",
        blanks(9) + "  80  78  82" + blanks(8) + "*" + blanks(34) + "  240   216*",
        "*        1  Evans Ed*",
        blanks(9) + "  85  84  86" + blanks(8) + "*" + blanks(34) + "  255   219*",
        "*    2      Brown Bill* (2 OF 3 ROUNDS)",
        blanks(9) + "  90      88" + blanks(8) + "*" + blanks(34) + "  178   139*",
        "*           Clark Carl* (NOT IN COMPETITION)",
        blanks(9) + "  75  77  76" + blanks(8) + "*" + blanks(34) + "  228   216*",
    };
    EXPECT_EQ(printed(Competition::Standard, SortFor::GrossNet), expected);
}

TEST_F(SeasonRuns, RoundLinesFollowTheMostRoundsStored)
{
    // M = 5: the ranking prints 13 fields, the gross/net report elements 0 to 6.
    club.edit(2, [](Player& p) {
        p.rounds_stored = 5;
        p.season_gross[3] = 74;
        p.season_gross[4] = 75;
    });
    auto lines = printed(Competition::Standard, SortFor::Gross);
    EXPECT_EQ(lines[5], blanks(9) + "  90      88  74  75" + blanks(32) + "*    178   139*");
    lines = printed(Competition::Standard, SortFor::GrossNet);
    EXPECT_EQ(lines[5], blanks(9) + "  90      88  74  75" + blanks(8) + "*" + blanks(26) + "  178   139*");

    // M = 14: both end the line after element 12; the ranking goes on with
    // elements 13 to 25, the gross/net report with 13 to 15.
    club.edit(2, [](Player& p) {
        p.rounds_stored = 14;
        p.season_gross[12] = 76;
        p.season_gross[13] = 77;
    });
    const std::string first = blanks(9) + "  90      88  74  75" + blanks(28) + "  76";
    lines = printed(Competition::Standard, SortFor::Gross);
    EXPECT_EQ(lines[5], first);
    EXPECT_EQ(lines[6], blanks(9) + "  77" + blanks(48) + "*    178   139*");
    lines = printed(Competition::Standard, SortFor::GrossNet);
    EXPECT_EQ(lines[5], first);
    EXPECT_EQ(lines[6], blanks(9) + "  77" + blanks(8) + "*" + blanks(42) + "  178   139*");
}

TEST_F(SeasonRuns, AllFlightsHeadingsAndTotals)
{
    // Flight 1 on net: Adams 216, Evans 219, then Clark, out of competition:
    // no place and not in the flight's total; flight 2: Brown (Davis has no
    // rounds).
    const ResultsOutput out = grid(Competition::Standard, SortFor::Net, FlightFilter::allFlights());
    const GridSink& g = out.grid();
    EXPECT_EQ(g.caption(), "Net Sort - Standard-M  All Flights");
    const std::vector<std::array<std::string, 5>> rows = {
        // columns 1, 2, 3, 4, 6
        {"1", " Adams Tom", "Y", "240", "216"},
        {"2", " Evans Ed", "Y", "255", "219"},
        {"", " Clark Carl (NOT IN COMPETITION)", "N", "228", "216"},
        {"", " Total", "", "495", "435"},
        {"", " Flight # 2", "", "", ""},
        {"1", " Brown Bill", "Y 2 OF 3 ROUNDS", "178", "139"},
        {"", " Total", "", "178", "139"},
    };
    ASSERT_EQ(g.currentRow(), static_cast<int>(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        EXPECT_EQ(g.cell(r, 0), "") << r;
        EXPECT_EQ(g.cell(r, 1), rows[i][0]) << r;
        EXPECT_EQ(g.cell(r, 2), rows[i][1]) << r;
        EXPECT_EQ(g.cell(r, 3), rows[i][2]) << r;
        EXPECT_EQ(g.cell(r, 4), rows[i][3]) << r;
        EXPECT_EQ(g.cell(r, 5), "") << r;
        EXPECT_EQ(g.cell(r, 6), rows[i][4]) << r;
    }

    const auto lines = printed(Competition::Standard, SortFor::Net, FlightFilter::allFlights());
    ASSERT_EQ(lines.size(), 4u + 6 + 1 + 1 + 2 + 1);
    EXPECT_EQ(lines[1], "*  STANDARD-M  ALL FLIGHTS  12-11-2026*");
    EXPECT_EQ(lines[4], "*        1  Adams Tom*");
    EXPECT_EQ(lines[8], "*           Clark Carl* (NOT IN COMPETITION)");
    EXPECT_EQ(lines[10], "*   Total" + blanks(55) + "  495   435*");
    EXPECT_EQ(lines[11], "*   Flight # 2*");
    EXPECT_EQ(lines[14], "*   Total" + blanks(55) + "  178   139*");

    const auto html =
        page(Competition::Standard, SortFor::Net, FlightFilter::allFlights(), "Standard-M 1 N.htm");
    const std::vector<std::string> tail(html.end() - 6, html.end());
    const std::string spacer = row({{"left", "&nbsp;"},
                                    {"left", "&nbsp;"},
                                    {"", "&nbsp;"},
                                    {"Right", "&nbsp;"},
                                    {"right", "&nbsp;"},
                                    {"right", "&nbsp;"}});
    const std::string flight2 = row({{"left", " "}, {"left", "&nbsp;"}, {"", "Flight # 2"}});
    EXPECT_EQ(tail, (std::vector<std::string>{
                        row({{"left", "&nbsp;"},
                             {"left", "&nbsp;"},
                             {"", "Total"},
                             {"Right", "495"},
                             {"right", "&nbsp;"},
                             {"right", "435"}}),
                        spacer,
                        flight2.substr(0, flight2.size() - 14) + "</b></td> </tr>",
                        entry(false, "1", "Brown Bill (2 OF 3 ROUNDS)", "178", "139"),
                        row({{"left", "&nbsp;"},
                             {"left", "&nbsp;"},
                             {"", "Total"},
                             {"Right", "178"},
                             {"right", "&nbsp;"},
                             {"right", "139"}}),
                        spacer,
                    }));
}

TEST_F(SeasonRuns, NetRankingListsOnlyPlayersWithStoredRounds)
{
    // A 150, B 148, C no stored rounds: B first, A second, C not listed.
    Club small;
    small.add("Able", "Ann", 1, 10);
    small.add("Baker", "Bob", 1, 10);
    small.add("Cole", "Cy", 1, 10);
    for (const auto& [r, net] : {std::pair{1, 150.0}, std::pair{2, 148.0}}) {
        Player p = small.ws.playerAt(r);
        p.rounds_stored = 2;
        p.season_net_sum = net;
        p.season_gross_sum = net + 20;
        EXPECT_TRUE(small.ws.writePlayer(r, p));
    }
    ResultsOutput out;
    ASSERT_EQ(small
                  .run(small.selection(Competition::Standard, SortFor::Net, FlightFilter::totalField(),
                                       Destination::Display, Grouping::MultipleRounds),
                       out)
                  .code,
              RunStatus::Code::Done);
    const GridSink& g = out.grid();
    EXPECT_EQ(g.caption(), "Net Sort - Standard-M  Total Field");
    ASSERT_EQ(g.currentRow(), 2);
    EXPECT_EQ(g.cell(1, 1), "1");
    EXPECT_EQ(g.cell(1, 2), " Baker Bob");
    EXPECT_EQ(g.cell(1, 6), "148");
    EXPECT_EQ(g.cell(2, 1), "2");
    EXPECT_EQ(g.cell(2, 2), " Able Ann");
}

TEST_F(SeasonRuns, QuotaPointsRankMostPointsFirstInCompetitionOnly)
{
    // Clark has the most points but is not in competition; Evans's net
    // points fall below 1.
    club.edit(5, [](Player& p) { p.season_quota_net_sum = -2; });
    ResultsOutput out = grid(Competition::QuotaPoints, SortFor::Gross);
    EXPECT_EQ(out.grid().caption(), "Gross Sort - Quota Points-M Total Field");
    ASSERT_EQ(out.grid().currentRow(), 3);
    EXPECT_EQ(out.grid().cell(1, 0), "1");
    EXPECT_EQ(out.grid().cell(1, 2), " Adams Tom");
    EXPECT_EQ(out.grid().cell(1, 4), "90");
    EXPECT_EQ(out.grid().cell(1, 6), "108");
    EXPECT_EQ(out.grid().cell(2, 2), " Evans Ed");
    EXPECT_EQ(out.grid().cell(3, 2), " Brown Bill");

    out = grid(Competition::QuotaPoints, SortFor::Net);
    ASSERT_EQ(out.grid().currentRow(), 2);
    EXPECT_EQ(out.grid().cell(1, 1), "1");
    EXPECT_EQ(out.grid().cell(1, 2), " Adams Tom");
    EXPECT_EQ(out.grid().cell(2, 1), "2");
    EXPECT_EQ(out.grid().cell(2, 2), " Brown Bill");
}

TEST_F(SeasonRuns, GrossNetAllFlightsHasPrizesPerFlight)
{
    const ResultsOutput out = grid(Competition::Callaway, SortFor::GrossNet, FlightFilter::allFlights());
    const GridSink& g = out.grid();
    EXPECT_EQ(g.caption(), "Gross/Net Sort -  Callaway-M  All Flights");
    ASSERT_EQ(g.currentRow(), 5);
    // Flight 1: Adams gross 1, Evans net 1 (Callaway 210); Clark, out of
    // competition, without a prize.
    EXPECT_EQ(g.cell(1, 0), "1");
    EXPECT_EQ(g.cell(1, 2), " Tom Adams");
    EXPECT_EQ(g.cell(2, 1), "1");
    EXPECT_EQ(g.cell(2, 2), " Ed Evans");
    EXPECT_EQ(g.cell(2, 6), "210");
    EXPECT_EQ(g.cell(3, 0), "");
    EXPECT_EQ(g.cell(3, 1), "");
    EXPECT_EQ(g.cell(3, 2), " Carl Clark (NOT IN COMPETITION)");
    EXPECT_EQ(g.cell(4, 2), "   Flight 2");
    EXPECT_EQ(g.cell(5, 0), "1");
    EXPECT_EQ(g.cell(5, 2), " Bill Brown");

    const auto lines = printed(Competition::Callaway, SortFor::GrossNet, FlightFilter::allFlights());
    ASSERT_EQ(lines.size(), 4u + 6 + 3 + 2);
    EXPECT_EQ(lines[10], "");
    EXPECT_EQ(lines[11], "   Flight 2");
    EXPECT_EQ(lines[12], "");
}

TEST(RankedRecords, SameOrderAsExchangingNeighbours)
{
    // The ranking lists were sorted by exchanging neighbours until no pair
    // was out of order; the stable sort must leave every tie the same way.
    unsigned seed = 5;
    for (int trial = 0; trial < 50; ++trial) {
        std::vector<std::pair<double, int>> list;
        for (int r = 1; r <= 40; ++r) {
            seed = seed * 1103515245u + 12345u;
            list.emplace_back(static_cast<double>((seed >> 16) % 6), r);
        }
        for (const bool descending : {false, true}) {
            std::vector<std::pair<double, int>> exchanged = list;
            for (bool swapped = true; swapped;) {
                swapped = false;
                for (std::size_t i = 0; i + 1 < exchanged.size(); ++i) {
                    const bool outOfOrder = descending ? exchanged[i].first < exchanged[i + 1].first
                                                       : exchanged[i].first > exchanged[i + 1].first;
                    if (outOfOrder) {
                        std::swap(exchanged[i], exchanged[i + 1]);
                        swapped = true;
                    }
                }
            }
            std::vector<int> expected;
            for (const auto& e : exchanged)
                expected.push_back(e.second);
            EXPECT_EQ(rankedRecords(list, descending), expected);
        }
    }
}

TEST(LowestRoundsRecount, CountsTheLowestHiddenHoleRounds)
{
    struct Case {
        std::vector<int> hidden;
        std::vector<int> gross;
        int lowest;
        int hiddenSum;
        double grossSum;
        std::int32_t shortRounds = 0;
    };
    const Case cases[] = {
        {{70, 68, 0, 72, 66}, {80, 79, 0, 84, 77}, 3, 204, 236}, // 66, 68, 70
        {{68, 70, 70}, {78, 82, 83}, 2, 138, 160},               // equal values at the edge: the earlier
        {{70, 68}, {80, 79}, 5, 138, 159},                       // fewer rounds than counted: all of them
        {{0, 0, 0}, {80, 79, 78}, 3, 999, 999}, // no Hidden Hole value at all: left as they are
        // A short card (the nine of round 2) still counts among the lowest:
        // its player is ranked by his full rounds instead.
        {{70, 34, 72, 66}, {80, 40, 84, 77}, 3, 170, 197, 0b10},
    };
    for (const Case& k : cases) {
        Club club;
        club.add("Adams", "Tom", 1, 4, kPars);
        club.add("Brown", "Bill", 1, 4);               // no score this round
        club.add("Clark", "Carl", 1, 4, kPars, false); // not in competition
        for (int r = 1; r <= 3; ++r) {
            Player p = club.ws.playerAt(r);
            for (std::size_t i = 0; i < k.hidden.size(); ++i) {
                p.season_hidden[i] = static_cast<std::int16_t>(k.hidden[i]);
                p.season_gross[i] = k.gross[i];
            }
            p.season_hidden_sum = 999;
            p.season_gross_sum = 999;
            p.short_rounds = k.shortRounds;
            EXPECT_TRUE(club.ws.writePlayer(r, p));
        }
        ASSERT_TRUE(lowest_rounds_recount(club.ws, k.lowest));
        EXPECT_EQ(club.ws.playerAt(1).season_hidden_sum, k.hiddenSum);
        EXPECT_EQ(club.ws.playerAt(1).season_gross_sum, k.grossSum);
        for (int r : {2, 3}) {
            EXPECT_EQ(club.ws.playerAt(r).season_hidden_sum, 999);
            EXPECT_EQ(club.ws.playerAt(r).season_gross_sum, 999);
        }
    }
}

TEST_F(SeasonRuns, HiddenHolePrintedLinesAndFlightTotal)
{
    setLowest(3);
    club.edit(1, [](Player& p) {
        p.rounds_stored = 5;
        p.season_hidden = {70, 68, 0, 72, 66};
        p.season_gross = {80, 79, 0, 84, 77};
    });
    auto lines = printed(Competition::HiddenHole, SortFor::Net, FlightFilter::one(1));
    const std::vector<std::string> expected = {
        "*  OAK & ELM CLUB*",
        "*   HIDDEN HOLE-M  FLIGHT 1 12-11-2026*",
        kHeading1,
        kHeading2,
        // Evans: 73 + 74 + 75 = 222 on 84 + 85 + 86; three full rounds to
        // Adams's four.
        "*        1  Adams Tom*",
        blanks(9) + "  66  68  70*" + blanks(42) + "  236   204*",
        "*        2  Evans Ed* (3 OF 4 ROUNDS)",
        blanks(9) + "  73  74  75*" + blanks(42) + "  255   222*",
        "*" + blanks(64) + "  491   426*",
    };
    EXPECT_EQ(lines, expected);

    const ResultsOutput out = grid(Competition::HiddenHole, SortFor::Net, FlightFilter::one(1));
    EXPECT_EQ(out.grid().caption(), "Net Sort -  Hidden Hole-M  Flight 1");
    ASSERT_EQ(out.grid().currentRow(), 3);
    EXPECT_EQ(out.grid().cell(1, 1), "1");
    EXPECT_EQ(out.grid().cell(3, 2), "Total");
    EXPECT_EQ(out.grid().cell(3, 4), "491");
    EXPECT_EQ(out.grid().cell(3, 6), "426");

    // All Flights takes every player, titled "Flight All". Brown has two
    // full rounds to Adams's four: he comes last, marked, although his sum
    // of 140 is the lowest.
    const ResultsOutput all = grid(Competition::HiddenHole, SortFor::Net, FlightFilter::allFlights());
    EXPECT_EQ(all.grid().caption(), "Net Sort -  Hidden Hole-M  Flight All");
    ASSERT_EQ(all.grid().currentRow(), 3);
    EXPECT_EQ(all.grid().cell(1, 2), " Adams Tom");
    EXPECT_EQ(all.grid().cell(3, 1), "3");
    EXPECT_EQ(all.grid().cell(3, 2), " Brown Bill");
    EXPECT_EQ(all.grid().cell(3, 3), "Y 2 OF 4 ROUNDS");
    EXPECT_EQ(all.grid().cell(3, 6), "140");
}

TEST_F(SeasonRuns, HiddenHoleWithoutLowestScoresBeepsAndChangesNothing)
{
    setLowest(0);
    const Player before = club.at(1);
    ResultsOutput out;
    const RunStatus status = club.run(
        sel(Competition::HiddenHole, SortFor::Net, FlightFilter::totalField(), Destination::Html), out);
    EXPECT_EQ(status.code, RunStatus::Code::NothingProduced);
    EXPECT_EQ(club.dialogs.beeps, 1);
    EXPECT_FALSE(out.isOpen());
    EXPECT_FALSE(std::filesystem::exists(club.dir.path() / " Hidden Hole-M N.htm"));
    EXPECT_EQ(club.at(1).season_hidden_sum, before.season_hidden_sum);
    EXPECT_EQ(club.at(1).season_gross_sum, before.season_gross_sum);
}

TEST_F(SeasonRuns, GrossNetLeavesAPlayerWithoutValuesOutOfTheNetList)
{
    // Adams has gross sums but no Callaway value stored: a net key of 0 would
    // head the net list. Gross: Adams 240, Evans 255, Brown 178 (two rounds);
    // Callaway net: Evans 210, Brown 142; Clark is out of competition.
    club.edit(1, [](Player& p) {
        p.season_callaway = {};
        p.season_callaway_sum = 0;
    });
    const ResultsOutput out = grid(Competition::Callaway, SortFor::GrossNet);
    const GridSink& g = out.grid();
    ASSERT_EQ(g.currentRow(), 4);
    EXPECT_EQ(g.cell(1, 0), "1");
    EXPECT_EQ(g.cell(1, 2), " Tom Adams");
    EXPECT_EQ(g.cell(2, 1), "1");
    EXPECT_EQ(g.cell(2, 2), " Ed Evans");
    EXPECT_EQ(g.cell(3, 0), "2");
    EXPECT_EQ(g.cell(3, 2), " Bill Brown");
    EXPECT_EQ(g.cell(3, 3), "Y 2 OF 3 ROUNDS");
    EXPECT_EQ(g.cell(4, 2), " Carl Clark (NOT IN COMPETITION)");
}

} // namespace
} // namespace fairlog::test
