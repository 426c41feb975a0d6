/*
 * Drives the player listing selection screen, the rules reference screen and the main screen's
 * listing menus through their widgets. The Screen fixture builds a listing club with two indexed
 * players, then the form in a chosen mode. Its shown() helper reports five control visibilities as
 * one array, so each step compares them together. Tests change list rows and radio buttons, type
 * into filtered boxes, and check which controls appear, what continuing displays, and which
 * commands refuse before a file is loaded.
 */
#include "ui/ListingSelectionForm.h"

#include "tests/listings/ListingsFixture.h"
#include "tests/support/ScriptedPorts.h"
#include "tests/support/Widgets.h"
#include "ui/DisplayForm.h"
#include "ui/FilteredLineEdit.h"
#include "ui/MainScreenForm.h"
#include "ui/RulesReferenceForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>
#include <gtest/gtest.h>

namespace fairlog::ui {
namespace {

struct Screen : test::ListingClub {
    std::unique_ptr<ListingSelectionForm> form;

    explicit Screen(ListingMode mode)
    {
        test::uiApp();
        // Only SMITH is given flight 2, which is why the flight 2 listing below finds one player.
        add({.last = "SMITH", .first = "JOHN", .flight = 2, .handicap = 12, .group = 1});
        add({.last = "ADAMS", .first = "ANNE", .handicap = 5, .group = 1, .position = 2});
        // Called after both adds and before the form is made, so the form starts from the full set
        // of players.
        index();
        form = std::make_unique<ListingSelectionForm>(ws, dialogs, clock, mode);
    }
    template <class W>
    W* child(const char* name) const
    {
        return test::child<W>(*form, name);
    }
    QListWidget* list(const char* name) const { return child<QListWidget>(name); }
    // Which of the switchable controls show: flight box, search, label sizes,
    // double space, destination.
    std::array<bool, 5> shown() const
    {
        // The order is fixed (flight, search, sizes, double space, destination) and every expected
        // array below follows it.
        return {child<QWidget>("flight")->isVisible(), child<QWidget>("search")->isVisible(),
                child<QWidget>("sizes")->isVisible(), child<QWidget>("doubleSpace")->isVisible(),
                child<QWidget>("destination")->isVisible()};
    }
};

TEST(ListingSelectionForm, ControlsFollowTheChoicesInListingMode)
{
    Screen s(ListingMode::Listing);
    test::showActive(*s.form);
    EXPECT_EQ(s.form->windowTitle(), QStringLiteral("Selection"));
    ASSERT_EQ(s.list("selections")->count(), 4);
    EXPECT_EQ(s.list("selections")->item(3)->text(), QStringLiteral("All Flights"));
    EXPECT_EQ(s.list("kinds")->item(2)->text(), QStringLiteral("Mailing Labels "));
    // The selection list opens on row 1.
    EXPECT_EQ(s.list("selections")->currentRow(), 1) << "Sort All";
    EXPECT_TRUE(s.child<QRadioButton>("toDisplay")->isChecked());
    // In display mode with Sort All, only the destination group shows.
    EXPECT_EQ(s.shown(), (std::array<bool, 5>{false, false, false, false, true}));

    s.list("selections")->setCurrentRow(0); // Sort by Flight
    EXPECT_EQ(s.shown(), (std::array<bool, 5>{true, false, false, false, true}));
    s.child<QRadioButton>("toPrint")->click();
    // Switching to print adds the double-space choice, and the flight box stays for Sort by
    // Flight.
    EXPECT_EQ(s.shown(), (std::array<bool, 5>{true, false, false, true, true}));

    s.list("selections")->setCurrentRow(2); // Single Player
    s.list("kinds")->setCurrentRow(3);      // Handicap Labels
    EXPECT_EQ(s.shown(), (std::array<bool, 5>{false, true, true, false, true}));
    // The inch sizes, then the A4 sheets; the list starts on the printer's paper.
    EXPECT_EQ(s.list("sizes")->currentRow(), ui::ListingSelectionForm::paperIsA4() ? 7 : 0);
    EXPECT_EQ(s.list("sizes")->item(3)->text(), QStringLiteral("2.6\"x1\"x3 Page"));
    ASSERT_EQ(s.list("sizes")->count(), 10);
    EXPECT_EQ(s.list("sizes")->item(7)->text(), QStringLiteral("63.5 x 38.1 mm x3 A4 (21)"));
    EXPECT_EQ(s.list("sizes")->item(8)->text(), QStringLiteral("99.1 x 38.1 mm x2 A4 (14)"));
    EXPECT_EQ(s.list("sizes")->item(9)->text(), QStringLiteral("99.1 x 33.9 mm x2 A4 (16)"));

    // A label kind keeps "&Print", whatever is clicked.
    s.child<QRadioButton>("toDisplay")->click();
    // Clicking display is undone while a label kind is chosen, and logic().printing() agrees with
    // the buttons.
    EXPECT_TRUE(s.child<QRadioButton>("toPrint")->isChecked());
    EXPECT_TRUE(s.form->logic().printing());
}

TEST(ListingSelectionForm, HandicapModePrintsAndSearchesForTheSinglePlayer)
{
    Screen s(ListingMode::Handicap);
    test::showActive(*s.form);
    EXPECT_EQ(s.list("selections")->count(), 3);
    EXPECT_EQ(s.list("kinds")->item(4)->text(), QStringLiteral("Stats Only"));
    // Handicap mode hides all five controls, destination included.
    EXPECT_EQ(s.shown(), (std::array<bool, 5>{false, false, false, false, false}));

    s.list("selections")->setCurrentRow(2);
    EXPECT_EQ(s.shown(), (std::array<bool, 5>{false, true, false, false, false}));
    auto* search = s.child<FilteredLineEdit>("search");
    test::focusOn(search);
    test::typeKeys(search, QStringLiteral("smi"));
    // The search box turns letters to capitals as they are typed.
    EXPECT_EQ(search->text(), QStringLiteral("SMI")) << "capitals as typed";
    test::pressKey(search, Qt::Key_Return);
    QListWidget* players = s.list("players");
    ASSERT_EQ(players->count(), 1);
    EXPECT_EQ(players->item(0)->text(), QStringLiteral("SMITH JOHN        "));
    // Return in the search box runs the search and moves focus to the results; Return there writes
    // the chosen record number back into the search box.
    EXPECT_EQ(QApplication::focusWidget(), players);
    test::pressKey(players, Qt::Key_Return);
    EXPECT_EQ(search->text(), QStringLiteral("1")) << "the record number of the player chosen";
    EXPECT_EQ(s.form->logic().chosenPlayer(), 1);
}

TEST(ListingSelectionForm, ContinueShowsTheListingBesideTheScreen)
{
    Screen s(ListingMode::Listing);
    test::showActive(*s.form);
    bool started = false;
    QObject::connect(s.form.get(), &ListingSelectionForm::runStarted, [&started] { started = true; });

    // Flight box blank: refused, but the main screen has stepped aside.
    s.list("selections")->setCurrentRow(0);
    s.child<QPushButton>("continue")->click();
    // runStarted fires even when the run is then refused for a blank flight box.
    EXPECT_TRUE(started);
    EXPECT_EQ(s.dialogs.texts(), std::vector<std::string>{"No Flight Entered"});

    test::typeKeys(s.child<FilteredLineEdit>("flight"), QStringLiteral("x2"));
    // The flight box keeps digits only and drops the x.
    EXPECT_EQ(s.child<FilteredLineEdit>("flight")->text(), QStringLiteral("2")) << "digits only";
    s.child<QPushButton>("continue")->click();
    ASSERT_NE(s.form->display(), nullptr);
    EXPECT_TRUE(s.form->display()->isVisible());
    EXPECT_TRUE(s.form->isVisible()) << "the selection stays open behind the Display screen";
    QTableWidget* grid = s.form->display()->table();
    EXPECT_EQ(grid->item(0, 2)->text(), QStringLiteral("2 SMITH JOHN        "));
    // The second row carries the count of players listed, here one.
    EXPECT_EQ(grid->item(1, 2)->text(), QStringLiteral("Total - 1  "));

    s.child<QPushButton>("exit")->click();
    EXPECT_FALSE(s.form->isVisible());
    // Exit hides the selection screen and its display together.
    EXPECT_FALSE(s.form->display()->isVisible());
}

TEST(RulesReferenceForm, SpinsThroughTheCategoriesBothWays)
{
    test::uiApp();
    auto form = std::make_unique<RulesReferenceForm>(true);
    test::showActive(*form);
    auto* title = form->findChild<QLabel*>(QStringLiteral("title"));
    auto* list = form->findChild<QListWidget*>(QStringLiteral("rules"));
    ASSERT_TRUE(title && list);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Golf Rules and Penalties"));
    EXPECT_EQ(title->text(), QStringLiteral("Golf Equipment"));
    EXPECT_EQ(list->count(), 23);
    EXPECT_EQ(list->item(4)->text(), QStringLiteral("  Match Play : Loss of hole up to 2 maximum"));
    EXPECT_TRUE(list->font().bold());

    // spinDown and the Right key move opposite ways. Down goes from Golf Equipment to Cardinal
    // Rule on Rules, Right brings it back, and spinUp then moves one further to On the Tee.
    form->findChild<QToolButton*>(QStringLiteral("spinDown"))->click();
    EXPECT_EQ(title->text(), QStringLiteral("Cardinal Rule on Rules"));
    EXPECT_EQ(list->count(), 5);
    test::pressKey(list, Qt::Key_Right);
    EXPECT_EQ(title->text(), QStringLiteral("Golf Equipment"));
    form->findChild<QToolButton*>(QStringLiteral("spinUp"))->click();
    EXPECT_EQ(title->text(), QStringLiteral("On the Tee "));

    form->findChild<QPushButton*>(QStringLiteral("close"))->click();
    EXPECT_FALSE(form->isVisible());
    // A new form starts at Golf Equipment again, not at the category shown last.
    RulesReferenceForm again(true);
    EXPECT_EQ(again.findChild<QLabel*>(QStringLiteral("title"))->text(), QStringLiteral("Golf Equipment"));
}

TEST(MainScreenFormListings, MenusAndTheirGuards)
{
    test::uiApp();
    test::TempDir dir;
    Workspace ws{dir.path()};
    // start_load runs on an empty temporary folder and loaded is never set, which the last checks
    // depend on.
    start_load(ws);
    ws.settings.calc_handicaps = "N";
    ws.settings.allow_stats = "N";
    test::ScriptedDialogs dialogs;
    test::ScriptedRandom random;
    test::FixedClock clock;
    test::FixedMailAccount mail;
    MainScreenForm window(ws, Services{dialogs, random, clock, mail});

    auto* tournament = test::child<QMenu>(window, "tournamentMenu");
    auto* players = test::child<QMenu>(window, "playersMenu");
    auto* rules = test::child<QAction>(window, "rulesOfGolfAction");
    auto* listings = test::child<QAction>(window, "playerListingsAction");
    auto* handicaps = test::child<QMenu>(window, "handicapsMenu");
    auto* statistics = test::child<QMenu>(window, "statisticsMenu");
    ASSERT_TRUE(tournament && players && rules && listings && handicaps && statistics);
    EXPECT_TRUE(tournament->actions().contains(rules));
    EXPECT_EQ(rules->text(), QStringLiteral("&Rules of Golf"));
    EXPECT_TRUE(players->actions().contains(listings));
    EXPECT_EQ(listings->text(), QStringLiteral("&Display/Print Player Listings"));
    EXPECT_TRUE(players->actions().contains(handicaps->menuAction()));
    EXPECT_TRUE(players->actions().contains(statistics->menuAction()));
    EXPECT_EQ(handicaps->title(), QStringLiteral("&Player Handicaps"));
    EXPECT_EQ(statistics->title(), QStringLiteral("Player &Statistics"));
    EXPECT_EQ(handicaps->actions().back(), test::child<QAction>(window, "printHandicapsAction"));
    EXPECT_EQ(statistics->actions().back(), test::child<QAction>(window, "printStatisticsAction"));
    EXPECT_EQ(handicaps->actions().back()->text(), QStringLiteral("&Print Handicaps"));
    EXPECT_EQ(statistics->actions().back()->text(), QStringLiteral("&Print Statistics"));
    // With calc_handicaps and allow_stats at "N" both submenus are hidden; setting them to "Y" and
    // calling refresh() shows them.
    EXPECT_FALSE(handicaps->menuAction()->isVisible());
    EXPECT_FALSE(statistics->menuAction()->isVisible());
    ws.settings.calc_handicaps = "Y";
    ws.settings.allow_stats = "Y";
    window.refresh();
    EXPECT_TRUE(handicaps->menuAction()->isVisible());
    EXPECT_TRUE(statistics->menuAction()->isVisible());

    // Without a loaded file the commands refuse before any screen opens.
    window.openPlayerListings();
    window.openHandicapPrintouts();
    EXPECT_EQ(dialogs.texts(),
              (std::vector<std::string>{"Load a Tournament File First!", "Load a Tournament File First!"}));
}

} // namespace
} // namespace fairlog::ui
