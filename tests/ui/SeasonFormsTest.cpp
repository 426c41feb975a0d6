/*
 * Checks the season screens against one prepared club: the close-out tab of the player screen, the
 * handicap history editor, the statistics graph, and the main-screen menus that depend on the
 * settings. Season writes the settings and the course rating, then stores one player with five
 * history rounds, an index and a current card. Each test builds its form on that workspace, acts
 * on it through child widgets found by object name, and reads the results back from the scripted
 * dialogs and the stored player. The main-screen test also closes a modal graph from a zero-delay
 * timer.
 */
#include "ui/CloseOutForm.h"
#include "ui/HandicapHistoryForm.h"
#include "ui/MainScreenForm.h"
#include "ui/PlayerMaintenanceForm.h"
#include "ui/StatisticsGraphForm.h"

#include "tests/support/PlayerFile.h"
#include "tests/support/ScriptedPorts.h"
#include "tests/support/Widgets.h"

#include <QTimer>
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

namespace fairlog::ui {
namespace {

using test::child;

// A club with calculated handicaps and one scored player with a history of
// five differentials of 20.0 (men's rating 70.0 over slope 113).
struct Season : test::PlayerFile {
    Season()
    {
        test::uiApp();
        // Handicap calculation and statistics are both switched on here, so the close-out and the
        // menu tests have something to show.
        ws.settings.calc_handicaps = "Y";
        ws.settings.allow_stats = "Y";
        ws.settings.group_nines = "N";
        EXPECT_TRUE(ws.writeSettings());
        Course c = ws.courseAt(1);
        // Only rating slot 2 is set; the worked numbers below use this 70.0 with slope 113.
        c.men_ratings[2] = 70.0f;
        EXPECT_TRUE(ws.writeCourse(1, c));
        ws.readCourse(1);
        ws.loaded = true;
        addPlayer("ADAMS", "ALAN", 25);
        Player p = at(1);
        // Round i has score 90+i, differential 20+i and putts 30+i, so the five rounds hold 90–94,
        // 20–24 and 30–34.
        for (std::size_t i = 0; i < 5; ++i) {
            p.hist_scores[i] = static_cast<std::int16_t>(90 + i);
            p.hist_differentials[i] = 20.0f + static_cast<float>(i);
            p.hist_putts[i] = static_cast<std::int16_t>(30 + i);
            p.hist_dates[i] = "05-0" + std::to_string(i + 1) + "-26";
        }
        p.scores_posted = 5;
        p.esc_limit = 8;
        p.handicap_index = 22.0f;
        p.gross_hole_scores.fill(4);
        // The total of 72.5 is not the hole sum of 18 × 4 = 72; after the close-out the stored
        // round is expected to be 72.
        p.gross_total = 72.5;
        p.round_date = "06-14-26";
        EXPECT_TRUE(ws.writePlayer(1, p));
    }
};

TEST(SeasonForms, TheClearTabOfThePlayerScreen)
{
    Season s;
    PlayerMaintenanceForm form(s.ws, s.dialogs);
    form.showPlayer(1);
    EXPECT_EQ(form.logic().boxes.handicap, "25");
    // Clearing mode puts the close-out tab in front and disables the player buttons.
    form.openForClearing();
    auto* tab = child<CloseOutForm>(form, "closeOutTab");
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(form.tabs()->currentWidget(), tab);
    EXPECT_EQ(form.tabs()->tabText(form.tabs()->currentIndex()), QStringLiteral("&Clear"));
    EXPECT_EQ(child<QGroupBox>(form, "closeOutFrame")->title(),
              QStringLiteral("Reset for Next Tournament or Season"));
    // True only when all four player buttons are disabled.
    auto playerButtonsOff = [&form] {
        for (const char* name : {"addButton", "editButton", "clearButton", "deleteButton"})
            if (child<QPushButton>(form, name)->isEnabled())
                return false;
        return true;
    };
    EXPECT_TRUE(playerButtonsOff());
    // Still off on the player tabs in this mode.
    form.tabs()->setCurrentIndex(0);
    EXPECT_TRUE(playerButtonsOff());
    form.tabs()->setCurrentWidget(tab);

    auto* add = child<QCheckBox>(form, "addToSeason");
    auto* clear = child<QCheckBox>(form, "clearScores");
    auto* post = child<QCheckBox>(form, "updateHandicaps");
    auto* wipe = child<QCheckBox>(form, "clearSeason");
    EXPECT_EQ(add->text(), QStringLiteral("Add to Multi/Seasonal Total"));
    EXPECT_EQ(clear->text(), QStringLiteral("Clear All Current Scores"));
    EXPECT_EQ(post->text(), QStringLiteral("Update Handicaps/Stats"));
    EXPECT_EQ(wipe->text(), QStringLiteral("Clear Multi/&Seasonal Totals"));
    // "Update Handicaps/Stats" is enabled only while "Clear All Current Scores" is checked.
    EXPECT_FALSE(post->isEnabled());
    clear->click();
    EXPECT_TRUE(post->isEnabled());
    clear->click();
    EXPECT_FALSE(post->isEnabled());

    // Clear, post and add are checked, and the seasonal wipe is left off.
    clear->click();
    post->click();
    add->click();
    child<QPushButton>(form, "runCloseOut")->click();
    // A question comes first, then a summary. The scripted answer to the question lets the run go
    // ahead.
    EXPECT_EQ(s.dialogs.texts(),
              (std::vector<std::string>{"Be Sure to Print or Save Before Clearing!\nContinue?",
                                        "Done: 1 round stored, 1 posting, scores cleared"}));
    EXPECT_EQ(s.dialogs.shown.front().icon, Dialogs::Icon::Question);
    const Player p = s.at(1);
    EXPECT_EQ(p.rounds_stored, 1);
    EXPECT_DOUBLE_EQ(p.season_gross[0], 72.0);
    EXPECT_EQ(p.hist_scores[0], 72);
    EXPECT_DOUBLE_EQ(p.gross_total, 0);
    // Six scores: the best one, 2.0, makes the index 1.9 and the handicap 2.
    EXPECT_FLOAT_EQ(p.handicap_index, 1.9f);
    EXPECT_EQ(p.handicap, 2);
    // The boxes start over, and the player on screen shows the new handicap.
    for (auto* box : {add, clear, post, wipe})
        EXPECT_FALSE(box->isChecked());
    // The logic's box and the visible line edit must both pick up the recalculated handicap.
    EXPECT_EQ(form.logic().boxes.handicap, "2");
    EXPECT_EQ(child<QLineEdit>(form, "handicap")->text(), QStringLiteral("2"));
}

TEST(SeasonForms, TheHistoryScreenShowsAndEdits)
{
    Season s;
    s.addPlayer("BAKER", "BETH", 12);
    HandicapHistoryForm form(s.ws, s.dialogs);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Display/Edit Scores and Handicaps"));
    ASSERT_EQ(form.playerList()->count(), 2);
    EXPECT_TRUE(form.playerList()->item(0)->text().startsWith(QStringLiteral("ADAMS ALAN")));

    form.playerList()->setCurrentRow(0);
    QTableWidget* grid = form.grid();
    // The grid has 20 rows although only five history rounds are filled.
    EXPECT_EQ(grid->rowCount(), 20);
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), QStringLiteral("Differ"));
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("05-01-26"));
    // Row 4 holds the differential 20 + 4 = 24, and row 5 is past the posted rounds, so it is
    // blank.
    EXPECT_EQ(grid->item(4, 1)->text(), QStringLiteral("24"));
    EXPECT_EQ(grid->item(5, 2)->text(), QString());
    // The averages are (90+91+92+93+94) / 5 = 92 and (30+…+34) / 5 = 32.
    EXPECT_EQ(child<QLabel>(form, "averageScore")->text(), QStringLiteral("92"));
    EXPECT_EQ(child<QLabel>(form, "averagePutts")->text(), QStringLiteral("32"));
    EXPECT_EQ(child<QLabel>(form, "games")->text(), QStringLiteral("5"));
    EXPECT_EQ(child<QLabel>(form, "esc")->text(), QStringLiteral("8"));

    // Choosing a cell in row 1 loads that round, score 91 with putts 31, into the edit boxes.
    grid->setCurrentCell(1, 2);
    auto* score = child<QLineEdit>(form, "scoreBox");
    auto* putts = child<QLineEdit>(form, "puttsBox");
    EXPECT_EQ(score->text(), QStringLiteral("91"));
    EXPECT_EQ(putts->text(), QStringLiteral("31"));
    score->setText(QStringLiteral("80"));
    child<QPushButton>(form, "edit")->click();
    EXPECT_EQ(grid->item(1, 1)->text(), QStringLiteral("10"));
    EXPECT_EQ(s.at(1).hist_scores[1], 80);
    // The new differential, (80 − 70) × 113 / 113 = 10, is now the lowest of the five, and 9.6 is
    // 0.96 of it.
    EXPECT_FLOAT_EQ(s.at(1).handicap_index, 9.6f);

    // Sorting orders the rows by score, with 80 first and then 90. It only reorders the display,
    // so the edit that follows is refused.
    child<QPushButton>(form, "sort")->click();
    EXPECT_EQ(grid->item(0, 2)->text(), QStringLiteral("80"));
    EXPECT_EQ(grid->item(1, 2)->text(), QStringLiteral("90"));
    grid->setCurrentCell(0, 0);
    child<QPushButton>(form, "edit")->click();
    EXPECT_EQ(s.dialogs.lastText(), "Sorted for Display Only!\nChoose the Player Again Before Editing.");
}

