/*
 * Drives the score-entry panel through keyboard and focus events and checks what it shows and what
 * it writes to the player records. ScoreScreen builds a workspace with one course and a field of
 * players, opens the panel on it, and offers helpers that send a key to whatever widget has focus
 * and then let the queued focus moves run. Each test works from the player list: Enter picks a
 * player, digits fill the hole boxes, and Enter on Save stores the card and returns the cursor to
 * the list. The statistics dialog is tested on its own, opened over the panel.
 */
#include "ui/ScoreEntryForm.h"
#include "data/Indexes.h"
#include "data/NumberText.h"
#include "data/Ports.h"
#include "data/Records.h"
#include "data/Workspace.h"
#include "tests/support/Players.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedPorts.h"
#include "tests/support/TempDir.h"
#include "tests/support/Widgets.h"
#include "ui/FilteredLineEdit.h"
#include "ui/StatisticsForm.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace fairlog;
using namespace fairlog::test;

namespace {

// A tournament of `players` men named P01, P02, ... (handicap 0) on a par-4
// course ranked 1 to 18, shown in the score-entry panel with the cursor in its list.
struct ScoreScreen {
    TempDir dir;
    Workspace ws{dir.path()};
    ScriptedDialogs dialogs;
    FixedClock clock;
    std::unique_ptr<ui::ScoreEntryForm> panel;

    // The settings, the course and the players are all written before the panel is built, and
    // refresh() runs after the first settle so the panel starts from the stored data.
    explicit ScoreScreen(int players = 3, bool allowStats = true)
    {
        uiApp();
        EXPECT_TRUE(ws.openSettingsFile());
        ws.readSettings();
        // refresh() reads this flag. The first test rewrites it to "N", refreshes, and expects the
        // St&ats button to be hidden.
        ws.settings.allow_stats = allowStats ? "Y" : "N";
        EXPECT_TRUE(ws.writeSettings());
        EXPECT_TRUE(ws.openCourseFile());
        Course c;
        c.course_name = "PINE VALLEY";
        for (int h = 0; h < 18; ++h) {
            c.men_pars[h] = 4;
            // Hole n gets rank n, so in Hcp mode hole label 5 reads "5".
            c.men_hcp_holes[h] = static_cast<std::int16_t>(h + 1);
        }
        EXPECT_TRUE(ws.appendCourse(c));
        EXPECT_TRUE(ws.openTournamentFile("CLUB.TNT"));
        for (int i = 1; i <= players; ++i) {
            // Numbers below 10 get a leading zero, so the names run P01 to P09, then P10 and on.
            const std::string name = (i < 10 ? "P0" : "P") + std::to_string(i);
            EXPECT_TRUE(ws.appendPlayer(makePlayer({.last = name, .first = "Pat", .flight = 1, .course = 1})));
        }
        ws.courseNumber = 1;
        ws.readCourse(1);
        // The indexes are built only after every player is appended, so they cover the whole
        // field.
        EXPECT_TRUE(build_indexes(ws));
        panel = std::make_unique<ui::ScoreEntryForm>(ws, dialogs, clock);
        panel->resize(900, 500);
        panel->show();
        // The window has to be shown and active for QApplication::focusWidget(), which every
        // helper relies on, to report the panel's focus.
        panel->activateWindow();
        settle();
        panel->refresh();
        settle();
    }

