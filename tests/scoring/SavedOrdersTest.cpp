#include "data/Indexes.h"
#include "data/RecordCodec.h"
#include "data/RecordFile.h"
#include "data/Workspace.h"
#include "scoring/Retro.h"
#include "scoring/ScoreEntry.h"
#include "tests/support/Players.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedPorts.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace fairlog {
namespace {

// The orders as the full rebuild makes them: every record's total in file
// order, then the program's shell sort.
struct Rebuilt {
    OrderList gross;
    OrderList net;
};

Rebuilt rebuiltFromFile(const std::filesystem::path& file)
{
    RecordFile f(Player::kSize);
    EXPECT_TRUE(f.open(file));
    Rebuilt r;
    for (int i = 1; i <= f.count(); ++i) {
        const Player p = decode<Player>(f.read(i));
        r.gross.push_back({i, p.gross_total});
        r.net.push_back({i, p.net_total});
    }
    shell_sort(r.gross);
    shell_sort(r.net);
    return r;
}

// Saves, clears, handicap changes and plain record writes in a random series
// on a field full of ties (no tie-break method for a while, total-only
// scores, the same few cards again and again). After every save or clear the
// orders equal a rebuild from the file, ties included; a handicap change
// re-sorts the net order as it stands; a plain write leaves the orders alone.
TEST(SavedOrders, AfterEverySaveAndClearEqualARebuildFromTheFile)
{
    test::TempDir dir;
    Workspace ws(dir.path());
    EXPECT_TRUE(ws.openSettingsFile());
    EXPECT_TRUE(ws.openCourseFile());
    Course c;
    for (int h = 0; h < 18; ++h) {
        c.men_pars[h] = c.ladies_pars[h] = 4;
        c.men_hcp_holes[h] = c.ladies_hcp_holes[h] = static_cast<std::int16_t>(h + 1);
    }
    EXPECT_TRUE(ws.appendCourse(c));
    ws.courseNumber = 1;
    ws.readCourse(1);
    EXPECT_TRUE(ws.openTournamentFile("CLUB.TNT"));
    constexpr int kPlayers = 23;
    for (int i = 0; i < kPlayers; ++i) {
        EXPECT_TRUE(ws.appendPlayer(test::makePlayer({.last = "P" + std::to_string(i),
                                          .handicap = i % 4 * 6,
                                          .sex = i % 3 == 0 ? 1 : 0,
                                          .course = 1})));
    }
    EXPECT_TRUE(build_indexes(ws));

    test::ScriptedDialogs dialogs;
    test::FixedClock clock;
    ScoreEntry entry(ws, dialogs, clock);
    entry.show();
    std::mt19937 random(20240611);
    auto pick = [&random](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    const std::vector<std::vector<int>> cards = {std::vector<int>(18, 4),
                                                 std::vector<int>(18, 5),
                                                 {5, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 5}};
    const char* methods[] = {"", "", "R", "G", "H"};

    OrderList expectedGross = ws.grossOrder;
    OrderList expectedNet = ws.netOrder;
    int compared = 0;
    for (int step = 0; step < 400; ++step) {
        const int record = pick(1, kPlayers);
        ws.settings.retro_method = methods[step / 80];
        const int action = pick(0, 9);
        if (action <= 5) {
            ASSERT_TRUE(entry.selectRecord(record));
            if (action <= 2) {
                const auto& card = cards[static_cast<std::size_t>(pick(0, 2))];
                const int holes = action == 2 ? 9 : 18;
                for (int h = 1; h <= holes; ++h) {
                    entry.typeInHole(h, std::to_string(card[static_cast<std::size_t>(h - 1)]));
                    entry.leaveHoleBox(h);
                }
            } else {
                entry.typeInTotal(std::to_string(pick(70, 73)));
                entry.leaveTotalBox();
            }
            ASSERT_EQ(entry.save(), ScoreEntry::SaveResult::Saved) << step;
        } else if (action <= 7) {
            entry.selectRecord(record);
            if (!entry.clear())
                continue;
        } else if (action == 8) {
            // The player screen changed a scored player's handicap.
            ws.readPlayer(record);
            if (ws.player.gross_total <= 0)
                continue;
            ws.player.handicap = static_cast<std::int16_t>(pick(0, 18));
            ASSERT_TRUE(rerank(ws, record));
            for (auto& e : expectedNet)
                if (e.record == record)
                    e.key = ws.player.net_total;
            shell_sort(expectedNet);
            EXPECT_EQ(static_cast<const OrderList&>(ws.netOrder), expectedNet) << step;
            EXPECT_EQ(static_cast<const OrderList&>(ws.grossOrder), expectedGross) << step;
            continue;
        } else {
            // A record written without a rebuild (as a round close-out does)
            // reaches the orders only at the next rebuild.
            Player p = ws.playerAt(record);
            p.gross_total = p.net_total = pick(0, 1) == 0 ? 0.0 : 71.0;
            ASSERT_TRUE(ws.writePlayer(record, p));
            if (pick(0, 1) == 0) {
                EXPECT_EQ(static_cast<const OrderList&>(ws.grossOrder), expectedGross) << step;
                EXPECT_EQ(static_cast<const OrderList&>(ws.netOrder), expectedNet) << step;
            }
            continue;
        }
        const Rebuilt rebuilt = rebuiltFromFile(dir / "CLUB.TNT");
        expectedGross = rebuilt.gross;
        expectedNet = rebuilt.net;
        // Looking at the orders sorts them; leave some saves unlooked-at so
        // the next writes meet an order still waiting for its sort.
        if (pick(0, 2) == 0)
            continue;
        ++compared;
        ASSERT_EQ(static_cast<const OrderList&>(ws.grossOrder), rebuilt.gross) << step;
        ASSERT_EQ(static_cast<const OrderList&>(ws.netOrder), rebuilt.net) << step;
    }
    EXPECT_GT(compared, 100);
    const Rebuilt last = rebuiltFromFile(dir / "CLUB.TNT");
    rebuildOrders(ws);
    EXPECT_EQ(static_cast<const OrderList&>(ws.grossOrder), last.gross);
    EXPECT_EQ(static_cast<const OrderList&>(ws.netOrder), last.net);
}

} // namespace
} // namespace fairlog
