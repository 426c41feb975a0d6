/*
 * Exercises the main score-entry window over a temporary workspace with scripted dialogs, random
 * source, clock and mail account. Hub builds the window, and loadClub adds an eighteen-hole par-4
 * course and opens a tournament file with one player. It then rebuilds the indexes and refreshes.
 * The tests cover captions and menus, refusals with nothing loaded, and modal screens over the
 * main window. They also cover the unsaved-card prompt, live phone holes, saves reaching the list
 * and leaderboard, per-hole par marks, and the welcome steps and toolbar.
 */
#include "ui/MainScreenForm.h"
#include "data/HeadlessDialogs.h"
#include "data/Startup.h"
#include "data/Workspace.h"
#include "live/LiveServer.h"
#include "scoring/HoleEntry.h"
#include "ui/LiveScoringForm.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedPorts.h"
#include "tests/support/TempDir.h"
#include "tests/support/Widgets.h"

#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include "data/Indexes.h"
#include "tests/support/Players.h"

#include "ui/DisplayForm.h"
#include "ui/FilteredLineEdit.h"
#include "ui/LeaderboardPanel.h"
#include "ui/ScoreEntryForm.h"
#include <QTableView>
#include <QToolBar>
#include <functional>
#include <tuple>

using namespace fairlog;
using namespace fairlog::test;

namespace {

// Members are built in declaration order: the temp dir before the workspace that uses its path,
// and the services before the window made from them. The window, declared last, is destroyed
// first.
struct Hub {
    TempDir dir;
    Workspace ws{dir.path()};
    ScriptedDialogs dialogs;
    ScriptedRandom random;
    FixedClock clock;
    FixedMailAccount mail;
    std::unique_ptr<ui::MainScreenForm> window;

    Hub()
    {
        uiApp();
        start_load(ws);
        ws.settings.organisation_name = organisationCodes("Élan Golf Club");
        window = std::make_unique<ui::MainScreenForm>(ws, ui::Services{dialogs, random, clock, mail});
    }

    // A course, "CLUB.TNT" with one player, loaded as the tournament screen leaves it.
    void loadClub()
    {
        Course c;
        c.course_name = "LAKES";
        // Every hole is par 4 with handicap index h + 1, so par totals 72 and hole 1 takes strokes
        // first; the later to-par figures rest on this.
        for (std::size_t h = 0; h < 18; ++h) {
            c.men_pars[h] = c.ladies_pars[h] = 4;
            c.men_hcp_holes[h] = c.ladies_hcp_holes[h] = static_cast<std::int16_t>(h + 1);
        }
        EXPECT_TRUE(ws.appendCourse(c));
        EXPECT_TRUE(ws.openTournamentFile("CLUB.TNT"));
        EXPECT_TRUE(ws.appendPlayer(
            makePlayer({.last = "Abbott", .first = "Alan", .handicap = 10, .flight = 1, .course = 1})));
        ws.courseNumber = 1;
        ws.loaded = true;
        // Indexes are rebuilt after the player is added, so the refreshed window can list him.
        EXPECT_TRUE(build_indexes(ws));
        window->refresh();
    }

    // What the main screen looked like while the screen on top was open.
    struct Seen {
        QString screen;
        // parented is true only when the screen on top is a direct child of the main window.
        bool parented = false;
        bool mainVisible = false;
        // The enabled flags start true, so if the check never runs, the EXPECT_FALSE tests on them
        // fail rather than pass.
        bool contentsEnabled = true;
        bool menusEnabled = true;
    };

    // Runs `open`, looks at the screen on top once it shows, then lets `leave` close it.
    Seen whileOnTop(const std::function<void()>& open, const std::function<void(QWidget*)>& leave)
    {
        Seen seen;
        // A zero-delay single shot runs on the next event pass, which happens inside the modal
        // loop that open() enters, so the screen on top is already active. leave must close that
        // screen for open() to return. seen is captured by reference and is filled before open()
        // returns.
        QTimer::singleShot(0, window.get(), [&] {
            QWidget* top = QApplication::activeModalWidget();
            ASSERT_NE(top, nullptr);
            seen.screen = top->windowTitle();
            seen.parented = top->parentWidget() == window.get();
            seen.mainVisible = window->isVisible();
            seen.contentsEnabled = window->centralWidget()->isEnabled();
            seen.menusEnabled = window->menuBar()->isEnabled();
            leave(top);
        });
        open();
        return seen;
    }
};

} // namespace