    static void settle()
    {
        // Events are processed three times over, so focus moves queued while handling an event
        // also land before the next check.
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    static QWidget* focused() { return QApplication::focusWidget(); }
    // A key to whatever has the cursor, then the queued focus moves.
    static void key(int k, const QString& text = {})
    {
        // An ASSERT inside a void helper returns from the helper only; the test then goes on and
        // fails on its next check.
        ASSERT_NE(focused(), nullptr);
        pressKey(focused(), k, text);
        settle();
    }
    static void digits(const QString& text)
    {
        // One character at a time, with a settle after each, so every automatic advance lands
        // before the next digit goes to the box that now has focus.
        for (const QChar ch : text) {
            ASSERT_NE(focused(), nullptr);
            typeKeys(focused(), QString(ch));
            settle();
        }
    }
    // Enter on the list, a digit per hole, then Enter on "Sa&ve".
    void keyCard(const QString& eighteenDigits)
    {
        key(Qt::Key_Return, QStringLiteral("\r"));
        digits(eighteenDigits);
        key(Qt::Key_Return, QStringLiteral("\r"));
    }
};

} // namespace

TEST(ScoreEntryForm, ShowsItsCaptionsAndTheStatsButtonBySettings)
{
    ScoreScreen s;
    EXPECT_EQ(s.panel->saveButton()->text(), QStringLiteral("Sa&ve"));
    EXPECT_EQ(s.panel->clearButton()->text(), QStringLiteral("&Clear"));
    EXPECT_EQ(s.panel->statsButton()->text(), QStringLiteral("St&ats"));
    EXPECT_EQ(s.panel->toggleButton()->text(), QStringLiteral("Par"));
    // The header is compared character for character, spaces included.
    EXPECT_EQ(child<QLabel>(*s.panel, "playerHeader")->text(),
              QStringLiteral("          Player                       Flt   Hcp"));
    EXPECT_EQ(s.panel->playerList()->model()->rowCount(), 3);
    EXPECT_EQ(s.focused(), s.panel->playerList());
    EXPECT_TRUE(s.panel->statsButton()->isVisible());

    // The settings change takes effect only on refresh().
    s.ws.settings.allow_stats = "N";
    EXPECT_TRUE(s.ws.writeSettings());
    s.panel->refresh();
    EXPECT_FALSE(s.panel->statsButton()->isVisible());

    // The toggle flips the labels between pars and handicap holes.
    s.key(Qt::Key_Return, QStringLiteral("\r"));
    // All eighteen pars are 4, so the total label reads 18 × 4 = 72. In Hcp mode the total label
    // is empty.
    EXPECT_EQ(s.panel->holeLabel(5)->text(), QStringLiteral("4"));
    EXPECT_EQ(s.panel->totalLabel()->text(), QStringLiteral("72"));
    s.panel->toggleButton()->click();
    EXPECT_EQ(s.panel->toggleButton()->text(), QStringLiteral("Hcp"));
    EXPECT_EQ(s.panel->holeLabel(5)->text(), QStringLiteral("5"));
    EXPECT_EQ(s.panel->totalLabel()->text(), QString());
}

TEST(ScoreEntryForm, AKeyboardRoundFromTheListToSaveAndBack)
{
    ScoreScreen s;
    QListView* list = s.panel->playerList();
    // List rows start at 0 and records at 1, so row 1 is record 2.
    s.key(Qt::Key_Down);
    EXPECT_EQ(list->currentIndex().row(), 1);
    s.key(Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(s.panel->selectedRecord(), 2);
    // The name panel text is padded with trailing spaces.
    EXPECT_EQ(s.panel->namePanel()->text(), QStringLiteral("P02 Pat         "));
    EXPECT_EQ(s.focused(), s.panel->holeBox(1));

    // 4, 5, 3 walk on by themselves; "1" waits for Tab (a hole-in-one).
    s.digits(QStringLiteral("453"));
    EXPECT_EQ(s.focused(), s.panel->holeBox(4));
    s.digits(QStringLiteral("1"));
    EXPECT_EQ(s.focused(), s.panel->holeBox(4));
    s.key(Qt::Key_Tab);
    EXPECT_EQ(s.focused(), s.panel->holeBox(5));
    // The "x" is not taken. The five 4s fill holes 5 to 9 and leave the cursor on hole 10, for a
    // front nine of 4+5+3+1+20 = 33.
    s.digits(QStringLiteral("x44444"));
    EXPECT_EQ(s.focused(), s.panel->holeBox(10));
    EXPECT_EQ(s.panel->totalBox()->text(), QStringLiteral("33"));
    const int beeps = s.dialogs.beeps;
    // Nine 5s add 45, for 33 + 45 = 78. The test expects one beep over these digits and the cursor
    // on Save. Net equals gross because the handicap is 0.
    s.digits(QStringLiteral("555555555"));
    EXPECT_EQ(s.focused(), s.panel->saveButton());
    EXPECT_EQ(s.dialogs.beeps, beeps + 1);
    EXPECT_EQ(s.panel->totalBox()->text(), QStringLiteral("78"));
    EXPECT_EQ(s.panel->netTotalPanel()->text(), QStringLiteral("78"));

    // After the save, the boxes are blank and the list moves on one row, from 1 to 2.
    s.key(Qt::Key_Return, QStringLiteral("\r"));
    const Player p = s.ws.playerAt(2);
    EXPECT_EQ(roundHalfEven(p.gross_total), 78);
    // The hole scores are 0-based: index 3 is hole 4 (the 1) and index 17 is hole 18.
    EXPECT_EQ(p.gross_hole_scores[3], 1);
    EXPECT_EQ(p.gross_hole_scores[17], 5);
    EXPECT_EQ(s.panel->holeBox(1)->text(), QString());
    EXPECT_EQ(s.panel->totalBox()->text(), QString());
    EXPECT_EQ(s.focused(), list);
    EXPECT_EQ(list->currentIndex().row(), 2);

    // Choosing the player again shows the stored card.
    list->setCurrentIndex(list->model()->index(1, 0));
    // Space chooses a player just as Enter does.
    s.key(Qt::Key_Space, QStringLiteral(" "));
    EXPECT_EQ(s.panel->holeBox(4)->text(), QStringLiteral("1"));
    EXPECT_EQ(s.panel->totalBox()->text(), QStringLiteral("78"));
}

TEST(ScoreEntryForm, AWholeFieldWithoutTheMouse)
{
    ScoreScreen s(40);
    for (int i = 0; i < 40; ++i) {
        // Player i scores 3 on hole 1 and 4 elsewhere, except a 5 on hole 1 + i % 18.
        QString card(18, QLatin1Char('4'));
        card[0] = QLatin1Char('3');
        card[i % 18] = QLatin1Char('5');
        // Each save moves the list one row down, so forty calls key records 1 to 40 in order.
        s.keyCard(card);
        ASSERT_EQ(s.focused(), s.panel->playerList()) << "card " << i + 1;
    }
    for (int r = 1; r <= 40; ++r) {
        const Player p = s.ws.playerAt(r);
        // The 5 replaces the 3 on hole 1 when i % 18 is 0: 5 + 17 × 4 = 73. For any other i it is
        // 3 + 5 + 16 × 4 = 72.
        const int expected = (r - 1) % 18 == 0 ? 73 : 72;
        EXPECT_EQ(roundHalfEven(p.gross_total), expected) << "record " << r;
        EXPECT_EQ(p.gross_hole_scores[(r - 1) % 18], 5);
    }
    EXPECT_EQ(s.ws.grossOrder.size(), 40u);
    EXPECT_TRUE(s.dialogs.shown.empty());
}

TEST(ScoreEntryForm, AHoleBoxWithoutAPlayerSendsTheCursorBack)
{
    ScoreScreen s;
    // No player is chosen yet, so focusing a hole box should bring up the message and move focus
    // back to the list.
    s.panel->holeBox(3)->setFocus(Qt::MouseFocusReason);
    ScoreScreen::settle();
    ASSERT_EQ(s.dialogs.shown.size(), 1u);
    EXPECT_EQ(s.dialogs.shown[0].text, "Select a Player");
    EXPECT_EQ(s.focused(), s.panel->playerList());

    // With unsaved changes, choosing another player asks first.
    s.key(Qt::Key_Return, QStringLiteral("\r"));
    s.digits(QStringLiteral("4"));
    s.panel->playerList()->setFocus();
    s.panel->playerList()->setCurrentIndex(s.panel->playerList()->model()->index(2, 0));
    // The scripted No drops the unsaved 4 instead of storing it, and the panel moves on to record
    // 3 with blank boxes.
    s.dialogs.answers = {Dialogs::Answer::No};
    s.key(Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(s.dialogs.lastText(), "Save Before Clearing?)");
    EXPECT_EQ(s.panel->selectedRecord(), 3);
    EXPECT_EQ(s.panel->holeBox(1)->text(), QString());
    EXPECT_EQ(s.focused(), s.panel->holeBox(1));
}

TEST(ScoreEntryForm, StatisticsScreenSavesOrLeavesWithEsc)
{
    ScoreScreen s;
    s.key(Qt::Key_Return, QStringLiteral("\r"));
    ASSERT_EQ(s.panel->selectedRecord(), 1);

    // Opened for record 1, with the score panel as its parent.
    ui::StatisticsForm form(s.ws, s.dialogs, 1, s.panel.get());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Statistics"));
    EXPECT_EQ(child<QGroupBox>(form, "totalsFrame")->title(), QStringLiteral("Enter Totals for the Round"));
    form.show();
    // The letter is dropped, so only the digit reaches the box.
    typeKeys(form.box(Statistics::Fairways), QStringLiteral("9a"));
    typeKeys(form.box(Statistics::Putts), QStringLiteral("31"));
    EXPECT_EQ(form.box(Statistics::Fairways)->text(), QStringLiteral("9"));
    form.saveButton()->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(s.ws.playerAt(1).fairways, 9);
    EXPECT_EQ(s.ws.playerAt(1).putts, 31);

    ui::StatisticsForm again(s.ws, s.dialogs, 1, s.panel.get());
    again.show();
    EXPECT_EQ(again.box(Statistics::Putts)->text(), QStringLiteral("31"));
    again.box(Statistics::Putts)->setText(QStringLiteral("40"));
    // Esc rejects the dialog, and the 40 typed into the box is never stored.
    pressKey(&again, Qt::Key_Escape);
    EXPECT_EQ(again.result(), QDialog::Rejected);
    EXPECT_EQ(s.ws.playerAt(1).putts, 31);
}
