/*
 * Checks that handicapSummary prints the course heading and then, for each player, the blocks that
 * the listing kind asks for: a summary line, the score history, the statistics, or the name alone.
 * The statistics depend on the allow_stats setting. Each case builds a ListingClub, adds players
 * in record order, builds the indexes and starts a print run. The test then compares the dump, in
 * which bold text sits between asterisks. A second test checks record order, flight and
 * single-player selection, and where the page turns.
 */
#include "listings/HandicapSummary.h"

#include "tests/listings/ListingsFixture.h"

#include <gtest/gtest.h>

namespace fairlog::test {
namespace {

// A player with five posted scores and a few statistics.
Player historyPlayer()
{
    // The twelve-letter first name comes out as its first ten letters, "JONATHANXY", in every
    // expected line.
    Player p = ListingClub::make(
        {.last = "SMITH", .first = "JONATHANXYZW", .flight = 2, .handicap = 12, .index = 11.3f});
    p.esc_limit = 7;
    p.scores_posted = 23;
    // The fourth differential, 0.5, prints as "   .5" in kScores, with no leading zero.
    const float diffs[] = {10.5f, 9.4f, 12.0f, 0.5f, 15.2f};
    for (std::size_t i = 0; i < 5; ++i) {
        p.hist_scores[i] = static_cast<std::int16_t>(85 + i);
        p.hist_differentials[i] = diffs[i];
        // The dates run from "08-01-26" to "08-05-26", one for each of the five posted scores.
        p.hist_dates[i] = "08-0" + std::to_string(i + 1) + "-26";
    }
    p.hist_fairways[0] = 7;
    p.hist_fairways[1] = 8;
    p.hist_sand_saves[0] = 1;
    // Each statistic takes a three-character column after five blanks, so slot 19 starts at 5 + 19
    // * 3 = 62. That is why the greens line in kStats has 57 blanks after its first five.
    p.hist_greens[19] = 9;
    p.hist_putts[0] = 31;
    // Slot 1 of the putts is left at zero and prints as three blanks, giving "31", four blanks,
    // then "33".
    p.hist_putts[2] = 33;
    return p;
}

// The summary line is bold from end to end; the name, ESC limit, games, index and handicap each
// sit in a fixed field.
const std::string kSummary = "*     JONATHANXY SMITH          ESC: 7  GAMES: 23 HCINDEX: 11.3   HCAP: 12*";
const std::string kName = "*     JONATHANXY SMITH*";
// The history prints as five lines with four date and differential pairs each. With five scores,
// the second line holds one pair and the last three lines stay empty.
const std::vector<std::string> kScores = {
    "     08-01-26  10.5   08-02-26   9.4   08-03-26  12.0   08-04-26    .5", "     08-05-26  15.2", "", "",
    ""};
// Each statistic has a bold heading line, followed by one line of its values.
const std::vector<std::string> kStats = {"*     FAIRWAYS HIT*",
                                         "       7  8",
                                         "*     SAND SAVES*",
                                         "       1",
                                         "*     GREENS IN REGULATION*",
                                         "     " + std::string(57, ' ') + "  9",
                                         "*     PUTTS*",
                                         "      31    33"};

// Concatenates the blocks in the order given, so an expected dump can be assembled from the shared
// pieces.
std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> all;
    for (const auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

TEST(HandicapSummary, EachKindPrintsItsParts)
{
    struct Case {
        ListingKind kind;
        bool allowStats;
        std::vector<std::string> block;
    };
    // Each summary line is followed by an empty line. StatsOnly starts with the bold name alone
    // and has no empty line after it.
    const Case cases[] = {
        {ListingKind::HandicapSummary, true, {kSummary, ""}},
        {ListingKind::SummaryAndStats, true, join({{kSummary, ""}, kStats})},
        {ListingKind::SummaryScores, true, join({{kSummary, ""}, kScores})},
        {ListingKind::ScoresAndStats, true, join({{kSummary, ""}, kScores, kStats})},
        {ListingKind::StatsOnly, true, join({{kName}, kStats})},
        // Statistics only where the settings allow them.
        {ListingKind::ScoresAndStats, false, join({{kSummary, ""}, kScores})},
        {ListingKind::StatsOnly, false, {kName}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(kindCaption(c.kind) + (c.allowStats ? "" : ", no statistics"));
        ListingClub club;
        // The setting is a one-letter flag; "N" drops the statistics blocks even from kinds that
        // include them.
        club.ws.settings.allow_stats = c.allowStats ? "Y" : "N";
        club.add(historyPlayer());
        club.index();
        auto r = club.start();
        ASSERT_EQ(handicapSummary(r->run, c.kind, {PlayerSelection::All}).code, RunStatus::Code::Done);
        // One printer question is expected for each run, covering the printer set-up and the font
        // choice.
        EXPECT_EQ(club.printer.asked, 1) << "printer set-up and font dialogs";
        // The first line is the bold heading with the course name and the report date from the
        // fixed clock.
        EXPECT_EQ(dumped(r->out), join({{"*     PINE VALLEY BLUE            12-11-2026*"}, c.block}));
    }
}

TEST(HandicapSummary, PlayersInRecordOrderAndANewPageAtLine54)
{
    ListingClub club;
    for (int i = 1; i <= 12; ++i) {
        Player p = historyPlayer();
        // Record i gets the letter 'Z' - i, so record 1 is "Y" and record 12 is "N". Alphabetical
        // order is then the reverse of record order.
        p.last_name = std::string(1, static_cast<char>('Z' - i)); // names run against record order
        // Records 3, 6, 9 and 12 go into flight 3; all the others go into flight 1.
        p.flight = static_cast<std::int16_t>(i % 3 == 0 ? 3 : 1);
        club.add(p);
    }
    club.index();
    auto flight = club.start();
    ASSERT_EQ(handicapSummary(flight->run, ListingKind::HandicapSummary, {PlayerSelection::ByFlight, 3}).code,
              RunStatus::Code::Done);
    const auto lines = dumped(flight->out);
    // The heading, then two lines for each of the four flight-3 players.
    ASSERT_EQ(lines.size(), 1u + 4 * 2);
    EXPECT_EQ(lines[1].substr(0, 18), "*     JONATHANXY W") << "record 3 first";
    EXPECT_EQ(lines[7].substr(0, 18), "*     JONATHANXY N") << "record 12 last";

    // Seven lines a player: the page turns once line 54 is reached, at line
    // 3 with an empty line, and goes on without headings.
    auto all = club.start();
    ASSERT_EQ(handicapSummary(all->run, ListingKind::SummaryScores, {PlayerSelection::All}).code,
              RunStatus::Code::Done);
    const auto& pages = all->out.document().pages();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].lines.back().number, 53);
    EXPECT_EQ(pages[1].lines[0].number, 3);
    EXPECT_TRUE(pages[1].lines[0].segments.empty());
    EXPECT_EQ(pages[1].lines[1].number, 4);
    // One heading, plus 12 players of seven lines each, plus the one empty line that opens the
    // second page, makes 86 lines.
    EXPECT_EQ(pages[0].lines.size() + pages[1].lines.size(), 1u + 12 * 7 + 1);

    auto single = club.start();
    ASSERT_EQ(
        handicapSummary(single->run, ListingKind::StatsOnly, {PlayerSelection::SinglePlayer, 0, 5}).code,
        RunStatus::Code::Done);
    EXPECT_EQ(dumped(single->out)[1], "*     JONATHANXY U*");
}

} // namespace
} // namespace fairlog::test