TEST(MainScreenForm, ShowsTheCaptionAndTheOrganisation)
{
    Hub hub;
    EXPECT_EQ(hub.window->windowTitle(), QStringLiteral("Fairlog - Score Entry"));
    EXPECT_EQ(hub.window->titlePanel()->text(), QStringLiteral("Élan Golf Club"));
    // Each pair is an action's object name and its expected caption, with the ampersand marking
    // the mnemonic letter.
    const std::pair<const char*, const char*> commands[] = {
        {"selectTournamentFileAction", "&Select Tournament File"},
        {"sortedScoresAction", "&Display/Print Sorted Scores"},
        {"playersAction", "&Add-Edit Players/Flights/Handicaps"},
        {"competitionStatusAction", "&Change Players Competition Status"},
        {"defaultSettingsAction", "&Default Settings"},
        {"courseSettingsAction", "&Course Settings"},
        {"aboutAction", "&About Fairlog"},
        {"displayHandicapsAction", "&Display Handicaps"},
        {"displayStatisticsAction", "&Display Statistics"},
        {"emailMessagingAction", "Email Messaging"},
        {"ftpTransferAction", "FTP File Transfer"},
        {"saveFilesAction", "&Save Files"},
        {"restoreFilesAction", "&Restore Files"},
        {"helpAction", "&Help"},
        {"exitAction", "E&xit"},
    };
    for (const auto& [name, caption] : commands) {
        auto* action = hub.window->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        EXPECT_EQ(action->text(), QString::fromUtf8(caption));
    }
    EXPECT_EQ(child<QMenu>(*hub.window, "setupMenu")->title(), QStringLiteral("&Setup"));

    // The menu bar in its order.
    QStringList bar;
    // A menu is named by its menu's object name and a plain action by its own, so help and exit
    // appear as bare commands at the end.
    for (QAction* a : hub.window->menuBar()->actions())
        bar << (a->menu() ? a->menu()->objectName() : a->objectName());
    EXPECT_EQ(bar, (QStringList{QStringLiteral("tournamentMenu"), QStringLiteral("playersMenu"),
                                QStringLiteral("setupMenu"), QStringLiteral("communicationMenu"),
                                QStringLiteral("backupMenu"), QStringLiteral("helpAction"),
                                QStringLiteral("exitAction")}));
}

TEST(MainScreenForm, ScreensThatNeedAFileOrACourseRefuse)
{
    Hub hub;
    hub.window->openPlayers();
    hub.window->openCompetitionStatus();
    hub.window->openTournamentFiles();
    // The texts come in call order: players and competition status both need a file, while the
    // tournament file screen needs a course first.
    EXPECT_EQ(hub.dialogs.texts(),
              (std::vector<std::string>{"Load a Tournament File First!", "Load a Tournament File First!",
                                        "Enter Course Rating First"}));
}

TEST(MainScreenForm, CaptionsOfFileAndCourse)
{
    // The file's own name, not "Club.tnt".
    EXPECT_EQ(ui::tournamentCaption("CLUB.TNT"), QStringLiteral("CLUB.TNT"));
    EXPECT_EQ(ui::tournamentCaption("SPRING 2.TNT"), QStringLiteral("SPRING 2.TNT"));
    // Course captions capitalise each word and keep the double space, and an empty name gives a
    // null QString.
    EXPECT_EQ(ui::courseCaption("PINE VALLEY  BLUE tees"), QStringLiteral("Pine Valley  Blue Tees"));
    EXPECT_EQ(ui::courseCaption(""), QString());
}

