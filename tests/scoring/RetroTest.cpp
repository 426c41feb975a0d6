#include "scoring/Retro.h"

#include "data/Indexes.h"
#include "data/Records.h"
#include "data/Workspace.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <numeric>
#include <vector>

namespace fairlog {
namespace {

// Holes ranked 1 to 18 in hole order for men and ladies.
Course rankedCourse()
{
    Course c;
    for (int h = 0; h < 18; ++h) {
        c.men_hcp_holes[h] = static_cast<std::int16_t>(h + 1);
        c.ladies_hcp_holes[h] = static_cast<std::int16_t>(18 - h);
    }
    return c;
}

// A saved score as score entry leaves it before the fraction: hole scores
// with whole-stroke totals. Net equals gross unless given.
Player scored(const std::vector<int>& gross, const std::vector<int>& net = {})
{
    Player p;
    int g = 0, n = 0;
    for (std::size_t h = 0; h < gross.size(); ++h) {
        p.gross_hole_scores[h] = static_cast<std::int16_t>(gross[h]);
        p.net_hole_scores[h] = static_cast<std::int16_t>(net.empty() ? gross[h] : net[h]);
        g += p.gross_hole_scores[h];
        n += p.net_hole_scores[h];
    }
    p.gross_total = g;
    p.net_total = n;
    return p;
}

std::vector<int> fours(int holes)
{
    return std::vector<int>(holes, 4);
}

// P: 4 on holes 1-17 and 6 on 18; Q: 4 on holes 1-16 and 5 on 17 and 18.
Player playerP()
{
    auto g = fours(18);
    g[17] = 6;
    return scored(g);
}
Player playerQ()
{
    auto g = fours(18);
    g[16] = 5;
    g[17] = 5;
    return scored(g);
}

TEST(RetroTest, BlockTotalsMethod)
{
    const Course course = rankedCourse();
    Player p = playerP();
    Player q = playerQ();
    ASSERT_EQ(p.gross_total, 74);
    ASSERT_EQ(q.gross_total, 74);
    retro(p, course, "G");
    retro(q, course, "G");
    EXPECT_NEAR(p.gross_total, 74.150304, 1e-9);
    EXPECT_NEAR(q.gross_total, 74.150204, 1e-9);
    EXPECT_NEAR(p.net_total, 74.150304, 1e-9);
    EXPECT_LT(q.gross_total, p.gross_total);

    // A nine-hole round uses the 9, 6, 3 and 1-hole totals of that nine only.
    Player front = scored(fours(9));
    retro(front, course, "G");
    EXPECT_NEAR(front.gross_total, 36 + 0.108 + 0.024 + 0.006 + 0.0004, 1e-9);

    // The net fraction comes from the net hole scores.
    Player withStrokes = scored(fours(9), std::vector<int>(9, 3));
    retro(withStrokes, course, "G");
    EXPECT_NEAR(withStrokes.gross_total, 36.1384, 1e-9);
    EXPECT_NEAR(withStrokes.net_total, 27 + 0.081 + 0.018 + 0.0045 + 0.0003, 1e-9);
}

TEST(RetroTest, LastToFirstMethodSubtracts)
{
    const Course course = rankedCourse();
    Player p = playerP();
    Player q = playerQ();
    retro(p, course, "R");
    retro(q, course, "R");
    EXPECT_NEAR(p.gross_total, 74 - 0.0925714, 1e-7);
    EXPECT_NEAR(q.gross_total, 73.9158286, 1e-7);
    EXPECT_LT(p.gross_total, q.gross_total); // the 6 on hole 18 weighs most

    // A front nine alone: hole 9 weighs 0.012, hole 8 0.0036, ... hole 1 never.
    std::vector<int> g = fours(9);
    g[8] = 5;
    Player front = scored(g, std::vector<int>(9, 2));
    const double hole9 = 0.012, hole8 = 0.0036;
    retro(front, course, "R");
    double rest = 0, w = hole8;
    for (int h = 7; h >= 2; --h) {
        w *= 0.3;
        rest += w;
    }
    EXPECT_NEAR(front.gross_total, 37 - (5 * hole9 + 4 * hole8 + 4 * rest), 1e-12);
    EXPECT_NEAR(front.net_total, 18 - 2 * (hole9 + hole8 + rest), 1e-12);

    g[0] = 9; // hole 1 takes no part
    Player other = scored(g, std::vector<int>(9, 2));
    retro(other, course, "R");
    EXPECT_NEAR(other.gross_total - 42, front.gross_total - 37, 1e-12);
}

TEST(RetroTest, HandicapHolesMethod)
{
    const Course course = rankedCourse(); // men: hole h has rank h
    std::vector<int> g = fours(18);
    g[0] = 5; // rank 1
    Player p = scored(g);
    g[0] = 4;
    g[1] = 5; // rank 2
    Player q = scored(g);
    retro(p, course, "H");
    retro(q, course, "H");
    EXPECT_NEAR(p.gross_total - q.gross_total, 0.01, 1e-12);
    EXPECT_LT(q.gross_total, p.gross_total);
    // 5 x 0.02 + 4 x 0.01 = 0.14, plus 4 x the weights of ranks 3 to 18.
    const double rest = 4 * (0.005 + 0.0025 + 0.00125 + 0.000625 + 0.0003125 + 0.00015625 + 0.000078125 +
                             0.0000390625 + 0.00001953125 + 0.000009765625 + 0.0000048828125 + 0.0000024414 +
                             0.0000012207 + 0.00000061035 + 0.00000030516 + 0.00000015259);
    EXPECT_NEAR(p.gross_total, 73 + 0.14 + rest, 1e-12);

    // A lady's ranks run the other way: her hole 18 is rank 1.
    Player lady = scored(fours(18));
    lady.sex = 1;
    lady.gross_hole_scores[17] = 6;
    lady.gross_total = 74;
    Player man = lady;
    man.sex = 0;
    retro(lady, course, "H");
    retro(man, course, "H");
    EXPECT_GT(lady.gross_total, man.gross_total);

    // Ranks outside 1..18 weigh nothing.
    Course odd = course;
    odd.men_hcp_holes.fill(0);
    Player none = scored(fours(18));
    retro(none, odd, "H");
    EXPECT_EQ(none.gross_total, 72);
}

TEST(RetroTest, TotalOnlyScoreSortsAtItsWholeTotal)
{
    const Course course = rankedCourse();
    struct Case {
        const char* method;
        int holeByHoleVersusTotalOnly; // sign of (hole-by-hole 80) - (total-only 80)
    };
    const Case cases[] = {{"R", -1}, {"G", +1}, {"H", +1}, {"", 0}, {"X", 0}};
    std::vector<int> g = fours(18);
    g[0] = g[9] = g[17] = g[4] = g[13] = g[15] = g[16] = g[2] = 5; // 80
    for (const Case& c : cases) {
        Player totalOnly;
        totalOnly.gross_total = 80;
        totalOnly.net_total = 68;
        Player holes = scored(g);
        ASSERT_EQ(holes.gross_total, 80);
        retro(totalOnly, course, c.method);
        retro(holes, course, c.method);
        EXPECT_EQ(totalOnly.gross_total, 80.0) << c.method;
        EXPECT_EQ(totalOnly.net_total, 68.0) << c.method;
        const double diff = holes.gross_total - 80;
        EXPECT_EQ((diff > 0) - (diff < 0), c.holeByHoleVersusTotalOnly) << c.method;
    }
}

TEST(RetroTest, MethodComesFromTheSettings)
{
    const Course course = rankedCourse();
    Settings settings;
    settings.retro_method = "G";
    Player p = playerP();
    retro(p, course, settings);
    EXPECT_NEAR(p.gross_total, 74.150304, 1e-9);

    settings.retro_method = ""; // never saved: no tie-break
    Player q = playerQ();
    retro(q, course, settings);
    EXPECT_EQ(q.gross_total, 74.0);
}

TEST(RetroTest, RerankUsesOneModeAndLosesTheNetFraction)
{
    // Front nine ranked with odd numbers (mode 18), back nine ranked 1..9: the
    // mode of the front nine applies to all 18 holes.
    Course course;
    for (int h = 0; h < 9; ++h) {
        course.men_hcp_holes[h] = static_cast<std::int16_t>(2 * h + 1);
        course.men_hcp_holes[h + 9] = static_cast<std::int16_t>(h + 1);
    }
    Player p = scored(std::vector<int>(18, 5));
    retro(p, course, "G");
    const double gross = p.gross_total;
    p.handicap = 12;
    rerank(p, course);
    // Mode 18: front ranks 1, 3, ... 11 and back ranks 1 to 9 take a stroke.
    EXPECT_EQ(p.net_total, 90.0 - 6 - 9);
    EXPECT_EQ(p.net_hole_scores[0], 4);  // rank 1
    EXPECT_EQ(p.net_hole_scores[6], 5);  // rank 13
    EXPECT_EQ(p.net_hole_scores[17], 4); // back-nine rank 9
    EXPECT_EQ(p.gross_total, gross);     // the gross fraction stays

    // Only the back nine scored: its own ranks choose mode 9.
    std::vector<int> back(18, 0);
    for (int h = 9; h < 18; ++h)
        back[h] = 5;
    Player b = scored(back);
    b.handicap = 12;
    rerank(b, course);
    EXPECT_EQ(b.net_total, 45.0 - 12);
}

TEST(RetroTest, RerankOfAFrontNineLeavesTheBackNineAtZero)
{
    Course course;
    for (int h = 0; h < 9; ++h) {
        course.men_hcp_holes[h] = static_cast<std::int16_t>(2 * h + 1);
        course.men_hcp_holes[h + 9] = static_cast<std::int16_t>(2 * h + 2);
    }
    for (int handicap : {10, 30, -3}) {
        Player p = scored(std::vector<int>(9, 5));
        p.net_total += 0.1234;
        p.handicap = static_cast<std::int16_t>(handicap);
        rerank(p, course);
        for (int h = 9; h < 18; ++h)
            EXPECT_EQ(p.net_hole_scores[h], 0) << "handicap " << handicap << " hole " << h + 1;
        const int sum = std::accumulate(p.net_hole_scores.begin(), p.net_hole_scores.end(), 0);
        EXPECT_EQ(p.net_total, static_cast<double>(sum));
    }
    Player p = scored(std::vector<int>(9, 5));
    p.handicap = 10; // mode 18: front ranks 1, 3, 5, 7, 9
    rerank(p, course);
    EXPECT_EQ(p.net_total, 40.0);
}

class RetroWorkspaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ws.openSettingsFile());
        ASSERT_TRUE(ws.openTournamentFile("CLUB.TNT"));
    }

    void add(double gross, double net)
    {
        Player p;
        p.gross_total = gross;
        p.net_total = net;
        ASSERT_TRUE(ws.appendPlayer(p));
    }

    static std::vector<int> records(const OrderList& order)
    {
        std::vector<int> out;
        for (const auto& e : order)
            out.push_back(e.record);
        return out;
    }

    test::TempDir dir;
    Workspace ws{dir.path()};
};

