/*
 * Tests the player groupings dialog over a fixture holding a given number of players. Clicks and
 * Enter move players between the ungrouped list and the group grid, writing each group slot to the
 * workspace at once. Spin boxes step the group number and size with range checks, and a
 * round-robin arrangement sizes groups by a typed total and sorts players into slots. Date and
 * event boxes reshape their input, and Escape and Exit close the dialog. The last test opens the
 * groupings command from the main screen on an empty file.
 */
#include "ui/PlayerGroupingsForm.h"

#include "tests/groupings/GroupingsFixture.h"
#include "tests/support/Widgets.h"
#include "ui/FilteredLineEdit.h"
#include "ui/MainScreenForm.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace fairlog::ui {
namespace {

// A click, then the events it queued.
void clickAt(QWidget* viewport, const QPoint& at)
{
    // Processing events lets the work the click queued finish before the caller checks.
    test::clickAt(viewport, at);
    QApplication::processEvents();
}

struct Screen : test::GroupingsClub {
    std::unique_ptr<PlayerGroupingsForm> form;

    // addField fills the workspace with the players before the form reads it.
    explicit Screen(int players)
    {
        test::uiApp();
        addField(players);
        form = std::make_unique<PlayerGroupingsForm>(ws, dialogs, random, clock);
    }
    template <class W>
    W* child(const char* name) const
    {
        return test::child<W>(*form, name);
    }
    QListWidget* list() const { return child<QListWidget>("ungrouped"); }
    QTableWidget* grid() const { return child<QTableWidget>("groupGrid"); }
    QString row(int r) const { return grid()->item(r, 0)->text(); }
    void clickListRow(int r) const
    {
        clickAt(list()->viewport(), list()->visualItemRect(list()->item(r)).center());
    }
    void clickGridRow(int r) const
    {
        clickAt(grid()->viewport(), grid()->visualItemRect(grid()->item(r, 0)).center());
    }
};

TEST(PlayerGroupingsForm, ClickingPlayersInAndOut)
{
    Screen s(3);
    test::showActive(*s.form);
    EXPECT_EQ(s.form->windowTitle(), QStringLiteral("Player Groupings"));
    ASSERT_EQ(s.list()->count(), 3);
    // List entries read the last name, then the first.
    EXPECT_EQ(s.list()->item(0)->text(), QStringLiteral("P01 FP01"));
    EXPECT_EQ(s.grid()->verticalHeaderItem(0)->text(), QStringLiteral(" 1"));
    EXPECT_EQ(s.grid()->horizontalHeaderItem(0)->text(), QStringLiteral(" Player's Name"));

    s.clickListRow(1); // P02
    EXPECT_EQ(s.row(0), QStringLiteral("P02 FP02"));
    EXPECT_EQ(s.list()->count(), 2);
    // The slot is written on the click, not when the dialog closes.
    EXPECT_EQ(s.at(2).group_slot, 1) << "written at once";

    // Enter on the list clicks the current entry too.
    test::focusOn(s.list());
    s.list()->setCurrentRow(1);
    test::pressKey(s.list(), Qt::Key_Return);
    EXPECT_EQ(s.row(1), QStringLiteral("P03 FP03"));
    // With P02 gone, list row 1 is P03, which takes the next slot, 2.
    EXPECT_EQ(s.at(3).group_slot, 2);

    s.clickGridRow(0);
    EXPECT_EQ(s.row(0), QString());
    EXPECT_EQ(s.at(2).group_slot, 0);
    ASSERT_EQ(s.list()->count(), 2);
    // A removed player returns to the end of the list, after P01.
    EXPECT_EQ(s.list()->item(1)->text(), QStringLiteral("P02 FP02"));
    s.clickGridRow(2);
    // Row 2 is empty, because only P03 in row 1 remains after P02 left row 0.
    EXPECT_EQ(s.dialogs.beeps, 1) << "an empty row beeps";
}

TEST(PlayerGroupingsForm, SpinsStepTheGroupAndTheSize)
{
    Screen s(6);
    test::showActive(*s.form);
    auto* group = s.child<QSpinBox>("groupNumber");
    auto* tee = s.child<QLabel>("teeTime");
    EXPECT_EQ(group->value(), 1);
    EXPECT_EQ(tee->text(), QStringLiteral("06:00 AM"));
    EXPECT_EQ(s.child<QLabel>("interval")->text(), QStringLiteral("7.5"));
    test::pressKey(group, Qt::Key_Up);
    EXPECT_EQ(group->value(), 2);
    // Group 2 tees off one 7.5 interval after 06:00 and shows 06:08.
    EXPECT_EQ(tee->text(), QStringLiteral("06:08 AM"));
    for (int i = 0; i < 5; ++i)
        test::pressKey(group, Qt::Key_Up);
    // Five more Up presses stop at group 4, the top for six records.
    EXPECT_EQ(group->value(), 4) << "six records reach group 4";
    test::pressKey(group, Qt::Key_Down);
    EXPECT_EQ(group->value(), 3);

    auto* size = s.child<QSpinBox>("groupSize");
    EXPECT_EQ(size->value(), 4);
    test::pressKey(size, Qt::Key_Up);
    // Up wraps from size 4 to 2, and Down wraps from 2 back to 4. One more Down gives 3, which is
    // read from the logic.
    EXPECT_EQ(size->value(), 2);
    test::pressKey(size, Qt::Key_Down);
    EXPECT_EQ(size->value(), 4);
    test::pressKey(size, Qt::Key_Down);
    EXPECT_EQ(s.form->logic().groupSize(), 3);
}

TEST(PlayerGroupingsForm, TheStepBoxesTakeTypedDigits)
{
    Screen s(6);
    test::showActive(*s.form);
    struct Case {
        const char* box;
        const char* typed;
        int shown;
        const char* note; // empty when taken
    };
    // Each case starts from the value the previous one left, so 9 is refused while the box holds 1
    // and 5 while it holds 3, and the box keeps those values.
    const Case cases[] = {
        {"groupNumber", "3", 3, ""},  {"groupNumber", "1", 1, ""},
        {"groupNumber", "9", 1, "Group must be 1 to 4."},
        {"groupSize", "3", 3, ""},    {"groupSize", "5", 3, "Group size must be 2 to 4."},
    };
    for (const Case& c : cases) {
        auto* box = s.child<QSpinBox>(c.box);
        s.dialogs.notes.clear();
        test::focusOn(box);
        box->selectAll();
        test::typeOnFocus(QString::fromLatin1(c.typed));
        test::pressOnFocus(Qt::Key_Return);
        EXPECT_EQ(box->value(), c.shown) << c.box << " " << c.typed;
        // An empty note string means the case expects no note at all.
        EXPECT_EQ(s.dialogs.notes, c.note[0] ? std::vector<std::string>{c.note} : std::vector<std::string>{})
            << c.box << " " << c.typed;
    }
    EXPECT_EQ(s.form->logic().shownGroup(), 1);
    EXPECT_EQ(s.form->logic().groupSize(), 3);
}

TEST(PlayerGroupingsForm, RoundRobinBoxesAndSort)
{
    Screen s(6);
    test::showActive(*s.form);
    auto* total = s.child<FilteredLineEdit>("total");
    auto* men = s.child<QLabel>("men");
    EXPECT_FALSE(total->isVisible());
    EXPECT_FALSE(men->isVisible());
    s.child<QListWidget>("pairing")->setCurrentRow(1);
    EXPECT_TRUE(men->isVisible());
    // Pairing row 1 shows the men count, here all six players.
    EXPECT_EQ(men->text(), QStringLiteral("6"));

    // Arrangement row 2 shows the Total box, hides the men count and sets the group size to 2.
    s.child<QListWidget>("arrangements")->setCurrentRow(2);
    EXPECT_TRUE(total->isVisible());
    EXPECT_FALSE(men->isVisible()) << "Round Robin pairs as it stands";
    EXPECT_EQ(total->text(), QStringLiteral("6"));
    EXPECT_EQ(s.child<QSpinBox>("groupSize")->value(), 2);
    auto* note = s.child<QLabel>("robinNote");
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->text(), QStringLiteral("Records 1 to 6 take part"));
    test::focusOn(total);
    total->selectAll();
    test::typeKeys(total, QStringLiteral("5"));
    // A total of 5 takes records 1 to 5 and names P06 as left out.
    EXPECT_EQ(note->text(), QStringLiteral("Records 1 to 5 take part\nLeft out: P06 FP06"));
    test::focusOn(s.child<FilteredLineEdit>("round"));
    // Moving focus away keeps the odd total unchanged.
    EXPECT_EQ(total->text(), QStringLiteral("5")) << "an odd Total stands";