TEST(MainScreenForm, ScreensOpenOverTheMainScreenWhichStaysInSightButOutOfUse)
{
    Hub hub;
    hub.loadClub();
    hub.window->show();
    // Rejecting closes each screen without changes and lets open() return.
    const auto close = [](QWidget* top) { qobject_cast<QDialog*>(top)->reject(); };
    const std::pair<QString, std::function<void()>> screens[] = {
        {QStringLiteral("Ratings, Pars & Handicap Holes"), [&] { hub.window->openCourseSettings(); }},
        {QStringLiteral("Add/Edit Tournament Players"), [&] { hub.window->openPlayers(); }},
        {QStringLiteral("Select Tournament File"), [&] { hub.window->openTournamentFiles(); }},
    };
    for (const auto& [title, open] : screens) {
        const Hub::Seen seen = hub.whileOnTop(open, close);
        EXPECT_EQ(seen.screen, title);
        EXPECT_TRUE(seen.parented) << title.toStdString();
        EXPECT_TRUE(seen.mainVisible) << title.toStdString();
        EXPECT_FALSE(seen.contentsEnabled) << title.toStdString();
        EXPECT_FALSE(seen.menusEnabled) << title.toStdString();
        // Once a screen has closed, the contents and menus are enabled again.
        EXPECT_TRUE(hub.window->centralWidget()->isEnabled());
        EXPECT_TRUE(hub.window->menuBar()->isEnabled());
    }

    // The results: running a selection onto the Display grid leaves the main
    // screen where it is, behind the chooser and the grid.
    bool visibleWithGrid = false;
    const Hub::Seen chooser = hub.whileOnTop([&] { hub.window->openResults(); },
                                             [&](QWidget* top) {
                                                 // Continue runs the selection and places a
                                                 // DisplayForm under the chooser while both stay
                                                 // open.
                                                 test::child<QPushButton>(*top, "continueButton")->click();
                                                 auto* grid = top->findChild<ui::DisplayForm*>();
                                                 visibleWithGrid =
                                                     grid && grid->isVisible() && hub.window->isVisible();
                                                 qobject_cast<QDialog*>(top)->reject();
                                             });
    // The trailing space belongs to the expected title.
    EXPECT_EQ(chooser.screen, QStringLiteral("Select Tournament Sort "));
    EXPECT_TRUE(visibleWithGrid);
}

TEST(MainScreenForm, ClosingWithAnUnsavedCardAsksFirst)
{
    Hub hub;
    hub.loadClub();
    hub.window->show();
    ui::ScoreEntryForm* scores = hub.window->scorePanel();
    // Selecting, refreshing and selecting again leaves record 1 on the card. A 4 typed on hole 1
    // then makes the card dirty.
    ASSERT_TRUE(scores->logic().selectRecord(1));
    scores->refresh();
    ASSERT_TRUE(scores->logic().selectRecord(1));
    test::focusOn(scores->holeBox(1));
    test::typeOnFocus(QStringLiteral("4"));
    ASSERT_TRUE(scores->logic().dirty());

    // A Cancel answer to "Save Entries?" keeps the window open. The zero gross total and the
    // still-open file show that nothing was saved or closed.
    hub.dialogs.answers = {Dialogs::Answer::Cancel};
    EXPECT_FALSE(hub.window->close());
    EXPECT_TRUE(hub.window->isVisible());
    EXPECT_EQ(hub.dialogs.lastText(), "Save Entries?");
    EXPECT_EQ(hub.ws.playerAt(1).gross_total, 0);
    EXPECT_TRUE(hub.ws.hasTournamentFile());
}

namespace {

// A phone's hole reaches the card on the main screen through the live
// server's one notification; the window stops with another file.
TEST(MainScreenLive, ThePhonesHoleReachesTheCardShownAndTheServerFollowsTheFile)
{
    Hub hub;
    hub.loadClub();
    Player p = hub.ws.playerAt(1);
    // Group 1, position 1 gives the player a live group before the live form opens.
    p.group_number = 1;
    p.group_position = 1;
    ASSERT_TRUE(hub.ws.writePlayer(1, p));
    hub.window->openLiveScoring();
    ui::LiveScoringForm* live = hub.window->liveScoring();
    ASSERT_NE(live, nullptr);
    EXPECT_TRUE(live->isVisible());
    LiveServer& server = live->logic().server();
    // Port 0 takes any free port, and an empty string from start means the server is listening.
    ASSERT_EQ(server.start({.bind = "127.0.0.1", .port = 0, .certFile = {}, .keyFile = {}}), "");

    ui::ScoreEntryForm* scores = hub.window->scorePanel();
    ASSERT_TRUE(scores->logic().selectRecord(1));
    // The two Cancel answers serve any prompts enterHole raises, apart from the hub's scripted
    // dialogs.
    HeadlessDialogs quiet({Dialogs::Answer::Cancel, Dialogs::Answer::Cancel});
    // This writes 5 on hole 2 for record 1 straight into the workspace; the cardChanged signal is
    // what brings it onto the card shown.
    ASSERT_TRUE(enterHole(hub.ws, hub.ws.courseAt(1), 1, 2, 5, quiet, hub.clock));
    emit server.cardChanged(1);
    EXPECT_EQ(scores->holeBox(2)->text(), QStringLiteral("5"));

    // Another tournament file: the server stops.
    hub.ws.tournamentName = "OTHER.TNT";
    // A different tournament name plus a refresh is enough to stop the server.
    hub.window->refresh();
    EXPECT_FALSE(server.running());
}

} // namespace

