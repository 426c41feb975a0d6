/*
 * Checks that Continue on the player groupings form hands the sheet to a StartingSheetView, which
 * shows it in a table on the display screen or, with the HTML choice, writes Groups.htm. The view
 * is set as the form's writer before anything is clicked, and the table contents are checked cell
 * by cell.
 */
#include "ui/StartingSheetView.h"

#include "tests/groupings/GroupingsFixture.h"
#include "tests/support/Widgets.h"
#include "ui/DisplayForm.h"
#include "ui/PlayerGroupingsForm.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace fairlog::ui {
namespace {

TEST(StartingSheetView, ContinueShowsTheSheetOnTheDisplayScreenOrWritesTheFile)
{
    test::uiApp();
    test::GroupingsClub club;
    club.addField(5);
    PlayerGroupingsForm form(club.ws, club.dialogs, club.random, club.clock);
    StartingSheetView view(club.ws, club.dialogs, &form);
    // Without this link, Continue has nowhere to send the sheet.
    form.setStartingSheetWriter(&view);
    test::showActive(form);
    form.findChild<QPushButton*>(QStringLiteral("sort"))->click(); // by handicap, in fours
    form.findChild<QPushButton*>(QStringLiteral("continue"))->click();

    ASSERT_NE(view.display(), nullptr);
    EXPECT_TRUE(view.display()->isVisible());
    EXPECT_EQ(view.display()->objectName(), QStringLiteral("sheetDisplay"));
    const QTableWidget* table = view.display()->table();
    EXPECT_EQ(table->horizontalHeaderItem(0)->text(), QString());
    EXPECT_EQ(table->horizontalHeaderItem(2)->text(), QStringLiteral("Player's Name"));
    EXPECT_EQ(table->item(0, 2), nullptr) << "the first row stays empty";
    // Group header rows carry the group number and a start time. The second group, in row 7,
    // starts 8 minutes after the first.
    EXPECT_EQ(table->item(1, 2)->text(), QStringLiteral("            GROUP   1  06:00 AM"));
    EXPECT_EQ(table->item(2, 2)->text(), QStringLiteral("P05 FP05        "));
    EXPECT_EQ(table->item(7, 2)->text(), QStringLiteral("            GROUP   2  06:08 AM"));
    EXPECT_TRUE(club.dialogs.shown.empty());

    // With the HTML choice, the same Continue writes the file and reports it.
    form.findChild<QRadioButton*>(QStringLiteral("toHtml"))->click();
    form.findChild<QPushButton*>(QStringLiteral("continue"))->click();
    EXPECT_EQ(club.dialogs.lastText(), "HTML File Saved");
    EXPECT_NE(club.dir.read("Groups.htm").find("GROUP   1"), std::string::npos);
}

} // namespace
} // namespace fairlog::ui
