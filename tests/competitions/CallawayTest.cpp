/*
 * Checks Callaway scoring by callaway::compute, deduction18 and deduction9 on worked cards. Holes
 * are capped at double par, and the strokes cut count as excess. The adjusted total picks a band
 * that deducts worst holes plus an adjustment. Holes 17 and 18 never count. A card with only nine
 * holes scored uses the nine-hole table. The net adds 0.002 times the unrounded deduction, so
 * equal nets rank the smaller deduction first.
 */
#include "competitions/Callaway.h"

#include <gtest/gtest.h>

#include <numeric>

namespace fairlog {
namespace {

using Card = std::array<std::int16_t, 18>;

// Par 4 on every hole, so double par is 8 everywhere.
constexpr Card kFours = {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4};

int total(const Card& c)
{
    return std::accumulate(c.begin(), c.end(), 0);
}

TEST(Callaway, EighteenHoleTableCases)
{
    // Worst holes of holes 1-16: 8, 7, 7; the rest 4s and 3s.
    Card c = {8, 7, 7, 4, 4, 4, 4, 4, 4, 4, 4, 4, 3, 3, 3, 3, 4, 4};
    ASSERT_EQ(total(c), 78);
    struct Case {
        int extraOn17; // strokes moved onto hole 17, which is never deducted
        int total;
        int deduction;
    } cases[] = {{-2, 76, 6}, {0, 78, 8}, {2, 80, 10}};
    for (const Case& k : cases) {
        Card card = c;
        // Only hole 17 changes, so the worst holes stay 8, 7, 7 while the total moves: 76 deducts
        // 8 less 2, 78 deducts 8, and 80 deducts 8 plus 2.
        card[16] = static_cast<std::int16_t>(card[16] + k.extraOn17);
        const auto r = callaway::compute(card, kFours);
        EXPECT_TRUE(r.eighteenHoles);
        EXPECT_EQ(r.adjustedTotal, k.total);
        EXPECT_EQ(r.roundedDeduction, k.deduction) << k.total;
        // The net carries 0.002 times the deduction as a fraction that splits ties.
        EXPECT_DOUBLE_EQ(r.net, k.total - k.deduction + 0.002 * k.deduction);
    }
}

TEST(Callaway, SeventyThreeTakesHalfTheWorstHoleRoundedUp)
{
    Card c = {7, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 2, 4, 4};
    ASSERT_EQ(total(c), 73);
    const auto r = callaway::compute(c, kFours);
    EXPECT_DOUBLE_EQ(r.deduction, 2); // 3.5 up to 4, less 2
    EXPECT_EQ(r.roundedDeduction, 2);
    // 73 less the rounded 2, plus 0.002 times 2.
    EXPECT_DOUBLE_EQ(r.net, 71.004);
}

TEST(Callaway, BandsByHalfHolesAndTheTop)
{
    const std::array<int, 6> worst = {9, 8, 7, 6, 6, 5};
    struct Case {
        int total;
        double deduction;
    } cases[] = {
        {72, 0},       {74, 5 - 1}, {75, 5},       {83, 9 + 4}, {86, 17 - 2}, {95, 17 + 3.5 + 2},
        {100, 24 + 2}, {128, 41},   {133, 41 + 1}, {136, 42},   {200, 42},
    };
    // Worked with worst holes 9, 8, 7, 6, 6, 5: 83 takes 9 plus half of 8; 95 takes 9, 8 and half
    // of 7, plus 2; 100 takes 9, 8 and 7, plus 2; 128 takes all six; from 136 on the deduction
    // stays at 42.
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(callaway::deduction18(c.total, worst), c.deduction) << c.total;
    // The cap.
    EXPECT_DOUBLE_EQ(callaway::deduction18(140, {10, 10, 10, 10, 10, 10}), 50);
}

TEST(Callaway, HolesSeventeenAndEighteenAreNeverDeducted)
{
    Card c = kFours;
    c[16] = 8;
    c[17] = 8; // double par on the last two; the worst of 1-16 is a 4
    c[0] = 3;  // total 79
    const auto r = callaway::compute(c, kFours);
    EXPECT_EQ(r.adjustedTotal, 79);
    // 79 deducts the worst of holes 1-16, a 4, plus 1; the two 8s on holes 17 and 18 are ignored.
    EXPECT_DOUBLE_EQ(r.deduction, 4 + 1);
}

TEST(Callaway, DoubleParCapAndExcess)
{
    Card c = kFours;
    c[4] = 11; // par 4: counts 8, excess 3
    c[6] = 9;  // counts 8, excess 1
    const auto r = callaway::compute(c, kFours);
    EXPECT_EQ(r.excess, 4);
    EXPECT_EQ(r.adjustedTotal, 72 + 4 + 4);
    EXPECT_DOUBLE_EQ(r.deduction, 8 + 2); // 80: worst hole + 2
    // Without pars nothing is cut.
    const auto noPars = callaway::compute(c, Card{});
    EXPECT_EQ(noPars.excess, 0);
    // With every par zero no hole is capped, so the raw 11 and 9 count in full and excess stays 0.
    EXPECT_EQ(noPars.adjustedTotal, 72 + 7 + 5);
}

TEST(Callaway, NineHoleTable)
{
    const std::array<int, 6> worst = {7, 6, 5, 5, 5, 4};
    struct Case {
        int total;
        double deduction;
    } cases[] = {
        {36, 0},           {37, 1.75 - 0.5}, {38, 3.5 - 1},     {39, 3.5}, {40, 4.5},        {41, 5.25 - 0.5},
        {42, 5.75},        {44, 7},          {47, 8.5 + 0.5},   {49, 10},  {52, 11.5 + 0.5}, {54, 13},
        {57, 14.25 + 0.5}, {59, 15.5},       {62, 16.75 + 0.5}, {65, 19},  {66, 19},         {90, 19},
    };
    // Nine-hole values for worst holes 7, 6, 5, 5, 5, 4; from 65 on the deduction no longer grows.
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(callaway::deduction9(c.total, worst), c.deduction) << c.total;
    EXPECT_DOUBLE_EQ(callaway::deduction9(70, {9, 9, 9, 9, 9, 9}), 25); // cap
}

TEST(Callaway, NineHolesUseTheNineHoleTableAndNeverHoleEighteen)
{
    // Front nine only: 7 6 5 5 5 5 5 5 4 = 47.
    Card front{};
    const std::int16_t f[9] = {7, 6, 5, 5, 5, 5, 5, 5, 4};
    for (int h = 0; h < 9; ++h)
        front[static_cast<std::size_t>(h)] = f[h];
    // Holes 10-18 are zero, so the card counts as nine holes.
    const auto r = callaway::compute(front, kFours);
    EXPECT_FALSE(r.eighteenHoles);
    EXPECT_EQ(r.adjustedTotal, 47);
    EXPECT_DOUBLE_EQ(r.deduction, 9);
    EXPECT_EQ(r.roundedDeduction, 9);
    // 47 less 9, plus 0.002 times 9.
    EXPECT_DOUBLE_EQ(r.net, 38.018);

    // Back nine only, the 8 on hole 18: hole 9 has no score, so nine holes,
    // and hole 18 stays out of the deduction.
    Card back{};
    const std::int16_t b[9] = {6, 5, 5, 5, 5, 5, 5, 3, 8};
    for (int h = 0; h < 9; ++h)
        back[static_cast<std::size_t>(9 + h)] = b[h];
    const auto rb = callaway::compute(back, kFours);
    EXPECT_FALSE(rb.eighteenHoles);
    EXPECT_EQ(rb.adjustedTotal, 47);
    EXPECT_DOUBLE_EQ(rb.deduction, 6 + 5 / 4.0 + 0.5);
    EXPECT_EQ(rb.roundedDeduction, 8); // 7.75
}

TEST(Callaway, EqualNetsRankTheSmallerDeductionFirst)
{
    // 82 with worst 6, 5: 6 + 2.5 - 1 = 7.5, shown 8; 82 with worst 6, 6: 8.
    Card a = {6, 5, 5, 5, 5, 5, 5, 5, 5, 4, 4, 4, 4, 4, 4, 4, 4, 4};
    Card b = {6, 6, 5, 5, 5, 5, 5, 5, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4};
    ASSERT_EQ(total(a), 82);
    ASSERT_EQ(total(b), 82);
    const auto ra = callaway::compute(a, kFours);
    const auto rb = callaway::compute(b, kFours);
    EXPECT_EQ(ra.roundedDeduction, 8);
    EXPECT_EQ(rb.roundedDeduction, 8);
    // The fractions 0.015 and 0.016 come from the unrounded 7.5 and 8, so with the same shown
    // deduction the smaller one still ranks first.
    EXPECT_LT(ra.net, rb.net);
    EXPECT_DOUBLE_EQ(ra.net, 74.015);
    EXPECT_DOUBLE_EQ(rb.net, 74.016);
}

} // namespace
} // namespace fairlog