namespace {

// Three men in flight 1 (handicaps 10, 0, 4) and a lady in flight 2.
void fourPlayers(Hub& hub)
{
    hub.loadClub();
    Player abbott = hub.ws.playerAt(1);
    // Abbott, made by loadClub, is put in competition like the three players added below.
    abbott.in_competition = "Y";
    EXPECT_TRUE(hub.ws.writePlayer(1, abbott));
    for (auto [last, handicap, flight] : {std::tuple{"Baker", 0, 1}, std::tuple{"Cole", 4, 1}, std::tuple{"Dunn", 8, 2}})
        EXPECT_TRUE(hub.ws.appendPlayer(makePlayer({.last = last, .first = "Bo", .handicap = handicap,
                                                    .flight = flight, .course = 1, .inCompetition = "Y"})));
    EXPECT_TRUE(build_indexes(hub.ws));
    hub.window->refresh();
    hub.window->show();
    // Lets the show finish before any keys are sent.
    QApplication::processEvents();
}

// Keys a card for the player on the highlighted row: Enter, the holes, Enter on "Sa&ve".
void keyCard(ui::ScoreEntryForm* scores, const QString& holes)
{
    // The first Enter opens the highlighted player's card, and each typed digit fills one hole in
    // turn. The last Enter lands on Save, and processEvents finishes the work the save queued.
    test::focusOn(scores->playerList());
    test::pressOnFocus(Qt::Key_Return, QStringLiteral("\r"));
    test::typeOnFocus(holes);
    test::pressOnFocus(Qt::Key_Return, QStringLiteral("\r"));
    QApplication::processEvents();
}

} // namespace