    // Round 1 of five: (5, 2), (4, 3), and 1 alone with the bye.
    s.child<QPushButton>("sort")->click();
    // Pairs take neighbouring slots, 1 and 2 and then 5 and 6, and record 1 with the bye goes to
    // slot 9. Only the left-out P06 stays in the list.
    EXPECT_EQ(s.at(5).group_slot, 1);
    EXPECT_EQ(s.at(2).group_slot, 2);
    EXPECT_EQ(s.at(4).group_slot, 5);
    EXPECT_EQ(s.at(3).group_slot, 6);
    EXPECT_EQ(s.at(1).group_slot, 9);
    EXPECT_EQ(s.list()->count(), 1);
    EXPECT_EQ(s.child<QSpinBox>("groupNumber")->value(), 4);
}

TEST(PlayerGroupingsForm, DateBoxAndEscape)
{
    Screen s(2);
    test::showActive(*s.form);
    auto* date = s.child<FilteredLineEdit>("eventDate");
    test::focusOn(date);
    test::typeKeys(date, QStringLiteral("0704"));
    test::focusOn(s.child<FilteredLineEdit>("eventName"));
    // The four typed digits become month and day, with dashes and a year added once focus leaves
    // the box.
    EXPECT_EQ(date->text(), QStringLiteral("07-04-26"));
    test::typeKeys(s.child<FilteredLineEdit>("eventName"), QStringLiteral("cup"));
    // The event name is stored in upper case.
    EXPECT_EQ(s.form->logic().eventName, "CUP");

    s.clickListRow(0);
    test::pressKey(s.list(), Qt::Key_Escape);
    EXPECT_FALSE(s.form->isVisible());
    // Escape rejects the dialog, while Exit below accepts it.
    EXPECT_EQ(s.form->result(), QDialog::Rejected);

    // E&xit closes too, as does the close box.
    Screen again(2);
    test::showActive(*again.form);
    again.child<QPushButton>("exit")->click();
    EXPECT_FALSE(again.form->isVisible());
    EXPECT_EQ(again.form->result(), QDialog::Accepted);
}

TEST(PlayerGroupingsForm, OrganizeGroupsBeepsOnAnEmptyFile)
{
    test::uiApp();
    test::GroupingsClub club;
    test::FixedMailAccount mail;
    MainScreenForm window(club.ws, Services{club.dialogs, club.random, club.clock, mail});
    auto* organize = test::child<QAction>(window, "groupingsAction");
    ASSERT_NE(organize, nullptr);
    EXPECT_TRUE(test::child<QMenu>(window, "playersMenu")->actions().contains(organize));
    EXPECT_EQ(organize->text(), QStringLiteral("&Organize Groups"));
    window.openGroupings();
    // With no players the command only beeps and shows no dialog.
    EXPECT_EQ(club.dialogs.beeps, 1);
    EXPECT_TRUE(club.dialogs.shown.empty());
}

} // namespace
} // namespace fairlog::ui