TEST(SeasonForms, TheGraphSpinsThroughTheFiveSeries)
{
    test::uiApp();
    Player p;
    p.hist_differentials[0] = 12.5f;
    p.hist_differentials[1] = 13.5f;
    p.hist_differentials[2] = 9.0f;
    // Only the first three scores are set, and the rest of the array is zero.
    p.hist_scores = {85, 86, 81};
    p.hist_putts[0] = 31;
    // Points are plotted from the last posted round to the first and rounded half to even: 9.0 →
    // 9, 13.5 → 14, 12.5 → 12. The single putts value, 31 in round 0, therefore lands at x = 3.
    StatisticsGraphForm form(p, QStringLiteral("ADAMS ALAN"));
    EXPECT_EQ(form.caption(), QStringLiteral(" Differentials "));
    // The posted rounds only, no zeros before them.
    EXPECT_EQ(form.points(), (QList<QPointF>{QPointF(1, 9), QPointF(2, 14), QPointF(3, 12)}));
    EXPECT_EQ(form.note(), QString());
    // The axis must reach 0 and span the highest point.
    EXPECT_LE(form.axisLow(), 0.0);
    EXPECT_GE(form.axisHigh(), 14.0);

    // Down goes Differentials → Putts → Greens In Regulation. Up runs the other way, and Up is
    // also taken on the close button. Left steps down and Right steps up.
    child<QToolButton>(form, "spinDown")->click();
    EXPECT_EQ(form.caption(), QStringLiteral(" Number of Putts "));
    EXPECT_EQ(form.points().back(), QPointF(3, 31));
    child<QToolButton>(form, "spinDown")->click();
    EXPECT_EQ(form.note(), QStringLiteral("Greens In Regulation: none recorded in the 3 posted rounds"));
    child<QToolButton>(form, "spinUp")->click();
    test::pressKey(child<QPushButton>(form, "close"), Qt::Key_Up);
    EXPECT_EQ(form.caption(), QStringLiteral(" Differentials "));
    test::pressKey(&form, Qt::Key_Left);
    EXPECT_EQ(form.caption(), QStringLiteral(" Number of Putts "));
    test::pressKey(&form, Qt::Key_Right);
    EXPECT_EQ(form.caption(), QStringLiteral(" Differentials "));
    // Five steps up run through every series once and, from Differentials, end on Putts.
    for (const char* caption :
         {" Fairways Hit ", " Sand Saves ", " Greens In Regulation ", " Number of Putts "}) {
        child<QToolButton>(form, "spinUp")->click();
        EXPECT_EQ(form.caption(), QString::fromLatin1(caption));
    }
}