TEST(MainScreenForm, SavesShowInTheListTheStatusLineAndTheLeaderboard)
{
    Hub hub;
    fourPlayers(hub);
    ui::ScoreEntryForm* scores = hub.window->scorePanel();
    ui::LeaderboardPanel* board = hub.window->leaderboard();
    EXPECT_TRUE(scores->isVisible());
    // With a file and players loaded, the score panel replaces the welcome panel.
    EXPECT_FALSE(hub.window->welcomePanel()->isVisible());
    // The list reads Abbott, Baker, Cole, Dunn.
    keyCard(scores, QStringLiteral("444444444444444445")); // Abbott 73, net 62
    EXPECT_EQ(hub.window->statusLine()->text(), QStringLiteral("Saved: Alan Abbott 73 / net 62"));
    // The saved score beside the name; the record number still rides at the far end.
    EXPECT_EQ(scores->rowText(0).left(32), QStringLiteral("Abbott Alan").leftJustified(28) + QStringLiteral("  73"));
    EXPECT_EQ(scores->rowText(1).left(32), QStringLiteral("Baker Bo").leftJustified(32));
    // The record number follows a run of 50 spaces at the row's end.
    EXPECT_TRUE(scores->rowText(1).endsWith(QString(50, QLatin1Char(' ')) + QStringLiteral(" 2")));
    // The card header moved on with the highlight to Baker; the cursor is on the list.
    EXPECT_EQ(scores->selectedRecord(), 2);
    // After a save the highlight moves to the next row, Baker, and focus returns to the list.
    EXPECT_TRUE(scores->namePanel()->text().startsWith(QStringLiteral("Baker Bo")));
    EXPECT_EQ(QApplication::focusWidget(), scores->playerList());

    // Nine threes make 27, and the 4 begins hole 10 on its own.
    keyCard(scores, QStringLiteral("3333333334")); // Baker: a front nine, then hole 10 only
    // Hole 10 begun, the back nine not: the save is refused with a beep on hole 11.
    EXPECT_EQ(QApplication::focusWidget(), scores->holeBox(11));
    test::focusOn(scores->holeBox(10));
    // Clearing hole 10 leaves only the front nine. It saves as 27, which is 9 under that nine's
    // par of 36, and Baker's handicap of 0 makes net equal to gross.
    test::pressOnFocus(Qt::Key_Backspace);
    test::focusOn(scores->saveButton());
    scores->saveButton()->click();
    QApplication::processEvents();
    EXPECT_EQ(hub.window->statusLine()->text(), QStringLiteral("Saved: Bo Baker 27 / net 27"));

    board->refreshNow();
    // Flight 1 of the player shown (Cole), gross and net, Baker's short card after the full one.
    EXPECT_EQ(board->title()->text(), QStringLiteral("Leaderboard: Flight 1"));
    // Each row reads rank, name, holes played (F when finished), to-par and total. Abbott's 73 is
    // +1 against 72 and his net 62 is -10, and the nine-hole card ranks after the full one.
    EXPECT_EQ(board->rows(BoardView::Gross),
              (QStringList{QStringLiteral("1|Alan Abbott|F|+1|73"), QStringLiteral("2|Bo Baker (9 HOLES)|9|-9|27")}));
    EXPECT_EQ(board->rows(BoardView::Net),
              (QStringList{QStringLiteral("1|Alan Abbott|F|-10|62"), QStringLiteral("2|Bo Baker (9 HOLES)|9|-9|27")}));

    // A phone's hole for Dunn (flight 2) moves the board once he is shown.
    Player p = hub.ws.playerAt(4);
    p.group_number = 1;
    // Dunn is given a group before a hole is entered for him.
    ASSERT_TRUE(hub.ws.writePlayer(4, p));
    HeadlessDialogs quiet({Dialogs::Answer::Cancel, Dialogs::Answer::Cancel});
    ASSERT_TRUE(enterHole(hub.ws, hub.ws.courseAt(1), 4, 1, 3, quiet, hub.clock));
    // The hole was written behind the screen. These two calls bring it to Dunn's list row and
    // card, and the board follows the shown player into flight 2.
    scores->changedFromCourse(4);
    scores->openCard(4);
    board->refreshNow();
    EXPECT_EQ(board->title()->text(), QStringLiteral("Leaderboard: Flight 2"));
    EXPECT_EQ(board->rows(BoardView::Gross), (QStringList{QStringLiteral("1|Bo Dunn (1 HOLE)|1|-1|3")}));
    // Dunn's 3 is right-aligned in the same four columns.
    EXPECT_EQ(scores->rowText(3).left(32), QStringLiteral("Dunn Bo").leftJustified(28) + QStringLiteral("   3"));

    // A click on a row opens that card.
    board->refreshNow();
    // Cole's card shows flight 1 again, so gross row 1 is Baker.
    scores->openCard(3);
    board->refreshNow();
    // Emitting clicked on that model index acts as a click on Baker's row, which opens record 2,
    // whose hole 1 holds 3.
    emit board->grossTable()->clicked(board->grossTable()->model()->index(1, 1));
    EXPECT_EQ(scores->selectedRecord(), 2);
    EXPECT_EQ(scores->holeBox(1)->text(), QStringLiteral("3"));
}

