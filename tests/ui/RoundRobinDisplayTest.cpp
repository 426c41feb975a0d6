// The round robin through the chooser form: the "Add to Totals?" box and the
// Display grid headed "PT" and "TP".

#include "results/GridSink.h"
#include "tests/competitions/ClubFixture.h"
#include "tests/support/Widgets.h"
#include "ui/CompetitionChooserForm.h"
#include "ui/DisplayForm.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace fairlog;
using namespace fairlog::test;

TEST(RoundRobinDisplay, AddToTotalsBoxFeedsTheRunAndTheGridIsHeadedPtTp)
{
    uiApp();
    Club club;
    club.addEightPlayers();
    // Round 1 of four: Adams and Brown, Clark and Davis.
    const int placeSlots[] = {1, 2, 5, 6};
    for (int r = 1; r <= 4; ++r) {
        Player p = club.ws.playerAt(r);
        p.group_slot = static_cast<std::int16_t>(placeSlots[r - 1]);
        p.robin_players = 4;
        EXPECT_TRUE(club.ws.writePlayer(r, p));
    }
    EXPECT_TRUE(build_indexes(club.ws));

    ui::CompetitionChooserForm form(club.ws, club.dialogs, club.clock);
    form.show();
    auto* box = child<QCheckBox>(form, "addToTotals");
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isVisible());
    pressKey(form.spin(CompetitionChooser::Control::Competition), Qt::Key_Down); // Round Robin
    EXPECT_TRUE(box->isVisible());
    box->click();
    EXPECT_TRUE(form.logic().selection().addToTotals);

    form.runSelection();
    ASSERT_TRUE(form.display()->isVisible());
    QTableWidget* table = form.display()->table();
    EXPECT_EQ(table->horizontalHeaderItem(0)->text(), QStringLiteral("PT"));
    EXPECT_EQ(table->horizontalHeaderItem(1)->text(), QStringLiteral("TP"));
    // Gross 75 beats 86: Adams has the point, in the total too.
    EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral(" 1.0"));
    EXPECT_EQ(table->item(0, 1)->text(), QStringLiteral("  1.0"));
    EXPECT_FLOAT_EQ(club.ws.playerAt(1).robin_total, 1.0f);
    EXPECT_TRUE(club.ws.playerAt(1).robin_added.is("Y"));

    // A second run asks first; No adds again.
    club.dialogs.answers = {Dialogs::Answer::No};
    form.runSelection();
    EXPECT_EQ(club.dialogs.lastText(), "Totals Already Updated. Exit?");
    EXPECT_FLOAT_EQ(club.ws.playerAt(1).robin_total, 2.0f);
}