TEST_F(RetroWorkspaceTest, RebuildOrdersAfterAChange)
{
    add(80.1, 70.1);
    add(0, 0); // no score sorts first
    add(75.2, 71.2);
    EXPECT_TRUE(build_indexes(ws));
    EXPECT_EQ(records(ws.grossOrder), (std::vector<int>{2, 3, 1}));
    EXPECT_EQ(records(ws.netOrder), (std::vector<int>{2, 1, 3}));

    ws.readPlayer(1);
    ws.player.gross_total = 72.3;
    ws.player.net_total = 72.3;
    ASSERT_TRUE(ws.rewritePlayer());
    ws.readPlayer(3); // the screen shows another player meanwhile
    add(74.5, 60.5);
    ws.readPlayer(3);
    rebuildOrders(ws);

    EXPECT_EQ(records(ws.grossOrder), (std::vector<int>{2, 1, 4, 3}));
    EXPECT_EQ(records(ws.netOrder), (std::vector<int>{2, 4, 3, 1}));
    EXPECT_DOUBLE_EQ(ws.grossOrder[1].key, 72.3);
    EXPECT_EQ(ws.currentPlayer(), 3); // a rewrite still lands on the shown player
}

TEST_F(RetroWorkspaceTest, RerankWritesTheRecordAndResortsNetOrder)
{
    for (int h = 0; h < 9; ++h) {
        ws.course.men_hcp_holes[h] = static_cast<std::int16_t>(2 * h + 1);
        ws.course.men_hcp_holes[h + 9] = static_cast<std::int16_t>(2 * h + 2);
    }
    add(0, 0);
    Player scoredPlayer = scored(std::vector<int>(18, 5));
    scoredPlayer.handicap = 10;
    retro(scoredPlayer, ws.course, "R");
    const double grossWithFraction = scoredPlayer.gross_total;
    ASSERT_TRUE(ws.appendPlayer(scoredPlayer));
    add(85.3, 81.3);
    EXPECT_TRUE(build_indexes(ws));
    ASSERT_EQ(records(ws.netOrder), (std::vector<int>{1, 3, 2}));

    ws.player = ws.playerAt(2);
    ws.player.handicap = 2;
    ASSERT_TRUE(rerank(ws, 2));

    EXPECT_EQ(records(ws.netOrder), (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(ws.netOrder[2].key, 88.0);
    const Player stored = ws.playerAt(2);
    EXPECT_EQ(stored.net_total, 88.0);
    EXPECT_EQ(stored.net_hole_scores[0], 4); // rank 1
    EXPECT_EQ(stored.net_hole_scores[9], 4); // rank 2
    EXPECT_EQ(stored.net_hole_scores[1], 5); // rank 3
    EXPECT_EQ(stored.gross_total, grossWithFraction);

    ws.player.handicap = 20; // 70 net now ahead of 81.3
    ASSERT_TRUE(rerank(ws, 2));
    EXPECT_EQ(records(ws.netOrder), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(ws.playerAt(2).net_total, 70.0);
}

} // namespace
} // namespace fairlog