TEST(MainScreenForm, TheCardMarksEachHoleAgainstParWithStrokeDots)
{
    Hub hub;
    fourPlayers(hub);
    ui::ScoreEntryForm* scores = hub.window->scorePanel();
    scores->openCard(1); // Abbott, 10: two strokes on hole 1, one on each other of the front nine and on 10
    EXPECT_EQ(scores->strokeDots(1)->text(), QStringLiteral("\u25CF\u25CF"));
    EXPECT_EQ(scores->strokeDots(10)->text(), QStringLiteral("\u25CF"));
    EXPECT_EQ(scores->strokeDots(11)->text(), QString());
    test::focusOn(scores->holeBox(1));
    // Par 4 everywhere: eagle, birdie, par, bogey, double bogey, worse.
    test::typeOnFocus(QStringLiteral("234568"));
    // A score four over par still carries the "double" mark, and the empty hole 7 carries none.
    const char* marks[] = {"eagle", "birdie", "par", "bogey", "double", "double", ""};
    for (int h = 1; h <= 7; ++h)
        EXPECT_EQ(scores->holeBox(h)->property("scoreMark").toString(), QLatin1String(marks[h - 1])) << h;
    // Bogey and worse are squares, under par circles: the shape says it without colour.
    EXPECT_EQ(scores->holeBox(4)->accessibleDescription(), QStringLiteral("Bogey"));
    // The corner pixel differs between a circle mark and a square one.
    EXPECT_NE(scores->holeBox(1)->grab().toImage().pixel(2, 2), scores->holeBox(4)->grab().toImage().pixel(2, 2));
    // Gross 28 against par 24 on six holes gives +4. Taking off the seven strokes shown by the
    // dots (two on hole 1, one each on holes 2 to 6) leaves net 21, which gives -3.
    EXPECT_EQ(scores->grossToParLabel()->text(), QStringLiteral("+4"));
    EXPECT_EQ(scores->netToParLabel()->text(), QStringLiteral("-3"));
    // A 0 is refused with the range.
    test::typeOnFocus(QStringLiteral("0"));
    // The 0 goes to hole 7, where focus rests after hole 6, and is refused.
    EXPECT_EQ(scores->holeBox(7)->text(), QString());
    EXPECT_EQ(hub.dialogs.notes.back(), "Hole 7 must be 1 to 19.");
}

TEST(MainScreenForm, AFirstStartShowsTheWelcomeStepsAndTheToolbarHasIcons)
{
    Hub hub;
    hub.window->show();
    QApplication::processEvents();
    QWidget* welcome = hub.window->welcomePanel();
    EXPECT_TRUE(welcome->isVisible());
    EXPECT_FALSE(hub.window->scorePanel()->isVisible());
    auto* course = child<QPushButton>(*welcome, "welcomeCourse");
    auto* file = child<QPushButton>(*welcome, "welcomeFile");
    auto* players = child<QPushButton>(*welcome, "welcomePlayers");
    EXPECT_TRUE(course->isEnabled());
    // With nothing loaded, only the course step is usable, and it is the default button.
    EXPECT_TRUE(course->isDefault());
    EXPECT_FALSE(file->isEnabled());
    EXPECT_FALSE(players->isEnabled());

    // A course, then a file: the steps tick off; players make it the card.
    hub.loadClub();
    EXPECT_FALSE(welcome->isVisible());
    // Clearing loaded and refreshing brings the welcome panel back, now with the course step
    // ticked and the file step as default.
    hub.ws.loaded = false;
    hub.window->refresh();
    EXPECT_TRUE(welcome->isVisible());
    EXPECT_TRUE(course->text().endsWith(QStringLiteral("\u2713")));
    EXPECT_TRUE(file->isDefault());

    // The toolbar: every main job with an icon, the live scoring button
    // bound to its menu command.
    QStringList buttons;
    // Every toolbar action needs an icon that is not null and also renders at 32 by 32.
    for (QAction* a : hub.window->commandBar()->actions()) {
        buttons << a->objectName();
        EXPECT_FALSE(a->icon().isNull()) << a->objectName().toStdString();
        EXPECT_FALSE(a->icon().pixmap(32, 32).isNull()) << a->objectName().toStdString();
    }
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("fileButton"), QStringLiteral("courseButton"),
                                    QStringLiteral("settingsButton"), QStringLiteral("playersButton"),
                                    QStringLiteral("groupsButton"), QStringLiteral("resultsButton"),
                                    QStringLiteral("liveScoringButton"), QStringLiteral("backupButton"),
                                    QStringLiteral("helpButton")}));
    // With loaded cleared, the live scoring button refuses just as its menu command does.
    hub.window->findChild<QAction*>(QStringLiteral("liveScoringButton"))->trigger();
    EXPECT_EQ(hub.dialogs.lastText(), "Load a Tournament File First!");
}