TEST(SeasonForms, AGraphWithoutPostedRoundsSaysSo)
{
    test::uiApp();
    const Player nobody;
    // A default Player has no posted rounds.
    StatisticsGraphForm form(nobody, QStringLiteral("NEW PLAYER"));
    EXPECT_TRUE(form.points().isEmpty());
    EXPECT_EQ(form.note(), QStringLiteral("No statistics posted yet"));
}

TEST(SeasonForms, TheMainScreenOffersTheSeasonBySettings)
{
    Season s;
    test::ScriptedRandom random;
    test::FixedClock clock;
    test::FixedMailAccount mail;
    // With no file loaded, all three openers stop at the same message.
    s.ws.loaded = false;
    MainScreenForm window(s.ws, Services{s.dialogs, random, clock, mail});
    window.openClearScores();
    window.openHandicapHistory();
    window.openStatisticsGraph();
    EXPECT_EQ(s.dialogs.texts(), std::vector<std::string>(3, "Load a Tournament File First!"));
    s.ws.loaded = true;
    window.refresh();
    // The player the list highlights is the one in sight: the graph opens
    // for him, no "Select a Player".
    QString opened;
    // openStatisticsGraph() opens a modal window that blocks; this zero-delay timer runs inside
    // its event loop, records the title and closes it so the call can return.
    QTimer::singleShot(0, [&opened] {
        if (QWidget* graph = QApplication::activeModalWidget()) {
            opened = graph->windowTitle();
            graph->close();
        }
    });
    window.openStatisticsGraph();
    EXPECT_EQ(opened, QStringLiteral("Player Statistics - ADAMS ALAN"));
    // The last message is still the earlier one, so opening the graph raised no "Select a Player".
    EXPECT_EQ(s.dialogs.lastText(), "Load a Tournament File First!");

    auto* clearScores = child<QAction>(window, "clearScoresAction");
    auto* handicaps = child<QMenu>(window, "handicapsMenu");
    auto* statistics = child<QMenu>(window, "statisticsMenu");
    ASSERT_TRUE(clearScores && handicaps && statistics);
    EXPECT_EQ(clearScores->text(), QStringLiteral("&Clear Tournament Scores"));
    EXPECT_EQ(handicaps->title(), QStringLiteral("&Player Handicaps"));
    EXPECT_EQ(statistics->title(), QStringLiteral("Player &Statistics"));
    // Shown in their menus by the settings.
    auto visibleIn = [&](const char* menu, QAction* item) {
        return child<QMenu>(window, menu)->actions().contains(item) && item->isVisible();
    };
    EXPECT_TRUE(visibleIn("tournamentMenu", clearScores));
    EXPECT_TRUE(visibleIn("playersMenu", handicaps->menuAction()));
    EXPECT_TRUE(visibleIn("playersMenu", statistics->menuAction()));
    // Both flags are turned off, and the two sub-menus should hide after refresh().
    s.ws.settings.calc_handicaps = "N";
    s.ws.settings.allow_stats = "N";
    window.refresh();
    EXPECT_FALSE(visibleIn("playersMenu", handicaps->menuAction()));
    EXPECT_FALSE(visibleIn("playersMenu", statistics->menuAction()));
}

} // namespace
} // namespace fairlog::ui
